// clsDataLoader.h -- how particle files are read: the loader settings, the
// load information captured when a file is opened, and the "Data Loader"
// dialog's controller.
//
// The record layout and data type come from the GrammerBase_cls base under
// the prefix "DataLoad". The loader's own items follow in this order (the
// order of the file):
//   "LastOpenedFile="    string  "NONE"   last path opened through the loader
//   "InterpolateType="   uint    1        0 Linear, 1 Hermite, 2 No Interpolate
//   "VariableNumber="    uint    0        0 Constant, 1 Variable, 2 Variable
//                                         (Sorted by ID)
//   "ReadAsSequence="    uint    1        1: a chosen file is opened as a
//                                         member of its numbered sequence
//   "SearchLimit="       uint    0        0 No Limit, 1 Near 100, 2 Near 10000
//   "PNumLimit="         uint    0        at most this many particles a
//                                         Simple file (0: no limit)
//   "LoaderTranslate="   3 floats "0 0 0"  added to every position
//   "LoaderScale="       float   1        positions, velocities, radii, A, J
//   "LoaderScaleValue1=" float   1        value1 and its rate
//   "LoaderLogarithm="   uint    0        1: value1 becomes its log10
// Choice values read from a file outside their lists fall back to the
// item's default (the data type to 0).
//
// The settings in force (the load information -- data type, interpolation
// type, particle-number mode, particle-number limit, search limit -- with
// the header and body lists, the as-sequence choice and the HDF5 order) are
// taken from the items only when an open has passed every check, and after a
// configuration or project file has been read; header and body reading and
// the per-block settings use them, so a change in the dialog, or an open
// that is refused, leaves the loaded sequence read as it was opened. The
// modifiers are read from the items each time a snapshot is read.
//
// GUI thread only.
#pragma once

#include <cstdint>
#include <vector>

#include <wx/string.h>
#include <wx/weakref.h>

#include "CONFITEM/clsConfItem.h"
#include "CONFITEM/clsConfItemList.h"
#include "data/clsDataLoaderGUI.h"
#include "data/clsGrammerBase.h"
#include "data/clsGrammerHDF5.h"

class DataLoader_cls;
class Main_cls;
class PeriodicBoundary_cls;
class wxWindow;

// The settings in force when a file was opened.
class DataLoaderInfo_cls {
public:
    // Copies the five values from the loader's current items.
    void SetInfo(const DataLoader_cls* loader);

    int32_t mDataType = 0;
    int32_t mInterpolateType = 1;
    int32_t mVariableNumber = 0;
    int32_t mPNumLimit = 0;
    int32_t mSearchLimit = 0;
};

// Everything a sequence is read with: the load information, the layout
// lists, whether the path opens its numbered sequence, and the HDF5 order
// (GetHDF5Order of the file checked when it was opened).
class DataLoadSettings_cls {
public:
    DataLoaderInfo_cls mInfo;
    std::vector<int> mVHead{0, 1};
    std::vector<int> mVBody{0, 1, 5, 6, 7, 8};
    bool mbAsSequence = true;
    int mHDF5Order = 1;

    bool operator==(const DataLoadSettings_cls& other) const;
    bool operator!=(const DataLoadSettings_cls& other) const { return !(*this == other); }
};

class DataLoader_cls : public GrammerBase_cls {
public:
    explicit DataLoader_cls(Main_cls* main);
    ~DataLoader_cls();
    DataLoader_cls(const DataLoader_cls&) = delete;
    DataLoader_cls& operator=(const DataLoader_cls&) = delete;

    // Resets the modifiers only: translation 0, scales 1, no logarithm.
    void SetToDefault();

    // The "Data Loader" dialog: created on first use with the parent, then
    // shown (its forms refreshed when it was hidden), focused and raised.
    void InitGUI(wxWindow* parent);
    void OpenWindow(wxWindow* parent);
    // Refreshes the dialog's layout lists and forms when the dialog exists
    // (after a configuration or project file was read).
    void UpdateListFromGrammer();

