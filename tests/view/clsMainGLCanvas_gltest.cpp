// One OpenGL view: its twenty settings, the display-mode and projection
// rules, the paint bookkeeping the idle loop relies on, the drawing locks,
// the shared context and the active view.
#include <gtest/gtest.h>

#include <atomic>
#include <sstream>
#include <string>
#include <vector>

#include <wx/tokenzr.h>

#include "view/ViewTestSupport.h"
#include "render/clsColorCurve.h"
#include "scene/clsSceneObj.h"
#include "view/clsDistortion.h"
#include "view/clsGLGuides.h"
#include "view/clsGLTexture.h"
#include "view/clsSphere.h"

using ViewTest::Host;
using ViewTest::MainWindow;

namespace {

// Splits a serialised text into its lines and drops the empty ones, so a text that ends in a
// newline gives no extra entry: "a\n\nb\n" becomes "a", "b". The tokenizer returns the empty
// tokens and the length check removes them.
std::vector<wxString> LinesOf(const wxString& text) {
    std::vector<wxString> lines;
    wxStringTokenizer tokens(text, "\n", wxTOKEN_RET_EMPTY);
    while (tokens.HasMoreTokens()) {
        const wxString line = tokens.GetNextToken();
        if (!line.empty()) lines.push_back(line);
    }
    return lines;
}

// The main window is a fixture member while each test creates its Host locally, so the views are
// destroyed at the end of the test body, before TearDown runs and before the main window goes. A
// test that adds views must keep this order.
class ViewCanvas : public ::testing::Test {
protected:
    // The locks are process-wide flags. gtest calls TearDown after a failed ASSERT too, so a test
    // that stops while it holds a lock cannot block the paints of the next one.
    void TearDown() override {
        for (std::atomic<bool>* lock : {&GbGLLockDrawing, &GbGLLockForLoadingData,
                                        &GbGLLockForInterplateData, &GbGLLockProjectLoading,
                                        &GbGLLockModalDialog, &GbGLLockPlayWait})
            *lock = false;
    }
    MainWindow mMain;
};

}  // namespace

TEST_F(ViewCanvas, NewViewsStartInTheirDisplayModes) {
    struct Case {
        unsigned index;
        int mode;
        int geometry;
        bool showMessage;
    };
    // The main window's views 0 to 3 and the Extra window's view 4.
    const Case cases[] = {{0, 0, 0, true}, {1, 6, 1, true}, {2, 1, 1, true},
                          {3, 3, 1, true}, {4, 0, 0, false}};
    Host host;
    // The projection follows the start mode: mode 0 starts with geometry 0, and modes 1, 3 and 6
    // start with geometry 1. The message setting depends on the view instead: views 0 and 4 share
    // mode 0, yet only view 4 starts with it off.
    for (const Case& c : cases) {
        MainGLCanvas_cls* view = host.Add(mMain.Get(), c.index, c.mode)->mpCGLCanvas;
        EXPECT_EQ(view->mCanvasIndex, c.index);
        EXPECT_EQ(view->DisplayMode.mValue, c.mode) << c.index;
        EXPECT_EQ(view->GLGeometry.mValue, c.geometry) << c.index;
        EXPECT_EQ(view->ShowMessage.mValue, c.showMessage) << c.index;
        EXPECT_FALSE(view->IsLinked());
        // The value -1 marks a view that has not been painted. Zero would not do, because frame 0,
        // step 0 at time 0 is a state that a first paint really records.
        EXPECT_EQ(view->mDrawnFrameIndex, -1);
        EXPECT_EQ(view->mDrawnInterpStep, -1);
        EXPECT_EQ(view->mDrawnTime, -1.0);
        ASSERT_NE(view->mpCGLContext, nullptr);
        EXPECT_TRUE(view->mpCGLContext->IsOK());
    }
}

