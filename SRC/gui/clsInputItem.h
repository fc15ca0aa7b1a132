// clsInputItem.h -- one row of a form: a program variable bound to a control.
//
// A row binds one variable, given by its address and a type code
// (InputItemType), to one control. It creates the control and its label,
// shows the variable's value in the control (UpdateDisplay) and writes the
// control's value back into the variable (Assign) in one of three ways
// (UndoMode): directly, as a pair of CommandSetValue_cls commands on
// GCUndoList, or as a pair of CommandFilterValue_cls commands addressed by
// the filter setting's identifier. The form (MultiInputBase_cls) decides
// when a row is built, refreshed and read; the row decides how.
//
// Rows are held by value in their form and copied with it; a row owns no
// windows (its controls are children of the form panel). Fields are public:
// owners adjust the last declared row (control width, alignment, text style,
// icons, range) before the form is built.
//
// GUI thread only.
#pragma once

#include <vector>

#include <wx/icon.h>
#include <wx/sizer.h>
#include <wx/string.h>

class CommandItem_cls;
class FilterCtrl_cls;
class wxStaticTextEX;
class wxWindow;

// Row types. The codes are what callers pass and rows keep in mType.
//   type              variable                 control
//   TypeInt           int                      AtoiTextCtrl_cls
//   TypeIntSpin       int                      AtoiSpinCtrl_cls
//   TypeIntSlider     int (position)           SliderInt_cls
//   TypeFloat         float                    AtofTextCtrl_cls
//   TypeFloatSlider   float                    SliderFloat_cls
//   TypeDouble        double                   AtofTextCtrl_cls (single precision)
//   TypeDoubleSlider  double                   SliderDouble_cls
//   TypeBool          bool (one byte)          wxCheckBoxEX
//   TypeList          int (choice index)       AtoiComboCtrl_cls
//   TypeString        wxString                 AtoSTextCtrl_cls
//   TypeDualSlider    double[2] (lower, upper) DualSlider_cls
//   TypeIcon          int (icon index)         IconSelector_cls
//   TypeWXPanel       a window the caller made on the form panel, used as the control
//   TypeStaticText    wxString, shown as it is at the build
//   TypeButton        none                     wxButtonEX
//   TypeBoxSizer      int: how many of the following rows share this row's line
enum InputItemType {
    TypeInt = 1,
    TypeIntSpin = 2,
    TypeIntSlider = 3,
    TypeFloat = 4,
    TypeFloatSlider = 5,
    TypeDouble = 6,
    TypeDoubleSlider = 7,
    TypeBool = 8,
    TypeList = 10,
    TypeString = 12,
    TypeDualSlider = 13,
    TypeIcon = 14,
    TypeWXPanel = 15,
    TypeStaticText = 16,
    TypeButton = 40,
    TypeBoxSizer = 60,
};

// How a row writes its variable back.
enum UndoMode {
    UndoModeDirect = 0,  // assigns the variable
    UndoModeValue = 1,   // pushes and executes a CommandSetValue_cls pair
    UndoModeFilter = 2,  // pushes and executes a CommandFilterValue_cls pair
};

class InputItem_cls {
public:
    // A row with the defaults: no variable, no control, undo mode
    // UndoModeValue, stretching control, range 0 .. 0, one slider step per
    // unit of value.
    InputItem_cls();

    // Declaration, and rebinding of a built row to another variable of the
    // same kind (the control stays; the owner refreshes the form after).
    // Sets type, variable, label and enabled flag. A row that is not built
    // yet leaves any group (mbInGroup cleared); a built row keeps its place.
    void CombinePointer(int type, void* variable, const wxString& label, bool enabled);
    // A button row: no variable, mId := id (-1: the toolkit chooses). The
    // type argument is kept for callers; a button row is always TypeButton.
    void CombinePointerButton(int id, const wxString& label, int type, bool enabled);
    // mLabelWidth := labelWidth; mCtrlWidth := listWidth for a TypeList row
    // when groupRest > 0, else ctrlWidth. The third argument has no effect.
    void SetParameter(int groupRest, int labelWidth, int ignored, int listWidth, int ctrlWidth);
    // Range and slider steps, applied by the build. Slider ranges are given
    // in positions: a float slider over 0 .. 1 in hundredths is 0, 100, 100.
    void SetRange(double min, double max, int steps);
    // mListNum := count; appends copies of the count choices.
    void CombineList(unsigned count, const wxString* choices);

