// Running the interface query: the child gets LANG=C on top of the current
// environment and its arguments as they are, a missing program gives no
// lines, and a chatty standard error never blocks. Nothing here depends on
// the machine's network.
#include <gtest/gtest.h>

#include <wx/arrstr.h>
#include <wx/utils.h>

#include "app/clsMacAddress.h"

namespace {

TEST(MacAddressQuery, ChildSeesLangCAndTheRestOfTheEnvironment) {
    wxString oldLang;
    const bool hadLang = wxGetEnv("LANG", &oldLang);
    wxSetEnv("LANG", "de_DE.UTF-8");
    wxSetEnv("KESTRUNE_QUERY_TEST", "kept");
    const wxArrayString lines = MacAddress_cls::RunWithLangC({"env"});
    wxUnsetEnv("KESTRUNE_QUERY_TEST");
    EXPECT_NE(lines.Index("LANG=C"), wxNOT_FOUND);
    EXPECT_EQ(lines.Index("LANG=de_DE.UTF-8"), wxNOT_FOUND);
    EXPECT_NE(lines.Index("KESTRUNE_QUERY_TEST=kept"), wxNOT_FOUND);
    wxString lang;
    EXPECT_TRUE(wxGetEnv("LANG", &lang));
    EXPECT_EQ(lang, "de_DE.UTF-8") << "only the child's environment changes";
    if (hadLang)
        wxSetEnv("LANG", oldLang);
    else
        wxUnsetEnv("LANG");
}

TEST(MacAddressQuery, ArgumentsReachTheProgramUnchangedAndWithoutAShell) {
    const wxArrayString lines =
        MacAddress_cls::RunWithLangC({"printf", "%s\\n", "a  b;$(echo no)`id`", "last"});
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0], "a  b;$(echo no)`id`");
    EXPECT_EQ(lines[1], "last");
}

TEST(MacAddressQuery, ReadsOutputWhileTheChildFloodsStandardError) {
    // Far more than a pipe holds goes to standard error, and the last output
    // line has no line feed.
    const wxArrayString lines = MacAddress_cls::RunWithLangC(
        {"/bin/sh", "-c", "yes error | head -n 100000 >&2; printf 'x HWaddr 01:02:03:04:05:06'"});
    ASSERT_EQ(lines.size(), 1u);
    wxString text;
    MacAddress_cls(lines).GetStrInfo(text);
    EXPECT_EQ(text, "01-02-03-04-05-06 : x \n");
}

TEST(MacAddressQuery, MissingProgramGivesNoLines) {
    EXPECT_TRUE(MacAddress_cls::RunWithLangC({"kestrune-no-such-program"}).empty());
    EXPECT_TRUE(MacAddress_cls::RunWithLangC({"/nonexistent/ifconfig"}).empty());
    EXPECT_TRUE(MacAddress_cls::RunWithLangC({}).empty());
}

TEST(MacAddressQuery, MachineQueryReturnsWhateverThisMachineLists) {
    // Often nothing (newer listings say "ether"); it must only come back.
    wxString text;
    MacAddress_cls().GetStrInfo(text);
    EXPECT_TRUE(text.empty() || text.EndsWith("\n"));
}

}  // namespace
