// clsGLAttributeGUI.h -- the page of one particle type's drawing attributes
// ("Attrib 0" to "Attrib 3" in the upper pane's notebook).
//
// A form bound to the attribute's settings (every committed change is one
// undo step with update bits 3: the attribute pages and the views follow),
// with four colour swatches: the colour curve, shown for "Point" and
// "Billboard", and the ambient, diffuse and specular curves, shown for the
// other draw types. HideAndShow shows only the rows that apply to the draw
// type, the radius source and the alpha rule. A click on a swatch rebuilds
// the display snapshot and repaints the views.
//
// GUI thread only.
#pragma once

class ColorCurveBtn_cls;
class GLAttribute_cls;
class MultiInputPanel_cls;
class wxWindow;

class GLAttributeGUI_cls {
public:
    GLAttributeGUI_cls(GLAttribute_cls* attribute, wxWindow* parent);

    // Builds the form on the parent (once), registers its hooks (clicks,
    // and the upper pane's hook for list selections) and arranges the rows.
    void SetPanel();
    // Shows and hides rows for DrawType, AlphaType and RadiusType; nothing
    // when those three are as at the last call.
    void HideAndShow();
    // A press on a row control: the rows show their variables again, the
    // display snapshot is rebuilt and the views repaint.
    static void FuncHookClick(void* page, void* event);

    GLAttribute_cls* mpCAttrib;  // not owned
    wxWindow* mpParent;
    MultiInputPanel_cls* mpCMInputPanel = nullptr;  // a child window of the parent
    // The swatches of the colour curve and the three material curves.
    ColorCurveBtn_cls* mApCSwatch[4] = {nullptr, nullptr, nullptr, nullptr};
    int mRowColor = -1;
    int mRowMaterial = -1;
    int mRowAlphaFactor = -1;
    int mRowBaseMax = -1;
    int mRowRadiusType = -1;
    int mRowPointSize = -1;
    int mRowRadiusFactor = -1;
    int mRowRadiusFactorForConst = -1;
    int mLastDrawType = -1;
    int mLastAlphaType = -1;
    int mLastRadiusType = -1;
};
