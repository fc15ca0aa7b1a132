// The image saver with real GL buffers: a picture read from the read buffer
// or from an off-screen buffer lands in the file of its extension with the
// top row first, resampled and overlaid; one save at a time; a save that
// cannot be written says so once, keeps an older file and is never taken
// for a success.
#include <gtest/gtest.h>

#include <GL/gl.h>
#include <GL/glext.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include <wx/colour.h>
#include <wx/filefn.h>
#include <wx/filename.h>
#include <wx/image.h>

#include "app/MsgBox.h"
#include "render/clsImageIO.h"
#include "support/GLTestSupport.h"
#include "support/TempDir.h"
#include "support/TestSupport.h"

namespace {

using GLTest::Offscreen;

// Gives each test a current GL context, a saver of its own and an empty folder to save into. A
// test draws into off-screen buffers, hands them to the saver or binds one as the read buffer,
// waits for the worker and reads the file back as an image. Draw counts rows from the bottom as GL
// does, the image read back counts them from the top, so nearly every check turns on that flip. A
// test that asks for message boxes must pump events, as the worker only hands them over.
class ImageSaver : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(GLTest::MakeCurrent());
        mSaver.mCMultiThread.mValue = 1;
    }
    void TearDown() override {
        // Waits before pumping: a box that the worker hands over at the very end of a save is then
        // already queued and does not turn up in the next test. It also ends the writing before
        // the folder goes.
        mSaver.WaitForSave();
        TestSupport::PumpEvents(20);  // boxes handed over by the worker
    }

    // Draws rectangles (x0, y0, x1, y1 in pixels from the bottom left, RGBA
    // 0..255) into the buffer, which is cleared first.
    struct Rect {
        int x0, y0, x1, y1;
        unsigned char r, g, b, a;
    };
    // One unit of the projection is one pixel, so rectangles with whole-number corners cover exact
    // pixels, and later ones paint over earlier ones. An empty list leaves just the cleared
    // buffer, which serves as an overlay that changes nothing.
    static void Draw(Offscreen& target, std::initializer_list<Rect> rects) {
        target.SetOrtho(0, target.mBuffer.mWidth, 0, target.mBuffer.mHeight);
        target.Render([&] {
            for (const Rect& q : rects) {
                glColor4ub(q.r, q.g, q.b, q.a);
                glRecti(q.x0, q.y0, q.x1, q.y1);
            }
        });
    }
    // Here y counts from the top: row y of a picture h high was drawn at h - 1 - y.
    static wxColour At(const wxImage& image, int x, int y) {
        return wxColour(image.GetRed(x, y), image.GetGreen(x, y), image.GetBlue(x, y));
    }
    // A missing or short file gives a shorter string, as the result is cut to the bytes really
    // read. The comparison then fails instead of matching padding.
    static std::string Head(const wxString& path, size_t n) {
        std::ifstream in(path.utf8_string(), std::ios::binary);
        std::string bytes(n, '\0');
        in.read(&bytes[0], static_cast<std::streamsize>(n));
        return bytes.substr(0, static_cast<size_t>(in.gcount()));
    }

    ImageIO_cls mSaver;
    TestSupport::TempDir mDir;
};

TEST_F(ImageSaver, AnOffScreenPictureOfTheOutputSizeIsCopiedWithItsOverlayTopRowFirst) {
    Offscreen image(64, 48);
    Draw(image, {{0, 0, 64, 24, 0, 0, 255, 255}, {0, 24, 64, 48, 255, 0, 0, 255}});
    Offscreen overlay(64, 48);
    // The two corners lie diagonally opposite, so a flip in either direction would move them away
    // from the pixels checked below.
    Draw(overlay, {{0, 0, 8, 8, 255, 255, 255, 255}, {56, 40, 64, 48, 0, 255, 0, 128}});

    // No extension: a PNG file.
    ASSERT_TRUE(mSaver.SaveImageFromFBO(&image.mBuffer, &overlay.mBuffer, 64, 48,
                                        mDir.WxFile("pic"), false, 0, 0));
    mSaver.WaitForSave();
    EXPECT_FALSE(mSaver.LastSaveFailed());
    ASSERT_TRUE(wxFileExists(mDir.WxFile("pic.png")));
    // The first bytes show the real format, which the name alone would not. The hex escape ends
    // before the P, as that is not a hex digit.
    EXPECT_EQ(Head(mDir.WxFile("pic.png"), 4), "\x89PNG");
    const wxImage saved(mDir.WxFile("pic.png"), wxBITMAP_TYPE_PNG);
    ASSERT_TRUE(saved.IsOk());
    ASSERT_EQ(saved.GetSize(), wxSize(64, 48));
    // File rows run from the top: red above, blue below.
    EXPECT_EQ(At(saved, 30, 2), wxColour(255, 0, 0));
    // File row 45 is drawn row 48 - 1 - 45 = 2, inside the blue lower half.
    EXPECT_EQ(At(saved, 30, 45), wxColour(0, 0, 255));
    // The overlay's opaque white corner at the bottom left, its half-green
    // corner at the top right over the red.
    EXPECT_EQ(At(saved, 2, 45), wxColour(255, 255, 255));
    // Alpha 128 weighs 128 / 255 = 0.502: red becomes 255 x 0.498 = 127 and green 255 x 0.502 =
    // 128. One step either way is left for rounding.
    const wxColour blend = At(saved, 60, 2);
    EXPECT_TRUE(std::abs(blend.Red() - 127) <= 1 && std::abs(blend.Green() - 128) <= 1 &&
                blend.Blue() == 0)
        << blend.GetAsString().utf8_string();
    EXPECT_FALSE(wxFileExists(mDir.WxFile("pic.png.part")));
}

