/*
 * Gathers the changeable words of each type descriptor and its template into one flat block, and
 * puts them back. Both directions find the live words through the descriptor table in the given
 * data segment, so that table must be in place before either is called. The word order in the two
 * functions must stay the same.
 */
#include "workspace/type_state.h"

#include "shared/data_layout.h"
#include "shared/module_record.h"

namespace zun {

namespace {

// Entry 1, word 2 lies at 2 * (19 + 2) = 42. The last word, entry 189, word 18, starts at 7218 and
// ends the block.
uint16_t entry_word_offset(int entry, int word) { return uint16_t(2 * (kTypeStateWords * entry + word)); }

}  // namespace

std::vector<uint8_t> pack_type_state(pc::Segment ds) {
    std::vector<uint8_t> block(kTypeStateSize);
    for (int e = 0; e < kTypeDescriptorCount; ++e) {
        const TypeDescriptor d = TypeDescriptor::entry(ds, uint16_t(e));
        uint16_t words[kTypeStateWords];
        words[0] = ds.u16(uint16_t(d.template_offset() + kTemplatePalettePosition));
        words[1] = ds.u16(uint16_t(d.template_offset() + kTemplateCountCell));
        for (int i = 0; i < TypeDescriptor::kInstances; ++i) words[2 + i] = d.instance(i);
        words[18] = d.free_instance_mask();
        for (int w = 0; w < kTypeStateWords; ++w) {
            block[entry_word_offset(e, w)] = uint8_t(words[w]);
            block[entry_word_offset(e, w) + 1u] = uint8_t(words[w] >> 8);
        }
    }
    return block;
}

// The block must hold at least kTypeStateSize bytes, since the length is not tested here.
void unpack_type_state(pc::Segment ds, std::span<const uint8_t> block) {
    auto word = [&](int e, int w) {
        const uint16_t at = entry_word_offset(e, w);
        return uint16_t(block[at] | (block[at + 1u] << 8));
    };
    for (int e = 0; e < kTypeDescriptorCount; ++e) {
        const TypeDescriptor d = TypeDescriptor::entry(ds, uint16_t(e));
        ds.set_u16(uint16_t(d.template_offset() + kTemplatePalettePosition), word(e, 0));
        ds.set_u16(uint16_t(d.template_offset() + kTemplateCountCell), word(e, 1));
        for (int i = 0; i < TypeDescriptor::kInstances; ++i) d.set_instance(i, word(e, 2 + i));
        d.set_free_instance_mask(word(e, 18));
    }
}

}  // namespace zun
