// Icon selector: which cells show which icon, the selection mark and the
// count text, clicks on cells and beside them, and key forwarding. Events are
// fed to the selector's own handler here; the real-mouse tests live in
// clsIconSelector_uitest.cpp.
#include <gtest/gtest.h>

#include <wx/dcmemory.h>
#include <wx/frame.h>
#include <wx/panel.h>

#include <vector>

#include "gui/clsIconSelector.h"
#include "gui/ScreenGrab.h"
#include "support/TestSupport.h"

namespace {

// The tests compare painted pixels for exact equality, so these have to be the very colours the
// selector paints for its background, an unselected cell and the selected cell.
const wxColour kBackground(216, 216, 216), kStrip(128, 128, 128), kYellow(255, 255, 0);
const wxColour kRed(255, 0, 0), kGreen(0, 255, 0), kBlue(0, 0, 255);

// One flat colour fills the whole icon, so a single pixel read from its middle tells which icon a
// cell shows.
wxIcon SolidIcon(const wxColour& colour, int side = 16) {
    wxImage image(side, side);
    image.SetRGB(wxRect(0, 0, side, side), colour.Red(), colour.Green(), colour.Blue());
    wxIcon icon;
    icon.CopyFromBitmap(wxBitmap(image));
    return icon;
}

// Both parent handlers write this record: value is the event's int for a selection notice and the
// key code for a key press.
struct Notice {
    wxEventType type;
    int id;
    int value;
};

// The selector is 200 x 30 pixels, so its strip starts at y0 = 5.
class IconSelectorTest : public ::testing::Test {
protected:
    // A cell is 20 pixels high, so centring the strip in 30 rows gives (30 - 20) / 2 = 5, and the
    // strip covers rows 5 to 24.
    static constexpr int kY0 = 5;

    // The frame is never shown; the tests paint through Draw and send events by hand. The parent's
    // handlers record what reaches the panel and do not skip it, so the event ends there.
    void SetUp() override {
        mpFrame = new wxFrame(nullptr, wxID_ANY, "icon selector");
        mpParent = new wxPanel(mpFrame, wxID_ANY);
        mpParent->Bind(wxEVT_COMBOBOX, [this](wxCommandEvent& e) {
            mNotices.push_back({e.GetEventType(), e.GetId(), e.GetInt()});
        });
        mpParent->Bind(wxEVT_KEY_DOWN, [this](wxKeyEvent& e) {
            mNotices.push_back({e.GetEventType(), e.GetId(), e.GetKeyCode()});
        });
    }
    void TearDown() override {
        // Destroy only marks a frame for deletion, and the pumped events carry it out before the
        // next test. The panel and the selector go with the frame as its children.
        mpFrame->Destroy();
        TestSupport::PumpEvents(10);
    }

    // The vector is this method's own copy and ends with it, so the selector must take what it
    // needs from the icons inside its constructor. The count 99 is wrong on purpose: it must give
    // way to the number of icons.
    IconSelector_cls* Make(std::vector<wxIcon> icons, unsigned int selected = 0) {
        mpSelector = new IconSelector_cls(mpParent, wxID_ANY, selected, 99, &icons,
                                          wxPoint(0, 0), wxSize(200, 30));
        // The constructor's size is that of the whole window, borders included; this sets the
        // drawable area to exactly 200 x 30, on which the expected positions rest.
        mpSelector->SetClientSize(200, 30);
        return mpSelector;
    }

    // ProcessEvent runs the handler before it returns, so the selection can be checked at once.
    // The default y = 10 lies inside the strip, and x alone picks the cell.
    void Press(int x, int y = 10, wxEventType type = wxEVT_LEFT_DOWN) {
        wxMouseEvent event(type);
        event.SetPosition(wxPoint(x, y));
        event.SetEventObject(mpSelector);
        mpSelector->GetEventHandler()->ProcessEvent(event);
    }