// At 80 x 45 the part kept is 64 x 45 / 80 = 36 rows high, which leaves 14 on either side. The
// colour bands change exactly at those borders, so a part that is shifted or too large brings red
// or blue into the edge pixels.
TEST_F(ImageSaver, ABufferOfAnotherSizeIsResampledToItsCentredPart) {
    // Rows (then columns) 0..13 red, 14..49 green, 50..63 blue: saved at
    // 80 x 45 the rows from 64 x 0.21875 = 14 to 50 fill the picture, at
    // 45 x 80 the columns.
    for (const bool wide : {true, false}) {
        SCOPED_TRACE(wide ? "80 x 45" : "45 x 80");
        Offscreen image(64, 64);
        if (wide)
            Draw(image, {{0, 0, 64, 14, 255, 0, 0, 255}, {0, 14, 64, 50, 0, 255, 0, 255},
                         {0, 50, 64, 64, 0, 0, 255, 255}});
        else
            Draw(image, {{0, 0, 14, 64, 255, 0, 0, 255}, {14, 0, 50, 64, 0, 255, 0, 255},
                         {50, 0, 64, 64, 0, 0, 255, 255}});
        // The overlay takes the size of the output, not that of the source, because one of another
        // size would not be used at all.
        Offscreen overlay(wide ? 80 : 45, wide ? 45 : 80);
        Draw(overlay, {});
        const int w = wide ? 80 : 45, h = wide ? 45 : 80;
        const wxString path = mDir.WxFile(wide ? "wide.png" : "tall.png");
        mSaver.SaveImageFromFBO(&image.mBuffer, &overlay.mBuffer, w, h, path, false, 0, 0);
        mSaver.WaitForSave();
        const wxImage saved(path, wxBITMAP_TYPE_PNG);
        ASSERT_TRUE(saved.IsOk());
        ASSERT_EQ(saved.GetSize(), wxSize(w, h));
        int green = 0;
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) green += At(saved, x, y) == wxColour(0, 255, 0);
        // Both shapes have 80 x 45 = 3600 pixels, and one count reports a failure in a single line
        // rather than one for each pixel.
        EXPECT_EQ(green, w * h);
    }
}

