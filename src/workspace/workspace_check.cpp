/*
 * Decides whether the unpacked blocks of a loaded file can become the live work space, and copies
 * them in afterwards. The check lays blocks 1 to 5 over a scratch copy of the data segment and
 * runs four stages on it, each relying on the ones before: globals, the walk along the records,
 * the records against the CalcList, then the type state. A refusal leaves program memory as it
 * was. Applying checks nothing itself, so the blocks must have passed first.
 */
#include "workspace/workspace_check.h"

#include <algorithm>
#include <memory>
#include <optional>
#include <string>

#include "modules/module_templates.h"
#include "modules/module_types.h"
#include "shared/handler_slot.h"
#include "shared/program.h"
#include "shared/sticky_note_memory.h"
#include "shared/workspace_globals.h"
#include "shared/workspace_records.h"
#include "workspace/type_state.h"
#include "workspace/workspace_blocks.h"
#include "workspace/workspace_names.h"

namespace zun {

namespace {

constexpr uint8_t kCopySources = 7;
constexpr uint8_t kCopyDestinations = 6;

std::span<uint8_t> block_span(std::vector<uint8_t>& blocks, int k) {
    return {blocks.data() + block_position(k), workspace_blocks()[size_t(k - 1)].length};
}

std::span<const uint8_t> block_span(std::span<const uint8_t> blocks, int k) {
    return blocks.subspan(block_position(k), workspace_blocks()[size_t(k - 1)].length);
}

// The name field opens block 1. Without a zero byte inside the field the result is empty, which is
// no plain name and so gets mended.
std::string stored_name(std::span<const uint8_t> globals) {
    std::string name;
    for (uint16_t i = 0; i < kWorkspaceNameBytes; ++i) {
        if (globals[i] == 0) return name;
        name.push_back(char(globals[i]));
    }
    return {};  // no NUL in the field
}

// The name a file was opened under: its path's last component.
std::string last_component(std::string_view path) {
    // Cutting after the last backslash or colon turns both C:\SONGS\A.ZPF and C:A.ZPF into A.ZPF.
    const size_t cut = path.find_last_of("\\:");
    std::string name(cut == std::string_view::npos ? path : path.substr(cut + 1));
    return is_plain_workspace_name(name) && name.size() < kWorkspaceNameBytes
               ? name
               : std::string(kDefaultWorkspaceName);
}

// The commands save under the stored name, so it must be a work-space file of this directory.
void mend_name(std::span<uint8_t> globals, std::string_view loaded_name) {
    if (is_plain_workspace_name(stored_name(globals))) return;
    const std::string fixed = last_component(loaded_name);
    // Zeroing the whole field first ends the new name and clears what a longer old one would leave
    // behind. The caller's blocks are changed, so applying them stores the mended name.
    std::fill(globals.begin(), globals.begin() + kWorkspaceNameBytes, uint8_t(0));
    std::copy(fixed.begin(), fixed.end(), globals.begin());
}

// The stored data-segment structures over a copy of the program's constant tables.
struct Scratch {
    std::unique_ptr<pc::Memory> memory = std::make_unique<pc::Memory>();
    pc::Segment ds{*memory, kDataSegment};
    std::vector<uint16_t> records;  // record addresses in order

