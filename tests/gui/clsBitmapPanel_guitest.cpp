// Bitmap panel: status cycling and click notices, the icon shown in art-id
// and bitmap mode (enabled, disabled, margins), the aspect lock, bitmap
// ownership and key forwarding. Mouse and key events are fed to the panel's
// own handler here; the real-mouse tests live in clsBitmapPanel_uitest.cpp.
#include <gtest/gtest.h>

#include <wx/artprov.h>
#include <wx/dcmemory.h>
#include <wx/frame.h>
#include <wx/imagpng.h>
#include <wx/panel.h>
#include <wx/sizer.h>

#include <cstring>
#include <functional>
#include <map>
#include <vector>

#include "gui/clsBitmapPanel.h"
#include "gui/myArtProv.h"
#include "gui/ScreenGrab.h"
#include "support/TestSupport.h"

namespace {

// Answers the art ids "A", "B" and "OFF" with a bitmap of one colour of
// exactly the size asked for, and notes every request.
class FakeArtProvider : public wxArtProvider {
public:
    // One lookup that reached CreateBitmap. The values are copies, so a test can inspect them
    // after the paint that caused the lookup is over.
    struct Request {
        wxString id;
        wxString client;
        wxSize size;
    };
    std::vector<Request> mRequests;

    // An id that is not in the table gives wxNullColour, whose IsOk() is false. CreateBitmap uses
    // that to tell the ids it serves from all others.
    static wxColour ColourOf(const wxString& id) {
        static const std::map<wxString, wxColour> colours = {
            {"A", wxColour(255, 0, 0)}, {"B", wxColour(0, 255, 0)}, {"OFF", wxColour(0, 0, 255)}};
        auto found = colours.find(id);
        return found == colours.end() ? wxNullColour : found->second;
    }

protected:
    // The result decides who serves an icon: wxArtProvider asks the pushed providers in turn and
    // takes the first valid bitmap. It also caches what it got by id, client and size, so a
    // repeated lookup may be answered without coming here. Tests should therefore not expect one
    // entry in mRequests per paint.
    wxBitmap CreateBitmap(const wxArtID& id, const wxArtClient& client,
                          const wxSize& size) override {
        const wxColour colour = ColourOf(id);
        // An unknown id, the empty one included, is turned down before it is recorded. mRequests
        // thus holds only requests for "A", "B" and "OFF", and the lookup can go on to the next
        // provider.
        if (!colour.IsOk()) return wxNullBitmap;
        mRequests.push_back({id, client, size});
        // wxDefaultSize is (-1, -1), from which no image can be made, so a caller that names no
        // size gets 16 x 16. The request recorded above keeps the size as it was asked.
        const wxSize made = size == wxDefaultSize ? wxSize(16, 16) : size;
        wxImage image(made);
        image.SetRGB(wxRect(made), colour.Red(), colour.Green(), colour.Blue());
        return wxBitmap(image);
    }
};

// A bitmap that counts its deletions.
class CountedBitmap : public wxBitmap {
public:
    // The counter is written when the bitmap dies, so the int must outlive the object. In a test
    // it has to be declared before any CountedBitmap on the stack.
    CountedBitmap(int* deletions, const wxColour& colour) : wxBitmap(Solid(colour)), mpDeletions(deletions) {}
    // wxBitmap inherits a virtual destructor from wxObject, so deleting through a plain wxBitmap
    // pointer is counted too. Copies made as plain wxBitmap share the pixels but do not touch the
    // counter.
    ~CountedBitmap() override { ++*mpDeletions; }
    static wxImage Solid(const wxColour& colour) {
        wxImage image(8, 8);
        image.SetRGB(wxRect(0, 0, 8, 8), colour.Red(), colour.Green(), colour.Blue());
        return image;
    }

private:
    int* mpDeletions;
};

// Only the type and the id are kept, because the event object itself is gone once its handler has
// returned.
struct Notice {
    wxEventType type;
    int id;
};

// The frame is not shown here. Events go straight into the panel's handler and painting goes into
// a memory bitmap, so neither the pointer, the focus nor the window manager has a part in the
// results.
class BitmapPanelTest : public ::testing::Test {
protected:
    // The art provider is pushed before the panel exists, so the panel's lookups find it from the
    // start. Push puts it ahead of the toolkit's own providers. The 24 x 24 panel size is what the
    // coordinates and margins in the tests are worked out from.
    void SetUp() override {
        mpArt = new FakeArtProvider;
        wxArtProvider::Push(mpArt);
        mpFrame = new wxFrame(nullptr, wxID_ANY, "bitmap panel");
        mpParent = new wxPanel(mpFrame, wxID_ANY);
        mpPanel = new BitmapPanel_cls(mpParent, wxID_ANY, wxPoint(0, 0), wxSize(24, 24));
        Record(mpParent, mParentNotices);
    }
    // Destroy() only schedules the deletion of a top-level window, and the pumped events carry it
    // out. The provider goes last, when the windows that ask it for icons are gone; Delete() both
    // takes it off the provider stack and frees it.
    void TearDown() override {
        mpFrame->Destroy();
        TestSupport::PumpEvents(10);
        wxArtProvider::Delete(mpArt);
    }

