// The preferences window: its pages, the rows bound to the preference
// values, refreshing on reopening, the emulation tint, the templates, undo
// of an edit, and who deletes the window.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include <wx/checkbox.h>
#include <wx/combobox.h>
#include <wx/notebook.h>
#include <wx/spinctrl.h>

#include "app/clsFrameMain.h"
#include "app/clsPreference.h"
#include "app/clsPreferenceGUI.h"
#include "render/clsImageIO.h"
#include "app/clsShortcut.h"
#include "app/clsUndoManager.h"
#include "gui/FormTestSupport.h"
#include "gui/clsButtonEX.h"
#include "gui/clsMultiInputPanel.h"
#include "support/TestSupport.h"

using namespace FormTest;

namespace {

// Drives the preferences window with simulated input and compares its rows with the values held by
// the preference model. For each test the fixture builds a main frame, a shortcut object and the
// model, and borrows the window from the model. An edit in a row must arrive in the model's
// fields, while a change made in the model reaches the rows through UpdateItems or the next
// OpenWindow. The undo list and the main frame pointer are shared by the whole process, so each
// test starts and ends by clearing them. The model must be destroyed before the frame, except in
// the test that reverses this order on purpose.
class PreferenceGUITest : public ::testing::Test {
protected:
    void SetUp() override {
        UndoTest::ResetUndoList();
        mpFrame = new FrameMain_cls("preference owner", nullptr, 0, 0, 200, 120);
        TestSupport::PumpEvents(20);
        mpShortcut = std::make_unique<Shortcut_cls>(mpFrame);
        mpPref = std::make_unique<Preference_cls>(mpFrame, mpShortcut.get(), "wxART_PREFERENCE");
        mpGUI = mpPref->GetPreferenceGUI();
        // A fatal failure in SetUp makes GoogleTest skip the test body, so the tests use mpGUI
        // without checking it again.
        ASSERT_NE(mpGUI, nullptr);
    }

    void TearDown() override {
        // The model holds the raw shortcut pointer it was given, and both were given the frame, so
        // they go in the reverse order of their creation. The events pumped afterwards finish
        // pending work while the frame still exists.
        mpPref.reset();
        mpShortcut.reset();
        TestSupport::PumpEvents(10);
        DestroyMainFrame();
        UndoTest::ResetUndoList();
        EXPECT_EQ(TestSupport::UnexpectedModalCount(), 0);
    }

    void DestroyMainFrame() {
        // A second call does nothing. MainWindowGoingFirstLeavesNothingToDelete calls this in its
        // body, and TearDown then calls it again.
        if (mpFrame == nullptr) return;
        // The wait below ends when the global pointer becomes null. If it were null beforehand,
        // the wait would end at once without showing that the frame is gone.
        if (GpCMainFrameCLS.load() == nullptr) GpCMainFrameCLS = mpFrame;
        // Destroy only queues a top-level window for deletion; the object goes away while the next
        // statement pumps events.
        mpFrame->Destroy();
        EXPECT_TRUE(TestSupport::PumpUntil([] { return GpCMainFrameCLS.load() == nullptr; }));
        mpFrame = nullptr;
    }

    MultiInputPanel_cls* Mouse() const { return mpGUI->GetPMouseForm(); }
    MultiInputPanel_cls* Performance() const { return mpGUI->GetPPerformanceForm(); }

    wxComboBox* Combo(MultiInputPanel_cls* form, int row) const {
        // The cast gives null when the row holds another kind of control, and callers dereference
        // the result directly, so the row must be a list row.
        return dynamic_cast<wxComboBox*>(form->GetPCwxWindow(row));
    }
    wxCheckBox* Check(int row) const {
        return dynamic_cast<wxCheckBox*>(Mouse()->GetPCwxWindow(row));
    }
    // Whether the check box of the mouse row carries the emulation tint.
    bool Tinted(int row) const {
        return Check(row)->GetBackgroundColour() == PreferenceGUI_cls::EmulationTint();
    }

