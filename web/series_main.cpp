// The web edition's one module: the three chapters, started by the page.
#include <emscripten.h>

#include <array>

#include "curesheet/cure_chapter.h"
#include "introsheet/intro_chapter.h"
#include "quizsheet/quiz_chapter.h"
#include "screenkit/web/web_host.h"

namespace {

// In the order of the series: chapter I is 1.
constexpr std::array<screenkit::Program, 3> chapters = {
    introsheet::runIntroSheet,
    quizsheet::runQuizSheet,
    curesheet::runCureSheet,
};

}  // namespace

// Runs chapter `chapter` (1 to 3) until it ends and returns its exit status, or
// screenkit::abandonedStatus when the page gave it up. 2 for a chapter the module lacks, as for
// a wrong argument.
extern "C" EMSCRIPTEN_KEEPALIVE int seriesRun(int chapter) {
    if (chapter < 1 || chapter > static_cast<int>(chapters.size())) return 2;
    return screenkit::runOnWebPage(chapters[static_cast<std::size_t>(chapter - 1)]);
}
