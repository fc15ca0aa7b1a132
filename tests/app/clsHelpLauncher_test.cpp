// Turning the desktop's open command for the help document into an argument
// vector: the document path always ends up as one argument, as it is.
#include <gtest/gtest.h>

#include <vector>

#include "app/clsHelpLauncher.h"

namespace {

const char* const kPlaceholder = "/PH.chm";
const char* const kPath = "/home/u/my help/$(touch x);`id`'q\".chm";

struct SplitCase {
    const char* name;
    const char* command;
    std::vector<wxString> expected;
};

class SplitOpenCommand : public ::testing::TestWithParam<SplitCase> {};

TEST_P(SplitOpenCommand, GivesTheArgumentVector) {
    EXPECT_EQ(HelpLauncher_cls::SplitOpenCommand(GetParam().command, kPlaceholder, kPath),
              GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Commands, SplitOpenCommand,
    ::testing::Values(
        SplitCase{"PlainArgument", "xdg-open /PH.chm", {"xdg-open", kPath}},
        SplitCase{"QuotedProgramAndOptions",
                  "'/opt/my viewer/bin/view' -n \"two words\" /PH.chm",
                  {"/opt/my viewer/bin/view", "-n", "two words", kPath}},
        SplitCase{"InsideAnArgument", "view --file=/PH.chm",
                  {"view", wxString("--file=") + kPath}},
        SplitCase{"QuotedPlaceholder", "view '/PH.chm'", {"view", kPath}},
        SplitCase{"StandardInput", "view < /PH.chm", {"view", kPath}},
        SplitCase{"NoFileInCommand", "view --new", {"view", "--new", kPath}},
        SplitCase{"Empty", "", {}},
        SplitCase{"OnlyBlanks", "   ", {}}),
    [](const ::testing::TestParamInfo<SplitCase>& info) { return std::string(info.param.name); });

}  // namespace
