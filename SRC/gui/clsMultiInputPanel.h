// clsMultiInputPanel.h -- the form: a panel of rows bound to program variables.
//
// Settings pages, tool dialogs and filter panels are built as forms. The
// owner declares rows, each binding one variable (by address and an
// InputItemType) to one control; the form then builds the controls once,
// writes edited values back into the variables (directly or as undoable
// commands, per row UndoMode) and calls the owner back through hooks
// (HookCtrl_cls). Owners read their own variables, never the controls, and
// call UpdateValues(-3) whenever the variables changed elsewhere (undo, file
// loading, another window).
//
//   MultiInputPanel_cls* mpCPanel = nullptr;
//   MultiInputPanel_cls::Initialize(&mpCPanel, parent);
//   mpCPanel->mLabelWidth = 80;                 // defaults for the rows that follow
//   mpCPanel->mUpdateBit = UPDATE_BIT_GL;
//   mpCPanel->CombinePointer(TypeBool, &mbShow, _("Show"), true);
//   mpCPanel->SetInputAndSlider(TypeFloat, &mSize, _("Size"), 60, -2);
//   mpCPanel->SetRange(-1, 0, 100, 100);         // the slider: 0 .. 1 in hundredths
//   mpCPanel->FinishSetting(sizer);              // build once
//   mpCPanel->SetFuncHook(&Owner_cls::FuncHookAssign, HookAssign, -1, true, this, nullptr);
//   mpCPanel->UpdateValues(-3);
//
// Controls never write variables: they report by events (text and spin
// fields queue a character 13 or 32 with their own id when an edit is
// committed; check boxes, lists, icons, sliders and buttons send their
// command and scroll events), and the form finds the row by the control's
// window id. A slider drag is one undo step: the slider holds an unnamed
// undo block open from its first thumb-track to its thumb-release, and the
// form's write-backs in between are recorded inside it.
//
// Row indices are stable for the life of the form; rows are never removed,
// and the rows keep their addresses (the row vector is a deque), so a row
// pointer handed out (hooks, the dual slider) stays valid.
//
// GUI thread only.
#pragma once

#include <deque>

#include <wx/event.h>
#include <wx/panel.h>
#include <wx/sizer.h>
#include <wx/string.h>

#include "gui/clsHookCtrl.h"
#include "gui/clsInputItem.h"
#include "gui/clsWidgetCommon.h"

class FilterCtrl_cls;

// The row list, the defaults copied into new rows, the builder and the
// write-back and show/hide logic of a form. The concrete form is
// MultiInputPanel_cls.
class MultiInputBase_cls : public WidgetCommon_cls {
public:
    // Connect, on the handler window and for the control id, the events of
    // a built row to the form's handlers.
    virtual void ConnectButton(wxWindow* handler, int id) = 0;    // button clicked
    virtual void ConnectClick(wxWindow* handler, int id) = 0;     // left and right button down
    virtual void ConnectBool(wxWindow* handler, int id) = 0;      // check box clicked
    virtual void ConnectComboBox(wxWindow* handler, int id) = 0;  // combo box selected
    virtual void ConnectScroll(wxWindow* handler, int id) = 0;    // thumb track and release
    using WidgetCommon_cls::ConnectButton;

    // ---- declaring rows (each returns the new row's index) -----------------

    // Appends a row of the type bound to the variable with the label (callers
    // pass translated labels), created enabled or not. The row copies the
    // current defaults. A TypeBoxSizer row reads the int its variable points
    // to at once: that many following rows go onto its line; the count is
    // not read again, so a temporary is enough.
    int CombinePointer(int type, void* variable, const wxString& label, bool enabled);
    // CombinePointer (callers pass TypeList), then copies the count choices.
    int CombinePointerList(int type, void* variable, unsigned count, const wxString* choices,
                           const wxString& label, bool enabled);
    // A button row with the window id (-1: the toolkit chooses) and the text.
    // The type argument is kept for callers; the row is always TypeButton.
    int CombinePointerButton(int id, const wxString& label, int type, bool enabled);
    // For TypeInt, TypeIntSpin, TypeFloat or TypeDouble: a group row of two
    // with the label, then a row of the type and the matching slider row
    // (TypeIntSlider, TypeFloatSlider, TypeDoubleSlider), both bound to the
    // variable without labels. Before each of the two rows mCtrlWidth is set
    // to the given width unless it is -2; the change stays for later rows.
    // Returns the group row's index (-1, adding nothing, for another type).
    int SetInputAndSlider(int type, void* variable, const wxString& label, int textWidth,
                          int sliderWidth);
    // Rebinds the text row and the slider row of the SetInputAndSlider group
    // to another variable of the same type; the controls stay, the rows keep
    // their place in the group. The caller refreshes with UpdateValues.
    void ReconnectInputAndSlider(int groupIndex, int type, void* variable);
    // A row's range and slider steps (InputItem_cls::SetRange): index -1 is
    // the last row, -2 the second-to-last, -5 both of the last two (a text
    // row and its slider). Before the build, which applies it.
    void SetRange(int index, double min, double max, int steps);
    // The last row, for adjustments before the build; null without rows.
    InputItem_cls* GetLastItem();
    // Tints the controls of rows index, index + 1, index + 2 pale red, green
    // and blue (x, y, z). After the build.
    void SetColorForXYZ(unsigned index);

