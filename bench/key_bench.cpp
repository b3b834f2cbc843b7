// The work of one key, on a pseudo-terminal, beside the widgets a user would pick instead.
//
//   key_bench [--bin DIR] [--keys N] [--runs N]     CPU time and echo per key
//   key_bench [--bin DIR] --instructions            instructions per key, under callgrind
//
// Timing: `quizsheet`'s menu answer, `dialog --inputbox`, `whiptail --inputbox` and `cat` on a
// terminal in raw mode (the floor: a read and a write per key) each get N keys (3,000)
// alternating a letter and Backspace, each typed once the echo of the one before has come and
// the output has been quiet for a millisecond, so that every key is read on its own. Per key:
// the CPU time of the process from /proc/PID/schedstat over the keys, and the median echo, from
// the key written to the first byte back. Within each run the four run side by side and take
// turns of 250 keys, so that a change in the machine's speed falls on all of them alike; each
// run gives the ratios of quizsheet to whiptail, and the median of the runs' ratios is printed.
//
// Instructions: quizsheet and introsheet run under callgrind (valgrind) on the same terminal,
// with a profile dumped each time the program asks for a key: the instructions of each typed
// letter and Backspace (20 of each in the menu answer) and each page turn (introsheet's pages 2
// to 5), the median printed.
//
// Every program gets TERM=xterm-256color and LANG=C.UTF-8 on an 80x25 terminal, and an answer
// to the device attributes request as tmux gives it. DIR (default build) holds the programs
// built by the default preset.

#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;
using namespace std::chrono_literals;

constexpr char letter = 'a';
constexpr char backspace = 0x7f;

// A program on a pseudo-terminal of its own, 80x25, typed on one key at a time.
class Typist {
  public:
    // `rawCat`: the terminal is put in raw mode before the program starts, as a shell's
    // `stty raw -echo` would, so that `cat` echoes each key as it comes.
    Typist(const std::vector<std::string>& command, bool rawCat, Clock::duration quiet)
        : quiet_(quiet) {
        winsize size{};
        size.ws_row = 25;
        size.ws_col = 80;
        pid_ = forkpty(&master_, nullptr, nullptr, &size);
        if (pid_ < 0) {
            std::perror("forkpty");
            std::exit(2);
        }
        if (pid_ == 0) {
            if (rawCat) {
                termios raw{};
                tcgetattr(STDIN_FILENO, &raw);
                cfmakeraw(&raw);
                tcsetattr(STDIN_FILENO, TCSANOW, &raw);
            }
            setenv("TERM", "xterm-256color", 1);
            setenv("LANG", "C.UTF-8", 1);
            unsetenv("LC_ALL");
            unsetenv("NO_COLOR");
            std::vector<char*> argv;
            for (const std::string& word : command) argv.push_back(const_cast<char*>(word.c_str()));
            argv.push_back(nullptr);
            execvp(argv[0], argv.data());
            _exit(127);
        }
        fcntl(master_, F_SETFL, fcntl(master_, F_GETFL) | O_NONBLOCK);
    }

    ~Typist() {
        if (pid_ > 0) {
            kill(pid_, SIGTERM);
            for (int i = 0; i < 200 && !ended(); ++i) {
                readUntilQuiet(10ms);
            }
            if (!ended()) {
                kill(pid_, SIGKILL);
                waitpid(pid_, nullptr, 0);
            }
        }
        close(master_);
    }
    Typist(const Typist&) = delete;
    Typist& operator=(const Typist&) = delete;

    // Waits until the program has shown something and then said nothing for `settle`.
    void settle(Clock::duration settle) {
        const auto deadline = Clock::now() + 30s;
        while (received_ == 0 && Clock::now() < deadline) readSome(100ms);
        readUntilQuiet(settle);
    }

    // Types one key; the time until the first byte of the answer, after which the output is
    // read until it has been quiet.
    Clock::duration type(char key) {
        const Clock::time_point start = Clock::now();
        if (write(master_, &key, 1) != 1) return 0s;
        Clock::duration echo = 0s;
        const auto deadline = start + 10s;
        while (Clock::now() < deadline) {
            if (readSome(100ms) > 0) {
                echo = Clock::now() - start;
                break;
            }
        }
        readUntilQuiet(quiet_);
        return echo;
    }

    // The nanoseconds the process has spent on a processor.
    long long cpuNanoseconds() const {
        std::ifstream stat("/proc/" + std::to_string(pid_) + "/schedstat");
        long long onCpu = 0;
        stat >> onCpu;
        return onCpu;
    }

    // Ends the program by SIGTERM and waits for it.
    void end() {
        kill(pid_, SIGTERM);
        const auto deadline = Clock::now() + 60s;
        while (!ended() && Clock::now() < deadline) readUntilQuiet(10ms);
    }

  private:
    bool ended() {
        if (pid_ <= 0) return true;
        int status = 0;
        if (waitpid(pid_, &status, WNOHANG) != pid_) return false;
        pid_ = -1;
        return true;
    }

