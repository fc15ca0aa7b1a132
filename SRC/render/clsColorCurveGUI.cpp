// clsColorCurveGUI.cpp -- the colour swatch with the colour clipboard, and the
// colour-curve editor with its controller and ruler.
#include "render/clsColorCurveGUI.h"

#include <algorithm>
#include <sstream>
#include <vector>

#include <wx/clipbrd.h>
#include <wx/dataobj.h>
#include <wx/dcclient.h>
#include <wx/intl.h>
#include <wx/menu.h>
#include <wx/sizer.h>

#include "CONFITEM/clsConfItem.h"
#include "CONFITEM/clsConfItemList.h"
#include "anim/clsGraphPanel.h"
#include "anim/clsParamGroup.h"
#include "anim/clsParameters.h"
#include "app/clsCommandIds.h"
#include "app/clsCommandSetValue.h"
#include "app/clsFrameMain.h"
#include "app/clsUndoManager.h"
#include "gui/clsButtonEX.h"
#include "gui/clsClipboardText.h"
#include "gui/clsFileDialogEX.h"
#include "gui/clsFontProvider.h"
#include "gui/clsHookCtrl.h"
#include "gui/clsInputItem.h"
#include "gui/clsMultiInputPanel.h"
#include "render/clsColorCurve.h"
#include "render/clsColorCurveTemplate.h"

// Turns clicks on colour swatches into edits of a constant colour or of a key-framed curve in one
// shared editor. A swatch click either records a new constant colour on the undo list or hands its
// curve to the controller held in this pointer, which rebinds the editor's rows, graph and ruler
// to it. Swatches, controller and editor keep plain pointers to a curve they do not own, so a
// curve that is going away has to pass through DetachCurveEverywhere first. The pointer may be
// null, and each use tests it.
ColorCurveCtrl_cls* ColorCurveBtn_cls::mspCColorCurveCtrlLinked = nullptr;

namespace {

// Every swatch alive, so that a deleted curve can unlink itself.
std::vector<ColorCurveBtn_cls*>& Swatches() {
    // Being local to the function, the list is built on first use, so a swatch created early in
    // start-up already finds it. It has no lock and belongs to the GUI thread.
    static std::vector<ColorCurveBtn_cls*> sVpCSwatches;
    return sVpCSwatches;
}

// The channel of each value row, handed to the value hook.
int sAChannel[4] = {0, 1, 2, 3};

// The index is the component number in the group, and these texts also name the components of the
// temporary group in PasteColorText, so the order has to stay R, G, B, A.
const wxString kChannelIds[4] = {"R", "G", "B", "A"};

}  // namespace

// ============================================================== swatch

wxBEGIN_EVENT_TABLE(ColorCurveBtn_cls, wxPanel)
    EVT_LEFT_DOWN(ColorCurveBtn_cls::OnMouse)
    EVT_RIGHT_DOWN(ColorCurveBtn_cls::OnBtnRight)
    EVT_PAINT(ColorCurveBtn_cls::OnPaint)
    EVT_MENU(ColorCurveBtn_cls::ID_COPY_COLOR, ColorCurveBtn_cls::OnCopyColor)
    EVT_MENU(ColorCurveBtn_cls::ID_PASTE_COLOR, ColorCurveBtn_cls::OnPasteColor)
wxEND_EVENT_TABLE()

ColorCurveBtn_cls::ColorCurveBtn_cls(wxWindow* parent, ColorCurve_cls* curve, bool interactive,
                                     bool toggle, bool buttonMode)
    : wxPanel(parent, wxID_ANY, wxDefaultPosition, wxSize(-1, 20), wxTAB_TRAVERSAL | wxNO_BORDER),
      mpCColorCurve(curve),
      mbInteractive(interactive),
      mbToggle(toggle),
      mbButtonMode(buttonMode),
      mpCMenu(new wxMenu) {
    // Tells the toolkit not to erase the background before a paint, which would show as flicker.
    SetBackgroundStyle(wxBG_STYLE_PAINT);
    mpCMenu->Append(ID_COPY_COLOR, _("Copy Color"), wxEmptyString);
    mpCMenu->Append(ID_PASTE_COLOR, _("Paste Color"), wxEmptyString);
    // Paired with the erase in the destructor; DetachCurveEverywhere reaches only swatches that
    // are in this list.
    Swatches().push_back(this);
}

// Takes the swatch off the list first; an entry left behind would make DetachCurveEverywhere write
// through a dead pointer.
ColorCurveBtn_cls::~ColorCurveBtn_cls() {
    std::vector<ColorCurveBtn_cls*>& swatches = Swatches();
    swatches.erase(std::remove(swatches.begin(), swatches.end(), this), swatches.end());
    // PopupMenu does not take the menu over, so the swatch deletes it itself.
    delete mpCMenu;
}

