// The icon scaler without a display: the rounding rule, the box averages and
// the scaled images they make.
#include <gtest/gtest.h>

#include <wx/image.h>

#include "gui/myArtProv.h"

namespace {

// An image whose pixel (x, y) has the given red value; green and blue carry
// fixed offsets so that the channels can be told apart.
wxImage MakeImage(int w, int h, int (*red)(int, int)) {
    // The buffer is not cleared on creation, as the loop writes each pixel.
    wxImage image(w, h, false);
    // Green wraps around at 256 while blue runs the other way: a red of 250 gives green 4 and blue
    // 5.
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            image.SetRGB(x, y, red(x, y), (red(x, y) + 10) % 256, 255 - red(x, y));
    return image;
}

// Neighbours differ by 37 across and 91 down, modulo 256, so a shifted or transposed read shows
// up. Pixel (2, 1) has 74 + 91 = 165.
int Checker(int x, int y) { return (x * 37 + y * 91) % 256; }

}  // namespace

TEST(ArtProviderScaler, FloorRule) {
    // Positive values are cut off as usual. A negative value is cut off and then lowered by one,
    // so -2.5 gives -3, and the whole number -2.0 gives -3 as well, where the standard floor would
    // give -2. The box averages below depend on this for rows above the image.
    const struct {
        float v;
        int expected;
    } cases[] = {{0.0f, 0}, {2.5f, 2}, {3.0f, 3}, {0.99f, 0},
                 {-0.5f, -1}, {-2.5f, -3}, {-2.0f, -3}, {-0.0001f, -1}};
    for (const auto& c : cases) EXPECT_EQ(MyArtProvider::floor(c.v), c.expected) << c.v;
}

TEST(ArtProviderScaler, EmptyBoxAveragesToZero) {
    wxImage image = MakeImage(4, 4, Checker);
    // The box is given as left, top, right, bottom. Here top equals bottom, so there is no weight
    // to divide by, and the result is a plain 0 instead of a division by zero.
    EXPECT_EQ(MyArtProvider::GetAverageRed(image, 0, 2, 2, 2), 0.0f);
    // A box whose bottom lies above its top is treated as empty too.
    EXPECT_EQ(MyArtProvider::GetAverageGreen(image, 0, 3, 2, 1), 0.0f);
    // Rows above the image count as value 0 with their full weight.
    EXPECT_EQ(MyArtProvider::GetAverageBlue(image, 0, -3, 2, -1), 0.0f);
}

TEST(ArtProviderScaler, BoxAverageReadsItsChannel) {
    wxImage image(2, 1, false);
    image.SetRGB(0, 0, 10, 20, 30);
    image.SetRGB(1, 0, 50, 60, 70);
    image.SetAlpha();
    image.SetAlpha(0, 0, 100);
    image.SetAlpha(1, 0, 200);
    // Both pixels lie fully in the box and weigh the same: (10 + 50) / 2 = 30. The other channels
    // give 40, 50 and 150, so a function reading the wrong channel is noticed.
    EXPECT_FLOAT_EQ(MyArtProvider::GetAverageRed(image, 0, 0, 2, 1), 30.0f);
    EXPECT_FLOAT_EQ(MyArtProvider::GetAverageGreen(image, 0, 0, 2, 1), 40.0f);
    EXPECT_FLOAT_EQ(MyArtProvider::GetAverageBlue(image, 0, 0, 2, 1), 50.0f);
    EXPECT_FLOAT_EQ(MyArtProvider::GetAverageAlpha(image, 0, 0, 2, 1), 150.0f);
    // Half a row above the image halves the mean.
    EXPECT_FLOAT_EQ(MyArtProvider::GetAverageRed(image, 0, -0.5f, 2, 1), 15.0f);
    // A box starting at a negative whole row: that row rounds one lower and
    // gets no weight at all.
    EXPECT_FLOAT_EQ(MyArtProvider::GetAverageRed(image, 0, -1, 2, 1), 30.0f);
    // Nothing but such rows: no weight, and the mean is 0.
    EXPECT_EQ(MyArtProvider::GetAverageRed(image, 0, -3, 2, -1), 0.0f);
}

TEST(ArtProviderScaler, WalkStepsByOneFromTheBoxStart) {
    // A box from 1.5 to 3 visits two pixels per axis, each with the width
    // 0.5: the four pixels of the lower right corner count equally.
    wxImage image = MakeImage(3, 3, [](int x, int y) { return x == 2 && y == 2 ? 255 : 0; });
    // One of four equally weighted pixels is lit: 255 / 4 = 63.75.
    EXPECT_FLOAT_EQ(MyArtProvider::GetAverageRed(image, 1.5f, 1.5f, 3.0f, 3.0f), 63.75f);
    // Going from 3 to 2 pixels makes each target pixel cover 1.5 source pixels, so target (1, 1)
    // uses exactly the box tested above. Its 63.75 is truncated to 63, and the box of target (0,
    // 0) does not touch the lit pixel.
    wxImage scaled = MyArtProvider::GetSmallImageLinear(image, wxSize(2, 2));
    ASSERT_TRUE(scaled.IsOk());
    EXPECT_EQ(scaled.GetRed(1, 1), 63);
    EXPECT_EQ(scaled.GetRed(0, 0), 0);
}

