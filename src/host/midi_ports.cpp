/*
 * Opens the host's MIDI ports through ALSA or JACK, as ZUN_MIDI_API picks. The variable is first
 * parsed into a MidiApi, and that value selects the backend; only the combined choice goes on to a
 * second one when the first fails. Failure reaches the caller as a null pointer or an empty
 * optional, with its text in the caller's string.
 */
#include "host/midi_ports.h"

#include <unistd.h>

#include <cctype>
#include <cstdlib>

#include "host/alsa_midi_ports.h"
#include "host/fd_write.h"
#include "host/jack_midi_ports.h"

namespace host {

MidiPortNames mpu401_port_names() { return {"Zunthesis", {"A", "B"}, "in"}; }

MidiPortNames midiator_port_names() { return {"Zunthesis", {"1", "2", "3", "4"}, "in"}; }

std::optional<MidiApi> midi_api_from_env(std::string& error) {
    const char* value = std::getenv("ZUN_MIDI_API");
    const std::string name = value ? value : "";
    // The lowered copy is for comparing only; the error quotes the value as typed, so "Oss" is
    // reported as "Oss".
    std::string lower = name;
    // tolower is undefined for negative values, which a plain char above 7Fh can be, hence the
    // cast.
    for (char& c : lower) c = char(std::tolower(static_cast<unsigned char>(c)));
    if (lower.empty()) return MidiApi::alsa_or_jack;
    if (lower == "alsa") return MidiApi::alsa;
    if (lower == "jack") return MidiApi::jack;
    error = "ZUN_MIDI_API must be \"alsa\" or \"jack\", not \"" + name + "\"";
    return std::nullopt;
}

namespace {

// Without a sequencer (no snd-seq module, a container), a JACK server that runs is used;
// none is started.
std::unique_ptr<HostMidiPorts> open_alsa_or_jack(const MidiPortNames& names, std::string& error) {
    // Each attempt has its own text, so a double failure reports both reasons and a JACK success
    // leaves `error` untouched.
    std::string alsa_error;
    if (auto alsa = AlsaMidiPorts::open(names, alsa_error)) return alsa;
    std::string jack_error;
    auto jack = JackMidiPorts::open(names, jack_error);
    if (!jack) {
        error = "ALSA sequencer: " + alsa_error + "; JACK: " + jack_error;
        return nullptr;
    }
    write_all(STDERR_FILENO, "MIDI: the ALSA sequencer cannot be opened (" + alsa_error +
                                 "); using the JACK server that runs, as client \"" + jack->client_name() +
                                 "\"\n");
    return jack;
}

}  // namespace

std::unique_ptr<HostMidiPorts> open_midi_ports(MidiApi api, const MidiPortNames& names, std::string& error) {
    switch (api) {
    case MidiApi::alsa: return AlsaMidiPorts::open(names, error);
    case MidiApi::jack: return JackMidiPorts::open(names, error);
    case MidiApi::alsa_or_jack: return open_alsa_or_jack(names, error);
    }
    return nullptr;
}

std::unique_ptr<HostMidiPorts> open_midi_ports_from_env(const MidiPortNames& names, std::string& error) {
    const std::optional<MidiApi> api = midi_api_from_env(error);
    // `error` already names the bad value here, and no port has been tried.
    if (!api) return nullptr;
    return open_midi_ports(*api, names, error);
}

}  // namespace host