// Several swatches may show one curve, for example one in a panel and the one in the editor, so
// the whole list is walked. The controller comes last: its DetachLink binds the editor's rows to
// dummies, so that no row keeps an address inside the curve's settings. A null curve returns at
// once, since it would otherwise match every swatch that is already unlinked.
void ColorCurveBtn_cls::DetachCurveEverywhere(ColorCurve_cls* curve) {
    if (curve == nullptr) return;
    for (ColorCurveBtn_cls* swatch : Swatches()) {
        if (swatch->mpCColorCurve != curve) continue;
        swatch->mpCColorCurve = nullptr;
        // The pointer is cleared in any case, but a window already being destroyed is not asked to
        // repaint.
        if (!swatch->IsBeingDeleted()) swatch->Refresh(false);
    }
    if (mspCColorCurveCtrlLinked != nullptr) mspCColorCurveCtrlLinked->DetachLink(curve);
}

void ColorCurveBtn_cls::OnPaint(wxPaintEvent& event) {
    // Has to be created even with no curve to draw: on Windows it is what marks the area as
    // painted, and without it the paint events would keep coming.
    wxPaintDC dc(this);
    if (mpCColorCurve != nullptr) {
        // The view range is stored in the curve, not in the swatch, and swatches with different
        // ranges can share a curve. Each paint therefore sets its own range, draws, and puts 0..1
        // back; otherwise the editor's -0.05..1.05 would leak into the next drawing of the same
        // curve.
        mpCColorCurve->SetXViewRange(mXViewMin, mXViewMax);
        // The icon marks the switch area, so it needs both flags. The editor's own swatch is made
        // with interactive false and toggle true and so shows none.
        mpCColorCurve->DrawColorOnPaintDC(dc, this, mbInteractive && mbToggle);
        mpCColorCurve->SetXViewRange(0.0f, 1.0f);
    }
    event.Skip();
}

// In button mode the parent gets a button event and nothing else happens. Otherwise a click left
// of kToggleWidth flips the switch: turning the curve off ends there, turning it on runs on to the
// end and opens the editor. A click further right opens the colour dialog when the curve is off
// and the editor when it is on.
void ColorCurveBtn_cls::OnMouse(wxMouseEvent& event) {
    if (mbButtonMode) {
        SendButtonEvent(GetParent(), GetId());
        return;
    }
    ColorCurve_cls* curve = mpCColorCurve;
    if (curve == nullptr || !mbInteractive) return;
    if (mbToggle && event.GetX() < kToggleWidth) {
        // The switch itself records no undo step.
        curve->mCUseColorCurve.mValue = !curve->mCUseColorCurve.mValue;
        Refresh(false);
        // Sent after the flip, so a parent that reads the switch in its handler sees the new
        // state.
        SendMouseEvent(GetParent(), event);
        if (!curve->mCUseColorCurve.mValue) return;
    } else if (!curve->mCUseColorCurve.mValue) {
        if (GpCClrDialog != nullptr) {
            GpCClrDialog->SetColourFloat(curve->mCConstantColor.mValue);
            if (GpCClrDialog->ShowModal() == wxID_OK) {
                const float* rgb = GpCClrDialog->GetPColorFloat();
                // The dialog's colour is read as three components, so the fourth is filled with 1
                // to give SetConstantColorCommand the four floats it copies.
                const float rgba[4] = {rgb[0], rgb[1], rgb[2], 1.0f};
                SetConstantColorCommand(rgba);
            }
        }
        // The parent is told whether the dialog was confirmed or cancelled.
        SendMouseEvent(GetParent(), event);
        return;
    }
    // The curve is linked before the editor is asked to open, so that it comes up showing this
    // curve and not the one linked before.
    if (mspCColorCurveCtrlLinked != nullptr) mspCColorCurveCtrlLinked->LinkColorCurve(curve);
    SendMenuEventToTop(this, ID_OPEN_COLOR_CURVE);
}

void ColorCurveBtn_cls::OnBtnRight(wxMouseEvent& event) { PopupMenu(mpCMenu, event.GetPosition()); }

// Gives one of the two forms PasteColorText tells apart by their first characters. Only the keys
// or the constant colour are copied; scaling, wrapping and depend type are not part of the text.
// With no curve the result is empty, and OnCopyColor then leaves the clipboard as it was.
wxString ColorCurveBtn_cls::GetColorText() const {
    if (mpCColorCurve == nullptr) return wxString();
    if (mpCColorCurve->mCUseColorCurve.mValue) return mpCColorCurve->mpCParamGroup->Serialize();
    return "COLOR=" + mpCColorCurve->mCConstantColor.GetItemStr() + "\n";
}