TEST(ArtProviderScaler, HalvingGivesTruncatedMeanOfEachBlock) {
    // With a ratio of exactly 2, each target pixel covers a whole 2 x 2 block and no pixel is
    // split between boxes.
    wxImage source = MakeImage(32, 32, Checker);
    wxImage scaled = MyArtProvider::GetSmallImageLinear(source, wxSize(16, 16));
    ASSERT_TRUE(scaled.IsOk());
    ASSERT_EQ(scaled.GetSize(), wxSize(16, 16));
    EXPECT_FALSE(scaled.HasAlpha());
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x) {
            int sum[3] = {0, 0, 0};
            for (int dy = 0; dy < 2; ++dy)
                for (int dx = 0; dx < 2; ++dx) {
                    sum[0] += source.GetRed(2 * x + dx, 2 * y + dy);
                    sum[1] += source.GetGreen(2 * x + dx, 2 * y + dy);
                    sum[2] += source.GetBlue(2 * x + dx, 2 * y + dy);
                }
            // Integer division truncates just as the scaler does. The first block has the reds 0,
            // 37, 91 and 128, which add up to 256 and give 64.
            ASSERT_EQ(scaled.GetRed(x, y), sum[0] / 4) << x << "," << y;
            ASSERT_EQ(scaled.GetGreen(x, y), sum[1] / 4) << x << "," << y;
            ASSERT_EQ(scaled.GetBlue(x, y), sum[2] / 4) << x << "," << y;
        }
}

TEST(ArtProviderScaler, AlphaIsAveragedLikeTheColours) {
    wxImage source = MakeImage(4, 4, Checker);
    source.SetAlpha();
    // The left half is opaque and the right half clear; pixel (0, 0) is then cleared as well,
    // which leaves three opaque pixels in the upper left block.
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 4; ++x) source.SetAlpha(x, y, x < 2 ? 255 : 0);
    source.SetAlpha(0, 0, 0);
    wxImage scaled = MyArtProvider::GetSmallImageLinear(source, wxSize(2, 2));
    ASSERT_TRUE(scaled.HasAlpha());
    EXPECT_EQ(scaled.GetAlpha(0, 0), 191);  // (0 + 255 * 3) / 4, truncated
    // The lower left block is opaque and the upper right one clear, so exchanged axes would swap
    // these two results.
    EXPECT_EQ(scaled.GetAlpha(0, 1), 255);
    EXPECT_EQ(scaled.GetAlpha(1, 0), 0);
}

TEST(ArtProviderScaler, WiderTargetLeavesTransparentBandsAboveAndBelow) {
    // One colour everywhere keeps the average at 200 however many source rows are merged into a
    // target row.
    wxImage source = MakeImage(16, 16, [](int, int) { return 200; });
    source.SetAlpha();
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x) source.SetAlpha(x, y, 255);
    wxImage scaled = MyArtProvider::GetSmallImageLinear(source, wxSize(16, 8));
    ASSERT_EQ(scaled.GetSize(), wxSize(16, 8));
    // The source's rows fill the middle four target rows; the two rows above
    // and below fall outside it.
    for (int y : {0, 1, 6, 7}) {
        // Source positions outside the image count as 0 in alpha and in colour, so the bands are
        // transparent black.
        EXPECT_EQ(scaled.GetAlpha(5, y), 0) << y;
        EXPECT_EQ(scaled.GetRed(5, y), 0) << y;
    }
    for (int y : {2, 3, 4, 5}) {
        EXPECT_EQ(scaled.GetAlpha(5, y), 255) << y;
        EXPECT_EQ(scaled.GetRed(5, y), 200) << y;
    }
}

