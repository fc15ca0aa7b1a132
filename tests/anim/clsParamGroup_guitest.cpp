// Parameter groups with their timeline rows: building, folding and
// unfolding, refreshing and destroying the rows, the row links the
// parameters use, header colours of selected objects, the key glyph and the
// clipboard.
#include <gtest/gtest.h>

#include <wx/bitmap.h>
#include <wx/clipbrd.h>
#include <wx/dataobj.h>
#include <wx/dcmemory.h>
#include <wx/frame.h>
#include <wx/image.h>
#include <wx/sizer.h>

#include <sstream>

#include "anim/ParamTestSupport.h"
#include "anim/clsParamGUICtrl.h"
#include "anim/clsParamGroup.h"
#include "anim/clsParamGroupGUI.h"
#include "anim/clsParamTL.h"
#include "anim/clsParametersPanel.h"
#include "anim/clsTimeCtrl.h"
#include "gui/clsButtonEX.h"
#include "scene/clsSceneObj.h"
#include "support/TestSupport.h"

using K = KeyFrame_cls;

namespace {

const wxString kXYZ[] = {"x", "y", "z"};

// The groups belong to the fixture, while the control and its rows are wx windows that go down
// with the frame. TearDown therefore works in a fixed order: windows first, then groups, then the
// time model.
class ParamRows : public ParamTest::Fixture {
protected:
    void SetUp() override {
        ParamTest::Fixture::SetUp();
        // The rows' current time as at start (tests of the time line move it).
        ParamTL_cls::msCurrentDoubleIndex = 0.0;
        ParametersPanel_cls::msCurrentDoubleIndex = 0.0;
        mpTime = new TimeCtrl_cls(nullptr);
        // Set before any row is built, so the rows and their filters find a time model from the
        // start.
        ParamTL_cls::mspCTimeCtrlLink = mpTime;
        mpFrame = new wxFrame(nullptr, wxID_ANY, "rows");
        mpCtrl = new ParamGUICtrl_cls(nullptr, mpFrame, wxID_ANY, wxDefaultPosition, wxSize(400, 300));
        // No components and no names make this group a folder: it gets a header but no rows of its
        // own.
        mpFolder = new ParamGroup_cls("Camera Path", 0, nullptr, 0, false);
        // The last argument makes the components time-dependent from the start, which is why their
        // rows begin with time icon status 1.
        mpTrans = new ParamGroup_cls("Camera Translate", 3, kXYZ, 0x1006, true);
        mpRot = new ParamGroup_cls("Camera Rotation", 3, kXYZ, 0x1006, true);
        // The children are attached before the folder is handed to the control, because
        // AddParamGroup is called for the folder alone and reaches them through it.
        mpFolder->AddChild(mpTrans);
        mpFolder->AddChild(mpRot);
        // The folder at level 0, its children at level 1.
        mpCtrl->AddParamGroup(mpFolder);
        mpFrame->Show();
    }
    void TearDown() override {
        // wxFrame::Destroy only queues the frame for deletion. Pumping events lets that happen
        // while the groups the rows belong to still exist.
        mpFrame->Destroy();
        TestSupport::PumpEvents(10);
        // AddChild leaves ownership with the caller, so each group is deleted here on its own.
        delete mpTrans;
        delete mpRot;
        delete mpFolder;
        // Cleared before the time model goes, so that the static link does not point at a deleted
        // object.
        ParamTL_cls::mspCTimeCtrlLink = nullptr;
        delete mpTime;
        ParamTest::Fixture::TearDown();
    }
    TimeCtrl_cls* mpTime = nullptr;
    wxFrame* mpFrame = nullptr;
    ParamGUICtrl_cls* mpCtrl = nullptr;
    ParamGroup_cls* mpFolder = nullptr;
    ParamGroup_cls* mpTrans = nullptr;
    ParamGroup_cls* mpRot = nullptr;
};

}  // namespace

