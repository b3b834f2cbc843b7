#pragma once

#include "../program.h"

namespace screenkit {

// Runs a program on the process's own terminal (or redirected input and output), gives the
// terminal back as it was found, and returns the exit status for `main`.
int runOnTerminal(Program program);

}  // namespace screenkit
