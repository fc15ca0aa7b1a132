// clsInputItem.cpp -- one row of a form: a program variable bound to a control.
#include "gui/clsInputItem.h"

#include <algorithm>
#include <cfloat>
#include <climits>
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include <wx/slider.h>
#include <wx/window.h>

#include "app/clsCommandSetValue.h"
#include "CONFITEM/clsCNumber.h"
#include "app/clsUndoManager.h"
#include "filter/clsCommandFilterValue.h"
#include "filter/clsFilterCtrl.h"
#include "gui/clsAtoiTextCtrl.h"
#include "gui/clsButtonEX.h"
#include "gui/clsDualSlider.h"
#include "gui/clsFontProvider.h"
#include "gui/clsIconSelector.h"
#include "gui/clsSliderEX.h"

namespace {

// The integer part of a value times the steps: the position a slider row is
// created at (the refresh after the build sets the exact position).
int CreationPosition(double value, int steps) {
    return static_cast<int>(value) * steps;
}

template <class T>
T* ControlAs(wxWindow* control) {
    return dynamic_cast<T*>(control);
}

// What the controls show for a variable. A row is read back as changed only
// when its control differs from what it would show for the variable, so
// that a value the control cannot show exactly (more digits than the
// field's "%g", between two slider positions, outside a slider's range) is
// not rewritten by a write-back of an unedited control.

// The number a floating-point field shows for a value ("%g") as it reads it
// back (single precision).
float FieldShows(double value) {
    return CNumber_cls::ParseFloat(CNumber_cls::Format("%g", value));
}

// A typed infinity or not-a-number ("1e39", "nan") is no value a setting
// can hold: it is not written, and a write-back shows the variable again.
template <class T>
bool RefusedNotFinite(AtofTextCtrl_cls* field, float read, T current, bool write) {
    if (std::isfinite(read)) return false;
    if (write) field->SetValueDouble(static_cast<double>(current));
    return true;
}

// The position a float or double slider shows for a value: steps * value
// truncated toward zero, inside the slider's range; the current position
// for a value that is not a number.
int SliderShows(const wxSlider& slider, int steps, double value) {
    const double product = static_cast<double>(steps) * value;
    if (std::isnan(product)) return slider.GetValue();
    const double truncated = std::trunc(product);
    if (truncated <= slider.GetMin()) return slider.GetMin();
    if (truncated >= slider.GetMax()) return slider.GetMax();
    return static_cast<int>(truncated);
}

// The position an int slider or spin field shows for a value.
int ClampedTo(int value, int min, int max) {
    return value < min ? min : (value > max ? max : value);
}

// The position a dual slider's thumb shows for a value: steps * value
// truncated toward zero, a product within single-precision rounding of a
// whole number counting as that number.
int DualSliderShows(int currentPosition, int steps, double value) {
    const double product = static_cast<double>(steps) * value;
    if (std::isnan(product)) return currentPosition;
    const double nearest = std::round(product);
    const double tolerance = 4.0 * FLT_EPSILON * std::max(1.0, std::fabs(product));
    const double whole = std::fabs(product - nearest) <= tolerance ? nearest : std::trunc(product);
    if (whole <= static_cast<double>(INT_MIN)) return INT_MIN;
    if (whole >= static_cast<double>(INT_MAX)) return INT_MAX;
    return static_cast<int>(whole);
}

// A row's label or control of a fixed width never shows less than its own
// text: under another toolkit theme or font the text is wider than the width
// the form was laid out with, so the fixed width only ever grows to the
// control's best size (which the toolkit measures from the text, the longest
// choice of a list, and the control's own borders).
void KeepTextWhole(wxWindow* window, int fixedWidth) {
    if (window == nullptr || fixedWidth == -1) return;
    window->InvalidateBestSize();
    const int best = window->GetBestSize().x;
    if (best <= fixedWidth) return;
    window->SetSize(wxSize(best, -1));
    window->SetMinSize(wxSize(best, window->GetMinSize().y));
}

}  // namespace

