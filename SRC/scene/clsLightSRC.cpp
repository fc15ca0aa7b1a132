// clsLightSRC.cpp -- the seven lights of the scene and the "Light Source
// Editor" tool dialog.
#include "scene/clsLightSRC.h"

#include "CONFITEM/clsCNumber.h"
#include "anim/clsParamGroup.h"

#include <GL/gl.h>

#include <cmath>

#include <wx/artprov.h>
#include <wx/intl.h>
#include <wx/sizer.h>

#include "gui/clsInputItem.h"
#include "gui/clsMultiInputPanel.h"

namespace {
const wchar_t* const LIGHT_SECTION = L"---AllLightSource";
const wchar_t* const LIGHT_SECTION_END = L"---AllLightSourceEnd";
}  // namespace

LightSRCGUI_cls::LightSRCGUI_cls(LightSRCCtrl_cls* ctrl, wxWindow* parent, const wxPoint& pos,
                                 const wxSize& size)
    : wxDialogEXKey(parent, wxID_ANY, _("Light Source Editor"), pos, size,
                    wxArtProvider::GetBitmap(ctrl->mArtID, wxS("wxART_OTHER_C")),
                    wxCAPTION | wxSYSTEM_MENU | wxCLOSE_BOX, wxS("dialogBox")),
      mpCCtrl(ctrl),
      mStrNote(_("Light settings")) {
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    MultiInputPanel_cls::Initialize(&mpCMInputPanel, this);
    mpCMInputPanel->CombinePointer(TypeStaticText, &mStrNote, wxEmptyString, true);
    mpCMInputPanel->FinishSetting(sizer);
    SetSizerAndFit(sizer);
}

void LightSRCGUI_cls::ReconnectParam() { ++mNumReconnectParam; }

void LightSRCGUI_cls::RemakeIconList(int select) {
    ++mNumRemakeIconList;
    mLastIconSelect = select;
}

void LightSRCGUI_cls::HideAndShowAll() { ++mNumHideAndShowAll; }

LightSRCCtrl_cls::LightSRCCtrl_cls(FrameMain_cls* frameMain, wxString artId)
    : mpCFrameMain(frameMain), mArtID(artId) {
    mCConfList.Add(&mCStandIn, "StandInLightSRC=", "0");
    LightNumber.mValue = 2;
    for (int i = 0; i < LIGHT_COUNT; ++i)
        mApCRootGroup[i] = new ParamGroup_cls("LightSRC" + CNumber_cls::Printf("%d", i), 0, nullptr, 0, false);
}

LightSRCCtrl_cls::~LightSRCCtrl_cls() {
    for (ParamGroup_cls*& group : mApCRootGroup) {
        delete group;
        group = nullptr;
    }
}

DialogControl_cls* LightSRCCtrl_cls::InitGUI(wxWindow* parent) {
    mpCDialog = new LightSRCGUI_cls(this, parent, GetWindowPos(), GetWindowSize());
    return SetPDialog(mpCDialog);
}

void LightSRCCtrl_cls::UpdateItems(bool flag) {
    (void)flag;
    if (mpCDialog) mpCDialog->mpCMInputPanel->UpdateValues(-3);
}

bool LightSRCCtrl_cls::ReadStrLine(std::wistream& stream, const wxString& line) {
    if (line != LIGHT_SECTION) return false;
    wxString next;
    while (ConfReadLine(stream, next)) {
        if (next == LIGHT_SECTION_END) break;
        mCConfList.ReadStrLineAll(next);
    }
    return true;
}

wxString LightSRCCtrl_cls::Serialize() const {
    return wxString(LIGHT_SECTION) + "\n" + mCConfList.SerializeAll() + LIGHT_SECTION_END + "\n";
}

void LightSRCCtrl_cls::UpdateTLShown() { ++mNumUpdateTLShown; }

void LightSRCCtrl_cls::SelectLight(int index) {
    if (index < 0 || index >= LIGHT_COUNT) return;
    mCurrentLight = index;
    if (mpCDialog) mpCDialog->ReconnectParam();
}

// ---------------------------------------------------------------- the views' scene order

void LightSRCCtrl_cls::UpdateCurrentObj(double t) { (void)t; }

void LightSRCCtrl_cls::GetLightInfo(double t, float* vector, float* angles, int index, bool flag,
                                    SceneObj_cls* frame) {
    (void)t;
    (void)index;
    (void)flag;
    (void)frame;
    // A parallel light from above the first octant.
    static const float kDirection[4] = {1.0f, 1.0f, 1.0f, 0.0f};
    if (vector != nullptr)
        for (int k = 0; k < 4; ++k) vector[k] = kDirection[k];
    if (angles != nullptr) {
        const double x = kDirection[0], y = kDirection[1], z = kDirection[2];
        angles[0] = static_cast<float>(std::atan2(y, x) * 180.0 / 3.14159 + 180.0);
        angles[1] = static_cast<float>(std::atan2(z, std::sqrt(x * x + y * y)) * 180.0 / 3.14159);
    }
}

bool LightSRCCtrl_cls::IsLightCastingShadow(int index) const {
    (void)index;
    return false;
}

int LightSRCCtrl_cls::GetFirstShadowedLight() const {
    for (int i = 0; i < LightNumber.mValue && i < LIGHT_COUNT; ++i)
        if (IsLightCastingShadow(i)) return i;
    return 0;
}

int LightSRCCtrl_cls::GetNumberLightWithShadow() const {
    int count = 0;
    for (int i = 0; i < LightNumber.mValue && i < LIGHT_COUNT; ++i)
        if (IsLightCastingShadow(i)) ++count;
    return count;
}

void LightSRCCtrl_cls::SetNonShadowLight(double t) {
    (void)t;
    GLDisableAllLight();
}

void LightSRCCtrl_cls::SetBasicLight(double t, int mode) {
    (void)t;
    (void)mode;
    GLDisableAllLight();
}

void LightSRCCtrl_cls::GLSetSingleDiffuse(int index, double t) {
    (void)index;
    (void)t;
    GLDisableAllLight();
}

void LightSRCCtrl_cls::GLDisableAllLight() {
    for (int i = 0; i < LIGHT_COUNT; ++i) glDisable(GL_LIGHT0 + i);
}

void LightSRCCtrl_cls::GLDraw(bool pick) { (void)pick; }