TEST_F(ParamRows, MakeParamGUIBuildsAndLinksRows) {
    ASSERT_NE(mpFolder->mpCParamGroupGUI, nullptr);
    EXPECT_TRUE(mpFolder->mVpCParamPanel.empty());
    EXPECT_EQ(mpFolder->mpCParamGroupGUI->GetSize().GetHeight(), 12);
    // One row for each component, in the same order, so index i pairs a parameter with its row.
    ASSERT_EQ(mpTrans->mVpCParamPanel.size(), 3u);
    for (int i = 0; i < 3; ++i) {
        Parameters_cls& p = mpTrans->mVCParam[i];
        ParametersPanel_cls* row = mpTrans->mVpCParamPanel[i];
        ASSERT_NE(p.mpCParamTL, nullptr);
        // The link runs both ways: the parameter points at the time line inside its row, and that
        // time line points back at the row.
        EXPECT_EQ(p.mpCParamTL, row->GetPCParamTL());
        EXPECT_EQ(p.mpCParamTL->mpCPanel, row);
        EXPECT_EQ(row->GetParent(), mpCtrl);
        EXPECT_EQ(row->GetSize().GetHeight(), 16);
    }
    // A top-level header has the eye icon, a child header the link icon,
    // hidden until its rows are shown.
    EXPECT_FALSE(mpFolder->mpCParamGroupGUI->HasLinkIcon());
    EXPECT_NE(mpFolder->mpCParamGroupGUI->mpCEyeIcon, nullptr);
    EXPECT_TRUE(mpTrans->mpCParamGroupGUI->HasLinkIcon());
    EXPECT_EQ(mpTrans->mpCParamGroupGUI->mpCEyeIcon, nullptr);
    EXPECT_FALSE(mpTrans->mpCParamGroupGUI->IsLinkIconShown());
    // One folder header, plus two children with a header and three rows each: 1 + 2 * 4 = 9 sizer
    // items.
    EXPECT_EQ(mpCtrl->mpCSizer->GetItemCount(), 1u + 2u * 4u);
    // The control keeps a flat list in tree order, a parent before its children, although only the
    // folder was added.
    EXPECT_EQ(mpCtrl->mVpCParamGroup, (std::vector<ParamGroup_cls*>{mpFolder, mpTrans, mpRot}));
}

TEST_F(ParamRows, FoldAndUnfold) {
    // -1 means that no scroll position is waiting; folding the folder below replaces it with 0.
    EXPECT_EQ(mpCtrl->mPendingScrollPos, -1);
    mpFolder->HideItems();
    EXPECT_EQ(mpCtrl->mPendingScrollPos, 0) << "the strip sizes were recomputed";
    mpCtrl->RecheckSize();
    // Fold status 1 is folded and 0 is open. Folding the folder also sets its children to folded,
    // not just hidden.
    EXPECT_EQ(mpFolder->mpCParamGroupGUI->GetFoldStatus(), 1);
    for (ParamGroup_cls* child : {mpTrans, mpRot}) {
        EXPECT_FALSE(child->mpCParamGroupGUI->IsShown());
        EXPECT_EQ(child->mpCParamGroupGUI->GetFoldStatus(), 1);
        EXPECT_FALSE(child->mpCParamGroupGUI->IsLinkIconShown());
        for (ParametersPanel_cls* row : child->mVpCParamPanel) EXPECT_FALSE(row->IsShown());
    }

    // The header's fold click opens the folder; the children stay folded.
    mpFolder->mpCParamGroupGUI->SetFoldStatus(0);
    // ShowItems goes by the fold status, so that is set first. The child headers come back, but
    // their own status is still 1 and their rows stay hidden.
    mpFolder->ShowItems();
    EXPECT_TRUE(mpTrans->mpCParamGroupGUI->IsShown());
    for (ParametersPanel_cls* row : mpTrans->mVpCParamPanel) EXPECT_FALSE(row->IsShown());

    mpTrans->mpCParamGroupGUI->SetFoldStatus(0);
    // Called on the folder again, not on the child: the call walks down the tree and opens the
    // rows of each child whose status is 0. The rotation group was never unfolded, so its rows
    // remain hidden.
    mpFolder->ShowItems();
    for (ParametersPanel_cls* row : mpTrans->mVpCParamPanel) EXPECT_TRUE(row->IsShown());
    EXPECT_TRUE(mpTrans->mpCParamGroupGUI->IsLinkIconShown());
    for (ParametersPanel_cls* row : mpRot->mVpCParamPanel) EXPECT_FALSE(row->IsShown());

    // Shy re-applies show/hide: under the Kilroy filter the group goes.
    mpTime->mbKilroy = true;
    // The filter is already on at this point because SetModeShy applies showing and hiding at
    // once. Only a shy group is filtered out, so the rotation header stays.
    mpTrans->SetModeShy(true);
    EXPECT_TRUE(mpTrans->mbShy);
    EXPECT_FALSE(mpTrans->mpCParamGroupGUI->IsShown());
    for (ParametersPanel_cls* row : mpTrans->mVpCParamPanel) EXPECT_FALSE(row->IsShown());
    EXPECT_TRUE(mpRot->mpCParamGroupGUI->IsShown());
    mpCtrl->RecheckSize();
}

