/*
 * Draws one parameter's keys on a timeline strip and turns mouse, key and menu input into edits of
 * that parameter. Time is a fraction of the frame range, and the static limits, shared by all
 * strips, map it to pixels; SetDoubleIndex must refresh them when the time control changes. A left
 * press picks a key or starts a region, dragging only updates the drag fields, and FinishDrag
 * commits the move or selection on release. Drag and selection calls go through the parameter's
 * Queue methods rather than acting on the strip directly. CreateKeyDLG edits a key's value, type
 * and shape in a modal dialog and writes them back inside one undo block.
 */
#include "anim/clsParamTL.h"

#include <cmath>
#include <memory>

#include <wx/dcclient.h>
#include <wx/filefn.h>
#include <wx/log.h>
#include <wx/menu.h>

#include "anim/clsKeyFrame.h"
#include "anim/clsParamGroup.h"
#include "anim/clsParameters.h"
#include "anim/clsParametersPanel.h"
#include "anim/clsTimeCtrl.h"
#include "app/clsFrameMain.h"
#include "app/clsResourcePath.h"
#include "app/clsUndoManager.h"
#include "gui/clsFontProvider.h"
#include "gui/clsInputItem.h"
#include "gui/clsMultiInputDialog.h"
#include "gui/clsMultiInputPanel.h"
#include "gui/clsSizeAdjuster.h"
#include "gui/clsWidgetCommon.h"

// These statics are one set for all strips. The starting values describe 100 frames and stay in
// force until SetDoubleIndex runs with a time control linked.
TimeCtrl_cls* ParamTL_cls::mspCTimeCtrlLink = nullptr;
int ParamTL_cls::msMaxFrame = 100;
int ParamTL_cls::msAAMin = 0;
int ParamTL_cls::msAAMax = 100;
int ParamTL_cls::msWAMin = 0;
int ParamTL_cls::msWAMax = 100;
double ParamTL_cls::msCurrentDoubleIndex = 0.0;
double ParamTL_cls::msDoubleIndexAAMin = 0.0;
double ParamTL_cls::msDoubleIndexAAMax = 1.0;
double ParamTL_cls::msDoubleIndexWAMin = 0.0;
double ParamTL_cls::msDoubleIndexWAMax = 1.0;
// One flag per frame, indexed by frame number; ProcDragging looks here for frames to snap to while
// Shift is held.
std::vector<bool> ParamTL_cls::msVBSnippingTag;
wxPen ParamTL_cls::msCPenVeryLightGrey(wxColour(236, 236, 236), 1, wxPENSTYLE_SOLID);
wxIcon ParamTL_cls::msCIcon;
// Records that loading was tried, not that it worked; users of the icon test msCIcon.IsOk().
bool ParamTL_cls::msbIsLoadIcon = false;

namespace {

const wxColour kStripGrey(216, 216, 216);
const wxColour kLabelGrey(128, 128, 128);

// Built on the first call, when painting is under way, and reused by later paints.
const wxFont& StripFont() {
    static const wxFont font(11, wxFONTFAMILY_DEFAULT, wxFONTSTYLE_NORMAL, wxFONTWEIGHT_NORMAL);
    return font;
}

// The frame shown for a dialog time.
int DialogFrame(double t) {
    // The small addition keeps rounding noise from losing a frame: 0.29 * 100 gives
    // 28.999999999999996 in doubles, which would truncate to 28 instead of 29.
    return static_cast<int>(std::trunc(t * ParamTL_cls::msMaxFrame + 0.00001));
}

}  // namespace

