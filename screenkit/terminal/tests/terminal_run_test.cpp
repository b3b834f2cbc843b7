// Programs run through runOnTerminal on a pseudo-terminal, driven as a user would drive them,
// and the key source read from one. Every wait polls with a generous deadline.

#include <fcntl.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <pty.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <cstring>
#include <functional>
#include <optional>
#include <stdexcept>

#include "screenkit/console.h"
#include "screenkit/terminal/key_sources.h"
#include "screenkit/terminal/run_on_terminal.h"
#include "test_terminal.h"

namespace screenkit {
namespace {

using namespace std::chrono_literals;
using ::testing::HasSubstr;
using ::testing::IsEmpty;
using ::testing::Not;
using testing::TestTerminal;
using Clock = std::chrono::steady_clock;

// Upper bound on every wait in this file. Polls return as soon as output arrives, so a passing run
// never waits this long.
constexpr auto patience = 10s;

// Compares the flags, the control characters and the speeds field by field, rather than the whole
// struct byte by byte.
bool sameSettings(const termios& a, const termios& b) {
    return a.c_iflag == b.c_iflag && a.c_oflag == b.c_oflag && a.c_cflag == b.c_cflag &&
           a.c_lflag == b.c_lflag && std::memcmp(a.c_cc, b.c_cc, sizeof a.c_cc) == 0 &&
           cfgetispeed(&a) == cfgetispeed(&b) && cfgetospeed(&a) == cfgetospeed(&b);
}

// A program run through runOnTerminal in a child process whose terminal is a pseudo-terminal of
// 80x25; the keyboard is the terminal, or a pipe holding `redirectedInput`.
class PtyRun {
  public:
    // The go pipe holds the child until the parent has made the master non-blocking and saved its
    // settings, so settingsBefore_ is read before runOnTerminal can change them. With redirected
    // input, the pipe replaces standard input and the pseudo-terminal stays the output.
    PtyRun(Program program, const char* term, const std::optional<std::string>& redirectedInput) {
        int go[2];
        int input[2] = {-1, -1};
        if (pipe(go) != 0 || (redirectedInput && pipe(input) != 0))
            throw std::runtime_error("pipe");
        winsize size{};
        size.ws_row = 25;
        size.ws_col = 80;
        // The child gets a new 80x25 pseudo-terminal as its controlling terminal and standard
        // streams. The parent keeps the master side.
        pid_ = forkpty(&master_, nullptr, nullptr, &size);
        if (pid_ < 0) throw std::runtime_error("forkpty");
        if (pid_ == 0) {
            close(go[1]);
            char byte;
            // If the parent closes go without writing, the child exits with 97 and never runs the
            // program.
            if (read(go[0], &byte, 1) != 1) _exit(97);
            if (redirectedInput) {
                dup2(input[0], STDIN_FILENO);
                close(input[0]);
                close(input[1]);
            }
            setenv("TERM", term, 1);
            setenv("LANG", "C.UTF-8", 1);
            // 98 means runOnTerminal never returned. 99 means an exception escaped it, which is
            // what the exception_escapes case expects.
            int status = 98;
            try {
                status = runOnTerminal(program);
            } catch (...) {
                status = 99;
            }
            // _exit skips the atexit handlers and static destructors that the child inherited from
            // the test process.
            _exit(status);
        }
        close(go[0]);
        // Non-blocking means a read after poll cannot hang. pump treats EAGAIN as "still open".
        fcntl(master_, F_SETFL, fcntl(master_, F_GETFL) | O_NONBLOCK);
        tcgetattr(master_, &settingsBefore_);
        if (write(go[1], "g", 1) != 1) ADD_FAILURE() << "child not started";
        close(go[1]);
        if (redirectedInput) {
            close(input[0]);
            if (write(input[1], redirectedInput->data(), redirectedInput->size()) !=
                static_cast<ssize_t>(redirectedInput->size())) {
                ADD_FAILURE() << "input not written";
            }
            // Closing the write end lets the child see end of file once it has read everything.
            close(input[1]);
        }
    }

