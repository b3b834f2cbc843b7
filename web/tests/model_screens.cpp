// Runs a chapter on the headless console with the keys named on the command line and prints, as
// JSON, the screens the browser tests hold the page to: the screen at every wait for a key or a
// typed answer, the screen at every key read, and the exit status. Each screen is its 25 rows
// as Unicode text; per row, two hexadecimal digits a cell: the ANSI foreground and background
// the terminal edition draws it in; and the cursor.
//
//   series_model_screens quizsheet ' ' 3 Enter y Enter ...
//
// A key is one character, or one of the names in `namedKeys` below.
#include <array>
#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

#include "curesheet/cure_chapter.h"
#include "introsheet/intro_chapter.h"
#include "quizsheet/quiz_chapter.h"
#include "screenkit/console.h"
#include "screenkit/cp437.h"
#include "screenkit/headless_backend.h"
#include "screenkit/program.h"
#include "screenkit/terminal/appearance.h"

namespace {

using screenkit::Key;
using screenkit::KeyName;

struct NamedKey {
    std::string_view name;
    Key key;
};

// The keys as the terminal's key decoder reports them.
constexpr std::array namedKeys = {
    NamedKey{"Enter", Key::character(screenkit::keycode::enter)},
    NamedKey{"Backspace", Key::character(screenkit::keycode::backspace)},
    NamedKey{"Tab", Key::character(screenkit::keycode::tab)},
    NamedKey{"Esc", Key::character(screenkit::keycode::escape)},
    NamedKey{"CtrlC", Key::character(screenkit::keycode::ctrlC)},
    NamedKey{"Delete", Key::named(KeyName::Delete)},
    NamedKey{"Insert", Key::named(KeyName::Insert)},
    NamedKey{"Left", Key::named(KeyName::Left)},
    NamedKey{"Right", Key::named(KeyName::Right)},
    NamedKey{"CtrlLeft", Key::named(KeyName::CtrlLeft)},
    NamedKey{"CtrlRight", Key::named(KeyName::CtrlRight)},
    NamedKey{"Home", Key::named(KeyName::Home)},
    NamedKey{"End", Key::named(KeyName::End)},
    NamedKey{"CtrlEnd", Key::named(KeyName::CtrlEnd)},
    NamedKey{"Up", Key::named(KeyName::Up)},
};

struct Chapter {
    std::string_view name;
    screenkit::Program program;
};

constexpr std::array chapters = {
    Chapter{"introsheet", introsheet::runIntroSheet},
    Chapter{"quizsheet", quizsheet::runQuizSheet},
    Chapter{"curesheet", curesheet::runCureSheet},
};

std::string jsonOf(const screenkit::ScreenModel& screen) {
    static constexpr char hex[] = "0123456789abcdef";
    const screenkit::PcAppearance appearance;
    std::string text = "{\"rows\":[";
    std::string colours = "\"colours\":[";
    for (int row = 1; row <= screenkit::ScreenModel::rowCount; ++row) {
        text += row > 1 ? ",\"" : "\"";
        colours += row > 1 ? ",\"" : "\"";
        for (int column = 1; column <= screenkit::ScreenModel::columnCount; ++column) {
            const screenkit::Cell& cell = screen.cell(row, column);
            const char32_t glyph = appearance.glyphOf(cell.code);
            if (glyph == U'"' || glyph == U'\\') text += '\\';
            screenkit::appendUtf8(text, glyph);
            const screenkit::TerminalAttributes shown = appearance.attributesOf(cell.colour);
            colours += hex[shown.foreground & 15];
            colours += hex[shown.background & 15];
        }
        text += '"';
        colours += '"';
    }
    const std::string cursor = "\"cursor\":{\"row\":" + std::to_string(screen.cursorRow()) +
                               ",\"column\":" + std::to_string(screen.cursorColumn()) +
                               ",\"visible\":" + (screen.cursorVisible() ? "true" : "false") + "}";
    return text + "]," + colours + "]," + cursor + "}";
}

void printScreens(std::string_view name, const std::vector<screenkit::ScreenModel>& screens) {
    std::printf("\"%.*s\":[", static_cast<int>(name.size()), name.data());
    for (std::size_t i = 0; i < screens.size(); ++i) {
        std::printf("%s%s", i > 0 ? ",\n" : "", jsonOf(screens[i]).c_str());
    }
    std::printf("]");
}

}  // namespace

int main(int argc, char** argv) {
    const Chapter* chapter = nullptr;
    for (const Chapter& candidate : chapters) {
        if (argc > 1 && candidate.name == argv[1]) chapter = &candidate;
    }
    if (!chapter) {
        std::fprintf(stderr, "usage: series_model_screens introsheet|quizsheet|curesheet KEY...\n");
        return 2;
    }
    screenkit::KeyScript script;
    for (int i = 2; i < argc; ++i) {
        const std::string_view name = argv[i];
        bool named = false;
        for (const NamedKey& key : namedKeys) {
            if (key.name == name) {
                script.press(key.key.name, key.key.code);
                named = true;
            }
        }
        if (named) continue;
        if (name.size() != 1) {
            std::fprintf(stderr, "series_model_screens: no key named '%s'\n", argv[i]);
            return 2;
        }
        script.type(name);
    }
    screenkit::HeadlessBackend backend(script, true);
    screenkit::Console console(backend);
    const int status = screenkit::runProgram(console, chapter->program);

    std::vector<screenkit::ScreenModel> atWaits;
    for (std::size_t i = 0; i < backend.presented().size(); ++i) {
        const screenkit::Wait wait = backend.waits()[i];
        if (wait == screenkit::Wait::OneKey || wait == screenkit::Wait::LineRead) {
            atWaits.push_back(backend.presented()[i]);
        }
    }
    std::printf("{\"status\":%d,\n", status);
    printScreens("atWaits", atWaits);
    std::printf(",\n");
    printScreens("atKeys", backend.screensAtKeys());
    std::printf(",\n");
    printScreens("last", {console.screen()});
    std::printf("}\n");
}
