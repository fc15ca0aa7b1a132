// The "Data Exporter" dialog on a plain owner window: built on first open
// and kept; the export button starts a run (or is refused) and aborts it,
// the pattern row follows the typed name, "Reference" takes a chosen name
// and its number undoably, "Copy From Loader" and the data type choice
// reach the layout, and the lists' menus.
#include <gtest/gtest.h>

#include <vector>

#include <wx/listctrl.h>
#include <wx/menu.h>
#include <wx/textctrl.h>

#include "app/MsgBox.h"
#include "app/UndoTestSupport.h"
#include "app/clsCommandIds.h"
#include "app/clsFrameMain.h"
#include "data/ListTestSupport.h"
#include "data/clsDataExporter.h"
#include "data/clsDataLoader.h"
#include "gui/FormTestSupport.h"
#include "gui/clsButtonEX.h"
#include "gui/clsFileDialogEX.h"
#include "scene/ToolDialogChecks.h"

namespace {

using DLG = DataExporterGUI_cls;

// Form rows of the dialog.
constexpr int kRowDataType = 0;
constexpr int kRowInitNumber = 3;  // the number box (after the group row and its slider)
constexpr int kRowPattern = 5;

class ExporterDialog : public ToolDialogChecks::OwnerTest {
protected:
    void SetUp() override {
        OwnerTest::SetUp();
        UndoTest::ResetUndoList();
        mpSavedFileDialog = GpCFileDialog;
        GpCFileDialog = new wxFileDialogEX(mpOwner);
        // The dialog posts its commands to the owner: record them.
        mpOwner->Bind(wxEVT_MENU, [this](wxCommandEvent& e) { mIds.push_back(e.GetId()); });
        FrameMain_cls::msFuncPopupMenu = [this](wxWindow*, wxMenu* menu) {
            mPopped.clear();
            for (wxMenuItem* item : menu->GetMenuItems()) mPopped.push_back(item->GetItemLabelText());
            mpPopped = menu;
        };
    }
    void TearDown() override {
        FrameMain_cls::msFuncPopupMenu = nullptr;
        delete GpCFileDialog;
        GpCFileDialog = mpSavedFileDialog;
        UndoTest::ResetUndoList();
        OwnerTest::TearDown();
    }

    DLG* Open() {
        mExporter.OpenWindow(mpOwner);
        DLG* dialog = mExporter.mpCDialog.get();
        EXPECT_NE(dialog, nullptr);
        return dialog;
    }
    wxWindow* Row(DLG* dialog, int row) { return dialog->mpCMInputPanel->GetPCwxWindow(row); }
    wxString PatternText(DLG* dialog) { return static_cast<wxTextCtrl*>(Row(dialog, kRowPattern))->GetValue(); }
    // The export button pressed, the Yes/No question (if any) answered.
    void PressExport(DLG* dialog, int answer = wxID_YES) {
        ScopedMsgBoxAnswerer_cls boxes([&](const MsgBoxRequest_cls& r) {
            mBoxes.push_back(r.mStrCaption + "|" + r.mStrMessage);
            return answer;
        });
        FormTest::ClickButton(dialog->mpBtnExport);
        FormTest::Settle();
    }

    DataExporter_cls mExporter{nullptr, nullptr};
    wxFileDialogEX* mpSavedFileDialog = nullptr;
    std::vector<int> mIds;
    std::vector<wxString> mBoxes;
    std::vector<wxString> mPopped;
    wxMenu* mpPopped = nullptr;
};

TEST_F(ExporterDialog, OpensOnDemandWithItsControls) {
    ToolDialogChecks::ExpectOpensOnDemandAndHides(mExporter, mpOwner,
                                                  [](DataExporter_cls& c) { return c.mpCDialog->mpCMInputPanel; });
    DLG* dialog = mExporter.mpCDialog.get();
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->GetTitle(), "Data Exporter");
    EXPECT_EQ(dialog->GetName(), "dialogBox");
    EXPECT_EQ(dialog->mpBtnExport->GetLabel(), "Export Data");
    EXPECT_EQ(GrammerBaseGUI_cls::GetVGrammer(dialog->mpListHead), (std::vector<int>{0, 1}));
    EXPECT_EQ(GrammerBaseGUI_cls::GetVGrammer(dialog->mpListBody), (std::vector<int>{0, 1, 5, 6, 7, 8}));
    for (int id : {DLG::ID_UP_HEAD, DLG::ID_DOWN_HEAD, DLG::ID_UP_BODY, DLG::ID_DOWN_BODY, DLG::ID_DEFAULT,
                   DLG::ID_COPY_FROM_LOADER, DLG::ID_REFERENCE})
        EXPECT_NE(dialog->FindWindow(id), nullptr) << id;
}

