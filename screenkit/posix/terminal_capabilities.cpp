#include "screenkit/posix/terminal_capabilities.h"

#include <unistd.h>

#include <string>
#include <string_view>

// Last: it defines a macro for every capability's name.
#include <term.h>

namespace screenkit {
namespace {

// The one cursor addressing the renderer sends, CSI row ; column H, as terminfo writes it.
constexpr std::string_view rendererCursorAddress = "\x1b[%i%p1%d;%p2%dH";

// A capability without its delays ($<5>, $<2*/>): they ask for time after the sequence, which
// the renderer does not give, but they do not change what the sequence means.
std::string withoutPadding(std::string_view capability) {
    std::string bare;
    for (std::size_t at = 0; at < capability.size(); ++at) {
        if (capability.substr(at).starts_with("$<")) {
            const std::size_t end = capability.find('>', at);
            if (end != std::string_view::npos) {
                at = end;
                continue;
            }
        }
        bare += capability[at];
    }
    return bare;
}

}  // namespace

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
                                    withoutPadding(cursorAddress) == rendererCursorAddress;
    capabilities.colours = tigetnum("colors") >= 8;
    const char* setCursorStyle = tigetstr("Ss");
    capabilities.cursorStyleQuery = setCursorStyle != nullptr &&
                                    setCursorStyle != reinterpret_cast<const char*>(-1) &&
                                    capabilities.cursorShapes == CursorShapeControl::Decscusr;
    capabilities.erasesInBackground = tigetflag("bce") == 1 || type.starts_with("tmux");
    del_curterm(cur_term);
    return capabilities;
}

}  // namespace screenkit