wxBEGIN_EVENT_TABLE(ParamTL_cls, wxPanel)
    EVT_PAINT(ParamTL_cls::OnPaint)
    EVT_MOUSE_EVENTS(ParamTL_cls::OnMouse)
    EVT_KEY_DOWN(ParamTL_cls::OnKeyDown)
    EVT_MENU(ParamTL_cls::ID_MENU_INSERT, ParamTL_cls::OnMenuInsert)
    EVT_MENU(ParamTL_cls::ID_MENU_EDIT_KEY, ParamTL_cls::OnMenuEditKey)
    EVT_MENU(ParamTL_cls::ID_MENU_EXPORT, ParamTL_cls::OnMenuExport)
    EVT_MOUSE_CAPTURE_LOST(ParamTL_cls::OnCaptureLost)
wxEND_EVENT_TABLE()

ParamTL_cls::ParamTL_cls(Parameters_cls* param, ParametersPanel_cls* panel, wxPoint pos,
                         wxSize size, int id)
    : wxPanel(panel, id, pos, size, wxWANTS_CHARS),
      mpCParam(param),
      mpCPanel(panel) {
    mMargin = 8;
    // The link goes both ways: the parameter also gets a pointer to its strip. A strip without a
    // parameter is allowed and is painted as unassigned.
    if (param != nullptr) {
        mStrLabel = param->mStrLabel;
        param->mpCParamTL = this;
    }
    SetBackgroundColour(kStripGrey);

    // GrayOutUnusedMenu finds these items by position 0, 1 and 2, so a change of order here must
    // be matched there.
    mpCMenu = new wxMenu();
    mpCMenu->Append(ID_MENU_INSERT, _("Insert/Remove Key"));
    mpCMenu->Append(ID_MENU_EDIT_KEY, _("Edit Key"));
    mpCMenu->Append(ID_MENU_EXPORT, _("Export to clipborad (.pov)"));

    if (!msbIsLoadIcon) {
        // Set before the attempt, so a missing or damaged file is tried once and not again for
        // each new strip.
        msbIsLoadIcon = true;
        const wxString path = ResourcePath_cls::Find("ICONS/Numerical.png");
        if (wxFileExists(path)) {
            wxLogNull quiet;  // a damaged file leaves the dialogs without an icon
            wxBitmap bitmap;
            if (bitmap.LoadFile(path, wxBITMAP_TYPE_PNG)) msCIcon.CopyFromBitmap(bitmap);
        }
    }
    // Tells wxWidgets not to erase the background itself; UpdateDisplay clears the whole strip,
    // which avoids flicker.
    SetBackgroundStyle(wxBG_STYLE_PAINT);
}

ParamTL_cls::~ParamTL_cls() {
    // A window must not be destroyed while it holds the mouse capture.
    if (HasCapture()) ReleaseMouse();
    // A popup menu belongs to no menu bar, so wxWidgets does not delete it for us.
    delete mpCMenu;
}

void ParamTL_cls::SetDoubleIndex() {
    TimeCtrl_cls* time = mspCTimeCtrlLink;
    // Without a time control the earlier limits stay as they are.
    if (time == nullptr) return;
    msMaxFrame = static_cast<int>(time->MaxFrame.mValue);
    msWAMin = static_cast<int>(time->WAMin.mValue);
    msWAMax = static_cast<int>(time->WAMax.mValue);
    msAAMin = static_cast<int>(time->AAMin.mValue);
    msAAMax = static_cast<int>(time->AAMax.mValue);
    // The integer limits above must be read first, because the calls below convert those same
    // frames to times.
    msCurrentDoubleIndex = time->GetDoubleIndex(-1, 0);
    msDoubleIndexAAMin = time->GetDoubleIndex(msAAMin, 0);
    msDoubleIndexAAMax = time->GetDoubleIndex(msAAMax, 0);
    msDoubleIndexWAMin = time->GetDoubleIndex(msWAMin, 0);
    msDoubleIndexWAMax = time->GetDoubleIndex(msWAMax, 0);
}

// ---------------------------------------------------------------- mapping

