// clsMultiInputPanel.cpp -- the form: a panel of rows bound to program variables.
#include "gui/clsMultiInputPanel.h"

#include <algorithm>

#include <wx/colour.h>

#include "app/clsCommandIds.h"
#include "app/clsFrameMain.h"
#include "gui/clsFontProvider.h"
#include "gui/clsSliderEX.h"

namespace {

// The first colour is the panel's background. SetColorForXYZ gives the other three to three
// consecutive rows.
const wxColour kFormBackground(191, 216, 216);
const wxColour kTintX(255, 244, 244);
const wxColour kTintY(244, 255, 244);
const wxColour kTintZ(244, 244, 255);

// Keys that only modify others.
bool IsModifierKey(int keyCode) {
    switch (keyCode) {
    case WXK_SHIFT:
    case WXK_ALT:
    case WXK_CONTROL:
    case WXK_WINDOWS_LEFT:
    case WXK_WINDOWS_RIGHT:
    case WXK_WINDOWS_MENU:
        return true;
    default:
        return false;
    }
}

// An id that names a window: not -1 ("any") and not wxID_NONE (unbuilt).
bool IsWindowId(int id) { return id != wxID_ANY && id != wxID_NONE; }

}  // namespace

// ===========================================================================
// MultiInputBase_cls

MultiInputBase_cls::MultiInputBase_cls(void** ppOwnerSlot, wxWindow* parent)
    : mppOwnerSlot(ppOwnerSlot),
      mpParent(parent),
      mpCSizer(nullptr),
      mpPaddingItem(nullptr),
      mpCHookCtrl(new HookCtrl_cls(ppOwnerSlot)),
      mbPanelOpen(true),
      mLabelWidth(40),
      mListWidth(90),
      mCtrlWidth(80),
      mPaddingWidth(255),
      mUpdateBit(0),
      mUndoMode(UndoModeValue),
      mpCFilterCtrl(nullptr),
      mGroupIndex(0),
      mGroupRest(0),
      mbBuilt(false) {}

// The panel's destructor has already destroyed the controls when this runs, so the registry
// outlives them. RaiseHook and both SetFuncHook overloads test the pointer for null.
MultiInputBase_cls::~MultiInputBase_cls() {
    delete mpCHookCtrl;
    mpCHookCtrl = nullptr;
}

// What pArgument points to depends on the key, and a hook must cast it back to exactly that type:
// an int for HookAssign, an InputItem_cls for HookAssignItem, a wxMouseEvent for HookMouse and
// HookClick, and a wxCommandEvent for the button, check box and combo box keys. The events and the
// int live only as long as the call, so a hook must not keep their address.
void MultiInputBase_cls::RaiseHook(int key, void* pArgument, int id, bool bFinal) {
    if (mpCHookCtrl != nullptr) mpCHookCtrl->CheckHook(key, pArgument, id, bFinal);
}

// ---------------------------------------------------------------------------
// Declaring rows

void MultiInputBase_cls::ProcHorizontalBoxSizer(int index) {
    if (!IsValidIndex(index)) return;
    InputItem_cls& row = mVItems[index];
    // Membership is settled before a new group is opened, so a group row never becomes a member of
    // itself. If row 4 opens a group of 2, row 5 joins it and leaves a rest of 1, row 6 joins and
    // leaves 0, and row 7 gets a line of its own.
    if (mGroupRest > 0) {
        row.mbInGroup = true;
        row.mGroupIndex = mGroupIndex;
        --mGroupRest;
    }
    // A new group row replaces the current group even if that one still expects rows; the places
    // left in it are dropped. A null variable or a negative count opens an empty group, so the
    // next row stands alone.
    if (row.mType == TypeBoxSizer) {
        mGroupIndex = index;
        mGroupRest = row.mpValue != nullptr ? *static_cast<const int*>(row.mpValue) : 0;
        if (mGroupRest < 0) mGroupRest = 0;
    }
}

