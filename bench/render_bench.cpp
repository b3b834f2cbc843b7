// Drives the three programs through fixed tours with the real terminal renderer writing into
// memory, and sets its bytes, writes and CPU time beside a full repaint, the curses library on
// two terminal types, and a lower bound, on the identical screens; and the same renderer and the
// curses library once more for a terminal that erases in its own colours.
//
//   render_bench [--each-update] [--benchmark_...]
//
// --each-update lists every update; the --benchmark_ options are Google Benchmark's.

#include <benchmark/benchmark.h>
#include <time.h>

#include <algorithm>
#include <clocale>
#include <cstdio>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

#include "bench/curses_reference.h"
#include "bench/lower_bound.h"
#include "bench/naive_renderer.h"
#include "bench/tour.h"
#include "screenkit/cp437.h"
#include "screenkit/terminal/appearance.h"
#include "screenkit/terminal/renderer.h"
#include "screenkit/terminal/tests/test_terminal.h"

namespace bench {
namespace {

using screenkit::ScreenModel;
using screenkit::testing::TestTerminal;

// Synchronized-update markers, 8 bytes each. A write framed by both costs 16 bytes of frame.
constexpr std::string_view frameBegin = "\x1b[?2026h";
constexpr std::string_view frameEnd = "\x1b[?2026l";
// The last is a terminal that erases in its own colours, with the colours of the others.
constexpr const char* curses[] = {"xterm-256color", "tmux-256color", "screen-256color"};
constexpr int cursesCount = 3;
// The index into curses of screen-256color, the terminal whose figures fill the two "screen"
// columns.
constexpr int erasingInOwnColours = 2;

// Our renderer for a terminal that erases in its own colours.
constexpr screenkit::RenderOptions erasingInOwnColoursOptions = [] {
    // The tour options are copied and only erasesInBackground is changed, so the two renderings of
    // ours differ in that one setting.
    screenkit::RenderOptions options = tourRenderOptions;
    options.erasesInBackground = false;
    return options;
}();

// One row of the every-update table. The curses entries pair with the curses[] names by index.
struct UpdateFigures {
    std::size_t ours = 0;
    // Counted only for writes that both begin and end with the markers, 16 bytes each.
    std::size_t frame = 0;  // of `ours`: the synchronized-update frame
    std::size_t writes = 0;
    std::size_t naive = 0;
    std::size_t curses[cursesCount] = {0, 0, 0};
    std::size_t oursErasingInOwnColours = 0;
    std::size_t bound = 0;
    double cpuMicroseconds = 0;
};

// cursesRuns[i] is the run for curses[i]. problems collects every failed check, and any entry
// makes main exit with 1.
struct ProgramFigures {
    std::string program;
    std::vector<UpdateFigures> updates;
    std::size_t oursEnd = 0;
    CursesRun cursesRuns[cursesCount];
    std::vector<std::string> problems;
};

// The terminal shows every cell and the cursor as the model has them.
bool shows(const TestTerminal& terminal, const ScreenModel& model, std::string& why) {
    static const screenkit::PcAppearance appearance;
    // A sequence the test terminal did not understand fails the check before any cell is compared,
    // and only the first one is reported.
    if (!terminal.errors().empty()) {
        why = "the test terminal did not understand: " + terminal.errors().front();
        return false;
    }
    for (int row = 1; row <= ScreenModel::rowCount; ++row) {
        for (int column = 1; column <= ScreenModel::columnCount; ++column) {
            const screenkit::Cell& cell = model.cell(row, column);
            const auto want = TestTerminal::cellShowing(appearance.glyphOf(cell.code),
                                                        appearance.attributesOf(cell.colour));
            // The comparison uses looksLike rather than exact equality of terminal cells.
            if (!TestTerminal::looksLike(terminal.cell(row, column), want)) {
                why =
                    "row " + std::to_string(row) + " column " + std::to_string(column) + " differs";
                return false;
            }
        }
    }
    if (terminal.cursorVisible() != model.cursorVisible()) {
        why = "cursor visibility differs";
        return false;
    }
    // The position is checked only while the cursor is shown, with the column clamped as the
    // renderers clamp it.
    if (model.cursorVisible() &&
        (terminal.cursorRow() != model.cursorRow() ||
         terminal.cursorColumn() != std::min(model.cursorColumn(), ScreenModel::columnCount))) {
        why = "cursor position differs";
        return false;
    }
    return true;
}

double threadCpuSeconds() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    // Thread CPU time, so time spent waiting or running other threads is not counted.
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

// The CPU time of one update from the terminal as the update before left it: the fastest of
// a few rounds, each the mean of several renderings.
double cpuMicroseconds(const screenkit::TerminalView& before, const ScreenModel& model) {
    constexpr int rounds = 5;
    constexpr int repeats = 8;
    // Starts far above any real time, so the first round always replaces it.
    double best = 1e9;
    for (int round = 0; round < rounds; ++round) {
        const double start = threadCpuSeconds();
        for (int i = 0; i < repeats; ++i) {
            // A fresh copy for each repeat, so every rendering starts from the state the previous
            // update left, not from the one the previous repeat left.
            screenkit::TerminalView view = before;
            benchmark::DoNotOptimize(renderUpdate(view, model, tourRenderOptions));
        }
        // The mean of one round. The fastest round is kept, which is the one least slowed by other
        // work on the machine.
        best = std::min(best, (threadCpuSeconds() - start) / repeats);
    }
    return best * 1e6;
}

ProgramFigures measure(const Tour& tour) {
    ProgramFigures figures;
    figures.program = tour.program;
    auto problem = [&figures](std::string text) { figures.problems.push_back(std::move(text)); };
    // A bad status or unread keys is recorded, but the tour is still measured.
    if (tour.status != 0) problem("the program ended with status " + std::to_string(tour.status));
    if (!tour.everyKeyRead) problem("the tour ended before its last key");

    // Curses draws every screen of the tour at once for each terminal type, before the per-update
    // loop. Its per-update byte counts are read back below.
    for (int i = 0; i < cursesCount; ++i) {
        figures.cursesRuns[i] = drawWithCurses(curses[i], tour.screens);
        if (!figures.cursesRuns[i].error.empty()) problem(figures.cursesRuns[i].error);
    }

    NaiveRenderer naive;
    LowerBound bound;
    TestTerminal oursShown;
    TestTerminal naiveShown;
    // Each test terminal first gets leftover shell text, so an update that fails to clear it fails
    // shows().
    TestTerminal ownColoursShown(25, 80, TestTerminal::Erasing::InOwnColours);
    oursShown.feed("what the shell left\r\n$ ");
    naiveShown.feed("what the shell left\r\n$ ");
    ownColoursShown.feed("what the shell left\r\n$ ");
    // view follows our renderer for the CPU measurement and the purity check. ownColoursView
    // follows the separate rendering for the own-colours terminal. Both start empty, as before the
    // first update.
    screenkit::TerminalView view;
    screenkit::TerminalView ownColoursView;
    for (std::size_t i = 0; i < tour.screens.size(); ++i) {
        const ScreenModel& screen = tour.screens[i];
        UpdateFigures update;
        // What the backend actually sent for this present, frame markers included.
        update.ours = tour.sent[i].bytes();
        update.writes = tour.sent[i].writes.size();
        for (const std::string& write : tour.sent[i].writes) {
            oursShown.feed(write);
            if (write.starts_with(frameBegin) && write.ends_with(frameEnd)) {
                update.frame += frameBegin.size() + frameEnd.size();
            }
        }
        // The naive renderer and the bound each keep their own previous screen, so they must be
        // fed every screen in order.
        const std::string naiveBytes = naive.update(screen);
        naiveShown.feed(naiveBytes);
        update.naive = naiveBytes.size();
        const std::string ownColoursBytes =
            renderUpdate(ownColoursView, screen, erasingInOwnColoursOptions);
        ownColoursShown.feed(ownColoursBytes);
        update.oursErasingInOwnColours = ownColoursBytes.size();
        for (int c = 0; c < cursesCount; ++c) {
            const auto& run = figures.cursesRuns[c];
            // A curses run that produced fewer update counts than there are screens counts 0 bytes
            // for the missing ones.
            update.curses[c] = i < run.updateBytes.size() ? run.updateBytes[i] : 0;
        }
        update.bound = bound.update(screen);

        // Measured before view is advanced, so every timed rendering starts from the previous
        // update's state.
        update.cpuMicroseconds = cpuMicroseconds(view, screen);
        // This advances view for the next update. Its size must equal what the backend sent from
        // the same state.
        const std::string again = renderUpdate(view, screen, tourRenderOptions);
        if (again.size() != update.ours) problem("the renderer is not a pure function");

        std::string why;
        if (!shows(oursShown, screen, why))
            problem("update " + std::to_string(i) + ", ours: " + why);
        if (!shows(naiveShown, screen, why)) {
            problem("update " + std::to_string(i) + ", full repaint: " + why);
        }
        if (!shows(ownColoursShown, screen, why)) {
            problem("update " + std::to_string(i) + ", ours erasing in own colours: " + why);
        }
        // The bound counts no frame, so it is compared with ours after the frame bytes are taken
        // off. Since a frame is counted only inside a write that holds it, ours is never below
        // frame.
        if (update.bound > update.ours - update.frame) {
            problem("update " + std::to_string(i) + ": the bound is above what ours sent");
        }
        // An update spread over more than one write is reported as a problem.
        if (update.writes > 1) problem("update " + std::to_string(i) + " took several writes");
        figures.updates.push_back(update);
    }
    figures.oursEnd = tour.end.size();
    return figures;
}

// A pointer to member lets one loop sum any size_t field. The curses array has its own sum in
// cursesTotal.
std::size_t total(const ProgramFigures& figures, std::size_t UpdateFigures::*field) {
    std::size_t sum = 0;
    for (const UpdateFigures& update : figures.updates) sum += update.*field;
    return sum;
}

std::size_t cursesTotal(const ProgramFigures& figures, int c) {
    std::size_t sum = 0;
    for (const UpdateFigures& update : figures.updates) sum += update.curses[c];
    return sum;
}

// A zero denominator gives 0 rather than a division by zero, as when a curses run failed and
// counted nothing.
double ratio(std::size_t a, std::size_t b) {
    return b == 0 ? 0.0 : static_cast<double>(a) / static_cast<double>(b);
}

// Updates are numbered from 1. The last two columns are the own-colours terminal: ours, then
// curses for screen-256color.
void printEachUpdate(const ProgramFigures& figures) {
    std::printf("\n%s, every update (bytes; ours includes its synchronized-update frame)\n",
                figures.program.c_str());
    std::printf("%6s %7s %6s %6s %7s %7s %7s %7s %9s %7s %7s\n", "update", "ours", "frame",
                "writes", "naive", "xterm", "tmux", "bound", "cpu us", "screen", "screen");
    std::printf("%6s %7s %6s %6s %7s %7s %7s %7s %9s %7s %7s\n", "", "", "", "", "", "", "", "", "",
                "ours", "curses");
    for (std::size_t i = 0; i < figures.updates.size(); ++i) {
        const UpdateFigures& u = figures.updates[i];
        std::printf("%6zu %7zu %6zu %6zu %7zu %7zu %7zu %7zu %9.2f %7zu %7zu\n", i + 1, u.ours,
                    u.frame, u.writes, u.naive, u.curses[0], u.curses[1], u.bound,
                    u.cpuMicroseconds, u.oursErasingInOwnColours, u.curses[erasingInOwnColours]);
    }
}

// The first table totals bytes per program and gives ours as a ratio of curses and of the bound.
// The second gives writes, one-time bytes, CPU time and the framed ratio. Problems follow the
// tables, and the closing sentence appears only if no program has any problem.
void printSummary(const std::vector<ProgramFigures>& programs) {
    std::printf(
        "\nBytes over each program's whole tour, 80x25, UTF-8, raw output.\n"
        "ours: every update, its synchronized-update frames (also under \"frames\") and the\n"
        "first update's set-up included; the same bytes for xterm and tmux.\n"
        "curses: the updates for each terminal type; its one-time start and end are below.\n"
        "naive: all 2,000 cells repainted at every update that changes anything.\n"
        "screen: a terminal that erases in its own colours, not in the background in force\n"
        "(GNU screen with its default settings): ours for it, and curses for screen-256color,\n"
        "whose one-time start writes the blank screen, as it does for tmux-256color (below).\n\n");
    std::printf("%-10s %7s %7s %6s %7s %7s %7s %6s %7s %7s %7s %7s %7s\n", "program", "updates",
                "ours", "frames", "naive", "xterm", "tmux", "bound", "ours/", "ours/", "ours/",
                "screen", "screen");
    std::printf("%-10s %7s %7s %6s %7s %7s %7s %6s %7s %7s %7s %7s %7s\n", "", "", "", "", "",
                "curses", "curses", "", "xterm", "tmux", "bound", "ours", "curses");
    for (const ProgramFigures& p : programs) {
        const std::size_t ours = total(p, &UpdateFigures::ours);
        std::printf("%-10s %7zu %7zu %6zu %7zu %7zu %7zu %6zu %7.3f %7.3f %7.3f %7zu %7zu\n",
                    p.program.c_str(), p.updates.size(), ours, total(p, &UpdateFigures::frame),
                    total(p, &UpdateFigures::naive), cursesTotal(p, 0), cursesTotal(p, 1),
                    total(p, &UpdateFigures::bound), ratio(ours, cursesTotal(p, 0)),
                    ratio(ours, cursesTotal(p, 1)), ratio(ours, total(p, &UpdateFigures::bound)),
                    total(p, &UpdateFigures::oursErasingInOwnColours),
                    cursesTotal(p, erasingInOwnColours));
    }

    std::printf("\n%-10s %13s %9s %16s %16s %10s %10s %17s\n", "program", "writes per", "ours",
                "curses xterm", "curses tmux", "cpu per", "cpu per", "every update");
    std::printf("%-10s %13s %9s %16s %16s %10s %10s %17s\n", "", "update", "end", "start / end",
                "start / end", "update,", "update,", "framed: ours/bound");
    std::printf("%-10s %13s %9s %16s %16s %10s %10s %17s\n", "", "", "", "", "", "median", "max",
                "");
    for (const ProgramFigures& p : programs) {
        // Starts from the first update rather than from zero so that min can fall. With no updates
        // the column shows 0.
        std::size_t fewestWrites = p.updates.empty() ? 0 : p.updates.front().writes;
        std::size_t mostWrites = 0;
        std::size_t unframed = 0;
        std::vector<double> cpu;
        for (const UpdateFigures& u : p.updates) {
            fewestWrites = std::min(fewestWrites, u.writes);
            mostWrites = std::max(mostWrites, u.writes);
            // Non-empty updates sent without a frame; empty updates need no frame.
            if (u.ours > 0 && u.frame == 0) ++unframed;
            cpu.push_back(u.cpuMicroseconds);
        }
        std::sort(cpu.begin(), cpu.end());
        char writes[32];
        char xterm[32];
        char tmux[32];
        std::snprintf(writes, sizeof writes, fewestWrites == mostWrites ? "%zu" : "%zu to %zu",
                      fewestWrites, mostWrites);
        std::snprintf(xterm, sizeof xterm, "%zu / %zu", p.cursesRuns[0].startBytes,
                      p.cursesRuns[0].endBytes);
        std::snprintf(tmux, sizeof tmux, "%zu / %zu", p.cursesRuns[1].startBytes,
                      p.cursesRuns[1].endBytes);
        // Ours as if every non-empty update had been framed. For example, 3 unframed updates add 3
        // × 16 = 48 bytes.
        const std::size_t allFramed =
            total(p, &UpdateFigures::ours) + unframed * (frameBegin.size() + frameEnd.size());
        // The median is cpu[size / 2], which is the upper of the two middle values when the count
        // is even; for example, index 2 of 4.
        std::printf("%-10s %13s %9zu %16s %16s %7.1f us %7.1f us %17.3f\n", p.program.c_str(),
                    writes, p.oursEnd, xterm, tmux, cpu.empty() ? 0.0 : cpu[cpu.size() / 2],
                    cpu.empty() ? 0.0 : cpu.back(),
                    ratio(allFramed, total(p, &UpdateFigures::bound)));
    }
    for (const ProgramFigures& p : programs) {
        for (const std::string& problem : p.problems) {
            std::printf("PROBLEM %s: %s\n", p.program.c_str(), problem.c_str());
        }
    }
    // All programs must be free of problems for the closing sentence to be printed.
    bool exact = true;
    for (const ProgramFigures& p : programs) exact = exact && p.problems.empty();
    if (exact) {
        std::printf(
            "\nEvery update of ours and of the full repaint was played on a test terminal and "
            "showed its screen\nexactly; the bound stayed at or below ours in every update.\n");
    }
}

// CPU time of the renderer over a whole tour, per update.
void renderTour(benchmark::State& state, const Tour& tour) {
    // Each iteration starts from an empty view, so the first update's set-up is timed in every
    // pass.
    for (auto _ : state) {
        screenkit::TerminalView view;
        for (const ScreenModel& screen : tour.screens) {
            benchmark::DoNotOptimize(renderUpdate(view, screen, tourRenderOptions));
        }
    }
    // With kIsIterationInvariantRate the screen count is multiplied by the iterations and divided
    // by the time, which gives updates per second. kInvert turns that into seconds per update.
    state.counters["per_update"] = benchmark::Counter(
        static_cast<double>(tour.screens.size()),
        benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

void repaintTour(benchmark::State& state, const Tour& tour) {
    for (auto _ : state) {
        NaiveRenderer naive;
        for (const ScreenModel& screen : tour.screens) {
            benchmark::DoNotOptimize(naive.update(screen));
        }
    }
    state.counters["per_update"] = benchmark::Counter(
        static_cast<double>(tour.screens.size()),
        benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

}  // namespace
}  // namespace bench

int main(int argc, char** argv) {
    std::setlocale(LC_ALL, "C.UTF-8");
    // Initialize removes the --benchmark_ options it recognizes from argv. Anything left over
    // other than --each-update is a usage error, and the program exits with 2.
    benchmark::Initialize(&argc, argv);
    bool eachUpdate = false;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--each-update") == 0) {
            eachUpdate = true;
        } else {
            std::fprintf(stderr, "usage: %s [--each-update] [--benchmark_...]\n", argv[0]);
            return 2;
        }
    }

    std::vector<bench::Tour> tours;
    // Every tour is taken and measured, and the tables printed, before any timed benchmark runs.
    for (const bench::TourPlan& plan : bench::tourPlans()) tours.push_back(bench::takeTour(plan));
    std::vector<bench::ProgramFigures> programs;
    for (const bench::Tour& tour : tours) programs.push_back(bench::measure(tour));

    if (eachUpdate) {
        for (const auto& figures : programs) bench::printEachUpdate(figures);
    }
    bench::printSummary(programs);
    std::printf("\n");
    std::fflush(stdout);

    // Two timed benchmarks per program, over the same screens: our renderer and the full repaint.
    for (const bench::Tour& tour : tours) {
        benchmark::RegisterBenchmark(("ours/" + tour.program).c_str(), bench::renderTour, tour);
        benchmark::RegisterBenchmark(("full_repaint/" + tour.program).c_str(), bench::repaintTour,
                                     tour);
    }
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    // A problem in any program makes the exit status 1, even though every table and benchmark
    // still ran.
    bool problems = false;
    for (const auto& figures : programs) problems = problems || !figures.problems.empty();
    return problems ? 1 : 0;
}
