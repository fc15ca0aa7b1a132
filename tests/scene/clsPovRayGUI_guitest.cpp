// The "Pov-Ray Rendering Configure" dialog: its lines and lamps, the check
// before an action, the commands its buttons queue, the button states of
// exports and renders, the browse buttons, and every field and page row
// storing what it edits.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <vector>

#include <wx/frame.h>
#include <wx/notebook.h>
#include <wx/panel.h>
#include <wx/tooltip.h>

#include "app/MsgBox.h"
#include "app/clsCommandIds.h"
#include "gui/FormTestSupport.h"
#include "gui/clsAtoiTextCtrl.h"
#include "gui/clsButtonEX.h"
#include "gui/clsFileDialogEX.h"
#include "scene/PovRayTestSupport.h"
#include "scene/clsPovFormat.h"
#include "scene/clsPovPhotons.h"
#include "scene/clsPovRadiosity.h"
#include "scene/clsPovRayCtrl.h"

using namespace FormTest;

namespace {

// The window that owns the dialog; notes the menu commands queued to it.
class OwnerFrame : public wxFrame {
public:
    // The handler is bound without an id, so it notes whatever menu command reaches the frame.
    OwnerFrame() : wxFrame(nullptr, wxID_ANY, "owner") {
        Bind(wxEVT_MENU, [this](wxCommandEvent& e) { mIds.push_back(e.GetId()); });
    }
    // Ids in order of arrival; Queued() takes them out again.
    std::vector<int> mIds;
};

// Each test gets a fresh controller whose dialog belongs to an OwnerFrame. Tests feed settings
// through Read, work the controls with the FormTest helpers, and look at the dialog, the settings,
// the commands noted by the owner and the message boxes noted in mRequests.
class PovRayGUITest : public ::testing::Test {
protected:
    void SetUp() override {
        UndoTest::ResetUndoList();
        mpOwner = new OwnerFrame();
        mpPov = std::make_unique<PovRayCtrl_cls>(nullptr, "wxART_POVRAY");
        // The dialog as the main window has it: owned by a window.
        delete mpPov->mpCPovRayGUI.get();
        // InitGUI runs after the first dialog is deleted, so that mpCPovRayGUI refers to the one
        // with mpOwner as its parent.
        mpPov->InitGUI(mpOwner);
        // The answerer notes the request first and then gives mAnswer, which a test may change
        // between two clicks.
        mBoxes = std::make_unique<ScopedMsgBoxAnswerer_cls>([this](const MsgBoxRequest_cls& r) {
            mRequests.push_back(r);
            return mAnswer;
        });
    }
    void TearDown() override {
        // The controller goes first, while the owner window and the message box answerer it may
        // still need are alive.
        mpPov.reset();
        mBoxes.reset();
        mpOwner->Destroy();
        // Destroy() on a frame only schedules its deletion; settling lets that happen before the
        // next test starts.
        Settle();
        UndoTest::ResetUndoList();
        // Fails a test during which a modal dialog came up that no answerer had been set for.
        EXPECT_EQ(TestSupport::UnexpectedModalCount(), 0);
    }

    // Fetched from the controller at each call, so it is the dialog from InitGUI and not the one
    // SetUp deleted.
    PovRayGUI_cls& Dialog() { return *mpPov->mpCPovRayGUI.get(); }
    // Takes lines in the "name=value" form of a project and then updates the items, which brings
    // the dialog's fields and lamps in step with the settings.
    void Read(const std::vector<wxString>& lines) {
        for (wxString line : lines) mpPov->ReadStrLine(line);
        mpPov->UpdateItems(true);
    }
    // The commands queued to the owner since the last call.
    std::vector<int> Queued() {
        // Settling comes first, because the buttons queue their commands and the frame has not
        // seen them when the click returns.
        Settle();
        std::vector<int> ids;
        // The swap empties the owner's list, so the next call reports new commands only.
        ids.swap(mpOwner->mIds);
        return ids;
    }
    // The control of the first row that has one.
    static wxWindow* FirstControl(PovOptions_cls* group) {
        // A group without a page, or a page whose rows have no control, gives a null pointer;
        // callers assert on it before use.
        MultiInputPanel_cls* page = group->GetPage();
        for (int row = 0; page != nullptr && row < page->GetItemCount(); ++row)
            if (wxWindow* control = page->GetPCwxWindow(row)) return control;
        return nullptr;
    }
    static bool Green(wxPanel* lamp) { return lamp->GetBackgroundColour() == *wxGREEN; }
    // A lamp without a tooltip gives an empty text instead of a null access.
    static wxString Tip(wxPanel* lamp) { return lamp->GetToolTip() ? lamp->GetToolTip()->GetTip() : wxString(); }
    // The settings as project text. Comparing it before and after an edit shows whether the edit
    // was stored.
    wxString Project() {
        wxString text;
        mpPov->Serialize(text);
        return text;
    }

