#include "screenkit/terminal/ending_backend.h"

#include <cerrno>
#include <ctime>

namespace screenkit {

void pauseForHeldKey(bool keyboardIsTerminal) {
    // A key held down when the program stopped would otherwise answer the last prompt at once.
    if (!keyboardIsTerminal) return;
    timespec pause{.tv_sec = 0, .tv_nsec = 300'000'000};
    while (nanosleep(&pause, &pause) != 0 && errno == EINTR) {
    }
}

}  // namespace screenkit
