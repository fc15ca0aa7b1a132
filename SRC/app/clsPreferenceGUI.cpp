// clsPreferenceGUI.cpp -- the preferences window.
#include "app/clsPreferenceGUI.h"

#include "app/clsFrameMain.h"
#include "data/clsParticleDataSeqCtrl.h"
#include "render/clsImageIO.h"

#include <wx/artprov.h>
#include <wx/intl.h>
#include <wx/notebook.h>
#include <wx/sizer.h>

#include "app/clsPreference.h"
#include "app/clsShortcut.h"
#include "gui/clsButtonEX.h"
#include "gui/clsInputItem.h"
#include "gui/clsMultiInputPanel.h"

namespace
{

// Used in the constructor's base initializer, before mpCPreference is set, so it takes the pointer
// as an argument. A null object or an empty art id gives wxNullBitmap, and the frame is then built
// without an icon.
wxBitmap PreferenceIcon(const Preference_cls* preference)
{
    if (preference == nullptr || preference->GetArtId().empty())
        return wxNullBitmap;
    return wxArtProvider::GetBitmap(preference->GetArtId(), wxS("wxART_OTHER_C"));
}

} // namespace

const wxColour& PreferenceGUI_cls::EmulationTint()
{
    // Built on the first call and kept until the program ends, so callers may hold the returned
    // reference.
    static const wxColour tint(216, 191, 191, 255);
    return tint;
}

// The style has no resize border, so the user cannot change the size that the sizer computes
// below. mTemplateIndex starts at 0, the first entry of the template list, and must be set before
// the mouse form binds its address.
PreferenceGUI_cls::PreferenceGUI_cls(Preference_cls* preference, wxWindow* parent)
    : wxFrameEX_cls(parent, -1, _("Preference"), wxDefaultPosition, wxDefaultSize,
                    PreferenceIcon(preference), wxCAPTION | wxSYSTEM_MENU | wxCLOSE_BOX,
                    wxS("frameEX")),
      mpCPreference(preference), mpNotebook(nullptr), mpCListShortcut(nullptr), mpCMouse(nullptr),
      mpCPerformance(nullptr), mTemplateIndex(0)
{
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    mpNotebook = new wxNotebook(this, ID_NOTEBOOK, wxDefaultPosition, wxDefaultSize, 0);

    // The mouse form is built first because the shortcut list further down takes its initial size
    // from this form's best size. The order of the AddPage calls is the order of the tabs.
    SetMNumMouseParam();
    mpNotebook->AddPage(mpCMouse, _("Mouse"), false);
    SetMNumMemParam();
    mpNotebook->AddPage(mpCPerformance, _("Performance"), false);

    mpCListShortcut = new wxListCtrlEX(mpNotebook, -1, wxDefaultPosition, mpCMouse->GetBestSize(),
                                       wxLC_REPORT | wxSUNKEN_BORDER);
    // The list is filled once, here. Without a shortcut table the page is still added, but stays
    // empty.
    if (mpCPreference != nullptr && mpCPreference->GetPShortcut() != nullptr)
        mpCPreference->GetPShortcut()->SetList(mpCListShortcut);
    mpNotebook->AddPage(mpCListShortcut, _("Shortcut"), false);

    sizer->Add(mpNotebook, 0, wxEXPAND, 0);
    SetSizerAndFit(sizer);
}

PreferenceGUI_cls::~PreferenceGUI_cls()
{
    // The frame never runs a modal state of its own, so there is nothing to
    // end here; the preferences object deletes the window.
}