    ~PtyRun() {
        // A child still running after a failed check is killed and reaped, so no process outlives
        // the test.
        if (pid_ > 0 && !exited_) {
            kill(pid_, SIGKILL);
            waitpid(pid_, nullptr, 0);
        }
        if (master_ >= 0) close(master_);
    }

    // Reads the output until it holds `text`.
    bool waitFor(std::string_view text) {
        // Returns false once the deadline passes or the far side has closed, instead of waiting
        // on.
        const auto deadline = Clock::now() + patience;
        while (output_.find(text) == std::string::npos) {
            if (Clock::now() > deadline || !pump(100)) return false;
        }
        return true;
    }

    // The first update is on the screen: the keyboard is in raw mode by then.
    bool waitForFirstUpdate() { return waitFor("\x1b[?2026l"); }

    void type(std::string_view bytes) {
        if (write(master_, bytes.data(), bytes.size()) != static_cast<ssize_t>(bytes.size())) {
            ADD_FAILURE() << "keys not sent";
        }
    }

    void signal(int number) { kill(pid_, number); }

    // Closing the master hangs up the child's terminal, which the terminal_hangs_up case expects
    // to end the child with 128 + SIGHUP.
    void hangUp() {
        close(master_);
        master_ = -1;
    }

    // Reads the output until the child ends and returns its exit status (1000 + the signal if
    // a signal killed it). `key`, if any, is typed now and then meanwhile: the stop sequence
    // drops keys typed before its prompt.
    int finish(std::string_view key = {}) {
        const auto deadline = Clock::now() + patience;
        // Starting one second back makes the first pass of the loop type the key at once.
        auto lastKey = Clock::now() - 1s;
        while (Clock::now() < deadline) {
            int status = 0;
            if (waitpid(pid_, &status, WNOHANG) == pid_) {
                exited_ = true;
                // After the child exits, reads until pump reports the far side closed, so the
                // final output is complete.
                while (pump(50)) {
                }
                // A run expecting 128 + SIGTERM must therefore exit with that status; death by the
                // signal itself would show as 1000 + SIGTERM.
                return WIFEXITED(status) ? WEXITSTATUS(status) : 1000 + WTERMSIG(status);
            }
            pump(50);
            // Typing the key again every 300 ms keeps retrying until one copy lands after the
            // prompt.
            if (!key.empty() && Clock::now() - lastKey > 300ms) {
                type(key);
                lastKey = Clock::now();
            }
        }
        ADD_FAILURE() << "the program did not end";
        return -1;
    }

    const std::string& output() const { return output_; }
    const termios& settingsBefore() const { return settingsBefore_; }
    termios settingsNow() const {
        termios now{};
        tcgetattr(master_, &now);
        return now;
    }

  private:
    // Takes what the terminal has; false once it is closed on the far side.
    bool pump(int waitMilliseconds) {
        if (master_ < 0) return false;
        pollfd ready{.fd = master_, .events = POLLIN, .revents = 0};
        // A timeout or a failed poll counts as still open, and the caller decides when to give up.
        if (poll(&ready, 1, waitMilliseconds) <= 0) return true;
        char bytes[4096];
        const ssize_t count = read(master_, bytes, sizeof bytes);
        if (count > 0) output_.append(bytes, static_cast<std::size_t>(count));
        // End of file or any error other than EAGAIN means the far side is closed.
        return count > 0 || (count < 0 && errno == EAGAIN);
    }

