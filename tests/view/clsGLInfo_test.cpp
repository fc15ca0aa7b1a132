// The GL information texts and the version parser.
#include <gtest/gtest.h>

#include <string>

#include "view/clsGLInfo.h"

namespace {

// Checks how GLInfo_cls splits a version text into two integers and turns its number fields into
// display texts, using only literal input and fields set by hand, so no test here makes a GL
// context current.
struct VersionCase {
    const char* text;
    bool read;
    int major;
    int minor;
};

}  // namespace

TEST(GLInfo, ParseVersionTakesTheLeadingMajorAndMinor) {
    const VersionCase cases[] = {
        {"4.5 (Compatibility Profile) Mesa 22.3.6", true, 4, 5},
        {"2.1 Vendor 7.3", true, 2, 1},
        {"4.50", true, 4, 50},
        {"1.20 NVIDIA via Cg compiler", true, 1, 20},
        {"  3.3", true, 3, 3},
        // Texts that do not start with two integers leave the numbers.
        {"", false, -7, -8},
        {"OpenGL ES 3.2", false, -7, -8},
        {"4", false, -7, -8},
        {"4.", false, -7, -8},
        {".5", false, -7, -8},
    };
    for (const VersionCase& c : cases) {
        // Both outputs start at values that no successful row yields, and the failing rows expect
        // them back, so a failed parse that wrote even a zero would be noticed.
        int major = -7;
        int minor = -8;
        EXPECT_EQ(GLInfo_cls::ParseVersion(c.text, major, minor), c.read) << c.text;
        EXPECT_EQ(major, c.major) << c.text;
        EXPECT_EQ(minor, c.minor) << c.text;
    }
}

TEST(GLInfo, TextsOfTheAboutBox) {
    GLInfo_cls info;
    info.mMajor = 2;
    info.mMinor = 1;
    info.mGLSLMajor = 1;
    // The minor number is a plain integer: 20 prints as "1.20", just as the parser reads "4.50" as
    // 50 and not 5.
    info.mGLSLMinor = 20;
    info.mMaxElementsVertices = 3000;
    info.mMaxElementsIndices = -1;
    EXPECT_EQ(info.GetGLVersionStr(), "OpenGL ver. 2.1");
    EXPECT_EQ(info.GetGLSLVersionStr(), "GLSL ver. 1.20");
    EXPECT_EQ(info.GetGLMaxElementsVertices(), "Max Elements Vertices: 3000");
    EXPECT_EQ(info.GetGLMaxElementsIndices(), "Max Elements Indices: -1");

    // A major of 0 alone selects the other text, although the minor is still 20.
    info.mGLSLMajor = 0;
    EXPECT_EQ(info.GetGLSLVersionStr(), "GLSL Not Implemented");
}

TEST(GLInfo, EmptyBeforeTheFirstInitialisation) {
    const GLInfo_cls info;
    EXPECT_TRUE(info.mStrVersion.empty());
    EXPECT_EQ(info.GetGLVersionStr(), "OpenGL ver. 0.0");
    EXPECT_EQ(info.GetGLSLVersionStr(), "GLSL Not Implemented");
}