// Rows are addressed later by position, so the order of the Combine calls must agree with the ROW_
// constants in the header. Six actions of five rows take rows 0 to 29, which puts the emulation
// list at 30, the invert group at 31 to 33 and the template list at 34. Adding or moving a row
// means changing those constants too.
void PreferenceGUI_cls::SetMNumMouseParam()
{
    MultiInputPanel_cls::Initialize(&mpCMouse, mpNotebook);
    mpCMouse->mLabelWidth = 100;
    mpCMouse->mCtrlWidth = -1;
    mpCMouse->mListWidth = 130;

    const wxString buttons[4] = {_("Left Mouse BTN"), _("Middle Mouse BTN"), _("Right Mouse BTN"),
                                 _("Not Assigned")};
    struct Action_str {
        wxString label;
        ConfItemUINT_cls* button;
        ConfItemBOOLARRAY_cls* mod;
    };
    // The form keeps addresses of members reached through this reference, not copies, so an edit
    // lands directly in the preferences object.
    Preference_cls& p = *mpCPreference;
    // The array size ties the table to MOUSE_ACTION_COUNT, which SetColoring also loops over.
    const Action_str actions[MOUSE_ACTION_COUNT] = {
        {_("Gyration"), &p.mCGyration, &p.mCGyrationMod},
        {_("Zoom"), &p.mCZoom, &p.mCZoomMod},
        {_("Move Center"), &p.mCMoveCenter, &p.mCMoveCenterMod},
        {_("Move Item"), &p.mCMoveItem, &p.mCMoveItemMod},
        {_("Menu"), &p.mCMenu, &p.mCMenuMod},
        {_("Item Selection"), &p.mCHitTest, &p.mCHitTestMod},
    };
    for (const Action_str& action : actions) {
        // Number of rows that belong to the group: the button list and the three check boxes.
        int count = 4;
        mpCMouse->CombinePointer(TypeBoxSizer, &count, action.label, true);
        // The list row writes an int; the unsigned value has the same size.
        mpCMouse->CombinePointerList(TypeList, &action.button->mValue, 4, buttons, wxString(), true);
        // The order Shift, Ctrl, Alt in mod->mValue is the same as in the emulation list below.
        // SetColoring relies on this when it compares the list index with the box number.
        mpCMouse->CombinePointer(TypeBool, &action.mod->mValue[0], wxS("Shift"), true);
        mpCMouse->CombinePointer(TypeBool, &action.mod->mValue[1], wxS("Ctrl"), true);
        mpCMouse->CombinePointer(TypeBool, &action.mod->mValue[2], wxS("Alt"), true);
    }

    const wxString emulate[4] = {_("Left BTN + Shift"), _("Left BTN + Ctrl"), _("Left BTN + Alt"),
                                 _("Not Assigned")};
    mpCMouse->CombinePointerList(TypeList, &p.mCMButtonEmulate.mValue, 4, emulate,
                                 _("MButton Emulate"), true);
    // The two check boxes that follow, zoom and gyration, belong to this group.
    int invertCount = 2;
    mpCMouse->CombinePointer(TypeBoxSizer, &invertCount, _("Invert"), true);
    mpCMouse->CombinePointer(TypeBool, &p.mCZoomInvert.mValue, _("Zoom"), true);
    mpCMouse->CombinePointer(TypeBool, &p.mCGyrationInvert.mValue, _("Gyration"), true);
    const wxString templates[2] = {_("Defalut"), _("Blender Like")};
    mpCMouse->CombinePointerList(TypeList, &mTemplateIndex, 2, templates, _("Template"), true);

    mpCMouse->FinishSetting(nullptr);

    // Combo box events travel up from the form to this frame, so the handlers can be bound here.
    // The item id limits each handler to its own row; selections in the button lists of the
    // actions reach neither.
    Bind(wxEVT_COMMAND_COMBOBOX_SELECTED, &PreferenceGUI_cls::OnTemplate, this,
         mpCMouse->GetItemId(ROW_TEMPLATE));
    Bind(wxEVT_COMMAND_COMBOBOX_SELECTED, &PreferenceGUI_cls::OnEmulateMiddleButton, this,
         mpCMouse->GetItemId(ROW_EMULATE));
}