    // Control builders: each creates the control of its type with the
    // parent, places it on the line and takes its window id (ItemConnect).
    void ItemConnect_Int(wxBoxSizer* line, wxWindow* parent);
    void ItemConnect_IntSpin(wxBoxSizer* line, wxWindow* parent);
    void ItemConnect_IntSlider(wxBoxSizer* line, wxWindow* parent);
    void ItemConnect_Float(wxBoxSizer* line, wxWindow* parent);
    void ItemConnect_FloatSlider(wxBoxSizer* line, wxWindow* parent);
    void ItemConnect_Double(wxBoxSizer* line, wxWindow* parent);
    void ItemConnect_DoubleSlider(wxBoxSizer* line, wxWindow* parent);
    void ItemConnect_Bool(wxBoxSizer* line, wxWindow* parent);
    void ItemConnect_List(wxBoxSizer* line, wxWindow* parent);
    void ItemConnect_String(wxBoxSizer* line, wxWindow* parent);
    void ItemConnect_DualSlider(wxBoxSizer* line, wxWindow* parent);
    void ItemConnect_Icon(wxBoxSizer* line, wxWindow* parent);
    void ItemConnect_StaticText(wxBoxSizer* line, wxWindow* parent);
    void ItemConnect_WXPanel(wxBoxSizer* line);
    // With defaultWidth set the button takes its natural width (mCtrlWidth
    // := -1 first).
    void ItemConnect_Button(wxBoxSizer* line, wxWindow* parent, bool defaultWidth);
    // The builder of the row's type; false (nothing created) for a type
    // without a control (group rows and unknown codes).
    bool ItemConnectByType(wxBoxSizer* line, wxWindow* parent);

    // Build of a group row: a horizontal box added to the form's sizer, with
    // the label (when not empty) as its first item. Returns the label's
    // window id, -1 when the label is empty.
    int ConnectBoxSizer(wxBoxSizer* formSizer, wxWindow* parent);
    // A new horizontal line for a row outside a group, holding the row's
    // label unless the row is a button or the label is empty.
    wxBoxSizer* GetPNewSizer(wxWindow* parent);
    // Common tail of the builders: enables or disables the control, adds it
    // to the line and takes its window id into mId. A null line is a
    // programming error: "NULL!!" is printed and the process ends with a
    // failure code.
    void ItemConnect(wxBoxSizer* line);

    // Applies the range to the control (nothing when min and max are both
    // 0): clamping of int and spin fields, scale and steps of a dual slider,
    // number of cells of an icon selector.
    void ApplyRange();
    // Sets the control from the variable where the shown value differs
    // (string rows always). A field that commits only a changed value
    // (float, double and string rows) takes the variable's value as the one
    // it last parsed, so the next value typed is committed; integer and
    // list rows compare with the variable itself when they commit.
    void UpdateDisplay();
    // Writes the variable from the control, under the row's undo mode, when
    // they differ; true when it wrote. The control differs only when it shows
    // something else than it would show for the variable: a value that the
    // control cannot show exactly (more digits than a field's "%g", a slider
    // value between two positions or outside the slider's range, an int
    // outside a spin field's range) is left alone while the control is not
    // edited. A list showing no choice writes nothing. A filter row whose
    // variable has no filter identifier (no filter list, or not a numeric
    // filter setting, such as a bool or a string) writes its variable
    // directly, so that an edit is never lost.
    bool Assign();
    // True when the control shows a value that Assign would write.
    bool IsControlChanged();

