/*
 * Exercises the port bus through its public calls. map() claims a range of ports and returns a
 * mapping object, read() and write() go to the handlers of the range that holds the port, and the
 * range falls free when its mapping object goes. A test therefore keeps a mapping in a variable
 * for as long as its ports must answer. Handlers report what reached them through captured locals.
 */
#include "pc/io_bus.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <vector>

namespace {

TEST(IoBus, UnmappedPortsReadFFAndIgnoreWrites) {
    pc::IoBus bus;
    EXPECT_EQ(bus.read(0x0000), 0xFF);
    EXPECT_EQ(bus.read(0x0330), 0xFF);
    EXPECT_EQ(bus.read(0xFFFF), 0xFF);
    bus.write(0x0330, 0x3F);  // nothing answers, nothing breaks
    EXPECT_EQ(bus.read(0x0330), 0xFF);
}

TEST(IoBus, HandlersSeeTheirPortAndMissingOnesActAsOpenBus) {
    pc::IoBus bus;
    std::vector<pc::PortWrite> seen;
    // The read handler returns the port less 0x300, so 0x330 gives 0x30 and 0x331 gives 0x31.
    // Handlers thus get the full port number, not an offset into their range.
    auto data = bus.map(
        0x330, 2, [](uint16_t port) { return uint8_t(port - 0x300); },
        [&](uint16_t port, uint8_t v) {
            seen.push_back({port, v});
        });
    auto write_only = bus.map(0x61, 1, nullptr, [&](uint16_t port, uint8_t v) { seen.push_back({port, v}); });
    auto read_only = bus.map(
        0x3FE, 1, [](uint16_t) { return uint8_t(0xB0); }, nullptr);

    EXPECT_EQ(bus.read(0x330), 0x30);
    EXPECT_EQ(bus.read(0x331), 0x31);
    EXPECT_EQ(bus.read(0x332), 0xFF);  // one past the range
    EXPECT_EQ(bus.read(0x61), 0xFF);
    EXPECT_EQ(bus.read(0x3FE), 0xB0);
    bus.write(0x331, 0xFF);
    bus.write(0x61, 0x03);
    // This range has no write handler, so the write vanishes and seen keeps just the two entries
    // before it.
    bus.write(0x3FE, 0x00);
    EXPECT_EQ(seen, (std::vector<pc::PortWrite>{{0x331, 0xFF}, {0x61, 0x03}}));
}

TEST(IoBus, MappingsUnmapWhenTheyGoAndMoveWithTheirOwner) {
    pc::IoBus bus;
    // Builds a read handler that answers v at every port, so the value read back tells which
    // mapping answered.
    auto reads = [](uint8_t v) { return [v](uint16_t) { return v; }; };
    {
        auto m = bus.map(0x2F8, 8, reads(0x11), nullptr);
        EXPECT_EQ(bus.read(0x2FF), 0x11);
    }
    EXPECT_EQ(bus.read(0x2FF), 0xFF);
    EXPECT_FALSE(bus.is_mapped(0x2F8));

    pc::PortMapping kept;
    {
        auto m = bus.map(0x3F8, 8, reads(0x22), nullptr);
        kept = std::move(m);
    }
    EXPECT_EQ(bus.read(0x3F8), 0x22);  // survived the moved-from object

    kept = bus.map(0x2F8, 8, reads(0x33), nullptr);  // assignment drops the old range
    EXPECT_EQ(bus.read(0x3F8), 0xFF);
    EXPECT_EQ(bus.read(0x2F8), 0x33);

    auto again = bus.map(0x3F8, 8, reads(0x44), nullptr);  // the freed range can be mapped anew
    EXPECT_EQ(bus.read(0x3F8), 0x44);
    kept.reset();
    EXPECT_FALSE(kept.active());
    EXPECT_EQ(bus.read(0x2F8), 0xFF);
    EXPECT_EQ(bus.read(0x3F8), 0x44);
}

// A device that gives up its ports from inside its own handler, e.g. on a reset command.
TEST(IoBus, AHandlerMayUnmapItsOwnRangeWhileItRuns) {
    pc::IoBus bus;
    pc::PortMapping card;
    int writes = 0;
    card = bus.map(0x330, 2, nullptr, [&](uint16_t, uint8_t v) {
        ++writes;
        if (v == 0xFF) card.reset();
        std::vector<int> touch(64, writes);  // uses the handler's captures after the unmap
        EXPECT_EQ(touch[63], writes);
    });
    // The first write is counted, the second is counted and unmaps the range, and the third finds
    // no handler, so writes stays at 2.
    bus.write(0x331, 0x3F);
    bus.write(0x331, 0xFF);
    bus.write(0x331, 0x3F);
    EXPECT_EQ(writes, 2);
    EXPECT_FALSE(bus.is_mapped(0x330));
}

TEST(IoBus, RefusesEmptyOverlappingAndOutOfRangeMappings) {
    pc::IoBus bus;
    auto m = bus.map(0x330, 2, nullptr, nullptr);
    // Ports 0x330 and 0x331 are taken. This range, 0x331 to 0x334, collides at its start; the
    // next, 0x32F to 0x330, at its end.
    EXPECT_THROW((void)bus.map(0x331, 4, nullptr, nullptr), std::invalid_argument);
    EXPECT_THROW((void)bus.map(0x32F, 2, nullptr, nullptr), std::invalid_argument);
    EXPECT_THROW((void)bus.map(0x400, 0, nullptr, nullptr), std::invalid_argument);
    // Two ports from 0xFFFF would run past the 16-bit port space, while the single port mapped
    // below still fits.
    EXPECT_THROW((void)bus.map(0xFFFF, 2, nullptr, nullptr), std::invalid_argument);
    auto last = bus.map(
        0xFFFF, 1, [](uint16_t) { return uint8_t(7); }, nullptr);
    EXPECT_EQ(bus.read(0xFFFF), 7);
    EXPECT_TRUE(bus.is_mapped(0x330));  // the refused ones left the first alone
}

TEST(IoBus, WriteLogKeepsEveryWriteInOrderWhenOn) {
    pc::IoBus bus;
    auto m = bus.map(0x40, 4, nullptr, [](uint16_t, uint8_t) {});
    bus.write(0x40, 1);  // before logging starts
    bus.set_write_log(true);
    bus.write(0x43, 0x36);
    bus.write(0x40, 0xFF);
    bus.write(0x1234, 0x07);  // unmapped, still logged
    EXPECT_EQ(bus.write_log(), (std::vector<pc::PortWrite>{{0x43, 0x36}, {0x40, 0xFF}, {0x1234, 0x07}}));
    bus.clear_write_log();
    EXPECT_TRUE(bus.write_log().empty());
}

}  // namespace
