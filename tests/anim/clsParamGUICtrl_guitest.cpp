// The timeline container and the scene dialog: show and hide by the groups'
// flags and the Kilroy filter, one re-layout keeping the scroll position
// (also for hundreds of rows), registration and removal, selection of
// scene objects, and "Scene Config" with and without key remapping.
#include <gtest/gtest.h>

#include <wx/frame.h>
#include <wx/scrolwin.h>
#include <wx/sizer.h>
#include <wx/testing.h>

#include <functional>
#include <memory>
#include <vector>

#include "anim/ParamTestSupport.h"
#include "anim/clsParamGUICtrl.h"
#include "anim/clsParamGroup.h"
#include "anim/clsParamGroupGUI.h"
#include "anim/clsParamTL.h"
#include "anim/clsParametersPanel.h"
#include "anim/clsScene.h"
#include "anim/clsTimeCtrl.h"
#include "app/clsCommandIds.h"
#include "gui/FormTestSupport.h"
#include "gui/clsBitmapPanel.h"
#include "gui/clsButtonEX.h"
#include "gui/clsMultiInputDialog.h"
#include "scene/clsSceneObj.h"
#include "support/TestSupport.h"

using K = KeyFrame_cls;

namespace {

const wxString kXYZ[] = {"x", "y", "z"};

// Answers the scene dialog in place of a user: wxTEST_DIALOG calls OnInvoked instead of waiting
// for input, and the given function works on the real dialog. The function is held by value,
// because wxWidgets copies the expectation.
class AnswerScene : public wxExpectModalBase<MultiInputDialog_cls, AnswerScene> {
public:
    explicit AnswerScene(std::function<int(MultiInputDialog_cls*)> actions) : mActions(std::move(actions)) {}

protected:
    // The returned number becomes the result of ShowModal, so it tells the caller OK or Cancel.
    int OnInvoked(MultiInputDialog_cls* dialog) const override { return mActions(dialog); }

private:
    std::function<int(MultiInputDialog_cls*)> mActions;
};

// Builds a small timeline window: the container on the left and, beside it, a narrow scrolled
// window that scrolls it. Menu events reaching the frame are noted in mIds, so tests can count the
// requests that are posted. The groups belong to mGroups, while their headers and rows are windows
// inside the container, so the two have separate lifetimes that TearDown must take apart in order.
class Container : public ParamTest::Fixture {
protected:
    void SetUp() override {
        ParamTest::Fixture::SetUp();
        mpTime = new TimeCtrl_cls(nullptr);
        // A static link, so it must be set before the first rows are made and cleared before the
        // time model is deleted.
        ParamTL_cls::mspCTimeCtrlLink = mpTime;
        mpFrame = new wxFrame(nullptr, wxID_ANY, "timeline", wxPoint(10, 10), wxSize(500, 300));
        mpFrame->Bind(wxEVT_MENU, [this](wxCommandEvent& e) { mIds.push_back(e.GetId()); });
        auto* sizer = new wxBoxSizer(wxHORIZONTAL);
        mpCtrl = new ParamGUICtrl_cls(nullptr, mpFrame, wxID_ANY, wxDefaultPosition, wxDefaultSize);
        mpScroll = new wxScrolledWindow(mpFrame, wxID_ANY, wxDefaultPosition, wxSize(20, -1),
                                        wxVSCROLL | wxALWAYS_SHOW_SB);
        // The scroll bar sits in its own window, but the container is what moves. Positions are
        // therefore read from and set on mpScroll.
        mpScroll->SetTargetWindow(mpCtrl);
        mpCtrl->mpCScrolledWindow = mpScroll;
        sizer->Add(mpCtrl, 1, wxEXPAND);
        sizer->Add(mpScroll, 0, wxEXPAND);
        mpFrame->SetSizer(sizer);
        mpFrame->Show();
        TestSupport::PumpEvents(20);
    }
    void TearDown() override {
        // The groups go first, while the container still exists. mGroups also holds the children,
        // which leave together with their folder, so this call meets groups that are no longer
        // registered.
        for (auto& g : mGroups) mpCtrl->RemoveParamGroup(g.get());
        // A top-level window is destroyed later, from the event loop. The pumping lets that happen
        // before the groups, which the windows may still refer to, are freed.
        mpFrame->Destroy();
        TestSupport::PumpEvents(10);
        mGroups.clear();
        ParamTL_cls::mspCTimeCtrlLink = nullptr;
        delete mpTime;
        EXPECT_EQ(TestSupport::UnexpectedModalCount(), 0);
        ParamTest::Fixture::TearDown();
    }
    ParamGroup_cls* Make(const wxString& name, int dimension) {
        // Held by pointer, so the addresses given out stay valid when the vector grows.
        mGroups.push_back(std::make_unique<ParamGroup_cls>(name, dimension, kXYZ, 0x1006, true));
        return mGroups.back().get();
    }
    // A folder with two three-component children, registered and folded.
    ParamGroup_cls* Folder(const wxString& name) {
        ParamGroup_cls* folder = Make(name, 0);
        // The children are attached before the folder is registered, because registering takes the
        // tree below it along: one call adds three entries. HideItems comes last, as it works on
        // the windows made by the registration.
        folder->AddChild(Make(name + " Translate", 3));
        folder->AddChild(Make(name + " Rotation", 3));
        mpCtrl->AddParamGroup(folder);
        folder->HideItems();
        return folder;
    }
    static bool Shown(ParamGroup_cls* g) { return g->mpCParamGroupGUI->IsShown(); }
    static bool RowsShown(ParamGroup_cls* g) {
        for (ParametersPanel_cls* row : g->mVpCParamPanel)
            if (!row->IsShown()) return false;
        // A group without rows counts as not shown. Otherwise the empty loop would report success
        // for a folder.
        return !g->mVpCParamPanel.empty();
    }
    int Count(int id) const { return static_cast<int>(std::count(mIds.begin(), mIds.end(), id)); }
    void Settle() {
        // The queued 6030 is the main window's; here the test hands it on.
        TestSupport::PumpEvents(20);
        // Finishes the re-layout: the container stays frozen from the request until this call, so
        // visibility and sizes are checked after it.
        mpCtrl->RecheckSize();
    }

