// The filter lists: naming, panels in the pane, selection, moves and
// removals as undo steps, value identifiers, pick names and the project
// section.
#include <gtest/gtest.h>

#include <set>
#include <sstream>

#include <wx/button.h>
#include <wx/frame.h>
#include <wx/sizer.h>

#include "CONFITEM/clsConfItem.h"
#include "anim/clsParamGroup.h"
#include "anim/clsParameters.h"
#include "app/UndoTestSupport.h"
#include "app/clsCommandIds.h"
#include "app/clsUndoManager.h"
#include "filter/clsCommandFilterValue.h"
#include "filter/clsFilterBase.h"
#include "filter/clsFilterBoolean.h"
#include "filter/clsFilterCtrl.h"
#include "filter/clsFilterPanelPain.h"
#include "filter/clsUndoItemFilter.h"
#include "gui/clsMultiInputPanel.h"
#include "render/clsZSort.h"
#include "support/TestSupport.h"

namespace {

// Runs three filter lists, indexed 0 to 2, against real panes inside one frame. Tests add filters
// through Add and then compare Names, the order in a list's data, with PaneOrder, the order in the
// pane's sizer, since both must change together. SerializeAll, ClearAll and ReadAll form the round
// trip through project text. The undo list is global, so it is emptied before and after each test.
class FilterListTest : public ::testing::Test {
protected:
    void SetUp() override {
        UndoTest::ResetUndoList();
        mpFrame = new wxFrame(nullptr, wxID_ANY, "filters", wxPoint(10, 10), wxSize(400, 600));
        // The pane takes its list as an argument, so the list has to exist first.
        for (int i = 0; i < 3; ++i) {
            mpList[i] = new FilterCtrl_cls(nullptr, i);
            mpPane[i] = new FilterPanelPain_cls(mpFrame, mpList[i]);
        }
        mpFrame->Show();
    }
    // The window goes first, as at exit: the lists then hold filters whose
    // panels are gone with their pane.
    void TearDown() override {
        // Commands are built with a pointer to a list, so they are dropped before the lists are
        // deleted.
        UndoTest::ResetUndoList();
        // Destroying a top-level window is deferred in wxWidgets: the frame and its child panes go
        // only once events are processed, hence the pumping before the lists are deleted.
        mpFrame->Destroy();
        // Waiting for list 0 is enough, because the three panes are children of the same frame and
        // go down with it.
        EXPECT_TRUE(TestSupport::PumpUntil([this] { return mpList[0]->mpCFilterPanelPain == nullptr; }, 10000));
        for (FilterCtrl_cls* list : mpList) delete list;
        EXPECT_EQ(TestSupport::UnexpectedModalCount(), 0);
    }

    // Position -1 appends, while 0 inserts in front. The argument after the position is a
    // template; null gives a filter with default settings.
    FilterBase_cls* Add(int list, int type, int position = -1) {
        return mpList[list]->AddFilter(type, position, nullptr, nullptr, nullptr, nullptr);
    }
    std::vector<wxString> Names(int list) const {
        std::vector<wxString> names;
        for (FilterBase_cls* f : mpList[list]->mListpCFilter) names.push_back(f->GetPCData()->GetName());
        return names;
    }
    // The names on the fold buttons of the panels, in the pane's order.
    std::vector<wxString> PaneOrder(int list) const {
        std::vector<wxString> labels;
        for (wxSizerItem* item : mpPane[list]->mpCBoxSizer->GetChildren()) {
            // A sizer item that is not a filter panel yields "?" instead of being skipped, so a
            // stray item makes the comparison with Names fail.
            auto* panel = dynamic_cast<MultiInputPanel_cls*>(item->GetWindow());
            labels.push_back(panel != nullptr ? panel->GetPCwxWindow(2)->GetLabel() : "?");
        }
        return labels;
    }
    wxString SerializeAll() const {
        return mpList[0]->Serialize() + mpList[1]->Serialize() + mpList[2]->Serialize();
    }
    // Offers each line to the three lists, which pick out their section by the index in its begin
    // marker. The stream goes along with the line, so a list can read on from there.
    void ReadAll(const wxString& text) {
        std::wistringstream stream(text.ToStdWstring());
        wxString line;
        while (ConfReadLine(stream, line))
            for (FilterCtrl_cls* list : mpList) list->ReadStrLine(stream, line);
    }
    void ClearAll() {
        for (FilterCtrl_cls* list : mpList) list->ClearFilters();
    }

