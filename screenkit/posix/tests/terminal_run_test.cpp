// Programs run through runOnTerminal on a pseudo-terminal, driven as a user would drive them,
// and the key source read from one. Every wait polls with a generous deadline.

#include <fcntl.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <pty.h>
#include <sys/ioctl.h>
#include <sys/resource.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <functional>
#include <optional>
#include <stdexcept>
#include <thread>
#include <vector>

#include "screenkit/console.h"
#include "screenkit/cp437.h"
#include "screenkit/posix/key_sources.h"
#include "screenkit/posix/run_on_terminal.h"
#include "screenkit/posix/terminal_session.h"
#include "screenkit/posix/transcript_backend.h"
#include "screenkit/terminal/tests/test_terminal.h"
#include "screenkit/text.h"

namespace screenkit {
namespace {

using namespace std::chrono_literals;
using ::testing::HasSubstr;
using ::testing::IsEmpty;
using ::testing::Not;
using testing::TestTerminal;
using Clock = std::chrono::steady_clock;

constexpr auto patience = 10s;

bool sameSettings(const termios& a, const termios& b) {
    return a.c_iflag == b.c_iflag && a.c_oflag == b.c_oflag && a.c_cflag == b.c_cflag &&
           a.c_lflag == b.c_lflag && std::memcmp(a.c_cc, b.c_cc, sizeof a.c_cc) == 0 &&
           cfgetispeed(&a) == cfgetispeed(&b) && cfgetospeed(&a) == cfgetospeed(&b);
}

// How a program is started: its terminal, its environment, where its keys come from and where
// its output goes.
struct Setup {
    Program program = nullptr;
    const char* term = "xterm-256color";  // nullptr: unset
    const char* lang = "C.UTF-8";
    bool noColour = false;
    int rows = 25;
    int columns = 80;
    const char* redirectedInput = nullptr;  // the keyboard is a pipe holding this
    bool outputToPipe = false;              // standard output is a pipe the test reads
    bool startInBackground = false;    // the terminal stays the shell's until the test gives it
    bool closeInput = false;           // standard input closed, as `<&-` leaves it
    bool closeOutput = false;          // standard output closed, as `>&-` leaves it
    const char* outputFile = nullptr;  // standard output written to this file
    bool keyboardOnAnotherTerminal = false;  // standard input is a terminal of its own
    std::vector<int> ignoredSignals{};  // ignored at the start, as nohup or a shell leaves them
    // What the terminal answers to the device attributes request (CSI c) and what comes before
    // it: as tmux and st answer, the attributes alone. nullptr: it answers nothing.
    const char* answer = "\x1b[?62;22c";
};

void writeAll(int fd, std::string_view bytes) {
    if (write(fd, bytes.data(), bytes.size()) != static_cast<ssize_t>(bytes.size())) {
        ADD_FAILURE() << "write to the program";
    }
}

// A program run through runOnTerminal on a pseudo-terminal, the way a shell runs a job: a
// small shell leads the terminal's session and runs the program in a process group of its own
// in the foreground, so that a stop signal really stops it.
class PtyRun {
  public:
    explicit PtyRun(const Setup& setup) : answer_(setup.answer) {
        int go[2];
        int pid[2];
        int control[2];
        int input[2] = {-1, -1};
        int output[2] = {-1, -1};
        if (pipe(go) != 0 || pipe(pid) != 0 || pipe(control) != 0 ||
            (setup.redirectedInput && pipe(input) != 0) ||
            (setup.outputToPipe && pipe(output) != 0)) {
            throw std::runtime_error("pipe");
        }
        int keyboard = -1;
        if (setup.keyboardOnAnotherTerminal &&
            openpty(&keyboardMaster_, &keyboard, nullptr, nullptr, nullptr) != 0) {
            throw std::runtime_error("openpty");
        }
        winsize size{};
        size.ws_row = static_cast<unsigned short>(setup.rows);
        size.ws_col = static_cast<unsigned short>(setup.columns);
        shell_ = forkpty(&master_, nullptr, nullptr, &size);
        if (shell_ < 0) throw std::runtime_error("forkpty");
        if (shell_ == 0) runShell(setup, go, pid, control, input, output, keyboard);
        if (keyboard >= 0) close(keyboard);

        close(go[0]);
        close(control[0]);
        control_ = control[1];
        close(pid[1]);
        if (read(pid[0], &program_, sizeof program_) != sizeof program_) {
            ADD_FAILURE() << "the program did not start";
        }
        close(pid[0]);
        fcntl(master_, F_SETFL, fcntl(master_, F_GETFL) | O_NONBLOCK);
        tcgetattr(master_, &settingsBefore_);
        if (setup.outputToPipe) {
            close(output[1]);
            transcriptFd_ = output[0];
            fcntl(transcriptFd_, F_SETFL, fcntl(transcriptFd_, F_GETFL) | O_NONBLOCK);
        }
        // The keys are in the pipe before the program starts: one that ends at once (its
        // output failing) must not leave the test writing to a pipe nobody reads.
        if (setup.redirectedInput) {
            close(input[0]);
            writeAll(input[1], setup.redirectedInput);
            close(input[1]);
        }
        writeAll(go[1], "g");
        close(go[1]);
    }

    ~PtyRun() {
        if (shell_ > 0 && !exited_) {
            kill(program_, SIGKILL);
            kill(shell_, SIGKILL);
            waitpid(shell_, nullptr, 0);
        }
        if (master_ >= 0) close(master_);
        if (keyboardMaster_ >= 0) close(keyboardMaster_);
        if (transcriptFd_ >= 0) close(transcriptFd_);
        close(control_);
    }

    // Reads the output from `from` on until it holds `text`.
    bool waitFor(std::string_view text, std::size_t from = 0) {
        const auto deadline = Clock::now() + patience;
        while (output_.find(text, from) == std::string::npos) {
            if (Clock::now() > deadline || !pump(100)) return false;
        }
        return true;
    }

    // Reads the output until nothing more has come for `quiet`.
    void readUntilQuiet(Clock::duration quiet) {
        const auto deadline = Clock::now() + patience;
        auto lastChange = Clock::now();
        for (std::size_t size = output_.size(); Clock::now() - lastChange < quiet;) {
            if (Clock::now() > deadline || !pump(20)) return;
            if (output_.size() != size) {
                size = output_.size();
                lastChange = Clock::now();
            }
        }
    }

    // The first update is on the screen: the keyboard is in raw mode by then.
    bool waitForFirstUpdate() { return waitFor("\x1b[?2026l"); }

    bool waitForTranscript(std::string_view text) {
        const auto deadline = Clock::now() + patience;
        while (transcript_.find(text) == std::string::npos) {
            if (Clock::now() > deadline) return false;
            pump(100);
        }
        return true;
    }

    // Waits until the program is stopped (or, with false, running again).
    bool waitUntilStopped(bool stopped = true) {
        const auto deadline = Clock::now() + patience;
        while (Clock::now() < deadline) {
            if ((state() == "T") == stopped) return true;
            pump(20);
        }
        return false;
    }

    // Waits until the program is stopped (true) or has ended (false).
    bool waitUntilStoppedOrEnded() {
        const auto deadline = Clock::now() + patience;
        while (Clock::now() < deadline) {
            const std::string now = state();
            if (now == "T") return true;
            if (now.empty() || now == "Z") return false;
            pump(1);
        }
        ADD_FAILURE() << "neither stopped nor ended";
        return false;
    }

    bool stopped() const { return state() == "T"; }

    // The program's state as /proc shows it ("T": stopped, "Z": ended); empty once it is gone.
    std::string state() const {
        std::ifstream stat("/proc/" + std::to_string(program_) + "/stat");
        std::string pid;
        std::string name;
        std::string state;
        stat >> pid >> name >> state;
        return stat ? state : std::string();
    }

    // Waits until the program is blocked in the system call `number`.
    bool waitUntilInSystemCall(long number) {
        const auto deadline = Clock::now() + patience;
        while (Clock::now() < deadline) {
            std::ifstream syscall("/proc/" + std::to_string(program_) + "/syscall");
            long current = -1;
            if (syscall >> current && current == number) return true;
            std::this_thread::sleep_for(10ms);
        }
        return false;
    }

    // A stop as the shell sees it: the program stops and the shell takes the terminal.
    void stop() {
        signal(SIGTSTP);
        EXPECT_TRUE(waitUntilStopped());
        EXPECT_TRUE(shellTakesTerminal());
    }
    // `fg`: the terminal goes to the program, and only a job the shell knows to be stopped is
    // sent SIGCONT.
    void bringToForeground() {
        EXPECT_TRUE(shellGivesTerminalBack());
        if (stopped()) signal(SIGCONT);
    }
    pid_t programId() const { return program_; }
    int terminal() const { return master_; }

    // The shell takes the terminal, reading away what was typed, as a shell does when a job
    // stops; or gives it to the program again, as `fg` does before it continues the program.
    bool shellTakesTerminal() { return shellGives('t', shell_); }
    bool shellGivesTerminalBack() { return shellGives('g', program_); }

    void type(std::string_view bytes) { writeAll(master_, bytes); }
    // Types on the other terminal, where the keyboard is another terminal's.
    void typeOnKeyboard(std::string_view bytes) { writeAll(keyboardMaster_, bytes); }
    void signal(int number) { kill(program_, number); }
    void resize(int columns, int rows) {
        winsize size{};
        size.ws_row = static_cast<unsigned short>(rows);
        size.ws_col = static_cast<unsigned short>(columns);
        ioctl(master_, TIOCSWINSZ, &size);
    }
    void hangUp() {
        close(master_);
        master_ = -1;
    }
    void closeTranscript() {
        close(transcriptFd_);
        transcriptFd_ = -1;
    }

