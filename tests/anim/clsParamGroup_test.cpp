// Parameter groups: components and folders, group key operations in named
// undo blocks, evaluation, searches, object selection and change detection.
#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "anim/ParamTestSupport.h"
#include "anim/clsParamGroup.h"
#include "scene/clsSceneObj.h"

using K = KeyFrame_cls;
using ParamTest::Positions;
using ParamTest::State;

namespace {
constexpr unsigned L = K::INTERP_LINEAR;
constexpr unsigned HA = K::INTERP_HERMITE_AUTO;

const wxString kXYZ[] = {"x", "y", "z"};
const wxString kRGBA[] = {"R", "G", "B", "A"};

class ParamGroup : public ParamTest::Fixture {
protected:
    // Names of the block-open markers recorded from index first on.
    std::vector<std::string> BlockNames(size_t first = 0) {
        std::vector<std::string> names;
        for (size_t i = first; i < GCUndoList.GetSize(); ++i) {
            CommandItem_cls* c = GCUndoList.GetPCDoCommand(i);
            if (c->mType == CommandItem_cls::TYPE_BLOCK_OPEN) names.push_back(c->mStrName.utf8_string());
        }
        return names;
    }
    // Joins the text states of all components into one string, so a whole group can be compared at
    // once. Without withSelection, two groups that differ only in selected keys compare equal.
    std::string GroupState(ParamGroup_cls& g, bool withSelection = true) {
        std::string s;
        for (const Parameters_cls& p : g.mVCParam) s += State(p, withSelection) + "\n";
        return s;
    }
    // One undo gives back the state before the edit, one redo the state after.
    void ExpectOneUndoStep(ParamGroup_cls& g, const std::function<void()>& edit,
                           bool withSelection = true) {
        const std::string before = GroupState(g, withSelection);
        const unsigned position = GCUndoList.GetPosition();
        edit();
        const std::string after = GroupState(g, withSelection);
        // An edit that recorded nothing would make the undo below take back some earlier step, so
        // the helper stops here. ASSERT leaves only this helper; the calling test runs on.
        ASSERT_GT(GCUndoList.GetPosition(), position);
        GCUndoList.UndoCurrent();
        // Landing on the old position after a single undo is what proves that the edit was one
        // step, however many commands it holds.
        EXPECT_EQ(GCUndoList.GetPosition(), position);
        EXPECT_EQ(GroupState(g, withSelection), before);
        GCUndoList.ExecCurrent();
        EXPECT_EQ(GroupState(g, withSelection), after);
        // A depth other than 0 would mean a block was opened but not closed, and later edits would
        // fall into it.
        EXPECT_EQ(GCUndoList.GetBlockDepth(), 0);
    }
};

// Writes the keys and the time dependence straight into the parameter instead of using undoable
// edits, so test data does not mix with the steps under test. AdjustAutoControl then brings the
// automatic control values in line with the new keys.
void SetKeys(Parameters_cls& p, std::initializer_list<K> keys, bool timeDepend = true) {
    p.mVCKeyFrame.assign(keys.begin(), keys.end());
    p.mCTimeDepend.mValue = timeDepend;
    p.AdjustAutoControl();
}
}  // namespace

TEST_F(ParamGroup, Construction) {
    ParamGroup_cls g("Camera Translate", 3, kXYZ, 0x1006, false);
    ASSERT_EQ(g.mVCParam.size(), 3u);
    // The ID is the group name, a blank and the component name; the label is the component name
    // alone.
    const char* ids[] = {"Camera Translate x", "Camera Translate y", "Camera Translate z"};
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(g.mVCParam[i].mStrID, ids[i]);
        EXPECT_EQ(g.mVCParam[i].mStrLabel, kXYZ[i]);
        EXPECT_EQ(g.mVCParam[i].mUpdateBit, 0x1006);
        EXPECT_FALSE(g.mVCParam[i].IsTimeDependent());
        EXPECT_EQ(g.mVCParam[i].mpCParent, &g);
    }
    EXPECT_EQ(g.mCConfItemList.SerializeAll(), "dimension=3\n");
    EXPECT_EQ(g.mStrName, "Camera Translate");
    EXPECT_EQ(g.mStrLabel, "Camera Translate");
    EXPECT_EQ(g.mSelectedComponent, -1);
    EXPECT_FALSE(g.mbFolder);
    EXPECT_TRUE(g.mbOnTL && g.mbShownOnTL && g.mbLinked && g.mbVisible);
    EXPECT_FALSE(g.mbShy);
    EXPECT_EQ(g.mpCParamGroupGUI, nullptr);
    EXPECT_EQ(g.mpCSceneObj, nullptr);
    EXPECT_TRUE(g.IsConstant());

    // Zero components turn the group into a folder. It still answers the calls made on groups: it
    // counts as constant, and evaluating it gives an empty list.
    ParamGroup_cls folder("Camera Path", 0, nullptr, 0, false);
    EXPECT_TRUE(folder.mbFolder);
    EXPECT_TRUE(folder.mVCParam.empty());
    EXPECT_TRUE(folder.mVpCParamPanel.empty());
    EXPECT_TRUE(folder.IsConstant());
    EXPECT_TRUE(folder.GetInterpolatedValue(0.5).empty());
    EXPECT_EQ(folder.mCConfItemList.SerializeAll(), "dimension=0\n");
}

