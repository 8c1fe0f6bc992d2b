#include "host/jack_midi_ports.h"

#include <jack/midiport.h>
#include <unistd.h>

#include <algorithm>
#include <limits>

#include "host/fd_write.h"
#include "host/host_clock.h"
#include "host/jack_messages.h"
#include "pc/pit.h"

namespace host {

namespace {

void log_line(const std::string& text) { write_all(STDERR_FILENO, text + "\n"); }

}  // namespace

struct JackMidiPorts::Output {
    Output() : assembler([this](const uint8_t* bytes, size_t count) { push(bytes, count); }) {}
    void push(const uint8_t* bytes, size_t count) {
        if (!ring.push(stamp_ns, bytes, uint32_t(count))) ++full;
    }

    jack_port_t* port = nullptr;
    StampedMessageRing ring;
    MidiMessageAssembler assembler;
    int64_t stamp_ns = 0;              // of the byte being put
    uint32_t full = 0;                 // messages that found the ring full
    std::atomic<uint32_t> refused{0};  // messages that no period's buffer could take
    StampedMessage head;               // the process callback's look at the ring
};

JackMidiPorts::JackMidiPorts() = default;

JackMidiPorts::~JackMidiPorts() {
    // Closing stops the process callback before the rings go. A client whose server has
    // gone is only let go of: nothing more is asked of the server.
    if (client_) {
        if (!server_lost()) jack_deactivate(client_);
        jack_client_close(client_);
    }
}

std::unique_ptr<JackMidiPorts> JackMidiPorts::open(const MidiPortNames& names, std::string& error) {
    route_jack_messages();
    std::unique_ptr<JackMidiPorts> ports(new JackMidiPorts());
    if (ports->wake_.fd() < 0) {
        error = "cannot create the MIDI input wake descriptor";
        return nullptr;
    }
    jack_status_t status{};
    ports->client_ = jack_client_open(names.client.c_str(), JackNoStartServer, &status);
    if (!ports->client_) {
        error = (status & JackServerFailed) ? "no JACK server is running"
                                            : "the JACK server refused the client \"" + names.client + "\"";
        return nullptr;
    }
    ports->client_name_ = jack_get_client_name(ports->client_);
    if (!ports->register_ports(names, error)) return nullptr;
    ports->sample_rate_ = jack_get_sample_rate(ports->client_);
    ports->measure_clock_offset();
    jack_client_t* client = ports->client_;
    JackMidiPorts* self = ports.get();
    if (jack_set_process_callback(client, &JackMidiPorts::on_process, self) != 0 ||
        jack_set_latency_callback(client, &JackMidiPorts::on_latency, self) != 0) {
        error = "the JACK server refused the client's callbacks";
        return nullptr;
    }
    jack_on_info_shutdown(client, &JackMidiPorts::on_shutdown, self);
    if (jack_activate(client) != 0) {
        error = "the JACK client \"" + ports->client_name_ + "\" cannot be activated";
        return nullptr;
    }
    if (status & JackNameNotUnique)
        log_line("MIDI: another JACK client is called \"" + names.client + "\"; this one is \"" +
                 ports->client_name_ + "\"");
    return ports;
}

bool JackMidiPorts::register_ports(const MidiPortNames& names, std::string& error) {
    for (const std::string& name : names.outputs) {
        auto out = std::make_unique<Output>();
        out->port = jack_port_register(client_, name.c_str(), JACK_DEFAULT_MIDI_TYPE, JackPortIsOutput, 0);
        if (!out->port) {
            error = "MIDI output \"" + name + "\" cannot be registered on JACK";
            return false;
        }
        outputs_.push_back(std::move(out));
    }
    input_ = jack_port_register(client_, names.input.c_str(), JACK_DEFAULT_MIDI_TYPE, JackPortIsInput, 0);
    if (!input_) {
        error = "MIDI input \"" + names.input + "\" cannot be registered on JACK";
        return false;
    }
    return true;
}

// jack_get_time() counts microseconds on the host's monotonic clock from an origin of its
// own; the read closest on both sides gives the offset.
void JackMidiPorts::measure_clock_offset() {
    int64_t best = std::numeric_limits<int64_t>::max();
    for (int i = 0; i < 32; ++i) {
        const int64_t before = monotonic_ns();
        const int64_t jack_ns = int64_t(jack_get_time()) * 1000;
        const int64_t after = monotonic_ns();
        if (after - before < best) {
            best = after - before;
            clock_offset_ns_ = before + (after - before) / 2 - jack_ns;
        }
    }
}

void JackMidiPorts::send_byte(int output, uint8_t b) { send_byte_at(output, b, monotonic_ns()); }

void JackMidiPorts::send_byte_at(int output, uint8_t b, int64_t stamp_ns) {
    if (output < 0 || size_t(output) >= outputs_.size() || server_lost()) return;
    Output& out = *outputs_[size_t(output)];
    out.stamp_ns = stamp_ns;
    out.assembler.put(b);
}

uint32_t JackMidiPorts::failed_sends() const {
    uint32_t n = 0;
    for (const auto& out : outputs_) n += out->full + out->refused.load(std::memory_order_relaxed);
    return n;
}

std::optional<uint8_t> JackMidiPorts::receive_byte() {
    // Every poll point asks: a message not yet due is judged by its stamp alone.
    while (!arriving_taken_) {
        int64_t due = 0;
        if (!received_.next_stamp(due) || due > monotonic_ns()) return std::nullopt;
        received_.peek(arriving_);
        received_.pop(arriving_);
        arriving_taken_ = arriving_.size > 0;
        arriving_at_ = 0;
    }
    const uint8_t b = arriving_.bytes[arriving_at_++];
    if (arriving_at_ >= arriving_.size) arriving_taken_ = false;
    return b;
}

int64_t JackMidiPorts::next_input_due_ns() const {
    if (arriving_taken_) return arriving_.stamp_ns;
    int64_t stamp = 0;
    return received_.next_stamp(stamp) ? stamp : pc::Pit::kNever;
}

int JackMidiPorts::on_process(jack_nframes_t frames, void* self) {
    static_cast<JackMidiPorts*>(self)->process(frames);
    return 0;
}

void JackMidiPorts::process(jack_nframes_t frames) {
    const JackCycle now = cycle(frames);
    const uint32_t latency = jack_latency_frames(frames, sample_rate_, kMarginNs);
    latency_frames_.store(latency, std::memory_order_relaxed);
    for (auto& out : outputs_) write_output(*out, now, latency);
    read_input(now, latency);
}

JackCycle JackMidiPorts::cycle(jack_nframes_t frames) const {
    jack_nframes_t first = 0;
    jack_time_t start_us = 0, next_us = 0;
    float period_us = 0;
    if (jack_get_cycle_times(client_, &first, &start_us, &next_us, &period_us) != 0 || next_us <= start_us) {
        start_us = jack_frames_to_time(client_, jack_last_frame_time(client_));
        next_us = start_us + jack_time_t(double(frames) * 1e6 / double(sample_rate_));
    }
    return {int64_t(start_us) * 1000 + clock_offset_ns_, int64_t(next_us) * 1000 + clock_offset_ns_, frames};
}

// Messages whose frame lies in this period leave at it, in order; a later one and all after
// it wait in the ring. One that no buffer, not even an empty one, can take is given up.
void JackMidiPorts::write_output(Output& out, const JackCycle& now, uint32_t latency) {
    void* buffer = jack_port_get_buffer(out.port, now.frames);
    jack_midi_clear_buffer(buffer);
    uint32_t earliest = 0;
    while (out.ring.peek(out.head)) {
        const JackPlacement at =
            jack_place(jack_frame_of(now, out.head.stamp_ns, latency), now.frames, earliest);
        if (!at.now) return;
        if (jack_midi_event_write(buffer, at.frame, out.head.bytes.data(), out.head.size) != 0) {
            if (jack_midi_get_event_count(buffer) != 0) return;  // the next period has room
            out.refused.fetch_add(1, std::memory_order_relaxed);
        }
        earliest = at.frame;
        out.ring.pop(out.head);
    }
}

// Each event is stamped with its frame's time and becomes due the latency later; a long one
// goes in pieces with the same stamp.
void JackMidiPorts::read_input(const JackCycle& now, uint32_t latency) {
    void* buffer = jack_port_get_buffer(input_, now.frames);
    const uint32_t count = jack_midi_get_event_count(buffer);
    bool any = false;
    for (uint32_t i = 0; i < count; ++i) {
        jack_midi_event_t e;
        if (jack_midi_event_get(&e, buffer, i) != 0) continue;
        const int64_t due = jack_time_of(now, int64_t(e.time), latency);
        for (size_t at = 0; at < e.size; at += StampedMessage::kMaxBytes) {
            const size_t piece = std::min<size_t>(e.size - at, StampedMessage::kMaxBytes);
            received_.push(due, e.buffer + at, uint32_t(piece));
        }
        any = true;
    }
    if (any) wake_.notify();
}

// The outputs' messages appear on the graph the latency after they happened, as a capture
// port's do; received ones reach the machine the latency after their frame.
void JackMidiPorts::on_latency(jack_latency_callback_mode_t mode, void* self) {
    auto* ports = static_cast<JackMidiPorts*>(self);
    const uint32_t latency =
        jack_latency_frames(jack_get_buffer_size(ports->client_), ports->sample_rate_, kMarginNs);
    jack_latency_range_t range{latency, latency};
    if (mode == JackCaptureLatency) {
        for (auto& out : ports->outputs_) jack_port_set_latency_range(out->port, JackCaptureLatency, &range);
    } else {
        jack_port_set_latency_range(ports->input_, JackPlaybackLatency, &range);
    }
}

// On libjack's thread: the flag, and one line for the log.
void JackMidiPorts::on_shutdown(jack_status_t, const char* reason, void* self) {
    static_cast<JackMidiPorts*>(self)->lost_.store(true, std::memory_order_release);
    log_line(std::string("MIDI: the JACK server has gone (") + (reason ? reason : "no reason given") +
             "); nothing more is sent");
}

}  // namespace host
