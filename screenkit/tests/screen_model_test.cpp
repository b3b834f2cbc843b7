#include "screenkit/screen_model.h"

#include <gtest/gtest.h>

namespace screenkit {
namespace {

TEST(ScreenModel, StartsBlank) {
    ScreenModel screen;
    EXPECT_EQ(screen.cell(25, 80), (Cell{' ', normalColours}));
}

}  // namespace
}  // namespace screenkit
