// clsButtonEX.h -- toolkit controls with the program's event routing.
//
// Buttons and check boxes never act on keys: their key-down events go to the
// parent window (re-addressed to the parent's id), so keys pressed on them
// reach the form that holds them. Tab alone moves the focus on instead. Buttons and labels also hand their mouse
// presses to the parent, and the report list its right-button releases; those
// queued copies keep the control's own id.
#pragma once

#include <vector>

#include <wx/bmpbuttn.h>
#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/listctrl.h>
#include <wx/stattext.h>

#include "gui/clsTextCtrlEX.h"

class wxButtonEX : public wxButton, public WidgetEX_cls {
public:
    wxButtonEX(wxWindow* parent, int id, const wxString& label = wxEmptyString,
               const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxDefaultSize,
               long style = 0, const wxValidator& validator = wxDefaultValidator,
               const wxString& name = wxButtonNameStr);

    wxWindow* GetPWindow() override { return this; }

private:
    void OnKeyDown(wxKeyEvent& event);
    void OnRightDown(wxMouseEvent& event);
};

class wxBitmapButtonEX : public wxBitmapButton, public WidgetEX_cls {
public:
    wxBitmapButtonEX(wxWindow* parent, int id, const wxBitmap& bitmap,
                     const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxDefaultSize,
                     long style = wxBU_AUTODRAW, const wxValidator& validator = wxDefaultValidator,
                     const wxString& name = wxButtonNameStr);

    wxWindow* GetPWindow() override { return this; }

private:
    void OnKeyDown(wxKeyEvent& event);
    void OnRightDown(wxMouseEvent& event);
};

// A click first copies the new state into the variable of the check box's
// validator (when it has one), then continues to the parent.
class wxCheckBoxEX : public wxCheckBox, public WidgetEX_cls {
public:
    wxCheckBoxEX(wxWindow* parent, int id, const wxString& label = wxEmptyString,
                 const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxDefaultSize,
                 long style = 0, const wxValidator& validator = wxDefaultValidator,
                 const wxString& name = wxCheckBoxNameStr);

    wxWindow* GetPWindow() override { return this; }

    // GTK 3 themes pad a check box around its indicator: a box of a fixed
    // size below indicator and padding together is measured below its
    // indicator's size (a toolkit warning, and a clipped indicator). Drops
    // that padding, so that a label-less box needs no more than its indicator.
    void DropThemePadding();

private:
    void OnKeyDown(wxKeyEvent& event);
    void OnCheckBox(wxCommandEvent& event);
};

// A label that reports its button presses and double clicks to its parent.
class wxStaticTextEX : public wxStaticText {
public:
    wxStaticTextEX(wxWindow* parent, int id, const wxString& label = wxEmptyString,
                   const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxDefaultSize,
                   long style = 0, const wxString& name = wxStaticTextNameStr);

private:
    void OnMouse(wxMouseEvent& event);
};

// Report list whose right-button releases go to the parent alone.
class wxListCtrlEX : public wxListCtrl {
public:
    wxListCtrlEX(wxWindow* parent, int id, const wxPoint& pos = wxDefaultPosition,
                 const wxSize& size = wxDefaultSize, long style = wxLC_REPORT);

    // Inserts a row: texts[0] in the first column, texts[k] in column k. Row
    // -1 means the first selected row, or the end when none is selected; a
    // row past the end appends. Returns the new row's index, or -1 (and
    // inserts nothing) when texts is empty.
    long AddListItem(int row, std::vector<wxString> texts);

private:
    void OnRightUp(wxMouseEvent& event);
};
