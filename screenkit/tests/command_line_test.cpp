/*
 * Checks answerArguments, which reads a program's arguments against a ProgramUsage and either lets
 * the program run (an empty optional) or gives an exit status after writing help, version or a
 * refusal. Each case builds an argv with a program path first and hands over two in-memory
 * streams. It then compares the status and the exact standard output and standard error text. A
 * stream must be closed before its bytes are read. The last test points output at a device that
 * refuses writes, and expects the write error reported with status 1.
 */
#include "screenkit/command_line.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace screenkit {
namespace {

// The usage's pieces are spliced into the help text below: the description after the usage line,
// the keys under Keys: and the exit statuses under Exit status:. Each keeps its own trailing
// newline.
constexpr ProgramUsage usage{
    .name = "introsheet",
    .description = "What it is.\n",
    .keys = "  any key  goes on\n",
    .exitStatuses = "  0  the end\n",
};

// What a stream opened in memory holds once closed.
class MemoryStream {
  public:
    // open_memstream stores its buffer pointer and size through these addresses. bytes_ and size_
    // are declared before stream_, so their default values are set first and are not written over
    // after the stream is opened.
    MemoryStream() : stream_(open_memstream(&bytes_, &size_)) {}
    // Frees the buffer open_memstream allocated. Copying is deleted so that two objects never free
    // the same buffer.
    ~MemoryStream() { std::free(bytes_); }
    MemoryStream(const MemoryStream&) = delete;
    MemoryStream& operator=(const MemoryStream&) = delete;
    std::FILE* stream() const { return stream_; }
    // Closing flushes the stream, and that is what brings bytes_ and size_ up to date. Call it
    // exactly once per stream, before the text is wanted.
    std::string close() {
        std::fclose(stream_);
        return std::string(bytes_, size_);
    }

