// The image saver's settings lines, and the save worker's pixel work: the
// area average, the resampling that keeps the centred part of a square
// buffer, the overlay blend (also squeezed into a side-by-side pair) and
// half floats turned into bytes.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <vector>

#include "render/clsImageIO.h"

namespace {

using Pixels = std::vector<unsigned char>;

TEST(ImageIOTest, WritesBothSettingsAndReadsThemBack) {
    ImageIO_cls saver;
    EXPECT_EQ(saver.Serialize(), "ImageJpegQuality=95\nImageMultiThrad=1\n");

    EXPECT_TRUE(saver.ReadStrLine("ImageJpegQuality=80"));
    EXPECT_TRUE(saver.ReadStrLine("ImageMultiThrad=0"));
    EXPECT_FALSE(saver.ReadStrLine("ImageSequence=3"));
    EXPECT_EQ(saver.mCJpegQuality.mValue, 80);
    EXPECT_EQ(saver.mCMultiThread.mValue, 0u);

    ImageIO_cls copy;
    for (const char* line : {"ImageJpegQuality=80", "ImageMultiThrad=0"}) copy.ReadStrLine(line);
    EXPECT_EQ(copy.Serialize(), saver.Serialize());
}

TEST(ImageIOTest, AreaAverageWeighsEachSourcePixelByTheAreaCovered) {
    // 4 x 2 source; red 10, 20, 30, 40 in the bottom row, 50 .. 80 above;
    // green and blue fixed.
    Pixels source;
    for (int r = 0; r < 2; ++r)
        for (int c = 0; c < 4; ++c)
            source.insert(source.end(), {static_cast<unsigned char>(10 * (c + 1 + 4 * r)), 7, 200});
    const struct {
        double x0, y0, x1, y1;
        int red;
        const char* what;
    } cases[] = {
        {1, 0, 2, 1, 20, "one whole pixel"},
        {0.5, 0, 1.5, 1, 15, "half of two pixels"},
        {0.25, 0, 1.75, 1, 15, "a quarter, a whole and three quarters"},
        {0, 0, 4, 2, 44, "everything: the last column, clamped inside, counts 0.999"},
        {1.5, 0.5, 2.5, 1.5, 45, "four quarters: (20 + 30 + 60 + 70) / 4"},
        {2.25, 1.25, 2.5, 1.5, 70, "enlarging: a part of one pixel"},
        {3, 1, 6, 3, 80, "beyond the corner: clamped"},
        {0.5, 0, 1.5, 0.5, 15, "half a row"},
        {0.4, 0, 1.5, 1, 14, "(0.6 x 10 + 0.5 x 20) / 1.1 = 14.5 truncated"},
    };
    for (const auto& c : cases) {
        unsigned char out[3] = {0, 0, 0};
        ThreadSave_cls::GetAverageRGB(4, 2, c.x0, c.y0, c.x1, c.y1, source.data(), out);
        EXPECT_EQ(out[0], c.red) << c.what;
        EXPECT_EQ(out[1], 7) << c.what;
        EXPECT_EQ(out[2], 200) << c.what;
    }
}

// A source of w x h whose rows (by row) or columns are red before lo, green
// from lo to hi and blue from hi on.
Pixels Bands(int w, int h, bool byRow, int lo, int hi) {
    Pixels p;
    p.reserve(static_cast<size_t>(w) * h * 3);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const int at = byRow ? y : x;
            p.insert(p.end(), {static_cast<unsigned char>(at < lo ? 255 : 0),
                               static_cast<unsigned char>(at >= lo && at < hi ? 255 : 0),
                               static_cast<unsigned char>(at >= hi ? 255 : 0)});
        }
    return p;
}

TEST(ImageIOTest, ResamplingKeepsTheCentredPartOfTheSquareBufferExactly) {
    // 1024 x 1024 at 1280 x 720 uses the source rows 224 to 800, at
    // 720 x 1280 the columns 224 to 800: every output pixel is pure green.
    for (const bool wide : {true, false}) {
        SCOPED_TRACE(wide ? "1280 x 720" : "720 x 1280");
        const Pixels source = Bands(1024, 1024, wide, 224, 800);
        const int w = wide ? 1280 : 720, h = wide ? 720 : 1280;
        Pixels out(static_cast<size_t>(w) * h * 3, 9);
        ThreadSave_cls::Resample(source.data(), 1024, 1024, out.data(), w, h);
        size_t green = 0;
        for (size_t i = 0; i < out.size(); i += 3)
            if (out[i] == 0 && out[i + 1] == 255 && out[i + 2] == 0) ++green;
        EXPECT_EQ(green, static_cast<size_t>(w) * h);
    }
}

