#pragma once

#include <cstdio>
#include <optional>
#include <string_view>

namespace screenkit {

// What `--help` tells about a program.
struct ProgramUsage {
    std::string_view name;
    std::string_view description;   // what the program is, a few lines
    std::string_view keys;          // the keys, one line each
    std::string_view exitStatuses;  // one line each
};

// The series' version, set by the build.
std::string_view seriesVersion();

// The arguments, taken as GNU programs take them: `--help` writes the usage to `out`,
// `--version` the program's name and version with the copyright and licence, and both end the
// program with status 0 (1 where `out` cannot be written); any other argument is named on
// `errors` with a pointer to `--help` and ends it with status 2. With no arguments the program
// runs: nothing is returned.
std::optional<int> answerArguments(const ProgramUsage& usage, int argc, const char* const* argv,
                                   std::FILE* out, std::FILE* errors);

}  // namespace screenkit
