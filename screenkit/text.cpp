/*
 * Formats text and numbers as the console shows them, on strings of single-byte codes; the number
 * forms put sign, digits and padding into fixed places.
 */
#include "screenkit/text.h"

#include <cmath>
#include <cstdio>

namespace screenkit {

std::string firstCharacter(std::string_view text) {
    return std::string(text.substr(0, 1));
}

std::string upperCase(std::string_view text) {
    std::string result(text);
    for (char& c : result) {
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 32);
    }
    return result;
}

bool sameText(std::string_view a, std::string_view b) {
    return a == b;
}

std::string ordinaryNumberText(float number) {
    char digits[32];
    // `%.7G` keeps at most 7 significant digits and drops trailing zeros; the sign is added by
    // hand below, so only the magnitude is printed.
    std::snprintf(digits, sizeof digits, "%.7G", static_cast<double>(std::fabs(number)));
    std::string body = digits;
    if (body.starts_with("0.")) body.erase(0, 1);
    if (const auto e = body.find('E'); e != std::string::npos) {
        // Exponents keep their sign and lose leading zeros: 1E+08 becomes 1E+8.
        std::size_t firstDigit = e + 2;
        while (firstDigit + 1 < body.size() && body[firstDigit] == '0') body.erase(firstDigit, 1);
    }
    // The `number != 0` test makes negative zero print as " 0 ", like positive zero.
    return (std::signbit(number) && number != 0.0f ? "-" : " ") + body + " ";
}

std::string threeColumnNumberText(float number) {
    // Worked example: 35.71 rounds to 36, giving " 36"; 1000 gives "%1000", and -100 gives
    // "%-100", as its four characters overflow.
    const long long rounded = std::llround(number);
    std::string digits = std::to_string(rounded);
    if (digits.size() > 3) return "%" + digits;
    return std::string(3 - digits.size(), ' ') + digits;
}

}  // namespace screenkit
