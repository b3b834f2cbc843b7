#include "screen_text.h"

#include "cp437.h"

namespace screenkit {

std::vector<std::string> screenRows(const ScreenModel& screen) {
    std::vector<std::string> rows;
    for (int row = 1; row <= ScreenModel::rowCount; ++row) {
        std::string codes = screen.rowCodes(row);
        codes.erase(codes.find_last_not_of(' ') + 1);
        rows.push_back(utf8OfCp437(codes));
    }
    return rows;
}

std::string screenText(const ScreenModel& screen) {
    const std::vector<std::string> rows = screenRows(screen);
    std::size_t used = rows.size();
    while (used > 0 && rows[used - 1].empty()) --used;
    std::string text;
    for (std::size_t i = 0; i < used; ++i) text += rows[i] + "\n";
    return text;
}

}  // namespace screenkit
