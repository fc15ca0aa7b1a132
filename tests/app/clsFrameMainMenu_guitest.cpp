// The main window's menu bar, its filter submenus and the filter edit pop-up.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include <wx/artprov.h>
#include <wx/image.h>
#include <wx/menu.h>
#include <wx/translation.h>

#include "app/clsCommandIds.h"
#include "app/clsFrameMain.h"
#include "app/clsShortcut.h"
#include "gui/myArtProv.h"
#include "support/TestSupport.h"

namespace {

// Checks the main window's menus against tables of expected entries and then against a translated
// catalog. The tables are trees of Entry values made by small builder functions; CheckEntries
// walks a live wxMenu and its table side by side and calls itself for submenus. The fixture
// installs the icon provider before it builds the window, so the menus can pick up their pictures,
// and removes it only after the window is gone. The last two tests build their own window, one
// without that provider and one with a message catalog assembled in memory.
enum class Kind { Normal, Check, Separator, Sub };

// One expected menu entry. For entries made through the shortcut table
// `shortcut` is true and the label must also be what the table builds.
struct Entry {
    // Written as a plain number in the tables, so that renumbering a command constant shows up as
    // a failure.
    int id;
    Kind kind;
    // The full wxWidgets label: "&" marks the mnemonic, and text after a tab is the accelerator.
    std::string label;
    // An empty string is an expectation too: the entry must then have no help text.
    std::string help;
    std::string art;  // empty: no icon
    bool shortcut;
    // Entries of the submenu, in order; empty unless the kind is Sub. A vector member of the still
    // incomplete Entry is allowed since C++17.
    std::vector<Entry> sub;
};

// Entry whose label is compared twice, with the shortcut table and with the menu item itself.
Entry Sc(int id, const char* label, const char* help, const char* art = "") {
    return Entry{id, Kind::Normal, label, help, art, true, {}};
}
// Entry whose label is compared with the menu item only, even if it carries an accelerator, as
// 6047 does with Ctrl-R.
Entry Item(int id, const char* label, const char* help = "", const char* art = "") {
    return Entry{id, Kind::Normal, label, help, art, false, {}};
}
// Checkable entry; CheckEntries also expects it to be unchecked in a newly built window.
Entry Check(int id, const char* label, const char* help) {
    return Entry{id, Kind::Check, label, help, "", false, {}};
}
// Takes the children by value and moves them into the entry, so a nested brace list in the table
// can be passed directly.
Entry Sub(int id, const char* label, const char* help, std::vector<Entry> sub) {
    return Entry{id, Kind::Sub, label, help, "", false, std::move(sub)};
}
// For a separator CheckEntries looks at the kind alone; the id and the empty texts are just
// fillers.
Entry Sep() { return Entry{wxID_SEPARATOR, Kind::Separator, "", "", "", false, {}}; }

struct MenuCase {
    const char* title;
    std::vector<Entry> entries;
};

// The expected bar, left to right, built on the first call and shared afterwards. Position
// matters: menu i of the bar is compared with element i here, and separators count as entries, so
// adding or moving a command means changing the same place in this table.
const std::vector<MenuCase>& BarTable() {
    static const std::vector<MenuCase> table = {
        {"File(&F)",
         {Sc(6000, "Open Project\tCtrl-O", "Open Project"),
          Sc(6001, "Save Project\tCtrl-S", "Save Project"),
          Sc(6002, "Save Project As\tShift-Ctrl-S", "Save Project As"),
          Sep(),
          Sc(6003, "Load Particle Data\tAlt-Ctrl-O", "Load Particle Data"),
          Sep(),
          Sc(6007, "Save Snapshot\tF7", "Save Snapshot"),
          Sc(6008, "Save Image Sequence\tF8", "Save Image Sequence"),
          Sub(6004, "Export(&E)", "Export",
              {Sc(6005, "Export Particle Data\tCtrl-E", "Export Particle Data"),
               Sc(6006, "Export Path to Clipboard (.pov)\tAlt-Ctrl-E",
                  "Export Path to Clipboard (.pov)")}),
          Sep(),
          Sc(6009, "Close Particle Data\tCtrl-W", "Close Particle Data"),
          Sep(),
          Sc(5006, "Quit\tQ", "Quit this application")}},
        {"Edit(&E)",
         {Sc(6011, "Undo\tCtrl-Z", "Undo"),
          Sc(6012, "Redo\tCtrl-Y", "Redo"),
          Sep(),
          Sc(6013, "Move Frame\tCtrl-G", "Move Frame"),
          Sep(),
          Check(6014, "Time Remap(&R)", "Time Remap"),
          Sep(),
          Sub(6031, "Remove Cache(&D)", "Remove Cache",
              {Sc(6032, "Snapshot\tF5", "Snapshot"),
               Sc(6033, "All Cache\tAlt-Ctrl-F5", "All Cache")}),
          Sep(),
          Sc(6015, "Scene Config\tCtrl-K", "Scene Config", "wxART_SCENE"),
          Sc(6016, "Preference\tAlt-Ctrl-P", "Preference", "wxART_PREFERENCE")}},
        {"Filter(&L)",
         {Sub(6066, "Bool(&B)", "Boolean",
              {Item(6067, "Boolean(&B)"), Item(6075, "Filtering(&T)")}),
          Sub(6068, "Object(&B)", "Object",
              {Item(6071, "Object(&O)"), Item(6073, "Text(&G)"), Item(6077, "Stick(&S)"),
               Item(6072, "Grid(&G)")}),
          Sub(6070, "World(&W)", "World",
              {Item(6069, "DataBox(&C)"), Item(6076, "CopyBox(&C)"), Item(6074, "Fog(&F)"),
               Item(6078, "BG(&F)")})}},
        {"Pov-Ray(&P)",
         {Item(6047, "Pov-Ray Rendering Configure(&R)\tCtrl-R", "PovRay", "wxART_POVRAY"),
          Sep(),
          Item(6085, "Export (Snapshot)", "Export Pov-Ray scene file"),
          Item(6086, "Export (Animation)", "Export Pov-Ray scene file"),
          Item(6087, "Render (Snapshot)", "Render scene using Pov-Ray"),
          Item(6088, "Render (Animation)", "Render scene using Pov-Ray")}},
        {"View(&V)",
         {Sc(6036, "1 panel\tAlt-1", "1 panel"),
          Sc(6037, "2 panels (vertical)\tAlt-2", "2 panels (vertical)", "wxART_SPLIT_V"),
          Sc(6038, "2 panels (horizontal)\tAlt-3", "2 panels (horizontal)", "wxART_SPLIT_H"),
          Sc(6039, "4 panelsA\tAlt-4", "4 panelsA", "wxART_SPLIT_4"),
          Sc(6040, "4 panelsB\tAlt-5", "4 panelsB", "wxART_SPLIT_4"),
          Sep(),
          Sc(6041, "Extra Panel\tAlt-0", "Extra Panel")}},
        {"Dialog(&D)",
         {Sc(6043, "View and Camera Config\tCtrl-U", "View and Camera Config", "wxART_CAMERA"),
          Sc(6044, "Light Source Editor\tCtrl-L", "Light Source Editor", "wxART_LIGHT"),
          Sc(6045, "Color Curve Editor\tCtrl-J", "Color Curve Editor", "wxART_COLOR"),
          Sc(6046, "Texture Editor\tCtrl-T", "Texture Editor", "wxART_TEXTURE"),
          Sc(6048, "Stereogram Config\tCtrl-M", "Stereogram Config", "wxART_STEREOGRAM"),
          Sc(6049, "Periodic Boundary\tCtrl-B", "Periodic Boundary", "wxART_PERIODIC")}},
        {"Help(&H)",
         {Sc(6050, "Help\tF1", "Help"),
          Sc(5014, "About\tCtrl-F1", "About"),
          Sc(6053, "About Open GL\tAlt-F1", "About Open GL"),
          Sc(6054, "About Networtk\tShift-Ctrl-F1", "About Networtk"),
          Item(6051, "Unlock (for Debug)(&U)", "Unlock (for Debug)"),
          Item(6052, "Special (for Debug)(&S)", "Special (for Debug)")}},
    };
    return table;
}

// Expected content of the pop-up that is kept apart from the bar, in the same form as a menu of
// BarTable.
const std::vector<Entry>& FilterEditTable() {
    static const std::vector<Entry> table = {Item(6080, "Up(&U)"), Item(6081, "Down(&D)"), Sep(),
                                             Item(6079, "Delete(&X)")};
    return table;
}

// Gives each test its own icon provider and main window, and fails the test if a modal dialog was
// counted as unexpected.
class FrameMainMenuGui : public ::testing::Test {
protected:
    void SetUp() override {
        // The handler list is global to the process, so the PNG handler is added only if an
        // earlier test has not already done so. wxImage takes ownership of it.
        if (!wxImage::FindHandler(wxBITMAP_TYPE_PNG)) wxImage::AddHandler(new wxPNGHandler);
        mpProvider = new MyArtProvider;
        // Must come before the window is constructed, since the menu items get their bitmaps while
        // the menus are being built.
        wxArtProvider::Push(mpProvider);
        mpFrame = new FrameMain_cls("menu test", nullptr, 0, 0, 300, 200);
        TestSupport::PumpEvents(20);
    }

