// The exposure settings: their lines in project files and the exact test
// for the defaults.
#include <gtest/gtest.h>

#include <wx/tokenzr.h>

#include "render/clsExposure.h"

namespace {

// All five values differ from their defaults, so a line that is accepted but not stored shows up
// when the second object is written out again.
TEST(ExposureSettings, WriteFourLinesThatReadBackAndLeaveOtherLinesAlone) {
    Exposure_cls written;
    written.mCExposureLevel.mValue[0] = 0.25;
    written.mCExposureLevel.mValue[1] = 1.5;
    written.mCExposureGamma.mValue = 2.2f;
    written.mCExposureHueOffset.mValue = -45;
    written.mCExposureSaturation.mValue = 30;
    const wxString text = written.Serialize();
    EXPECT_EQ(text,
              "ExposureLevel=0.25 1.5\nExposureGamma=2.200000\nExposureHueOffset=-45\n"
              "ExposureSaturation=30\n");

    Exposure_cls read;
    // With a newline as its delimiter the tokenizer returns no empty token after the last line, so
    // ReadStrLine sees just the four setting lines.
    wxStringTokenizer lines(text, "\n");
    while (lines.HasMoreTokens()) EXPECT_TRUE(read.ReadStrLine(lines.GetNextToken()));
    EXPECT_EQ(read.Serialize(), text);
    // A project without exposure lines leaves the settings as they are.
    for (const char* other : {"ShowMessage=0", "Exposure=3", "DownSizing=2"})
        EXPECT_FALSE(read.ReadStrLine(other)) << other;
    // Refusing a line must also leave the values untouched. "Exposure=3" is the close case, as it
    // shares its start with all four names.
    EXPECT_EQ(read.Serialize(), text);
}

TEST(ExposureSettings, AreDefaultOnlyWhenAllFiveValuesAreExactlyTheirDefaults) {
    // The first row assigns the defaults explicitly, so setting a value to what it already was
    // still counts as default. Each other row moves a single value, which shows that every one of
    // the five is checked. Steps as small as 1e-9 rule out a comparison with a tolerance.
    struct Case {
        double low, high;
        float gamma;
        int hue, saturation;
        bool isDefault;
    } const cases[] = {
        {0, 1, 1, 0, 0, true},         {1e-9, 1, 1, 0, 0, false}, {0, 0.9999, 1, 0, 0, false},
        {0, 1, 1.0001f, 0, 0, false},  {0, 1, 1, 1, 0, false},    {0, 1, 1, 0, -1, false},
    };
    for (const Case& c : cases) {
        Exposure_cls exposure;
        EXPECT_TRUE(exposure.IsDefault());  // as constructed
        exposure.mCExposureLevel.mValue[0] = c.low;
        exposure.mCExposureLevel.mValue[1] = c.high;
        exposure.mCExposureGamma.mValue = c.gamma;
        exposure.mCExposureHueOffset.mValue = c.hue;
        exposure.mCExposureSaturation.mValue = c.saturation;
        EXPECT_EQ(exposure.IsDefault(), c.isDefault)
            << c.low << " " << c.high << " " << c.gamma << " " << c.hue << " " << c.saturation;
    }
}

}  // namespace
