// clsDataExporter.cpp -- the data exporter's settings and run state, and
// the writing of one snapshot (the dialog is in clsDataExporterGUI.cpp).
#include "data/clsDataExporter.h"

#include <wx/app.h>
#include <wx/intl.h>

#include "app/MsgBox.h"
#include "app/clsCommandIds.h"
#include "data/clsDataLoader.h"
#include "data/clsParticleDataBlock.h"
#include "data/clsParticleDataSnap.h"
#include "gui/clsMultiInputPanel.h"
#include "gui/clsWidgetCommon.h"

DataExporter_cls::DataExporter_cls(Main_cls* main, DataLoader_cls* loader)
    : GrammerBase_cls(wxS("DataExport")), mpCMain(main), mpCDataLoader(loader) {
    mConfList.Add(&mCLastSavedFile, wxS("DataExportLastSavedFile="), wxS("NONE"));
    mConfList.Add(&mCInitNum, wxS("DataExportInitNum="), wxS("0"));
}

DialogControl_cls* DataExporter_cls::InitGUI(wxWindow* parent) {
    mpCDialog = new DataExporterGUI_cls(this, parent, GetWindowPos(), GetWindowSize());
    return SetPDialog(mpCDialog);
}

void DataExporter_cls::UpdateItems(bool flag) {
    (void)flag;
    if (mpCDialog) mpCDialog->mpCMInputPanel->UpdateValues(-3);
}

void DataExporter_cls::OpenWindow(wxWindow* parent) {
    if (!mpCDialog) InitGUI(parent);
    if (!mpCDialog) return;
    if (!mpCDialog->IsShownOnScreen()) mpCDialog->Show(true);
    mpCDialog->SetFocus();
    mpCDialog->Raise();
}

bool DataExporter_cls::ReadStrLine(const wxString& line) { return mConfList.ReadStrLineAll(line); }

wxString DataExporter_cls::Serialize() const { return mConfList.SerializeAll(); }

void DataExporter_cls::CopyFromLoader() {
    if (mpCDataLoader == nullptr) return;
    SetHeaderGrammer(mpCDataLoader->GetVHeaderGrammer());
    SetBodyGrammer(mpCDataLoader->GetVBodyGrammer());
}

wxString DataExporter_cls::GetWXStrModifiedFilename() const {
    const int number = mCInitNum.mValue + mExportedCount;
    return mCFileSequence.GetModifiedStr(number - mCFileSequence.mStart, 0);
}

void DataExporter_cls::ExportData(PDataBlock_cls* block, int stride, int index) {
    if (mbRunFailed || index == mLastExportedIndex) return;
    // A run is started from the dialog, which gives the pattern its number
    // field; without one there is no file name to write.
    if (mCFileSequence.mDigit < 0) return;
    // Only a configuration file brings a stride below 1.
    if (stride < 1) stride = 1;
    const wxString path = GetWXStrModifiedFilename();
    if (mDataType.mValue == DATA_SIMPLE_BINARY)
        ExportBinary(path, block, stride);
    else
        ExportAscii(path, block, stride);
    if (!mStrError.empty()) {
        FailRun(path);
        return;
    }
    mLastExportedIndex = index;
}

bool DataExporter_cls::ExportBinary(const wxString& path, PDataBlock_cls* block, int stride) {
    return WriteFile(path, block, stride, true);
}

bool DataExporter_cls::ExportAscii(const wxString& path, PDataBlock_cls* block, int stride) {
    return WriteFile(path, block, stride, false);
}

bool DataExporter_cls::WriteFile(const wxString& path, PDataBlock_cls* block, int stride,
                                 bool binary) {
    mStrError.clear();
    const bool filled = block != nullptr && block->mbAllocated && block->mPNum > 0;
    const int n = filled ? block->mPNum : 0;
    if (binary && n == 0) {
        // Nothing to write: an empty file stands under the name, and the
        // next file of the run takes the same number.
        GrammerBase_cls::WriteSimpleFile(path, DATA_SIMPLE_BINARY, {}, {}, 0.0, 0, 1,
                                         BasicDataPointers_cls(), &mStrError);
        return false;
    }
    // The snapshot's time as the files hold it: narrowed to float.
    const double time = block != nullptr && block->mpCSnap != nullptr
                            ? static_cast<double>(static_cast<float>(block->mpCSnap->mTime))
                            : 0.0;
    const BasicDataPointers_cls data =
        filled ? BasicDataPointers_cls(block->mpXYZ, block->mpV, block->mpA, block->mpJ,
                                       block->mpRadius, block->mpDRadius, block->mpValue1,
                                       block->mpDValue1, block->mpType, block->mpID)
               : BasicDataPointers_cls();
    if (!GrammerBase_cls::WriteSimpleFile(path, binary ? DATA_SIMPLE_BINARY : DATA_SIMPLE_ASCII,
                                          GetVHeaderGrammer(), GetVBodyGrammer(), time, n, stride,
                                          data, &mStrError))
        return false;
    ++mExportedCount;
    return true;
}

void DataExporter_cls::FailRun(const wxString& path) {
    mbRunFailed = true;
    WidgetCommon_cls::SendMenuEventToMainFrame(ID_PLAY_STOP);
    // The box waits for the paint that called the export to end.
    const wxString message = _("The exported file cannot be written.") + "\n" + path + "\n" + mStrError;
    const wxString caption = _("Data Exporter");
    if (wxTheApp != nullptr)
        wxTheApp->CallAfter([message, caption] { MsgBox(nullptr, message, caption); });
    else
        MsgBox(nullptr, message, caption);
}

void DataExporter_cls::ExportFinish() {
    if (mpCDialog)
        mpCDialog->ExportFinish();
    else
        mbExporting = false;
    mbRunFailed = false;
}