    // Reads what there is within `wait`; the bytes read.
    std::size_t readSome(Clock::duration wait) {
        pollfd ready{.fd = master_, .events = POLLIN, .revents = 0};
        const auto milliseconds = std::chrono::ceil<std::chrono::milliseconds>(wait).count();
        if (poll(&ready, 1, static_cast<int>(milliseconds)) <= 0) return 0;
        char bytes[65536];
        const ssize_t count = read(master_, bytes, sizeof bytes);
        if (count <= 0) return 0;
        received_ += static_cast<std::size_t>(count);
        if (!answered_) {
            seen_.append(bytes, static_cast<std::size_t>(count));
            if (seen_.find("\x1b[c") != std::string::npos) {
                const std::string_view answer = "\x1b[?62;22c";
                if (write(master_, answer.data(), answer.size()) < 0) std::perror("answer");
                answered_ = true;
                seen_.clear();
            }
        }
        return static_cast<std::size_t>(count);
    }

    void readUntilQuiet(Clock::duration quiet) {
        while (readSome(quiet) > 0) {
        }
    }

    Clock::duration quiet_;
    int master_ = -1;
    pid_t pid_ = -1;
    std::size_t received_ = 0;
    bool answered_ = false;
    std::string seen_;
};

struct Contestant {
    const char* name;
    std::vector<std::string> command;
    int keysBefore = 0;  // keys that bring it to where the answer is typed (a title card)
    bool rawCat = false;
};

struct Timing {
    double cpuMicroseconds = 0;
    double echoMicroseconds = 0;
};

double median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    const std::size_t middle = values.size() / 2;
    return values.size() % 2 == 1 ? values[middle] : (values[middle - 1] + values[middle]) / 2;
}

double microseconds(Clock::duration duration) {
    return std::chrono::duration<double, std::micro>(duration).count();
}

// Keys typed on one contestant before the next takes its turn: enough for each to run as it
// would alone, few enough that a drift of the machine's speed falls on all of them alike.
constexpr int keysPerTurn = 250;

// The contestants typed on side by side, taking turns of `keysPerTurn` keys.
std::vector<Timing> timeKeys(const std::vector<Contestant>& contestants, int keys) {
    std::vector<std::unique_ptr<Typist>> typists;
    for (const Contestant& contestant : contestants) {
        typists.push_back(std::make_unique<Typist>(contestant.command, contestant.rawCat, 1ms));
        Typist& typist = *typists.back();
        typist.settle(300ms);
        for (int i = 0; i < contestant.keysBefore; ++i) {
            typist.type(' ');
            typist.settle(300ms);
        }
        for (int i = 0; i < 20; ++i) typist.type(i % 2 == 0 ? letter : backspace);
    }
    std::vector<std::vector<double>> echoes(typists.size());
    std::vector<long long> cpuBefore;
    for (const auto& typist : typists) cpuBefore.push_back(typist->cpuNanoseconds());
    for (int first = 0; first < keys; first += keysPerTurn) {
        for (std::size_t t = 0; t < typists.size(); ++t) {
            for (int i = first; i < std::min(keys, first + keysPerTurn); ++i) {
                echoes[t].push_back(
                    microseconds(typists[t]->type(i % 2 == 0 ? letter : backspace)));
            }
        }
    }
    std::vector<Timing> timings;
    for (std::size_t t = 0; t < typists.size(); ++t) {
        const long long cpu = typists[t]->cpuNanoseconds() - cpuBefore[t];
        timings.push_back({.cpuMicroseconds = static_cast<double>(cpu) / 1000.0 / keys,
                           .echoMicroseconds = median(echoes[t])});
    }
    return timings;
}

void timeAll(const std::string& bin, int keys, int runs) {
    const std::vector<Contestant> contestants = {
        {"quizsheet", {bin + "/quizsheet/quizsheet"}, 1},
        {"dialog", {"dialog", "--inputbox", "Your answer", "8", "40"}},
        {"whiptail", {"whiptail", "--inputbox", "Your answer", "8", "40"}},
        {"cat (raw)", {"cat"}, 0, true},
    };
    std::vector<std::vector<Timing>> timings(contestants.size());
    std::vector<double> cpuRatios;
    std::vector<double> echoRatios;
    std::printf("%d keys alternating a letter and Backspace, %d runs\n\n", keys, runs);
    std::printf("run  %-10s %14s %14s\n", "program", "CPU us/key", "median echo us");
    for (int run = 1; run <= runs; ++run) {
        const std::vector<Timing> timed = timeKeys(contestants, keys);
        for (std::size_t i = 0; i < contestants.size(); ++i) {
            timings[i].push_back(timed[i]);
            std::printf("%3d  %-10s %14.1f %14.1f\n", run, contestants[i].name,
                        timed[i].cpuMicroseconds, timed[i].echoMicroseconds);
        }
        std::fflush(stdout);
        const Timing& ours = timings[0].back();
        const Timing& whiptail = timings[2].back();
        cpuRatios.push_back(ours.cpuMicroseconds / whiptail.cpuMicroseconds);
        echoRatios.push_back(ours.echoMicroseconds / whiptail.echoMicroseconds);
    }
    std::printf("\nmedian of the runs  %14s %14s\n", "CPU us/key", "echo us");
    for (std::size_t i = 0; i < contestants.size(); ++i) {
        std::vector<double> cpu;
        std::vector<double> echo;
        for (const Timing& timing : timings[i]) {
            cpu.push_back(timing.cpuMicroseconds);
            echo.push_back(timing.echoMicroseconds);
        }
        std::printf("     %-14s %14.1f %14.1f\n", contestants[i].name, median(cpu), median(echo));
    }
    std::printf("\nquizsheet / whiptail, median of the runs' ratios: CPU %.2f, echo %.2f\n",
                median(cpuRatios), median(echoRatios));
}

