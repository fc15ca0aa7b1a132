// A sequence whose first member is missing reports it in a message box.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include <wx/defs.h>

#include "app/MsgBox.h"
#include "app/clsFileSequence.h"
#include "support/TestSupport.h"

// Probes a numbered sequence in a new, empty directory and checks the message box raised for its
// absent first member. A scoped answerer records each request and replies OK, so it must exist
// before CalcMaxOffset runs. The checks after the inner block read only the recorded copies.
TEST(FileSequenceReport, MissingFirstMemberShowsABoxWithoutParent) {
    std::string dir = (std::filesystem::temp_directory_path() / "kestrune-seqbox-XXXXXX").string();
    // mkdtemp writes the final name over the X characters, so dir must be a writable string.
    ASSERT_NE(::mkdtemp(dir.data()), nullptr);
    const wxString name = wxString::FromUTF8(dir + "/none%03d.dat");

    std::vector<MsgBoxRequest_cls> seen;
    {
        ScopedMsgBoxAnswerer_cls answerer([&](const MsgBoxRequest_cls& r) {
            seen.push_back(r);
            return wxID_OK;
        });
        FileSequence_cls seq(name);
        seq.CalcMaxOffset();
        EXPECT_EQ(seq.mLength, 0);
        TestSupport::PumpEvents(20);
    }
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].mpParent, nullptr);
    EXPECT_EQ(seen[0].mStrCaption, "Can not open file");
    EXPECT_EQ(seen[0].mStrMessage,
              wxString::FromUTF8(dir) + "/none000.dat\nFile open fails");
    EXPECT_TRUE(seen[0].mStyle & wxOK);
    EXPECT_EQ(TestSupport::UnexpectedModalCount(), 0);
    std::filesystem::remove_all(dir);
}
