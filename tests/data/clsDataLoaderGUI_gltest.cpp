// The "Data Loader" dialog in the whole program, used as a new user would:
// Load Particle Data opens it, the layout is edited in the lists, and Simple
// Binary, Simple Ascii and HDF5 sequences open, load and span the time
// model's frames; the controls shown follow the data type; a layout
// without XYZ, a malformed first file and an HDF5 file failing its check are
// refused and leave the loaded data as they were; Ctrl+O, "Boundary Size"
// and "Default".
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <wx/button.h>
#include <wx/listctrl.h>
#include <wx/textctrl.h>

#include "anim/clsTimeCtrl.h"
#include "app/MainWindowTestSupport.h"
#include "app/clsCommandIds.h"
#include "data/DataTestSupport.h"
#include "data/HDF5TestFiles.h"
#include "data/ListTestSupport.h"
#include "data/clsDataLoader.h"
#include "data/clsDataLoaderGUI.h"
#include "data/clsHDF5GUI.h"
#include "data/clsParticleDataSeqCtrl.h"
#include "data/clsParticleDataSequence.h"
#include "data/clsParticleDataSnap.h"
#include "gui/FormTestSupport.h"
#include "gui/clsButtonEX.h"
#include "gui/clsFileDialogEX.h"

namespace {

using DLG = DataLoaderGUI_cls;
using ListTest::Select;

class DataLoaderDialog : public MainWindowTest {
protected:
    void SetUp() override {
        MainWindowTest::SetUp();
        mpLoader = mpMain->mpCDataLoader;
        FrameMain_cls::msFuncPopupMenu = [this](wxWindow*, wxMenu* menu) { mpPopped = menu; };
    }
    void TearDown() override {
        FrameMain_cls::msFuncPopupMenu = nullptr;
        mpMain->CloseData();
        MainWindowTest::TearDown();
    }