int MultiInputBase_cls::CombinePointer(int type, void* variable, const wxString& label,
                                       bool enabled) {
    // Taken before the append, the count is the index the new row will have.
    const int index = GetItemCount();
    mVItems.emplace_back();
    InputItem_cls& row = mVItems.back();
    row.CombinePointer(type, variable, label, enabled);
    // The rest is passed before ProcHorizontalBoxSizer lowers it, so it still counts this row: in
    // a group of two the first member gets 2 and the second 1.
    row.SetParameter(mGroupRest, mLabelWidth, 0, mListWidth, mCtrlWidth);
    row.mUpdateBit = mUpdateBit;
    row.mUndoMode = mUndoMode;
    row.mpCFilterCtrl = mpCFilterCtrl;
    ProcHorizontalBoxSizer(index);
    return index;
}

int MultiInputBase_cls::CombinePointerList(int type, void* variable, unsigned count,
                                           const wxString* choices, const wxString& label,
                                           bool enabled) {
    const int index = CombinePointer(type, variable, label, enabled);
    mVItems[index].CombineList(count, choices);
    return index;
}

int MultiInputBase_cls::CombinePointerButton(int id, const wxString& label, int type,
                                             bool enabled) {
    const int index = GetItemCount();
    mVItems.emplace_back();
    InputItem_cls& row = mVItems.back();
    row.CombinePointerButton(id, label, type, enabled);
    row.SetParameter(mGroupRest, mLabelWidth, 0, mListWidth, mCtrlWidth);
    row.mUpdateBit = mUpdateBit;
    row.mUndoMode = mUndoMode;
    row.mpCFilterCtrl = mpCFilterCtrl;
    // A button row never opens a group; it may be placed into one.
    ProcHorizontalBoxSizer(index);
    return index;
}

int MultiInputBase_cls::SetInputAndSlider(int type, void* variable, const wxString& label,
                                          int textWidth, int sliderWidth) {
    // An unsupported type must leave before the first CombinePointer, because rows cannot be
    // removed again.
    int sliderType = 0;
    switch (type) {
    case TypeInt:
    case TypeIntSpin: sliderType = TypeIntSlider; break;
    case TypeFloat: sliderType = TypeFloatSlider; break;
    case TypeDouble: sliderType = TypeDoubleSlider; break;
    default: return -1;
    }
    int two = 2;  // read by the declaration only
    const int group = CombinePointer(TypeBoxSizer, &two, label, true);
    // CombinePointer copies mCtrlWidth into the row, so each width has to be set just before its
    // row is declared. With widths 60 and -2 on an empty form, row 0 is the group, row 1 the field
    // with width 60, and row 2 the slider, which also gets 60 because -2 leaves the default as it
    // was.
    if (textWidth != -2) mCtrlWidth = textWidth;
    CombinePointer(type, variable, wxString(), true);
    if (sliderWidth != -2) mCtrlWidth = sliderWidth;
    CombinePointer(sliderType, variable, wxString(), true);
    return group;
}

void MultiInputBase_cls::ReconnectInputAndSlider(int groupIndex, int type, void* variable) {
    int sliderType = 0;
    switch (type) {
    case TypeInt:
    case TypeIntSpin: sliderType = TypeIntSlider; break;
    case TypeFloat: sliderType = TypeFloatSlider; break;
    case TypeDouble: sliderType = TypeDoubleSlider; break;
    default: break;
    }
    // Rebinds one row through InputItem_cls::CombinePointer, the same call that declares it. Group
    // membership is saved before and put back after, so the row stays on its line and ShowItem and
    // EnableItem still find it through its group.
    auto rebind = [&](int index, int rowType) {
        if (!IsValidIndex(index)) return;
        InputItem_cls& row = mVItems[index];
        const bool inGroup = row.mbInGroup;
        const int groupOf = row.mGroupIndex;
        row.CombinePointer(rowType, variable, row.mStrLabel, row.mbEnable);
        row.mbInGroup = inGroup;
        row.mGroupIndex = groupOf;
    };
    // The offsets rely on the order in which SetInputAndSlider declares its rows: group, field,
    // slider. For group 3 these are rows 4 and 5.
    rebind(groupIndex + 1, type);
    if (sliderType != 0) rebind(groupIndex + 2, sliderType);
}

