#pragma once
// A small JACK client for tests: a MIDI input that keeps every event it receives, and a MIDI
// output that sends the messages it is given in its next process cycle.

#include <jack/jack.h>
#include <jack/midiport.h>

#include <chrono>
#include <cstdint>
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

    void send(const Message& m) {
        std::lock_guard lock(mutex_);
        to_send_.push_back(m);
    }
    std::vector<Message> received() {
        std::lock_guard lock(mutex_);
        return received_;
    }
    void clear_received() {
        std::lock_guard lock(mutex_);
        received_.clear();
        arrivals_.clear();  // kept index for index with received_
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
    // Time of arrival of every received message, in the steady clock's nanoseconds.
    std::vector<int64_t> arrival_ns() {
        std::lock_guard lock(mutex_);
        return arrivals_;
    }

private:
    static int process(jack_nframes_t frames, void* self) {
        static_cast<JackMidiClient*>(self)->run(frames);
        return 0;
    }
    void run(jack_nframes_t frames) {
        const int64_t now = std::chrono::duration_cast<std::chrono::nanoseconds>(
                                std::chrono::steady_clock::now().time_since_epoch())
                                .count();
        std::lock_guard lock(mutex_);
        void* in = jack_port_get_buffer(in_, frames);
        const uint32_t count = jack_midi_get_event_count(in);
        for (uint32_t i = 0; i < count; ++i) {
            jack_midi_event_t e;
            if (jack_midi_event_get(&e, in, i) != 0) continue;
            received_bytes_ += e.size;
            if (!keep_) continue;
            received_.emplace_back(e.buffer, e.buffer + e.size);
            arrivals_.push_back(now);
        }
        void* out = jack_port_get_buffer(out_, frames);
        jack_midi_clear_buffer(out);
        for (const Message& m : to_send_) jack_midi_event_write(out, 0, m.data(), m.size());
        to_send_.clear();
    }
    void close() {
        if (client_) jack_client_close(client_);
        client_ = nullptr;
    }

    jack_client_t* client_ = nullptr;
    jack_port_t* in_ = nullptr;
    jack_port_t* out_ = nullptr;
    std::mutex mutex_;
    std::vector<Message> to_send_;
    std::vector<Message> received_;
    std::vector<int64_t> arrivals_;
    uint64_t received_bytes_ = 0;
    bool keep_ = true;
};

}  // namespace zun::test
