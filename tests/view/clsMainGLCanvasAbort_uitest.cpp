// One click on the play panel's abort button, made through the X server's
// test extension while the views paint, ends the whole frame in progress:
// every view's draw and every pass of a shadowed frame; the click reaches
// no handler, and the next frame is drawn whole. The auto abort's limit
// ends the frame alike.
#include <gtest/gtest.h>

#include <wx/image.h>

#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>

#include <cmath>
#include <random>
#include <vector>

#include "app/MainWindowTestSupport.h"
#include "app/clsTopHalfPanel.h"
#include "data/DataTestSupport.h"
#include "data/clsDataLoader.h"
#include "data/clsGrammerBase.h"
#include "data/clsParticleDataSequence.h"
#include "gui/ScreenGrab.h"
#include "gui/clsAbortClickWatch.h"
#include "render/clsDrawOption.h"
#include "render/clsGLAttribute.h"
#include "render/clsGLDrawData.h"
#include "render/clsOverlay.h"
#include "scene/clsLightSRC.h"
#include "support/TestSupport.h"
#include "view/clsMainGLCanvas.h"

namespace {

// A cluster drawn last (the last entries, drawn in index order) at kLast;
// the rest at kFirst.
constexpr float kFirst[3] = {-0.3f, -0.3f, -0.3f};
constexpr float kLast[3] = {0.5f, 0.5f, 0.5f};

class FrameAbort : public MainWindowTest {
protected:
    void SetUp() override {
        MainWindowTest::SetUp();
        if (HasFatalFailure()) return;
        GLDrawData_cls::msbUseAbortion = false;
        GLDrawData_cls::msAbortLimitMS = 1000;
        GbAbort = false;
        mpMain->mpCOverlay->mCShowLegend.mValue[0] = false;
        mpInput = XOpenDisplay(nullptr);
        ASSERT_NE(mpInput, nullptr);
        int event = 0, error = 0, major = 0, minor = 0;
        ASSERT_TRUE(XTestQueryExtension(mpInput, &event, &error, &major, &minor));
        ASSERT_NE(AbortClickWatch_cls::Button(), nullptr);  // the play panel's
        // The pointer waits where the click comes, off the views (a view
        // under it draws otherwise).
        const wxPoint centre = AbortCentre();
        XTestFakeMotionEvent(mpInput, -1, centre.x, centre.y, 0);
        XSync(mpInput, False);
        TestSupport::PumpEvents(100);
    }
    static wxPoint AbortCentre() {
        wxWindow* button = AbortClickWatch_cls::Button();
        return button->GetScreenRect().GetPosition() + button->GetSize() / 2;
    }
    void TearDown() override {
        if (mpInput != nullptr) XCloseDisplay(mpInput);
        GLDrawData_cls::msbUseAbortion = false;
        GLDrawData_cls::msAbortLimitMS = 1000;
        mpMain->mpCDrawOption->mCShadow.mValue = 0;
        mpMain->CloseData();
        GbAbort = false;
        MainWindowTest::TearDown();
    }

