#pragma once

#include <span>
#include <string_view>

#include "screenkit/console.h"
#include "screenkit/framed_page.h"
#include "screenkit/page_frame.h"

namespace introsheet {

inline constexpr screenkit::TitleCard introTitleCard{
    .frontChapter = 1,
    .frontLabel = " INTRODUCTION ",
    .frontLabelColumn = 24,
};

// The pages in the order they are read; defined in intro_pages.cpp.
extern const std::span<const screenkit::FramedPage> introPages;

// The footer prompt of the last page.
inline constexpr std::string_view endOfChapterPrompt = "END OF CHAPTER I (INTRODUCTION)";

// The whole chapter: the title card, then every page, strictly forward.
void runIntroSheet(screenkit::Console& console);

}  // namespace introsheet