double ParamTL_cls::CalcDoubleIndexFromPosition(int x) const {
    // The usable band leaves a margin on both sides. With a width of 216 and a margin of 8 it is
    // 200 pixels, so x = 108 in an active area of 0 to 1 gives 100 / 200 = 0.5. Positions in the
    // margins are not clamped: x = 0 gives -0.04.
    const double band = mWidth - 2 * mMargin;
    // A strip narrower than its margins has no band to divide by and reports the start of the
    // active area.
    if (!(band > 0)) return msDoubleIndexAAMin;
    return msDoubleIndexAAMin + (x - mMargin) / band * (msDoubleIndexAAMax - msDoubleIndexAAMin);
}

// The way back from time to pixel. An active area of zero length places every time at fraction 0
// instead of dividing by zero.
int ParamTL_cls::GetCoordinateFromDouble(double t) const {
    const double span = msDoubleIndexAAMax - msDoubleIndexAAMin;
    const float f = span != 0 ? static_cast<float>((t - msDoubleIndexAAMin) / span) : 0.0f;
    return GetDeviceX(f);
}

// The time covered by one pixel, 0.005 for a 200 pixel band over 0 to 1. Callers multiply it by 3
// to get the tolerance for hitting a key.
double ParamTL_cls::CalcResolutionFor1Pixel() const {
    const double band = mWidth - 2 * mMargin;
    if (!(band > 0)) return 0.0;
    return (msDoubleIndexAAMax - msDoubleIndexAAMin) / band;
}

double ParamTL_cls::Quantize(double t) const { return Parameters_cls::Quantize(t); }

double ParamTL_cls::CalcDoubleIndexFromFrame(int frame) {
    // Frame 25 of 100 is 0.25; a range of zero frames gives 0 for any frame.
    return msMaxFrame != 0 ? static_cast<double>(frame) / msMaxFrame : 0.0;
}

int ParamTL_cls::ValidCurrentKey() const {
    // The stored index may outlast the key it named, so it is checked against the current key
    // count on each use. A result other than -1 also proves that mpCParam is not null.
    if (mpCParam == nullptr || mCurrentKeyIndex < 0 || mCurrentKeyIndex >= mpCParam->GetKeyNumber())
        return -1;
    return mCurrentKeyIndex;
}

// ---------------------------------------------------------------- painting

void ParamTL_cls::OnPaint(wxPaintEvent& event) {
    // A paint handler must create a wxPaintDC, even if it draws nothing, or the window keeps being
    // asked to repaint.
    wxPaintDC dc(this);
    UpdateDisplay(dc);
    event.Skip();
}