InputItem_cls::InputItem_cls()
    : mpCLabel(nullptr),
      mType(0),
      mId(wxID_NONE),
      mUpdateBit(0),
      mUndoMode(UndoModeValue),
      mpCFilterCtrl(nullptr),
      mLabelWidth(-1),
      mCtrlWidth(-1),
      mpValue(nullptr),
      mpCCtrl(nullptr),
      mbEnable(true),
      mMin(0.0),
      mMax(0.0),
      mSteps(1),
      mListNum(0),
      mpVIcon(nullptr),
      mbInGroup(false),
      mGroupIndex(0),
      mAlign(0),
      mTextStyle(0),
      mpCBoxSizer(nullptr) {}

// ---------------------------------------------------------------------------
// Declaration

void InputItem_cls::CombinePointer(int type, void* variable, const wxString& label,
                                   bool enabled) {
    mType = type;
    mpValue = variable;
    mStrLabel = label;
    mbEnable = enabled;
    // A built row stays where the build placed it.
    if (mpCCtrl == nullptr && mpCBoxSizer == nullptr) mbInGroup = false;
}

void InputItem_cls::CombinePointerButton(int id, const wxString& label, int /*type*/,
                                         bool enabled) {
    CombinePointer(TypeButton, nullptr, label, enabled);
    mId = id;
}

void InputItem_cls::SetParameter(int groupRest, int labelWidth, int /*ignored*/, int listWidth,
                                 int ctrlWidth) {
    mLabelWidth = labelWidth;
    mCtrlWidth = (groupRest > 0 && mType == TypeList) ? listWidth : ctrlWidth;
}

void InputItem_cls::SetRange(double min, double max, int steps) {
    mMin = min;
    mMax = max;
    mSteps = steps;
}

void InputItem_cls::CombineList(unsigned count, const wxString* choices) {
    mListNum = count;
    if (choices == nullptr) return;
    for (unsigned i = 0; i < count; ++i) mVStrList.push_back(choices[i]);
}

// ---------------------------------------------------------------------------
// Sizer flags

wxSizerFlags InputItem_cls::GetSizerFlagLabel() const {
    return wxSizerFlags(mLabelWidth == -1 ? 1 : 0)
        .FixedMinSize()
        .Align(wxALIGN_CENTER_VERTICAL)
        .Border(wxLEFT, 2);
}

wxSizerFlags InputItem_cls::GetSizerFlagH(int border) const {
    const bool stretch = mCtrlWidth == -1;
    wxSizerFlags flags(stretch ? 1 : 0);
    flags.FixedMinSize().Border(mAlign == 1 ? (wxLEFT | wxRIGHT) : wxLEFT, border);
    if (stretch)
        flags.Expand();
    else if (mAlign != 1)
        flags.Align(wxALIGN_CENTER_VERTICAL);
    return flags;
}

wxSizerFlags InputItem_cls::GetSizerFlagV() const {
    wxSizerFlags flags(0);
    flags.FixedMinSize().Border(wxLEFT, 2);
    if (mAlign == 1)
        flags.Align(wxALIGN_RIGHT);
    else
        flags.Expand();
    return flags;
}

wxSize InputItem_cls::CtrlSize() const { return wxSize(mCtrlWidth, -1); }

// ---------------------------------------------------------------------------
// Building

int InputItem_cls::ConnectBoxSizer(wxBoxSizer* formSizer, wxWindow* parent) {
    mpCBoxSizer = new wxBoxSizer(wxHORIZONTAL);
    if (formSizer != nullptr)
        formSizer->Add(mpCBoxSizer, wxSizerFlags(0).FixedMinSize().Expand().Border(wxLEFT, 2));
    if (mStrLabel.empty() || parent == nullptr) return -1;
    mpCLabel = new wxStaticTextEX(parent, -1, mStrLabel, wxDefaultPosition,
                                  wxSize(mLabelWidth, -1));
    KeepTextWhole(mpCLabel, mLabelWidth);
    mpCBoxSizer->Add(mpCLabel, GetSizerFlagLabel());
    return mpCLabel->GetId();
}