TEST_F(ParamGroup, ReplaceIDAndSearches) {
    ParamGroup_cls box("Filter Anchor", 3, kXYZ, 0x1006, false);
    // The replacement reaches the group's label and the IDs of its components, while mStrName and
    // the component labels keep their text.
    box.ReplaceID("Filter", "Box1");
    EXPECT_EQ(box.mStrLabel, "Box1 Anchor");
    EXPECT_EQ(box.mStrName, "Filter Anchor");
    EXPECT_EQ(box.mVCParam[0].mStrID, "Box1 Anchor x");
    EXPECT_EQ(box.mVCParam[2].mStrID, "Box1 Anchor z");
    EXPECT_EQ(box.mVCParam[1].mStrLabel, "y");
    ParamGroup_cls twice("Filter Filter", 1, kXYZ, 0, false);
    twice.ReplaceID("Filter", "Box1");
    // Each occurrence is replaced, not only the first.
    EXPECT_EQ(twice.mStrLabel, "Box1 Box1");

    ParamGroup_cls path("Camera Path", 0, nullptr, 0, false);
    ParamGroup_cls trans("Camera Translate", 3, kXYZ, 0x1006, false);
    ParamGroup_cls rot("Camera Rotation", 3, kXYZ, 0x1006, false);
    ParamGroup_cls anchor("Anchor Translate", 3, kXYZ, 0x1006, false);
    path.AddChild(&trans);
    path.AddChild(&rot);
    path.AddChild(&anchor);
    // The folder has no parameters of its own, so the search goes through its children and returns
    // the address of the component inside the child group.
    EXPECT_EQ(path.GetPCParamFromID("Camera Translate y"), &trans.mVCParam[1]);
    EXPECT_EQ(path.GetPCParamFromID("Anchor Translate z"), &anchor.mVCParam[2]);
    EXPECT_EQ(path.GetPCParamFromID("camera translate y"), nullptr) << "case-sensitive";
    path.ReplaceID("Camera", "Cam");
    EXPECT_EQ(rot.mVCParam[0].mStrID, "Cam Rotation x") << "recursive";
}

TEST_F(ParamGroup, EvaluationAndCachedValues) {
    ParamGroup_cls g("G", 3, kXYZ, 0, true);
    SetKeys(g.mVCParam[0], {K(0, L, 0), K(1, L, 10)});
    SetKeys(g.mVCParam[1], {K(0, L, 5)});
    SetKeys(g.mVCParam[2], {K(0, L, 1), K(1, L, 3)}, false);
    // The first component is halfway from 0 to 10, so 5. The second has a single key and gives 5
    // everywhere. The third is not time-dependent and gives its first key, 1, where its curve
    // would give 2.
    EXPECT_EQ(g.GetInterpolatedValue(0.5), (std::vector<double>{5, 5, 1}));
    // Only this cached value is overwritten. The other two still hold 5 and 1 from the evaluation
    // above, which is what the call with -1 returns.
    g.mVCParam[0].mCurrentValue = 42;
    EXPECT_EQ(g.GetInterpolatedValue(-1), (std::vector<double>{42, 5, 1})) << "-1 reads the cache";
    EXPECT_FALSE(g.IsConstant());

    // The 101 slots cover the positions from 0 to 1, so the keys at 0 and 1 mark the first and the
    // last slot.
    std::vector<bool> tags(101, false);
    g.CheckSnippingTag(&tags);
    EXPECT_TRUE(tags[0]);
    EXPECT_TRUE(tags[100]);
}