    // File > Load Particle Data.
    DLG* OpenDialog() {
        wxCommandEvent load(wxEVT_MENU, ID_LOAD_DATA);
        mpFrame->ProcessWindowEvent(load);
        DLG* dialog = mpLoader->mpCDialog.get();
        EXPECT_NE(dialog, nullptr);
        if (dialog != nullptr) EXPECT_TRUE(TestSupport::PumpUntil([&] { return dialog->IsShownOnScreen(); }));
        return dialog;
    }
    static void Click(DLG* dialog, int id) {
        wxCommandEvent click(wxEVT_BUTTON, id);
        dialog->ProcessWindowEvent(click);
    }
    static void Menu(DLG* dialog, int id) {
        wxCommandEvent command(wxEVT_MENU, id);
        dialog->ProcessWindowEvent(command);
    }
    // A right click on a row of the list: it becomes the active list.
    void RightClick(DLG* dialog, wxListCtrl* list) {
        wxListEvent event(wxEVT_LIST_ITEM_RIGHT_CLICK, list->GetId());
        event.SetEventObject(list);
        dialog->ProcessWindowEvent(event);
    }
    static void PressDelete(DLG* dialog, wxListCtrl* list) {
        wxListEvent event(wxEVT_LIST_KEY_DOWN, list->GetId());
        event.SetEventObject(list);
        event.m_code = WXK_DELETE;
        dialog->ProcessWindowEvent(event);
    }
    static void ChooseDataType(DLG* dialog, int type) {
        FormTest::ChooseEntry(dialog->mpCMInputPanel->GetPCwxWindow(0), type);
    }
    // "Open File Sequence" answered with the file; the request is kept.
    void OpenFile(DLG* dialog, const std::string& path) {
        ScopedFileDialogAnswerer_cls answer([&](const FileDialogRequest_cls& request) {
            mRequests.push_back(request);
            FileDialogAnswer_cls a;
            a.mResult = wxID_OK;
            a.mArrPaths.Add(wxString::FromUTF8(path.c_str()));
            return a;
        });
        Click(dialog, DLG::ID_OPEN_FILE);
    }
    int MaxFrame() const { return static_cast<int>(mpMain->mpCTimeCtrl->MaxFrame.mValue); }
    wxString ActivePath() const { return mpMain->mpCPDataSeqCtrl->GetStrActiveFileSequencePath(); }
    PDataSnap_cls* Snap(int i) const {
        return mpMain->mpCPDataSeqCtrl->GetPCActiveFileSequence()->GetPCSnap(i);
    }
    // Every frame of the time model is prepared as a view would; each
    // must come in.
    void LoadEveryFrame() {
        TimeCtrl_cls* time = mpMain->mpCTimeCtrl;
        for (int f = 0; f <= MaxFrame(); ++f) {
            SCOPED_TRACE(f);
            time->mFrame = f;
            mpFrame->PrepareTheFrame(-1);
            EXPECT_TRUE(TestSupport::PumpUntil([&] { return mpFrame->IsTheFrameLoaded(-1); }));
        }
        time->mFrame = 0;
    }
    // Simple files of n particles with the layout; particle i of file f
    // lies at x = f + i with radius 0.5.
    void WriteSimple(const std::string& name, int files, int type, const std::vector<int>& head,
                     const std::vector<int>& body, int n) {
        for (int f = 0; f < files; ++f) {
            std::vector<float> xyz(3 * n, 0.0f), r(n, 0.5f);
            for (int i = 0; i < n; ++i) xyz[3 * i] = static_cast<float>(f + i);
            const BasicDataPointers_cls p(xyz.data(), nullptr, nullptr, nullptr, r.data(), nullptr,
                                          nullptr, nullptr, nullptr, nullptr);
            const wxString path = wxString::Format(wxString::FromUTF8(mDir.File(name).c_str()), f);
            ASSERT_TRUE(GrammerBase_cls::WriteSimpleFile(path, type, head, body, 0.25 * f, n, 1, p));
        }
    }
    void ExpectSnapshot(int slot, int n, int file) {
        SCOPED_TRACE(slot);
        const PDataBlock_cls* block = Snap(slot)->mpCBlock;
        ASSERT_EQ(block->mPNum, n);
        EXPECT_FLOAT_EQ(block->mpXYZ[3 * 7], static_cast<float>(file + 7));
        EXPECT_FLOAT_EQ(block->mpRadius[3], 0.5f);
    }

    DataTest::TempDir mDir;
    DataLoader_cls* mpLoader = nullptr;
    wxMenu* mpPopped = nullptr;
    std::vector<FileDialogRequest_cls> mRequests;
};

TEST_F(DataLoaderDialog, EditedLayoutsOpenBinaryAsciiAndHDF5Sequences) {
    DataTest::Boxes boxes;
    const int n = 40;
    // Files laid out as Dummy, Time, Number / XYZ, Radius.
    WriteSimple("bin_%03d.dat", 3, 0, {2, 0, 1}, {0, 5}, n);
    WriteSimple("asc_%d.txt", 4, 1, {2, 0, 1}, {0, 5}, n);

    DLG* dialog = OpenDialog();
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->GetTitle(), "Data Loader");
    EXPECT_EQ(dialog->GetParent(), mpFrame);

    // Header: a Dummy inserted at the end and moved to the top.
    RightClick(dialog, dialog->mpListHead);
    EXPECT_EQ(mpPopped, dialog->mpMenuHead);
    Select(dialog->mpListHead, {});
    Menu(dialog, GrammerBaseGUI_cls::ID_INSERT_DUMMY1);
    Select(dialog->mpListHead, {2});
    Click(dialog, DLG::ID_UP_HEAD);
    Click(dialog, DLG::ID_UP_HEAD);
    // Body: velocity, ID, type and value1 deleted.
    RightClick(dialog, dialog->mpListBody);
    EXPECT_EQ(mpPopped, dialog->mpMenuBody);
    Select(dialog->mpListBody, {1, 3, 4, 5});
    Menu(dialog, GrammerBaseGUI_cls::ID_DELETE_ITEM);
    EXPECT_EQ(GrammerBaseGUI_cls::GetVGrammer(dialog->mpListHead), (std::vector<int>{2, 0, 1}));
    EXPECT_EQ(GrammerBaseGUI_cls::GetVGrammer(dialog->mpListBody), (std::vector<int>{0, 5}));