TEST_F(ParamRows, RefreshPanelsTouchesOnlyOpenShownGroups) {
    // Every component has a key at the current time (0): a refreshed row
    // checks its key box.
    mpFolder->HideItems();
    mpCtrl->RecheckSize();
    // HideItems folded the folder and both children. Reopening only this child gives one open and
    // one folded group to compare. The folder itself is still folded, which does not keep
    // RefreshPanels from reaching the open child.
    mpTrans->mpCParamGroupGUI->SetFoldStatus(0);
    auto checked = [](ParamGroup_cls* g, int i) { return g->mVpCParamPanel[i]->mpCCheckBox->GetValue(); };
    // The boxes start unchecked in spite of the keys at 0, so a checked box later is proof of a
    // refresh.
    for (int i = 0; i < 3; ++i) ASSERT_FALSE(checked(mpTrans, i));
    mpFolder->RefreshPanels();
    for (int i = 0; i < 3; ++i) EXPECT_TRUE(checked(mpTrans, i));
    for (int i = 0; i < 3; ++i) EXPECT_FALSE(checked(mpRot, i)) << "folded: not touched";
    mpTrans->mbShownOnTL = false;
    mpTrans->mVCParam[0].InsertKey(0.5, 1, 0, 0, -1);
    // There is no key at 0.3, so a refresh would clear the box that was checked at time 0. That it
    // stays checked shows the row was skipped.
    ParametersPanel_cls::msCurrentDoubleIndex = 0.3;
    mpTrans->mVCParam[0].GroupRefresh();
    EXPECT_TRUE(checked(mpTrans, 0)) << "not shown on the timeline: not touched";
    // This index is static and outlives the test, so it is put back to the start value.
    ParametersPanel_cls::msCurrentDoubleIndex = 0;
}

TEST_F(ParamRows, RowLinksCarrySelectionAndTimeIcon) {
    Parameters_cls& x = mpTrans->mVCParam[0];
    x.mVCKeyFrame = {K(0.2, 0, 1), K(0.6, 0, 2)};
    // The key at 0.6 is the second one, hence index 1 in the row. At 0.4 no key lies within 0.01,
    // and the row's index falls back to -1.
    x.SelectKeyFrame(0.6, 0.01, false, true);
    EXPECT_EQ(x.mpCParamTL->mCurrentKeyIndex, 1);
    x.SelectKeyFrame(0.4, 0.01, false, true);
    EXPECT_EQ(x.mpCParamTL->mCurrentKeyIndex, -1);

    // Linked group: the drag steps reach every component's row.
    mpTrans->mVCParam[1].SetRegionOriginQueue(0.3);
    for (Parameters_cls& p : mpTrans->mVCParam) EXPECT_EQ(p.mpCParamTL->mRegionOrigin, 0.3);
    mpTrans->mVCParam[1].ProcStartDraggingQueue(0.25, false, false);
    for (Parameters_cls& p : mpTrans->mVCParam) EXPECT_EQ(p.mpCParamTL->mDragStart, 0.25);
    // Set by hand, so that TurnOffDraggingQueue has a state to clear in each row.
    for (Parameters_cls& p : mpTrans->mVCParam) p.mpCParamTL->mbLeftHeld = true;
    mpTrans->mVCParam[2].TurnOffDraggingQueue();
    for (Parameters_cls& p : mpTrans->mVCParam) EXPECT_FALSE(p.mpCParamTL->mbLeftHeld);

    // The time icon follows the created command and the block read.
    ParametersPanel_cls* row = mpTrans->mVpCParamPanel[1];
    // Status 1 stands for time-dependent and 0 for constant.
    EXPECT_EQ(row->GetTimeIconStatus(), 1);
    mpTrans->mVCParam[1].SetTimeDependent(false);
    EXPECT_EQ(row->GetTimeIconStatus(), 0);
    std::wistringstream in(L"timeDepend=1\nperiodic=0\nitemnum 0\n");
    // The block says timeDepend=1, so reading it must bring back the icon that the command above
    // switched off.
    mpTrans->mVCParam[1].ReadStrLine(in, "Parameter_y");
    EXPECT_EQ(row->GetTimeIconStatus(), 1);
}