TEST_F(ParamGroup, FastEvaluationOnWorkerThreadsLeavesTheCache) {
    ParamGroup_cls g("C ColorCurve", 4, kRGBA, 0x3023, true);
    // Component i rises from 0 to 1 + i, so each one has its own value at each time and a mixed-up
    // index would show. At 0.5 the last component gives 4 * 0.5 = 2.
    for (int i = 0; i < 4; ++i) SetKeys(g.mVCParam[i], {K(0, L, 0), K(1, L, 1.0 + i)});
    float out[4] = {};
    g.GetInterpolatedValue4Fast(out, 0.5, -1, false);  // GUI thread: keeps the cache
    EXPECT_FLOAT_EQ(out[3], 2.0f);
    EXPECT_DOUBLE_EQ(g.mVCParam[3].mCurrentValue, 2.0);

    // A value the curves never reach: if a worker thread wrote to the cache, the -7 would be gone.
    for (Parameters_cls& p : g.mVCParam) p.mCurrentValue = -7;
    // Each thread writes to its own array, so the group itself is the only thing they share.
    std::vector<std::array<float, 4>> results(4);
    std::vector<std::thread> threads;
    for (int k = 0; k < 4; ++k)
        threads.emplace_back([&, k] {
            for (int n = 0; n < 1000; ++n) g.GetInterpolatedValue4Fast(results[k].data(), 0.25, -1, false);
        });
    // All threads must be finished before the results and the cached values are read.
    for (std::thread& t : threads) t.join();
    for (const auto& r : results)
        for (int i = 0; i < 4; ++i) EXPECT_FLOAT_EQ(r[i], 0.25f * (1.0f + i));
    for (const Parameters_cls& p : g.mVCParam) EXPECT_EQ(p.mCurrentValue, -7);

    ParamGroup_cls three("G", 3, kXYZ, 0, true);
    // Filled with 9, so the 0 in the fourth place shows that it was written and not merely left
    // alone.
    float o3[4] = {9, 9, 9, 9};
    three.GetInterpolatedValue4Fast(o3, 0.5, -1, false);
    EXPECT_EQ(o3[3], 0.0f) << "components beyond the dimension give 0";
}

TEST_F(ParamGroup, SetKeyFrame) {
    ParamGroup_cls g("G", 3, kXYZ, 0x1006, true);
    // A new group evaluates to 0, so these values equal the curves. Without force nothing is keyed
    // and no block is opened.
    const double same[3] = {0, 0, 0};
    g.SetKeyFrame(same, false, 0.5);
    EXPECT_EQ(GCUndoList.GetSize(), 0u) << "no change, no force: no block";

    const double values[3] = {1, 2, 3};
    // Limits the new key to the third component. The other two keep their single starting key,
    // although their values changed too.
    g.mSelectedComponent = 2;
    g.SetKeyFrame(values, false, 0.5);
    EXPECT_EQ(BlockNames(), (std::vector<std::string>{"SetKeyFrame"}));
    EXPECT_EQ(g.mVCParam[0].GetKeyNumber(), 1);
    EXPECT_EQ(g.mVCParam[1].GetKeyNumber(), 1);
    ASSERT_EQ(g.mVCParam[2].GetKeyNumber(), 2);
    // The new key at 0.5 comes after the starting key, hence index 1.
    EXPECT_EQ(g.mVCParam[2].mVCKeyFrame[1].mValue, 3);
    EXPECT_EQ(g.mVCParam[0].mCurrentValue, 1) << "the values stay the current values";

    // Unchanged values with force key every selected component anyway.
    g.mSelectedComponent = -1;
    // These are the curve values at 0.5: the first two components have no key for the earlier 1
    // and 2 and still evaluate to 0. Only force makes the call insert keys here, and -1 selects
    // all components.
    const double now[3] = {0, 0, 3};
    ExpectOneUndoStep(g, [&] { g.SetKeyFrame(now, true, 0.5); });
    EXPECT_EQ(g.mVCParam[0].GetKeyNumber(), 2);
    EXPECT_EQ(g.mVCParam[1].GetKeyNumber(), 2);
}

