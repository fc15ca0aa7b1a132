// clsColorCurveTemplate.cpp -- the colour-curve editor's template panel.
#include "render/clsColorCurveTemplate.h"

#include <wx/intl.h>
#include <wx/sizer.h>
#include <wx/stattext.h>

#include "anim/clsParameters.h"
#include "gui/clsBitmapPanel.h"
#include "gui/clsFontProvider.h"
#include "gui/clsMultiInputPanel.h"
#include "render/clsColorCurve.h"
#include "render/clsColorCurveGUI.h"

namespace {

// Nine built-in curves are laid out as a three by three grid of named previews that can be folded
// away. The constructor builds one curve and one preview button per entry of a static key table,
// with the same index linking table entry, curve, button and label. A click arrives as a button
// event, is matched to its index by window id, and goes through the dialog's controller, which
// copies the keys into the curve being edited. Folding hides the previews and refits the dialog
// around the rest.
struct Template_str {
    const char* mName;
    int mKeyCount;
    double mKeys[7][5];  // position, R, G, B, A
};

// The position in this list fixes the grid cell. Key positions rise from 0 to 1, and mKeyCount
// must equal the rows filled in, since the unused rows of the seven are zeros. A missing entry
// would compile but leave a null name.
const Template_str kTemplates[ColorCurveTemplate_cls::kTemplateCount] = {
    {"Red Yellow", 2, {{0, 1, 0, 0, 1}, {1, 1, 1, 0, 1}}},
    {"Green Red", 2, {{0, 0, 1, 0, 1}, {1, 1, 0, 0, 1}}},
    {"Black White", 2, {{0, 0, 0, 0, 1}, {1, 1, 1, 1, 1}}},
    {"Cold Color", 2, {{0, 0, 0, 1, 1}, {1, 0, 1, 1, 1}}},
    {"Moderate Gray", 2, {{0, 0.5, 0.5, 0.5, 1}, {1, 0.75, 0.75, 0.75, 1}}},
    {"Spectrum",
     7,
     {{0, 0.03, 0, 0.07, 1},
      {0.167, 0.32, 0, 0.77, 1},
      {0.333, 0, 0.31, 0.59, 1},
      {0.5, 0, 0.78, 0, 1},
      {0.666, 0.82, 0.56, 0, 1},
      {0.833, 0.84, 0, 0, 1},
      {1, 0.26, 0, 0, 1}}},
    {"SpectrumRGB",
     5,
     {{0, 1, 0, 0, 1}, {0.25, 0.5, 0, 0.5, 1}, {0.5, 0, 0, 1, 1}, {0.75, 0, 0.5, 0.5, 1}, {1, 0, 1, 0, 1}}},
    {"Incandescent",
     5,
     {{0, 0, 0, 0, 1},
      {0.594, 0.73, 0, 0, 1},
      {0.809, 1, 0.55, 0.2, 1},
      {0.9, 0.97, 0.94, 0.07, 1},
      {1, 0.97, 0.97, 0.83, 1}}},
    {"ColdSteel", 3, {{0, 1, 1, 1, 1}, {0.645, 0.05, 0.02, 0.14, 1}, {1, 0.36, 0.73, 0.76, 1}}},
};

}  // namespace

wxBEGIN_EVENT_TABLE(ColorCurveTemplate_cls, wxPanel)
    EVT_SIZE(ColorCurveTemplate_cls::OnSize)
wxEND_EVENT_TABLE()

