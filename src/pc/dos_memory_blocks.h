#pragma once
// DOS memory blocks (48h allocate, 49h free, 4Ah resize) over a chain of memory control
// blocks in the emulated memory, up to the top of conventional memory. Each block is
// preceded by its 16-byte control block: "M" (or "Z" for the last), the owner's prefix
// segment (0 = free), the size in paragraphs. A chain whose blocks no longer fit together
// is reported as destroyed (error 7), as DOS does after a program wrote over them.

#include <cstdint>
#include <optional>

#include "pc/dos.h"
#include "pc/dos_errors.h"
#include "pc/memory.h"
#include "pc/registration.h"

namespace pc {

// The first segment above conventional memory.
inline constexpr uint16_t kConventionalTop = 0xA000;

class DosMemoryBlocks {
public:
    // Lays out the chain: the environment block of `environment_paragraphs` just below the
    // program's prefix, then the program's block from its prefix to the top, as DOS hands a
    // started program all free memory. Both are owned by `psp`.
    DosMemoryBlocks(Memory& memory, uint16_t psp, uint16_t environment_paragraphs);
    DosMemoryBlocks(const DosMemoryBlocks&) = delete;
    DosMemoryBlocks& operator=(const DosMemoryBlocks&) = delete;

    // Answers its functions in `dos` for as long as it lives; throws std::invalid_argument
    // when one of them is answered already.
    void install(Dos& dos);
    uint16_t environment_segment() const { return uint16_t(first_mcb_ + 1); }

    struct Result {
        uint16_t error = 0;    // 0 or a DOS error
        uint16_t segment = 0;  // the block allocated
        uint16_t largest = 0;  // with error 8: the most that could be had
    };
    Result allocate(uint16_t paragraphs);
    Result release(uint16_t segment);
    Result resize(uint16_t segment, uint16_t paragraphs);

private:
    struct Block {
        uint16_t mcb = 0;
        uint16_t owner = 0;
        uint16_t size = 0;
        bool last = false;
        uint16_t end() const { return uint16_t(mcb + 1 + size); }
    };
    std::optional<Block> block_at(uint16_t mcb) const;
    void write(const Block& block) const;
    // Joins every run of free blocks; false when the chain is broken.
    bool merge_free();
    // Cuts `block` to `paragraphs`, leaving the rest as a free block behind it.
    void split(Block block, uint16_t paragraphs);
    std::optional<Block> find(uint16_t segment, bool& broken) const;

    Memory& memory_;
    uint16_t psp_;
    uint16_t first_mcb_;
    Registration functions_;  // last: goes before what its functions use
};

}  // namespace pc
