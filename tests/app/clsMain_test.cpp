// The camera-path template the clipboard export appends: line ends made
// "\n", the last line ended, and a file that is not text refused with its
// line instead of an assertion or an empty camera.
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "app/clsMain.h"
#include "support/TempDir.h"

TEST(CameraTemplate, ReadsAnyLineEndsAndRefusesWhatIsNotText) {
    TestSupport::TempDir folder;
    const struct {
        const char* name;
        std::string bytes;
        bool read;
        wxString lines;
        const char* line;
    } cases[] = {
        {"LF", "camera {\n}\n", true, "camera {\n}\n", nullptr},
        {"CR LF, CR and no last end", "a\r\nb\rc", true, "a\nb\nc\n", nullptr},
        {"empty", "", true, "", nullptr},
        {"UTF-16 with its mark", std::string("\xFF\xFE" "a\0\r\0\n\0", 8), true, "a\n", nullptr},
        {"UTF-32 mark above U+10FFFF", std::string("\0\0\xFE\xFF\x91\x91\x04\x04", 8), false, "", "Line 1 "},
        {"above U+10FFFF", "a\nb\xF4\x90\x80\x80\n", false, "", "Line 2 "},
        {"one Latin-1 byte", "caf\xE9\n", false, "", "Line 1 "},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string path = folder.File("cameratemplate.pov");
        std::ofstream(path, std::ios::binary) << c.bytes;
        wxString lines = "left over", problem;
        EXPECT_EQ(Main_cls::ReadCameraTemplate(wxString::FromUTF8(path.c_str()), lines, &problem), c.read);
        EXPECT_EQ(lines, c.lines);
        if (c.line != nullptr)
            EXPECT_TRUE(problem.StartsWith(c.line)) << problem;
        else
            EXPECT_TRUE(problem.empty()) << problem;
    }
    wxString lines, problem = "left over";
    EXPECT_FALSE(Main_cls::ReadCameraTemplate(folder.WxFile("missing.pov"), lines, &problem));
    EXPECT_TRUE(problem.empty()) << "a missing template is no message";
}