void MultiInputBase_cls::SetRange(int index, double min, double max, int steps) {
    const int count = GetItemCount();
    auto set = [&](int i) {
        if (IsValidIndex(i)) mVItems[i].SetRange(min, max, steps);
    };
    // In a form of six rows, -1 means row 5, -2 means row 4 and -5 means both. The result is
    // checked like any index, so -2 in a form with a single row works out as -1 and sets nothing.
    switch (index) {
    case -1: set(count - 1); break;
    case -2: set(count - 2); break;
    case -5: set(count - 1); set(count - 2); break;
    default: set(index); break;
    }
}

InputItem_cls* MultiInputBase_cls::GetLastItem() {
    return mVItems.empty() ? nullptr : &mVItems.back();
}

InputItem_cls* MultiInputBase_cls::GetPCItem(int index) {
    return IsValidIndex(index) ? &mVItems[index] : nullptr;
}

void MultiInputBase_cls::SetColorForXYZ(unsigned index) {
    const wxColour* tints[3] = {&kTintX, &kTintY, &kTintZ};
    for (int k = 0; k < 3; ++k) {
        const int i = static_cast<int>(index) + k;
        // Each of the three rows is checked on its own, so a start near the end of the form tints
        // only the rows that exist. Rows without a control, as before the build, are passed over.
        if (!IsValidIndex(i)) continue;
        if (wxWindow* control = mVItems[i].GetPCwxWindow()) control->SetBackgroundColour(*tints[k]);
    }
}

// ---------------------------------------------------------------------------
// Building

wxBoxSizer* MultiInputBase_cls::MakeNewSizer(int index, wxWindow* parent) {
    if (!IsValidIndex(index)) return nullptr;
    return mVItems[index].GetPNewSizer(parent);
}

// Walks the rows in declaration order. A group row makes a horizontal line, its members are placed
// into that line, and any other row gets a line of its own. The order matters: a group row has a
// lower index than its members, so its line exists by the time they look it up. Each control that
// was built then has its events connected by window id and its range applied.
void MultiInputBase_cls::MakeGeometryBase(wxBoxSizer* sizer, wxWindow* parent) {
    if (mbBuilt || sizer == nullptr) return;
    mbBuilt = true;
    wxWindow* handler = parent;
    for (int i = 0; i < GetItemCount(); ++i) {
        InputItem_cls& row = mVItems[i];
        if (row.mType == TypeBoxSizer) {
            const int labelId = row.ConnectBoxSizer(sizer, parent);
            // An id of -1 would mean any control when a hook is registered for this row, so a
            // group without a label window gets wxID_NONE, which SetFuncHook refuses.
            row.mId = labelId == -1 ? wxID_NONE : labelId;
            continue;
        }
        wxBoxSizer* line = nullptr;
        bool ownLine = false;
        // If the group row has no line to offer, the member falls back to a line of its own.
        if (row.mbInGroup && IsValidIndex(row.mGroupIndex) &&
            mVItems[row.mGroupIndex].mpCBoxSizer != nullptr) {
            line = mVItems[row.mGroupIndex].mpCBoxSizer;
        } else {
            line = MakeNewSizer(i, parent);
            ownLine = true;
        }
        if (row.ItemConnectByType(line, parent)) {
            // The id is read only after the control has been built, since a row declared with -1
            // gets its id from the toolkit.
            const int id = row.mId;
            switch (row.mType) {
            case TypeIntSlider:
            case TypeFloatSlider:
            case TypeDoubleSlider:
            case TypeDualSlider: ConnectScroll(handler, id); break;
            case TypeBool: ConnectBool(handler, id); break;
            case TypeList:
            case TypeIcon: ConnectComboBox(handler, id); break;
            case TypeWXPanel: ConnectClick(handler, id); break;
            case TypeButton: ConnectButton(handler, id); break;
            default: break;  // fields commit by character events
            }
            // SetRange is called while the row has no control yet, so the stored range is applied
            // here, once there is one.
            row.ApplyRange();
        }
        // Only a line made in this pass is added here. A group's line is shared by its members,
        // and a sizer owns the sizers added to it, so adding the line again for each member would
        // give it several owners.
        if (ownLine) {
            // A line of an unknown type holds at most its label.
            sizer->Add(line, row.GetSizerFlagV());
        }
    }
    // A vertical sizer is as wide as its widest item, so this spacer of height 0 sets the least
    // width of the form, 255 pixels by default. A negative width counts as 0.
    mpPaddingItem = sizer->Add(std::max(mPaddingWidth, 0), 0, 0, 0);
}

