// The data exporter in the whole program: a sequence is opened, the "Data
// Exporter" dialog is opened from the main window and its button pressed;
// playback of the work area writes one file per snapshot, in both layouts,
// which the readers read back; a folder that cannot be written stops the run
// with a message.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include <sys/stat.h>
#include <unistd.h>

#include <wx/textctrl.h>

#include "anim/clsTimeCtrl.h"
#include "app/MainWindowTestSupport.h"
#include "app/clsCommandIds.h"
#include "data/DataTestSupport.h"
#include "data/clsDataExporter.h"
#include "data/clsDataLoader.h"
#include "data/clsParticleDataBlock.h"
#include "gui/FormTestSupport.h"
#include "gui/clsButtonEX.h"
#include "gui/clsMultiInputPanel.h"
#include "render/clsDrawOption.h"

namespace {

// Odd on purpose of the thinning check: with every second particle kept, 7 gives 4 rows, so the
// count has to round up.
constexpr int kParticles = 7;

// Drives a whole export through the main window: OpenSequence loads numbered files, RunExport
// fills in the dialog and pumps events until the run is over, and Names and ExpectReadBack then
// examine what landed in the same temporary folder. A sequence must be open before RunExport,
// since playback of its snapshots is what writes the files.
class ExportRun : public MainWindowTest {
protected:
    void SetUp() override {
        MainWindowTest::SetUp();
        // A failed ASSERT in the base SetUp ends only that function, so without this return the
        // members below would be read from a main window that may not exist.
        if (HasFatalFailure()) return;
        mpTime = mpMain->mpCTimeCtrl;
        mpExporter = mpMain->mpCDataExporter;
    }
    void TearDown() override {
        // Takes back the thinning of 2 that a test may have set, even when that test ended early
        // on a failed ASSERT.
        mpMain->mpCDrawOption->mCDownSizing.mValue = 1;
        mpMain->CloseData();
        MainWindowTest::TearDown();
    }

