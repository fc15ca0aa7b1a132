// Projects through the File menu: whatever the program saved opens again
// with the same settings, extreme values, non-finite numbers and text with
// control characters included (data paths too); a file that is no text says
// which line; rows the opening refreshed take the next value typed.
#include <gtest/gtest.h>

#include <cfloat>
#include <climits>
#include <cmath>
#include <functional>
#include <limits>
#include <set>
#include <string>
#include <vector>

#include <wx/app.h>
#include <wx/ffile.h>
#include <wx/filefn.h>
#include <wx/filename.h>

#include "CONFITEM/clsCNumber.h"
#include "CONFITEM/clsConfItem.h"
#include "anim/clsTimeCtrl.h"
#include "app/MainWindowTestSupport.h"
#include "app/MsgBox.h"
#include "app/ProjectTestSupport.h"
#include "app/clsCommandIds.h"
#include "data/DataTestSupport.h"
#include "data/clsParticleDataBlock.h"
#include "data/clsParticleDataSeqCtrl.h"
#include "data/clsParticleDataSequence.h"
#include "data/clsParticleDataSnap.h"
#include "filter/clsFilterBase.h"
#include "filter/clsFilterCtrl.h"
#include "gui/FormTestSupport.h"
#include "gui/clsFileDialogEX.h"
#include "gui/clsMultiInputPanel.h"
#include "render/clsGLAttribute.h"
#include "render/clsGLAttributeGUI.h"
#include "render/clsOverlay.h"
#include "render/clsOverlayGUI.h"
#include "scene/clsPovRayCtrl.h"

namespace {

// The main window with its message boxes recorded (answered No) and its file
// dialog answering a chosen path.
class ProjectMenuTest : public MainWindowTest {
protected:
    void SetUp() override {
        MainWindowTest::SetUp();
        if (HasFatalFailure()) return;
        mBoxAnswerer = MsgBoxAnswerer_cls::Set([this](const MsgBoxRequest_cls& r) {
            mBoxes.push_back(r);
            return static_cast<int>(wxID_NO);
        });
        mFileAnswerer = wxFileDialogEX::SetAnswerer([this](const FileDialogRequest_cls&) { return mFileAnswer; });
        mStrDir = wxFileName::CreateTempFileName("kestrune-project");
        wxRemoveFile(mStrDir);
        wxMkdir(mStrDir);
    }

    void TearDown() override {
        MsgBoxAnswerer_cls::Set(mBoxAnswerer);
        wxFileDialogEX::SetAnswerer(mFileAnswerer);
        MainWindowTest::TearDown();
        wxFileName::Rmdir(mStrDir, wxPATH_RMDIR_RECURSIVE);
    }

    void Post(int id) {
        wxQueueEvent(mpFrame, new wxCommandEvent(wxEVT_MENU, id));
        wxTheApp->ProcessPendingEvents();
    }
    // The menu command with the file dialog answering the path.
    void PostWithFile(int id, const wxString& path) {
        mFileAnswer.mResult = wxID_OK;
        mFileAnswer.mArrPaths = wxArrayString(1, &path);
        Post(id);
    }
    wxString Path(const wxString& name) const { return mStrDir + "/" + name; }
    // The particles of snapshot f of the open data, read as a view reads
    // them before it paints; -1 when the reading does not end.
    int ParticlesRead(int f) {
        mpMain->mpCTimeCtrl->mFrame = f;
        mpFrame->PrepareTheFrame(-1);
        if (!TestSupport::PumpUntil([&] { return mpFrame->IsTheFrameLoaded(-1); })) return -1;
        return mpMain->mpCPDataSeqCtrl->GetPCActiveFileSequence()->GetPCSnap(f)->mpCBlock->mPNum;
    }
    // The two-file run sequence of 20 particles, its files named with the
    // text before "_1000.dat" and "_1001.dat"; the path of the first file.
    static wxString WriteRunSequenceNamed(const DataTest::TempDir& data, const std::string& name) {
        DataTest::WriteRunSequence(data, 2, 20);
        for (const std::string f : {"1000", "1001"})
            EXPECT_TRUE(wxRenameFile(data.WxFile("run_" + f + ".dat"), data.WxFile(name + "_" + f + ".dat")));
        return data.WxFile(name + "_1000.dat");
    }
    wxString BoxTexts() const {
        wxString all;
        for (const MsgBoxRequest_cls& box : mBoxes) all += box.mStrMessage + "\n";
        return all;
    }

