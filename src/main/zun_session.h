#pragma once
// One run of the main program on this machine's terminal, clock and MIDI system. The two
// builds share it; each brings its MIDI interface and its ConfigBlock section.

#include <memory>
#include <string>
#include <string_view>

namespace zun {

struct Program;

// What a build plugs into the emulated PC for MIDI, kept for the whole run.
class MidiInterface {
public:
    virtual ~MidiInterface() = default;
    // Why the host side of the interface could not be reached; empty when it was.
    virtual std::string error() const = 0;
};

// Plugs the build's interface into the PC and puts its MIDI layer into the program.
using PlugMidi = std::unique_ptr<MidiInterface> (*)(Program& p);

// The command tail as DOS would pass it: the arguments after the program name.
std::string command_tail(int argc, char** argv);

// Starts the program with the command tail and runs it until it exits; returns the exit code.
int run_zun(std::string_view command_tail, PlugMidi plug_midi);

}  // namespace zun
