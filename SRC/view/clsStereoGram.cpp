// clsStereoGram.cpp -- the stereo settings, the eye cameras and the focus.
#include "view/clsStereoGram.h"

#include <GL/gl.h>

#include <cmath>

#include "anim/clsParamGroup.h"
#include "anim/clsParameters.h"
#include "anim/clsTimeCtrl.h"
#include "app/clsFrameMain.h"
#include "gui/clsMultiInputPanel.h"
#include "view/clsCamera.h"
#include "view/clsFBO.h"
#include "view/clsPositionAndDirection.h"

namespace {

// Keeps the stereo settings and derives from them how each eye's camera is moved and turned and
// where the two lines of sight meet. Other code asks for the output type through GetOutputType,
// which yields 0 in mono, so a stored type has no effect until stereo is on. The eye distance
// lives in a parameter group with keys over time, the other settings in a list of plain values.
// mStereoFocus is a cached result that the constructor and UpdateItems refresh, while
// GetDistanceToFocus computes the focus anew for a given time.
const wxString kEyeDistance[1] = {"Distance of Eye"};
const wchar_t* const kSection = L"--StereoGram";
// Timeline, 3D views and this dialog refresh on a change of the eye distance.
constexpr long long kEyeDistanceUpdate = 0x406;

}  // namespace

StereoGram_cls::StereoGram_cls(FrameMain_cls* frameMain, wxString artId)
    : mpCFrameMain(frameMain), mstrArtID(artId), mpCBackBuffers(nullptr) {
    // Replaces the null of the initialiser by the GL's own selection, because the compositions
    // call through this pointer without testing it.
    SetBackBuffers(nullptr);
    // Must come before FocusFor and IsStereoOn below, which read the toe-in and the camera setting
    // registered here.
    SetToDefault();
    mpCParamGroup = new ParamGroup_cls("Stereogram", 1, kEyeDistance, kEyeDistanceUpdate, true);
    {
        // The start value is not a user's edit.
        ParamCommandsOff_cls noUndo;
        const double distance = 0.1;
        mpCParamGroup->SetKeyFrame(&distance, true, -1);
    }
    mStereoFocus = FocusFor(GetEyeDistance());
    // Stereo starts off: its eye distance is not on the timeline.
    mpCParamGroup->mbShownOnTL = IsStereoOn();
    if (frameMain != nullptr) InitGUI(frameMain);
}

StereoGram_cls::~StereoGram_cls() {
    delete mpCParamGroup;
    for (FBO_cls* buffer : mApCFBO) delete buffer;
}

DialogControl_cls* StereoGram_cls::InitGUI(wxWindow* parent) {
    mpCStereoGramGUI = new StereoGramGUI_cls(this, parent, GetWindowPos(), GetWindowSize());
    return SetPDialog(mpCStereoGramGUI);
}

void StereoGram_cls::UpdateItems(bool flag) {
    (void)flag;
    TimeCtrl_cls* time = mpCFrameMain != nullptr ? mpCFrameMain->GetPCTimeCtrl() : nullptr;
    // Without a main window or time control, the shared current index stands in for the timeline's
    // time.
    const double t =
        time != nullptr ? time->GetDoubleIndex(-1, 0) : Parameters_cls::msCurrentDoubleIndex;
    const std::vector<double> values = mpCParamGroup->GetInterpolatedValue(t);
    mStereoFocus = FocusFor(values.empty() ? 0.0 : values[0]);
    if (mpCStereoGramGUI != nullptr && StereoGramGUI_cls::mpCMInputPanel != nullptr)
        StereoGramGUI_cls::mpCMInputPanel->UpdateValues(-3);
}

void StereoGram_cls::SetToDefault() {
    // Emptied first, so that a repeated call does not register the same five items twice.
    mCConfList.Clear();
    mCConfList.Add(&mCCameraSetting, "StereogramType=", "0");
    mCConfList.Add(&mCOutputType, "StereogramEye=", "0");
    mCConfList.Add(&mCToeInAngle, "StereoGramToeInAngle=", "0.5");
    mCConfList.Add(&mCDualOutput, "SterogramDualOutput=", "1");
    mCConfList.Add(&mCFlip, "StereoGramFlip=", "0");
}

void StereoGram_cls::UpdateTLShown() {
    mpCParamGroup->mbShownOnTL = IsStereoOn();
    mpCParamGroup->HideAndShowOnTL();
}

wxString StereoGram_cls::Serialize() const {
    // The group's block has to come last: ReadStrLine treats each line up to the first
    // "ParamGroup=" as a setting and leaves the rest to the group.
    return wxString(kSection) + "\n" + mCConfList.SerializeAll() + mpCParamGroup->Serialize();
}