// ---------------------------------------------------------------------------
// Hooks

void MultiInputBase_cls::SetFuncHook(FuncPointerVoidVoid pFunc, int key, int rowIndex,
                                     bool bFinalOnly, void* pOwner, void* pData) {
    if (mpCHookCtrl == nullptr) return;
    // The value -1 is handled before the id lookup, because GetItemId would return wxID_NONE for
    // it and the hook would be refused.
    if (rowIndex == -1) {
        mpCHookCtrl->SetFuncHook(pFunc, key, -1, bFinalOnly, pOwner, pData);
        return;
    }
    const int id = GetItemId(rowIndex);
    // Registering an unbuilt row would listen to every control.
    if (!IsWindowId(id)) return;
    mpCHookCtrl->SetFuncHook(pFunc, key, id, bFinalOnly, pOwner, pData);
}

void MultiInputBase_cls::SetFuncHook(FuncPointerVoidVoid pFunc, int key, wxWindow* window,
                                     bool bFinalOnly, void* pOwner, void* pData) {
    if (mpCHookCtrl == nullptr) return;
    mpCHookCtrl->SetFuncHook(pFunc, key, window != nullptr ? window->GetId() : -1, bFinalOnly,
                             pOwner, pData);
}

// ---------------------------------------------------------------------------
// Reading and refreshing

void MultiInputBase_cls::UpdateValues(int index) {
    if (index == -3) {
        for (InputItem_cls& row : mVItems) row.UpdateDisplay();
        return;
    }
    if (IsValidIndex(index)) mVItems[index].UpdateDisplay();
}

// Every write-back that raises hooks passes through here. For each row the order is: Assign copies
// the control into the variable, HookAssign tells the owner, then the other rows on that variable
// are refreshed. Because the refresh comes last, those rows also show what a hook changed in the
// variable; the row's own control is not refreshed here. An empty form written with -3 has a last
// index of -1, so the loop does not run and the result is false.
bool MultiInputBase_cls::AssignBase(int index, bool bFinal, bool bAlways) {
    if (index != -3 && !IsValidIndex(index)) return false;
    const int first = index == -3 ? 0 : index;
    const int last = index == -3 ? GetItemCount() - 1 : index;
    bool wroteAny = false;
    for (int i = first; i <= last; ++i) {
        // A row without a variable is skipped together with its HookAssign, but a call for that
        // single row still raises HookAssignItem below.
        if (mVItems[i].mpValue == nullptr) continue;
        const bool wrote = mVItems[i].Assign();
        wroteAny = wroteAny || wrote;
        if (wrote || bAlways) {
            // This is the index the caller passed, so a pass over all rows hands -3 to every hook.
            // A hook that needs to know the row must go by the id.
            int argument = index;
            RaiseHook(HookAssign, &argument, mVItems[i].mId, bFinal);
            // In a pass over all rows this also protects the new value. If a field in row 4 has
            // been edited, the slider in row 5 is moved to the new value before its turn comes;
            // otherwise its old position would be written back over the edit.
            UpdateOtherItems(i);
        }
    }
    // The final flag here does not follow bFinal, so every thumb track of a drag raises this key
    // as well.
    if (index != -3) RaiseHook(HookAssignItem, &mVItems[index], -1, true);
    return wroteAny;
}

void MultiInputBase_cls::AssignBaseById(int id) {
    // AssignBase runs hooks, and a hook may declare further rows. Appending to a deque invalidates
    // its iterators but not its indices, so the loop counts instead of using a range.
    for (int i = 0; i < GetItemCount(); ++i)
        if (mVItems[i].mId == id) AssignBase(i, true, false);
}

void MultiInputBase_cls::AssignAllAtClose() {
    for (InputItem_cls& row : mVItems) row.Assign();
}

