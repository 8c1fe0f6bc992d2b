#include "modules/module_types.h"

#include <array>

namespace zun {
namespace {

constexpr std::array<ModuleType, kModuleTypeCount> kModuleTypes = {{
//   code  name       calc click  n  rows single      entry
    {0xE1, "beta",      9,   0,  3,  6, false},  // 1
    {0x92, "secs",    145,   0,  3,  6, false},  // 2
    {0xE7, "syclk",   158,   0,  3,  6, false},  // 3
    {0xE6, "muclk",    76,   0,  2,  5, false},  // 4
    {0xBA, "mclock",   68,   0,  2,  5, false},  // 5
    {0xB3, "mclk",     67,   0,  2,  5, false},  // 6
    {0x0E, "clock",    17,   0,  6,  9, false},  // 7
    {0x0D, "klock",    52,   0,  5,  8, false},  // 8
    {0xE0, "alpha",     3,   0, 12, 14, true },  // 9
    {0xFB, "xkbd",    174,   0,  1,  4, true },  // 10
    {0xF9, "tstmob",  164,   0,  0,  3, true },  // 11
    {0xAB, "mpuins",   75,   0,  2,  5, true },  // 12
    {0xE8, "domute",   34,   0,  4,  7, false},  // 13
    {0xD9, "ltimel",   61,   0,  4,  6, false},  // 14
    {0xBE, "ctimer",   22,   0,  5,  7, false},  // 15
    {0xBC, "atimer",    7,   0,  5,  7, false},  // 16
    {0xBD, "stimer",  153,   0,  5,  7, false},  // 17
    {0x77, "wseq",    172,   0,  3,  6, false},  // 18
    {0x78, "xseq",    178,   0,  5,  8, false},  // 19
    {0x79, "yseq",    180,   0,  9, 12, false},  // 20
    {0x7A, "zseq",    182,   0, 17, 20, false},  // 21
    {0x76, "xpseq",   175, 201,  5,  8, false},  // 22
    {0xC9, "pswch",   119, 192,  3,  6, false},  // 23
    {0xBB, "pswcho",  120, 193,  4,  7, false},  // 24
    {0x90, "euseq",    37,   0,  4,  7, false},  // 25
    {0x50, "puseq",   121,   0,  5,  8, false},  // 26
    {0x74, "tseq",    163,   0,  5,  8, false},  // 27
    {0x71, "qseq",    125,   0,  3,  6, false},  // 28
    {0x72, "rseq",    135,   0,  3,  6, false},  // 29
    {0x73, "sseq",    149,   0,  5,  8, false},  // 30
    {0x6F, "oseq",     91,   0,  2,  5, false},  // 31
    {0x70, "pseq",    118,   0,  1,  4, false},  // 32
    {0x51, "rythm0",  138,   0,  2,  5, false},  // 33
    {0x52, "rythm1",  139,   0,  2,  5, false},  // 34
    {0x53, "rythm2",  140,   0,  2,  5, false},  // 35
    {0x54, "rythm3",  141,   0,  2,  5, false},  // 36
    {0x3B, "gatel",    41,   0,  1, 11, false},  // 37
    {0xFE, "gout",     42,   0,  9, 11, false},  // 38
    {0x03, "iclock",   45,   0,  5,  8, false},  // 39
    {0x9B, "kclock",   50,   0,  5,  8, false},  // 40
    {0x4F, "ocount",   87,   0,  3,  6, false},  // 41
    {0x49, "icount",   46,   0,  3,  6, false},  // 42
    {0x4A, "jcount",   49,   0,  3,  6, false},  // 43
    {0x4B, "kcount",   51,   0,  5,  8, false},  // 44
    {0x4C, "lcount",   54,   0,  6,  9, false},  // 45
    {0x4D, "mcount",   69,   0,  6,  9, false},  // 46
    {0x4E, "ncount",   78,   0,  8, 10, false},  // 47
    {0x6A, "variy",   170,   0,  4,  5, false},  // 48
    {0x69, "variz",   171,   0,  4,  5, false},  // 49
    {0x6B, "variv",   168,   0,  5,  7, false},  // 50
    {0x6C, "varix",   169,   0,  6,  8, false},  // 51
    {0x86, "randc",   128,   0,  4,  6, false},  // 52
    {0x8C, "xran4",   176,   0,  8,  9, false},  // 53
    {0x8B, "xran8",   177,   0, 12, 13, false},  // 54
    {0xEC, "trand",   161,   0,  9,  5, false},  // 55
    {0xC1, "nrand",    86,   0,  3,  6, false},  // 56
    {0xAD, "randp",   129,   0,  1,  4, false},  // 57
    {0xA8, "rrand",   134,   0,  6,  8, false},  // 58
    {0x5E, "twopwr",  165,   0,  1,  4, false},  // 59
    {0x3F, "rand",    127,   0,  6,  8, false},  // 60
    {0x26, "andl",      4,   0,  3,  6, false},  // 61
    {0x7C, "orl",      90,   0,  3,  6, false},  // 62
    {0xED, "notl",     85,   0,  2,  5, false},  // 63
    {0xD0, "delay",    28,   0,  2,  5, false},  // 64
    {0x6D, "envm",     57,   0, 12, 10, false},  // 65
    {0x6E, "envm",     58,   0, 12, 10, false},  // 66
    {0x5C, "slope",   147,   0,  1,  4, false},  // 67
    {0xBF, "sampl",   142,   0,  2,  5, false},  // 68
    {0xB8, "sandh",   143,   0,  4,  7, false},  // 69
    {0x23, "value",   167,   0,  1,  4, false},  // 70
    {0x25, "scale",   144,   0,  3,  6, false},  // 71
    {0xE4, "sumit",   155,   0,  7, 10, false},  // 72
    {0xEE, "mixit",    72,   0,  7, 10, false},  // 73
    {0x17, "limit",    56,   0,  3,  6, false},  // 74
    {0xF7, "apprx",     5,   0,  3,  6, false},  // 75
    {0x15, "rwalk",   137,   0,  4,  7, false},  // 76
    {0x7F, "delta",    29,   0,  1,  4, false},  // 77
    {0x13, "cmak",     18,   0, 10, 13, false},  // 78
    {0x21, "cgen",     13,   0, 10, 13, false},  // 79
    {0x80, "cplay",    20,   0,  5,  8, false},  // 80
    {0x87, "cplai",    19,   0,  5,  8, false},  // 81
    {0x40, "cstor",    21,   0,  6,  9, false},  // 82
    {0x1D, "sort",    148,   0,  5,  8, false},  // 83
    {0x3A, "bassd",     8,   0,  8, 11, false},  // 84
    {0xA6, "deltat",   30,   0,  4,  7, false},  // 85
    {0xF8, "mul12",    77,   0,  2,  5, false},  // 86
    {0xF6, "div12",    33,   0,  1,  4, false},  // 87
    {0xA2, "mod12",    73,   0,  2,  5, false},  // 88
    {0xF4, "fold",     40,   0,  3,  6, false},  // 89
    {0x06, "dither",   31,   0,  5,  8, false},  // 90
    {0x05, "dithzr",   32,   0,  4,  7, false},  // 91
    {0x04, "ddithr",   25,   0,  2,  5, false},  // 92
    {0xAC, "odds",     88,   0,  6,  9, false},  // 93
    {0x84, "oddz",     89,   0,  1,  4, false},  // 94
    {0x8F, "ratio",   131,   0,  5,  8, false},  // 95
    {0x8E, "ratiz",   132,   0,  5,  8, false},  // 96
    {0x9F, "filter",   39,   0, 12,  7, false},  // 97
    {0xE9, "fflop",    38,   0,  2,  5, false},  // 98
    {0xEF, "union",   166,   0,  2,  5, false},  // 99
    {0xCA, "rangep",  130,   0,  3,  6, false},  // 100
    {0xFC, "quant",   126,   0, 10, 13, false},  // 101
    {0x0C, "lastv",    53,   0, 11, 11, false},  // 102
    {0x8A, "xcall",   173,   0, 11, 13, false},  // 103
    {0x88, "rcall",   133,   0,  2,  5, false},  // 104
    {0x7B, "poke",    112,   0,  5,  7, false},  // 105
    {0x7D, "@@peek",  108,   0,  4,  7, false},  // 106
    {0x95, "outpb",    92,   0,  4,  6, false},  // 107
    {0x8D, "inptb",    48,   0,  3,  6, false},  // 108
    {0x97, "imeter",   47,   0,  3, 13, false},  // 109
    {0x96, "emeter",   35,   0,  3, 13, false},  // 110
    {0x1E, "higher",   44,   0,  2,  5, false},  // 111
    {0x1F, "lower",    59,   0,  2,  5, false},  // 112
    {0xAF, "rshift",  136,   0,  3,  6, false},  // 113
    {0xAE, "lshift",   60,   0,  3,  6, false},  // 114
    {0x2F, "modulo",   74,   0,  2,  5, false},  // 115
    {0x2A, "times",   160,   0,  3,  6, false},  // 116
    {0x2B, "plus",    109,   0,  3,  6, false},  // 117
    {0x2D, "plusm",   110,   0,  3,  6, false},  // 118
    {0xF1, "plusn",   111,   0,  2,  5, false},  // 119
    {0x18, "maxf",     66,   0,  2,  5, false},  // 120
    {0x19, "minf",     70,   0,  2,  5, false},  // 121
    {0xD6, "passt",    94,   0,  3,  6, false},  // 122
    {0xB7, "passq",    93,   0,  4,  7, false},  // 123
    {0x3D, "equal",    36,   0,  2,  5, false},  // 124
    {0xA7, "nequal",   80,   0,  2,  5, false},  // 125
    {0x3E, "great",    43,   0,  2,  5, false},  // 126
    {0x3C, "lessp",    55,   0,  2,  5, false},  // 127
    {0xC2, "bitsp",    10,   0,  2,  5, false},  // 128
    {0xD1, "bitsq",    11,   0,  3,  6, false},  // 129
    {0xA9, "maskl",    64,   0,  3,  6, false},  // 130
    {0xAA, "maskr",    65,   0,  3,  6, false},  // 131
    {0x91, "mask",     63,   0,  3,  6, false},  // 132
    {0x22, "truep",   162,   0,  1,  4, false},  // 133
    {0x07, "zerop",   181,   0,  1,  4, false},  // 134
    {0xA4, "minusp",   71,   0,  1,  4, false},  // 135
    {0xA5, "negate",   79,   0,  1,  4, false},  // 136
    {0x0B, "change",   14,   0,  1,  4, false},  // 137
    {0xB0, "stikya",  150, 198,  2,  3, false},  // 138
    {0xB1, "stikyb",  151, 199,  2,  3, false},  // 139
    {0xB2, "stikyc",  152, 200,  2,  3, false},  // 140
    {0x83, "ascis",     6,   0,  6,  5, false},  // 141
    {0x01, "decin",    27,   0,  1,  5, false},  // 142
    {0x2E, "decim",    26,   0,  1,  4, false},  // 143
    {0xD5, "noter",    84,   0,  1,  4, false},  // 144
    {0x11, "sxput",   157,   0,  5,  7, false},  // 145
    {0x10, "sxget",   156,   0,  4,  7, false},  // 146
    {0xE5, "slew",    146,   0,  5,  6, false},  // 147
    {0xEB, "xslew",   179,   0,  5,  6, false},  // 148
    {0x9D, "stopo",   154,   0,  8,  9, true },  // 149
    {0x81, "mapo",     62, 185,  8, 10, true },  // 150
    {0x99, "noteo",    81, 187, 18, 17, false},  // 151
    {0x75, "chanz",    82, 184, 18, 12, false},  // 152
    {0x93, "noteo2",   83, 186, 30, 25, false},  // 153
    {0x9A, "chanl",    15, 183, 20, 17, false},  // 154
    {0x55, "chans",    16, 184, 12, 12, false},  // 155
    {0x98, "progin",  113,   0,  1,  4, false},  // 156
    {0x14, "sysxo",   159,   0,  9, 11, false},  // 157
    {0x1B, "ctrlo",    24,   0,  3,  5, false},  // 158
    {0x1A, "ctrlin",   23,   0,  2,  5, false},  // 159
    {0x9E, "patcho",   95,   0,  2,  5, false},  // 160
    {0x0F, "bopo",     12,   0,  3,  4, true },  // 161
    {0xE3, "pusha",   122, 194,  0,  4, false},  // 162
    {0x09, "pushb",   123, 195,  0,  4, false},  // 163
    {0x12, "pushc",   124, 196,  1,  5, false},  // 164
    {0xF0, "compar",    2,   0,  9, 12, false},  // 165
    {0x65, "psadde",  114, 190,  5,  8, false},  // 166
    {0x66, "psaddf",  115, 190,  5,  8, false},  // 167
    {0x67, "psaddg",  116, 197,  3,  6, false},  // 168
    {0x68, "psaddh",  117, 197,  3,  6, false},  // 169
    {0x41, "pcouta",   96, 188,  1,  4, false},  // 170
    {0x42, "pcoutb",   97, 188,  1,  4, false},  // 171
    {0x43, "pcoutc",   98, 188,  1,  4, false},  // 172
    {0x44, "pcoutd",   99, 188,  1,  4, false},  // 173
    {0x45, "pcoute",  100, 188,  1,  5, false},  // 174
    {0x46, "pcoutf",  101, 188,  1,  5, false},  // 175
    {0x47, "pcoutg",  102, 189,  1,  5, false},  // 176
    {0x48, "pcouth",  103, 189,  1,  5, false},  // 177
    {0x57, "pcoutw",  104, 191,  5,  5, false},  // 178
    {0x58, "pcoutx",  105, 191,  5,  5, false},  // 179
    {0x59, "pcouty",  106, 191,  5,  5, false},  // 180
    {0x5A, "pcoutz",  107, 191,  5,  5, false},  // 181
}};

}  // namespace

std::span<const ModuleType> module_types() { return kModuleTypes; }

const ModuleType* module_type(int entry) {
    if (entry < 1 || entry > kModuleTypeCount) return nullptr;
    return &kModuleTypes[size_t(entry - 1)];
}

int entry_of_code(uint8_t code) {
    for (int k = 0; k < kModuleTypeCount; ++k)
        if (kModuleTypes[size_t(k)].code == code) return k + 1;
    return kInertEntry;
}

}  // namespace zun
