// The POV-Ray controller with its settings dialog: machine-wide and project
// lines, file names and their patterns, the renderer-settings value check,
// the texture writers, the option pages' show/hide steps, the advanced
// dialog, the default button and the animation export protocol.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <memory>

#include <wx/modalhook.h>
#include <wx/notebook.h>
#include <wx/testing.h>

#include "gui/FormTestSupport.h"
#include "gui/clsButtonEX.h"
#include "gui/clsMultiInputDialog.h"
#include "scene/PovRayTestSupport.h"
#include "scene/clsPovFormat.h"
#include "scene/clsPovPhotons.h"
#include "scene/clsPovRadiosity.h"
#include "scene/clsPovRayCtrl.h"

using namespace FormTest;

namespace {

// Converts the native path with the file name conversion, so the expected strings also match when
// the folder has non-ASCII letters.
wxString CurrentFolder() { return wxString(std::filesystem::current_path().c_str(), *wxConvFileName); }

// Gives each test its own controller, built with a null first argument and already owning its
// dialog. Tests change settings through ReadLines, by writing the value fields directly, or by
// working the controls, and then compare fields, generated text or visible rows.
class PovRayCtrlTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The undo list is reset on both sides of the controller's life, so entries from one test
        // cannot reach the next.
        UndoTest::ResetUndoList();
        mpPov = std::make_unique<PovRayCtrl_cls>(nullptr, "wxART_POVRAY");
    }
    void TearDown() override {
        mpPov.reset();  // destroys the dialog with it
        // The order matters: the controller goes first, then the event work it left behind is
        // settled, and only then is the undo list cleared. The modal count comes last, so a
        // message box raised during the teardown itself is counted too.
        Settle();
        UndoTest::ResetUndoList();
        EXPECT_EQ(TestSupport::UnexpectedModalCount(), 0);
    }

    // Sets settings as a file would and refreshes the dialog, as the
    // central controller does after reading.
    void ReadLines(std::initializer_list<const char*> lines, bool fromProject = false) {
        // The fromProject flag is handed on unchanged. ReadStrLine decides by it whether the two
        // renderer path lines are taken, while the other settings are read either way.
        for (const char* text : lines) {
            wxString line = text;
            mpPov->ReadStrLine(line, fromProject);
        }
        // One refresh after all the lines brings the values into the dialog. Checks of file names
        // and of visible rows made after ReadLines depend on it.
        mpPov->UpdateItems(true);
    }
    // A row is shown; a group row by its first member.
    static bool Shown(MultiInputPanel_cls* page, int row) {
        // A group row has no window of its own, so the lookup gives null and the next row answers
        // for it. A row without any control counts as hidden. IsShown looks at the control's own
        // flag and not at its parents, so this also works on a notebook page that is not selected
        // and in a dialog that was never opened.
        wxWindow* control = page->GetPCwxWindow(row);
        if (control == nullptr) control = page->GetPCwxWindow(row + 1);
        return control != nullptr && control->IsShown();
    }

    std::unique_ptr<PovRayCtrl_cls> mpPov;
};

// ------------------------------------------------------------- settings

TEST_F(PovRayCtrlTest, MachineWideLinesAndTheStartOfTheProjectPart) {
    // The default working folder is the current folder plus /POV, so the expected text has to be
    // built at run time.
    const wxString folder = CurrentFolder();
    EXPECT_EQ(mpPov->SerializeForConfigure(),
              "PathPovRay=/usr/bin/povray\nPathPovWork=" + folder + "/POV\n");
    // Serialize appends to the string it is given: the line put there beforehand must still lead
    // the text.
    wxString project = "Before=1\n";
    mpPov->Serialize(project);
    EXPECT_TRUE(project.StartsWith("Before=1\nPathPovRay=/usr/bin/povray\nPathPovWork=" + folder +
                                   "/POV\nFilePovSnap=povsnap%04d\nFilePovAnim=povanim%04d\n"
                                   "PovTweaks=0\nUseCommonSceneFile=1\nPovRadiosityType=0\n"))
        << project;
    // Then render, photons, focal blur, format and advanced, in this order.
    size_t last = 0;
    // Each key must be found further on than the one before it, which fixes the order of the
    // groups without fixing the lines between them.
    for (const char* key : {"PovRadHighReproduce=", "PovRenderRegion=", "PovPhotonsType=", "PovFocalBlur=",
                            "PovOutputFomat=", "PovMaxTraceLevel="}) {
        const size_t at = project.find(key);
        ASSERT_NE(at, wxString::npos) << key;
        EXPECT_GT(at, last) << key;
        last = at;
    }
}

