// clsDataExporter.h -- export of the loaded particles as a numbered file
// sequence, and the "Data Exporter" tool dialog.
//
// Stand-in: the settings list with one integer item "StandInDataExporter="
// (default 0, machine-wide part), the run flag, the run's file count and
// last exported index, and a dialog that holds one
// form panel, built when the dialog is first opened. Nothing is written.
// The full data exporter replaces this unit.
//
// GUI thread only.
#pragma once

#include <wx/gdicmn.h>
#include <wx/string.h>
#include <wx/weakref.h>

#include "CONFITEM/clsConfItem.h"
#include "CONFITEM/clsConfItemList.h"
#include "gui/clsDialogControl.h"

class DataExporter_cls;
class DataLoader_cls;
class Main_cls;
class MultiInputPanel_cls;
class PDataBlock_cls;

class DataExporterGUI_cls : public wxDialogEXKey {
public:
    DataExporterGUI_cls(DataExporter_cls* exporter, wxWindow* parent, const wxPoint& pos,
                        const wxSize& size);

    DataExporter_cls* mpCDataExporter;
    MultiInputPanel_cls* mpCMInputPanel = nullptr;

private:
    wxString mStrNote;
};

class DataExporter_cls : public DialogControl_cls {
public:
    // The central controller and the loader (source of "Copy From Loader").
    DataExporter_cls(Main_cls* main, DataLoader_cls* loader);

    DialogControl_cls* InitGUI(wxWindow* parent) override;
    // When the dialog exists: refreshes its form.
    void UpdateItems(bool flag) override;

    // Offers one line to the settings; true when an item took it.
    bool ReadStrLine(wxString line);
    // The settings lines (machine-wide part).
    wxString Serialize() const;
    // Ends a running export.
    void ExportFinish();
    // Writes every stride-th particle of the block as the file of snapshot
    // index. Stand-in: counts the call and writes nothing.
    void ExportData(PDataBlock_cls* block, int stride, int index);

    Main_cls* mpCMain;
    // Null until the dialog is first opened.
    wxWeakRef<DataExporterGUI_cls> mpCDialog;
    DataLoader_cls* mpCDataLoader;
    ConfItemList_cls mCConfList;
    ConfItemINT_cls mCStandIn;
    bool mbExporting = false;
    // Files written in the current run, and the snapshot index of the last
    // export call of the run (-1 before the first).
    int mExportedCount = 0;
    int mLastExportedIndex = -1;
    int mNumExportFinish = 0;
    int mNumExportData = 0;
};
