// Key editing with undo: the commands every edit pushes, their effect, and
// that one undo gives back the state before and one redo the state after.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "anim/ParamTestSupport.h"
#include "anim/clsParameters.h"
#include "app/clsUndoManager.h"

using K = KeyFrame_cls;
using ParamTest::MakeParam;
using ParamTest::Positions;
using ParamTest::State;

namespace {
constexpr unsigned L = K::INTERP_LINEAR;
constexpr unsigned HA = K::INTERP_HERMITE_AUTO;
constexpr unsigned ST = K::INTERP_STEP;

// Base of the edit tests. The edits under test push do and undo commands into the global
// GCUndoList, and the tests count on that list being empty and on msbUndoCommandMake being on when
// they start. Some tests change static members of Parameters_cls and do not put them back
// themselves, so that is left to the base fixture.
class ParamEdit : public ParamTest::Fixture {
protected:
    // Runs the edit as one undo step: checks that it recorded something, that
    // one undo restores the state before and one redo the state after.
    // withSelection false when the recorded undo does not restore selection marks.
    void ExpectOneUndoStep(Parameters_cls& p, const std::function<void()>& edit,
                           bool withSelection = true) {
        // The parameter is compared as text, taken before the edit, after it, after the undo and
        // after the redo, so a difference in whatever State prints shows up at the step that
        // caused it.
        const std::string before = State(p, withSelection);
        const unsigned position = GCUndoList.GetPosition();
        edit();
        const std::string after = State(p, withSelection);
        // ASSERT leaves this helper but not the calling test. It has to stand before the undo:
        // with nothing recorded, UndoCurrent would act on an earlier edit.
        ASSERT_GT(GCUndoList.GetPosition(), position) << "the edit recorded nothing";
        EXPECT_EQ(GCUndoList.GetBlockDepth(), 0);
        GCUndoList.UndoCurrent();
        // An edit may push several entries in a block. UndoCurrent has to go back over the whole
        // block at once, so the position is compared with the one before the edit and not with one
        // entry less.
        EXPECT_EQ(GCUndoList.GetPosition(), position) << "more than one undo step";
        EXPECT_EQ(State(p, withSelection), before);
        GCUndoList.ExecCurrent();
        EXPECT_EQ(State(p, withSelection), after);
        EXPECT_EQ(GCUndoList.GetBlockDepth(), 0);
    }
    // Names of the do-commands from index first on.
    std::vector<std::string> DoNames(size_t first = 0) {
        // Reads the whole list and not just the part up to the current position, so commands that
        // have been undone but can still be redone are listed too.
        std::vector<std::string> names;
        for (size_t i = first; i < GCUndoList.GetSize(); ++i)
            names.push_back(GCUndoList.GetPCDoCommand(i)->mStrName.utf8_string());
        return names;
    }
    std::string UndoName(size_t i) { return GCUndoList.GetPCUndoCommand(i)->mStrName.utf8_string(); }
};
}  // namespace

