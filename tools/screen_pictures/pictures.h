#pragma once

#include <filesystem>
#include <span>
#include <string>
#include <string_view>

#include "screenkit/program.h"
#include "screenkit/screen_model.h"

namespace screenpictures {

// One picture of the series: a program run headless with typed keys until they are used up.
// The picture is the screen shown at the key wait that follows the last key.
struct Picture {
    std::string_view fileName;
    std::string_view title;
    screenkit::Program program;
    // Typed bytes, one key each; "\r" is Enter.
    std::string_view keys;
};

// The pictures shown in the README, in the order they appear there.
std::span<const Picture> seriesPictures();

// Plays the keys to the program. Throws std::runtime_error when the program does not end
// quietly at a key wait once the keys are used up (the keys no longer reach the screen meant).
screenkit::ScreenModel screenOfPicture(const Picture& picture);

std::string svgOfPicture(const Picture& picture);

// Writes every picture of the series into the folder, which must exist.
void writeSeriesPictures(const std::filesystem::path& folder);

}  // namespace screenpictures