// The caller must have checked that a curve is linked, and rgba must hold four floats. The colour
// is not written here: the new and the old value are pushed as a pair of commands, and ExecCurrent
// applies the new one, so the first change takes the same way as a later redo.
void ColorCurveBtn_cls::SetConstantColorCommand(const float* rgba) {
    ConfItemFLOATARRAY_cls* item = &mpCColorCurve->mCConstantColor;
    float now[4];
    float next[4];
    std::copy(item->mValue, item->mValue + 4, now);
    std::copy(rgba, rgba + 4, next);
    GCUndoList.PushNewCommand(new CommandSetColor_cls(item, next, 3),
                              new CommandSetColor_cls(item, now, 3));
    GCUndoList.ExecCurrent();
}

// The prefix alone decides what is pasted; text with neither prefix only causes a repaint and
// returns false. The on/off switch is not touched: a "COLOR=" text pasted while the curve is on
// changes the constant colour, which shows once the curve is switched off.
bool ColorCurveBtn_cls::PasteColorText(const wxString& text) {
    ColorCurve_cls* curve = mpCColorCurve;
    bool changed = false;
    if (curve != nullptr && text.StartsWith("COLOR=")) {
        // Parsed into a temporary item, because SetConstantColorCommand takes the old colour from
        // the curve's item. Reading straight into that item would make the undo step store the new
        // colour as the old one.
        ConfItemFLOATARRAY_cls color("COLOR=", "0.5 0.5 0.5 1");
        color.ReadStrLine(text);
        SetConstantColorCommand(color.mValue);
        changed = true;
    } else if (curve != nullptr && text.StartsWith("-ParamGroup=")) {
        ParamGroup_cls* own = curve->mpCParamGroup;
        // Read into a copy of the curve's keys, so that what the text does
        // not name stays as it is and a malformed text changes nothing.
        ParamGroup_cls pasted(own->GetName(), own->GetDimension(), kChannelIds, 0x3023, true);
        {
            // Holds only for this block: filling the temporary group is no edit by the user, while
            // the copy back into the curve's group runs outside it and can be recorded.
            ParamCommandsOff_cls off;
            pasted.CopyFromP(own);
        }
        std::wistringstream stream(text.ToStdWstring());
        wxString first;
        // The text's own first line names the group it was copied from. It is read off the stream
        // and a fixed line is handed to ReadStrLine instead, so that keys from one curve can go
        // into a curve whose group has another name; the group then goes on reading at the second
        // line.
        ConfReadLine(stream, first);
        BlockCheck_str check;
        pasted.ReadStrLine(stream, "-ParamGroup=ANY", &check);
        if (!check.mbMalformed) {
            // The first point at which the curve's own keys change; everything before worked on
            // the copy.
            own->CopyFromP(&pasted);
            changed = true;
        }
    }
    Refresh(false);
    return changed;
}

void ColorCurveBtn_cls::OnCopyColor(wxCommandEvent& event) {
    (void)event;
    const wxString text = GetColorText();
    // Empty text is tested first, so the clipboard is not opened for nothing and no Close is owed
    // on this return.
    if (text.empty() || !wxTheClipboard->Open()) return;
    // The clipboard takes ownership of the data object, so it must not be deleted here.
    wxTheClipboard->SetData(new wxTextDataObject(text));
    wxTheClipboard->Close();
}

void ColorCurveBtn_cls::OnPasteColor(wxCommandEvent& event) {
    (void)event;
    if (mpCColorCurve == nullptr) return;
    wxString text;
    ClipboardText_cls::GetText(text);
    PasteColorText(text);
}

// ============================================================== controller

ColorCurveCtrl_cls::ColorCurveCtrl_cls(FrameMain_cls* frameMain) : mpCFrameMain(frameMain) {
    // Without a frame no editor is built. LinkColorCurve then only remembers the curve, and a
    // later InitGUI shows it.
    if (frameMain != nullptr) InitGUI(frameMain);
}

ColorCurveCtrl_cls::~ColorCurveCtrl_cls() {
    // Cleared only if it points to this controller, so that destroying one does not unhook another
    // that has been registered since.
    if (ColorCurveBtn_cls::mspCColorCurveCtrlLinked == this)
        ColorCurveBtn_cls::mspCColorCurveCtrlLinked = nullptr;
    // The editor finds its curve through this pointer, so it is cleared before the editor is
    // deleted; anything the editor runs while closing then sees no curve. If no editor was built,
    // the delete below does nothing.
    mpCColorCurveLinked = nullptr;
    delete mpCColorCurveGUI.get();
}

