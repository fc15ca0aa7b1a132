// clsColorCurveGUI.cpp -- the "Color Curve Editor" tool dialog, its
// controller and the colour swatch that opens it.
#include "render/clsColorCurveGUI.h"

#include <wx/dcclient.h>
#include <wx/intl.h>
#include <wx/sizer.h>

#include "gui/clsInputItem.h"
#include "gui/clsMultiInputPanel.h"
#include "render/clsColorCurve.h"

ColorCurveCtrl_cls* ColorCurveBtn_cls::mspCColorCurveCtrlLinked = nullptr;

ColorCurveBtn_cls::ColorCurveBtn_cls(wxWindow* parent, ColorCurve_cls* curve, bool interactive,
                                     bool mayToggle, bool plainButton)
    : wxPanel(parent, wxID_ANY, wxDefaultPosition, wxSize(60, 20), wxBORDER_NONE),
      mpCColorCurve(curve),
      mbInteractive(interactive),
      mbMayToggle(mayToggle),
      mbPlainButton(plainButton) {
    SetMinSize(wxSize(40, 20));
    Bind(wxEVT_PAINT, &ColorCurveBtn_cls::OnPaint, this);
    Bind(wxEVT_LEFT_DOWN, &ColorCurveBtn_cls::OnLeftDown, this);
}

void ColorCurveBtn_cls::OnPaint(wxPaintEvent& event) {
    (void)event;
    wxPaintDC dc(this);
    if (mpCColorCurve != nullptr) mpCColorCurve->DrawColorOnPaintDC(dc, this, false);
}

void ColorCurveBtn_cls::OnLeftDown(wxMouseEvent& event) {
    event.Skip();
    ColorCurveCtrl_cls* editor = mspCColorCurveCtrlLinked;
    if (!mbInteractive || editor == nullptr || mpCColorCurve == nullptr) return;
    editor->mpCColorCurveLinked = mpCColorCurve;
    editor->OpenWindow(wxGetTopLevelParent(this));
}

ColorCurveGUI_cls::ColorCurveGUI_cls(ColorCurveCtrl_cls* ctrl, wxWindow* parent)
    : wxDialogEXKey(parent, wxID_ANY, _("Color Curve Editor"), ctrl->GetWindowPos(),
                    ctrl->GetWindowSize(), wxNullBitmap,
                    wxCAPTION | wxSYSTEM_MENU | wxCLOSE_BOX, wxS("dialogBox")),
      mpCCtrl(ctrl),
      mStrNote(_("Color curve")) {
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    MultiInputPanel_cls::Initialize(&mpCMInputPanel, this);
    mpCMInputPanel->CombinePointer(TypeStaticText, &mStrNote, wxEmptyString, true);
    mpCMInputPanel->FinishSetting(sizer);
    SetSizerAndFit(sizer);
}

ColorCurveCtrl_cls::ColorCurveCtrl_cls(FrameMain_cls* frameMain) : mpCFrameMain(frameMain) {}

DialogControl_cls* ColorCurveCtrl_cls::InitGUI(wxWindow* parent) {
    mpCColorCurveGUI = new ColorCurveGUI_cls(this, parent);
    return SetPDialog(mpCColorCurveGUI);
}

void ColorCurveCtrl_cls::UpdateItems(bool flag) {
    (void)flag;
    ++mNumUpdateItems;
    if (mpCColorCurveGUI) mpCColorCurveGUI->mpCMInputPanel->UpdateValues(-3);
}