    // n particles of radius r, the last `last` of them around kLast, as
    // points (drawType 0) or spheres (2) of attribute 0, in index order.
    void WriteAndOpen(int n, int last, float radius, int drawType) {
        std::vector<float> xyz(3 * static_cast<size_t>(n)), v(3 * static_cast<size_t>(n), 0.0f),
            r(n, radius), v1(n, 0.0f);
        std::vector<unsigned char> type(n, 0);
        std::vector<int> id(n);
        std::mt19937 rng(3);
        std::uniform_real_distribution<float> u(-1.0f, 1.0f);
        for (int i = 0; i < n; ++i) {
            const float* centre = i >= n - last ? kLast : kFirst;
            const float spread = i >= n - last ? 0.06f : 0.25f;
            for (int k = 0; k < 3; ++k) xyz[3 * static_cast<size_t>(i) + k] = centre[k] + spread * u(rng);
            id[i] = i;
        }
        const BasicDataPointers_cls p(xyz.data(), v.data(), nullptr, nullptr, r.data(), nullptr, v1.data(),
                                      nullptr, type.data(), id.data());
        ASSERT_TRUE(GrammerBase_cls::WriteSimpleFile(mDir.WxFile("a_0.dat"), 0, {0, 1}, {0, 1, 5, 6, 7, 8}, 0.0,
                                                     n, 1, p));
        DataTest::SetRunLayout(mpMain->mpCDataLoader);
        mpMain->OpenDataFile(mDir.WxFile("a_0.dat"));
        PDataSequence_cls* sequence = mpFrame->GetPCActiveFileSequence();
        ASSERT_NE(sequence, nullptr);
        DrawOption_cls* option = mpMain->mpCDrawOption;
        option->mCClassify.mValue = 0;
        option->mCSortOrder.mValue = 0;
        GLAttribute_cls* a = sequence->mApCGLAttribute[0];
        a->mCDrawType.mValue = drawType;
        a->mCPointSize.mValue = 3;
        a->mCRadiusType.mValue = 0;
        a->mCRadiusFactor.mValue = 1.0f;
        a->mCDrawQuality.mValue = 0;
        ASSERT_TRUE(TestSupport::PumpUntil([&] { return mpFrame->IsTheFrameReady(-1); }));
    }

    std::vector<MainGLCanvas_cls*> Views(int count) {
        std::vector<MainGLCanvas_cls*> views;
        for (int i = 0; i < count; ++i) {
            views.push_back(mpFrame->GetPCGLCanvas(i));
            ShowSceneOnly(views.back());
        }
        return views;
    }

    // A frame of the views as a request draws it, once the event loop has
    // gone idle: what they show.
    std::vector<wxImage> Frame(const std::vector<MainGLCanvas_cls*>& views) {
        std::vector<int> painted;
        for (MainGLCanvas_cls* view : views) {
            painted.push_back(view->mPaintCount);
            view->Refresh(false);
        }
        EXPECT_TRUE(TestSupport::PumpUntil([&] {
            for (size_t i = 0; i < views.size(); ++i)
                if (views[i]->mPaintCount <= painted[i]) return false;
            return !GbGLLockDrawing;
        }));
        return Shots(views);
    }
    std::vector<wxImage> Shots(const std::vector<MainGLCanvas_cls*>& views) {
        TestSupport::PumpEvents(100);
        std::vector<wxImage> shots;
        for (MainGLCanvas_cls* view : views) shots.push_back(ScreenGrab::Client(view));
        return shots;
    }
    // A frame whose paints start while a click on the abort button waits in
    // the event queue, as when the user clicks during the draw: the views
    // paint back to back, before any event is handled.
    std::vector<wxImage> FrameAfterAClick(const std::vector<MainGLCanvas_cls*>& views, bool click) {
        std::vector<int> painted;
        for (MainGLCanvas_cls* view : views) {
            painted.push_back(view->mPaintCount);
            view->Refresh(false);
        }
        if (click) {
            const wxPoint centre = AbortCentre();
            XTestFakeMotionEvent(mpInput, -1, centre.x, centre.y, 0);
            XTestFakeButtonEvent(mpInput, 1, True, 0);
            XTestFakeButtonEvent(mpInput, 1, False, 0);
            XSync(mpInput, False);
        }
        mpFrame->Update();
        for (size_t i = 0; i < views.size(); ++i) EXPECT_GT(views[i]->mPaintCount, painted[i]) << "view " << i;
        return Shots(views);
    }

    // Pixels in which two pictures differ by more than a few levels.
    static int Differing(const wxImage& a, const wxImage& b) {
        if (!a.IsOk() || !b.IsOk() || a.GetSize() != b.GetSize()) return -1;
        const unsigned char* p = a.GetData();
        const unsigned char* q = b.GetData();
        const size_t n = static_cast<size_t>(a.GetWidth()) * a.GetHeight();
        int count = 0;
        for (size_t i = 0; i < n; ++i)
            for (int k = 0; k < 3; ++k)
                if (std::abs(p[3 * i + k] - q[3 * i + k]) > 6) {
                    ++count;
                    break;
                }
        return count;
    }

