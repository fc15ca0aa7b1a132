// clsParametersPanel.h -- one parameter row of the timeline.
//
// STAND-IN: the timeline rows replace them. The row holds its strip
// (ParamTL_cls, which links itself to the parameter) and offers only the
// calls the parameters and groups make: UpdateDisplay, the time icon's
// status and the class-level SetDoubleIndex the lower half of the main
// window calls before every timeline refresh.
//
// GUI thread only.
#pragma once

#include <wx/panel.h>

class Parameters_cls;
class ParamTL_cls;

class ParametersPanel_cls : public wxPanel {
public:
    // parent is the container; shown sets the initial visibility.
    ParametersPanel_cls(Parameters_cls* param, wxWindow* parent, bool shown, wxPoint pos,
                        wxSize size, int id);
    ~ParametersPanel_cls() override;

    // Brings the row in line with the parameter (stand-in: the time icon
    // status and a repaint of the strip).
    void UpdateDisplay();
    // The time icon's status becomes the parameter's time dependence (0
    // without a parameter).
    void UpdatePanelBitmapState();
    // Sets the time icon's status (0 constant, 1 time-dependent); called when
    // a "SetTimeDependent" command is created.
    void SetTimeIconStatus(int status) { mTimeIconStatus = status; }
    int GetTimeIconStatus() const { return mTimeIconStatus; }

    ParamTL_cls* GetPCParamTL() const { return mpCParamTL; }

    // ParamTL_cls::SetDoubleIndex(), then copies its current time.
    static void SetDoubleIndex();
    static double msCurrentDoubleIndex;

    Parameters_cls* mpCParam;
    ParamTL_cls* mpCParamTL;
    int mTimeIconStatus = 0;
    int mNumUpdateDisplay = 0;  // stand-in observation
};