    void TearDown() override {
        mpFrame->Destroy();
        // Destroy() on a top-level window is deferred to the event loop, so events are pumped
        // until the global window pointer is cleared. Otherwise the next window could be created
        // while this one still exists.
        EXPECT_TRUE(TestSupport::PumpUntil([] { return GpCMainFrameCLS.load() == nullptr; }));
        // Takes the provider off the stack and deletes it, which is why mpProvider is not deleted
        // separately.
        wxArtProvider::Delete(mpProvider);
        EXPECT_EQ(TestSupport::UnexpectedModalCount(), 0);
    }

    // Compares a menu's entries, in order, with the table (submenus too).
    void CheckEntries(wxMenu* menu, const std::vector<Entry>& expected, const std::string& where) {
        ASSERT_NE(menu, nullptr) << where;
        const wxMenuItemList& items = menu->GetMenuItems();
        // Fatal on purpose: with equal counts, expected[i] below stays in range. An ASSERT leaves
        // only this call, so the caller goes on with its next menu or entry.
        ASSERT_EQ(items.GetCount(), expected.size()) << where;
        size_t i = 0;
        for (const wxMenuItem* item : items) {
            const Entry& e = expected[i];
            // The failure text grows into a path with each level; the first entry under Remove
            // Cache starts with "Edit(&E) #7 (Remove Cache(&D)) #0".
            const std::string at = where + " #" + std::to_string(i) + " (" + e.label + ")";
            // Advanced before the separator branch, whose continue would otherwise leave i one
            // entry behind the loop.
            ++i;
            if (e.kind == Kind::Separator) {
                EXPECT_TRUE(item->IsSeparator()) << at;
                continue;
            }
            EXPECT_EQ(item->GetId(), e.id) << at;
            EXPECT_EQ(item->IsSubMenu(), e.kind == Kind::Sub) << at;
            EXPECT_EQ(item->IsCheckable(), e.kind == Kind::Check) << at;
            if (item->IsCheckable()) EXPECT_FALSE(item->IsChecked()) << at;
            if (e.shortcut) {
                // The label is the one the shortcut table builds for the command.
                EXPECT_EQ(mpFrame->GetShortcut()->GetMenuString(e.id), wxString(e.label)) << at;
            }
            EXPECT_EQ(item->GetItemLabel(), wxString(e.label)) << at;
            EXPECT_EQ(item->GetHelp(), wxString(e.help)) << at;
            if (e.art.empty()) {
                EXPECT_FALSE(item->GetBitmap().IsOk()) << at;
            } else {
                // One command's icon is requested at 16x16; for the others wxDefaultSize leaves
                // the size to the provider. The request has to match the menu's own, because the
                // sizes are compared below.
                const wxSize size = e.id == ID_OPEN_POVRAY ? wxSize(16, 16) : wxDefaultSize;
                const wxBitmap icon = wxArtProvider::GetBitmap(e.art, wxART_OTHER, size);
                ASSERT_TRUE(icon.IsOk()) << at;
                ASSERT_TRUE(item->GetBitmap().IsOk()) << at;
                // Only the dimensions are compared, so a different picture of the same size would
                // pass.
                EXPECT_EQ(item->GetBitmap().GetSize(), icon.GetSize()) << at;
            }
            if (e.kind == Kind::Sub) CheckEntries(item->GetSubMenu(), e.sub, at);
        }
    }

