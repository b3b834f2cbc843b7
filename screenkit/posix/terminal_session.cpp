#include "screenkit/posix/terminal_session.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <span>
#include <string>

namespace screenkit {
namespace {

// The signals that end the program from outside. With ISIG off the keyboard sends none of
// them: Ctrl+C and Ctrl+\ arrive as keys. SIGPIPE is among them so that output to a closed
// pipe ends the program with the terminal given back. Their handler only notes the signal: the
// program hands the terminal back itself between two updates, so that no update is ever cut by
// a hand-back and no write needs the signals held back around it.
constexpr std::array<int, 5> stopSignals = {SIGTERM, SIGHUP, SIGINT, SIGQUIT, SIGPIPE};
// Those a shell without job control or nohup ignore for their programs: they stay ignored.
constexpr std::array<int, 3> signalsLeftIgnored = {SIGHUP, SIGINT, SIGQUIT};
// The signals of a fault in the program itself.
constexpr std::array<int, 5> faultSignals = {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT};
// The signals that stop the program for the shell's job control (Ctrl+Z typed is a key).
constexpr std::array<int, 3> jobSignals = {SIGTSTP, SIGTTIN, SIGTTOU};
// The signals that only bring news.
constexpr std::array<int, 2> newsSignals = {SIGCONT, SIGWINCH};

constexpr std::size_t handledCount =
    stopSignals.size() + faultSignals.size() + jobSignals.size() + newsSignals.size();

// A hand-back put aside for the signal handlers.
struct HandBack {
    std::array<char, TerminalSession::handBackLimit> bytes{};
    std::size_t length = 0;
};

// What the signal handlers need, process-wide because a handler can reach nothing else. It is
// changed only while the signals that use it are held back, but for the hand-backs (below).
struct SignalRestore {
    int inputFd = -1;     // -1: no settings to give back
    int terminalFd = -1;  // the terminal whose foreground the program must have, -1: none
    int outputFd = -1;
    int wakeFd = -1;
    int endingFd = -1;
    int keyboardFd = -1;    // the keyboard that readKeyboard reads, -1: none
    int keyboardFlags = 0;  // its file status flags as the program found them
    termios saved{};
    termios raw{};
    // The hand-back changes with most updates, and holding the signals back for each change
    // would cost two system calls: a new one goes into the hand-back not in use, which then
    // takes over in one atomic step.
    std::array<HandBack, 2> handBacks{};
};
SignalRestore signalRestore;
std::atomic<int> handBackInUse{0};
// The terminal has been given back by a stop and not taken again yet.
volatile std::sig_atomic_t givenBack = 0;
std::atomic<bool> resizedSeen{false};
std::atomic<bool> continuedSeen{false};
// The bytes in the wake pipe that nobody has read yet: the pipe is read only when it holds
// some, so that a key wait costs no read that finds it empty.
std::atomic<int> wakeBytes{0};
// The signal that ends the program, noted by its handler, 0: none yet.
std::atomic<int> endingSignal{0};
// An update is being written: a hand-back sent now may land inside one of its sequences.
std::atomic<bool> writing{false};
// readKeyboard is reading, or about to: a signal noted now must end the read.
std::atomic<bool> readingKeyboard{false};
// A handler made the keyboard's file description non-blocking to end a read.
std::atomic<bool> keyboardNonBlocking{false};
static_assert(std::atomic<bool>::is_always_lock_free, "used in signal handlers");
static_assert(std::atomic<int>::is_always_lock_free, "used in signal handlers");

struct PreviousAction {
    int signal = 0;
    struct sigaction action {};
};
std::array<PreviousAction, handledCount> previousActions;
// The handler of the job signals, put back after each stop.
struct sigaction jobAction {};

// Only async-signal-safe calls from here to the handlers' end: write, tcsetattr, tcgetpgrp,
// getpgrp, fcntl, sigaction, sigprocmask, raise, _exit.

// A signal that comes between readKeyboard's look at the events and its read would leave the
// read blocked until a key: non-blocking, the read returns at once. A read already blocked
// returns by the signal itself (no SA_RESTART).
void endKeyboardRead() {
    if (!readingKeyboard || signalRestore.keyboardFd < 0) return;
    keyboardNonBlocking = true;
    fcntl(signalRestore.keyboardFd, F_SETFL, signalRestore.keyboardFlags | O_NONBLOCK);
}

// The file description is the shell's too: whoever has the terminal next gets it blocking.
// The note is cleared only after the change: a stop that comes in between still finds it, and
// puts the flags back itself before the shell takes the terminal.
void keyboardBlockingAgain() {
    if (!keyboardNonBlocking) return;
    fcntl(signalRestore.keyboardFd, F_SETFL, signalRestore.keyboardFlags);
    keyboardNonBlocking = false;
}

// A program stopped and continued in the background must leave the terminal's settings to the
// shell that has it now.
bool inForeground() {
    return signalRestore.terminalFd < 0 || tcgetpgrp(signalRestore.terminalFd) == getpgrp();
}

void wake() {
    if (signalRestore.wakeFd < 0) return;
    const char byte = 0;
    if (write(signalRestore.wakeFd, &byte, 1) == 1) ++wakeBytes;
    endKeyboardRead();
}

// CAN ends whatever sequence a cut update left unfinished; outside one, terminals ignore it.
constexpr char cancel = 0x18;
// A synchronized update, which CAN does not end: a terminal holds its display until the frame
// ends, or until its own timeout.
constexpr std::string_view beginFrame = "\x1b[?2026h";
constexpr std::string_view endFrame = "\x1b[?2026l";

void giveTerminalBack() {
    keyboardBlockingAgain();
    if (givenBack || !inForeground()) return;
    const HandBack& handBack = signalRestore.handBacks[handBackInUse];
    if (handBack.length > 0) {
        if (writing) {
            const ssize_t ignored = write(signalRestore.outputFd, &cancel, 1);
            static_cast<void>(ignored);
        }
        const ssize_t ignored =
            write(signalRestore.outputFd, handBack.bytes.data(), handBack.length);
        static_cast<void>(ignored);
    }
    if (signalRestore.inputFd >= 0) tcsetattr(signalRestore.inputFd, TCSANOW, &signalRestore.saved);
    givenBack = 1;
}

void takeTerminalAgain() {
    if (!inForeground()) return;
    if (signalRestore.inputFd >= 0) tcsetattr(signalRestore.inputFd, TCSANOW, &signalRestore.raw);
    givenBack = 0;
    continuedSeen = true;
    wake();
}

extern "C" void noteEnding(int signal) {
    const int savedErrno = errno;
    int none = 0;
    if (endingSignal.compare_exchange_strong(none, signal) && signalRestore.endingFd >= 0) {
        const char byte = 0;
        const ssize_t ignored = write(signalRestore.endingFd, &byte, 1);
        static_cast<void>(ignored);
    }
    endKeyboardRead();
    errno = savedErrno;
}

// Installed with SA_RESETHAND and SA_NODEFER: the raise meets the default action at once.
extern "C" void giveBackOnFault(int signal) {
    giveTerminalBack();
    raise(signal);
}

extern "C" void stopForJobControl(int signal) {
    const int savedErrno = errno;
    giveTerminalBack();
    struct sigaction byDefault {};
    byDefault.sa_handler = SIG_DFL;
    sigemptyset(&byDefault.sa_mask);
    sigaction(signal, &byDefault, nullptr);
    sigset_t only;
    sigemptyset(&only);
    sigaddset(&only, signal);
    sigset_t held;
    sigprocmask(SIG_UNBLOCK, &only, &held);
    raise(signal);  // the program stops here until it is continued
    sigprocmask(SIG_SETMASK, &held, nullptr);
    sigaction(signal, &jobAction, nullptr);
    takeTerminalAgain();
    errno = savedErrno;
}

extern "C" void noteNews(int signal) {
    const int savedErrno = errno;
    if (signal == SIGWINCH) {
        resizedSeen = true;
        wake();
    } else {
        takeTerminalAgain();  // also after SIGSTOP, which no handler sees
        // Continued in the background (`bg`, or kill -CONT from outside): the program takes
        // the terminal as soon as it can, which stops it until `fg` continues it again. Left
        // running, it would be in the foreground after `fg`, which sends no SIGCONT to a
        // running job, with the shell's settings and nothing redrawn.
        if (givenBack) wake();
    }
    errno = savedErrno;
}

// End of the async-signal-safe part.

// Every signal whose handler touches the terminal or the shared state.
sigset_t handledSignalSet() {
    sigset_t set;
    sigemptyset(&set);
    for (const auto& group : {std::span<const int>(stopSignals), std::span<const int>(jobSignals),
                              std::span<const int>(newsSignals)}) {
        for (const int signal : group) sigaddset(&set, signal);
    }
    return set;
}

// The hand-back of an ending signal, sent by the program between two updates. A terminal that
// takes nothing (stopped by XOFF, say) must not keep the program: the bytes go out without
// blocking, with a short wait for room at most. `cut`: a write was broken off by the signal;
// `frameOpen`: the part of it written opened a synchronized update, which the hand-back ends.
[[noreturn]] void handBackAndEnd(int signal, bool cut, bool frameOpen = false) {
    // From here the file description may be non-blocking for a while: no stop may give the
    // terminal to the shell meanwhile. The program ends anyway.
    const sigset_t handled = handledSignalSet();
    sigprocmask(SIG_BLOCK, &handled, nullptr);
    keyboardBlockingAgain();
    const int fd = signalRestore.outputFd;
    const HandBack& handBack = signalRestore.handBacks[handBackInUse];
    if (fd >= 0 && handBack.length > 0 && !givenBack && inForeground()) {
        std::string bytes;
        if (cut) bytes += cancel;
        if (frameOpen) bytes += endFrame;
        bytes.append(handBack.bytes.data(), handBack.length);
        // The file description is shared with the shell: its flags are put back at once.
        const int flags = fcntl(fd, F_GETFL);
        if (flags >= 0) fcntl(fd, F_SETFL, flags | O_NONBLOCK);
        using Clock = std::chrono::steady_clock;
        const Clock::time_point deadline = Clock::now() + std::chrono::milliseconds(500);
        std::string_view rest = bytes;
        while (!rest.empty() && Clock::now() < deadline) {
            const ssize_t written = write(fd, rest.data(), rest.size());
            if (written > 0) {
                rest.remove_prefix(static_cast<std::size_t>(written));
            } else if (written < 0 && (errno == EAGAIN || errno == EINTR)) {
                pollfd room{.fd = fd, .events = POLLOUT, .revents = 0};
                poll(&room, 1, 50);
            } else {
                break;
            }
        }
        if (flags >= 0) fcntl(fd, F_SETFL, flags);
    }
    if (signalRestore.inputFd >= 0 && !givenBack) {
        tcsetattr(signalRestore.inputFd, TCSANOW, &signalRestore.saved);
    }
    _exit(128 + signal);
}

// A descriptor the program opens must never stand in for a closed standard one: a pipe at fd 0
// would be read as the keyboard.
int aboveStandardDescriptors(int fd) {
    if (fd < 0 || fd > STDERR_FILENO) return fd;
    const int moved = fcntl(fd, F_DUPFD_CLOEXEC, STDERR_FILENO + 1);
    close(fd);
    return moved;
}

bool openPipe(int& readEnd, int& writeEnd) {
    int ends[2];
    if (pipe2(ends, O_NONBLOCK | O_CLOEXEC) != 0) return false;
    readEnd = aboveStandardDescriptors(ends[0]);
    writeEnd = aboveStandardDescriptors(ends[1]);
    return true;
}

struct sigaction actionOf(void (*handler)(int), int flags) {
    struct sigaction action {};
    action.sa_handler = handler;
    action.sa_flags = flags;
    action.sa_mask = handledSignalSet();  // one handler at a time
    return action;
}

// Holds the handled signals back while it lives, so that no handler sees the state it uses
// half changed.
class SignalsHeld {
  public:
    SignalsHeld() {
        const sigset_t set = handledSignalSet();
        sigprocmask(SIG_BLOCK, &set, &previous_);
    }
    ~SignalsHeld() { sigprocmask(SIG_SETMASK, &previous_, nullptr); }
    SignalsHeld(const SignalsHeld&) = delete;
    SignalsHeld& operator=(const SignalsHeld&) = delete;

