#include "host/alsa_midi_ports.h"

#include <fcntl.h>
#include <rtmidi/RtMidi.h>
#include <unistd.h>

#include <exception>

namespace host {

namespace {

// Keeps the first error that RtMidi reports instead of letting it throw or print. A warning
// alone does not fail an open, but it does fail a send.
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

struct AlsaMidiPorts::Output {
    explicit Output(const std::string& name)
        : port(RtMidi::LINUX_ALSA, name),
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

AlsaMidiPorts::AlsaMidiPorts() = default;

AlsaMidiPorts::~AlsaMidiPorts() {
    // The input callback must stop before the ring and the descriptor go.
    input_.reset();
    outputs_.clear();
}

std::unique_ptr<AlsaMidiPorts> AlsaMidiPorts::open(const MidiPortNames& names, std::string& error) {
    std::unique_ptr<AlsaMidiPorts> ports(new AlsaMidiPorts());
    if (ports->wake_.fd() < 0) {
        error = "cannot create the MIDI input wake descriptor";
        return nullptr;
    }
    ErrorNote input_errors;
    const QuietStderr quiet;
    try {
        for (const std::string& port : names.outputs) {
            const std::string name = names.client + " " + port;
            auto out = std::make_unique<Output>(name);
            out->port.openVirtualPort(name);
            if (out->errors.failed) {
                error = "MIDI output \"" + name + "\": " + out->errors.text;
                return nullptr;
            }
            ports->outputs_.push_back(std::move(out));
        }
        const std::string input = names.client + " " + names.input;
        ports->input_ = std::make_unique<RtMidiIn>(RtMidi::LINUX_ALSA, input);
        ports->input_->setErrorCallback(note_error, &input_errors);
        ports->input_->ignoreTypes(false, false, false);  // SysEx, clock and active sensing pass
        ports->input_->setCallback(&AlsaMidiPorts::on_input, ports.get());
        ports->input_->openVirtualPort(input);
        if (input_errors.failed) {
            error = "MIDI input \"" + input + "\": " + input_errors.text;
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

void AlsaMidiPorts::send_byte(int output, uint8_t b) {
    if (output < 0 || size_t(output) >= outputs_.size()) return;
    outputs_[size_t(output)]->assembler.put(b);
}

uint32_t AlsaMidiPorts::failed_sends() const {
    uint32_t n = 0;
    for (const auto& out : outputs_) n += out->failures;
    return n;
}

// Runs on the host library's thread: only the ring and the wake descriptor are touched.
void AlsaMidiPorts::on_input(double, std::vector<unsigned char>* message, void* self) {
    auto* ports = static_cast<AlsaMidiPorts*>(self);
    for (unsigned char b : *message) ports->received_.push(b);
    ports->wake_.notify();
}

}  // namespace host
