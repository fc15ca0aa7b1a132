// The layout list editors: the rows a layout shows for each data type, the
// insertion menus offering only what a list lacks, moving selected blocks,
// deleting, the 16-row bound, codes no table knows, and the reset to the
// defaults answered with No and Yes.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <wx/frame.h>
#include <wx/listctrl.h>
#include <wx/menu.h>

#include "app/MsgBox.h"
#include "data/ListTestSupport.h"
#include "data/clsGrammerBase.h"
#include "gui/clsButtonEX.h"
#include "support/TestSupport.h"

namespace {

using ListTest::Rows;
using ListTest::Select;
using ListTest::Selected;

// Builds a head and a body list in a real frame and fills them from one layout. The tests call the
// editor's methods directly instead of sending events, so each step that a handler would do, such
// as refreshing a list or a menu, is written out in the test.
class GrammerListTest : public ::testing::Test {
protected:
    void SetUp() override {
        mpFrame = new wxFrame(nullptr, wxID_ANY, "lists", wxPoint(10, 10), wxSize(700, 300));
        mEditor.mpListHead = new wxListCtrlEX(mpFrame, wxID_ANY, wxPoint(0, 0), wxSize(300, 180),
                                              wxLC_REPORT | wxSUNKEN_BORDER);
        mEditor.mpListBody = new wxListCtrlEX(mpFrame, wxID_ANY, wxPoint(310, 0), wxSize(300, 180),
                                              wxLC_REPORT | wxSUNKEN_BORDER);
        // Columns come before the rows: a report list shows its text in columns, and UpdateList
        // fills them.
        mEditor.SetColumn(mEditor.mpListHead);
        mEditor.SetColumn(mEditor.mpListBody);
        mEditor.SetMenu();
        mEditor.UpdateList(mEditor.mpListHead, mGrammer.mGrammerHead);
        mEditor.UpdateList(mEditor.mpListBody, mGrammer.mGrammerBody);
        mpFrame->Show();
    }
    void TearDown() override {
        // Destroying a top-level window is deferred until the event loop is idle, so events are
        // pumped to let the frame and its two lists go before the next test builds its own.
        mpFrame->Destroy();
        TestSupport::PumpEvents(20);
    }

    // GetItemLabelText leaves out mnemonics and accelerators. A separator gives an empty string,
    // which is the "" expected in the body menu.
    static std::vector<std::string> MenuLabels(wxMenu* menu) {
        std::vector<std::string> labels;
        for (wxMenuItem* item : menu->GetMenuItems()) labels.push_back(item->GetItemLabelText().ToStdString());
        return labels;
    }

