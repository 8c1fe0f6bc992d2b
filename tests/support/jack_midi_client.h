#pragma once
// A small JACK client for tests: a MIDI input that keeps every event it receives with the
// frame it arrived at (the period's first frame plus the event's offset), and a MIDI output
// that sends messages at the frames it is given, or at the start of its next period.

#include <jack/jack.h>
#include <jack/midiport.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace zun::test {

class JackMidiClient {
public:
    using Message = std::vector<uint8_t>;

    explicit JackMidiClient(const std::string& name) {
        client_ = jack_client_open(name.c_str(), JackNoStartServer, nullptr);
        if (!client_) return;
        in_ = jack_port_register(client_, "in", JACK_DEFAULT_MIDI_TYPE, JackPortIsInput, 0);
        out_ = jack_port_register(client_, "out", JACK_DEFAULT_MIDI_TYPE, JackPortIsOutput, 0);
        jack_set_process_callback(client_, &JackMidiClient::process, this);
        jack_set_xrun_callback(client_, &JackMidiClient::on_xrun, this);
        if (!in_ || !out_ || jack_activate(client_) != 0) close();
    }
    ~JackMidiClient() { close(); }
    JackMidiClient(const JackMidiClient&) = delete;
    JackMidiClient& operator=(const JackMidiClient&) = delete;

    bool ok() const { return client_ != nullptr; }
    // Whether received messages are kept (the default) or only counted, which keeps the
    // process callback short under a flood.
    void keep_messages(bool keep) {
        std::lock_guard lock(mutex_);
        keep_ = keep;
    }
    uint64_t received_bytes() {
        std::lock_guard lock(mutex_);
        return received_bytes_;
    }
    std::string in_name() const { return jack_port_name(in_); }
    std::string out_name() const { return jack_port_name(out_); }
    bool connect(const std::string& from, const std::string& to) {
        return jack_connect(client_, from.c_str(), to.c_str()) == 0;
    }
    // The same once both ports show on the server (a program just started may not have made
    // its own yet); false after ten seconds.
    bool connect_when_there(const std::string& from, const std::string& to) {
        const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (std::chrono::steady_clock::now() < end) {
            if (connect(from, to)) return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        }
        return false;
    }
    // The server's frame counter now, and its rate.
    int64_t frame_now() const { return jack_frame_time(client_); }
    uint32_t sample_rate() const { return jack_get_sample_rate(client_); }
    // The full names of the server's ports whose names match `pattern` (a regular
    // expression, as jack_get_ports takes it).
    std::vector<std::string> ports(const std::string& pattern) const {
        std::vector<std::string> out;
        if (const char** names = jack_get_ports(client_, pattern.c_str(), nullptr, 0)) {
            for (const char** n = names; *n; ++n) out.emplace_back(*n);
            jack_free(names);
        }
        return out;
    }
    // Periods the server lost since the client started: a run with one is not judged.
    int xruns() const { return xruns_.load(); }

    // At the start of the next period.
    void send(const Message& m) { send_at(std::numeric_limits<int64_t>::min(), m); }
    // At frame `frame` of the server's counter (at the next period's start if it has passed).
    void send_at(int64_t frame, const Message& m) {
        std::lock_guard lock(mutex_);
        to_send_.push_back({frame, m});
    }
    // Messages given to send_at whose frame had passed when their period came.
    int late_sends() {
        std::lock_guard lock(mutex_);
        return late_sends_;
    }
    std::vector<Message> received() {
        std::lock_guard lock(mutex_);
        return received_;
    }
    void clear_received() {
        std::lock_guard lock(mutex_);
        received_.clear();
        frames_.clear();  // kept index for index with received_
        times_us_.clear();
    }
    // Waits until `count` messages have arrived or the time is up; returns what arrived.
    std::vector<Message> wait_for(size_t count, std::chrono::milliseconds limit) {
        const auto end = std::chrono::steady_clock::now() + limit;
        while (std::chrono::steady_clock::now() < end) {
            if (received().size() >= count) break;
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        return received();
    }
    // The frame every received message arrived at.
    std::vector<int64_t> arrival_frames() {
        std::lock_guard lock(mutex_);
        return frames_;
    }
    // The server's frame at a time of the steady clock (ns), by its clock estimate now: ask
    // soon, since the estimate follows the server's own rate.
    int64_t frame_at_steady_ns(int64_t ns) const {
        return jack_time_to_frames(client_, jack_time_t((ns - steady_minus_jack_ns()) / 1000));
    }
    // The same as times of the steady clock, in nanoseconds, as the server's clock estimate
    // had them when they arrived.
    std::vector<int64_t> arrival_ns() {
        const int64_t offset = steady_minus_jack_ns();
        std::lock_guard lock(mutex_);
        std::vector<int64_t> out;
        for (const int64_t us : times_us_) out.push_back(us * 1000 + offset);
        return out;
    }

private:
    struct Outgoing {
        int64_t frame;
        Message bytes;
    };
    static int process(jack_nframes_t frames, void* self) {
        static_cast<JackMidiClient*>(self)->run(frames);
        return 0;
    }
    static int on_xrun(void* self) {
        ++static_cast<JackMidiClient*>(self)->xruns_;
        return 0;
    }
    void run(jack_nframes_t frames) {
        const int64_t first = jack_last_frame_time(client_);
        std::lock_guard lock(mutex_);
        void* in = jack_port_get_buffer(in_, frames);
        const uint32_t count = jack_midi_get_event_count(in);
        for (uint32_t i = 0; i < count; ++i) {
            jack_midi_event_t e;
            if (jack_midi_event_get(&e, in, i) != 0) continue;
            received_bytes_ += e.size;
            if (!keep_) continue;
            received_.emplace_back(e.buffer, e.buffer + e.size);
            frames_.push_back(first + e.time);
            times_us_.push_back(int64_t(jack_frames_to_time(client_, jack_nframes_t(first + e.time))));
        }
        void* out = jack_port_get_buffer(out_, frames);
        jack_midi_clear_buffer(out);
        // In order: the first message due in a later period holds back all after it.
        size_t sent = 0;
        jack_nframes_t last = 0;
        for (; sent < to_send_.size() && to_send_[sent].frame < first + int64_t(frames); ++sent) {
            const Outgoing& m = to_send_[sent];
            if (m.frame != std::numeric_limits<int64_t>::min() && m.frame < first) ++late_sends_;
            const jack_nframes_t at =
                m.frame < first ? last : std::max(last, jack_nframes_t(m.frame - first));
            jack_midi_event_write(out, at, m.bytes.data(), m.bytes.size());
            last = at;
        }
        to_send_.erase(to_send_.begin(), to_send_.begin() + std::ptrdiff_t(sent));
    }
    int64_t steady_minus_jack_ns() const {
        const int64_t steady = std::chrono::duration_cast<std::chrono::nanoseconds>(
                                   std::chrono::steady_clock::now().time_since_epoch())
                                   .count();
        return steady - int64_t(jack_get_time()) * 1000;
    }
    void close() {
        if (client_) jack_client_close(client_);
        client_ = nullptr;
    }

    jack_client_t* client_ = nullptr;
    jack_port_t* in_ = nullptr;
    jack_port_t* out_ = nullptr;
    std::mutex mutex_;
    std::vector<Outgoing> to_send_;
    std::vector<Message> received_;
    std::vector<int64_t> frames_;
    std::vector<int64_t> times_us_;  // jack_get_time() of each arrival frame
    uint64_t received_bytes_ = 0;
    int late_sends_ = 0;
    bool keep_ = true;
    std::atomic<int> xruns_{0};
};

}  // namespace zun::test
