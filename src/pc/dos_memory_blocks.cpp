/*
 * Allocates, frees and resizes DOS memory by walking control blocks that lie in emulated memory,
 * where the running program can overwrite them. No copy is kept outside, so each step of a walk
 * goes through block_at, which checks the block before it is used. Freeing only marks a block;
 * allocate and resize first join free neighbours, then cut what they take to size with split.
 */
#include "pc/dos_memory_blocks.h"

#include "pc/dos_memory.h"

namespace pc {

namespace {

constexpr uint8_t kMiddle = 'M', kLast = 'Z';
constexpr uint16_t kSignature = 0, kOwner = 1, kSize = 3;

}  // namespace

// With psp 0FF0h and 10h environment paragraphs, the first control block is at 0FDEh and its block
// ends at 0FEFh, where the program's control block lies; that one's 9010h paragraphs end at A000h.
DosMemoryBlocks::DosMemoryBlocks(Memory& memory, uint16_t psp, uint16_t environment_paragraphs)
    : memory_(memory), psp_(psp), first_mcb_(uint16_t(psp - 2 - environment_paragraphs)) {
    write(Block{first_mcb_, psp, environment_paragraphs, false});
    write(Block{uint16_t(psp - 1), psp, uint16_t(kConventionalTop - psp), true});
}

void DosMemoryBlocks::install(Dos& dos) {
    auto answer = [](Regs& r, const Result& result) {
        if (result.error == 0) {
            r.ax = result.segment;
            return dos_ok(r);
        }
        if (result.error == kDosErrorNotEnoughMemory) r.bx = result.largest;
        dos_fail(r, result.error);
    };
    functions_ = dos.add_functions({
        {0x48, [this, answer](Regs& r) { answer(r, allocate(r.bx)); }},
        {0x49, [this, answer](Regs& r) { answer(r, release(r.es)); }},
        {0x4A,
         [this, answer](Regs& r) {
             Result result = resize(r.es, r.bx);
             if (result.error == 0) result.segment = r.es;
             answer(r, result);
         }},
    });
}

std::optional<DosMemoryBlocks::Block> DosMemoryBlocks::block_at(uint16_t mcb) const {
    const Segment s(memory_, mcb);
    const uint8_t signature = s.u8(kSignature);
    if (signature != kMiddle && signature != kLast) return std::nullopt;
    Block b{mcb, s.u16(kOwner), s.u16(kSize), signature == kLast};
    // Summed in 32 bits, as a damaged size could wrap a 16-bit end back below the top.
    if (uint32_t(mcb) + 1 + b.size > kConventionalTop) return std::nullopt;
    // Only the last block may touch the top, and it must. As each end also lies above its control
    // block, a walk moves upwards and must finish.
    if (b.last != (b.end() == kConventionalTop)) return std::nullopt;
    return b;
}

void DosMemoryBlocks::write(const Block& b) const {
    const Segment s(memory_, b.mcb);
    s.fill(0, 16, 0);
    s.set_u8(kSignature, b.last ? kLast : kMiddle);
    s.set_u16(kOwner, b.owner);
    s.set_u16(kSize, b.size);
}

bool DosMemoryBlocks::merge_free() {
    std::optional<Block> b = block_at(first_mcb_);
    while (b) {
        if (b->last) return true;
        std::optional<Block> next = block_at(b->end());
        if (!next) return false;
        if (b->owner == 0 && next->owner == 0) {
            // The swallowed control block adds a paragraph: 10h and 20h join to 31h. Staying on
            // the same block lets it take in a third free one.
            b->size = uint16_t(b->size + 1 + next->size);
            b->last = next->last;
            write(*b);
            continue;
        }
        b = next;
    }
    return false;
}

void DosMemoryBlocks::split(Block b, uint16_t paragraphs) {
    if (paragraphs >= b.size) return write(b);
    // The rest pays a paragraph for its own control block: cutting 100h at 2000h to 40h leaves BFh
    // at 2041h. Cutting by a single paragraph leaves a free block of size 0.
    const Block rest{uint16_t(b.mcb + 1 + paragraphs), 0, uint16_t(b.size - paragraphs - 1), b.last};
    b.size = paragraphs;
    b.last = false;
    write(b);
    write(rest);
}

std::optional<DosMemoryBlocks::Block> DosMemoryBlocks::find(uint16_t segment, bool& broken) const {
    broken = false;
    for (std::optional<Block> b = block_at(first_mcb_); b; b = block_at(b->end())) {
        if (b->mcb + 1 == segment) return b;
        if (b->last) return std::nullopt;
    }
    // The walk ran into an invalid block before the last one; this is told apart from a sound
    // chain without that segment.
    broken = true;
    return std::nullopt;
}

DosMemoryBlocks::Result DosMemoryBlocks::allocate(uint16_t paragraphs) {
    if (!merge_free()) return {kDosErrorArenaTrashed};
    uint16_t largest = 0;
    for (std::optional<Block> b = block_at(first_mcb_); b; b = block_at(b->end())) {
        // The first fit is taken, not the best. A request for FFFFh paragraphs cannot fit below
        // A000h, so it reports the largest free block.
        if (b->owner == 0 && b->size >= paragraphs) {
            b->owner = psp_;
            split(*b, paragraphs);
            return {0, uint16_t(b->mcb + 1)};
        }
        if (b->owner == 0 && b->size > largest) largest = b->size;
        if (b->last) break;
    }
    return {kDosErrorNotEnoughMemory, 0, largest};
}

DosMemoryBlocks::Result DosMemoryBlocks::release(uint16_t segment) {
    bool broken = false;
    std::optional<Block> b = find(segment, broken);
    if (broken) return {kDosErrorArenaTrashed};
    if (!b || b->owner == 0) return {kDosErrorInvalidBlock};
    b->owner = 0;
    write(*b);
    return {};
}

// Grows into the free blocks behind it when they are enough; else nothing changes.
DosMemoryBlocks::Result DosMemoryBlocks::resize(uint16_t segment, uint16_t paragraphs) {
    if (!merge_free()) return {kDosErrorArenaTrashed};
    bool broken = false;
    std::optional<Block> b = find(segment, broken);
    if (broken) return {kDosErrorArenaTrashed};
    if (!b || b->owner == 0) return {kDosErrorInvalidBlock};
    uint32_t room = b->size;
    bool last = b->last;
    if (!b->last) {
        // After merge_free at most one free block can follow, so looking at one neighbour is
        // enough.
        const std::optional<Block> next = block_at(b->end());
        if (next && next->owner == 0) {
            room += 1u + next->size;
            last = next->last;
        }
    }
    if (paragraphs > room) return {kDosErrorNotEnoughMemory, 0, uint16_t(room)};
    // The block first takes all the room, then split gives back the excess: 20h with 30h free
    // behind has room for 51h, and a request for 28h leaves 28h free. Shrinking works the same
    // way, so the freed tail joins the free block behind it.
    b->size = uint16_t(room);
    b->last = last;
    split(*b, paragraphs);
    return {};
}

}  // namespace pc