    TimeCtrl_cls* mpTime = nullptr;
    wxFrame* mpFrame = nullptr;
    ParamGUICtrl_cls* mpCtrl = nullptr;
    wxScrolledWindow* mpScroll = nullptr;
    std::vector<std::unique_ptr<ParamGroup_cls>> mGroups;
    std::vector<int> mIds;
};

}  // namespace

TEST_F(Container, FoldedGroupsShowTheirHeaderAndShyOnesGoUnderTheKilroyFilter) {
    ParamGroup_cls* a = Folder("A");
    ParamGroup_cls* b = Folder("B");
    // Both folders start folded, so their own headers remain and the children disappear.
    mpCtrl->HideAndShow();
    Settle();
    EXPECT_TRUE(Shown(a));
    EXPECT_FALSE(Shown(a->mVpCChildren[0])) << "folded: the children are hidden";

    // Unfold A and its first child.
    a->mpCParamGroupGUI->SetFoldStatus(0);
    a->mVpCChildren[0]->mpCParamGroupGUI->SetFoldStatus(0);
    mpCtrl->HideAndShow();
    Settle();
    // A child needs its parent unfolded to show its header, and its own fold icon open to show its
    // rows. The second child has the first but not the second.
    EXPECT_TRUE(Shown(a->mVpCChildren[0]));
    EXPECT_TRUE(RowsShown(a->mVpCChildren[0]));
    EXPECT_TRUE(a->mVpCChildren[0]->mpCParamGroupGUI->IsLinkIconShown());
    EXPECT_TRUE(Shown(a->mVpCChildren[1]));
    EXPECT_FALSE(RowsShown(a->mVpCChildren[1])) << "its own fold icon is closed";

    // Shy groups go with their children while the filter is on; folded
    // top-level groups keep their header.
    b->mbShy = true;
    a->mVpCChildren[1]->mbShy = true;
    // The shy marks have no effect by themselves. They hide a group while this filter is on, and
    // switching it off below brings the same groups back with their marks unchanged.
    mpTime->mbKilroy = true;
    mpCtrl->HideAndShow();
    Settle();
    EXPECT_FALSE(Shown(b));
    EXPECT_FALSE(Shown(b->mVpCChildren[0]));
    EXPECT_TRUE(Shown(a));
    EXPECT_TRUE(RowsShown(a->mVpCChildren[0]));
    EXPECT_FALSE(Shown(a->mVpCChildren[1]));
    mpTime->mbKilroy = false;
    mpCtrl->HideAndShow();
    Settle();
    EXPECT_TRUE(Shown(b));
    EXPECT_TRUE(Shown(a->mVpCChildren[1]));

    // Not shown on the timeline: header and everything below hidden.
    a->SetShownOnTLRecursive(false);
    // Stronger than folding: even the header of a top-level group disappears, although the group
    // is still unfolded.
    mpCtrl->HideAndShow();
    Settle();
    EXPECT_FALSE(Shown(a));
    EXPECT_FALSE(Shown(a->mVpCChildren[0]));
    EXPECT_FALSE(RowsShown(a->mVpCChildren[0]));
}

