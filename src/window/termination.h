#pragma once

namespace pelworth {

// Makes SIGTERM and SIGINT (Ctrl+C in a terminal, a session's logout, `kill`) end the event
// loop as closing the last window does, so that every window is destroyed and its records
// closed and written through, instead of the process dying with answers still in the -wal
// file. Call once, after the application object is made.
void quitOnTermination();

}  // namespace pelworth
