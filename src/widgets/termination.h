// Ending the desktop session or the service manager stopping the program sends it SIGTERM (or
// SIGHUP when its terminal goes). Turned into a normal quit, these run the application's quit
// signal, so the window can keep its options as it does on a close.
#pragma once

namespace widgets {

// Call first thing in main(), before the application object exists: from then on SIGTERM,
// SIGHUP and SIGINT are caught and remembered, except those ignored at start (nohup), which
// stay ignored.
void catchTerminationSignals();

// Call once the application object exists: a caught signal (also one caught before this call)
// makes the event loop quit.
void quitOnTerminationSignals();

}  // namespace widgets