TEST_F(ParamEdit, CommandsCarryNameIdMaskAndCount) {
    Parameters_cls p = MakeParam({K(0.2, L, 1), K(0.4, L, 2)}, true, 0, 0x1006);
    p.SetKey(K(0.3, L, 5));
    ASSERT_EQ(GCUndoList.GetSize(), 1u);
    CommandItem_cls* pDo = GCUndoList.GetPCDoCommand(0);
    EXPECT_EQ(pDo->mStrName, "ParamSetKeyC");
    EXPECT_EQ(pDo->mStrSecond, "G X");
    EXPECT_EQ(pDo->mUpdateBit, 0x1006u);
    EXPECT_EQ(UndoName(0), "ParamDelKey");
    // 0.3 goes between 0.2 and 0.4 and so gets index 1, which is what the undo command must
    // remove. The cast is unchecked and relies on the name compared just above.
    EXPECT_EQ(static_cast<ComParamDelKey_cls*>(GCUndoList.GetPCUndoCommand(0))->mIndex, 1);
    EXPECT_EQ(p.mChangeCounter, 1);
    // Masked with the parameter's own bits, because the list may hold other pending bits that do
    // not matter here.
    EXPECT_EQ(GCUndoList.GetPendingUpdateBit() & 0x1006u, 0x1006u);
    GCUndoList.UndoCurrent();
    EXPECT_EQ(p.mChangeCounter, 2) << "an undo counts too";
    EXPECT_EQ(Positions(p), (std::vector<double>{0.2, 0.4}));

    // The other names of the family.
    EXPECT_EQ(ComParamSetKey_cls(&p, 0, 0, 0, 0, 0).mStrName, "ParamSetKey");
    EXPECT_EQ(ComParamOvwtKeyC_cls(&p, 0, K()).mStrName, "ParamOvwrKeyC");
    EXPECT_EQ(ComParamMoveKey_cls(&p, 0, 0, 0).mStrName, "ParamMoveKey");
    EXPECT_EQ(ComParamSetKeyType_cls(&p, 0, 0).mStrName, "ParamSetKeyType");
    EXPECT_EQ(ComParamSetKeyTypeMulti_cls(&p, {}, {}).mStrName, "ParamSetKeyTypeMulti");
    EXPECT_EQ(ComParamClearKey_cls(&p, 0, 0).mStrName, "ParamClearKey");
    EXPECT_EQ(ComParamMemento_cls(&p).mStrName, "ParamMement");
    ComParamSetTimeDependent_cls td(&p, true);
    EXPECT_EQ(td.mStrName, "SetTimeDependent");
    EXPECT_EQ(td.mUpdateBit, 0x1006u | 0x4u) << "the timeline bit is added";
}

TEST_F(ParamEdit, DeleteCommandOutsideTheListChangesNothing) {
    Parameters_cls p = MakeParam({K(0.2, L, 1), K(0.4, L, 2)});
    const std::string before = State(p);
    // Run directly, without going through GCUndoList. With two keys the valid indexes are 0 and 1,
    // so -1 and 2 are the nearest ones outside on both sides.
    ComParamDelKey_cls(&p, -1).Execute(false);
    ComParamDelKey_cls(&p, 2).Execute(false);
    EXPECT_EQ(State(p), before);
    EXPECT_EQ(p.mChangeCounter, 2) << "still counted";
}

TEST_F(ParamEdit, SetKeyOverwritesWithinHalfAResolution) {
    Parameters_cls p = MakeParam({K(0, L, 0), K(0.5, L, 1), K(1, L, 0)});
    // With a resolution of 0.01 the reach is 0.005. 0.503 is 0.003 away from the key at 0.5, so
    // that key is replaced, and it takes over the new position as well as the new value.
    ExpectOneUndoStep(p, [&] { p.SetKey(K(0.503, ST, 7)); });
    EXPECT_EQ(DoNames(), (std::vector<std::string>{"ParamOvwrKeyC"}));
    EXPECT_EQ(Positions(p), (std::vector<double>{0, 0.503, 1}));
    EXPECT_EQ(p.mVCKeyFrame[1].mValue, 7);
    GCUndoList.UndoCurrent();
    EXPECT_EQ(Positions(p), (std::vector<double>{0, 0.5, 1}));
    EXPECT_EQ(p.mVCKeyFrame[1].mValue, 1);
}

TEST_F(ParamEdit, SetKeyInsertsAndUndoRemovesExactlyTheNewKey) {
    Parameters_cls p = MakeParam({K(0.2, L, 1), K(0.4, L, 2)});
    ExpectOneUndoStep(p, [&] { p.SetKey(K(0.3, L, 5, 0, 0, true)); });
    EXPECT_EQ(Positions(p), (std::vector<double>{0.2, 0.3, 0.4}));
    EXPECT_TRUE(p.mVCKeyFrame[1].mbSelected) << "SetKeyC keeps the selection mark";
    // Also when the new key has neighbours exactly half a resolution away.
    Parameters_cls q = MakeParam({K(0.25, L, 1), K(0.5, L, 2)});
    // The resolution is 1/64, so half of it is 0.0078125, and the new key at 0.4921875 lies
    // exactly that far before 0.5. All of these are exact in binary. The undo must take out the
    // new key and leave its neighbour.
    ExpectOneUndoStep(q, [&] { q.SetKey(K(0.5 - 0.0078125, L, 5), 0.015625); });
}

