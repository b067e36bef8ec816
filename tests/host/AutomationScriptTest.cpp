/*
 * Feeds script texts to the parser and checks the commands it returns or the one error message it
 * gives. parse() takes the text, a name to use in messages and a string for the error, and returns
 * nothing when a line is bad; load() does the same from a path. No command is run here, so these
 * tests pin down the script language alone: its line numbers, units, quoting and wording of
 * errors.
 */
#include "hosts/desktop/AutomationScript.h"

#include <gtest/gtest.h>

using Kind = ScriptCommand::Kind;

TEST(AutomationScript, ReadsEveryCommandAndSkipsBlankAndCommentLines) {
    // Mixes line ends and blank forms on purpose: a \r before \n, an indented comment, and lines
    // holding just a form feed, a tab or carriage returns. None of these may yield a command or
    // end up in an argument.
    const std::string text = "# a comment\n"
                             "\n"
                             "frames 3\r\n"
                             "   # indented comment\n"
                             "wait 0.5\n"
                             "wait 0.01\n"
                             "tap 10 20.5\n"
                             "press 1 2\n"
                             "move 3 4\n"
                             "release 5 6\n"
                             "tapnode class=Button text=\"OK now\" tag=3\n"
                             "key back\n"
                             "post buy\n"
                             "set coin int -5\n"
                             "set first bool false\n"
                             "clock 2024-02-29T23:59:58\n"
                             "dump out dir/dump.json\n"
                             "screenshot shot.png\n"
                             "quit\n"
                             "\f\n"
                             "\t\r\r\n";
    std::string error;
    auto script = AutomationScript::parse(text, "s.txt", error);
    ASSERT_TRUE(script) << error;
    const auto& c = script->commands();
    ASSERT_EQ(c.size(), 16u);
    EXPECT_EQ(c[0].line, 3);
    EXPECT_EQ(c[0].frames, 3);
    // Seconds become frames at 60 a second: 0.5 gives 30.
    EXPECT_EQ(c[1].frames, 30);
    // 0.01 s is 0.6 of a frame and still waits one, not zero.
    EXPECT_EQ(c[2].frames, 1);
    EXPECT_EQ(c[3].kind, Kind::Tap);
    EXPECT_EQ(c[3].point, engine::Vec2(10, 20.5f));
    EXPECT_EQ(c[6].kind, Kind::Release);
    ASSERT_EQ(c[7].kind, Kind::TapNode);
    // The selector keeps its source text, quotes included, so messages can show it as it was
    // written.
    EXPECT_EQ(c[7].selector->text(), "class=Button text=\"OK now\" tag=3");
    EXPECT_EQ(c[8].kind, Kind::KeyBack);
    EXPECT_EQ(c[9].text, "buy");
    EXPECT_EQ(c[10].kind, Kind::SetInt);
    EXPECT_EQ(c[10].intValue, -5);
    EXPECT_EQ(c[11].kind, Kind::SetBool);
    EXPECT_FALSE(c[11].boolValue);
    // std::tm counts years from 1900 and months from 0, so 124 and 1 stand for February 2024.
    EXPECT_EQ(c[12].clock.tm_year, 124);
    EXPECT_EQ(c[12].clock.tm_mon, 1);
    EXPECT_EQ(c[12].clock.tm_mday, 29);
    EXPECT_EQ(c[12].clock.tm_sec, 58);
    // The name is the rest of the line, so it may contain a space.
    EXPECT_EQ(c[13].text, "out dir/dump.json");
    EXPECT_EQ(c[14].kind, Kind::Screenshot);
    EXPECT_EQ(c[15].kind, Kind::Quit);
    EXPECT_EQ(c[15].line, 19);
}

TEST(AutomationScript, ABadLineNamesFileLineAndWhatIsWrong) {
    // Each pair is a line and the message after the file and line prefix. A message repeats the
    // offending words where there are some to show. The dates go beyond plain ranges: April has no
    // 31st, and 2100 is no leap year, since it divides by 100 but not by 400.
    const std::pair<const char*, const char*> cases[] = {
        {"jump 3", "unknown command jump"},
        {"frames", "frames wants a whole number of frames"},
        {"frames 2.5", "frames wants a whole number of frames, not 2.5"},
        {"frames -1", "frames wants a whole number of frames, not -1"},
        {"wait soon", "wait wants a number of seconds, not soon"},
        {"tap 10", "tap wants two coordinates X Y"},
        {"move 1 y", "move wants two coordinates X Y, not 1 y"},
        {"tapnode", "tapnode needs at least one key=value term"},
        {"tapnode colour=red", "selector key colour is not one of class, tag, name, image, text"},
        {"tapnode tag", "selector term tag is not key=value"},
        {"tapnode text=\"open", "selector value of text lacks its closing quote"},
        {"key home", "key knows only: key back"},
        {"post", "post wants one notification name"},
        {"set coin int many", "set coin int wants a whole number, not many"},
        {"set first bool yes", "set wants KEY int N or KEY bool true|false"},
        {"set coin 5", "set wants KEY int N or KEY bool true|false"},
        {"clock 2024-13-01T00:00:00",
         "clock wants a local time YYYY-MM-DDTHH:MM:SS, not 2024-13-01T00:00:00"},
        {"clock 2024-01-01 00:00:00", "clock wants a local time YYYY-MM-DDTHH:MM:SS"},
        {"clock 2024-04-31T08:00:00",
         "clock wants a local time YYYY-MM-DDTHH:MM:SS, not 2024-04-31T08:00:00"},
        {"clock 2100-02-29T08:00:00",
         "clock wants a local time YYYY-MM-DDTHH:MM:SS, not 2100-02-29T08:00:00"},
        {"dump", "dump wants a file name"},
        {"quit now", "quit wants nothing after it"},
    };
    // The bad line stands third, behind a command and a comment, hence the :3: below. The good
    // line after it must not rescue the script.
    for (const auto& [line, message] : cases) {
        std::string error;
        EXPECT_FALSE(AutomationScript::parse(std::string("frames 1\n# fine\n") + line + "\nframes 1\n",
                                             "dir/s.txt", error))
            << line;
        EXPECT_EQ(error, std::string("dir/s.txt:3: ") + message);
    }
    std::string error;
    // The counterpart of the rejected dates: 2024 is a leap year, so its 29 February is accepted.
    EXPECT_TRUE(AutomationScript::parse("clock 2024-02-29T23:59:59\n", "s.txt", error)) << error;
}

// The message has no line number, since no line was read.
TEST(AutomationScript, AMissingFileSaysSo) {
    std::string error;
    EXPECT_FALSE(AutomationScript::load("no/such/script.txt", error));
    EXPECT_EQ(error, "no/such/script.txt: cannot read the script");
}
