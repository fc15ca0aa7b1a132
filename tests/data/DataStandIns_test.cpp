// The exporter's lines, read back into a fresh object; the reader-slot
// query honours the preferences' slot count.
#include <gtest/gtest.h>

#include <functional>

#include <wx/arrstr.h>

#include "app/clsPreference.h"
#include "data/clsDataExporter.h"
#include "data/clsThreadFileReader.h"

namespace {

// One single-line reader: what a fresh object writes, and what it writes
// after taking the lines.
struct SettingsCase {
    const char* name;
    const char* defaults;
    const char* lines;  // one line per entry, each ended by "\n"
    std::function<wxString(const wxString&)> readThenWrite;
};

template <class T, class... Args>
std::function<wxString(const wxString&)> ReadThenWrite(Args... args) {
    return [=](const wxString& lines) {
        T object(args...);
        for (const wxString& line : wxSplit(lines, '\n', 0))
            if (!line.empty()) object.ReadStrLine(line);
        return object.Serialize();
    };
}

const SettingsCase kSettings[] = {
    {"exporter", "StandInDataExporter=0\n", "StandInDataExporter=9\n",
     ReadThenWrite<DataExporter_cls>(nullptr, nullptr)},
};

TEST(DataExporterTest, FreshExporterWritesItsDefaultsAndReadsItsLinesBack) {
    for (const SettingsCase& c : kSettings) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.readThenWrite(""), c.defaults);
        EXPECT_EQ(c.readThenWrite(c.lines), c.lines);
        // Lines of other components change nothing.
        EXPECT_EQ(c.readThenWrite("DataLoadDataType=1\nPeriodicType=2\n"), c.defaults);
    }
}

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