TEST_F(ParamEdit, WithoutUndoCommandsSetKeyChangesDirectly) {
    Parameters_cls p = MakeParam({K(0.2, HA, 1), K(0.6, HA, 2)});
    Parameters_cls::msbUndoCommandMake = false;
    p.SetKey(K(0.4, HA, 5));
    // 0.601 is within 0.005 of 0.6 and replaces that key, which changes the right neighbour of the
    // key at 0.4 after that one was set.
    p.SetKey(K(0.601, HA, 3));
    p.InsertKey(0.8, 1, 0, 0, -1);
    EXPECT_EQ(GCUndoList.GetSize(), 0u);
    EXPECT_EQ(Positions(p), (std::vector<double>{0.2, 0.4, 0.601, 0.8}));
    // The slope runs from the left neighbour (0.2, 1) to the right one (0.601, 3), so it is 2 /
    // 0.401. The key's own value 5 does not enter. A slope left over from before the second SetKey
    // would be (2 - 1) / 0.4 = 2.5.
    EXPECT_DOUBLE_EQ(p.mVCKeyFrame[1].mD1, (3.0 - 1.0) / 0.401) << "slopes recomputed";
    // Direct changes do not move the counter, so it cannot be used to notice edits made without
    // commands.
    EXPECT_EQ(p.mChangeCounter, 0);
}

TEST_F(ParamEdit, InsertKeyTakesTheSegmentType) {
    Parameters_cls p = MakeParam({K(0, ST, 0), K(1, L, 10)});
    // The type comes from the STEP key at 0, which starts the segment holding 0.5, and not from
    // the LINEAR key at its end.
    ExpectOneUndoStep(p, [&] { p.InsertKey(0.5, 3, 1, 2, -1); });
    ASSERT_EQ(p.GetKeyNumber(), 3);
    EXPECT_EQ(p.mVCKeyFrame[1].mType, ST);
    EXPECT_EQ(p.mVCKeyFrame[1].mValue, 3);
    EXPECT_EQ(p.mVCKeyFrame[1].mD1, 1);
    EXPECT_EQ(p.mVCKeyFrame[1].mD2, 2);

    // t = -1: the current time, holding the curve's value there.
    Parameters_cls q = MakeParam({K(0, L, 0), K(1, L, 10)});
    // The line from 0 to 10 has the value 3 at 0.3, so the new key does not alter the shape of the
    // curve.
    Parameters_cls::msCurrentDoubleIndex = 0.3;
    q.InsertKeyQueue(-1);
    ASSERT_EQ(q.GetKeyNumber(), 3);
    EXPECT_DOUBLE_EQ(q.mVCKeyFrame[1].mPosition, 0.3);
    EXPECT_DOUBLE_EQ(q.mVCKeyFrame[1].mValue, 3);
}

TEST_F(ParamEdit, SetChangedValueKeyKeysTheCurrentValue) {
    Parameters_cls p = MakeParam({K(0, L, 0), K(1, L, 10)});
    // The curve gives 5 at time 0.5. Choosing 7 makes sure that the key takes mCurrentValue and
    // not the evaluated curve.
    p.mCurrentValue = 7;
    ExpectOneUndoStep(p, [&] { p.SetChangedValueKey(0.5, 0, 0, -1); });
    ASSERT_EQ(p.GetKeyNumber(), 3);
    EXPECT_EQ(p.mVCKeyFrame[1].mValue, 7);
    EXPECT_EQ(p.mCurrentValue, 7) << "evaluated at t afterwards";

    // Replacing a key keeps its selection mark.
    p.mVCKeyFrame[1].mbSelected = true;
    p.mCurrentValue = 4;
    // 0.002 away from the key at 0.5, so this replaces it and the number of keys stays 3.
    p.SetChangedValueKey(0.502, 0, 0, -1);
    ASSERT_EQ(p.GetKeyNumber(), 3);
    EXPECT_EQ(p.mVCKeyFrame[1].mValue, 4);
    EXPECT_TRUE(p.mVCKeyFrame[1].mbSelected);

    // A constant parameter keys time 0.
    Parameters_cls c = MakeParam({K(0, L, 1)}, false);
    c.mCurrentValue = 9;
    // The time 0.7 is ignored here: the existing key at 0 gets the value 9 and no second key
    // appears.
    c.SetChangedValueKey(0.7, 0, 0, -1);
    ASSERT_EQ(c.GetKeyNumber(), 1);
    EXPECT_EQ(c.mVCKeyFrame[0].mPosition, 0);
    EXPECT_EQ(c.mVCKeyFrame[0].mValue, 9);
}

