// clsColorCurveGUI.h -- the "Color Curve Editor" tool dialog, its controller
// and the colour swatch that opens it.
//
// Stand-in: the controller with the linked curve (null), a dialog holding
// one form panel (built on first use), and the swatch: a small window that
// shows a curve's colour and, when interactive, links the curve to the
// editor and opens it on a left click. The full colour-curve editor and
// swatch replace this unit.
//
// GUI thread only.
#pragma once

#include <wx/panel.h>
#include <wx/string.h>
#include <wx/weakref.h>

#include "gui/clsDialogControl.h"

class ColorCurve_cls;
class ColorCurveCtrl_cls;
class FrameMain_cls;
class MultiInputPanel_cls;

class ColorCurveGUI_cls : public wxDialogEXKey {
public:
    ColorCurveGUI_cls(ColorCurveCtrl_cls* ctrl, wxWindow* parent);

    ColorCurveCtrl_cls* mpCCtrl;
    MultiInputPanel_cls* mpCMInputPanel = nullptr;

private:
    wxString mStrNote;
};

class ColorCurveCtrl_cls : public DialogControl_cls {
public:
    explicit ColorCurveCtrl_cls(FrameMain_cls* frameMain);

    DialogControl_cls* InitGUI(wxWindow* parent) override;
    // When the dialog exists: refreshes its form.
    void UpdateItems(bool flag) override;

    FrameMain_cls* mpCFrameMain;
    wxWeakRef<ColorCurveGUI_cls> mpCColorCurveGUI;
    // The curve the editor edits; null when none is linked.
    ColorCurve_cls* mpCColorCurveLinked = nullptr;
    // Refreshes so far.
    int mNumUpdateItems = 0;
};

// The colour swatch of the settings pages, placed as a form row's window.
class ColorCurveBtn_cls : public wxPanel {
public:
    // A swatch of the curve on the parent (the curve outlives it). The
    // toggle and plain-button choices are kept for the full swatch.
    ColorCurveBtn_cls(wxWindow* parent, ColorCurve_cls* curve, bool interactive, bool mayToggle,
                      bool plainButton);

    void OnPaint(wxPaintEvent& event);
    // Interactive: the editor edits this curve from now on and is shown.
    // The press goes on to the form, which refreshes its rows.
    void OnLeftDown(wxMouseEvent& event);

    ColorCurve_cls* mpCColorCurve;
    bool mbInteractive;
    bool mbMayToggle;
    bool mbPlainButton;

    // The colour-curve editor's controller, set once by the central
    // controller; null before.
    static ColorCurveCtrl_cls* mspCColorCurveCtrlLinked;
};