TEST_F(Container, TheFoldIconClickFoldsAndUnfolds) {
    ParamGroup_cls* a = Folder("A");
    mpCtrl->HideAndShow();
    Settle();
    BitmapPanel_cls* fold = a->mpCParamGroupGUI->mpCFoldIcon;
    auto click = [&] {
        // Press and release at the same point make a click, sent straight to the icon so that the
        // real mouse position does not matter.
        wxMouseEvent down(wxEVT_LEFT_DOWN), up(wxEVT_LEFT_UP);
        down.m_x = up.m_x = down.m_y = up.m_y = 3;
        fold->GetEventHandler()->ProcessEvent(down);
        fold->GetEventHandler()->ProcessEvent(up);
    };
    click();
    // The layout is not expected to be finished when the click returns, so the event loop runs
    // until the child appears.
    ASSERT_TRUE(TestSupport::PumpUntil([&] { return Shown(a->mVpCChildren[0]); }, 5000));
    click();
    ASSERT_TRUE(TestSupport::PumpUntil([&] { return !Shown(a->mVpCChildren[0]); }, 5000));
    Settle();
}

// Paint events of a window and of everything in it.
// The count is shared with the handlers, which stay with the windows until
// the fixture destroys them (paints still come in then).
void CountPaints(wxWindow* window, const std::shared_ptr<int>& count) {
    // This handler runs before the window's own one. Skip passes the event on; without it the
    // window would not paint, and on Windows the area would stay invalid and ask for painting
    // again and again.
    window->Bind(wxEVT_PAINT, [count](wxPaintEvent& e) {
        ++*count;
        e.Skip();
    });
    for (wxWindow* child : window->GetChildren()) CountPaints(child, count);
}

TEST_F(Container, AnUnfoldedTimelineGoesIdle) {
    // Every group unfolded, with keys (the time icons set), as a user's
    // scene with the camera path open.
    std::vector<ParamGroup_cls*> folders{Folder("A"), Folder("B"), Folder("C")};
    for (ParamGroup_cls* f : folders) {
        f->mpCParamGroupGUI->SetFoldStatus(0);
        for (ParamGroup_cls* c : f->mVpCChildren) {
            c->mpCParamGroupGUI->SetFoldStatus(0);
            for (int i = 0; i < c->GetDimension(); ++i)
                c->GetPCParam(i)->mVCKeyFrame = {K(0.2, 0, 1.0), K(0.8, 0, 2.0)};
        }
    }
    mpCtrl->HideAndShow();
    Settle();
    ASSERT_TRUE(RowsShown(folders[2]->mVpCChildren[1]));
    // Shared with the handlers, since paints can still arrive after this function has returned and
    // its local variables are gone.
    const auto counted = std::make_shared<int>(0);
    const int& paints = *counted;
    CountPaints(mpCtrl, counted);
    mpCtrl->RefreshPanels();
    mpCtrl->Refresh(true);
    ASSERT_TRUE(TestSupport::PumpUntil([&] { return paints > 0; }, 5000)) << "the rows paint once";
    // Let the paints asked for above come in; after that nothing is asked.
    for (int quiet = 0, last = -1, spins = 0; quiet < 20 && spins < 400; ++spins) {
        // quiet counts the rounds in a row without a new paint and falls back to 0 when one
        // arrives. 20 such rounds end the wait, and 400 rounds end it in any case, so a timeline
        // that keeps painting fails the check below instead of hanging here.
        TestSupport::PumpEvents(5);
        quiet = paints == last ? quiet + 1 : 0;
        last = paints;
    }
    // From here on nobody asks for a paint, so the number must not change during the next two
    // seconds.
    const int settled = paints;
    const wxLongLong start = wxGetLocalTimeMillis();
    while (wxGetLocalTimeMillis() - start < 2000) TestSupport::PumpEvents(10);
    EXPECT_EQ(paints, settled) << "the timeline keeps repainting itself while idle";
}

