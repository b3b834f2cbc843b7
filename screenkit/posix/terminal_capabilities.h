#pragma once

#include "screenkit/terminal/renderer.h"

namespace screenkit {

// What a terminal can do, as far as drawing the screens goes. Decided once at the start and
// handed to the renderer with the appearance; nothing else looks at the terminal's type.
struct TerminalCapabilities {
    // The cursor can be placed anywhere with the sequences the renderer sends. Without it the
    // screens go out as plain text, as they do to a file.
    bool cursorAddressing = true;
    // At least the eight ANSI colours; without them the screens keep to reverse video and bold.
    bool colours = true;
    // An erase leaves the blanks in the background in force.
    bool erasesInBackground = true;
    CursorShapeControl cursorShapes = CursorShapeControl::Decscusr;
    // The entry declares DECSCUSR (the extended capability Ss): the terminal can be asked for
    // its cursor's style at the start, and answers its device attributes after.
    bool cursorStyleQuery = false;
    friend bool operator==(const TerminalCapabilities&, const TerminalCapabilities&) = default;
};

// The capabilities of the terminal type `term` (the value of TERM, or nullptr where it is
// unset), read from its terminfo entry:
// - unset, empty, an entry without cursor addressing (dumb), or one whose cursor addressing is
//   not the CSI row ; column H the renderer sends, judged by the whole capability without its
//   delays: no cursor addressing;
// - fewer than 8 colours: no colours;
// - no back_color_erase: no erasing in the background in force, except for tmux, whose entries
//   leave the flag out although it does erase so;
// - linux and every linux-* entry: the Linux console's own cursor-shape sequence.
// A type with no entry on this system is taken to speak as xterm does, but without erasing in
// the background in force: writing the blanks shows right on any terminal, at the cost of some
// bytes.
TerminalCapabilities capabilitiesOfTerminal(const char* term);

}  // namespace screenkit