TEST(ImageIOTest, ResamplingAveragesWhenShrinkingAndCopiesWhenEnlarging) {
    // A 4 x 4 checkerboard of 0 and 255 halves to 127 everywhere (127.5
    // truncated); a 2 x 2 source doubled repeats each pixel four times.
    Pixels checker;
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 4; ++x) {
            const unsigned char v = (x + y) % 2 ? 255 : 0;
            checker.insert(checker.end(), {v, v, v});
        }
    Pixels half(2 * 2 * 3);
    ThreadSave_cls::Resample(checker.data(), 4, 4, half.data(), 2, 2);
    EXPECT_EQ(half, Pixels(12, 127));

    const Pixels small = {10, 0, 0, 20, 0, 0, 30, 0, 0, 40, 0, 0};
    Pixels big(4 * 4 * 3);
    ThreadSave_cls::Resample(small.data(), 2, 2, big.data(), 4, 4);
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 4; ++x)
            EXPECT_EQ(big[(y * 4 + x) * 3], small[((y / 2) * 2 + x / 2) * 3]) << x << ", " << y;
}

TEST(ImageIOTest, OverlayBlendsByItsAlpha) {
    const struct {
        unsigned char alpha;
        unsigned char expected;
    } cases[] = {{0, 100}, {255, 200}, {128, 150}};  // 128: 0.50196 x 200 + 0.49804 x 100
    for (const auto& c : cases) {
        const Pixels overlay = {200, 200, 200, c.alpha};
        Pixels image = {100, 100, 100};
        ThreadSave_cls::BlendOverlay(overlay.data(), image.data(), 1, 1, false);
        EXPECT_EQ(image, Pixels(3, c.expected)) << "alpha " << int(c.alpha);
    }
}

TEST(ImageIOTest, SideBySideSqueezesTheOverlayIntoBothHalves) {
    // Width 1280: overlay column 640 lands in columns 320 and 960; the odd
    // column 641 is not used.
    const int w = 1280;
    Pixels overlay(w * 4, 0);
    for (int c : {640, 641}) overlay[c * 4] = 255, overlay[c * 4 + 3] = 255;
    Pixels image(w * 3, 0);
    ThreadSave_cls::BlendOverlay(overlay.data(), image.data(), w, 1, true);
    std::vector<int> red;
    for (int c = 0; c < w; ++c)
        if (image[c * 3] != 0) red.push_back(c);
    EXPECT_EQ(red, (std::vector<int>{320, 960}));
}

TEST(ImageIOTest, HalfFloatsBecomeTheRoundedBytesOfTheirClampedValue) {
    const struct {
        uint16_t half;
        unsigned char byte;
        const char* what;
    } cases[] = {{0x0000, 0, "0"},           {0x3C00, 255, "1"},
                 {0x3800, 128, "0.5: 127.5, a tie, to even"},
                 {0x3400, 64, "0.25: 63.75"}, {0x2C00, 16, "0.0625: 15.94"},
                 {0x0001, 0, "the smallest"}, {0x8000, 0, "-0"},
                 {0xBC00, 0, "-1"},            {0x4000, 255, "2"},
                 {0x7C00, 255, "infinity"},    {0xFC00, 0, "-infinity"},
                 {0x7E00, 0, "NaN"}};
    for (const auto& c : cases)
        EXPECT_EQ(ThreadSave_cls::HalfFloatToByte(c.half), c.byte) << c.what;

    // In place: the bytes overwrite the start of the halves' own memory.
    const uint16_t values[] = {0x3C00, 0x0000, 0x3800, 0x3400, 0xBC00, 0x3C00};
    alignas(uint16_t) unsigned char memory[sizeof values];
    std::memcpy(memory, values, sizeof values);
    ThreadSave_cls::HalfFloatsToBytes(reinterpret_cast<const uint16_t*>(memory), 6, memory);
    EXPECT_EQ(Pixels(memory, memory + 6), (Pixels{255, 0, 128, 64, 0, 255}));
}

}  // namespace
