// The time model with a main window: the commands queued to it per play
// tick, at the stop and at a repeat restart, the refresh of the direct
// setters, and the snipping tags and key remap through the parameter
// timeline's registered groups.
#include <gtest/gtest.h>

#include <wx/event.h>

#include <algorithm>
#include <functional>
#include <vector>

#include "anim/ParamTestSupport.h"
#include "anim/clsParamGUICtrl.h"
#include "anim/clsParamGroup.h"
#include "anim/clsTimeCtrl.h"
#include "app/clsCommandIds.h"
#include "app/clsFrameMain.h"
#include "support/TestSupport.h"

using Ids = std::vector<int>;
using K = KeyFrame_cls;

namespace {

// Runs the time model against a real main window but without strips, and records the commands the
// window receives. Time is simulated, so a play tick costs no real waiting.
class TimeCtrlGui : public ParamTest::Fixture {
protected:
    void SetUp() override {
        ParamTest::Fixture::SetUp();
        mpFrame = new FrameMain_cls("t", nullptr, 0, 0, 200, 100);
        ASSERT_EQ(GpCMainFrameCLS.load(), mpFrame);
        // Without Skip() a recorded command goes no further, so the window does not act on it and
        // cannot queue more because of it.
        mpFrame->Bind(wxEVT_MENU, [this](wxCommandEvent& event) { mIds.push_back(event.GetId()); });
        mpTime = new TimeCtrl_cls(nullptr);
        // A clock that only the loop's own sleeps move: no waiting.
        mpTime->mFuncTickClock = [this] { return mNow; };
        mpTime->mFuncTickSleep = [this](int ms) { mNow += ms; };
        TestSupport::PumpEvents(20);
        mIds.clear();
    }

    void TearDown() override {
        delete mpTime;
        UndoTest::ResetUndoList();
        // Delivers what is still queued for the window before the window is destroyed.
        TestSupport::PumpEvents(10);
        mpFrame->Destroy();
        EXPECT_TRUE(TestSupport::PumpUntil([] { return GpCMainFrameCLS.load() == nullptr; }));
        EXPECT_EQ(TestSupport::UnexpectedModalCount(), 0);
        ParamTest::Fixture::TearDown();
    }

    void Drain() {
        TestSupport::PumpEvents(30);
        mIds.clear();
    }
    // The ids queued so far, once the queue has run.
    Ids Received(std::size_t expected) {
        // The second pump catches commands beyond the expected number, so a surplus one fails the
        // comparison. With 0 expected the first wait ends at once and only that pump can reveal a
        // command.
        TestSupport::PumpUntil([&] { return mIds.size() >= expected; });
        TestSupport::PumpEvents(30);
        Ids ids = mIds;
        mIds.clear();
        return ids;
    }