    // The handlers hold a reference to the vector, so it must live as long as the window can still
    // receive events. Mouse and key-down events do not travel up to a parent by themselves in
    // wxWidgets, so what is recorded on the parent was sent there on purpose.
    void Record(wxWindow* window, std::vector<Notice>& into) {
        window->Bind(wxEVT_LEFT_UP, [&into](wxMouseEvent& e) { into.push_back({e.GetEventType(), e.GetId()}); });
        window->Bind(wxEVT_KEY_DOWN, [&into](wxKeyEvent& e) { into.push_back({e.GetEventType(), e.GetId()}); });
    }

    // ProcessEvent runs the handlers before it returns, so GetStatus() can be checked right
    // afterwards. The default point (5, 5) lies inside the 24 x 24 panel. No range check is made,
    // which lets the tests give positions outside it.
    void Mouse(wxEventType type, int x = 5, int y = 5) {
        wxMouseEvent event(type);
        event.SetPosition(wxPoint(x, y));
        event.SetId(mpPanel->GetId());
        event.SetEventObject(mpPanel);
        // A real press event reports the button as held down, while a release or leave event built
        // here leaves that state off.
        if (type == wxEVT_LEFT_DOWN || type == wxEVT_LEFT_DCLICK) event.SetLeftDown(true);
        mpPanel->GetEventHandler()->ProcessEvent(event);
    }
    // Press and release at the same inside point, which is the plain sequence that counts as one
    // click.
    void Click() {
        Mouse(wxEVT_LEFT_DOWN);
        Mouse(wxEVT_LEFT_UP);
    }

    // What the panel paints, over a white background.
    wxImage Painted() {
        const wxSize size = mpPanel->GetClientSize();
        wxBitmap bitmap(size.GetWidth(), size.GetHeight(), 24);
        {
            // The inner scope ends the DC's life before the conversion. While a bitmap is still
            // selected into a wxMemoryDC its pixels must not be read by other means.
            wxMemoryDC dc(bitmap);
            dc.SetBackground(*wxWHITE_BRUSH);
            dc.Clear();
            mpPanel->UpdateDisplay(dc);
        }
        return bitmap.ConvertToImage();
    }
    static wxColour At(const wxImage& image, int x, int y) {
        return wxColour(image.GetRed(x, y), image.GetGreen(x, y), image.GetBlue(x, y));
    }
    // The colour of the icon's centre; white when nothing is drawn.
    wxColour Shown() {
        // For the 24 x 24 panel this samples (12, 12). The point lies inside the icon in the tests
        // that expect a colour, also with margins of 8, where an 8 x 8 bitmap covers 8 to 15 in
        // both directions.
        const wxImage image = Painted();
        return At(image, image.GetWidth() / 2, image.GetHeight() / 2);
    }

    // The notices are queued, so the event loop has to run before they can be counted. The result
    // is the total since SetUp, not the number since the last call: two clicks with a call after
    // each give 1 and then 2.
    size_t Notices() {
        TestSupport::PumpEvents(30);
        return mParentNotices.size();
    }