wxBoxSizer* InputItem_cls::GetPNewSizer(wxWindow* parent) {
    auto* line = new wxBoxSizer(wxHORIZONTAL);
    if (!IsButton() && !mStrLabel.empty() && parent != nullptr) {
        mpCLabel = new wxStaticTextEX(parent, -1, mStrLabel, wxDefaultPosition,
                                      wxSize(mLabelWidth, -1));
        KeepTextWhole(mpCLabel, mLabelWidth);
        line->Add(mpCLabel, GetSizerFlagLabel());
    }
    return line;
}

void InputItem_cls::ItemConnect(wxBoxSizer* line) {
    if (line == nullptr) {
        std::printf("NULL!!\n");
        std::fflush(stdout);
        std::exit(EXIT_FAILURE);
    }
    if (mpCCtrl == nullptr) return;
    mpCCtrl->Enable(mbEnable);
    switch (mType) {
    case TypeBool:
    case TypeList:
    case TypeButton:
    case TypeStaticText: KeepTextWhole(mpCCtrl, mCtrlWidth); break;
    default: break;
    }
    line->Add(mpCCtrl, GetSizerFlagH(2));
    mId = mpCCtrl->GetId();
}

void InputItem_cls::ItemConnect_Int(wxBoxSizer* line, wxWindow* parent) {
    mpCCtrl = new AtoiTextCtrl_cls(parent, -1, GetValueInt(), wxDefaultPosition, CtrlSize());
    ItemConnect(line);
}

void InputItem_cls::ItemConnect_IntSpin(wxBoxSizer* line, wxWindow* parent) {
    auto* spin = new AtoiSpinCtrl_cls(parent, -1, GetValueInt(), wxDefaultPosition, wxDefaultSize);
    // The toolkit lays out a spin field's entry and its two buttons side by
    // side and fails on a field narrower than they need together.
    if (mCtrlWidth != -1) {
        const int width = std::max(mCtrlWidth, spin->GetBestSize().x);
        spin->SetSize(wxSize(width, -1));
        spin->SetMinSize(wxSize(width, -1));
    }
    mpCCtrl = spin;
    ItemConnect(line);
}

void InputItem_cls::ItemConnect_IntSlider(wxBoxSizer* line, wxWindow* parent) {
    mpCCtrl = new SliderInt_cls(parent, -1, GetValueInt(), static_cast<int>(mMin),
                                static_cast<int>(mMax), wxDefaultPosition, CtrlSize());
    ItemConnect(line);
}

void InputItem_cls::ItemConnect_Float(wxBoxSizer* line, wxWindow* parent) {
    mpCCtrl = new AtofTextCtrl_cls(parent, -1, GetValueFloat(), wxDefaultPosition, CtrlSize());
    ItemConnect(line);
}

void InputItem_cls::ItemConnect_FloatSlider(wxBoxSizer* line, wxWindow* parent) {
    mpCCtrl = new SliderFloat_cls(parent, -1, CreationPosition(GetValueFloat(), mSteps),
                                  static_cast<int>(mMin), static_cast<int>(mMax), mSteps,
                                  wxDefaultPosition, CtrlSize());
    ItemConnect(line);
}

void InputItem_cls::ItemConnect_Double(wxBoxSizer* line, wxWindow* parent) {
    mpCCtrl = new AtofTextCtrl_cls(parent, -1, static_cast<float>(GetValueDouble()),
                                   wxDefaultPosition, CtrlSize());
    ItemConnect(line);
}

void InputItem_cls::ItemConnect_DoubleSlider(wxBoxSizer* line, wxWindow* parent) {
    mpCCtrl = new SliderDouble_cls(parent, -1, CreationPosition(GetValueDouble(), mSteps),
                                   static_cast<int>(mMin), static_cast<int>(mMax), mSteps,
                                   wxDefaultPosition, CtrlSize());
    ItemConnect(line);
}

namespace {

// A fixed width below what the toolkit needs for a button leaves its label
// blank under GTK 3: such a button gets the width it needs.
void WidenToToolkitNeed(wxWindow* control, int fixedWidth) {
    if (control == nullptr || fixedWidth <= 0) return;
    const int needed = control->GetBestSize().x;
    if (needed <= fixedWidth) return;
    control->SetSize(wxSize(needed, -1));
    control->SetMinSize(wxSize(needed, -1));
}

}  // namespace

