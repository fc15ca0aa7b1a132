// The hook registry of a form: which registrations a raise calls, in which
// order, with which arguments, and how registrations added during a walk run.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "gui/clsHookCtrl.h"

namespace {

// One call seen by a hook: which hook ran, and the two pointers it received.
struct Call {
    std::string hook;
    void* owner;
    void* data;
    // Compares the pointers by identity, not the values behind them: the tests check which address
    // a hook was handed. EXPECT_EQ on whole vectors of calls needs this operator.
    bool operator==(const Call& o) const {
        return hook == o.hook && owner == o.owner && data == o.data;
    }
};

// Global because hooks are plain function pointers and cannot capture a fixture. The fixture
// empties it before each test.
std::vector<Call> gCalls;

void HookA(void* owner, void* data) { gCalls.push_back({"A", owner, data}); }
void HookB(void* owner, void* data) { gCalls.push_back({"B", owner, data}); }

// Lets gtest print readable calls when a comparison fails. It has to stay in the namespace of Call
// to be found.
std::ostream& operator<<(std::ostream& os, const Call& c) {
    return os << c.hook << "(" << c.owner << ", " << c.data << ")";
}

class HookCtrlTest : public ::testing::Test {
protected:
    void SetUp() override { gCalls.clear(); }
    int mForm = 0;        // stands for the form panel
    void* mpSlot = &mForm;  // the owner's variable that holds the form
    int mArg = 0;         // stands for the raised event or value
    // Receives the address of the slot, not the form itself, so the registry can follow later
    // changes of the slot.
    HookCtrl_cls mHooks{&mpSlot};
};

// ---------------------------------------------------------------- filtering

struct FilterCase {
    const char* what;
    // An id of -1 means "any id" in a registration but "no control" in a raise.
    int regKey, regId;
    // A final-only registration is skipped by raises whose raiseFinal is false, such as the
    // intermediate values during a drag.
    bool regFinalOnly;
    int raiseKey, raiseId;
    bool raiseFinal;
    bool called;
};

// A registration is called when its key equals the raised key, its id is -1 or equals the raised
// id, and it is not final-only during an unfinished change. The id rule works in one direction: a
// registration for -1 answers a raise for 42, but one for 42 ignores a raise with -1. HookShow is
// the exception, where even a full match calls nothing.
const FilterCase kFilterCases[] = {
    {"any id answers a control", HookButton, -1, false, HookButton, 42, true, true},
    {"any id answers id -1", HookMouse, -1, false, HookMouse, -1, true, true},
    {"own id answers", HookButton, 42, false, HookButton, 42, true, true},
    {"other control", HookButton, 42, false, HookButton, 43, true, false},
    {"a control's hook ignores a raise without control", HookMouse, 42, false, HookMouse, -1, true, false},
    {"other key", HookCheckBox, -1, false, HookComboBox, 42, true, false},
    {"changed is not any selection", HookComboBoxChanged, -1, false, HookComboBox, 42, true, false},
    {"final-only skipped while dragging", HookAssign, 42, true, HookAssign, 42, false, false},
    {"final-only called at the release", HookAssign, 42, true, HookAssign, 42, true, true},
    {"plain hook called while dragging", HookAssign, 42, false, HookAssign, 42, false, true},
    {"show is never raised", HookShow, -1, false, HookShow, -1, true, false},
    {"show is never raised, not even final-only", HookShow, 5, true, HookShow, 5, true, false},
};

// gtest finds this by its name and shows the case's description in place of the raw bytes of the
// struct.
void PrintTo(const FilterCase& c, std::ostream* os) { *os << c.what; }

// Adds only the parameter interface, because HookCtrlTest already brings in the gtest Test base
// and a second copy would make it ambiguous.
class HookFilter : public HookCtrlTest, public ::testing::WithParamInterface<FilterCase> {};

TEST_P(HookFilter, RaiseCallsMatchingRegistrationsOnly) {
    const FilterCase& c = GetParam();
    // Each case gets a new fixture and so an empty registry, which means the number of recorded
    // calls is 0 or 1 and directly answers whether this one registration matched.
    mHooks.SetFuncHook(HookA, c.regKey, c.regId, c.regFinalOnly, nullptr, nullptr);
    mHooks.CheckHook(c.raiseKey, &mArg, c.raiseId, c.raiseFinal);
    EXPECT_EQ(gCalls.size(), c.called ? 1u : 0u) << c.what;
}

// Turns each row of the table into a test of its own, so a new rule needs just a new row.
INSTANTIATE_TEST_SUITE_P(Cases, HookFilter, ::testing::ValuesIn(kFilterCases));

TEST_F(HookCtrlTest, EmptyRegistryAndNullFunctionDoNothing) {
    mHooks.CheckHook(HookAssign, &mArg, -1, true);
    // A null function is dropped at registration and not stored, so a raise does not have to deal
    // with one.
    mHooks.SetFuncHook(nullptr, HookAssign);
    EXPECT_EQ(mHooks.GetHookCount(), 0u);
    mHooks.CheckHook(HookAssign, &mArg, -1, true);
    EXPECT_TRUE(gCalls.empty());
}

TEST_F(HookCtrlTest, RegistrationKeepsItsFieldsAndDefaults) {
    int owner = 0, data = 0;
    mHooks.SetFuncHook(HookA, HookClick, 7, true, &owner, &data);
    // Leaves out everything but function and key, so the checks on the second entry pin the
    // defaults: any id, not final-only, and no owner or data of its own.
    mHooks.SetFuncHook(HookB, HookMouse);
    ASSERT_EQ(mHooks.GetHookCount(), 2u);
    // The references are taken after both registrations, since adding another one may move the
    // stored entries.
    const structFuncPointerVoidVoid& a = mHooks.GetHook(0);
    EXPECT_EQ(a.mpFunc, &HookA);
    EXPECT_EQ(a.mId, 7);
    EXPECT_EQ(a.mKey, HookClick);
    EXPECT_TRUE(a.mbFinalOnly);
    EXPECT_EQ(a.mpOwner, &owner);
    EXPECT_EQ(a.mpData, &data);
    const structFuncPointerVoidVoid& b = mHooks.GetHook(1);
    EXPECT_EQ(b.mId, -1);
    EXPECT_FALSE(b.mbFinalOnly);
    EXPECT_EQ(b.mpOwner, nullptr);
    EXPECT_EQ(b.mpData, nullptr);
}

// ---------------------------------------------------------------- order

TEST_F(HookCtrlTest, AnyIdAndOwnIdBothRunInRegistrationOrder) {
    // A registration for one control does not replace the general one. A raise for 42 reaches
    // both, a raise for 43 only the general one.
    mHooks.SetFuncHook(HookA, HookButton, -1, false, nullptr, nullptr);
    mHooks.SetFuncHook(HookB, HookButton, 42, false, nullptr, nullptr);

    mHooks.CheckHook(HookButton, &mArg, 42, true);
    EXPECT_EQ(gCalls, (std::vector<Call>{{"A", &mForm, &mArg}, {"B", &mForm, &mArg}}));

    gCalls.clear();
    mHooks.CheckHook(HookButton, &mArg, 43, true);
    EXPECT_EQ(gCalls, (std::vector<Call>{{"A", &mForm, &mArg}}));
}

TEST_F(HookCtrlTest, OrderIsRegistrationOrderNotSpecificity) {
    mHooks.SetFuncHook(HookB, HookAssign, 42, false, nullptr, nullptr);
    mHooks.SetFuncHook(HookA, HookAssign, -1, false, nullptr, nullptr);
    // The same function, key and id as the first registration. Duplicates are kept and called
    // again, giving B, A, B; sorting specific ids first would give B, B, A.
    mHooks.SetFuncHook(HookB, HookAssign, 42, false, nullptr, nullptr);
    mHooks.CheckHook(HookAssign, &mArg, 42, true);
    ASSERT_EQ(gCalls.size(), 3u);
    EXPECT_EQ(gCalls[0].hook, "B");
    EXPECT_EQ(gCalls[1].hook, "A");
    EXPECT_EQ(gCalls[2].hook, "B");
}

// ---------------------------------------------------------------- arguments

TEST_F(HookCtrlTest, DataReplacesTheArgumentAndOwnerReplacesTheForm) {
    int owner = 0, data = 0;
    // Owner and data are replaced independently and per registration: A gets the form with its own
    // data, B gets its own owner with the raised argument. A null in either place means "use what
    // the raise supplies".
    mHooks.SetFuncHook(HookA, HookAssign, -1, false, nullptr, &data);
    mHooks.SetFuncHook(HookB, HookAssign, -1, false, &owner, nullptr);
    mHooks.CheckHook(HookAssign, &mArg, 42, true);
    EXPECT_EQ(gCalls, (std::vector<Call>{{"A", &mForm, &data}, {"B", &owner, &mArg}}));
}

TEST_F(HookCtrlTest, OwnerSlotIsReadAtEachCall) {
    // The registry is made before the owner has stored the form in its slot.
    void* slot = nullptr;
    HookCtrl_cls hooks(&slot);
    hooks.SetFuncHook(HookA, HookMouse);
    // The slot is still null here. The hook is called all the same and receives a null owner, so a
    // hook raised this early must be able to cope with that.
    hooks.CheckHook(HookMouse, &mArg, -1, true);
    slot = &mForm;
    // Nothing was registered again; the second call sees the form only because the slot is read at
    // the time of the raise.
    hooks.CheckHook(HookMouse, &mArg, -1, true);
    EXPECT_EQ(gCalls, (std::vector<Call>{{"A", nullptr, &mArg}, {"A", &mForm, &mArg}}));
}

TEST_F(HookCtrlTest, NoOwnerSlotGivesNullOwner) {
    // Without a slot there is nothing to read, so the registry must test the slot pointer itself
    // before looking behind it.
    HookCtrl_cls hooks(nullptr);
    hooks.SetFuncHook(HookA, HookMouse);
    hooks.CheckHook(HookMouse, &mArg, -1, true);
    EXPECT_EQ(gCalls, (std::vector<Call>{{"A", nullptr, &mArg}}));
}

TEST_F(HookCtrlTest, WholeFormWriteBackPassesTheAddressOfMinusThree) {
    int seen = 0;
    struct Reader {
        // Copies the raised int into the owner, which this test sets to the address of seen. That
        // shows the hook can read the value through the pointer, not merely that it was called.
        static void Hook(void* owner, void* data) { *static_cast<int*>(owner) = *static_cast<int*>(data); }
    };
    mHooks.SetFuncHook(&Reader::Hook, HookAssign, -1, false, &seen, nullptr);
    int index = -3;  // what a write-back of every row raises
    // The control id 42 only selects registrations; the row index travels solely through the data
    // pointer, so -3 is not mistaken for an id.
    mHooks.CheckHook(HookAssign, &index, 42, true);
    EXPECT_EQ(seen, -3);
}

// ---------------------------------------------------------------- registering during a walk

HookCtrl_cls* gpWalkHooks = nullptr;
// Counts the runs of HookAddsMore. Only the first run registers anything; otherwise each raise
// would add another 41 entries and the expected count would not hold.
int gSameKeyAdds = 0;

// Registers HookB for the same key (and once for another key) the first
// time it runs.
void HookAddsMore(void* owner, void* data) {
    // Recorded before anything is registered, so the log shows this hook ahead of the one it adds.
    gCalls.push_back({"adds", owner, data});
    if (gSameKeyAdds++ > 0) return;
    // Enough registrations to move the vector's storage while the walk is on.
    for (int i = 0; i < 40; ++i) gpWalkHooks->SetFuncHook(HookA, HookClick);
    // Placed behind the 40 others, so the walk reaches it only if it checks the current number of
    // entries at each step and not the number at its start.
    gpWalkHooks->SetFuncHook(HookB, HookAssign, -1, false, nullptr, nullptr);
}

TEST_F(HookCtrlTest, HooksAddedDuringAWalkForTheSameKeyRunInThatWalk) {
    gpWalkHooks = &mHooks;
    gSameKeyAdds = 0;
    mHooks.SetFuncHook(HookAddsMore, HookAssign, -1, false, nullptr, nullptr);
    mHooks.CheckHook(HookAssign, &mArg, 42, true);
    EXPECT_EQ(gCalls, (std::vector<Call>{{"adds", &mForm, &mArg}, {"B", &mForm, &mArg}}))
        << "the HookClick registrations are not called by a HookAssign raise";

    gCalls.clear();
    // The counter is now past zero, so this raise adds nothing and gives the same two calls.
    mHooks.CheckHook(HookAssign, &mArg, 42, true);
    EXPECT_EQ(gCalls, (std::vector<Call>{{"adds", &mForm, &mArg}, {"B", &mForm, &mArg}}))
        << "later raises see the registry as it now is";
    // 1 original entry + 40 for HookClick + 1 for HookB = 42, unchanged by the second raise.
    EXPECT_EQ(mHooks.GetHookCount(), 42u);
    // The registry belongs to the fixture and dies with it, so the global must not keep pointing
    // at it.
    gpWalkHooks = nullptr;
}

}  // namespace