    FrameMain_cls* mpFrame = nullptr;
    TimeCtrl_cls* mpTime = nullptr;
    long mNow = 0;
    Ids mIds;
};

TEST_F(TimeCtrlGui, ATickQueuesTimelineStatusTimelineViewsAndFilters) {
    mpTime->StartPlayCommand(1);
    // Removes the commands of the start itself, so that only those of the tick are compared.
    Drain();
    ASSERT_TRUE(mpTime->ProcPlaying());
    EXPECT_EQ(Received(5), (Ids{ID_REFRESH_TL, ID_REFRESH_SB, ID_REFRESH_TL, ID_REFRESH_GL, ID_FILTER_REFRESH}));
}

TEST_F(TimeCtrlGui, TheStopAtTheWorkAreaEndQueues6055Once) {
    mpTime->WAMin.mValue = 10;
    mpTime->WAMax.mValue = 50;
    mpTime->mFrame = 49;
    mpTime->StartPlayCommand(1);
    // The first tick goes from 49 to 50 and counts; the second finds the end, stops and returns
    // false. The limit of 10 keeps a playback that never stops from hanging the test.
    int ticks = 0;
    while (mpTime->ProcPlaying() && ticks < 10) ++ticks;
    EXPECT_EQ(ticks, 1);
    EXPECT_FALSE(mpTime->mbPlaying);
    // Holds the commands of the start and of the first tick as well, so only the stop command is
    // counted.
    const Ids ids = Received(1);
    EXPECT_EQ(std::count(ids.begin(), ids.end(), ID_PLAY_STOP), 1);
    EXPECT_FALSE(mpFrame->mbPlayRestarted);
}

TEST_F(TimeCtrlGui, ARepeatRestartMarksTheMainWindow) {
    mpTime->WAMin.mValue = 10;
    mpTime->WAMax.mValue = 50;
    mpTime->Repeat.mValue = true;
    mpTime->mFrame = 50;
    mpTime->StartPlayCommand(1);
    Drain();
    // False means that this tick did not advance, not that playback ended: the frame jumps from 50
    // to 10 and mbPlaying stays true.
    EXPECT_FALSE(mpTime->ProcPlaying());
    EXPECT_TRUE(mpTime->mbPlaying);
    EXPECT_EQ(mpTime->mFrame, 10);
    EXPECT_TRUE(mpFrame->mbPlayRestarted);
    const Ids ids = Received(1);
    EXPECT_EQ(ids, Ids{ID_PLAY_STOP}) << "no refresh: the next tick publishes the frame";
}

TEST_F(TimeCtrlGui, DirectSettersQueueATimelineRefresh) {
    TimeCtrl_cls* time = mpTime;
    // The lambdas give setters of different parameter types one signature, so a single loop can
    // check that each posts exactly one refresh.
    const std::vector<std::function<void(int)>> setters = {
        [time](int v) { time->SetWAMinNative(v); },    [time](int v) { time->SetWAMaxNative(v); },
        [time](int v) { time->SetAAMinNative(v); },    [time](int v) { time->SetAAMaxNative(v); },
        [time](int v) { time->SetRepeatNative(v); },   [time](int v) { time->SetAnimStepNative(v); },
        [time](int v) { time->SetAnimInterpNative(v); }, [time](int v) { time->SetPrefetchNative(v); }};
    for (size_t i = 0; i < setters.size(); ++i) {
        setters[i](2);
        EXPECT_EQ(Received(1), Ids{ID_REFRESH_TL}) << "setter " << i;
    }
    mpTime->SetMaxFrameNative(80);
    EXPECT_EQ(Received(0), Ids{}) << "the scene length repaints and posts nothing";
}

TEST_F(TimeCtrlGui, SnippingTagsAndKeyRemapGoThroughTheRegisteredGroups) {
    auto* ctrl = new ParamGUICtrl_cls(nullptr, mpFrame, -1, wxDefaultPosition, wxSize(100, 50));
    const wxString ids[] = {"x"};
    ParamGroup_cls folder("Folder", 0, nullptr, 0x6, false);
    ParamGroup_cls child("Folder Child", 1, ids, 0x6, true);
    // Over 100 frames these positions are frames 20 and 60, the tags expected below.
    child.GetPCParam(0)->mVCKeyFrame = {K(0.2, K::INTERP_LINEAR, 1.0), K(0.6, K::INTERP_LINEAR, 2.0)};
    folder.AddChild(&child);
    ctrl->AddParamGroup(mpTime->mpCTimeRemap);
    ctrl->AddParamGroup(&folder);
    ctrl->AddParamGroup(&child);  // registered twice, through the folder and itself
    mpTime->mpCParamGUICtrl = ctrl;

    // Sets one flag per frame, so the loop below collects the indexes of the frames that carry a
    // key.
    mpTime->UpdateSnippingTag();
    std::vector<int> tagged;
    for (size_t f = 0; f < mpTime->mvbSnippingTag.size(); ++f)
        if (mpTime->mvbSnippingTag[f]) tagged.push_back(static_cast<int>(f));
    EXPECT_EQ(tagged, (std::vector<int>{0, 20, 60}));  // the remap's default key at 0

    // Twice the length, keys keep their frames: each group is remapped once,
    // in one undo step.
    mpTime->SetMaxFrameNative(200);
    const unsigned position = GCUndoList.GetPosition();
    // Halving the positions keeps the frames: 0.1 * 200 = 20 and 0.3 * 200 = 60. Had the child
    // been remapped once per registration, the keys would be at 0.05 and 0.15.
    mpTime->RemapParameterKeys(0.5);
    EXPECT_EQ(ParamTest::Positions(*child.GetPCParam(0)), (std::vector<double>{0.1, 0.3}));
    GCUndoList.UndoCurrent();
    EXPECT_EQ(GCUndoList.GetPosition(), position);
    EXPECT_EQ(ParamTest::Positions(*child.GetPCParam(0)), (std::vector<double>{0.2, 0.6}));
    // Cleared before the control is destroyed, so the model is not left with a pointer to it.
    mpTime->mpCParamGUICtrl = nullptr;
    ctrl->Destroy();
}

}  // namespace