TEST_F(ViewCanvas, SerializeWritesTheTwentySettingsInRegistrationOrder) {
    Host host;
    MainGLCanvas_cls* view = host.Add(mMain.Get(), 3, 3)->mpCGLCanvas;
    // The number after "Panel" is the canvas index, here 3, and it makes the keys of several views
    // distinct in one text. Distortion and FisheyeGrid are written without "=": their value is the
    // last character of the key. Renaming or reordering a setting breaks this list.
    const std::vector<wxString> expected = {
        "Panel3ShowMessage=1",      "Panel3ShowItems=1",     "Panel3ShowGrid=1",
        "Panel3ShowData=1",         "Panel3ShowNavigator=1", "Panel3GLPersAngle=35.000000",
        "Panel3GLOrthoScale=1.000000", "Panel3ShowOtherCam=0", "Panel3DrawItemByXOR=0",
        "Panel3GLGeometry=1",       "Panel3DisplayMode=3",   "Panel3PivotMode=0",
        "Panel3GLPathIndex=0",      "Panel3GridType=0",      "Panel3GridAntialias=0",
        "Panel3GridShowTag=0",      "Panel3Distortion0",     "Panel3FisheyeGrid0",
        "Panel3GLDepthMin=0.030000", "Panel3GLDepthMax=5000.000000"};
    EXPECT_EQ(LinesOf(view->Serialize()), expected);
    // The panel writes and reads through its view.
    EXPECT_EQ(host.Add(mMain.Get(), 1, 6)->Serialize().Freq('\n'), 20u);
}

TEST_F(ViewCanvas, ReadStrLineTakesOnlyTheViewsOwnKeys) {
    struct Case {
        const char* line;
        bool taken;
    };
    const Case cases[] = {
        {"Panel2DisplayMode=5", true},
        {"Panel2Distortion1", true},  // key without "="
        {"Panel2GLPersAngle=50.5", true},
        {"Panel1DisplayMode=4", false},  // another view's line
        {"Panel4ShowGrid=0", false},
        {"DisplayMode=6", false},
        {"", false},
    };
    Host host;
    GLCanvasCtrl_cls* panel = host.Add(mMain.Get(), 2, 1);
    MainGLCanvas_cls* view = panel->mpCGLCanvas;
    // The return value says whether the line belonged to this view, which lets a caller offer a
    // line to one view after another.
    for (const Case& c : cases) EXPECT_EQ(panel->ReadStrLine(c.line), c.taken) << c.line;
    EXPECT_EQ(view->DisplayMode.mValue, 5);
    EXPECT_TRUE(view->Distortion.mValue);
    EXPECT_FLOAT_EQ(view->GLPersAngle.mValue, 50.5f);
    // The refused line "Panel4ShowGrid=0" must also leave no trace, so the grid of view 2 is still
    // on.
    EXPECT_TRUE(view->ShowGrid.mValue);
    // Reading a display mode sets the value only: no geometry rule, no link.
    EXPECT_EQ(view->GLGeometry.mValue, 1);
    // The projection takes the angle with the next frame.
    view->SetAngleIfLinked();
    EXPECT_DOUBLE_EQ(view->GetViewAngle(), 50.5);

    // Written and read back, a changed view comes out the same.
    view->ShowItems.mValue = false;
    view->GridType.mValue = 2;
    const wxString text = view->Serialize();
    // The copy needs the same index 2, since it would refuse the lines of another view. It starts
    // in mode 0, so mode 5 and geometry 1 can only come from the text that is read.
    MainGLCanvas_cls* copy = host.Add(mMain.Get(), 2, 0)->mpCGLCanvas;
    for (const wxString& line : LinesOf(text)) copy->ReadStrLine(line);
    EXPECT_EQ(copy->Serialize(), text);
}

// The rule depends on the mode and on the geometry already set. Modes 1, 3, 4 and 6 turn geometry
// 0 into 1, and modes 0, 7 and 8 turn geometry 1 into 0. Geometries 2 and 3 are kept: from 2, mode
// 3 leaves 2, and from 3, mode 0 leaves 3.
TEST_F(ViewCanvas, SetDisplayModeChoosesTheProjection) {
    struct Case {
        int geometryBefore;
        int mode;
        int geometryAfter;
    };
    const Case cases[] = {
        {0, 3, 1}, {0, 1, 1}, {0, 6, 1}, {1, 0, 0}, {1, 7, 0},
        {1, 8, 0}, {2, 3, 2}, {3, 0, 3}, {1, 4, 1}, {0, 0, 0},
    };
    Host host;
    MainGLCanvas_cls* view = host.Add(mMain.Get(), 0, 0)->mpCGLCanvas;
    for (const Case& c : cases) {
        // The geometry is written directly, because the result of the previous case would
        // otherwise be the starting point of this one.
        view->GLGeometry.mValue = c.geometryBefore;
        view->SetDisplayMode(c.mode, false);
        EXPECT_EQ(view->DisplayMode.mValue, c.mode);
        EXPECT_EQ(view->GLGeometry.mValue, c.geometryAfter)
            << "geometry " << c.geometryBefore << ", mode " << c.mode;
        EXPECT_FALSE(view->IsLinked());
    }
}