    static std::string Bytes(const wxString& path) {
        wxFFile file(path, "rb");
        std::string bytes;
        if (!file.IsOpened()) return bytes;
        char piece[65536];
        size_t got;
        while ((got = file.Read(piece, sizeof piece)) > 0) bytes.append(piece, got);
        return bytes;
    }
    static void WriteBytes(const wxString& path, const std::string& bytes) {
        wxFFile file(path, "wb");
        ASSERT_TRUE(file.IsOpened());
        file.Write(bytes.data(), bytes.size());
    }

    MsgBoxAnswerer_cls::Function mBoxAnswerer;
    wxFileDialogEX::Answerer mFileAnswerer;
    FileDialogAnswer_cls mFileAnswer;
    std::vector<MsgBoxRequest_cls> mBoxes;
    wxString mStrDir;
};

// ---------------------------------------------------------------- one value each

// A non-finite alpha factor (what typing "1e39" gave before the field
// refused it) is saved as "%f" writes it, and the project opens again.
TEST_F(ProjectMenuTest, ANonFiniteSettingIsSavedAndOpensAgain) {
    GLAttribute_cls* attribute = mpMain->mpCPDataSeqCtrl->GetPCActiveFileSequence()->mApCGLAttribute[0];
    const wxString path = Path("alpha.kvp");
    const float inf = std::numeric_limits<float>::infinity();
    for (const float value : {inf, -inf, std::numeric_limits<float>::quiet_NaN()}) {
        SCOPED_TRACE(value);
        attribute->mCAlphaFactro.mValue = value;
        PostWithFile(ID_SAVE_PROJECT_AS, path);
        wxString problem;
        EXPECT_TRUE(mpMain->CheckProjectFile(path, &problem)) << problem;
        attribute->mCAlphaFactro.mValue = 1.0f;
        mBoxes.clear();
        PostWithFile(ID_OPEN_PROJECT, path);
        EXPECT_TRUE(mBoxes.empty()) << BoxTexts();
        attribute = mpMain->mpCPDataSeqCtrl->GetPCActiveFileSequence()->mApCGLAttribute[0];
        if (std::isnan(value))
            EXPECT_TRUE(std::isnan(attribute->mCAlphaFactro.mValue));
        else
            EXPECT_EQ(attribute->mCAlphaFactro.mValue, value);
    }
    attribute->mCAlphaFactro.mValue = 1.0f;
}

// A renderer path with a backspace (taken from the configuration file as it
// stands) does not make the projects saved after it unopenable.
TEST_F(ProjectMenuTest, AControlCharacterInATextSettingIsSavedAsTextAndOpensAgain) {
    mpMain->mpCPovRayCtrl->mCPathPovRay.mStrItem = "/usr/bin/pov\bray";
    const wxString path = Path("scene\x01.kvp");
    PostWithFile(ID_SAVE_PROJECT_AS, path);
    const std::string bytes = Bytes(path);
    ASSERT_FALSE(bytes.empty());
    for (const char c : bytes) EXPECT_TRUE(static_cast<unsigned char>(c) >= 0x20 || c == '\n' || c == '\t') << int(c);
    EXPECT_NE(bytes.find("PathPovRay=/usr/bin/pov\\x08ray\n"), std::string::npos);
    EXPECT_NE(bytes.find("LastOpenedFileKVP=" + std::string(Path("scene\\x01.kvp").utf8_str()) + "\n"),
              std::string::npos);
    mBoxes.clear();
    PostWithFile(ID_OPEN_PROJECT, path);
    EXPECT_TRUE(mBoxes.empty()) << BoxTexts();
    EXPECT_EQ(mpFrame->mCLastOpenedFileKVP.mStrItem, path);
    EXPECT_EQ(mpMain->mpCPovRayCtrl->mCPathPovRay.mStrItem, "/usr/bin/pov\bray");
}

// Open Project of a file with one byte that is no UTF-8 names its line, as
// the start-up does, and replaces nothing.
TEST_F(ProjectMenuTest, AProjectThatIsNoUtf8SaysWhichLineAndChangesNothing) {
    mpMain->mpCFilterCtrl[1]->AddFilter(FILTER_GRID, 0, nullptr, nullptr, nullptr, nullptr);
    const wxString path = Path("latin1.kvp");
    WriteBytes(path, "DataLoadDataType=0\nLastOpenedFileIMG=x\nFilterName=caf\xE9\n");
    PostWithFile(ID_OPEN_PROJECT, path);
    ASSERT_EQ(mBoxes.size(), 1u);
    EXPECT_TRUE(mBoxes[0].mStrMessage.StartsWith(path + "\n")) << mBoxes[0].mStrMessage;
    EXPECT_TRUE(mBoxes[0].mStrMessage.Contains("Line 3 ")) << mBoxes[0].mStrMessage;
    EXPECT_EQ(mBoxes[0].mStrCaption, "Warning");
    EXPECT_EQ(mpMain->mpCFilterCtrl[1]->GetFilterCount(), 1);
    EXPECT_FALSE(mpFrame->mbProjectFileSet);
}

// A data file whose name holds a control character (any is legal in a
// Linux name) is saved in the project as text, opens again with its data and
// saves to the same text.
TEST_F(ProjectMenuTest, ADataPathWithControlCharactersOpensAgainWithItsData) {
    const struct {
        const char* what;
        const char* characters;
    } cases[] = {{"ESC", "\x1b"}, {"DEL", "\x7f"}, {"CR", "\r"}, {"LF", "\n"}, {"all four", "\x1b\x7f\r\n"}};
    const wxString path = Path("named.kvp");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        DataTest::TempDir data;
        const wxString first = WriteRunSequenceNamed(data, std::string("ru") + c.characters + "n");
        DataTest::SetRunLayout(mpMain->mpCDataLoader);
        mpMain->OpenDataFile(first);
        ASSERT_EQ(mpMain->mpCPDataSeqCtrl->GetActiveFileSequenceLength(), 2);
        PostWithFile(ID_SAVE_PROJECT_AS, path);
        const std::string saved = Bytes(path);
        for (const char ch : saved) EXPECT_TRUE(static_cast<unsigned char>(ch) >= 0x20 || ch == '\n') << int(ch);
        mBoxes.clear();
        PostWithFile(ID_OPEN_PROJECT, path);
        EXPECT_TRUE(mBoxes.empty()) << BoxTexts();
        EXPECT_EQ(mpMain->mpCPDataSeqCtrl->GetStrActiveFileSequencePath(), first);
        EXPECT_EQ(mpMain->mpCPDataSeqCtrl->GetActiveFileSequenceLength(), 2);
        for (const int f : {0, 1}) EXPECT_EQ(ParticlesRead(f), 20) << "snapshot " << f;
        PostWithFile(ID_SAVE_PROJECT_AS, path);
        EXPECT_EQ(Bytes(path), saved) << "saved again, the same text";
        mpMain->CloseData();
    }
}

