#pragma once

#include "screenkit/program.h"

namespace screenkit {

// Runs a program on the web page's terminal and returns its exit status. The page lends the
// host a small JavaScript object, `Module.seriesHost`, and the host needs only this of it:
//   write(bytes)                          show the bytes (a Uint8Array) on the terminal
//   takeBytes(buffer, capacity, timeout)  a promise of the number of typed bytes copied to the
//                                         module's memory at `buffer`: at once when some are
//                                         waiting, else as soon as some are typed, or 0 once
//                                         `timeout` milliseconds passed (-1: no time limit);
//                                         -1 when the page gives up the running program
//   discardBytes()                        drop what was typed and not yet taken
//   noteWait(kind, text, row, column)     a wait has begun: kind "key" for one key, "line" for
//                                         a typed answer; text is the whole screen, its rows
//                                         up to the last one that is not blank, each ended by
//                                         a line feed (as a plain transcript shows it), and
//                                         row and column (from 1) the cursor's place
//   noteLineKey(text, row, column)        a typed answer waits for its next key: the screen and
//                                         the cursor as for noteWait
// Every wait for the keyboard, and the pause before the stop prompt, hands the browser back its
// event loop, so the page keeps running while the program waits.
int runOnWebPage(Program program);

// The status a program ends with when the page gives it up for another one.
inline constexpr int abandonedStatus = -1;

}  // namespace screenkit