// The instructions of each key of a run under callgrind: a profile is dumped each time the
// program asks for a key, so that each one holds the work from one request to the next: the key
// read, decoded, acted on and drawn. The first holds the start, the second the first key.
std::vector<long long> instructionsPerKey(const std::string& program, const std::string& keys) {
    char directory[] = "/tmp/key_bench.XXXXXX";
    if (!mkdtemp(directory)) return {};
    const std::string file = std::string(directory) + "/callgrind.out";
    {
        Typist typist({"valgrind", "-q", "--tool=callgrind", "--callgrind-out-file=" + file,
                       "--dump-before=screenkit::TerminalKeys::nextKey*", program},
                      false, 40ms);
        typist.settle(3s);
        for (const char key : keys) typist.type(key);
        typist.end();
    }
    std::vector<long long> perKey;
    for (int dump = 1;; ++dump) {
        const std::string name = file + "." + std::to_string(dump);
        std::ifstream in(name);
        if (!in) break;
        long long total = -1;
        for (std::string line; std::getline(in, line);) {
            if (line.starts_with("summary:") || line.starts_with("totals:")) {
                total = std::stoll(line.substr(line.find(':') + 1));
                break;
            }
        }
        perKey.push_back(total);
        unlink(name.c_str());
    }
    unlink(file.c_str());
    rmdir(directory);
    if (!perKey.empty()) perKey.erase(perKey.begin());  // the start
    return perKey;
}

void countInstructions(const std::string& bin) {
    constexpr int pairs = 20;
    std::string typing = " ";
    for (int i = 0; i < pairs; ++i) typing += std::string{letter, backspace};
    const std::vector<long long> quizsheet =
        instructionsPerKey(bin + "/quizsheet/quizsheet", typing);
    const std::vector<long long> introsheet =
        instructionsPerKey(bin + "/introsheet/introsheet", "     ");
    if (quizsheet.size() < typing.size() || introsheet.size() < 5) {
        std::fprintf(stderr, "key_bench: no callgrind figures (is valgrind installed?)\n");
        std::exit(1);
    }
    std::vector<double> letters;
    std::vector<double> backspaces;
    for (std::size_t key = 1; key < typing.size(); ++key) {
        (typing[key] == letter ? letters : backspaces)
            .push_back(static_cast<double>(quizsheet[key]));
    }
    std::vector<double> pages;
    for (std::size_t key = 1; key < 5; ++key) pages.push_back(static_cast<double>(introsheet[key]));
    std::printf("instructions per key (callgrind, the whole process, median)\n");
    std::printf("  typed letter (quizsheet menu answer)  %10.0f\n", median(letters));
    std::printf("  Backspace                             %10.0f\n", median(backspaces));
    std::printf("  page turn (introsheet pages 2-5)      %10.0f  (%.0f to %.0f)\n", median(pages),
                *std::min_element(pages.begin(), pages.end()),
                *std::max_element(pages.begin(), pages.end()));
}

}  // namespace

int main(int argc, char** argv) {
    std::string bin = "build";
    int keys = 3000;
    int runs = 3;
    bool countingInstructions = false;
    for (int i = 1; i < argc; ++i) {
        const std::string_view argument = argv[i];
        if (argument == "--bin" && i + 1 < argc) {
            bin = argv[++i];
        } else if (argument == "--keys" && i + 1 < argc) {
            keys = std::max(2, std::atoi(argv[++i]));
        } else if (argument == "--runs" && i + 1 < argc) {
            runs = std::max(1, std::atoi(argv[++i]));
        } else if (argument == "--instructions") {
            countingInstructions = true;
        } else {
            std::fprintf(stderr,
                         "usage: %s [--bin DIR] [--keys N] [--runs N] | [--bin DIR] "
                         "--instructions\n",
                         argv[0]);
            return 2;
        }
    }
    signal(SIGPIPE, SIG_IGN);
    if (countingInstructions) {
        countInstructions(bin);
    } else {
        timeAll(bin, keys, runs);
    }
    return 0;
}