    wxFrame* mpFrame = nullptr;
    // Deleted by hand in TearDown, after the panes are gone.
    FilterCtrl_cls* mpList[3] = {};
    // Children of mpFrame, so wxWidgets destroys them with it and no test deletes them.
    FilterPanelPain_cls* mpPane[3] = {};
};

using NameList = std::vector<wxString>;

TEST_F(FilterListTest, NewFiltersTakeTheLowestFreeNumberAndShowItOnTheirPanel) {
    Add(0, FILTER_BOOLEAN);
    Add(0, FILTER_BOOLEAN);
    // Numbers are counted per type: this filter starts at 00 and leaves the Boolean sequence
    // alone, so the next Boolean gets 02.
    Add(0, FILTER_FILTERING);
    Add(0, FILTER_BOOLEAN);
    EXPECT_EQ(Names(0), (NameList{"Boolean00", "Boolean01", "Filtering00", "Boolean02"}));
    // Removing position 1 frees the number 01. The next Boolean takes it rather than 03, even
    // though it is inserted at the front: numbers do not follow positions.
    mpList[0]->RemoveFilter(1);
    Add(0, FILTER_BOOLEAN, 0);
    EXPECT_EQ(Names(0), (NameList{"Boolean01", "Boolean00", "Filtering00", "Boolean02"}));
    EXPECT_EQ(PaneOrder(0), Names(0)) << "the fold buttons carry the plain names, in list order";
    Add(2, FILTER_BOOLEAN);
    EXPECT_EQ(Names(2), NameList{"Boolean00"}) << "names are unique per list only";

    // A fresh panel shows the pattern until the list names the filter.
    FilterBase_cls* loose = FilterCtrl_cls::NewFilter(FILTER_GRID, mpList[1], mpPane[1]);
    // The label still holds the fold mark and the unformatted pattern. PaneOrder above shows that
    // naming replaces both with the plain name.
    EXPECT_EQ(loose->mpCFilterGUI->mpCMInputPanel->GetPCwxWindow(2)->GetLabel(), "[+]Grid%02d");
    // This filter was never put into a list, so its panel and the filter itself have to be removed
    // here.
    loose->mpCFilterGUI->mpCMInputPanel->Destroy();
    FilterCtrl_cls::DeletePolymorph(loose);
}

TEST_F(FilterListTest, NamesStayUniqueBeyondTheTwoDigitsAndForTemplates) {
    FilterCtrl_cls list(nullptr, 0);  // without a pane: no panels
    // 101 filters use the numbers 0 to 100. "%02d" pads to at least two digits but never cuts, so
    // the last one becomes Boolean100.
    for (int i = 0; i < 101; ++i) list.AddFilter(FILTER_BOOLEAN, -1, nullptr, nullptr, nullptr, nullptr);
    EXPECT_EQ(list.GetIterN(98)->GetPCData()->GetName(), "Boolean98");
    EXPECT_EQ(list.GetIterN(99)->GetPCData()->GetName(), "Boolean99");
    EXPECT_EQ(list.GetIterN(100)->GetPCData()->GetName(), "Boolean100");

    // A name without "%02d" is kept while free and gets a suffix when taken;
    // other conversions are plain text.
    struct Case { const char* pattern; const char* name; };
    // The rows build on each other, because each added filter stays in the list. Boolean05 exists
    // from the loop above, so the first row gets _2, and the second finds that taken too and gets
    // _3.
    const Case cases[] = {{"Boolean05", "Boolean05_2"}, {"Boolean05", "Boolean05_3"},
                          {"Mine", "Mine"},            {"Mine", "Mine_2"},
                          {"%s%n%d", "%s%n%d"},        {"a%02d%s", "a00%s"}};
    for (const Case& c : cases) {
        FilterData_cls* templ = FilterCtrl_cls::NewFilterData(FILTER_BOOLEAN);
        // The pattern reaches the list through the template's name, the way a copied or stored
        // filter would bring its own.
        templ->mCFilterName.mStrItem = c.pattern;
        FilterBase_cls* f = list.AddFilter(FILTER_BOOLEAN, -1, templ, nullptr, nullptr, nullptr);
        EXPECT_EQ(f->GetPCData()->GetName(), c.name) << c.pattern;
        // AddFilter leaves the template with the caller; the name was checked on the list's own
        // filter.
        delete templ;
    }
}

TEST_F(FilterListTest, PanelsFoldAndTheFlagIsSaved) {
    FilterBase_cls* grid = Add(1, FILTER_GRID);
    MultiInputPanel_cls* panel = grid->mpCFilterGUI->mpCMInputPanel;
    // Rows 0 to 2 are the header and the placement rows start at 3. The assertion stops the test
    // here because row 4 is used next.
    ASSERT_GT(panel->GetItemCount(), 3) << "the header and the placement rows";
    EXPECT_TRUE(panel->GetPCwxWindow(3 + 1)->IsShown());
    // The click is built by hand and processed at once, so no event loop has to run before the
    // checks. The fold button is named as its source.
    wxCommandEvent click(wxEVT_BUTTON, ID_FOLD_BUTTON);
    click.SetEventObject(panel->GetPCwxWindow(2));
    panel->GetEventHandler()->ProcessEvent(click);
    EXPECT_FALSE(grid->GetPCData()->mCFilterGUIOpen.mValue);
    // A row may have no window, in which case there is nothing to hide.
    for (int row = 3; row < panel->GetItemCount(); ++row)
        if (wxWindow* w = panel->GetPCwxWindow(row)) EXPECT_FALSE(w->IsShown()) << row;
    EXPECT_TRUE(panel->GetPCwxWindow(1)->IsShown()) << "the header stays";

    const wxString text = SerializeAll();
    EXPECT_NE(text.Find("FilterGUIOpen=0\n"), wxNOT_FOUND);
    // The filter and panel pointers from above are not used after this; the read filter is fetched
    // from the list again.
    ClearAll();
    ReadAll(text);
    ASSERT_EQ(mpList[1]->GetFilterCount(), 1);
    MultiInputPanel_cls* read = mpList[1]->GetIterN(0)->mpCFilterGUI->mpCMInputPanel;
    // The panel must come up folded from the saved 0 alone, since nobody clicks it after the
    // reading.
    EXPECT_FALSE(read->mbPanelOpen);
    EXPECT_FALSE(read->GetPCwxWindow(4)->IsShown());
}

TEST_F(FilterListTest, SelectionChangesOnlyWhatDiffers) {
    FilterBase_cls* a = Add(0, FILTER_BOOLEAN);
    FilterBase_cls* b = Add(0, FILTER_BOOLEAN);
    // The return value tells whether the selection changed, not whether the filter is selected:
    // the same call on b gives false further down.
    EXPECT_TRUE(mpList[0]->SelectFilter(b));
    EXPECT_TRUE(b->GetPCData()->mbSelected);
    EXPECT_FALSE(a->GetPCData()->mbSelected);
    EXPECT_EQ(b->mpCFilterGUI->mpCMInputPanel->GetBackgroundColour(), wxColour(240, 230, 180));
    EXPECT_FALSE(mpList[0]->SelectFilter(b)) << "already selected";
    // List 0 does not hold the Fog filter, so no entry matches and b loses its selection. That is
    // a change, hence true.
    EXPECT_TRUE(mpList[0]->SelectFilter(Add(2, FILTER_FOG))) << "a filter of another list deselects all";
    EXPECT_FALSE(b->GetPCData()->mbSelected);
    EXPECT_EQ(b->mpCFilterGUI->mpCMInputPanel->GetBackgroundColour(), wxColour("LIGHT BLUE"));
}

TEST_F(FilterListTest, DeleteAndMoveAreSingleUndoSteps) {
    for (int i = 0; i < 3; ++i) Add(1, FILTER_OBJECT);
    FilterBase_cls* middle = mpList[1]->GetIterN(1);
    FilterData_cls* data = middle->GetPCData();
    // A key and a cleared valid flag give the middle filter a state that differs from a new one,
    // so the undo has to bring back more than a name.
    const double key[3] = {1.0, 2.0, 3.0};
    data->mpCTrans->SetKeyFrame(key, true, 0.5);
    data->mCFilterValid.mValue = false;

    // Nothing selected: nothing to do.
    const unsigned size = GCUndoList.GetSize();
    mpList[1]->DeleteSelectedFilter();
    mpList[1]->MoveSelectedFilter(-1);
    EXPECT_EQ(GCUndoList.GetSize(), size);

    mpList[1]->SelectFilter(middle);
    // One UndoCurrent has to lead back to exactly this position; a delete recorded as several
    // steps would end elsewhere.
    const unsigned start = GCUndoList.GetPosition();
    mpList[1]->DeleteSelectedFilter();
    EXPECT_EQ(Names(1), (NameList{"Object00", "Object02"}));
    EXPECT_EQ(PaneOrder(1), Names(1));
    GCUndoList.UndoCurrent();
    EXPECT_EQ(GCUndoList.GetPosition(), start);
    ASSERT_EQ(Names(1), (NameList{"Object00", "Object01", "Object02"}));
    EXPECT_EQ(PaneOrder(1), Names(1));
    // Fetched from the list again instead of reusing data, whose filter the delete took out of the
    // list.
    FilterData_cls* back = mpList[1]->GetIterN(1)->GetPCData();
    EXPECT_FALSE(back->IsValid());
    EXPECT_EQ(back->mpCTrans->GetInterpolatedValue(0.5, 0), (std::vector<double>{1, 2, 3}));
    // Parameter identifiers start with the filter's name, so they must match the restored name for
    // lookups to work.
    EXPECT_EQ(back->mpCTrans->GetPCParam(0)->GetID(), "Object01 Translate x");
    GCUndoList.ExecCurrent();
    EXPECT_EQ(Names(1), (NameList{"Object00", "Object02"}));
    // Brings the third filter back, which the moves below rely on.
    GCUndoList.UndoCurrent();

    // Up on the first does nothing; moving the last up exchanges neighbours.
    mpList[1]->SelectFilter(mpList[1]->GetIterN(0));
    // A step of -1 moves towards the front of the list and +1 towards its end. At either end the
    // order must stay as it is instead of wrapping round.
    mpList[1]->MoveSelectedFilter(-1);
    EXPECT_EQ(Names(1), (NameList{"Object00", "Object01", "Object02"}));
    mpList[1]->SelectFilter(mpList[1]->GetIterN(2));
    mpList[1]->MoveSelectedFilter(+1);
    EXPECT_EQ(Names(1), (NameList{"Object00", "Object01", "Object02"})) << "down on the last";
    const unsigned beforeMove = GCUndoList.GetPosition();
    mpList[1]->MoveSelectedFilter(-1);
    EXPECT_EQ(Names(1), (NameList{"Object00", "Object02", "Object01"}));
    EXPECT_EQ(PaneOrder(1), Names(1));
    // The exchange of two neighbours counts as one step, so a single undo restores the order.
    EXPECT_EQ(GCUndoList.GetPosition(), beforeMove + 1);
    GCUndoList.UndoCurrent();
    EXPECT_EQ(Names(1), (NameList{"Object00", "Object01", "Object02"}));
    EXPECT_EQ(PaneOrder(1), Names(1));

    // Larger moves keep list and pane together.
    mpList[1]->MoveFilterExe(0, 2);
    EXPECT_EQ(Names(1), (NameList{"Object02", "Object01", "Object00"}));
    EXPECT_EQ(PaneOrder(1), Names(1));
}

TEST_F(FilterListTest, ValuesAreAddressedByNameAndHeader) {
    FilterBase_cls* a = Add(0, FILTER_BOOLEAN);
    FilterBase_cls* b = Add(0, FILTER_BOOLEAN);
    ConfItemFLOAT_cls& borderA = static_cast<FilterBoolean_cls*>(a)->GetPCBooleanData()->mCBorderFactor;
    ConfItemFLOAT_cls& borderB = static_cast<FilterBoolean_cls*>(b)->GetPCBooleanData()->mCBorderFactor;
    // An int array is added to the second filter's settings so that identifiers of single elements
    // can be checked too.
    ConfItemINTARRAY_cls counts;
    b->GetPCData()->mCFilterConfList.Add(&counts, "Counts=", "1 2 3");
    EXPECT_EQ(mpList[0]->GetHeaderStrFromPointer(&borderB.mValue), "Boolean01::BorderFactor=");
    // Elements are numbered from zero, so DIM=2 is the third value, the 3.
    EXPECT_EQ(mpList[0]->GetHeaderStrFromPointer(&counts.mValue[2]), "Boolean01::Counts=::DIM=2");
    // Bool settings have no identifier; the answer is an empty string.
    EXPECT_EQ(mpList[0]->GetHeaderStrFromPointer(&a->GetPCData()->mCFilterValid.mValue), "");

    // A row's edit: one pair, one undo step.
    GCUndoList.PushNewCommand(new CommandFilterValue_cls(mpList[0], "Boolean01::BorderFactor=", 0.25f, 0x1006),
                              new CommandFilterValue_cls(mpList[0], "Boolean01::BorderFactor=", 0.01f, 0x1006));
    GCUndoList.ExecCurrent();
    EXPECT_EQ(borderB.mValue, 0.25f);
    EXPECT_EQ(borderA.mValue, 0.01f);
    GCUndoList.UndoCurrent();
    EXPECT_EQ(borderB.mValue, 0.01f);

    // SetValue takes a floating value and an integer side by side, and the kind of the setting
    // decides which one counts. Here the 7 is used and the 0.0 ignored.
    mpList[0]->SetValue("Boolean01::Counts=::DIM=1", 0.0, 7);
    EXPECT_EQ(counts.mValue[1], 7);
    // Each identifier fails in its own way: no such filter, a mere prefix of a name, a bool
    // setting, an unknown header, no "::". Matching names by prefix would let Boolean0 reach a
    // real filter.
    for (const char* id : {"Boolean02::BorderFactor=", "Boolean0::BorderFactor=",
                           "Boolean01::FilterValid=", "Boolean01::Nothing=", "no separator"})
        mpList[0]->SetValue(id, 0.5, 0);
    EXPECT_EQ(borderB.mValue, 0.01f);
    EXPECT_TRUE(b->GetPCData()->IsValid());

    // A name that holds "::" itself still addresses its own filter.
    a->GetPCData()->mCFilterName.mStrItem = "Boolean01::BorderFactor=";
    mpList[0]->SetValue("Boolean01::BorderFactor=::BorderFactor=", 0.5, 0);
    EXPECT_EQ(borderA.mValue, 0.5f);
    EXPECT_EQ(borderB.mValue, 0.01f);
}

TEST_F(FilterListTest, ParamInitSetsAForcedKeyOnlyOnAMatchingGroup) {
    FilterBase_cls* f = Add(2, FILTER_DATABOX);
    const double one[3] = {1.0, 1.0, 1.0};
    CommandFilterParamInit_cls init(mpList[2], "DataBox00", "Filter Scale", 3, one, 0);
    EXPECT_EQ(init.mStrName, "ParamInit");
    EXPECT_EQ(init.mUpdateBit, 0x1000u);
    // Executed directly and not through the undo list, so an entry found there afterwards could
    // only come from the key setting itself.
    init.Execute(false);
    EXPECT_EQ(f->GetPCData()->mpCScale->GetPCParam(0)->mVCKeyFrame.size(), 1u);
    EXPECT_EQ(GCUndoList.GetSize(), 0u) << "no parameter commands recorded";
    // Filter Scale has three parameters, so two values do not fit and the group must be left
    // alone.
    const double two[2] = {2.0, 2.0};
    mpList[2]->SetParamInit("DataBox00", "Filter Scale", 2, two);    // wrong count
    mpList[2]->SetParamInit("DataBox01", "Filter Scale", 3, one);    // no such filter
    mpList[2]->SetParamInit("DataBox00", "Filter Nothing", 3, one);  // no such group
    EXPECT_EQ(f->GetPCData()->mpCScale->GetPCParam(0)->mVCKeyFrame.size(), 1u);
    // The identifier uses the short "Scale", while the group itself is addressed as "Filter
    // Scale".
    EXPECT_NE(mpList[2]->GetPCParamFromID("DataBox00 Scale y"), nullptr);
}

TEST_F(FilterListTest, ProjectSectionsRoundTripLineForLine) {
    // An empty list still writes both markers, with its own index in them.
    EXPECT_EQ(mpList[1]->Serialize(), "---FilterCtrl1Begin\n---FilterCtrl1End\n");
    FilterBase_cls* boolean = Add(0, FILTER_BOOLEAN);
    // These values are exact in binary and short in decimal, so they survive the text form and can
    // be compared without a tolerance.
    const double key[3] = {0.5, -1.25, 3.0};
    boolean->GetPCData()->mpCTrans->SetKeyFrame(key, true, 0.25);
    Add(0, FILTER_FILTERING);
    Add(1, FILTER_TEXT);
    Add(1, FILTER_STICK);
    Add(2, FILTER_BG);
    Add(2, FILTER_FOG)->GetPCData()->mCFilterValid.mValue = false;

    const wxString text = SerializeAll();
    // Fixes the order in the file: the type leads, then the common settings, then those of the
    // Boolean type. "-ConstParamEnd" separates them from the parameter groups.
    EXPECT_TRUE(text.StartsWith("---FilterCtrl0Begin\n-FilterBegin\nFilterType=0\nFilterValid=1\n"
                                "FilterName=Boolean00\nFilterGUIOpen=1\nOperatorType=0\nRegionType=0\n"
                                "BorderFactor=0.010000\n-ConstParamEnd\n"
                                "-ParamGroup=Filter Translate\n"))
        << text;
    ClearAll();
    ReadAll(text);
    // Writing again what was read must give the same text, which covers the settings and keys not
    // checked one by one below.
    EXPECT_EQ(SerializeAll(), text);
    EXPECT_EQ(Names(0), (NameList{"Boolean00", "Filtering00"}));
    EXPECT_EQ(PaneOrder(2), (NameList{"BG00", "Fog00"}));
    EXPECT_EQ(mpList[0]->GetIterN(0)->GetPCData()->mpCTrans->GetInterpolatedValue(0.25, 0),
              (std::vector<double>{0.5, -1.25, 3.0}));
    // The identifiers are not taken from the new filter's default but must carry the name that was
    // read.
    EXPECT_EQ(mpList[0]->GetIterN(0)->GetPCData()->mpCTrans->GetPCParam(1)->GetID(),
              "Boolean00 Translate y");
}

TEST_F(FilterListTest, DamagedSectionsLoseOnlyTheDamagedBlock) {
    // Of the first section's five blocks, the one without a type and the one with type 12 give no
    // filter. The two Twins are both kept, the second renamed. Cut has no end marker but is closed
    // by the end of its section, and the blocks after a damaged one are still read.
    const wxString text =
        "---FilterCtrl0Begin\n"
        "-FilterBegin\nFilterValid=1\nFilterName=NoType\n-ConstParamEnd\n-FilterEnd\n"
        "-FilterBegin\nFilterType=12\nFilterName=BadType\n-FilterEnd\n"
        "-FilterBegin\nFilterType=0\nFilterName=Twin\n-FilterEnd\n"
        "-FilterBegin\nFilterType=0\nFilterName=Twin\n-FilterEnd\n"
        "-FilterBegin\nFilterType=0\nFilterName=Cut\nFilterGUIOpen=0\n"
        "---FilterCtrl0End\n"
        "---FilterCtrl1Begin\n-FilterBegin\nFilterType=3\nFilterName=Grid07\n-FilterEnd\n"
        "-FilterBegin\nFilterType=3\nFilterName=Last\n";
    ReadAll(text);
    EXPECT_EQ(Names(0), (NameList{"Twin", "Twin_2", "Cut"}));
    // Settings read before the block broke off are kept.
    EXPECT_FALSE(mpList[0]->GetIterN(2)->GetPCData()->mCFilterGUIOpen.mValue);
    EXPECT_EQ(Names(1), (NameList{"Grid07", "Last"})) << "a file ending inside a block ends the reading";
}

TEST(FilterPickNames, EveryPositionOfEveryListHasItsOwnName) {
    // Position 19 of list 1 and position 0 of list 2 are neighbours, 59 and 60. Position 20 of
    // list 1 therefore cannot just count on to 60, which is why the loop goes far past 20.
    EXPECT_EQ(FilterCtrl_cls::GetPickName(2, 0), 60);
    EXPECT_EQ(FilterCtrl_cls::GetPickName(1, 19), 59);
    std::set<int> seen;
    for (int list = 0; list < 3; ++list)
        for (int position = 0; position < 300; ++position) {
            const int name = FilterCtrl_cls::GetPickName(list, position);
            EXPECT_GE(name, 20);
            // insert reports false in second when the number is already there, so a name given
            // twice shows up at its list and position.
            EXPECT_TRUE(seen.insert(name).second) << list << " " << position;
            // Starting from -1, which is no valid list or position, reveals an output that was
            // left unset.
            int l = -1, p = -1;
            ASSERT_TRUE(FilterCtrl_cls::GetListAndPositionFromPickName(name, &l, &p));
            EXPECT_EQ(l, list);
            EXPECT_EQ(p, position);
        }
    int l = 0, p = 0;
    // Names start at 20, so 19 is the highest number that must be refused.
    EXPECT_FALSE(FilterCtrl_cls::GetListAndPositionFromPickName(19, &l, &p));
}

TEST_F(FilterListTest, WeightingWithoutRegionsKeepsEveryItemInOrder) {
    // The list is not empty but holds no enabled region, so CheckBoolean has nothing to cut away.
    Add(0, FILTER_FILTERING)->GetPCData()->mCFilterValid.mValue = false;
    ArrayAndIndex_cls items[4];
    for (int i = 0; i < 4; ++i) {
        // Indices that differ from the array positions make a reordering visible, and the weight
        // of 0.5 shows that the call really sets 1.0.
        items[i].mIndex = 10 + i;
        items[i].mKey = static_cast<float>(-i);
        items[i].mWeight = 0.5f;
    }
    float positions[4][3] = {};
    // The return value is the number of items kept.
    EXPECT_EQ(mpList[0]->CheckBoolean(items, positions, 4, 0.0), 4);
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(items[i].mIndex, 10 + i);
        EXPECT_EQ(items[i].mWeight, 1.0f);
    }
    EXPECT_EQ(mpList[0]->CheckBoolean(items, positions, 0, 0.0), 0);
}