void ParamTL_cls::UpdateDisplay(wxDC& dc) {
    dc.SetBackground(wxBrush(kStripGrey, wxBRUSHSTYLE_SOLID));
    dc.Clear();
    // The size is taken before any coordinate is computed, because the mapping depends on the
    // width. From here on drawing order matters: later items cover earlier ones.
    SetMemberSize(GetClientSize());

    // The work area.
    const int x0 = GetCoordinateFromDouble(msDoubleIndexWAMin);
    // A work area that ends at time 0 is drawn up to fraction 1, the right end of the active area.
    const int x1 = msDoubleIndexWAMax == 0 ? GetDeviceX(1.0f) : GetCoordinateFromDouble(msDoubleIndexWAMax);
    dc.SetPen(*wxTRANSPARENT_PEN);
    dc.SetBrush(*wxWHITE_BRUSH);
    dc.DrawRectangle(x0, 0, x1 - x0, mHeight);

    // A region selection in progress.
    if (mbLeftHeld && mCurrentKeyIndex == -1) {
        // Region and key drags share mDragTarget; a current key index of -1 is what marks the drag
        // as a region.
        const int xa = GetCoordinateFromDouble(mRegionOrigin);
        const int xb = GetCoordinateFromDouble(mDragTarget);
        if (xa != xb) {
            dc.SetPen(wxPen(kLabelGrey, 1, wxPENSTYLE_SOLID));
            dc.DrawRectangle(xa, 2, xb - xa, mHeight - 4);
        }
    }

    dc.SetTextForeground(kLabelGrey);
    dc.SetFont(StripFont());
    dc.DrawText(mStrLabel, 15, -2);

    dc.SetTextForeground(*wxLIGHT_GREY);
    dc.SetPen(msCPenVeryLightGrey);
    dc.DrawRectangle(0, 0, mWidth, 1);

    // Leaves before the value, the keys and the time marker, since the first two need a parameter.
    if (mpCParam == nullptr) {
        dc.DrawText(_("Not Assigned"), 110, -2);
        return;
    }
    dc.DrawText(wxString::Format("%g", mpCParam->GetInterpolatedValue(-1, -1, false)), 150, -2);

    if (mpCParam->IsTimeDependent()) {
        dc.SetPen(*wxBLACK_PEN);
        for (const KeyFrame_cls& key : mpCParam->mVCKeyFrame)
            key.DrawKey(dc, GetCoordinateFromDouble(key.mPosition), 0, true);
    }
    // Previews the selected keys at their shifted places while the real ones stay put. A key at
    // 0.20, dragged from 0.20 to 0.30, is drawn a second time at 0.30; mPosition itself is not
    // touched here.
    if (mbLeftHeld) {
        for (const KeyFrame_cls& key : mpCParam->mVCKeyFrame)
            if (key.mbSelected)
                key.DrawKey(dc, GetCoordinateFromDouble(key.mPosition + mDragTarget - mDragStart), 1,
                            mbInBand);
    }

    // Drawn last so that the current time stays visible over keys and labels.
    dc.SetPen(*wxRED_PEN);
    dc.DrawRectangle(GetCoordinateFromDouble(msCurrentDoubleIndex), 0, 1, mHeight);
}

// ---------------------------------------------------------------- mouse

void ParamTL_cls::OnMouse(wxMouseEvent& event) {
    // Kept in members because the menu and dialog code, and a drag ended without a release, use
    // the last pointer position.
    mMouseX = event.GetX();
    mMouseY = event.GetY();
    const double t = CalcDoubleIndexFromPosition(mMouseX);
    // A press within three pixels' worth of time counts as hitting a key.
    const double w = 3 * CalcResolutionFor1Pixel();
    const bool shift = event.ShiftDown();
    const bool ctrl = event.ControlDown();
    const bool alt = event.AltDown();

    if (event.RightUp()) {
        // The drag is closed and its capture released before the menu opens and takes over the
        // mouse. The double click below does the same before its modal dialog.
        EndDragIfCaptured();
        GrayOutUnusedMenu();
        FrameMain_cls::PopupMenuOn(this, mpCMenu, wxPoint(mMouseX - 2, mMouseY - 2));
    }
    if (event.LeftDClick()) {
        EndDragIfCaptured();
        CreateKeyDLGAtMousePos();
    }
    // Without a parameter there is nothing to select or drag, so the panel gets the event.
    if (mpCParam == nullptr) {
        if (mpCPanel != nullptr) WidgetCommon_cls::SendMouseEvent(mpCPanel, event);
        event.Skip();
        return;
    }

    bool handled = false;
    if (event.RightDown()) {
        // The selection changes only if a key is under the pointer; a right press on empty space
        // keeps it for the menu that follows.
        if (mpCParam->OnWhichKeyFrame(t, w) != -1) mpCParam->SelectKeyFrameQueue(t, w, false, !shift);
        WidgetCommon_cls::SendMouseEvent(mpCPanel, event);
        handled = true;
    }
    if (event.LeftDown()) {
        mpCParam->SetRegionOriginQueue(t);
        mpCParam->SelectKeyFrameQueue(t, w, shift, !shift);
        // Read after the selection call, so that the test sees the key chosen by this press.
        const int key = ValidCurrentKey();
        if (key != -1 && mpCParam->IsTimeDependent())
            mpCParam->ProcStartDraggingQueue(mpCParam->GetKeyFrameDoubleIndex(key), ctrl, alt);
        else
            WidgetCommon_cls::SendMouseEvent(mpCPanel, event);
        // Capture lets the strip see the release even outside its window. The separate flag
        // mbCaptured survives a lost capture, so FinishDrag can still tell that a drag was open.
        if (!HasCapture()) CaptureMouse();
        mbCaptured = true;
        mbInBand = true;
        handled = true;
    }
    if (event.Dragging()) {
        // Dragging() is true for any held button; ProcDragging reads the left button itself.
        mpCParam->ProcDraggingQueue(event);
        handled = true;
    }
    if (event.LeftUp()) {
        // FinishDrag does its own repainting, hence the early return.
        FinishDrag(t, shift);
        event.Skip();
        return;
    }
    if (handled)
        mpCParam->GroupRefresh();
    else if (mbLeftHeld)
        Refresh(false);
    event.Skip();
}