TEST_F(ViewCanvas, WithoutAControllerLinkingFindsNoPathAndKeysChangeNothing) {
    Host host;
    MainGLCanvas_cls* view = host.Add(mMain.Get(), 2, 1)->mpCGLCanvas;
    // Starting from geometry 1 makes the change to 0 below visible; a view that already had 0
    // would prove nothing.
    ASSERT_EQ(view->GLGeometry.mValue, 1);
    // Linking switches to mode 7 and its projection even when there is no path to link to. The
    // mode alone therefore does not tell whether a view is linked; IsLinked and the path pointer
    // do.
    view->LinkageConnect();
    EXPECT_EQ(view->DisplayMode.mValue, 7);
    EXPECT_EQ(view->GLGeometry.mValue, 0);
    EXPECT_FALSE(view->IsLinked());
    EXPECT_EQ(view->GetPLinkedCameraPath(), nullptr);
    // The key and camera calls must cope with a null path and return without effect. The view
    // angle then stays the view's own setting.
    view->SetKeyPos();
    view->SetKeyPosRot();
    view->SetKeyAnc();
    view->UpdateCameraPos();
    view->SetAngleIfLinked();
    EXPECT_DOUBLE_EQ(view->GetViewAngle(), view->GLPersAngle.mValue);
}

TEST_F(ViewCanvas, TheClearColourComesFromTheBackgroundCurves) {
    // The background curves are static objects, so they must exist before their colours are
    // written through the pointers below.
    MainGLCanvas_cls::InitializeStaticMembers(nullptr);
    Host host;
    MainGLCanvas_cls* view = host.Add(mMain.Get(), 0, 0)->mpCGLCanvas;
    // A context can only be made current on a window that is shown, so the host is shown before
    // any GL call.
    ASSERT_TRUE(host.Show());
    ASSERT_TRUE(view->SetCurrent(*view->mpCGLContext));
    float* bg = MainGLCanvas_cls::mspCClrCurveBG->mCConstantColor.mValue;
    float* out = MainGLCanvas_cls::mspCClrCurveOut->mCConstantColor.mValue;
    // Both colours have alpha 0, while every expected clear colour has alpha 1. This shows that
    // SetGLBGColor takes red, green and blue from the curve but sets the alpha itself.
    const float bgColour[4] = {0.25f, 0.5f, 0.75f, 0.0f};
    const float outColour[4] = {1.0f, 0.0f, 0.5f, 0.0f};
    for (int i = 0; i < 4; ++i) {
        bg[i] = bgColour[i];
        out[i] = outColour[i];
    }
    struct Case {
        int which;
        float expected[4];
    };
    const Case cases[] = {{0, {0.25f, 0.5f, 0.75f, 1.0f}}, {1, {1.0f, 0.0f, 0.5f, 1.0f}},
                          {2, {1.0f, 0.0f, 0.5f, 1.0f}},   {-1, {1.0f, 0.0f, 0.5f, 1.0f}}};
    // Only 0 selects the background curve. The other values tried, 1, 2 and -1, all fall to the
    // out colour, so an unknown selector still gives a defined colour.
    for (const Case& c : cases) {
        view->SetGLBGColor(c.which);
        float clear[4];
        glGetFloatv(GL_COLOR_CLEAR_VALUE, clear);
        for (int i = 0; i < 4; ++i) EXPECT_FLOAT_EQ(clear[i], c.expected[i]) << c.which;
    }
    // The clear colour left by the last case is 1, 0, 0.5. A pixel sum of 0 therefore shows that
    // ClearCanvas clears to black and does not reuse the colour that was set.
    view->ClearCanvas();
    // The bytes start at 9, so a read that writes nothing gives the sum 27 and fails the check.
    unsigned char pixel[4] = {9, 9, 9, 9};
    glReadPixels(1, 1, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, pixel);
    EXPECT_EQ(pixel[0] + pixel[1] + pixel[2], 0);
    // The curves outlive this test, and the test of the shared settings expects the out colour to
    // be written as zeros, so both are put back.
    for (int i = 0; i < 4; ++i) bg[i] = out[i] = 0.0f;
}