TEST_F(ImageSaver, A16BitBufferIsSavedAsGLItselfReadsItAsBytes) {
    // Every half-float value once per channel, in buffers with and without
    // alpha: the file holds what GL's own byte read of the texture gives
    // (copied at the same size, resampled from it at another).
    std::vector<uint16_t> halves(256 * 256 * 3);
    // i runs through all 65536 bit patterns, infinities and NaNs included. The cast wraps, so the
    // shifted channels hold each pattern once too: i = 60000 with k = 1 gives 67919 - 65536 =
    // 2383. The shift also keeps the three channels of a pixel different, so swapped channels
    // would show.
    for (size_t i = 0; i < 256 * 256; ++i)
        for (size_t k = 0; k < 3; ++k) halves[i * 3 + k] = static_cast<uint16_t>(i + k * 7919);
    for (const bool alpha : {false, true}) {
        SCOPED_TRACE(alpha ? "RGBA" : "RGB");
        Offscreen image(256, 256, 16, alpha);
        // The packing set here is for the test's own transfers. It is restored before the saver
        // runs, which therefore has to set up whatever its own reads need.
        glPushClientAttrib(GL_CLIENT_PIXEL_STORE_BIT);
        glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
        glPixelStorei(GL_PACK_ALIGNMENT, 1);
        glBindTexture(GL_TEXTURE_2D, image.mBuffer.mTexture);
        glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, 256, 256, GL_RGB, GL_HALF_FLOAT, halves.data());
        std::vector<unsigned char> bytes(256 * 256 * 3);
        glGetTexImage(GL_TEXTURE_2D, 0, GL_RGB, GL_UNSIGNED_BYTE, bytes.data());
        glBindTexture(GL_TEXTURE_2D, 0);
        glPopClientAttrib();

        std::vector<unsigned char> resampled(200 * 150 * 3);
        // The expected picture is averaged from bytes, not from half floats: converting after
        // averaging would give other values. At 200 x 150 the rows used are 256 x 150 / 200 = 192,
        // from 32 to 224.
        ThreadSave_cls::Resample(bytes.data(), 256, 256, resampled.data(), 200, 150);
        const struct {
            int w, h;
            const std::vector<unsigned char>& expected;
        } sizes[] = {{256, 256, bytes}, {200, 150, resampled}};
        for (const auto& size : sizes) {
            SCOPED_TRACE(size.w);
            Offscreen overlay(size.w, size.h);
            Draw(overlay, {});
            // Every round writes to the same name, so a later save must also replace the file of
            // the one before.
            const wxString path = mDir.WxFile("half.png");
            mSaver.SaveImageFromFBO(&image.mBuffer, &overlay.mBuffer, size.w, size.h, path, false,
                                    0, 0);
            // The file is opened right after this without WaitForSave, so the test relies on this
            // query to wait for the worker.
            EXPECT_FALSE(mSaver.LastSaveFailed());
            const wxImage saved(path, wxBITMAP_TYPE_PNG);
            ASSERT_TRUE(saved.IsOk());
            ASSERT_EQ(saved.GetSize(), wxSize(size.w, size.h));
            // The file's rows from the top, GL's from the bottom.
            int differing = 0;
            // Whole rows are compared, file row 0 with the last GL row: for 150 rows that is row
            // 149. Each row that differs counts once, however many of its pixels are wrong.
            for (int y = 0; y < size.h; ++y)
                differing += std::memcmp(saved.GetData() + static_cast<size_t>(y) * size.w * 3,
                                         size.expected.data() +
                                             static_cast<size_t>(size.h - 1 - y) * size.w * 3,
                                         static_cast<size_t>(size.w) * 3) != 0;
            EXPECT_EQ(differing, 0) << "rows that differ";
        }
    }
}

TEST_F(ImageSaver, AnOverlayOfAnotherSizeIsLeftOut) {
    Offscreen image(32, 32);
    Draw(image, {{0, 0, 32, 32, 0, 0, 255, 255}});
    Offscreen overlay(64, 64);  // larger than the output
    // Opaque white all over: whichever part of the overlay were used, the blue pixel checked below
    // would turn white.
    Draw(overlay, {{0, 0, 64, 64, 255, 255, 255, 255}});
    const wxString path = mDir.WxFile("plain.png");
    mSaver.SaveImageFromFBO(&image.mBuffer, &overlay.mBuffer, 32, 32, path, false, 0, 0);
    mSaver.WaitForSave();
    const wxImage saved(path, wxBITMAP_TYPE_PNG);
    ASSERT_TRUE(saved.IsOk());
    EXPECT_EQ(At(saved, 16, 16), wxColour(0, 0, 255));
}