void ParamTL_cls::FinishDrag(double t, bool shift) {
    // The flag is cleared on the first pass, so a drag is committed once even if several events
    // try to end it.
    if (mbCaptured) {
        if (HasCapture()) ReleaseMouse();
        mbCaptured = false;
        if (mpCParam != nullptr) {
            // No current key means a region was drawn, and the keys between its origin and the
            // release are selected. A key drag released outside the band falls through both
            // branches and moves nothing.
            if (mCurrentKeyIndex == -1) {
                mpCParam->SelectKeyFrameRegionQueue(mRegionOrigin, t, 0, 0, true);
            } else if (mbInBand && mpCParam->IsTimeDependent()) {
                // A press and release on the same frame moves nothing: it
                // records no (empty) undo step.
                const double w = 3 * CalcResolutionFor1Pixel();
                const double dt = mDragTarget - mDragStart;
                // Less than half a time step counts as a click: the selection is run again with
                // the release's Shift state.
                if (std::fabs(dt) < Parameters_cls::msResolution / 2) {
                    mpCParam->SelectKeyFrameQueue(t, w, shift, true);
                } else {
                    GCUndoList.OpenBlock("");
                    // When no key could be moved, the gesture is treated as a click as well. The
                    // undo block is closed on either path.
                    if (!mpCParam->MoveSelectedKeyByXYQueue(dt, 0, -1, 0, 0, 0, 0))
                        mpCParam->SelectKeyFrameQueue(t, w, shift, true);
                    GCUndoList.CloseBlock("");
                }
            }
        }
    }
    if (mpCParam == nullptr) return;
    // Runs even when no drag was open, so drag state is reset on every release.
    mpCParam->TurnOffDraggingQueue();
    mpCParam->GroupRefresh();
    // A parameter outside any group has its strip repainted here.
    if (mpCParam->mpCParent == nullptr) Refresh(false);
}

void ParamTL_cls::EndDragIfCaptured() {
    // Ends at the last stored pointer position, as if Shift were not held.
    if (mbCaptured) FinishDrag(CalcDoubleIndexFromPosition(mMouseX), false);
}

void ParamTL_cls::OnCaptureLost(wxMouseCaptureLostEvent& event) {
    (void)event;
    // Another window took the pointer: the drag ends where it stands.
    EndDragIfCaptured();
}

unsigned ParamTL_cls::PressKeyType(bool alt) const {
    // Alt wins over the current key's type. Otherwise repeated Ctrl presses on one key switch it
    // between automatic Hermite and linear, and any other type goes to automatic first.
    if (alt) return KeyFrame_cls::INTERP_STEP;
    const int key = ValidCurrentKey();
    const bool isAuto = key != -1 && mpCParam->mVCKeyFrame[static_cast<size_t>(key)].mType ==
                                         KeyFrame_cls::INTERP_HERMITE_AUTO;
    return isAuto ? KeyFrame_cls::INTERP_LINEAR : KeyFrame_cls::INTERP_HERMITE_AUTO;
}