// Builds the editor once; later calls ignore the parent and return the same dialog.
DialogControl_cls* ColorCurveCtrl_cls::InitGUI(wxWindow* parent) {
    if (!mpCColorCurveGUI) {
        mpCColorCurveGUI = new ColorCurveGUI_cls(this, parent);
        // A curve linked before the editor existed.
        if (mpCColorCurveLinked != nullptr) mpCColorCurveGUI->RecconectColor(mpCColorCurveLinked);
    }
    return SetPDialog(mpCColorCurveGUI.get());
}

void ColorCurveCtrl_cls::UpdateItems(bool flag) {
    (void)flag;
    if (mpCColorCurveGUI) mpCColorCurveGUI->RefreshFromCursor(true);
}

// Null is allowed and means unlink. The pointer has to be stored before RecconectColor runs,
// because RefreshFromCursor and GetContolMode read the curve back through the controller and not
// from the argument; in the other order they would show the previous curve's values.
void ColorCurveCtrl_cls::LinkColorCurve(ColorCurve_cls* curve) {
    mpCColorCurveLinked = curve;
    if (mpCColorCurveGUI) mpCColorCurveGUI->RecconectColor(curve);
}

void ColorCurveCtrl_cls::DetachLink(ColorCurve_cls* curve) {
    // Only the curve being shown is unlinked; when some other curve goes away the editor stays as
    // it is.
    if (curve != nullptr && curve == mpCColorCurveLinked) LinkColorCurve(nullptr);
}

void ColorCurveCtrl_cls::SetControlMode(int channel) {
    if (mpCColorCurveLinked != nullptr) mpCColorCurveLinked->mpCParamGroup->mSelectedComponent = channel;
}

void ColorCurveCtrl_cls::CopyColorFromP(ColorCurve_cls* source, bool keepSettings) {
    if (mpCColorCurveLinked != nullptr) mpCColorCurveLinked->CopyColorFromP(source, keepSettings);
}

// ============================================================== ruler

wxBEGIN_EVENT_TABLE(ColorCurveTics_cls, wxPanel)
    EVT_PAINT(ColorCurveTics_cls::OnPaint)
wxEND_EVENT_TABLE()

ColorCurveTics_cls::ColorCurveTics_cls(wxWindow* parent, ColorCurveGUI_cls* dialog)
    : wxPanel(parent, wxID_ANY, wxDefaultPosition, wxSize(-1, 16), wxTAB_TRAVERSAL | wxNO_BORDER),
      mpCColorCurveGUI(dialog) {
    SetBackgroundStyle(wxBG_STYLE_PAINT);
}

void ColorCurveTics_cls::OnPaint(wxPaintEvent& event) {
    wxPaintDC dc(this);
    ColorCurve_cls* curve = mpCColorCurveGUI != nullptr ? mpCColorCurveGUI->GetPCLinked() : nullptr;
    if (curve != nullptr) {
        // Size and scaling are read afresh at every paint, so after a resize or a change of min or
        // max a plain Refresh brings the ruler up to date.
        SetParameter(GetClientSize(), curve->mCScalingMin.mValue, curve->mCScalingMax.mValue, 1);
        DrawTics(dc);
    }
    event.Skip();
}

// ============================================================== editor

wxBEGIN_EVENT_TABLE(ColorCurveGUI_cls, wxDialogEXKey)
    EVT_PAINT(ColorCurveGUI_cls::OnPaint)
    EVT_MENU(ID_REFRESH_COLOR_CURVE_BUTTONS, ColorCurveGUI_cls::OnMenuRefreshButton)
    EVT_BUTTON(ColorCurveGUI_cls::ID_INSERT_KEY, ColorCurveGUI_cls::OnButtonAddKey)
    EVT_BUTTON(ColorCurveGUI_cls::ID_DELETE_KEY, ColorCurveGUI_cls::OnButtonRemKey)
    EVT_BUTTON(ColorCurveGUI_cls::ID_KEY_COLOR, ColorCurveGUI_cls::OnButtonColor)
    EVT_BUTTON(ColorCurveGUI_cls::ID_CHANNEL_R, ColorCurveGUI_cls::OnButtonRGBA)
    EVT_BUTTON(ColorCurveGUI_cls::ID_CHANNEL_R + 1, ColorCurveGUI_cls::OnButtonRGBA)
    EVT_BUTTON(ColorCurveGUI_cls::ID_CHANNEL_R + 2, ColorCurveGUI_cls::OnButtonRGBA)
    EVT_BUTTON(ColorCurveGUI_cls::ID_CHANNEL_R + 3, ColorCurveGUI_cls::OnButtonRGBA)
    EVT_KEY_DOWN(ColorCurveGUI_cls::OnKeyDown)
wxEND_EVENT_TABLE()