bool StereoGram_cls::ReadStrLine(std::wistream& stream, const wxString& line) {
    if (line != kSection) return false;
    wxString next;
    bool more = false;
    while ((more = ConfReadLine(stream, next)) && !next.Contains("ParamGroup="))
        mCConfList.ReadStrLineAll(next);
    // The loop has already taken the "ParamGroup=" line from the stream, so it is handed on in
    // next. If the stream ended first, the group keeps its keys.
    if (more) mpCParamGroup->ReadStrLine(stream, next);
    return true;
}

// ---------------------------------------------------------------- eyes

int StereoGram_cls::GetStereoNum() const {
    const unsigned type = GetOutputType();
    // The upper bound matters because the setting is a plain number that may come from a file: a
    // type of 9 counts as one buffer.
    return type >= OUTPUT_LINE_BY_LINE && type < OUTPUT_TYPE_COUNT ? 2 : 1;
}

int StereoGram_cls::GetStereoEye(int buffer) const {
    const unsigned type = GetOutputType();
    if (type == OUTPUT_NO_PARALLAX) return 0;
    if (type == OUTPUT_LEFT) return 1;
    if (type == OUTPUT_RIGHT) return 2;
    // Flip plays no part here; the masks and compositions apply it later.
    return buffer == 0 ? 1 : 2;
}

double StereoGram_cls::GetEyeDistance() const {
    const Parameters_cls* distance = mpCParamGroup->GetPCParam(0);
    return distance != nullptr ? distance->GetCurrentValue() : 0.0;
}

double StereoGram_cls::FocusFor(double eyeDistance) const {
    // A toe-in of 0 keeps the lines of sight parallel: they meet nowhere.
    const double focus = eyeDistance * 0.5 / std::tan(mCToeInAngle.mValue * M_PI / 180.0);
    return mCToeInAngle.mValue != 0.0 && std::isfinite(focus) ? focus : 0.0;
}

double StereoGram_cls::GetStereogramYawAngle(int eye) const {
    if (mCCameraSetting.mValue == CAMERA_OFF_AXIS || eye == 0) return 0.0;
    return eye == 1 ? -mCToeInAngle.mValue : mCToeInAngle.mValue;
}

double StereoGram_cls::GetOffsetRight(int eye) const {
    if (eye == 0) return 0.0;
    return eye == 1 ? -GetEyeDistance() : GetEyeDistance();
}

void StereoGram_cls::ModifyByStereogram(PositionAndDirection_cls* camera, int eye) const {
    if (camera == nullptr || !IsStereoOn()) return;
    const double d = GetEyeDistance();
    const double shift = eye == 1 ? -d / 2 : (eye == 2 ? d / 2 : 0.0);
    // The shift uses the side axis as it was before the turn below. With a distance of 0.1 the
    // left eye moves by -0.05, the right by +0.05 and the centre stays.
    for (int k = 0; k < 3; ++k)
        camera->mCPosition.mAPos[k] += shift * camera->mCDirection.mASide[k];
    const double toeIn = mCCameraSetting.mValue == CAMERA_OFF_AXIS ? 0.0 : mCToeInAngle.mValue;
    const double yaw = eye == 1 ? -toeIn : (eye == 2 ? toeIn : 0.0);
    camera->mCDirection.RotateYPR(yaw, 0, 0);
}

double StereoGram_cls::GetDistanceToFocus(double t) {
    const std::vector<double> values = mpCParamGroup->GetInterpolatedValue(t);
    return FocusFor(values.empty() ? 0.0 : values[0]);
}

void StereoGram_cls::DrawFocus(PositionAndDirection_cls camera, double t, double size) {
    if (mCCameraSetting.mValue != CAMERA_TOE_IN || GetOutputType() == OUTPUT_NO_PARALLAX) return;
    const double focus = GetDistanceToFocus(t);
    // Besides a missing crosshair list, this drops a negative focus, which a negative toe-in would
    // place behind the camera.
    if (focus <= 0.0 || Camera_cls::mDListCrosshair <= 0) return;
    double point[3];
    for (int k = 0; k < 3; ++k)
        point[k] = camera.mCPosition.mAPos[k] + camera.mCDirection.mAFront[k] * focus;
    glPushMatrix();
    glTranslated(point[0], point[1], point[2]);
    const double scale = 0.02 * size;
    glScaled(scale, scale, scale);
    glCallList(static_cast<GLuint>(Camera_cls::mDListCrosshair));
    glPopMatrix();
}

bool StereoGram_cls::IsDualOutput() const {
    return GetStereoNum() == 2 && mCDualOutput.mValue == 1;
}

bool StereoGram_cls::IsSideBySideForOverlayRequired() const {
    // Type 6 already implies stereo on and two buffers, so GetStereoNum need not be asked.
    return GetOutputType() == OUTPUT_SIDE_BY_SIDE && mCDualOutput.mValue == 0;
}