TEST_F(ViewCanvas, TheFirstViewDestroyedReleasesTheSharedMeshAndTextures) {
    // Held by pointer so that the views can be destroyed in the middle of the test and the static
    // pointers examined afterwards.
    auto host = std::make_unique<Host>();
    host->Add(mMain.Get(), 0, 0);
    host->Add(mMain.Get(), 1, 6);
    // The distortion mesh may still exist from an earlier initialisation. It is created only when
    // absent, since overwriting the pointer would lose the old object.
    if (MainGLCanvas_cls::mspCDistortion == nullptr)
        MainGLCanvas_cls::mspCDistortion = new Distortion_cls();
    MainGLCanvas_cls::mspCMask = new GLTexture_cls();
    MainGLCanvas_cls::mspCFisheyeGrid = new GLTexture_cls();
    host.reset();  // both views go; a second release would crash
    // Each pointer must be null after its release, because that is how the destructor of the
    // second view can tell that nothing is left to free.
    EXPECT_EQ(MainGLCanvas_cls::mspCDistortion, nullptr);
    EXPECT_EQ(MainGLCanvas_cls::mspCMask, nullptr);
    EXPECT_EQ(MainGLCanvas_cls::mspCFisheyeGrid, nullptr);
}

TEST_F(ViewCanvas, TogglePerspectiveSwitchesBetweenPerspectiveAndOrthographic) {
    // Only geometry 0 goes to 1; each other value goes to 0. Toggling twice therefore does not
    // restore geometry 2 or 3: 2 becomes 0 and then 1.
    const int cases[][2] = {{0, 1}, {1, 0}, {2, 0}, {3, 0}};
    Host host;
    MainGLCanvas_cls* view = host.Add(mMain.Get(), 0, 0)->mpCGLCanvas;
    for (const auto& c : cases) {
        view->GLGeometry.mValue = c[0];
        view->TogglePerspective();
        EXPECT_EQ(view->GLGeometry.mValue, c[1]) << "from " << c[0];
    }
}

TEST_F(ViewCanvas, AHiddenViewCountsAsDrawnAndAShownOneIsPaintedUntilItIs) {
    Host host;
    MainGLCanvas_cls* view = host.Add(mMain.Get(), 0, 0)->mpCGLCanvas;
    // Not on screen yet: up to date, and no paint is asked for.
    EXPECT_TRUE(view->CheckGLRefresh(3, 1));
    EXPECT_EQ(view->mPaintCount, 0);

    ASSERT_TRUE(host.Show());
    // Set before the first paint, so that finding it cleared below shows that a completed paint
    // ends the play wait.
    GbGLLockPlayWait = true;
    ASSERT_TRUE(TestSupport::PumpUntil([&] { return view->mPaintCount > 0; }));
    // Without a time model the view draws frame 0, step 0 at time 0.
    EXPECT_EQ(view->mDrawnFrameIndex, 0);
    EXPECT_EQ(view->mDrawnInterpStep, 0);
    EXPECT_EQ(view->mDrawnTime, 0.0);
    EXPECT_FALSE(GbGLLockPlayWait);
    EXPECT_FALSE(GbGLLockDrawing);
    EXPECT_TRUE(view->CheckGLRefresh(0, 0));

    // Stale: a repaint is requested and the answer is false until it ran.
    view->mDrawnFrameIndex = -1;
    // The count is taken before the request, so a paint that runs during the call is still noticed
    // by the wait below.
    const int painted = view->mPaintCount;
    EXPECT_FALSE(view->CheckGLRefresh(0, 0));
    ASSERT_TRUE(TestSupport::PumpUntil([&] { return view->mPaintCount > painted; }));
    EXPECT_TRUE(view->CheckGLRefresh(0, 0));
    // The step matches but the frame does not, 1 against the recorded 0. Both must agree for the
    // view to count as drawn.
    EXPECT_FALSE(view->CheckGLRefresh(1, 0));
}