    wxImage Painted() {
        wxBitmap bitmap(200, 30, 24);
        {
            // The bitmap stays selected into this DC until the inner block ends; it has to be
            // released before ConvertToImage reads it.
            wxMemoryDC dc(bitmap);
            mpSelector->Draw(dc);
        }
        return bitmap.ConvertToImage();
    }
    static wxColour At(const wxImage& image, int x, int y) {
        return wxColour(image.GetRed(x, y), image.GetGreen(x, y), image.GetBlue(x, y));
    }
    // Colour of a cell's frame (outside its icon) and of its icon's centre.
    static wxColour CellFrame(const wxImage& image, int cell) { return At(image, 20 * cell + 1, kY0 + 1); }
    // For cell 1 the frame point is (21, 6), just outside the icon that starts at (22, 7), and the
    // icon point is (30, 15).
    static wxColour CellIcon(const wxImage& image, int cell) { return At(image, 20 * cell + 10, kY0 + 10); }
    // Whether anything but the background is drawn in the rectangle.
    static bool AnyInk(const wxImage& image, const wxRect& rect) {
        // GetBottom and GetRight name the last row and column inside the rectangle, hence <=: a
        // width of 4 from x = 180 checks columns 180 to 183.
        for (int y = rect.GetTop(); y <= rect.GetBottom(); ++y)
            for (int x = rect.GetLeft(); x <= rect.GetRight(); ++x)
                if (At(image, x, y) != kBackground) return true;
        return false;
    }

    // Selection notices are queued, so the events are pumped before counting. A test that wants to
    // see that nothing has been delivered yet must read mNotices directly.
    size_t Notices() {
        TestSupport::PumpEvents(30);
        return mNotices.size();
    }