    // Raw because wxWidgets deletes frames itself through Destroy. Null means that the frame has
    // already been destroyed.
    FrameMain_cls* mpFrame = nullptr;
    std::unique_ptr<Shortcut_cls> mpShortcut;
    std::unique_ptr<Preference_cls> mpPref;
    // Not owned, and not cleared when the window dies, so after the main frame has gone ask mpPref
    // for the window instead.
    PreferenceGUI_cls* mpGUI = nullptr;
};

TEST_F(PreferenceGUITest, BuildsHiddenWithThreePages) {
    EXPECT_EQ(mpPref->GetPFrame(), mpGUI);
    EXPECT_FALSE(mpGUI->IsShown());
    EXPECT_EQ(mpGUI->GetParent(), mpFrame);
    EXPECT_EQ(mpGUI->GetTitle(), "Preference");
    EXPECT_EQ(mpGUI->GetName(), "frameEX");
    EXPECT_FALSE(mpGUI->HasFlag(wxRESIZE_BORDER));

    wxNotebook* book = mpGUI->GetPNotebook();
    ASSERT_NE(book, nullptr);
    EXPECT_EQ(book->GetId(), PreferenceGUI_cls::ID_NOTEBOOK);
    ASSERT_EQ(book->GetPageCount(), 3u);
    EXPECT_EQ(book->GetPageText(0), "Mouse");
    EXPECT_EQ(book->GetPageText(1), "Performance");
    EXPECT_EQ(book->GetPageText(2), "Shortcut");
    EXPECT_EQ(book->GetPage(0), Mouse());
    EXPECT_EQ(book->GetPage(1), Performance());
    EXPECT_EQ(book->GetPage(2), mpGUI->GetPShortcutList());

    // Six actions, numbered a = 0 to 5, take five rows each: the button list is at 5a + 1 and
    // Shift, Ctrl and Alt are at 5a + 2 to 5a + 4. Zoom is a = 1, so its Ctrl box is row 8. Other
    // tests use these numbers literally, and an inserted row shows up here first.
    EXPECT_EQ(Mouse()->GetItemCount(), 35);
    EXPECT_EQ(Performance()->GetItemCount(), 9);
    EXPECT_EQ(mpGUI->GetPShortcutList()->GetItemCount(), 67);
    EXPECT_EQ(mpGUI->GetTemplateIndex(), 0);
}

TEST_F(PreferenceGUITest, RowsShowTheModelsValues) {
    // Refreshes the rows directly, without opening the window as the other tests do.
    mpPref->UpdateItems(true);
    EXPECT_EQ(Combo(Mouse(), 1)->GetSelection(), 0);   // gyration: left
    EXPECT_EQ(Combo(Mouse(), 6)->GetSelection(), 1);   // zoom: middle
    EXPECT_EQ(Combo(Mouse(), 21)->GetSelection(), 2);  // menu: right
    EXPECT_TRUE(Check(12)->GetValue());                // move centre: Shift
    EXPECT_TRUE(Check(13)->GetValue());                // move centre: Ctrl
    EXPECT_FALSE(Check(14)->GetValue());
    EXPECT_EQ(Combo(Mouse(), PreferenceGUI_cls::ROW_EMULATE)->GetSelection(), 2);
    EXPECT_EQ(Combo(Performance(), PreferenceGUI_cls::ROW_FBO)->GetSelection(), 1);
    EXPECT_EQ(Combo(Performance(), PreferenceGUI_cls::ROW_QUAD_BUFFER)->GetSelection(), 1);
    EXPECT_EQ(Combo(Performance(), PreferenceGUI_cls::ROW_FBO)->GetString(0), "Direct Drawing");
}

TEST_F(PreferenceGUITest, ListRowsStoreTheChosenIndex) {
    struct Case {
        const char* name;
        bool performance;
        int row;
        int choice;
        // Points into the model itself, so the check reads what the edit stored and not what the
        // control shows.
        uint32_t* value;
    };
    // Each choice differs from the item's default, so a row that stores nothing fails. Menu, for
    // example, starts at 2 and is set to 0.
    const Case cases[] = {
        {"gyration button", false, 1, 1, &mpPref->mCGyration.mValue},
        {"zoom button", false, 6, 3, &mpPref->mCZoom.mValue},
        {"centre button", false, 11, 2, &mpPref->mCMoveCenter.mValue},
        {"item button", false, 16, 1, &mpPref->mCMoveItem.mValue},
        {"menu button", false, 21, 0, &mpPref->mCMenu.mValue},
        {"hit-test button", false, 26, 3, &mpPref->mCHitTest.mValue},
        {"emulation", false, PreferenceGUI_cls::ROW_EMULATE, 1, &mpPref->mCMButtonEmulate.mValue},
        {"z-sort", true, PreferenceGUI_cls::ROW_SORT_TYPE, 3, &mpPref->mCSortType.mValue},
        {"fbo", true, PreferenceGUI_cls::ROW_FBO, 2, &mpPref->mCUseFBO.mValue},
        {"quad buffer", true, PreferenceGUI_cls::ROW_QUAD_BUFFER, 0, &mpPref->mCUseQuadBuffer.mValue},
    };
    mpPref->OpenWindow(mpFrame);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ChooseEntry((c.performance ? Performance() : Mouse())->GetPCwxWindow(c.row), c.choice);
        EXPECT_EQ(*c.value, static_cast<uint32_t>(c.choice));
    }
    // The frame buffer case left the value at 2, and only the value 1 gives a depth of 16.
    EXPECT_EQ(mpPref->GetFBODepth(), 8);
    mpGUI->Close();
}