  private:
    sigset_t previous_;
};

bool sameDevice(int fd, int otherFd) {
    struct stat first {};
    struct stat second {};
    return fstat(fd, &first) == 0 && fstat(otherFd, &second) == 0 &&
           first.st_rdev == second.st_rdev;
}

// `ownOutput`: the program's output goes to this terminal.
termios rawModeOf(termios settings, bool ownOutput) {
    // Input: bytes arrive as typed.
    settings.c_iflag &= ~(IGNBRK | BRKINT | PARMRK);  // a break is no signal and no marker
    settings.c_iflag &= ~ISTRIP;                      // all 8 bits: UTF-8 arrives whole
    settings.c_iflag &= ~(INLCR | IGNCR | ICRNL);     // Enter stays CR, Ctrl+J stays LF
    settings.c_iflag &= ~IXON;  // Ctrl+S and Ctrl+Q are keys, not flow control
    // Output: no post-processing. The renderer places every byte itself and sends CR where it
    // means CR; a line feed stays a line feed (no ONLCR). Where the output goes elsewhere (a
    // transcript through `tee`, say), what others write here keeps its line ends.
    if (ownOutput) settings.c_oflag &= ~OPOST;
    // Local modes.
    settings.c_lflag &= ~(ECHO | ECHONL);  // nothing typed is echoed: the program echoes
    settings.c_lflag &= ~ICANON;           // keys arrive one by one, not as edited lines
    settings.c_lflag &= ~ISIG;             // Ctrl+C, Ctrl+\ and Ctrl+Z arrive as keys, no signals
    settings.c_lflag &= ~IEXTEN;           // Ctrl+V and Ctrl+O arrive as keys
    // Control: 8-bit characters, no parity.
    settings.c_cflag &= ~(CSIZE | PARENB);
    settings.c_cflag |= CS8;
    // A read returns as soon as one byte is there.
    settings.c_cc[VMIN] = 1;
    settings.c_cc[VTIME] = 0;
    return settings;
}

void installHandlers() {
    std::size_t next = 0;
    auto install = [&next](int signal, const struct sigaction& action) {
        previousActions[next].signal = signal;
        sigaction(signal, &action, &previousActions[next].action);
        ++next;
    };
    for (const int signal : stopSignals) {
        struct sigaction before {};
        sigaction(signal, nullptr, &before);
        if (before.sa_handler == SIG_IGN &&
            std::find(signalsLeftIgnored.begin(), signalsLeftIgnored.end(), signal) !=
                signalsLeftIgnored.end()) {
            continue;
        }
        // No SA_RESTART: a write blocked by a stopped terminal returns, and the program ends.
        install(signal, actionOf(noteEnding, 0));
    }
    for (const int signal : faultSignals) {
        install(signal, actionOf(giveBackOnFault, SA_RESETHAND | SA_NODEFER));
    }
    // No SA_RESTART: a wait for the keyboard (a read stopped by SIGTTIN among them) returns
    // with EINTR, so that the news are seen at once.
    jobAction = actionOf(stopForJobControl, 0);
    for (const int signal : jobSignals) install(signal, jobAction);
    for (const int signal : newsSignals) install(signal, actionOf(noteNews, 0));
}

}  // namespace

std::optional<TerminalSize> terminalSizeOf(int fd) {
    winsize size{};
    if (ioctl(fd, TIOCGWINSZ, &size) != 0 || size.ws_row == 0 || size.ws_col == 0) {
        return std::nullopt;
    }
    return TerminalSize{.rows = size.ws_row, .columns = size.ws_col};
}

TerminalSession::TerminalSession(int inputFd, int outputFd, bool plainText)
    : inputFd_(inputFd), outputFd_(outputFd) {
    keyboardIsTerminal_ = isatty(inputFd) == 1;
    outputIsTerminal_ = isatty(outputFd) == 1;
    const bool haveSettings = keyboardIsTerminal_ && tcgetattr(inputFd, &saved_) == 0;
    const bool ownOutput =
        haveSettings && outputIsTerminal_ && !plainText && sameDevice(inputFd, outputFd);
    openPipe(wakeRead_, wakeWrite_);
    openPipe(endingRead_, endingWrite_);

    {
        SignalsHeld held;
        signalRestore = SignalRestore{};
        signalRestore.inputFd = haveSettings ? inputFd : -1;
        signalRestore.terminalFd =
            keyboardIsTerminal_ ? inputFd : (outputIsTerminal_ ? outputFd : -1);
        signalRestore.outputFd = outputFd;
        signalRestore.wakeFd = wakeWrite_;
        signalRestore.endingFd = endingWrite_;
        signalRestore.saved = saved_;
        signalRestore.raw = rawModeOf(saved_, ownOutput);
        givenBack = 0;
        resizedSeen = false;
        continuedSeen = false;
        wakeBytes = 0;
        endingSignal = 0;
        writing = false;
        readingKeyboard = false;
        keyboardNonBlocking = false;
        handBackInUse = 0;
        installHandlers();
    }

    if (haveSettings) {
        // TCSANOW, not TCSAFLUSH: keys typed before the start are kept. A start in the
        // background stops here (SIGTTOU) until the shell brings the program to the foreground.
        int result = 0;
        while ((result = tcsetattr(inputFd, TCSANOW, &signalRestore.raw)) != 0 && errno == EINTR) {
        }
        settingsChanged_ = result == 0;
        SignalsHeld held;
        if (!settingsChanged_) signalRestore.inputFd = -1;
        // A keyboard left non-blocking by someone else would make every read fail at once.
        const int flags = fcntl(inputFd, F_GETFL);
        if (settingsChanged_ && flags >= 0 && (flags & O_NONBLOCK) == 0) {
            signalRestore.keyboardFd = inputFd;
            signalRestore.keyboardFlags = flags;
        }
    }
    outputIsRawTerminal_ = settingsChanged_ && ownOutput;
}

[[gnu::hot]] void TerminalSession::send(std::string_view bytes) {
    if (outputBroken_) return;
    writing = true;
    const bool framed = bytes.starts_with(beginFrame);
    std::size_t sent = 0;
    while (!bytes.empty()) {
        const ssize_t written = write(outputFd_, bytes.data(), bytes.size());
        const bool frameOpen = framed && sent + std::max<ssize_t>(written, 0) >= beginFrame.size();
        if (written > 0) {
            bytes.remove_prefix(static_cast<std::size_t>(written));
            sent += static_cast<std::size_t>(written);
            // A partial write ended by the signal: the terminal may be inside a sequence.
            if (endingSignal != 0 && !bytes.empty()) handBackAndEnd(endingSignal, true, frameOpen);
        } else if (written < 0 && errno == EINTR) {
            if (endingSignal != 0) handBackAndEnd(endingSignal, true, frameOpen);
        } else if (written < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
            pollfd ready{.fd = outputFd_, .events = POLLOUT, .revents = 0};
            poll(&ready, 1, -1);
        } else {
            // The terminal or the file went away. A closed pipe has raised SIGPIPE, which ends
            // the program just below.
            writeError_ = written < 0 ? errno : EIO;
            outputBroken_ = true;
            break;
        }
    }
    writing = false;
    endOnPendingSignal();
}

void TerminalSession::setHandBack(std::string_view bytes) {
    // A handler runs to its end before this goes on, and only ever reads the hand-back in use.
    const int unused = 1 - handBackInUse;
    HandBack& handBack = signalRestore.handBacks[unused];
    handBack.length = std::min(bytes.size(), handBack.bytes.size());
    std::copy_n(bytes.begin(), handBack.length, handBack.bytes.begin());
    handBackInUse = unused;
}

std::optional<TerminalSize> TerminalSession::size() const {
    if (!outputIsTerminal_) return std::nullopt;
    return terminalSizeOf(outputFd_);
}

// In the background the change of settings stops the program (SIGTTOU) until `fg` continues
// it; the handler then takes the terminal, and the change here is over.
void TerminalSession::takeTerminalBack() {
    while (givenBack) {
        if (tcsetattr(inputFd_, TCSANOW, &signalRestore.raw) == 0) {
            givenBack = 0;
            continuedSeen = true;
        } else if (errno != EINTR) {
            return;
        }
    }
}

[[gnu::hot]] ssize_t readKeyboard(int fd, std::span<char> bytes, bool wakeable) {
    if (fd < 0 || fd != signalRestore.keyboardFd) {
        errno = EAGAIN;
        return -1;
    }
    readingKeyboard = true;
    ssize_t count = -1;
    if (endingSignal != 0 || (wakeable && wakeBytes > 0)) {
        errno = EAGAIN;
    } else {
        count = read(fd, bytes.data(), bytes.size());
    }
    const int readError = errno;
    readingKeyboard = false;
    keyboardBlockingAgain();
    errno = readError;
    return count;
}

void endOnPendingSignal() {
    if (const int signal = endingSignal; signal != 0) handBackAndEnd(signal, false);
}

[[gnu::hot]] TerminalEvents TerminalSession::takeEvents() {
    endOnPendingSignal();
    if (givenBack && settingsChanged_ && !restored_) takeTerminalBack();
    // The pipe first: an event noted after this leaves a byte in it, so it is not missed.
    // A handler that runs between a read and the count's update has added its byte to both.
    while (wakeRead_ >= 0 && wakeBytes > 0) {
        std::array<char, 64> bytes;
        const ssize_t count = read(wakeRead_, bytes.data(), bytes.size());
        if (count <= 0) break;
        wakeBytes -= static_cast<int>(count);
    }
    return {.resized = resizedSeen.exchange(false), .continued = continuedSeen.exchange(false)};
}

void TerminalSession::restore() {
    if (restored_) return;
    restored_ = true;
    {
        SignalsHeld held;
        // TCSADRAIN: the last update reaches the terminal before the modes change back. A
        // terminal given back by a stop is the shell's now.
        if (settingsChanged_ && !givenBack) tcsetattr(inputFd_, TCSADRAIN, &saved_);
        for (const PreviousAction& previous : previousActions) {
            if (previous.signal != 0) sigaction(previous.signal, &previous.action, nullptr);
        }
        previousActions = {};
        signalRestore = SignalRestore{};
    }
    for (int* fd : {&wakeRead_, &wakeWrite_, &endingRead_, &endingWrite_}) {
        if (*fd >= 0) close(*fd);
        *fd = -1;
    }
}

}  // namespace screenkit
