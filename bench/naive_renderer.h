#pragma once

#include <optional>
#include <string>

#include "screenkit/screen_model.h"

namespace bench {

// The floor of badness: every update that changes anything repaints all 2,000 cells, row by
// row from the top left, with a full SGR wherever the colours change.
class NaiveRenderer {
  public:
    std::string update(const screenkit::ScreenModel& model);

  private:
    std::optional<screenkit::ScreenModel> shown_;
};

}  // namespace bench
