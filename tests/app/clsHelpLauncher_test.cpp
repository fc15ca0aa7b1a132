// Turning the desktop's open command for the help document into an argument
// vector: the document path always ends up as one argument, as it is.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>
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

namespace {

// The shipped help document is a compiled help file (it starts with the
// "ITSF" signature) that holds its contents page and every page it lists.
TEST(HelpDocument, IsACompiledHelpFileWithItsPages) {
    std::ifstream in("Resource/HELP/Kestrune3.chm", std::ios::binary);
    ASSERT_TRUE(in.good()) << "run from the project root";
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    ASSERT_GE(bytes.size(), 4u);
    EXPECT_EQ(bytes.substr(0, 4), "ITSF");
    for (const char* page : {"/index.html", "/data.html", "/views.html", "/time.html", "/drawing.html",
                             "/filters.html", "/output.html", "/keys.html", "/toc.hhc"})
        EXPECT_NE(bytes.find(page), std::string::npos) << page;
}

}  // namespace