TEST_F(ParamEdit, DeleteKey) {
    Parameters_cls one = MakeParam({K(0.4, L, 3)});
    // The result is false because no key was removed, yet the key does change: it goes from 0.4 to
    // 0. No command is recorded for that, so there is nothing to undo.
    EXPECT_FALSE(one.DeleteKey(0.4));
    EXPECT_EQ(one.mVCKeyFrame[0].mPosition, 0) << "the last key moves to 0";
    EXPECT_EQ(GCUndoList.GetSize(), 0u);

    Parameters_cls p = MakeParam({K(0.2, L, 1), K(0.4, ST, 2, 0.5, 0.25), K(0.6, L, 3)});
    EXPECT_FALSE(p.DeleteKey(0.3));
    EXPECT_EQ(GCUndoList.GetSize(), 0u);
    // The deleted key has a type and slopes unlike its neighbours, so the undo passes only if the
    // command kept all of its fields and not just position and value.
    ExpectOneUndoStep(p, [&] { EXPECT_TRUE(p.DeleteKey(0.4)); });
    EXPECT_EQ(DoNames(), (std::vector<std::string>{"ParamDelKey"}));
    EXPECT_EQ(UndoName(0), "ParamSetKey");
    EXPECT_EQ(Positions(p), (std::vector<double>{0.2, 0.6}));
    Parameters_cls::msCurrentDoubleIndex = 0.6;
    // -1 stands for the current time, set to 0.6 just above.
    p.DeleteKeyQueue(-1);
    EXPECT_EQ(Positions(p), (std::vector<double>{0.2}));
}

TEST_F(ParamEdit, DeleteSelectedKey) {
    Parameters_cls p = MakeParam({K(0.2, L, 1, 0, 0, true), K(0.4, L, 2), K(0.6, L, 3, 0, 0, true),
                                  K(0.8, L, 4, 0, 0, true)});
    // 0.6 and 0.8 are neighbours and both selected: removing one moves the next into its index, so
    // a loop that simply steps on would leave a key behind. Marks are left out of the comparison.
    ExpectOneUndoStep(p, [&] { EXPECT_TRUE(p.DeleteSelectedKey()); }, false);
    EXPECT_EQ(Positions(p), (std::vector<double>{0.4}));
    Parameters_cls none = MakeParam({K(0.2, L, 1), K(0.4, L, 2)});
    EXPECT_FALSE(none.DeleteSelectedKey());
}

TEST_F(ParamEdit, MoveKeyByLessThanAStepRecordsNothing) {
    Parameters_cls p = MakeParam({K(0.2, L, 1), K(0.5, L, 2)});
    // The shift is rounded to whole frames: 0.004 of 100 frames is 0.4 of a frame and becomes 0.
    // The result 0 means nothing happened, 1 a move and 3 a merge.
    EXPECT_EQ(p.MoveKey(0, 0.004, 100), 0);
    EXPECT_EQ(GCUndoList.GetSize(), 0u);
    EXPECT_EQ(p.MoveKey(0, 0.3, 0), 0) << "0 frames";
    EXPECT_EQ(p.MoveKey(1, 0.6, 100), 1) << "limited to 1";
    EXPECT_EQ(Positions(p), (std::vector<double>{0.2, 1.0}));
    // The target would be 1.3, which is limited to 1.0, where the key already is. The limited
    // target decides whether there is a move, not the requested shift.
    EXPECT_EQ(p.MoveKey(1, 0.3), 0) << "already at the limit";
}

