#include "screenkit/terminal/terminal_backend.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "test_terminal.h"

namespace screenkit {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;

class RecordedOutput : public TerminalOutput {
  public:
    void send(std::string_view bytes) override { writes.emplace_back(bytes); }
    void setHandBack(std::string_view bytes) override { handBack = bytes; }

    std::vector<std::string> writes;
    std::string handBack;
};

class NoKeys : public KeySource {
  public:
    Key readKey() override { return Key::named(KeyName::EndOfInput); }
    void discardTypeahead() override {}
};

TEST(TerminalBackend, EachUpdateIsOneWriteAndTheHandBackFollowsTheCursorShape) {
    RecordedOutput output;
    NoKeys keys;
    TerminalBackend backend(output, keys, true, {});
    ScreenModel screen;
    testing::TestTerminal terminal;
    EXPECT_THAT(output.handBack, HasSubstr("\x1b[?7h"));

    screen.writeText("Name? ");
    backend.present(screen);
    backend.present(screen);  // nothing changed: nothing sent
    ASSERT_EQ(output.writes.size(), 1u);

    screen.setCursorVisible(true);
    backend.present(screen);
    backend.beep();
    ASSERT_EQ(output.writes.size(), 3u);
    EXPECT_EQ(output.writes[2], "\a");
    EXPECT_THAT(output.handBack, HasSubstr("\x1b[0 q"));  // the user's shape comes back

    backend.end(screen);
    for (const std::string& write : output.writes) terminal.feed(write);
    EXPECT_THAT(terminal.errors(), IsEmpty());
    EXPECT_TRUE(terminal.autowrap());
    EXPECT_EQ(terminal.rowText(1).substr(0, 5), "Name?");
    EXPECT_EQ(terminal.bells(), 1);
}

}  // namespace
}  // namespace screenkit
