/*
 * Plays each program against a scripted keyboard and records, for every present, both the screen
 * model and the bytes the real terminal backend wrote for it. TourBackend stands between the
 * Console and the terminal backend. On each present it first opens a new SentUpdate in
 * MemoryOutput, then lets the terminal backend draw, then keeps a copy of the screen, so sent and
 * screens grow in step. Once the program returns, end switches MemoryOutput off updates, so the
 * hand-back bytes land in Tour::end. The key scripts are built by walking the programs' own menus
 * and pages.
 */
#include "bench/tour.h"

#include <array>
#include <string_view>

#include "curesheet/cure_chapter.h"
#include "introsheet/intro_chapter.h"
#include "quizsheet/quiz_chapter.h"
#include "screenkit/console.h"
#include "screenkit/framed_page.h"
#include "screenkit/menu_screen.h"
#include "screenkit/terminal/terminal_backend.h"

namespace bench {
namespace {

using screenkit::KeyScript;

// The terminal is memory: every write is kept, and counted against the present it belongs to.
class MemoryOutput : public screenkit::TerminalOutput {
  public:
    explicit MemoryOutput(Tour& tour) : tour_(tour) {}

    // Writes made while no update is open, before the first present or after endUpdates, go to
    // end.
    void send(std::string_view bytes) override {
        if (updating_) {
            tour_.sent.back().writes.emplace_back(bytes);
        } else {
            tour_.end += bytes;
        }
    }
    void setHandBack(std::string_view) override {}

    void beginUpdate() {
        // This must run before any write of a present, because send appends to the last
        // SentUpdate.
        tour_.sent.emplace_back();
        updating_ = true;
    }
    void endUpdates() { updating_ = false; }

  private:
    Tour& tour_;
    bool updating_ = false;
};

// The keys come from the script, never from the terminal.
class NoKeys : public screenkit::KeySource {
  public:
    // The terminal backend is given this source, so it never sees a key. Every key comes from
    // keys_.
    screenkit::Key readKey() override {
        return screenkit::Key::named(screenkit::KeyName::EndOfInput);
    }
    void discardTypeahead() override {}
};

// Plays the key script as a user at a terminal would type it, and draws every present with
// the real terminal backend.
class TourBackend : public screenkit::Backend {
  public:
    TourBackend(Tour& tour, const KeyScript& keys)
        : tour_(tour),
          keys_(keys, true),
          output_(tour),
          terminal_(output_, noKeys_, true, tourRenderOptions) {}

    // Opening the update before drawing routes each write to this present, and keeping the screen
    // afterwards pairs it with that SentUpdate.
    void present(const screenkit::ScreenModel& screen, screenkit::Wait next) override {
        output_.beginUpdate();
        terminal_.present(screen, next);
        tour_.screens.push_back(screen);
    }
    screenkit::Key readKey() override { return keys_.readKey(); }
    void beep() override {}  // the bell is no update
    void discardTypeahead() override { keys_.discardTypeahead(); }
    bool keyboardIsTerminal() const override { return true; }

    void end(const screenkit::ScreenModel& screen) {
        output_.endUpdates();
        terminal_.end(screen);
    }
    // True only when the script was read to its last key.
    bool everyKeyRead(const KeyScript& keys) const {
        return keys_.keysRead() == keys.keys().size();
    }

  private:
    Tour& tour_;
    screenkit::HeadlessBackend keys_;
    NoKeys noKeys_;
    MemoryOutput output_;
    // Declared after output_ and noKeys_, so both are constructed before the terminal backend that
    // is given them.
    screenkit::TerminalBackend terminal_;
};

// Fixed answers of mixed length and meaning.
constexpr std::array<std::string_view, 5> answers = {"y", "no", "yes", "n", "Y"};

// One space for the title card and one for each intro page.
KeyScript introKeys() {
    KeyScript keys;
    keys.type(" ");  // the title card
    for (std::size_t page = 0; page < introsheet::introPages.size(); ++page) keys.type(" ");
    return keys;
}

KeyScript quizKeys() {
    KeyScript keys;
    keys.type(" ");
    std::size_t answered = 0;
    bool refused = false;
    for (const screenkit::MenuEntry& quiz : quizsheet::quizMenu.entries) {
        keys.line(quiz.key);
        for (const screenkit::FramedPage& page : quiz.opens.pages) {
            for (const screenkit::PageRow& row : page.rows) {
                if (row.kind() != screenkit::RowKind::Question) continue;
                // The answers cycle across all quizzes with one counter, so the sixth question
                // overall gets answers[0] again.
                keys.line(answers[answered++ % answers.size()]);
            }
            // A space after each page of the quiz.
            keys.type(" ");
        }
        if (!refused) {  // a menu answer that is refused, and the key that brings the menu back
            keys.line("9").type(" ");
            refused = true;
        }
    }
    // After every quiz has been played, "q" leaves the menu.
    return keys.line("q");
}

KeyScript cureKeys() {
    KeyScript keys;
    keys.type(" ");
    bool refused = false;
    for (const screenkit::MenuEntry& topic : curesheet::treatmentMenu.entries) {
        keys.line(topic.key);
        // One space for each page of the topic.
        for (std::size_t page = 0; page < topic.opens.pages.size(); ++page) keys.type(" ");
        if (!refused) {
            keys.line("0").type(" ");
            refused = true;
        }
    }
    return keys.line("q");
}

}  // namespace

// The sum of the sizes of every write of this present.
std::size_t SentUpdate::bytes() const {
    std::size_t bytes = 0;
    for (const std::string& write : writes) bytes += write.size();
    return bytes;
}

std::vector<TourPlan> tourPlans() {
    return {
        {"introsheet", introsheet::runIntroSheet, introKeys()},
        {"quizsheet", quizsheet::runQuizSheet, quizKeys()},
        {"curesheet", curesheet::runCureSheet, cureKeys()},
    };
}

// backend keeps references to tour, so it writes straight into the Tour that is returned. end is
// called after runProgram so the hand-back is recorded, and only then is it checked whether every
// key was read.
Tour takeTour(const TourPlan& plan) {
    Tour tour;
    tour.program = plan.program;
    TourBackend backend(tour, plan.keys);
    screenkit::Console console(backend);
    tour.status = screenkit::runProgram(console, plan.run);
    backend.end(console.screen());
    tour.everyKeyRead = backend.everyKeyRead(plan.keys);
    return tour;
}

}  // namespace bench
