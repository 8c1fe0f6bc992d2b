/*
 * Packs blocks of 16-bit words into three-byte runs and unpacks them again. Both directions work
 * on whole words, so an odd last byte would be left out.
 */
#include "workspace/rle_packing.h"

namespace zun {

namespace {

uint16_t word_at(std::span<const uint8_t> bytes, size_t i) {
    return uint16_t(bytes[2 * i] | (bytes[2 * i + 1] << 8));
}

}  // namespace

std::optional<std::vector<uint8_t>> rle_pack(std::span<const uint8_t> block) {
    const size_t words = block.size() / 2;
    if (words == 0) return std::nullopt;
    std::vector<uint8_t> out;
    // Packing is given up as soon as the triples take as many bytes as the block.
    long budget = long(block.size());
    size_t i = 0;
    while (i < words) {
        // Three words of 5 become the bytes 2, 5, 0. A run stops at 256 words because its count
        // less one must fit a byte, so 300 equal words give counts 255 and 43.
        const uint16_t w = word_at(block, i);
        size_t run = 1;
        while (run < 256 && i + run < words && word_at(block, i + run) == w) ++run;
        budget -= 3;
        if (budget <= 0) return std::nullopt;
        out.push_back(uint8_t(run - 1));
        out.push_back(uint8_t(w));
        out.push_back(uint8_t(w >> 8));
        i += run;
    }
    return out;
}

bool rle_unpack(std::span<const uint8_t> packed, std::span<uint8_t> block) {
    const size_t words = block.size() / 2;
    size_t at = 0;
    for (size_t t = 0; t + 3 <= packed.size(); t += 3) {
        const size_t copies = size_t(packed[t]) + 1;
        // Tested before anything is written, and at never passes words, so the subtraction cannot
        // wrap. A false result can leave the block partly filled.
        if (copies > words - at) return false;
        for (size_t k = 0; k < copies; ++k, ++at) {
            block[2 * at] = packed[t + 1];
            block[2 * at + 1] = packed[t + 2];
        }
    }
    return at == words;
}

}  // namespace zun