// A width of 1001 gives 1001 / 8 = 125 whole groups, so 1000 columns are saved and the last one is
// dropped. The height is kept as it is.
TEST_F(ImageSaver, TheReadBufferIsSavedInWholeGroupsOfEightColumnsByExtension) {
    Offscreen source(1001, 70);
    Draw(source, {{0, 0, 1001, 70, 0, 255, 0, 255}, {0, 0, 1001, 10, 255, 0, 255, 255}});
    // The names differ in every case, so a file left by an earlier one cannot pass for the result.
    // The TIFF mark stops after three characters because the next byte of the header is zero,
    // which would end the literal.
    const struct {
        const char* name;
        const char* file;
        std::string magic;
    } cases[] = {{"shot", "shot.png", "\x89PNG"},
                 {"shot.jpg", "shot.jpg", "\xFF\xD8"},
                 {"shot.jpeg", "shot.jpeg", "\xFF\xD8"},
                 {"shot.tif", "shot.tif", "II*"},
                 {"shot.tiff", "shot.tiff", "II*"},
                 // The extension in any case names the same format.
                 {"up.PNG", "up.PNG", "\x89PNG"},
                 {"up.Jpg", "up.Jpg", "\xFF\xD8"},
                 {"up.JPEG", "up.JPEG", "\xFF\xD8"},
                 {"up.TIF", "up.TIF", "II*"},
                 {"up.TIFF", "up.TIFF", "II*"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The buffer has to stay bound until SaveImageFromGL returns. It is released before
        // WaitForSave, so the pixels must have been read within the call and the worker may not
        // depend on the binding.
        source.mBuffer.Begin(false, false);
        mSaver.mLastPath = mDir.WxFile(c.name);
        EXPECT_TRUE(mSaver.SaveImageFromGL(1001, 70));
        FBO_cls::End();
        mSaver.WaitForSave();
        const wxString path = mDir.WxFile(c.file);
        ASSERT_TRUE(wxFileExists(path));
        EXPECT_EQ(Head(path, c.magic.size()), c.magic);
        const wxImage saved(path);
        ASSERT_TRUE(saved.IsOk());
        EXPECT_EQ(saved.GetSize(), wxSize(1000, 70));
        // Drawn rows 0 to 9 are file rows 60 to 69. Rows 66 and 3 lie well away from that colour
        // edge, where JPEG would smear the two colours, and the limits below leave room for its
        // loss.
        const wxColour bottom = At(saved, 500, 66), top = At(saved, 500, 3);
        EXPECT_TRUE(bottom.Red() > 240 && bottom.Green() < 15 && bottom.Blue() > 240)
            << bottom.GetAsString().utf8_string();
        EXPECT_TRUE(top.Red() < 15 && top.Green() > 240 && top.Blue() < 15)
            << top.GetAsString().utf8_string();
    }
}

// Without a path nothing is written (not even a ".png" in the working
// folder), and the request still counts as done.
TEST_F(ImageSaver, AReadBufferSaveWithoutAPathWritesNothingAndIsDone) {
    Offscreen source(64, 16);
    Draw(source, {{0, 0, 64, 16, 0, 255, 0, 255}});
    const wxString cwd = wxGetCwd();
    // With the test folder as working folder, a stray file with a relative name would land where
    // the last check looks.
    ASSERT_TRUE(wxSetWorkingDirectory(mDir.WxFile("")));
    source.mBuffer.Begin(false, false);
    mSaver.mLastPath.clear();
    EXPECT_TRUE(mSaver.SaveImageFromGL(64, 16));
    FBO_cls::End();
    mSaver.WaitForSave();
    // The working folder belongs to the whole process, so it is put back before the checks, for
    // the tests that follow and because the test folder will go.
    wxSetWorkingDirectory(cwd);
    EXPECT_TRUE(std::filesystem::is_empty(mDir.mPath));
}

TEST_F(ImageSaver, JpegFilesTakeTheConfiguredQuality) {
    Offscreen source(256, 64);
    source.SetOrtho(0, 256, 0, 64);
    source.Render([] {
        // The products wrap at 256, so neighbouring columns differ sharply: red is 222 in column 6
        // and 259 - 256 = 3 in column 7. Such fine detail is what a lower quality gives up; a
        // plain area would give files of nearly equal size.
        for (int x = 0; x < 256; ++x) {
            glColor3ub(static_cast<unsigned char>(x * 37), static_cast<unsigned char>(x * 91), 0);
            glRecti(x, 0, x + 1, 64);
        }
    });
    std::vector<double> sizes;
    for (const int quality : {95, 30}) {
        mSaver.mCJpegQuality.mValue = quality;
        source.mBuffer.Begin(false, false);
        mSaver.mLastPath = mDir.WxFile("q" + std::to_string(quality) + ".jpg");
        mSaver.SaveImageFromGL(256, 64);
        FBO_cls::End();
        mSaver.WaitForSave();
        sizes.push_back(wxFileName::GetSize(mSaver.mLastPath).ToDouble());
    }
    EXPECT_GT(sizes[0], sizes[1] * 1.5) << "quality 95 keeps far more than quality 30";
}

TEST_F(ImageSaver, ASecondRequestWaitsUntilTheFirstFileIsWritten) {
    Offscreen source(512, 512);
    Draw(source, {{0, 0, 512, 512, 10, 20, 30, 255}});
    source.mBuffer.Begin(false, false);
    mSaver.mLastPath = mDir.WxFile("first.tif");
    mSaver.SaveImageFromGL(512, 512);
    // The path changes while the first save may still be running. That file must nevertheless be
    // finished under its own name, so a request has to keep the path it started with.
    mSaver.mLastPath = mDir.WxFile("second.tif");
    // There is deliberately no WaitForSave before this call: the waiting under test happens inside
    // it.
    mSaver.SaveImageFromGL(512, 512);
    FBO_cls::End();
    // The second request started only once the first file was complete.
    EXPECT_TRUE(wxImage(mDir.WxFile("first.tif")).IsOk());
    mSaver.WaitForSave();
    EXPECT_TRUE(wxImage(mDir.WxFile("second.tif")).IsOk());
}

TEST_F(ImageSaver, AFileThatCannotBeWrittenIsToldOnceAndKeepsTheOlderFile) {
    std::vector<MsgBoxRequest_cls> boxes;
    // Answers in place of a real box, which would wait for a click. The list is declared first
    // because the answerer writes into it for as long as it lives.
    ScopedMsgBoxAnswerer_cls answerer([&](const MsgBoxRequest_cls& box) {
        boxes.push_back(box);
        return wxID_OK;
    });
    { std::ofstream(mDir.File("folder")) << "a file, not a folder"; }
    { std::ofstream(mDir.File("old.xyz")) << "keep"; }
    Offscreen image(16, 16);
    Draw(image, {{0, 0, 16, 16, 255, 0, 0, 255}});
    // A plain file stands where the first path needs a folder. That fails for every user, whereas
    // missing write permission would not stop an administrator.
    const struct {
        const char* name;
        const char* what;
    } cases[] = {{"folder/pic.png", "a folder that cannot hold files"},
                 {"old.xyz", "an extension without an image handler"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        boxes.clear();
        testing::internal::CaptureStdout();
        // The picture serves as its own overlay: opaque red over red changes nothing, and the
        // sizes match.
        mSaver.SaveImageFromFBO(&image.mBuffer, &image.mBuffer, 16, 16, mDir.WxFile(c.name),
                                false, 0, 0);
        // This comes before the captured text is fetched, so that the worker's lines are all in
        // it.
        EXPECT_TRUE(mSaver.LastSaveFailed());
        const std::string out = testing::internal::GetCapturedStdout();
        EXPECT_NE(out.find("Saving\nImgOutputFailed!!\nSaving End\n"), std::string::npos) << out;
        ASSERT_TRUE(TestSupport::PumpUntil([&] { return !boxes.empty(); }));
        // Pumps on after the first box, as a second one for the same failure might only arrive now
        // and would be missed by the count.
        TestSupport::PumpEvents(20);
        ASSERT_EQ(boxes.size(), 1u);
        EXPECT_NE(boxes[0].mStrMessage.find(mDir.WxFile(c.name)), wxString::npos);
        EXPECT_FALSE(wxFileExists(mDir.WxFile(c.name) + ".part"));
    }
    // The content is checked and not just the presence: a file opened for writing and then given
    // up would still exist, but empty.
    std::ifstream old(mDir.File("old.xyz"));
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(old), {}), "keep");

    // The next good save clears the failure.
    mSaver.SaveImageFromFBO(&image.mBuffer, &image.mBuffer, 16, 16, mDir.WxFile("ok.png"), false,
                            0, 0);
    EXPECT_FALSE(mSaver.LastSaveFailed());
}

