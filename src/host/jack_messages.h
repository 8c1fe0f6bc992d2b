#pragma once
// libjack prints its errors on standard error and its information on standard output, which is
// the terminal's screen; here both go to standard error, one line each, where the front end's
// error log takes them while it runs.

namespace host {

void route_jack_messages();

}  // namespace host
