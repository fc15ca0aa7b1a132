// The keyboard-shortcut table with a main window: queued commands, menu
// items and the preferences list.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <vector>

#include <wx/artprov.h>
#include <wx/defs.h>
#include <wx/image.h>
#include <wx/listctrl.h>
#include <wx/menu.h>

#include "app/clsCommandIds.h"
#include "app/clsFrameMain.h"
#include "app/clsShortcut.h"
#include "gui/clsButtonEX.h"
#include "gui/myArtProv.h"
#include "support/TestSupport.h"

using Ids = std::vector<int>;

namespace {

// Runs the shortcut table against a live main window and checks what comes out as menu events,
// menu items and list rows. The fixture binds a recorder to the frame, so a key given to
// ProcShortcutKey appears as a command id in mIds once the event loop has been pumped. Received
// does that pumping and empties the record, which lets one test make several presses in turn. The
// menu tests compare the items built with the table's own texts and with fixed strings, and the
// list test reads cells and column widths back from the control.
constexpr int ALT = 1, CTRL = 2, SHIFT = 4, META = 8;

// A main window that only records the ids of the menu commands it receives.
class ShortcutGui : public ::testing::Test {
protected:
    void SetUp() override {
        mpFrame = new FrameMain_cls("shortcut sink", nullptr, 0, 0, 200, 120);
        // Handlers added with Bind run before the class's own event table, and this one does not
        // call Skip, so the frame's table never sees these commands. A recorded 5006, which is
        // wxID_EXIT, therefore does not quit.
        mpFrame->Bind(wxEVT_MENU, [this](wxCommandEvent& event) { mIds.push_back(event.GetId()); });
        TestSupport::PumpEvents(20);
        // Commands that came in while the window started up are dropped here, so a test's first
        // count begins at zero.
        mIds.clear();
        mpShortcut = std::make_unique<Shortcut_cls>(mpFrame);
    }

    void TearDown() override {
        // The table was built on the frame pointer, so it goes first, while the frame still
        // exists.
        mpShortcut.reset();
        TestSupport::PumpEvents(10);
        // The wait below takes a null global as the sign that the frame is gone. Were it null
        // already, that wait would end at once, so it is pointed at this frame first.
        if (GpCMainFrameCLS.load() == nullptr) GpCMainFrameCLS = mpFrame;
        mpFrame->Destroy();
        // Destroy on a top-level window only schedules the deletion, and the event loop has to run
        // for it to happen. Waiting here keeps a dying frame out of the next test.
        EXPECT_TRUE(TestSupport::PumpUntil([] { return GpCMainFrameCLS.load() == nullptr; }));
        EXPECT_EQ(TestSupport::UnexpectedModalCount(), 0);
    }

    // The ids received once the queue has run: waits for at least `expected`
    // ids and then a little longer, so that extra posts show up too.
    Ids Received(std::size_t expected) {
        // With expected 0 the condition holds from the start, so only the pump on the next line
        // gives stray commands time to arrive.
        TestSupport::PumpUntil([&] { return mIds.size() >= expected; });
        TestSupport::PumpEvents(30);
        Ids ids = mIds;
        mIds.clear();
        return ids;
    }

