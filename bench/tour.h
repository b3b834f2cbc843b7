#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "screenkit/headless_backend.h"
#include "screenkit/program.h"
#include "screenkit/screen_model.h"
#include "screenkit/terminal/renderer.h"

namespace bench {

// The terminal the tours are drawn for: raw output (a line feed moves straight down), as over
// ssh or on a local terminal, with the DECSCUSR cursor shapes of xterm and tmux.
inline constexpr screenkit::RenderOptions tourRenderOptions{
    .cursorShapes = screenkit::CursorShapeControl::Decscusr,
    .lineFeedMovesDown = true,
};

// What the real terminal backend sent for one present.
struct SentUpdate {
    std::vector<std::string> writes;  // each write, in order
    std::size_t bytes() const;
};

// One program played from its key script to its end, every present both kept as a screen and
// drawn by the real terminal backend into memory.
struct Tour {
    std::string program;
    std::vector<screenkit::ScreenModel> screens;  // every present, in order
    std::vector<SentUpdate> sent;                 // one per screen
    std::string end;                              // the last update, which gives the terminal back
    int status = -1;
    bool everyKeyRead = false;
};

struct TourPlan {
    const char* program;
    screenkit::Program run;
    screenkit::KeyScript keys;
};

// The fixed tours: introsheet from its title card to its end; every quiz of quizsheet with
// fixed answers and a refused menu answer; every topic of curesheet with a refused answer.
std::vector<TourPlan> tourPlans();

Tour takeTour(const TourPlan& plan);

}  // namespace bench