    // Declared before the editor that holds its address, so it is built first and destroyed last.
    GrammerBase_cls mGrammer{"DataLoad"};
    GrammerBaseGUI_cls mEditor{&mGrammer};
    wxFrame* mpFrame = nullptr;
};

TEST_F(GrammerListTest, RowsFollowTheDataType) {
    // Cells are joined with "|": position, name, type, bytes. The first number is the row and not
    // the code: the default body 0 1 5 6 7 8 shows Radius, code 5, at row 2 and Value1, code 8, at
    // row 5.
    const std::vector<std::string> binary = {"0|x y z|float*3|12", "1|Vx Vy Vz|float*3|12",
                                             "2|Radius|float|4",   "3|ID|integer|4",
                                             "4|Type|integer[0-3]|4", "5|Value1|float|4"};
    EXPECT_EQ(Rows(mEditor.mpListBody), binary);
    EXPECT_EQ(Rows(mEditor.mpListHead), (std::vector<std::string>{"0|Time|float|4", "1|Number|integer|4"}));

    mGrammer.mDataType.mValue = GrammerBase_cls::DATA_SIMPLE_ASCII;
    // Setting mValue alone does not touch the lists. The hook refills both of them, and since text
    // has no fixed field sizes, the type and byte cells turn to "-".
    mEditor.OnHookCombobox();
    EXPECT_EQ(Rows(mEditor.mpListBody)[2], "2|Radius|-|-");
    EXPECT_EQ(Rows(mEditor.mpListHead)[1], "1|Number|-|-");

    // Dummies and codes no table knows (a hand-edited line) are grey; the
    // unknown code shows its number and takes no bytes.
    mGrammer.mDataType.mValue = GrammerBase_cls::DATA_SIMPLE_BINARY;
    // Code 3 is three dummy floats, 12 bytes. The layout does not tell the list about the change,
    // hence the UpdateList after it.
    mGrammer.SetBodyGrammer({0, 3, 12});
    mEditor.UpdateList(mEditor.mpListBody, mGrammer.mGrammerBody);
    EXPECT_EQ(Rows(mEditor.mpListBody),
              (std::vector<std::string>{"0|x y z|float*3|12", "1|Dummy*3|float*3|12", "2|(12)|-|0"}));
    EXPECT_EQ(mEditor.mpListBody->GetItemTextColour(0), *wxBLACK);
    EXPECT_EQ(mEditor.mpListBody->GetItemTextColour(1), *wxLIGHT_GREY);
    EXPECT_EQ(mEditor.mpListBody->GetItemTextColour(2), *wxLIGHT_GREY);
}

TEST_F(GrammerListTest, InsertionMenusOfferWhatTheListLacks) {
    // Positions and ID are in the list and drop out of the menu. Code 2 is a dummy and stays on
    // offer, because dummies may repeat.
    mGrammer.SetBodyGrammer({0, 6, 2});
    mEditor.UpdateList(mEditor.mpListBody, mGrammer.mGrammerBody);
    mEditor.UpdateMenuBody();
    EXPECT_EQ(MenuLabels(mEditor.mpMenuInsertBody),
              (std::vector<std::string>{"VxVyVz", "Raius", "Type", "Value1", "Dummy", "Dummy*3", "Dummy*10"}));
    mEditor.UpdateMenuHead();
    EXPECT_EQ(MenuLabels(mEditor.mpMenuInsertHead), (std::vector<std::string>{"Dummy", "Dummy*3", "Dummy*10"}));
    // The row is removed from the control only, while mGrammer still holds Time. Time being
    // offered again shows that the menu is built from the rows on screen and not from the stored
    // layout.
    mEditor.mpListHead->DeleteItem(0);
    mEditor.UpdateMenuHead();
    EXPECT_EQ(MenuLabels(mEditor.mpMenuInsertHead),
              (std::vector<std::string>{"Time", "Dummy", "Dummy*3", "Dummy*10"}));
    // The pop-up menus around them.
    EXPECT_EQ(MenuLabels(mEditor.mpMenuBody),
              (std::vector<std::string>{"Swap up", "Swap down", "", "Delete item", "InsertItem"}));
    // Both menus carry the same kind of commands, so the IDs are what tells the head's from the
    // body's.
    EXPECT_EQ(mEditor.mpMenuHead->FindItemByPosition(0)->GetId(), GrammerBaseGUI_cls::ID_SWAP_UP_HEAD);
    EXPECT_EQ(mEditor.mpMenuBody->FindItemByPosition(1)->GetId(), GrammerBaseGUI_cls::ID_SWAP_DOWN_BODY);
}

TEST_F(GrammerListTest, SelectedBlocksMoveAsAWhole) {
    wxListCtrlEX* body = mEditor.mpListBody;
    mGrammer.SetBodyGrammer({0, 1, 5, 6, 7});
    mEditor.UpdateList(body, mGrammer.mGrammerBody);
    // Rows 2 and 3 hold codes 5 and 6. A last argument of -1 moves up: 0 1 5 6 7 becomes 0 5 6 1
    // 7, then 5 6 0 1 7.
    Select(body, {2, 3});
    mEditor.SwapList(body, 1, -1);
    mEditor.SwapList(body, 1, -1);
    EXPECT_EQ(GrammerBaseGUI_cls::GetVGrammer(body), (std::vector<int>{5, 6, 0, 1, 7}));
    // The selection travels with the rows, which is why the second call moved the same block.
    EXPECT_EQ(Selected(body), (std::vector<long>{0, 1}));
    // At the edge the two selected rows swap with each other.
    mEditor.SwapList(body, 1, -1);
    // Row 0 has nowhere to go, but row 1 still moves up past it, so 5 6 becomes 6 5. The first
    // column is renumbered by SwapList itself.
    EXPECT_EQ(GrammerBaseGUI_cls::GetVGrammer(body), (std::vector<int>{6, 5, 0, 1, 7}));
    EXPECT_EQ(Rows(body)[0], "0|ID|integer|4");
    // Down from the bottom edge: the last row stays.
    Select(body, {3, 4});
    // Rows 3 and 4 hold 1 and 7. Row 3 swaps with row 4, and the last row has no row below it to
    // swap with.
    mEditor.SwapList(body, 1, 1);
    EXPECT_EQ(GrammerBaseGUI_cls::GetVGrammer(body), (std::vector<int>{6, 5, 0, 7, 1}));
    // Not stored until the owner takes the list over.
    EXPECT_EQ(mGrammer.GetVBodyGrammer(), (std::vector<int>{0, 1, 5, 6, 7}));
}

TEST_F(GrammerListTest, InsertAndDeleteAtTheSelection) {
    wxListCtrlEX* head = mEditor.mpListHead;
    // Without a selection at the end; with one before the first selected
    // row, so repeated insertions keep their order above it.
    EXPECT_TRUE(mEditor.AddListItem(head, -1, 2, 0));
    // Row 1 holds code 1. Inserting 3 gives 0 3 1 2 and pushes the selection to row 2, so
    // inserting 4 there gives 0 3 4 1 2 with the selection on row 3.
    Select(head, {1});
    EXPECT_TRUE(mEditor.AddListItem(head, -1, 3, 0));
    EXPECT_TRUE(mEditor.AddListItem(head, -1, 4, 0));
    mEditor.UpdateIndexAndColor(head);
    EXPECT_EQ(GrammerBaseGUI_cls::GetVGrammer(head), (std::vector<int>{0, 3, 4, 1, 2}));
    EXPECT_EQ(Selected(head), (std::vector<long>{3}));
    EXPECT_EQ(Rows(head)[4], "4|Dummy|float|4");

    // Two rows that are not neighbours: removing row 0 shifts the other to row 2, and still codes
    // 0 and 1 must be the ones to go.
    Select(head, {0, 3});
    GrammerBaseGUI_cls::DeleteSelectedItem(head);
    mEditor.UpdateIndexAndColor(head);
    EXPECT_EQ(GrammerBaseGUI_cls::GetVGrammer(head), (std::vector<int>{3, 4, 2}));
    EXPECT_EQ(Rows(head)[0], "0|Dummy*3|float*3|12");

    // A list holds at most the 16 codes a layout keeps.
    Select(head, {});
    while (head->GetItemCount() < GrammerBase_cls::MAX_ITEMS) ASSERT_TRUE(mEditor.AddListItem(head, -1, 2, 0));
    // A full list refuses the insertion and keeps its length. The loop above asserts each
    // insertion, so an earlier refusal ends the test instead of looping forever.
    EXPECT_FALSE(mEditor.AddListItem(head, -1, 2, 0));
    EXPECT_EQ(head->GetItemCount(), GrammerBase_cls::MAX_ITEMS);
}

TEST_F(GrammerListTest, DefaultAskedAndAnswered) {
    std::vector<MsgBoxRequest_cls> boxes;
    int answer = wxID_NO;
    // The lambda holds answer by reference, so changing the variable further down changes the
    // reply without a new answerer.
    ScopedMsgBoxAnswerer_cls answerer([&](const MsgBoxRequest_cls& r) {
        boxes.push_back(r);
        return answer;
    });
    mGrammer.SetHeaderGrammer({2, 0});
    mGrammer.SetBodyGrammer({0, 8});
    mEditor.UpdateList(mEditor.mpListHead, mGrammer.mGrammerHead);
    mEditor.UpdateList(mEditor.mpListBody, mGrammer.mGrammerBody);
    EXPECT_FALSE(mEditor.SetToDefault(mpFrame, mGrammer.mGrammerHead, mGrammer.mGrammerBody));
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].mStrCaption, "Inquery");
    EXPECT_EQ(boxes[0].mStrMessage, "Set to default ?");
    // No leaves both the stored layout and the rows on screen alone.
    EXPECT_EQ(mGrammer.GetVBodyGrammer(), (std::vector<int>{0, 8}));
    EXPECT_EQ(GrammerBaseGUI_cls::GetVGrammer(mEditor.mpListHead), (std::vector<int>{2, 0}));

    answer = wxID_YES;
    EXPECT_TRUE(mEditor.SetToDefault(mpFrame, mGrammer.mGrammerHead, mGrammer.mGrammerBody));
    // Yes writes the defaults into the layout and refills the lists, so neither side needs another
    // call to agree with the other.
    EXPECT_EQ(mGrammer.GetVHeaderGrammer(), (std::vector<int>{0, 1}));
    EXPECT_EQ(mGrammer.GetVBodyGrammer(), (std::vector<int>{0, 1, 5, 6, 7, 8}));
    EXPECT_EQ(GrammerBaseGUI_cls::GetVGrammer(mEditor.mpListBody), (std::vector<int>{0, 1, 5, 6, 7, 8}));
    EXPECT_EQ(GrammerBaseGUI_cls::GetVGrammer(mEditor.mpListHead), (std::vector<int>{0, 1}));
}

}  // namespace
