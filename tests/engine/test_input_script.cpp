// Input scripts: one change per line, holding until the next; comments; bad lines named by line.

#include "app/input_script.h"

#include <gtest/gtest.h>

namespace app {
namespace {

InputScript parsed(const std::string& text) {
    std::string error;
    auto s = InputScript::parse(text, "run.txt", error);
    EXPECT_TRUE(s) << error;
    return s ? *s : InputScript{};
}

TEST(InputScript, EachStateHoldsUntilTheNextLine) {
    InputScript s = parsed("# a run\n"
                           "10 1 0\n"
                           "\n"
                           "20 0 1  # space alone\n"
                           "25 1 1\n");
    struct At {
        long long frame;
        bool pointer, space;
    };
    for (At a : {At{1, false, false}, At{9, false, false}, At{10, true, false}, At{19, true, false},
                 At{20, false, true}, At{24, false, true}, At{25, true, true}, At{1000, true, true}}) {
        InputChange c = s.at(a.frame);
        EXPECT_EQ(c.pointer, a.pointer) << "frame " << a.frame;
        EXPECT_EQ(c.space, a.space) << "frame " << a.frame;
    }
}

TEST(InputScript, AskingForAnEarlierFrameStillGivesItsState) {
    InputScript s = parsed("5 1 0\n10 0 0\n");
    EXPECT_TRUE(s.at(7).pointer);
    EXPECT_FALSE(s.at(12).pointer);
    EXPECT_TRUE(s.at(6).pointer);
}

TEST(InputScript, APointerPositionHoldsUntilALineGivesAnother) {
    InputScript s = parsed("10 1 0 540 1100\n12 0 0\n20 1 0 100.5 30\n");
    struct At {
        long long frame;
        float x, y;
    };
    for (At a : {At{1, 0, 0}, At{10, 540, 1100}, At{15, 540, 1100}, At{20, 100.5f, 30}}) {
        EXPECT_FLOAT_EQ(s.at(a.frame).at.x, a.x) << "frame " << a.frame;
        EXPECT_FLOAT_EQ(s.at(a.frame).at.y, a.y) << "frame " << a.frame;
    }
}

TEST(InputScript, AnEmptyScriptHoldsNothing) {
    InputScript s = parsed("# nothing\n");
    EXPECT_FALSE(s.at(1).pointer);
    EXPECT_FALSE(s.at(1).space);
}

struct BadLine {
    const char* text;
    const char* where; // "run.txt:LINE:"
};

class InputScriptBadLine : public ::testing::TestWithParam<BadLine> {};

TEST_P(InputScriptBadLine, IsRejectedWithItsFileAndLine) {
    std::string error;
    auto s = InputScript::parse(GetParam().text, "run.txt", error);
    EXPECT_FALSE(s);
    EXPECT_EQ(error.rfind(GetParam().where, 0), 0u) << error;
}

INSTANTIATE_TEST_SUITE_P(
    InputScript, InputScriptBadLine,
    ::testing::Values(BadLine{"abc 1 0\n", "run.txt:1:"}, BadLine{"# ok\n10 2 0\n", "run.txt:2:"},
                      BadLine{"10 1\n", "run.txt:1:"}, BadLine{"10 1 0 1\n", "run.txt:1:"},
                      BadLine{"-1 0 0\n", "run.txt:1:"}, BadLine{"1.5 0 0\n", "run.txt:1:"},
                      BadLine{"20 1 0\n\n10 0 0\n", "run.txt:3:"}, BadLine{"10 1 0 5 x\n", "run.txt:1:"},
                      BadLine{"10 1 0 5 6 7\n", "run.txt:1:"}, BadLine{"10 1 0 nan 6\n", "run.txt:1:"},
                      BadLine{"10 1 0 5 inf\n", "run.txt:1:"}, BadLine{"10 1 0 1e300 6\n", "run.txt:1:"}));

TEST(InputScript, AMissingFileIsAnError) {
    std::string error;
    EXPECT_FALSE(InputScript::load("/nonexistent/run.txt", error));
    EXPECT_NE(error.find("/nonexistent/run.txt"), std::string::npos);
}

} // namespace
} // namespace app
