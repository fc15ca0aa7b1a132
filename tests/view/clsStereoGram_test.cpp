// The stereo settings without a window: the project section, the buffers
// and eyes each combination of settings renders, the eye cameras and the
// focus distance.
#include <gtest/gtest.h>

#include <cmath>
#include <sstream>

#include "anim/clsParamGroup.h"
#include "view/clsPositionAndDirection.h"
#include "view/clsStereoGram.h"

namespace {

using S = StereoGram_cls;

// Checks the stereo controller with no window or GL context, by writing its setting values
// directly and comparing what its queries return. Set picks the camera setting and output type,
// from which the number of buffers and the eye of each buffer follow. Toe-in angle and eye
// distance give the focus; the distance comes from a parameter group with keys, the other settings
// are plain values. After a direct change of the toe-in angle, UpdateItems has to run before
// GetStereoFocus is read.
void Set(S& stereo, unsigned camera, unsigned type) {
    stereo.mCCameraSetting.mValue = camera;
    stereo.mCOutputType.mValue = type;
}

TEST(StereoSettings, TheSectionWritesItsSettingsThenTheEyeDistanceAndReadsBack) {
    S stereo(nullptr, "wxART_STEREOGRAM");
    const wxString text = stereo.Serialize();
    // Pins the names, order and defaults of the lines, misspelt names included: renaming one would
    // break the reading of projects already saved.
    EXPECT_TRUE(text.StartsWith("--StereoGram\nStereogramType=0\nStereogramEye=0\n"
                                "StereoGramToeInAngle=0.5\nSterogramDualOutput=1\n"
                                "StereoGramFlip=0\n-ParamGroup=Stereogram"))
        << text;

    // Every setting is moved off its default, so a line that is skipped on reading shows up as a
    // default value in the copy.
    Set(stereo, S::CAMERA_TOE_IN, S::OUTPUT_SIDE_BY_SIDE);
    stereo.mCToeInAngle.mValue = 1.25;
    stereo.mCDualOutput.mValue = 0;
    stereo.mCFlip.mValue = true;
    const double distance = 0.3;
    stereo.mpCParamGroup->SetKeyFrame(&distance, true, 0.5);
    // The extra line stands for whatever follows the section in a project, to show where reading
    // stops.
    std::wistringstream file((stereo.Serialize() + "TimeMaxFrame=10\n").ToStdWstring());

    S copy(nullptr, "wxART_STEREOGRAM");
    // Settings lines outside the section are not the controller's.
    EXPECT_FALSE(copy.ReadStrLine(file, "StereogramType=2"));
    EXPECT_EQ(copy.mCCameraSetting.mValue, 0u);
    std::wstring first;
    // The caller takes the first line off the stream and passes it in; ReadStrLine then reads the
    // rest of the section from the same stream.
    std::getline(file, first);
    ASSERT_TRUE(copy.ReadStrLine(file, first));
    EXPECT_EQ(copy.mCCameraSetting.mValue, S::CAMERA_TOE_IN);
    EXPECT_EQ(copy.mCOutputType.mValue, S::OUTPUT_SIDE_BY_SIDE);
    EXPECT_DOUBLE_EQ(copy.mCToeInAngle.mValue, 1.25);
    EXPECT_EQ(copy.mCDualOutput.mValue, 0u);
    EXPECT_TRUE(copy.mCFlip.mValue);
    EXPECT_NEAR(copy.mpCParamGroup->GetInterpolatedValue(0.5)[0], 0.3, 1e-9);
    // The line after the section is left to the next reader.
    std::wstring next;
    // Reading one line too many would swallow this one, and the setting would be lost to its own
    // reader.
    std::getline(file, next);
    EXPECT_EQ(next, L"TimeMaxFrame=10");
}

TEST(StereoSettings, BuffersAndEyesFollowCameraSettingAndOutputType) {
    struct Case {
        unsigned camera, type;
        int buffers, eye0, eye1;
    };
    // Eye codes are 0 for the centre, 1 for left and 2 for right. With a single buffer both
    // indices give the same eye, so LEFT yields 1 and 1, while two-buffer types yield 1 and 2.
    const Case cases[] = {
        {S::CAMERA_MONO, S::OUTPUT_RED_CYAN, 1, 0, 0},      // stereo off: every type is 0
        {S::CAMERA_MONO, S::OUTPUT_LEFT, 1, 0, 0},
        {S::CAMERA_OFF_AXIS, S::OUTPUT_NO_PARALLAX, 1, 0, 0},
        {S::CAMERA_OFF_AXIS, S::OUTPUT_LEFT, 1, 1, 1},
        {S::CAMERA_TOE_IN, S::OUTPUT_RIGHT, 1, 2, 2},
        {S::CAMERA_OFF_AXIS, S::OUTPUT_LINE_BY_LINE, 2, 1, 2},
        {S::CAMERA_TOE_IN, S::OUTPUT_YELLOW_BLUE, 2, 1, 2},
        {S::CAMERA_OFF_AXIS, S::OUTPUT_QUAD_BUFFERING, 2, 1, 2},
    };
    S stereo(nullptr, "");
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.camera << " " << c.type);
        Set(stereo, c.camera, c.type);
        EXPECT_EQ(stereo.GetStereoNum(), c.buffers);
        EXPECT_EQ(stereo.GetStereoEye(0), c.eye0);
        EXPECT_EQ(stereo.GetStereoEye(1), c.eye1);
        // The code is the output type itself, except in mono, where a type left over from earlier
        // must not show through.
        EXPECT_EQ(stereo.GetCombinedEyeCode(), c.camera == S::CAMERA_MONO ? 0 : int(c.type));
    }
}

