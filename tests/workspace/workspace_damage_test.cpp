// Damaged files: every one is a read error that leaves a cleared work space, and nothing is
// touched out of bounds on the way (the sanitizer build runs these).

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "workspace/workspace_builders.h"
#include "workspace/workspace_files.h"
#include "workspace/workspace_fixture.h"
#include "workspace/workspace_image.h"

namespace zun {
namespace {

using test::SmallWorkspace;
using test::WorkspaceProgram;

// Builds a valid saved work space, breaks one thing in it and loads it into a program that already
// holds work, expecting a read error and an empty work space. The breakage is done at one of two
// points: header fields and file bytes are changed after saving, while contents that contradict
// the data model are set in the program before saving. saved() makes the file, load() puts a new
// program into dst, and expect_cleared() examines that dst, so it has to follow a load.
constexpr int kRawBlock = 21;  // filled below so that it cannot pack
constexpr int kZeroBlock = 9;  // packs to 32 triples
constexpr int kCalcListBlock = 2;

// Takes the first kFileHeaderSize bytes without looking at the file's size, so the file must be at
// least that long.
WorkspaceHeader header_of(const std::vector<uint8_t>& file) {
    WorkspaceHeader::Bytes b;
    std::copy(file.begin(), file.begin() + kFileHeaderSize, b.begin());
    return WorkspaceHeader(b);
}

// Changes descriptor k, counted from 1, in a parsed copy of the header and writes the whole header
// back over the start of the file. The blocks stay as they were, so the descriptor alone disagrees
// with them.
void edit_descriptor(std::vector<uint8_t>& file, int k, const std::function<void(BlockDescriptor&)>& edit) {
    WorkspaceHeader h = header_of(file);
    BlockDescriptor d = h.descriptor(k);
    edit(d);
    h.set_descriptor(k, d);
    std::copy(h.bytes().begin(), h.bytes().end(), file.begin());
}

// The same entry build_small_workspace uses for its three like modules, so damage done here meets
// a type with two live instances and a deleted one.
TypeDescriptor normal_type(Program& p) {
    return TypeDescriptor::entry(p.ds, uint16_t(test::type_entry_where(false)));
}
// The type of the small work space's fourth module, found by the same search that placed it.
TypeDescriptor single_type(Program& p) {
    return TypeDescriptor::entry(p.ds, uint16_t(test::type_entry_where(true)));
}
// Gives the address in the data segment of a word 2 bytes into the template of type entry 3, not
// the position stored there; the cases write their bad positions to that address.
uint16_t palette_position(Program& p) {
    return uint16_t(TypeDescriptor::entry(p.ds, 3).template_offset() + 2);
}

class DamagedFile : public ::testing::Test {
protected:
    // A saved work space, with `damage` done to the program before saving.
    std::vector<uint8_t> saved(const std::function<void(Program&, const SmallWorkspace&)>& damage = {}) {
        // A source program of its own for each call keeps the damage of one case out of the next.
        WorkspaceProgram src;
        const SmallWorkspace w = test::build_small_workspace(src.program);
        // The words run 1, 15, 29 and so on, 14 apart even where they wrap at 16 bits, so no two
        // neighbours are equal. Each word would need a triple of three bytes in place of its two,
        // which keeps block 21 raw.
        for (uint16_t i = 0; i < 0x4000; i += 2) src.program.memory_b.set_u16(i, uint16_t(i * 7 + 1));
        // Damage comes after the modules are placed and the memory is filled, because the cases
        // change finished records through the addresses in w. An empty function leaves the work
        // space as built.
        if (damage) damage(src.program, w);
        return build_workspace_image(src.program).file;
    }

    // Loads the file into a program that holds work of its own.
    LoadResult load(const std::vector<uint8_t>& file) {
        // A new program for each file, so that a case cannot pass on what an earlier load has
        // already cleared.
        dst = std::make_unique<WorkspaceProgram>();
        // Gives the load something to clear: modules, a hold and the 56h in memory A. In an empty
        // program many of the checks in expect_cleared would hold without any clearing.
        test::build_small_workspace(dst->program);
        dst->program.state.changed = 1;
        dst->dos.file("SONG.ZPF") = file;
        return load_workspace(dst->program, "SONG.ZPF");
    }

