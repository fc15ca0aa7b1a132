// clsPeriodicBoundary.h -- the periodic box of the particle data.
//
// Whether the data are periodic (0 none, 1 in the x-y plane, 2 in x, y and
// z), what happens to the velocity of a particle that wrapped around (0
// guess it, 1 set it to 0), a per-axis size factor and three base vectors
// A, B and C. Box vector i is base vector i scaled component-wise by the
// size factor: (sx Ai.x, sy Ai.y, sz Ai.z).
//
// Items, in file order (project part, no prefix):
//   "PeriodicType="          uint     "0"
//   "PeriodicSize="          3 floats "1 1 1"
//   "PeriodicEffect="        uint     "0"
//   "PeriodicBaseVector0="   3 floats "10 0 0"
//   "PeriodicBaseVector1="   3 floats "0 10 0"
//   "PeriodicBaseVector2="   3 floats "0 0 10"
// A type above 2 or an effect above 1 read from a file falls back to 0.
//
// One instance, owned by the central controller; its "Periodic Boundary"
// dialog (PeriodicBoundaryGUI_cls) edits the size and the base vectors
// undoably; the loader dialog edits type and effect.
//
// GUI thread. The rate computation reads the values on its coordinator
// thread while the GUI thread leaves them alone.
#pragma once

#include <wx/string.h>
#include <wx/weakref.h>

#include "CONFITEM/clsConfItem.h"
#include "CONFITEM/clsConfItemList.h"
#include "data/clsPeriodicBoundaryGUI.h"
#include "gui/clsDialogControl.h"

class PeriodicBoundary_cls : public DialogControl_cls {
public:
    static constexpr int VECTOR_COUNT = 3;

    // Parent of the dialog and the art id of its icon. Registers the items
    // with their defaults and, when a parent is given, builds the dialog
    // (hidden) at once.
    PeriodicBoundary_cls(wxWindow* parent, wxString artId);

    // Registers the six items again with their defaults.
    void SetToDefault();
    // Box vector i (0..2) into out[0..2]; i outside 0..2 gives 0s.
    void GetBoundaryVector(float* out, int i) const;

    DialogControl_cls* InitGUI(wxWindow* parent) override;
    // Copies the current values into the dialog's form when it exists.
    void UpdateItems(bool flag) override;
    // Opens and raises the dialog, then refreshes it.
    void OpenWindow(wxWindow* parent) override;

    // Offers one line to the six items; true when one took it.
    bool ReadStrLine(wxString line);
    // The six item lines.
    wxString Serialize() const;

    wxWindow* mpCParent;
    wxString mStrArtId;
    ConfItemList_cls mConfList;
    ConfItemUINT_cls mPeriodicType;
    ConfItemUINT_cls mPeriodicEffect;
    ConfItemFLOATARRAY_cls mPeriodicSize;
    ConfItemFLOATARRAY_cls mBaseVector[VECTOR_COUNT];
    // The dialog; null until built (and after the toolkit destroyed it).
    wxWeakRef<PeriodicBoundaryGUI_cls> mpCDialog;
};
