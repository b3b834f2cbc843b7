#pragma once

#include "screenkit/command_line.h"
#include "screenkit/program.h"

namespace screenkit {

// Runs a program on the process's own terminal, gives the terminal back as it was found, and
// returns the exit status for `main`. A terminal smaller than the screens stops the start with
// a message on standard error and status 1. Output that is not a terminal gets a transcript.
// The locale (LC_ALL, LC_CTYPE, LANG) decides between UTF-8 and plain ASCII, and NO_COLOR, set
// and not empty, keeps every colour away.
int runOnTerminal(Program program);

// The whole of a program's `main`: its arguments answered where it has any, or else the program
// run on the terminal.
int runProgram(const ProgramUsage& usage, int argc, const char* const* argv, Program program);

// Whether the terminal takes and sends UTF-8: the locale's character set is UTF-8. The locale
// is the first of LC_ALL, LC_CTYPE and LANG that is set and not empty; none is the C locale.
bool localeIsUtf8();

}  // namespace screenkit
