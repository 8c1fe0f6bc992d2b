#include "modules/module_types.h"

#include <array>

#include "modules/module_families.h"

namespace zun {
namespace {

// The type code of each TypeDescriptor entry 1-181, in entry order; everything else about a
// type is in its family's table.
constexpr std::array<uint8_t, kModuleTypeCount> kEntryCodes = {
    0xE1,  // 1 beta
    0x92,  // 2 secs
    0xE7,  // 3 syclk
    0xE6,  // 4 muclk
    0xBA,  // 5 mclock
    0xB3,  // 6 mclk
    0x0E,  // 7 clock
    0x0D,  // 8 klock
    0xE0,  // 9 alpha
    0xFB,  // 10 xkbd
    0xF9,  // 11 tstmob
    0xAB,  // 12 mpuins
    0xE8,  // 13 domute
    0xD9,  // 14 ltimel
    0xBE,  // 15 ctimer
    0xBC,  // 16 atimer
    0xBD,  // 17 stimer
    0x77,  // 18 wseq
    0x78,  // 19 xseq
    0x79,  // 20 yseq
    0x7A,  // 21 zseq
    0x76,  // 22 xpseq
    0xC9,  // 23 pswch
    0xBB,  // 24 pswcho
    0x90,  // 25 euseq
    0x50,  // 26 puseq
    0x74,  // 27 tseq
    0x71,  // 28 qseq
    0x72,  // 29 rseq
    0x73,  // 30 sseq
    0x6F,  // 31 oseq
    0x70,  // 32 pseq
    0x51,  // 33 rythm0
    0x52,  // 34 rythm1
    0x53,  // 35 rythm2
    0x54,  // 36 rythm3
    0x3B,  // 37 gatel
    0xFE,  // 38 gout
    0x03,  // 39 iclock
    0x9B,  // 40 kclock
    0x4F,  // 41 ocount
    0x49,  // 42 icount
    0x4A,  // 43 jcount
    0x4B,  // 44 kcount
    0x4C,  // 45 lcount
    0x4D,  // 46 mcount
    0x4E,  // 47 ncount
    0x6A,  // 48 variy
    0x69,  // 49 variz
    0x6B,  // 50 variv
    0x6C,  // 51 varix
    0x86,  // 52 randc
    0x8C,  // 53 xran4
    0x8B,  // 54 xran8
    0xEC,  // 55 trand
    0xC1,  // 56 nrand
    0xAD,  // 57 randp
    0xA8,  // 58 rrand
    0x5E,  // 59 twopwr
    0x3F,  // 60 rand
    0x26,  // 61 andl
    0x7C,  // 62 orl
    0xED,  // 63 notl
    0xD0,  // 64 delay
    0x6D,  // 65 envm
    0x6E,  // 66 envm
    0x5C,  // 67 slope
    0xBF,  // 68 sampl
    0xB8,  // 69 sandh
    0x23,  // 70 value
    0x25,  // 71 scale
    0xE4,  // 72 sumit
    0xEE,  // 73 mixit
    0x17,  // 74 limit
    0xF7,  // 75 apprx
    0x15,  // 76 rwalk
    0x7F,  // 77 delta
    0x13,  // 78 cmak
    0x21,  // 79 cgen
    0x80,  // 80 cplay
    0x87,  // 81 cplai
    0x40,  // 82 cstor
    0x1D,  // 83 sort
    0x3A,  // 84 bassd
    0xA6,  // 85 deltat
    0xF8,  // 86 mul12
    0xF6,  // 87 div12
    0xA2,  // 88 mod12
    0xF4,  // 89 fold
    0x06,  // 90 dither
    0x05,  // 91 dithzr
    0x04,  // 92 ddithr
    0xAC,  // 93 odds
    0x84,  // 94 oddz
    0x8F,  // 95 ratio
    0x8E,  // 96 ratiz
    0x9F,  // 97 filter
    0xE9,  // 98 fflop
    0xEF,  // 99 union
    0xCA,  // 100 rangep
    0xFC,  // 101 quant
    0x0C,  // 102 lastv
    0x8A,  // 103 xcall
    0x88,  // 104 rcall
    0x7B,  // 105 poke
    0x7D,  // 106 @@peek
    0x95,  // 107 outpb
    0x8D,  // 108 inptb
    0x97,  // 109 imeter
    0x96,  // 110 emeter
    0x1E,  // 111 higher
    0x1F,  // 112 lower
    0xAF,  // 113 rshift
    0xAE,  // 114 lshift
    0x2F,  // 115 modulo
    0x2A,  // 116 times
    0x2B,  // 117 plus
    0x2D,  // 118 plusm
    0xF1,  // 119 plusn
    0x18,  // 120 maxf
    0x19,  // 121 minf
    0xD6,  // 122 passt
    0xB7,  // 123 passq
    0x3D,  // 124 equal
    0xA7,  // 125 nequal
    0x3E,  // 126 great
    0x3C,  // 127 lessp
    0xC2,  // 128 bitsp
    0xD1,  // 129 bitsq
    0xA9,  // 130 maskl
    0xAA,  // 131 maskr
    0x91,  // 132 mask
    0x22,  // 133 truep
    0x07,  // 134 zerop
    0xA4,  // 135 minusp
    0xA5,  // 136 negate
    0x0B,  // 137 change
    0xB0,  // 138 stikya
    0xB1,  // 139 stikyb
    0xB2,  // 140 stikyc
    0x83,  // 141 ascis
    0x01,  // 142 decin
    0x2E,  // 143 decim
    0xD5,  // 144 noter
    0x11,  // 145 sxput
    0x10,  // 146 sxget
    0xE5,  // 147 slew
    0xEB,  // 148 xslew
    0x9D,  // 149 stopo
    0x81,  // 150 mapo
    0x99,  // 151 noteo
    0x75,  // 152 chanz
    0x93,  // 153 noteo2
    0x9A,  // 154 chanl
    0x55,  // 155 chans
    0x98,  // 156 progin
    0x14,  // 157 sysxo
    0x1B,  // 158 ctrlo
    0x1A,  // 159 ctrlin
    0x9E,  // 160 patcho
    0x0F,  // 161 bopo
    0xE3,  // 162 pusha
    0x09,  // 163 pushb
    0x12,  // 164 pushc
    0xF0,  // 165 compar
    0x65,  // 166 psadde
    0x66,  // 167 psaddf
    0x67,  // 168 psaddg
    0x68,  // 169 psaddh
    0x41,  // 170 pcouta
    0x42,  // 171 pcoutb
    0x43,  // 172 pcoutc
    0x44,  // 173 pcoutd
    0x45,  // 174 pcoute
    0x46,  // 175 pcoutf
    0x47,  // 176 pcoutg
    0x48,  // 177 pcouth
    0x57,  // 178 pcoutw
    0x58,  // 179 pcoutx
    0x59,  // 180 pcouty
    0x5A,  // 181 pcoutz
};

ModuleType type_of_box(const ModuleBox& box) {
    return {box.code,
            box.name,
            uint8_t(slot_index(box.calc_slot)),
            uint8_t(slot_index(box.click_slot)),
            box.word_count,
            uint8_t(2 + box.rows.size()),
            box.instances == Instances::single};
}

const std::array<ModuleType, kModuleTypeCount>& types_in_entry_order() {
    static const std::array<ModuleType, kModuleTypeCount> types = [] {
        std::array<ModuleType, kModuleTypeCount> t{};
        for (size_t k = 0; k < t.size(); ++k) t[k] = type_of_box(box_of(kEntryCodes[k]));
        return t;
    }();
    return types;
}

}  // namespace

std::span<const ModuleType> module_types() { return types_in_entry_order(); }

const ModuleType* module_type(int entry) {
    if (entry < 1 || entry > kModuleTypeCount) return nullptr;
    return &types_in_entry_order()[size_t(entry - 1)];
}

int entry_of_code(uint8_t code) {
    for (int k = 0; k < kModuleTypeCount; ++k)
        if (kEntryCodes[size_t(k)] == code) return k + 1;
    return kInertEntry;
}

}  // namespace zun