ColorCurveGUI_cls::ColorCurveGUI_cls(ColorCurveCtrl_cls* ctrl, wxWindow* parent)
    : wxDialogEXKey(parent, wxID_ANY, _("Color Curve Editor"), wxDefaultPosition, wxDefaultSize,
                    wxNullBitmap, wxCAPTION | wxSYSTEM_MENU | wxCLOSE_BOX | wxRESIZE_BORDER,
                    "dialogBox"),
      mpCCtrl(ctrl) {
    if (wxFont* font = FontProvider_cls::GetFont(0)) SetFont(*font);

    auto* channelColumn = new wxBoxSizer(wxVERTICAL);
    // Pushes the channel buttons down by roughly the height of the swatch (20) and the ruler (16),
    // so that they start about level with the graph.
    channelColumn->Add(34, 34, 0, wxEXPAND);
    for (int i = 0; i < 4; ++i) {
        mApCButtonRGBA[i] = new wxButtonEX(this, ID_CHANNEL_R + i, kChannelIds[i], wxDefaultPosition,
                                           wxSize(40, -1));
        channelColumn->Add(mApCButtonRGBA[i], 0, wxEXPAND);
    }

    auto* graphColumn = new wxBoxSizer(wxVERTICAL);
    // Not interactive, so a left click does nothing here, while the copy and paste menu still
    // works. It has no curve until RecconectColor links one.
    mpCColorCurveBtn = new ColorCurveBtn_cls(this, nullptr, false, true, false);
    // Swatch, ruler and graph take the same range, so that a position lies in the same column in
    // all three. The 0.05 on either side keeps keys at 0 and 1 off the very edge; change the three
    // together.
    mpCColorCurveBtn->SetXViewRange(-0.05f, 1.05f);
    mpCTics = new ColorCurveTics_cls(this, this);
    mpCTics->SetXViewRange(-0.05f, 1.05f);
    mpCGraphPanel = new GraphPanel_cls(this, wxID_ANY, wxDefaultPosition, wxSize(480, 180), true);
    mpCGraphPanel->SetXViewRange(-0.05, 1.05);
    mpCGraphPanel->SetYViewRange(-0.1, 1.1);
    auto* keyRow = new wxBoxSizer(wxHORIZONTAL);
    mpCButtonInsertKey = new wxButtonEX(this, ID_INSERT_KEY, _("Insert Key"));
    mpCButtonDeleteKey = new wxButtonEX(this, ID_DELETE_KEY, _("Delete Key"));
    mpCButtonKeyColor = new wxButtonEX(this, ID_KEY_COLOR, wxEmptyString, wxDefaultPosition,
                                       wxSize(80, -1));
    keyRow->Add(mpCButtonInsertKey, 0, wxEXPAND);
    keyRow->Add(mpCButtonDeleteKey, 0, wxEXPAND);
    keyRow->Add(mpCButtonKeyColor, 0, wxEXPAND);
    graphColumn->Add(mpCColorCurveBtn, 0, wxEXPAND);
    graphColumn->Add(mpCTics, 0, wxEXPAND);
    graphColumn->Add(mpCGraphPanel, 1, wxEXPAND);
    graphColumn->Add(keyRow, 0, wxEXPAND);

    // Scaling, wrapping and depend type; bound to the dummies until a curve
    // is linked.
    MultiInputPanel_cls* scale = MultiInputPanel_cls::Initialize(&mpCMInputScale, this);
    scale->mUpdateBit = 0x2022;
    scale->mLabelWidth = 60;
    scale->mCtrlWidth = -1;
    scale->mPaddingWidth = -1;
    int two = 2;
    scale->CombinePointer(TypeBoxSizer, &two, "Min/Max", true);
    // The returned row numbers are kept because RecconectColor uses them to find the rows it
    // rebinds.
    mRowScalingMin = scale->CombinePointer(TypeFloat, &mDummyFloat, wxEmptyString, true);
    mRowScalingMax = scale->CombinePointer(TypeFloat, &mDummyFloat, wxEmptyString, true);
    scale->mLabelWidth = 90;
    // The place in the list is the stored value: 0 clamps and 1 repeats, which is what
    // IsWrapRepeat tests.
    const wxString wraps[2] = {_("Clamp to Edge"), _("Repeat")};
    mRowWrapType = scale->CombinePointerList(TypeList, &mDummyInt, 2, wraps, _("Wrapping"), true);
    // The place in the list is the number kept in the curve's "DependType=" setting, so a new
    // entry may only go at the end; one put in the middle would change the meaning of saved
    // projects.
    const wxString depends[11] = {"VALUE1",       _("Radius"),      _("Position"),
                                  _("Position(X)"), _("Position(Y)"), _("Position(Z)"),
                                  _("Velocity"),    _("Velocity(X)"), _("Velocity(Y)"),
                                  _("Velocity(Z)"), "ID"};
    mRowDependType =
        scale->CombinePointerList(TypeList, &mDummyInt, 11, depends, _("Depend on"), true);
    scale->FinishSetting(nullptr);
    scale->SetFuncHook(&FuncHookScale, HookAssign, -1, false, this, nullptr);

    // The channel values at the cursor.
    MultiInputPanel_cls* color = MultiInputPanel_cls::Initialize(&mpCMInputColor, this);
    color->mUpdateBit = 0x2;
    color->mLabelWidth = 60;
    color->mCtrlWidth = -1;
    color->mPaddingWidth = -1;
    for (int i = 0; i < 4; ++i) {
        // These rows are bound once to the editor's own mAColor and not to the curve, so they need
        // no rebinding when another curve is linked. RefreshFromCursor fills the array, and an
        // edit reaches the curve only through FuncHookValue.
        mARowColor[i] = color->SetInputAndSlider(TypeFloat, &mAColor[i], kChannelIds[i], -2, -2);
        color->SetRange(-1, 0, 255, 255);
    }
    color->FinishSetting(nullptr);
    // The two rows after each stored row number get the hook. It is given the address of a static
    // entry, which stays valid as long as the dialog lives; the address of the loop variable would
    // dangle once the constructor ends.
    for (int i = 0; i < 4; ++i)
        for (int row = mARowColor[i] + 1; row <= mARowColor[i] + 2; ++row)
            color->SetFuncHook(&FuncHookValue, HookAssign, row, true, this, &sAChannel[i]);

    auto* flipRow = new wxBoxSizer(wxHORIZONTAL);
    mpCButtonFlip = new wxButtonEX(this, wxID_ANY, _("Flip Color"));
    mpCButtonSwapRGB = new wxButtonEX(this, wxID_ANY, _("Swap RGB"));
    flipRow->Add(mpCButtonFlip, 1, wxEXPAND);
    flipRow->Add(mpCButtonSwapRGB, 1, wxEXPAND);
    ConnectButton(this, mpCButtonFlip, &ColorCurveGUI_cls::OnButtonFlip);
    ConnectButton(this, mpCButtonSwapRGB, &ColorCurveGUI_cls::OnButtonSwapRGB);

    auto* formColumn = new wxBoxSizer(wxVERTICAL);
    formColumn->Add(scale, 0, wxEXPAND);
    formColumn->Add(color, 0, wxEXPAND);
    formColumn->Add(flipRow, 0, wxEXPAND);

    auto* mainRow = new wxBoxSizer(wxHORIZONTAL);
    mainRow->Add(channelColumn, 0, wxEXPAND);
    mainRow->Add(graphColumn, 1, wxEXPAND);
    mainRow->Add(formColumn, 0, wxEXPAND);

    mpCTemplate = new ColorCurveTemplate_cls(this, this, wxID_ANY);
    auto* top = new wxBoxSizer(wxVERTICAL);
    top->Add(mainRow, 1, wxEXPAND);
    top->Add(mpCTemplate, 0, wxEXPAND);
    // No size hints: folding the templates makes the dialog shorter.
    SetSizer(top);
    Fit();
}