// A project written with control characters as they stand, as earlier
// versions wrote a data path and text settings, opens with them.
TEST_F(ProjectMenuTest, AProjectWithRawControlCharactersOpensWithThem) {
    DataTest::TempDir data;
    const wxString first = WriteRunSequenceNamed(data, "ru\x1b\x7f\rn");
    const wxString path = Path("earlier.kvp");
    const wxString text = "DataLoadDataType=0\nDataLoadGrammerHead=0 1\nDataLoadGrammerBody=0 1 5 6 7 8\n"
                          "ReadAsSequence=1\nFilePovSnap=pov\x01snap\x1b%04d\nDataSequence0=0\n" +
                          first + "\n";
    WriteBytes(path, std::string(text.utf8_str()));
    wxString problem;
    EXPECT_TRUE(mpMain->CheckProjectFile(path, &problem)) << problem;
    PostWithFile(ID_OPEN_PROJECT, path);
    EXPECT_TRUE(mBoxes.empty()) << BoxTexts();
    EXPECT_EQ(mpMain->mpCPovRayCtrl->mCFilePovSnap.mStrItem, "pov\x01snap\x1b%04d");
    EXPECT_EQ(mpMain->mpCPDataSeqCtrl->GetStrActiveFileSequencePath(), first);
    for (const int f : {0, 1}) EXPECT_EQ(ParticlesRead(f), 20) << "snapshot " << f;
    mpMain->CloseData();
}

