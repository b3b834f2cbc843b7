#pragma once

#include "screenkit/backend.h"
#include "screenkit/screen_model.h"

namespace screenkit {

// A backend that shows the program's last screen when it ends.
class EndingBackend : public Backend {
  public:
    virtual void end(const ScreenModel& screen) = 0;
};

}  // namespace screenkit
