#include "terminal_session.h"

#include <poll.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <csignal>
#include <cstring>

namespace screenkit {
namespace {

// The signals that stop a program from outside. With ISIG off the keyboard sends none of them;
// Ctrl+C arrives as a key.
constexpr std::array<int, 3> stopSignals = {SIGTERM, SIGHUP, SIGINT};

// What the signal handler needs, process-wide because a handler can reach nothing else. It is
// changed only while the stop signals are held back.
struct SignalRestore {
    int inputFd = -1;  // -1: no settings to give back
    int outputFd = -1;
    termios saved{};
    std::array<char, 256> handBack{};
    std::size_t handBackLength = 0;
};
SignalRestore signalRestore;
std::array<struct sigaction, stopSignals.size()> previousStopActions;
struct sigaction previousPipeAction;

extern "C" void stopOnSignal(int signal) {
    // Only async-signal-safe calls here: write, tcsetattr, _exit.
    if (signalRestore.handBackLength > 0) {
        const ssize_t ignored = write(signalRestore.outputFd, signalRestore.handBack.data(),
                                      signalRestore.handBackLength);
        static_cast<void>(ignored);
    }
    if (signalRestore.inputFd >= 0) tcsetattr(signalRestore.inputFd, TCSANOW, &signalRestore.saved);
    _exit(128 + signal);
}

sigset_t stopSignalSet() {
    sigset_t set;
    sigemptyset(&set);
    for (const int signal : stopSignals) sigaddset(&set, signal);
    return set;
}

// Holds the stop signals back while it lives, so that a signal never lands between the bytes
// of an update (the terminal would be left inside an escape sequence) or while the state of
// the handler changes.
class StopSignalsHeld {
  public:
    StopSignalsHeld() {
        const sigset_t set = stopSignalSet();
        sigprocmask(SIG_BLOCK, &set, &previous_);
    }
    ~StopSignalsHeld() { sigprocmask(SIG_SETMASK, &previous_, nullptr); }
    StopSignalsHeld(const StopSignalsHeld&) = delete;
    StopSignalsHeld& operator=(const StopSignalsHeld&) = delete;

  private:
    sigset_t previous_;
};

bool sameDevice(int fd, int otherFd) {
    struct stat first {};
    struct stat second {};
    return fstat(fd, &first) == 0 && fstat(otherFd, &second) == 0 &&
           first.st_rdev == second.st_rdev;
}

termios rawModeOf(termios settings) {
    // Input: bytes arrive as typed.
    settings.c_iflag &= ~(IGNBRK | BRKINT | PARMRK);  // a break is no signal and no marker
    settings.c_iflag &= ~ISTRIP;                      // all 8 bits: UTF-8 arrives whole
    settings.c_iflag &= ~(INLCR | IGNCR | ICRNL);     // Enter stays CR, Ctrl+J stays LF
    settings.c_iflag &= ~IXON;  // Ctrl+S and Ctrl+Q are keys, not flow control
    // Output: no post-processing. The renderer places every byte itself and sends CR where it
    // means CR; a line feed stays a line feed (no ONLCR).
    settings.c_oflag &= ~OPOST;
    // Local modes.
    settings.c_lflag &= ~(ECHO | ECHONL);  // nothing typed is echoed: the program echoes
    settings.c_lflag &= ~ICANON;           // keys arrive one by one, not as edited lines
    settings.c_lflag &= ~ISIG;             // Ctrl+C, Ctrl+\ and Ctrl+Z arrive as keys, no signals
    settings.c_lflag &= ~IEXTEN;           // Ctrl+V and Ctrl+O arrive as keys
    // Control: 8-bit characters, no parity.
    settings.c_cflag &= ~(CSIZE | PARENB);
    settings.c_cflag |= CS8;
    // A read returns as soon as one byte is there; waiting is done with poll.
    settings.c_cc[VMIN] = 1;
    settings.c_cc[VTIME] = 0;
    return settings;
}

}  // namespace

TerminalSession::TerminalSession(int inputFd, int outputFd)
    : inputFd_(inputFd), outputFd_(outputFd) {
    keyboardIsTerminal_ = isatty(inputFd) == 1;
    const bool haveSettings = keyboardIsTerminal_ && tcgetattr(inputFd, &saved_) == 0;

    {
        StopSignalsHeld held;
        signalRestore = SignalRestore{};
        signalRestore.inputFd = haveSettings ? inputFd : -1;
        signalRestore.outputFd = outputFd;
        signalRestore.saved = saved_;

        struct sigaction stop {};
        stop.sa_handler = stopOnSignal;
        stop.sa_mask = stopSignalSet();  // one stop at a time
        for (std::size_t i = 0; i < stopSignals.size(); ++i) {
            sigaction(stopSignals[i], &stop, &previousStopActions[i]);
        }
        // Output to a closed pipe is an error to notice, not a death without restoring.
        struct sigaction ignore {};
        ignore.sa_handler = SIG_IGN;
        sigaction(SIGPIPE, &ignore, &previousPipeAction);
    }

    if (haveSettings) {
        // TCSANOW, not TCSAFLUSH: keys typed before the start are kept.
        const termios raw = rawModeOf(saved_);
        settingsChanged_ = tcsetattr(inputFd, TCSANOW, &raw) == 0;
    }
    outputIsRawTerminal_ =
        settingsChanged_ && isatty(outputFd) == 1 && sameDevice(inputFd, outputFd);
}

void TerminalSession::send(std::string_view bytes) {
    if (outputBroken_) return;
    StopSignalsHeld held;
    while (!bytes.empty()) {
        const ssize_t written = write(outputFd_, bytes.data(), bytes.size());
        if (written > 0) {
            bytes.remove_prefix(static_cast<std::size_t>(written));
        } else if (written < 0 && errno == EINTR) {
            continue;
        } else if (written < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
            pollfd ready{.fd = outputFd_, .events = POLLOUT, .revents = 0};
            poll(&ready, 1, -1);
        } else {
            // The terminal went away; the keyboard side notices and ends the program.
            outputBroken_ = true;
            return;
        }
    }
}

void TerminalSession::setHandBack(std::string_view bytes) {
    StopSignalsHeld held;
    const std::size_t length = std::min(bytes.size(), signalRestore.handBack.size());
    std::memcpy(signalRestore.handBack.data(), bytes.data(), length);
    signalRestore.handBackLength = length;
}

void TerminalSession::restore() {
    if (restored_) return;
    restored_ = true;
    StopSignalsHeld held;
    // TCSADRAIN: the last update reaches the terminal before the modes change back.
    if (settingsChanged_) tcsetattr(inputFd_, TCSADRAIN, &saved_);
    for (std::size_t i = 0; i < stopSignals.size(); ++i) {
        sigaction(stopSignals[i], &previousStopActions[i], nullptr);
    }
    sigaction(SIGPIPE, &previousPipeAction, nullptr);
    signalRestore = SignalRestore{};
}

}  // namespace screenkit