TEST_F(ParamRows, SelectedObjectRecoloursItsHeader) {
    SceneObj_cls camera("Camera", true, true);
    mpFolder->mpCSceneObj = &camera;
    // A top-level header is a stronger yellow than a child header (blue part 96 against 164), and
    // selection replaces it with a light blue.
    EXPECT_EQ(mpFolder->mpCParamGroupGUI->GetBackgroundColour(), wxColour(255, 255, 96));
    EXPECT_EQ(mpTrans->mpCParamGroupGUI->GetBackgroundColour(), wxColour(255, 255, 164));
    EXPECT_TRUE(mpFolder->SelectObject(&camera));
    EXPECT_EQ(mpFolder->mpCParamGroupGUI->GetBackgroundColour(), wxColour(192, 192, 255));
    // Selecting nullptr deselects. It returns true because the selection changed, and the header
    // takes its normal colour again.
    EXPECT_TRUE(mpFolder->SelectObject(nullptr));
    EXPECT_EQ(mpFolder->mpCParamGroupGUI->GetBackgroundColour(), wxColour(255, 255, 96));
}

TEST_F(ParamRows, DestroyGUIClearsTheLinks) {
    // Only the display goes: the group keeps its parameters and keys. The header pointer, the row
    // list and each parameter's row link must all be reset, since later key operations go through
    // them.
    mpTrans->DestroyGUI();
    EXPECT_EQ(mpTrans->mpCParamGroupGUI, nullptr);
    EXPECT_TRUE(mpTrans->mVpCParamPanel.empty());
    for (Parameters_cls& p : mpTrans->mVCParam) EXPECT_EQ(p.mpCParamTL, nullptr);
    mpTrans->mVCParam[0].SelectKeyFrame(0, 0.01, false, true);  // no row: nothing to update
    mpTrans->RefreshPanels();
    TestSupport::PumpEvents(10);
}

// Runs without the fixture, so there is no time model. The value 0.25 is written only through
// ParamTL_cls, and the row class must show the same value after SetDoubleIndex.
TEST(ParamRowsStatic, SetDoubleIndexWithoutTimeModelKeepsTheState) {
    ParamTL_cls::mspCTimeCtrlLink = nullptr;
    ParamTL_cls::msCurrentDoubleIndex = 0.25;
    ParametersPanel_cls::SetDoubleIndex();
    EXPECT_EQ(ParametersPanel_cls::msCurrentDoubleIndex, 0.25);
    // No fixture resets these statics after this test, so both are put back by hand.
    ParamTL_cls::msCurrentDoubleIndex = 0.0;
    ParametersPanel_cls::msCurrentDoubleIndex = 0.0;
}

// ---------------------------------------------------------------- key glyph

