// The icon provider on the toolkit's provider stack: every id of the table is
// served from its file under ICONS/ at any size, unknown ids go on to the
// next provider, and a missing file gives an invalid or a black bitmap.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include <wx/artprov.h>
#include <wx/bitmap.h>
#include <wx/image.h>
#include <wx/log.h>

#include "gui/myArtProv.h"

namespace {

// The client used where a test does not care about it. The first test below adds a toolbar and a
// menu client to show that the picture does not depend on it.
const char* const kClient = "wxART_OTHER_C";

// Every art id with its file; two ids share ZoomOut.png.
const struct {
    const char* id;
    // Name inside ICONS/, with upper and lower case as on disk, which matters on a case-sensitive
    // file system.
    const char* file;
} kTable[] = {
    {"wxART_PLAY", "Play.png"},
    {"wxART_PLAY_BACK", "PlayBack.png"},
    {"wxART_STEP_FORWARD", "StepForward.png"},
    {"wxART_STEP_BACKWARD", "StepBackward.png"},
    {"wxART_STARTPOINT", "StartPoint2.png"},
    {"wxART_ENDPOINT", "EndPoint2.png"},
    {"wxART_LEFT", "left.png"},
    {"wxART_LEFT_DISABLED", "leftDisabled.png"},
    {"wxART_LEFT_HOVER", "leftHover.png"},
    {"wxART_RIGHT", "right.png"},
    {"wxART_RIGHT_DISABLED", "rightDisabled.png"},
    {"wxART_RIGHT_HOVER", "rightHover.png"},
    {"wxART_EXPAND_PLUS", "ZoomOut.png"},
    {"wxART_EXPAND_MINUS", "ZoomIm.png"},
    {"wxART_GRAPH_P", "GraphP.png"},
    {"wxART_GRAPH_N", "GraphN.png"},
    {"wxART_OPEN_FOLDER", "open.png"},
    {"wxART_CLOSE_FOLDER", "close.png"},
    {"wxART_LINKED", "Linked.png"},
    {"wxART_UNLINKED", "UnLinked.png"},
    {"wxART_KILROY_HERE", "KilroyHere.png"},
    {"wxART_KILROY_THERE", "KilroyThere.png"},
    {"wxART_ZOOM_IN", "ZoomIn.png"},
    {"wxART_ZOOM_OUT", "ZoomOut.png"},
    {"wxART_TIME_P", "timeP.png"},
    {"wxART_TIME_N", "timeN.png"},
    {"wxART_TIME_D", "timeD.png"},
    {"wxART_EYE_P", "eyeP.png"},
    {"wxART_EYE_N", "eyeN.png"},
    {"wxART_CAMERA", "Camera.png"},
    {"wxART_LIGHT", "LightSource.png"},
    {"wxART_SPOTLIGHT", "SpotLight.png"},
    {"wxART_STEREOGRAM", "StereoGram.png"},
    {"wxART_COLOR", "Color.png"},
    {"wxART_PREFERENCE", "Preference.png"},
    {"wxART_POVRAY", "PovRay.png"},
    {"wxART_SCENE", "Scene.png"},
    {"wxART_TEXTURE", "Texture.png"},
    {"wxART_PERIODIC", "PeriodicBoundary.png"},
    {"wxART_MESSAGE_ON", "MessageOn.png"},
    {"wxART_MESSAGE_OFF", "MessageOff.png"},
    {"wxART_ITEM_ON", "ItemOn.png"},
    {"wxART_ITEM_OFF", "ItemOff.png"},
    {"wxART_GRID_ON", "GridOn.png"},
    {"wxART_GRID_OFF", "GridOff.png"},
    {"wxART_NAVIGATOR_ON", "NavigatorOn.png"},
    {"wxART_NAVIGATOR_OFF", "NavigatorOff.png"},
    {"wxART_DATA_ON", "DataOn.png"},
    {"wxART_DATA_OFF", "DataOff.png"},
    {"wxART_SPLIT_V", "splitV.png"},
    {"wxART_SPLIT_H", "splitH.png"},
    {"wxART_SPLIT_4", "split4.png"},
};

// The path is relative, so the tests must run in a directory that contains ICONS/. A file that
// cannot be read gives an invalid image rather than an exception; callers check IsOk first.
wxImage LoadIcon(const char* file) {
    return wxImage(wxString("ICONS/") + file, wxBITMAP_TYPE_PNG);
}

// Pixels and alpha of two images agree within a small tolerance (the trip
// through a display bitmap may round colours under partial transparency).
::testing::AssertionResult SamePixels(const wxImage& a, const wxImage& b, int tolerance = 1) {
    // Validity and size are settled before any pixel is read, because the loops use the
    // coordinates of a for both images.
    if (!a.IsOk() || !b.IsOk()) return ::testing::AssertionFailure() << "invalid image";
    if (a.GetSize() != b.GetSize()) return ::testing::AssertionFailure() << "sizes differ";
    if (a.HasAlpha() != b.HasAlpha()) return ::testing::AssertionFailure() << "alpha differs";
    for (int y = 0; y < a.GetHeight(); ++y)
        for (int x = 0; x < a.GetWidth(); ++x) {
            // An image without alpha counts as fully opaque, so all its colours are compared with
            // the plain tolerance.
            const int alpha = a.HasAlpha() ? a.GetAlpha(x, y) : 255;
            if (a.HasAlpha() && std::abs(alpha - b.GetAlpha(x, y)) > tolerance)
                return ::testing::AssertionFailure() << "alpha at " << x << "," << y;
            if (alpha < 8) continue;  // colour of an almost invisible pixel is immaterial
            // Where colours are stored multiplied by alpha, one rounding step grows by 255 / alpha
            // when it is undone. With tolerance 1 an alpha of 51 allows 1 + 5 = 6, the lowest
            // compared alpha of 8 allows 1 + 31 = 32, and an opaque pixel allows 1. Even with
            // tolerance 0 a partly transparent pixel keeps this extra margin.
            const int t = alpha < 255 ? tolerance + 255 / alpha : tolerance;
            if (std::abs(a.GetRed(x, y) - b.GetRed(x, y)) > t ||
                std::abs(a.GetGreen(x, y) - b.GetGreen(x, y)) > t ||
                std::abs(a.GetBlue(x, y) - b.GetBlue(x, y)) > t)
                return ::testing::AssertionFailure() << "colour at " << x << "," << y;
        }
    return ::testing::AssertionSuccess();
}

// Answers one id of its own, to see requests fall through to it.
class StubProvider : public wxArtProvider {
protected:
    wxBitmap CreateBitmap(const wxArtID& id, const wxArtClient&, const wxSize&) override {
        // An invalid bitmap is how a provider declines a request; the toolkit then asks the next
        // one on the stack.
        if (id != "TEST_STUB_ID") return wxNullBitmap;
        // An unequal width and height make the stub's answer easy to recognise and would show
        // swapped sides.
        return wxBitmap(3, 5);
    }
};

// Counts the errors logged while it is the active log target.
class CountingLog : public wxLog {
public:
    int mErrors = 0;

protected:
    void DoLogRecord(wxLogLevel level, const wxString&, const wxLogRecordInfo&) override {
        // Log levels count downwards in severity, with fatal errors at 0 and errors at 1, so this
        // takes both and leaves out warnings and messages.
        if (level <= wxLOG_Error) ++mErrors;
    }
};

class ArtProviderGui : public ::testing::Test {
protected:
    void SetUp() override {
        // Image handlers are registered for the whole process, so the PNG handler is added only by
        // the first test that finds it missing.
        if (!wxImage::FindHandler(wxBITMAP_TYPE_PNG)) wxImage::AddHandler(new wxPNGHandler);
        mpProvider = new MyArtProvider;
        // Push puts the provider on top of the stack, so it is asked before the toolkit's own
        // providers.
        wxArtProvider::Push(mpProvider);  // the stack owns it from here
    }
    // Takes the provider off the stack and destroys it, so the pointer must not be deleted again.
    // This also keeps each test's provider out of the next test.
    void TearDown() override { wxArtProvider::Delete(mpProvider); }