TEST_F(PreferenceGUITest, CheckBoxRowsStoreTheirBool) {
    struct Case {
        const char* name;
        int row;
        bool* value;
    };
    const Case cases[] = {
        {"gyration Shift", 2, &mpPref->mCGyrationMod.mValue[0]},
        {"zoom Ctrl", 8, &mpPref->mCZoomMod.mValue[1]},
        {"centre Alt", 14, &mpPref->mCMoveCenterMod.mValue[2]},
        {"item Shift", 17, &mpPref->mCMoveItemMod.mValue[0]},
        {"menu Alt", 24, &mpPref->mCMenuMod.mValue[2]},
        {"hit-test Ctrl", 28, &mpPref->mCHitTestMod.mValue[1]},
        {"zoom invert", PreferenceGUI_cls::ROW_ZOOM_INVERT, &mpPref->mCZoomInvert.mValue},
        {"gyration invert", PreferenceGUI_cls::ROW_GYRATION_INVERT, &mpPref->mCGyrationInvert.mValue},
    };
    mpPref->OpenWindow(mpFrame);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Expecting the negation keeps the cases independent of the defaults: item Shift starts
        // set and must end cleared, while zoom Ctrl goes the other way.
        const bool before = *c.value;
        ClickCheckBox(Mouse()->GetPCwxWindow(c.row));
        EXPECT_EQ(*c.value, !before);
    }
    mpGUI->Close();
}

TEST_F(PreferenceGUITest, PerformanceFieldsAndRanges) {
    mpPref->OpenWindow(mpFrame);
    wxWindow* thread = Performance()->GetPCwxWindow(PreferenceGUI_cls::ROW_IO_THREAD);
    TypeAndEnter(thread, "3");
    EXPECT_EQ(mpPref->mCIOThread.mValue, 3);
    // Above the upper limit of 4, so the stored value and the configuration text below show 4 and
    // not the typed 9.
    TypeAndEnter(thread, "9");
    EXPECT_EQ(mpPref->mCIOThread.mValue, 4);
    EXPECT_EQ(mpPref->SerializeForConfigure(), "PREF_USE_FBO=1\nPREF_USE_QUADBUFFER=1\nPREF_IO_THREAD4\n");

    auto* spin = dynamic_cast<wxSpinCtrl*>(Performance()->GetPCwxWindow(PreferenceGUI_cls::ROW_JPEG_QUALITY));
    ASSERT_NE(spin, nullptr);
    // GCImgIO outlives the fixture, so its value is put back by hand. The check in between is not
    // fatal, which lets the restoring line run even when it fails.
    const int jpegBefore = GCImgIO.mCJpegQuality.mValue;
    TypeAndEnter(spin, "85");
    EXPECT_EQ(GCImgIO.mCJpegQuality.mValue, 85) << "the image saver's own setting";
    GCImgIO.mCJpegQuality.mValue = jpegBefore;

    EXPECT_TRUE(Performance()->GetPCwxWindow(PreferenceGUI_cls::ROW_MEMORY_CRITICAL)->IsEnabled());
    EXPECT_FALSE(Performance()->GetPCwxWindow(PreferenceGUI_cls::ROW_MEMORY_USED)->IsEnabled());
    EXPECT_EQ(Combo(Performance(), PreferenceGUI_cls::ROW_IMAGE_THREAD)->GetString(1), "on");
    mpGUI->Close();
}