// The editor keeps no copy of the link but asks the controller each time, so there is one place to
// clear when a curve goes away.
ColorCurve_cls* ColorCurveGUI_cls::GetPCLinked() const {
    return mpCCtrl != nullptr ? mpCCtrl->mpCColorCurveLinked : nullptr;
}

// Moves every part of the editor to the given curve, or to nothing when it is null. The
// controller's link must already be set to the same curve. With null the four setting rows go to
// the dummies, so that no later edit or update touches a curve that no longer exists.
void ColorCurveGUI_cls::RecconectColor(ColorCurve_cls* curve) {
    MultiInputPanel_cls* scale = mpCMInputScale;
    void* min = curve != nullptr ? static_cast<void*>(&curve->mCScalingMin.mValue) : &mDummyFloat;
    void* max = curve != nullptr ? static_cast<void*>(&curve->mCScalingMax.mValue) : &mDummyFloat;
    void* wrap = curve != nullptr ? static_cast<void*>(&curve->mCWrapType.mValue) : &mDummyInt;
    void* depend = curve != nullptr ? static_cast<void*>(&curve->mCDependType.mValue) : &mDummyInt;
    // The addresses travel as void pointers, so the compiler cannot check them: the type in each
    // entry has to suit the variable beside it.
    const struct {
        int mRow;
        int mType;
        void* mpVariable;
    } rows[4] = {{mRowScalingMin, TypeFloat, min},
                 {mRowScalingMax, TypeFloat, max},
                 {mRowWrapType, TypeList, wrap},
                 {mRowDependType, TypeList, depend}};
    for (const auto& row : rows) {
        InputItem_cls* item = scale->GetPCItem(row.mRow);
        // The row's own label is handed back to it, so that rebinding changes the variable and not
        // the text.
        if (item != nullptr) item->CombinePointer(row.mType, row.mpVariable, item->mStrLabel, true);
    }
    if (curve != nullptr) RefreshFromCursor(false);
    // Also needed without a curve, when RefreshFromCursor was not called, so that the rows show
    // the dummies instead of the last curve's settings.
    scale->UpdateValues(-3);

    mpCColorCurveBtn->LinkColorCurve(curve);
    mpCGraphPanel->SetParamGroup(curve != nullptr ? curve->mpCParamGroup : nullptr);
    mpCGraphPanel->Refresh(false);
    mpCTics->Refresh(false);
    mpCColorCurveBtn->Refresh(false);
    SetTitle(_("Color Curve Editor") + " : " + (curve != nullptr ? curve->mstrName : wxString("NULL")));
    UpdateButtonsRGBA();
}