    MyArtProvider* mpProvider = nullptr;
};

}  // namespace

TEST_F(ArtProviderGui, EveryIdServesItsFileAtTheDefaultAndItsOwnSize) {
    for (const auto& row : kTable) {
        SCOPED_TRACE(row.id);
        const wxImage file = LoadIcon(row.file);
        ASSERT_TRUE(file.IsOk()) << row.file;
        for (const char* client : {kClient, "wxART_TOOLBAR_C", "wxART_MENU_C"}) {
            // Without a size the picture must come at the size of its file, since SamePixels
            // rejects any difference in size.
            const wxBitmap atDefault = wxArtProvider::GetBitmap(row.id, client);
            ASSERT_TRUE(atDefault.IsOk()) << client;
            EXPECT_TRUE(SamePixels(file, atDefault.ConvertToImage())) << client;
        }
        // Asking explicitly for the size the file already has must not change the pixels either.
        const wxBitmap atOwn = wxArtProvider::GetBitmap(row.id, kClient, file.GetSize());
        ASSERT_TRUE(atOwn.IsOk());
        EXPECT_TRUE(SamePixels(file, atOwn.ConvertToImage()));
    }
}

TEST_F(ArtProviderGui, EveryIdScalesToAnyRequestedSize) {
    // The targets include squares, a flat 30 x 10 and a single pixel, so both the fitting of the
    // proportions and the smallest possible result are covered.
    const wxSize sizes[] = {wxSize(14, 14), wxSize(20, 18), wxSize(12, 12), wxSize(1, 1),
                            wxSize(48, 48), wxSize(30, 10)};
    for (const auto& row : kTable) {
        wxImage file = LoadIcon(row.file);
        ASSERT_TRUE(file.IsOk()) << row.file;
        for (const wxSize& size : sizes) {
            SCOPED_TRACE(std::string(row.id) + " at " + std::to_string(size.x) + "x" +
                         std::to_string(size.y));
            const wxBitmap bitmap = wxArtProvider::GetBitmap(row.id, "wxART_TOOLBAR_C", size);
            ASSERT_TRUE(bitmap.IsOk());
            EXPECT_EQ(bitmap.GetSize(), size);
            // The scaler may turn a mask into alpha inside the image it is given, so each size
            // works on its own copy and the loaded file stays as it was.
            wxImage source = file.Copy();
            // The expected picture comes from the provider's own scaler. This checks that the
            // provider loads the right file and passes on the size; the arithmetic is tested
            // without a display in myArtProv_test.cpp.
            EXPECT_TRUE(SamePixels(MyArtProvider::GetSmallImageLinear(source, size),
                                   bitmap.ConvertToImage()));
        }
    }
}

