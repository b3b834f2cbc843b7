#include "screenkit/web/web_host.h"

#include <emscripten.h>

#include <array>
#include <chrono>
#include <optional>
#include <string>
#include <string_view>

#include "screenkit/console.h"
#include "screenkit/screen_text.h"
#include "screenkit/terminal/key_decoder.h"
#include "screenkit/terminal/key_source.h"
#include "screenkit/terminal/terminal_backend.h"
#include "screenkit/terminal/terminal_output.h"

// Every call from the module into the page: the host object's five functions.
// clang-format off
EM_JS(void, seriesWrite, (const char* bytes, int size), {
    Module.seriesHost.write(HEAPU8.slice(bytes, bytes + size));
});
EM_ASYNC_JS(int, seriesTakeBytes, (char* buffer, int capacity, int timeout), {
    return await Module.seriesHost.takeBytes(buffer, capacity, timeout);
});
EM_JS(void, seriesDiscardBytes, (), { Module.seriesHost.discardBytes(); });
EM_JS(void, seriesNoteWait, (int wait, const char* text, int size, int row, int column), {
    const screen = new TextDecoder().decode(HEAPU8.subarray(text, text + size));
    if (wait === 2) Module.seriesHost.noteLineKey(screen, row, column);
    else Module.seriesHost.noteWait(wait === 0 ? "key" : "line", screen, row, column);
});
// clang-format on

namespace screenkit {
namespace {

// The page's terminal: always 80x25, and nothing happens to it behind the program's back.
class WebOutput : public TerminalOutput {
  public:
    void send(std::string_view bytes) override {
        seriesWrite(bytes.data(), static_cast<int>(bytes.size()));
    }
    // Nothing can stop the program between two updates: no hand-back is kept for that.
    void setHandBack(std::string_view /*bytes*/) override {}
    std::optional<TerminalSize> size() const override {
        return TerminalSize{.rows = ScreenModel::rowCount, .columns = ScreenModel::columnCount};
    }
};

// The keys typed on the page, as the bytes a terminal would send for them.
class WebKeys : public KeySource {
  public:
    Key readKey() override {
        using Clock = std::chrono::steady_clock;
        for (;;) {
            if (const std::optional<Key> key = decoder_.nextKey()) return *key;
            const int timeout = decoder_.waitingForMore()
                                    ? static_cast<int>(KeyDecoder::escapeTimeout.count())
                                    : -1;
            const Clock::time_point start = Clock::now();
            const int count =
                seriesTakeBytes(bytes_.data(), static_cast<int>(bytes_.size()), timeout);
            const auto elapsed =
                std::chrono::duration_cast<KeyDecoder::Milliseconds>(Clock::now() - start);
            if (count < 0) throw ProgramEnded{abandonedStatus};
            if (count == 0) {
                decoder_.wait(elapsed);
            } else {
                decoder_.feed({bytes_.data(), static_cast<std::size_t>(count)}, elapsed);
            }
        }
    }
    void discardTypeahead() override {
        seriesDiscardBytes();
        decoder_.clear();
    }
    void pauseBeforeStop() override { emscripten_sleep(300); }
    // True when the next key has come already (a burst of typing, a paste).
    bool keyWaiting() const { return decoder_.hasKey(); }

  private:
    KeyDecoder decoder_{true};
    std::array<char, 256> bytes_{};
};

// The terminal backend, handing the page the whole screen where a transcript would show it, and
// again at each key of a typed answer: what a tap means, and what a listening reader hears,
// follow from the wait, that screen and its cursor. Within a typed answer, a key that has come
// already leaves the screen before it untold: a paste of many keys is told once, at its end.
class WebPageBackend : public EndingBackend {
  public:
    WebPageBackend(TerminalOutput& output, WebKeys& keys)
        : keys_(keys), terminal_(output, keys, true, RenderOptions{.lineFeedMovesDown = true}) {}

    void present(const ScreenModel& screen, Wait next) override {
        terminal_.present(screen, next);
        if (next != Wait::OneKey && next != Wait::LineRead && next != Wait::LineKey) return;
        if (next == Wait::LineKey && keys_.keyWaiting()) return;
        const int wait = next == Wait::OneKey ? 0 : next == Wait::LineRead ? 1 : 2;
        const std::string text = screenText(screen);
        seriesNoteWait(wait, text.data(), static_cast<int>(text.size()), screen.cursorRow(),
                       screen.cursorColumn());
    }
    Key readKey() override { return terminal_.readKey(); }
    void beep() override { terminal_.beep(); }
    void discardTypeahead() override { terminal_.discardTypeahead(); }
    void pauseBeforeStop() override { terminal_.pauseBeforeStop(); }
    bool keyboardIsTerminal() const override { return true; }
    void end(const ScreenModel& screen) override { terminal_.end(screen); }

  private:
    const WebKeys& keys_;
    TerminalBackend terminal_;
};

}  // namespace

int runOnWebPage(Program program) {
    WebOutput output;
    WebKeys keys;
    WebPageBackend backend(output, keys);
    Console console(backend);
    const int status = runProgram(console, program);
    if (status != abandonedStatus) backend.end(console.screen());
    return status;
}

}  // namespace screenkit
