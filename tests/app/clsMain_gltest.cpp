// The central controller with the whole program around it: what start-up
// creates and links, the configuration and project files, and the services.
#include <gtest/gtest.h>

#include <vector>

#include <wx/ffile.h>
#include <wx/filefn.h>
#include <wx/filename.h>
#include <wx/translation.h>

#include "anim/clsParamGUICtrl.h"
#include "anim/clsParamGroup.h"
#include "anim/clsParamGroupGUI.h"
#include "anim/clsParametersPanel.h"
#include "anim/clsParameters.h"
#include "anim/clsTimeCtrl.h"
#include "app/MainWindowTestSupport.h"
#include "app/MsgBox.h"
#include "app/clsCommandIds.h"
#include "app/clsPreference.h"
#include "app/clsPreferenceGUI.h"
#include "gui/clsMultiInputPanel.h"
#include <wx/textctrl.h>
#include "data/clsDataExporter.h"
#include "data/clsDataLoader.h"
#include "data/clsParticleDataSeqCtrl.h"
#include "data/clsParticleDataSequence.h"
#include "data/clsThreadFileReader.h"
#include "filter/clsFilterBase.h"
#include "filter/clsFilterCtrl.h"
#include "render/clsColorCurve.h"
#include "render/clsDrawOption.h"
#include "render/clsGLAttribute.h"
#include "render/clsImageIO.h"
#include "scene/clsCameraPath.h"
#include "scene/clsLightSRC.h"
#include "scene/clsPovRayCtrl.h"
#include "view/clsMoveItem.h"
#include "view/clsStereoGram.h"