TEST_F(Container, ReLayoutsKeepTheScrollPositionAndFreezeOnce) {
    // Hundreds of rows: one HideAndShow lays out once and queues one 6030.
    std::vector<ParamGroup_cls*> folders;
    for (int i = 0; i < 40; ++i) folders.push_back(Folder(wxString::Format("F%d", i)));
    for (ParamGroup_cls* f : folders) f->mpCParamGroupGUI->SetFoldStatus(0);
    for (ParamGroup_cls* f : folders)
        for (ParamGroup_cls* c : f->mVpCChildren) c->mpCParamGroupGUI->SetFoldStatus(0);
    mpCtrl->HideAndShow();
    Settle();
    // A folder gives 9 items: its header, and for each of the two children a header and three
    // component rows, 1 + 2 * (1 + 3).
    EXPECT_EQ(mpCtrl->mpCSizer->GetItemCount(), 40u * 9u);
    const int h = mpCtrl->GetBestSize().y;
    // With headers 12 high and rows 16 high, a folder needs 12 + 2 * (12 + 48) = 132, so 40 of
    // them need at least 5280. An outdated best size from the folded state would be far below
    // that.
    EXPECT_GT(h, 40 * (12 + 2 * (12 + 3 * 16)) - 1);
    int range = mpScroll->GetScrollRange(wxVERTICAL);
    EXPECT_GE(range, h - mpScroll->GetClientSize().y - 1);

    mpScroll->Scroll(0, 700);
    int x = 0, y = 0;
    mpScroll->GetViewStart(&x, &y);
    ASSERT_EQ(y, 700);
    // Forgets the requests from building the rows, so that just the three calls below are counted.
    mIds.clear();
    mpCtrl->HideAndShow();
    EXPECT_TRUE(mpCtrl->IsFrozen()) << "frozen until the resize is handled";
    // Two more requests arrive before the first is handled. A position read again at this point
    // might already be disturbed by the layout, so the 700 from the first request has to survive.
    mpCtrl->ResizeTL();
    folders[39]->HideItems();
    TestSupport::PumpEvents(20);
    EXPECT_EQ(Count(ID_RESIZED_TL), 3) << "one per request, none per row";
    EXPECT_EQ(mpCtrl->mPendingScrollPos, 700) << "the first position is kept";
    // Done here in place of the main window: a single call settles all three requests, thaws the
    // container and scrolls back to 700.
    mpCtrl->RecheckSize();
    EXPECT_FALSE(mpCtrl->IsFrozen());
    mpScroll->GetViewStart(&x, &y);
    EXPECT_EQ(y, 700);
    mpCtrl->RecheckSize();  // nothing pending: nothing happens
    EXPECT_FALSE(mpCtrl->IsFrozen());
}

