#include <gtest/gtest.h>

#include "screenkit/posix/terminal_capabilities.h"

namespace screenkit {
namespace {

struct CapabilitiesCase {
    const char* term;  // nullptr: TERM unset
    TerminalCapabilities expected;
};

constexpr TerminalCapabilities xtermLike{};
constexpr TerminalCapabilities erasingInOwnColours{.erasesInBackground = false};
constexpr TerminalCapabilities noCursorAddressing{.cursorAddressing = false};

// The entries come from the system's terminfo database (ncurses-base).
const CapabilitiesCase capabilitiesCases[] = {
    {"xterm-256color", xtermLike},
    {"xterm", xtermLike},
    {"tmux-256color", xtermLike},  // no back_color_erase in the entry, yet tmux erases so
    {"screen", erasingInOwnColours},
    {"screen-256color", erasingInOwnColours},
    {"linux", {.cursorShapes = CursorShapeControl::LinuxConsole}},
    {"vt100", {.colours = false, .erasesInBackground = false}},
    {"vt52", noCursorAddressing},  // cursor addressing, but not in the renderer's sequence
    {"dumb", noCursorAddressing},
    {"", noCursorAddressing},
    {nullptr, noCursorAddressing},
    {"no-such-terminal-type", erasingInOwnColours},
};

TEST(TerminalCapabilities, ComeFromTheTerminfoEntry) {
    for (const CapabilitiesCase& c : capabilitiesCases) {
        const TerminalCapabilities found = capabilitiesOfTerminal(c.term);
        const char* term = c.term ? c.term : "(unset)";
        EXPECT_EQ(found.cursorAddressing, c.expected.cursorAddressing) << term;
        if (!c.expected.cursorAddressing) continue;
        EXPECT_EQ(found.colours, c.expected.colours) << term;
        EXPECT_EQ(found.erasesInBackground, c.expected.erasesInBackground) << term;
        EXPECT_EQ(found.cursorShapes, c.expected.cursorShapes) << term;
    }
}

}  // namespace
}  // namespace screenkit
