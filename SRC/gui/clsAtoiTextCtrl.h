// clsAtoiTextCtrl.h -- the bound editing fields of the form rows.
//
// Each field converts between its text and a typed value, keeps its text in
// canonical form and commits by queuing a character event with key code 13
// and its own window id to its parent window (see TextCtrlEX_cls). The parent
// reads the value back through the getters below and writes the variable;
// the fields never touch a bound variable themselves.
//
// Numbers are shown and parsed in the C conventions whatever the locale:
// integers as "%d", floating-point numbers as "%g" with a full stop.
#pragma once

#include <vector>

#include <wx/combobox.h>

#include "gui/clsTextCtrlEX.h"

// Integer field. The range is off exactly when both bounds are -1; with any
// other pair both bounds apply on normalisation.
class AtoiTextCtrl_cls : public TextCtrlEX_cls {
public:
    AtoiTextCtrl_cls(wxWindow* parent, int id, int value = 0,
                     const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxDefaultSize);
    ~AtoiTextCtrl_cls() override = default;

    // The first line of the text as an integer (leading number, 0 when the
    // text does not begin with one); no range is applied here. Non-const:
    // the toolkit's virtual GetValue() const returns the text and stays
    // reachable as wxTextCtrl::GetValue().
    int GetValue();
    void SetValueInt(int value);
    void SetRange(int rangeMin, int rangeMax);
    int GetRangeMin() const { return mRangeMin; }
    int GetRangeMax() const { return mRangeMax; }
    bool IsRangeOff() const { return mRangeMin == -1 && mRangeMax == -1; }

    // Parses; unless the range is off, clamps and rewrites the text; with
    // allowCommit, commits whether or not the number changed.
    void UpdateValueFromText(bool allowCommit) override;

private:
    int mRangeMin = -1;
    int mRangeMax = -1;
};

// Floating-point field of float and double rows; the value is read back in
// single precision.
class AtofTextCtrl_cls : public TextCtrlEX_cls {
public:
    AtofTextCtrl_cls(wxWindow* parent, int id, float value = 0.0f,
                     const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxDefaultSize);
    ~AtofTextCtrl_cls() override = default;

    // The first line of the text as a number, in single precision.
    float GetValue();
    // Show the number; it becomes the value last parsed, so that the next
    // value typed is committed whatever was typed before.
    void SetValueFloat(float value);
    void SetValueDouble(double value);
    // Takes the number shown as the one last parsed (a refresh that found
    // the field showing its variable already).
    void TakeShownAsParsed() { mLastValue = GetValue(); }

    // Parses; with allowCommit, commits only when the value differs from the
    // one last parsed. The text is left as typed.
    void UpdateValueFromText(bool allowCommit) override;

private:
    double mLastValue = 0.0;
};

// String field. The toolkit's GetValue()/SetValue() read and set the whole
// text; change detection looks at the first line only.
class AtoSTextCtrl_cls : public TextCtrlEX_cls {
public:
    AtoSTextCtrl_cls(wxWindow* parent, int id, const wxString& value = wxEmptyString,
                     const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxDefaultSize,
                     long style = 0);
    ~AtoSTextCtrl_cls() override = default;

    // With allowCommit, commits only when the first line differs from the
    // one last parsed.
    void UpdateValueFromText(bool allowCommit) override;
    // Takes the first line shown as the one last parsed (after the text was
    // set from the bound variable), so that the next text typed is committed.
    void TakeShownAsParsed();

private:
    wxString mStrLast;
};

// Integer spin field, range -99999 to 99999 unless set otherwise; the form
// reads the number with the spin control's own GetValue().
class AtoiSpinCtrl_cls : public SpinCtrlEX_cls {
public:
    AtoiSpinCtrl_cls(wxWindow* parent, int id, int value = 0,
                     const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxDefaultSize);
    ~AtoiSpinCtrl_cls() override = default;

    virtual void SetRange(int rangeMin, int rangeMax);
    void SetValueInt(int value);

    // Makes the spin control take over any typed text (clamped to its
    // range); with allowCommit, commits whether or not the number changed.
    void UpdateValueFromText(bool allowCommit) override;
};

// Read-only drop-down list; its value is the index of the shown text among
// the stored choices. A selection raises the toolkit's combo-box-selected
// event, which reaches the parent by propagation.
class AtoiComboCtrl_cls : public wxComboBox, public TabCtrl_cls {
public:
    // parent, id, shown text, number of choices, choice texts, an ignored
    // count, size.
    AtoiComboCtrl_cls(wxWindow* parent, int id, const wxString& value, unsigned int choiceCount,
                      const wxString* choices, unsigned int ignoredCount = 0,
                      const wxSize& size = wxDefaultSize);
    ~AtoiComboCtrl_cls() override = default;

    // Index of the first choice equal to the shown text, -1 when none is.
    int GetValueInt() const;
    // Shows the choice at the index; an index outside the choices changes
    // nothing.
    void SetValueInt(int index);
    // Releases the stored choices and clears the toolkit list.
    void Clear() override;

    int GetChoiceCount() const { return mChoiceCount; }
    const std::vector<wxString>& GetChoices() const { return mVStrChoice; }

private:
    void OnKeyDown(wxKeyEvent& event);
    void OnChar(wxKeyEvent& event);

    std::vector<wxString> mVStrChoice;
    int mChoiceCount = 0;
};