TEST(StereoSettings, SavingSeparatelyOrSideBySideNeedsTwoBuffers) {
    S stereo(nullptr, "");
    // The file setting is still at its default of 1, which means separate files.
    Set(stereo, S::CAMERA_OFF_AXIS, S::OUTPUT_SIDE_BY_SIDE);
    EXPECT_TRUE(stereo.IsDualOutput());
    EXPECT_FALSE(stereo.IsSideBySideForOverlayRequired());
    stereo.mCDualOutput.mValue = 0;
    EXPECT_FALSE(stereo.IsDualOutput());
    EXPECT_TRUE(stereo.IsSideBySideForOverlayRequired());
    // The file setting still asks for a combined image, but mono renders one buffer, so there is
    // nothing to put side by side.
    Set(stereo, S::CAMERA_MONO, S::OUTPUT_SIDE_BY_SIDE);
    EXPECT_FALSE(stereo.IsSideBySideForOverlayRequired());
    stereo.mCDualOutput.mValue = 1;
    Set(stereo, S::CAMERA_OFF_AXIS, S::OUTPUT_RIGHT);
    EXPECT_FALSE(stereo.IsDualOutput());  // one eye only
}

TEST(StereoSettings, TheFocusIsHalfTheEyeDistanceOverTheTangentOfTheToeIn) {
    S stereo(nullptr, "");
    // Known from the constructor on: eye distance 0.1, toe-in 0.5 degrees.
    EXPECT_NEAR(stereo.GetStereoFocus(), 5.72943, 1e-4);
    // 0.05 / tan(2 degrees) is about 1.432, so a wider toe-in brings the focus nearer.
    stereo.mCToeInAngle.mValue = 2.0;
    stereo.UpdateItems(false);
    EXPECT_NEAR(stereo.GetStereoFocus(), 0.05 / std::tan(2.0 * M_PI / 180.0), 1e-4);
    const double far = 0.4;
    stereo.mpCParamGroup->SetKeyFrame(&far, true, 1.0);
    // Taken from the key at the given index, with no UpdateItems in between: 0.2 / tan(2 degrees)
    // is about 5.727.
    EXPECT_NEAR(stereo.GetDistanceToFocus(1.0), 0.2 / std::tan(2.0 * M_PI / 180.0), 1e-6);
    // Parallel lines of sight meet nowhere: no focus, never an infinite one.
    stereo.mCToeInAngle.mValue = 0.0;
    // The tangent of 0 is 0, so a plain division would give infinity; zero stands for no focus.
    stereo.UpdateItems(false);
    EXPECT_EQ(stereo.GetStereoFocus(), 0.0f);
    EXPECT_EQ(stereo.GetDistanceToFocus(1.0), 0.0);
}