TEST_F(Container, RemovingAGroupDestroysItsRowsAndEntries) {
    ParamGroup_cls* a = Folder("A");
    ParamGroup_cls* b = Folder("B");
    EXPECT_EQ(mpCtrl->mVpCParamGroup.size(), 6u);
    mpCtrl->RemoveParamGroup(a);
    // Removing the folder took its two children along, and the entries of the other folder kept
    // their order.
    EXPECT_EQ(mpCtrl->mVpCParamGroup,
              (std::vector<ParamGroup_cls*>{b, b->mVpCChildren[0], b->mVpCChildren[1]}));
    EXPECT_EQ(a->mpCParamGroupGUI, nullptr);
    EXPECT_EQ(a->mVpCChildren[0]->mpCParamGroupGUI, nullptr);
    // The group and its parameters outlive their windows, so the pointers to these must be cleared
    // and not left dangling.
    EXPECT_EQ(a->mVpCChildren[0]->mVCParam[0].mpCParamTL, nullptr);
    EXPECT_EQ(mpCtrl->mpCSizer->GetItemCount(), 9u);
    // Three entries are left, with indexes 0 to 2. Index 5 must be ignored, and index 2 is the
    // last child.
    mpCtrl->RemoveItem(5);  // outside: nothing
    mpCtrl->RemoveItem(2);
    EXPECT_EQ(mpCtrl->mVpCParamGroup.size(), 2u);
    mpCtrl->HideAndShow();
    Settle();
    // Keys of every group reach the time model's tags and remaps.
    b->mVpCChildren[0]->mVCParam[1].mVCKeyFrame.push_back(K(0.5, 0, 1));
    // One tag for each frame from 0 to 100. The key at 0.5 sits in the second component of a child
    // group and has to mark frame 50 without touching its neighbour.
    std::vector<bool> tags(101, false);
    mpCtrl->UpdateSnippingTag(&tags);
    EXPECT_TRUE(tags[50]);
    EXPECT_FALSE(tags[49]);
}

TEST_F(Container, SelectingAnObjectRecoloursItsHeadersAndPostsRefreshesOnce) {
    ParamGroup_cls* a = Folder("A");
    ParamGroup_cls* b = Folder("B");
    SceneObj_cls lightA("LightA", false, false), lightB("LightB", false, false), anchor("Anchor", false, false);
    // The pick ids have to differ, because the overload with two arguments finds the object by
    // this number.
    lightA.mPickName = 10;
    lightB.mPickName = 11;
    anchor.mPickName = 1;
    a->mpCSceneObj = &lightA;
    b->mpCSceneObj = &lightB;
    b->mVpCChildren[1]->mpCSceneObj = &anchor;
    mIds.clear();
    EXPECT_EQ(mpCtrl->SelectObject(&lightB), &lightB);
    TestSupport::PumpEvents(20);
    // Several headers change colour, but a single refresh of each kind is posted for the whole
    // selection.
    EXPECT_EQ(Count(ID_REFRESH_GL), 1);
    EXPECT_EQ(Count(ID_REFRESH_TL), 1);
    // (192, 192, 255) marks the header of the selected object. (255, 255, 96) is the plain colour
    // of a top-level group and (255, 255, 164) that of a child. Selecting the folder's object does
    // not colour its children.
    EXPECT_EQ(b->mpCParamGroupGUI->GetBackgroundColour(), wxColour(192, 192, 255));
    EXPECT_EQ(b->mVpCChildren[1]->mpCParamGroupGUI->GetBackgroundColour(), wxColour(255, 255, 164));
    EXPECT_EQ(b->mVpCChildren[0]->mpCParamGroupGUI->GetBackgroundColour(), wxColour(255, 255, 164));
    EXPECT_EQ(a->mpCParamGroupGUI->GetBackgroundColour(), wxColour(255, 255, 96));

    // By pick id, from a 3D view.
    EXPECT_EQ(mpCtrl->SelectObject(10, 0), &lightA);
    // One object is selected at a time: choosing LightA by its id takes the mark from LightB.
    EXPECT_TRUE(lightA.mbSelected);
    EXPECT_FALSE(lightB.mbSelected);
    // The anchor, a child's object: found in the folder's tree.
    EXPECT_EQ(mpCtrl->SelectObject(1, 0), &anchor);
    EXPECT_EQ(b->mVpCChildren[1]->mpCParamGroupGUI->GetBackgroundColour(), wxColour(192, 192, 255));
    EXPECT_FALSE(lightA.mbSelected);
    // Again: nothing changes, nothing is posted.
    TestSupport::PumpEvents(20);
    mIds.clear();
    // Null here means that the selection did not change, not that nothing is selected: the anchor
    // stays selected.
    EXPECT_EQ(mpCtrl->SelectObject(&anchor), nullptr);
    TestSupport::PumpEvents(20);
    EXPECT_TRUE(mIds.empty());
    // A click on the header's label selects its object.
    wxMouseEvent press(wxEVT_LEFT_DOWN);
    // The event is sent to the header itself but carries the label's id, as if it came from the
    // label.
    press.SetId(b->mpCParamGroupGUI->mpCLabel->GetId());
    b->mpCParamGroupGUI->GetEventHandler()->ProcessEvent(press);
    EXPECT_TRUE(lightB.mbSelected);
    // Null deselects everything.
    EXPECT_EQ(mpCtrl->SelectObject(static_cast<SceneObj_cls*>(nullptr)), nullptr);
    EXPECT_FALSE(lightB.mbSelected);
    EXPECT_EQ(b->mpCParamGroupGUI->GetBackgroundColour(), wxColour(255, 255, 96));
}

