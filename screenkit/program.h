#pragma once

#include "screenkit/console.h"

namespace screenkit {

// A program of the series: it draws and reads through the console until it ends.
using Program = void (*)(Console& console);

// Runs the program until it ends and returns its exit status. A program that simply returns
// ends as `end program` ends it.
inline int runProgram(Console& console, Program program) {
    try {
        program(console);
        console.endProgram();
    } catch (const ProgramEnded& ended) {
        return ended.status;
    }
}

}  // namespace screenkit