void InputItem_cls::ItemConnect_Bool(wxBoxSizer* line, wxWindow* parent) {
    auto* box = new wxCheckBoxEX(parent, -1, mbInGroup ? mStrLabel : wxString(),
                                 wxDefaultPosition, CtrlSize());
    box->SetValue(GetValueBool());
    mpCCtrl = box;
    ItemConnect(line);
}

void InputItem_cls::ItemConnect_List(wxBoxSizer* line, wxWindow* parent) {
    const unsigned count =
        mListNum < mVStrList.size() ? mListNum : static_cast<unsigned>(mVStrList.size());
    const int index = GetValueInt();
    // A value outside the choices shows no choice; reading such a list back
    // changes nothing (Assign), so the variable keeps its value.
    const wxString shown =
        (index >= 0 && static_cast<unsigned>(index) < count) ? mVStrList[index] : wxString();
    auto* combo = new AtoiComboCtrl_cls(parent, -1, shown, count,
                                        count > 0 ? mVStrList.data() : nullptr, 0, CtrlSize());
    if (wxFont* font = FontProvider_cls::GetFont(0); font != nullptr && font->IsOk())
        combo->SetFont(*font);
    mMax = static_cast<double>(count);
    mpCCtrl = combo;
    ItemConnect(line);
}

void InputItem_cls::ItemConnect_String(wxBoxSizer* line, wxWindow* parent) {
    auto* text = new AtoSTextCtrl_cls(parent, -1, wxString(), wxDefaultPosition, CtrlSize(),
                                      mTextStyle);
    text->SetValue(GetValueStr());
    mpCCtrl = text;
    ItemConnect(line);
}

void InputItem_cls::ItemConnect_DualSlider(wxBoxSizer* line, wxWindow* parent) {
    const wxSize size = mCtrlWidth == -1 ? wxDefaultSize : CtrlSize();
    auto* slider = new DualSlider_cls(parent, this, -1, CreationPosition(GetValueDouble(0), mSteps),
                                      CreationPosition(GetValueDouble(1), mSteps),
                                      static_cast<int>(mMin), static_cast<int>(mMax),
                                      wxDefaultPosition, size);
    slider->mbShowValue = 1;
    mpCCtrl = slider;
    ItemConnect(line);
}

void InputItem_cls::ItemConnect_Icon(wxBoxSizer* line, wxWindow* parent) {
    const int index = GetValueInt();
    mpCCtrl = new IconSelector_cls(parent, -1, static_cast<unsigned int>(index),
                                   static_cast<unsigned int>(static_cast<int>(mMax)), mpVIcon,
                                   wxDefaultPosition, CtrlSize());
    ItemConnect(line);
}

void InputItem_cls::ItemConnect_StaticText(wxBoxSizer* line, wxWindow* parent) {
    mpCCtrl = new wxStaticTextEX(parent, -1, GetValueStr());
    ItemConnect(line);
}

void InputItem_cls::ItemConnect_WXPanel(wxBoxSizer* line) {
    mpCCtrl = static_cast<wxWindow*>(mpValue);
    ItemConnect(line);
}

void InputItem_cls::ItemConnect_Button(wxBoxSizer* line, wxWindow* parent, bool defaultWidth) {
    if (defaultWidth) mCtrlWidth = -1;
    // With a width of its own the button asks for no more than its label
    // needs (not the toolkit's default button width).
    mpCCtrl = new wxButtonEX(parent, mId, mStrLabel, wxDefaultPosition, CtrlSize(),
                             mCtrlWidth > 0 ? wxBU_EXACTFIT : 0);
    WidenToToolkitNeed(mpCCtrl, mCtrlWidth);
    ItemConnect(line);
}