TEST_F(ExporterDialog, ExportButtonStartsARunAndThenAbortsIt) {
    DLG* dialog = Open();
    ASSERT_NE(dialog, nullptr);
    // Lists edited before the start become the layout.
    ListTest::Select(dialog->mpListBody, {1});
    wxCommandEvent remove(wxEVT_MENU, GrammerBaseGUI_cls::ID_DELETE_ITEM);
    dialog->mActiveList = 1;
    dialog->ProcessWindowEvent(remove);

    // A name without number: "No" starts nothing.
    FormTest::TypeText(Row(dialog, kRowPattern), "result.dat");
    PressExport(dialog, wxID_NO);
    ASSERT_EQ(mBoxes.size(), 1u);
    EXPECT_EQ(mBoxes[0], "Sequence Format error|Not Sequence. Append 4-digit tag ?");
    EXPECT_TRUE(mIds.empty());
    EXPECT_FALSE(mExporter.mbExporting);
    EXPECT_EQ(mExporter.GetVBodyGrammer(), (std::vector<int>{0, 1, 5, 6, 7, 8})) << "nothing stored";

    // "Yes" appends the field and starts.
    PressExport(dialog, wxID_YES);
    EXPECT_EQ(PatternText(dialog), "result%04d.dat");
    EXPECT_EQ(mExporter.GetWXStrModifiedFilename(), "result0000.dat");
    EXPECT_EQ(mIds, (std::vector<int>{ID_EXPORT_DATA_BEGIN}));
    EXPECT_TRUE(mExporter.mbExporting);
    EXPECT_EQ(dialog->mpBtnExport->GetLabel(), "Abort Export");
    EXPECT_EQ(dialog->mpBtnExport->GetBackgroundColour(), *wxRED);
    EXPECT_EQ(mExporter.GetVBodyGrammer(), (std::vector<int>{0, 5, 6, 7, 8}));

    // Pressed again: aborted.
    mIds.clear();
    PressExport(dialog);
    EXPECT_EQ(mIds, (std::vector<int>{ID_PLAY_STOP}));
    EXPECT_FALSE(mExporter.mbExporting);
    EXPECT_EQ(dialog->mpBtnExport->GetLabel(), "Export Data");
    EXPECT_NE(dialog->mpBtnExport->GetBackgroundColour(), *wxRED);
    EXPECT_EQ(mBoxes.size(), 2u) << "the question was asked only twice";

    // The end of a run (6055) resets the button as well.
    PressExport(dialog);
    EXPECT_TRUE(mExporter.mbExporting);
    mExporter.ExportFinish();
    EXPECT_EQ(dialog->mpBtnExport->GetLabel(), "Export Data");
    EXPECT_FALSE(mExporter.mbExporting);
}

TEST_F(ExporterDialog, ATypedNameBecomesAPatternAndTheRunNumbersFromTheInitialNumber) {
    DLG* dialog = Open();
    ASSERT_NE(dialog, nullptr);
    FormTest::TypeText(Row(dialog, kRowPattern), "out0100.dat");
    FormTest::TypeText(Row(dialog, kRowInitNumber), "7");
    PressExport(dialog);
    EXPECT_TRUE(mBoxes.empty()) << "the name has a number";
    EXPECT_EQ(PatternText(dialog), "out%04d.dat");
    EXPECT_EQ(mExporter.mCInitNum.mValue, 7);
    EXPECT_EQ(mExporter.GetWXStrModifiedFilename(), "out0007.dat");
    mExporter.ExportFinish();

    // An empty name is refused.
    FormTest::TypeText(Row(dialog, kRowPattern), "");
    mIds.clear();
    PressExport(dialog);
    ASSERT_EQ(mBoxes.size(), 1u);
    EXPECT_EQ(mBoxes[0], "Data Exporter|Choose the name of the files to export first.");
    EXPECT_TRUE(mIds.empty());

    // Closed and opened again, the dialog keeps the pattern.
    FormTest::TypeText(Row(dialog, kRowPattern), "keep%02d.txt");
    PressExport(dialog);
    mExporter.ExportFinish();
    dialog->CloseEXKey(wxID_CANCEL);
    ASSERT_EQ(Open(), dialog);
    EXPECT_EQ(PatternText(dialog), "keep%02d.txt");
}