void MultiInputBase_cls::UpdateOtherItems(int index) {
    if (!IsValidIndex(index)) return;
    const void* variable = mVItems[index].mpValue;
    if (variable == nullptr) return;
    // Rows belong together when they hold the same address, whatever their types; this is how a
    // field and its slider follow each other. Refreshing raises no hook here, so the rows cannot
    // set each other off through AssignBase.
    for (int j = 0; j < GetItemCount(); ++j)
        if (j != index && mVItems[j].mpValue == variable) mVItems[j].UpdateDisplay();
}

void MultiInputBase_cls::ShowItem(unsigned index, bool show) {
    const int group = static_cast<int>(index);
    if (!IsValidIndex(group)) return;
    mVItems[group].Show(show);
    if (mVItems[group].mType != TypeBoxSizer) return;
    // Members are found by their stored group index, one level deep. A group row that is itself a
    // member is shown or hidden, but its own members are not reached.
    for (InputItem_cls& row : mVItems)
        if (row.mbInGroup && row.mGroupIndex == group) row.Show(show);
}

void MultiInputBase_cls::HideItem(unsigned index) { ShowItem(index, false); }

void MultiInputBase_cls::EnableItem(int index, bool enable) {
    if (index == -1) {
        EnableItemAll(enable);
        return;
    }
    if (!IsValidIndex(index)) return;
    mVItems[index].Enable(enable);
    // As in ShowItem, a group row passes the state to its direct members only.
    if (mVItems[index].mType != TypeBoxSizer) return;
    for (InputItem_cls& row : mVItems)
        if (row.mbInGroup && row.mGroupIndex == index) row.Enable(enable);
}

void MultiInputBase_cls::EnableItemAll(bool enable) {
    for (InputItem_cls& row : mVItems) row.Enable(enable);
}

void MultiInputBase_cls::TogglePanelOpenStatus(unsigned start) {
    // The flag has to be flipped first, since UpdatePanelOpenStatus only applies its current
    // value.
    mbPanelOpen = !mbPanelOpen;
    UpdatePanelOpenStatus(start);
}

void MultiInputBase_cls::UpdatePanelOpenStatus(unsigned start) {
    // Members of groups are reached as rows of their own, so no group handling is needed. Opening
    // shows every row from start on, including rows hidden earlier with ShowItem; an owner that
    // wants those hidden must hide them again.
    for (int i = static_cast<int>(start); i < GetItemCount(); ++i) mVItems[i].Show(mbPanelOpen);
}

int MultiInputBase_cls::GetItemId(int index) const {
    // The fallback is wxID_NONE and not -1, because -1 stands for any control when hooks are
    // registered.
    return IsValidIndex(index) ? mVItems[index].mId : wxID_NONE;
}

wxWindow* MultiInputBase_cls::GetPCwxWindow(int index) const {
    return IsValidIndex(index) ? mVItems[index].GetPCwxWindow() : nullptr;
}

void MultiInputBase_cls::RefreshSlider() {
    for (InputItem_cls& row : mVItems) {
        if (!row.IsNativeSlider()) continue;
        // The cast also passes over rows whose control is null, as before the build.
        if (auto* slider = dynamic_cast<wxSlider*>(row.mpCCtrl)) {
            const int position = slider->GetValue();
            slider->SetValue(0);
            slider->SetValue(position);
        }
    }
}

// ---------------------------------------------------------------------------
// Event logic

bool MultiInputBase_cls::OnCheckBoxBase(wxCommandEvent& event) {
    const int id = event.GetId();
    bool changed = false;
    for (int i = 0; i < GetItemCount(); ++i) {
        if (mVItems[i].mType != TypeBool || mVItems[i].mId != id) continue;
        // HookAssign and HookAssignItem are raised in here, row by row. HookCheckBox follows once
        // after the loop, when every row with this id has been written.
        if (AssignBase(i, true, false)) changed = true;
    }
    if (changed) RaiseHook(HookCheckBox, &event, id, true);
    return changed;
}