TEST_F(ViewCanvas, TheFirstPaintFillsTheMainWindowsGLInformation) {
    Host host;
    MainGLCanvas_cls* view = host.Add(mMain.Get(), 0, 0)->mpCGLCanvas;
    ASSERT_TRUE(host.Show());
    ASSERT_TRUE(TestSupport::PumpUntil([&] { return view->mPaintCount > 0; }));
    EXPECT_TRUE(view->mbGLInitialized);
    // The set-up reports true only when it does the work. The first paint has already done it, so
    // a later call returns false and changes nothing.
    EXPECT_FALSE(view->InitializeGLIfNot());
    // The information is held by the main window, not by the view, so the first paint of a view
    // fills it for the whole window.
    const GLInfo_cls* info = mMain.Get()->mpCGLInfo;
    EXPECT_FALSE(info->mStrVersion.empty());
    EXPECT_GE(info->mMajor, 2);
    EXPECT_EQ(info->GetGLVersionStr(),
              wxString::Format("OpenGL ver. %d.%d", info->mMajor, info->mMinor));
    EXPECT_NE(info->GetGLSLVersionStr(), "GLSL Not Implemented");
    EXPECT_GT(info->mMaxElementsVertices, 0);
    EXPECT_GT(info->mMaxElementsIndices, 0);
}

TEST_F(ViewCanvas, ALockedPaintDrawsNothingAndLeavesThePlayWait) {
    std::atomic<bool>* const locks[] = {&GbGLLockDrawing, &GbGLLockForLoadingData,
                                        &GbGLLockForInterplateData, &GbGLLockProjectLoading,
                                        &GbGLLockModalDialog};
    Host host;
    MainGLCanvas_cls* view = host.Add(mMain.Get(), 0, 0)->mpCGLCanvas;
    ASSERT_TRUE(host.Show());
    // The first paint must be over before the count serves as a baseline; otherwise a late first
    // paint would be hard to tell from one that ignored the lock.
    ASSERT_TRUE(TestSupport::PumpUntil([&] { return view->mPaintCount > 0; }));
    for (std::atomic<bool>* lock : locks) {
        *lock = true;
        // A normal paint clears this flag. Finding it still set shows that the locked paint
        // returned before that step, so playback does not take the skipped frame for a drawn one.
        GbGLLockPlayWait = true;
        const int painted = view->mPaintCount;
        testing::internal::CaptureStdout();
        // Refresh marks the window as dirty, Update delivers the paint at once, and pumping the
        // events catches one that is still queued.
        view->Refresh(false);
        view->Update();
        TestSupport::PumpEvents(60);
        const std::string out = testing::internal::GetCapturedStdout();
        EXPECT_EQ(view->mPaintCount, painted);
        EXPECT_TRUE(GbGLLockPlayWait);
        // Only the data-loading lock prints a message; the other four skip the paint silently.
        EXPECT_EQ(out.find("LockLoading") != std::string::npos, lock == &GbGLLockForLoadingData);
        *lock = false;
    }
    GbGLLockPlayWait = false;
}