// Asks whether a press would change types without changing them. It shares PressKeyType with
// ProcStartDragging so that both reach the same type.
bool ParamTL_cls::PressRetypesKeys(bool ctrl, bool alt) const {
    return ctrl && mpCParam != nullptr && mpCParam->ChangesKeyTypeMulti(PressKeyType(alt));
}

void ParamTL_cls::ProcStartDragging(double t, bool ctrl, bool alt) {
    if (mpCParam != nullptr && ctrl) mpCParam->SetKeyTypeMulti(PressKeyType(alt));
    // Start and target begin equal, so a release without movement has a distance of 0 and counts
    // as a click.
    mDragStart = mDragTarget = t;
}

void ParamTL_cls::ProcDragging(wxMouseEvent& event) {
    mbLeftHeld = event.LeftIsDown();
    // Snapped to the parameter's time grid, so the preview and the committed move use the same
    // value.
    mDragTarget = Quantize(CalcDoubleIndexFromPosition(event.GetX()));
    if (event.ShiftDown() && msMaxFrame != 0) {
        // Snap to the nearest tagged frame within a hundredth of the active area.
        const int f = static_cast<int>(std::trunc(mDragTarget * msMaxFrame));
        // The search radius in frames: an active area of 300 frames gives 3. Below 100 frames the
        // integer division gives 0 and only the frame itself is tested.
        const int r = (msAAMax - msAAMin) / 100;
        int best = f;
        int limit = f + r;
        const int size = static_cast<int>(msVBSnippingTag.size());
        for (int i = f - r; i <= limit; ++i) {
            // Frames outside the tag list are passed over, so an empty or short list is harmless.
            if (0 <= i && i < size && msVBSnippingTag[static_cast<size_t>(i)]) {
                best = i;
                limit = i + r;
            }
        }
        // With no tagged frame found, Shift still drops the target to a whole frame: 0.257 of 100
        // frames becomes frame 25, or 0.25 before quantizing.
        mDragTarget = Quantize(static_cast<double>(best) / msMaxFrame);
    }
    // The band reaches two strip heights above and below the strip. At a height of 12, y must lie
    // between -24 and 36, both excluded; FinishDrag drops a key move released outside it.
    mbInBand = -2 * mHeight < event.GetY() && event.GetY() < 3 * mHeight;
}

// ---------------------------------------------------------------- keys and menu

void ParamTL_cls::OnKeyDown(wxKeyEvent& event) {
    const int code = event.GetKeyCode();
    const int modifiers = event.GetModifiers();
    if (mpCParam != nullptr && (code == WXK_DELETE || code == 127)) {
        // In a group the deletion goes through the group; only a lone parameter deletes its own
        // keys directly.
        if (mpCParam->mpCParent != nullptr)
            mpCParam->mpCParent->DeleteSelectedKey();
        else
            mpCParam->DeleteSelectedKey();
        return;
    }
    // The match is exact: Ctrl with Shift or Alt is not taken here and goes on to the main window.
    if (mpCParam != nullptr && modifiers == wxMOD_CONTROL) {
        if (code == 'C') {
            mpCParam->CopyKeyFrameToClipBoard();
            return;
        }
        if (code == 'X') {
            // The copy must come first, since the deletion removes the selected keys.
            mpCParam->CopyKeyFrameToClipBoard();
            mpCParam->DeleteSelectedKey();
            return;
        }
        if (code == 'V') {
            mpCParam->PasteKeyFrameFromClipBoard();
            Refresh(true);
            return;
        }
    }
    WidgetCommon_cls::SendKeyEventToTop(this, event);
}