TEST_F(ParamEdit, MoveKeyMoves) {
    Parameters_cls p = MakeParam({K(0.2, L, 1), K(0.5, L, 2)});
    ExpectOneUndoStep(p, [&] { EXPECT_EQ(p.MoveKey(0, 0.006, 100), 1); });
    EXPECT_EQ(Positions(p), (std::vector<double>{0.21, 0.5}));
    EXPECT_EQ(DoNames(), (std::vector<std::string>{"", "ParamMoveKey", ""})) << "in a block";
    // A move past another key reorders the keys.
    ExpectOneUndoStep(p, [&] { EXPECT_EQ(p.MoveKey(0, 0.5), 1); });
    // 0.21 + 0.5 gives 0.71, past the key at 0.5, so the moved key changes from index 0 to 1. An
    // undo that kept using index 0 would shift the wrong key.
    EXPECT_EQ(Positions(p), (std::vector<double>{0.5, 0.71}));
}

TEST_F(ParamEdit, MoveKeyOntoAnotherKeyMerges) {
    Parameters_cls p = MakeParam({K(0.2, ST, 1, 0.5, 0.25), K(0.3, L, 2), K(0.6, L, 3)});
    // Taken without selection marks, because the merge selects the surviving key and the undo is
    // not expected to clear that mark.
    const std::string before = State(p, false);
    EXPECT_EQ(p.MoveKey(0, 0.1, 100), 3);
    ASSERT_EQ(p.GetKeyNumber(), 2);
    // The moved key wins: it takes the place at 0.3 with its own type, value and slopes, and the
    // data of the key it meets is dropped.
    EXPECT_DOUBLE_EQ(p.mVCKeyFrame[0].mPosition, 0.3);
    EXPECT_EQ(p.mVCKeyFrame[0].mType, ST);
    EXPECT_EQ(p.mVCKeyFrame[0].mValue, 1);
    EXPECT_EQ(p.mVCKeyFrame[0].mD1, 0.5);
    EXPECT_EQ(p.mVCKeyFrame[0].mD2, 0.25);
    EXPECT_TRUE(p.mVCKeyFrame[0].mbSelected) << "the survivor is selected";
    const std::string after = State(p, false);
    GCUndoList.UndoCurrent();
    EXPECT_EQ(GCUndoList.GetPosition(), 0u) << "one step";
    EXPECT_EQ(State(p, false), before);
    GCUndoList.ExecCurrent();
    EXPECT_EQ(State(p, false), after);

    // Moving right onto a later key: the survivor sits at g - 1.
    Parameters_cls q = MakeParam({K(0.1, L, 1), K(0.2, ST, 5), K(0.3, L, 2)});
    // The key at 0.2 is hit at index 1. Once the old entry of the moved key at index 0 is gone,
    // the survivor stands at index 0, with value 1 and type LINEAR instead of 5 and STEP.
    EXPECT_EQ(q.MoveKey(0, 0.1, 100), 3);
    EXPECT_EQ(Positions(q), (std::vector<double>{0.2, 0.3}));
    EXPECT_EQ(q.mVCKeyFrame[0].mValue, 1);
    EXPECT_EQ(q.mVCKeyFrame[0].mType, L);
    EXPECT_TRUE(q.mVCKeyFrame[0].mbSelected);
}