    FakeArtProvider* mpArt = nullptr;
    wxFrame* mpFrame = nullptr;
    wxPanel* mpParent = nullptr;
    BitmapPanel_cls* mpPanel = nullptr;
    std::vector<Notice> mParentNotices;
};

// Pure colours survive the trip through a 24-bit bitmap unchanged, so the tests can compare for
// equality.
const wxColour kRed(255, 0, 0), kGreen(0, 255, 0), kBlue(0, 0, 255), kWhite(255, 255, 255);

TEST_F(BitmapPanelTest, ClicksCycleTwoIconsAndNotifyOncePerClick) {
    mpPanel->AddBitmapStr("A");
    mpPanel->AddBitmapStr("B");
    EXPECT_EQ(mpPanel->GetStatus(), 0u);
    EXPECT_EQ(Shown(), kRed);

    Click();
    EXPECT_EQ(mpPanel->GetStatus(), 1u);
    EXPECT_TRUE(mParentNotices.empty()) << "the notice is queued, not delivered inside the click";
    ASSERT_EQ(Notices(), 1u);
    EXPECT_EQ(mParentNotices[0].type, wxEVT_LEFT_UP);
    EXPECT_EQ(mParentNotices[0].id, mpPanel->GetId());
    EXPECT_EQ(Shown(), kGreen);

    // The second click steps past the last of the two icons, so the status wraps from 1 to 0. The
    // expected 2 is the running total of notices.
    Click();
    EXPECT_EQ(mpPanel->GetStatus(), 0u);
    EXPECT_EQ(Notices(), 2u);
    EXPECT_EQ(Shown(), kRed);
}

// With a target set, the notice goes there instead of to the parent, not in addition. It still
// carries the panel's id, by which a receiver can tell which panel was clicked.
TEST_F(BitmapPanelTest, NoticeGoesToTheTargetWhenOneIsSet) {
    std::vector<Notice> targetNotices;
    // The target is a child of the frame but lives on the stack. Its destructor takes it out of
    // the frame's child list when the test ends, before TearDown destroys the frame, so it is not
    // deleted twice. The vector is declared first and so outlives it.
    wxPanel target(mpFrame, wxID_ANY);
    Record(&target, targetNotices);
    mpPanel->AddBitmapStr("A");
    mpPanel->SetMouseEventTarget(&target);
    Click();
    EXPECT_EQ(Notices(), 0u);
    ASSERT_EQ(targetNotices.size(), 1u);
    EXPECT_EQ(targetNotices[0].id, mpPanel->GetId());
}

// Leaving cancels the press. Both later events use x = 30, beyond the width of 24.
TEST_F(BitmapPanelTest, PressThenLeaveThenReleaseIsNoClick) {
    mpPanel->AddBitmapStr("A");
    mpPanel->AddBitmapStr("B");
    Mouse(wxEVT_LEFT_DOWN);
    Mouse(wxEVT_LEAVE_WINDOW, 30, 5);
    Mouse(wxEVT_LEFT_UP, 30, 5);
    EXPECT_EQ(mpPanel->GetStatus(), 0u);
    EXPECT_EQ(Notices(), 0u);
}

TEST_F(BitmapPanelTest, ReleaseOutsideWithoutLeaveIsNoClick) {
    // The pointer grab may keep the leave notice from arriving: the release
    // position alone decides then.
    mpPanel->AddBitmapStr("A");
    mpPanel->AddBitmapStr("B");
    Mouse(wxEVT_LEFT_DOWN);
    // x = 40 is outside the 24 pixel width, and no leave event came before it, so only the
    // position can reject this release.
    Mouse(wxEVT_LEFT_UP, 40, 5);
    EXPECT_EQ(mpPanel->GetStatus(), 0u);
    EXPECT_EQ(Notices(), 0u);
    Click();  // the pressed flag was cleared; a proper click counts again
    EXPECT_EQ(mpPanel->GetStatus(), 1u);
}

// A release whose press happened elsewhere, for instance when the button is dragged in from
// another window, must not count.
TEST_F(BitmapPanelTest, ReleaseWithoutPressIsNoClick) {
    mpPanel->AddBitmapStr("A");
    mpPanel->AddBitmapStr("B");
    Mouse(wxEVT_LEFT_UP);
    EXPECT_EQ(mpPanel->GetStatus(), 0u);
    EXPECT_EQ(Notices(), 0u);
}

// The second press is reported as a normal press and then as a double-click, with one release
// after both. The first pair gives status 1 and the double-click gives 2, so the last release must
// add nothing. With four icons an extra step would show as 3 instead of wrapping round to a value
// that looks right.
TEST_F(BitmapPanelTest, DoubleClickSequenceAdvancesTwoSteps) {
    for (const char* id : {"A", "B", "A", "B"}) mpPanel->AddBitmapStr(id);
    Mouse(wxEVT_LEFT_DOWN);
    Mouse(wxEVT_LEFT_UP);
    Mouse(wxEVT_LEFT_DOWN);
    Mouse(wxEVT_LEFT_DCLICK);
    Mouse(wxEVT_LEFT_UP);
    EXPECT_EQ(mpPanel->GetStatus(), 2u);
    EXPECT_EQ(Notices(), 2u);
}

// The double-click event counts at once, with no release needed.
TEST_F(BitmapPanelTest, DoubleClickAloneAdvances) {
    mpPanel->AddBitmapStr("A");
    mpPanel->AddBitmapStr("B");
    Mouse(wxEVT_LEFT_DCLICK);
    EXPECT_EQ(mpPanel->GetStatus(), 1u);
    EXPECT_EQ(Notices(), 1u);
}

TEST_F(BitmapPanelTest, StatusOutsideTheListShowsNothingUntilAClickWraps) {
    mpPanel->AddBitmapStr("A");
    mpPanel->AddBitmapStr("B");
    // SetStatus keeps the 5 although there are only two icons. Painting must cope with that index,
    // and the next step lands beyond the list too, so the click brings the status back to 0.
    mpPanel->SetStatus(5);
    EXPECT_EQ(Shown(), kWhite);
    Click();
    EXPECT_EQ(mpPanel->GetStatus(), 0u);
    EXPECT_EQ(Shown(), kRed);
}

TEST_F(BitmapPanelTest, EmptyArtIdShowsNothing) {
    mpPanel->AddBitmapStr("");
    EXPECT_EQ(Shown(), kWhite);
}

// One row of the table below: the panel's state before painting and the colour expected at its
// centre.
struct DisabledCase {
    const char* name;
    bool enabled;
    const char* disabledArtId;  // null: none set
    unsigned int status;
    wxColour expected;
};

class BitmapPanelDisabledTest : public BitmapPanelTest,
                                public ::testing::WithParamInterface<DisabledCase> {};

TEST_P(BitmapPanelDisabledTest, ShowsTheRightIcon) {
    const DisabledCase& c = GetParam();
    mpPanel->AddBitmapStr("A");
    mpPanel->AddBitmapStr("B");
    // SetBitmapStrDisable is left out altogether for a null id, so that case covers a panel that
    // was never given a disabled icon.
    if (c.disabledArtId) mpPanel->SetBitmapStrDisable(c.disabledArtId);
    mpPanel->SetStatus(c.status);
    mpPanel->Enable(c.enabled);
    EXPECT_EQ(Shown(), c.expected);
}

// Status 7 lies outside the two icons, yet a disabled panel still shows its disabled icon, so that
// choice must come before the status is used as an index. The last argument turns each row's name
// into the test's name, which must be unique and hold only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    ArtIdMode, BitmapPanelDisabledTest,
    ::testing::Values(DisabledCase{"EnabledIgnoresDisabledId", true, "OFF", 1, kGreen},
                      DisabledCase{"DisabledShowsDisabledIdAtStatus0", false, "OFF", 0, kBlue},
                      DisabledCase{"DisabledShowsDisabledIdAtStatus1", false, "OFF", 1, kBlue},
                      DisabledCase{"DisabledShowsDisabledIdAtInvalidStatus", false, "OFF", 7, kBlue},
                      DisabledCase{"DisabledWithoutIdShowsStatusIcon", false, nullptr, 1, kGreen}),
    [](const ::testing::TestParamInfo<DisabledCase>& info) { return std::string(info.param.name); });