    int master_ = -1;
    pid_t pid_ = -1;
    bool exited_ = false;
    termios settingsBefore_{};
    std::string output_;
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

void failAfterKey(Console& console) {
    console.clearScreen();
    console.writeText("Press a key");
    console.waitForOneKey();
    throw std::runtime_error("escaped");
}

struct RunCase {
    const char* name;
    // A variant of greet with one line read, unlike the greet in the backend test.
    Program program = greet;
    const char* term = "xterm-256color";
    std::optional<std::string> redirectedInput{};
    std::function<int(PtyRun&)> drive;
    int status = 0;
    std::vector<std::pair<int, std::string>> rows{};  // row number, how the row begins
    // Where the cursor is left, as row and column, after the output has been fed to a
    // TestTerminal.
    std::pair<int, int> cursor{0, 0};                 // where the prompt will follow; 0: anywhere
    // False when the test closes the master, since there is then nothing left to read the settings
    // from.
    bool settingsComeBack = true;
    friend void PrintTo(const RunCase& c, std::ostream* out) { *out << c.name; }
};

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
    {.name = "linux_console",
     .term = "linux",
     .drive =
         [](PtyRun& run) {
             EXPECT_TRUE(run.waitForFirstUpdate());
             // 'x' answers the key wait, "Bob" and Enter the line read, and 'y' the last key wait.
             run.type("xBob\ry");
             return run.finish();
         },
     .rows = {{3, "Name? Bob"}, {4, "Hello Bob"}},
     .cursor = {5, 1}},
    {.name = "ctrl_c_at_a_line_read",
     .drive =
         [](PtyRun& run) {
             EXPECT_TRUE(run.waitForFirstUpdate());
             // Ctrl+C inside a line read breaks the program. The stop prompt appears, and finish
             // keeps typing 'z' until a copy arrives after the prompt.
             run.type("xBo\x03");
             EXPECT_TRUE(run.waitFor("Hit any key to return to system"));
             return run.finish("z");
         },
     .status = exitStatus::interrupted,
     .rows = {{3, "Name? Bo*Break*"}, {4, "Hit any key to return to system"}},
     .cursor = {5, 1}},
    {.name = "terminated",
     .drive =
         [](PtyRun& run) {
             EXPECT_TRUE(run.waitForFirstUpdate());
             run.signal(SIGTERM);
             return run.finish();
         },
     .status = 128 + SIGTERM,
     .rows = {{1, "Press a key"}}},
    {.name = "interrupted_from_outside_at_a_line_read",
     .drive =
         [](PtyRun& run) {
             EXPECT_TRUE(run.waitForFirstUpdate());
             run.type("x");
             // Cursor-on shows that the line read has begun before SIGINT is sent.
             EXPECT_TRUE(run.waitFor("\x1b[?25h"));
             run.signal(SIGINT);
             return run.finish();
         },
     .status = 128 + SIGINT,
     .rows = {{1, "Press a key"}, {3, "Name?"}}},
    {.name = "exception_escapes",
     .program = failAfterKey,
     .drive =
         [](PtyRun& run) {
             EXPECT_TRUE(run.waitForFirstUpdate());
             run.type("x");
             return run.finish();
         },
     .status = 99,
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
    {.name = "redirected_keys_used_up_at_a_key_wait",
     .redirectedInput = "xAnn\n",
     .drive = [](PtyRun& run) { return run.finish(); },
     .rows = {{3, "Name? Ann"}, {4, "Hello Ann"}},
     .cursor = {5, 1}},
    {.name = "redirected_keys_used_up_in_a_line_read",
     .redirectedInput = "xAn",
     .drive = [](PtyRun& run) { return run.finish(); },
     .status = exitStatus::fatalError,
     .rows = {{3, "Name? An"}, {4, "Input past end of file"}}},
};

class RunOnTerminal : public ::testing::TestWithParam<RunCase> {};

TEST_P(RunOnTerminal, GivesTheTerminalBackAsItWas) {
    const RunCase& c = GetParam();
    PtyRun run(c.program, c.term, c.redirectedInput);
    EXPECT_EQ(c.drive(run), c.status);

    // The whole output, restore sequences included, is replayed to check what the user is left
    // looking at.
    TestTerminal terminal;
    terminal.feed(run.output());
    EXPECT_THAT(terminal.errors(), IsEmpty());
    for (const auto& [row, begins] : c.rows) {
        EXPECT_EQ(terminal.rowText(row).substr(0, begins.size()), begins) << "row " << row;
    }
    if (c.cursor.first != 0) {
        EXPECT_EQ(terminal.cursorRow(), c.cursor.first);
        EXPECT_EQ(terminal.cursorColumn(), c.cursor.second);
    }
    if (!c.settingsComeBack) return;
    // The master's settings must match those saved before the child started.
    EXPECT_TRUE(sameSettings(run.settingsNow(), run.settingsBefore()));
    EXPECT_TRUE(terminal.autowrap());
    EXPECT_TRUE(terminal.cursorVisible());
    EXPECT_TRUE(terminal.attributesReset());
    EXPECT_FALSE(terminal.synchronizing());
    // The cursor style and console cursor must be back to 0.
    EXPECT_EQ(terminal.cursorStyle(), 0);
    EXPECT_EQ(terminal.consoleCursor(), 0);
    if (std::string_view(c.term) == "linux") {
        // With TERM=linux no cursor-style sequence, whose final is " q", may be sent at all.
        EXPECT_THAT(run.output(), Not(HasSubstr(" q")));
    }
}

INSTANTIATE_TEST_SUITE_P(Terminal, RunOnTerminal, ::testing::ValuesIn(runCases),
                         [](const auto& info) { return std::string(info.param.name); });

// A pseudo-terminal in raw mode whose far side the test types on.
class TerminalKeysTest : public ::testing::Test {
  protected:
    // The keyboard side is put in raw mode, so bytes typed on the master arrive unchanged and one
    // at a time as written.
    void SetUp() override {
        ASSERT_EQ(openpty(&master, &keyboard, nullptr, nullptr, nullptr), 0);
        termios raw{};
        tcgetattr(keyboard, &raw);
        cfmakeraw(&raw);
        tcsetattr(keyboard, TCSANOW, &raw);
    }
    void TearDown() override {
        if (master >= 0) close(master);
        close(keyboard);
    }
    void type(std::string_view bytes) {
        ASSERT_EQ(write(master, bytes.data(), bytes.size()), static_cast<ssize_t>(bytes.size()));
    }

