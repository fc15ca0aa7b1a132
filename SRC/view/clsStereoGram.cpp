// clsStereoGram.cpp -- the stereo output settings and their dialog.
#include "view/clsStereoGram.h"

#include <GL/gl.h>

#include <wx/sizer.h>

#include "anim/clsParamGroup.h"
#include "app/clsFrameMain.h"
#include "gui/clsMultiInputPanel.h"
#include "view/clsFBO.h"
#include "view/clsMainGLCanvas.h"

MultiInputPanel_cls* StereoGramGUI_cls::mpCMInputPanel = nullptr;
StereoGram_cls* StereoGramGUI_cls::mspCParent = nullptr;

namespace {
const wxString kEyeDistance[1] = {"Distance of Eye"};
const wchar_t* const kSection = L"--StereoGram";
}  // namespace

StereoGramGUI_cls::StereoGramGUI_cls(StereoGram_cls* parent, wxWindow* window, wxPoint pos,
                                     wxSize size)
    : wxDialogEXKey(window, wxID_ANY, "Stereogram Config", pos, size, wxNullBitmap,
                    wxDEFAULT_DIALOG_STYLE, "dialogBox") {
    mspCParent = parent;
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    MultiInputPanel_cls::Initialize(&mpCMInputPanel, this);
    mpCMInputPanel->FinishSetting(sizer);
    SetSizerAndFit(sizer);
}

void StereoGramGUI_cls::HideAndShowItems() { ++mNumHideAndShow; }

StereoGram_cls::StereoGram_cls(FrameMain_cls* frameMain, wxString artId)
    : mpCFrameMain(frameMain), mArtID(artId) {
    mpCParamGroup = new ParamGroup_cls("Stereogram", 1, kEyeDistance, 0x406, true);
    mCConfList.Add(&mCStandIn, "StandInStereoGram=", "0");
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
    if (mpCStereoGramGUI != nullptr && StereoGramGUI_cls::mpCMInputPanel != nullptr)
        StereoGramGUI_cls::mpCMInputPanel->UpdateValues(-3);
}

bool StereoGram_cls::ReadStrLine(std::wistream& stream, const wxString& line) {
    if (line == kSection) {
        // The group's block follows its section line.
        wxString next;
        return ConfReadLine(stream, next) && mpCParamGroup->ReadStrLine(stream, next);
    }
    return mCConfList.ReadStrLineAll(line);
}

wxString StereoGram_cls::Serialize() const {
    return mCConfList.SerializeAll() + kSection + "\n" + mpCParamGroup->Serialize();
}

void StereoGram_cls::UpdateTLShown() { ++mNumUpdateTLShown; }

// ---------------------------------------------------------------- the views' paint

void StereoGram_cls::SetInfo(int width, int height, bool flag) {
    (void)flag;
    mWidth = width;
    mHeight = height;
}

void StereoGram_cls::ModifyByStereogram(PositionAndDirection_cls* camera, int eye) const {
    (void)camera;
    (void)eye;
}

void StereoGram_cls::DrawFocus(PositionAndDirection_cls camera, double t, double size) const {
    (void)camera;
    (void)t;
    (void)size;
}

void StereoGram_cls::PrepareStereogram(int i) {
    if (i < 0 || i > 1) return;
    if (mApCFBO[i] != nullptr)
        mApCFBO[i]->SetGeometryBuffer(mFBOSize, mFBOSize);
    else
        mApCFBO[i] = new FBO_cls(mFBOSize, mFBOSize);
}

void StereoGram_cls::ClearFBO() {
    for (FBO_cls* buffer : mApCFBO)
        if (buffer != nullptr && buffer->mbAllocated) buffer->ClearFBO();
}

void StereoGram_cls::DrawOnFBOBegin(int i) {
    glPushAttrib(0xFFFFF);
    if (i < 0 || i > 1 || mApCFBO[i] == nullptr) return;
    mApCFBO[i]->MakeFBO(false);
    mApCFBO[i]->Begin(false, false);
}

void StereoGram_cls::DrawOnFBOEnd(int i) {
    if (i >= 0 && i <= 1 && mApCFBO[i] != nullptr) FBO_cls::End();
    glPopAttrib();
}

void StereoGram_cls::ColorMaskBegin(int i) {
    (void)i;
    glColor4f(1.0f, 1.0f, 1.0f, 1.0f);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
}

void StereoGram_cls::ColorMaskEnd() { glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE); }

void StereoGram_cls::DrawFunctionOnScreen(MainGLCanvas_cls* view,
                                          void (MainGLCanvas_cls::*member)()) {
    if (view == nullptr || member == nullptr) return;
    GLboolean stereo = GL_FALSE;
    glGetBooleanv(GL_STEREO, &stereo);
    if (!stereo) {
        (view->*member)();
        return;
    }
    glDrawBuffer(GL_BACK_LEFT);
    (view->*member)();
    glDrawBuffer(GL_BACK_RIGHT);
    (view->*member)();
    glDrawBuffer(GL_BACK);
}

void StereoGram_cls::DrawOnScreen2D(bool warp, MainGLCanvas_cls* view) {
    GLboolean stereo = GL_FALSE;
    glGetBooleanv(GL_STEREO, &stereo);
    mbQuadBuffer = stereo != GL_FALSE;
    if (view == nullptr || mApCFBO[0] == nullptr || !mApCFBO[0]->mbAllocated) return;
    const int mode = warp ? 2 : (mbFishEye ? 1 : 0);
    auto draw = [&] { mApCFBO[0]->DrawOnScreen2DFit(view->mWidth, view->mHeight, mode, false); };
    if (!mbQuadBuffer) {
        draw();
        return;
    }
    glDrawBuffer(GL_BACK_LEFT);
    draw();
    glDrawBuffer(GL_BACK_RIGHT);
    draw();
    glDrawBuffer(GL_BACK);
}