    // A plain pointer, because wxWidgets windows are ended with Destroy() and not by a smart
    // pointer's delete.
    OwnerFrame* mpOwner = nullptr;
    std::unique_ptr<PovRayCtrl_cls> mpPov;
    std::unique_ptr<ScopedMsgBoxAnswerer_cls> mBoxes;
    std::vector<MsgBoxRequest_cls> mRequests;
    // No is the default, so a question a test did not plan for stops the action instead of letting
    // it through.
    int mAnswer = wxID_NO;
    PovRayTest::TempDir mFolder;
};

// ---------------------------------------------------------------- layout and lamps

TEST_F(PovRayGUITest, TheLinesHoldTheirFieldsButtonsAndLamps) {
    PovRayGUI_cls& d = Dialog();
    EXPECT_EQ(d.GetTitle(), "Pov-Ray Rendering Configure");
    EXPECT_EQ(d.GetParent(), mpOwner);
    // The control ids are compared as bare numbers, so renumbering one shows up here.
    EXPECT_EQ(d.mpCTextPathPov->GetId(), 6549);
    EXPECT_EQ(d.mpCTextPathWork->GetId(), 6550);
    EXPECT_EQ(d.mpCLampPov->GetSize(), wxSize(10, 10));
    EXPECT_TRUE(d.mpCLampPov->HasFlag(wxSUNKEN_BORDER));
    const struct {
        wxButtonEX* mButton;
        int mId;
        const char* mLabel;
    } buttons[] = {{d.mpCButtonPathPov, 6540, "..."},          {d.mpCButtonWorkDir, 6541, "..."},
                   {d.mpCButtonExportSnap, 6542, "ExportSnap"}, {d.mpCButtonExportAnim, 6543, "ExportAnim"},
                   {d.mpCButtonRenderSnap, 6544, "RenderSnap"}, {d.mpCButtonRenderAnim, 6545, "RenderAnim"},
                   {d.mpCButtonAdvanced, 6547, "Advanced"},     {d.mpCButtonDefault, 6548, "Set to Defalt"}};
    for (const auto& b : buttons) {
        EXPECT_EQ(b.mButton->GetId(), b.mId);
        EXPECT_EQ(b.mButton->GetLabel(), b.mLabel);
    }
    EXPECT_EQ(d.mpCNoteBook1->GetId(), 9005);
    EXPECT_EQ(d.mpCNoteBook2->GetId(), 9006);
    // No settings line has been read yet, so these are the values the controller starts with. The
    // %04d takes the picture number, padded to four digits.
    EXPECT_EQ(d.mpCTextPathPov->GetValue(), "/usr/bin/povray");
    EXPECT_EQ(d.mpCTextFileSnap->GetValue(), "povsnap%04d");
    EXPECT_EQ(d.mpCTextFileAnim->GetValue(), "povanim%04d");
}

TEST_F(PovRayGUITest, TheLampsFollowEveryKeystroke) {
    PovRayGUI_cls& d = Dialog();
    const std::string notExecutable = mFolder.File("plain.txt");
    PovRayTest::WriteFile(mFolder, "plain.txt", "x");
    // Existence alone is not enough for green: /bin exists but is a folder, and plain.txt exists
    // but cannot be executed. Both count as missing, tooltip included.
    const struct {
        const char* mName;
        wxString mRenderer;
        bool mGreen;
    } renderers[] = {{"a program", "/bin/sh", true},
                     {"missing", "/no/such/povray", false},
                     {"a folder", "/bin", false},
                     {"not executable", wxString::FromUTF8(notExecutable.c_str()), false},
                     {"empty", "", false}};
    for (const auto& r : renderers) {
        d.mpCTextPathPov->SetValue(r.mRenderer);  // raises the text event as typing does
        EXPECT_EQ(Green(d.mpCLampPov), r.mGreen) << r.mName;
        EXPECT_EQ(Tip(d.mpCLampPov), r.mGreen ? "File exists." : "File dose not exist.") << r.mName;
    }
    const wxString folder = wxString::FromUTF8(mFolder.mPath.string().c_str());
    // Noted before any typing, to show later that the text events moved the lamp and left the
    // setting alone.
    const wxString setting = mpPov->mCPathPovWork.mStrItem;
    // Half-typed text: "/su" names nothing, while "/sub" will name the folder made next.
    d.mpCTextPathWork->SetValue(folder + "/su");
    EXPECT_FALSE(Green(d.mpCLampWorkdir));
    // The folder has to exist before the text is completed, since the text change sets off the
    // check.
    std::filesystem::create_directory(mFolder.mPath / "sub");
    d.mpCTextPathWork->SetValue(folder + "/sub");
    EXPECT_TRUE(Green(d.mpCLampWorkdir)) << "green as soon as the text names a folder";
    EXPECT_EQ(mpPov->mCPathPovWork.mStrItem, setting) << "typing alone changes no setting";

    // A refresh by the controller checks both again from the settings.
    Read({"PathPovRay=/bin/sh", "PathPovWork=/no/such/folder"});
    EXPECT_TRUE(Green(d.mpCLampPov));
    EXPECT_FALSE(Green(d.mpCLampWorkdir));
}

// ---------------------------------------------------------------- actions

TEST_F(PovRayGUITest, ActionButtonsQueueTheirCommandsAfterTheCheck) {
    PovRayGUI_cls& d = Dialog();
    const struct {
        wxButtonEX* mButton;
        int mId;
    } actions[] = {{d.mpCButtonExportSnap, ID_POV_EXPORT_SNAP},
                   {d.mpCButtonExportAnim, ID_POV_EXPORT_ANIM},
                   {d.mpCButtonRenderSnap, ID_POV_RENDER_SNAP},
                   {d.mpCButtonRenderAnim, ID_POV_RENDER_ANIM}};
    // A renderer that exists: no question.
    Read({"PathPovRay=/bin/sh"});
    // Each click is compared with its own command alone, because Queued() empties the list every
    // time.
    for (const auto& a : actions) {
        ClickButton(a.mButton);
        EXPECT_EQ(Queued(), std::vector<int>{a.mId});
    }
    EXPECT_TRUE(mRequests.empty());

    // The default renderer missing: the question, No queues nothing, Yes goes on.
    Read({"PathPovRay=/no/such/povray", "PathPovWork=/no/such/folder"});
    for (const auto& a : actions) {
        // Cleared for each button, so the size of 1 counts this click and not the ones before.
        mRequests.clear();
        mAnswer = wxID_NO;
        ClickButton(a.mButton);
        EXPECT_TRUE(Queued().empty());
        ASSERT_EQ(mRequests.size(), 1u);
        EXPECT_EQ(mRequests[0].mStrCaption, "Warning");
        EXPECT_EQ(mRequests[0].mStrMessage, "Path discrepancy.\nAbove warnings detected. Continue?\n");
        // Masked with wxYES_NO, since the style may carry other flags such as an icon.
        EXPECT_EQ(mRequests[0].mStyle & wxYES_NO, wxYES_NO);
        EXPECT_EQ(mRequests[0].mpParent, &d);
        mAnswer = wxID_YES;
        // The same button is pressed again with Yes; the check is repeated and this time the
        // command goes out.
        ClickButton(a.mButton);
        EXPECT_EQ(Queued(), std::vector<int>{a.mId});
    }
}

TEST_F(PovRayGUITest, TheButtonsFollowExportsAndRenders) {
    PovRayGUI_cls& d = Dialog();
    const wxColour red("RED"), white("WHITE");
    // Each row sets the three controller flags and lists what the dialog must show for them.
    // mOptions tells whether the option pages can be edited, which an export forbids and a render
    // alone does not.
    const struct {
        const char* mName;
        bool mExporting, mRendering, mIdle;
        std::vector<bool> mEnabled;  // export snap, export anim, render snap, render anim, the others
        const char* mExportAnim;
        const char* mRenderAnim;
        const char* mRenderSnap;
        bool mOptions;
    } states[] = {
        {"idle", false, false, true, {true, true, true, true, true}, "ExportAnim", "RenderAnim", "RenderSnap", true},
        {"exporting", true, false, true, {false, true, false, false, false}, "Abort", "RenderAnim", "RenderSnap",
         false},
        {"exporting to render", true, true, true, {false, false, false, true, false}, "Exporting...", "Abort",
         "RenderSnap", false},
        {"rendering the queue", false, true, false, {true, true, true, true, true}, "ExportAnim", "Abort",
         "Rendering..", true},
        {"a snapshot render", false, false, false, {true, true, true, true, true}, "ExportAnim", "RenderAnim",
         "Rendering..", true},
    };
    // The states run one after another on the same dialog, so each must also undo the one before.
    // From "exporting" to "exporting to render", for example, "Abort" has to move from the export
    // button to the render button.
    for (const auto& s : states) {
        SCOPED_TRACE(s.mName);
        // The flags are set by hand, with no export or renderer running; UpdateButtonLabel derives
        // labels, colours and enabling from them.
        mpPov->mbExportingAnim = s.mExporting;
        mpPov->mbRenderingAnim = s.mRendering;
        mpPov->mbPovRayIdle = s.mIdle;
        d.UpdateButtonLabel();
        const std::vector<bool> enabled = {d.mpCButtonExportSnap->IsEnabled(), d.mpCButtonExportAnim->IsEnabled(),
                                           d.mpCButtonRenderSnap->IsEnabled(), d.mpCButtonRenderAnim->IsEnabled(),
                                           d.mpCButtonDefault->IsEnabled()};
        EXPECT_EQ(enabled, s.mEnabled);
        // The default button stands for "the others" in the table; these three must agree with it.
        for (wxButtonEX* other : {d.mpCButtonAdvanced, d.mpCButtonPathPov, d.mpCButtonWorkDir})
            EXPECT_EQ(other->IsEnabled(), s.mEnabled[4]);
        EXPECT_EQ(d.mpCButtonExportAnim->GetLabel(), s.mExportAnim);
        EXPECT_EQ(d.mpCButtonRenderAnim->GetLabel(), s.mRenderAnim);
        EXPECT_EQ(d.mpCButtonRenderSnap->GetLabel(), s.mRenderSnap);
        // "Abort" and "Rendering.." read white on red; "Exporting..." keeps
        // its colours.
        for (wxButtonEX* button : {d.mpCButtonExportAnim, d.mpCButtonRenderAnim, d.mpCButtonRenderSnap}) {
            const wxString label = button->GetLabel();
            const bool alarm = label == "Abort" || label == "Rendering..";
            // Comparing with alarm checks both directions: red and white must appear with the
            // alarm labels and must be gone once the label is an ordinary one again.
            EXPECT_EQ(button->GetBackgroundColour() == red, alarm) << label;
            EXPECT_EQ(button->GetForegroundColour() == white, alarm) << label;
        }
        for (PovOptions_cls* group : std::vector<PovOptions_cls*>{mpPov->mpCFormat, mpPov->mpCRadiosity,
                                                                  mpPov->mpCPhotons, mpPov->mpCRender}) {
            // The first control stands for its whole page. Without this assertion a page with no
            // control would crash the next line.
            ASSERT_NE(FirstControl(group), nullptr);
            EXPECT_EQ(FirstControl(group)->IsEnabled(), s.mOptions);
        }
        ASSERT_NE(FirstControl(mpPov->mpCFocalBlur), nullptr);
        EXPECT_TRUE(FirstControl(mpPov->mpCFocalBlur)->IsEnabled()) << "focal blur stays";
    }
    // The end of a render (6089) restores the snapshot button.
    mpPov->mbPovRayIdle = true;
    wxCommandEvent finished(wxEVT_MENU, ID_POV_RENDER_FINISHED);
    // ProcessEvent runs the handler at once, so the label can be checked without settling.
    d.GetEventHandler()->ProcessEvent(finished);
    EXPECT_EQ(d.mpCButtonRenderSnap->GetLabel(), "RenderSnap");
    EXPECT_NE(d.mpCButtonRenderSnap->GetBackgroundColour(), red);
}

TEST_F(PovRayGUITest, AnAnimationExportLeavesOnlyItsAbortButton) {
    PovRayGUI_cls& d = Dialog();
    // The call works as a switch: true means an export has started, and the same call during an
    // export ends it and returns false.
    ASSERT_TRUE(mpPov->StartExportPovAnim(0));
    EXPECT_EQ(d.mpCButtonExportAnim->GetLabel(), "Abort");
    EXPECT_TRUE(d.mpCButtonExportAnim->IsEnabled());
    EXPECT_FALSE(d.mpCButtonExportSnap->IsEnabled());
    // With a renderer that exists the click raises no question. Otherwise the default answer No
    // could keep the command from being queued.
    Read({"PathPovRay=/bin/sh"});
    ClickButton(d.mpCButtonExportAnim);
    EXPECT_EQ(Queued(), std::vector<int>{ID_POV_EXPORT_ANIM}) << "pressing it asks to stop";
    // The owner frame only notes the command, so the test makes the stopping call itself.
    EXPECT_FALSE(mpPov->StartExportPovAnim(0));
    EXPECT_EQ(d.mpCButtonExportAnim->GetLabel(), "ExportAnim");
    EXPECT_TRUE(d.mpCButtonExportSnap->IsEnabled());
}

// ---------------------------------------------------------------- browsing

TEST_F(PovRayGUITest, TheBrowseButtonsSetThePathsAndKeepWhatWasTyped) {
    PovRayGUI_cls& d = Dialog();
    // The file dialog is a global shared with other tests; it is put back at the end.
    wxFileDialogEX* saved = GpCFileDialog;
    GpCFileDialog = new wxFileDialogEX(mpOwner);
    FileDialogRequest_cls asked;
    FileDialogAnswer_cls answer;
    // The callback captures by reference, so changing answer between clicks changes the next
    // reply, and asked holds the latest request.
    ScopedFileDialogAnswerer_cls files([&](const FileDialogRequest_cls& r) {
        asked = r;
        return answer;
    });
    // Typed but not browsed for: the update after the renderer is chosen must not overwrite this
    // field.
    TypeText(d.mpCTextFileSnap, "typed%d");
    answer.mResult = wxID_OK;
    answer.mArrPaths = wxArrayString(1, wxString("/bin/sh"));
    ClickButton(d.mpCButtonPathPov);
    EXPECT_EQ(asked.mStrMessage, "Choose path of Pov-Ray");
    EXPECT_EQ(asked.mStrWildcard, "povray files (povray)|*povray*");
    EXPECT_NE(asked.mStyle & wxFD_FILE_MUST_EXIST, 0);
    // The current path /usr/bin/povray is split into the folder and the file name the dialog opens
    // with.
    EXPECT_EQ(asked.mStrDirectory, "/usr/bin");
    EXPECT_EQ(asked.mStrFileName, "povray");
    EXPECT_EQ(mpPov->mCPathPovRay.mStrItem, "/bin/sh");
    EXPECT_EQ(d.mpCTextPathPov->GetValue(), "/bin/sh");
    EXPECT_TRUE(Green(d.mpCLampPov));
    EXPECT_EQ(d.mpCTextFileSnap->GetValue(), "typed%d") << "the other fields keep their text";
    // A default-constructed answer stands for a dialog closed without a choice.
    answer = FileDialogAnswer_cls();
    ClickButton(d.mpCButtonPathPov);
    EXPECT_EQ(mpPov->mCPathPovRay.mStrItem, "/bin/sh") << "cancelled";

    const wxString folder = wxString::FromUTF8(mFolder.mPath.string().c_str());
    wxString start;
    bool choose = true;
    // Stands in for the folder dialog. It is a static member holding references to locals of this
    // test, so it must be reset before the test returns.
    PovRayGUI_cls::msFuncChooseFolder = [&](wxWindow* parent, const wxString& message, const wxString& from,
                                            wxString* chosen) {
        EXPECT_EQ(parent, &d);
        EXPECT_EQ(message, "Choose Working Directory");
        start = from;
        *chosen = folder;
        // The folder is written to *chosen even when false is returned, so the cancelled case
        // shows that the dialog ignores it then.
        return choose;
    };
    Read({"PathPovWork=/no/such/folder"});
    ClickButton(d.mpCButtonWorkDir);
    EXPECT_EQ(start, "/no/such/folder");
    EXPECT_EQ(mpPov->mCPathPovWork.mStrItem, folder);
    EXPECT_EQ(d.mpCTextPathWork->GetValue(), folder);
    EXPECT_TRUE(Green(d.mpCLampWorkdir));
    choose = false;
    // Puts the missing folder back, because the setting already equals the chosen one and a
    // wrongly accepted choice would not show.
    Read({"PathPovWork=/no/such/folder"});
    ClickButton(d.mpCButtonWorkDir);
    EXPECT_EQ(mpPov->mCPathPovWork.mStrItem, "/no/such/folder");
    EXPECT_FALSE(Green(d.mpCLampWorkdir));
    // The checks above are EXPECT and not ASSERT, so a failure still reaches these lines; an early
    // return would leave the callback with dangling references.
    PovRayGUI_cls::msFuncChooseFolder = nullptr;
    delete GpCFileDialog;
    GpCFileDialog = saved;
}

// ---------------------------------------------------------------- storing

TEST_F(PovRayGUITest, TheFieldsAreStoredForExportsAndProjects) {
    PovRayGUI_cls& d = Dialog();
    TypeText(d.mpCTextPathPov, "/opt/povray");
    TypeText(d.mpCTextPathWork, "/typed");
    TypeText(d.mpCTextFileSnap, "snap%03d");
    TypeText(d.mpCTextFileAnim, "anim%03d");
    TypeText(d.mpCSpinNumber, "8");
    // The -1 asks for the current snapshot number: 8 from the spin control, put through snap%03d,
    // gives snap008.
    EXPECT_EQ(mpPov->GetFileStr(0, 0, -1), "/typed/snap008");
    // An explicit number is used as given, so 3 becomes anim003. The first argument picks the
    // animation name over the snapshot name.
    EXPECT_EQ(mpPov->GetFileStr(1, 0, 3), "/typed/anim003");
    EXPECT_EQ(mpPov->mSnapNumber, 8);
    const wxString project = Project();
    // Each searched line includes its line feed, so a longer value with the same beginning would
    // not match.
    for (const char* line : {"PathPovRay=/opt/povray\n", "PathPovWork=/typed\n", "FilePovSnap=snap%03d\n",
                             "FilePovAnim=anim%03d\n"})
        EXPECT_NE(project.Find(line), wxNOT_FOUND) << line;
}

// Every row of every page writes its option: edited through its control,
// the project text changes.
TEST_F(PovRayGUITest, EveryPageRowStoresWhatItEdits) {
    const std::vector<PovOptions_cls*> groups = {mpPov->mpCFormat, mpPov->mpCRender, mpPov->mpCRadiosity,
                                                 mpPov->mpCPhotons, mpPov->mpCFocalBlur};
    int edited = 0;
    for (PovOptions_cls* group : groups) {
        MultiInputPanel_cls* page = group->GetPage();
        ASSERT_NE(page, nullptr);
        for (int row = 0; row < page->GetItemCount(); ++row) {
            wxWindow* control = page->GetPCwxWindow(row);
            if (control == nullptr) continue;
            SCOPED_TRACE(testing::Message() << page->GetName() << " row " << row);
            // Taken afresh for each row, since the rows before have already changed the project
            // text.
            const wxString before = Project();
            if (auto* combo = dynamic_cast<wxComboBox*>(control)) {
                // Takes the next entry and wraps round: with 4 entries, index 3 leads to (3 + 1) %
                // 4 = 0. With nothing selected, -1 leads to 0.
                ChooseEntry(combo, (combo->GetSelection() + 1) % static_cast<int>(combo->GetCount()));
            } else if (auto* box = dynamic_cast<wxCheckBox*>(control)) {
                ClickCheckBox(box);
            } else if (auto* slider = dynamic_cast<wxSlider*>(control)) {
                const int value = slider->GetValue();
                // One step up, or one step down when the slider already stands at its maximum, so
                // the value is bound to differ.
                DragSlider(slider, {value < slider->GetMax() ? value + 1 : value - 1});
            } else if (dynamic_cast<wxTextCtrl*>(control) != nullptr || dynamic_cast<wxSpinCtrl*>(control) != nullptr) {
                // A value the row's range keeps and that differs from the old one.
                for (const char* value : {"2", "3", "0.5", "0", "1", "100"}) {
                    TypeAndEnter(control, value);
                    if (Project() != before) break;
                }
            } else {
                // Skips the count as well, so edited covers only rows that can store something.
                continue;  // buttons, labels and swatches store nothing
            }
            ++edited;
            EXPECT_NE(Project(), before) << "the edit was stored";
        }
    }
    // Guards against a loop that passes because it found no rows to edit.
    EXPECT_GT(edited, 25) << "the pages' rows were found";
}

}  // namespace
