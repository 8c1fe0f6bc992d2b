/*
 * Numbers the calculation and click handlers by their place in one list and converts those numbers
 * to the forms other code needs. A user of ZUN_HANDLER_SLOTS defines a two-argument macro, passes
 * its name in and undefines it again; here one such macro builds the Slot enum and a second counts
 * the entries. Calculation slots come first and click slots follow to the end, so both kinds share
 * a single number range. The assertions stop the build when the list and the constants it must
 * agree with drift apart.
 */
#pragma once
// The HandlerSlots in number order, written once: the enum of the stored slot numbers and
// the slot names are both made from this list. Records, descriptors and work-space files
// store the numbers, so an entry is never moved, removed or put between two others.
// Each entry is X(identifier, name); a click slot's name is the types it serves.

#include <cstdint>

#include "modules/click_protocol.h"
#include "shared/handler_slot.h"

// clang-format off
#define ZUN_HANDLER_SLOTS(X) \
    X(end, "end") \
    X(next_module, "next_module") \
    X(compar, "compar") \
    X(alpha, "alpha") \
    X(andl, "andl") \
    X(apprx, "apprx") \
    X(ascis, "ascis") \
    X(atimer, "atimer") \
    X(bassd, "bassd") \
    X(beta, "beta") \
    X(bitsp, "bitsp") \
    X(bitsq, "bitsq") \
    X(bopo, "bopo") \
    X(cgen, "cgen") \
    X(change, "change") \
    X(chanl, "chanl") \
    X(chans, "chans") \
    X(clock, "clock") \
    X(cmak, "cmak") \
    X(cplai, "cplai") \
    X(cplay, "cplay") \
    X(cstor, "cstor") \
    X(ctimer, "ctimer") \
    X(ctrlin, "ctrlin") \
    X(ctrlo, "ctrlo") \
    X(ddithr, "ddithr") \
    X(decim, "decim") \
    X(decin, "decin") \
    X(delay, "delay") \
    X(delta, "delta") \
    X(deltat, "deltat") \
    X(dither, "dither") \
    X(dithzr, "dithzr") \
    X(div12, "div12") \
    X(domute, "domute") \
    X(emeter, "emeter") \
    X(equal, "equal") \
    X(euseq, "euseq") \
    X(fflop, "fflop") \
    X(filter, "filter") \
    X(fold, "fold") \
    X(gatel, "gatel") \
    X(gout, "gout") \
    X(great, "great") \
    X(higher, "higher") \
    X(iclock, "iclock") \
    X(icount, "icount") \
    X(imeter, "imeter") \
    X(inptb, "inptb") \
    X(jcount, "jcount") \
    X(kclock, "kclock") \
    X(kcount, "kcount") \
    X(klock, "klock") \
    X(lastv, "lastv") \
    X(lcount, "lcount") \
    X(lessp, "lessp") \
    X(limit, "limit") \
    X(envm_6d, "envm") \
    X(envm_6e, "envm") \
    X(lower, "lower") \
    X(lshift, "lshift") \
    X(ltimel, "ltimel") \
    X(mapo, "mapo") \
    X(mask, "mask") \
    X(maskl, "maskl") \
    X(maskr, "maskr") \
    X(maxf, "maxf") \
    X(mclk, "mclk") \
    X(mclock, "mclock") \
    X(mcount, "mcount") \
    X(minf, "minf") \
    X(minusp, "minusp") \
    X(mixit, "mixit") \
    X(mod12, "mod12") \
    X(modulo, "modulo") \
    X(mpuins, "mpuins") \
    X(muclk, "muclk") \
    X(mul12, "mul12") \
    X(ncount, "ncount") \
    X(negate, "negate") \
    X(nequal, "nequal") \
    X(noteo, "noteo") \
    X(chanz, "chanz") \
    X(noteo2, "noteo2") \
    X(noter, "noter") \
    X(notl, "notl") \
    X(nrand, "nrand") \
    X(ocount, "ocount") \
    X(odds, "odds") \
    X(oddz, "oddz") \
    X(orl, "orl") \
    X(oseq, "oseq") \
    X(outpb, "outpb") \
    X(passq, "passq") \
    X(passt, "passt") \
    X(patcho, "patcho") \
    X(pcouta, "pcouta") \
    X(pcoutb, "pcoutb") \
    X(pcoutc, "pcoutc") \
    X(pcoutd, "pcoutd") \
    X(pcoute, "pcoute") \
    X(pcoutf, "pcoutf") \
    X(pcoutg, "pcoutg") \
    X(pcouth, "pcouth") \
    X(pcoutw, "pcoutw") \
    X(pcoutx, "pcoutx") \
    X(pcouty, "pcouty") \
    X(pcoutz, "pcoutz") \
    X(peek, "@@peek") \
    X(plus, "plus") \
    X(plusm, "plusm") \
    X(plusn, "plusn") \
    X(poke, "poke") \
    X(progin, "progin") \
    X(psadde, "psadde") \
    X(psaddf, "psaddf") \
    X(psaddg, "psaddg") \
    X(psaddh, "psaddh") \
    X(pseq, "pseq") \
    X(pswch, "pswch") \
    X(pswcho, "pswcho") \
    X(puseq, "puseq") \
    X(pusha, "pusha") \
    X(pushb, "pushb") \
    X(pushc, "pushc") \
    X(qseq, "qseq") \
    X(quant, "quant") \
    X(rand, "rand") \
    X(randc, "randc") \
    X(randp, "randp") \
    X(rangep, "rangep") \
    X(ratio, "ratio") \
    X(ratiz, "ratiz") \
    X(rcall, "rcall") \
    X(rrand, "rrand") \
    X(rseq, "rseq") \
    X(rshift, "rshift") \
    X(rwalk, "rwalk") \
    X(rythm0, "rythm0") \
    X(rythm1, "rythm1") \
    X(rythm2, "rythm2") \
    X(rythm3, "rythm3") \
    X(sampl, "sampl") \
    X(sandh, "sandh") \
    X(scale, "scale") \
    X(secs, "secs") \
    X(slew, "slew") \
    X(slope, "slope") \
    X(sort, "sort") \
    X(sseq, "sseq") \
    X(stikya, "stikya") \
    X(stikyb, "stikyb") \
    X(stikyc, "stikyc") \
    X(stimer, "stimer") \
    X(stopo, "stopo") \
    X(sumit, "sumit") \
    X(sxget, "sxget") \
    X(sxput, "sxput") \
    X(syclk, "syclk") \
    X(sysxo, "sysxo") \
    X(times, "times") \
    X(trand, "trand") \
    X(truep, "truep") \
    X(tseq, "tseq") \
    X(tstmob, "tstmob") \
    X(twopwr, "twopwr") \
    X(union_, "union") \
    X(value, "value") \
    X(variv, "variv") \
    X(varix, "varix") \
    X(variy, "variy") \
    X(variz, "variz") \
    X(wseq, "wseq") \
    X(xcall, "xcall") \
    X(xkbd, "xkbd") \
    X(xpseq, "xpseq") \
    X(xran4, "xran4") \
    X(xran8, "xran8") \
    X(xseq, "xseq") \
    X(xslew, "xslew") \
    X(yseq, "yseq") \
    X(zerop, "zerop") \
    X(zseq, "zseq") \
    /* click handlers */ \
    X(click_chanl, "chanl") \
    X(click_chans_chanz, "chans and chanz") \
    X(click_mapo, "mapo") \
    X(click_noteo2, "noteo2") \
    X(click_noteo, "noteo") \
    X(click_pcouta_to_pcoutf, "pcouta to pcoutf") \
    X(click_pcoutg_pcouth, "pcoutg and pcouth") \
    X(click_psadde_psaddf, "psadde and psaddf") \
    X(click_pcoutw_to_pcoutz, "pcoutw to pcoutz") \
    X(click_pswch, "pswch") \
    X(click_pswcho, "pswcho") \
    X(click_pusha, "pusha") \
    X(click_pushb, "pushb") \
    X(click_pushc, "pushc") \
    X(click_psaddg_psaddh, "psaddg and psaddh") \
    X(click_stikya, "stikya") \
    X(click_stikyb, "stikyb") \
    X(click_stikyc, "stikyc") \
    X(click_xpseq, "xpseq")