TEST_F(BitmapPanelTest, IconIsAskedAtClientSizeLessMarginsAndDrawnAtTheMargins) {
    mpPanel->SetClientSize(24, 24);
    mpPanel->AddBitmapStr("A");
    mpPanel->SetBoarder(2, 3);
    // The margins are taken off on both sides: 24 - 2 * 2 = 20 wide and 24 - 2 * 3 = 18 high.
    EXPECT_EQ(mpPanel->GetIconRequestSize(), wxSize(20, 18));
    const wxImage image = Painted();
    ASSERT_FALSE(mpArt->mRequests.empty());
    EXPECT_EQ(mpArt->mRequests.back().id, "A");
    EXPECT_EQ(mpArt->mRequests.back().client, "wxART_OTHER_C");
    EXPECT_EQ(mpArt->mRequests.back().size, wxSize(20, 18));
    // The red icon covers exactly [2, 22) x [3, 21).
    EXPECT_EQ(At(image, 2, 3), kRed);
    // The last pixel inside the icon: 2 + 20 - 1 = 21 across and 3 + 18 - 1 = 20 down. The four
    // checks after it lie one pixel outside the left, top, right and bottom edges.
    EXPECT_EQ(At(image, 21, 20), kRed);
    EXPECT_EQ(At(image, 1, 3), kWhite);
    EXPECT_EQ(At(image, 2, 2), kWhite);
    EXPECT_EQ(At(image, 22, 20), kWhite);
    EXPECT_EQ(At(image, 21, 21), kWhite);
}

