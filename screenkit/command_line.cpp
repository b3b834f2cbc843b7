/*
 * Answers the command line before the program runs. It scans `argv` the way GNU programs do,
 * writes the usage or the version text to `out`, or names the refused argument on `errors`. It
 * returns an exit status, or nothing when the program should run. `seriesVersion` gives the
 * version string fixed by the build.
 */
#include "screenkit/command_line.h"

#include <cerrno>
#include <cstring>
#include <string>

namespace screenkit {
namespace {

// The exit status for any refused argument.
constexpr int wrongArgument = 2;

// A long option may be shortened as long as it stays one option's beginning.
bool isOption(std::string_view argument, std::string_view option) {
    // `size() > 2` keeps "--" and "-" from matching. Any longer prefix of the option matches, so
    // "--he" means `--help` and "--v" means `--version`.
    return argument.size() > 2 && argument.starts_with("--") && option.starts_with(argument);
}

void writeUsage(const ProgramUsage& usage, std::FILE* out) {
    // Every `string_view` is printed with `%.*s` and an int length, because a view need not end in
    // a null byte; the name appears twice, in the usage line and in the man line.
    std::fprintf(out,
                 "Usage: %.*s [--help | --version]\n"
                 "%.*s\n"
                 "Keys:\n%.*s\n"
                 "Options:\n"
                 "  --help     show this help and exit\n"
                 "  --version  show the name and version and exit\n\n"
                 "Exit status:\n%.*s\n"
                 "Full documentation: man %.*s\n",
                 static_cast<int>(usage.name.size()), usage.name.data(),
                 static_cast<int>(usage.description.size()), usage.description.data(),
                 static_cast<int>(usage.keys.size()), usage.keys.data(),
                 static_cast<int>(usage.exitStatuses.size()), usage.exitStatuses.data(),
                 static_cast<int>(usage.name.size()), usage.name.data());
}

// The GNU form, so that a packager and a user see at once under what terms the program comes.
void writeVersion(std::string_view name, std::FILE* out) {
    // The version comes from `seriesVersion()` and is printed with `%.*s`, as in the usage text.
    std::fprintf(out,
                 "%.*s %.*s\n"
                 "Copyright (C) 2026 The headache-series authors.\n"
                 "License MIT (Expat): this is free software; you are free to change and "
                 "redistribute it.\n"
                 "There is NO WARRANTY, to the extent permitted by law.\n",
                 static_cast<int>(name.size()), name.data(),
                 static_cast<int>(seriesVersion().size()), seriesVersion().data());
}

}  // namespace

std::string_view seriesVersion() {
    // `SERIES_VERSION` must be defined by the build as a string literal.
    return SERIES_VERSION;
}

std::optional<int> answerArguments(const ProgramUsage& usage, int argc, const char* const* argv,
                                   std::FILE* out, std::FILE* errors) {
    // As GNU programs do: `--help` or `--version` wins wherever it stands, `--` ends the
    // options, and with neither the first other argument is refused.
    std::optional<std::string_view> answered;
    // Only the first refused argument is kept, and it is reported only if no help or version
    // option turns up.
    std::optional<std::string_view> refused;
    bool refusedIsOption = false;
    bool optionsEnded = false;
    // The loop stops at the first help or version option, so "foo --help" prints the help with
    // status 0, even though "foo" came first.
    for (int index = 1; index < argc && !answered; ++index) {
        const std::string_view argument = argv[index];
        // After "--", even "--help" is an ordinary argument and is refused as unexpected.
        if (!optionsEnded && argument == "--") {
            optionsEnded = true;
        } else if (!optionsEnded &&
                   (isOption(argument, "--help") || isOption(argument, "--version"))) {
            answered = argument;
        } else if (!refused) {
            refused = argument;
            // A lone "-" and anything after "--" are reported as "unexpected argument"; other
            // words that begin with "-" are reported as "unrecognized option".
            refusedIsOption = !optionsEnded && argument.starts_with("-") && argument != "-";
        }
    }
    // No arguments at all, or only "--", lets the program run.
    if (!answered && !refused) return std::nullopt;
    const std::string_view argument = answered ? *answered : *refused;
    // Copied into a `std::string` so that `c_str()` can feed the `%s` conversions.
    const std::string name(usage.name);
    if (answered) {
        // The answered argument is a prefix of exactly one of the two options, so failing the
        // `--help` test means `--version`.
        if (isOption(argument, "--help")) {
            writeUsage(usage, out);
        } else {
            writeVersion(usage.name, out);
        }
        // The flush makes buffered write errors show up here, for example when `out` is full; such
        // an error gives status 1 with the `errno` text.
        if (std::fflush(out) == 0 && !std::ferror(out)) return 0;
        std::fprintf(errors, "%s: write error: %s\n", name.c_str(), std::strerror(errno));
        return 1;
    }
    // For example, "-x" gives "<name>: unrecognized option '-x'" and then the pointer to `--help`.
    std::fprintf(errors, "%s: %s '%.*s'\n", name.c_str(),
                 refusedIsOption ? "unrecognized option" : "unexpected argument",
                 static_cast<int>(argument.size()), argument.data());
    std::fprintf(errors, "Try '%s --help'.\n", name.c_str());
    return wrongArgument;
}

}  // namespace screenkit
