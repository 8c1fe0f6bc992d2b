/*
 * Sets one environment variable to a table of values and checks which MIDI interface is chosen and
 * whether an error text comes with it.
 */
#include "host/midi_ports.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace host {
namespace {

TEST(MidiPorts, EnvironmentChoosesTheMidiApi) {
    struct Case {
        const char* value;  // nullptr: unset
        std::optional<MidiApi> api;
    };
    // clang-format off
    const Case cases[] = {
        {nullptr, MidiApi::alsa_or_jack}, {"", MidiApi::alsa_or_jack}, {"alsa", MidiApi::alsa},
        {"jack", MidiApi::jack},  {"JACK", MidiApi::jack},   {"pulse", std::nullopt},
        {"jack ", std::nullopt},
    };
    // clang-format on
    for (const Case& c : cases) {
        if (c.value)
            ::setenv("ZUN_MIDI_API", c.value, 1);
        else
            ::unsetenv("ZUN_MIDI_API");
        std::string error;
        EXPECT_EQ(midi_api_from_env(error), c.api) << (c.value ? c.value : "unset");
        // An error text and a choice exclude each other: "pulse", and "jack " with its trailing
        // blank, give a text and no choice.
        EXPECT_EQ(error.empty(), c.api.has_value()) << (c.value ? c.value : "unset");
    }
    ::unsetenv("ZUN_MIDI_API");
}

}  // namespace
}  // namespace host