TEST_F(Container, TheEyeAndLinkIconsSetTheGroupsFlags) {
    ParamGroup_cls* a = Folder("A");
    SceneObj_cls object("O", false, false);
    a->mpCSceneObj = &object;
    auto click = [](BitmapPanel_cls* icon) {
        wxMouseEvent down(wxEVT_LEFT_DOWN), up(wxEVT_LEFT_UP);
        down.m_x = up.m_x = down.m_y = up.m_y = 3;
        icon->GetEventHandler()->ProcessEvent(down);
        icon->GetEventHandler()->ProcessEvent(up);
        TestSupport::PumpEvents(20);
    };
    mIds.clear();
    // The first click switches a visible group off, and the state is written through to the scene
    // object as well. One refresh of the 3D views follows.
    click(a->mpCParamGroupGUI->mpCEyeIcon);
    EXPECT_FALSE(a->mbVisible);
    EXPECT_FALSE(object.mCVisible.mValue);
    EXPECT_EQ(Count(ID_REFRESH_GL), 1);
    click(a->mpCParamGroupGUI->mpCEyeIcon);
    EXPECT_TRUE(a->mbVisible);
    ParamGroup_cls* child = a->mVpCChildren[0];
    // Uses a child, as the folder has no components of its own to link.
    click(child->mpCParamGroupGUI->mpCLinkIcon);
    EXPECT_FALSE(child->mbLinked);
    click(child->mpCParamGroupGUI->mpCLinkIcon);
    EXPECT_TRUE(child->mbLinked);
    click(a->mpCParamGroupGUI->mpCKilroyIcon);
    EXPECT_TRUE(a->mbShy);
    Settle();
}

// ---------------------------------------------------------------- Scene Config

namespace {

// Sets the dialog's rows (length, work area start and end, remap choice)
// and presses OK.
std::function<int(MultiInputDialog_cls*)> Enter(int length, int start, int end, int choice) {
    // Captures by value, because the function is called after Enter has returned.
    return [=](MultiInputDialog_cls* d) {
        MultiInputPanel_cls* form = d->mpCMInputPanel;
        // EXPECT and not ASSERT, since ASSERT returns without a value and this function has to
        // give back a number.
        EXPECT_EQ(d->GetTitle(), "Scene Config");
        FormTest::TypeText(form->GetPCwxWindow(0), wxString::Format("%d", length));
        FormTest::TypeText(form->GetPCwxWindow(2), wxString::Format("%d", start));
        FormTest::TypeText(form->GetPCwxWindow(3), wxString::Format("%d", end));
        FormTest::ChooseEntry(form->GetPCwxWindow(4), choice);
        // The button is pressed for real so that its handler runs with the typed values. The
        // number returned next is what the caller of the dialog sees.
        FormTest::ClickButton(d->mpCButtonOK);
        return wxID_OK;
    };
}

}  // namespace