    // Show, hide, enable or disable the control (not for a group row) and
    // the label.
    void Show(bool show);
    void Hide();
    void Enable(bool enable);

    // The control window; null for group rows, unbuilt rows and unknown types.
    wxWindow* GetPCwxWindow() const;
    // The horizontal line of a built group row, else null.
    wxBoxSizer* GetPCGroupSizer() const { return mpCBoxSizer; }
    bool IsButton() const { return mType == TypeButton; }
    // TypeIntSlider, TypeFloatSlider or TypeDoubleSlider (toolkit sliders).
    bool IsNativeSlider() const;
    // A slider row of any kind, the dual slider included.
    bool IsSlider() const;

    // The bound variable, by type (0, false or empty for other types and
    // rows without a variable).
    int GetValueInt() const;          // TypeInt, TypeIntSpin, TypeIntSlider, TypeList, TypeIcon
    bool GetValueBool() const;        // TypeBool
    float GetValueFloat() const;      // TypeFloat, TypeFloatSlider
    double GetValueDouble(int element = 0) const;  // TypeDouble, TypeDoubleSlider; element of TypeDualSlider
    wxString GetValueStr() const;     // TypeString, TypeStaticText

    // Sizer flags of the label, of the control (with the border) and of a
    // row's line in the form.
    wxSizerFlags GetSizerFlagLabel() const;
    wxSizerFlags GetSizerFlagH(int border) const;
    wxSizerFlags GetSizerFlagV() const;

    wxString mStrLabel;           // label text; a button's text
    wxStaticTextEX* mpCLabel;     // the label window made by the build, or null
    int mType;                    // InputItemType
    int mId;                      // control's window id once built (button: id given until then)
    int mUpdateBit;               // update mask of the row's commands
    int mUndoMode;                // UndoMode
    FilterCtrl_cls* mpCFilterCtrl;  // filter list of an UndoModeFilter row
    int mLabelWidth;              // label width in pixels, -1 stretch
    int mCtrlWidth;               // control width in pixels, -1 stretch
    void* mpValue;                // the bound variable; the window of a TypeWXPanel row
    wxWindow* mpCCtrl;            // the control made by the build
    bool mbEnable;                // the control is created enabled
    double mMin;                  // range minimum
    double mMax;                  // range maximum; a list row's number of choices after the build
    int mSteps;                   // slider positions per unit of value
    unsigned mListNum;            // number of list choices
    std::vector<wxString> mVStrList;  // the list choices
    std::vector<wxIcon>* mpVIcon;     // icons of an icon row (not owned)
    bool mbInGroup;               // declared inside a group row
    int mGroupIndex;              // index of that group row
    int mAlign;                   // 1: right-aligned row
    long mTextStyle;              // extra style of a string row's text control (wxTE_MULTILINE)
    wxBoxSizer* mpCBoxSizer;      // a group row's horizontal line once built

private:
    // Reads the control; with write set also writes the variable. True when
    // the control differs from the variable.
    bool ReadBack(bool write);
    // Records and executes a command pair (do, undo) on GCUndoList.
    static void PushAndExecute(CommandItem_cls* pDo, CommandItem_cls* pUndo);
    // The filter identifier of an address, empty when there is none.
    wxString FilterHeader(const void* address) const;
    // The write of one value under the row's undo mode.
    template <class Target, class Value, class FilterValue>
    void WriteValue(Target* target, Value newValue, Value oldValue, bool filterable);
    void WriteInt(int* target, int value);
    void WriteUInt(int* target, int value);
    void WriteBool(bool* target, bool value);
    void WriteFloat(float* target, float value);
    void WriteDouble(double* target, double value);
    void WriteString(wxString* target, const wxString& value);
    // wxSize of a control: (mCtrlWidth, default height).
    wxSize CtrlSize() const;
};
