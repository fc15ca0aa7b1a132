// The GUI fonts: six fonts whose point sizes follow the screen resolution.
#include <gtest/gtest.h>

#include <vector>

#include <wx/font.h>

#include "gui/clsFontProvider.h"

namespace {

// Keeps the process-wide fonts and table as they were.
class FontProviderGui : public ::testing::Test {
protected:
    void SetUp() override {
        mDpi = FontProvider_cls::msDDIX;
        for (int i = 0; i < FontProvider_cls::kFontCount; ++i) mFonts[i] = FontProvider_cls::msACFont[i];
        mTable = FontProvider_cls::msVCFontFile;
    }
    void TearDown() override {
        FontProvider_cls::msDDIX = mDpi;
        for (int i = 0; i < FontProvider_cls::kFontCount; ++i) FontProvider_cls::msACFont[i] = mFonts[i];
        FontProvider_cls::msVCFontFile = mTable;
    }

    int mDpi = 0;
    wxFont mFonts[FontProvider_cls::kFontCount];
    std::vector<FontFile_cls> mTable;
};

}  // namespace

TEST_F(FontProviderGui, PointSizesFollowTheResolution) {
    const struct {
        int dpi;
        int points[FontProvider_cls::kFontCount];
        int scrollBar;
    } cases[] = {
        {96, {9, 12, 9, 12, 16, 24}, 17},
        {120, {7, 9, 7, 9, 12, 19}, 21},
        {72, {12, 16, 12, 16, 21, 32}, 17},
        {97, {8, 11, 8, 11, 15, 23}, 21},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.dpi);
        FontProvider_cls::InitializeFonts(c.dpi);
        EXPECT_EQ(FontProvider_cls::msDDIX, c.dpi);
        EXPECT_EQ(FontProvider_cls::GetScrollBarWidth(), c.scrollBar);
        for (int i = 0; i < FontProvider_cls::kFontCount; ++i) {
            const wxFont* font = FontProvider_cls::GetFont(i);
            ASSERT_TRUE(font->IsOk()) << i;
            EXPECT_EQ(font->GetPointSize(), c.points[i]) << i;
            EXPECT_EQ(font->GetStyle(), wxFONTSTYLE_NORMAL) << i;
            EXPECT_EQ(font->GetWeight(), wxFONTWEIGHT_NORMAL) << i;
            EXPECT_FALSE(font->GetUnderlined()) << i;
        }
    }
}

TEST_F(FontProviderGui, ResolutionWithoutValueCountsAsNinetySix) {
    FontProvider_cls::InitializeFonts(0);
    EXPECT_EQ(FontProvider_cls::msDDIX, 96);
    EXPECT_EQ(FontProvider_cls::GetFont(5)->GetPointSize(), 24);
}

TEST_F(FontProviderGui, InitialisationReadsScreenAndFontList) {
    FontProvider_cls::msVCFontFile.clear();
    FontProvider_cls::InitializeStatic();
    EXPECT_GT(FontProvider_cls::msDDIX, 0);
    EXPECT_EQ(FontProvider_cls::GetFont(0)->GetPointSize(), 864 / FontProvider_cls::msDDIX);
    ASSERT_FALSE(FontProvider_cls::msVCFontFile.empty());
    EXPECT_TRUE(FontProvider_cls::GetFontFileFromList("DejaVu Sans", true, false)
                    .EndsWith("DejaVuSans-Bold.ttf"));
}