TEST(ArtProviderScaler, MaskBecomesAlphaBeforeScaling) {
    wxImage source = MakeImage(4, 4, [](int x, int) { return x < 2 ? 40 : 120; });
    // Column 0 takes the mask colour and column 1 keeps its own, so each block on the left is half
    // masked and those on the right are not masked at all.
    for (int y = 0; y < 4; ++y) source.SetRGB(0, y, 255, 0, 255);
    source.SetMaskColour(255, 0, 255);
    ASSERT_FALSE(source.HasAlpha());
    wxImage scaled = MyArtProvider::GetSmallImageLinear(source, wxSize(2, 2));
    // The caller's image is changed as well: its mask is gone and it has an alpha channel instead.
    // Whoever still needs the mask has to pass a copy.
    EXPECT_FALSE(source.HasMask());
    ASSERT_TRUE(source.HasAlpha());
    EXPECT_EQ(source.GetAlpha(0, 1), 0);
    EXPECT_EQ(source.GetAlpha(1, 1), 255);
    ASSERT_TRUE(scaled.HasAlpha());
    EXPECT_FALSE(scaled.HasMask());
    // Two masked and two visible pixels give (0 + 0 + 255 + 255) / 4 = 127.5, truncated to 127.
    EXPECT_EQ(scaled.GetAlpha(0, 0), 127);  // half of the block is masked
    EXPECT_EQ(scaled.GetAlpha(1, 0), 255);
}

TEST(ArtProviderScaler, MaskOverExistingAlphaIsReplacedAndReported) {
    wxImage image(2, 1, false);
    image.SetRGB(0, 0, 1, 2, 3);
    image.SetRGB(1, 0, 9, 9, 9);
    image.SetAlpha();
    image.SetAlpha(0, 0, 7);
    image.SetAlpha(1, 0, 7);
    // Only the second pixel has this colour, so it is the masked one.
    image.SetMaskColour(9, 9, 9);
    // Capturing has to start before the call, and reading the captured text ends it.
    testing::internal::CaptureStdout();
    MyArtProvider::ConvertMaskToAlpha(image);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "!!");
    EXPECT_FALSE(image.HasMask());
    // The former alpha of 7 is not blended in: a visible pixel becomes 255 and a masked one 0.
    EXPECT_EQ(image.GetAlpha(0, 0), 255);
    EXPECT_EQ(image.GetAlpha(1, 0), 0);
}

TEST(ArtProviderScaler, ImageWithoutMaskIsLeftAlone) {
    wxImage image = MakeImage(3, 2, Checker);
    testing::internal::CaptureStdout();
    MyArtProvider::ConvertMaskToAlpha(image);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
    // Without a mask no alpha channel is added, so an opaque image stays one without alpha.
    EXPECT_FALSE(image.HasAlpha());
    EXPECT_EQ(image.GetRed(2, 1), Checker(2, 1));
}

TEST(ArtProviderScaler, UnreadableSourceGivesBlackWithoutAlpha) {
    // A default-constructed image is invalid, like one whose file could not be loaded, so this
    // case needs no file.
    wxImage invalid;
    wxImage scaled = MyArtProvider::GetSmallImageLinear(invalid, wxSize(5, 3));
    // The result is valid although the source is not, so a caller cannot detect a failed load by
    // checking the scaled image.
    ASSERT_TRUE(scaled.IsOk());
    EXPECT_EQ(scaled.GetSize(), wxSize(5, 3));
    EXPECT_FALSE(scaled.HasAlpha());
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 5; ++x) {
            EXPECT_EQ(scaled.GetRed(x, y) + scaled.GetGreen(x, y) + scaled.GetBlue(x, y), 0);
        }
}

TEST(ArtProviderScaler, SizeWithoutAreaGivesNoImage) {
    wxImage source = MakeImage(4, 4, Checker);
    // A negative side is refused in the same way as a side of 0.
    for (wxSize size : {wxSize(0, 0), wxSize(0, 8), wxSize(8, 0), wxSize(-3, 8)})
        EXPECT_FALSE(MyArtProvider::GetSmallImageLinear(source, size).IsOk())
            << size.x << "x" << size.y;
}

TEST(ArtProviderTable, FiftyTwoIdsInFiftyOneFiles) {
    // This provider is not pushed on the stack, so nothing else owns it and it can be a local
    // object.
    MyArtProvider provider;
    EXPECT_EQ(provider.GetItemCount(), 52u);
    // Two ids share this file, which is why 52 ids need only 51 files.
    EXPECT_EQ(provider.GetFileName("wxART_EXPAND_PLUS"), "ZoomOut.png");
    EXPECT_EQ(provider.GetFileName("wxART_ZOOM_OUT"), "ZoomOut.png");
    EXPECT_EQ(provider.GetFileName("wxART_EXPAND_MINUS"), "ZoomIm.png");
    EXPECT_EQ(provider.GetFileName("wxART_PLAY"), "Play.png");
    // An id that is not in the table gives an empty name, whether it differs only in case or, like
    // the next one, belongs to the toolkit.
    EXPECT_EQ(provider.GetFileName("wxart_play"), "");
    EXPECT_EQ(provider.GetFileName("wxART_DELETE"), "");
    // A new id adds an entry and can be looked up at once.
    provider.SetListItem("EXTRA", "Extra.png");
    EXPECT_EQ(provider.GetItemCount(), 53u);
    EXPECT_EQ(provider.GetFileName("EXTRA"), "Extra.png");
}