    void expect_cleared(const std::string& what) {
        Program& p = dst->program;
        const WorkspaceGlobals g(p.ds);
        EXPECT_EQ(g.calc_count(), 0) << what;
        EXPECT_EQ(g.alloc_pointer(), kRecordArea) << what;
        EXPECT_EQ(g.hold(), 0) << what;
        // First letter of temp.zpf, the name a cleared work space takes.
        EXPECT_EQ(p.ds.u8(globals::workspace_name), 't') << what;
        // An empty CalcList still has its end entry, which moves up to index 0, so the slot there
        // is the end slot and not zero.
        EXPECT_EQ(CalcList(p.ds).slot(0), kEndSlotAddress) << what;
        // Resetting the allocation pointer would not remove old records by itself; the place of
        // the first one must read zero too.
        EXPECT_EQ(ModuleRecord(p.ds, kRecordArea).descriptor(), 0) << what;
        // Instance 0 belonged to the first module placed, and its list entry must not outlive the
        // record.
        EXPECT_EQ(TypeDescriptor::entry(p.ds, uint16_t(test::type_entry_where(false))).instance(0), 0)
            << what;
        EXPECT_EQ(p.memory_a.u8(0x1234), 0) << what;
        EXPECT_EQ(p.state.changed, 0) << what;
        EXPECT_EQ(p.state.current_page, 0) << what;
        EXPECT_EQ(p.state.previous_page, 1) << what;
        // A load that gives up halfway must still close the file it opened.
        EXPECT_EQ(dst->dos.open_handles(), 0) << what;
    }

