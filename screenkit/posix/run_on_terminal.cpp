#include "screenkit/posix/run_on_terminal.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <optional>
#include <string_view>

#include "screenkit/posix/key_sources.h"
#include "screenkit/posix/terminal_capabilities.h"
#include "screenkit/posix/terminal_session.h"
#include "screenkit/posix/transcript_backend.h"
#include "screenkit/terminal/appearance.h"
#include "screenkit/terminal/terminal_backend.h"

namespace screenkit {
namespace {

bool sameLetters(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        const auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c; };
        if (lower(a[i]) != lower(b[i])) return false;
    }
    return true;
}

}  // namespace

bool localeIsUtf8() {
    for (const char* name : {"LC_ALL", "LC_CTYPE", "LANG"}) {
        const char* value = std::getenv(name);
        if (!value || !*value) continue;
        const std::string_view locale(value);
        const std::size_t dot = locale.find('.');
        if (dot == std::string_view::npos) return false;
        std::string_view codeset = locale.substr(dot + 1);
        codeset = codeset.substr(0, codeset.find('@'));
        return sameLetters(codeset, "UTF-8") || sameLetters(codeset, "UTF8");
    }
    return false;
}

namespace {

// A standard descriptor closed by the caller is taken by /dev/null before anything else opens
// one: a closed input is an input at its end, a closed output one that no write reaches (opened
// for reading, every write fails), and no descriptor the program opens later stands in for one.
void takeClosedStandardDescriptors() {
    for (const int fd : {STDIN_FILENO, STDOUT_FILENO, STDERR_FILENO}) {
        if (fcntl(fd, F_GETFD) != -1 || errno != EBADF) continue;
        const int opened = open("/dev/null", fd == STDERR_FILENO ? O_WRONLY : O_RDONLY);
        if (opened >= 0 && opened != fd) {
            dup2(opened, fd);
            close(opened);
        }
    }
}

// The longest wait for a terminal's answers: a terminal near by answers within a few
// milliseconds, over a slow link within a round trip; one that answers nothing costs this once.
constexpr std::chrono::milliseconds replyWait{200};

bool coloursWanted() {
    const char* noColour = std::getenv("NO_COLOR");
    return !noColour || !*noColour;
}

}  // namespace

int runProgram(const ProgramUsage& usage, int argc, const char* const* argv, Program program) {
    if (const std::optional<int> status = answerArguments(usage, argc, argv, stdout, stderr)) {
        return *status;
    }
    return runOnTerminal(program);
}

int runOnTerminal(Program program) {
    takeClosedStandardDescriptors();
    const bool outputIsTerminal = isatty(STDOUT_FILENO) == 1;
    const TerminalCapabilities terminal =
        outputIsTerminal ? capabilitiesOfTerminal(std::getenv("TERM")) : TerminalCapabilities{};
    // A terminal that cannot place the cursor gets the screens as text, of any size.
    const bool drawn = outputIsTerminal && terminal.cursorAddressing;
    if (drawn) {
        const std::optional<TerminalSize> size = terminalSizeOf(STDOUT_FILENO);
        if (!fitsTheScreens(size)) {
            std::fprintf(stderr,
                         "%s: this program needs a terminal of at least %dx%d; this one is %dx%d\n",
                         program_invocation_short_name, minimumColumns, minimumRows, size->columns,
                         size->rows);
            return exitStatus::fatalError;
        }
    }

    const bool utf8 = localeIsUtf8();
    const TerminalAppearance appearance(
        utf8 ? GlyphSet::Unicode : GlyphSet::Ascii,
        coloursWanted() && terminal.colours ? ColourUse::Palette : ColourUse::None);
    TerminalSession session(STDIN_FILENO, STDOUT_FILENO, !drawn);
    std::unique_ptr<KeySource> keys;
    TerminalKeys* terminalKeys = nullptr;
    if (session.keyboardIsTerminal()) {
        auto typed = std::make_unique<TerminalKeys>(STDIN_FILENO, utf8, session.wakeFd(),
                                                    session.endingFd());
        terminalKeys = typed.get();
        keys = std::move(typed);
    } else {
        keys = std::make_unique<RedirectedKeySource>(STDIN_FILENO, session.wakeFd(),
                                                     session.endingFd());
    }
    // The cursor's style goes back as the user had it: asked where someone reads the answers,
    // the keyboard's terminal being the one drawn on.
    const bool askCursorStyle =
        drawn && terminalKeys && session.outputIsRawTerminal() && terminal.cursorStyleQuery;
    if (askCursorStyle) {
        session.send(cursorStyleQuery());
        terminalKeys->awaitReplies(replyWait);
    }
    std::unique_ptr<EndingBackend> backend;
    if (drawn) {
        const RenderOptions options{
            .appearance = &appearance,
            .cursorShapes = terminal.cursorShapes,
            .lineFeedMovesDown = session.outputIsRawTerminal(),
            .erasesInBackground = terminal.erasesInBackground,
            .cursorStyleAtStart = terminalKeys ? terminalKeys->cursorStyle().value_or(0) : 0,
        };
        backend = std::make_unique<TerminalBackend>(session, *keys, session.keyboardIsTerminal(),
                                                    options);
    } else {
        // Where the transcript is no terminal, nobody may watch it: a fatal error is told on
        // standard error too. On the terminal typed on, the keys of an answer show as typed.
        backend =
            std::make_unique<TranscriptBackend>(session, *keys, session.keyboardIsTerminal(),
                                                appearance, outputIsTerminal ? -1 : STDERR_FILENO,
                                                outputIsTerminal && session.keyboardIsTerminal());
    }
    Console console(*backend);
    const auto handBack = [&] {
        backend->end(console.screen());
        if (askCursorStyle) terminalKeys->drainReplies(replyWait);
        session.restore();
    };

    int status = exitStatus::normal;
    try {
        status = runProgram(console, program);
    } catch (...) {
        // Whatever escapes, the terminal is given back before it goes on.
        handBack();
        throw;
    }
    handBack();
    // A terminal that went away ends the program as a hang-up would; a transcript that cannot
    // be written is an error to tell.
    if (!drawn && !session.working()) {
        std::fprintf(stderr, "%s: write error: %s\n", program_invocation_short_name,
                     std::strerror(session.writeError()));
        if (status == exitStatus::normal) status = exitStatus::fatalError;
    }
    return status;
}

}  // namespace screenkit
