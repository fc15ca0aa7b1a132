// clsParamTL.h -- the timeline strip of one parameter row.
//
// STAND-IN: the timeline rows replace them. Only the names the parameters and
// groups call exist here: the row link, the current key index, the drag
// steps forwarded by the "Queue" operations and the shared timeline state.
// The strip paints nothing and handles no mouse or key events.
//
// GUI thread only.
#pragma once

#include <vector>

#include <wx/panel.h>

class Parameters_cls;
class ParametersPanel_cls;
class TimeCtrl_cls;
class wxMouseEvent;

class ParamTL_cls : public wxPanel {
public:
    // Sets the parameter's row link to this strip. panel is the parent.
    ParamTL_cls(Parameters_cls* param, ParametersPanel_cls* panel, wxPoint pos, wxSize size,
                int id);
    ~ParamTL_cls() override;

    // Copies the shared timeline state from the time model (mspCTimeCtrlLink).
    static void SetDoubleIndex();

    // Drag steps (called directly or through a linked group).
    void ProcStartDragging(double t, bool ctrl, bool alt);
    void ProcDragging(wxMouseEvent& event);
    void SetRegionOrigin(double t) { mRegionOrigin = t; }
    void TurnOffDragging() { mbLeftHeld = false; }

    Parameters_cls* mpCParam;
    ParametersPanel_cls* mpCPanel;
    wxString mStrLabel;
    bool mbCaptured = false;
    bool mbLeftHeld = false;
    bool mbInBand = false;
    int mCurrentKeyIndex = -1;  // key hit by the last selection click, -1 none
    double mRegionOrigin = 0.0;
    double mDragTarget = 0.0;
    double mDragStart = 0.0;

    // Shared timeline state (SetDoubleIndex).
    static TimeCtrl_cls* mspCTimeCtrlLink;
    static int msMaxFrame;
    static int msAAMin, msAAMax;
    static int msWAMin, msWAMax;
    static double msCurrentDoubleIndex;
    static double msDoubleIndexAAMin, msDoubleIndexAAMax;
    static double msDoubleIndexWAMin, msDoubleIndexWAMax;
    static std::vector<bool> msVBSnippingTag;
};
