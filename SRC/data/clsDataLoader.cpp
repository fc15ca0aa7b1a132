// clsDataLoader.cpp -- the loader settings and the load information.
#include "data/clsDataLoader.h"

#include "app/WholeFile.h"

#include <algorithm>

#include <wx/intl.h>

#include "app/MsgBox.h"
#include "app/clsFileSequence.h"
#include "app/clsMain.h"
#include "data/clsParticleDataBlock.h"
#include "data/clsReadHDF5Data.h"

// Moves the loader settings between three places: the items the dialog edits, one settings value,
// and the stored copy the readers use. GetCurrentSettings gathers the items into a value,
// PutSettingsInForce stores one, and SetItemsFrom writes one back into the items. An open tests
// the items first and reaches the controller last; when a step fails, ShowSettingsInForce
// overwrites the items with the stored copy. An HDF5 file has to be walked before it is opened,
// because the time and order tests read the layout that walk leaves in mCGrammerHDF5.
void DataLoaderInfo_cls::SetInfo(const DataLoader_cls* loader) {
    mDataType = loader->GetDataType();
    mInterpolateType = static_cast<int32_t>(loader->mInterpolateType.mValue);
    mVariableNumber = static_cast<int32_t>(loader->mVariableNumber.mValue);
    // The item is unsigned, so a plain cast could turn a large limit negative: 3000000000 is cut
    // to 2147483647 instead.
    mPNumLimit = static_cast<int32_t>(std::min<uint32_t>(loader->mPNumLimit.mValue, 0x7fffffffu));
    mSearchLimit = static_cast<int32_t>(loader->mSearchLimit.mValue);
}

// A field added to the settings must be added here too, or two different settings compare equal.
// The layout lists compare in order, so {0, 1} differs from {1, 0}.
bool DataLoadSettings_cls::operator==(const DataLoadSettings_cls& other) const {
    return mInfo.mDataType == other.mInfo.mDataType && mInfo.mInterpolateType == other.mInfo.mInterpolateType &&
           mInfo.mVariableNumber == other.mInfo.mVariableNumber && mInfo.mPNumLimit == other.mInfo.mPNumLimit &&
           mInfo.mSearchLimit == other.mInfo.mSearchLimit && mVHead == other.mVHead && mVBody == other.mVBody &&
           mbAsSequence == other.mbAsSequence && mHDF5Order == other.mHDF5Order;
}

DataLoader_cls::DataLoader_cls(Main_cls* main) : GrammerBase_cls("DataLoad"), mpCMain(main) {
    // The order of these calls is the order of the written lines, so moving one changes the file
    // layout. It differs from the order of the members: SearchLimit comes before PNumLimit here.
    mConfList.Add(&mLastOpenedFile, "LastOpenedFile=", "NONE");
    mConfList.Add(&mInterpolateType, "InterpolateType=", "1");
    mConfList.Add(&mVariableNumber, "VariableNumber=", "0");
    mConfList.Add(&mReadAsSequence, "ReadAsSequence=", "1");
    mConfList.Add(&mSearchLimit, "SearchLimit=", "0");
    mConfList.Add(&mPNumLimit, "PNumLimit=", "0");
    mConfList.Add(&mLoaderTranslate, "LoaderTranslate=", "0 0 0");
    mConfList.Add(&mLoaderScale, "LoaderScale=", "1");
    mConfList.Add(&mLoaderScaleValue1, "LoaderScaleValue1=", "1");
    mConfList.Add(&mLoaderLogarithm, "LoaderLogarithm=", "0");
    // Comes last because it reads the items, which have to be registered first.
    SetLoadInfo();
}

DataLoader_cls::~DataLoader_cls() = default;

// Changes the values only; a dialog on screen shows them after its modifier form is refreshed, as
// OnBtnDefault does.
void DataLoader_cls::SetToDefault() {
    for (int k = 0; k < 3; ++k) mLoaderTranslate.mValue[k] = 0.0f;
    mLoaderScale.mValue = 1.0f;
    mLoaderScaleValue1.mValue = 1.0f;
    mLoaderLogarithm.mValue = 0;
}

// The weak reference does not own the dialog and turns null when wxWidgets destroys it, so
// OpenWindow then builds a new one.
void DataLoader_cls::InitGUI(wxWindow* parent) { mpCDialog = new DataLoaderGUI_cls(parent, this); }

