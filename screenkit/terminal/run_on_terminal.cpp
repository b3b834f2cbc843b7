#include "run_on_terminal.h"

#include <cstdio>
#include <unistd.h>

#include "../headless_backend.h"

namespace screenkit {

// Placeholder until the terminal backend lands: runs the program without a terminal.
int runOnTerminal(Program program) {
    HeadlessBackend backend;
    Console console(backend);
    return runProgram(console, program);
}

}  // namespace screenkit
