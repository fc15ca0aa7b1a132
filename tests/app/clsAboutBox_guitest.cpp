// The information box: its texts, the home-page link, the OK button that
// ends the modal loop, the 50-pixel margins around the 520-pixel column, and
// the box without its link line.
#include <gtest/gtest.h>

#include <wx/button.h>
#include <wx/frame.h>
#include <wx/hyperlink.h>
#include <wx/stattext.h>

#include "app/clsAboutBox.h"
#include "support/TestSupport.h"

namespace {

// Drives an information box on a real parent frame, without running its modal loop. Each test
// builds the box on the stack, so the box is gone before TearDown destroys the frame it hangs on.
// One test reads texts, colours and the button straight after construction; the other measures
// positions while the box is shown, then hides the link and compares with what it measured before.
class AboutBox : public ::testing::Test {
protected:
    void SetUp() override { mpFrame = new wxFrame(nullptr, wxID_ANY, "parent"); }
    void TearDown() override {
        // Destroy on a top-level window only queues the deletion, so events are pumped to carry it
        // out before the next test.
        mpFrame->Destroy();
        TestSupport::PumpEvents(10);
    }
    wxFrame* mpFrame = nullptr;
};

TEST_F(AboutBox, ShowsTitleMessageLinkAndOK) {
    AboutBox_cls box(mpFrame, -1, "About Network", "01-02-03-04-05-06  : eth0 \n\n");
    EXPECT_EQ(box.GetTitle(), "About Network");
    EXPECT_EQ(box.GetParent(), mpFrame);
    EXPECT_EQ(box.GetPCMessage()->GetLabel(), "01-02-03-04-05-06  : eth0 \n\n");

    wxGenericHyperlinkCtrl* link = box.GetPCURL();
    // A fatal check, because the lines below dereference the pointer.
    ASSERT_NE(link, nullptr);
    EXPECT_EQ(link->GetLabel(), AboutBox_cls::msStrHomePage);
    EXPECT_EQ(link->GetURL(), AboutBox_cls::msStrHomePage);
    EXPECT_TRUE(link->GetNormalColour() == wxColour(255, 32, 32));
    EXPECT_TRUE(link->GetVisitedColour() == wxColour(32, 32, 255));
    EXPECT_TRUE(link->GetForegroundColour() == wxColour(255, 32, 32)) << "drawn in red";
    EXPECT_TRUE(link->IsShown());

    auto* ok = wxDynamicCast(box.FindWindow(wxID_OK), wxButton);
    ASSERT_NE(ok, nullptr);
    EXPECT_EQ(ok->GetLabel(), "OK");
    EXPECT_EQ(box.GetAffirmativeId(), wxID_OK) << "OK ends the modal loop as OK";
}

TEST_F(AboutBox, ColumnSitsBetweenTheMarginsAndHidingTheLinkShrinksTheBox) {
    AboutBox_cls box(mpFrame, -1, "About Kestrune3", "one\ntwo\n");
    box.Show();
    const wxPoint message = box.GetPCMessage()->GetPosition();
    EXPECT_EQ(message, wxPoint(50, 30));
    EXPECT_EQ(box.GetPCMessage()->GetSize().GetWidth(), 520);
    EXPECT_EQ(box.GetClientSize().GetWidth(), 50 + 520 + 50);
    wxWindow* ok = box.FindWindow(wxID_OK);
    EXPECT_GT(box.GetPCURL()->GetPosition().y, message.y);
    EXPECT_GT(ok->GetPosition().y, box.GetPCURL()->GetPosition().y);
    // Height and button position must be read before HideURL, since the checks after it are
    // relative to them.
    const int heightWithLink = box.GetClientSize().GetHeight();
    const int okYWithLink = ok->GetPosition().y;

    box.HideURL();
    EXPECT_FALSE(box.GetPCURL()->IsShown());
    EXPECT_LT(box.GetClientSize().GetHeight(), heightWithLink);
    EXPECT_LT(ok->GetPosition().y, okYWithLink);
    EXPECT_EQ(box.GetClientSize().GetWidth(), 50 + 520 + 50);
    box.Hide();
}

}  // namespace