// The rows of the attribute and overlay pages take the next value typed
// (or chosen) after Open Project and after an undo refreshed them, whatever
// was typed before: a float, an integer, a list and a text row.
TEST_F(ProjectMenuTest, APageRowRefreshedByOpenProjectOrUndoTakesTheNextValue) {
    GLAttribute_cls* attribute = mpMain->mpCPDataSeqCtrl->GetPCActiveFileSequence()->mApCGLAttribute[0];
    Overlay_cls* overlay = mpMain->mpCOverlay;
    ASSERT_TRUE(attribute->mpCGUI != nullptr && overlay->mpCGUI != nullptr);
    MultiInputPanel_cls* attributes = attribute->mpCGUI->mpCMInputPanel;
    MultiInputPanel_cls* overlays = overlay->mpCGUI->mpCMInputPanel;
    auto fieldOf = [](MultiInputPanel_cls* form, const void* variable) -> wxWindow* {
        for (int i = 0; form != nullptr && i < form->GetItemCount(); ++i)
            if (form->GetPCItem(i)->mpValue == variable) return form->GetPCwxWindow(i);
        return nullptr;
    };
    // Values 0 (in the project), 1 and 2 (typed) of each row.
    struct Row {
        const char* name;
        wxWindow* control;
        std::function<wxString(int)> typed;  // empty: the row is a list
        std::function<void(int)> set;
        std::function<bool(int)> holds;
    };
    const float alpha[3] = {-1.5f, 0.7f, 0.3f};
    const int point[3] = {3, 7, 5};
    const wxString tag[3] = {"T = 2", "T = 300 K", "T = 4"};
    const Row rows[] = {
        {"Alpha Factor", fieldOf(attributes, &attribute->mCAlphaFactro.mValue),
         [&](int v) { return CNumber_cls::Printf("%g", alpha[v]); },
         [&](int v) { attribute->mCAlphaFactro.mValue = alpha[v]; },
         [&](int v) { return attribute->mCAlphaFactro.mValue == alpha[v]; }},
        {"Point Size", fieldOf(attributes, &attribute->mCPointSize.mValue),
         [&](int v) { return wxString::Format("%d", point[v]); },
         [&](int v) { attribute->mCPointSize.mValue = point[v]; },
         [&](int v) { return attribute->mCPointSize.mValue == point[v]; }},
        {"draw type", fieldOf(attributes, &attribute->mCDrawType.mValue), nullptr,
         [&](int v) { attribute->mCDrawType.mValue = static_cast<uint32_t>(v); },
         [&](int v) { return attribute->mCDrawType.mValue == static_cast<uint32_t>(v); }},
        {"time tag", fieldOf(overlays, &overlay->mCTimeTag.mStrItem), [&](int v) { return tag[v]; },
         [&](int v) { overlay->mCTimeTag.mStrItem = tag[v]; },
         [&](int v) { return overlay->mCTimeTag.mStrItem == tag[v]; }},
    };
    const wxString path = Path("typed.kvp");
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        ASSERT_NE(row.control, nullptr);
        auto enter = [&](int v) {
            if (!row.typed) return FormTest::ChooseEntry(row.control, v);
            FormTest::TypeText(row.control, row.typed(v));
            FormTest::SendChar(row.control, WXK_TAB);
            FormTest::Settle();
        };
        row.set(0);
        PostWithFile(ID_SAVE_PROJECT_AS, path);
        enter(1);
        EXPECT_TRUE(row.holds(1));
        PostWithFile(ID_OPEN_PROJECT, path);
        FormTest::Settle();
        ASSERT_TRUE(row.holds(0));
        enter(1);
        EXPECT_TRUE(row.holds(1)) << "typed after Open Project";
        enter(2);
        mpMain->Undo();
        FormTest::Settle();
        EXPECT_FALSE(row.holds(2)) << "undone";
        enter(2);
        EXPECT_TRUE(row.holds(2)) << "typed after an undo";
    }
    EXPECT_TRUE(mBoxes.empty()) << BoxTexts();
}

// ---------------------------------------------------------------- every setting

