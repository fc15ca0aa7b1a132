// The camera and the anchor without GL: their start placement and
// settings, and their project sections written and read back.
#include <gtest/gtest.h>

#include <cmath>
#include <sstream>
#include <vector>

#include "anim/ParamTestSupport.h"
#include "anim/clsParamGroup.h"
#include "app/clsUndoManager.h"
#include "scene/clsCameraPath.h"

namespace {

using CameraPathTest = ParamTest::Fixture;

// Values at the current scene time, from the keys (not the cached values).
std::vector<double> Now(ParamGroup_cls* group) {
    return group->GetInterpolatedValue(Parameters_cls::msCurrentDoubleIndex, 0, false);
}

// Keys (x, y, z) at times 0 and 1 of a time-dependent group.
void KeyPath(ParamGroup_cls* group, const std::vector<double>& a, const std::vector<double>& b) {
    group->SetTimeDependent(true);
    group->SetKeyFrame(a.data(), true, 0);
    group->SetKeyFrame(b.data(), true, 1);
}

// Offers the text's first line with the stream after it, as the project
// reader does; returns what is left of the stream.
template <class T>
wxString ReadSection(T& object, const wxString& text, bool* took) {
    std::wistringstream in(text.ToStdWstring());
    wxString first;
    ConfReadLine(in, first);
    *took = object.ReadStrLine(in, first);
    wxString rest, line;
    while (ConfReadLine(in, line)) rest += line + "\n";
    return rest;
}

TEST_F(CameraPathTest, StartPlacementAndSettings) {
    CameraPath_cls camera;
    AnchorPath_cls anchor;
    EXPECT_EQ(GCUndoList.GetPosition(), 0u) << "the start keys are no undo steps";
    EXPECT_EQ(camera.mPickName, 0);
    EXPECT_EQ(anchor.mPickName, 1);
    EXPECT_EQ(Now(camera.mpCTrans), (std::vector<double>{-1.5, 0, 1.5}));
    EXPECT_EQ(Now(camera.mpCRot), (std::vector<double>{0, 45, 0}));
    EXPECT_EQ(Now(camera.mpCScale), (std::vector<double>{1, 1, 1}));
    EXPECT_EQ(Now(anchor.mpCTrans), (std::vector<double>{0, 0, 0}));
    EXPECT_EQ(camera.mCConfList.SerializeAll(),
              "CameraGeometry=0\nCameraVAngle=35\nFishEyeOffset=0.000000\nCareraLookAnchor=0\n"
              "CameraVisible=1\n");
    EXPECT_TRUE(anchor.mCVisible.mValue);
    EXPECT_EQ(anchor.mCConfList.SerializeAll(), "AnchorVisible=1\n");

    // Looking along +x and down.
    camera.UpdateCurrentObj(-1);
    const double* f = camera.mCPosDir.mCDirection.mAFront;
    EXPECT_NEAR(f[0], std::cos(45 * 3.14159 / 180), 1e-9);
    EXPECT_NEAR(f[1], 0, 1e-9);
    EXPECT_NEAR(f[2], -std::sin(45 * 3.14159 / 180), 1e-9);
}

TEST_F(CameraPathTest, SectionsRoundTripTheSettingsAndPaths) {
    CameraPath_cls camera;
    AnchorPath_cls anchor;
    camera.CameraGeometry.mValue = 2;
    camera.CameraVAngle.mValue = 60;
    camera.FishEyeOffset.mValue = -20;
    camera.CareraLookAnchor.mValue = true;
    camera.mCVisible.mValue = false;
    KeyPath(camera.mpCTrans, {0, 0, 1}, {4, 0, 1});
    KeyPath(camera.mpCRot, {0, 10, 0}, {0, 10, 90});
    KeyPath(anchor.mpCTrans, {1, 2, 3}, {3, 2, 1});
    anchor.mCVisible.mValue = false;

    const wxString cameraText = camera.Serialize();
    EXPECT_EQ(cameraText, "---CameraPath\nCameraGeometry=2\nCameraVAngle=60\nFishEyeOffset=-20.000000\n"
                          "CareraLookAnchor=1\nCameraVisible=0\n" +
                              camera.mpCTrans->Serialize() + camera.mpCRot->Serialize());
    const wxString anchorText = anchor.Serialize();
    EXPECT_EQ(anchorText, "---AnchorPath\n" + anchor.mpCTrans->Serialize());

    CameraPath_cls camera2;
    AnchorPath_cls anchor2;
    bool took = false;
    EXPECT_EQ(ReadSection(camera2, cameraText + anchorText, &took), anchorText)
        << "the camera leaves the anchor's section";
    EXPECT_TRUE(took);
    EXPECT_EQ(ReadSection(anchor2, anchorText + "Next=1\n", &took), "Next=1\n");
    EXPECT_TRUE(took);
    EXPECT_EQ(camera2.Serialize(), cameraText);
    EXPECT_EQ(anchor2.mpCTrans->Serialize(), anchor.mpCTrans->Serialize());
    EXPECT_TRUE(anchor2.mCVisible.mValue) << "the anchor's visibility is not stored";
    EXPECT_EQ(anchor2.mpCTrans->GetInterpolatedValue(0.5, 0, false), (std::vector<double>{2, 2, 2}));
}

TEST_F(CameraPathTest, APartialOrForeignSectionChangesOnlyWhatItHolds) {
    // Only the view angle and the two blocks: the other settings stay.
    CameraPath_cls source;
    KeyPath(source.mpCTrans, {1, 1, 1}, {2, 2, 2});
    CameraPath_cls camera;
    camera.FishEyeOffset.mValue = 7;
    bool took = false;
    ReadSection(camera,
                "---CameraPath\nCameraVAngle=50\n" + source.mpCTrans->Serialize() +
                    source.mpCRot->Serialize(),
                &took);
    EXPECT_TRUE(took);
    EXPECT_DOUBLE_EQ(camera.CameraVAngle.mValue, 50);
    EXPECT_FLOAT_EQ(camera.FishEyeOffset.mValue, 7);
    EXPECT_EQ(camera.CameraGeometry.mValue, 0);
    EXPECT_EQ(camera.mpCTrans->Serialize(), source.mpCTrans->Serialize());

    // Not the section line: nothing is read from the stream.
    for (const char* line : {"---CameraPathX", "CameraVAngle=10", "---AnchorPath"}) {
        CameraPath_cls untouched;
        const wxString rest = ReadSection(untouched, wxString(line) + "\nCameraVAngle=10\n", &took);
        EXPECT_FALSE(took) << line;
        EXPECT_EQ(rest, "CameraVAngle=10\n") << line;
        EXPECT_DOUBLE_EQ(untouched.CameraVAngle.mValue, 35) << line;
    }
    AnchorPath_cls anchor;
    EXPECT_EQ(ReadSection(anchor, "---CameraPath\nX=1\n", &took), "X=1\n");
    EXPECT_FALSE(took);

    // A stream that ends before the blocks keeps the keys; a block of
    // another name leaves the group as it was.
    CameraPath_cls cut;
    ReadSection(cut, "---CameraPath\nCameraGeometry=1\n", &took);
    EXPECT_EQ(cut.CameraGeometry.mValue, 1);
    EXPECT_EQ(Now(cut.mpCTrans), (std::vector<double>{-1.5, 0, 1.5}));
    AnchorPath_cls other;
    wxString foreign = source.mpCTrans->Serialize();  // "Camera Translate"
    ReadSection(other, "---AnchorPath\n" + foreign, &took);
    EXPECT_EQ(Now(other.mpCTrans), (std::vector<double>{0, 0, 0}));
}

}  // namespace