    // Reads the output until the program ends and returns its exit status (1000 + the signal
    // if a signal killed it). `key`, if any, is typed now and then meanwhile: the stop sequence
    // drops keys typed before its prompt.
    int finish(std::string_view key = {}) {
        const auto deadline = Clock::now() + patience;
        auto lastKey = Clock::now() - 1s;
        while (Clock::now() < deadline) {
            int status = 0;
            if (waitpid(shell_, &status, WNOHANG) == shell_) {
                exited_ = true;
                while (pump(50)) {
                }
                return WIFEXITED(status) ? WEXITSTATUS(status) : 1000 + WTERMSIG(status);
            }
            pump(50);
            if (!key.empty() && Clock::now() - lastKey > 300ms) {
                type(key);
                lastKey = Clock::now();
            }
        }
        ADD_FAILURE() << "the program did not end";
        return -1;
    }

    // Whether the program ends within `time`, reading its output meanwhile.
    bool endsWithin(Clock::duration time) {
        const auto deadline = Clock::now() + time;
        while (Clock::now() < deadline) {
            const std::string now = state();
            if (now.empty() || now == "Z") return true;
            pump(20);
        }
        return false;
    }

    const std::string& output() const { return output_; }
    const std::string& transcript() const { return transcript_; }
    const termios& settingsBefore() const { return settingsBefore_; }
    termios settingsNow() const {
        termios now{};
        tcgetattr(master_, &now);
        return now;
    }

  private:
    bool shellGives(char command, pid_t group) {
        writeAll(control_, std::string(1, command));
        const auto deadline = Clock::now() + patience;
        while (tcgetpgrp(master_) != group) {
            if (Clock::now() > deadline) return false;
            pump(20);
        }
        return true;
    }

    [[noreturn]] static void runShell(const Setup& setup, int go[2], int pid[2], int control[2],
                                      int input[2], int output[2], int keyboard) {
        const rlimit noCore{0, 0};
        setrlimit(RLIMIT_CORE, &noCore);
        std::signal(SIGHUP, SIG_IGN);  // the shell outlives a hang-up to report the status
        const pid_t program = fork();
        if (program == 0) {
            std::signal(SIGHUP, SIG_DFL);
            setpgid(0, 0);
            close(go[1]);
            char byte;
            if (read(go[0], &byte, 1) != 1) _exit(97);
            if (setup.redirectedInput) {
                dup2(input[0], STDIN_FILENO);
                close(input[0]);
                close(input[1]);
            }
            if (setup.outputToPipe) {
                dup2(output[1], STDOUT_FILENO);
                close(output[0]);
                close(output[1]);
            }
            if (setup.outputFile) {
                const int file = open(setup.outputFile, O_WRONLY);
                dup2(file, STDOUT_FILENO);
                close(file);
            }
            if (keyboard >= 0) dup2(keyboard, STDIN_FILENO);
            if (setup.closeInput) close(STDIN_FILENO);
            if (setup.closeOutput) close(STDOUT_FILENO);
            for (const int ignored : setup.ignoredSignals) std::signal(ignored, SIG_IGN);
            if (setup.term) {
                setenv("TERM", setup.term, 1);
            } else {
                unsetenv("TERM");
            }
            setenv("LANG", setup.lang, 1);
            unsetenv("LC_ALL");
            unsetenv("LC_CTYPE");
            if (setup.noColour) {
                setenv("NO_COLOR", "1", 1);
            } else {
                unsetenv("NO_COLOR");
            }
            int status = 98;
            try {
                status = runOnTerminal(setup.program);
            } catch (...) {
                status = 99;
            }
            _exit(status);
        }
        for (const int fd : {go[0], go[1], input[0], input[1], output[0], output[1], keyboard}) {
            if (fd >= 0) close(fd);  // the ends of input and output are the program's alone
        }
        std::signal(SIGTTOU, SIG_IGN);  // the shell sets the foreground from the background
        setpgid(program, program);
        if (!setup.startInBackground) tcsetpgrp(STDIN_FILENO, program);
        if (write(pid[1], &program, sizeof program) != sizeof program) _exit(96);
        int status = 0;
        pollfd commands{.fd = control[0], .events = POLLIN, .revents = 0};
        while (waitpid(program, &status, WNOHANG) != program) {
            if (poll(&commands, 1, 20) <= 0) continue;
            char command = 0;
            if (read(commands.fd, &command, 1) != 1) {
                commands.fd = -1;  // the test has ended
            } else if (command == 't') {
                tcflush(STDIN_FILENO, TCIFLUSH);
                tcsetpgrp(STDIN_FILENO, getpgrp());
            } else if (command == 'g') {
                tcsetpgrp(STDIN_FILENO, program);
            }
        }
        // The terminal's file description is the shell's too: a program that leaves it
        // non-blocking breaks the shell's reads.
        if ((fcntl(STDOUT_FILENO, F_GETFL) & O_NONBLOCK) != 0) {
            constexpr std::string_view marker = "[left non-blocking]";
            if (write(STDOUT_FILENO, marker.data(), marker.size()) < 0) _exit(94);
        }
        if (WIFEXITED(status)) _exit(WEXITSTATUS(status));
        std::signal(WTERMSIG(status), SIG_DFL);
        std::signal(SIGHUP, SIG_DFL);
        raise(WTERMSIG(status));
        _exit(95);
    }

    // Takes what the terminal and the transcript have; false once the terminal is closed on
    // the far side.
    bool pump(int waitMilliseconds) {
        if (transcriptFd_ >= 0) {
            char bytes[4096];
            ssize_t count = 0;
            while ((count = read(transcriptFd_, bytes, sizeof bytes)) > 0) {
                transcript_.append(bytes, static_cast<std::size_t>(count));
            }
        }
        if (master_ < 0) return false;
        pollfd ready{.fd = master_, .events = POLLIN, .revents = 0};
        if (poll(&ready, 1, waitMilliseconds) <= 0) return true;
        char bytes[4096];
        const ssize_t count = read(master_, bytes, sizeof bytes);
        if (count > 0) output_.append(bytes, static_cast<std::size_t>(count));
        if (answer_ && output_.find("\x1b[c") != std::string::npos) {
            writeAll(master_, answer_);
            answer_ = nullptr;
        }
        return count > 0 || (count < 0 && errno == EAGAIN);
    }