bool InputItem_cls::ItemConnectByType(wxBoxSizer* line, wxWindow* parent) {
    switch (mType) {
    case TypeInt: ItemConnect_Int(line, parent); break;
    case TypeIntSpin: ItemConnect_IntSpin(line, parent); break;
    case TypeIntSlider: ItemConnect_IntSlider(line, parent); break;
    case TypeFloat: ItemConnect_Float(line, parent); break;
    case TypeFloatSlider: ItemConnect_FloatSlider(line, parent); break;
    case TypeDouble: ItemConnect_Double(line, parent); break;
    case TypeDoubleSlider: ItemConnect_DoubleSlider(line, parent); break;
    case TypeBool: ItemConnect_Bool(line, parent); break;
    case TypeList: ItemConnect_List(line, parent); break;
    case TypeString: ItemConnect_String(line, parent); break;
    case TypeDualSlider: ItemConnect_DualSlider(line, parent); break;
    case TypeIcon: ItemConnect_Icon(line, parent); break;
    case TypeWXPanel: ItemConnect_WXPanel(line); break;
    case TypeStaticText: ItemConnect_StaticText(line, parent); break;
    case TypeButton: ItemConnect_Button(line, parent, false); break;
    default: return false;
    }
    return mpCCtrl != nullptr;
}

void InputItem_cls::ApplyRange() {
    if (mMin == 0.0 && mMax == 0.0) return;
    const int min = static_cast<int>(mMin);
    const int max = static_cast<int>(mMax);
    switch (mType) {
    case TypeInt:
        if (auto* field = ControlAs<AtoiTextCtrl_cls>(mpCCtrl)) field->SetRange(min, max);
        break;
    case TypeIntSpin:
        if (auto* spin = ControlAs<AtoiSpinCtrl_cls>(mpCCtrl)) {
            spin->SetRange(min, max);
            // The entry grows with the digits of the range: keep the field
            // no narrower than the toolkit then needs (see ItemConnect_IntSpin),
            // also where the field stretches: its least width is then the one
            // it had before the range grew.
            spin->InvalidateBestSize();
            const int width = std::max(spin->GetMinSize().x, spin->GetBestSize().x);
            if (width > spin->GetSize().x) spin->SetSize(wxSize(width, -1));
            spin->SetMinSize(wxSize(width, -1));
        }
        break;
    case TypeDualSlider:
        if (auto* dual = ControlAs<DualSlider_cls>(mpCCtrl))
            dual->SetRangeSliderWrapperDouble(min, max, mSteps);
        break;
    case TypeIcon:
        if (auto* icons = ControlAs<IconSelector_cls>(mpCCtrl)) icons->SetIconCount(max);
        break;
    default:
        break;
    }
}

// ---------------------------------------------------------------------------
// Refreshing

void InputItem_cls::UpdateDisplay() {
    if (mpCCtrl == nullptr) return;
    switch (mType) {
    case TypeInt:
        if (auto* field = ControlAs<AtoiTextCtrl_cls>(mpCCtrl); field && mpValue)
            if (field->GetValue() != GetValueInt()) field->SetValueInt(GetValueInt());
        break;
    case TypeIntSpin:
        if (auto* spin = ControlAs<AtoiSpinCtrl_cls>(mpCCtrl); spin && mpValue)
            if (spin->GetValue() != GetValueInt()) spin->SetValueInt(GetValueInt());
        break;
    case TypeIntSlider:
        if (auto* slider = ControlAs<SliderInt_cls>(mpCCtrl); slider && mpValue)
            if (slider->GetValue() != GetValueInt()) slider->SetValueInt(GetValueInt());
        break;
    case TypeFloat:
        if (auto* field = ControlAs<AtofTextCtrl_cls>(mpCCtrl); field && mpValue) {
            if (field->GetValue() != GetValueFloat())
                field->SetValueFloat(GetValueFloat());
            else
                field->TakeShownAsParsed();
        }
        break;
    case TypeFloatSlider:
        if (auto* slider = ControlAs<SliderFloat_cls>(mpCCtrl); slider && mpValue)
            if (slider->GetValueFloat() != GetValueFloat()) slider->SetValueFloat(GetValueFloat());
        break;
    case TypeDouble:
        if (auto* field = ControlAs<AtofTextCtrl_cls>(mpCCtrl); field && mpValue) {
            if (static_cast<double>(field->GetValue()) != GetValueDouble())
                field->SetValueDouble(GetValueDouble());
            else
                field->TakeShownAsParsed();
        }
        break;
    case TypeDoubleSlider:
        if (auto* slider = ControlAs<SliderDouble_cls>(mpCCtrl); slider && mpValue)
            if (slider->GetValueDouble() != GetValueDouble())
                slider->SetValueDouble(GetValueDouble());
        break;
    case TypeBool:
        if (auto* box = ControlAs<wxCheckBox>(mpCCtrl); box && mpValue)
            if (box->GetValue() != GetValueBool()) box->SetValue(GetValueBool());
        break;
    case TypeList:
        if (auto* combo = ControlAs<AtoiComboCtrl_cls>(mpCCtrl); combo && mpValue)
            if (combo->GetValueInt() != GetValueInt()) combo->SetValueInt(GetValueInt());
        break;
    case TypeIcon:
        if (auto* icons = ControlAs<IconSelector_cls>(mpCCtrl); icons && mpValue)
            if (icons->GetValueInt() != GetValueInt()) icons->SetValueInt(GetValueInt());
        break;
    case TypeString:
        if (auto* text = ControlAs<wxTextCtrl>(mpCCtrl); text && mpValue) {
            text->SetValue(GetValueStr());
            if (auto* field = ControlAs<AtoSTextCtrl_cls>(text)) field->TakeShownAsParsed();
        }
        break;
    case TypeDualSlider:
        if (auto* dual = ControlAs<DualSlider_cls>(mpCCtrl); dual && mpValue)
            if (dual->GetValue(0) != GetValueDouble(0) || dual->GetValue(1) != GetValueDouble(1))
                dual->SetValueDouble(GetValueDouble(0), GetValueDouble(1));
        break;
    case TypeWXPanel:
        mpCCtrl->Refresh(false);
        break;
    default:  // static texts keep the text they were built with
        break;
    }
}