    DataTest::TempDir mDir;
    Display* mpInput = nullptr;
};

}  // namespace

// Four views of 1 M points: the abort, by a click or by the auto abort's
// limit, ends the draw of every view (none shows the cluster drawn last),
// and the next frame is whole again in every view.
TEST_F(FrameAbort, OneAbortEndsTheDrawsOfAllFourViewsAndTheNextFrameIsWhole) {
    mpFrame->mpCTopHalfPanel->SplitPanel(3);
    WriteAndOpen(1000000, 100000, 0.01f, 0);
    const std::vector<MainGLCanvas_cls*> views = Views(4);
    const std::vector<wxImage> whole = Frame(views);
    for (const bool click : {true, false}) {
        SCOPED_TRACE(click ? "a click" : "the auto abort");
        GLDrawData_cls::msbUseAbortion = !click;
        GLDrawData_cls::msAbortLimitMS = click ? 1000 : -1;
        const std::vector<wxImage> cut = FrameAfterAClick(views, click);
        GLDrawData_cls::msbUseAbortion = false;
        for (size_t i = 0; i < views.size(); ++i)
            EXPECT_GT(Differing(cut[i], whole[i]), 20) << "view " << i << " was drawn whole";
        TestSupport::PumpEvents(100);
        EXPECT_FALSE(GbAbort.load());  // the click was the draw's, not the button's
        const std::vector<wxImage> next = Frame(views);
        for (size_t i = 0; i < views.size(); ++i) EXPECT_LE(Differing(next[i], whole[i]), 2) << "view " << i;
    }
}

// A shadowed frame of spheres under three casting lights: the click ends
// the first pass and every later one (the shadow volumes, the redraw in the
// shadow, each further light's pass), so the sphere cluster drawn last
// shows nothing of any light; the next frame is whole.
TEST_F(FrameAbort, OneClickEndsEveryPassOfAShadowedFrame) {
    mpFrame->mpCTopHalfPanel->SplitPanel(0);
    WriteAndOpen(30000, 3000, 0.02f, 2);
    LightSRCCtrl_cls* lights = mpMain->mpCLightSRCCtrl;
    lights->LightNumber.mValue = 3;
    for (int j = 0; j < 3; ++j) lights->mApCLight[j]->CastShadow.mValue = true;
    ASSERT_EQ(lights->GetNumberLightWithShadow(), 3);
    mpMain->mpCDrawOption->mCShadow.mValue = 1;
    const std::vector<MainGLCanvas_cls*> views = Views(1);
    MainGLCanvas_cls* view = views[0];
    // The cluster's pixels: where its picture differs from one without it.
    view->ShowData.mValue = true;
    const wxImage whole = Frame(views)[0];
    const wxPoint at = ProjectInView(view, std::vector<double>(kLast, kLast + 3).data(), true);
    const wxColour lit = ScreenGrab::At(whole, at.x, at.y);
    view->ShowData.mValue = false;
    const wxColour empty = ScreenGrab::At(Frame(views)[0], at.x, at.y);
    view->ShowData.mValue = true;
    ASSERT_TRUE(lit.IsOk() && empty.IsOk());
    ASSERT_GT(std::abs(lit.Red() - empty.Red()) + std::abs(lit.Green() - empty.Green()) +
                  std::abs(lit.Blue() - empty.Blue()),
              30)
        << "the cluster is not where it was looked for";

    const wxImage cut = FrameAfterAClick(views, true)[0];
    const wxColour there = ScreenGrab::At(cut, at.x, at.y);
    EXPECT_LE(std::abs(there.Red() - empty.Red()) + std::abs(there.Green() - empty.Green()) +
                  std::abs(there.Blue() - empty.Blue()),
              6)
        << "a later pass drew the cluster";
    TestSupport::PumpEvents(100);
    EXPECT_FALSE(GbAbort.load());
    EXPECT_LE(Differing(Frame(views)[0], whole), 2);
}