    const char* answer_;
    int master_ = -1;
    int keyboardMaster_ = -1;
    int control_ = -1;
    int transcriptFd_ = -1;
    pid_t shell_ = -1;
    pid_t program_ = -1;
    bool exited_ = false;
    termios settingsBefore_{};
    std::string output_;
    std::string transcript_;
};

void greet(Console& console) {
    console.clearScreen();
    console.setColour(highlightColours);
    console.writeText("Press a key");
    console.setColour(normalColours);
    console.waitForOneKey();
    console.setCursorPosition(3, 1);
    const std::string name = console.readLine("Name? ");
    console.writeTextAndEndLine("Hello " + name);
    console.waitForOneKey();
}

void quitAtQ(Console& console) {
    console.clearScreen();
    for (;;) {
        if (sameText(console.readLine("Choice? "), "q")) console.endProgram();
    }
}

// Ends as introsheet does: the last key clears the screen.
void clearAtTheEnd(Console& console) {
    console.clearScreen();
    console.writeText("Press a key");
    console.waitForOneKey();
    console.clearScreen();
}

void failAfterKey(Console& console) {
    console.clearScreen();
    console.writeText("Press a key");
    console.waitForOneKey();
    throw std::runtime_error("escaped");
}

void misplaceAfterKey(Console& console) {
    console.clearScreen();
    console.writeText("Press a key");
    console.waitForOneKey();
    console.setCursorPosition(26, 1);
}

void abortAfterKey(Console& console) {
    console.clearScreen();
    console.writeText("Press a key");
    console.waitForOneKey();
    std::abort();
}

// A title card's glyphs: box drawings, an inverse label, an accented letter.
void card(Console& console) {
    console.clearScreen();
    console.setCursorPosition(2, 10);
    console.writeText(cp437OfUtf8("╔════╗ ┌──┐ ░▒▓"));
    console.setCursorPosition(3, 10);
    console.setColour(inverseColours);
    console.writeText(" QUIZ MENU ");
    console.setColour(normalColours);
    console.writeText(cp437OfUtf8(" Migräne"));
    console.setCursorPosition(4, 10);
    console.setColour(highlightColours);
    console.writeText("bold");
    console.setColour(normalColours);
    console.waitForOneKey();
    console.setCursorPosition(6, 1);
    const std::string typed = console.readLine("Typed: ");
    console.writeTextAndEndLine("Got " + typed);
    console.waitForOneKey();
}

// Every SGR parameter in the bytes (an empty one counts as 0).
std::vector<int> sgrParameters(std::string_view bytes) {
    std::vector<int> parameters;
    for (std::size_t at = bytes.find("\x1b["); at != std::string_view::npos;
         at = bytes.find("\x1b[", at + 1)) {
        std::size_t end = at + 2;
        while (end < bytes.size() && !(bytes[end] >= 0x40 && bytes[end] <= 0x7e)) ++end;
        if (end == bytes.size() || bytes[end] != 'm') continue;
        std::string_view body = bytes.substr(at + 2, end - at - 2);
        for (;;) {
            const std::size_t semicolon = body.find(';');
            parameters.push_back(std::atoi(std::string(body.substr(0, semicolon)).c_str()));
            if (semicolon == std::string_view::npos) break;
            body.remove_prefix(semicolon + 1);
        }
    }
    return parameters;
}

struct RunCase {
    const char* name;
    Setup setup{.program = greet};
    std::function<int(PtyRun&)> drive;
    int status = 0;
    std::vector<std::pair<int, std::string>> rows{};  // row number, how the row begins
    // Where the shell's prompt will follow; 0: anywhere. From its row on, the terminal shows its
    // own colours.
    std::pair<int, int> cursor{0, 0};
    bool settingsComeBack = true;
    TestTerminal::Erasing erasing = TestTerminal::Erasing::InBackgroundInForce;
    std::function<void(const PtyRun&, const TestTerminal&)> check{};
    friend void PrintTo(const RunCase& c, std::ostream* out) { *out << c.name; }
};

// Ends a program at its first key wait by a signal from outside.
RunCase endedBySignal(const char* name, int signal, int status) {
    return {.name = name,
            .drive =
                [signal](PtyRun& run) {
                    EXPECT_TRUE(run.waitForFirstUpdate());
                    run.signal(signal);
                    return run.finish();
                },
            .status = status,
            .rows = {{1, "Press a key"}},
            .cursor = {2, 1}};
}

// Ends a program by a signal from outside while an answer is being typed.
RunCase endedBySignalInAnAnswer(const char* name, int signal) {
    return {.name = name,
            .drive =
                [signal](PtyRun& run) {
                    EXPECT_TRUE(run.waitForFirstUpdate());
                    run.type("xSu");
                    EXPECT_TRUE(run.waitFor("Su"));
                    run.signal(signal);
                    return run.finish();
                },
            .status = 128 + signal,
            .rows = {{1, "Press a key"}, {3, "Name? Su"}},
            .cursor = {4, 1}};
}

// No colour is sent: only SGR 0, bold and reverse video, and the label shows in reverse video.
void expectNoColour(const PtyRun& run, const TestTerminal& terminal) {
    for (const int parameter : sgrParameters(run.output())) {
        EXPECT_TRUE(parameter == 0 || parameter == 1 || parameter == 22 || parameter == 7 ||
                    parameter == 27)
            << "SGR " << parameter;
    }
    EXPECT_TRUE(terminal.cell(3, 10).reverse);
    EXPECT_TRUE(terminal.cell(3, 20).reverse);
    EXPECT_FALSE(terminal.cell(3, 21).reverse);
    EXPECT_TRUE(terminal.cell(4, 10).bold);
    EXPECT_FALSE(terminal.cell(2, 10).bold);
    EXPECT_EQ(terminal.cell(4, 10).foreground, 39);
}

// A terminal without cursor addressing gets the screens as text, and not one escape sequence.
RunCase plainText(const char* name, const char* term) {
    return {.name = name,
            .setup = {.program = greet, .term = term},
            .drive =
                [](PtyRun& run) {
                    EXPECT_TRUE(
                        run.waitFor("Press a key\r\n" + std::string(transcriptSeparator, 0, 80)));
                    run.type("xBob\ry");
                    return run.finish();
                },
            .check =
                [](const PtyRun& run, const TestTerminal&) {
                    EXPECT_THAT(run.output(), Not(HasSubstr("\x1b")));
                    EXPECT_THAT(run.output(),
                                HasSubstr("Press a key\r\n\r\nName? Bob\r\nHello Bob\r\n"));
                }};
}

// Starts a program on a terminal too small for it.
RunCase tooSmall(const char* name, int columns, int rows) {
    return {.name = name,
            .setup = {.program = greet, .rows = rows, .columns = columns},
            .drive = [](PtyRun& run) { return run.finish(); },
            .status = exitStatus::fatalError,
            .check =
                [columns, rows](const PtyRun& run, const TestTerminal&) {
                    const std::string found = std::to_string(columns) + "x" + std::to_string(rows);
                    EXPECT_THAT(run.output(),
                                HasSubstr("needs a terminal of at least 80x24; this one is " +
                                          found + "\r\n"));
                    EXPECT_THAT(run.output(), Not(HasSubstr("\x1b")));
                }};
}

const RunCase runCases[] = {
    {.name = "ends_normally",
     .drive =
         [](PtyRun& run) {
             EXPECT_TRUE(run.waitForFirstUpdate());
             run.type("\x03");  // at a key wait Ctrl+C is just a key
             run.type("ab\x1b[Dc\r");
             run.type("y");
             return run.finish();
         },
     .rows = {{1, "Press a key"}, {3, "Name? ac"}, {4, "Hello ac"}},
     .cursor = {5, 1}},
    {.name = "ends_on_a_cleared_screen",
     .setup = {.program = clearAtTheEnd},
     .drive =
         [](PtyRun& run) {
             EXPECT_TRUE(run.waitForFirstUpdate());
             run.type("x");
             return run.finish();
         },
     .rows = {{1, std::string(80, ' ')}},
     .cursor = {1, 1}},
    {.name = "quits",
     .setup = {.program = quitAtQ},
     .drive =
         [](PtyRun& run) {
             EXPECT_TRUE(run.waitForFirstUpdate());
             run.type("1\rq\r");
             return run.finish();
         },
     .rows = {{1, "Choice? 1"}, {2, "Choice? q"}},
     .cursor = {3, 1}},
    {.name = "linux_console",
     .setup = {.program = greet, .term = "linux"},
     .drive =
         [](PtyRun& run) {
             EXPECT_TRUE(run.waitForFirstUpdate());
             run.type("xBob\ry");
             return run.finish();
         },
     .rows = {{3, "Name? Bob"}, {4, "Hello Bob"}},
     .cursor = {5, 1},
     .check = [](const PtyRun& run,
                 const TestTerminal&) { EXPECT_THAT(run.output(), Not(HasSubstr(" q"))); }},
    // The rest of the console's family (ncurses-term): no DECSCUSR at a line read either.
    {.name = "linux_console_with_16_colours",
     .setup = {.program = greet, .term = "linux-16color"},
     .drive =
         [](PtyRun& run) {
             EXPECT_TRUE(run.waitForFirstUpdate());
             run.type("xBob\ry");
             return run.finish();
         },
     .rows = {{3, "Name? Bob"}, {4, "Hello Bob"}},
     .cursor = {5, 1},
     .check = [](const PtyRun& run,
                 const TestTerminal&) { EXPECT_THAT(run.output(), Not(HasSubstr(" q"))); }},
    {.name = "ctrl_c_at_a_line_read",
     .drive =
         [](PtyRun& run) {
             EXPECT_TRUE(run.waitForFirstUpdate());
             run.type("xBo\x03");
             EXPECT_TRUE(run.waitFor("Hit any key to return to system"));
             return run.finish("z");
         },
     .status = exitStatus::interrupted,
     .rows = {{3, "Name? Bo*Break*"}, {4, "Hit any key to return to system"}},
     .cursor = {5, 1}},
    endedBySignal("terminated", SIGTERM, 128 + SIGTERM),
    endedBySignal("interrupted", SIGINT, 128 + SIGINT),
    endedBySignalInAnAnswer("terminated_in_an_answer", SIGTERM),
    endedBySignalInAnAnswer("hung_up_in_an_answer", SIGHUP),
    endedBySignalInAnAnswer("quit_signal_in_an_answer", SIGQUIT),
    endedBySignal("hung_up", SIGHUP, 128 + SIGHUP),
    endedBySignal("quit_signal", SIGQUIT, 128 + SIGQUIT),
    endedBySignal("broken_pipe_signal", SIGPIPE, 128 + SIGPIPE),
    endedBySignal("segmentation_fault", SIGSEGV, 1000 + SIGSEGV),
    {.name = "interrupted_from_outside_at_a_line_read",
     .drive =
         [](PtyRun& run) {
             EXPECT_TRUE(run.waitForFirstUpdate());
             run.type("x");
             EXPECT_TRUE(run.waitFor("\x1b[?25h"));
             run.signal(SIGINT);
             return run.finish();
         },
     .status = 128 + SIGINT,
     .rows = {{1, "Press a key"}, {3, "Name?"}},
     .cursor = {4, 1}},
    {.name = "exception_escapes",
     .setup = {.program = failAfterKey},
     .drive =
         [](PtyRun& run) {
             EXPECT_TRUE(run.waitForFirstUpdate());
             run.type("x");
             return run.finish();
         },
     .status = 99,
     .rows = {{1, "Press a key"}}},
    {.name = "fatal_error",
     .setup = {.program = misplaceAfterKey},
     .drive =
         [](PtyRun& run) {
             EXPECT_TRUE(run.waitForFirstUpdate());
             run.type("x");
             EXPECT_TRUE(run.waitFor("Hit any key to return to system"));
             return run.finish("z");
         },
     .status = exitStatus::fatalError,
     .rows = {{2, "Illegal function call in set cursor position"},
              {4, "Hit any key to return to system"}},
     .cursor = {5, 1}},
    {.name = "keys_typed_ahead_of_the_stop_prompt_are_dropped",
     .setup = {.program = misplaceAfterKey},
     .drive =
         [](PtyRun& run) {
             EXPECT_TRUE(run.waitForFirstUpdate());
             run.type("xz");  // the z waits behind the key that leads to the fatal error
             EXPECT_TRUE(run.waitFor("Hit any key to return to system"));
             EXPECT_FALSE(run.endsWithin(1500ms)) << "a key typed ahead answered the prompt";
             return run.finish("z");
         },
     .status = exitStatus::fatalError,
     .rows = {{2, "Illegal function call in set cursor position"},
              {4, "Hit any key to return to system"}},
     .cursor = {5, 1}},
    {.name = "aborts",
     .setup = {.program = abortAfterKey},
     .drive =
         [](PtyRun& run) {
             EXPECT_TRUE(run.waitForFirstUpdate());
             run.type("x");
             return run.finish();
         },
     .status = 1000 + SIGABRT,
     .rows = {{1, "Press a key"}}},
    {.name = "terminal_hangs_up",
     .drive =
         [](PtyRun& run) {
             EXPECT_TRUE(run.waitForFirstUpdate());
             run.hangUp();
             return run.finish();
         },
     .status = 128 + SIGHUP,
     .settingsComeBack = false},
    {.name = "stopped_and_continued",
     .drive =
         [](PtyRun& run) {
             EXPECT_TRUE(run.waitForFirstUpdate());
             run.type("x");
             EXPECT_TRUE(run.waitFor("\x1b[?25h"));
             const std::size_t beforeStop = run.output().size();
             run.signal(SIGTSTP);
             EXPECT_TRUE(run.waitUntilStopped());
             // Stopped: the terminal is the shell's again.
             EXPECT_TRUE(sameSettings(run.settingsNow(), run.settingsBefore()));
             EXPECT_TRUE(run.waitFor("\x1b[?7h", beforeStop));  // the hand-back, autowrap last
             TestTerminal stopped;
             stopped.feed(run.output());
             EXPECT_TRUE(stopped.cursorVisible());
             EXPECT_TRUE(stopped.autowrap());
             EXPECT_TRUE(stopped.attributesReset());
             // Continued: raw mode and the whole screen again, from scratch.
             const std::size_t mark = run.output().size();
             run.signal(SIGCONT);
             EXPECT_TRUE(run.waitUntilStopped(false));
             EXPECT_TRUE(run.waitFor("\x1b[?2026l", mark));
             EXPECT_FALSE(sameSettings(run.settingsNow(), run.settingsBefore()));
             TestTerminal repainted;
             repainted.feed(std::string_view(run.output()).substr(mark));
             EXPECT_THAT(repainted.errors(), IsEmpty());
             EXPECT_EQ(repainted.rowText(1).substr(0, 11), "Press a key");
             EXPECT_EQ(repainted.rowText(3).substr(0, 6), "Name? ");
             EXPECT_EQ(repainted.cell(1, 1).foreground, 34);
             EXPECT_EQ(repainted.cursorRow(), 3);
             EXPECT_EQ(repainted.cursorColumn(), 7);
             run.type("Al\ry");
             return run.finish();
         },
     .rows = {{1, "Press a key"}, {3, "Name? Al"}, {4, "Hello Al"}},
     .cursor = {5, 1}},
    {.name = "continued_in_the_background_then_brought_back",
     .drive =
         [](PtyRun& run) {
             EXPECT_TRUE(run.waitForFirstUpdate());
             run.signal(SIGTSTP);
             EXPECT_TRUE(run.waitUntilStopped());
             EXPECT_TRUE(run.shellTakesTerminal());
             run.signal(SIGCONT);  // as `bg` does: the terminal stays the shell's
             // Wanting the terminal back, the program stops again (SIGTTOU) at once.
             EXPECT_TRUE(run.waitUntilStopped());
             run.type("ls\r");
             EXPECT_TRUE(sameSettings(run.settingsNow(), run.settingsBefore()));
             EXPECT_TRUE(run.shellTakesTerminal());  // the shell reads the line itself
             const std::size_t mark = run.output().size();
             EXPECT_TRUE(run.shellGivesTerminalBack());
             run.signal(SIGCONT);  // as `fg` does: no key has come, yet the screen is back
             EXPECT_TRUE(run.waitFor("Press a key", mark));
             EXPECT_FALSE(sameSettings(run.settingsNow(), run.settingsBefore()));
             run.type("xJo\ry");
             return run.finish();
         },
     .rows = {{1, "Press a key"}, {3, "Name? Jo"}, {4, "Hello Jo"}},
     .cursor = {5, 1}},
    {.name = "started_in_the_background",
     .setup = {.program = greet, .startInBackground = true},
     .drive =
         [](PtyRun& run) {
             // Raw mode needs the terminal: the program stops before it draws anything.
             EXPECT_TRUE(run.waitUntilStopped());
             EXPECT_TRUE(sameSettings(run.settingsNow(), run.settingsBefore()));
             EXPECT_TRUE(run.shellGivesTerminalBack());
             run.signal(SIGCONT);  // as `fg` does
             EXPECT_TRUE(run.waitForFirstUpdate());
             EXPECT_THAT(run.output().substr(0, run.output().find("\x1b")), IsEmpty());
             run.type("xAl\ry");
             return run.finish();
         },
     .rows = {{1, "Press a key"}, {3, "Name? Al"}, {4, "Hello Al"}},
     .cursor = {5, 1}},
    {.name = "resized",
     .drive =
         [](PtyRun& run) {
             EXPECT_TRUE(run.waitForFirstUpdate());
             const std::size_t shrunk = run.output().size();
             run.resize(60, 20);
             EXPECT_TRUE(run.waitFor("60x20, needs 80x24", shrunk));
             run.type("x");  // kept until the screen can be seen
             const std::size_t grown = run.output().size();
             run.resize(80, 25);
             EXPECT_TRUE(run.waitFor("Name? ", grown));
             TestTerminal repainted;
             repainted.feed(std::string_view(run.output()).substr(grown));
             EXPECT_THAT(repainted.errors(), IsEmpty());
             EXPECT_EQ(repainted.rowText(1).substr(0, 12), "Press a key ");
             EXPECT_EQ(repainted.rowText(2), std::string(80, ' '));
             run.type("Bo\ry");
             return run.finish();
         },
     .rows = {{1, "Press a key"}, {3, "Name? Bo"}, {4, "Hello Bo"}},
     .cursor = {5, 1}},
    {.name = "fits_80x24",
     .setup = {.program = greet, .rows = 24, .columns = 80},
     .drive =
         [](PtyRun& run) {
             EXPECT_TRUE(run.waitForFirstUpdate());
             run.type("xAnn\ry");
             return run.finish();
         },
     .rows = {{1, "Press a key"}, {3, "Name? Ann"}, {4, "Hello Ann"}},
     .cursor = {5, 1}},
    {.name = "top_left_of_100x40",
     .setup = {.program = card, .rows = 40, .columns = 100},
     .drive =
         [](PtyRun& run) {
             EXPECT_TRUE(run.waitForFirstUpdate());
             run.type("xok\ry");
             return run.finish();
         },
     .rows = {{2, "         ╔════╗ ┌──┐ ░▒▓" + std::string(56, ' ') + std::string(20, ' ')},
              {6, "Typed: ok"},
              {7, "Got ok"}},
     .cursor = {8, 1}},
    {.name = "ascii_only_in_the_c_locale",
     .setup = {.program = card, .lang = "C"},
     .drive =
         [](PtyRun& run) {
             EXPECT_TRUE(run.waitForFirstUpdate());
             run.type("xCaf\xe9\ry");  // é in Latin-1
             return run.finish();
         },
     .rows = {{2, "         +====+ +--+ ###"},
              {3, "          QUIZ MENU  Migrane"},
              {6, "Typed: Cafe"},
              {7, "Got Cafe"}},
     .cursor = {8, 1},
     .check =
         [](const PtyRun& run, const TestTerminal&) {
             for (const char byte : run.output()) {
                 ASSERT_LT(static_cast<unsigned char>(byte), 128);
             }
         }},
    {.name = "no_colour",
     .setup = {.program = card, .noColour = true},
     .drive =
         [](PtyRun& run) {
             EXPECT_TRUE(run.waitForFirstUpdate());
             run.type("xok\ry");
             return run.finish();
         },
     .rows = {{3, "          QUIZ MENU  Migräne"}, {7, "Got ok"}},
     .cursor = {8, 1},
     .check = expectNoColour},
    tooSmall("too_narrow", 79, 24),
    tooSmall("too_low", 80, 23),
    {.name = "redirected_keys_used_up_at_a_key_wait",
     .setup = {.program = greet, .redirectedInput = "xAnn\n"},
     .drive = [](PtyRun& run) { return run.finish(); },
     .rows = {{3, "Name? Ann"}, {4, "Hello Ann"}},
     .cursor = {5, 1}},
    {.name = "redirected_keys_used_up_in_a_line_read",
     .setup = {.program = greet, .redirectedInput = "xAn"},
     .drive = [](PtyRun& run) { return run.finish(); },
     .status = exitStatus::fatalError,
     .rows = {{3, "Name? An"}, {4, "Input past end of file"}},
     .cursor = {5, 1},
     // On a terminal the screen tells it, and nothing more.
     .check = [](const PtyRun& run,
                 const TestTerminal&) { EXPECT_THAT(run.output(), Not(HasSubstr(": Input"))); }},
    {.name = "fatal_error_told_on_standard_error_beside_a_transcript",
     .setup = {.program = greet, .redirectedInput = "xAn", .outputToPipe = true},
     .drive = [](PtyRun& run) { return run.finish(); },
     .status = exitStatus::fatalError,
     .check =
         [](const PtyRun& run, const TestTerminal&) {
             EXPECT_EQ(run.output(),
                       std::string(program_invocation_short_name) + ": Input past end of file\r\n");
             EXPECT_THAT(run.transcript(), HasSubstr("Input past end of file in read a line\n"));
         }},
    plainText("dumb_terminal", "dumb"),
    // The plain text on the terminal tells a fatal error; standard error, the same terminal,
    // is not told it again.
    {.name = "fatal_error_told_once_in_plain_text",
     .setup = {.program = misplaceAfterKey, .term = "dumb"},
     .drive =
         [](PtyRun& run) {
             EXPECT_TRUE(run.waitFor(std::string(transcriptSeparator, 0, 80)));
             run.type("x");
             EXPECT_TRUE(run.waitFor("Hit any key to return to system"));
             return run.finish("z");
         },
     .status = exitStatus::fatalError,
     .check =
         [](const PtyRun& run, const TestTerminal&) {
             EXPECT_THAT(run.output(), HasSubstr("Illegal function call in set cursor position"));
             EXPECT_THAT(run.output(), Not(HasSubstr(": Illegal function call")));
         }},
    // Plain text has no grid to fit: any size will do.
    {.name = "plain_text_on_a_small_terminal",
     .setup = {.program = greet, .term = "dumb", .rows = 10, .columns = 40},
     .drive =
         [](PtyRun& run) {
             EXPECT_TRUE(run.waitFor("Press a key\r\n"));
             run.type("xBob\ry");
             return run.finish();
         },
     .check =
         [](const PtyRun& run, const TestTerminal&) {
             EXPECT_THAT(run.output(), HasSubstr("Name? Bob\r\nHello Bob\r\n"));
             EXPECT_THAT(run.output(), Not(HasSubstr("needs a terminal")));
         }},
    // The stop sequence's wait is announced in the transcript as every other wait is, before
    // its key is read from the terminal.
    {.name = "transcript_shows_the_stop_prompt_before_its_key",
     .setup = {.program = greet, .outputToPipe = true},
     .drive =
         [](PtyRun& run) {
             EXPECT_TRUE(run.waitForTranscript("Press a key\n"));
             run.type("x");
             EXPECT_TRUE(run.waitForTranscript("Name?\n"));
             run.type("Bo\x03");
             EXPECT_TRUE(
                 run.waitForTranscript("Name? Bo*Break*\nHit any key to return to system\n" +
                                       std::string(transcriptSeparator)));
             return run.finish("z");
         },
     .status = exitStatus::interrupted},
    {.name = "dumb_terminal_shows_an_answer_as_it_is_typed",
     .setup = {.program = greet, .term = "dumb"},
     .drive =
         [](PtyRun& run) {
             const std::string separator(transcriptSeparator, 0, 80);
             EXPECT_TRUE(run.waitFor("Press a key\r\n" + separator));
             run.type("x");
             EXPECT_TRUE(run.waitFor("Name?\r\n" + separator));
             const std::size_t mark = run.output().size();
             run.type("Bx");
             EXPECT_TRUE(run.waitFor("Bx", mark)) << "typed blind";
             run.type("\x7f\x1b[Do");          // Backspace, Left, an o over the B
             run.type(std::string(300, 'o'));  // past the longest line: beeps
             run.type("\ry");
             return run.finish();
         },
     .check =
         [](const PtyRun& run, const TestTerminal&) {
             const std::string separator(transcriptSeparator, 0, 80);
             // The 46 refused keys come in a burst, which rings the bell once in 100 ms.
             const std::string echoed = "Bx\b \bo" + std::string(254, 'o') + "\a";
             EXPECT_THAT(run.output(), HasSubstr(separator + "\r\n" + echoed));
             EXPECT_THAT(run.output(), HasSubstr("\a\r\nPress a key\r\n\r\nName? ooo"));
             EXPECT_LT(std::count(run.output().begin(), run.output().end(), '\a'), 46);
             EXPECT_THAT(run.output(), Not(HasSubstr("\x1b")));
         }},
    plainText("no_terminal_type", nullptr),
    plainText("empty_terminal_type", ""),
    {.name = "terminal_without_colours",
     .setup = {.program = card, .term = "vt100"},
     .drive =
         [](PtyRun& run) {
             EXPECT_TRUE(run.waitForFirstUpdate());
             run.type("xok\ry");
             return run.finish();
         },
     .rows = {{3, "          QUIZ MENU  Migräne"}, {7, "Got ok"}},
     .cursor = {8, 1},
     .check = expectNoColour},
    {.name = "terminal_erasing_in_its_own_colours",
     .setup = {.program = card, .term = "screen"},
     .drive =
         [](PtyRun& run) {
             EXPECT_TRUE(run.waitForFirstUpdate());
             run.type("xok\ry");
             return run.finish();
         },
     .rows = {{3, "          QUIZ MENU  Migräne"}, {7, "Got ok"}},
     .cursor = {8, 1},
     .erasing = TestTerminal::Erasing::InOwnColours,
     .check =
         [](const PtyRun&, const TestTerminal& terminal) {
             for (int row = 1; row < 8; ++row) {
                 for (int column = 1; column <= 80; ++column) {
                     const bool label = row == 3 && column >= 10 && column <= 20;
                     ASSERT_EQ(terminal.cell(row, column).background, label ? 47 : 40)
                         << row << "," << column;
                 }
             }
         }},
    {.name = "closed_input_is_input_at_its_end",
     .setup = {.program = greet, .closeInput = true},
     .drive = [](PtyRun& run) { return run.finish(); },
     .rows = {{1, "Press a key"}},
     .cursor = {2, 1}},
    {.name = "closed_input_beside_a_transcript",
     .setup = {.program = greet, .outputToPipe = true, .closeInput = true},
     .drive = [](PtyRun& run) { return run.finish(); },
     .check =
         [](const PtyRun& run, const TestTerminal&) {
             EXPECT_EQ(run.transcript(), "Press a key\n" + std::string(transcriptSeparator));
         }},
    {.name = "closed_output_is_a_write_error",
     .setup = {.program = greet, .closeOutput = true},
     .drive = [](PtyRun& run) { return run.finish(); },
     .status = exitStatus::fatalError,
     .check =
         [](const PtyRun& run, const TestTerminal&) {
             EXPECT_EQ(run.output(), std::string(program_invocation_short_name) +
                                         ": write error: Bad file descriptor\r\n");
         }},
    {.name = "full_output_is_a_write_error",
     .setup = {.program = greet, .redirectedInput = " q\n", .outputFile = "/dev/full"},
     .drive = [](PtyRun& run) { return run.finish(); },
     .status = exitStatus::fatalError,
     .check =
         [](const PtyRun& run, const TestTerminal&) {
             EXPECT_EQ(run.output(), std::string(program_invocation_short_name) +
                                         ": write error: No space left on device\r\n");
         }},
    {.name = "signals_ignored_at_the_start_stay_ignored",
     .setup = {.program = greet, .ignoredSignals = {SIGHUP, SIGINT, SIGQUIT}},
     .drive =
         [](PtyRun& run) {
             EXPECT_TRUE(run.waitForFirstUpdate());
             for (const int signal : {SIGHUP, SIGINT, SIGQUIT}) run.signal(signal);
             run.type("xAl\ry");
             return run.finish();
         },
     .rows = {{3, "Name? Al"}, {4, "Hello Al"}},
     .cursor = {5, 1}},
    {.name = "transcript_reader_goes_away",
     .setup = {.program = greet, .outputToPipe = true},
     .drive =
         [](PtyRun& run) {
             EXPECT_TRUE(run.waitForTranscript("Press a key\n"));
             // Raw keys, but what others write on the terminal keeps its line ends.
             EXPECT_EQ(run.settingsNow().c_lflag & (ECHO | ICANON), 0u);
             EXPECT_NE(run.settingsNow().c_oflag & OPOST, 0u);
             run.closeTranscript();
             run.type("x");
             return run.finish();
         },
     .status = 128 + SIGPIPE},
};

class RunOnTerminal : public ::testing::TestWithParam<RunCase> {};

TEST_P(RunOnTerminal, GivesTheTerminalBackAsItWas) {
    const RunCase& c = GetParam();
    PtyRun run(c.setup);
    EXPECT_EQ(c.drive(run), c.status);

    TestTerminal terminal(c.setup.rows, c.setup.columns, c.erasing);
    terminal.feed(run.output());
    EXPECT_THAT(terminal.errors(), IsEmpty());
    for (const auto& [row, begins] : c.rows) {
        EXPECT_EQ(terminal.rowText(row).substr(0, begins.size()), begins) << "row " << row;
    }
    if (c.cursor.first != 0) {
        EXPECT_EQ(terminal.cursorRow(), c.cursor.first);
        EXPECT_EQ(terminal.cursorColumn(), c.cursor.second);
        for (int row = c.cursor.first; row <= terminal.rows(); ++row) {
            for (int column = 1; column <= terminal.columns(); ++column) {
                ASSERT_EQ(terminal.cell(row, column).background, 49) << row << "," << column;
            }
        }
    }
    if (c.check) c.check(run, terminal);
    if (!c.settingsComeBack) return;
    EXPECT_TRUE(sameSettings(run.settingsNow(), run.settingsBefore()));
    EXPECT_TRUE(terminal.autowrap());
    EXPECT_TRUE(terminal.cursorVisible());
    EXPECT_TRUE(terminal.attributesReset());
    EXPECT_FALSE(terminal.synchronizing());
    EXPECT_EQ(terminal.cursorStyle(), 0);
    EXPECT_EQ(terminal.consoleCursor(), 0);
}

INSTANTIATE_TEST_SUITE_P(Terminal, RunOnTerminal, ::testing::ValuesIn(runCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(RunOnTerminalTranscript, RedirectedAnswersGiveAReadableTranscript) {
    const struct {
        const char* lang;
        const char* frame;
    } cases[] = {{"C.UTF-8", "╔════╗ ┌──┐ ░▒▓"}, {"C", "+====+ +--+ ###"}};
    for (const auto& c : cases) {
        PtyRun run(
            {.program = card, .lang = c.lang, .redirectedInput = "xyes\nz", .outputToPipe = true});
        EXPECT_EQ(run.finish(), exitStatus::normal);
        const std::string separator(transcriptSeparator);
        const std::string top = "\n         " + std::string(c.frame) + "\n";
        const std::string label = std::string_view(c.lang) == "C"
                                      ? "          QUIZ MENU  Migrane\n"
                                      : "          QUIZ MENU  Migräne\n";
        const std::string card = top + label + "         bold\n";
        EXPECT_EQ(run.transcript(), card + separator + card + "\nTyped:\n" + separator + card +
                                        "\nTyped: yes\nGot yes\n" + separator)
            << c.lang;
        EXPECT_THAT(run.output(), IsEmpty());  // nothing on the terminal
    }
}

// What the program has used so far: CPU time in clock ticks and wake-ups (context switches).
struct Work {
    long ticks = -1;
    long wakeUps = -1;
};

Work workOf(pid_t pid) {
    Work work;
    std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
    std::string field;
    std::getline(stat, field, ')');  // past the name, which may hold blanks
    std::vector<std::string> fields;
    while (stat >> field) fields.push_back(field);
    // After the name: state is field 3, utime 14 and stime 15 of the whole line.
    if (fields.size() > 12) work.ticks = std::stol(fields[11]) + std::stol(fields[12]);
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    long switches = 0;
    for (std::string line; std::getline(status, line);) {
        if (line.find("ctxt_switches:") != std::string::npos) {
            switches += std::stol(line.substr(line.find(':') + 1));
        }
    }
    work.wakeUps = switches;
    return work;
}

// A program that waits for a key does nothing until one comes, however many resizes and
// continues came before, at a key wait and in a line read alike.
TEST(RunOnTerminalAtRest, NoWorkAfterABurstOfSignals) {
    PtyRun run({.program = greet});
    ASSERT_TRUE(run.waitForFirstUpdate());
    const auto burst = [&run] {
        for (int i = 0; i < 10; ++i) {
            run.resize(80 + i % 3, 25 + i % 2);
            run.signal(SIGCONT);
        }
        run.resize(80, 25);
    };
    for (const char* wait : {"a key wait", "a line read"}) {
        burst();
        run.readUntilQuiet(300ms);  // the last redraw is out
        const Work before = workOf(run.programId());
        std::this_thread::sleep_for(1s);
        const Work after = workOf(run.programId());
        EXPECT_GE(before.ticks, 0);
        EXPECT_EQ(after.ticks, before.ticks) << wait << ": CPU time at rest";
        EXPECT_EQ(after.wakeUps, before.wakeUps) << wait << ": woken at rest";
        run.type("x");
        EXPECT_TRUE(run.waitFor("Name? "));
    }
    run.type("Al\ry");
    EXPECT_EQ(run.finish(), 0);
}

constexpr const char* styleQuery = "\x1bP$q q\x1b\\\x1b[c";

// The cursor's style goes back as the terminal reported it at the start; keys typed while the
// answers come are kept, in order.
TEST(RunOnTerminalCursorStyle, TheStyleReportedAtTheStartComesBack) {
    const struct {
        const char* name;
        const char* answer;
        bool keysInTheAnswer;
        int style;
    } cases[] = {
        {"a bar, as xterm reports it", "\x1bP1$r6 q\x1b\\\x1b[?64;1;2c", false, 6},
        {"a request it does not know", "\x1bP0$r\x1b\\\x1b[?64;1;2c", false, 0},
        {"the attributes alone, as tmux and st", "\x1b[?62;22c", false, 0},
        {"keys typed among the answers", "x\x1bP1$r2 q\x1b\\Al\x1b[?64c\ry", true, 2},
    };
    for (const auto& c : cases) {
        PtyRun run({.program = greet, .answer = c.answer});
        if (!c.keysInTheAnswer) {
            EXPECT_TRUE(run.waitForFirstUpdate()) << c.name;
            run.type("xAl\ry");
        }
        EXPECT_EQ(run.finish(), 0) << c.name;
        TestTerminal terminal;
        terminal.feed(run.output());
        EXPECT_THAT(terminal.errors(), IsEmpty()) << c.name;
        EXPECT_EQ(terminal.rowText(4).substr(0, 9), "Hello Al ") << c.name;
        EXPECT_EQ(terminal.cursorStyle(), c.style) << c.name;
        EXPECT_EQ(terminal.bells(), 0) << c.name;
    }
}

// The question goes only where the entry declares DECSCUSR and the keyboard's terminal is the
// one drawn on, so that someone reads the answers.
TEST(RunOnTerminalCursorStyle, AskedOnlyWhereTheAnswersAreRead) {
    const struct {
        const char* name;
        screenkit::Setup setup;
        bool asked;
    } cases[] = {
        {"xterm", {.program = greet}, true},
        {"tmux", {.program = greet, .term = "tmux-256color"}, true},
        {"linux: its own cursor sequences", {.program = greet, .term = "linux-16color"}, false},
        {"screen: no Ss", {.program = greet, .term = "screen"}, false},
        {"dumb: plain text", {.program = greet, .term = "dumb"}, false},
        {"redirected keys", {.program = greet, .redirectedInput = "xAl\ny"}, false},
        {"a transcript", {.program = greet, .outputToPipe = true}, false},
    };
    for (const auto& c : cases) {
        PtyRun run(c.setup);
        if (!c.setup.redirectedInput) {
            EXPECT_TRUE(c.setup.outputToPipe ? run.waitForTranscript("Press a key")
                                             : run.waitFor("Press a key"))
                << c.name;
            run.type("xAl\ry");
        }
        EXPECT_EQ(run.finish(), 0) << c.name;
        const bool asked = run.output().find(styleQuery) != std::string::npos;
        EXPECT_EQ(asked, c.asked) << c.name;
        EXPECT_EQ(run.transcript().find("\x1b"), std::string::npos) << c.name;
    }
}

// A terminal that answers late: the answers are recognised wherever they come and dropped,
// never taken as keys; answers still on their way at the end are read, not left for the shell.
TEST(RunOnTerminalCursorStyle, LateAnswersAreDroppedAndTheLastOnesDrained) {
    const std::string answers = "\x1bP1$r6 q\x1b\\\x1b[?64;1;2c";
    {
        PtyRun run({.program = greet, .answer = nullptr});
        EXPECT_TRUE(run.waitForFirstUpdate());
        run.type("xB");
        EXPECT_TRUE(run.waitFor("B"));
        run.type(answers + "o\ry");
        EXPECT_EQ(run.finish(), 0);
        TestTerminal terminal;
        terminal.feed(run.output());
        EXPECT_EQ(terminal.rowText(4).substr(0, 9), "Hello Bo ");
        EXPECT_EQ(terminal.bells(), 0);
        EXPECT_EQ(terminal.cursorStyle(), 0) << "a report after the wait is not used";
    }
    {
        // The report comes late, during the run; the attributes only at the end.
        PtyRun run({.program = greet, .answer = nullptr});
        const int terminal = open(ptsname(run.terminal()), O_RDWR | O_NOCTTY);
        ASSERT_GE(terminal, 0);
        EXPECT_TRUE(run.waitForFirstUpdate());
        run.type("x\x1bP1$r6 q\x1b\\Bo\r");
        EXPECT_TRUE(run.waitFor("Hello Bo"));
        run.type("y");
        EXPECT_TRUE(run.waitFor("\x1b[?7h"));  // the hand-back: the program is at its end
        run.type("\x1b[?64;1;2c");
        EXPECT_TRUE(run.endsWithin(patience));
        int left = -1;
        EXPECT_EQ(ioctl(terminal, FIONREAD, &left), 0);
        EXPECT_EQ(left, 0) << "answers left for the shell";
        close(terminal);  // the far side sees the terminal closed once the shell has gone
        EXPECT_EQ(run.finish(), 0);
    }
}

// A terminal that never answers the query: after the wait, bytes that begin like an answer
// but cannot be one are keys (Alt+Shift+P sends ESC P).
TEST(RunOnTerminalCursorStyle, ATerminalThatNeverAnswersCostsNoKey) {
    PtyRun run({.program = greet, .answer = nullptr});
    EXPECT_TRUE(run.waitForFirstUpdate());
    run.type("\x1bP");
    std::this_thread::sleep_for(50ms);
    run.type("x");
    EXPECT_TRUE(run.waitFor("Name?"));
    run.type(
        "\x1bP\x1b[?6x\x15"
        "Bo\ry");  // Ctrl+U clears what the sequences typed
    EXPECT_EQ(run.finish(), 0);
    TestTerminal shown;
    shown.feed(run.output());
    EXPECT_EQ(shown.rowText(4).substr(0, 9), "Hello Bo ");
}

// The question goes out only where its answers come back to the program: with the keyboard on
// one terminal and the output on another, nothing asks.
TEST(RunOnTerminalCursorStyle, NotAskedWithTheKeyboardOnAnotherTerminal) {
    PtyRun run({.program = greet, .keyboardOnAnotherTerminal = true});
    EXPECT_TRUE(run.waitFor("Press a key"));
    run.typeOnKeyboard("xAl\ry");
    EXPECT_EQ(run.finish(), 0);
    EXPECT_THAT(run.output(), HasSubstr("Hello Al"));
    EXPECT_THAT(run.output(), Not(HasSubstr(styleQuery)));
}

// Any mix of stops, continues from outside (`bg`, kill -CONT) and `fg` leaves the program in
// raw mode in the foreground with its screen drawn anew. A shell's `fg` sends no SIGCONT to a
// job it believes is running: a program continued in the background must stop again when it
// wants the terminal.
TEST(RunOnTerminalJobControl, EndsRawAndRedrawnAfterAnyMixOfStopsAndContinues) {
    // S: stopped (SIGTSTP), the shell takes the terminal; C: SIGCONT from outside, the terminal
    // stays the shell's; F: `fg`.
    for (const std::string_view steps : {"SF", "SCF", "SCCF", "SCSF", "SFSCF", "CSCF"}) {
        PtyRun run({.program = greet});
        ASSERT_TRUE(run.waitForFirstUpdate());
        for (const char step : steps) {
            if (step == 'S') run.stop();
            if (step == 'C') {
                const bool wasStopped = run.stopped();
                run.signal(SIGCONT);
                // Continued while the shell has the terminal, it stops again before it draws.
                if (wasStopped) {
                    EXPECT_TRUE(run.waitUntilStopped()) << steps;
                }
            }
            if (step != 'F') continue;
            const std::size_t mark = run.output().size();
            run.bringToForeground();
            EXPECT_TRUE(run.waitFor("Press a key", mark)) << steps << ": not redrawn";
            EXPECT_FALSE(sameSettings(run.settingsNow(), run.settingsBefore()))
                << steps << ": not raw";
        }
        run.type("xJo\ry");
        EXPECT_EQ(run.finish(), 0) << steps;
        TestTerminal terminal;
        terminal.feed(run.output());
        EXPECT_EQ(terminal.rowText(4).substr(0, 8), "Hello Jo") << steps;
        EXPECT_TRUE(sameSettings(run.settingsNow(), run.settingsBefore())) << steps;
    }
}

// The hand-back of an ending signal goes out without blocking, on the file description the
// shell shares: the shell gets it back blocking, as it was.
TEST(RunOnTerminalSignals, TheTerminalIsNotLeftNonBlocking) {
    PtyRun run({.program = greet});
    ASSERT_TRUE(run.waitForFirstUpdate());
    run.signal(SIGTERM);
    EXPECT_EQ(run.finish(), 128 + SIGTERM);
    EXPECT_THAT(run.output(), HasSubstr("\x1b[?7h"));
    EXPECT_THAT(run.output(), Not(HasSubstr("[left non-blocking]")));
}

// The file status flags of a process's descriptor, as /proc shows them.
int descriptorFlags(pid_t process, int fd) {
    std::ifstream info("/proc/" + std::to_string(process) + "/fdinfo/" + std::to_string(fd));
    for (std::string line; std::getline(info, line);) {
        if (line.starts_with("flags:")) return std::stoi(line.substr(6), nullptr, 8);
    }
    ADD_FAILURE() << "no flags for descriptor " << fd;
    return 0;
}

// A key wait is a read that the program's signals end by making the file description
// non-blocking for a moment. The shell shares that description: it is blocking again once the
// signal is seen, and while the program is stopped, even by a stop that lands right behind an
// ending signal (whose number comes first, so that its handler runs first).
TEST(RunOnTerminalSignals, SignalsAtAKeyWaitLeaveTheTerminalBlocking) {
    const auto blocking = [](const PtyRun& run) {
        return (descriptorFlags(run.programId(), STDIN_FILENO) & O_NONBLOCK) == 0;
    };
    {
        PtyRun run({.program = greet});
        ASSERT_TRUE(run.waitForFirstUpdate());
        run.resize(81, 25);
        run.signal(SIGCONT);
        run.readUntilQuiet(100ms);
        EXPECT_TRUE(blocking(run)) << "at a key wait";
        run.type("xJo\ry");
        EXPECT_EQ(run.finish(), 0);
    }
    for (int round = 0; round < 10; ++round) {
        PtyRun run({.program = greet});
        ASSERT_TRUE(run.waitForFirstUpdate());
        run.readUntilQuiet(20ms);
        run.signal(SIGTERM);
        run.signal(SIGTSTP);
        if (run.waitUntilStoppedOrEnded()) {
            EXPECT_TRUE(blocking(run)) << "stopped, round " << round;
            run.bringToForeground();
        }
        EXPECT_EQ(run.finish(), 128 + SIGTERM);
    }
}

// A signal noted while the program was busy ends the next key wait before it begins.
TEST(TerminalKeysOfASession, ASignalNotedBeforeTheWaitEndsIt) {
    for (const int signal : {SIGWINCH, SIGTERM}) {
        int master = -1;
        int keyboard = -1;
        ASSERT_EQ(openpty(&master, &keyboard, nullptr, nullptr, nullptr), 0);
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            alarm(10);  // a wait that the signal did not end ends the child here
            TerminalSession session(keyboard, keyboard);
            TerminalKeys keys(keyboard, true, session.wakeFd(), session.endingFd());
            raise(signal);
            if (keys.readKeyUntilWoken()) _exit(1);  // only an ending signal gets past the wait
            _exit(session.takeEvents().resized ? 0 : 2);
        }
        int status = 0;
        waitpid(child, &status, 0);
        const int expected = signal == SIGTERM ? 128 + SIGTERM : 0;
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == expected)
            << strsignal(signal) << ": status " << status;
        close(master);
        close(keyboard);
    }
}

// A paste into an answer past its longest line rings the bell once, not once a refused key.
TEST(RunOnTerminalBell, APasteOfRefusedKeysRingsOnce) {
    PtyRun run({.program = greet});
    ASSERT_TRUE(run.waitForFirstUpdate());
    run.type("x");
    EXPECT_TRUE(run.waitFor("Name?"));
    run.type(std::string(1000, 'o'));
    run.type("\ry");
    EXPECT_EQ(run.finish(), 0);
    TestTerminal terminal;
    terminal.feed(run.output());
    EXPECT_GE(terminal.bells(), 1);
    EXPECT_LE(terminal.bells(), 3) << "745 keys refused";
}

// A transcript on a terminal shows the keys typed on that terminal as they come, and beeps for
// those refused; keys from a pipe show only in the screens, and never beep.
TEST(RunOnTerminalTranscript, OnlyTypedKeysAreEchoedAndBeepedFor) {
    const std::string keys = "xBo" + std::string(300, 'o') + "\ry";
    const std::string separator(transcriptSeparator, 0, 80);
    for (const bool typed : {true, false}) {
        PtyRun run(
            {.program = greet, .term = "dumb", .redirectedInput = typed ? nullptr : keys.c_str()});
        if (typed) {
            EXPECT_TRUE(run.waitFor("Press a key"));
            run.type("x");
            EXPECT_TRUE(run.waitFor("Name?"));
            run.type(keys.substr(1));
        }
        EXPECT_EQ(run.finish(), 0);
        const bool echoed = run.output().find(separator + "\r\nBooo") != std::string::npos;
        const bool beeped = run.output().find('\a') != std::string::npos;
        EXPECT_EQ(echoed, typed) << (typed ? "typed" : "from a pipe");
        EXPECT_EQ(beeped, typed) << (typed ? "typed" : "from a pipe");
        EXPECT_THAT(run.output(), HasSubstr("Hello Booo"));
    }
}

// A terminal stopped by XOFF takes nothing, and the write of an update waits for it; SIGTERM
// still ends the program, with its settings given back.
TEST(RunOnTerminalSignals, TermEndsAWriteToAStoppedTerminal) {
    PtyRun run({.program = greet});
    ASSERT_TRUE(run.waitForFirstUpdate());
    const int terminal = open(ptsname(run.terminal()), O_RDWR | O_NOCTTY);
    ASSERT_GE(terminal, 0);
    ASSERT_EQ(tcflow(terminal, TCOOFF), 0);
    run.type("x");  // the line read's update waits for the terminal
    EXPECT_TRUE(run.waitUntilInSystemCall(SYS_write));
    run.signal(SIGTERM);
    EXPECT_TRUE(run.endsWithin(patience));
    EXPECT_TRUE(sameSettings(run.settingsNow(), run.settingsBefore()));
    tcflow(terminal, TCOON);
    close(terminal);
    EXPECT_EQ(run.finish(), 128 + SIGTERM);
}

// An ending signal that cuts a write short: the hand-back goes out after the part written, led
// by CAN, which ends a sequence the terminal may be inside, and where the update opened a
// synchronized update, by its end, which CAN does not close.
TEST(TerminalSession, AHandBackAfterACutWriteBeginsWithCancelAndEndsTheFrame) {
    for (const bool framed : {false, true}) {
        int pipeEnds[2];
        ASSERT_EQ(pipe(pipeEnds), 0);
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            close(pipeEnds[0]);
            const int noKeyboard = open("/dev/null", O_RDONLY);
            TerminalSession session(noKeyboard, pipeEnds[1]);
            session.setHandBack("back");
            // More than the pipe holds.
            session.send((framed ? "\x1b[?2026h" : "") + std::string(1 << 20, 'u'));
            _exit(97);
        }
        close(pipeEnds[1]);
        const auto deadline = Clock::now() + patience;
        for (long current = -1; current != SYS_write && Clock::now() < deadline;) {
            std::ifstream("/proc/" + std::to_string(child) + "/syscall") >> current;
        }
        kill(child, SIGTERM);
        std::string received;
        char bytes[65536];
        ssize_t count = 0;
        while ((count = read(pipeEnds[0], bytes, sizeof bytes)) > 0) {
            received.append(bytes, static_cast<std::size_t>(count));
        }
        close(pipeEnds[0]);
        int status = 0;
        waitpid(child, &status, 0);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 128 + SIGTERM);
        const std::string handBack = framed ? "\x18\x1b[?2026l"
                                              "back"
                                            : "\x18"
                                              "back";
        ASSERT_GT(received.size(), handBack.size());
        EXPECT_LT(received.size(), (1u << 20) + handBack.size());
        EXPECT_EQ(received.substr(received.size() - handBack.size()), handBack) << framed;
    }
}

