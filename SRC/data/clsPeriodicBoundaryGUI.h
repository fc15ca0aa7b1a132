// clsPeriodicBoundaryGUI.h -- the "Periodic Boundary" tool dialog: the box
// size and the three base vectors of the periodic boundary, each as three
// float fields on one line. Every edit is an undoable value change.
//
// GUI thread only.
#pragma once

#include <wx/sizer.h>

#include "gui/clsDialogControl.h"

class MultiInputPanel_cls;
class PeriodicBoundary_cls;

class PeriodicBoundaryGUI_cls : public wxDialogEXKey {
public:
    // Form rows: the group rows sit at these indices, each followed by its
    // x, y and z fields.
    enum Row_enm : int { ROW_SIZE = 0, ROW_VECTOR_A = 4, ROW_VECTOR_B = 8, ROW_VECTOR_C = 12 };

    PeriodicBoundaryGUI_cls(PeriodicBoundary_cls* ctrl, wxWindow* parent);

    // Builds the form into the sizer.
    void SetMNum(wxBoxSizer* sizer);

    PeriodicBoundary_cls* mpCCtrl;
    MultiInputPanel_cls* mpCMInputPanel = nullptr;
};