// The extreme values of each kind, as a line holds them. The numbers run
// from the largest to the smallest and through zero; the floating kinds
// add the infinities and not-a-number; the text kind every control
// character, letters beyond ASCII and a line longer than any path.
std::vector<wxString> ExtremeValues(int32_t kind) {
    auto f = [](double value) { return CNumber_cls::Printf("%f", value); };
    switch (kind) {
    case ConfItem_cls::KIND_INT:
    case ConfItem_cls::KIND_INTARRAY:
        return {"2147483647", "-2147483648", "0", "-1"};
    case ConfItem_cls::KIND_UINT:
    case ConfItem_cls::KIND_UINTARRAY:
        return {"4294967295", "0", "2147483647"};
    case ConfItem_cls::KIND_BOOL:
    case ConfItem_cls::KIND_BOOLARRAY:
        return {"1", "0"};
    case ConfItem_cls::KIND_FLOAT:
    case ConfItem_cls::KIND_FLOATARRAY:
        return {f(FLT_MAX), f(-FLT_MAX), "0.000000", "inf", "-inf", "nan"};
    case ConfItem_cls::KIND_DOUBLE:
    case ConfItem_cls::KIND_DOUBLEARRAY:
        return {"1.79769e+308", "-1.79769e+308", "0", "inf", "-inf", "-nan"};
    case ConfItem_cls::KIND_STR: {
        // Every control character as a line holds it: the tab as it stands,
        // the line feed as backslash and "n", the rest as "\x" and hex.
        wxString controls = "c";
        for (wxUint32 c = 0x01; c <= 0x7f; c = c == 0x1f ? 0x7f : c + 1)
            controls += c == '\t' ? wxString("\t") : c == '\n' ? wxString("\\n") : wxString::Format("\\x%02X", c);
        // The characters beyond ASCII that are no letters: the replacement
        // character (a text filter typed "T = 300 K " and then it), the C1
        // controls, the separators, the byte-order mark within a line, the
        // noncharacters and the last code point; and backslashes that start
        // no escape.
        wxString others = "T = 300 K ";
        for (const wxUint32 c : {0xFFFDu, 0x80u, 0x85u, 0x9Fu, 0xA0u, 0x2028u, 0x2029u, 0xFEFFu, 0xFFFEu, 0xFFFFu,
                                 0x10FFFFu})
            others += wxUniChar(c);
        others += "\\q\\x41\\";
        return {controls,
                wxString::FromUTF8("\xC3\x89t\xC3\xA9 \xCE\xA9 \xE6\xBC\xA2\xE5\xAD\x97 \xF0\x9F\x99\x82"),
                wxString(wxUniChar('L'), 5000), others};
    }
    default:
        return {};
    }
}

// Lines whose values say how many lines follow or which block they start:
// the project check and the block readers keep them within what the file
// holds; they stay as saved.
bool IsStructureLine(const wxString& key) {
    return key == "FilterType=" || key == "dimension=" || key == "DataLoadDataType=" || key == "itemnum";
}

// The line with the value of variant v of its kind: every element of an
// array takes the same value, as many as the line had. A setting written
// twice (the machine-wide preferences) gets the same value both times.
wxString ExtremeLine(const wxString& line, size_t variant) {
    const int eq = line.Find('=');
    if (eq == wxNOT_FOUND) return line;
    const wxString key = line.Left(static_cast<size_t>(eq) + 1);
    const uint32_t kinds = ConfItem_cls::GetRegisteredKinds(key);
    if (IsStructureLine(key) || kinds == 0 || (kinds & (kinds - 1)) != 0) return line;
    int32_t kind = 0;
    while ((kinds >> kind) != 1u) ++kind;
    const std::vector<wxString> values = ExtremeValues(kind);
    if (values.empty()) return line;
    const size_t index = std::hash<std::string>()(std::string(key.utf8_str()));
    const wxString value = values[(index + variant) % values.size()];
    const bool array = kind == ConfItem_cls::KIND_INTARRAY || kind == ConfItem_cls::KIND_UINTARRAY ||
                       kind == ConfItem_cls::KIND_FLOATARRAY || kind == ConfItem_cls::KIND_DOUBLEARRAY ||
                       kind == ConfItem_cls::KIND_BOOLARRAY;
    if (!array) return key + value;
    const size_t count = wxSplit(line.Mid(key.length()), ' ', '\0').size();
    wxString result = key + value;
    for (size_t i = 1; i < count; ++i) result += " " + value;
    return result;
}