    MyArtProvider* mpProvider = nullptr;
    FrameMain_cls* mpFrame = nullptr;
};

TEST_F(FrameMainMenuGui, BarHasTheSevenMenusInOrder) {
    wxMenuBar* bar = mpFrame->GetMenuBar();
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(bar, mpFrame->mpMenuBar);
    const std::vector<wxMenu*> menus = {mpFrame->mpMenuFile,   mpFrame->mpMenuEdit,
                                        mpFrame->mpMenuFilter, mpFrame->mpMenuPovRay,
                                        mpFrame->mpMenuView,   mpFrame->mpMenuDialog,
                                        mpFrame->mpMenuHelp};
    const auto& table = BarTable();
    // Stops the test on a different count, which keeps menus[i] valid in the loop: the table and
    // the list of members both have seven elements.
    ASSERT_EQ(bar->GetMenuCount(), table.size());
    for (size_t i = 0; i < table.size(); ++i) {
        // Compares pointers, so each member must be the very menu in the bar and not an equal
        // copy.
        EXPECT_EQ(bar->GetMenu(i), menus[i]) << table[i].title;
        EXPECT_EQ(bar->GetMenuLabel(i), wxString(table[i].title)) << i;
    }
}

TEST_F(FrameMainMenuGui, EveryEntryOfTheBar) {
    const auto& table = BarTable();
    wxMenuBar* bar = mpFrame->GetMenuBar();
    ASSERT_NE(bar, nullptr);
    ASSERT_EQ(bar->GetMenuCount(), table.size());
    for (size_t i = 0; i < table.size(); ++i) CheckEntries(bar->GetMenu(i), table[i].entries, table[i].title);
}

// The same wxMenu object serves as submenu and as the member used for the pop-up, so a change made
// through one is seen in the other.
TEST_F(FrameMainMenuGui, FilterSubmenusAreTheFilterTypePopups) {
    wxMenu* filter = mpFrame->mpMenuFilter;
    ASSERT_NE(filter, nullptr);
    struct Case {
        int id;
        wxMenu* popup;
    };
    const std::vector<Case> cases = {{6066, mpFrame->mpMenuFilterBool},
                                     {6068, mpFrame->mpMenuFilterObject},
                                     {6070, mpFrame->mpMenuFilterWorld}};
    for (const Case& c : cases) {
        ASSERT_NE(c.popup, nullptr) << c.id;
        wxMenuItem* item = filter->FindItem(c.id);
        ASSERT_NE(item, nullptr) << c.id;
        EXPECT_EQ(item->GetSubMenu(), c.popup) << c.id;
    }
}

TEST_F(FrameMainMenuGui, FilterEditPopupIsNotInTheBar) {
    wxMenu* edit = mpFrame->mpMenuFilterEdit;
    CheckEntries(edit, FilterEditTable(), "filter edit");
    // Repeated here because the null check inside CheckEntries ends only that function, and edit
    // is dereferenced next.
    ASSERT_NE(edit, nullptr);
    EXPECT_EQ(edit->GetMenuBar(), nullptr);
    // wxMenuBar::FindItem also searches submenus, so a null result means the id is nowhere in the
    // bar.
    for (int id : {6079, 6080, 6081}) EXPECT_EQ(mpFrame->GetMenuBar()->FindItem(id), nullptr) << id;
}

TEST_F(FrameMainMenuGui, FullScreenIdsHaveNoMenuEntry) {
    // These commands are expected to be reachable by other means than the bar, so adding an entry
    // for either id breaks this test.
    for (int id : {ID_FULL_SCREEN, ID_FULL_SCREEN_OFF})
        EXPECT_EQ(mpFrame->GetMenuBar()->FindItem(id), nullptr) << id;
}

TEST_F(FrameMainMenuGui, LayoutsFourAAndFourBShowTheSameIcon) {
    const wxBitmap a = mpFrame->GetMenuBar()->FindItem(6039)->GetBitmap();
    const wxBitmap b = mpFrame->GetMenuBar()->FindItem(6040)->GetBitmap();
    ASSERT_TRUE(a.IsOk());
    ASSERT_TRUE(b.IsOk());
    const wxImage ia = a.ConvertToImage(), ib = b.ConvertToImage();
    // Has to be fatal: the byte count below is taken from the first image and is used to read both
    // buffers.
    ASSERT_EQ(ia.GetSize(), ib.GetSize());
    // wxImage keeps three bytes of RGB per pixel, so a 16x16 icon gives 768 bytes. Alpha is stored
    // separately and is not compared.
    const size_t bytes = static_cast<size_t>(ia.GetWidth()) * ia.GetHeight() * 3;
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(ia.GetData()), bytes),
              std::string(reinterpret_cast<const char*>(ib.GetData()), bytes));
}