TEST_F(FilterListTest, QueriesFindTheirTypes) {
    FilterBase_cls* copy = Add(2, FILTER_COPYBOX);
    copy->GetPCData()->mCFilterValid.mValue = false;
    // The disabled box comes first in the list, so a query that ignored the flag would return this
    // one.
    FilterBase_cls* off = Add(2, FILTER_DATABOX);
    off->GetPCData()->mCFilterValid.mValue = false;
    FilterBase_cls* on = Add(2, FILTER_DATABOX);
    Add(2, FILTER_BG);
    EXPECT_EQ(mpList[2]->GetPCCopy(), copy) << "disabled or not";
    // This query returns the filter's data, while GetPCCopy returns the filter itself.
    EXPECT_EQ(mpList[2]->GetPCDataBox(), on->GetPCData()) << "the first enabled one";
    EXPECT_EQ(mpList[2]->GetPCFog(), nullptr);
    EXPECT_EQ(mpList[2]->GetVpCBG().size(), 1u);
    EXPECT_FALSE(mpList[1]->IsObjectExist());
    Add(1, FILTER_TEXT);
    EXPECT_TRUE(mpList[1]->IsObjectExist());
}

TEST_F(FilterListTest, RightClickOnTheFreePaneAsksForTheListsAddMenu) {
    std::vector<long> asked;
    // The pane's request is a menu command, which travels up the parent chain to the frame. Its
    // extra long carries the index of the list that asks.
    mpFrame->Bind(wxEVT_MENU, [&](wxCommandEvent& e) {
        if (e.GetId() == ID_FILTER_POPUP) asked.push_back(e.GetExtraLong());
    });
    wxMouseEvent right(wxEVT_RIGHT_DOWN);
    // The pane tells a click on its free area by the event's id: its own id asks for the menu,
    // while the second event, with a different id, must not.
    right.SetId(mpPane[1]->GetId());
    right.SetEventObject(mpPane[1]);
    mpPane[1]->GetEventHandler()->ProcessEvent(right);
    wxMouseEvent fromControl(wxEVT_RIGHT_DOWN);
    fromControl.SetId(mpPane[1]->GetId() + 1);
    mpPane[1]->GetEventHandler()->ProcessEvent(fromControl);
    ASSERT_TRUE(TestSupport::PumpUntil([&] { return !asked.empty(); }, 10000));
    // Gives a wrong second request time to arrive; without it the comparison could pass too early.
    TestSupport::PumpEvents(20);
    EXPECT_EQ(asked, std::vector<long>{1});
}

}  // namespace