TEST(StereoSettings, EyesAreShiftedByHalfTheDistanceAndToeInTurnsThemToTheFocus) {
    S stereo(nullptr, "");
    // Looking along +x with +z up: the view's right is -y.
    const PositionAndDirection_cls centre(0, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, -1, 0);
    // Works on a copy, because ModifyByStereogram changes the camera in place and each eye must
    // start from the same centre.
    auto eye = [&](int code) {
        PositionAndDirection_cls camera = centre;
        stereo.ModifyByStereogram(&camera, code);
        return camera;
    };
    EXPECT_EQ(eye(1), centre);  // stereo off

    stereo.mCCameraSetting.mValue = S::CAMERA_OFF_AXIS;
    for (int code : {1, 2}) {
        const PositionAndDirection_cls c = eye(code);
        // Half of 0.1 to either side. As right is -y, the left eye (code 1) moves to +0.05.
        EXPECT_NEAR(c.mCPosition.mAPos[1], code == 1 ? 0.05 : -0.05, 1e-12);
        EXPECT_NEAR(c.mCDirection.mAFront[0], 1.0, 1e-12);  // parallel
        EXPECT_EQ(stereo.GetStereogramYawAngle(code), 0.0);
    }
    EXPECT_EQ(eye(0).mCPosition, centre.mCPosition);  // the centre eye stays

    stereo.mCCameraSetting.mValue = S::CAMERA_TOE_IN;
    stereo.mCToeInAngle.mValue = 5.0;
    stereo.UpdateItems(false);
    for (int code : {1, 2}) {
        SCOPED_TRACE(code);
        const PositionAndDirection_cls c = eye(code);
        // The line of sight crosses the centre line at the focus distance.
        const double* p = c.mCPosition.mAPos;
        const double* f = c.mCDirection.mAFront;
        ASSERT_NE(f[1], 0.0);
        // Solves p[1] + s * f[1] = 0, the point where the line of sight meets the x axis. For the
        // left eye at 5 degrees s is 0.05 / sin(5 degrees), about 0.574, and x comes to about
        // 0.5715, the focus distance. A positive s means the crossing lies ahead of the eye.
        const double s = -p[1] / f[1];
        EXPECT_GT(s, 0.0);
        EXPECT_NEAR(p[0] + s * f[0], stereo.GetStereoFocus(), 1e-3);
        EXPECT_EQ(stereo.GetStereogramYawAngle(code), code == 1 ? -5.0 : 5.0);
        EXPECT_NEAR(stereo.GetOffsetRight(code), code == 1 ? -0.1 : 0.1, 1e-12);
    }
}

TEST(StereoSettings, DefaultsResetTheSettingsButKeepTheEyeDistanceKeys) {
    S stereo(nullptr, "");
    Set(stereo, S::CAMERA_TOE_IN, S::OUTPUT_QUAD_BUFFERING);
    stereo.mCFlip.mValue = true;
    const double distance = 0.25;
    // The key is set before the reset, so the last check can tell a kept key from the initial
    // distance of 0.1.
    stereo.mpCParamGroup->SetKeyFrame(&distance, true, 0.75);
    stereo.SetToDefault();
    EXPECT_EQ(stereo.mCCameraSetting.mValue, 0u);
    EXPECT_EQ(stereo.mCOutputType.mValue, 0u);
    EXPECT_DOUBLE_EQ(stereo.mCToeInAngle.mValue, 0.5);
    EXPECT_EQ(stereo.mCDualOutput.mValue, 1u);
    EXPECT_FALSE(stereo.mCFlip.mValue);
    EXPECT_NEAR(stereo.mpCParamGroup->GetInterpolatedValue(0.75)[0], 0.25, 1e-9);
}

}  // namespace