TEST_F(ParamEdit, MoveSelectedKeyByXY) {
    Parameters_cls p = MakeParam({K(0.2, L, 1, 0, 0, true), K(0.5, L, 2), K(0.7, L, 3, 0, 0, true)});
    // The last four arguments are the lower and upper limits for time and then for value. All
    // zeros mean no limits, which is why values such as 4.5 pass further down.
    EXPECT_FALSE(p.MoveSelectedKeyByXY(0, 0, -1, 0, 0, 0, 0));
    EXPECT_FALSE(p.MoveSelectedKeyByXY(0.004, 0, -1, 0, 0, 0, 0)) << "less than half a resolution";
    EXPECT_EQ(GCUndoList.GetSize(), 0u);

    ExpectOneUndoStep(p, [&] { EXPECT_TRUE(p.MoveSelectedKeyByXY(0.1, 0, -1, 0, 0, 0, 0)); });
    EXPECT_EQ(Positions(p), (std::vector<double>{0.3, 0.5, 0.8}));
    ExpectOneUndoStep(p, [&] { EXPECT_TRUE(p.MoveSelectedKeyByXY(-0.05, 0, -1, 0, 0, 0, 0)); });
    EXPECT_EQ(Positions(p), (std::vector<double>{0.25, 0.5, 0.75}));
    ExpectOneUndoStep(p, [&] { EXPECT_TRUE(p.MoveSelectedKeyByXY(0, 1.5, -1, 0, 0, 0, 0)); });
    EXPECT_EQ(p.mVCKeyFrame[0].mValue, 2.5);
    EXPECT_EQ(p.mVCKeyFrame[1].mValue, 2);
    EXPECT_EQ(p.mVCKeyFrame[2].mValue, 4.5);
    EXPECT_TRUE(p.mVCKeyFrame[0].mbSelected && p.mVCKeyFrame[2].mbSelected) << "marks kept";
}

TEST_F(ParamEdit, MoveSelectedKeyByXYWithOnlyLimitsChangesNothing) {
    Parameters_cls p = MakeParam({K(0.2, L, 50), K(1.0, L, 3, 0, 0, true)});
    const std::string before = State(p);
    // The selected key at 1.0 cannot go further right, so nothing moves. Limits alone do not count
    // as an edit: the other key keeps its value 50 although the upper limit is 5.
    EXPECT_FALSE(p.MoveSelectedKeyByXY(0.01, 0, -1, 0.1, 0.8, -5, 5));
    EXPECT_EQ(State(p), before);
    EXPECT_EQ(GCUndoList.GetPosition(), 0u);
    // A call that gives up must leave neither an open block nor an empty step behind, or later
    // edits would be grouped wrongly.
    EXPECT_EQ(GCUndoList.GetBlockDepth(), 0);
    Parameters_cls none = MakeParam({K(0.2, L, 1)});
    EXPECT_FALSE(none.MoveSelectedKeyByXY(0.1, 1, -1, 0, 0, 0, 0)) << "no selected key";
}

TEST_F(ParamEdit, MoveSelectedKeyByXYAppliesLimits) {
    Parameters_cls p = MakeParam({K(0.05, L, 1), K(0.2, L, 2, 0, 0, true), K(0.9, L, 20)});
    ExpectOneUndoStep(p, [&] { EXPECT_TRUE(p.MoveSelectedKeyByXY(0.1, 0, -1, 0.1, 0.8, 0, 10)); },
                      false);
    // Once a selected key moves, the limits hold for the unselected ones too: 0.05 is raised to
    // 0.1, 0.9 is lowered to 0.8 and its value 20 to 10. The selected key just goes from 0.2 to
    // 0.3.
    EXPECT_EQ(Positions(p), (std::vector<double>{0.1, 0.3, 0.8}));
    EXPECT_EQ(p.mVCKeyFrame[2].mValue, 10);
    EXPECT_EQ(p.mVCKeyFrame[2].mD1, 0.01) << "the resolution goes in as the slope";
}

TEST_F(ParamEdit, RemapKeys) {
    Parameters_cls p = MakeParam({K(0, L, 0), K(0.5, L, 1), K(1, L, 2)});
    p.RemapKeys(0.5);
    // Positions are multiplied by the factor, so 0.5 and then 2 lead back to the start as long as
    // no keys merge.
    EXPECT_EQ(Positions(p), (std::vector<double>{0, 0.25, 0.5}));
    p.RemapKeys(2);
    EXPECT_EQ(Positions(p), (std::vector<double>{0, 0.5, 1}));
    // Keys landing on the same grid point merge; the visit goes on.
    Parameters_cls q = MakeParam({K(0, L, 0), K(0.5, L, 1), K(0.52, L, 2), K(1, L, 3)});
    q.RemapKeys(0.1);
    EXPECT_EQ(Positions(q), (std::vector<double>{0, 0.05, 0.1}));
    // 0.5 and 0.52 become 0.05 and 0.052, and both end on 0.05 in the 0.01 grid. The value 2 shows
    // that the key from 0.52 survives.
    EXPECT_EQ(q.mVCKeyFrame[1].mValue, 2);
    EXPECT_EQ(q.mVCKeyFrame[2].mValue, 3);
    // The remap is not held to a single undo step, so the steps are undone until none is left.
    const size_t steps = GCUndoList.GetPosition();
    EXPECT_GT(steps, 0u);
    while (GCUndoList.CanUndo()) GCUndoList.UndoCurrent();
    EXPECT_EQ(Positions(q), (std::vector<double>{0, 0.5, 0.52, 1}));
}

