#include "key_sources.h"

#include <poll.h>
#include <termios.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <chrono>

#include "../console.h"

namespace screenkit {
namespace {

constexpr std::size_t readSize = 256;

}  // namespace

Key TerminalKeys::readKey() {
    using Clock = std::chrono::steady_clock;
    for (;;) {
        if (const std::optional<Key> key = decoder_.nextKey()) return *key;

        // Only the time spent waiting here counts towards the escape timeout: bytes that came
        // while the program was busy are already waiting to be read.
        const int timeout =
            decoder_.waitingForMore() ? static_cast<int>(KeyDecoder::escapeTimeout.count()) : -1;
        pollfd ready{.fd = fd_, .events = POLLIN, .revents = 0};
        const Clock::time_point start = Clock::now();
        const int events = poll(&ready, 1, timeout);
        const auto elapsed =
            std::chrono::duration_cast<KeyDecoder::Milliseconds>(Clock::now() - start);
        if (events < 0) {
            if (errno == EINTR) continue;
            throw ProgramEnded{terminalGoneStatus};
        }
        if (events == 0) {
            decoder_.wait(elapsed);
            continue;
        }
        std::array<char, readSize> bytes;
        const ssize_t count = read(fd_, bytes.data(), bytes.size());
        if (count > 0) {
            decoder_.feed({bytes.data(), static_cast<std::size_t>(count)}, elapsed);
        } else if (count < 0 && (errno == EINTR || errno == EAGAIN)) {
            continue;
        } else {
            throw ProgramEnded{terminalGoneStatus};  // end of file or EIO: hung up
        }
    }
}

void TerminalKeys::discardTypeahead() {
    tcflush(fd_, TCIFLUSH);
    decoder_.clear();
}

Key RedirectedKeySource::readKey() {
    for (;;) {
        if (const std::optional<Key> key = keys_.nextKey()) return *key;
        std::array<char, readSize> bytes;
        const ssize_t count = read(fd_, bytes.data(), bytes.size());
        if (count > 0) {
            keys_.feed({bytes.data(), static_cast<std::size_t>(count)});
        } else if (count < 0 && errno == EINTR) {
            continue;
        } else {
            keys_.finish();  // used up, or unreadable: either way no more keys
        }
    }
}

}  // namespace screenkit