// clang-format on

namespace zun {

// The byte type bounds the list: an entry numbered above 255 would not compile. Counting starts at
// 0, so end is 0, next_module 1, compar 2 and alpha 3. Identifiers must be valid C++ names, hence
// the trailing underscore of union_. The slots envm_6d and envm_6e share the name envm, so a name
// does not identify a slot.
enum class Slot : uint8_t {
// Keeps the identifier and drops the name, so the entry for alpha becomes the word alpha and a
// comma. The comma left after the last entry is allowed in an enum.
#define ZUN_SLOT_ENUM(id, name) id,
    ZUN_HANDLER_SLOTS(ZUN_SLOT_ENUM)
#undef ZUN_SLOT_ENUM
};

// Slot is a scoped enum and does not convert to int by itself, so comparisons with the plain slot
// constants need this cast.
constexpr int slot_index(Slot s) { return int(s); }
// The inner call passes an int, which does not convert to Slot, so it picks the overload for plain
// numbers and does not call itself.
constexpr uint16_t slot_address(Slot s) { return slot_address(slot_index(s)); }
// A click slot as the continuation a value drag leaves in click_routine.
constexpr ClickRoutine routine_of(Slot s) { return ClickRoutine(slot_index(s)); }

// Each entry expands to +1, so a list of three entries would read 0 +1 +1 +1 and give 3.
#define ZUN_SLOT_COUNT(id, name) +1
// Adding an entry needs a matching change to kSlotCount. The sum checks how many entries there
// are, not their order: two exchanged entries give the same total, while numbers already stored
// would then select other handlers.
static_assert(0 ZUN_HANDLER_SLOTS(ZUN_SLOT_COUNT) == kSlotCount);
#undef ZUN_SLOT_COUNT
static_assert(slot_index(Slot::end) == kEndSlot);
static_assert(slot_index(Slot::next_module) == kNextModuleSlot);
// The number of click_chanl equals the count of entries ahead of it, so a calculation slot
// inserted or dropped before it fails here even when kSlotCount has been adjusted.
static_assert(slot_index(Slot::click_chanl) == kFirstClickSlot);

}  // namespace zun