// ---------------------------------------------------------------------------
// Writing back

void InputItem_cls::PushAndExecute(CommandItem_cls* pDo, CommandItem_cls* pUndo) {
    GCUndoList.PushNewCommand(pDo, pUndo);
    GCUndoList.ExecCurrent();
}

wxString InputItem_cls::FilterHeader(const void* address) const {
    if (mpCFilterCtrl == nullptr) return wxString();
    return mpCFilterCtrl->GetHeaderStrFromPointer(address);
}

// Writes one value the way the row's undo mode says: a CommandSetValue_cls
// pair, a CommandFilterValue_cls pair (only for a setting the filter list can
// name; FilterValue is the form the filter command records), or directly.
template <class Target, class Value, class FilterValue>
void InputItem_cls::WriteValue(Target* target, Value newValue, Value oldValue, bool filterable) {
    if (mUndoMode == UndoModeValue) {
        PushAndExecute(new CommandSetValue_cls(target, newValue, mUpdateBit),
                       new CommandSetValue_cls(target, oldValue, mUpdateBit));
        return;
    }
    if (mUndoMode == UndoModeFilter && filterable) {
        const wxString header = FilterHeader(target);
        if (!header.empty()) {
            PushAndExecute(new CommandFilterValue_cls(mpCFilterCtrl, header,
                                                      static_cast<FilterValue>(newValue), mUpdateBit),
                           new CommandFilterValue_cls(mpCFilterCtrl, header,
                                                      static_cast<FilterValue>(oldValue), mUpdateBit));
            return;
        }
    }
    // Direct mode, or a setting without a filter identifier: a command that
    // names nothing would lose the edit.
    *target = static_cast<Target>(newValue);
}

void InputItem_cls::WriteInt(int* target, int value) {
    WriteValue<int, int, int>(target, value, *target, true);
}

void InputItem_cls::WriteUInt(int* target, int value) {
    WriteValue<int, unsigned int, unsigned int>(target, static_cast<unsigned int>(value),
                                                static_cast<unsigned int>(*target), true);
}

// Bool settings have no filter identifier; should one ever have one, it is
// recorded with the int form.
void InputItem_cls::WriteBool(bool* target, bool value) {
    WriteValue<bool, bool, int>(target, value, *target, true);
}

void InputItem_cls::WriteFloat(float* target, float value) {
    WriteValue<float, float, float>(target, value, *target, true);
}

void InputItem_cls::WriteDouble(double* target, double value) {
    WriteValue<double, double, double>(target, value, *target, true);
}