    // A plain pointer, since a wxWidgets window is released through Destroy and not by delete.
    FrameMain_cls* mpFrame = nullptr;
    std::unique_ptr<Shortcut_cls> mpShortcut;
    Ids mIds;
};

// One key press and the single command id it must queue. The mask is a sum of the bits above:
// SHIFT | CTRL is 6, which with 'S' stands for 6002, while CTRL alone is 2 and gives 6001.
struct CommandKey {
    int mask;
    int key;
    int command;
};

// Command 6014, Time Remap, has no row because its entry has no key to press.
const std::vector<CommandKey> kCommandKeys = {
    {CTRL, 'O', 6000},        {CTRL, 'S', 6001},         {SHIFT | CTRL, 'S', 6002},
    {CTRL | ALT, 'O', 6003},  {0, WXK_F7, 6007},         {0, WXK_F8, 6008},
    {CTRL, 'E', 6005},        {CTRL | ALT, 'E', 6006},   {CTRL, 'W', 6009},
    {0, 'Q', 5006},           {CTRL, 'Z', 6011},         {CTRL, 'Y', 6012},
    {CTRL, 'G', 6013},        {0, WXK_F5, 6032},         {CTRL | ALT, WXK_F5, 6033},
    {CTRL, 'K', 6015},        {CTRL | ALT, 'P', 6016},   {ALT, '1', 6036},
    {ALT, '2', 6037},         {ALT, '3', 6038},          {ALT, '4', 6039},
    {ALT, '5', 6040},         {ALT, '0', 6041},          {CTRL, 'U', 6043},
    {CTRL, 'L', 6044},        {CTRL, 'J', 6045},         {CTRL, 'T', 6046},
    {CTRL, 'M', 6048},        {CTRL, 'B', 6049},         {0, WXK_F1, 6050},
    {CTRL, WXK_F1, 5014},     {ALT, WXK_F1, 6053},       {SHIFT | CTRL, WXK_F1, 6054},
    {ALT, WXK_RETURN, 6093},  {0, WXK_ESCAPE, 6094},
    // Meta plays no part.
    {META | CTRL, 'S', 6001}, {META, 'Q', 5006},         {META | ALT, WXK_RETURN, 6093},
};

TEST_F(ShortcutGui, EveryCommandKeyQueuesExactlyItsOneCommand) {
    for (const CommandKey& c : kCommandKeys) {
        SCOPED_TRACE(testing::Message() << "mask " << c.mask << " key " << c.key);
        mpShortcut->ProcShortcutKey(c.mask, c.key);
        // This must come before any pumping. An id present already would mean the handler ran
        // inside ProcShortcutKey.
        EXPECT_TRUE(mIds.empty()) << "queued, not sent";
        // Comparing the whole list also catches a second id or the same one twice.
        EXPECT_EQ(Received(1), Ids{c.command});
    }
}

TEST_F(ShortcutGui, KeysWithoutACommandQueueNothing) {
    // A bare 'S' is an entry with a direct action but no command. Key 0 is the code stored for
    // Time Remap, which is mapped to 6014, so {0, 0} checks that "no key" is never taken for a
    // press of that entry.
    const std::vector<std::pair<int, int>> keys = {
        {0, 'A'}, {SHIFT, 'S'}, {ALT, 'S'}, {0, 'S'}, {0, '1'}, {CTRL, '1'}, {0, WXK_SPACE},
        {0, WXK_RETURN}, {ALT, WXK_ESCAPE}, {0, 0},
    };
    for (const auto& k : keys) mpShortcut->ProcShortcutKey(k.first, k.second);
    EXPECT_EQ(Received(0), Ids{});
}

TEST_F(ShortcutGui, PerspectiveQueuesTheViewControlSync) {
    // Without views the toggle itself does nothing; the sync is queued.
    mpShortcut->ProcShortcutKey(0, WXK_NUMPAD5);
    EXPECT_TRUE(mIds.empty()) << "queued, not sent";
    EXPECT_EQ(Received(1), Ids{ID_SYNC_GLCTRL});
    mpShortcut->ProcShortcutKey(0, 'S');  // a direct action queues nothing
    EXPECT_EQ(Received(0), Ids{});
}

// ---------------------------------------------------------------- menu items

TEST_F(ShortcutGui, MenuItemsCarryTheShortcutTextsAsLabelAndHelp) {
    wxMenu menu;
    for (const MenuCommandItem_cls& m : mpShortcut->GetMenuCommands()) {
        mpShortcut->SetMenuItem(&menu, m.miCommandID, wxString(), wxString());
    }
    // The menu owns the items appended to it and frees them when it goes out of scope.
    ASSERT_EQ(menu.GetMenuItemCount(), mpShortcut->GetMenuCommands().size());
    for (const MenuCommandItem_cls& m : mpShortcut->GetMenuCommands()) {
        SCOPED_TRACE(m.miCommandID);
        wxMenuItem* item = menu.FindItem(m.miCommandID);
        ASSERT_NE(item, nullptr);
        EXPECT_EQ(item->GetKind(), wxITEM_NORMAL);
        EXPECT_EQ(menu.GetHelpString(m.miCommandID), mpShortcut->GetStrFullString(m.miShortcutID, false));
        // The toolkit drops accelerators it cannot parse ("RET") from the
        // label; the text built for it keeps them.
        const bool dropped = m.miCommandID == ID_FULL_SCREEN;
        EXPECT_EQ(menu.GetLabel(m.miCommandID),
                  mpShortcut->GetStrFullString(m.miShortcutID, !dropped));
        EXPECT_EQ(menu.GetLabelText(m.miCommandID), mpShortcut->GetStrFullString(m.miShortcutID, false));
    }
    // The loop takes its expected texts from the same table, so these literals catch a wrong text
    // that both sides would share.
    EXPECT_EQ(menu.GetLabel(6001), "Save Project\tCtrl-S");
    EXPECT_EQ(menu.GetLabel(6014), "Time Remap");
    EXPECT_EQ(menu.GetLabel(6033).BeforeFirst('\t'), "All Cache");
    EXPECT_EQ(mpShortcut->GetMenuString(6093), "Full Screen\tAlt-RET");
}

TEST_F(ShortcutGui, MenuItemsKeepAGivenHelpTextAndShowBangsWhenUnmapped) {
    wxMenu menu;
    mpShortcut->SetMenuItem(&menu, 6001, wxString(), "my help");
    // 6004 and 6047 have no mapping. Their label becomes "!!", and so does the help unless the
    // caller passes one, as 6047 does.
    mpShortcut->SetMenuItem(&menu, 6004, wxString(), wxString());
    mpShortcut->SetMenuItem(&menu, 6047, wxString(), "given");
    EXPECT_EQ(menu.GetHelpString(6001), "my help");
    EXPECT_EQ(menu.GetLabel(6004), "!!");
    EXPECT_EQ(menu.GetHelpString(6004), "!!");
    EXPECT_EQ(menu.GetLabel(6047), "!!");
    EXPECT_EQ(menu.GetHelpString(6047), "given");
}

TEST_F(ShortcutGui, CheckItemsAndUnappendedItems) {
    wxMenu menu;
    mpShortcut->SetMenuCheckItem(&menu, 6041, wxString(), wxString());
    wxMenuItem* check = menu.FindItem(6041);
    ASSERT_NE(check, nullptr);
    EXPECT_EQ(check->GetKind(), wxITEM_CHECK);
    EXPECT_EQ(check->GetItemLabelText(), "Extra Panel");

    // An item that was not appended belongs to the caller, hence the unique_ptr. The menu still
    // counts only the check item above.
    std::unique_ptr<wxMenuItem> loose(mpShortcut->GetPNewMenuItem(&menu, 6012, wxString(), false));
    ASSERT_NE(loose, nullptr);
    EXPECT_EQ(menu.GetMenuItemCount(), 1u) << "not appended";
    EXPECT_EQ(loose->GetId(), 6012);
    EXPECT_EQ(loose->GetKind(), wxITEM_NORMAL);
    EXPECT_EQ(loose->GetItemLabelText(), "Redo");
    EXPECT_EQ(loose->GetHelp(), "Redo");
    EXPECT_FALSE(loose->GetBitmap().IsOk());

    std::unique_ptr<wxMenuItem> checkable(mpShortcut->GetPNewMenuItem(&menu, 6049, "h", true));
    EXPECT_EQ(checkable->GetKind(), wxITEM_CHECK);
    EXPECT_EQ(checkable->GetHelp(), "h");
}

TEST_F(ShortcutGui, ArtIdsGiveTheIconProvidersBitmap) {
    // wxImage takes ownership of the handler, so it is added only when none is registered.
    if (!wxImage::FindHandler(wxBITMAP_TYPE_PNG)) wxImage::AddHandler(new wxPNGHandler);
    MyArtProvider* provider = new MyArtProvider;
    wxArtProvider::Push(provider);
    wxMenu menu;
    mpShortcut->SetMenuItem(&menu, 6000, "wxART_PLAY", wxString());
    mpShortcut->SetMenuItem(&menu, 6001, "no such art id", wxString());
    mpShortcut->SetMenuItem(&menu, 6002, wxString(), wxString());
    const wxBitmap expected = wxArtProvider::GetBitmap("wxART_PLAY", "wxART_OTHER_C");
    // Push handed the provider to the toolkit, and Delete both removes and frees it. This comes
    // before the assertions so that a failing one cannot leave it registered for later tests. The
    // bitmaps fetched above are reference counted and stay valid.
    wxArtProvider::Delete(provider);
    ASSERT_TRUE(expected.IsOk());
    ASSERT_TRUE(menu.FindItem(6000)->GetBitmap().IsOk());
    EXPECT_EQ(menu.FindItem(6000)->GetBitmap().GetSize(), expected.GetSize());
    EXPECT_FALSE(menu.FindItem(6001)->GetBitmap().IsOk());
    EXPECT_FALSE(menu.FindItem(6002)->GetBitmap().IsOk());
}

// ---------------------------------------------------------------- preferences list

TEST_F(ShortcutGui, ListShowsOneRowPerEntry) {
    wxListCtrlEX* list = new wxListCtrlEX(mpFrame, wxID_ANY);
    mpShortcut->SetList(list);
    ASSERT_EQ(list->GetColumnCount(), 5);
    const int widths[] = {35, 30, 25, 50, 240};
    for (int c = 0; c < 5; ++c) {
        wxListItem column;
        // GetColumn fills in only the fields named in the mask.
        column.SetMask(wxLIST_MASK_TEXT | wxLIST_MASK_FORMAT | wxLIST_MASK_WIDTH);
        ASSERT_TRUE(list->GetColumn(c, column));
        EXPECT_EQ(column.GetText(), c == 4 ? "function" : "") << c;
        EXPECT_EQ(column.GetAlign(), c < 3 ? wxLIST_FORMAT_CENTRE : wxLIST_FORMAT_LEFT) << c;
        // At least the width given, wider where the toolkit's font needs it
        // for the column's longest entry.
        EXPECT_GE(list->GetColumnWidth(c), widths[c]) << c;
        int longest = 0;
        for (int row = 0; row < list->GetItemCount(); ++row)
            longest = std::max(longest, list->GetTextExtent(list->GetItemText(row, c)).x);
        if (c < 4) EXPECT_GE(list->GetColumnWidth(c), longest + 8) << c;
        // A column whose longest text fits with 12 pixels to spare must keep its given width. For
        // width 35, a 23 pixel text means exactly 35, while a 30 pixel text needs at least 38 by
        // the check above.
        if (longest + 12 <= widths[c]) EXPECT_EQ(list->GetColumnWidth(c), widths[c]) << c;
    }
    ASSERT_EQ(list->GetItemCount(), 67);
    const std::vector<std::vector<wxString>> rows = {
        {" ", "ctrl", " ", "O", "Open Project"},               // row 0
        {"shift", "ctrl", " ", "S", "Save Project As"},        // row 2
        {" ", "ctrl", "alt", "F5", "All Cache"},               // row 15
        {" ", " ", " ", "NUM0", "Free"},                       // row 35
        {" ", " ", "alt", "RET", "Full Screen"},               // row 65
    };
    // Pairs with rows by position, so both need the same length. The numbers are zero-based table
    // rows: 34 is "Free" on the digit 0 and 35 the same action on the keypad.
    const int rowIndex[] = {0, 2, 15, 35, 65};
    for (size_t r = 0; r < rows.size(); ++r) {
        for (int c = 0; c < 5; ++c) {
            EXPECT_EQ(list->GetItemText(rowIndex[r], c), rows[r][c]) << rowIndex[r] << "/" << c;
        }
    }
    // A missing key shows as an empty cell, whereas an unset modifier shows as one blank.
    EXPECT_EQ(list->GetItemText(13, 3), "") << "Time Remap has no key";
    EXPECT_EQ(list->GetItemText(13, 4), "Time Remap");
    list->Destroy();
}

}  // namespace
