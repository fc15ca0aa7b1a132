// The camera path in the whole main window: a linked view follows the
// key-framed camera and looks at the key-framed anchor while the timeline
// plays, and the camera path goes to the clipboard as POV-Ray code that the
// real renderer turns into the same camera.
#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include <wx/clipbrd.h>
#include <wx/dataobj.h>
#include <wx/ffile.h>

#include "anim/clsParamGroup.h"
#include "anim/clsParamGroupGUI.h"
#include "anim/clsTimeCtrl.h"
#include "app/MainWindowTestSupport.h"
#include "scene/PovRayTestSupport.h"
#include "scene/clsCameraPath.h"
#include "scene/clsLightSRC.h"
#include "support/TempDir.h"

namespace {

// Drives a whole main window to check a key-framed camera from three sides: live playback, POV-Ray
// export and project files. A shared fixture picks the timeline, camera and anchor out of the
// window, and each test keys paths at times 0 and 1 before it acts. Playback polls a linked view
// and compares what it drew with the keys evaluated at the drawn time. Export compares the
// clipboard text first, then renders it and looks for a red ball in the middle pixel. The project
// test serializes, saves, alters and reloads, then compares the texts again.
void KeyPath(ParamGroup_cls* group, const std::vector<double>& a, const std::vector<double>& b) {
    group->SetTimeDependent(true);
    group->SetKeyFrame(a.data(), true, 0);
    group->SetKeyFrame(b.data(), true, 1);
}

class CameraPathWindow : public MainWindowTest {
protected:
    void SetUp() override {
        MainWindowTest::SetUp();
        // A fatal failure in the base set-up only returns from that function, so it is checked
        // here before the window is dereferenced. The three pointers then stay null, which is why
        // TearDown tests them.
        if (HasFatalFailure()) return;
        mpTime = mpFrame->GetPCTimeCtrl();
        mpCamera = mpMain->mpCCameraPath;
        mpAnchor = mpMain->mpCAnchorPath;
    }
    void TearDown() override {
        // Playing stops and the test's index functions go before the base class takes the window
        // down. The lock flag is global, so it is cleared for the next test as well.
        if (mpTime != nullptr) mpTime->mbPlaying = false;
        if (mpFrame != nullptr) {
            mpFrame->mFuncIsIndexReady = nullptr;
            mpFrame->mFuncIsIndexReading = nullptr;
            mpFrame->mFuncPrepareIndex = nullptr;
        }
        GbGLLockPlayWait = false;
        MainWindowTest::TearDown();
    }
    wxString Clipboard() {
        wxTextDataObject data;
        // Failures come back as marker texts, so a comparison in the test shows what went wrong
        // instead of an empty string.
        if (!wxTheClipboard->Open()) return "(no clipboard)";
        const bool got = wxTheClipboard->GetData(data);
        wxTheClipboard->Close();
        return got ? data.GetText() : wxString("(no text)");
    }
    static wxString FileText(const wxString& path) {
        // Binary mode keeps the line endings as they are in the file, since the text is compared
        // exactly with the exported code.
        wxFFile file(path, "rb");
        wxString text;
        EXPECT_TRUE(file.IsOpened() && file.ReadAll(&text)) << path;
        return text;
    }