TEST_F(ViewCanvas, SharingViewsSeeTheDisplayListsOfViewZero) {
    Host host;
    MainGLCanvas_cls* view0 = host.Add(mMain.Get(), 0, 0)->mpCGLCanvas;
    // The context of view 0 is passed in as the one to share with. The third view gets none and
    // serves as the counter-example.
    MainGLCanvas_cls* view1 = host.Add(mMain.Get(), 1, 6, view0->mpCGLContext)->mpCGLCanvas;
    MainGLCanvas_cls* alone = host.Add(mMain.Get(), 2, 1)->mpCGLCanvas;
    ASSERT_TRUE(host.Show());
    ASSERT_TRUE(view0->SetCurrent(*view0->mpCGLContext));
    const GLuint list = glGenLists(1);
    glNewList(list, GL_COMPILE);
    glBegin(GL_POINTS);
    glVertex3f(0.0f, 0.0f, 0.0f);
    glEnd();
    glEndList();
    // Completes the commands in the context of view 0 before another context looks for the list.
    glFinish();
    ASSERT_TRUE(view1->SetCurrent(*view1->mpCGLContext));
    EXPECT_EQ(glIsList(list), static_cast<GLboolean>(GL_TRUE));
    ASSERT_TRUE(alone->SetCurrent(*alone->mpCGLContext));
    EXPECT_EQ(glIsList(list), static_cast<GLboolean>(GL_FALSE));
    // The unshared context is current at this point and does not know the list, so deleting it
    // there would leave it alive in view 0.
    ASSERT_TRUE(view0->SetCurrent(*view0->mpCGLContext));
    glDeleteLists(list, 1);
}

TEST_F(ViewCanvas, AMousePressMakesTheViewActiveAndCurrent) {
    Host host;
    MainGLCanvas_cls* view0 = host.Add(mMain.Get(), 0, 0)->mpCGLCanvas;
    MainGLCanvas_cls* view1 = host.Add(mMain.Get(), 1, 6, view0->mpCGLContext)->mpCGLCanvas;
    ASSERT_TRUE(host.Show());
    // The return value reports a change: true when the view becomes active, false when it already
    // was.
    EXPECT_TRUE(view0->SetThisToBeActiveGL());
    EXPECT_FALSE(view0->SetThisToBeActiveGL());
    EXPECT_EQ(mMain.Get()->mpCActiveGLCanvas, view0);

    // The views take the mouse once their GL is initialised (first paint).
    ASSERT_TRUE(TestSupport::PumpUntil(
        [&] { return view0->mpCMouseCtrl != nullptr && view1->mpCMouseCtrl != nullptr; }));
    wxMouseEvent press(wxEVT_LEFT_DOWN);
    press.SetEventObject(view1);
    press.SetLeftDown(true);
    press.SetPosition(wxPoint(100, 100));
    // ProcessEvent runs the handlers before it returns, so the results can be checked without
    // pumping events.
    view1->GetEventHandler()->ProcessEvent(press);
    EXPECT_EQ(mMain.Get()->mpCActiveGLCanvas, view1);
    EXPECT_EQ(GpCurrentGLPanel, view1);
    EXPECT_TRUE(view1->HasCapture());
    // The press captured the mouse and the release gives it back. Without this event the window
    // would be destroyed while it still holds the capture.
    wxMouseEvent release(wxEVT_LEFT_UP);
    release.SetEventObject(view1);
    release.SetPosition(wxPoint(100, 100));
    view1->GetEventHandler()->ProcessEvent(release);
    EXPECT_FALSE(view1->HasCapture());
}

TEST_F(ViewCanvas, UpdateDrawInfoRecordsTheCameraAndPassesTheForceOn) {
    Host host;
    MainGLCanvas_cls* view = host.Add(mMain.Get(), 0, 0)->mpCGLCanvas;
    // The force flag is set on the current record. UpdateDrawInfo first moves that record to the
    // previous one and then writes the camera into a current one without the flag, so a forced
    // draw lasts for exactly one comparison.
    view->mCDrawInfo.ForceNewDraw();
    view->mCCamera.mCPosition.mAPos[0] = 2.5;
    view->UpdateDrawInfo(0, 0);
    EXPECT_TRUE(view->mCDrawInfoPrev.mbForceNewDraw);
    EXPECT_FALSE(view->mCDrawInfo.mbForceNewDraw);
    EXPECT_TRUE(view->mCDrawInfo.mCCamera == view->mCCamera);
    // The camera has moved as well, but the force flag in the previous record decides: the result
    // is 998, not the 1 that a moved camera alone gives below.
    EXPECT_EQ(view->mCDrawInfo.GetDifference(view->mCDrawInfoPrev), 998);

    // The second call pushes the flagged record out. The camera is unchanged, so the difference is
    // 0 although the two arguments are new.
    view->UpdateDrawInfo(7, 9);
    EXPECT_FALSE(view->mCDrawInfoPrev.mbForceNewDraw);
    EXPECT_FALSE(view->mCDrawInfo.mbForceNewDraw);
    EXPECT_EQ(view->mCDrawInfo.GetDifference(view->mCDrawInfoPrev), 0);
    // A moved camera shows in the next pair.
    view->mCCamera.mCDirection.mAFront[0] = 0.5;
    view->UpdateDrawInfo(0, 0);
    EXPECT_EQ(view->mCDrawInfo.GetDifference(view->mCDrawInfoPrev), 1);
}