void MultiInputBase_cls::OnComboBoxBase(wxCommandEvent& event) {
    const int id = event.GetId();
    bool changed = false;
    for (int i = 0; i < GetItemCount(); ++i) {
        const int type = mVItems[i].mType;
        if ((type != TypeList && type != TypeIcon) || mVItems[i].mId != id) continue;
        if (AssignBase(i, true, false)) changed = true;
    }
    if (changed) RaiseHook(HookComboBoxChanged, &event, id, true);
    // Choosing the entry that is already selected writes nothing, so HookComboBoxChanged stays out
    // while this key is still raised. When a row did write, the order is HookAssign,
    // HookAssignItem, HookComboBoxChanged, HookComboBox.
    RaiseHook(HookComboBox, &event, id, true);
}

// Runs for each step of a drag. The variable follows the thumb at once, and bFinal is false so
// that hooks can tell these steps from the release.
void MultiInputBase_cls::OnScrollBase(wxCommandEvent& event) {
    const int id = event.GetId();
    for (int i = 0; i < GetItemCount(); ++i)
        if (mVItems[i].IsSlider() && mVItems[i].mId == id) AssignBase(i, false, false);
}

// The release usually finds the variable already equal to the thumb, because the last track wrote
// it, so Assign reports no change. With bAlways set, HookAssign is raised all the same. A drag of
// three steps that each change the value gives three HookAssign calls with final false and one
// with final true.
void MultiInputBase_cls::OnScrollBaseChanged(wxCommandEvent& event) {
    const int id = event.GetId();
    for (int i = 0; i < GetItemCount(); ++i)
        if (mVItems[i].IsSlider() && mVItems[i].mId == id) AssignBase(i, true, true);
}

void MultiInputBase_cls::OnScrollBaseValueChanged(wxCommandEvent& event) {
    const int id = event.GetId();
    for (int i = 0; i < GetItemCount(); ++i) {
        InputItem_cls& row = mVItems[i];
        // Sliders that are not toolkit sliders are left out here; they are written by track and
        // release only.
        if (!row.IsNativeSlider() || row.mId != id) continue;
        // After a drag the release has written the row already: nothing
        // more is raised then.
        if (row.IsControlChanged()) AssignBase(i, true, false);
    }
}

// ===========================================================================
// MultiInputPanel_cls

wxBEGIN_EVENT_TABLE(MultiInputPanel_cls, wxPanel)
    EVT_CHAR(MultiInputPanel_cls::OnChar)
    EVT_LEFT_DOWN(MultiInputPanel_cls::OnMouse)
    EVT_LEFT_UP(MultiInputPanel_cls::OnMouse)
    EVT_MIDDLE_DOWN(MultiInputPanel_cls::OnMouse)
    EVT_MIDDLE_UP(MultiInputPanel_cls::OnMouse)
    EVT_RIGHT_DOWN(MultiInputPanel_cls::OnMouse)
    EVT_RIGHT_UP(MultiInputPanel_cls::OnMouse)
    EVT_MOTION(MultiInputPanel_cls::OnMouse)
    EVT_LEFT_DCLICK(MultiInputPanel_cls::OnMouse)
    EVT_MIDDLE_DCLICK(MultiInputPanel_cls::OnMouse)
    EVT_RIGHT_DCLICK(MultiInputPanel_cls::OnMouse)
    EVT_LEAVE_WINDOW(MultiInputPanel_cls::OnMouse)
    EVT_ENTER_WINDOW(MultiInputPanel_cls::OnMouse)
    EVT_MOUSEWHEEL(MultiInputPanel_cls::OnMouse)
    EVT_KEY_DOWN(MultiInputPanel_cls::OnKeyDown)
wxEND_EVENT_TABLE()

MultiInputPanel_cls::MultiInputPanel_cls(MultiInputPanel_cls** ppOwnerSlot, wxWindow* parent)
    : wxPanel(parent, -1, wxDefaultPosition, wxDefaultSize, wxSIMPLE_BORDER | wxTAB_TRAVERSAL),
      MultiInputBase_cls(reinterpret_cast<void**>(ppOwnerSlot), parent) {
    SetBackgroundColour(kFormBackground);
    // Without a usable GUI font the panel keeps the toolkit's default.
    if (wxFont* font = FontProvider_cls::GetFont(0); font != nullptr && font->IsOk())
        SetFont(*font);
    // Hooks without an owner read the slot: it holds the form from now on.
    if (ppOwnerSlot != nullptr) *ppOwnerSlot = this;
}