// Text settings of filters have no identifier: filter rows write them
// directly, like UndoModeDirect.
void InputItem_cls::WriteString(wxString* target, const wxString& value) {
    WriteValue<wxString, wxString, wxString>(target, value, *target, false);
}

bool InputItem_cls::ReadBack(bool write) {
    if (mpValue == nullptr || mpCCtrl == nullptr) return false;
    switch (mType) {
    case TypeInt:
    case TypeIntSpin:
    case TypeIntSlider: {
        int* target = static_cast<int*>(mpValue);
        int value = 0;
        int shown = *target;
        if (auto* field = ControlAs<AtoiTextCtrl_cls>(mpCCtrl); field && mType == TypeInt) {
            value = field->GetValue();
        } else if (auto* spin = ControlAs<AtoiSpinCtrl_cls>(mpCCtrl);
                   spin && mType == TypeIntSpin) {
            value = spin->GetValue();
            shown = ClampedTo(*target, spin->GetMin(), spin->GetMax());
        } else if (auto* slider = ControlAs<SliderInt_cls>(mpCCtrl);
                   slider && mType == TypeIntSlider) {
            value = slider->GetValue();
            shown = ClampedTo(*target, slider->GetMin(), slider->GetMax());
        } else {
            return false;
        }
        if (value == *target || value == shown) return false;
        if (write) WriteInt(target, value);
        return true;
    }
    case TypeFloat: {
        auto* field = ControlAs<AtofTextCtrl_cls>(mpCCtrl);
        if (field == nullptr) return false;
        float* target = static_cast<float*>(mpValue);
        const float value = field->GetValue();
        if (RefusedNotFinite(field, value, *target, write)) return false;
        if (value == *target || value == FieldShows(*target)) return false;
        if (write) WriteFloat(target, value);
        return true;
    }
    case TypeFloatSlider: {
        auto* slider = ControlAs<SliderFloat_cls>(mpCCtrl);
        if (slider == nullptr) return false;
        float* target = static_cast<float*>(mpValue);
        const float value = slider->GetValueFloat();
        if (value == *target ||
            slider->GetValue() == SliderShows(*slider, slider->GetSteps(), *target))
            return false;
        if (write) WriteFloat(target, value);
        return true;
    }
    case TypeDouble: {
        auto* field = ControlAs<AtofTextCtrl_cls>(mpCCtrl);
        if (field == nullptr) return false;
        double* target = static_cast<double*>(mpValue);
        // The field reads in single precision; the value is widened.
        const float read = field->GetValue();
        if (RefusedNotFinite(field, read, *target, write)) return false;
        const double value = static_cast<double>(read);
        if (value == *target || read == FieldShows(*target)) return false;
        if (write) WriteDouble(target, value);
        return true;
    }
    case TypeDoubleSlider: {
        auto* slider = ControlAs<SliderDouble_cls>(mpCCtrl);
        if (slider == nullptr) return false;
        double* target = static_cast<double*>(mpValue);
        const double value = slider->GetValueDouble();
        if (value == *target ||
            slider->GetValue() == SliderShows(*slider, slider->GetSteps(), *target))
            return false;
        if (write) WriteDouble(target, value);
        return true;
    }
    case TypeBool: {
        auto* box = ControlAs<wxCheckBox>(mpCCtrl);
        if (box == nullptr) return false;
        const bool value = box->GetValue();
        bool* target = static_cast<bool*>(mpValue);
        if (value == *target) return false;
        if (write) WriteBool(target, value);
        return true;
    }
    case TypeList:
    case TypeIcon: {
        int value = 0;
        if (auto* combo = ControlAs<AtoiComboCtrl_cls>(mpCCtrl); combo && mType == TypeList)
            value = combo->GetValueInt();
        else if (auto* icons = ControlAs<IconSelector_cls>(mpCCtrl); icons && mType == TypeIcon)
            value = icons->GetValueInt();
        else
            return false;
        // A list that shows no choice has nothing to write.
        if (mType == TypeList && value < 0) return false;
        int* target = static_cast<int*>(mpValue);
        if (value == *target) return false;
        if (write) WriteUInt(target, value);
        return true;
    }
    case TypeString: {
        auto* text = ControlAs<wxTextCtrl>(mpCCtrl);
        if (text == nullptr) return false;
        const wxString value = text->GetValue();
        wxString* target = static_cast<wxString*>(mpValue);
        if (value.length() == target->length() && value == *target) return false;
        if (write) WriteString(target, value);
        return true;
    }
    case TypeDualSlider: {
        auto* dual = ControlAs<DualSlider_cls>(mpCCtrl);
        if (dual == nullptr) return false;
        // Both values are read before either is written: a write may refresh
        // the slider from the variable (a filter row refreshes its panel).
        double* target = static_cast<double*>(mpValue);
        double value[2];
        bool changed[2];
        for (int i = 0; i < 2; ++i) {
            value[i] = dual->GetValue(i);
            changed[i] = value[i] != target[i] &&
                         dual->GetPos(i) != DualSliderShows(dual->GetPos(i), dual->GetSteps(),
                                                            target[i]);
        }
        if (write && changed[0]) WriteDouble(&target[0], value[0]);
        if (write && changed[1]) WriteDouble(&target[1], value[1]);
        return changed[0] || changed[1];
    }
    default:  // panels, static texts, buttons and groups are not read
        return false;
    }
}