TEST(ViewStatics, SharedSettingsAreWrittenAndReadBack) {
    MainGLCanvas_cls::InitializeStaticMembers(nullptr);
    const wxString text = MainGLCanvas_cls::SerializeStaticMember();
    // The comparison is on the exact start of the text, so it also depends on earlier tests having
    // left the line width and the pivot at these values.
    EXPECT_TRUE(text.StartsWith("FBOBufferSize=3\nLineWidth=5.000000\nViewPivot=0 0 0\nBGColor")) << text;
    EXPECT_NE(text.find("\nOutColorConstantColor=0.000000 0.000000 0.000000 0.000000\n"),
              wxString::npos) << text;
    // The setting holds an index into a size table, not the size: index 3 reads as 2048 and,
    // further down, index 5 as 8192.
    EXPECT_EQ(MainGLCanvas_cls::GetFBOTableSize(), 2048);
    // The stream stays empty, because each of these lines carries its whole value itself.
    std::wistringstream stream;
    EXPECT_TRUE(MainGLCanvas_cls::ReadStrLineStaticMember(stream, "FBOBufferSize=5"));
    EXPECT_TRUE(MainGLCanvas_cls::ReadStrLineStaticMember(stream, "LineWidth=2.5"));
    EXPECT_FALSE(MainGLCanvas_cls::ReadStrLineStaticMember(stream, "Panel0ShowGrid=0"));
    EXPECT_TRUE(MainGLCanvas_cls::ReadStrLineStaticMember(stream, "OutColorConstantColor=1 0.5 0 1"));
    EXPECT_FLOAT_EQ(MainGLCanvas_cls::mspCClrCurveOut->mCConstantColor.mValue[1], 0.5f);
    // Both curves have a constant colour, and the prefix of the key selects one. A line for the
    // out colour must leave the background curve alone.
    EXPECT_FLOAT_EQ(MainGLCanvas_cls::mspCClrCurveBG->mCConstantColor.mValue[1], 0.0f);
    MainGLCanvas_cls::ReadStrLineStaticMember(stream, "OutColorConstantColor=0 0 0 0");
    EXPECT_EQ(MainGLCanvas_cls::GetFBOTableSize(), 8192);
    EXPECT_FLOAT_EQ(MainGLCanvas_cls::msCLineWidth.mValue, 2.5f);
    // A size index past the table reads as its last entry.
    MainGLCanvas_cls::ReadStrLineStaticMember(stream, "FBOBufferSize=99");
    EXPECT_EQ(MainGLCanvas_cls::GetFBOTableSize(), 16384);
    // Registering again restores the default index 3, so the 99 read above does not leak into
    // later tests.
    MainGLCanvas_cls::InitializeStaticMembers(nullptr);
    EXPECT_EQ(MainGLCanvas_cls::msCFBOSizeIndex.mValue, 3u);
}