TEST_F(ParamGroup, SetKeyFrameIfChanged) {
    ParamGroup_cls g("G", 3, kXYZ, 0x1006, true);
    g.mSelectedComponent = 0;  // ignored
    // The current value 4 differs from the curve's 0, and that difference is what counts as a
    // change. One changed component is enough to key the whole linked group.
    g.mVCParam[1].mCurrentValue = 4;
    g.SetKeyFrameIfChanged(0.5);
    EXPECT_EQ(BlockNames(), std::vector<std::string>{}) << "no block";
    for (int i = 0; i < 3; ++i) EXPECT_EQ(g.mVCParam[i].GetKeyNumber(), 2) << "linked: all components";

    ParamGroup_cls u("U", 3, kXYZ, 0x1006, true);
    // Without the link only the changed component gets a key.
    u.mbLinked = false;
    u.mVCParam[1].mCurrentValue = 4;
    u.SetKeyFrameIfChanged(0.5);
    EXPECT_EQ(u.mVCParam[0].GetKeyNumber(), 1);
    EXPECT_EQ(u.mVCParam[1].GetKeyNumber(), 2);
    EXPECT_EQ(u.mVCParam[2].GetKeyNumber(), 1);
    const size_t size = GCUndoList.GetSize();
    // The key just set makes the curve give 4 at 0.5, the same as the current value, so a second
    // call finds no difference.
    u.SetKeyFrameIfChanged(0.5);
    EXPECT_EQ(GCUndoList.GetSize(), size) << "nothing changed";
}

TEST_F(ParamGroup, SetKeyFramesIfChangedKeysEveryGroupInOneStep) {
    ParamGroup_cls a("A", 3, kXYZ, 0x1006, true);
    ParamGroup_cls b("B", 3, kXYZ, 0x1006, true);
    ParamGroup_cls c("C", 1, kXYZ, 0x1006, true);
    // A null entry in the list is allowed and skipped.
    const std::vector<ParamGroup_cls*> groups = {&a, nullptr, &b, &c};
    EXPECT_FALSE(ParamGroup_cls::AnyValueChanged(groups, 0.5));
    // The check for a change comes before the block is opened; otherwise the user would get an
    // undo step that does nothing.
    ParamGroup_cls::SetKeyFramesIfChanged(groups, 0.5);
    EXPECT_EQ(GCUndoList.GetSize(), 0u) << "nothing changed: no step, not even an empty block";

    // Two of the three groups are changed, so the test can see both that the changed ones share a
    // block and that the one between them is left out.
    a.mVCParam[2].mCurrentValue = 4;
    c.mVCParam[0].mCurrentValue = -1;
    EXPECT_TRUE(a.IsValueChanged(0.5));
    EXPECT_FALSE(b.IsValueChanged(0.5));
    EXPECT_TRUE(ParamGroup_cls::AnyValueChanged(groups, 0.5));
    const std::string before = GroupState(a) + GroupState(b) + GroupState(c);
    ParamGroup_cls::SetKeyFramesIfChanged(groups, 0.5);
    EXPECT_EQ(BlockNames(), std::vector<std::string>{"SetKeyFrameIfChanged"});
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(a.mVCParam[i].GetKeyNumber(), 2) << "linked: all components of the changed group";
        EXPECT_EQ(b.mVCParam[i].GetKeyNumber(), 1) << "the unchanged group is left alone";
    }
    EXPECT_EQ(c.mVCParam[0].GetKeyNumber(), 2);
    EXPECT_EQ(GCUndoList.GetBlockDepth(), 0);
    GCUndoList.UndoCurrent();
    // Position 0 after one undo means the keys of both changed groups were in the same step.
    EXPECT_EQ(GCUndoList.GetPosition(), 0u) << "one undo step";
    EXPECT_EQ(GroupState(a) + GroupState(b) + GroupState(c), before);
}