// The descriptors the session opens never take the place of a closed standard one.
TEST(TerminalSession, ItsDescriptorsStayAboveTheStandardOnes) {
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        const int noKeyboard = open("/dev/null", O_RDONLY);
        const int output = open("/dev/null", O_WRONLY);
        for (const int fd : {STDIN_FILENO, STDOUT_FILENO, STDERR_FILENO}) close(fd);
        TerminalSession session(noKeyboard, output);
        _exit(session.wakeFd() > STDERR_FILENO && session.endingFd() > STDERR_FILENO ? 0 : 1);
    }
    int status = 0;
    waitpid(child, &status, 0);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
}

// A pseudo-terminal in raw mode whose far side the test types on.
class TerminalKeysTest : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_EQ(openpty(&master, &keyboard, nullptr, nullptr, nullptr), 0);
        termios raw{};
        tcgetattr(keyboard, &raw);
        cfmakeraw(&raw);
        tcsetattr(keyboard, TCSANOW, &raw);
        ASSERT_EQ(pipe(wake), 0);
    }
    void TearDown() override {
        if (master >= 0) close(master);
        close(keyboard);
        close(wake[0]);
        close(wake[1]);
    }
    void type(std::string_view bytes) {
        ASSERT_EQ(write(master, bytes.data(), bytes.size()), static_cast<ssize_t>(bytes.size()));
    }

    int master = -1;
    int keyboard = -1;
    int wake[2] = {-1, -1};
};