// Without the program's icon provider the entries are still all there, just
// without pictures (the other tests' windows are built that way).
TEST(FrameMainMenuPlainGui, WorksWithoutIconsAndWithoutController) {
    auto* frame = new FrameMain_cls("menu test", nullptr, 0, 0, 300, 200);
    ASSERT_NE(frame->GetMenuBar(), nullptr);
    EXPECT_EQ(frame->GetMenuBar()->GetMenuCount(), 7u);
    wxMenuItem* pov = frame->GetMenuBar()->FindItem(ID_OPEN_POVRAY);
    ASSERT_NE(pov, nullptr);
    // The entry must exist, as asserted above, and merely lack a valid bitmap.
    EXPECT_FALSE(pov->GetBitmap().IsOk());
    frame->Destroy();
    EXPECT_TRUE(TestSupport::PumpUntil([] { return GpCMainFrameCLS.load() == nullptr; }));
}

// A catalog held in memory, in the binary message-catalog layout.
std::string MakeCatalog(const std::vector<std::pair<std::string, std::string>>& pairs) {
    // The entry with the empty key comes first; its text is the catalog header, which tells the
    // reader that the strings are UTF-8.
    std::vector<std::pair<std::string, std::string>> all = {
        {"", "Content-Type: text/plain; charset=UTF-8\n"}};
    all.insert(all.end(), pairs.begin(), pairs.end());
    const uint32_t n = static_cast<uint32_t>(all.size());
    // The header is seven 32-bit words, 28 bytes, followed by two tables of 8 bytes per string.
    // With eight pairs plus the header entry n is 9, so the tables start at 28 and 100 and the
    // strings at 172.
    const uint32_t origTable = 28, transTable = origTable + 8 * n;
    uint32_t offset = transTable + 8 * n;
    // Words are stored in the machine's own byte order, which a reader recognises from the leading
    // magic number. The hash table size is 0, so no hash table is written.
    std::vector<uint32_t> head = {0x950412deu, 0, n, origTable, transTable, 0, offset};
    std::vector<uint32_t> orig, trans;
    std::string strings;
    for (const auto& p : all) {
        // Each table row is a length without the terminating zero, then the position from the
        // start of the file. The empty key is 0 bytes at 172, and "File(&F)", if next, is 8 bytes
        // at 173. The position must be taken before the string is appended.
        orig.push_back(static_cast<uint32_t>(p.first.size()));
        orig.push_back(offset + static_cast<uint32_t>(strings.size()));
        strings += p.first + '\0';
    }
    // Translations go into the same string block after all the keys, so their offsets continue
    // from its current size.
    for (const auto& p : all) {
        trans.push_back(static_cast<uint32_t>(p.second.size()));
        trans.push_back(offset + static_cast<uint32_t>(strings.size()));
        strings += p.second + '\0';
    }
    std::string data;
    // Joined in the order the offsets assume: header, key table, translation table, then the
    // strings.
    for (const auto* v : {&head, &orig, &trans})
        data.append(reinterpret_cast<const char*>(v->data()), v->size() * 4);
    return data + strings;
}