namespace {

// The process id in the name keeps two runs at the same time out of each other's files. Within one
// run the same name gives the same path again.
wxString TempPath(const wxString& name) {
    return wxFileName::GetTempDir() + "/kestrune_main_" + std::to_string(::getpid()) + "_" + name;
}

// Binary mode keeps CR LF as it stands in the file. A file that cannot be opened gives an empty
// text, just as an empty file does, so where the difference matters a caller has to check for the
// file as well.
wxString ReadFile(const wxString& path) {
    wxFFile file(path, "rb");
    wxString text;
    if (file.IsOpened()) file.ReadAll(&text, wxConvUTF8);
    return text;
}

// The encoded copy gets a name so that its bytes outlive the call to Write, and the length counts
// UTF-8 bytes rather than characters. The file is closed when the function returns, so it can be
// read straight away.
void WriteFile(const wxString& path, const wxString& text) {
    wxFFile file(path, "wb");
    const wxScopedCharBuffer bytes = text.utf8_str();
    file.Write(bytes.data(), bytes.length());
}

// Records the message boxes that would be shown.
struct BoxLog {
    // Declared before the answerer that fills it, so it is built first and destroyed last.
    std::vector<MsgBoxRequest_cls> boxes;
    // The lambda holds this object's address, so a log must stay where it was built. Its answer of
    // wxID_OK lets the code that asked carry on without a user.
    ScopedMsgBoxAnswerer_cls answerer{[this](const MsgBoxRequest_cls& box) {
        boxes.push_back(box);
        return wxID_OK;
    }};
};

class Controller : public MainWindowTest {
protected:
    // Files go before the window does. The result of the removal is ignored, because a path may be
    // listed twice, as "bad.kvp" is, or may have no file behind it.
    void TearDown() override {
        for (const wxString& path : mVStrFiles) wxRemoveFile(path);
        MainWindowTest::TearDown();
    }
    // The path is listed before a file exists there, so a test that stops early at an ASSERT still
    // has its files removed. It is returned by value, since a later push_back may move the stored
    // strings.
    wxString Temp(const wxString& name) {
        mVStrFiles.push_back(TempPath(name));
        return mVStrFiles.back();
    }
    std::vector<wxString> mVStrFiles;
};

TEST_F(Controller, StartUpRegistersTheTimelineGroupsInOrderAndSetsTheLinks) {
    // Each registered group is followed by its direct children.
    std::vector<wxString> names;
    for (ParamGroup_cls* group : mpMain->mpCParamGUICtrl->mVpCParamGroup) names.push_back(group->GetName());
    std::vector<wxString> expected;
    // The remap group is optional; when it exists it comes before the camera path.
    if (mpMain->mpCTimeCtrl->mpCTimeRemap != nullptr) expected.push_back("Time Remap");
    expected.push_back("Camera Path");
    for (ParamGroup_cls* child : mpMain->mpCCameraPathFolder->mVpCChildren) expected.push_back(child->GetName());
    expected.push_back("Stereogram");
    // Seven light roots, each directly followed by its own children: LightSRC0, its children,
    // LightSRC1 and so on up to LightSRC6.
    for (int i = 0; i < 7; ++i) {
        expected.push_back("LightSRC" + std::to_string(i));
        for (ParamGroup_cls* child : mpMain->mpCLightSRCCtrl->mApCRootGroup[i]->mVpCChildren)
            expected.push_back(child->GetName());
    }
    // Comparing the whole lists catches a missing, an extra and a swapped group alike.
    EXPECT_EQ(names, expected);
    // Every group starts folded: top-level headers closed, children hidden
    // and closed, no component row shown; the remap header follows its menu
    // entry, the other top-level headers are shown when their group is.
    for (ParamGroup_cls* group : mpMain->mpCParamGUICtrl->mVpCParamGroup) {
        SCOPED_TRACE(group->GetName().utf8_string());
        ParamGroupGUI_cls* header = group->mpCParamGroupGUI;
        ASSERT_NE(header, nullptr);
        // Status 1 means folded.
        EXPECT_EQ(header->GetFoldStatus(), 1);
        for (ParametersPanel_cls* row : group->mVpCParamPanel) EXPECT_FALSE(row->IsShown());
        // Three cases: a child header is hidden while its parent is folded, the remap header
        // follows UseTimeRemap, and the remaining top-level headers follow their group's
        // mbShownOnTL.
        if (header->mLevel > 0)
            EXPECT_FALSE(header->IsShown());
        else if (group == mpMain->mpCTimeCtrl->mpCTimeRemap)
            EXPECT_EQ(header->IsShown(), mpMain->mpCTimeCtrl->UseTimeRemap.mValue);
        else
            EXPECT_EQ(header->IsShown(), group->mbShownOnTL);
    }

    // The folder is reached both through the camera path's root and through the controller; the
    // two must be one object.
    ParamGroup_cls* folder = mpMain->mpCCameraPath->mpCRoot;
    EXPECT_EQ(folder, mpMain->mpCCameraPathFolder);
    EXPECT_EQ(folder->mpCSceneObj, mpMain->mpCCameraPath);
    // Stops here on a wrong count, because the lines below index the three children.
    ASSERT_EQ(folder->mVpCChildren.size(), 3u);
    EXPECT_EQ(folder->mVpCChildren[0], mpMain->mpCCameraPath->mpCTrans);
    EXPECT_EQ(folder->mVpCChildren[1], mpMain->mpCCameraPath->mpCRot);
    // The anchor path has no folder of its own here: its translation hangs in the camera folder as
    // the third child, but still names the anchor path as its scene object.
    EXPECT_EQ(folder->mVpCChildren[2], mpMain->mpCAnchorPath->mpCTrans);
    EXPECT_EQ(mpMain->mpCAnchorPath->mpCTrans->mpCSceneObj, mpMain->mpCAnchorPath);
    EXPECT_EQ(mpMain->mpCTimeCtrl->mpCParamGUICtrl, mpMain->mpCParamGUICtrl);

    // These links are static, shared by the objects of their class, so they must name the
    // controller and frame under test and not those of some other window.
    EXPECT_EQ(Parameters_cls::mspCMainLink, mpMain);
    EXPECT_EQ(Parameters_cls::mspCTimeCtrlLink, mpMain->mpCTimeCtrl);
    EXPECT_EQ(Parameters_cls::mspCPDataSeqCtrlLink, mpMain->mpCPDataSeqCtrl);
    EXPECT_EQ(ThreadFileReader_cls::mspCPreferenceLink, mpFrame->mpCPreference);
    EXPECT_EQ(MainGLCanvas_cls::mspCStereogramLink, mpMain->mpCStereoGram);
    // The loader and the filter lists must hold the very same boundary object, so the pointers are
    // compared and not the settings.
    EXPECT_EQ(mpMain->mpCDataLoader->mpCPeriodic, mpMain->mpCPeriodicBoundary);
    for (FilterCtrl_cls* list : mpMain->mpCFilterCtrl)
        EXPECT_EQ(list->mpCPeriodicBoundary, mpMain->mpCPeriodicBoundary);
}

TEST_F(Controller, ProjectTextIsTheMachinePartFollowedByTheProjectPart) {
    // The argument decides how far the text goes: false gives the machine-wide settings, true
    // gives those followed by the project's.
    const wxString machine = mpMain->GetProjectText(false);
    const wxString project = mpMain->GetProjectText(true);
    // The landmark search below starts at the length of the machine part, which makes sense only
    // if the project text really begins with it.
    ASSERT_TRUE(project.StartsWith(machine));
    // Machine-wide part in its order.
    EXPECT_EQ(machine, mpMain->mpCDataLoader->Serialize() + mpMain->mpCDataExporter->Serialize() +
                           mpFrame->SerializeForConfigure() +
                           mpMain->mpCPovRayCtrl->SerializeForConfigure() + GCImgIO.Serialize() +
                           mpFrame->mpCPreference->SerializeForConfigure());
    // A few landmarks of the project part, in order.
    const std::vector<wxString> landmarks = {"TimeMaxFrame=", "---CameraPath\n", "---AnchorPath\n",
                                             "---AllLightSource", "--StereoGram\n",
                                             "FilePovSnap=", "---FilterCtrl0Begin",
                                             "---FilterCtrl2End"};
    size_t at = machine.length();
    for (const wxString& mark : landmarks) {
        // Each search starts where the last mark was found, so order is checked along with
        // presence: if "---AnchorPath" stood only before "---CameraPath", it would not be found.
        const size_t found = project.find(mark, at);
        ASSERT_NE(found, wxString::npos) << mark;
        at = found;
    }
}

TEST_F(Controller, SavedProjectReadsBackAndNamesItself) {
    const wxString path = Temp("round.kvp");
    // The values saved here differ from those set again before the read, so the checks at the end
    // can pass only if the file brought them back.
    mpMain->mpCTimeCtrl->MaxFrame.mValue = 240;
    mpMain->mpCDrawOption->mCSortOrder.mValue = 2;
    mpFrame->GetPCGLCanvas(2)->DisplayMode.mValue = 5;
    // An attribute block of a sequence that is not the active one, with a
    // changed setting and a curve with a key of its own.
    GLAttribute_cls* attribute = mpMain->mpCPDataSeqCtrl->mApCSequence[3]->mApCGLAttribute[1];
    attribute->mCPointSize.mValue = 4;
    attribute->mpCClrCurve->mCUseColorCurve.mValue = true;
    // Red, green, blue and alpha of the key that is set at position 0.5 of the curve.
    const double blue[4] = {0.0, 0.0, 1.0, 0.5};
    attribute->mpCClrCurve->mpCParamGroup->SetKeyFrame(blue, true, 0.5);
    ASSERT_TRUE(mpMain->SaveProjectFile(path, true));
    EXPECT_FALSE(wxFileExists(path + ".tmp"));
    const wxString text = ReadFile(path);
    // The path is recorded before the text is put together, so the file contains its own name.
    // That is also why the text asked for after the save equals what was written.
    EXPECT_NE(text.find("LastOpenedFileKVP=" + path + "\n"), wxString::npos);
    EXPECT_EQ(text, mpMain->GetProjectText(true));

    // Moves the saved settings away from their saved values; without this the read could do
    // nothing and still pass.
    mpMain->mpCTimeCtrl->MaxFrame.mValue = 100;
    mpMain->mpCDrawOption->mCSortOrder.mValue = 0;
    mpFrame->GetPCGLCanvas(2)->DisplayMode.mValue = 0;
    attribute->mCPointSize.mValue = 10;
    attribute->mpCClrCurve->mCUseColorCurve.mValue = false;
    attribute->mpCClrCurve->mpCParamGroup->Flip();
    ASSERT_TRUE(mpMain->ReadProjectFile(path));
    EXPECT_EQ(mpMain->mpCTimeCtrl->MaxFrame.mValue, 240u);
    EXPECT_EQ(mpMain->mpCDrawOption->mCSortOrder.mValue, 2u);
    EXPECT_EQ(attribute->mCPointSize.mValue, 4);
    EXPECT_TRUE(attribute->mpCClrCurve->mCUseColorCurve.mValue);
    float rgba[4];
    // Asks exactly at the key's position. The four components are exact in binary floating point,
    // so they can be compared without a tolerance.
    attribute->mpCClrCurve->GetColor4fNormal(rgba, 0.5f);
    EXPECT_EQ(std::vector<float>(rgba, rgba + 4), (std::vector<float>{0.0f, 0.0f, 1.0f, 0.5f}));
    EXPECT_EQ(mpFrame->GetPCGLCanvas(2)->DisplayMode.mValue, 5);
    // Covers the settings that are not checked one by one: whatever the read lost or altered would
    // show up in the new text.
    EXPECT_EQ(mpMain->GetProjectText(true), text) << "what was read is what is written again";
}

TEST_F(Controller, PathsAndTextsOutsideAsciiRoundTrip) {
    // Two- and three-byte UTF-8 sequences in the file name itself; the line below puts some into a
    // stored text, so both the file system path and the content are tried.
    const wxString path = Temp(wxString::FromUTF8("caf\xC3\xA9 \xE6\x97\xA5.kvp"));
    mpFrame->mCLastOpenedFileIMG.mStrItem = wxString::FromUTF8("/data/\xC3\xA9t\xC3\xA9/img.png");
    ASSERT_TRUE(mpMain->SaveProjectFile(path, true));
    // Overwrites the text so that the value checked below has to come from the file.
    mpFrame->mCLastOpenedFileIMG.mStrItem = "None";
    ASSERT_TRUE(mpMain->ReadProjectFile(path));
    EXPECT_EQ(mpFrame->mCLastOpenedFileIMG.mStrItem, wxString::FromUTF8("/data/\xC3\xA9t\xC3\xA9/img.png"));
    EXPECT_EQ(mpFrame->mCLastOpenedFileKVP.mStrItem, path);
}

TEST_F(Controller, AFailedSaveChangesNothing) {
    // The parent folder does not exist, so no file can be created there.
    const wxString path = "/nonexistent-folder/x/project.kvp";
    const wxString before = mpFrame->mCLastOpenedFileKVP.mStrItem;
    EXPECT_FALSE(mpMain->SaveProjectFile(path, true));
    // The last opened project must not name a file that was not written.
    EXPECT_EQ(mpFrame->mCLastOpenedFileKVP.mStrItem, before);
    // An existing project stays whole when its replacement cannot be made.
    wxString readOnlyDir = wxFileName::GetTempDir() + "/kestrune_ro_" + std::to_string(::getpid());
    wxMkdir(readOnlyDir);
    const wxString locked = readOnlyDir + "/p.kvp";
    WriteFile(locked, "old\n");
    // Mode 0500 lets the owner list and enter the folder but create nothing in it. The old project
    // itself stays writable, so the save has to fail for want of a new file and must not fall back
    // on overwriting the old one.
    chmod(readOnlyDir.fn_str(), 0500);
    if (::access(readOnlyDir.fn_str(), W_OK) != 0) {  // not when running as root
        EXPECT_FALSE(mpMain->SaveProjectFile(locked, true));
        EXPECT_EQ(ReadFile(locked), "old\n");
    }
    // Removing a file needs write permission on its folder, so this comes before the clean-up. The
    // folder is not on the fixture's list and is removed by hand.
    chmod(readOnlyDir.fn_str(), 0700);
    wxRemoveFile(locked);
    wxRmdir(readOnlyDir);
}

TEST_F(Controller, UnreadableFilesAreReportedExceptTheConfiguration) {
    BoxLog log;
    // A marker value: it must still be there after both failed reads.
    mpMain->mpCTimeCtrl->MaxFrame.mValue = 77;
    EXPECT_FALSE(mpMain->ReadProjectFile("/nonexistent/p.kvp"));
    ASSERT_EQ(log.boxes.size(), 1u);
    EXPECT_EQ(log.boxes[0].mStrCaption, "Warning");
    EXPECT_EQ(log.boxes[0].mStrMessage, "Read Configure Fails/nonexistent/p.kvp");
    // Same missing folder, but the configuration's file name: the read fails just the same, and
    // the name alone decides that no box is shown.
    EXPECT_FALSE(mpMain->ReadProjectFile("/nonexistent/Kestrune3Configure.txt"));
    EXPECT_EQ(log.boxes.size(), 1u) << "a missing configuration file is passed over";
    EXPECT_EQ(mpMain->mpCTimeCtrl->MaxFrame.mValue, 77u);
}

TEST_F(Controller, EmptyAndUnterminatedFiles) {
    RecordMenuIds();
    // Lets menu commands still waiting from start-up arrive, then forgets them, so that an id seen
    // later was caused by the read.
    TestSupport::PumpEvents(50);
    mMenuIds.clear();
    // Something to undo.
    mpMain->mpCTimeCtrl->SetFrameCommand(3, -1);
    // Without an entry in the list, the later check for position 0 would prove nothing.
    ASSERT_GT(GCUndoList.GetPosition(), 0u);
    const wxString empty = Temp("empty.kvp");
    WriteFile(empty, "");
    mpMain->mpCTimeCtrl->MaxFrame.mValue = 64;
    // An empty project counts as read: settings keep their values, yet the undo list is cleared
    // and the views are told to synchronise.
    EXPECT_TRUE(mpMain->ReadProjectFile(empty));
    EXPECT_EQ(GCUndoList.GetPosition(), 0u) << "nothing read can be undone";
    EXPECT_EQ(mpMain->mpCTimeCtrl->MaxFrame.mValue, 64u);
    // The command arrives through the event loop, so the loop must run before the ids can be
    // looked at.
    TestSupport::PumpUntil([&] { return !mMenuIds.empty(); });
    EXPECT_NE(std::find(mMenuIds.begin(), mMenuIds.end(), ID_SYNC_GLCTRL), mMenuIds.end());

    const wxString last = Temp("last.kvp");
    WriteFile(last, "TimeAnimStep=2\r\nTimeMaxFrame=321");  // CR LF, and no final line feed
    EXPECT_TRUE(mpMain->ReadProjectFile(last));
    EXPECT_EQ(mpMain->mpCTimeCtrl->AnimStep.mValue, 2);
    EXPECT_EQ(mpMain->mpCTimeCtrl->MaxFrame.mValue, 321u);
}

// Takes raw bytes instead of a wxString, so that a file can hold sequences that are not valid
// UTF-8.
void WriteBytes(const wxString& path, const std::string& bytes) {
    wxFFile file(path, "wb");
    file.Write(bytes.data(), bytes.size());
}

std::string ReadBytes(const wxString& path) {
    wxFFile file(path, "rb");
    // Sized by the file's length, then cut to what was really read. A file that cannot be opened
    // gives an empty string.
    std::string bytes(file.IsOpened() ? static_cast<size_t>(file.Length()) : 0u, '\0');
    if (!bytes.empty()) bytes.resize(file.Read(&bytes[0], bytes.size()));
    return bytes;
}

// A character above U+10FFFF (which the toolkit's UTF-8 decoder takes) and
// one Latin-1 byte in UTF-8 text: the project is refused with its line, and
// nothing of it is read, so no text turns into other characters; a save
// afterwards writes the program's own (valid) text.
TEST_F(Controller, ProjectsWithCharactersThatAreNotTextAreRefusedWithTheirLine) {
    // In both cases a good TimeMaxFrame line stands before the bad one. MaxFrame staying at 64
    // instead of becoming 321 therefore shows that the file is checked as a whole before a setting
    // is taken from it.
    const struct {
        const char* name;
        std::string bytes;
        const char* line;
    } cases[] = {
        {"above U+10FFFF", "TimeMaxFrame=321\nOverLayTimeTag=Time\xF4\x90\x80\x80\n", "Line 2 "},
        {"one Latin-1 byte", "OverLayTimeTag=caf\xC3\xA9\nTimeMaxFrame=321\nx=caf\xE9\n", "Line 3 "},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const wxString path = Temp("bad.kvp");
        WriteBytes(path, c.bytes);
        mpMain->mpCTimeCtrl->MaxFrame.mValue = 64;
        // A new log per case, so the count of one box holds for each.
        BoxLog log;
        EXPECT_FALSE(mpMain->ReadProjectFile(path));
        ASSERT_EQ(log.boxes.size(), 1u);
        EXPECT_TRUE(log.boxes[0].mStrMessage.StartsWith(path + "\n" + c.line)) << log.boxes[0].mStrMessage;
        EXPECT_EQ(mpMain->mpCTimeCtrl->MaxFrame.mValue, 64u);
        EXPECT_EQ(ReadBytes(path), c.bytes) << "the file is left alone";
        // A refused project may be saved over, unlike a refused configuration at Quit.
        ASSERT_TRUE(mpMain->SaveProjectFile(path, true));
        EXPECT_EQ(ReadFile(path), mpMain->GetProjectText(true));
        EXPECT_TRUE(mpMain->ReadProjectFile(path));
    }
}

// A text the save cannot encode writes nothing: the old project stays.
TEST_F(Controller, ASaveThatCannotBeEncodedKeepsTheOldProject) {
    const wxString path = Temp("keep.kvp");
    ASSERT_TRUE(mpMain->SaveProjectFile(path, true));
    const std::string before = ReadBytes(path);
    // If the first save had written nothing, comparing with it afterwards would say little.
    ASSERT_FALSE(before.empty());
    wxString bad = "/data/img";
    // One past the last Unicode code point, so the text has no valid UTF-8 form.
    bad += wxUniChar(0x110000u);
    mpFrame->mCLastOpenedFileIMG.mStrItem = bad;
    EXPECT_FALSE(mpMain->SaveProjectFile(path, true));
    EXPECT_EQ(ReadBytes(path), before);
    EXPECT_FALSE(wxFileExists(path + ".tmp"));
    // Puts back a text that can be encoded, so that what runs after this does not meet the bad
    // one.
    mpFrame->mCLastOpenedFileIMG.mStrItem = "None";
}

// A configuration that cannot be decoded is refused and, at Quit, kept as
// it was instead of being replaced (every machine-wide setting with it).
TEST_F(Controller, AConfigurationThatCannotBeReadIsKeptAtQuit) {
    // This is the program's real configuration path and not a temporary one, so earlier content is
    // kept aside as bytes and put back at the end.
    const wxString config = mpMain->GetConfigurePath();
    const bool existed = wxFileExists(config);
    const std::string previous = existed ? ReadBytes(config) : std::string();
    const std::string bad = "PathPovRay=/usr/bin/povray\xF4\x90\x80\x80\n";
    WriteBytes(config, bad);
    {
        BoxLog log;
        // The controller remembers this refusal: it is what makes the QuitProcess below leave the
        // file alone.
        EXPECT_FALSE(mpMain->ReadProjectFile(config));
        ASSERT_EQ(log.boxes.size(), 1u);
        EXPECT_TRUE(log.boxes[0].mStrMessage.StartsWith(config + "\nLine 1 "));
    }
    mpMain->QuitProcess();
    EXPECT_EQ(ReadBytes(config), bad);
    // Once it reads again, Quit writes it.
    WriteBytes(config, "PathPovRay=/usr/bin/povray\n");
    // A successful read lifts the refusal, so the next Quit replaces the file with the current
    // machine-wide settings.
    EXPECT_TRUE(mpMain->ReadProjectFile(config));
    mpMain->QuitProcess();
    EXPECT_EQ(ReadFile(config), mpMain->GetProjectText(false));
    // Leaves the path as it was found: the old bytes, or no file.
    if (existed)
        WriteBytes(config, previous);
    else
        wxRemoveFile(config);
}

TEST_F(Controller, QuitWritesOnlyTheMachinePartNextToTheProgram) {
    const wxString config = mpMain->GetConfigurePath();
    const bool existed = wxFileExists(config);
    const wxString previous = existed ? ReadFile(config) : wxString();
    // The frame count belongs to the project part, so 333 must not reach the configuration. If it
    // did, the read below would turn 444 back into 333.
    mpMain->mpCTimeCtrl->MaxFrame.mValue = 333;
    mpMain->QuitProcess();
    EXPECT_EQ(ReadFile(config), mpMain->GetProjectText(false));
    // Reading it back changes nothing of the scene.
    mpMain->mpCTimeCtrl->MaxFrame.mValue = 444;
    EXPECT_TRUE(mpMain->ReadProjectFile(config));
    EXPECT_EQ(mpMain->mpCTimeCtrl->MaxFrame.mValue, 444u);
    if (existed)
        WriteFile(config, previous);
    else
        wxRemoveFile(config);
}

TEST_F(Controller, OpeningDataIsOneUndoStep) {
    const wxString a = Temp("a.dat"), b = Temp("b.dat");
    WriteFile(a, "");
    WriteFile(b, "");
    // Makes the two files separate data sets instead of steps of one sequence.
    mpMain->mpCDataLoader->mReadAsSequence.mValue = 0;
    mpMain->OpenDataFileCommand(a);
    EXPECT_EQ(mpMain->mpCPDataSeqCtrl->GetStrActiveFileSequencePath(), a);
    // Opening data also sets the length of the timeline: 1 snapshot times 100 frames gives 100.
    EXPECT_EQ(mpMain->mpCTimeCtrl->MaxFrame.mValue, 100u) << "one file: 100 frames per snapshot";
    mpMain->OpenDataFileCommand(b);
    // The path goes a, b, then back to a, to none, and forward to a. One Undo per opening is
    // enough, although opening changes the path and the timeline; closing is a single step too.
    mpMain->Undo();
    EXPECT_EQ(mpMain->mpCPDataSeqCtrl->GetStrActiveFileSequencePath(), a);
    mpMain->Undo();
    EXPECT_EQ(mpMain->mpCPDataSeqCtrl->GetStrActiveFileSequencePath(), "");
    mpMain->Redo();
    EXPECT_EQ(mpMain->mpCPDataSeqCtrl->GetStrActiveFileSequencePath(), a);
    mpMain->CloseDataCommand();
    EXPECT_EQ(mpMain->mpCPDataSeqCtrl->GetStrActiveFileSequencePath(), "");
    mpMain->Undo();
    EXPECT_EQ(mpMain->mpCPDataSeqCtrl->GetStrActiveFileSequencePath(), a);
}

TEST_F(Controller, UndoAndRedoWaitForAnOpenBlockToClose) {
    mpMain->mpCTimeCtrl->SetFrameCommand(4, -1);
    GCUndoList.OpenBlock("");
    mpMain->Undo();
    EXPECT_EQ(mpMain->mpCTimeCtrl->mFrame, 4) << "a block is open: nothing is undone";
    GCUndoList.CloseBlock("");
    // A block closed without content still takes a step of its own, so it needs one Undo before
    // the frame change can be reached.
    mpMain->Undo();  // the empty block
    mpMain->Undo();
    EXPECT_EQ(mpMain->mpCTimeCtrl->mFrame, 0);
}

TEST_F(Controller, FiltersAreSelectedByTheirPickNames) {
    const int types[3] = {FILTER_BOOLEAN, FILTER_GRID, FILTER_DATABOX};
    for (int list = 0; list < 3; ++list)
        for (int i = 0; i < 6; ++i)
            mpMain->mpCFilterCtrl[list]->AddFilter(types[list], -1, nullptr, nullptr, nullptr, nullptr);
    struct Case {
        int pick;
        int list;  // -1: none
        int position;
    };
    // A pick name is 20 + 20 * list + position: 45 is 40 + 5, list 1, position 5. The last three
    // name no filter: 19 lies below the first list, 80 beyond the third, and 26 would be position
    // 6 in a list that holds 0 to 5.
    const Case cases[] = {{60, 2, 0}, {45, 1, 5}, {20, 0, 0}, {19, -1, 0}, {80, -1, 0}, {26, -1, 0}};
    for (const Case& c : cases) {
        // Starts with nothing selected, so a pick that names no filter must end with a count of 0
        // and cannot inherit the previous case's filter.
        mpMain->SelectFilter(nullptr, false);
        mpMain->SelectFilterByHittest(c.pick, true);
        int selected = 0;
        // Looks through the three lists, so a second filter left selected elsewhere is noticed
        // too.
        for (int list = 0; list < 3; ++list)
            for (int i = 0; i < mpMain->mpCFilterCtrl[list]->GetFilterCount(); ++i) {
                FilterBase_cls* f = mpMain->mpCFilterCtrl[list]->GetIterN(i);
                if (!f->GetPCData()->mbSelected) continue;
                ++selected;
                EXPECT_EQ(list, c.list) << c.pick;
                EXPECT_EQ(i, c.position) << c.pick;
                EXPECT_EQ(MoveItem_cls::GetSelection(), f->GetPCData()) << c.pick;
            }
        EXPECT_EQ(selected, c.list < 0 ? 0 : 1) << c.pick;
    }
    // Selecting it again changes no selection but still hands over its data.
    FilterBase_cls* first = mpMain->mpCFilterCtrl[0]->GetIterN(0);
    mpMain->SelectFilter(first, true);
    // Drops the shared selection while the filter itself stays marked as selected. The second
    // SelectFilter must set it again and not return early because nothing seems to change.
    MoveItem_cls::SetSelection(nullptr);
    mpMain->SelectFilter(first, true);
    EXPECT_EQ(MoveItem_cls::GetSelection(), first->GetPCData());
    mpMain->ClearFilters();
    // The shared selection was last set to the data of a filter that has just been cleared.
    MoveItem_cls::SetSelection(nullptr);
    for (FilterCtrl_cls* list : mpMain->mpCFilterCtrl) EXPECT_EQ(list->GetFilterCount(), 0);
}

TEST_F(Controller, MemoryFiguresAndLightPicks) {
    // -1 stands for no figure, which keeps it apart from a real average of 0 MB.
    EXPECT_EQ(mpMain->GetAverageMemoryMB(), -1) << "nothing loaded";
    EXPECT_EQ(mpMain->GetMemoryLimitMB(), 768);
    // Light picks start at 10, so 12 is light 2 and the seven lights take 10 to 16. The picks 17
    // and 9 lie just outside and, like 0, leave the current light alone.
    mpMain->ThisObjectIsSelected(12);
    EXPECT_EQ(mpMain->mpCLightSRCCtrl->mCurrentLight, 2);
    for (int pick : {17, 9, 0}) {
        mpMain->ThisObjectIsSelected(pick);
        EXPECT_EQ(mpMain->mpCLightSRCCtrl->mCurrentLight, 2) << pick;
    }
}

TEST_F(Controller, PreferencesShowTheDataControllersMemoryFigures) {
    // Two unlike figures, so that swapped rows would be noticed.
    mpMain->mpCPDataSeqCtrl->mMemoryLimitMB = 512;
    mpMain->mpCPDataSeqCtrl->mUsedMemoryMB = 37;
    mpFrame->mpCPreference->OpenWindow(mpFrame);
    auto* gui = dynamic_cast<PreferenceGUI_cls*>(mpFrame->mpCPreference->GetPFrame());
    ASSERT_NE(gui, nullptr);
    MultiInputPanel_cls* form = gui->GetPPerformanceForm();
    form->UpdateValues(-3);
    auto text = [&](int row) {
        // A row without a text field gives "?", which fails the comparison instead of using a null
        // pointer.
        auto* field = dynamic_cast<wxTextCtrl*>(form->GetPCwxWindow(row));
        return field != nullptr ? field->GetValue() : wxString("?");
    };
    EXPECT_EQ(text(PreferenceGUI_cls::ROW_MEMORY_CRITICAL), "512");
    EXPECT_EQ(text(PreferenceGUI_cls::ROW_MEMORY_USED), "37");
    gui->Close();
}

TEST(Catalog, TheProgramsCatalogTranslatesItsTexts) {
    // A local object that is asked directly, so the program's own translations are not touched.
    wxTranslations translations;
    translations.SetLanguage("ja");
    // The path is relative, so the test has to run from the folder that holds locale, and the
    // prefix must be added before the catalogue is looked for.
    wxFileTranslationsLoader::AddCatalogLookupPathPrefix("./locale");
    ASSERT_TRUE(translations.AddCatalog("Kestrune2")) << "locale/ja/LC_MESSAGES/Kestrune2.mo is built";
    const wxString* text = translations.GetTranslatedString("Quit", "Kestrune2");
    // The lookup returns null when the catalogue has no entry, so this is checked before the text
    // is used.
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(*text, wxString::FromUTF8("\xE7\xB5\x82\xE4\xBA\x86"));
}

}  // namespace
