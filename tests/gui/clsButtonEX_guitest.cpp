// The report list's row insertion and the construction of the simple
// control subclasses; real keys and clicks are in clsButtonEX_uitest.cpp.
#include <gtest/gtest.h>

#include <wx/frame.h>

#include "gui/clsButtonEX.h"
#include "support/TestSupport.h"

namespace {

// Each test starts with four rows, r0 to r3, in a list of three columns with nothing selected. The
// style does not include wxLC_SINGLE_SEL, so several rows can be selected at once.
class ListTest : public ::testing::Test {
protected:
    void SetUp() override {
        mpFrame = new wxFrame(nullptr, wxID_ANY, "list");
        mpList = new wxListCtrlEX(mpFrame, wxID_ANY, wxDefaultPosition, wxSize(300, 200),
                                  wxLC_REPORT);
        mpList->InsertColumn(0, "a");
        mpList->InsertColumn(1, "b");
        mpList->InsertColumn(2, "c");
        // Row -1 with no selection appends, so the rows end up in the order written. The fixture
        // thus relies on the rule that the first test checks.
        for (const char* name : {"r0", "r1", "r2", "r3"}) mpList->AddListItem(-1, {name});
    }
    void TearDown() override {
        mpFrame->Destroy();
        TestSupport::PumpEvents(10);
    }
    std::vector<wxString> Column(int column) {
        std::vector<wxString> texts;
        for (long row = 0; row < mpList->GetItemCount(); ++row)
            texts.push_back(mpList->GetItemText(row, column));
        return texts;
    }
    // The second argument gives the new state and the third the bits to change. Other selected
    // rows stay selected, which the test with several rows needs.
    void Select(long row) { mpList->SetItemState(row, wxLIST_STATE_SELECTED, wxLIST_STATE_SELECTED); }

    wxFrame* mpFrame = nullptr;
    wxListCtrlEX* mpList = nullptr;
};

TEST_F(ListTest, RowMinusOneWithNothingSelectedAppends) {
    EXPECT_EQ(mpList->AddListItem(-1, {"new"}), 4);
    EXPECT_EQ(Column(0), (std::vector<wxString>{"r0", "r1", "r2", "r3", "new"}));
}

TEST_F(ListTest, RowMinusOneInsertsAtTheSelectedRowAndMovesItDown) {
    Select(2);
    EXPECT_EQ(mpList->AddListItem(-1, {"new"}), 2);
    EXPECT_EQ(Column(0), (std::vector<wxString>{"r0", "r1", "new", "r2", "r3"}));
    // The selection belongs to the row, not to the index: r2 was selected at 2 and is still
    // selected at 3.
    EXPECT_EQ(mpList->GetNextItem(-1, wxLIST_NEXT_ALL, wxLIST_STATE_SELECTED), 3);
}

// Row 3 is selected before row 1, so the result 1 shows that the position in the list counts and
// not the order of selecting.
TEST_F(ListTest, RowMinusOneTakesTheFirstOfSeveralSelectedRows) {
    Select(3);
    Select(1);
    EXPECT_EQ(mpList->AddListItem(-1, {"new"}), 1);
}

TEST_F(ListTest, ExplicitRowsAndRowsPastTheEnd) {
    struct Case {
        int row;
        long inserted;
    };
    // The cases build on each other. Starting from 4 rows, inserting at 0 and 3 gives 6; 99 is
    // past the end and appends at 6; -7 is negative but not -1 and appends at 7, which leaves 8
    // rows.
    for (const Case& c : {Case{0, 0}, Case{3, 3}, Case{99, 6}, Case{-7, 7}}) {
        EXPECT_EQ(mpList->AddListItem(c.row, {"x"}), c.inserted) << c.row;
    }
    EXPECT_EQ(mpList->GetItemCount(), 8);
}

// The fourth text has no column and is dropped without failing the insertion. The old row 1 moves
// down whole, with its own empty second column.
TEST_F(ListTest, FurtherTextsFillTheFurtherColumns) {
    const long row = mpList->AddListItem(1, {"k", "shift", "name", "beyond the columns"});
    ASSERT_EQ(row, 1);
    EXPECT_EQ(mpList->GetItemText(1, 0), "k");
    EXPECT_EQ(mpList->GetItemText(1, 1), "shift");
    EXPECT_EQ(mpList->GetItemText(1, 2), "name");
    EXPECT_EQ(mpList->GetItemText(2, 0), "r1");
    EXPECT_EQ(mpList->GetItemText(2, 1), "");
}

// Without a first text there is no row to make: -1 reports that, and the list keeps its four rows.
TEST_F(ListTest, EmptyTextsInsertNothing) {
    EXPECT_EQ(mpList->AddListItem(-1, {}), -1);
    EXPECT_EQ(mpList->GetItemCount(), 4);
}

TEST(SimpleControlsTest, ConstructWithTheToolkitsArguments) {
    auto* frame = new wxFrame(nullptr, wxID_ANY, "controls");
    auto* button = new wxButtonEX(frame, 5101, "Cancel");
    auto* bitmapButton = new wxBitmapButtonEX(frame, wxID_ANY, wxBitmap(16, 16));
    auto* check = new wxCheckBoxEX(frame, wxID_ANY, "Show");
    // The last two arguments are the style and the window name; checking the name shows that the
    // whole argument list reaches the base class.
    auto* label = new wxStaticTextEX(frame, wxID_ANY, "Label", wxDefaultPosition, wxDefaultSize,
                                     0, "staticText");
    EXPECT_EQ(button->GetId(), 5101);
    EXPECT_EQ(button->GetLabel(), "Cancel");
    EXPECT_EQ(button->GetPWindow(), button);
    EXPECT_EQ(bitmapButton->GetPWindow(), bitmapButton);
    EXPECT_EQ(check->GetPWindow(), check);
    EXPECT_EQ(check->GetKeyEventSkipTarget(), 1);
    EXPECT_EQ(label->GetLabel(), "Label");
    EXPECT_EQ(label->GetName(), "staticText");
    // The frame owns the controls, so destroying it frees them all once the events are pumped.
    frame->Destroy();
    TestSupport::PumpEvents(10);
}

}  // namespace
