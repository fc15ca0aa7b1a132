// The page of one particle type's drawing attributes ("Attrib 0" to
// "Attrib 3" in the upper pane).
//
// Stand-in: a form panel with the draw-type choice; changing it raises the
// upper pane's attribute hook as the full page does. The full page
// replaces this unit.
#pragma once

class GLAttribute_cls;
class MultiInputPanel_cls;
class wxWindow;

class GLAttributeGUI_cls {
public:
    GLAttributeGUI_cls(GLAttribute_cls* attribute, wxWindow* parent);

    // Builds the rows and registers the upper pane's hook for a change of
    // any of its choices.
    void SetPanel();
    // Shows only the rows that fit the current draw type.
    void HideAndShow();

    GLAttribute_cls* mpCAttribute;
    wxWindow* mpCParent;
    MultiInputPanel_cls* mpCMInputPanel = nullptr;  // a child window of the parent
    int mNumHideAndShow = 0;
};
