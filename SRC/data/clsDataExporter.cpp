// clsDataExporter.cpp -- export of the loaded particles and the "Data
// Exporter" tool dialog.
#include "data/clsDataExporter.h"

#include <wx/intl.h>
#include <wx/sizer.h>

#include "gui/clsInputItem.h"
#include "gui/clsMultiInputPanel.h"

DataExporterGUI_cls::DataExporterGUI_cls(DataExporter_cls* exporter, wxWindow* parent,
                                         const wxPoint& pos, const wxSize& size)
    : wxDialogEXKey(parent, wxID_ANY, wxS("Data Exporter"), pos, size, wxNullBitmap,
                    wxCAPTION | wxSYSTEM_MENU | wxCLOSE_BOX, wxS("dialogBox")),
      mpCDataExporter(exporter),
      mStrNote(_("Export settings")) {
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    MultiInputPanel_cls::Initialize(&mpCMInputPanel, this);
    mpCMInputPanel->CombinePointer(TypeStaticText, &mStrNote, wxEmptyString, true);
    mpCMInputPanel->FinishSetting(sizer);
    SetSizerAndFit(sizer);
}

DataExporter_cls::DataExporter_cls(Main_cls* main, DataLoader_cls* loader)
    : mpCMain(main), mpCDataLoader(loader) {
    mCConfList.Add(&mCStandIn, "StandInDataExporter=", "0");
}

DialogControl_cls* DataExporter_cls::InitGUI(wxWindow* parent) {
    mpCDialog = new DataExporterGUI_cls(this, parent, GetWindowPos(), GetWindowSize());
    return SetPDialog(mpCDialog);
}

void DataExporter_cls::UpdateItems(bool flag) {
    (void)flag;
    if (mpCDialog) mpCDialog->mpCMInputPanel->UpdateValues(-3);
}

bool DataExporter_cls::ReadStrLine(wxString line) { return mCConfList.ReadStrLineAll(line); }

wxString DataExporter_cls::Serialize() const { return mCConfList.SerializeAll(); }

void DataExporter_cls::ExportData(PDataBlock_cls* block, int stride, int index) {
    (void)block;
    (void)stride;
    (void)index;
    ++mNumExportData;
}

void DataExporter_cls::ExportFinish() {
    ++mNumExportFinish;
    mbExporting = false;
}