TEST_F(ArtProviderGui, IconsAreDrawnAndDifferFromEachOther) {
    // Each file shows something (opaque pixels on a partly transparent
    // background) and no two files are the same picture.
    std::vector<std::pair<std::string, wxImage>> seen;
    for (const auto& row : kTable) {
        const wxImage image = LoadIcon(row.file);
        ASSERT_TRUE(image.IsOk() && image.HasAlpha()) << row.file;
        int opaque = 0, clear = 0;
        for (int y = 0; y < image.GetHeight(); ++y)
            for (int x = 0; x < image.GetWidth(); ++x) {
                // Each comparison adds 0 or 1. Pixels with an alpha from 1 to 200 count for
                // neither sum.
                opaque += image.GetAlpha(x, y) > 200;
                clear += image.GetAlpha(x, y) == 0;
            }
        EXPECT_GT(opaque, 10) << row.file;
        EXPECT_GT(clear, 0) << row.file;
        // Comparing only with the earlier files covers each pair once.
        for (const auto& other : seen) {
            // ZoomOut.png appears in two rows and would otherwise be reported as equal to itself.
            if (other.first == row.file) continue;
            // The size has to be compared first: the && then keeps memcmp from reading past the
            // shorter buffer. Colours take 3 bytes a pixel and alpha takes 1; the assertion above
            // makes sure that the alpha buffer exists.
            EXPECT_FALSE(other.second.GetSize() == image.GetSize() &&
                         std::memcmp(other.second.GetData(), image.GetData(),
                                     3 * image.GetWidth() * image.GetHeight()) == 0 &&
                         std::memcmp(other.second.GetAlpha(), image.GetAlpha(),
                                     image.GetWidth() * image.GetHeight()) == 0)
                << row.file << " equals " << other.first;
        }
        seen.emplace_back(row.file, image);
    }
}

