// clsColorCurveGUI.h -- the colour swatch with the colour clipboard, and the
// one colour-curve editor with its controller and axis ruler.
//
// Public names others use:
//   ColorCurveBtn_cls   -- a 20-pixel strip that shows one colour curve.
//                          Interactive: a left click picks the constant
//                          colour in the shared colour dialog (one undo
//                          step), or, while the curve is on, links it into
//                          the editor and posts 6045 (open the editor); with
//                          the toggle flag a 20-pixel strip at the left end
//                          switches the curve on and off. A right click
//                          offers "Copy Color" (6090) and "Paste Color"
//                          (6091). In button mode a left click only posts a
//                          button event with the swatch's id to its parent.
//   ColorCurveCtrl_cls  -- owns the editor dialog and the linked curve.
//   ColorCurveGUI_cls   -- the "Color Curve Editor" dialog.
//   ColorCurveTics_cls  -- the data-value ruler under the editor's preview.
//
// Clipboard texts: "COLOR=" and the four constant-colour values in "%f"
// separated by blanks and a line feed, or the curve's parameter-group block
// as the project file holds it (keys only; the use flag, constant colour,
// scaling, wrap and depend type stay where they are). Pasted text is outside
// input: a group block that is malformed (see BlockCheck_str) changes
// nothing.
//
// Links: a swatch never owns its curve. A curve that is deleted unlinks
// itself from every swatch and from the editor (ColorCurve_cls's destructor
// calls ColorCurveBtn_cls::DetachCurveEverywhere), so nothing holds a
// deleted curve.
//
// GUI thread only.
#pragma once

#include <wx/panel.h>
#include <wx/string.h>
#include <wx/weakref.h>

#include "anim/clsParamDrawBase.h"
#include "anim/clsTics.h"
#include "gui/clsDialogControl.h"
#include "gui/clsWidgetCommon.h"

class ColorCurve_cls;
class ColorCurveCtrl_cls;
class ColorCurveGUI_cls;
class ColorCurveTemplate_cls;
class FrameMain_cls;
class GraphPanel_cls;
class MultiInputPanel_cls;
class wxButtonEX;
class wxMenu;

class ColorCurveBtn_cls : public wxPanel, public ParamDrawBase_cls, public WidgetCommon_cls {
public:
    enum MenuId_enm : int { ID_COPY_COLOR = 6090, ID_PASTE_COLOR = 6091 };
    // Width of the on/off strip at the left end of a toggling swatch.
    static constexpr int kToggleWidth = 20;

    // A swatch of the curve (may be null) on the parent, with the flags in
    // the order interactive, toggle, button mode.
    ColorCurveBtn_cls(wxWindow* parent, ColorCurve_cls* curve, bool interactive, bool toggle,
                      bool buttonMode);
    ~ColorCurveBtn_cls() override;
    ColorCurveBtn_cls(const ColorCurveBtn_cls&) = delete;
    ColorCurveBtn_cls& operator=(const ColorCurveBtn_cls&) = delete;

    // Replaces the curve shown (null: none); nothing is repainted.
    void LinkColorCurve(ColorCurve_cls* curve) { mpCColorCurve = curve; }
    ColorCurve_cls* GetPCColorCurve() const { return mpCColorCurve; }

    // What "Copy Color" puts on the clipboard (empty without a curve).
    wxString GetColorText() const;
    // What "Paste Color" does with the clipboard's text: a "COLOR=" text
    // sets the constant colour, a "-ParamGroup=" block the keys, each as one
    // undo step; other text, or a malformed block, changes nothing. Returns
    // whether the curve changed.
    bool PasteColorText(const wxString& text);

    // Unlinks the curve from every swatch and from the editor; called by the
    // curve's destructor.
    static void DetachCurveEverywhere(ColorCurve_cls* curve);

    void OnMouse(wxMouseEvent& event);
    void OnBtnRight(wxMouseEvent& event);
    void OnPaint(wxPaintEvent& event);
    void OnCopyColor(wxCommandEvent& event);
    void OnPasteColor(wxCommandEvent& event);

    ColorCurve_cls* mpCColorCurve;  // not owned
    bool mbInteractive;
    bool mbToggle;
    bool mbButtonMode;
    wxMenu* mpCMenu;  // owned

    // The editor's controller, set once by the central controller; null before.
    static ColorCurveCtrl_cls* mspCColorCurveCtrlLinked;

private:
    // The constant colour becomes rgba, as one undo step (update mask 3).
    void SetConstantColorCommand(const float* rgba);

    wxDECLARE_EVENT_TABLE();
};

class ColorCurveCtrl_cls : public DialogControl_cls {
public:
    // Builds the editor at once on the main window; without one (tests), on
    // first use.
    explicit ColorCurveCtrl_cls(FrameMain_cls* frameMain);
    // Destroys the editor when it still exists and clears the swatches' link.
    ~ColorCurveCtrl_cls() override;
    ColorCurveCtrl_cls(const ColorCurveCtrl_cls&) = delete;
    ColorCurveCtrl_cls& operator=(const ColorCurveCtrl_cls&) = delete;