TEST_F(ParamGroup, InsertKey) {
    ParamGroup_cls g("G", 3, kXYZ, 0x1006, true);
    for (Parameters_cls& p : g.mVCParam) SetKeys(p, {K(0, L, 0), K(1, L, 10)});
    // Component -1 means all components. The value 123 is ignored: a line from 0 to 10 gives 3 at
    // 0.3, and that is what each new key holds.
    ExpectOneUndoStep(g, [&] { g.InsertKey(-1, 0.3, 123, -1); });
    EXPECT_EQ(BlockNames(), (std::vector<std::string>{"InsertKey"}));
    for (Parameters_cls& p : g.mVCParam) {
        ASSERT_EQ(p.GetKeyNumber(), 3);
        EXPECT_DOUBLE_EQ(p.mVCKeyFrame[1].mValue, 3) << "the curve's value; the argument ignored";
    }

    // One component, explicit value: a key 0.01 away whose curve value at t
    // equals the value stops it; 0.02 away it inserts.
    Parameters_cls& y = g.mVCParam[1];
    SetKeys(y, {K(0, L, 5), K(0.51, L, 5), K(1, L, 5)});
    // Remembered so that the checks below look only at what single-component inserts record.
    const size_t size = GCUndoList.GetSize();
    // The key at 0.51 is 0.01 away and the curve already gives 5 at 0.5, so a new key would add
    // nothing and none is set.
    g.InsertKey(1, 0.5, 5, -1);
    EXPECT_EQ(GCUndoList.GetSize(), size);
    EXPECT_EQ(y.GetKeyNumber(), 3);
    SetKeys(y, {K(0, L, 5), K(0.52, L, 5), K(1, L, 5)});
    // With the neighbour at 0.52 the key is outside the window, and the insert goes ahead although
    // the value is again 5.
    g.InsertKey(1, 0.5, 5, -1);
    EXPECT_EQ(y.GetKeyNumber(), 4);
    EXPECT_EQ(BlockNames(size), std::vector<std::string>{}) << "no block for one component";
    // The curve's own value (-9999): any key in the window stops it.
    SetKeys(y, {K(0, L, 0), K(0.51, L, 5)});
    // -9999 asks for the curve's own value. The curve gives about 4.9 at 0.5 while the neighbour
    // holds 5, but the value is not compared in this case: the key at 0.51 alone stops the insert.
    g.InsertKey(1, 0.5, -9999, -1);
    EXPECT_EQ(y.GetKeyNumber(), 2);
    // At 0.3 the nearest key is 0.21 away, so the insert succeeds.
    g.InsertKey(1, 0.3, -9999, -1);
    EXPECT_EQ(y.GetKeyNumber(), 3);
}

TEST_F(ParamGroup, DeleteAndMoveInNamedBlocks) {
    ParamGroup_cls g("G", 3, kXYZ, 0x1006, true);
    // Only the middle key is selected, so the move must take it from 0.5 to 0.6 and leave the end
    // keys where they are.
    for (Parameters_cls& p : g.mVCParam) SetKeys(p, {K(0, L, 0), K(0.5, L, 1, 0, 0, true), K(1, L, 2)});
    ExpectOneUndoStep(g, [&] { EXPECT_TRUE(g.MoveSelectedKeyByXY(0.1, 0, -1, 0, 0, 0, 0)); });
    for (Parameters_cls& p : g.mVCParam) EXPECT_EQ(Positions(p), (std::vector<double>{0, 0.6, 1}));
    ExpectOneUndoStep(g, [&] { EXPECT_TRUE(g.DeleteKey(0.6)); }, false);  // the undo restores unselected
    for (Parameters_cls& p : g.mVCParam) EXPECT_EQ(Positions(p), (std::vector<double>{0, 1}));
    // No key lies at 0.3, so nothing is deleted and the result is false. The call still opens a
    // block, which is the second DeleteKey in the list below.
    EXPECT_FALSE(g.DeleteKey(0.3));
    // After the delete, index 1 is the key at 1. Removing it leaves each component with a single
    // key.
    for (Parameters_cls& p : g.mVCParam) p.mVCKeyFrame[1].mbSelected = true;
    g.DeleteSelectedKey();
    for (Parameters_cls& p : g.mVCParam) EXPECT_EQ(Positions(p), (std::vector<double>{0}));
    // The empty names are the inner blocks of the components: two for each component in the move
    // and one for each in DeleteSelectedKey. DeleteKey has none.
    EXPECT_EQ(BlockNames(), (std::vector<std::string>{"MoveSelectedKeyByXY", "", "", "", "", "", "",
                                                      "DeleteKey", "DeleteKey", "DeleteSelectedKey",
                                                      "", "", ""}));
}

