// clsColorCurveGUI.cpp -- the "Color Curve Editor" tool dialog, its
// controller and the colour swatch that opens it.
#include "render/clsColorCurveGUI.h"

#include <wx/intl.h>
#include <wx/sizer.h>

#include "gui/clsInputItem.h"
#include "gui/clsMultiInputPanel.h"

ColorCurveCtrl_cls* ColorCurveBtn_cls::mspCColorCurveCtrlLinked = nullptr;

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