TEST_F(ParamEdit, KeyTypes) {
    Parameters_cls p = MakeParam({K(0, L, 0, 0, 0, true), K(0.5, ST, 10), K(1, L, 0, 0, 0, true)});
    p.SetKeyType(-1, 3);
    p.SetKeyType(1, ST);
    EXPECT_EQ(GCUndoList.GetSize(), 0u) << "no index or the same type: nothing";
    ExpectOneUndoStep(p, [&] { p.SetKeyType(1, HA); });
    EXPECT_EQ(p.mVCKeyFrame[1].mType, HA);
    // Both neighbours have the value 0, so the slope across the middle key is 0 although its own
    // value is 10.
    EXPECT_DOUBLE_EQ(p.mVCKeyFrame[1].mD1, 0) << "slope recomputed";
    ExpectOneUndoStep(p, [&] { p.SetKeyTypeMulti(HA); });
    EXPECT_EQ(p.mVCKeyFrame[0].mType, HA);
    EXPECT_EQ(p.mVCKeyFrame[2].mType, HA);
    // The first key has no left neighbour, so its slope comes from the right one alone: (10 - 0) /
    // (0.5 - 0) = 20.
    EXPECT_DOUBLE_EQ(p.mVCKeyFrame[0].mD1, 20);
    // Entry 0 is the single type change above and entry 1 the multiple one. Its undo part must
    // hold the old types and slopes of the selected keys, not the new ones.
    auto* multi = static_cast<ComParamSetKeyTypeMulti_cls*>(GCUndoList.GetPCUndoCommand(1));
    EXPECT_EQ(multi->mVIndex, (std::vector<int>{0, 2}));
    EXPECT_EQ(multi->mVType, (std::vector<unsigned>{L, L}));
    EXPECT_EQ(multi->mVD1, (std::vector<double>{0, 0})) << "the old slopes come back too";
    EXPECT_FALSE(p.ChangesKeyTypeMulti(HA));
    const size_t same = GCUndoList.GetSize();
    p.SetKeyTypeMulti(HA);
    EXPECT_EQ(GCUndoList.GetSize(), same) << "the selected keys have the type already: nothing";
    EXPECT_TRUE(p.ChangesKeyTypeMulti(ST));
    p.DeselectAll();
    EXPECT_FALSE(p.ChangesKeyTypeMulti(ST));
    const size_t size = GCUndoList.GetSize();
    p.SetKeyTypeMulti(ST);
    EXPECT_EQ(GCUndoList.GetSize(), size);
}

TEST_F(ParamEdit, SetTimeDependent) {
    Parameters_cls p = MakeParam({K(0.1, L, 1), K(0.5, L, 2), K(0.9, L, 3)}, false);
    Parameters_cls::msCurrentDoubleIndex = 0.4;
    p.mCurrentValue = 7;
    // Turning time dependence on replaces the three keys by a single one, made from the current
    // time and the current value. The undo therefore has to bring back the whole key list as well
    // as the flag.
    ExpectOneUndoStep(p, [&] { p.SetTimeDependent(true); });
    ASSERT_EQ(p.GetKeyNumber(), 1);
    EXPECT_EQ(p.mVCKeyFrame[0].mType, HA);
    EXPECT_EQ(p.mVCKeyFrame[0].mPosition, 0.4);
    EXPECT_EQ(p.mVCKeyFrame[0].mValue, 7);
    EXPECT_TRUE(p.IsTimeDependent());
    EXPECT_EQ(GCUndoList.GetPendingUpdateBit() & 0x4u, 0x4u);
    GCUndoList.UndoCurrent();
    EXPECT_EQ(p.GetKeyNumber(), 3);
    EXPECT_FALSE(p.IsTimeDependent());
}

