/*
 * Holds the fixed list of pictures and turns each into an SVG file. Each picture replays its keys
 * into a headless run of its program and takes the last screen seen at a key wait. That screen is
 * rendered to SVG and written to the folder.
 */
#include "tools/screen_pictures/pictures.h"

#include <array>
#include <fstream>
#include <stdexcept>

#include "curesheet/cure_chapter.h"
#include "introsheet/intro_chapter.h"
#include "quizsheet/quiz_chapter.h"
#include "screenkit/headless_backend.h"
#include "tools/screen_pictures/svg_screen.h"

namespace screenpictures {
namespace {

// To add a picture, add a row and a line in the README that shows it; `cmake --build build
// --target pictures` writes it into docs/pictures.
constexpr std::array<Picture, 3> kPictures = {{
    {
        .fileName = "introsheet-title-card.svg",
        .title = "introsheet: the title card of chapter I",
        .program = introsheet::runIntroSheet,
        .keys = "",
    },
    {
        // The hangover quiz, five yes answers of fourteen, at its last page.
        .fileName = "quizsheet-hangover-quiz-score.svg",
        .title = "quizsheet: the last page of the hangover quiz with its score",
        .program = quizsheet::runQuizSheet,
        .keys = " 3\r"
                "yes\rno\rn\rY\r\rno\ryes\rn\rno\rno\rn\r"
                " "
                "y\ryeah\rno\r",
    },
    {
        .fileName = "curesheet-chiropractic-page-1.svg",
        .title = "curesheet: the first page of the chiropractic topic",
        .program = curesheet::runCureSheet,
        .keys = " 4\r",
    },
}};

}  // namespace

// The span views a static array, so it stays valid for the whole run.
std::span<const Picture> seriesPictures() {
    return kPictures;
}

screenkit::ScreenModel screenOfPicture(const Picture& picture) {
    screenkit::HeadlessBackend backend(screenkit::KeyScript().type(picture.keys));
    screenkit::Console console(backend);
    // Each byte of `keys` is one key; every one must be consumed, the run must end normally, and
    // at least one key wait must have been recorded.
    const int status = screenkit::runProgram(console, picture.program);
    if (status != screenkit::exitStatus::normal || backend.keysRead() != picture.keys.size() ||
        backend.screensAtKeys().empty()) {
        throw std::runtime_error(std::string(picture.fileName) +
                                 ": the keys do not end at a key wait");
    }
    // The last recorded screen is the one shown at the wait after the final key.
    return backend.screensAtKeys().back();
}

std::string svgOfPicture(const Picture& picture) {
    return svgOfScreen(screenOfPicture(picture), picture.title);
}

void writeSeriesPictures(const std::filesystem::path& folder) {
    for (const Picture& picture : seriesPictures()) {
        const std::filesystem::path path = folder / picture.fileName;
        // Binary mode writes the SVG bytes without newline translation.
        std::ofstream file(path, std::ios::binary);
        file << svgOfPicture(picture);
        // A file that failed to open also fails here, so no picture is silently skipped. An
        // exception from any picture stops the loop, and the files already written stay.
        if (!file.flush()) throw std::runtime_error("cannot write " + path.string());
    }
}

}  // namespace screenpictures
