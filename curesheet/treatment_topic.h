#pragma once

#include <array>
#include <concepts>
#include <cstddef>
#include <optional>
#include <span>
#include <string_view>

#include "screenkit/text_piece.h"

namespace curesheet {

using screenkit::TextPiece;

// A quotation mark standing alone as a piece, the way quoted words are built on these pages.
inline constexpr TextPiece quotationMark{"\""};

// A piece in blue on black.
constexpr TextPiece highlighted(std::string_view text) {
    return {text, screenkit::highlightColours};
}

template <typename T>
concept PieceOrText = std::same_as<T, TextPiece> || std::convertible_to<const T&, std::string_view>;

// One row of a page: its pieces in writing order, or none for a blank row. A row of one piece
// in normal colours can be written as a plain string.
class TextLine {
  public:
    static constexpr std::size_t maxPieces = 5;

    constexpr TextLine() = default;

    // Implicit, so that the content tables read as the rows they make.
    template <PieceOrText... Pieces>
    constexpr TextLine(const Pieces&... pieces)
        : pieces_{asPiece(pieces)...}, count_(sizeof...(Pieces)) {
        static_assert(sizeof...(Pieces) <= maxPieces, "a row holds at most maxPieces pieces");
    }

    constexpr std::span<const TextPiece> pieces() const { return {pieces_.data(), count_}; }

  private:
    static constexpr TextPiece asPiece(std::string_view text) { return {text}; }
    static constexpr TextPiece asPiece(const TextPiece& piece) { return piece; }

    std::array<TextPiece, maxPieces> pieces_{};
    std::size_t count_ = 0;
};

inline constexpr TextLine blankLine{};

struct Heading {
    int row;
    int column;
    TextLine text;
};

// One framed page of a topic. Its footer prompt follows from its place in the topic.
struct TreatmentPage {
    int pageNumber;
    std::optional<Heading> heading = std::nullopt;
    // The heading row plus 2 under a heading; otherwise 3, or 2 for a body that starts directly
    // under the header rule.
    int bodyStartRow;
    std::span<const TextLine> bodyLines;
};

struct TreatmentTopic {
    std::string_view choiceKey;
    TextLine menuLine;
    std::span<const TreatmentPage> pages;
};

extern const TreatmentTopic acupunctureTopic;
extern const TreatmentTopic alexanderTechniqueTopic;
extern const TreatmentTopic astrologyTopic;
extern const TreatmentTopic chiropracticTopic;
extern const TreatmentTopic electroconvulsiveTherapyTopic;
extern const TreatmentTopic faithHealingTopic;
extern const TreatmentTopic healthTonicTopic;
extern const TreatmentTopic herbalTopic;
extern const TreatmentTopic homeopathicTopic;

// The topics of the treatment menu, in menu order.
using TopicTable = std::array<const TreatmentTopic*, 9>;

inline constexpr TopicTable topicTable = {
    &acupunctureTopic,
    &alexanderTechniqueTopic,
    &astrologyTopic,
    &chiropracticTopic,
    &electroconvulsiveTherapyTopic,
    &faithHealingTopic,
    &healthTonicTopic,
    &herbalTopic,
    &homeopathicTopic,
};

}  // namespace curesheet