TEST_F(BitmapPanelTest, ClientNoLargerThanTheMarginsDrawsNothing) {
    mpPanel->AddBitmapStr("A");
    // The width left is 24 - 2 * 12 = 0, while the height left is 20. One empty dimension is
    // enough to stop the drawing, and no icon of zero width may be asked for either.
    mpPanel->SetBoarder(12, 2);
    EXPECT_EQ(Shown(), kWhite);
    EXPECT_TRUE(mpArt->mRequests.empty());
}

// With an empty list there is nothing to step through, so wrapping must not divide by the count.
// The click itself is still reported.
TEST_F(BitmapPanelTest, PanelWithoutIconsDrawsNothingAndClicksStayAtZero) {
    EXPECT_EQ(Shown(), kWhite);
    Click();
    EXPECT_EQ(mpPanel->GetStatus(), 0u);
    EXPECT_EQ(Notices(), 1u);
}

TEST_F(BitmapPanelTest, BitmapModeCyclesBitmapsAndIgnoresArtIds) {
    mpPanel->AddBitmapStr("A");
    wxBitmap green(CountedBitmap::Solid(kGreen));
    wxBitmap blue(CountedBitmap::Solid(kBlue));
    // Passing false leaves the bitmap with the caller, which matters here because both are on the
    // stack and must not be deleted by the panel.
    mpPanel->AddBitmapP(&green, false);
    mpPanel->AddBitmapP(&blue, false);
    mpPanel->SetBoarder(8, 8);  // 8 x 8 bitmaps centred in 24 x 24
    ASSERT_TRUE(mpPanel->IsBitmapMode());
    // Only the two bitmaps count in this mode; the art id added earlier does not make it three.
    EXPECT_EQ(mpPanel->GetIconCount(), 2u);
    EXPECT_EQ(Shown(), kGreen);
    Click();
    EXPECT_EQ(Shown(), kBlue);
    Click();
    EXPECT_EQ(mpPanel->GetStatus(), 0u);
    EXPECT_TRUE(mpArt->mRequests.empty());
}

TEST_F(BitmapPanelTest, BitmapModeDisabledShowsTheDisabledBitmap) {
    wxBitmap green(CountedBitmap::Solid(kGreen));
    wxBitmap blue(CountedBitmap::Solid(kBlue));
    mpPanel->AddBitmapP(&green, false);
    mpPanel->SetBoarder(8, 8);
    // The setter returns the panel itself, so calls can be chained.
    EXPECT_EQ(mpPanel->SetBitmapPDisable(&blue, false), mpPanel);
    mpPanel->Disable();
    EXPECT_EQ(Shown(), kBlue);
    mpPanel->Enable();
    EXPECT_EQ(Shown(), kGreen);
}

