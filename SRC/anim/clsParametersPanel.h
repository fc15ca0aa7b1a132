// clsParametersPanel.h -- one parameter row of the timeline.
//
// A 16-pixel row for one component of a group: the time-dependence icon
// (0 constant, 1 time-dependent), the previous-key button, the key check box
// (checked when the component has a key at the current time), the next-key
// button and the row's strip (ParamTL_cls). The row never owns data: every
// edit goes through the component's and the group's undoable operations. A
// row without a parameter is empty and disabled.
//
// GUI thread only.
#pragma once

#include <wx/panel.h>

class BitmapPanel_cls;
class Parameters_cls;
class ParamTL_cls;
class wxCheckBoxEX;

class ParametersPanel_cls : public wxPanel {
public:
    // parent is the container; shown sets the initial visibility.
    ParametersPanel_cls(Parameters_cls* param, wxWindow* parent, bool shown, wxPoint pos,
                        wxSize size, int id);
    ~ParametersPanel_cls() override;

    // Brings the icons, buttons and check box in line with the parameter and
    // repaints the strip (without erasing).
    void UpdateDisplay();
    // The time icon's status becomes the parameter's time dependence (0
    // without a parameter) and the icon is repainted.
    void UpdatePanelBitmapState();
    // Sets the time icon's status (0 constant, 1 time-dependent); called when
    // a "SetTimeDependent" command is created.
    void SetTimeIconStatus(int status);
    int GetTimeIconStatus() const;
    // Inverts the key check box, then acts as the user's click would.
    void EmuCheckBox();

    ParamTL_cls* GetPCParamTL() const { return mpCParamTL; }

    // ParamTL_cls::SetDoubleIndex(), then copies its current time.
    static void SetDoubleIndex();
    static double msCurrentDoubleIndex;

    // Handlers.
    void OnPaint(wxPaintEvent& event);
    void OnKeyDown(wxKeyEvent& event);
    void OnMouseL(wxMouseEvent& event);
    void OnMouseR(wxMouseEvent& event);
    void OnButtonKeyLFT(wxMouseEvent& event);
    void OnButtonKeyRGT(wxMouseEvent& event);
    void OnCheckBoxKey(wxCommandEvent& event);

    Parameters_cls* mpCParam;
    ParamTL_cls* mpCParamTL;
    BitmapPanel_cls* mpCTimeIcon;
    BitmapPanel_cls* mpCButtonPrev;
    BitmapPanel_cls* mpCButtonNext;
    wxCheckBoxEX* mpCCheckBox;

private:
    // The check box and buttons in line with the parameter, without a repaint.
    void SyncControls();
    // The previous (-1) or next (1) key of the parameter becomes the
    // current frame, as an undoable frame change.
    void JumpToKey(int direction);

    wxDECLARE_EVENT_TABLE();
};