TEST_F(TerminalKeysTest, KeysArriveWholeAndALoneEscNeedsNoMoreBytes) {
    struct Typed {
        std::string bytes;
        std::vector<Key> keys;
    };
    const Typed typed[] = {
        {"\x1b[Aq", {Key::named(KeyName::Up), Key::character('q')}},
        {"\x1b", {Key::character(keycode::escape)}},
        {"\xc3\xa9\r", {Key::character(130), Key::character(keycode::enter)}},
        {"\x03", {Key::character(keycode::ctrlC)}},
    };
    TerminalKeys keys(keyboard, true, wake[0]);
    for (const Typed& t : typed) {
        type(t.bytes);
        for (const Key& expected : t.keys) {
            const Key key = keys.readKey();
            EXPECT_EQ(key.name, expected.name) << ::testing::PrintToString(t.bytes);
            EXPECT_EQ(key.code, expected.code) << ::testing::PrintToString(t.bytes);
        }
    }
}

// During the start's wait an Esc at the end of a read waits for the next read: an answer that
// a read splits after its Esc is still taken as an answer, not as keys.
TEST_F(TerminalKeysTest, DuringTheStartsWaitAnAnswerSplitAfterItsEscIsStillAnAnswer) {
    TerminalKeys keys(keyboard, true, wake[0]);
    type("\x1b");
    std::thread rest([this] {
        std::this_thread::sleep_for(50ms);
        type("P1$r2 q\x1b\\\x1b[?62c");
    });
    keys.awaitReplies(patience);
    rest.join();
    EXPECT_EQ(keys.cursorStyle(), 2);
    type("q");
    EXPECT_EQ(keys.readKey(), Key::character('q'));
}