TEST_F(PovRayCtrlTest, TheDefaultWorkingFolderFollowsAnyLongCurrentFolder) {
    PovRayTest::TempDir root;
    std::filesystem::path deep = root.mPath;
    // Twelve folders of 60 letters with their separators add 12 * 61 = 732 characters to the
    // temporary root, which is why the length check below can ask for more than 700.
    for (int i = 0; i < 12; ++i) deep /= std::string(60, 'a' + i);
    std::filesystem::create_directories(deep);
    const std::filesystem::path before = std::filesystem::current_path();
    std::filesystem::current_path(deep);
    // SetToDefault takes the current folder at the moment of the call, so the switch has to
    // enclose it. The old folder is restored before the checks, because the current folder belongs
    // to the whole process and the other tests use it too.
    mpPov->SetToDefault();
    std::filesystem::current_path(before);
    EXPECT_GT(deep.string().size(), 700u);
    EXPECT_EQ(mpPov->mCPathPovWork.mStrItem, wxString(deep.c_str(), *wxConvFileName) + "/POV");
}

TEST_F(PovRayCtrlTest, OnlyTheMachineWideFileSetsTheRendererPaths) {
    // Read as machine-wide lines, which sets the values that the project lines below must leave
    // alone.
    ReadLines({"PathPovRay=/opt/povray", "PathPovWork=/data/pov"});
    EXPECT_EQ(mpPov->mCPathPovRay.mStrItem, "/opt/povray");
    EXPECT_EQ(mpPov->mCPathPovWork.mStrItem, "/data/pov");

    ReadLines({"PathPovRay=/tmp/evil", "PathPovWork=/elsewhere", "FilePovSnap=shot%03d",
               "FilePovAnim=frame%05d", "PovTweaks=1", "PovCameraWidth=320"},
              true);
    EXPECT_EQ(mpPov->mCPathPovRay.mStrItem, "/opt/povray") << "a project's paths are passed over";
    EXPECT_EQ(mpPov->mCPathPovWork.mStrItem, "/data/pov");
    EXPECT_EQ(mpPov->mCFilePovSnap.mStrItem, "shot%03d");
    EXPECT_EQ(mpPov->mCFilePovAnim.mStrItem, "frame%05d");
    EXPECT_EQ(mpPov->mCPovTweaks.mValue, 1u);
    EXPECT_EQ(mpPov->mpCFormat->mCWidth.mValue, 320);
    // The folder comes from the machine-wide lines and the pattern from the project: shot%03d
    // filled with 5 gives shot005.
    EXPECT_EQ(mpPov->GetFileStr(0, 0, 5), "/data/pov/shot005") << "the dialog shows what was read";
}

// ------------------------------------------------------------ file names

