#pragma once
// The record words of the switch sequencer modules, named once for the handlers and the box
// rows.

#include <cstdint>

namespace zun {

// zseq has all sixteen stages, yseq the first eight, xseq four and wseq two.
struct IndexedSeqWord {
    enum : uint8_t {
        index = 1,
        stage0,
        stage1,
        stage2,
        stage3,
        stage4,
        stage5,
        stage6,
        stage7,
        stage8,
        stage9,
        stageA,
        stageB,
        stageC,
        stageD,
        stageE,
        stageF
    };
};
using ZseqWord = IndexedSeqWord;
using YseqWord = IndexedSeqWord;
using XseqWord = IndexedSeqWord;
using WseqWord = IndexedSeqWord;
// The selection word is the autoprogrammer word of the arrows or the pad.
struct XpseqWord {
    enum : uint8_t { stage0 = 1, stage1, stage2, stage3, selection };
};
struct PswchWord {
    enum : uint8_t { a = 1, b, selection };
};
struct PswchoWord {
    enum : uint8_t { a = 1, b, offset, selection };
};
struct PasstWord {
    enum : uint8_t { select = 1, slot1, slot2 };
};
struct PassqWord {
    enum : uint8_t { and1 = 1, and2, value1, value2 };
};

}  // namespace zun