void PreferenceGUI_cls::SetMNumMemParam()
{
    MultiInputPanel_cls::Initialize(&mpCPerformance, mpNotebook);
    mpCPerformance->mLabelWidth = 140;
    mpCPerformance->mCtrlWidth = -1;
    Preference_cls& p = *mpCPreference;

    int memoryCount = 2;
    mpCPerformance->CombinePointer(TypeBoxSizer, &memoryCount, _("Memory Limit(MB)"), true);
    // The data controller's budget and use; without one (a window without a
    // controller) values of this window's own.
    FrameMain_cls* frame = p.GetPFrameMain();
    // The choice is made once, while the form is built. The rows then hold addresses inside the
    // controller, so it must live as long as this form does.
    PDataSeqCtrl_cls* data = frame != nullptr ? frame->GetPCDataSeqCtrl() : nullptr;
    int* critical = data != nullptr ? &data->mMemoryLimitMB : &mMemoryCriticalMB;
    int* used = data != nullptr ? &data->mUsedMemoryMB : &mMemoryUsedMB;
    mpCPerformance->CombinePointer(TypeInt, critical, wxS("Critical"), true);
    mpCPerformance->CombinePointer(TypeInt, used, wxS("NowUsed"), false);
    mpCPerformance->CombinePointer(TypeIntSpin, &p.mCIOThread.mValue, _("Thread (Data I/O)"), true);
    mpCPerformance->SetRange(-1, Preference_cls::IO_THREAD_MIN, Preference_cls::IO_THREAD_MAX, 1);
    // JPEG quality and the image thread switch belong to the global GCImgIO, not to the
    // preferences object, so an edit here takes effect on that shared object.
    mpCPerformance->CombinePointer(TypeIntSpin, &GCImgIO.mCJpegQuality.mValue, _("JPEG Quality"), true);
    const wxString onOff[2] = {wxS("off"), wxS("on")};
    mpCPerformance->CombinePointerList(TypeList, &GCImgIO.mCMultiThread.mValue, 2, onOff,
                                       _("Thread (Image I/O)"), true);
    const wxString sorts[4] = {_("Precise"), _("Approximate 10"), _("Approximate 100"),
                               _("Approximate 1000")};
    // The position of a text in the array is the number stored, so a new algorithm belongs at the
    // end or the existing values change their meaning.
    mpCPerformance->CombinePointerList(TypeList, &p.mCSortType.mValue, 4, sorts,
                                       _("Z-Sort Algorithm"), true);
    const wxString fbo[3] = {_("Direct Drawing"), _("Use 16bit FBO as buffers"),
                             _("Use 8bit FBO as buffers")};
    mpCPerformance->CombinePointerList(TypeList, &p.mCUseFBO.mValue, 3, fbo, wxS("FBO"), true);
    const wxString quad[2] = {_("Use Quad Buffer if able"), _("Do not use Quad Buffer")};
    mpCPerformance->CombinePointerList(TypeList, &p.mCUseQuadBuffer.mValue, 2, quad,
                                       _("Quad Buffer Stereo"), true);

    mpCPerformance->FinishSetting(nullptr);
}

void PreferenceGUI_cls::SetColoring()
{
    if (mpCMouse == nullptr)
        return;
    // The emulation index is 0 for Shift, 1 for Ctrl, 2 for Alt and 3 for "Not Assigned". As k
    // stops at 2, an index of 3 matches no box and every tint is removed.
    const uint32_t e = mpCPreference->mCMButtonEmulate.mValue;
    for (int action = 0; action < MOUSE_ACTION_COUNT; ++action) {
        for (int k = 0; k < 3; ++k) {
            // The 2 skips the group row and the button list. For action 2 and k = 1 the row is 0 +
            // 10 + 2 + 1 = 13, the Ctrl box of "Move Center".
            const int row = ROW_MOUSE_FIRST_ACTION + action * ROWS_PER_ACTION + 2 + k;
            wxWindow* box = mpCMouse->GetPCwxWindow(row);
            if (box == nullptr)
                continue;
            // wxNullColour gives the box its default background back, which clears a tint left
            // from an earlier choice.
            box->SetBackgroundColour(static_cast<uint32_t>(k) == e ? EmulationTint() : wxNullColour);
            box->Refresh(true);
        }
    }
}

void PreferenceGUI_cls::OnTemplate(wxCommandEvent& /*event*/)
{
    // The choice is read from the bound mTemplateIndex, not from the event. The values must change
    // before UpdateValues, which brings them into the form's controls.
    mpCPreference->SetToDefaultMouse(mTemplateIndex);
    mpCMouse->UpdateValues(-3);
    // The template also resets the emulation modifier.
    SetColoring();
}

void PreferenceGUI_cls::OnEmulateMiddleButton(wxCommandEvent& event)
{
    // The template also resets the emulation modifier.
    SetColoring();
}