// Gives -1 with no curve, and also when the group's selection is -1, as OnKeyDown can set it;
// UpdateButtonsRGBA then lights no button.
int ColorCurveGUI_cls::GetContolMode() const {
    ColorCurve_cls* curve = GetPCLinked();
    return curve != nullptr ? curve->mpCParamGroup->mSelectedComponent : -1;
}

void ColorCurveGUI_cls::UpdateButtonsRGBA() {
    for (wxButtonEX* button : mApCButtonRGBA) button->SetBackgroundColour(wxNullColour);
    // Only the blue button ever gets its own text colour, white for contrast, so it is the only
    // one to set back.
    mApCButtonRGBA[2]->SetForegroundColour(wxNullColour);
    static const unsigned char kColor[4][3] = {{255, 0, 0}, {0, 255, 0}, {0, 0, 255}, {255, 255, 255}};
    const int mode = GetContolMode();
    if (mode >= 0 && mode < 4) {
        mApCButtonRGBA[mode]->SetBackgroundColour(
            wxColour(kColor[mode][0], kColor[mode][1], kColor[mode][2]));
        if (mode == 2) mApCButtonRGBA[2]->SetForegroundColour(*wxWHITE);
    }
    for (wxButtonEX* button : mApCButtonRGBA) button->Refresh();
}

// Brings the key colour button and the channel rows in line with the graph's cursor: the cursor
// column becomes a position, the curve is evaluated there into mAColor, and the rows reread it.
// The repaint comes before the test for a curve, so an editor without one is still redrawn.
void ColorCurveGUI_cls::RefreshFromCursor(bool repaint) {
    float rgb[3] = {0.0f, 0.0f, 0.0f};
    mpCGraphPanel->GetCurrentColor(rgb);
    // Components may lie outside 0..1, and ComponentToByte holds them in range: 0.5 gives 127
    // (127.5 truncated), 1.2 gives 255 and -0.1 gives 0.
    mpCButtonKeyColor->SetBackgroundColour(wxColour(ColorCurve_cls::ComponentToByte(rgb[0]),
                                                    ColorCurve_cls::ComponentToByte(rgb[1]),
                                                    ColorCurve_cls::ComponentToByte(rgb[2])));
    if (repaint) Refresh(false);
    ColorCurve_cls* curve = GetPCLinked();
    if (curve == nullptr) return;
    mCursorPos = static_cast<float>(mpCGraphPanel->GetDoubleX(mpCGraphPanel->mCursorX));
    // The cursor can stand outside 0..1, since the graph shows a margin. With repeat wrapping a
    // cursor at -0.03 gives the colour at 0.97.
    curve->GetColor4fNormal(mAColor, mCursorPos);
    mpCMInputScale->UpdateValues(-3);
    mpCMInputColor->UpdateValues(-3);
}

// Runs after a channel row has changed mAColor and puts a key into that one channel: with the
// cursor at 0.25 and G set to 0.8, component 1 gets the value 0.8 at 0.25 and R, B and A keep
// their keys. The position is read again because the cursor may have moved since the last refresh.
// The range test guards the index into mAColor.
void ColorCurveGUI_cls::SetValueKey(int channel) {
    mCursorPos = static_cast<float>(mpCGraphPanel->GetDoubleX(mpCGraphPanel->mCursorX));
    ColorCurve_cls* curve = GetPCLinked();
    if (curve == nullptr || channel < 0 || channel > 3) return;
    curve->mpCParamGroup->InsertKey(channel, mCursorPos, mAColor[channel], -1);
    mpCGraphPanel->Refresh(false);
    mpCColorCurveBtn->Refresh(false);
}

