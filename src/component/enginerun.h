// Running a vendor flash engine: its shell command in a process group of its
// own, waited for to the end.
#pragma once

#include <string>

struct EngineOutcome {
    // The shell's exit status byte; 128 + N when it was killed by signal N,
    // 255 when it could not be started.
    int code = 255;
    // The first SIGTERM, SIGINT or SIGHUP fccomp received while the engine
    // ran (0: none). Each such signal goes on to the engine's process group
    // instead of ending fccomp, and the wait then lasts until every process
    // of the group has ended, so no engine keeps flashing after fccomp.
    int signal = 0;
};

EngineOutcome RunEngine(const std::string &command);

// The exit status byte of a wait status as EngineOutcome::code gives it.
int ExitCodeOf(int waitStatus);
