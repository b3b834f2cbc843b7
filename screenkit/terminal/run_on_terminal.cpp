#include "run_on_terminal.h"

#include <unistd.h>

#include <cstdlib>
#include <memory>
#include <string_view>

#include "key_sources.h"
#include "terminal_backend.h"
#include "terminal_session.h"

namespace screenkit {
namespace {

// The Linux console prints the DECSCUSR cursor shapes as text and has its own sequence.
CursorShapeControl cursorShapeControl() {
    const char* term = std::getenv("TERM");
    return term && std::string_view(term).starts_with("linux") ? CursorShapeControl::LinuxConsole
                                                               : CursorShapeControl::Decscusr;
}

// Typed characters arrive as UTF-8 unless the locale names another character set.
bool keyboardSendsUtf8() {
    for (const char* name : {"LC_ALL", "LC_CTYPE", "LANG"}) {
        const char* value = std::getenv(name);
        if (!value || !*value) continue;
        const std::string_view locale(value);
        const std::size_t dot = locale.find('.');
        if (dot == std::string_view::npos) return true;
        std::string_view codeset = locale.substr(dot + 1);
        codeset = codeset.substr(0, codeset.find('@'));
        for (const std::string_view utf8 : {"UTF-8", "utf-8", "UTF8", "utf8"}) {
            if (codeset == utf8) return true;
        }
        return false;
    }
    return true;
}

}  // namespace

int runOnTerminal(Program program) {
    TerminalSession session(STDIN_FILENO, STDOUT_FILENO);
    std::unique_ptr<KeySource> keys;
    if (session.keyboardIsTerminal()) {
        keys = std::make_unique<TerminalKeys>(STDIN_FILENO, keyboardSendsUtf8());
    } else {
        keys = std::make_unique<RedirectedKeySource>(STDIN_FILENO);
    }
    const RenderOptions options{
        .cursorShapes = cursorShapeControl(),
        .lineFeedMovesDown = session.outputIsRawTerminal(),
    };
    TerminalBackend backend(session, *keys, session.keyboardIsTerminal(), options);
    Console console(backend);

    int status = exitStatus::normal;
    try {
        status = runProgram(console, program);
    } catch (...) {
        // Whatever escapes, the terminal is given back before it goes on.
        backend.end(console.screen());
        session.restore();
        throw;
    }
    backend.end(console.screen());
    session.restore();
    return status;
}

}  // namespace screenkit