    // Simple Binary.
    OpenFile(dialog, mDir.File("bin_000.dat"));
    ASSERT_EQ(mRequests.size(), 1u);
    EXPECT_EQ(mRequests[0].mStrMessage, "Coose first file");
    EXPECT_EQ(mRequests[0].mStrWildcard, "*");
    EXPECT_EQ(mRequests[0].mStrDirectory, "./");
    EXPECT_EQ(mRequests[0].mStyle, wxFD_OPEN | wxFD_FILE_MUST_EXIST);
    EXPECT_FALSE(dialog->IsShown());
    EXPECT_EQ(mpLoader->GetVHeaderGrammer(), (std::vector<int>{2, 0, 1}));
    EXPECT_EQ(mpLoader->GetVBodyGrammer(), (std::vector<int>{0, 5}));
    EXPECT_EQ(mpLoader->mLastOpenedFile.mStrItem, wxString::FromUTF8(mDir.File("bin_000.dat").c_str()));
    EXPECT_EQ(MaxFrame(), 2);
    LoadEveryFrame();
    for (int f = 0; f < 3; ++f) ExpectSnapshot(f, n, f);
    EXPECT_DOUBLE_EQ(Snap(2)->mTime, 0.5);

    // Simple Ascii: the lists keep the edited layout across the change.
    ASSERT_EQ(OpenDialog(), dialog);
    ChooseDataType(dialog, GrammerBase_cls::DATA_SIMPLE_ASCII);
    EXPECT_EQ(GrammerBaseGUI_cls::GetVGrammer(dialog->mpListBody), (std::vector<int>{0, 5}));
    EXPECT_EQ(dialog->mpListBody->GetItemText(0, 3), "-");
    OpenFile(dialog, mDir.File("asc_0.txt"));
    EXPECT_EQ(mRequests.back().mStrDirectory, wxString::FromUTF8(mDir.mPath.string().c_str()));
    EXPECT_EQ(mRequests.back().mStrFileName, "bin_000.dat");
    EXPECT_EQ(MaxFrame(), 3);
    LoadEveryFrame();
    for (int f = 0; f < 4; ++f) ExpectSnapshot(f, n, f);

    // HDF5 (SIMPLE): two files of two snapshots each.
    for (int f = 0; f < 2; ++f) {
        std::vector<double> xyz(3 * n, 0.0);
        for (int i = 0; i < n; ++i) xyz[3 * i] = f + i;
        HDF5Test::Write(mDir.File("h_0" + std::to_string(f) + ".h5"),
                        {{"s0", {HDF5Test::Time(f), HDF5Test::Number(n)}, {HDF5Test::Three("xyz", xyz)}},
                         {"s1", {HDF5Test::Time(f + 0.5), HDF5Test::Number(n)}, {HDF5Test::Three("xyz", xyz)}}});
    }
    ASSERT_EQ(OpenDialog(), dialog);
    ChooseDataType(dialog, GrammerBase_cls::DATA_HDF5_SIMPLE);
    OpenFile(dialog, mDir.File("h_00.h5"));
    EXPECT_EQ(mRequests.back().mStrWildcard, "HDF5|*.h5;*.H5");
    EXPECT_EQ(dialog->mpCHDF5GUI->mpListBody->GetItemCount(), 4);
    EXPECT_EQ(dialog->mpCHDF5GUI->mpListAttr->GetItemText(0, 1), "s0");
    EXPECT_EQ(MaxFrame(), 2);
    LoadEveryFrame();
    EXPECT_EQ(Snap(0)->mpCBlock->mPNum, n);
    EXPECT_FLOAT_EQ(Snap(2)->mpCBlock->mpXYZ[3 * 5], 6.0f);
    EXPECT_TRUE(boxes.mVBoxes.empty()) << boxes.Texts().front();
}