// Every setting of a scene with data and a filter of every type is given
// extreme values (through a file the menu opens), saved, checked, opened
// again through the menu and saved again: the two saves are the same bytes,
// and most of the values given stand in them.
TEST_F(ProjectMenuTest, EverySettingWithExtremeValuesIsSavedAndOpensToTheSameFile) {
    DataTest::TempDir data;
    ProjectTest::OpenRunDataAndAddEveryFilter(mpMain, data);
    const wxString base = Path("base.kvp");
    PostWithFile(ID_SAVE_PROJECT_AS, base);
    ASSERT_TRUE(mBoxes.empty()) << BoxTexts();
    wxString text;
    ASSERT_TRUE(wxFFile(base, "rb").ReadAll(&text, wxConvUTF8));
    std::vector<wxString> lines;
    for (const wxString& line : wxSplit(text, '\n', '\0')) lines.push_back(line);
    if (!lines.empty() && lines.back().empty()) lines.pop_back();

    // Hidden, the views do not paint the scenes of extreme values (off-screen
    // buffers of the largest size, for one) while the files are read.
    mpFrame->Hide();
    const size_t variants = 6;  // the longest list of values above
    for (size_t variant = 0; variant < variants; ++variant) {
        SCOPED_TRACE(variant);
        wxString given;
        size_t changed = 0;
        for (size_t i = 0; i < lines.size(); ++i) {
            const wxString line = ExtremeLine(lines[i], variant);
            changed += line != lines[i] ? 1 : 0;
            given += line + "\n";
        }
        ASSERT_GT(changed, 300u) << "settings given extreme values";
        const wxString start = Path("given.kvp");
        WriteBytes(start, std::string(given.utf8_str()));
        wxString problem;
        ASSERT_TRUE(mpMain->CheckProjectFile(start, &problem)) << problem;
        mBoxes.clear();
        PostWithFile(ID_OPEN_PROJECT, start);

        const wxString saved = Path("saved.kvp");
        PostWithFile(ID_SAVE_PROJECT_AS, saved);
        const std::string first = Bytes(saved);
        ASSERT_FALSE(first.empty());
        ASSERT_TRUE(mpMain->CheckProjectFile(saved, &problem)) << problem;
        mBoxes.clear();
        PostWithFile(ID_OPEN_PROJECT, saved);
        EXPECT_TRUE(mBoxes.empty()) << BoxTexts();
        PostWithFile(ID_SAVE_PROJECT_AS, saved);
        const std::string second = Bytes(saved);
        if (first != second) {
            const wxArrayString a = wxSplit(wxString::FromUTF8(first.c_str()), '\n', '\0');
            const wxArrayString b = wxSplit(wxString::FromUTF8(second.c_str()), '\n', '\0');
            int shown = 0;
            for (size_t i = 0; i < std::min(a.size(), b.size()) && shown < 10; ++i)
                if (a[i] != b[i]) {
                    ADD_FAILURE() << "line " << i + 1 << ": " << a[i].Left(120) << "\n   then: " << b[i].Left(120);
                    ++shown;
                }
            EXPECT_EQ(a.size(), b.size());
        }

        // The values given stand in the saved file (a few settings take
        // their values within their own ranges).
        size_t kept = 0;
        const wxArrayString savedLines = wxSplit(wxString::FromUTF8(first.c_str()), '\n', '\0');
        const wxArrayString givenLines = wxSplit(given, '\n', '\0');
        const std::set<wxString> savedSet(savedLines.begin(), savedLines.end());
        for (size_t i = 0; i < std::min(lines.size(), givenLines.size()); ++i)
            if (givenLines[i] != lines[i] && savedSet.count(givenLines[i]) != 0) ++kept;
        EXPECT_GT(kept * 4, changed * 3) << kept << " of " << changed << " values kept";
    }
    // The scene goes back to ordinary values before the views paint again.
    PostWithFile(ID_OPEN_PROJECT, base);
    mpFrame->Show();
}

}  // namespace