    bool is_record(uint16_t a) const { return std::binary_search(records.begin(), records.end(), a); }
};

// The live segment goes in first because the stored parts then overwrite it in place; whatever
// they do not cover keeps the program's own values.
void fill_scratch(Program& p, Scratch& s, std::span<const uint8_t> blocks) {
    std::vector<uint8_t> ds(0x10000);
    p.ds.read_bytes(0, ds.data(), uint32_t(ds.size()));
    s.ds.write_bytes(0, ds.data(), uint32_t(ds.size()));
    for (int k = 1; k <= 4; ++k) {
        const std::span<const uint8_t> b = block_span(blocks, k);
        s.ds.write_bytes(workspace_blocks()[size_t(k - 1)].offset, b.data(), uint32_t(b.size()));
    }
    unpack_type_state(s.ds, block_span(blocks, kTypeStateBlock));
}

bool globals_fit(const Scratch& s) {
    const WorkspaceGlobals g(s.ds);
    return g.calc_count() <= kMaxModules && g.alloc_pointer() >= kRecordArea &&
           g.alloc_pointer() <= kRecordAreaEnd && g.u8(globals::copy_source) < kCopySources &&
           g.u8(globals::copy_destination) < kCopyDestinations;
}

// The descriptor entry of a placeable type at `address`, if it is one.
std::optional<int> type_entry(uint16_t address) {
    if (address < type_descriptor(1) || (address - kTypeDescriptors) % kTypeDescriptorSize != 0)
        return std::nullopt;
    const int entry = (address - kTypeDescriptors) / kTypeDescriptorSize;
    if (entry > kModuleTypeCount) return std::nullopt;
    return entry;
}

// Records lie one after another from the start of the area up to the allocation pointer.
bool walk_records(Scratch& s) {
    const uint16_t end = WorkspaceGlobals(s.ds).alloc_pointer();
    // Held in 32 bits so that adding a record's size cannot wrap past 0xFFFF and land below `end`.
    uint32_t at = kRecordArea;
    while (at < end) {
        const ModuleRecord rec(s.ds, uint16_t(at));
        // The room left is tested before the descriptor is read, and the descriptor before its
        // word count is looked up. No step may pass `end`, so the walk succeeds only by landing on
        // it exactly.
        if (end - at < ModuleRecord::kHeaderSize + 2u) return false;
        if (!type_entry(rec.descriptor())) return false;
        if (rec.word_count() != TypeDescriptor(s.ds, rec.descriptor()).word_count()) return false;
        if (at + rec.size() > end) return false;
        // Addresses are added in rising order, which the binary search in is_record needs.
        s.records.push_back(uint16_t(at));
        at += rec.size();
    }
    return true;
}

// A glyph cell whose box, three cells wide and `rows` high, stays inside the page.
bool box_inside_page(uint16_t glyph, uint16_t rows) {
    // A cell is two bytes, so the offset must be even. The glyph sits in the middle column of the
    // box's top row: offset 2 is column 1 of row 0 and leaves a cell for the left edge, offset 0
    // does not.
    if (glyph % 2 != 0 || glyph >= pc::kTextCellBytes) return false;
    const int column = (glyph / 2) % pc::kTextColumns;
    const int row = (glyph / 2) / pc::kTextColumns;
    return column >= 1 && column <= pc::kTextColumns - 2 && row + rows <= pc::kTextRows;
}

bool record_fits(const Scratch& s, const ModuleRecord& rec) {
    const WorkspaceGlobals g(s.ds);
    const CalcList list(s.ds);
    const TypeDescriptor type(s.ds, rec.descriptor());
    const uint16_t index = rec.calc_index();
    // The list entry must point back at the record, so no two records can share an index. As
    // records_fit also demands calc_count records, each list entry below the count then belongs to
    // exactly one of them.
    if (index >= g.calc_count() || list.record(index) != rec.address()) return false;
    if (rec.instance() >= TypeDescriptor::kInstances || type.instance(rec.instance()) != rec.address())
        return false;
    const bool masked = type.free_instance_mask() & (1u << rec.instance());
    // A deleted record keeps its places in the CalcList and the instance list, but has no glyph
    // position, the next-module slot instead of its type's own, and its free bit set.
    if (rec.page_segment() == kDeletedPageSegment)
        return rec.glyph_offset() == 0xFFFF && list.slot(index) == kNextModuleSlotAddress && masked;
    if (rec.page_segment() < page_segment(1) || rec.page_segment() > page_segment(7) ||
        rec.page_segment() % 0x100 != 0)
        return false;
    return list.slot(index) == type.calc_slot() && !masked &&
           box_inside_page(rec.glyph_offset(), template_rows(s.ds, type.template_offset()));
}

bool records_fit(const Scratch& s) {
    const WorkspaceGlobals g(s.ds);
    if (s.records.size() != g.calc_count()) return false;
    if (CalcList(s.ds).slot(g.calc_count()) != kEndSlotAddress) return false;
    for (uint16_t a : s.records)
        if (!record_fits(s, ModuleRecord(s.ds, a))) return false;
    // A reference may equal kRecordArea even when there are no records; otherwise it must be the
    // start of a walked record.
    for (uint16_t ref :
         std::initializer_list<uint16_t>{g.u16(globals::current_record), g.u16(globals::edited_record)})
        if (ref != kRecordArea && !s.is_record(ref)) return false;
    return true;
}

// The reverse of record_fits: there a record leads to its instance slot, here a filled slot must
// lead to a record of this type that names the same slot.
bool instance_list_fits(const Scratch& s, int entry) {
    const TypeDescriptor d = TypeDescriptor::entry(s.ds, uint16_t(entry));
    const ModuleType* type = module_type(entry);
    const bool single = type && type->single;
    if (single != d.single_instance()) return false;
    for (int i = 0; i < TypeDescriptor::kInstances; ++i) {
        const uint16_t w = d.instance(i);
        // The last slot of a single-instance type is not read as a record address. Like an empty
        // slot, it must not have its free bit set.
        const bool marker = single && i == TypeDescriptor::kInstances - 1;
        const bool masked = d.free_instance_mask() & (1u << i);
        if (marker || w == 0) {
            if (masked) return false;
            continue;
        }
        if (!type || (single && i > 0) || !s.is_record(w)) return false;
        const ModuleRecord rec(s.ds, w);
        if (rec.descriptor() != d.address() || rec.instance() != i) return false;
    }
    return true;
}

bool type_state_fits(const Scratch& s) {
    for (int e = 0; e < kDescriptorEntries; ++e) {
        if (!instance_list_fits(s, e)) return false;
        const TypeDescriptor d = TypeDescriptor::entry(s.ds, uint16_t(e));
        const uint16_t position = s.ds.u16(uint16_t(d.template_offset() + kTemplatePalettePosition));
        if (position % 2 != 0 || position >= pc::kTextCellBytes) return false;
    }
    return true;
}

}  // namespace

// The length test comes first because block_span does no bounds check. The stored name may already
// be mended when a later stage refuses the blocks.
bool check_workspace_blocks(Program& p, std::vector<uint8_t>& blocks, std::string_view loaded_name) {
    if (blocks.size() != kBlocksTotalSize) return false;
    mend_name(block_span(blocks, 1), loaded_name);
    Scratch s;
    fill_scratch(p, s, blocks);
    return globals_fit(s) && walk_records(s) && records_fit(s) && type_state_fits(s);
}

void apply_workspace_blocks(Program& p, std::span<const uint8_t> blocks) {
    for (int k = 1; k <= kBlockCount; ++k) {
        const std::span<const uint8_t> b = block_span(blocks, k);
        if (k == kTypeStateBlock) {
            unpack_type_state(p.ds, b);
            continue;
        }
        const BlockSpec& place = workspace_blocks()[size_t(k - 1)];
        pc::Segment(p.machine.memory(), place.segment)
            .write_bytes(place.offset, b.data(), uint32_t(b.size()));
    }
    write_sticky_note_table(p.machine.memory());
    // Past the allocation pointer lie no records; new ones must start from zeros there.
    const uint16_t end = WorkspaceGlobals(p.ds).alloc_pointer();
    // The pointer was read after the blocks went in, so it is the loaded one. globals_fit kept it
    // at or below kRecordAreaEnd, so the length cannot go negative.
    p.ds.fill(end, uint32_t(kRecordAreaEnd - end), 0);
}

}  // namespace zun