TEST_F(ParamGroup, LinkedComponentsActTogether) {
    ParamGroup_cls g("G", 3, kXYZ, 0x1006, true);
    for (Parameters_cls& p : g.mVCParam) SetKeys(p, {K(0, L, 0), K(0.5, L, 1), K(1, L, 2)});
    // The call starts at one component and the link carries it to all three. The following steps
    // begin at different components on purpose, as any of them must work as the start.
    g.mVCParam[1].SelectKeyFrameQueue(0.5, 0.01, false, true);
    for (Parameters_cls& p : g.mVCParam) EXPECT_TRUE(p.mVCKeyFrame[1].mbSelected);
    g.mVCParam[0].DeleteKeyQueue(0.5);
    for (Parameters_cls& p : g.mVCParam) EXPECT_EQ(p.GetKeyNumber(), 2);
    // InsertKeyQueue gets no time argument and inserts at this static current time, so it has to
    // be set first.
    Parameters_cls::msCurrentDoubleIndex = 0.25;
    g.mVCParam[2].InsertKeyQueue(-1);
    for (Parameters_cls& p : g.mVCParam) EXPECT_EQ(p.GetKeyNumber(), 3);
    // The region from 0.2 to 0.3 holds only the new key at 0.25. The move by 0.1 then takes that
    // key to 0.35 in each component.
    EXPECT_TRUE(g.mVCParam[0].SelectKeyFrameRegionQueue(0.2, 0.3, 0, 0, true));
    for (Parameters_cls& p : g.mVCParam) EXPECT_EQ(p.GetSelectedKeyNum(), 1);
    EXPECT_TRUE(g.mVCParam[1].MoveSelectedKeyByXYQueue(0.1, 0, -1, 0, 0, 0, 0));
    for (Parameters_cls& p : g.mVCParam) EXPECT_DOUBLE_EQ(p.mVCKeyFrame[1].mPosition, 0.35);

    // Once the link is off, the same call touches only the component it was made on.
    g.mbLinked = false;
    g.mVCParam[0].DeleteKeyQueue(0.35);
    EXPECT_EQ(g.mVCParam[0].GetKeyNumber(), 2);
    EXPECT_EQ(g.mVCParam[1].GetKeyNumber(), 3);
}

TEST_F(ParamGroup, SelectionOverComponents) {
    ParamGroup_cls g("G", 3, kXYZ, 0, true);
    for (Parameters_cls& p : g.mVCParam) SetKeys(p, {K(0.2, L, 1), K(0.6, L, 5)});
    g.mSelectedComponent = 1;
    // The region covers both keys of every component, but only the selected component takes part.
    EXPECT_TRUE(g.SelectKeyFrameRegion(0, 1, 0, 0, true));
    EXPECT_EQ(g.mVCParam[0].GetSelectedKeyNum(), 0);
    EXPECT_EQ(g.mVCParam[1].GetSelectedKeyNum(), 2);
    EXPECT_TRUE(g.SelectSelectedKeyByXY(0.2, 0.01, 1, 0.1)) << "all components asked";
    g.DeselectAll();
    g.mSelectedComponent = -1;
    // All three components have a key at 0.6 with value 5. The last argument true ends the search
    // at the first hit, so only component 0 is selected.
    EXPECT_TRUE(g.SelectKeyByXY(0.6, 0.01, 5, 0.1, true));
    EXPECT_EQ(g.mVCParam[0].GetSelectedKeyNum(), 1);
    EXPECT_EQ(g.mVCParam[1].GetSelectedKeyNum(), 0) << "first only: stops after a hit";
    // With false the search goes on to the last component, which now has its key at 0.2 selected.
    EXPECT_TRUE(g.SelectKeyByXY(0.2, 0.01, 1, 0.1, false));
    EXPECT_EQ(g.mVCParam[2].GetSelectedKeyNum(), 1);
    // No key is near 0.9, so the call selects nothing and clears the old selection in all
    // components.
    g.SelectKeyFrame(0.9, 0.01, false, true);
    for (Parameters_cls& p : g.mVCParam) EXPECT_EQ(p.GetSelectedKeyNum(), 0);
}

TEST_F(ParamGroup, SwapRotatesTheContent) {
    ParamGroup_cls g("C ColorCurve", 4, kRGBA, 0x3023, true);
    for (int i = 0; i < 4; ++i) SetKeys(g.mVCParam[i], {K(0, L, 10.0 * (i + 1))});
    // Each component takes the content of the next one and the last takes that of the first: 10,
    // 20, 30, 40 becomes 20, 30, 40, 10. Labels and IDs stay with their places.
    ExpectOneUndoStep(g, [&] { g.Swap(4); });
    EXPECT_EQ(BlockNames(), (std::vector<std::string>{"Swap", "", "", "", ""}));
    const double expected[] = {20, 30, 40, 10};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(g.mVCParam[i].mVCKeyFrame[0].mValue, expected[i]);
        EXPECT_EQ(g.mVCParam[i].mStrLabel, kRGBA[i]) << "names stay";
        EXPECT_EQ(g.mVCParam[i].mStrID, "C ColorCurve " + kRGBA[i]);
    }
    // Back to 10, 20, 30, 40. Rotating only the first three then gives 20, 30, 10, 40.
    GCUndoList.UndoCurrent();
    g.Swap(3);
    EXPECT_EQ(g.mVCParam[2].mVCKeyFrame[0].mValue, 10);
    EXPECT_EQ(g.mVCParam[3].mVCKeyFrame[0].mValue, 40) << "A left alone";
    const size_t size = GCUndoList.GetSize();
    // The count must lie between 2 and the number of components to have an effect. Five of four
    // components and one of one both leave the undo list as it is.
    g.Swap(5);
    ParamGroup_cls one("O", 1, kRGBA, 0, true);
    one.Swap(1);
    EXPECT_EQ(GCUndoList.GetSize(), size);
}