void ParamTL_cls::GrayOutUnusedMenu() {
    wxMenuItem* insert = mpCMenu->FindItemByPosition(0);
    wxMenuItem* edit = mpCMenu->FindItemByPosition(1);
    // The label is reset each time, because an earlier popup may have left it as "Edit Value".
    edit->SetItemLabel(_("Edit Key"));
    if (mpCParam == nullptr) {
        insert->Enable(false);
        edit->Enable(false);
    } else if (!mpCParam->IsTimeDependent()) {
        // A constant parameter has no key to insert or remove from this menu, but its value can
        // still be edited.
        insert->Enable(false);
        edit->Enable(true);
        edit->SetItemLabel(_("Edit Value"));
    } else {
        insert->Enable(true);
        // Editing needs exactly one selected key, because the dialog shows a single key's values.
        edit->Enable(ValidCurrentKey() != -1 && mpCParam->GetSelectedKeyNum() == 1);
    }
    mpCMenu->FindItemByPosition(2)->Enable(true);
}

void ParamTL_cls::OnMenuInsert(wxCommandEvent& event) {
    (void)event;
    if (mpCParam == nullptr || mpCPanel == nullptr) return;
    mpCPanel->EmuCheckBox();
    // The old index may no longer fit after the panel's call, so it is read again from the
    // selection.
    mCurrentKeyIndex = mpCParam->GetSelectedKeyIndex();
}

void ParamTL_cls::OnMenuEditKey(wxCommandEvent& event) {
    (void)event;
    CreateKeyDLGAtMousePos();
}

void ParamTL_cls::OnMenuExport(wxCommandEvent& event) {
    (void)event;
    // Exports through the parent group; a parameter without one exports nothing.
    if (mpCParam != nullptr && mpCParam->mpCParent != nullptr) mpCParam->mpCParent->Export();
}

// ---------------------------------------------------------------- key dialog

void ParamTL_cls::CreateKeyDLGAtMousePos() {
    if (mpCParam != nullptr && ValidCurrentKey() != -1 && mpCParam->GetSelectedKeyNum() == 1)
        mMouseX = GetCoordinateFromDouble(mpCParam->GetKeyFrameDoubleIndex(mCurrentKeyIndex)) + 60;
    CreateKeyDLG(mMouseX - 40, mMouseY - 30, wxDefaultPosition);
}