    // run_1000.dat ... opened as a sequence (see DataTest::WriteRunSequence).
    void OpenSequence(int files) {
        DataTest::WriteRunSequence(mDir, files, kParticles);
        DataTest::SetRunLayout(mpMain->mpCDataLoader);
        mpMain->OpenDataFile(mDir.WxFile("run_1000.dat"));
        // MaxFrame is the index of the last snapshot, counted from 0: three files give 2.
        ASSERT_EQ(static_cast<int>(mpTime->MaxFrame.mValue), files - 1);
    }
    // Export menu, the data type, first number and pattern set in the
    // dialog, "Export Data" pressed; returns once the run has ended.
    void RunExport(int dataType, const std::string& pattern, int first = 0) {
        wxCommandEvent open(wxEVT_MENU, ID_EXPORT_DATA);
        mpFrame->ProcessWindowEvent(open);
        DataExporterGUI_cls* dialog = mpExporter->mpCDialog.get();
        ASSERT_NE(dialog, nullptr);
        ASSERT_TRUE(TestSupport::PumpUntil([&] { return dialog->IsShownOnScreen(); }));
        FormTest::ChooseEntry(dialog->mpCMInputPanel->GetPCwxWindow(0), dataType);
        FormTest::TypeText(dialog->mpCMInputPanel->GetPCwxWindow(3), wxString::Format("%d", first));
        FormTest::TypeText(dialog->mpCMInputPanel->GetPCwxWindow(5), wxString::FromUTF8(pattern.c_str()));
        wxCommandEvent press(wxEVT_BUTTON, DataExporterGUI_cls::ID_EXPORT);
        dialog->ProcessWindowEvent(press);
        // The press is handled before ProcessWindowEvent returns, so the flag is already up. A
        // refused start fails here; otherwise the wait below could succeed at once with nothing
        // written.
        ASSERT_TRUE(mpExporter->mbExporting);
        // The export flag alone is not enough: playback must also have stopped and the drawing
        // lock be released before a test changes settings or starts another run.
        ASSERT_TRUE(TestSupport::PumpUntil([&] {
            return !mpExporter->mbExporting && !mpTime->mbPlaying && !GbGLLockDrawing;
        }));
    }
    // The set sorts the names, so the order in which the directory is listed does not matter.
    // rfind with position 0 matches only at the start of a name.
    std::set<std::string> Names(const std::string& prefix) const {
        std::set<std::string> names;
        for (const auto& entry : std::filesystem::directory_iterator(mDir.mPath)) {
            const std::string name = entry.path().filename().string();
            if (name.rfind(prefix, 0) == 0) names.insert(name);
        }
        return names;
    }
    // Reads a written file back with the readers of the default layout.
    void ExpectReadBack(const std::string& path, bool text, int file, int step) {
        SCOPED_TRACE(path);
        const std::vector<int> head{0, 1}, body{0, 1, 5, 6, 7, 8};
        std::FILE* f = std::fopen(path.c_str(), text ? "r" : "rb");
        ASSERT_NE(f, nullptr);
        const GrammerBase_cls::Header_str header =
            text ? GrammerBase_cls::ReadHeaderAscii(f, head) : GrammerBase_cls::ReadHeaderBinary(f, head);
        std::fclose(f);
        // Rounds up, because particle 0 is always kept: 7 particles with step 2 give (7 + 1) / 2 =
        // 4, namely 0, 2, 4 and 6.
        const int n = (kParticles + step - 1) / step;
        ASSERT_TRUE(header.mbOk);
        EXPECT_DOUBLE_EQ(header.mTime, 0.5 * file);
        ASSERT_EQ(header.mNumber, n);
        // Filled with values the file does not hold in these places, so an entry the reader skips
        // fails the comparisons below.
        std::vector<float> xyz(3 * n, -1), v(3 * n, -1), r(n, -1), v1(n, -1);
        std::vector<unsigned char> type(n, 9);
        std::vector<int> id(n, -1);
        // The null pointers stand for the accelerations, jerks and the two rate arrays, which the
        // body layout has no columns for.
        const BasicDataPointers_cls p(xyz.data(), v.data(), nullptr, nullptr, r.data(), nullptr, v1.data(),
                                      nullptr, type.data(), id.data());
        const wxString wxPath = wxString::FromUTF8(path.c_str());
        EXPECT_EQ(text ? GrammerBase_cls::ReadBodyAscii(wxPath, body, 2, n, p)
                       : GrammerBase_cls::ReadBodyBinary(wxPath, body, 8, n, p),
                  n);
        for (int k = 0; k < n; ++k) {
            // Row k of the file came from particle k * step. For file 2, step 2 and row 3 that is
            // particle 6, with x = 2 + 6 = 8.
            const int i = k * step;
            EXPECT_FLOAT_EQ(xyz[3 * k], static_cast<float>(file + i));
            EXPECT_FLOAT_EQ(xyz[3 * k + 1], 0.0f);
            EXPECT_FLOAT_EQ(v[3 * k + 2], 0.0f);
            EXPECT_FLOAT_EQ(r[k], 1.0f);
            EXPECT_EQ(id[k], i);
            EXPECT_EQ(type[k], 0);
            EXPECT_FLOAT_EQ(v1[k], 0.0f);
        }
    }

    void ExpectRunStopsInto(const std::string& folder);