// Status 0 picks the null pointer and status 1 a bitmap without data. Both keep their place in the
// list, and painting has to check for each before it draws.
TEST_F(BitmapPanelTest, BitmapModeNullOrInvalidBitmapShowsNothing) {
    wxBitmap invalid;
    mpPanel->AddBitmapP(nullptr, false);
    mpPanel->AddBitmapP(&invalid, false);
    EXPECT_EQ(Shown(), kWhite);
    mpPanel->SetStatus(1);
    EXPECT_EQ(Shown(), kWhite);
}

TEST_F(BitmapPanelTest, OwnedBitmapsAreDeletedWithThePanel) {
    int deletions = 0;
    CountedBitmap kept(&deletions, kRed);
    mpPanel->AddBitmapP(new CountedBitmap(&deletions, kGreen), true);
    mpPanel->AddBitmapP(&kept, false);
    mpPanel->SetBitmapPDisable(new CountedBitmap(&deletions, kBlue), true);
    // Replacing an owned disabled bitmap deletes it.
    mpPanel->SetBitmapPDisable(new CountedBitmap(&deletions, kBlue), true);
    // Only the first disabled bitmap is gone at this point; its replacement and the green one
    // still belong to the panel.
    EXPECT_EQ(deletions, 1);
    // Deleting a child window removes it from its parent, so the frame's destruction in TearDown
    // does not reach it again. mpPanel dangles from here on and must not be used.
    delete mpPanel;
    // A count of 4 would mean that the panel had also deleted the kept bitmap, which it was given
    // without ownership.
    EXPECT_EQ(deletions, 3);  // the green one and the second disabled one
}

// The orientation names the side that stays as it is; the ratio times that side gives the other
// one.
struct AspectCase {
    const char* name;
    wxSize size;
    int orientation;
    float ratio;
    wxSize fixed;  // wxDefaultSize: no change
};

class BitmapPanelAspectTest : public BitmapPanelTest,
                              public ::testing::WithParamInterface<AspectCase> {};

TEST_P(BitmapPanelAspectTest, FixesMinimumAndMaximumSize) {
    const AspectCase& c = GetParam();
    mpPanel->SetSize(c.size);
    // Taken before the call, because the case that changes nothing is compared with whatever
    // minimum the panel already had.
    const wxSize minBefore = mpPanel->GetMinSize();
    mpPanel->SetAspect(c.orientation, c.ratio);
    if (c.fixed == wxDefaultSize) {
        EXPECT_EQ(mpPanel->GetMinSize(), minBefore);
        EXPECT_EQ(mpPanel->GetMaxSize(), wxDefaultSize);
        return;
    }
    EXPECT_EQ(mpPanel->GetMinSize(), c.fixed);
    EXPECT_EQ(mpPanel->GetMaxSize(), c.fixed);

    // A sizer holds the panel at that size.
    auto* sizer = new wxBoxSizer(wxHORIZONTAL);
    // Proportion 1 and wxEXPAND ask the sizer to stretch the panel over the parent in both
    // directions. It can keep its size only if the limits set by SetAspect hold.
    sizer->Add(mpPanel, 1, wxEXPAND);
    mpParent->SetSizer(sizer);
    mpParent->SetSize(200, 200);
    mpParent->Layout();
    EXPECT_EQ(mpPanel->GetSize(), c.fixed);
}

// Worked values: vertical keeps height 20, so the width is 20 * 1.5 = 30; horizontal keeps width
// 30, so the height is 30 * 0.5 = 15. In the third case 7 * 1.5 = 10.5 is cut to 10, not rounded
// up. wxBOTH is neither of the two orientations and leaves the limits alone.
INSTANTIATE_TEST_SUITE_P(
    Orientations, BitmapPanelAspectTest,
    ::testing::Values(AspectCase{"VerticalKeepsHeight", wxSize(10, 20), wxVERTICAL, 1.5f, wxSize(30, 20)},
                      AspectCase{"HorizontalKeepsWidth", wxSize(30, 10), wxHORIZONTAL, 0.5f, wxSize(30, 15)},
                      AspectCase{"Truncates", wxSize(10, 7), wxVERTICAL, 1.5f, wxSize(10, 7)},
                      AspectCase{"OtherOrientationDoesNothing", wxSize(30, 10), wxBOTH, 2.0f, wxDefaultSize}),
    [](const ::testing::TestParamInfo<AspectCase>& info) { return std::string(info.param.name); });

