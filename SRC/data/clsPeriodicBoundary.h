// clsPeriodicBoundary.h -- the periodic box of the data and its "Periodic
// Boundary" tool dialog.
//
// Stand-in: the settings list with one integer item
// "StandInPeriodicBoundary=" (default 0, project part) and a dialog that
// holds one form panel, built on first use. The full periodic boundary
// replaces this unit.
//
// GUI thread only.
#pragma once

#include <wx/string.h>
#include <wx/weakref.h>

#include "CONFITEM/clsConfItem.h"
#include "CONFITEM/clsConfItemList.h"
#include "gui/clsDialogControl.h"

class MultiInputPanel_cls;
class PeriodicBoundary_cls;

class PeriodicBoundaryGUI_cls : public wxDialogEXKey {
public:
    PeriodicBoundaryGUI_cls(PeriodicBoundary_cls* ctrl, wxWindow* parent);

    PeriodicBoundary_cls* mpCCtrl;
    MultiInputPanel_cls* mpCMInputPanel = nullptr;

private:
    wxString mStrNote;
};

class PeriodicBoundary_cls : public DialogControl_cls {
public:
    // Parent of the dialog (kept for later use) and the art id of its icon.
    PeriodicBoundary_cls(wxWindow* parent, wxString artId);

    DialogControl_cls* InitGUI(wxWindow* parent) override;
    // When the dialog exists: refreshes its form.
    void UpdateItems(bool flag) override;

    // Offers one line to the settings; true when an item took it.
    bool ReadStrLine(wxString line);
    // The settings lines (project part).
    wxString Serialize() const;

    wxWindow* mpCParent;
    wxString mStrArtId;
    wxWeakRef<PeriodicBoundaryGUI_cls> mpCDialog;
    ConfItemList_cls mConfList;
    ConfItemINT_cls mCStandIn;
};
