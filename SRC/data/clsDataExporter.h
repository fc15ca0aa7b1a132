// clsDataExporter.h -- writing the particles of the active data sequence
// back out as a numbered sequence of Simple files, and the "Data Exporter"
// tool dialog.
//
// The exporter has a record layout of its own (the GrammerBase_cls base,
// prefix "DataExport": data type, header list, body list), an output
// file-name pattern (prefix, number field, suffix; no other "%" in it means
// anything) and the number of the first file of a run. Its items, in the
// order of the file (machine-wide part, after the loader's):
//   "DataExportDataType="       int        0    0 Simple Binary, any other
//                                                value Simple Ascii
//   "DataExportGrammerHead="    int array  "0 1"
//   "DataExportGrammerBody="    int array  "0 1 5 6 7 8"
//   "DataExportLastSavedFile="  string     "NONE"  kept and written back only
//   "DataExportInitNum="        int        0    number of the first file
// The pattern is not saved: it lives until the program ends.
//
// A run has no loop of its own; playback drives it. The dialog stores its
// lists and asks the main window to start (6060); the main window arms the
// paint of one view, jumps to the start of the work area and plays. Every
// paint of that view hands its snapshot to ExportData, which writes each
// distinct snapshot once, numbering the files consecutively from the
// initial number; the run ends when playing stops (6055, ExportFinish).
// A snapshot is handed over only once it has been read completely.
//
// A write that fails (the file cannot be created, the disk is full, the
// rename over the old file fails) stops the run: 6055 is posted, the path
// and the error are shown once, and that snapshot does not count as
// exported.
//
// GUI thread only.
#pragma once

#include <wx/gdicmn.h>
#include <wx/string.h>
#include <wx/weakref.h>

#include "CONFITEM/clsConfItem.h"
#include "app/clsFileSequence.h"
#include "data/clsGrammerBase.h"
#include "gui/clsDialogControl.h"

class DataExporter_cls;
class DataLoader_cls;
class Main_cls;
class MultiInputPanel_cls;
class PDataBlock_cls;
class wxBoxSizer;
class wxButtonEX;
class wxCommandEvent;
class wxKeyEvent;
class wxListEvent;
class wxMouseEvent;

class DataExporterGUI_cls : public wxDialogEXKey, public GrammerBaseGUI_cls {
public:
    // Button ids (the layout list menus use GrammerBaseGUI_cls's ids).
    enum Id_enm : int {
        ID_UP_HEAD = 6502,
        ID_DOWN_HEAD = 6503,
        ID_UP_BODY = 6504,
        ID_DOWN_BODY = 6505,
        ID_DEFAULT = 6506,
        ID_EXPORT = 6510,
        ID_REFERENCE = 6511,
        ID_COPY_FROM_LOADER = 6512,
    };

    DataExporterGUI_cls(DataExporter_cls* exporter, wxWindow* parent, const wxPoint& pos,
                        const wxSize& size);

    // The form: data type, initial number (slider, number box, "Reference")
    // and the pattern.
    void SetMNumExportParam(wxBoxSizer* sizer);
    // The run ended: the button reads "Export Data" in its default colours
    // again, and the exporting flag is cleared.
    void ExportFinish();
    // Posts 6055 to the parent (the main window), then ExportFinish.
    void AbortExport();
    // Starts a run (see the algorithm in the unit); false when it was
    // refused or the user declined the appended number field.
    bool StartExport();

    // The form's combo-box hook: the lists are stored into the layout and
    // refilled (their byte columns follow the data type).
    static void FuncHookCombobox(void* dialog, void* unused);