void ParamTL_cls::CreateKeyDLG(int dx, int dy, wxPoint pos) {
    (void)pos;
    if (mpCParam == nullptr) return;
    Parameters_cls* param = mpCParam;
    const int key = ValidCurrentKey();
    // The time being edited is that of the current key, else the current time; a constant
    // parameter uses 0.
    const double t = param->IsTimeDependent() ? (key != -1 ? param->GetKeyFrameDoubleIndex(key)
                                                           : msCurrentDoubleIndex)
                                              : 0.0;
    int frame = DialogFrame(t);
    ParamGroup_cls* group = param->mpCParent;
    // A linked group is offered the edit first. Only if its call returns false does the dialog for
    // this one parameter open.
    if (group != nullptr && group->mbLinked &&
        group->CreateKeyDLG(GetScreenPosition(), dx, dy, frame, t))
        return;

    const wxString title = group != nullptr ? group->GetName() : wxString(_("Numerical Input"));
    const wxFont* font = FontProvider_cls::GetFont(0);
    MultiInputDialog_cls* dialog = nullptr;
    dialog = new MultiInputDialog_cls(&dialog, this, -1, title, GetScreenPosition() + wxPoint(dx, dy),
                                      wxDefaultSize, font != nullptr ? *font : wxNullFont,
                                      wxNullBitmap, wxDEFAULT_DIALOG_STYLE);
    if (msCIcon.IsOk()) dialog->SetIcon(msCIcon);
    MultiInputPanel_cls* form = dialog->mpCMInputPanel;
    form->mLabelWidth = 80;
    form->mCtrlWidth = -1;

    double value = key != -1 ? param->GetKeyFrameValue(key)
                             : param->GetInterpolatedValue(msCurrentDoubleIndex, -1, false);
    // Held in a member, unlike the other working values, because the static hook reads the chosen
    // type through the strip.
    mKeyDLGType = static_cast<int>(param->GetInterpTypeFromDouble(t));
    double ease = key != -1 ? param->GetKeyFrameValueD2(key) : 0.0;
    double slope = key != -1 ? param->GetKeyFrameValueD1(key) : 0.0;

    form->CombinePointer(TypeInt, &frame, _("Frame"), false);
    form->CombinePointer(TypeDouble, &value, param->mStrLabel, true);
    const int typeRow = form->CombinePointerList(TypeList, &mKeyDLGType, KeyFrame_cls::INTERP_COUNT,
                                                 KeyFrame_cls::msAstrInterp, _("Interpolate Type"), true);
    // The numbers of this row and the slope row are kept so that HideAndShowParameters can find
    // them.
    mKeyDLGEaseRow = form->SetInputAndSlider(TypeDouble, &ease, "Ease Factor", -2, -2);
    form->SetRange(-1, 0, 30, 10);
    mKeyDLGSlopeRow = form->CombinePointer(TypeDouble, &slope, "v" + param->mStrLabel, true);

    dialog->MakeGeometry();
    form->SetFuncHook(&ParamTL_cls::HideAndShowParameters, HookComboBox, typeRow, false, dialog, this);
    // Called once by hand, so the right rows show before the user touches the type list.
    HideAndShowParameters(dialog, this);
    dialog->UpdateValues(-3);
    const int answer = dialog->ShowModal();
    // The rows are bound to working values of this function: the dialog
    // goes now, not at the next idle time.
    delete dialog;
    // Nothing has been written to the parameter so far, so cancelling leaves it unchanged.
    if (answer != wxID_OK) return;

    GCUndoList.OpenBlock("");
    // The value goes in first: SetChangedValueKey is given only slope and ease, and IsValueChanged
    // below is asked after it.
    param->SetCurrentValue(value);
    if (key == -1) {
        param->SetChangedValueKey(-1, slope, ease, -1);
        // The key just set: at the current time, or at 0 for a constant parameter.
        const double at = param->IsTimeDependent() ? msCurrentDoubleIndex : 0.0;
        param->SetKeyType(param->GetKeyFrameIndexFromDouble(at, -1, false), mKeyDLGType);
    } else {
        // The key is rewritten only if its value, slope or ease differs; the type is applied in
        // either case.
        if (param->IsValueChanged(t) || slope != param->GetKeyFrameValueD1(key) ||
            ease != param->GetKeyFrameValueD2(key))
            param->SetChangedValueKey(t, slope, ease, -1);
        // Looked up again by time because the write may have changed the key order; the old index
        // is the fallback.
        const int index = param->GetKeyFrameIndexFromDouble(t, -1, false);
        param->SetKeyType(index != -1 ? index : key, mKeyDLGType);
    }
    GCUndoList.CloseBlock("");
}

// Static with untyped pointers so that it can serve as the form's hook; the caller must pass the
// dialog and the strip in that order.
void ParamTL_cls::HideAndShowParameters(void* dialog, void* strip) {
    auto* d = static_cast<MultiInputDialog_cls*>(dialog);
    auto* s = static_cast<ParamTL_cls*>(strip);
    if (d == nullptr || s == nullptr) return;
    // Both rows are hidden first, so at most one comes back: ease for the semi-automatic Hermite
    // type, slope for plain Hermite, none for the others.
    d->HideItem(s->mKeyDLGEaseRow);
    d->HideItem(s->mKeyDLGSlopeRow);
    if (s->mKeyDLGType == KeyFrame_cls::INTERP_HERMITE_SEMIAUTO) d->ShowItem(s->mKeyDLGEaseRow);
    if (s->mKeyDLGType == KeyFrame_cls::INTERP_HERMITE) d->ShowItem(s->mKeyDLGSlopeRow);
    // Layout and size are redone after the rows change, since hidden rows would otherwise leave
    // the old geometry in place.
    d->Layout();
    d->ResizeDialog();
    d->UpdateValues(-3);
    SizeAdjuster_cls::AdjustWindowFitting(d);
}
