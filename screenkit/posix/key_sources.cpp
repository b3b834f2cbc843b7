#include "screenkit/posix/key_sources.h"

#include <poll.h>
#include <termios.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <chrono>
#include <ctime>

#include "screenkit/console.h"
#include "screenkit/posix/terminal_session.h"

namespace screenkit {
namespace {

constexpr std::size_t readSize = 256;

// What a wait found: the keyboard's revents, and whether the wake descriptor is readable.
struct Ready {
    short keyboard = 0;
    bool woken = false;
};

// Waits for keys on `fd` (with `keys`; without, only a hang-up of a terminal ends the wait;
// a negative `fd` is not watched) and for the wake descriptor; nothing when the wait timed
// out or was interrupted. A signal that ends the program (`endingFd`) ends it here.
[[gnu::hot]] std::optional<Ready> waitFor(int fd, bool keys, int wakeFd, int endingFd,
                                          int timeout) {
    std::array<pollfd, 3> waits = {
        pollfd{.fd = fd, .events = static_cast<short>(keys ? POLLIN : 0), .revents = 0},
        pollfd{.fd = wakeFd, .events = POLLIN, .revents = 0},
        pollfd{.fd = endingFd, .events = POLLIN, .revents = 0},
    };
    const int events = poll(waits.data(), waits.size(), timeout);
    if (events < 0 && errno != EINTR) throw ProgramEnded{terminalGoneStatus};
    if (events != 0) endOnPendingSignal();
    if (events <= 0) return std::nullopt;
    return Ready{.keyboard = waits[0].revents, .woken = (waits[1].revents & POLLIN) != 0};
}

constexpr short gone = POLLHUP | POLLERR | POLLNVAL;

}  // namespace

[[gnu::hot]] void TerminalKeys::feed(std::string_view typed, KeyDecoder::Milliseconds elapsed) {
    if (replies_.expecting()) {
        decoder_.feed(replies_.keysOf(typed, false), elapsed);
    } else {
        decoder_.feed(typed, elapsed);
    }
}

[[gnu::hot]] std::optional<Key> TerminalKeys::nextKey(bool wakeable) {
    using Clock = std::chrono::steady_clock;
    for (;;) {
        if (const std::optional<Key> key = decoder_.nextKey()) return *key;

        std::array<char, readSize> bytes;
        const bool timed = decoder_.waitingForMore();
        if (!timed) {
            // With no sequence unfinished there is no timeout: the read itself waits.
            const ssize_t count = readKeyboard(fd_, bytes, wakeable);
            if (count > 0) {
                feed({bytes.data(), static_cast<std::size_t>(count)}, KeyDecoder::Milliseconds{0});
                continue;
            }
            if (count == 0 || (errno != EINTR && errno != EAGAIN)) {
                throw ProgramEnded{terminalGoneStatus};  // end of file or EIO: hung up
            }
            endOnPendingSignal();
        }

        // Only the time spent waiting here counts towards the escape timeout: bytes that came
        // while the program was busy are already waiting to be read.
        // The clock is read only then: with no sequence unfinished the time counts for nothing.
        const int timeout = timed ? static_cast<int>(KeyDecoder::escapeTimeout.count()) : -1;
        const Clock::time_point start = timed ? Clock::now() : Clock::time_point{};
        const std::optional<Ready> ready =
            waitFor(fd_, true, wakeable ? wakeFd_ : -1, endingFd_, timeout);
        const auto elapsed =
            timed ? std::chrono::duration_cast<KeyDecoder::Milliseconds>(Clock::now() - start)
                  : KeyDecoder::Milliseconds{0};
        if (!ready || ready->keyboard == 0) {
            decoder_.wait(elapsed);
            if (ready && ready->woken) return std::nullopt;
            continue;
        }
        const ssize_t count = read(fd_, bytes.data(), bytes.size());
        if (count > 0) {
            feed({bytes.data(), static_cast<std::size_t>(count)}, elapsed);
        } else if (count < 0 && (errno == EINTR || errno == EAGAIN)) {
            continue;
        } else {
            throw ProgramEnded{terminalGoneStatus};  // end of file or EIO: hung up
        }
    }
}

void TerminalKeys::awaitReplies(std::chrono::milliseconds bound) {
    using Clock = std::chrono::steady_clock;
    replies_.expect();
    const Clock::time_point deadline = Clock::now() + bound;
    while (replies_.expecting()) {
        const auto left =
            std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
        if (left.count() <= 0) break;
        const std::optional<Ready> ready =
            waitFor(fd_, true, -1, endingFd_, static_cast<int>(left.count()) + 1);
        if (!ready) continue;
        if ((ready->keyboard & POLLIN) == 0) break;
        std::array<char, readSize> bytes;
        const ssize_t count = read(fd_, bytes.data(), bytes.size());
        if (count <= 0) break;
        const std::string_view typed(bytes.data(), static_cast<std::size_t>(count));
        decoder_.feed(replies_.keysOf(typed, true), KeyDecoder::Milliseconds{0});
    }
    decoder_.feed(replies_.release(), KeyDecoder::Milliseconds{0});
}

void TerminalKeys::drainReplies(std::chrono::milliseconds bound) {
    // A terminal that has answered nothing may never answer: what comes now is the user's.
    if (!replies_.answered()) return;
    using Clock = std::chrono::steady_clock;
    const Clock::time_point deadline = Clock::now() + bound;
    while (replies_.expecting()) {
        const auto left =
            std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
        if (left.count() <= 0) return;
        pollfd keyboard{.fd = fd_, .events = POLLIN, .revents = 0};
        if (poll(&keyboard, 1, static_cast<int>(left.count()) + 1) <= 0) continue;
        if ((keyboard.revents & POLLIN) == 0) return;
        std::array<char, readSize> bytes;
        const ssize_t count = read(fd_, bytes.data(), bytes.size());
        if (count <= 0) return;
        replies_.keysOf({bytes.data(), static_cast<std::size_t>(count)}, true);
    }
}

void TerminalKeys::waitForWake() {
    for (;;) {
        const std::optional<Ready> ready = waitFor(fd_, false, wakeFd_, endingFd_, -1);
        if (ready && (ready->keyboard & gone) != 0) throw ProgramEnded{terminalGoneStatus};
        if (ready && ready->woken) return;
    }
}

void TerminalKeys::pauseBeforeStop() {
    timespec pause{.tv_sec = 0, .tv_nsec = 300'000'000};
    while (nanosleep(&pause, &pause) != 0 && errno == EINTR) endOnPendingSignal();
}

void TerminalKeys::discardTypeahead() {
    tcflush(fd_, TCIFLUSH);
    decoder_.clear();
}

std::optional<Key> RedirectedKeySource::nextKey(bool wakeable) {
    for (;;) {
        if (const std::optional<Key> key = keys_.nextKey()) return *key;
        const std::optional<Ready> ready =
            waitFor(fd_, true, wakeable ? wakeFd_ : -1, endingFd_, -1);
        if (!ready) continue;
        if (ready->keyboard == 0) return std::nullopt;  // woken
        std::array<char, readSize> bytes;
        const ssize_t count = read(fd_, bytes.data(), bytes.size());
        if (count > 0) {
            keys_.feed({bytes.data(), static_cast<std::size_t>(count)});
        } else if (count < 0 && (errno == EINTR || errno == EAGAIN)) {
            continue;
        } else {
            keys_.finish();  // used up, or unreadable: either way no more keys
        }
    }
}

void RedirectedKeySource::waitForWake() {
    for (;;) {
        // The input is not watched: a used-up pipe would make every wait return at once.
        const std::optional<Ready> ready = waitFor(-1, false, wakeFd_, endingFd_, -1);
        if (ready && ready->woken) return;
    }
}

}  // namespace screenkit