    int master = -1;
    int keyboard = -1;
};

TEST_F(TerminalKeysTest, KeysArriveWholeAndALoneEscNeedsNoMoreBytes) {
    struct Typed {
        std::string bytes;
        std::vector<Key> keys;
    };
    // An escape sequence and a following letter are two keys, and a lone ESC is the escape key
    // without waiting for more bytes. A two-byte UTF-8 character arrives as one key with its CP437
    // code, and Ctrl+C is an ordinary key here.
    const Typed typed[] = {
        {"\x1b[Aq", {Key::named(KeyName::Up), Key::character('q')}},
        {"\x1b", {Key::character(keycode::escape)}},
        {"\xc3\xa9\r", {Key::character(130), Key::character(keycode::enter)}},
        {"\x03", {Key::character(keycode::ctrlC)}},
    };
    TerminalKeys keys(keyboard, true);
    for (const Typed& t : typed) {
        type(t.bytes);
        for (const Key& expected : t.keys) {
            const Key key = keys.readKey();
            EXPECT_EQ(key.name, expected.name) << ::testing::PrintToString(t.bytes);
            EXPECT_EQ(key.code, expected.code) << ::testing::PrintToString(t.bytes);
        }
    }
}

TEST_F(TerminalKeysTest, TerminalGoneEndsTheProgram) {
    TerminalKeys keys(keyboard, true);
    type("a");
    EXPECT_TRUE(keys.readKey().isCharacter('a'));
    // Closing the master takes the terminal away, and the next read must end the program with
    // terminalGoneStatus.
    close(master);
    master = -1;
    try {
        keys.readKey();
        ADD_FAILURE() << "a key from a closed terminal";
    } catch (const ProgramEnded& ended) {
        EXPECT_EQ(ended.status, terminalGoneStatus);
    }
}

}  // namespace
}  // namespace screenkit