TEST(ViewStatics, TheGuidesAreHandedToTheSceneObjectsWhileTheyExist) {
    MainGLCanvas_cls::InitializeStaticMembers(nullptr);
    // The pointers are copied into the table here, so the statics must have been created first.
    // Each pair must be the same object, not an equal copy.
    const struct {
        GLGuides_cls* link;
        GLGuides_cls* guide;
        int kind;
    } links[] = {
        {SceneObj_cls::mspCGLGuideLink, MainGLCanvas_cls::mspCGLGuide, GLGuides_cls::KIND_MOVE},
        {SceneObj_cls::mspCGLGuideScaleLink, MainGLCanvas_cls::mspCGLGuideScale,
         GLGuides_cls::KIND_SCALE},
        {SceneObj_cls::mspCGLGuideYPRLink, MainGLCanvas_cls::mspCGLGuideYPR,
         GLGuides_cls::KIND_ROTATION}};
    for (const auto& l : links) {
        SCOPED_TRACE(l.kind);
        ASSERT_NE(l.link, nullptr);
        EXPECT_EQ(l.link, l.guide);
        EXPECT_EQ(l.link->mKind, l.kind);
    }
    MainGLCanvas_cls::DestructStaticMembers();
    EXPECT_NE(MainGLCanvas_cls::mspCDistortion, nullptr) << "the first view destroyed frees it";
    // The scene objects hold plain pointers to guides they do not own. Destroying the guides must
    // null these links, or the scene would keep pointing at freed memory.
    EXPECT_EQ(SceneObj_cls::mspCGLGuideLink, nullptr);
    EXPECT_EQ(SceneObj_cls::mspCGLGuideScaleLink, nullptr);
    EXPECT_EQ(SceneObj_cls::mspCGLGuideYPRLink, nullptr);
    // Creates the statics again, so that later tests find the guides in place.
    MainGLCanvas_cls::InitializeStaticMembers(nullptr);
}

// The pivot that the free and path cameras turn towards is kept with the
// shared settings; a text without its line leaves it where it is.
TEST(ViewStatics, ThePivotIsWrittenAndReadBackWithTheSharedSettings) {
    MainGLCanvas_cls::InitializeStaticMembers(nullptr);
    // Only the first three numbers reach the text. The values are exact in binary, so they can be
    // compared with == after reading.
    MainGLCanvas_cls::msCAnchorPos = Position_cls(5, -2.5, 0.125, 0, 0, 0);
    EXPECT_NE(MainGLCanvas_cls::SerializeStaticMember().find("\nViewPivot=5 -2.5 0.125\n"), wxString::npos);
    std::wistringstream stream;
    EXPECT_TRUE(MainGLCanvas_cls::ReadStrLineStaticMember(stream, "LineWidth=5"));
    // The key has to match: another line with three numbers is refused and, as checked next, does
    // not move the pivot.
    EXPECT_FALSE(MainGLCanvas_cls::ReadStrLineStaticMember(stream, "Position=1 2 3"));
    EXPECT_EQ(MainGLCanvas_cls::msCAnchorPos, Position_cls(5, -2.5, 0.125, 0, 0, 0))
        << "lines of other settings leave the pivot";
    EXPECT_TRUE(MainGLCanvas_cls::ReadStrLineStaticMember(stream, "ViewPivot=1.5 2 -3"));
    EXPECT_EQ(MainGLCanvas_cls::msCAnchorPos, Position_cls(1.5, 2, -3, 0, 0, 0));
    // Registering the settings again does not move it.
    MainGLCanvas_cls::InitializeStaticMembers(nullptr);
    EXPECT_EQ(MainGLCanvas_cls::msCAnchorPos, Position_cls(1.5, 2, -3, 0, 0, 0));
    // Registering does not reset the pivot, so the test must do it itself; the test of the shared
    // settings expects it to be written as "0 0 0".
    MainGLCanvas_cls::msCAnchorPos.SetZero();
    EXPECT_NE(MainGLCanvas_cls::SerializeStaticMember().find("\nViewPivot=0 0 0\n"), wxString::npos);
}

TEST(ViewStatics, TheSharedSphereLivesWithTheStatics) {
    // Earlier tests may have left the statics alive. Destroying them first gives a known start, in
    // which the sphere pointer is null.
    MainGLCanvas_cls::DestructStaticMembers();  // no main window is open
    EXPECT_EQ(GpCSphere, nullptr);
    MainGLCanvas_cls::InitializeStaticMembers(nullptr);
    Sphere_cls* sphere = GpCSphere;
    ASSERT_NE(sphere, nullptr);
    EXPECT_FALSE(sphere->mbInitialized);  // lists come with the first GL set-up
    // A repeated initialisation must keep the existing sphere, since a new one would leave every
    // stored copy of the pointer behind.
    MainGLCanvas_cls::InitializeStaticMembers(nullptr);
    EXPECT_EQ(GpCSphere, sphere);
    MainGLCanvas_cls::DestructStaticMembers();
    EXPECT_EQ(GpCSphere, nullptr);
}