  private:
    char* bytes_ = nullptr;
    std::size_t size_ = 0;
    std::FILE* stream_;
};

// One row of the table. An empty status means answerArguments let the program go on. out and
// errors are the exact texts expected on the two streams.
struct ArgumentsCase {
    std::vector<const char*> arguments;  // after the program's name
    std::optional<int> status;           // nothing: the program runs
    std::string out;
    std::string errors;
};

// The help text the usage above must produce, byte for byte. The Options block is fixed, and the
// rest comes from the usage fields.
const std::string help =
    "Usage: introsheet [--help | --version]\n"
    "What it is.\n\n"
    "Keys:\n  any key  goes on\n\n"
    "Options:\n"
    "  --help     show this help and exit\n"
    "  --version  show the name and version and exit\n\n"
    "Exit status:\n  0  the end\n\n"
    "Full documentation: man introsheet\n";

// Built from seriesVersion() when the test starts, so the expected text follows whatever version
// that returns.
const std::string version = "introsheet " + std::string(seriesVersion()) +
                            "\n"
                            "Copyright (C) 2026 The headache-series authors.\n"
                            "License MIT (Expat): this is free software; you are free to change "
                            "and redistribute it.\n"
                            "There is NO WARRANTY, to the extent permitted by law.\n";

// A prefix such as --he or --v answers as the full option, but a longer word such as --helpful is
// refused, and so is a single-dash option. Every refusal writes to errors only and gives status 2.
// With no arguments at all, the program runs.
const ArgumentsCase argumentsCases[] = {
    {{}, std::nullopt, "", ""},
    {{"--help"}, 0, help, ""},
    {{"--he"}, 0, help, ""},
    {{"--help", "foo"}, 0, help, ""},
    {{"--version"}, 0, version, ""},
    {{"--v"}, 0, version, ""},
    {{"-h"}, 2, "", "introsheet: unrecognized option '-h'\nTry 'introsheet --help'.\n"},
    {{"--helpful"},
     2,
     "",
     "introsheet: unrecognized option '--helpful'\nTry 'introsheet --help'.\n"},
    {{""}, 2, "", "introsheet: unexpected argument ''\nTry 'introsheet --help'.\n"},
    // --help and --version win wherever they stand.
    {{"foo", "--help"}, 0, help, ""},
    {{"--bogus", "bar", "--he"}, 0, help, ""},
    // -- ends the options: what follows is an argument, even where it looks like an option.
    {{"--"}, std::nullopt, "", ""},
    {{"--", "--help"},
     2,
     "",
     "introsheet: unexpected argument '--help'\nTry 'introsheet --help'.\n"},
    {{"--", "-x"}, 2, "", "introsheet: unexpected argument '-x'\nTry 'introsheet --help'.\n"},
    {{"--", "--"}, 2, "", "introsheet: unexpected argument '--'\nTry 'introsheet --help'.\n"},
    // A lone - names standard input to GNU programs: an argument, not an option.
    {{"-"}, 2, "", "introsheet: unexpected argument '-'\nTry 'introsheet --help'.\n"},
    {{"foo", "-x"}, 2, "", "introsheet: unexpected argument 'foo'\nTry 'introsheet --help'.\n"},
    {{"-x", "foo"}, 2, "", "introsheet: unrecognized option '-x'\nTry 'introsheet --help'.\n"},
};

TEST(Arguments, HelpAndVersionAnswerAndAnythingElseIsRefused) {
    for (const ArgumentsCase& c : argumentsCases) {
        // argv[0] is a full path, yet every expected message names the program only as
        // 'introsheet'.
        std::vector<const char*> argv{"/usr/bin/introsheet"};
        argv.insert(argv.end(), c.arguments.begin(), c.arguments.end());
        MemoryStream out;
        MemoryStream errors;
        const std::optional<int> status = answerArguments(
            usage, static_cast<int>(argv.size()), argv.data(), out.stream(), errors.stream());
        // The case's arguments in one line, so that a failure names the case. '(none)' leads, so
        // an empty list still reads as something.
        std::string described = "(none)";
        for (const char* argument : c.arguments) described += std::string(" ") + argument;
        EXPECT_EQ(status, c.status) << described;
        EXPECT_EQ(out.close(), c.out) << described;
        EXPECT_EQ(errors.close(), c.errors) << described;
    }
}

// --version answers the same wherever it stands.
TEST(Arguments, VersionWinsWhereverItStands) {
    // Runs one argument list, expects status 0 and no error text, and returns what went to
    // standard output. argv is taken by value so that the program name can be put in front.
    const auto answer = [](std::vector<const char*> argv) {
        argv.insert(argv.begin(), "introsheet");
        MemoryStream out;
        MemoryStream errors;
        EXPECT_EQ(answerArguments(usage, static_cast<int>(argv.size()), argv.data(), out.stream(),
                                  errors.stream()),
                  0);
        EXPECT_EQ(errors.close(), "");
        return out.close();
    };
    const std::string version = answer({"--version"});
    EXPECT_EQ(answer({"extra", "--version"}), version);
    // Here an abbreviated --ver stands before --help, with an unknown option ahead of both, and
    // the version text is what comes out.
    EXPECT_EQ(answer({"-x", "--ver", "--help"}), version);
}

TEST(Arguments, TheVersionIsTheProjects) {
    EXPECT_EQ(seriesVersion(), PROJECT_VERSION_OF_CMAKE);
}

TEST(Arguments, AnOutputThatCannotBeWrittenFails) {
    // /dev/full opens for writing but fails every write with ENOSPC. The expected message is the
    // system's text for that error.
    std::FILE* full = std::fopen("/dev/full", "w");
    ASSERT_NE(full, nullptr);
    MemoryStream errors;
    const char* argv[] = {"introsheet", "--version"};
    // Status 1, not 0: a version that could not be written counts as a failure, and the cause goes
    // to errors.
    EXPECT_EQ(answerArguments(usage, 2, argv, full, errors.stream()), 1);
    std::fclose(full);
    EXPECT_EQ(errors.close(), "introsheet: write error: No space left on device\n");
}

}  // namespace
}  // namespace screenkit