    // ---- building -----------------------------------------------------------

    // Builds every row into the sizer with the parent for every window, then
    // appends the trailing spacer. A form is built once: later calls do
    // nothing, and rows declared after the build are not built.
    void MakeGeometryBase(wxBoxSizer* sizer, wxWindow* parent);
    bool IsBuilt() const { return mbBuilt; }

    // Registers a hook (HookCtrl_cls::SetFuncHook) for the control of the
    // row, or for any control when the row index is -1. After the build; a
    // row without a window id (not built, or a group row without a label)
    // registers nothing.
    void SetFuncHook(FuncPointerVoidVoid pFunc, int key, int rowIndex, bool bFinalOnly = false,
                     void* pOwner = nullptr, void* pData = nullptr);
    // The same for the window's id; a null window listens to any control.
    void SetFuncHook(FuncPointerVoidVoid pFunc, int key, wxWindow* window,
                     bool bFinalOnly = false, void* pOwner = nullptr, void* pData = nullptr);

    // ---- reading and refreshing ---------------------------------------------

    // Refreshes a row's control from its variable; -3 every row.
    void UpdateValues(int index);
    // Writes rows back from their controls; index -3 is every row. For each
    // row with a variable that wrote (or every such row when always is set):
    // HookAssign (argument: address of an int holding index, id: the row's
    // control id, final: bFinal), then the other rows bound to the same
    // variable are refreshed. For a single row HookAssignItem (the row, -1,
    // true) follows in any case. Returns whether any row wrote.
    bool AssignBase(int index, bool bFinal, bool bAlways);
    // AssignBase(row, true, false) for every row whose control has the id.
    void AssignBaseById(int id);
    // InputItem_cls::Assign on every row, without hooks or refreshes.
    void AssignAllAtClose();
    // Refreshes every other row bound to the same variable as that row.
    void UpdateOtherItems(int index);
    // Show or hide a row's control and label; a group row also the rows in
    // its group. The form is not laid out again.
    void ShowItem(unsigned index, bool show);
    void HideItem(unsigned index);
    // Enable or disable a row (a group row also its group's rows); -1 every row.
    void EnableItem(int index, bool enable);
    void EnableItemAll(bool enable);
    // Collapsible body: the toggle flips mbPanelOpen; both then show every
    // row from start on when it is set and hide them when it is clear.
    void TogglePanelOpenStatus(unsigned start);
    void UpdatePanelOpenStatus(unsigned start);
    // A row's control id (wxID_NONE for an index outside the form) and
    // control window (null for rows without a control).
    int GetItemId(int index) const;
    wxWindow* GetPCwxWindow(int index) const;
    // Redraws every toolkit slider row by moving it to 0 and back.
    void RefreshSlider();

    int GetItemCount() const { return static_cast<int>(mVItems.size()); }
    // The row at the index, null outside the form.
    InputItem_cls* GetPCItem(int index);

    // ---- event logic, run by the concrete form's handlers ---------------------

    // Check box clicked: the TypeBool rows with the id; true when one wrote
    // (then HookCheckBox is raised with the event).
    bool OnCheckBoxBase(wxCommandEvent& event);
    // Combo box selected: the TypeList and TypeIcon rows with the id; then
    // HookComboBoxChanged when one wrote and HookComboBox always.
    void OnComboBoxBase(wxCommandEvent& event);
    // Thumb track: slider rows with the id, written with final false.
    void OnScrollBase(wxCommandEvent& event);
    // Thumb release: slider rows with the id, written with final and always
    // set (HookAssign is raised even without a change).
    void OnScrollBaseChanged(wxCommandEvent& event);
    // Scroll changed (page clicks and the wheel move the thumb with no track
    // or release): toolkit slider rows with the id whose thumb differs from
    // their variable are written as final.
    void OnScrollBaseValueChanged(wxCommandEvent& event);

    // ---- group bookkeeping and lines ----------------------------------------

    // Steps 5 and 6 of a declaration: places the new row into the current
    // group, and a TypeBoxSizer row opens a group of the count it points to.
    void ProcHorizontalBoxSizer(int index);
    // The line of a row outside a group, with its label.
    wxBoxSizer* MakeNewSizer(int index, wxWindow* parent);

    // ---- fields ----------------------------------------------------------------