// A terminal that has answered nothing by the end may never answer: what is typed then is the
// shell's, and the end does not wait for it.
TEST_F(TerminalKeysTest, NoDrainAtTheEndWhereTheTerminalNeverAnswered) {
    TerminalKeys keys(keyboard, true, wake[0]);
    keys.awaitReplies(10ms);
    type("ls\r");
    keys.drainReplies(patience);
    ASSERT_EQ(write(wake[1], "w", 1), 1);
    EXPECT_EQ(keys.readKeyUntilWoken(), Key::character('l')) << "the typed keys were drained";
}

TEST_F(TerminalKeysTest, AWakeEndsTheWaitAndTheKeysStayForLater) {
    TerminalKeys keys(keyboard, true, wake[0]);
    ASSERT_EQ(write(wake[1], "w", 1), 1);
    EXPECT_EQ(keys.readKeyUntilWoken(), std::nullopt);
    keys.waitForWake();  // still readable: nobody took the byte
    type("q");
    EXPECT_EQ(keys.readKey(), Key::character('q')) << "a wait that no wake ends";
    type("\x1b[");  // half a sequence while the wake stands
    EXPECT_EQ(keys.readKeyUntilWoken(), std::nullopt);
    type("B");
    EXPECT_EQ(keys.readKeyUntilWoken(), Key::named(KeyName::Down));
}

