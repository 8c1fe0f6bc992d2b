#include "modules/slot_names.h"

#include <array>

namespace zun {
namespace {

constexpr std::array<std::string_view, kSlotCount> kSlotNames = {
    "end", "next_module",  // 0-1
    "compar", "alpha", "andl", "apprx", "ascis", "atimer", "bassd", "beta",  // 2-9
    "bitsp", "bitsq", "bopo", "cgen", "change", "chanl", "chans", "clock",  // 10-17
    "cmak", "cplai", "cplay", "cstor", "ctimer", "ctrlin", "ctrlo", "ddithr",  // 18-25
    "decim", "decin", "delay", "delta", "deltat", "dither", "dithzr", "div12",  // 26-33
    "domute", "emeter", "equal", "euseq", "fflop", "filter", "fold", "gatel",  // 34-41
    "gout", "great", "higher", "iclock", "icount", "imeter", "inptb", "jcount",  // 42-49
    "kclock", "kcount", "klock", "lastv", "lcount", "lessp", "limit", "envm",  // 50-57
    "envm", "lower", "lshift", "ltimel", "mapo", "mask", "maskl", "maskr",  // 58-65
    "maxf", "mclk", "mclock", "mcount", "minf", "minusp", "mixit", "mod12",  // 66-73
    "modulo", "mpuins", "muclk", "mul12", "ncount", "negate", "nequal", "noteo",  // 74-81
    "chanz", "noteo2", "noter", "notl", "nrand", "ocount", "odds", "oddz",  // 82-89
    "orl", "oseq", "outpb", "passq", "passt", "patcho", "pcouta", "pcoutb",  // 90-97
    "pcoutc", "pcoutd", "pcoute", "pcoutf", "pcoutg", "pcouth", "pcoutw", "pcoutx",  // 98-105
    "pcouty", "pcoutz", "@@peek", "plus", "plusm", "plusn", "poke", "progin",  // 106-113
    "psadde", "psaddf", "psaddg", "psaddh", "pseq", "pswch", "pswcho", "puseq",  // 114-121
    "pusha", "pushb", "pushc", "qseq", "quant", "rand", "randc", "randp",  // 122-129
    "rangep", "ratio", "ratiz", "rcall", "rrand", "rseq", "rshift", "rwalk",  // 130-137
    "rythm0", "rythm1", "rythm2", "rythm3", "sampl", "sandh", "scale", "secs",  // 138-145
    "slew", "slope", "sort", "sseq", "stikya", "stikyb", "stikyc", "stimer",  // 146-153
    "stopo", "sumit", "sxget", "sxput", "syclk", "sysxo", "times", "trand",  // 154-161
    "truep", "tseq", "tstmob", "twopwr", "union", "value", "variv", "varix",  // 162-169
    "variy", "variz", "wseq", "xcall", "xkbd", "xpseq", "xran4", "xran8",  // 170-177
    "xseq", "xslew", "yseq", "zerop", "zseq",  // 178-182
    // click handlers
    "chanl", "chans and chanz", "mapo", "noteo2", "noteo",              // 183-187
    "pcouta to pcoutf", "pcoutg and pcouth", "psadde and psaddf",       // 188-190
    "pcoutw to pcoutz", "pswch", "pswcho", "pusha", "pushb", "pushc",   // 191-196
    "psaddg and psaddh", "stikya", "stikyb", "stikyc", "xpseq",         // 197-201
};

}  // namespace

std::string_view slot_name(int slot) {
    if (slot < 0 || slot >= kSlotCount) return {};
    return kSlotNames[size_t(slot)];
}

}  // namespace zun