bool InputItem_cls::Assign() { return ReadBack(true); }

bool InputItem_cls::IsControlChanged() { return ReadBack(false); }

// ---------------------------------------------------------------------------
// Visibility

void InputItem_cls::Show(bool show) {
    if (mpCCtrl != nullptr) mpCCtrl->Show(show);
    if (mpCLabel != nullptr) mpCLabel->Show(show);
}

void InputItem_cls::Hide() { Show(false); }

void InputItem_cls::Enable(bool enable) {
    if (mpCCtrl != nullptr) mpCCtrl->Enable(enable);
    if (mpCLabel != nullptr) mpCLabel->Enable(enable);
}

wxWindow* InputItem_cls::GetPCwxWindow() const {
    switch (mType) {
    case TypeInt:
    case TypeIntSpin:
    case TypeIntSlider:
    case TypeFloat:
    case TypeFloatSlider:
    case TypeDouble:
    case TypeDoubleSlider:
    case TypeBool:
    case TypeList:
    case TypeString:
    case TypeDualSlider:
    case TypeIcon:
    case TypeWXPanel:
    case TypeStaticText:
    case TypeButton:
        return mpCCtrl;
    default:
        return nullptr;
    }
}

bool InputItem_cls::IsNativeSlider() const {
    return mType == TypeIntSlider || mType == TypeFloatSlider || mType == TypeDoubleSlider;
}

bool InputItem_cls::IsSlider() const { return IsNativeSlider() || mType == TypeDualSlider; }

// ---------------------------------------------------------------------------
// The bound variable

int InputItem_cls::GetValueInt() const {
    if (mpValue == nullptr) return 0;
    switch (mType) {
    case TypeInt:
    case TypeIntSpin:
    case TypeIntSlider:
    case TypeList:
    case TypeIcon:
        return *static_cast<const int*>(mpValue);
    default:
        return 0;
    }
}

bool InputItem_cls::GetValueBool() const {
    if (mpValue == nullptr || mType != TypeBool) return false;
    return *static_cast<const bool*>(mpValue);
}

float InputItem_cls::GetValueFloat() const {
    if (mpValue == nullptr || (mType != TypeFloat && mType != TypeFloatSlider)) return 0.0f;
    return *static_cast<const float*>(mpValue);
}

double InputItem_cls::GetValueDouble(int element) const {
    if (mpValue == nullptr) return 0.0;
    if (mType == TypeDouble || mType == TypeDoubleSlider)
        return *static_cast<const double*>(mpValue);
    if (mType == TypeDualSlider && (element == 0 || element == 1))
        return static_cast<const double*>(mpValue)[element];
    return 0.0;
}

wxString InputItem_cls::GetValueStr() const {
    if (mpValue == nullptr || (mType != TypeString && mType != TypeStaticText)) return wxString();
    return *static_cast<const wxString*>(mpValue);
}
