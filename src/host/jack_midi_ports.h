#pragma once
// Host MIDI ports on JACK through libjack: one client with every output and the input. Each
// message leaves at its own frame: at its stamp plus a constant latency (one period and a
// margin for the program's own lateness, since a message reaches its ring only after its
// stamp). Each received event is stamped with its frame's time and reaches the machine
// that latency later. The process callback neither allocates nor locks: one ring a port
// carries messages and stamps between it and the program.

#include <jack/jack.h>

#include <atomic>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "host/input_wake.h"
#include "host/jack_cycle_timing.h"
#include "host/midi_message_assembler.h"
#include "host/midi_ports.h"
#include "host/stamped_message_ring.h"

namespace host {

class JackMidiPorts final : public HostMidiPorts {
public:
    // What the latency adds to one period: a message reaches its ring after its stamp by
    // the machine's wake-up lateness (p99 about 130-190 us) and the cycle's run.
    static constexpr int64_t kMarginNs = 2'000'000;

    // Opens the client and its ports on a JACK server that runs (none is started), or
    // nothing: on failure returns null and says why in `error`.
    static std::unique_ptr<JackMidiPorts> open(const MidiPortNames& names, std::string& error);
    ~JackMidiPorts() override;
    JackMidiPorts(const JackMidiPorts&) = delete;
    JackMidiPorts& operator=(const JackMidiPorts&) = delete;

    // Without a stamp, a byte counts as sent now.
    void send_byte(int output, uint8_t b) override;
    void send_byte_at(int output, uint8_t b, int64_t stamp_ns) override;
    std::optional<uint8_t> receive_byte() override;
    int64_t next_input_due_ns() const override;
    int input_wake_fd() const override { return wake_.fd(); }
    void clear_input_wake() override { wake_.clear(); }

    uint32_t dropped_input() const override { return received_.dropped(); }
    uint32_t failed_sends() const override;

    // The name JACK gave the client: "Zunthesis", or another one beside a second instance.
    const std::string& client_name() const { return client_name_; }
    // Whether the server has gone; nothing is sent from then on.
    bool server_lost() const { return lost_.load(std::memory_order_acquire); }
    // The latency now, in frames (one period and the margin).
    uint32_t latency_frames() const { return latency_frames_.load(std::memory_order_relaxed); }

private:
    struct Output;
    JackMidiPorts();
    bool register_ports(const MidiPortNames& names, std::string& error);
    void measure_clock_offset();

    static int on_process(jack_nframes_t frames, void* self);
    static void on_latency(jack_latency_callback_mode_t mode, void* self);
    static void on_shutdown(jack_status_t code, const char* reason, void* self);
    void process(jack_nframes_t frames);
    JackCycle cycle(jack_nframes_t frames) const;
    void write_output(Output& out, const JackCycle& cycle, uint32_t latency);
    void read_input(const JackCycle& cycle, uint32_t latency);

    jack_client_t* client_ = nullptr;
    std::string client_name_;
    std::vector<std::unique_ptr<Output>> outputs_;
    jack_port_t* input_ = nullptr;
    StampedMessageRing received_;
    StampedMessage arriving_;  // the received message being taken byte by byte, once due
    uint32_t arriving_at_ = 0;
    bool arriving_taken_ = false;
    int64_t clock_offset_ns_ = 0;  // host nanoseconds minus jack_get_time() in nanoseconds
    uint32_t sample_rate_ = 48000;
    std::atomic<uint32_t> latency_frames_{0};
    std::atomic<bool> lost_{false};
    InputWake wake_;
};

}  // namespace host