TEST_F(ExporterDialog, ReferenceTakesTheChosenNameAndItsNumberUndoably) {
    DLG* dialog = Open();
    ASSERT_NE(dialog, nullptr);
    mExporter.mCFileSequence.Set("/data/first%03d.txt");
    std::vector<FileDialogRequest_cls> requests;
    ScopedFileDialogAnswerer_cls answer([&](const FileDialogRequest_cls& request) {
        requests.push_back(request);
        FileDialogAnswer_cls a;
        a.mResult = wxID_OK;
        a.mArrPaths.Add("/data/run0150.dat");
        return a;
    });
    wxCommandEvent click(wxEVT_BUTTON, DLG::ID_REFERENCE);
    dialog->ProcessWindowEvent(click);
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].mStrMessage, "Select filename to export data");
    EXPECT_EQ(requests[0].mStrWildcard, "data(*.*)|*.*");
    EXPECT_EQ(requests[0].mStyle, wxFD_SAVE | wxFD_OVERWRITE_PROMPT);
    EXPECT_EQ(requests[0].mStrFileName, "first%03d.txt");
    EXPECT_EQ(PatternText(dialog), "/data/run%04d.dat");
    EXPECT_EQ(mExporter.mCInitNum.mValue, 150);
    EXPECT_EQ(mExporter.GetWXStrModifiedFilename(), "/data/run0150.dat");

    // Undo writes the name the pattern came from back into the row.
    GCUndoList.UndoCurrent();
    EXPECT_EQ(mExporter.mCFileSequence.mStrFormat, "/data/first%03d.txt");
}

TEST_F(ExporterDialog, CopyFromLoaderAndTheDataTypeChoiceReachTheLayout) {
    DataLoader_cls loader(nullptr);
    loader.ReadStrLine("DataLoadDataType=1");
    loader.ReadStrLine("DataLoadGrammerHead=1");
    loader.ReadStrLine("DataLoadGrammerBody=0 5");
    DataExporter_cls exporter(nullptr, &loader);
    exporter.OpenWindow(mpOwner);
    DLG* dialog = exporter.mpCDialog.get();
    ASSERT_NE(dialog, nullptr);

    wxCommandEvent copy(wxEVT_BUTTON, DLG::ID_COPY_FROM_LOADER);
    dialog->ProcessWindowEvent(copy);
    EXPECT_EQ(exporter.GetVHeaderGrammer(), (std::vector<int>{1}));
    EXPECT_EQ(exporter.GetVBodyGrammer(), (std::vector<int>{0, 5}));
    EXPECT_EQ(GrammerBaseGUI_cls::GetVGrammer(dialog->mpListBody), (std::vector<int>{0, 5}));
    EXPECT_EQ(exporter.mDataType.mValue, 0) << "the data type is not copied";

    // A list edit is stored when the data type changes; the byte column
    // follows the type.
    dialog->mActiveList = 1;
    wxCommandEvent insert(wxEVT_MENU, GrammerBaseGUI_cls::ID_INSERT_ID);
    dialog->ProcessWindowEvent(insert);
    FormTest::ChooseEntry(Row(dialog, kRowDataType), 1);
    EXPECT_EQ(exporter.mDataType.mValue, 1);
    EXPECT_EQ(exporter.GetVBodyGrammer(), (std::vector<int>{0, 5, 6}));
    EXPECT_EQ(dialog->mpListBody->GetItemText(0, 3), "-");
}

TEST_F(ExporterDialog, ListMenusPopUpWholeOrInsertionsAlone) {
    DLG* dialog = Open();
    ASSERT_NE(dialog, nullptr);
    wxListEvent click(wxEVT_LIST_ITEM_RIGHT_CLICK, dialog->mpListBody->GetId());
    click.SetEventObject(dialog->mpListBody);
    dialog->ProcessWindowEvent(click);
    EXPECT_EQ(mpPopped, dialog->mpMenuBody);
    EXPECT_EQ(dialog->mActiveList, 1);

    // A release of the right button over the header list: its insertions.
    wxMouseEvent release(wxEVT_RIGHT_UP);
    release.SetEventObject(dialog->mpListHead);
    dialog->ProcessWindowEvent(release);
    EXPECT_EQ(dialog->mActiveList, 0);
    EXPECT_EQ(mPopped, (std::vector<wxString>{"Dummy", "Dummy*3", "Dummy*10"})) << "Time and Number are there";
    // Elsewhere nothing.
    mpPopped = nullptr;
    release.SetEventObject(dialog);
    dialog->ProcessWindowEvent(release);
    EXPECT_EQ(mpPopped, nullptr);

    // Delete in the header list removes its selected row.
    ListTest::Select(dialog->mpListHead, {0});
    wxListEvent del(wxEVT_LIST_KEY_DOWN, dialog->mpListHead->GetId());
    del.SetEventObject(dialog->mpListHead);
    del.m_code = WXK_DELETE;
    dialog->ProcessWindowEvent(del);
    EXPECT_EQ(GrammerBaseGUI_cls::GetVGrammer(dialog->mpListHead), (std::vector<int>{1}));
}

}  // namespace