ColorCurveTemplate_cls::ColorCurveTemplate_cls(ColorCurveGUI_cls* dialog, wxWindow* parent, int id)
    : wxPanel(parent, id, wxDefaultPosition, wxDefaultSize, wxTAB_TRAVERSAL),
      mpCColorCurveGUI(dialog),
      mApCTemplateName{},
      mpCFoldIcon(nullptr),
      mApCTemplateBtn{},
      mApCTemplateCurve{} {
    // Set before the children exist, because wx windows take over the parent's font when they are
    // created.
    if (wxFont* font = FontProvider_cls::GetFont(0)) SetFont(*font);
    // The built-in keys are no user change: no undo steps.
    ParamCommandsOff_cls off;
    for (int i = 0; i < kTemplateCount; ++i) {
        const Template_str& t = kTemplates[i];
        mApCTemplateCurve[i] = new ColorCurve_cls("", t.mName, "1 0.8 0.6 1", t.mKeyCount, t.mKeys);
        mApCTemplateCurve[i]->mCUseColorCurve.mValue = true;
        // Not interactive but in button mode, so a left click posts an event with this preview's
        // id instead of opening the colour dialog.
        mApCTemplateBtn[i] = new ColorCurveBtn_cls(this, mApCTemplateCurve[i], false, true, true);
        ConnectButton(this, mApCTemplateBtn[i], &ColorCurveTemplate_cls::OnButtonTemplate);
    }

    mpCFoldIcon = new BitmapPanel_cls(this, wxID_ANY, wxDefaultPosition, wxSize(14, -1));
    mpCFoldIcon->AddBitmapStr("wxART_OPEN_FOLDER");
    mpCFoldIcon->AddBitmapStr("wxART_CLOSE_FOLDER");
    mpCFoldIcon->SetBitmapStrDisable("wxART_CLOSE_FOLDER");
    mpCFoldIcon->SetAspect(wxVERTICAL, 1.0f);
    mpCFoldIcon->SetBoarder(2, 2);
    Bind(wxEVT_LEFT_UP, &ColorCurveTemplate_cls::OnMouseL, this, mpCFoldIcon->GetId());

    auto* title = new wxStaticText(this, wxID_ANY, _("Color Curve Template"), wxDefaultPosition,
                                   wxDefaultSize, wxALIGN_CENTRE_HORIZONTAL);
    auto* header = new wxBoxSizer(wxHORIZONTAL);
    header->Add(mpCFoldIcon, 0, wxEXPAND);
    header->Add(title, 0, wxEXPAND);

    auto* sizer = new wxBoxSizer(wxVERTICAL);
    sizer->Add(header, 0, wxEXPAND);
    for (int row = 0; row < 3; ++row) {
        auto* line = new wxBoxSizer(wxHORIZONTAL);
        for (int column = 0; column < 3; ++column) {
            // Row 1, column 2 gives index 5, "Spectrum". The two loop limits multiply to
            // kTemplateCount, so changing that count means changing the grid too.
            const int i = 3 * row + column;
            mApCTemplateName[i] = new wxStaticText(this, wxID_ANY, kTemplates[i].mName, wxDefaultPosition,
                                                   wxDefaultSize, wxALIGN_CENTRE_HORIZONTAL);
            line->Add(mApCTemplateName[i], 2, wxEXPAND);
            line->Add(mApCTemplateBtn[i], 3, wxEXPAND);
        }
        sizer->Add(line, 0, wxEXPAND);
    }
    SetSizer(sizer);
    Layout();
}

ColorCurveTemplate_cls::~ColorCurveTemplate_cls() {
    // The previews are still alive here, as the base class destroys child windows later. Each
    // curve's destructor unlinks it from its preview first.
    for (ColorCurve_cls* curve : mApCTemplateCurve) delete curve;
}

void ColorCurveTemplate_cls::OnButtonTemplate(wxCommandEvent& event) {
    for (int i = 0; i < kTemplateCount; ++i) {
        if (event.GetId() != mApCTemplateBtn[i]->GetId()) continue;
        if (mpCColorCurveGUI == nullptr) return;
        // True keeps the target's own settings, so only keys are copied; without a linked curve
        // nothing happens.
        mpCColorCurveGUI->mpCCtrl->CopyColorFromP(mApCTemplateCurve[i], true);
        mpCColorCurveGUI->mpCMInputScale->UpdateValues(-3);
        return;
    }
}

void ColorCurveTemplate_cls::OnMouseL(wxMouseEvent& event) {
    (void)event;
    wxWindow* dialog = GetParent();
    dialog->Freeze();
    const bool show = mpCFoldIcon->GetStatus() != 1;
    for (int i = 0; i < kTemplateCount; ++i) {
        mApCTemplateBtn[i]->Show(show);
        mApCTemplateName[i]->Show(show);
    }
    // The width is saved before Fit, which would otherwise shrink the dialog to its narrowest
    // layout. Sizers skip hidden windows, so only the height follows the fold.
    const int width = dialog->GetSize().x;
    InvalidateBestSize();
    dialog->Fit();
    dialog->SetSize(width, dialog->GetSize().y);
    dialog->Thaw();
}

void ColorCurveTemplate_cls::OnSize(wxSizeEvent& event) {
    // A size event may come before the constructor has finished. The icon is created after all the
    // previews, so a non-null icon means every preview pointer is valid.
    if (mpCFoldIcon != nullptr && mpCFoldIcon->GetStatus() != 1)
        for (ColorCurveBtn_cls* preview : mApCTemplateBtn) preview->Refresh(false);
    event.Skip();
}