    DataTest::TempDir mDir;
    TimeCtrl_cls* mpTime = nullptr;
    DataExporter_cls* mpExporter = nullptr;
};

TEST_F(ExportRun, PlayingTheWorkAreaWritesEverySnapshotInBothLayouts) {
    DataTest::Boxes boxes;
    const int files = 3;
    OpenSequence(files);
    mpTime->AnimInterp.mValue = 3;  // the run plays one step per frame

    // Binary, the loader's layout: the files come out as they went in.
    testing::internal::CaptureStdout();
    RunExport(0, mDir.File("bin_%02d.dat"));
    const std::string out = testing::internal::GetCapturedStdout();
    EXPECT_EQ(Names("bin_"), (std::set<std::string>{"bin_00.dat", "bin_01.dat", "bin_02.dat"}));
    for (int f = 0; f < files; ++f) {
        const std::string name = mDir.File("bin_0" + std::to_string(f) + ".dat");
        // Compared byte for byte: export number f must equal input file 1000 + f, header included.
        EXPECT_EQ(DataTest::ReadAll(name), DataTest::ReadAll(mDir.File("run_" + std::to_string(1000 + f) + ".dat")));
        ExpectReadBack(name, false, f, 1);
        EXPECT_NE(out.find(name + " time="), std::string::npos);
    }
    // The run replaced the 3 set above with 1 and left it there, which is why three snapshots gave
    // exactly three files.
    EXPECT_EQ(mpTime->AnimInterp.mValue, 1);

    // Text, every second particle (the views' thinning), from number 5.
    mpMain->mpCDrawOption->mCDownSizing.mValue = 2;
    // The first number shifts only the file names: snapshot 0 goes to txt_5.txt but keeps its time
    // of 0.
    RunExport(1, mDir.File("txt_%01d.txt"), 5);
    EXPECT_EQ(Names("txt_"), (std::set<std::string>{"txt_5.txt", "txt_6.txt", "txt_7.txt"}));
    for (int f = 0; f < files; ++f) {
        const std::string name = mDir.File("txt_" + std::to_string(5 + f) + ".txt");
        std::string expected = f == 0 ? "0.000000\n4\n" : f == 1 ? "0.500000\n4\n" : "1.000000\n4\n";
        for (int i = 0; i < kParticles; i += 2) {
            char line[160];
            // The columns are position, velocity, radius, id, type and value, with a blank before
            // the line end that the exact comparison needs. Snapshot 1, particle 4 starts with
            // 5.000000 and has id 4.
            std::snprintf(line, sizeof line, "%f 0.000000 0.000000 0.000000 0.000000 0.000000 1.000000 %d 0 0.000000 \n",
                          static_cast<double>(f + i), i);
            expected += line;
        }
        EXPECT_EQ(DataTest::ReadAll(name), expected);
        ExpectReadBack(name, true, f, 2);
    }
    EXPECT_TRUE(boxes.mVBoxes.empty());
}

// A run into a folder that cannot be written stops at its first file,
// with one message naming it, and nothing is written.
void ExportRun::ExpectRunStopsInto(const std::string& folder) {
    DataTest::Boxes boxes;
    // More files than the other test uses, so that a run stopped at its first file is clearly
    // short of the last frame, 7.
    const int files = 8;
    OpenSequence(files);
    testing::internal::CaptureStdout();
    RunExport(0, folder + "/out%04d.dat");
    testing::internal::GetCapturedStdout();
    EXPECT_LT(mpTime->mFrame, files - 1) << "the run stopped before the end of the work area";
    // The message may appear only after the run's flags have cleared, so it is waited for
    // separately. The extra pumping that follows gives a second, unwanted box time to show up
    // before they are counted.
    ASSERT_TRUE(TestSupport::PumpUntil([&] { return !boxes.mVBoxes.empty(); }));
    TestSupport::PumpEvents(100);
    ASSERT_EQ(boxes.mVBoxes.size(), 1u);
    EXPECT_EQ(boxes.mVBoxes[0].mStrCaption, "Data Exporter");
    EXPECT_NE(boxes.mVBoxes[0].mStrMessage.find(wxString::FromUTF8((folder + "/out0000.dat").c_str())),
              wxString::npos);
    EXPECT_EQ(mpExporter->mpCDialog->mpBtnExport->GetLabel(), "Export Data");
    // The existence test must come first, because is_empty throws for a folder that is not there.
    EXPECT_TRUE(!std::filesystem::exists(folder) || std::filesystem::is_empty(folder));
}

TEST_F(ExportRun, AFolderThatCannotBeWrittenStopsTheRunWithAMessage) {
    // Permission bits do not hold root back, so the write would succeed and the run would not
    // stop.
    if (geteuid() == 0) GTEST_SKIP() << "root writes into any folder";
    const std::string locked = mDir.File("locked");
    ASSERT_TRUE(std::filesystem::create_directory(locked));
    // Read and enter without write: files cannot be created, yet the emptiness check can still
    // list the folder.
    ASSERT_EQ(chmod(locked.c_str(), 0555), 0);
    ExpectRunStopsInto(locked);
    // Reached even if an ASSERT in the helper fails, as that returns only from the helper, so the
    // folder is writable again before cleanup.
    chmod(locked.c_str(), 0755);
}

// Needs no skip for root, since opening a file in a folder that does not exist fails for any user.
TEST_F(ExportRun, AMissingFolderStopsTheRunWithAMessage) { ExpectRunStopsInto(mDir.File("missing")); }

}  // namespace