TEST_F(PovRayCtrlTest, FileNamesOfSnapshotsFramesAndTheCommonScene) {
    ReadLines({"PathPovWork=/w"});
    // The two counters differ, so the cases numbered -1 show which one was used: 3 for a snapshot,
    // 9 for an animation frame.
    mpPov->mSnapNumber = 3;
    mpPov->mAnimCounter = 9;
    mpPov->UpdateItems(true);
    // Kind 0 is a snapshot, 1 an animation frame and 2 the common scene. Eye 1 adds L and eye 2
    // adds R directly before the number, and eye 0 adds nothing. A number of -1 stands for the
    // current counter. The common scene's name uses neither eye nor number, and has no folder
    // while file names are relative.
    const struct {
        unsigned mKind, mEye;
        int mNumber;
        const char* mName;
    } cases[] = {
        {0, 0, -1, "/w/povsnap0003"}, {0, 0, 12, "/w/povsnap0012"}, {0, 1, 12, "/w/povsnapL0012"},
        {1, 2, 7, "/w/povanimR0007"}, {1, 0, -1, "/w/povanim0009"}, {2, 1, 4, "CommonScene.pov"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(mpPov->GetFileStr(c.mKind, c.mEye, c.mNumber), c.mName) << c.mKind << c.mEye << c.mNumber;
    ReadLines({"PovFileAbsolute=1"});
    EXPECT_EQ(mpPov->GetFileStr(2, 0, -1), "/w/CommonScene.pov");
}

TEST_F(PovRayCtrlTest, PatternsHoldOneNumberFieldAndStayInTheWorkingFolder) {
    // With number 42, run%+05i and eye 2 give run, then R, then the number with its sign in five
    // places: runR+0042. A doubled percent sign is text and not a number field, so 100%%_%d still
    // has one field and gives 100%_42. A pattern that cannot be used is returned as written,
    // percent signs included. Slashes turn into underscores, and so do the dots of a parent
    // folder: ../up%02d becomes ___up42.
    const struct {
        const char* mPattern;
        unsigned mEye;
        const char* mName;
    } cases[] = {
        {"povsnap%04d", 0, "povsnap0042"},
        {"100%%_%d", 0, "100%_42"},
        {"run%+05i", 2, "runR+0042"},
        {"a%.3ub", 1, "aL042b"},
        {"plain", 1, "plainL"},          // no field: the eye letter goes last
        {"two%d%d", 0, "two%d%d"},       // more than one field: literal
        {"str%s", 0, "str%s"},
        {"wide%999d", 0, "wide%999d"},
        {"end%", 0, "end%"},
        {"../up%02d", 0, "___up42"},
        {"sub/dir%d", 0, "sub_dir42"},
        {"..", 0, "__"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(PovRayCtrl_cls::GetStrFileName(c.mPattern, c.mEye, 42), c.mName) << c.mPattern;

    // Only the file pattern goes through number formatting, so percent signs in the folder reach
    // the result unchanged.
    ReadLines({"PathPovWork=/w%s%d"});
    EXPECT_EQ(mpPov->GetFileStr(0, 0, 1), "/w%s%d/povsnap0001") << "the folder is never formatted";
}

TEST_F(PovRayCtrlTest, WorkingFolderAndRelativePaths) {
    // The controller registers itself in a static pointer when it is constructed.
    EXPECT_EQ(PovRayCtrl_cls::mspCThis, mpPov.get());
    ReadLines({"PathPovWork=/w"});
    EXPECT_EQ(mpPov->GetWorkingDirWithSep(true), "/w/");
    EXPECT_EQ(mpPov->GetWorkingDirWithSep(false), "./") << "whatever the working folder";
    EXPECT_EQ(mpPov->GetStrRelativePath("/w/meshes/a.pov"), "meshes/a.pov");
    // A file outside the working folder is reached by climbing out of it: from /w, one step up
    // leads to ../x/a.pov.
    EXPECT_EQ(mpPov->GetStrRelativePath("/x/a.pov"), "../x/a.pov");
}

TEST_F(PovRayCtrlTest, SettingsValuesWithQuotesOrControlCharactersAreRefused) {
    // CheckStrPovIni returns an empty string when the values can be written and a message
    // otherwise, so mOk means that no message came back.
    const struct {
        const char* mFolder;
        const char* mPretrace;  // with radiosity saving a pretrace
        bool mOk;
    } cases[] = {
        {"/w", nullptr, true},
        {"/w\"x", nullptr, true},  // the folder is not named unless absolute
        {"/w", "/w/rad\".dat", false},
        {"/w", "/w/rad\t.dat", false},
        {"/w", "/w/rad.dat", true},
    };
    for (const auto& c : cases) {
        // Every case starts from radiosity off and relative names, so a pretrace name from the
        // case before takes no part in the check.
        ReadLines({"PovRadiosityType=0", "PovRadiosityReuse=0", "PovFileAbsolute=0"});
        mpPov->mCPathPovWork.mStrItem = c.mFolder;
        if (c.mPretrace != nullptr) {
            // Type 1 with reuse 1 brings the pretrace file name into the settings. Without it the
            // name would not be checked at all.
            ReadLines({"PovRadiosityType=1", "PovRadiosityReuse=1"});
            mpPov->mpCRadiosity->mCPathDir.mStrItem = c.mPretrace;
        }
        EXPECT_EQ(mpPov->CheckStrPovIni(wxString(c.mFolder) + "/povsnap0001.ini").empty(), c.mOk) << c.mFolder;
    }
    // With absolute names the folder does become part of the settings, so the quote that passed in
    // the table above is now refused, and the message quotes the refused value.
    ReadLines({"PovRadiosityType=0", "PovFileAbsolute=1"});
    const wxString message = mpPov->CheckStrPovIni("/w\"x/povsnap0001.ini");
    EXPECT_TRUE(message.Contains("/w\"x/povsnap0001.ini")) << message;
    EXPECT_FALSE(mpPov->CheckStrPovIni("/w/a\nb.ini").empty());
    // The literal is split because a hex escape takes every hex digit that follows: written in one
    // piece, the b would become part of the escape.
    EXPECT_FALSE(mpPov->CheckStrPovIni("/w/a\x7f" "b.ini").empty());
    EXPECT_TRUE(mpPov->CheckStrPovIni("/w/\xc3\xa9t\xc3\xa9.ini").empty()) << "other characters are fine";
}

TEST_F(PovRayCtrlTest, ALoadedPretraceInsideTheWorkingFolderIsNamedRelativeToIt) {
    PovRayTest::TempDir folder;
    std::ofstream(folder.File("rad.dat")) << "x";
    mpPov->mCPathPovWork.mStrItem = wxString(folder.mPath.c_str(), *wxConvFileName);
    PovRadiosity_cls& radiosity = *mpPov->mpCRadiosity;
    // Reuse 2 loads a saved pretrace instead of writing one, which is what the Radiosity_From_File
    // line asserts.
    ReadLines({"PovRadiosityType=1", "PovRadiosityReuse=2"});
    radiosity.mCPathDir.mStrItem = folder.WxFile("rad.dat");
    EXPECT_TRUE(radiosity.GetStrPovIni().StartsWith("Radiosity_File_Name=\"./rad.dat\"\nRadiosity_From_File=on\n"))
        << radiosity.GetStrPovIni();
}

// ------------------------------------------------------- texture writers

TEST_F(PovRayCtrlTest, FastColouringChoosesTheTexture) {
    // Both writers get the same arguments, so the PovFastColoring setting alone decides which text
    // comes back. The first comparison runs on the default, which is the fast one.
    float colours[3][4] = {{0.1f, 0.1f, 0.1f, 1}, {0.5f, 0.5f, 0.5f, 0.5f}, {1, 1, 1, 1}};
    EXPECT_EQ(PovRayCtrl_cls::GetStrPovTextureColor("", colours, 0.1f, "", false),
              PovRayCtrl_cls::GetStrPovTextureFastColor("", colours, 0.1f, "", false));
    ReadLines({"PovFastColoring=0"});
    EXPECT_EQ(PovRayCtrl_cls::GetStrPovTextureColor("", colours, 0.1f, "", false),
              PovRayCtrl_cls::GetStrPovTextureGLColor("", colours, 0.1f, "", false));
}

TEST_F(PovRayCtrlTest, ObjectPhotonsFollowThePhotonGroup) {
    // With the photon group off, as it is after construction, the object's photon text is empty
    // whatever the other arguments are here.
    EXPECT_EQ(PovRayCtrl_cls::GetStrPovPhotonSetting(1, 0.2, 0.5, false), "");
    ReadLines({"PovPhotonsType=1"});
    EXPECT_EQ(PovRayCtrl_cls::GetStrPovPhotonSetting(1, 0.2, 0.5, false),
              "\tphotons{ target on reflection on refraction off collect on }\n");
}

// ---------------------------------------------------------------- dialog

TEST_F(PovRayCtrlTest, TheDialogExistsFromConstructionWithEveryPage) {
    // The controller, its dialog getter and the static link of the option pages must all lead to
    // the same dialog, before any window has been opened.
    PovRayGUI_cls* dialog = mpPov->mpCPovRayGUI.get();
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(mpPov->GetPDialog(), dialog);
    EXPECT_EQ(PovOptions_cls::mspCDialogLink.get(), dialog);
    const struct {
        wxNotebook* mBook;
        std::vector<wxString> mTitles;
    } books[] = {{dialog->mpCNoteBook2, {"Radiosity", "Photons", "Focal Blur"}},
                 {dialog->mpCNoteBook1, {"Format", "RenderType"}}};
    for (const auto& b : books) {
        ASSERT_EQ(b.mBook->GetPageCount(), b.mTitles.size());
        int tallest = 0;
        for (size_t i = 0; i < b.mTitles.size(); ++i) {
            EXPECT_EQ(b.mBook->GetPageText(i), b.mTitles[i]);
            tallest = std::max(tallest, b.mBook->GetPage(i)->GetBestSize().y);
        }
        // A notebook takes one size for all its pages, so its minimum height is checked against
        // the highest best size among them, with 30 pixels on top for the tabs and borders.
        EXPECT_GE(b.mBook->GetMinSize().y, tallest + 30) << "the tallest page fits";
    }

    wxFrame* owner = new wxFrame(nullptr, wxID_ANY, "owner");
    mpPov->OpenWindow(owner);
    EXPECT_EQ(mpPov->GetPDialog(), dialog) << "opening reuses it";
    // Showing a window can take several rounds of events, so the check pumps them until the dialog
    // is really on screen.
    EXPECT_TRUE(TestSupport::PumpUntil([&] { return dialog->IsShownOnScreen(); }));
    // Destroy on a top-level window only marks it for deletion. The frame itself goes when pending
    // events are next handled.
    owner->Destroy();
}

TEST_F(PovRayCtrlTest, PagesShowTheRowsTheirChoicesUse) {
    PovRadiosity_cls& radiosity = *mpPov->mpCRadiosity;
    MultiInputPanel_cls* page = radiosity.mpCMInputPanel;
    for (int row : {radiosity.mRowRecursion, radiosity.mRowCount, radiosity.mRowReuse, radiosity.mRowNearestCount})
        EXPECT_FALSE(Shown(page, row)) << "radiosity off: only the list, row " << row;
    EXPECT_TRUE(Shown(page, 0));
    // ChooseEntry works the control as a user would, so this covers the path from the control to
    // the stored value and on to the visible rows.
    ChooseEntry(page->GetPCwxWindow(0), 1);
    EXPECT_EQ(radiosity.mCType.mValue, 1u);
    for (int row : {radiosity.mRowRecursion, radiosity.mRowCount, radiosity.mRowError, radiosity.mRowTrace,
                    radiosity.mRowFlags, radiosity.mRowReuse})
        EXPECT_TRUE(Shown(page, row)) << row;
    for (int row : {radiosity.mRowMinimumReuse, radiosity.mRowNearestCount, radiosity.mRowHighReproduce})
        EXPECT_FALSE(Shown(page, row)) << "expert rows need the tweaks, row " << row;
    // The choice on the page stays as it was. The tweaks setting belongs to the controller, so
    // this shows that refreshing the dialog also updates the rows of the pages.
    ReadLines({"PovTweaks=1"}, true);
    EXPECT_TRUE(Shown(page, radiosity.mRowNearestCount));
    EXPECT_TRUE(Shown(page, radiosity.mRowHighReproduce));

    PovPhotons_cls& photons = *mpPov->mpCPhotons;
    EXPECT_FALSE(Shown(photons.mpCMInputPanel, photons.mRowCount));
    ChooseEntry(photons.mpCMInputPanel->GetPCwxWindow(photons.mRowType), 1);
    EXPECT_TRUE(Shown(photons.mpCMInputPanel, photons.mRowCount));
    EXPECT_TRUE(Shown(photons.mpCMInputPanel, photons.mRowMaxTrace));

    PovFocalBlur_cls& blur = *mpPov->mpCFocalBlur;
    MultiInputPanel_cls* blurPage = blur.mpCMInputPanel;
    // Scale and location type follow the blur type alone, which is why both are checked against
    // mScale. The distance row needs location type 3 and the point row needs 4. With blur off,
    // even location type 3 leaves everything hidden.
    const struct {
        int mType, mLocation;
        bool mScale, mDistance, mPoint;
    } blurCases[] = {{0, 3, false, false, false}, {1, 0, true, false, false}, {1, 3, true, true, false},
                     {1, 4, true, false, true}};
    for (const auto& c : blurCases) {
        // The location type is written directly and must be set before the entry is chosen,
        // because choosing the blur type is what works out the visible rows again.
        blur.mCLocationType.mValue = c.mLocation;
        ChooseEntry(blurPage->GetPCwxWindow(blur.mRowType), c.mType);
        EXPECT_EQ(Shown(blurPage, blur.mRowScale), c.mScale) << c.mType << c.mLocation;
        EXPECT_EQ(Shown(blurPage, blur.mRowLocationType), c.mScale) << c.mType << c.mLocation;
        EXPECT_EQ(Shown(blurPage, blur.mRowDistance), c.mDistance) << c.mType << c.mLocation;
        EXPECT_EQ(Shown(blurPage, blur.mRowLocation), c.mPoint) << c.mType << c.mLocation;
    }

    PovRender_cls& render = *mpPov->mpCRender;
    EXPECT_FALSE(Shown(render.mpCMInputPanel, render.mRowIndexCustom));
    // Entry 2 is the custom region, the one choice tested here that needs its own frame range.
    ChooseEntry(render.mpCMInputPanel->GetPCwxWindow(0), 2);
    EXPECT_TRUE(Shown(render.mpCMInputPanel, render.mRowIndexCustom));
}

TEST_F(PovRayCtrlTest, APresetSetsTheSizeAndCustomShowsIt) {
    PovFormat_cls& format = *mpPov->mpCFormat;
    MultiInputPanel_cls* page = format.mpCMInputPanel;
    const int presetRow = format.mCImgSizeTemplate.mRowIndex;
    const int sizeRow = format.mCImgSizeTemplate.mRowIndexSize;
    // Index 0 is Custom and the higher ones are fixed sizes. The size row is visible only for
    // Custom, while a preset writes its numbers into width and height.
    EXPECT_EQ(format.mCImgSizeTemplate.mIndex, 4) << "640x480";
    EXPECT_FALSE(Shown(page, sizeRow));
    ChooseEntry(page->GetPCwxWindow(presetRow), 6);
    EXPECT_EQ(format.mCWidth.mValue, 1920);
    EXPECT_EQ(format.mCHeight.mValue, 1080);
    EXPECT_FALSE(Shown(page, sizeRow));
    ChooseEntry(page->GetPCwxWindow(presetRow), 0);
    EXPECT_TRUE(Shown(page, sizeRow));
    EXPECT_EQ(format.mCWidth.mValue, 1920) << "Custom keeps the size";

    // 333 by 222 fits no preset, so the refresh after reading must fall back to Custom and open
    // the size row.
    ReadLines({"PovCameraWidth=333", "PovCameraHeight=222"}, true);
    EXPECT_EQ(format.mCImgSizeTemplate.mIndex, 0);
    EXPECT_TRUE(Shown(page, sizeRow));
}

TEST_F(PovRayCtrlTest, CalcAutoNumbersTheFirstFileWithoutATimeModel) {
    PovRender_cls& render = *mpPov->mpCRender;
    // Without a time model the custom minimum is used as it is, so 25 stays 25, with no step or
    // interpolation applied.
    const struct {
        const char* mRegion;
        int mFirst;
    } cases[] = {{"PovRenderRegion=1", 0}, {"PovRenderRegion=2", 25}};
    // The start value 77 is neither of the expected results, so the first case shows that the
    // button really writes 0.
    ReadLines({"PovRegionCustomMin=25", "PovRenderAnimNinit=77"});
    for (const auto& c : cases) {
        ReadLines({c.mRegion});
        MultiInputPanel_cls* page = render.mpCMInputPanel;
        // The button is found as the last item of the page. A row added after it would make this
        // click the wrong control.
        ClickButton(page->GetPCwxWindow(page->GetItemCount() - 1));  // "Calc. Auto"
        EXPECT_EQ(render.mCAnimNinit.mValue, c.mFirst) << c.mRegion;
    }
}

// The advanced dialog answered by editing its AA depth row.
class AnswerAdvanced : public wxExpectModalBase<MultiInputDialog_cls, AnswerAdvanced> {
public:
    AnswerAdvanced(const char* depth, int answer) : mDepth(depth), mAnswer(answer) {}

protected:
    // Runs in place of the modal loop, and its return value is what the caller gets from
    // ShowModal. The OK button is clicked as well as returned, so that its handler runs. For
    // Cancel the typed text is simply left in the field.
    int OnInvoked(MultiInputDialog_cls* dialog) const override {
        EXPECT_EQ(dialog->GetTitle(), "Pov-Ray Advanced Settings");
        TypeText(dialog->mpCMInputPanel->GetPCwxWindow(4), mDepth);
        if (mAnswer == wxID_OK) ClickButton(dialog->mpCButtonOK);
        return mAnswer;
    }

private:
    const char* mDepth;
    int mAnswer;
};

TEST_F(PovRayCtrlTest, AdvancedDialogOkKeepsAndCancelDropsTheEdits) {
    ReadLines({"PovAntialias=1"});
    // Cancel types 5 and OK types 4, so an edit that survived the cancel would show up as a depth
    // other than the original 3.
    wxTEST_DIALOG(mpPov->mpCAdvanced->OpenDialog(mpPov->mpCPovRayGUI.get()), AnswerAdvanced("5", wxID_CANCEL));
    EXPECT_TRUE(mpPov->mpCFormat->GetStrPovFormat("a.ini").Contains("Antialias_Depth=3\n"));
    wxTEST_DIALOG(mpPov->mpCAdvanced->OpenDialog(mpPov->mpCPovRayGUI.get()), AnswerAdvanced("4", wxID_OK));
    EXPECT_TRUE(mpPov->mpCFormat->GetStrPovFormat("a.ini").Contains("Antialias_Depth=4\n"));
}

TEST_F(PovRayCtrlTest, DefaultButtonResetsTheControllerButNotTheGroups) {
    ReadLines({"PathPovRay=/opt/povray", "FilePovSnap=x%d", "PovTweaks=1", "PovPhotonsType=1"});
    // A nonzero counter makes its reset visible: the file name at the end is asked for with -1 and
    // must use the counter's new value 0.
    mpPov->mSnapNumber = 5;
    ClickButton(mpPov->mpCPovRayGUI->mpCButtonDefault);
    EXPECT_EQ(mpPov->mCPathPovRay.mStrItem, "/usr/bin/povray");
    EXPECT_EQ(mpPov->mCFilePovSnap.mStrItem, "povsnap%04d");
    EXPECT_EQ(mpPov->mCPovTweaks.mValue, 0u);
    EXPECT_EQ(mpPov->mSnapNumber, 0);
    // The photon type was set by the same ReadLines call as the values that are reset, so it shows
    // where the button's reach ends.
    EXPECT_EQ(mpPov->mpCPhotons->mCType.mValue, 1u) << "the groups keep their values";
    EXPECT_EQ(mpPov->GetFileStr(0, 0, -1), mpPov->mCPathPovWork.mStrItem + "/povsnap0000")
        << "the fields were refreshed";
}

// ---------------------------------------------- animation export protocol

TEST_F(PovRayCtrlTest, SecondStartStopsTheRunningAnimationExport) {
    PovRayCtrl_cls& pov = *mpPov;
    // Argument 0 only exports, while 1 also renders the exported frames. The return value tells
    // whether an export was started. A call that finds one running, or finds renders pending,
    // stops that and returns false, so a new export needs another call.
    EXPECT_TRUE(pov.StartExportPovAnim(0));
    EXPECT_TRUE(pov.mbExportingAnim);
    EXPECT_FALSE(pov.mbRenderingAnim);
    EXPECT_FALSE(pov.StartExportPovAnim(0)) << "a running export is stopped";
    EXPECT_FALSE(pov.mbExportingAnim);

    // Export and render: the export ends, its renders are pending until the
    // idle step finds the (empty) queue.
    EXPECT_TRUE(pov.StartExportPovAnim(1));
    EXPECT_TRUE(pov.mbRenderingAnim);
    // The idle step has to leave the flag alone here: the queue may be empty only because the
    // export has not filled it yet.
    pov.ProcessRenderPovAnim();
    EXPECT_TRUE(pov.mbRenderingAnim) << "no render while the export still runs";
    // Ending the export clears only its own flag. The renders already asked for stay pending.
    pov.AbortExportPovAnim();
    EXPECT_FALSE(pov.mbExportingAnim);
    EXPECT_TRUE(pov.mbRenderingAnim);
    // The flag is set by hand to act as a busy renderer. The rendering state ends only when the
    // export is over, the renderer is idle and the queue is empty, and the steps below meet these
    // conditions one after the other.
    pov.mbPovRayIdle = false;
    pov.ProcessRenderPovAnim();
    EXPECT_TRUE(pov.mbRenderingAnim) << "waits for the renderer";
    pov.mbPovRayIdle = true;
    pov.ProcessRenderPovAnim();
    EXPECT_FALSE(pov.mbRenderingAnim);

    // A start while renders are pending stops them instead.
    EXPECT_TRUE(pov.StartExportPovAnim(1));
    pov.AbortExportPovAnim();
    EXPECT_FALSE(pov.StartExportPovAnim(0));
    EXPECT_FALSE(pov.mbRenderingAnim);
    EXPECT_FALSE(pov.mbExportingAnim);
}

}  // namespace
