#include "screenkit/posix/terminal_capabilities.h"

#include <unistd.h>

#include <string_view>

// Last: it defines a macro for every capability's name.
#include <term.h>

namespace screenkit {

TerminalCapabilities capabilitiesOfTerminal(const char* term) {
    const std::string_view type = term ? term : "";
    if (type.empty()) return {.cursorAddressing = false};
    TerminalCapabilities capabilities{
        .cursorShapes = type.starts_with("linux") ? CursorShapeControl::LinuxConsole
                                                  : CursorShapeControl::Decscusr,
    };
    int found = 0;  // 1: the entry was read
    setupterm(term, STDOUT_FILENO, &found);
    if (found != 1) {
        capabilities.erasesInBackground = false;
        return capabilities;
    }
    const char* cursorAddress = tigetstr("cup");
    capabilities.cursorAddressing = cursorAddress != nullptr &&
                                    cursorAddress != reinterpret_cast<const char*>(-1) &&
                                    std::string_view(cursorAddress).starts_with("\x1b[");
    capabilities.colours = tigetnum("colors") >= 8;
    capabilities.erasesInBackground = tigetflag("bce") == 1 || type.starts_with("tmux");
    del_curterm(cur_term);
    return capabilities;
}

}  // namespace screenkit