TEST_F(ArtProviderGui, ExpandPlusAndZoomOutShowTheSamePicture) {
    // Covers both ways a bitmap is made, straight from the file and through the scaler.
    for (const wxSize& size : {wxDefaultSize, wxSize(10, 10)}) {
        const wxBitmap a = wxArtProvider::GetBitmap("wxART_EXPAND_PLUS", kClient, size);
        const wxBitmap b = wxArtProvider::GetBitmap("wxART_ZOOM_OUT", kClient, size);
        ASSERT_TRUE(a.IsOk() && b.IsOk());
        EXPECT_TRUE(SamePixels(a.ConvertToImage(), b.ConvertToImage(), 0));
    }
}

TEST_F(ArtProviderGui, UnknownIdsFallThroughToTheNextProvider) {
    auto* stub = new StubProvider;
    // PushBack puts the stub at the bottom of the stack, so it is asked only after the icon
    // provider and the toolkit's providers have declined.
    wxArtProvider::PushBack(stub);
    const wxBitmap fromStub = wxArtProvider::GetBitmap("TEST_STUB_ID", kClient);
    EXPECT_TRUE(fromStub.IsOk());
    EXPECT_EQ(fromStub.GetSize(), wxSize(3, 5));
    // Ids are compared exactly: another case is another id.
    EXPECT_FALSE(wxArtProvider::GetBitmap("wxart_play", kClient).IsOk());
    // A trailing space makes a different id too; nothing is trimmed.
    EXPECT_FALSE(wxArtProvider::GetBitmap("wxART_PLAY ", kClient).IsOk());
    // The toolkit's own ids are still answered by its providers.
    EXPECT_TRUE(wxArtProvider::GetBitmap(wxART_FILE_OPEN, wxART_MENU).IsOk());
    // TearDown removes only the fixture's own provider, so the stub has to be taken off here.
    wxArtProvider::Delete(stub);
}

TEST_F(ArtProviderGui, SizeWithoutAreaGivesNoBitmap) {
    EXPECT_FALSE(wxArtProvider::GetBitmap("wxART_PLAY", kClient, wxSize(0, 0)).IsOk());
    // One side of 0 is enough to get no bitmap, even if the other is usable.
    EXPECT_FALSE(wxArtProvider::GetBitmap("wxART_PLAY", kClient, wxSize(16, 0)).IsOk());
}

TEST_F(ArtProviderGui, MissingFileGivesInvalidOrBlackBitmapAndIsLogged) {
    // Adds an id whose file does not exist, so the request is accepted by the table and fails only
    // when the file is loaded.
    mpProvider->SetListItem("TEST_MISSING", "NoSuchIcon.png");
    CountingLog* log = new CountingLog;
    // The previous target is kept because it must be active again before the counting one is
    // deleted.
    wxLog* previous = wxLog::SetActiveTarget(log);

    EXPECT_FALSE(wxArtProvider::GetBitmap("TEST_MISSING", kClient).IsOk());
    // With a size given, the scaler still makes a picture of that size from the unreadable image,
    // so unlike the request above this one yields a valid bitmap.
    const wxBitmap scaled = wxArtProvider::GetBitmap("TEST_MISSING", kClient, wxSize(8, 6));
    wxLog::FlushActive();
    // Copied out because the log object is deleted before the result is checked.
    const int errors = log->mErrors;
    wxLog::SetActiveTarget(previous);
    delete log;

    // The assertions stand after the log target has been restored, since a failing ASSERT returns
    // at once and would leave the counting target active. Only the presence of errors is required,
    // not their number.
    EXPECT_GT(errors, 0);
    ASSERT_TRUE(scaled.IsOk());
    EXPECT_EQ(scaled.GetSize(), wxSize(8, 6));
    const wxImage image = scaled.ConvertToImage();
    EXPECT_FALSE(image.HasAlpha());
    // The channels are never negative, so a sum of 0 means that each of them is 0.
    for (int y = 0; y < 6; ++y)
        for (int x = 0; x < 8; ++x)
            EXPECT_EQ(image.GetRed(x, y) + image.GetGreen(x, y) + image.GetBlue(x, y), 0);
}