TEST_F(DataLoaderDialog, ControlsFollowTheDataType) {
    DLG* dialog = OpenDialog();
    ASSERT_NE(dialog, nullptr);
    const auto shown = [](wxWindow* w) { return w->IsShown(); };
    ChooseDataType(dialog, GrammerBase_cls::DATA_SIMPLE_ASCII);
    EXPECT_TRUE(shown(dialog->mpListHead) && shown(dialog->mpListBody) && shown(dialog->mpBtnLoad));
    EXPECT_FALSE(shown(dialog->mpBtnCheckHDF5) || shown(dialog->mpCHDF5GUI->mpListAttr));
    ChooseDataType(dialog, GrammerBase_cls::DATA_HDF5_SIMPLE);
    EXPECT_EQ(mpLoader->GetDataType(), GrammerBase_cls::DATA_HDF5_SIMPLE);
    EXPECT_FALSE(shown(dialog->mpListHead) || shown(dialog->mpLabelBody) || shown(dialog->mpBtnSave));
    EXPECT_TRUE(shown(dialog->mpBtnCheckHDF5) && shown(dialog->mpCHDF5GUI->mpListBody) &&
                shown(dialog->mpCHDF5GUI->mpLabelAttr));
    for (wxButton* kept : {dialog->mpBtnUpHead, dialog->mpBtnDownBody, dialog->mpBtnDefault})
        EXPECT_TRUE(shown(kept));

    // "Check HDF5 File" lists a file and opens nothing.
    const std::string path = mDir.File("c.h5");
    HDF5Test::Write(path, {{"g", {HDF5Test::Time(0), HDF5Test::Number(1)}, {HDF5Test::Three("xyz", {0, 0, 0})}}});
    ScopedFileDialogAnswerer_cls answer([&](const FileDialogRequest_cls&) {
        FileDialogAnswer_cls a;
        a.mResult = wxID_OK;
        a.mArrPaths.Add(wxString::FromUTF8(path.c_str()));
        return a;
    });
    Click(dialog, DLG::ID_CHECK_HDF5);
    EXPECT_EQ(dialog->mpCHDF5GUI->mpListBody->GetItemCount(), 2);
    EXPECT_TRUE(dialog->IsShown());
    EXPECT_TRUE(ActivePath().empty());
    ChooseDataType(dialog, GrammerBase_cls::DATA_SIMPLE_BINARY);
    EXPECT_TRUE(shown(dialog->mpListHead));
    EXPECT_FALSE(shown(dialog->mpCHDF5GUI->mpListBody));
}

// Both lists of the "Limitter" page fill their lines: "Read as sequence"
// shows whole.
TEST_F(DataLoaderDialog, TheLimitterListsStretch) {
    DLG* dialog = OpenDialog();
    ASSERT_NE(dialog, nullptr);
    MultiInputPanel_cls* page = dialog->mpCLimitter;
    wxWindow* sequential = page->GetPCwxWindow(0);
    wxWindow* search = page->GetPCwxWindow(page->GetItemCount() - 1);
    ASSERT_NE(sequential, nullptr);
    ASSERT_NE(search, nullptr);
    EXPECT_GT(sequential->GetSize().x, 80);
    EXPECT_EQ(sequential->GetSize().x, search->GetSize().x);
    EXPECT_GE(sequential->GetSize().x, sequential->GetTextExtent("Read as sequence").x);
}

