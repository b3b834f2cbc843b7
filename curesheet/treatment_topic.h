#pragma once

#include "screenkit/framed_page.h"

namespace curesheet {

// A quotation mark standing alone as a piece, the way quoted words are built on these pages.
inline constexpr screenkit::TextPiece quotationMark{"\""};

}  // namespace curesheet
