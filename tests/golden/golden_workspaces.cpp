#include "golden/golden_workspaces.h"

#include <initializer_list>

#include "screen/screen_layout.h"

namespace zun::test {

namespace {

constexpr uint8_t kKlock = 0x0D, kIcount = 0x49, kBeta = 0xE1, kNoteo = 0x99, kNoteo2 = 0x93;

// A pulse (klock: its velocity while on), a count stepped by it, and beta's loop count.
struct Drivers {
    ModuleRecord pulse, count, loop;
};

Drivers add_drivers(WorkspaceBuilder& b) {
    const Drivers d{b.add(kKlock), b.add(kIcount), b.add(kBeta)};
    b.wire(d.pulse, d.count, 1);
    b.set(d.loop, 2, 2);     // shift: a new value every fourth cycle
    b.set(d.loop, 3, 0x3F);  // mask
    return d;
}

// Every module gets the pulse on its first input, the count on its second and the loop count
// on its third, when it shows inputs for those words: clocks, strobes and holds move, values
// change.
void add_driven(WorkspaceBuilder& b, const Drivers& d, std::initializer_list<uint8_t> codes) {
    for (const uint8_t code : codes) {
        const ModuleRecord rec = b.add(code);
        b.wire_if_input(d.pulse, rec, 1);
        b.wire_if_input(d.count, rec, 2);
        b.wire_if_input(d.loop, rec, 3);
    }
}

// A note output playing `note` in its first slot and the loop count in its second while the
// pulse is on.
void add_voice(WorkspaceBuilder& b, const Drivers& d, uint8_t code, const ModuleRecord& note,
               uint8_t channel) {
    const ModuleRecord out = b.add(code);
    b.set(out, 1, channel);
    b.wire(note, out, 3);
    b.wire(d.pulse, out, 4);
    b.wire(d.loop, out, 5);
    b.wire(d.pulse, out, 6);
}

void build_pulse(WorkspaceBuilder& b) {
    b.add(0xE0);  // alpha, as placed
    const Drivers d = add_drivers(b);
    // clocks and timers, counters, displays
    add_driven(b, d, {0x92, 0xE7, 0xE6, 0xBA, 0xB3, 0x0E, 0xD9, 0xBE, 0xBC, 0xBD, 0x03, 0x9B, 0xC1});
    add_driven(b, d, {0x4F, 0x4A, 0x4B, 0x4C, 0x4D, 0x4E});
    add_driven(b, d, {0xFE, 0x3B, 0x97, 0x96, 0x01, 0x2E, 0xD5});
    add_voice(b, d, kNoteo, d.count, 0);
}

void build_sequence(WorkspaceBuilder& b) {
    const Drivers d = add_drivers(b);
    // switch sequencers, memory sequencers and rhythm outputs, chords, note math
    add_driven(b, d, {0x7A, 0x79, 0x78, 0x77, 0x76, 0xC9, 0xBB, 0xD6, 0xB7});
    add_driven(b, d, {0x73, 0x74, 0x50, 0x71, 0x72, 0x51, 0x52, 0x53, 0x54, 0x6F, 0x70, 0x90, 0xD0});
    add_driven(b, d, {0x21, 0x13, 0x80, 0x87, 0x40, 0x3A});
    add_driven(b, d, {0x1D, 0xA6, 0xF8, 0xF6, 0xA2, 0xF4, 0xFC});
    // A recorder writes the loop count into memory A at the count's address on each pulse; a
    // player reads back the step before and plays it.
    const ModuleRecord recorder = b.add(0x73);  // sseq
    b.wire(d.count, recorder, 1);
    b.wire(d.pulse, recorder, 3);
    b.wire(d.loop, recorder, 4);
    b.set(recorder, 5, 0xFF);
    const ModuleRecord player = b.add(0x72);  // rseq
    b.wire(d.count, player, 1);
    b.set(player, 3, 0xFF);
    add_voice(b, d, kNoteo, player, 1);
    b.set_rhythm(1, {{0, 0}, {0, 2}, {0, 4}, {0, 6}, {1, 0}, {1, 3}, {1, 6}, {2, 1}, {2, 5}, {3, 7}});
    b.next_column();
    add_voice(b, d, kNoteo2, d.count, 2);
}

void build_chance(WorkspaceBuilder& b) {
    const Drivers d = add_drivers(b);
    // random, random walk and seeded random, logic and arithmetic, stateful logic
    add_driven(b, d, {0xF7, 0x8C, 0x8B, 0x86, 0xAD, 0xEC, 0x84, 0xAC, 0x06, 0x05, 0x04, 0x8E});
    add_driven(b, d, {0x15, 0x6B, 0x6C, 0x3F, 0xA8});
    add_driven(b, d, {0xF0, 0xAE, 0xAF, 0x5E, 0xC2, 0xD1, 0xA4, 0x22, 0x07, 0xCA, 0x3E,
                      0x3C, 0x3D, 0xA7, 0x17, 0xE4, 0xEE, 0x25, 0x18, 0x19, 0x2B, 0x2D,
                      0xF1, 0x2A, 0x2F, 0x26, 0x91, 0xA9, 0xAA, 0xED, 0xA5, 0x7C, 0x23});
    add_driven(b, d, {0x8F, 0xEF, 0xE9, 0x9F, 0x0B, 0x7F, 0x5C, 0x0C, 0x1E, 0x1F, 0xBF, 0xB8});
}

void build_program(WorkspaceBuilder& b) {
    const ModuleRecord alpha = b.add(0xE0);
    const Drivers d = add_drivers(b);
    const ModuleRecord pages = b.add(kBeta);  // autoprogrammer pages 0-3, a new one every 64 cycles
    b.set(pages, 2, 6);
    b.set(pages, 3, 3);
    b.wire(pages, alpha, 2);
    const ModuleRecord value = b.add(0x41);  // pcouta: an autoprogrammed value, set on page 0
    b.set_magenta(value, 1, 0x24);
    // autoprogrammed values, envelopes and slews, controller outputs, MIDI input and real
    // time, speaker, pads and sticky notes
    add_driven(b, d,
               {0x42, 0x43, 0x44, 0x45, 0x46, 0x47, 0x48, 0x57, 0x58, 0x59, 0x5A, 0x65, 0x66, 0x67, 0x68});
    add_driven(b, d, {0x6A, 0x69, 0x6D, 0x6E, 0xE5, 0xEB});
    add_driven(b, d, {0x9A, 0x75, 0x55, 0x1B, 0x9E, 0x81});
    add_driven(b, d, {0x98, 0x1A, 0x10, 0x14, 0x9D});
    b.add(0x11);  // sxput, switched off: a dump would hold the main flow for its length
    add_driven(b, d, {0x0F, 0xE3, 0x09, 0x12, 0xB0, 0xB1, 0xB2});
}

void build_system(WorkspaceBuilder& b) {
    const Drivers d = add_drivers(b);
    // the system modules; those that reach the machine get safe targets
    add_driven(b, d, {0x83, 0xE8, 0x88, 0xFB, 0xF9, 0xAB});
    const ModuleRecord call = b.add(0x8A);  // xcall: the BIOS time of day on every pulse
    b.wire(d.pulse, call, 1);
    b.set(call, 2, 0x1A);
    const ModuleRecord poke = b.add(0x7B);  // poke: the count into page 7, row 0
    b.wire(d.pulse, poke, 1);
    b.wire(d.count, poke, 2);
    b.set(poke, 3, 0xBF);
    b.set(poke, 5, 0x10);
    const ModuleRecord peek = b.add(0x7D);  // @@peek: the BIOS tick count at 0000:046C
    b.wire(d.pulse, peek, 1);
    b.set(peek, 3, 0x04);
    b.set(peek, 4, 0x6C);
    const ModuleRecord out = b.add(0x95);  // outpb: the count to the unused port 0080h
    b.wire(d.pulse, out, 1);
    b.wire(d.count, out, 2);
    b.set(out, 4, 0x80);
    const ModuleRecord in = b.add(0x8D);  // inptb: the first controller's mask register
    b.wire(d.pulse, in, 1);
    b.set(in, 3, 0x21);
}

// clang-format off
const GoldenRecipe kRecipes[] = {
    // ANO while a note sounds: both outputs get the resets of all sixteen channels.
    {"pulse", 400, build_pulse, {}, {{194, 1, kRowAno}}},
    {"sequence", 400, build_sequence, {}, {}},
    {"chance", 300, build_chance, {}, {}},
    {"program", 300, build_program,
     {{40, {0xC0, 0x05, 0xB0, 0x07, 0x64}},
      {60, {0xF0, 0x43, 0x10, 0x20, 0xF7}},
      {80, {0xFA, 0xF8, 0xF8, 0xB1, 0x01, 0x22}},
      {200, {0xFC, 0xC2, 0x11}}},
     {}},
    {"system", 300, build_system, {{50, {0x90, 0x3C, 0x40}}}, {}},
};
// clang-format on

}  // namespace

std::span<const GoldenRecipe> golden_recipes() { return kRecipes; }

}  // namespace zun::test