TEST_F(DataLoaderDialog, RefusedOpensLeaveTheLoadedDataAsTheyWere) {
    const int n = 10;
    WriteSimple("good_%d.dat", 2, 0, {0, 1}, {0, 1, 5, 6, 7, 8}, n);
    DLG* dialog = OpenDialog();
    ASSERT_NE(dialog, nullptr);
    OpenFile(dialog, mDir.File("good_0.dat"));
    const wxString loaded = ActivePath();
    ASSERT_FALSE(loaded.empty());
    ASSERT_EQ(MaxFrame(), 1);
    LoadEveryFrame();

    // A layout without XYZ: refused before any file is asked for.
    {
        DataTest::Boxes boxes;
        ASSERT_EQ(OpenDialog(), dialog);
        Select(dialog->mpListBody, {0});
        PressDelete(dialog, dialog->mpListBody);
        EXPECT_EQ(dialog->mpListBody->GetItemCount(), 5);
        const size_t asked = mRequests.size();
        OpenFile(dialog, mDir.File("good_0.dat"));
        EXPECT_EQ(mRequests.size(), asked);
        ASSERT_EQ(boxes.mVBoxes.size(), 1u);
        EXPECT_EQ(boxes.mVBoxes[0].mStrMessage, "No XYZ data.");
        EXPECT_EQ(boxes.mVBoxes[0].mStrCaption, "Grammer Error");
        EXPECT_TRUE(dialog->IsShown());
        EXPECT_EQ(ActivePath(), loaded);
        RightClick(dialog, dialog->mpListBody);
        Select(dialog->mpListBody, {});
        Menu(dialog, GrammerBaseGUI_cls::ID_INSERT_XYZ);
        EXPECT_EQ(GrammerBaseGUI_cls::GetVGrammer(dialog->mpListBody), (std::vector<int>{1, 5, 6, 7, 8, 0}));
        mpLoader->SetBodyGrammer({0, 1, 5, 6, 7, 8});
        dialog->UpdateListFromGrammer();
    }
    // A first file whose count is more than it holds: the reader's message.
    const std::vector<std::pair<std::string, std::string>> bad = {
        {"short_0.dat", "Particle count 1000 is more than the file holds."},
        {"cut_0.dat", "The header of this file is cut short."}};
    DataTest::Bytes().F(0.0f).I(1000).F(1).F(2).WriteTo(mDir.File(bad[0].first));
    DataTest::Bytes().F(0.0f).WriteTo(mDir.File(bad[1].first));
    for (const auto& [file, message] : bad) {
        SCOPED_TRACE(file);
        DataTest::Boxes boxes;
        ASSERT_EQ(OpenDialog(), dialog);
        OpenFile(dialog, mDir.File(file));
        ASSERT_EQ(boxes.mVBoxes.size(), 1u);
        EXPECT_TRUE(boxes.mVBoxes[0].mStrMessage.StartsWith(wxString::FromUTF8(message.c_str())))
            << boxes.Texts()[0];
        EXPECT_TRUE(dialog->IsShown()) << "closed after a refusal";
        EXPECT_EQ(ActivePath(), loaded);
        EXPECT_EQ(MaxFrame(), 1);
    }
    // An HDF5 file failing the check (PELK): warned, not opened, and the
    // dialog stays open to try another.
    {
        DataTest::Boxes boxes;
        const std::string path = mDir.File("bad.h5");
        HDF5Test::Write(path, {{"s0", {HDF5Test::Time(0), HDF5Test::Number(2)},
                                {HDF5Test::Three("xyz", std::vector<double>(6, 0.0)),
                                 HDF5Test::One("radius", {1})}}});
        ASSERT_EQ(OpenDialog(), dialog);
        ChooseDataType(dialog, GrammerBase_cls::DATA_HDF5_PELK);
        OpenFile(dialog, path);
        ASSERT_EQ(boxes.mVBoxes.size(), 1u);
        EXPECT_EQ(boxes.mVBoxes[0].mStrCaption, "HDF5 Format Warning.");
        EXPECT_EQ(boxes.mVBoxes[0].mStyle & (wxICON_ERROR | wxICON_INFORMATION), wxICON_ERROR);
        EXPECT_TRUE(dialog->IsShown());
        EXPECT_EQ(ActivePath(), loaded);
        EXPECT_EQ(dialog->mpCHDF5GUI->mpListBody->GetItemCount(), 3);
    }
    // A text file whose header is sound but whose body is not: the whole
    // file's check refuses it, and the dialog stays open as for the others.
    {
        DataTest::Boxes boxes;
        DataTest::WriteText(mDir.File("words.txt"), "0.5\n3\n1 2 3 0 0 0 0.5 1 0 9\nno numbers\n3 2 1\n");
        ASSERT_EQ(OpenDialog(), dialog);
        ChooseDataType(dialog, GrammerBase_cls::DATA_SIMPLE_ASCII);
        OpenFile(dialog, mDir.File("words.txt"));
        ASSERT_EQ(boxes.mVBoxes.size(), 1u);
        EXPECT_NE(boxes.mVBoxes[0].mStrMessage.find("Line 4 "), wxString::npos) << boxes.Texts()[0];
        EXPECT_TRUE(dialog->IsShown()) << "closed after a refusal";
        EXPECT_EQ(ActivePath(), loaded);
        EXPECT_EQ(MaxFrame(), 1);
    }
    // The snapshots read before are still there; read again, they are read
    // as the type they were opened with, whatever the dialog shows now.
    ExpectSnapshot(0, n, 0);
    ExpectSnapshot(1, n, 1);
    mpMain->mpCPDataSeqCtrl->ClearData(-1, -2, false);
    DataTest::Boxes boxes;
    LoadEveryFrame();
    ExpectSnapshot(1, n, 1);
    EXPECT_TRUE(boxes.mVBoxes.empty());
}

