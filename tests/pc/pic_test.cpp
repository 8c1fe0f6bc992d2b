#include "pc/pic.h"

#include <gtest/gtest.h>

#include <optional>
#include <vector>

namespace {

// Raises each line as a pulse, as the devices do.
void pulse(pc::Pic& pic, uint8_t line) {
    pic.raise_irq(line);
    pic.lower_irq(line);
}

std::optional<uint8_t> ack(pc::Pic& pic) { return pic.acknowledge(); }

TEST(Pic, VectorsFollowTheBiosDefaults) {
    pc::Pic pic;
    const std::vector<std::pair<uint8_t, uint8_t>> lines = {{0, 0x08}, {1, 0x09},  {4, 0x0C}, {7, 0x0F},
                                                            {8, 0x70}, {12, 0x74}, {15, 0x77}};
    for (auto [line, vector] : lines) {
        pulse(pic, line);
        EXPECT_EQ(ack(pic), vector) << "IRQ " << int(line);
        pic.write_port(0xA0, 0x20);
        pic.write_port(0x20, 0x20);
        EXPECT_EQ(pic.isr(), 0) << "IRQ " << int(line);
    }
}

TEST(Pic, MasksHoldRequestsAndReadBack) {
    pc::Pic pic;
    pic.write_port(0x21, 0xB8);
    pic.write_port(0xA1, 0x9F);
    EXPECT_EQ(pic.read_port(0x21), 0xB8);
    EXPECT_EQ(pic.read_port(0xA1), 0x9F);
    EXPECT_EQ(pic.imr(), 0x9FB8);

    pulse(pic, 4);   // masked on the master
    pulse(pic, 15);  // masked on the slave
    EXPECT_EQ(ack(pic), std::nullopt);
    EXPECT_TRUE(pic.requested(4));  // latched, waiting

    pic.write_port(0x21, 0xA8);  // unmask IRQ 4
    EXPECT_EQ(ack(pic), 0x0C);
    pic.write_port(0x20, 0x20);
    EXPECT_EQ(ack(pic), std::nullopt);

    pic.write_port(0x21, 0x00);  // the cascade line is open, IRQ 15 still masked on the slave
    EXPECT_EQ(ack(pic), std::nullopt);
    pic.write_port(0xA1, 0x00);
    EXPECT_EQ(ack(pic), 0x77);
}

TEST(Pic, LowerLevelsWaitForTheEndOfAHigherInterruptAndHigherOnesNest) {
    pc::Pic pic;
    pulse(pic, 4);
    pulse(pic, 1);
    EXPECT_EQ(ack(pic), 0x09);          // IRQ 1 first, though raised second
    EXPECT_EQ(ack(pic), std::nullopt);  // IRQ 4 waits for IRQ 1's EOI
    pic.write_port(0x20, 0x20);
    EXPECT_EQ(ack(pic), 0x0C);
    pulse(pic, 0);
    EXPECT_EQ(ack(pic), 0x08);  // IRQ 0 nests inside IRQ 4
    EXPECT_EQ(pic.isr(), 0x0011);
    pic.write_port(0x20, 0x20);  // non-specific: ends the highest, IRQ 0
    EXPECT_EQ(pic.isr(), 0x0010);
    pic.write_port(0x20, 0x20);
    EXPECT_EQ(pic.isr(), 0x0000);
}

TEST(Pic, SpecificEoiEndsOnlyItsLevel) {
    pc::Pic pic;
    pulse(pic, 3);
    EXPECT_EQ(ack(pic), 0x0B);
    pulse(pic, 1);
    EXPECT_EQ(ack(pic), 0x09);
    pic.write_port(0x20, 0x63);  // EOI for IRQ 3 while IRQ 1 is still in service
    EXPECT_EQ(pic.isr(), 0x0002);
    pic.write_port(0x20, 0x61);
    EXPECT_EQ(pic.isr(), 0x0000);
}

TEST(Pic, SlaveIrqsCascadeOnIrq2AndNeedBothEois) {
    pc::Pic pic;
    pulse(pic, 3);
    pulse(pic, 10);
    EXPECT_EQ(ack(pic), 0x72);  // IRQ 8-15 rank with IRQ 2, above IRQ 3
    EXPECT_TRUE(pic.in_service(10));
    EXPECT_TRUE(pic.in_service(2));
    pic.write_port(0xA0, 0x20);
    EXPECT_EQ(ack(pic), std::nullopt);  // the master still has IRQ 2 in service
    pic.write_port(0x20, 0x20);
    EXPECT_EQ(ack(pic), 0x0B);
    pic.write_port(0x20, 0x20);

    pulse(pic, 13);
    pulse(pic, 9);
    EXPECT_EQ(ack(pic), 0x71);  // priority among the slave's lines too
    pic.write_port(0xA0, 0x20);
    pic.write_port(0x20, 0x20);
    EXPECT_EQ(ack(pic), 0x75);
}

TEST(Pic, AnEdgeLatchesOneRequest) {
    pc::Pic pic;
    pic.raise_irq(4);
    pic.raise_irq(4);  // still high: no second edge
    EXPECT_EQ(ack(pic), 0x0C);
    pic.write_port(0x20, 0x20);
    EXPECT_EQ(ack(pic), std::nullopt);
    pic.lower_irq(4);
    pic.raise_irq(4);
    EXPECT_EQ(ack(pic), 0x0C);
    pic.write_port(0x20, 0x20);
    pic.raise_irq(16);  // no such line
    EXPECT_EQ(ack(pic), std::nullopt);
}

TEST(Pic, PriorityCommandsRotateTheOrder) {
    pc::Pic pic;
    pic.write_port(0x20, 0xC3);  // IRQ 3 lowest, so IRQ 4 highest
    pulse(pic, 1);
    pulse(pic, 4);
    pulse(pic, 3);
    EXPECT_EQ(ack(pic), 0x0C);
    pic.write_port(0x20, 0x20);
    EXPECT_EQ(ack(pic), 0x09);
    pic.write_port(0x20, 0xA0);  // rotate on EOI: IRQ 1 becomes lowest
    EXPECT_EQ(ack(pic), 0x0B);
    pic.write_port(0x20, 0xE3);  // rotate on specific EOI
    pic.write_port(0x20, 0x40);  // no operation
    EXPECT_EQ(pic.isr(), 0);
    pic.write_port(0x20, 0xC7);  // back to the BIOS order
    pulse(pic, 4);
    pulse(pic, 0);
    EXPECT_EQ(ack(pic), 0x08);
}

TEST(Pic, InitialisationSequenceSetsVectorsAndClearsState) {
    pc::Pic pic;
    pic.write_port(0x21, 0xFF);
    pulse(pic, 5);
    pic.write_port(0x21, 0x00);
    pic.write_port(0x20, 0x11);  // ICW1: cascade, ICW4 follows
    pic.write_port(0x21, 0x50);  // ICW2: vectors 50h-57h
    pic.write_port(0x21, 0x04);  // ICW3: slave on IRQ 2
    pic.write_port(0x21, 0x01);  // ICW4: 8086 mode
    EXPECT_EQ(pic.imr(), 0);
    EXPECT_FALSE(pic.requested(5));  // initialisation forgets latched requests
    pic.write_port(0x21, 0x02);      // now an ordinary mask write
    EXPECT_EQ(pic.read_port(0x21), 0x02);
    pulse(pic, 6);
    EXPECT_EQ(ack(pic), 0x56);
}

TEST(Pic, CommandPortReadsIrrOrIsrAsSelected) {
    pc::Pic pic;
    pulse(pic, 3);
    pulse(pic, 5);
    EXPECT_EQ(ack(pic), 0x0B);
    EXPECT_EQ(pic.read_port(0x20), 0x20);  // IRR after reset
    pic.write_port(0x20, 0x0B);            // OCW3: read ISR
    EXPECT_EQ(pic.read_port(0x20), 0x08);
    pic.write_port(0x20, 0x0A);  // read IRR
    EXPECT_EQ(pic.read_port(0x20), 0x20);
}

}  // namespace