// The order of destruction makes this call necessary. C++ destroys the bases in reverse order, so
// MultiInputBase_cls with its rows and hook registry goes before wxPanel. Left to wxPanel, the
// controls would be destroyed after the rows they report to.
MultiInputPanel_cls::~MultiInputPanel_cls() {
    // The controls go first, while the rows they may still report to exist.
    DestroyChildren();
}

// The panel is a child window, so its parent destroys it. The slot only refers to it and does not
// own it.
MultiInputPanel_cls* MultiInputPanel_cls::Initialize(MultiInputPanel_cls** ppOwnerSlot,
                                                     wxWindow* parent) {
    auto* panel = new MultiInputPanel_cls(ppOwnerSlot, parent);
    if (ppOwnerSlot != nullptr) *ppOwnerSlot = panel;
    return panel;
}

// The binding sits on the handler window, not on the button. Command events climb from a control
// to its parent, and the id picks out the ones from this row. ConnectBool, ConnectComboBox and
// ConnectScroll work the same way.
void MultiInputPanel_cls::ConnectButton(wxWindow* handler, int id) {
    if (handler == nullptr) return;
    handler->Bind(wxEVT_BUTTON, &MultiInputPanel_cls::OnButton, this, id);
}

// Mouse events do not climb to the parent as command events do, so the row's window has to pass
// its presses to the handler for these bindings to fire.
void MultiInputPanel_cls::ConnectClick(wxWindow* handler, int id) {
    if (handler == nullptr) return;
    handler->Bind(wxEVT_LEFT_DOWN, &MultiInputPanel_cls::OnMouseOnItem, this, id);
    handler->Bind(wxEVT_RIGHT_DOWN, &MultiInputPanel_cls::OnMouseOnItem, this, id);
}

void MultiInputPanel_cls::ConnectBool(wxWindow* handler, int id) {
    if (handler == nullptr) return;
    handler->Bind(wxEVT_CHECKBOX, &MultiInputPanel_cls::OnCheckBox, this, id);
}

void MultiInputPanel_cls::ConnectComboBox(wxWindow* handler, int id) {
    if (handler == nullptr) return;
    handler->Bind(wxEVT_COMBOBOX, &MultiInputPanel_cls::OnComboBox, this, id);
}

// The three events lead to three kinds of write: a track is not final, a release is final and
// always reported, and scroll changed is final but only when the thumb still differs from the
// variable. The handlers can take a wxCommandEvent because wxScrollEvent derives from it.
void MultiInputPanel_cls::ConnectScroll(wxWindow* handler, int id) {
    if (handler == nullptr) return;
    handler->Bind(wxEVT_SCROLL_THUMBTRACK, &MultiInputPanel_cls::OnScroll, this, id);
    handler->Bind(wxEVT_SCROLL_THUMBRELEASE, &MultiInputPanel_cls::OnScrollChanged, this, id);
    // Page clicks and the wheel move a toolkit slider's thumb without any
    // track or release; the slider queues the scroll-changed event to the
    // form, which reads the row back then.
    handler->Bind(wxEVT_SCROLL_CHANGED, &MultiInputPanel_cls::OnScrollValueChanged, this, id);
}

void MultiInputPanel_cls::FinishSetting(wxBoxSizer* outer) {
    // The build and the placing are separate steps, so a form built earlier with MakeGeometry can
    // still be put into an outer sizer by a later call.
    if (!IsBuilt()) {
        if (mpCSizer == nullptr) mpCSizer = new wxBoxSizer(wxVERTICAL);
        MakeGeometryBase(mpCSizer, this);
        SetSizer(mpCSizer);
    }
    // A window belongs to one sizer only.
    if (outer != nullptr && GetContainingSizer() == nullptr)
        outer->Add(this, wxSizerFlags(0).Border(wxALL, 2));
}

void MultiInputPanel_cls::MakeGeometry() { FinishSetting(nullptr); }

void MultiInputPanel_cls::SetPaddingWidth(int width) {
    // The spacer exists only after the build. Before that this call has no effect, and the width
    // has to be set through mPaddingWidth instead, which is not changed here.
    if (mpPaddingItem != nullptr) mpPaddingItem->SetMinSize(std::max(width, 0), 0);
    if (GetSizer() != nullptr) GetSizer()->Fit(this);
}