// The hook is a plain function, so the editor comes in as the owner pointer given to SetFuncHook.
// The row has already written to the curve; the ruler reads min and max when it paints and only
// needs a refresh.
void ColorCurveGUI_cls::FuncHookScale(void* owner, void* data) {
    (void)data;
    auto* self = static_cast<ColorCurveGUI_cls*>(owner);
    if (self != nullptr) self->mpCTics->Refresh(false);
}

void ColorCurveGUI_cls::FuncHookValue(void* owner, void* data) {
    auto* self = static_cast<ColorCurveGUI_cls*>(owner);
    // Points into sAChannel; without data the first channel, R, is taken.
    const int channel = data != nullptr ? *static_cast<int*>(data) : 0;
    if (self != nullptr) self->SetValueKey(channel);
}

// Draws nothing itself but passes the repaint on, so a Refresh of the dialog, as in
// RefreshFromCursor(true), also renews the swatch and the ruler after the keys have changed.
void ColorCurveGUI_cls::OnPaint(wxPaintEvent& event) {
    wxPaintDC dc(this);
    mpCColorCurveBtn->Refresh(false);
    mpCTics->Refresh(false);
    event.Skip();
}

void ColorCurveGUI_cls::OnMenuRefreshButton(wxCommandEvent& event) {
    (void)event;
    RefreshFromCursor(false);
}

void ColorCurveGUI_cls::OnButtonAddKey(wxCommandEvent& event) {
    (void)event;
    mpCGraphPanel->InsertKey();
}

void ColorCurveGUI_cls::OnButtonRemKey(wxCommandEvent& event) {
    (void)event;
    mpCGraphPanel->DeleteKey();
}

void ColorCurveGUI_cls::OnButtonColor(wxCommandEvent& event) {
    (void)event;
    mpCGraphPanel->SetKeyColor();
}

void ColorCurveGUI_cls::OnButtonRGBA(wxCommandEvent& event) {
    if (GetPCLinked() == nullptr) return;
    // The four button ids follow one another from ID_CHANNEL_R, so the difference is the channel:
    // the A button gives 3. The constructor and the event table rely on the same run of ids.
    mpCGraphPanel->SetMode(event.GetId() - ID_CHANNEL_R);
    mpCGraphPanel->Refresh(true);
    UpdateButtonsRGBA();
}

// Carries the test for a linked curve and the redraw for operations without arguments, such as
// Flip and SwapRGB. Both graph and swatch are refreshed, as both show the keys.
void ColorCurveGUI_cls::ApplyToLinked(void (ColorCurve_cls::*operation)()) {
    ColorCurve_cls* curve = GetPCLinked();
    if (curve == nullptr) return;
    (curve->*operation)();
    mpCGraphPanel->Refresh(false);
    mpCColorCurveBtn->Refresh(false);
}

void ColorCurveGUI_cls::OnButtonFlip(wxCommandEvent& event) {
    (void)event;
    ApplyToLinked(&ColorCurve_cls::Flip);
}

void ColorCurveGUI_cls::OnButtonSwapRGB(wxCommandEvent& event) {
    (void)event;
    ApplyToLinked(&ColorCurve_cls::SwapRGB);
}

void ColorCurveGUI_cls::OnKeyDown(wxKeyEvent& event) {
    // One bit per modifier, so the comparisons below are exact: 0 means no modifier at all and 2
    // means Ctrl alone. Ctrl+Shift+Z gives 6 and is not passed on.
    const int modifier = (event.AltDown() ? 1 : 0) | (event.ControlDown() ? 2 : 0) |
                         (event.ShiftDown() ? 4 : 0) | (event.MetaDown() ? 8 : 0);
    const int code = event.GetKeyCode();
    ColorCurve_cls* curve = GetPCLinked();
    if (modifier == 0 && curve != nullptr) {
        // The toolkit reports letter keys by their upper-case codes; the
        // lower-case ones are taken too.
        static const char kLetters[] = "rgba";
        int channel = -1;
        // For i = 1 this matches 'g' and, through 'g' - 'a' + 'A', also 'G'. A key that is none of
        // the four letters leaves the channel at -1.
        for (int i = 0; i < 4; ++i)
            if (code == kLetters[i] || code == kLetters[i] - 'a' + 'A') channel = i;
        curve->mpCParamGroup->mSelectedComponent = channel;
    } else if (modifier == 2 && (code == 'Y' || code == 'Z')) {
        // Handed on starting from the dialog's parent, so that Ctrl+Y and Ctrl+Z can be handled
        // outside the editor while it has the focus.
        SendKeyEventToTop(GetParent(), event);
    }
    // Lets the toolkit go on with the key; without it the keys not used here would end in this
    // handler.
    event.Skip();
}
