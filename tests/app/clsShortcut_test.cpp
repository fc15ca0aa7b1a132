// The keyboard-shortcut table without a display: entries, mappings, key
// names, display texts and the direct actions of key presses.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <tuple>
#include <vector>

#include <wx/defs.h>

#include "app/clsCommandIds.h"
#include "app/clsShortcut.h"
#include "view/clsNavigators.h"

namespace {

// Pins down the shortcut table without opening a window. The table tests build it on a null frame
// and compare it, index by index, with two hand-written lists: the entries, and the pairs of
// shortcut id and command id. Other tests check key matching, key names and the display texts made
// from both. The last test sends keys and reads the result from static members of Navigators_cls,
// which outlive the table, so it sets them before it starts and puts them back at the end.
struct Entry {
    int id;
    const char* name;
    int key;
    bool shift, ctrl, alt;
};

// These shorten the last three columns below, which are shift, ctrl, alt in that order: N, Y, Y
// reads as Ctrl+Alt.
const bool N = false;
const bool Y = true;

// The order is the table's own and not by id: 40 follows 36. An id listed twice is one action on
// two keys, such as 35 on '0' and on WXK_NUMPAD0. Eight ids are doubled this way, so 67 rows hold
// 59 ids. Key 0 means the entry has no key.
const std::vector<Entry> kEntries = {
    {1, "Open Project", 'O', N, Y, N},
    {2, "Save Project", 'S', N, Y, N},
    {3, "Save Project As", 'S', Y, Y, N},
    {4, "Load Particle Data", 'O', N, Y, Y},
    {5, "Save Snapshot", WXK_F7, N, N, N},
    {6, "Save Image Sequence", WXK_F8, N, N, N},
    {7, "Export Particle Data", 'E', N, Y, N},
    {8, "Export Path to Clipboard (.pov)", 'E', N, Y, Y},
    {9, "Close Particle Data", 'W', N, Y, N},
    {10, "Quit", 'Q', N, N, N},
    {11, "Undo", 'Z', N, Y, N},
    {12, "Redo", 'Y', N, Y, N},
    {13, "Move Frame", 'G', N, Y, N},
    {14, "Time Remap", 0, N, N, N},
    {15, "Snapshot", WXK_F5, N, N, N},
    {16, "All Cache", WXK_F5, N, Y, Y},
    {17, "Scene Config", 'K', N, Y, N},
    {18, "Preference", 'P', N, Y, Y},
    {19, "1 panel", '1', N, N, Y},
    {20, "2 panels (vertical)", '2', N, N, Y},
    {21, "2 panels (horizontal)", '3', N, N, Y},
    {22, "4 panelsA", '4', N, N, Y},
    {23, "4 panelsB", '5', N, N, Y},
    {24, "Extra Panel", '0', N, N, Y},
    {25, "View and Camera Config", 'U', N, Y, N},
    {26, "Light Source Editor", 'L', N, Y, N},
    {27, "Color Curve Editor", 'J', N, Y, N},
    {28, "Texture Editor", 'T', N, Y, N},
    {29, "Stereogram Config", 'M', N, Y, N},
    {30, "Periodic Boundary", 'B', N, Y, N},
    {31, "Help", WXK_F1, N, N, N},
    {32, "About", WXK_F1, N, Y, N},
    {33, "About Open GL", WXK_F1, N, N, Y},
    {34, "About Networtk", WXK_F1, Y, Y, N},
    {35, "Free", '0', N, N, N},
    {35, "Free", WXK_NUMPAD0, N, N, N},
    {38, "Perspective", '5', N, N, N},
    {38, "Perspective", WXK_NUMPAD5, N, N, N},
    {36, "+X to -X", '1', N, N, N},
    {36, "+X to -X", WXK_NUMPAD1, N, N, N},
    {40, "-X to +X", '1', N, Y, N},
    {40, "-X to +X", WXK_NUMPAD1, N, Y, N},
    {37, "+Y to -Y", '3', N, N, N},
    {37, "+Y to -Y", WXK_NUMPAD3, N, N, N},
    {41, "-Y to +Y", '3', N, Y, N},
    {41, "-Y to +Y", WXK_NUMPAD3, N, Y, N},
    {39, "-Z to +Z", '7', N, N, N},
    {39, "-Z to +Z", WXK_NUMPAD7, N, N, N},
    {42, "+Z to -Z", '7', N, Y, N},
    {42, "+Z to -Z", WXK_NUMPAD7, N, Y, N},
    {46, "Drag X", 'X', N, N, N},
    {47, "Drag Y", 'Y', N, N, N},
    {48, "Drag Z", 'Z', N, N, N},
    {43, "Mode Rotation", 'R', N, N, N},
    {44, "Mode Scale", 'S', N, N, N},
    {45, "Mode Translation", 'T', N, N, N},
    {49, "Next Key", 'K', N, N, N},
    {50, "Prev Key", 'J', N, N, N},
    {51, "Set Working Area Min", 'B', N, N, N},
    {52, "Set Working Area Max", 'N', N, N, N},
    {54, "Timeline Zoom Out", 45, N, N, N},
    {53, "Timeline Zoom In", 39, N, N, N},
    {55, "Play", WXK_SPACE, N, N, N},
    {56, "Prev Frame", WXK_LEFT, N, N, N},
    {57, "Next Frame", WXK_RIGHT, N, N, N},
    {58, "Full Screen", WXK_RETURN, N, N, Y},
    {59, "Full Screen Off", WXK_ESCAPE, N, N, N},
};

// Shortcut id first, command id second. Ids 35 to 57 have no pair, so no menu command stands for
// them. The commands do not rise with the shortcuts: 6 gives 6008 and 7 gives 6005.
const std::vector<std::pair<int, int>> kMappings = {
    {1, 6000}, {2, 6001}, {3, 6002}, {4, 6003}, {5, 6007}, {6, 6008}, {7, 6005},
    {8, 6006}, {9, 6009}, {10, 5006}, {11, 6011}, {12, 6012}, {13, 6013}, {14, 6014},
    {15, 6032}, {16, 6033}, {17, 6015}, {18, 6016}, {19, 6036}, {20, 6037}, {21, 6038},
    {22, 6039}, {23, 6040}, {24, 6041}, {25, 6043}, {26, 6044}, {27, 6045}, {28, 6046},
    {29, 6048}, {30, 6049}, {31, 6050}, {32, 5014}, {33, 6053}, {34, 6054}, {58, 6093},
    {59, 6094},
};

TEST(ShortcutTable, HoldsEveryEntryInTableOrder) {
    Shortcut_cls shortcuts(nullptr);
    const std::vector<ShortcutItem_cls>& items = shortcuts.GetItems();
    ASSERT_EQ(items.size(), 67u);
    // The loop indexes kEntries by the table's position, so a difference in length has to stop the
    // test here.
    ASSERT_EQ(items.size(), kEntries.size());
    for (size_t i = 0; i < items.size(); ++i) {
        const Entry& e = kEntries[i];
        SCOPED_TRACE(testing::Message() << "row " << i << " " << e.name);
        EXPECT_EQ(items[i].miID, e.id);
        EXPECT_EQ(items[i].mStrName, wxString(e.name));
        EXPECT_EQ(items[i].miKeyCode, e.key);
        EXPECT_EQ(items[i].mbShift, e.shift);
        EXPECT_EQ(items[i].mbCtrl, e.ctrl);
        EXPECT_EQ(items[i].mbAlt, e.alt);
    }
    // The set drops the doubled ids and sorts the rest. With 59 different numbers, the lowest 1
    // and the highest 59, the ids run from 1 to 59 without a gap.
    std::set<int> ids;
    for (const ShortcutItem_cls& item : items) ids.insert(item.miID);
    EXPECT_EQ(ids.size(), 59u);
    EXPECT_EQ(*ids.begin(), 1);
    EXPECT_EQ(*ids.rbegin(), 59);
}

TEST(ShortcutTable, MapsShortcutsToCommandsInListOrder) {
    Shortcut_cls shortcuts(nullptr);
    const std::vector<MenuCommandItem_cls>& mappings = shortcuts.GetMenuCommands();
    ASSERT_EQ(mappings.size(), kMappings.size());
    for (size_t i = 0; i < mappings.size(); ++i) {
        EXPECT_EQ(mappings[i].miShortcutID, kMappings[i].first) << "mapping " << i;
        EXPECT_EQ(mappings[i].miCommandID, kMappings[i].second) << "mapping " << i;
    }
    // Quit and About use the toolkit's own ids, which is why 5006 and 5014 stand among the 6000s
    // in the mapping.
    EXPECT_EQ(ID_QUIT, wxID_EXIT);
    EXPECT_EQ(ID_ABOUT, wxID_ABOUT);
}

TEST(ShortcutTable, NoTwoEntriesShareAKeyWithTheSameModifiers) {
    Shortcut_cls shortcuts(nullptr);
    std::set<std::tuple<int, bool, bool, bool>> seen;
    for (const ShortcutItem_cls& item : shortcuts.GetItems()) {
        // Entries without a key cannot clash, however many there are.
        if (item.miKeyCode == 0) continue;
        // insert reports false when the same key and flags are there already. Ctrl-S and
        // Shift-Ctrl-S differ in one flag and count as two.
        EXPECT_TRUE(seen.insert({item.miKeyCode, item.mbShift, item.mbCtrl, item.mbAlt}).second)
            << item.mStrName;
    }
}

TEST(ShortcutItem, GetTypeNeedsTheKeyAndAllThreeFlags) {
    // Every call after the first changes just one of the four inputs and must give -1, which
    // cannot be mistaken for an id because ids start at 1.
    ShortcutItem_cls item(7, "x", 'E', false, true, false);
    EXPECT_EQ(item.GetType('E', false, true, false), 7);
    EXPECT_EQ(item.GetType('E', true, true, false), -1);
    EXPECT_EQ(item.GetType('E', false, false, false), -1);
    EXPECT_EQ(item.GetType('E', false, true, true), -1);
    EXPECT_EQ(item.GetType('F', false, true, false), -1);
}

TEST(ShortcutKeyNames, NameTheSpecialKeysOnly) {
    // The codes lie on and next to the edges of the ranges: 324 to 333 are the keypad digits and
    // 340 to 351 are F1 to F12, so 323, 334, 339 and 352 must have no name. F10 is 340 + 9 = 349.
    // Plain characters give an empty text too.
    const std::vector<std::pair<int, const char*>> cases = {
        {13, "RET"}, {27, "ESC"}, {32, "SPACE"}, {314, "LEFT"}, {316, "RIGHT"},
        {324, "NUM0"}, {328, "NUM4"}, {333, "NUM9"}, {340, "F1"}, {349, "F10"}, {351, "F12"},
        {0, ""}, {'A', ""}, {'1', ""}, {315, ""}, {323, ""}, {334, ""}, {339, ""}, {352, ""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Shortcut_cls::GetSpecialKey(c.first), wxString(c.second)) << c.first;
    }
    // The cases above use bare numbers, and these lines tie them to the toolkit's constants.
    EXPECT_EQ(WXK_NUMPAD0, 324);
    EXPECT_EQ(WXK_F1, 340);
    EXPECT_EQ(WXK_LEFT, 314);
}

TEST(ShortcutTexts, DisplayTextWithAndWithoutKey) {
    Shortcut_cls shortcuts(nullptr);
    // A tab separates name and key. Shift and Alt are written before Ctrl, so entry 4 ends in
    // "Alt-Ctrl-O". Entry 14 has no key and gets no tab even when the key is asked for. Ids 0 and
    // 60 lie just outside the table and give an empty text.
    const std::vector<std::tuple<int, bool, const char*>> cases = {
        {1, true, "Open Project\tCtrl-O"},
        {1, false, "Open Project"},
        {3, true, "Save Project As\tShift-Ctrl-S"},
        {4, true, "Load Particle Data\tAlt-Ctrl-O"},
        {5, true, "Save Snapshot\tF7"},
        {10, true, "Quit\tQ"},
        {14, true, "Time Remap"},
        {16, true, "All Cache\tAlt-Ctrl-F5"},
        {19, true, "1 panel\tAlt-1"},
        {34, true, "About Networtk\tShift-Ctrl-F1"},
        {35, true, "Free\t0"},  // the first of its two entries
        {53, true, "Timeline Zoom In\t'"},
        {54, true, "Timeline Zoom Out\t-"},
        {55, true, "Play\tSPACE"},
        {56, true, "Prev Frame\tLEFT"},
        {58, true, "Full Screen\tAlt-RET"},
        {59, true, "Full Screen Off\tESC"},
        {0, true, ""},
        {60, true, ""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(shortcuts.GetStrFullString(std::get<0>(c), std::get<1>(c)),
                  wxString::FromUTF8(std::get<2>(c)))
            << std::get<0>(c);
    }
}

TEST(ShortcutTexts, MenuStringsFollowTheMapping) {
    Shortcut_cls shortcuts(nullptr);
    EXPECT_EQ(shortcuts.GetMenuString(6001), "Save Project\tCtrl-S");
    EXPECT_EQ(shortcuts.GetMenuHelpString(6001), "Save Project");
    EXPECT_EQ(shortcuts.GetMenuString(5014), "About\tCtrl-F1");
    EXPECT_EQ(shortcuts.GetMenuString(6014), "Time Remap");
    EXPECT_EQ(shortcuts.GetMenuString(6093), "Full Screen\tAlt-RET");
    // An unmapped command gives "!!", unlike an unknown shortcut id, which gives an empty text.
    for (int unmapped : {0, 6004, 6010, 6035, 6047, 6055}) {
        EXPECT_EQ(shortcuts.GetMenuString(unmapped), "!!") << unmapped;
        EXPECT_EQ(shortcuts.GetMenuHelpString(unmapped), "!!") << unmapped;
    }
    // Every mapping gives its shortcut's texts.
    for (const auto& m : kMappings) {
        EXPECT_EQ(shortcuts.GetMenuString(m.second), shortcuts.GetStrFullString(m.first, true));
        EXPECT_EQ(shortcuts.GetMenuHelpString(m.second), shortcuts.GetStrFullString(m.first, false));
    }
}

// ---------------------------------------------------------------- direct actions

constexpr int ALT = 1, CTRL = 2, SHIFT = 4, META = 8;

// Without a main window only the manipulator shortcuts act (the manipulator
// is shared by all views); they are the ones that ask for a redraw.
TEST(ShortcutDispatch, ManipulatorKeysWorkWithoutAWindowAndAskForARedraw) {
    Shortcut_cls shortcuts(nullptr);
    // The mode and the drag axis are static and keep what an earlier test left, so both are set to
    // a known start: mode 0 and no axis.
    Navigators_cls::TranslationMode();
    Navigators_cls::msDragMode = -1;
    // One key press and the state expected after it. As the rows show, mode is 0 for 'T', 1 for
    // 'S' and 2 for 'R', and drag is 0, 1 or 2 for X, Y or Z and -1 for none.
    struct Case {
        int key;
        bool ctrl;
        bool redraw;
        int mode;
        int drag;
    };
    // The rows build on each other and cannot be reordered. The first X sets the axis to 0 and the
    // second clears it to -1, then Y gives 1 and Z gives 2. The last four presses change nothing,
    // so they repeat 0 and 2. Ctrl-S is among them: 'S' scales only without modifiers.
    const Case cases[] = {
        {'R', false, true, 2, -1}, {'S', false, true, 1, -1}, {'T', false, true, 0, -1},
        {'X', false, true, 0, 0},  {'X', false, true, 0, -1}, {'Y', false, true, 0, 1},
        {'Z', false, true, 0, 2},  {'1', false, false, 0, 2}, {'S', true, false, 0, 2},
        {'A', false, false, 0, 2}, {0, false, false, 0, 2},
    };
    for (const Case& c : cases) {
        // The return value is the request for a redraw, true here only for the keys that changed
        // the manipulator.
        EXPECT_EQ(shortcuts.ProcFromList(c.key, false, c.ctrl, false), c.redraw) << c.key;
        EXPECT_EQ(Navigators_cls::msManipulatorMode, c.mode) << c.key;
        EXPECT_EQ(Navigators_cls::msDragMode, c.drag) << c.key;
    }
    // Meta plays no part.
    shortcuts.ProcShortcutKey(META, 'R');
    EXPECT_EQ(Navigators_cls::msManipulatorMode, 2);
    // The mode is 2 from the press before. Had Shift been ignored like Meta, 'T' would have set it
    // to 0.
    shortcuts.ProcShortcutKey(META | SHIFT, 'T');
    EXPECT_EQ(Navigators_cls::msManipulatorMode, 2) << "Shift-T is no shortcut";
    (void)ALT;
    (void)CTRL;
    // Puts the shared state back for the tests that run later in the same process.
    Navigators_cls::TranslationMode();
    Navigators_cls::msDragMode = -1;
}

}  // namespace