int MultiInputPanel_cls::GetPaddingWidth(int width) {
    return std::max(width, GetClientSize().GetWidth());
}

void MultiInputPanel_cls::AddThisAndHideButtonToSizer(wxBoxSizer* sizer) {
    // This only places the panel and does not build it; the rows still need FinishSetting or
    // MakeGeometry.
    if (sizer == nullptr || GetContainingSizer() != nullptr) return;
    sizer->Add(this, wxSizerFlags(0).Border(wxALL, 2));
}

// ---------------------------------------------------------------------------
// Handlers

void MultiInputPanel_cls::OnChar(wxKeyEvent& event) {
    const int key = event.GetKeyCode();
    // Only Return and Space mean that a field was committed. They are not skipped, so the commit
    // ends here, while every other key goes on to the toolkit.
    if (key != WXK_RETURN && key != WXK_SPACE) {
        event.Skip();
        return;
    }
    AssignBaseById(event.GetId());
}

void MultiInputPanel_cls::OnMouse(wxMouseEvent& event) {
    // The event is not skipped here, so the toolkit's own handling follows only if a hook calls
    // Skip on it.
    RaiseHook(HookMouse, &event, -1, true);
}

void MultiInputPanel_cls::OnMouseOnItem(wxMouseEvent& event) {
    RaiseHook(HookClick, &event, -1, true);
}

void MultiInputPanel_cls::OnKeyDown(wxKeyEvent& event) {
    // A modifier pressed alone is no shortcut. Its key-down would queue a
    // command of its own, and the main window reads the stored key only
    // when it handles the command: with Ctrl, Shift and S arriving in one
    // burst, every queued command would find S and run its shortcut again.
    if (IsModifierKey(event.GetKeyCode())) return;
    // The bits add up: Ctrl+Shift+S is stored as 2 + 4 = 6 with the key code of S.
    int modifier = 0;
    if (event.AltDown()) modifier |= 1;
    if (event.ControlDown()) modifier |= 2;
    if (event.ShiftDown()) modifier |= 4;
    if (event.MetaDown()) modifier |= 8;
    // Both values must be stored before the command is sent, because the main window reads them
    // when it handles the command. They hold one key press only, and the next one overwrites them.
    GShortcutModifier = modifier;
    GShortcutKeycode = event.GetKeyCode();
    SendMenuEventToMainFrame(ID_SHORTCUT);
}

void MultiInputPanel_cls::OnButton(wxCommandEvent& event) {
    const int id = event.GetId();
    wxWindow* parent = GetParent();
    // AddPendingEvent queues a copy, so HookButton below runs before the parent sees the click.
    // The original is not skipped and therefore does not climb to the parent, which would
    // otherwise get the same click twice.
    for (const InputItem_cls& row : mVItems)
        if (row.IsButton() && row.mId == id && parent != nullptr)
            parent->GetEventHandler()->AddPendingEvent(event);
    RaiseHook(HookButton, &event, id, true);
}

void MultiInputPanel_cls::OnCheckBox(wxCommandEvent& event) {
    // Skip only marks the event; it travels on after this handler returns. The rows are therefore
    // already written when the window holding the form receives it. Since the mark is set before
    // the hooks run, a hook that is given the event can still stop it with Skip(false).
    event.Skip();
    OnCheckBoxBase(event);
}

void MultiInputPanel_cls::OnComboBox(wxCommandEvent& event) {
    event.Skip();
    OnComboBoxBase(event);
}

void MultiInputPanel_cls::OnScroll(wxCommandEvent& event) {
    event.Skip();
    OnScrollBase(event);
}

void MultiInputPanel_cls::OnScrollChanged(wxCommandEvent& event) {
    event.Skip();
    OnScrollBaseChanged(event);
}

void MultiInputPanel_cls::OnScrollValueChanged(wxCommandEvent& event) {
    // The event is passed on even when the thumb matches the variable and no row is written.
    event.Skip();
    OnScrollBaseValueChanged(event);
}