TEST_F(ParamGroup, CopyFlipAndTimeDependence) {
    ParamGroup_cls three("S", 3, kXYZ, 0, true);
    ParamGroup_cls four("C", 4, kRGBA, 0, true);
    // The dimensions, 3 and 4, are compared before a block is opened, so a refused copy leaves no
    // empty undo step.
    four.CopyFromP(&three);
    EXPECT_EQ(GCUndoList.GetSize(), 0u) << "other dimension: nothing, no block";

    ParamGroup_cls src("Translate", 3, kXYZ, 0, false);
    ParamGroup_cls dst("Box1 Translate", 3, kXYZ, 0x1006, true);
    for (Parameters_cls& p : src.mVCParam) SetKeys(p, {K(0.2, L, 1), K(0.9, L, 5)});
    ExpectOneUndoStep(dst, [&] { dst.CopyFromP(&src); });
    EXPECT_EQ(BlockNames()[0], "CopyFromP");
    EXPECT_EQ(State(dst.mVCParam[1]), State(src.mVCParam[1]));

    ExpectOneUndoStep(dst, [&] { dst.Flip(); });
    // Flipping mirrors the positions and reverses the order: the key at 0.9 becomes the first one,
    // at 1 - 0.9 = 0.1.
    EXPECT_DOUBLE_EQ(dst.mVCParam[0].mVCKeyFrame[0].mPosition, 0.1);

    Parameters_cls::msCurrentDoubleIndex = 0.5;
    // The components were already time-dependent after the copy and had two keys each. The call
    // still starts them afresh with one key of the automatic Hermite type at the current time 0.5.
    ExpectOneUndoStep(dst, [&] { dst.SetTimeDependent(true); });
    for (Parameters_cls& p : dst.mVCParam) {
        EXPECT_TRUE(p.IsTimeDependent());
        ASSERT_EQ(p.GetKeyNumber(), 1);
        EXPECT_EQ(p.mVCKeyFrame[0].mType, HA);
    }
    EXPECT_EQ(BlockNames().back(), "");
    // Counts the named blocks: one for the whole group, while the components add unnamed ones
    // inside it.
    size_t found = 0;
    for (const std::string& name : BlockNames()) found += name == "SetTimeDependent";
    EXPECT_EQ(found, 1u);

    dst.RemapKeys(0.5);
    // Remapping scales the positions, so the key at 0.5 moves to 0.5 * 0.5 = 0.25.
    for (Parameters_cls& p : dst.mVCParam) EXPECT_DOUBLE_EQ(p.mVCKeyFrame[0].mPosition, 0.25);
}

TEST_F(ParamGroup, NoNamedBlocksWithoutUndoCommands) {
    ParamGroup_cls g("G", 3, kXYZ, 0, true);
    // Switches off the recording only. The edits themselves must still happen, as the key counts
    // show.
    Parameters_cls::msbUndoCommandMake = false;
    const double values[3] = {1, 2, 3};
    g.SetKeyFrame(values, false, 0.5);
    g.InsertKey(-1, 0.7, 0, -1);
    EXPECT_EQ(GCUndoList.GetSize(), 0u);
    // The starting key plus those at 0.5 and 0.7.
    EXPECT_EQ(g.mVCParam[2].GetKeyNumber(), 3);
    ParamGroup_cls h("H", 3, kXYZ, 0, true);
    g.CopyFromP(&h);
    EXPECT_EQ(GCUndoList.GetSize(), 0u);
    // The copy replaces the three keys with the single starting key of the other group.
    EXPECT_EQ(g.mVCParam[2].GetKeyNumber(), 1);
}