    DialogControl_cls* InitGUI(wxWindow* parent) override;
    // Refreshes the editor: key-colour button, repaint, value and scaling rows.
    void UpdateItems(bool flag) override;

    // The editor edits the curve from now on (null: none).
    void LinkColorCurve(ColorCurve_cls* curve);
    // Unlinks when the curve is the linked one.
    void DetachLink(ColorCurve_cls* curve);
    // The linked group's edited channel (0..3, -1 all).
    void SetControlMode(int channel);
    // The source's keys (and, unless keepSettings, its settings) into the
    // linked curve; nothing without one.
    void CopyColorFromP(ColorCurve_cls* source, bool keepSettings);

    FrameMain_cls* mpCFrameMain;
    wxWeakRef<ColorCurveGUI_cls> mpCColorCurveGUI;
    ColorCurve_cls* mpCColorCurveLinked = nullptr;
};

// The ruler: the linked curve's ScalingMin..ScalingMax over the preview's
// view range.
class ColorCurveTics_cls : public wxPanel, public Tics_cls {
public:
    ColorCurveTics_cls(wxWindow* parent, ColorCurveGUI_cls* dialog);
    void OnPaint(wxPaintEvent& event);

    ColorCurveGUI_cls* mpCColorCurveGUI;

private:
    wxDECLARE_EVENT_TABLE();
};

class ColorCurveGUI_cls : public wxDialogEXKey {
public:
    enum ButtonId_enm : int {
        ID_INSERT_KEY = 6562,
        ID_DELETE_KEY = 6563,
        ID_KEY_COLOR = 6564,
        ID_CHANNEL_R = 6565  // to 6568 for A
    };

    ColorCurveGUI_cls(ColorCurveCtrl_cls* ctrl, wxWindow* parent);

    // Binds the rows to the curve's settings (to the dummies without one)
    // and shows the curve in the preview, the graph and the title.
    void RecconectColor(ColorCurve_cls* curve);
    // The linked group's edited channel; -1 without a curve.
    int GetContolMode() const;
    // Colours the button of the edited channel.
    void UpdateButtonsRGBA();
    // Key-colour button, cursor position and the two forms' rows; with
    // repaint, also the dialog.
    void RefreshFromCursor(bool repaint);

    void OnPaint(wxPaintEvent& event);
    void OnMenuRefreshButton(wxCommandEvent& event);
    void OnButtonAddKey(wxCommandEvent& event);
    void OnButtonRemKey(wxCommandEvent& event);
    void OnButtonColor(wxCommandEvent& event);
    void OnButtonRGBA(wxCommandEvent& event);
    void OnButtonFlip(wxCommandEvent& event);
    void OnButtonSwapRGB(wxCommandEvent& event);
    void OnKeyDown(wxKeyEvent& event);

    // Form hooks: the ruler follows the scaling; a typed channel value sets
    // a key at the cursor.
    static void FuncHookScale(void* owner, void* data);
    static void FuncHookValue(void* owner, void* data);
    // A key of the typed value in the channel at the cursor, unless a key
    // lies within 0.03 there and the channel already holds the value.
    void SetValueKey(int channel);

    ColorCurve_cls* GetPCLinked() const;

    ColorCurveCtrl_cls* mpCCtrl;
    MultiInputPanel_cls* mpCMInputScale = nullptr;
    MultiInputPanel_cls* mpCMInputColor = nullptr;
    ColorCurveBtn_cls* mpCColorCurveBtn = nullptr;
    ColorCurveTics_cls* mpCTics = nullptr;
    GraphPanel_cls* mpCGraphPanel = nullptr;
    wxButtonEX* mpCButtonFlip = nullptr;
    wxButtonEX* mpCButtonSwapRGB = nullptr;
    wxButtonEX* mApCButtonRGBA[4] = {nullptr, nullptr, nullptr, nullptr};
    wxButtonEX* mpCButtonInsertKey = nullptr;
    wxButtonEX* mpCButtonDeleteKey = nullptr;
    wxButtonEX* mpCButtonKeyColor = nullptr;
    ColorCurveTemplate_cls* mpCTemplate = nullptr;
    float mDummyFloat = 0.0f;
    int mRowScalingMin = -1;
    int mRowScalingMax = -1;
    int mRowWrapType = -1;
    int mDummyInt = 0;
    float mCursorPos = 0.0f;
    float mAColor[4] = {0.0f, 0.0f, 0.0f, 0.0f};
    int mRowDependType = -1;
    int mARowColor[4] = {-1, -1, -1, -1};

private:
    // Runs the operation on the linked curve (none: nothing) and repaints.
    void ApplyToLinked(void (ColorCurve_cls::*operation)());

    wxDECLARE_EVENT_TABLE();
};
