#pragma once
// A program with the alpha, clock and timer handlers bound, run through whole calculation
// cycles; modules are placed side by side in their own columns of boxes from row 1.

#include "support/module_program_fixture.h"

namespace zun::test {

inline ProgramSetup timing_setup() {
    return {.families = {alpha_handlers(), clock_handlers()},
            .passes = Passes::whole_cycles,
            .layout = {.row = 1, .column = 2, .column_step = 6}};
}

class TimingProgram : public ModuleProgram {
public:
    TimingProgram() : ModuleProgram(timing_setup()) {}
};

class TimingTest : public ModuleProgramTest {
protected:
    TimingTest() : ModuleProgramTest(timing_setup()) {}
};

}  // namespace zun::test