TEST_F(ImageSaver, WithoutTheSaveThreadAnOffScreenSaveReturnsWithItsFileAndItsResult) {
    // Without the thread the save runs inside the call, so the return value is the result of the
    // writing itself and nothing has to be waited for.
    mSaver.mCMultiThread.mValue = 0;
    int boxes = 0;
    ScopedMsgBoxAnswerer_cls answerer([&](const MsgBoxRequest_cls&) {
        ++boxes;
        return wxID_OK;
    });
    Offscreen image(16, 16);
    Draw(image, {{0, 0, 16, 16, 255, 0, 0, 255}});
    EXPECT_TRUE(mSaver.SaveImageFromFBO(&image.mBuffer, &image.mBuffer, 16, 16,
                                        mDir.WxFile("now.png"), false, 0, 0));
    EXPECT_TRUE(wxImage(mDir.WxFile("now.png")).IsOk()) << "written before the call returned";
    // The folder "none" does not exist, so the save has to fail and the call has to say so at
    // once.
    EXPECT_FALSE(mSaver.SaveImageFromFBO(&image.mBuffer, &image.mBuffer, 16, 16,
                                         mDir.WxFile("none/now.png"), false, 0, 0));
    // The count covers both saves, so the good one must not have brought up a box. The box for the
    // failed one still needs the events pumped, although the save itself was over when the call
    // returned.
    EXPECT_TRUE(TestSupport::PumpUntil([&] { return boxes == 1; }));
}

}  // namespace