    void** mppOwnerSlot;            // the owner's variable holding the form; read by the hooks
    wxWindow* mpParent;             // the parent window given at construction
    wxBoxSizer* mpCSizer;           // the form's vertical sizer, made by the first build
    wxSizerItem* mpPaddingItem;     // the trailing spacer
    HookCtrl_cls* mpCHookCtrl;      // owned hook registry; owners may register on it directly
    bool mbPanelOpen;               // open flag of a collapsible form
    // Defaults copied into each new row (change them between declarations).
    int mLabelWidth;                // label width (pixels, -1 stretch)
    int mListWidth;                 // control width of a TypeList row inside a group
    int mCtrlWidth;                 // control width of every other row (-1 stretch)
    int mPaddingWidth;              // width of the trailing spacer
    int mUpdateBit;                 // update mask of the rows' commands
    int mUndoMode;                  // UndoMode of new rows
    FilterCtrl_cls* mpCFilterCtrl;  // filter list of UndoModeFilter rows
    std::deque<InputItem_cls> mVItems;  // the rows; the index is a row's identity
    int mGroupIndex;                // index of the most recent group row
    int mGroupRest;                 // rows still to be placed into that group

protected:
    // ppOwnerSlot: address of the owner's variable that will hold the form
    // (hooks without an owner of their own receive what it holds when they
    // run); parent: the form's parent window.
    MultiInputBase_cls(void** ppOwnerSlot, wxWindow* parent);
    // Deletes the hook registry; the rows go with the form. Not virtual:
    // forms are destroyed as windows, never through this base.
    ~MultiInputBase_cls();
    MultiInputBase_cls(const MultiInputBase_cls&) = delete;
    MultiInputBase_cls& operator=(const MultiInputBase_cls&) = delete;

    bool IsValidIndex(int index) const { return index >= 0 && index < GetItemCount(); }
    // Raises a hook key on the registry.
    void RaiseHook(int key, void* pArgument, int id, bool bFinal);

    bool mbBuilt;  // the build has run
};

// The concrete form: a panel that routes its controls' events into the
// form's logic.
//
// Events: character 13 or 32 (a committed field) writes the rows of that
// control id; thumb track, thumb release and scroll changed of sliders,
// check-box clicks and combo-box selections write their rows and are passed
// on (skipped) to the window holding the form; button clicks of button rows
// are queued again to the panel's parent window and raise HookButton; mouse
// events on the panel, or forwarded to it by labels and buttons, raise
// HookMouse; left and right presses forwarded by a TypeWXPanel row's window
// raise HookClick; key presses on the panel, or forwarded by its buttons,
// check boxes and sliders, store GShortcutModifier (Alt 1, Ctrl 2, Shift 4,
// Meta 8) and GShortcutKeycode and queue the shortcut command (6034) to the
// main window (a modifier key pressed alone queues nothing).
class MultiInputPanel_cls : public wxPanel, public MultiInputBase_cls {
public:
    // Creates the panel on the parent (id -1, simple border, tab traversal,
    // background RGB(191, 216, 216), GUI font 0) and stores it through the
    // owner slot when one is given.
    MultiInputPanel_cls(MultiInputPanel_cls** ppOwnerSlot, wxWindow* parent);
    ~MultiInputPanel_cls() override;

    // Creates the panel, stores it through the owner slot and returns it.
    static MultiInputPanel_cls* Initialize(MultiInputPanel_cls** ppOwnerSlot, wxWindow* parent);

    void ConnectButton(wxWindow* handler, int id) override;
    void ConnectClick(wxWindow* handler, int id) override;
    void ConnectBool(wxWindow* handler, int id) override;
    void ConnectComboBox(wxWindow* handler, int id) override;
    void ConnectScroll(wxWindow* handler, int id) override;
    using MultiInputBase_cls::ConnectButton;

    // Builds the rows into the form's vertical sizer (made if absent), makes
    // it the panel's sizer and, with an outer sizer, adds the panel to it
    // (proportion 0, border 2 on all sides) unless the panel is in a sizer
    // already. The rows are built by the first call only.
    void FinishSetting(wxBoxSizer* outer);
    // FinishSetting without an outer sizer.
    void MakeGeometry();
    // Sets the trailing spacer's minimum width and fits the panel again.
    void SetPaddingWidth(int width);
    // The larger of the width and the panel's client width.
    int GetPaddingWidth(int width);
    // Adds the panel to the sizer (proportion 0, border 2 on all sides);
    // nothing for a null sizer or while the panel is in a sizer already.
    void AddThisAndHideButtonToSizer(wxBoxSizer* sizer);

    // Handlers.
    void OnChar(wxKeyEvent& event);
    void OnMouse(wxMouseEvent& event);
    void OnKeyDown(wxKeyEvent& event);
    void OnButton(wxCommandEvent& event);
    void OnMouseOnItem(wxMouseEvent& event);
    void OnCheckBox(wxCommandEvent& event);
    void OnComboBox(wxCommandEvent& event);
    void OnScroll(wxCommandEvent& event);
    void OnScrollChanged(wxCommandEvent& event);
    void OnScrollValueChanged(wxCommandEvent& event);

private:
    wxDECLARE_EVENT_TABLE();
};
