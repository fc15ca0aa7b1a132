// clsDataLoaderGUI.h -- the "Data Loader" dialog: how particle files are
// read (data type, interpolation, particle-number mode, modifiers, limits,
// the periodic box, the record layout of the Simple types or the HDF5
// inspector), and the buttons that open a file or check an HDF5 file.
//
// Every control edits a setting of the data loader or of the periodic
// boundary (undoable value changes); the dialog keeps no settings. The
// layout lists are taken over into the loader's layout when a choice of the
// main form changes and when a file is opened.
//
// Opening ("Open File Sequence"): the lists are taken over; a Simple layout
// without XYZ is refused ("No XYZ data.", "Grammer Error") before any file
// is asked for; otherwise the shared file dialog asks for the first file,
// which the loader checks and opens undoably (a file that fails its check
// leaves the data loaded before as they were), and the dialog hides.
//
// The dialog is created once by DataLoader_cls::OpenWindow and then only
// shown and hidden; closing it hides it.
//
// GUI thread only.
#pragma once

#include <wx/string.h>

#include "data/clsGrammerBase.h"
#include "gui/clsDialogControl.h"

class DataLoader_cls;
class HDF5GUI_cls;
class MultiInputPanel_cls;
class wxButton;
class wxCommandEvent;
class wxKeyEvent;
class wxListEvent;
class wxNotebook;
class wxStaticText;

class DataLoaderGUI_cls : public wxDialogEXKey, public GrammerBaseGUI_cls {
public:
    // Button and notebook ids.
    enum Id_enm : int {
        ID_OPEN_FILE = 6500,
        ID_CHECK_HDF5 = 6501,
        ID_UP_HEAD = 6502,
        ID_DOWN_HEAD = 6503,
        ID_UP_BODY = 6504,
        ID_DOWN_BODY = 6505,
        ID_DEFAULT = 6506,
        ID_GRAMMER_LOAD = 6507,
        ID_GRAMMER_SAVE = 6508,
        ID_BOUNDARY_SIZE = 6509,
        ID_NOTEBOOK = 9008,
    };

    DataLoaderGUI_cls(wxWindow* parent, DataLoader_cls* loader);
    ~DataLoaderGUI_cls() override;

    // Shows the layout lists (Simple types) or the inspector (HDF5 types)
    // and fits the dialog again; other data types change nothing.
    void HideAndShow();
    // Refills both lists from the loader's layout.
    void UpdateListFromGrammer();
    // Takes both lists over into the loader's layout.
    void StoreListsToGrammer();
    // Prepares the shared file dialog for the loader's data type; false
    // (the dialog untouched) when a Simple layout has no XYZ, after the
    // message "No XYZ data.". The lists are taken over first.
    bool SetFileDialogInfo();
    // The inspector's check of an HDF5 file into the loader's HDF5 layout;
    // false without an inspector.
    bool CheckDataHDF5(const wxString& path);
    // Refreshes every form from the settings.
    void UpdateValues();

    // The main form's combo-box hook: the lists are taken over and
    // refilled, then HideAndShow.
    static void FuncHookCombobox(void* dialog, void* unused);

    // Handlers.
    void OnClick(wxListEvent& event);
    void OnListKeyDown(wxListEvent& event);
    void OnKeyDown(wxKeyEvent& event);
    void OnBtnOpenFile(wxCommandEvent& event);
    void OnBtnCheckHDF5(wxCommandEvent& event);
    void OnBtnUpHead(wxCommandEvent& event);
    void OnBtnDownHead(wxCommandEvent& event);
    void OnBtnUpBody(wxCommandEvent& event);
    void OnBtnDownBody(wxCommandEvent& event);
    void OnBtnDefault(wxCommandEvent& event);
    void OnBtnPeriodic(wxCommandEvent& event);
    void OnDelete(wxCommandEvent& event);
    // Every insertion command (6575 to 6585) inserts its code into the
    // active list.
    void OnInsert(wxCommandEvent& event);

    wxWindow* mpParent;
    DataLoader_cls* mpCLoader;
    HDF5GUI_cls* mpCHDF5GUI;  // owned; its windows are the dialog's children
    wxButton* mpBtnCheckHDF5 = nullptr;
    wxStaticText* mpLabelHead = nullptr;
    wxStaticText* mpLabelBody = nullptr;
    wxNotebook* mpNotebook = nullptr;
    MultiInputPanel_cls* mpCMInputPanel = nullptr;  // data type, interpolation, particle number
    MultiInputPanel_cls* mpCModifier = nullptr;     // "Modifier" page
    MultiInputPanel_cls* mpCLimitter = nullptr;     // "Limitter" page
    MultiInputPanel_cls* mpCPeriodic = nullptr;     // periodic box

private:
    void BuildForms(wxBoxSizer* left, wxBoxSizer* right);
    void BuildLists(wxBoxSizer* sizer);

    wxString mStrNoLimit;  // the static text of the "Particle Number" limit row

    wxDECLARE_EVENT_TABLE();
};
