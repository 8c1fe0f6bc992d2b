#include "host/midi_ports.h"

#include <fcntl.h>
#include <rtmidi/RtMidi.h>
#include <sys/eventfd.h>
#include <unistd.h>

#include <cctype>
#include <chrono>
#include <cstdlib>
#include <exception>
#include <thread>

#include "host/jack_messages.h"

namespace host {

namespace {

RtMidi::Api rtmidi_api(MidiApi api) { return api == MidiApi::jack ? RtMidi::UNIX_JACK : RtMidi::LINUX_ALSA; }

// Keeps the first error that RtMidi reports instead of letting it throw or print. A warning
// alone does not fail an open (JACK warns before the error that says the port failed), but it
// does fail a send: a full JACK buffer is only a warning.
struct ErrorNote {
    std::string text;
    bool failed = false;
    bool warned = false;
};

void note_error(RtMidiError::Type type, const std::string& text, void* user) {
    auto* note = static_cast<ErrorNote*>(user);
    if (type == RtMidiError::WARNING || type == RtMidiError::DEBUG_WARNING) {
        note->warned = true;
        return;
    }
    if (!note->failed) note->text = text;
    note->failed = true;
}

// The MIDI libraries print their complaints to standard error, which would land on the
// terminal screen; while the ports open it goes nowhere, and the reason comes back in `error`.
class QuietStderr {
public:
    QuietStderr() : saved_(::dup(2)) {
        const int null = ::open("/dev/null", O_WRONLY | O_CLOEXEC);
        if (saved_ >= 0 && null >= 0) ::dup2(null, 2);
        if (null >= 0) ::close(null);
    }
    ~QuietStderr() {
        if (saved_ < 0) return;
        ::dup2(saved_, 2);
        ::close(saved_);
    }
    QuietStderr(const QuietStderr&) = delete;
    QuietStderr& operator=(const QuietStderr&) = delete;

private:
    int saved_;
};

}  // namespace

struct MidiPorts::Output {
    Output(MidiApi api, const std::string& name)
        : port(rtmidi_api(api), name),
          assembler([this](const uint8_t* bytes, size_t count) { send(bytes, count); }) {
        port.setErrorCallback(note_error, &errors);
    }
    void send(const uint8_t* bytes, size_t count) {
        errors.failed = errors.warned = false;
        port.sendMessage(bytes, count);
        if (errors.failed || errors.warned) ++failures;
    }

    RtMidiOut port;
    ErrorNote errors;
    MidiMessageAssembler assembler;
    uint32_t failures = 0;
};

MidiPortNames mpu401_port_names() { return {{"Zunthesis A", "Zunthesis B"}, "Zunthesis in"}; }

MidiPortNames midiator_port_names() {
    return {{"Zunthesis 1", "Zunthesis 2", "Zunthesis 3", "Zunthesis 4"}, "Zunthesis in"};
}

std::optional<MidiApi> midi_api_from_env(std::string& error) {
    const char* value = std::getenv("ZUN_MIDI_API");
    const std::string name = value ? value : "";
    std::string lower = name;
    for (char& c : lower) c = char(std::tolower(static_cast<unsigned char>(c)));
    if (lower.empty() || lower == "alsa") return MidiApi::alsa;
    if (lower == "jack") return MidiApi::jack;
    error = "ZUN_MIDI_API must be \"alsa\" or \"jack\", not \"" + name + "\"";
    return std::nullopt;
}

MidiPorts::MidiPorts() = default;

MidiPorts::~MidiPorts() {
    // The input callback must stop before the ring and the descriptor go.
    input_.reset();
    if (api_ == MidiApi::jack && !outputs_.empty()) {
        // RtMidi frees a JACK output's buffer before it closes the client, while the client's
        // process callback may still read it. With the port closed first, the callback
        // returns at once; one period later none is left running.
        for (auto& out : outputs_) out->port.closePort();
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    outputs_.clear();
    if (wake_fd_ >= 0) ::close(wake_fd_);
}

std::unique_ptr<MidiPorts> MidiPorts::open(MidiApi api, const MidiPortNames& names, std::string& error) {
    if (api == MidiApi::jack) route_jack_messages();
    std::unique_ptr<MidiPorts> ports(new MidiPorts());
    ports->api_ = api;
    ports->wake_fd_ = ::eventfd(0, EFD_NONBLOCK | EFD_CLOEXEC);
    if (ports->wake_fd_ < 0) {
        error = "cannot create the MIDI input wake descriptor";
        return nullptr;
    }
    ErrorNote input_errors;
    const QuietStderr quiet;
    try {
        for (const std::string& name : names.outputs) {
            auto out = std::make_unique<Output>(api, name);
            out->port.openVirtualPort(name);
            if (out->errors.failed) {
                error = "MIDI output \"" + name + "\": " + out->errors.text;
                return nullptr;
            }
            ports->outputs_.push_back(std::move(out));
        }
        ports->input_ = std::make_unique<RtMidiIn>(rtmidi_api(api), names.input);
        ports->input_->setErrorCallback(note_error, &input_errors);
        ports->input_->ignoreTypes(false, false, false);  // SysEx, clock and active sensing pass
        ports->input_->setCallback(&MidiPorts::on_input, ports.get());
        ports->input_->openVirtualPort(names.input);
        if (input_errors.failed) {
            error = "MIDI input \"" + names.input + "\": " + input_errors.text;
            return nullptr;
        }
    } catch (const std::exception& e) {
        error = e.what();
        return nullptr;
    }
    // The input's error note lives on this stack frame; later errors are only counted.
    ports->input_->setErrorCallback([](RtMidiError::Type, const std::string&, void*) {}, nullptr);
    return ports;
}

std::unique_ptr<MidiPorts> MidiPorts::open_from_env(const MidiPortNames& names, std::string& error) {
    const std::optional<MidiApi> api = midi_api_from_env(error);
    if (!api) return nullptr;
    return open(*api, names, error);
}

void MidiPorts::send_byte(int output, uint8_t b) {
    if (output < 0 || size_t(output) >= outputs_.size()) return;
    outputs_[size_t(output)]->assembler.put(b);
}

uint32_t MidiPorts::failed_sends() const {
    uint32_t n = 0;
    for (const auto& out : outputs_) n += out->failures;
    return n;
}

// Runs at every poll point, so the descriptor is read only when the callback has written it
// since the last time. The callback counts after it writes: a count not yet seen always
// means a write to clear, and the descriptor is never left readable with nothing to read.
void MidiPorts::clear_input_wake() {
    const uint32_t wakes = wakes_.load(std::memory_order_acquire);
    if (wakes == wakes_seen_) return;
    uint64_t count = 0;
    [[maybe_unused]] ssize_t n = ::read(wake_fd_, &count, sizeof count);
    wakes_seen_ = wakes;
}

// Runs on the host library's thread: only the ring and the wake descriptor are touched.
void MidiPorts::on_input(double, std::vector<unsigned char>* message, void* self) {
    auto* ports = static_cast<MidiPorts*>(self);
    for (unsigned char b : *message) ports->received_.push(b);
    const uint64_t one = 1;
    [[maybe_unused]] ssize_t n = ::write(ports->wake_fd_, &one, sizeof one);
    ports->wakes_.fetch_add(1, std::memory_order_release);
}

}  // namespace host
