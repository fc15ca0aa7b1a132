// The reader-slot query honours the preferences' slot count.
#include <gtest/gtest.h>

#include "app/clsPreference.h"
#include "data/clsThreadFileReader.h"

namespace {

// Saves and restores the reader slots and the preferences link around a test.
class ReaderSlotTest : public ::testing::Test {
protected:
    void SetUp() override {
        mpSavedLink = ThreadFileReader_cls::mspCPreferenceLink;
        for (int i = 0; i < READER_SLOT_COUNT; ++i) mApSaved[i] = GApCThreadReader[i].load();
    }
    void TearDown() override {
        ThreadFileReader_cls::mspCPreferenceLink = mpSavedLink;
        for (int i = 0; i < READER_SLOT_COUNT; ++i) GApCThreadReader[i] = mApSaved[i];
    }

    Preference_cls* mpSavedLink = nullptr;
    ThreadFileReader_cls* mApSaved[READER_SLOT_COUNT] = {};
};

TEST_F(ReaderSlotTest, AnySlotIdleAmongTheSlotsInUse) {
    // Only stored and compared, never used as a thread.
    int busyMark = 0;
    auto* busy = reinterpret_cast<ThreadFileReader_cls*>(&busyMark);
    const struct {
        int slots;           // -1: no preferences linked
        const char* usage;   // per slot: 'B' busy, '-' idle
        bool expected;
    } cases[] = {
        {-1, "----", true}, {-1, "B---", false}, {1, "B---", false}, {2, "B---", true},
        {2, "BB--", false}, {4, "BBB-", true},   {4, "BBBB", false}, {9, "BBBB", false},
        {9, "BBB-", true},  {0, "----", false},  {-3, "----", false},
    };
    Preference_cls preferences(nullptr, nullptr, wxString());
    for (const auto& c : cases) {
        ThreadFileReader_cls::mspCPreferenceLink = c.slots == -1 ? nullptr : &preferences;
        preferences.mCIOThread.mValue = c.slots;
        for (int i = 0; i < READER_SLOT_COUNT; ++i)
            GApCThreadReader[i] = c.usage[i] == 'B' ? busy : nullptr;
        EXPECT_EQ(ThreadFileReader_cls::IsReadThreadIdleAny(), c.expected)
            << "slots " << c.slots << ", usage " << c.usage;
    }
}

}  // namespace