    // Handlers.
    void OnClick(wxListEvent& event);
    void OnMouseRGT(wxMouseEvent& event);
    void OnListKeyDown(wxListEvent& event);
    void OnKeyDown(wxKeyEvent& event);
    void OnBtnUpHead(wxCommandEvent& event);
    void OnBtnDownHead(wxCommandEvent& event);
    void OnBtnUpBody(wxCommandEvent& event);
    void OnBtnDownBody(wxCommandEvent& event);
    void OnBtnDefault(wxCommandEvent& event);
    void OnDelete(wxCommandEvent& event);
    // Every insertion command (6575 to 6585) inserts its code into the
    // active list.
    void OnInsert(wxCommandEvent& event);
    void OnButtonExport(wxCommandEvent& event);
    void OnButtonReference(wxCommandEvent& event);
    void OnButtonCopyFromLoader(wxCommandEvent& event);

    DataExporter_cls* mpCDataExporter;
    MultiInputPanel_cls* mpCMInputPanel = nullptr;
    wxButtonEX* mpBtnExport = nullptr;

private:
    void BuildLists(wxBoxSizer* sizer);

    wxDECLARE_EVENT_TABLE();
};

class DataExporter_cls : public GrammerBase_cls, public DialogControl_cls {
public:
    // The central controller and the loader (source of "Copy From Loader");
    // either may be null.
    DataExporter_cls(Main_cls* main, DataLoader_cls* loader);

    // Creates the dialog on the parent at the stored rectangle.
    DialogControl_cls* InitGUI(wxWindow* parent) override;
    // When the dialog exists: refreshes its form.
    void UpdateItems(bool flag) override;
    // Creates the dialog on first use, shows it when hidden, gives it the
    // focus and raises it; the form is not refreshed first.
    void OpenWindow(wxWindow* parent) override;

    // Offers one line to the five items; true when one took it.
    bool ReadStrLine(const wxString& line);
    // The five lines.
    wxString Serialize() const;
    // Replaces the header and body lists with the loader's (the data type
    // stays).
    void CopyFromLoader();
    // The path of the next file: the member numbered initial number +
    // files written in this run. A start number that the pattern was derived
    // from (a typed "out0100.dat") does not shift it.
    wxString GetWXStrModifiedFilename() const;

    // Writes every stride-th particle of the block (a stride below 1 counts
    // as 1) as the next file of the run, unless the snapshot index is the
    // one written last, the run has failed or the pattern has no number
    // field.
    void ExportData(PDataBlock_cls* block, int stride, int index);
    // Write one file; true when it was written (and counted). The binary
    // writer writes nothing for a block without particles: the file is left
    // empty, and the next file of the run takes its number. The text writer
    // writes the header alone then (Number 0). After either call mStrError
    // holds the reason of a failed write, empty when nothing failed.
    bool ExportBinary(const wxString& path, PDataBlock_cls* block, int stride);
    bool ExportAscii(const wxString& path, PDataBlock_cls* block, int stride);
    // The run ended (6055): the dialog's button and the exporting flag are
    // reset, and a failed run may start again.
    void ExportFinish();

    Main_cls* mpCMain;
    // Null until the dialog is first opened.
    wxWeakRef<DataExporterGUI_cls> mpCDialog;
    DataLoader_cls* mpCDataLoader;
    FileSequence_cls mCFileSequence;   // the dialog's text row edits mStrFormat
    ConfItemSTR_cls mCLastSavedFile;   // "DataExportLastSavedFile="
    ConfItemINT_cls mCInitNum;         // "DataExportInitNum="
    // Files written in the current run, and the snapshot index of the last
    // export call of the run that wrote or tried to write (-1 before the
    // first); both are reset when a run starts.
    int mExportedCount = 0;
    int mLastExportedIndex = -1;
    bool mbExporting = false;          // set by the dialog's start, cleared by ExportFinish
    bool mbRunFailed = false;          // a write of this run failed
    wxString mStrError;                // the last writer's failure, empty when none

private:
    bool WriteFile(const wxString& path, PDataBlock_cls* block, int stride, bool binary);
    // Stops the run after a failed write of the path.
    void FailRun(const wxString& path);
};