TEST_F(ParamGroup, ObjectSelectionAndSearch) {
    SceneObj_cls camera("Camera", true, true), anchor("Anchor", true, true), light("Light", true, true);
    camera.mPickName = 0;
    anchor.mPickName = 1;
    light.mPickName = 10;
    ParamGroup_cls path("Camera Path", 0, nullptr, 0, false);
    ParamGroup_cls trans("Camera Translate", 3, kXYZ, 0, false);
    ParamGroup_cls anchorTrans("Anchor Translate", 3, kXYZ, 0, false);
    // Not attached to the path, so searches that start at the path must not find its object.
    ParamGroup_cls lightFolder("LightSRC0", 0, nullptr, 0, false);
    path.mpCSceneObj = &camera;
    path.AddChild(&trans);
    path.AddChild(&anchorTrans);
    anchorTrans.mpCSceneObj = &anchor;
    lightFolder.mpCSceneObj = &light;

    EXPECT_EQ(path.GetPCObject(1), &anchor);
    EXPECT_EQ(path.GetPCObject(0), &camera);
    EXPECT_EQ(path.GetPCObject(10), nullptr);

    // Set beforehand to show that selecting an object also ends a drag in progress.
    camera.mbDragging = true;
    EXPECT_TRUE(path.SelectObject(&camera));
    EXPECT_TRUE(camera.mbSelected);
    EXPECT_FALSE(camera.mbDragging);
    EXPECT_FALSE(path.SelectObject(&camera)) << "already selected";
    // The overload with a number looks the object up by its pick name. The camera is deselected at
    // the same time, so one object at most is selected in the tree.
    EXPECT_TRUE(path.SelectObject(1));
    EXPECT_TRUE(anchor.mbSelected);
    EXPECT_FALSE(camera.mbSelected);
    // No object under this folder has pick name 1 and none was selected, so nothing changes and
    // the result is false.
    EXPECT_FALSE(lightFolder.SelectObject(1));
    EXPECT_TRUE(path.SelectObject(nullptr));
    EXPECT_FALSE(anchor.mbSelected);
    EXPECT_FALSE(path.SelectObject(nullptr)) << "nothing was selected";
    EXPECT_TRUE(path.IsLinkedObjectSelected() == false);

    // The first linked child wins.
    ParamGroup_cls folder("F", 0, nullptr, 0, false);
    ParamGroup_cls c1("C1", 1, kXYZ, 0, false), c2("C2", 1, kXYZ, 0, false);
    SceneObj_cls other("Other", true, true);
    // Two objects now share pick name 1, so the order in which the children were added decides
    // which one is found.
    other.mPickName = 1;
    c1.mpCSceneObj = &anchor;
    c2.mpCSceneObj = &other;
    folder.AddChild(&c1);
    folder.AddChild(&c2);
    EXPECT_EQ(folder.GetPCObject(1), &anchor);
}

TEST_F(ParamGroup, ChangeDetection) {
    ParamGroup_cls g("G", 3, kXYZ, 0, true);
    ParamGroupStatus_cls status;
    // The first call has nothing to compare with and reports a change. Each call also stores the
    // state it saw, so asking again without an edit gives false.
    EXPECT_TRUE(status.IsParamGroupChanged(&g));
    EXPECT_FALSE(status.IsParamGroupChanged(&g));
    g.mVCParam[2].InitSet(4);
    EXPECT_TRUE(status.IsParamGroupChanged(&g));
    EXPECT_FALSE(status.IsParamGroupChanged(&g));
    // Undo counts as a change too, since the comparison is with the state last seen and not with
    // the first one.
    GCUndoList.UndoCurrent();
    EXPECT_TRUE(status.IsParamGroupChanged(&g));

    ParamGroup_cls folder("F", 0, nullptr, 0, false);
    ParamGroupStatus_cls empty;
    // A folder has no components, so its state equals the empty one the status starts with, and
    // even the first call reports no change.
    EXPECT_FALSE(empty.IsParamGroupChanged(&folder));
}

TEST_F(ParamGroup, DisplayCallsWithoutRows) {
    ParamGroup_cls path("Camera Path", 0, nullptr, 0, false);
    ParamGroup_cls trans("Camera Translate", 3, kXYZ, 0, false);
    path.AddChild(&trans);
    // Called on the folder, checked on the child: the flag is passed down the tree.
    path.SetShownOnTLRecursive(false);
    EXPECT_FALSE(trans.mbShownOnTL);
    path.SetModeShy(true);
    EXPECT_TRUE(path.mbShy);
    // Not registered: these touch no header and no container.
    path.HideItems();
    path.ShowItems();
    path.HideAndShowOnTL();
    path.RefreshPanels();
    // Starts from a component and goes up to its group, which has no rows here either.
    trans.mVCParam[0].GroupRefresh();
    path.DestroyGUI();
}