TEST_F(ParamEdit, InitSetFlipAndCopy) {
    Parameters_cls p = MakeParam({K(0.2, L, 1), K(0.9, ST, 5)});
    ExpectOneUndoStep(p, [&] { p.InitSet(3); });
    ASSERT_EQ(p.GetKeyNumber(), 1);
    EXPECT_EQ(p.mVCKeyFrame[0].mPosition, 0);
    EXPECT_EQ(p.mVCKeyFrame[0].mType, HA);
    EXPECT_EQ(p.mVCKeyFrame[0].mValue, 3);
    // Goes back to the two original keys, which the flip below starts from.
    GCUndoList.UndoCurrent();

    ExpectOneUndoStep(p, [&] { p.Flip(); });
    ASSERT_EQ(p.GetKeyNumber(), 2);
    // A position t becomes 1 - t, so 0.9 goes to 0.1 and 0.2 to 0.8. The list is reversed to stay
    // sorted, and type and value travel with their key.
    EXPECT_DOUBLE_EQ(p.mVCKeyFrame[0].mPosition, 0.1);
    EXPECT_EQ(p.mVCKeyFrame[0].mValue, 5);
    EXPECT_EQ(p.mVCKeyFrame[0].mType, ST);
    EXPECT_DOUBLE_EQ(p.mVCKeyFrame[1].mPosition, 0.8);
    EXPECT_EQ(p.mVCKeyFrame[1].mValue, 1);

    Parameters_cls src = MakeParam({K(0, L, 4), K(1, L, 8)}, true, 360);
    src.mStrID = "Other X";
    // Noted before the copy: src has a counter of its own, and taking that over could make the
    // number go backwards for whoever compares it to detect changes.
    const int counter = p.mChangeCounter;
    ExpectOneUndoStep(p, [&] { p.CopyParameterFromP(&src); });
    EXPECT_EQ(p.mStrID, "Other X") << "the ID comes with everything else";
    EXPECT_EQ(p.GetPeriod(), 360);
    EXPECT_EQ(p.GetKeyNumber(), 2);
    EXPECT_GT(p.mChangeCounter, counter) << "the counter stays the parameter's own";

    Parameters_cls::msbUndoCommandMake = false;
    Parameters_cls q = MakeParam({K(0, L, 0)});
    const size_t size = GCUndoList.GetSize();
    q.CopyParameterFromP(&src);
    EXPECT_EQ(GCUndoList.GetSize(), size);
    EXPECT_EQ(State(q), State(src));
}

TEST_F(ParamEdit, CommandsFollowTheParameterPointerWithoutMain) {
    Parameters_cls p = MakeParam({K(0.2, L, 1)});
    ComParamClearKey_cls command(&p, 5, 0.5);
    // With no main object the command resolves to the pointer it was built with, so the parameter
    // has to outlive its commands.
    EXPECT_EQ(command.FindTarget(), &p);
    command.Execute(true);
    ASSERT_EQ(p.GetKeyNumber(), 1);
    EXPECT_EQ(p.mVCKeyFrame[0].mValue, 5);
}

TEST_F(ParamEdit, ClipboardText) {
    Parameters_cls p = MakeParam({K(0.1, L, 1, 0, 0, true), K(0.3, L, 9), K(0.5, ST, 2, 0, 0, true)});
    // The count covers the selected keys, so the one at 0.3 is in neither the number nor the
    // lines.
    EXPECT_EQ(p.GetKeyClipboardText(),
              "Parameter_X\n"
              "itemnum 2\n"
              "0.100000000 0 1.000000 0.000000 0.000000 \n"
              "0.500000000 4 2.000000 0.000000 0.000000 \n");
    p.DeselectAll();
    EXPECT_EQ(p.GetKeyClipboardText(), "");
    p.CopyKeyFrameToClipBoard();  // nothing selected: nothing happens
    const std::string before = State(p);
    p.PasteKeyFrameFromClipBoard();
    EXPECT_EQ(State(p), before);
}