// Supplies one catalog from memory in place of files on disk, whatever domain or language is asked
// for.
class MemoryLoader : public wxTranslationsLoader {
public:
    explicit MemoryLoader(std::string data) : mData(std::move(data)) {}
    wxMsgCatalog* LoadCatalog(const wxString& domain, const wxString&) override {
        // The buffer only refers to mData, which therefore has to stay alive and unchanged while
        // the data is being used.
        return wxMsgCatalog::CreateFromData(
            wxScopedCharBuffer::CreateNonOwned(mData.data(), mData.size()), domain);
    }
    wxArrayString GetAvailableTranslations(const wxString&) const override {
        wxArrayString langs;
        // AddCatalog picks its language from this list, so it has to contain the one given to
        // SetLanguage.
        langs.Add("de");
        return langs;
    }

private:
    std::string mData;
};

// With a catalog that translates every title, "Pov-Ray(&P)" keeps its text
// and the mnemonic formats are applied to the translated words.
TEST(FrameMainMenuTranslatedGui, TitlesAndFormatsWithACatalog) {
    // wxTranslations::Set deletes the object it replaces, so the test does not run over
    // translations that are already installed.
    if (wxTranslations::Get() != nullptr) GTEST_SKIP() << "translations already in use";
    auto* translations = new wxTranslations;
    // The wxTranslations object takes ownership of the loader.
    translations->SetLoader(new MemoryLoader(MakeCatalog({{"File(&F)", "Datei(&D)"},
                                                          {"Edit(&E)", "Bearbeiten(&B)"},
                                                          {"Pov-Ray(&P)", "WRONG"},
                                                          {"Export", "Exportieren"},
                                                          {"Pov-Ray Rendering Configure", "Konfig"},
                                                          {"Render", "Rechnen"},
                                                          {"Snapshot", "Bild"},
                                                          {"Open Project", "Projekt oeffnen"}})));
    translations->SetLanguage("de");
    wxTranslations::Set(translations);
    ASSERT_TRUE(translations->AddCatalog("kestrune"));
    // Confirms that lookups work before the window is built; otherwise the label checks below
    // would fail for a reason that has nothing to do with the menus.
    ASSERT_EQ(wxGetTranslation("Export"), "Exportieren");

    auto* frame = new FrameMain_cls("menu test", nullptr, 0, 0, 300, 200);
    wxMenuBar* bar = frame->GetMenuBar();
    // The labels were fixed when the menus were built, so the catalog can go now. This also
    // deletes the translations object and its loader, leaving later tests untranslated.
    wxTranslations::Set(nullptr);
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(bar->GetMenuLabel(0), "Datei(&D)");
    EXPECT_EQ(bar->GetMenuLabel(1), "Bearbeiten(&B)");
    // "WRONG" would appear here if this title were looked up in the catalog.
    EXPECT_EQ(bar->GetMenuLabel(3), "Pov-Ray(&P)");
    EXPECT_EQ(bar->FindItem(6004)->GetItemLabel(), "Exportieren(&E)");
    EXPECT_EQ(bar->FindItem(6004)->GetHelp(), "Exportieren");
    // Only the words are looked up; the mnemonic and the accelerator are added afterwards, so the
    // key "Pov-Ray Rendering Configure" needs neither.
    EXPECT_EQ(bar->FindItem(6047)->GetItemLabel(), "Konfig(&R)\tCtrl-R");
    // Two separate lookups, "Render" and "Snapshot", are put together in one label.
    EXPECT_EQ(bar->FindItem(6087)->GetItemLabel(), "Rechnen (Bild)");
    // An entry from the shortcut table: its name is translated and the key text after the tab is
    // kept.
    EXPECT_EQ(bar->FindItem(6000)->GetItemLabel(), "Projekt oeffnen\tCtrl-O");
    frame->Destroy();
    EXPECT_TRUE(TestSupport::PumpUntil([] { return GpCMainFrameCLS.load() == nullptr; }));
}

}  // namespace