TEST_F(TerminalKeysTest, TerminalGoneEndsTheProgram) {
    for (const bool waitingForKeys : {true, false}) {
        TerminalKeys keys(keyboard, true, wake[0]);
        if (waitingForKeys) {
            type("a");
            EXPECT_EQ(keys.readKeyUntilWoken(), Key::character('a'));
        }
        close(master);
        master = -1;
        try {
            if (waitingForKeys) {
                keys.readKeyUntilWoken();
            } else {
                keys.waitForWake();
            }
            ADD_FAILURE() << "a key or a wake from a closed terminal";
        } catch (const ProgramEnded& ended) {
            EXPECT_EQ(ended.status, terminalGoneStatus);
        }
        close(keyboard);
        ASSERT_EQ(openpty(&master, &keyboard, nullptr, nullptr, nullptr), 0);
    }
}

TEST_F(TerminalKeysTest, OnlyTheTimeSpentWaitingCountsTowardsTheEscapeTimeout) {
    TerminalKeys keys(keyboard, true, wake[0]);
    type("q\x1b");
    EXPECT_EQ(keys.readKey(), Key::character('q'));
    // The program is busy for longer than the timeout while the rest of the sequence comes.
    std::this_thread::sleep_for(KeyDecoder::escapeTimeout * 3);
    type("[A");
    EXPECT_EQ(keys.readKey(), Key::named(KeyName::Up));
}