// Unlike the click notice, which keeps the panel's id, a forwarded key carries the parent's. Space
// would press an ordinary button, so the unchanged status shows that here it is only passed on.
TEST_F(BitmapPanelTest, KeyDownGoesToTheParentWithTheParentsId) {
    mpPanel->AddBitmapStr("A");
    mpPanel->AddBitmapStr("B");
    wxKeyEvent key(wxEVT_KEY_DOWN);
    key.m_keyCode = WXK_SPACE;
    key.SetId(mpPanel->GetId());
    key.SetEventObject(mpPanel);
    mpPanel->GetEventHandler()->ProcessEvent(key);
    ASSERT_EQ(Notices(), 1u);
    EXPECT_EQ(mParentNotices[0].type, wxEVT_KEY_DOWN);
    EXPECT_EQ(mParentNotices[0].id, mpParent->GetId());
    EXPECT_EQ(mpPanel->GetStatus(), 0u);
}

// The program's own icon provider answers the panel's requests: a 24 x 24
// panel shows ICONS/Play.png (24 x 24) as the file holds it.
TEST(BitmapPanelWithProgramIcons, ShowsAnIconFromTheIconFolder) {
    // The path is relative, so whether the test runs depends on the working directory it is
    // started from.
    if (!wxFileExists("ICONS/Play.png")) GTEST_SKIP() << "ICONS/Play.png is not there";
    // wxImage takes ownership of the handler. The check avoids registering a second one when
    // another part of the test program has already done so.
    if (!wxImage::FindHandler(wxBITMAP_TYPE_PNG)) wxImage::AddHandler(new wxPNGHandler);
    const wxImage file("ICONS/Play.png", wxBITMAP_TYPE_PNG);
    ASSERT_TRUE(file.IsOk());
    // The file must have the panel's size, or scaling would enter the comparison below.
    ASSERT_EQ(file.GetSize(), wxSize(24, 24));

    const wxColour background(1, 2, 3);
    // Both pictures are made by this one function, so background, bitmap depth and blending of
    // transparent pixels are the same and any difference comes from what was drawn.
    auto paint = [&](const std::function<void(wxDC&)>& draw) {
        wxBitmap bitmap(24, 24, 24);
        {
            wxMemoryDC dc(bitmap);
            dc.SetBackground(wxBrush(background));
            dc.Clear();
            draw(dc);
        }
        return bitmap.ConvertToImage();
    };
    const wxImage expected = paint([&](wxDC& dc) { dc.DrawBitmap(wxBitmap(file), 0, 0, true); });

    auto* provider = new MyArtProvider;
    wxArtProvider::Push(provider);
    wxFrame frame(nullptr, wxID_ANY, "icons");
    auto* panel = new BitmapPanel_cls(&frame, wxID_ANY, wxPoint(0, 0), wxSize(24, 24));
    panel->SetClientSize(24, 24);
    panel->AddBitmapStr("wxART_PLAY");
    const wxImage shown = paint([&](wxDC& dc) { panel->UpdateDisplay(dc); });
    // The provider can go as soon as the icon has been painted, since only the finished image is
    // used from here on.
    wxArtProvider::Delete(provider);

    // wxImage holds three bytes per pixel without padding, so 24 * 24 * 3 = 1728 bytes cover the
    // whole picture.
    EXPECT_EQ(0, memcmp(shown.GetData(), expected.GetData(), 24 * 24 * 3));
    // Two empty pictures would be equal as well. Counting the pixels that differ from the unusual
    // background colour rules that out.
    int drawn = 0;
    for (int y = 0; y < 24; ++y)
        for (int x = 0; x < 24; ++x)
            if (wxColour(shown.GetRed(x, y), shown.GetGreen(x, y), shown.GetBlue(x, y)) != background) ++drawn;
    EXPECT_GT(drawn, 0);
}

}  // namespace