    // Null until the first load, and replaced by each later one, so references into an earlier
    // program do not survive a second load.
    std::unique_ptr<WorkspaceProgram> dst;
};

// The control for the tests below: without damage the same file loads, so their read errors come
// from the damage. It also pins which blocks are packed and which are raw, because the descriptor
// cases depend on it.
TEST_F(DamagedFile, TheUndamagedFileLoads) {
    EXPECT_EQ(load(saved()), LoadResult::loaded);
    const std::vector<uint8_t> file = saved();
    EXPECT_EQ(header_of(file).descriptor(kRawBlock).packed, 0);
    EXPECT_EQ(header_of(file).descriptor(kZeroBlock).packed, 1);
    EXPECT_EQ(header_of(file).descriptor(kCalcListBlock).packed, 1);
}

TEST_F(DamagedFile, TruncatedAtEveryBlockBoundary) {
    const std::vector<uint8_t> file = saved();
    // These cuts fall inside the header, right behind it and one byte before the end. The loop
    // adds the start of each block from 2 on, where the blocks before the cut are whole and the
    // next has no data.
    std::vector<size_t> cuts = {0, 1, 100, 255, kFileHeaderSize, file.size() - 1};
    for (int k = 2; k <= kBlockCount; ++k) cuts.push_back(header_of(file).descriptor(k).offset);
    for (size_t cut : cuts) {
        const std::vector<uint8_t> part(file.begin(), file.begin() + long(cut));
        EXPECT_EQ(load(part), LoadResult::read_error) << cut;
        expect_cleared("cut at " + std::to_string(cut));
    }
}

// The lengths are chosen around what the blocks really hold. Block 9 is 16 KB of zeros, 8192
// words, packed as 32 triples of 256 words in 96 bytes; 3 bytes less leaves 31 triples, which give
// 7936 words and do not fill the block. The first byte of the packed CalcList block is a run
// length, so adding 1 to it changes how many words come out.
TEST_F(DamagedFile, BadHeadersAndDescriptors) {
    using Edit = std::function<void(std::vector<uint8_t>&)>;
    // Wraps an edit of one descriptor as an edit of a whole file. Both arguments are captured by
    // value because the result is kept in the table after this call has returned.
    auto descriptor = [](int k, std::function<void(BlockDescriptor&)> edit) {
        return Edit([k, edit](std::vector<uint8_t>& f) { edit_descriptor(f, k, edit); });
    };
    // clang-format off
    const std::vector<std::pair<const char*, Edit>> cases = {
        {"wrong magic", [](auto& f) { f[1] = 0xAC; }},
        {"magic bytes swapped", [](auto& f) { std::swap(f[0], f[1]); }},
        {"block past the end", descriptor(kZeroBlock, [](auto& d) { d.offset = 0x800000; })},
        {"block running past the end", [](auto& f) { edit_descriptor(f, kRawBlock, [&](auto& d) { d.offset = uint32_t(f.size() - 10); }); }},
        {"block in the header", descriptor(kZeroBlock, [](auto& d) { d.offset = 0x10; })},
        {"largest offset", descriptor(kRawBlock, [](auto& d) { d.offset = 0xFFFFFF; })},
        {"raw length too long", descriptor(kRawBlock, [](auto& d) { d.stored_length += 2; })},
        {"raw length too short", descriptor(kRawBlock, [](auto& d) { d.stored_length -= 2; })},
        {"packed length as long as the block", descriptor(kZeroBlock, [](auto& d) { d.stored_length = 0x4000; })},
        {"packed length of the longest", descriptor(kZeroBlock, [](auto& d) { d.stored_length = 0xFFFF; })},
        {"flag neither packed nor raw", descriptor(kZeroBlock, [](auto& d) { d.packed = 2; })},
        {"packed block taken as raw", descriptor(kZeroBlock, [](auto& d) { d.packed = 0; })},
        {"raw block taken as packed", descriptor(kRawBlock, [](auto& d) { d.packed = 1; })},
        {"packed data short of the block", descriptor(kZeroBlock, [](auto& d) { d.stored_length -= 3; })},
        {"packed data past the block", [](auto& f) { f[header_of(f).descriptor(kCalcListBlock).offset] += 1; }},
        {"no packed data", descriptor(kZeroBlock, [](auto& d) { d.stored_length = 0; })},
    };
    // clang-format on
    for (const auto& [what, edit] : cases) {
        // Each case edits a newly saved file, so the edits do not add up.
        std::vector<uint8_t> file = saved();
        edit(file);
        EXPECT_EQ(load(file), LoadResult::read_error) << what;
        expect_cleared(what);
    }
}

// The damage is in the program when it is saved, so the header, lengths and packing describe it
// faithfully and the load has to refuse it by the contents alone. The small work space has four
// records, the deleted one included: CalcList entries 0 to 3 are theirs and entry 4 is the end
// entry. That is why a calc_count of 3 or 1023 is wrong, and why overwriting slot 4 takes away the
// end.
TEST_F(DamagedFile, ContentsThatDoNotFitTheDataModel) {
    using Damage = std::function<void(Program&, const SmallWorkspace&)>;
    // The offset and value are copied into the function, since it runs later, when saved() calls
    // it.
    auto globals16 = [](uint16_t off, uint16_t v) {
        return Damage([=](Program& p, auto&) { p.ds.set_u16(off, v); });
    };
    auto globals8 = [](uint16_t off, uint8_t v) {
        return Damage([=](Program& p, auto&) { p.ds.set_u8(off, v); });
    };
    // Edits the record of the first module, which is live and stands on page 1 at row 3, column
    // 10. A page has 25 rows of 80 cells of two bytes, so row 24, column 79 is at offset 3998 and
    // 4000 is the first offset past the page.
    auto first = [](std::function<void(const ModuleRecord&)> edit) {
        return Damage([edit](Program& p, const SmallWorkspace& w) { edit(ModuleRecord(p.ds, w.first)); });
    };

    // clang-format off
    const std::vector<std::pair<const char*, Damage>> cases = {
        {"calc_count past the list", globals16(globals::calc_count, 1024)},
        {"calc_count 1023, more than the records", globals16(globals::calc_count, 1023)},
        {"calc_count below the records", globals16(globals::calc_count, 3)},
        {"alloc_pointer past the area", globals16(globals::alloc_pointer, 0x948C)},
        {"alloc_pointer below the area", globals16(globals::alloc_pointer, 0x1480)},
        {"alloc_pointer inside a record", [](Program& p, auto& w) { WorkspaceGlobals(p.ds).set_alloc_pointer(uint16_t(w.single + 2)); }},
        {"slot address that is no slot", [](Program& p, auto&) { CalcList(p.ds).set_slot(0, 0x0167); }},
        {"end slot inside the list", [](Program& p, auto&) { CalcList(p.ds).set_slot(0, kEndSlotAddress); }},
        {"another type's slot", [](Program& p, auto&) { CalcList(p.ds).set_slot(0, TypeDescriptor::entry(p.ds, 100).calc_slot()); }},
        {"no end entry", [](Program& p, auto&) { CalcList(p.ds).set_slot(4, kNextModuleSlotAddress); }},
        {"record reference outside the area", [](Program& p, auto&) { CalcList(p.ds).set_record(0, 0x9500); }},
        {"record reference inside a record", [](Program& p, auto& w) { CalcList(p.ds).set_record(0, uint16_t(w.first + 2)); }},
        {"descriptor of the inert entry", first([](auto& r) { r.set_descriptor(type_descriptor(0)); })},
        {"descriptor between entries", first([](auto& r) { r.set_descriptor(uint16_t(type_descriptor(5) + 1)); })},
        {"descriptor of an inert entry", first([](auto& r) { r.set_descriptor(type_descriptor(185)); })},
        {"descriptor outside the table", first([](auto& r) { r.set_descriptor(0xFFFF); })},
        {"word count unlike the type's", first([](auto& r) { r.set_word_count(uint16_t(r.word_count() + 1)); })},
        {"calc_index of another entry", first([](auto& r) { r.set_calc_index(2); })},
        {"calc_index past calc_count", first([](auto& r) { r.set_calc_index(900); })},
        {"instance number past 15", first([](auto& r) { r.set_instance(16); })},
        {"module on page 0", first([](auto& r) { r.set_page_segment(page_segment(0)); })},
        {"page segment between pages", first([](auto& r) { r.set_page_segment(0xB950); })},
        {"page segment past the pages", first([](auto& r) { r.set_page_segment(0xC000); })},
        {"deleted page of a live module", first([](auto& r) { r.set_page_segment(kDeletedPageSegment); })},
        {"glyph at the end of the page", first([](auto& r) { r.set_glyph_offset(cell_offset(24, 79)); })},
        {"glyph past the page", first([](auto& r) { r.set_glyph_offset(4000); })},
        {"glyph on an attribute byte", first([](auto& r) { r.set_glyph_offset(uint16_t(cell_offset(3, 10) + 1)); })},
        {"box past the left edge", first([](auto& r) { r.set_glyph_offset(cell_offset(3, 0)); })},
        {"box past the right edge", first([](auto& r) { r.set_glyph_offset(cell_offset(3, 79)); })},
        {"box past the bottom", first([](auto& r) { r.set_glyph_offset(cell_offset(24, 10)); })},
        {"deleted module with a glyph", [](Program& p, auto& w) { ModuleRecord(p.ds, w.second).set_glyph_offset(cell_offset(3, 20)); }},
        {"deleted module with its slot", [](Program& p, auto& w) { CalcList(p.ds).set_slot(ModuleRecord(p.ds, w.second).calc_index(), normal_type(p).calc_slot()); }},
        {"deleted module not in the free mask", [](Program& p, auto&) { normal_type(p).set_free_instance_mask(0); }},
        {"free mask of a live instance", [](Program& p, auto&) { normal_type(p).set_free_instance_mask(0x0003); }},
        {"free mask of an empty instance", [](Program& p, auto&) { normal_type(p).set_free_instance_mask(0x0082); }},
        {"instance list at the wrong number", [](Program& p, auto& w) { normal_type(p).set_instance(5, w.first); }},
        {"record missing from its list", [](Program& p, auto&) { normal_type(p).set_instance(0, 0); }},
        {"list entry of another type's record", [](Program& p, auto& w) { TypeDescriptor::entry(p.ds, 100).set_instance(0, w.first); }},
        {"list entry that is no record", [](Program& p, auto& w) { normal_type(p).set_instance(7, uint16_t(w.first + 4)); }},
        {"single-instance marker lost", [](Program& p, auto&) { single_type(p).set_instance(15, 0); }},
        {"marker on a type of 16", [](Program& p, auto&) { normal_type(p).set_instance(15, 0xFFFF); }},
        {"second instance of a single type", [](Program& p, auto& w) { single_type(p).set_instance(1, w.single); }},
        {"instance of the inert entry", [](Program& p, auto& w) { TypeDescriptor::entry(p.ds, 0).set_instance(0, w.first); }},
        {"odd palette position", [](Program& p, auto&) { p.ds.set_u16(palette_position(p), 0x0101); }},
        {"palette position past page 0", [](Program& p, auto&) { p.ds.set_u16(palette_position(p), 4000); }},
        {"current_record inside a record", globals16(globals::current_record, uint16_t(kRecordArea + 2))},
        {"edited_record outside the area", globals16(globals::edited_record, 0x1234)},
        {"A->B source past the choices", globals8(globals::copy_source, 7)},
        {"A->B destination past the choices", globals8(globals::copy_destination, 6)},
    };
    // clang-format on
    for (const auto& [what, damage] : cases) {
        // For the free mask cases, the deleted second module was instance 1, so the right mask is
        // 0002h. 0003h also frees instance 0, which is live, and 0082h also frees instance 7,
        // which has no record; a mask of 0 forgets the deleted one.
        EXPECT_EQ(load(saved(damage)), LoadResult::read_error) << what;
        expect_cleared(what);
    }
}

}  // namespace
}  // namespace zun