    // Puts the current items in force (after a configuration or project
    // file has been read).
    void SetLoadInfo();
    // The settings the current items (and the HDF5 layout last checked)
    // would open a file with.
    DataLoadSettings_cls GetCurrentSettings() const;
    // Makes the settings the ones the readers use; the load information
    // follows. Called once an open has been accepted, and by the undo
    // commands with the settings their sequence was opened with.
    void PutSettingsInForce(const DataLoadSettings_cls& settings);
    const DataLoadSettings_cls& GetSettingsInForce() const { return mInForce; }
    // Writes the settings in force into the items and refreshes the dialog,
    // so that the loader shows what the open sequence is read with (after a
    // refused open, an undo or a redo). The modifiers and the last opened
    // path stay.
    void ShowSettingsInForce();
    // CheckSimpleLayoutWithMessage for the layout in force.
    bool CheckLayoutInForceWithMessage() const;
    // Opens a Simple file: a layout the readers cannot use, or a first file
    // of the sequence that cannot be opened or whose header is unusable, is
    // refused with the message (nothing opens, the data loaded before stay);
    // false then. Otherwise opens the path undoably through the central
    // controller, which puts the current settings in force once the file
    // is accepted, and remembers it in
    // "LastOpenedFile="; false too when the controller refused the file (a
    // text file whose body it cannot read), so the dialog stays open.
    bool OpenDataFile(wxString path);
    // Walks and checks an HDF5 file into mCGrammerHDF5 (through the
    // dialog's inspector when the dialog exists, which lists the file); on
    // failure shows the check's message and returns false.
    bool CheckDataHDF5(const wxString& path);
    // For HDF5 files: remembers the path, checks the file and, when it
    // passes and has a snapshot time, opens it as OpenDataFile does.
    // Returns whether it opened.
    bool OpenDataFileHDF5(wxString path);
    // 3 when the HDF5 layout of the last checked file holds A (10) or J
    // (11), otherwise 1.
    int GetHDF5Order() const;

    // Offers the line to the thirteen items; true when one took it.
    bool ReadStrLine(wxString line);
    // The thirteen item lines in registration order.
    wxString Serialize() const;
    // The same lines with the settings in force in place of the items' (a
    // choice in the dialog not yet opened with): what a project records,
    // so that its sequence reopens as it was read. The items stay.
    wxString SerializeInForce();

    Main_cls* mpCMain;
    PeriodicBoundary_cls* mpCPeriodic = nullptr;  // set by the central controller
    wxWeakRef<DataLoaderGUI_cls> mpCDialog;       // null until first opened
    GrammerHDF5_cls mCGrammerHDF5;
    DataLoaderInfo_cls mLoadInfo;
    ConfItemSTR_cls mLastOpenedFile;
    ConfItemUINT_cls mInterpolateType;
    ConfItemUINT_cls mVariableNumber;
    ConfItemUINT_cls mReadAsSequence;
    ConfItemUINT_cls mPNumLimit;
    ConfItemUINT_cls mSearchLimit;
    ConfItemFLOATARRAY_cls mLoaderTranslate;
    ConfItemFLOAT_cls mLoaderScale;
    ConfItemFLOAT_cls mLoaderScaleValue1;
    ConfItemUINT_cls mLoaderLogarithm;

private:
    // Brings choice values outside their lists back to the defaults.
    void KeepChoicesInRange();
    // Writes the settings into the items GetCurrentSettings takes them from.
    void SetItemsFrom(const DataLoadSettings_cls& settings);
    // Opens the path through the central controller (which puts the current
    // settings in force once it accepts the file) and remembers it; false
    // when the controller refused it.
    bool OpenWithController(const wxString& path);
    // The first file of the sequence the path opens (the path itself when
    // read as a snapshot) for the Simple readers: false, after the readers'
    // message, when it cannot be opened or its header is unusable.
    bool CheckFirstSimpleFile(const wxString& path) const;

    DataLoadSettings_cls mInForce;
};