TEST_F(PreferenceGUITest, ReopeningShowsValuesChangedMeanwhile) {
    mpPref->OpenWindow(mpFrame);
    ASSERT_TRUE(TestSupport::PumpUntil([this] { return mpGUI->IsShownOnScreen(); }));
    mpGUI->Close();  // as the close box does
    EXPECT_TRUE(TestSupport::PumpUntil([this] { return !mpGUI->IsShown(); }));
    EXPECT_EQ(mpPref->GetPreferenceGUI(), mpGUI);  // hidden, not destroyed

    ASSERT_TRUE(mpPref->ReadStrLine("GUI_ZOOM=2"));
    // The default is 1 0 0, so all three boxes must flip on reopening: row 17 off, rows 18 and 19
    // on.
    ASSERT_TRUE(mpPref->ReadStrLine("GUI_ITEM_MOD=0 1 1"));
    ASSERT_TRUE(mpPref->ReadStrLine("PREF_SORT_TYPE=2"));
    mpPref->OpenWindow(mpFrame);
    EXPECT_TRUE(mpGUI->IsShown());
    EXPECT_EQ(mpPref->GetPreferenceGUI(), mpGUI);
    EXPECT_EQ(Combo(Mouse(), 6)->GetSelection(), 2);
    EXPECT_FALSE(Check(17)->GetValue());
    EXPECT_TRUE(Check(18)->GetValue());
    EXPECT_TRUE(Check(19)->GetValue());
    EXPECT_EQ(Combo(Performance(), PreferenceGUI_cls::ROW_SORT_TYPE)->GetSelection(), 2);
    mpGUI->Close();
}

TEST_F(PreferenceGUITest, EmulationModifierIsTinted) {
    mpPref->OpenWindow(mpFrame);
    auto tintedRows = [this] {
        std::vector<int> rows;
        // With k = 2 for Alt the rows run from 0 * 5 + 4 = 4 to 5 * 5 + 4 = 29; with k = 0 for
        // Shift they run from 2 to 27.
        for (int action = 0; action < 6; ++action)
            for (int k = 0; k < 3; ++k)
                if (Tinted(action * 5 + 2 + k)) rows.push_back(action * 5 + 2 + k);
        return rows;
    };
    EXPECT_EQ(tintedRows(), (std::vector<int>{4, 9, 14, 19, 24, 29}));  // Alt
    wxWindow* emulate = Mouse()->GetPCwxWindow(PreferenceGUI_cls::ROW_EMULATE);
    ChooseEntry(emulate, 0);
    EXPECT_EQ(tintedRows(), (std::vector<int>{2, 7, 12, 17, 22, 27}));  // Shift
    ChooseEntry(emulate, 3);
    EXPECT_TRUE(tintedRows().empty());
    mpGUI->Close();
}

TEST_F(PreferenceGUITest, TemplatesReplaceAllBindings) {
    mpPref->OpenWindow(mpFrame);
    // The model starts with template 0, so choosing that template again at the end must reproduce
    // this text exactly.
    const wxString start = mpPref->Serialize();
    wxWindow* templ = Mouse()->GetPCwxWindow(PreferenceGUI_cls::ROW_TEMPLATE);
    ChooseEntry(templ, 1);
    EXPECT_EQ(mpGUI->GetTemplateIndex(), 1);
    EXPECT_EQ(mpPref->mCGyration.mValue, 1u);
    EXPECT_EQ(mpPref->mCZoomMod.mValue[1], true);
    EXPECT_EQ(Combo(Mouse(), 1)->GetSelection(), 1);  // the rows show the new values
    EXPECT_TRUE(Check(8)->GetValue());
    // Moving an item needs Shift in template 0 but no modifier in template 1, so this shows that a
    // template also clears boxes.
    EXPECT_FALSE(Check(17)->GetValue());
    ChooseEntry(templ, 0);
    EXPECT_EQ(mpPref->Serialize(), start);
    EXPECT_EQ(Combo(Mouse(), 1)->GetSelection(), 0);
    mpGUI->Close();
}

TEST_F(PreferenceGUITest, EditIsUndoable) {
    mpPref->OpenWindow(mpFrame);
    ClickCheckBox(Check(2));
    EXPECT_TRUE(mpPref->mCGyrationMod.mValue[0]);
    GCUndoList.UndoCurrent();
    TestSupport::PumpEvents(10);
    EXPECT_FALSE(mpPref->mCGyrationMod.mValue[0]);
    // The row is compared only after reopening, which refreshes it; the undo itself is checked on
    // the model's value.
    mpGUI->Close();
    mpPref->OpenWindow(mpFrame);
    EXPECT_FALSE(Check(2)->GetValue());
    mpGUI->Close();
}

TEST_F(PreferenceGUITest, MainWindowGoingFirstLeavesNothingToDelete) {
    // The window is a child of the frame and is deleted with it, so the model has to drop its
    // pointers.
    DestroyMainFrame();
    EXPECT_EQ(mpPref->GetPFrame(), nullptr);
    EXPECT_EQ(mpPref->GetPreferenceGUI(), nullptr);
    mpPref.reset();  // must not delete the window a second time
}

}  // namespace