TEST_F(DataLoaderDialog, KeysBoundaryButtonAndDefault) {
    DLG* dialog = OpenDialog();
    ASSERT_NE(dialog, nullptr);
    RecordMenuIds();
    const auto key = [&](int modifiers) {
        wxKeyEvent event(wxEVT_CHAR_HOOK);
        event.m_keyCode = 'O';
        event.SetControlDown((modifiers & wxMOD_CONTROL) != 0);
        event.SetShiftDown((modifiers & wxMOD_SHIFT) != 0);
        event.SetEventObject(dialog);
        dialog->ProcessWindowEvent(event);
    };
    key(wxMOD_CONTROL | wxMOD_SHIFT);
    key(wxMOD_CONTROL);
    Click(dialog, DLG::ID_BOUNDARY_SIZE);
    ASSERT_TRUE(TestSupport::PumpUntil([&] { return mMenuIds.size() >= 2; }));
    EXPECT_EQ(mMenuIds, (std::vector<int>{ID_OPEN_PROJECT, ID_OPEN_PERIODIC_BOUNDARY}));

    // "Default": No keeps everything, Yes resets the layout and the modifiers.
    for (int k = 0; k < 3; ++k) mpLoader->mLoaderTranslate.mValue[k] = 1.5f;
    mpLoader->mLoaderScale.mValue = 2.0f;
    mpLoader->mLoaderLogarithm.mValue = 1;
    mpLoader->SetBodyGrammer({0, 8});
    dialog->UpdateListFromGrammer();
    dialog->UpdateValues();
    int answer = wxID_NO;
    ScopedMsgBoxAnswerer_cls answerer([&](const MsgBoxRequest_cls& r) {
        EXPECT_EQ(r.mStrMessage, "Set to default ?");
        return answer;
    });
    Click(dialog, DLG::ID_DEFAULT);
    EXPECT_EQ(mpLoader->mLoaderScale.mValue, 2.0f);
    EXPECT_EQ(GrammerBaseGUI_cls::GetVGrammer(dialog->mpListBody), (std::vector<int>{0, 8}));
    answer = wxID_YES;
    Click(dialog, DLG::ID_DEFAULT);
    EXPECT_EQ(mpLoader->GetVBodyGrammer(), (std::vector<int>{0, 1, 5, 6, 7, 8}));
    EXPECT_EQ(GrammerBaseGUI_cls::GetVGrammer(dialog->mpListBody), (std::vector<int>{0, 1, 5, 6, 7, 8}));
    MultiInputPanel_cls* modifier = dialog->mpCModifier;
    std::vector<wxString> shown;
    for (int row : {1, 2, 3, 4, 6}) shown.push_back(static_cast<wxTextCtrl*>(modifier->GetPCwxWindow(row))->GetValue());
    EXPECT_EQ(shown, (std::vector<wxString>{"0", "0", "0", "1", "1"}));
    EXPECT_EQ(static_cast<wxComboBox*>(modifier->GetPCwxWindow(7))->GetSelection(), 0);
}

}  // namespace
