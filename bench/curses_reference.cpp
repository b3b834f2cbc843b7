#include "bench/curses_reference.h"

#include <curses.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstdlib>
#include <map>

#include "screenkit/terminal/appearance.h"

namespace bench {
namespace {

using screenkit::ScreenModel;
using screenkit::TerminalAttributes;

// Colour pairs made as the screens need them, in the same terminal colours our renderer uses.
class Pairs {
  public:
    short pairOf(const TerminalAttributes& attributes) {
        const int key = attributes.foreground * 16 + attributes.background;
        const auto found = pairs_.find(key);
        if (found != pairs_.end()) return found->second;
        const auto pair = static_cast<short>(pairs_.size() + 1);
        init_pair(pair, attributes.foreground, attributes.background);
        pairs_.emplace(key, pair);
        return pair;
    }

  private:
    std::map<int, short> pairs_;
};

std::size_t sizeOf(int fd, FILE* out) {
    std::fflush(out);
    struct stat status {};
    fstat(fd, &status);
    return static_cast<std::size_t>(status.st_size);
}

void drawScreen(const ScreenModel& screen, Pairs& pairs) {
    static const screenkit::PcAppearance appearance;
    std::array<cchar_t, ScreenModel::columnCount> row{};
    for (int r = 1; r <= ScreenModel::rowCount; ++r) {
        for (int c = 1; c <= ScreenModel::columnCount; ++c) {
            const screenkit::Cell& cell = screen.cell(r, c);
            const TerminalAttributes attributes = appearance.attributesOf(cell.colour);
            const wchar_t glyph[] = {static_cast<wchar_t>(appearance.glyphOf(cell.code)), L'\0'};
            setcchar(&row[c - 1], glyph, attributes.blink ? A_BLINK : A_NORMAL,
                     pairs.pairOf(attributes), nullptr);
        }
        mvadd_wchnstr(r - 1, 0, row.data(), ScreenModel::columnCount);
    }
    if (screen.cursorVisible()) {
        curs_set(screen.cursorShape() == screenkit::CursorShape::Block ? 2 : 1);
        leaveok(stdscr, FALSE);
        move(screen.cursorRow() - 1, std::min(screen.cursorColumn(), ScreenModel::columnCount) - 1);
    } else {
        // A hidden cursor may stay wherever the drawing left it, as ours does.
        curs_set(0);
        leaveok(stdscr, TRUE);
    }
    refresh();
}

}  // namespace

CursesRun drawWithCurses(const char* terminalType, const std::vector<ScreenModel>& screens) {
    CursesRun run;
    // The library sizes a terminal that is not a tty from these.
    setenv("LINES", "25", 1);
    setenv("COLUMNS", "80", 1);
    // A file in memory rather than a memory stream: the library writes to the descriptor.
    const int fd = memfd_create("curses-output", 0);
    FILE* out = fd >= 0 ? fdopen(fd, "w") : nullptr;
    FILE* in = std::fopen("/dev/null", "r");
    SCREEN* curses = out && in ? newterm(terminalType, out, in) : nullptr;
    if (!curses) {
        run.error = std::string("no curses screen for ") + terminalType;
    } else {
        set_term(curses);
        raw();
        noecho();
        nonl();
        start_color();
        Pairs pairs;
        static const screenkit::PcAppearance appearance;
        // Blanks in the normal colours are the window's background, so that the library can
        // erase them as ours does.
        bkgd(' ' | COLOR_PAIR(pairs.pairOf(appearance.attributesOf(screenkit::normalColours))));
        curs_set(0);
        leaveok(stdscr, TRUE);
        refresh();
        run.startBytes = sizeOf(fd, out);

        std::size_t before = run.startBytes;
        for (const ScreenModel& screen : screens) {
            drawScreen(screen, pairs);
            const std::size_t after = sizeOf(fd, out);
            run.updateBytes.push_back(after - before);
            before = after;
        }
        endwin();
        run.endBytes = sizeOf(fd, out) - before;
        delscreen(curses);
    }
    if (in) std::fclose(in);
    if (out) {
        std::fclose(out);
    } else if (fd >= 0) {
        close(fd);
    }
    return run;
}

}  // namespace bench