// The locale's character set as the environment names it, with the first of LC_ALL, LC_CTYPE
// and LANG that is set and not empty deciding.
TEST(Locale, Utf8OnlyWhereTheDecidingVariableNamesIt) {
    const struct {
        const char* lcAll;
        const char* lcCtype;
        const char* lang;
        bool utf8;
    } cases[] = {
        {nullptr, nullptr, "C.UTF-8", true},     {nullptr, nullptr, "en_US.UTF-8", true},
        {nullptr, nullptr, "en_US.utf8", true},  {nullptr, nullptr, "de_DE.Utf-8@euro", true},
        {nullptr, nullptr, "C", false},          {nullptr, nullptr, "POSIX", false},
        {nullptr, nullptr, "en_US", false},      {nullptr, nullptr, "en_US.ISO-8859-1", false},
        {nullptr, nullptr, "de_DE@euro", false}, {nullptr, nullptr, "en_US.UTF-16", false},
        {nullptr, nullptr, nullptr, false},      {"C", nullptr, "en_US.UTF-8", false},
        {"", nullptr, "en_US.UTF-8", true},      {nullptr, "C.UTF-8", "C", true},
        {nullptr, "POSIX", "C.UTF-8", false},    {"", "", "C.UTF-8", true},
        {"en_GB.UTF-8", "C", "C", true},
    };
    const char* const names[] = {"LC_ALL", "LC_CTYPE", "LANG"};
    std::vector<std::optional<std::string>> saved;
    for (const char* name : names) {
        const char* value = std::getenv(name);
        saved.push_back(value ? std::optional<std::string>(value) : std::nullopt);
    }
    for (const auto& c : cases) {
        const char* const values[] = {c.lcAll, c.lcCtype, c.lang};
        std::string shown;
        for (std::size_t i = 0; i < std::size(names); ++i) {
            if (values[i]) {
                setenv(names[i], values[i], 1);
                shown += std::string(names[i]) + "=\"" + values[i] + "\" ";
            } else {
                unsetenv(names[i]);
            }
        }
        EXPECT_EQ(localeIsUtf8(), c.utf8) << shown;
    }
    for (std::size_t i = 0; i < std::size(names); ++i) {
        if (saved[i]) {
            setenv(names[i], saved[i]->c_str(), 1);
        } else {
            unsetenv(names[i]);
        }
    }
}

// Output that takes only part of an update at a time, and sometimes nothing (a full pipe that
// does not block), still gets every byte, in order.
TEST(TerminalSession, SendGetsEveryByteThroughPartialWritesAndAFullPipe) {
    int pipeEnds[2];
    ASSERT_EQ(pipe(pipeEnds), 0);
    fcntl(pipeEnds[1], F_SETFL, fcntl(pipeEnds[1], F_GETFL) | O_NONBLOCK);
    const int noKeyboard = open("/dev/null", O_RDONLY);
    std::string update;
    for (int i = 0; update.size() < 1'000'000; ++i) update += std::to_string(i) + ' ';

    std::string received;
    std::thread reader([&received, from = pipeEnds[0]] {
        char bytes[4000];
        ssize_t count = 0;
        while ((count = read(from, bytes, sizeof bytes)) > 0) {
            received.append(bytes, static_cast<std::size_t>(count));
        }
    });
    {
        TerminalSession session(noKeyboard, pipeEnds[1]);
        session.send(update);
        session.send("the end");
        EXPECT_TRUE(session.working());
    }
    close(pipeEnds[1]);
    reader.join();
    close(pipeEnds[0]);
    close(noKeyboard);
    EXPECT_TRUE(received == update + "the end") << received.size() << " bytes received";
}

// The hand-back put aside for the signals is sent once the program sees the signal; what is
// longer than its room is cut.
TEST(TerminalSession, TheHandBackIsCutToItsRoom) {
    for (const std::size_t length :
         {TerminalSession::handBackLimit - 1, TerminalSession::handBackLimit,
          TerminalSession::handBackLimit + 44}) {
        std::string handBack;
        for (std::size_t i = 0; i < length; ++i) handBack += static_cast<char>('a' + i % 26);
        int pipeEnds[2];
        ASSERT_EQ(pipe(pipeEnds), 0);
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            const int noKeyboard = open("/dev/null", O_RDONLY);
            TerminalSession session(noKeyboard, pipeEnds[1]);
            session.setHandBack(handBack);
            raise(SIGTERM);
            session.takeEvents();
            _exit(97);
        }
        close(pipeEnds[1]);
        std::string received;
        char bytes[512];
        ssize_t count = 0;
        while ((count = read(pipeEnds[0], bytes, sizeof bytes)) > 0) {
            received.append(bytes, static_cast<std::size_t>(count));
        }
        close(pipeEnds[0]);
        int status = 0;
        waitpid(child, &status, 0);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 128 + SIGTERM) << length;
        EXPECT_EQ(received, handBack.substr(0, TerminalSession::handBackLimit)) << length;
    }
}

}  // namespace
}  // namespace screenkit