void DataLoader_cls::OpenWindow(wxWindow* parent) {
    if (!mpCDialog) InitGUI(parent);
    DataLoaderGUI_cls* dialog = mpCDialog.get();
    if (!dialog->IsShown()) {
        dialog->UpdateValues();
        dialog->Show();
    }
    dialog->SetFocus();
    dialog->Raise();
}

void DataLoader_cls::UpdateListFromGrammer() {
    // Nothing is lost without a dialog: one built later fills its lists from the same layout in
    // BuildLists.
    if (!mpCDialog) return;
    mpCDialog->UpdateListFromGrammer();
    mpCDialog->UpdateValues();
}

void DataLoader_cls::SetLoadInfo() { PutSettingsInForce(GetCurrentSettings()); }

DataLoadSettings_cls DataLoader_cls::GetCurrentSettings() const {
    DataLoadSettings_cls settings;
    settings.mInfo.SetInfo(this);
    settings.mVHead = GetVHeaderGrammer();
    settings.mVBody = GetVBodyGrammer();
    settings.mbAsSequence = mReadAsSequence.mValue == 1;
    // Taken for Simple types too, so the value follows the last HDF5 layout checked even when the
    // data type does not use it.
    settings.mHDF5Order = GetHDF5Order();
    return settings;
}

void DataLoader_cls::PutSettingsInForce(const DataLoadSettings_cls& settings) {
    // mLoadInfo repeats part of mInForce, so the two have to be set together.
    mInForce = settings;
    mLoadInfo = settings.mInfo;
}

// The HDF5 order is not written back, since it has no item and is worked out from mCGrammerHDF5.
// An item limit of 3000000000 survives a limit in force of 2147483647, because both give the same
// cut value.
void DataLoader_cls::SetItemsFrom(const DataLoadSettings_cls& settings) {
    mDataType.mValue = settings.mInfo.mDataType;
    SetHeaderGrammer(settings.mVHead);
    SetBodyGrammer(settings.mVBody);
    mInterpolateType.mValue = static_cast<uint32_t>(settings.mInfo.mInterpolateType);
    mVariableNumber.mValue = static_cast<uint32_t>(settings.mInfo.mVariableNumber);
    mReadAsSequence.mValue = settings.mbAsSequence ? 1u : 0u;
    mSearchLimit.mValue = static_cast<uint32_t>(settings.mInfo.mSearchLimit);
    // The limit in force is the item's cut to 32-bit signed: an item that
    // gives the same limit is kept as it is.
    if (static_cast<int32_t>(std::min<uint32_t>(mPNumLimit.mValue, 0x7fffffffu)) != settings.mInfo.mPNumLimit)
        mPNumLimit.mValue = static_cast<uint32_t>(settings.mInfo.mPNumLimit);
}

void DataLoader_cls::ShowSettingsInForce() {
    // The items go first, because the refresh reads the lists and forms from them.
    SetItemsFrom(mInForce);
    UpdateListFromGrammer();
}

wxString DataLoader_cls::SerializeInForce() {
    // The lists are kept whole (their slots beyond the count too).
    const ConfItemINTARRAY_cls head = mGrammerHead, body = mGrammerBody;
    // Has to be taken before the next line overwrites the items it reads.
    const DataLoadSettings_cls current = GetCurrentSettings();
    SetItemsFrom(mInForce);
    const wxString text = Serialize();
    SetItemsFrom(current);
    // Put back after SetItemsFrom, which sets the lists itself and would otherwise have the last
    // word on them.
    mGrammerHead = head;
    mGrammerBody = body;
    return text;
}

bool DataLoader_cls::CheckLayoutInForceWithMessage() const {
    wxString message;
    if (CheckSimpleLayout(mInForce.mInfo.mDataType, mInForce.mVBody, &message)) return true;
    MsgBox(nullptr, message, _("Grammer Error"));
    return false;
}

bool DataLoader_cls::OpenWithController(const wxString& path) {
    // Without a controller (tests of the loader alone) the settings are
    // put in force as an accepted open would.
    bool opened = true;
    if (mpCMain != nullptr)
        opened = mpCMain->OpenDataFileCommand(path);
    else
        SetLoadInfo();
    // Stored even when the controller refused the file, so the next file dialog starts from this
    // path.
    mLastOpenedFile.mStrItem = path;
    return opened;
}