namespace {
// Draws one key at x = 10 on a white bitmap. The blue brush is set beforehand so that a test can
// tell a mode that picks its own fill from one that keeps the caller's.
wxImage DrawGlyph(const K& key, int mode, bool highlight) {
    wxBitmap bitmap(20, 16, 24);
    {
        // The inner scope ends the memory DC before the bitmap is converted; a bitmap should not
        // be read while it is still selected into a DC.
        wxMemoryDC dc(bitmap);
        dc.SetBackground(*wxWHITE_BRUSH);
        dc.Clear();
        dc.SetPen(*wxBLACK_PEN);
        dc.SetBrush(*wxBLUE_BRUSH);
        key.DrawKey(dc, 10, mode, highlight);
    }
    return bitmap.ConvertToImage();
}
wxColour At(const wxImage& image, int x, int y) {
    return wxColour(image.GetRed(x, y), image.GetGreen(x, y), image.GetBlue(x, y));
}
}  // namespace

TEST(KeyGlyph, ShapesAndColours) {
    // The last argument marks the key as selected, which together with highlight gives the yellow
    // fill.
    K selected(0.5, K::INTERP_LINEAR, 0, 0, 0, true);
    wxImage image = DrawGlyph(selected, 0, true);
    EXPECT_EQ(At(image, 10, 8), wxColour(255, 255, 0)) << "diamond, yellow when selected";
    EXPECT_EQ(At(image, 10, 2), *wxWHITE) << "nothing above the glyph";
    EXPECT_EQ(At(image, 6, 11), *wxWHITE) << "outside the diamond";

    K step(0.5, K::INTERP_STEP, 0);
    image = DrawGlyph(step, 0, true);
    EXPECT_EQ(At(image, 10, 9), wxGREY_BRUSH->GetColour()) << "grey when not selected";
    EXPECT_EQ(At(image, 7, 6), wxGREY_BRUSH->GetColour()) << "a square";

    K hermite(0.5, K::INTERP_HERMITE, 0);
    image = DrawGlyph(hermite, 1, false);
    EXPECT_EQ(At(image, 10, 8), *wxWHITE) << "mode 1 without highlight: an outline";
    image = DrawGlyph(hermite, 7, false);
    int blue = 0;  // the outline is antialiased: count clearly blue pixels
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 20; ++x) {
            const wxColour c = At(image, x, y);
            // The comparison adds 1 or 0. The limits accept only nearly pure blue, so blended edge
            // pixels do not count.
            blue += c.Blue() > 200 && c.Red() < 60 && c.Green() < 60;
        }
    EXPECT_GT(blue, 4) << "other modes keep the DC's brush";

    // The key is selected and highlighted, so only its type can be the reason that nothing is
    // drawn. All 320 pixels are checked, and ASSERT stops at the first coloured one.
    K unknown(0.5, 7, 0, 0, 0, true);
    image = DrawGlyph(unknown, 0, true);
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 20; ++x) ASSERT_EQ(At(image, x, y), *wxWHITE) << "no glyph";
}

// ---------------------------------------------------------------- clipboard

TEST(ParamClipboard, KeysAndPovTextReachTheClipboard) {
    Parameters_cls p("G X", "X", 0, true);
    // One selected and one unselected key, so the text on the clipboard is compared for a mixed
    // selection.
    p.mVCKeyFrame = {K(0.1, 0, 1, 0, 0, true), K(0.5, 4, 2)};
    p.CopyKeyFrameToClipBoard();
    // Opening fails while the clipboard is still open, so this also checks that the copy closed it
    // again.
    ASSERT_TRUE(wxTheClipboard->Open());
    wxTextDataObject data;
    ASSERT_TRUE(wxTheClipboard->GetData(data));
    // Closed here so that Export below can open the clipboard itself.
    wxTheClipboard->Close();
    EXPECT_EQ(data.GetText(), p.GetKeyClipboardText());

    const wxString ids[] = {"X"};
    ParamGroup_cls g("Translate", 1, ids, 0, true);
    g.mVCParam[0].mVCKeyFrame = {K(0, 0, 0), K(1, 0, 10)};
    g.Export();
    ASSERT_TRUE(wxTheClipboard->Open());
    wxTextDataObject pov;
    ASSERT_TRUE(wxTheClipboard->GetData(pov));
    wxTheClipboard->Close();
    EXPECT_EQ(pov.GetText(), g.GetStrExpression());
}