    wxFrame* mpFrame = nullptr;
    wxPanel* mpParent = nullptr;
    IconSelector_cls* mpSelector = nullptr;
    std::vector<Notice> mNotices;
};

TEST_F(IconSelectorTest, CellsShowTheirIconsAndTheSelectionIsYellow) {
    Make({SolidIcon(kRed), SolidIcon(kGreen), SolidIcon(kBlue)}, 1);
    EXPECT_EQ(mpSelector->GetIconCount(), 3) << "the count argument is replaced by the number of icons";
    EXPECT_EQ(mpSelector->GetValueInt(), 1);
    const wxImage image = Painted();
    EXPECT_EQ(CellIcon(image, 0), kRed);
    EXPECT_EQ(CellIcon(image, 1), kGreen);
    EXPECT_EQ(CellIcon(image, 2), kBlue);
    EXPECT_EQ(CellFrame(image, 0), kStrip);
    EXPECT_EQ(CellFrame(image, 1), kYellow);
    EXPECT_EQ(CellFrame(image, 2), kStrip);
    // The icon sits 2 pixels in from its cell's corner.
    EXPECT_EQ(At(image, 20 + 1, kY0 + 2), kYellow);
    EXPECT_EQ(At(image, 20 + 2, kY0 + 2), kGreen);
    // A 16 pixel icon that starts at offset 2 ends at offset 17, so offset 18 is the cell's frame
    // again.
    EXPECT_EQ(At(image, 20 + 17, kY0 + 17), kGreen);
    EXPECT_EQ(At(image, 20 + 18, kY0 + 18), kYellow);
    // The strip is centred vertically; above and below it the background shows.
    EXPECT_EQ(At(image, 10, kY0 - 1), kBackground);
    EXPECT_EQ(At(image, 10, kY0 + 20), kBackground);
}

// One icon is repeated in every cell. Several icons are shown only when their number equals the
// number of cells; otherwise the cells stay plain, even if there are icons to spare.
struct CellCase {
    const char* name;
    int icons;
    int cells;
    bool cellsShowIcons;
};

class IconSelectorCellTest : public IconSelectorTest, public ::testing::WithParamInterface<CellCase> {};

TEST_P(IconSelectorCellTest, IconsPerCell) {
    const CellCase& c = GetParam();
    const wxColour colours[] = {kRed, kGreen, kBlue};
    std::vector<wxIcon> icons;
    for (int i = 0; i < c.icons; ++i) icons.push_back(SolidIcon(colours[i % 3]));
    // Selection 99 lies beyond all the cells, which keeps the yellow mark out of the pixels
    // compared below.
    Make(icons, 99);
    // Make leaves one cell per icon; only this call lets the two numbers differ.
    mpSelector->SetIconCount(c.cells);
    const wxImage image = Painted();
    for (int cell = 0; cell < c.cells; ++cell) {
        const wxColour expected = !c.cellsShowIcons ? kStrip : c.icons == 1 ? kRed : colours[cell % 3];
        EXPECT_EQ(CellIcon(image, cell), expected) << "cell " << cell;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Counts, IconSelectorCellTest,
    ::testing::Values(CellCase{"OneIconFiveCells", 1, 5, true},
                      CellCase{"ThreeIconsFiveCells", 3, 5, false},
                      CellCase{"FiveIconsThreeCells", 5, 3, false},
                      CellCase{"ThreeIconsThreeCells", 3, 3, true}),
    [](const ::testing::TestParamInfo<CellCase>& info) { return std::string(info.param.name); });

TEST_F(IconSelectorTest, IconsOfAnotherSizeTakeOnePlaceEach) {
    // Each source must add exactly one image, whatever its size or validity. One that added two or
    // none would shift the icons after it to the wrong cells.
    Make({SolidIcon(kRed, 32), SolidIcon(kGreen, 8), wxIcon()});
    EXPECT_EQ(mpSelector->GetImageCount(), 3);
    const wxImage image = Painted();
    EXPECT_EQ(CellIcon(image, 0), kRed);
    EXPECT_EQ(CellIcon(image, 1), kGreen);
    EXPECT_EQ(CellIcon(image, 2), kStrip) << "an invalid icon is drawn transparent";
}

struct TextCase {
    const char* name;
    int cells;
    int selected;
    const char* text;
};

class IconSelectorTextTest : public IconSelectorTest, public ::testing::WithParamInterface<TextCase> {};

TEST_P(IconSelectorTextTest, CountText) {
    const TextCase& c = GetParam();
    Make({SolidIcon(kRed)});
    mpSelector->SetIconCount(c.cells);
    // The setter does not clamp, and the text shows the zero-based value as it is: 2 of 4 cells
    // gives "2/4", and 7 of 3 gives "7/3". As an unsigned 32-bit number -1 reads 4294967295.
    mpSelector->SetValueInt(c.selected);
    EXPECT_EQ(mpSelector->GetCountText(), c.text);
    // The text sits right of the strip (the selector is wide enough for 176 - 4).
    const wxImage image = Painted();
    // Only the presence of ink is tested, because the shapes of the digits depend on the font.
    EXPECT_TRUE(AnyInk(image, wxRect(200 - 24, 0, 24, 30)));
}

INSTANTIATE_TEST_SUITE_P(
    Texts, IconSelectorTextTest,
    ::testing::Values(TextCase{"SecondOfFour", 4, 2, "2/4"},
                      TextCase{"MinusOneIsUnsigned", 4, -1, "4294967295/4"},
                      TextCase{"SelectionBeyondCells", 3, 7, "7/3"}),
    [](const ::testing::TestParamInfo<TextCase>& info) { return std::string(info.param.name); });

TEST_F(IconSelectorTest, NoCellsDrawNoStripAndNoText) {
    Make({});
    EXPECT_EQ(mpSelector->GetIconCount(), 0);
    // The selection is still 0 here, so this also shows that no yellow mark is drawn for a cell
    // that does not exist.
    EXPECT_FALSE(AnyInk(Painted(), wxRect(0, 0, 200, 30)));
}

TEST_F(IconSelectorTest, TextStartsRightOfALongStrip) {
    // Nine cells end at 180, beyond 200 - 24: the text starts at 184.
    Make({SolidIcon(kRed)});
    mpSelector->SetIconCount(9);
    const wxImage image = Painted();
    EXPECT_FALSE(AnyInk(image, wxRect(180, 0, 4, 30)));
    EXPECT_TRUE(AnyInk(image, wxRect(184, 0, 16, 30)));
}

TEST_F(IconSelectorTest, SizeMeasuredAtTheFirstPaintStays) {
    Make({SolidIcon(kRed)});
    Painted();  // measures 200 x 30
    // Measured again, the strip would move to (60 - 20) / 2 = 20, and the icon point at y = 15
    // would show the background instead of red.
    mpSelector->SetClientSize(200, 60);
    wxBitmap bitmap(200, 60, 24);
    {
        wxMemoryDC dc(bitmap);
        mpSelector->Draw(dc);
    }
    const wxImage image = bitmap.ConvertToImage();
    EXPECT_EQ(CellIcon(image, 0), kRed) << "the strip stays at y0 = 5";
    // Row 40 lies below the 30 rows that were measured, yet the background still has to cover it.
    EXPECT_EQ(At(image, 10, 40), kBackground);
}

TEST_F(IconSelectorTest, ClickOnACellSelectsItAndNotifiesTheParent) {
    Make({SolidIcon(kRed), SolidIcon(kGreen), SolidIcon(kBlue)});
    // 45 / 20 = 2, so the press lands in the third cell.
    Press(45);
    EXPECT_EQ(mpSelector->GetValueInt(), 2);
    EXPECT_TRUE(mNotices.empty()) << "queued, not delivered inside the click";
    ASSERT_EQ(Notices(), 1u);
    EXPECT_EQ(mNotices[0].type, wxEVT_COMBOBOX);
    EXPECT_EQ(mNotices[0].id, mpSelector->GetId());
    EXPECT_EQ(CellFrame(Painted(), 2), kYellow);
}

TEST_F(IconSelectorTest, ClickOnTheSelectedCellStillNotifies) {
    Make({SolidIcon(kRed), SolidIcon(kGreen)}, 1);
    Press(25);
    // 39 is the last column of cell 1, which spans 20 to 39. The two presses must give two
    // notices, not one merged notice.
    Press(39);
    EXPECT_EQ(mpSelector->GetValueInt(), 1);
    EXPECT_EQ(Notices(), 2u);
}

struct IgnoredCase {
    const char* name;
    int x;
    wxEventType type;
};

class IconSelectorIgnoredTest : public IconSelectorTest, public ::testing::WithParamInterface<IgnoredCase> {};

TEST_P(IconSelectorIgnoredTest, ChangesNothingAndSendsNothing) {
    // Cell 1 is selected while the presses at x = 5 fall in cell 0, so an event handled by mistake
    // would change the value. x = 60 is the first column after three cells.
    Make({SolidIcon(kRed), SolidIcon(kGreen), SolidIcon(kBlue)}, 1);
    Press(GetParam().x, 10, GetParam().type);
    EXPECT_EQ(mpSelector->GetValueInt(), 1);
    EXPECT_EQ(Notices(), 0u);
}

INSTANTIATE_TEST_SUITE_P(
    Clicks, IconSelectorIgnoredTest,
    ::testing::Values(IgnoredCase{"RightOfTheLastCell", 60, wxEVT_LEFT_DOWN},
                      IgnoredCase{"OnTheText", 190, wxEVT_LEFT_DOWN},
                      IgnoredCase{"LeftRelease", 5, wxEVT_LEFT_UP},
                      IgnoredCase{"RightPress", 5, wxEVT_RIGHT_DOWN},
                      IgnoredCase{"DoubleClick", 5, wxEVT_LEFT_DCLICK}),
    [](const ::testing::TestParamInfo<IgnoredCase>& info) { return std::string(info.param.name); });

TEST_F(IconSelectorTest, CellsSetBeyondTheIconsAreClickable) {
    Make({SolidIcon(kRed)});
    mpSelector->SetIconCount(5);
    // 4 * 20 + 3 = 83 falls in the fifth cell, which exists only through SetIconCount.
    Press(4 * 20 + 3);
    EXPECT_EQ(mpSelector->GetValueInt(), 4);
    EXPECT_EQ(Notices(), 1u);
}

TEST_F(IconSelectorTest, RemakeImageListReplacesIconsAndCount) {
    Make({SolidIcon(kRed), SolidIcon(kGreen)});
    std::vector<wxIcon> blue{SolidIcon(kBlue), SolidIcon(kBlue), SolidIcon(kBlue)};
    mpSelector->RemakeImageList(&blue);
    EXPECT_EQ(mpSelector->GetIconCount(), 3);
    EXPECT_EQ(mpSelector->GetImageCount(), 3);
    const wxImage image = Painted();
    EXPECT_EQ(CellIcon(image, 0), kBlue);
    EXPECT_EQ(CellIcon(image, 2), kBlue);
    // A null list counts as an empty one and leaves no cells.
    mpSelector->RemakeImageList(nullptr);
    EXPECT_EQ(mpSelector->GetIconCount(), 0);
}

TEST_F(IconSelectorTest, KeyDownGoesToTheParentWithTheParentsId) {
    Make({SolidIcon(kRed), SolidIcon(kGreen)});
    wxKeyEvent key(wxEVT_KEY_DOWN);
    key.m_keyCode = 'K';
    // The event starts with the selector's id, and key events do not climb to the parent by
    // themselves. A record with the parent's id therefore shows that the selector passed the key
    // on.
    key.SetId(mpSelector->GetId());
    key.SetEventObject(mpSelector);
    mpSelector->GetEventHandler()->ProcessEvent(key);
    ASSERT_EQ(Notices(), 1u);
    EXPECT_EQ(mNotices[0].type, wxEVT_KEY_DOWN);
    EXPECT_EQ(mNotices[0].id, mpParent->GetId());
    EXPECT_EQ(mNotices[0].value, 'K');
    EXPECT_EQ(mpSelector->GetValueInt(), 0);
}

}  // namespace
