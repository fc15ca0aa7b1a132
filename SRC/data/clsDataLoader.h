// clsDataLoader.h -- how particle files are read: the loader settings and
// the "Data Loader" dialog.
//
// Stand-in: the settings list with "ReadAsSequence=" (1 opens a chosen file
// as a member of its numbered sequence, 0 alone; default 1) after one
// integer item "StandInDataLoader=" (default 0) that stands for the record
// layout and reading options; the periodic-boundary link; and the
// operations the central controller calls, which count their calls. No
// dialog is shown. The full data loader replaces this unit.
//
// GUI thread only.
#pragma once

#include <wx/string.h>

#include "CONFITEM/clsConfItem.h"
#include "CONFITEM/clsConfItemList.h"

class DataLoaderGUI_cls;
class Main_cls;
class PeriodicBoundary_cls;
class wxWindow;

class DataLoader_cls {
public:
    explicit DataLoader_cls(Main_cls* main);
    DataLoader_cls(const DataLoader_cls&) = delete;
    DataLoader_cls& operator=(const DataLoader_cls&) = delete;

    // Offers one line to the settings; true when an item took it.
    bool ReadStrLine(wxString line);
    // The settings lines (machine-wide part).
    wxString Serialize() const;
    // Copies the current settings into the readers' load information.
    void SetLoadInfo();
    // Rebuilds the dialog's layout list when the dialog exists.
    void UpdateListFromGrammer();
    // Opens the loader dialog (stand-in: shows nothing).
    void OpenWindow(wxWindow* parent);

    Main_cls* mpCMain;
    // Set by the central controller once both exist.
    PeriodicBoundary_cls* mpCPeriodic = nullptr;
    // The dialog; never built here.
    DataLoaderGUI_cls* mpCDialog = nullptr;
    ConfItemList_cls mCConfList;
    ConfItemINT_cls mCStandIn;
    ConfItemUINT_cls mReadAsSequence;
    // Calls so far.
    int mNumSetLoadInfo = 0;
    int mNumUpdateListFromGrammer = 0;
    int mNumOpenWindow = 0;
};