TEST_F(Container, SceneConfigClampsAndOrdersTheWorkArea) {
    Scene_cls scene(mpFrame, mpTime, "wxART_SCENE");
    struct Case {
        int length, start, end;
        unsigned wamin, wamax;
    };
    // In the first case the end 80 is cut to the length 50. In the second, 60 and 30 come in the
    // wrong order and lie partly outside, which gives 30 to 50. The third fits and passes
    // unchanged.
    const Case cases[] = {{50, 20, 80, 20, 50}, {50, 60, 30, 30, 50}, {120, 10, 90, 10, 90}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.start);
        // Each case starts from the same length, so it does not depend on the one before.
        mpTime->MaxFrame.mValue = 100;
        wxTEST_DIALOG(scene.Open(), AnswerScene(Enter(c.length, c.start, c.end, 0)));
        EXPECT_EQ(mpTime->MaxFrame.mValue, static_cast<unsigned>(c.length));
        EXPECT_EQ(mpTime->WAMin.mValue, c.wamin);
        EXPECT_EQ(mpTime->WAMax.mValue, c.wamax);
    }
    // Cancel changes nothing.
    const unsigned position = GCUndoList.GetPosition();
    wxTEST_DIALOG(scene.Open(), AnswerScene([](MultiInputDialog_cls* d) {
                      FormTest::TypeText(d->mpCMInputPanel->GetPCwxWindow(0), "7");
                      return wxID_CANCEL;
                  }));
    // 120 is the length left by the last case; the 7 typed before cancelling must not arrive.
    EXPECT_EQ(mpTime->MaxFrame.mValue, 120u);
    EXPECT_EQ(GCUndoList.GetPosition(), position);
}

TEST_F(Container, SceneLengthWithAndWithoutKeyRemapping) {
    Scene_cls scene(mpFrame, mpTime, "wxART_SCENE");
    // Gives the time model access to the groups' keys, which the length change has to rescale. It
    // is cleared at the end, because the container is destroyed before the time model.
    mpTime->mpCParamGUICtrl = mpCtrl;
    ParamGroup_cls* a = Folder("A");
    Parameters_cls& x = a->mVpCChildren[0]->mVCParam[0];
    x.mVCKeyFrame = {K(0, 0, 0), K(0.5, 0, 1)};
    mpTime->MaxFrame.mValue = 100;
    mpTime->WAMax.mValue = 100;
    mpTime->AAMax.mValue = 100;

    // "do not remap": the key keeps frame 50.
    wxTEST_DIALOG(scene.Open(), AnswerScene(Enter(200, 0, 200, 1)));
    EXPECT_EQ(mpTime->MaxFrame.mValue, 200u);
    // Positions are fractions of the scene length. Frame 50 is 0.5 of 100 frames but 0.25 of 200,
    // so keeping the frame means changing the stored position.
    EXPECT_EQ(ParamTest::Positions(x), (std::vector<double>{0, 0.25}));
    EXPECT_EQ(mpTime->SceneLengthType.mValue, 1u);
    // Length, work area and key positions change together and must come back with one undo, or the
    // keys would sit on wrong frames in between.
    EXPECT_EQ(FormTest::UndoSteps(), 1);
    GCUndoList.UndoCurrent();
    EXPECT_EQ(mpTime->MaxFrame.mValue, 100u);
    EXPECT_EQ(mpTime->WAMax.mValue, 100u);
    EXPECT_EQ(ParamTest::Positions(x), (std::vector<double>{0, 0.5}));
    // The dialog choice is not part of the undo step, so it outlasts the undo.
    EXPECT_EQ(mpTime->SceneLengthType.mValue, 1u) << "the choice is remembered";
    GCUndoList.ExecCurrent();
    EXPECT_EQ(ParamTest::Positions(x), (std::vector<double>{0, 0.25}));
    GCUndoList.UndoCurrent();

    // "do remap": the key keeps its normalised time and moves to frame 100.
    wxTEST_DIALOG(scene.Open(), AnswerScene(Enter(200, 0, 200, 0)));
    EXPECT_EQ(mpTime->MaxFrame.mValue, 200u);
    // With remapping the stored position stays 0.5, and the doubled length alone moves the key
    // from frame 50 to 100.
    EXPECT_EQ(ParamTest::Positions(x), (std::vector<double>{0, 0.5}));
    EXPECT_EQ(mpTime->SceneLengthType.mValue, 0u);
    mpTime->mpCParamGUICtrl = nullptr;
}
