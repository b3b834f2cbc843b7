#pragma once

#include <array>
#include <span>
#include <string_view>

#include "screenkit/console.h"
#include "screenkit/page_frame.h"

namespace introsheet {

// One framed page of the introduction. Its lines are written one per row from
// `bodyStartRow`, each at column 1; an empty text is a blank row.
struct IntroPage {
    int pageNumber;
    int bodyStartRow;
    std::span<const std::string_view> bodyLines;
    std::string_view footerPrompt;
};

inline constexpr screenkit::TitleCard introTitleCard{
    .frontChapter = 1,
    .frontLabel = " INTRODUCTION ",
    .frontLabelColumn = 24,
};

// The pages in the order they are read; defined in intro_pages.cpp.
extern const std::array<IntroPage, 5> introPages;

// Frames the page, writes its body, and waits for a key at its footer prompt.
void showIntroPage(screenkit::Console& console, const IntroPage& page);

// The whole chapter: the title card, then every page, strictly forward.
void runIntroSheet(screenkit::Console& console);

}  // namespace introsheet
