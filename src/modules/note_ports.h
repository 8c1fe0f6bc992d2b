#pragma once
// The port on which each note output's sounding notes were started, as a load leaves it.

namespace zun {

struct Program;

// Every note output takes the port its channel input chooses now as the port its notes were
// started on, so that no loaded work space makes one look moved: files written without that
// byte hold 0 there.
void take_current_note_ports(Program& p);

}  // namespace zun
