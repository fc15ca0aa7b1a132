// clsDrawOptionGUI.h -- the "Option" page of the upper pane's second
// notebook.
//
// Public names others use:
//   DrawOptionGUI_cls  -- the form editing the drawing options (downsizing,
//                         z-sort type, classification, shadow) and the two
//                         shadow-volume settings (quality and length, shown
//                         only while a shadow is on)
//
// The rows write through undoable value commands that ask for the
// draw-option and 3D-view refreshes. GUI thread only.
#pragma once

class DrawOption_cls;
class MultiInputPanel_cls;
class wxBoxSizer;
class wxWindow;

class DrawOptionGUI_cls {
public:
    DrawOptionGUI_cls(DrawOption_cls* drawOption, wxWindow* parent);
    ~DrawOptionGUI_cls();
    DrawOptionGUI_cls(const DrawOptionGUI_cls&) = delete;
    DrawOptionGUI_cls& operator=(const DrawOptionGUI_cls&) = delete;

    // Builds the form on the parent into the sizer (null: the caller makes
    // the form a notebook page). Once; later calls do nothing.
    void SetPanel(wxBoxSizer* sizer);
    // Enables the "Q./Length" row exactly when a shadow is on.
    void HideAndShow();
    // The form's combo-box hook: HideAndShow of the page last constructed.
    static void FuncHookHideAndShow(void* owner, void* data);

    DrawOption_cls* mpCDrawOption;  // not owned
    wxWindow* mpCParent;
    MultiInputPanel_cls* mpCMInputPanel = nullptr;  // the form; a child window of the parent
    int mRowShadowQL = -1;  // row of the "Q./Length" group

    static DrawOptionGUI_cls* mspCThis;  // the page last constructed; null once it is gone
};
