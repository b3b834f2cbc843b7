#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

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

// Every entry of the Linux console family (ncurses-term) speaks the console's cursor shapes.
TEST(TerminalCapabilities, TheLinuxConsoleFamilyGetsTheConsoleCursorShapes) {
    for (const char* term : {"linux", "linux-16color", "linux-m", "linux-vt", "linux-c"}) {
        const TerminalCapabilities found = capabilitiesOfTerminal(term);
        EXPECT_TRUE(found.cursorAddressing) << term;
        EXPECT_EQ(found.cursorShapes, CursorShapeControl::LinuxConsole) << term;
    }
}

// Cursor addressing counts only where it is the renderer's CSI row ; column H, whatever delays
// the entry adds to it. The entries are compiled into a database of the test's own.
TEST(TerminalCapabilities, CursorAddressingIsJudgedByItsWholeForm) {
    const struct {
        const char* name;
        const char* cup;
        bool addressing;
    } cases[] = {
        {"plain-cup", "\\E[%i%p1%d;%p2%dH", true},
        {"padded-cup", "\\E[%i%p1%d;%p2%dH$<5>", true},
        {"padded-twice", "$<2>\\E[%i%p1%d;%p2%dH$<5*/>", true},
        {"hvp-cup", "\\E[%i%p1%d;%p2%df", false},
        {"swapped-cup", "\\E[%i%p2%d;%p1%dH", false},
        {"origin-zero-cup", "\\E[%p1%d;%p2%dH", false},
        {"longer-cup", "\\E[%i%p1%d;%p2%dH\\E[0m", false},
    };
    char folder[] = "/tmp/terminfo-XXXXXX";
    ASSERT_NE(mkdtemp(folder), nullptr);
    const std::string source = std::string(folder) + "/entries.src";
    {
        std::ofstream entries(source);
        for (const auto& c : cases) {
            entries << c.name << "|test entry,\n\tcolors#8, bce,\n\tcup=" << c.cup
                    << ", clear=\\E[H\\E[2J,\n";
        }
    }
    const std::string compile = "tic -o " + std::string(folder) + " " + source;
    ASSERT_EQ(std::system(compile.c_str()), 0);
    const char* before = std::getenv("TERMINFO");
    const std::string saved = before ? before : "";
    setenv("TERMINFO", folder, 1);
    for (const auto& c : cases) {
        EXPECT_EQ(capabilitiesOfTerminal(c.name).cursorAddressing, c.addressing) << c.name;
    }
    if (before) {
        setenv("TERMINFO", saved.c_str(), 1);
    } else {
        unsetenv("TERMINFO");
    }
    std::filesystem::remove_all(folder);
}

}  // namespace
}  // namespace screenkit
