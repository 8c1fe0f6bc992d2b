// Every device that answers on the I/O bus maps its own ports and gives exactly them back when
// it goes: afterwards they read FFh and writes reach nothing. A device whose ports are taken
// is refused, and a refused device leaves nothing mapped behind.

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "pc/machine.h"
#include "pc/mpu401.h"
#include "pc/pic.h"
#include "pc/pit.h"
#include "pc/speaker.h"
#include "pc/uart8250.h"
#include "support/midi_capture.h"
#include "support/scripted_serial_line.h"

namespace pc {
namespace {

// A machine for the devices that plug into one, and a bare bus for the controllers and the
// timer, whose machine already has its own on its bus.
struct Rig {
    FakeClock clock;
    IoBus bus;
    Machine machine{clock};
    test::MidiCapture midi;
    test::ScriptedSerialLine line;
};

struct PortRange {
    uint16_t first;
    uint16_t count;
};

struct PortDevice {
    std::string name;
    std::vector<PortRange> ranges;
    uint16_t probe;  // a port that answers something other than FFh while the device is there
    uint8_t answer;
    std::function<IoBus&(Rig&)> bus;
    std::function<std::shared_ptr<void>(Rig&)> attach;
};

IoBus& bare_bus(Rig& r) { return r.bus; }
IoBus& machine_bus(Rig& r) { return r.machine.io(); }

std::vector<PortDevice> port_devices() {
    // clang-format off
    return {
        {"PIC", {{0x20, 2}, {0xA0, 2}}, 0x21, 0x00, bare_bus,  // the master's mask
         [](Rig& r) { return std::make_shared<Pic>(r.bus); }},
        {"PIT", {{0x40, 4}}, 0x41, 18, bare_bus,  // channel 1's refresh count, low byte
         [](Rig& r) { return std::make_shared<Pit>(r.clock, r.bus); }},
        {"speaker", {{0x61, 1}}, 0x61, 0x30, machine_bus,  // refresh toggle and channel 2 high
         [](Rig& r) { return std::make_shared<Speaker>(r.machine); }},
        {"MPU-401", {{0x330, 2}}, 0x331, 0xBF, machine_bus,  // status: no input, not busy
         [](Rig& r) { return std::make_shared<Mpu401>(r.machine, 0x330, uint8_t(2), r.midi); }},
        {"COM1", {{0x3F8, 7}}, 0x3FD, 0x60, machine_bus,  // line status: transmitter empty
         [](Rig& r) { return std::make_shared<Uart8250>(r.machine, kCom1, r.line); }},
        {"COM2", {{0x2F8, 7}}, 0x2FD, 0x60, machine_bus,
         [](Rig& r) { return std::make_shared<Uart8250>(r.machine, kCom2, r.line); }},
    };
    // clang-format on
}

std::vector<uint16_t> ports_of(const PortDevice& d) {
    std::vector<uint16_t> ports;
    for (const PortRange& r : d.ranges)
        for (uint16_t p = r.first; p < r.first + r.count; ++p) ports.push_back(p);
    return ports;
}

// The ports just outside the device's ranges, which it must leave alone.
std::vector<uint16_t> neighbours_of(const PortDevice& d) {
    std::vector<uint16_t> ports;
    for (const PortRange& r : d.ranges) {
        ports.push_back(uint16_t(r.first - 1));
        ports.push_back(uint16_t(r.first + r.count));
    }
    return ports;
}

TEST(DevicePorts, AttachingMapsExactlyTheDevicesPortsAndRemovingItGivesThemBack) {
    for (const PortDevice& d : port_devices()) {
        SCOPED_TRACE(d.name);
        Rig rig;
        IoBus& bus = d.bus(rig);
        for (int round = 0; round < 2; ++round) {  // a removed device can be plugged in again
            std::shared_ptr<void> device = d.attach(rig);
            for (uint16_t p : ports_of(d)) EXPECT_TRUE(bus.is_mapped(p)) << std::hex << p;
            for (uint16_t p : neighbours_of(d)) EXPECT_FALSE(bus.is_mapped(p)) << std::hex << p;
            EXPECT_EQ(bus.read(d.probe), d.answer);

            device.reset();
            for (uint16_t p : ports_of(d)) {
                EXPECT_FALSE(bus.is_mapped(p)) << std::hex << p;
                bus.write(p, 0x00);  // reaches nothing
                EXPECT_EQ(bus.read(p), IoBus::kOpenBus) << std::hex << p;
            }
        }
    }
}

TEST(DevicePorts, ASecondDeviceOnTheSamePortsIsRefusedAndTheFirstKeepsThem) {
    for (const PortDevice& d : port_devices()) {
        SCOPED_TRACE(d.name);
        Rig rig;
        IoBus& bus = d.bus(rig);
        std::shared_ptr<void> first = d.attach(rig);
        EXPECT_THROW(d.attach(rig), std::invalid_argument);
        for (uint16_t p : ports_of(d)) EXPECT_TRUE(bus.is_mapped(p)) << std::hex << p;
        EXPECT_EQ(bus.read(d.probe), d.answer);
    }
}

// The last port is taken by something else: the device is refused, and the ranges it had
// mapped before it met the taken one are free again.
TEST(DevicePorts, ARefusedDeviceLeavesNoneOfItsPortsMapped) {
    for (const PortDevice& d : port_devices()) {
        SCOPED_TRACE(d.name);
        Rig rig;
        IoBus& bus = d.bus(rig);
        const uint16_t taken = ports_of(d).back();
        PortMapping other = bus.map(
            taken, 1, [](uint16_t) { return uint8_t(0x5A); }, nullptr);
        EXPECT_THROW(d.attach(rig), std::invalid_argument);
        for (uint16_t p : ports_of(d)) EXPECT_EQ(bus.is_mapped(p), p == taken) << std::hex << p;
        EXPECT_EQ(bus.read(taken), 0x5A);
    }
}

// The machine's own controllers and timer are on its bus from power-on; nothing else can
// take their ports.
TEST(DevicePorts, TheMachinesControllersAndTimerHoldTheirPorts) {
    Rig rig;
    IoBus& bus = rig.machine.io();
    for (const uint16_t p : std::vector<uint16_t>{0x20, 0x21, 0xA0, 0xA1, 0x40, 0x41, 0x42, 0x43}) {
        EXPECT_TRUE(bus.is_mapped(p)) << std::hex << p;
        EXPECT_THROW((void)bus.map(p, 1, nullptr, nullptr), std::invalid_argument) << std::hex << p;
    }
    rig.machine.out(kPicMasterMask, 0xFB);
    EXPECT_EQ(rig.machine.pic().imr() & 0xFF, 0xFB);
}

}  // namespace
}  // namespace pc