    TimeCtrl_cls* mpTime = nullptr;
    CameraPath_cls* mpCamera = nullptr;
    AnchorPath_cls* mpAnchor = nullptr;
};

TEST_F(CameraPathWindow, ALinkedViewFollowsTheCameraAndLooksAtTheAnchorWhilePlaying) {
    // Every snapshot counts as ready: the play loop needs no data here.
    mpFrame->mFuncIsIndexReady = [](int, double, bool) { return true; };
    mpFrame->mFuncIsIndexReading = [](int) { return false; };
    mpFrame->mFuncPrepareIndex = [](int, double, bool, bool) {};
    // Frames run from 0 to 10 in steps of 1 without repeating, so playing ends by itself at frame
    // 10. With repeat on, the wait below would not see it stop.
    mpTime->SetMaxFrameNative(10);
    mpTime->WAMin.mValue = 0;
    mpTime->WAMax.mValue = 10;
    mpTime->Repeat.mValue = false;
    mpTime->AnimStep.mValue = 1;
    mpTime->AnimInterp.mValue = 1;

    KeyPath(mpCamera->mpCTrans, {-3, 0, 1}, {3, 0, 1});
    KeyPath(mpAnchor->mpCTrans, {0, -1, 0}, {0, 1, 0});
    mpCamera->CareraLookAnchor.mValue = true;
    MainGLCanvas_cls* view = mpFrame->GetPCGLCanvas(0);
    view->LinkageConnect();
    ASSERT_TRUE(view->IsLinked());

    mpTime->StartPlayCommand(1);
    ASSERT_TRUE(mpTime->mbPlaying);
    std::set<int> frames;
    // The image already on screen was drawn with the unlinked camera, so its frame number is
    // remembered and not checked.
    int last = view->mDrawnFrameIndex;  // drawn before the link
    const bool ended = TestSupport::PumpUntil([&] {
        const int frame = view->mDrawnFrameIndex;  // -1 until the view paints again
        if (frame != last && frame >= 0) {
            last = frame;
            frames.insert(frame);
            // What the view drew: the camera on the path at the drawn time,
            // looking at the anchor at that time.
            const double t = view->mDrawnTime;
            const std::vector<double> p = mpCamera->mpCTrans->GetInterpolatedValue(t, 0, false);
            const std::vector<double> a = mpAnchor->mpCTrans->GetInterpolatedValue(t, 0, false);
            const double* pos = view->mCCamera.mCPosition.mAPos;
            const double* front = view->mCCamera.mCDirection.mAFront;
            // Halfway, the camera is at (0, 0, 1) and the anchor at (0, 0, 0), giving d = (0, 0,
            // -1) and n = 1. The heights differ by 1 all along both paths, so n is at least 1 and
            // the division below is defined.
            const double d[3] = {a[0] - p[0], a[1] - p[1], a[2] - p[2]};
            const double n = std::sqrt(d[0] * d[0] + d[1] * d[1] + d[2] * d[2]);
            for (int i = 0; i < 3; ++i) {
                EXPECT_NEAR(pos[i], p[i], 1e-6) << "frame " << frame << " [" << i << "]";
                EXPECT_NEAR(front[i], d[i] / n, 1e-6) << "frame " << frame << " [" << i << "]";
            }
        }
        // Playing can stop before the last frame is painted, so the wait also needs the view to
        // have caught up with the timeline.
        return !mpTime->mbPlaying && view->mDrawnFrameIndex == mpTime->mFrame;
    });
    ASSERT_TRUE(ended) << "playing did not end; frames drawn: " << frames.size();
    EXPECT_EQ(mpTime->mFrame, 10);
    // Polling can miss frames between two looks, so three different ones are enough, not all
    // eleven.
    EXPECT_GE(frames.size(), 3u) << "the camera was seen moving";
    EXPECT_NEAR(view->mCCamera.mCPosition.mAPos[0], 3, 1e-6) << "at the path's end";
}

// Pixel (x, y) from the top left of a binary PPM image (comments allowed
// in the header).
std::vector<int> PpmPixel(const std::string& image, int x, int y) {
    std::istringstream in(image);
    std::vector<std::string> fields;
    std::string token;
    // The four header fields are the magic number, width, height and maximum value.
    while (fields.size() < 4 && in >> token) {
        // A token starting with # opens a comment, and the rest of its line is dropped.
        if (token[0] == '#') {
            std::getline(in, token);
            continue;
        }
        fields.push_back(token);
    }
    // Exactly one byte is taken, because the first pixel byte may itself have the value of a
    // blank.
    in.get();  // the one blank after the header
    if (fields.size() < 4 || fields[0] != "P6") return {};
    const int w = std::stoi(fields[1]);
    // Rows run from the top with three bytes per pixel: in a 32 pixel wide image, (16, 12) is
    // pixel 12 * 32 + 16 = 400, 1200 bytes after the header.
    const size_t at = static_cast<size_t>(in.tellg()) + 3 * static_cast<size_t>(y * w + x);
    if (at + 3 > image.size()) return {};
    return {static_cast<unsigned char>(image[at]), static_cast<unsigned char>(image[at + 1]),
            static_cast<unsigned char>(image[at + 2])};
}

// Renders the clipboard's camera code at t0 = 0.5 over a grey floor, with a
// red ball at target; answers whether the ball fills the image's centre.
::testing::AssertionResult SeesTheBallInTheCentre(wxString code, const std::vector<double>& target) {
    // Fixes the time midway between the two keys; code is a copy, so the caller's text stays as
    // exported.
    code.Replace("#declare t0 = clock;", "#declare t0 = 0.5;");
    // The ball has ambient 1 and diffuse 0, so it shows full red however the light falls, while
    // the grey floor cannot pass the colour test. With radius 0.25 at distance 3 it spans under 5
    // degrees to each side, so the camera must aim closely.
    wxString scene = "#version 3.7;\nglobal_settings { assumed_gamma 1.0 }\n" + code +
                     "light_source { <0, 0, 20> color rgb <1, 1, 1> }\n"
                     "plane { z, -5 pigment { rgb <0.3, 0.3, 0.3> } }\n" +
                     wxString::Format("sphere { <%g, %g, %g>, 0.25 pigment { rgb <1, 0, 0> } "
                                      "finish { ambient 1 diffuse 0 } }\n",
                                      target[0], target[1], target[2]);
    PovRayTest::TempDir folder;
    const PovRayTest::Result result = PovRayTest::Render(folder, "path", scene, 32, 24);
    if (!result.Ok()) return ::testing::AssertionFailure() << scene << "\n" << result.mLog;
    const std::vector<int> centre = PpmPixel(result.mImage, 16, 12);
    if (centre.size() == 3 && centre[0] > 200 && centre[1] < 40 && centre[2] < 40)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure()
           << "centre " << (centre.empty() ? -1 : centre[0]) << ", "
           << (centre.size() < 2 ? -1 : centre[1]) << "\n"
           << scene;
}

TEST_F(CameraPathWindow, TheCameraPathGoesToTheClipboardAsPovRayCode) {
    KeyPath(mpCamera->mpCTrans, {-4, 0, 0}, {0, -4, 2});
    KeyPath(mpCamera->mpCRot, {0, 0, 0}, {0, -30, 90});
    KeyPath(mpAnchor->mpCTrans, {1, 1, 1}, {1, 3, 1});
    const wxString head = "#declare t0 = clock;\n" + mpCamera->mpCTrans->GetStrExpression() +
                          mpCamera->mpCRot->GetStrExpression();
    // The exact comparisons below build their expected text with the same GetStrExpression calls,
    // so the declared names are checked here on their own.
    EXPECT_TRUE(head.Contains("#declare Camera_Translate_x = ")) << head;
    EXPECT_TRUE(head.Contains("#declare Camera_Rotation_z = ")) << head;

    // Looking along its own front.
    mpMain->ExportPathPov();
    const wxString alone = Clipboard();
    EXPECT_EQ(alone, head + FileText("Resource/cameratemplateNA.pov"));
    EXPECT_FALSE(alone.Contains("Anchor_Translate"));

    // Looking at the anchor.
    mpCamera->CareraLookAnchor.mValue = true;
    mpMain->ExportPathPov();
    const wxString looking = Clipboard();
    EXPECT_EQ(looking, head + mpAnchor->mpCTrans->GetStrExpression() +
                           FileText("Resource/cameratemplate.pov"));

    // The skip leaves the test at this point, so the text checks above run even without the
    // renderer.
    if (!PovRayTest::Available()) GTEST_SKIP() << PovRayTest::kPovRay << " is needed to render";
    // At t0 = 0.5 the camera stands at (-2, -2, 1), turned by (0, -15, 45),
    // and the anchor at (1, 2, 1).
    const double pi = 3.14159;
    // The front is +x pitched about y, then turned about z; a negative pitch looks up. Here it is
    // about (0.683, 0.683, 0.259), which puts the ball near (0.05, 0.05, 1.78), three units ahead.
    const double yaw = 45 * pi / 180, pitch = -15 * pi / 180;
    const std::vector<double> front = {std::cos(yaw) * std::cos(pitch), std::sin(yaw) * std::cos(pitch),
                                       -std::sin(pitch)};
    std::vector<double> ahead(3);
    for (int i = 0; i < 3; ++i) ahead[i] = std::vector<double>{-2, -2, 1}[i] + 3 * front[i];
    EXPECT_TRUE(SeesTheBallInTheCentre(alone, ahead)) << "along its front";
    // The direction to the anchor is (0.6, 0.8, 0), about 17 degrees away from the front, so
    // neither picture could pass for the other.
    EXPECT_TRUE(SeesTheBallInTheCentre(looking, {1, 2, 1})) << "at the anchor";

    // A camera standing on its anchor looks along its front.
    KeyPath(mpAnchor->mpCTrans, {-4, 0, 0}, {0, -4, 2});
    mpMain->ExportPathPov();
    EXPECT_TRUE(SeesTheBallInTheCentre(Clipboard(), ahead)) << "standing on the anchor";
}

TEST_F(CameraPathWindow, AProjectBringsBackCameraAnchorAndLightsWithTheirTimelineRows) {
    LightSRCCtrl_cls* lights = mpMain->mpCLightSRCCtrl;
    KeyPath(mpCamera->mpCTrans, {-4, 0, 0}, {0, -4, 2});
    KeyPath(mpAnchor->mpCTrans, {1, 1, 1}, {1, 3, 1});
    mpCamera->CameraVAngle.mValue = 50;
    mpCamera->CareraLookAnchor.mValue = true;
    lights->AddLight();
    lights->mApCLight[2]->Type.mValue = LightSRC_cls::TYPE_SPOT;
    // Taken before saving, these texts are the reference for the state after reading.
    const wxString camera = mpCamera->Serialize(), anchor = mpAnchor->Serialize(),
                   section = lights->Serialize();
    TestSupport::TempDir folder;
    const wxString path = folder.WxFile("scene.kes");
    ASSERT_TRUE(mpMain->SaveProjectFile(path, true));

    // Changed after saving, and back from the file.
    mpCamera->CameraVAngle.mValue = 20;
    KeyPath(mpCamera->mpCTrans, {0, 0, 0}, {1, 1, 1});
    mpAnchor->mCVisible.mValue = false;
    // Two removals leave one active light, so reading must raise the count to 3 again. The third
    // light's object still exists while inactive, and its type is changed too.
    lights->RemoveLight();
    lights->RemoveLight();
    lights->mApCLight[2]->Type.mValue = LightSRC_cls::TYPE_POINT;
    ASSERT_TRUE(mpMain->ReadProjectFile(path));
    EXPECT_EQ(mpCamera->Serialize(), camera);
    EXPECT_EQ(mpAnchor->Serialize(), anchor);
    EXPECT_FALSE(mpAnchor->mCVisible.mValue) << "the anchor's visibility is not in the file";
    EXPECT_EQ(lights->Serialize(), section);
    EXPECT_EQ(lights->LightNumber.mValue, 3);
    // The timeline shows the three lights' headers again, and no others.
    for (int i = 0; i < LightSRCCtrl_cls::LIGHT_COUNT; ++i) {
        ParamGroupGUI_cls* header = lights->mApCRootGroup[i]->mpCParamGroupGUI;
        // Stops before a missing header is dereferenced; every slot has to have one, active or
        // not.
        ASSERT_NE(header, nullptr);
        EXPECT_EQ(header->IsShown(), i < 3) << i;
    }
}

}  // namespace