bool DataLoader_cls::CheckFirstSimpleFile(const wxString& path) const {
    // With a sequence, choosing a file from its middle still tests the first one, since reading
    // starts there.
    const wxString first = mReadAsSequence.mValue == 1 ? FileSequence_cls(path).GetModifiedStr(0, 0) : path;
    const PDataBlock_cls::SimpleHeader_str header = PDataBlock_cls::ReadSimpleHeader(
        first, GetDataType() == DATA_SIMPLE_ASCII, GetVHeaderGrammer(), GetBodyByte());
    if (!header.mbOpened) {
        // Why, when it is a FIFO, a device or a folder (never opened).
        wxString reason;
        const wxString why = CheckRegularFile(first, &reason) ? wxString() : "\n" + reason;
        MsgBox(nullptr, first + "\n" + _("File open fails") + why, _("Can not open file"));
        return false;
    }
    if (!header.mStrProblem.empty()) {
        MsgBox(nullptr, header.mStrProblem + "\n" + first, _("Warning"));
        return false;
    }
    return true;
}

bool DataLoader_cls::OpenDataFile(wxString path) {
    // The order matters: each test runs only if the one before passed, so the controller never
    // sees a path whose layout or first header was refused.
    if (CheckSimpleLayoutWithMessage() && CheckFirstSimpleFile(path) && OpenWithController(path)) return true;
    ShowSettingsInForce();
    return false;
}

bool DataLoader_cls::CheckDataHDF5(const wxString& path) {
    if (mpCDialog) return mpCDialog->CheckDataHDF5(path);
    ReadHDF5Data_cls walker;
    // A failed walk skips the layout check. The message is shown from this walker, so it has to
    // come before the function returns.
    const bool ok = walker.ReadHDF5Data(path) && walker.CheckGrammer(mCGrammerHDF5);
    if (!ok) walker.ShowErrorMessage();
    return ok;
}

bool DataLoader_cls::OpenDataFileHDF5(wxString path) {
    // Set before the check, so a file that fails it is remembered as well; OpenDataFile remembers
    // a path only once its own tests have passed.
    mLastOpenedFile.mStrItem = path;
    bool opened = CheckDataHDF5(path);
    // The sequence's snapshots are counted by their times.
    if (opened && mCGrammerHDF5.mVTime.empty()) {
        MsgBoxError(nullptr, _("HDF5 Error. No time attribute detected."), wxS("HDF5 Format Warning."));
        opened = false;
    }
    opened = opened && OpenWithController(path);
    if (!opened) ShowSettingsInForce();
    return opened;
}

int DataLoader_cls::GetHDF5Order() const {
    return mCGrammerHDF5.IsItemExistBody(BODY_A) || mCGrammerHDF5.IsItemExistBody(BODY_J) ? 3 : 1;
}

bool DataLoader_cls::ReadStrLine(wxString line) {
    const bool taken = mConfList.ReadStrLineAll(line);
    // Runs after each line taken, so a bad choice is corrected at once: "InterpolateType=7" ends
    // as 1.
    if (taken) KeepChoicesInRange();
    return taken;
}

wxString DataLoader_cls::Serialize() const { return mConfList.SerializeAll(); }

void DataLoader_cls::KeepChoicesInRange() {
    if (mDataType.mValue < DATA_SIMPLE_BINARY || mDataType.mValue > DATA_HDF5_PELK)
        mDataType.mValue = DATA_SIMPLE_BINARY;
    // The lists of the dialog show these as indices; a value beyond a list
    // would select nothing.
    struct Choice_str {
        ConfItemUINT_cls* mpItem;
        uint32_t mCount;
        uint32_t mDefault;
    };
    // Each row holds the item, the number of entries in its list and the fallback. The values are
    // unsigned, so one upper test is enough: with 3 entries, 2 stays and 3 falls back. The counts
    // must match the lists made in DataLoaderGUI_cls::BuildForms.
    const Choice_str choices[] = {
        {&mInterpolateType, 3, 1}, {&mVariableNumber, 3, 0}, {&mReadAsSequence, 2, 1},
        {&mSearchLimit, 3, 0},     {&mLoaderLogarithm, 2, 0},
    };
    for (const Choice_str& choice : choices)
        if (choice.mpItem->mValue >= choice.mCount) choice.mpItem->mValue = choice.mDefault;
}
