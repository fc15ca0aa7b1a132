// The reader slots and the reader threads: Simple files of both kinds read
// into their slots with the values written, several readers at once, the
// chunking of binary bodies, the modifiers, the PELK ID lists, and files
// that are empty, cut short, declare impossible counts or vanish.
#include <gtest/gtest.h>

#include <atomic>
#include <cmath>
#include <filesystem>
#include <memory>
#include <thread>

#include <wx/app.h>
#include <wx/stopwatch.h>
#include <wx/utils.h>

#include "app/clsFrameMain.h"
#include "app/clsPreference.h"
#include "data/DataTestSupport.h"
#include "data/clsDataLoader.h"
#include "data/clsGrammerBase.h"
#include "data/clsParticleDataBlock.h"
#include "data/clsParticleDataSeqCtrl.h"
#include "data/clsParticleDataSequence.h"
#include "data/clsParticleDataSnap.h"
#include "data/clsThreadFileReader.h"
#include "data/clsThreadInterpolate.h"
#include "support/TestSupport.h"

namespace {

using DataTest::Bytes;
using DataTest::TempDir;

// Runs the event loop's pending work (boxes handed over by other threads),
// without idle events, until the condition holds; false when it does not
// within the tests' wait limit.
template <class Pred>
bool PumpUntil(Pred pred) {
    wxStopWatch watch;
    while (!pred()) {
        if (watch.Time() > TestSupport::kWaitMilliseconds) return false;
        wxYield();
        wxTheApp->ProcessPendingEvents();
        wxMilliSleep(5);
    }
    return true;
}

bool AllSlotsIdle() {
    ThreadFileReader_cls::ReleaseFinishedSlots();  // what the main window's timer does
    for (int k = 0; k < READER_SLOT_COUNT; ++k)
        if (GApCThreadReader[k].load() != nullptr) return false;
    return true;
}

// Particle i of the files the tests write.
struct Sample {
    explicit Sample(int n) : xyz(3 * n), v(3 * n), r(n), dr(n), v1(n), dv1(n), type(n), id(n) {
        for (int i = 0; i < n; ++i) {
            xyz[3 * i] = static_cast<float>(i);
            xyz[3 * i + 1] = 2.0f * i;
            xyz[3 * i + 2] = -0.5f * i;
            v[3 * i] = 0.25f * i;
            v[3 * i + 1] = 1.0f;
            v[3 * i + 2] = -1.0f;
            r[i] = 0.125f * (i % 8);
            v1[i] = 3.0f * i;
            type[i] = static_cast<unsigned char>(i % 4);
            id[i] = 1000 + i;
        }
    }
    BasicDataPointers_cls Pointers() {
        return BasicDataPointers_cls(xyz.data(), v.data(), nullptr, nullptr, r.data(), dr.data(),
                                     v1.data(), dv1.data(), type.data(), id.data());
    }
    std::vector<float> xyz, v, r, dr, v1, dv1;
    std::vector<unsigned char> type;
    std::vector<int> id;
};

class ReaderTest : public ::testing::Test {
protected:
    ReaderTest() {
        for (int k = 0; k < READER_SLOT_COUNT; ++k) {
            GApCThreadReader[k] = nullptr;
            GAbThreadReaderFinished[k] = false;
            GAThreadReaderPercentage[k] = 100;
            GAThreadReaderIndex[k] = -1;
        }
    }
    ~ReaderTest() override {
        EXPECT_TRUE(PumpUntil(AllSlotsIdle));
        ThreadFileReader_cls::mspCPreferenceLink = nullptr;
        GbQuitApplication = false;
    }

    PDataSequence_cls& Seq() { return *mCtrl.GetPCActiveFileSequence(); }
    PDataSnap_cls& Snap(int i) { return *Seq().GetPCSnap(i); }
    void Layout(int dataType, const std::string& head, const std::string& body) {
        mLoader.ReadStrLine(wxString::Format("DataLoadDataType=%d", dataType));
        mLoader.ReadStrLine("DataLoadGrammerHead=" + head);
        mLoader.ReadStrLine("DataLoadGrammerBody=" + body);
        mLoader.SetLoadInfo();
    }
    // Opens the file alone (not as a member of a sequence).
    void Open(const std::string& path, bool asSequence = false) {
        mCtrl.OpenDataFile(wxString::FromUTF8(path.c_str()), asSequence);
    }
    // Boxes shown from the first-th on whose message contains the text.
    int BoxesWith(const wxString& text, size_t first) {
        int found = 0;
        for (size_t i = first; i < mBoxes.mVBoxes.size(); ++i)
            if (mBoxes.mVBoxes[i].mStrMessage.Contains(text)) ++found;
        return found;
    }
    void SetSlots(int n) {
        if (!mpPreference) mpPreference.reset(new Preference_cls(nullptr, nullptr, "wxART_PREF"));
        mpPreference->mCIOThread.mValue = n;
        ThreadFileReader_cls::mspCPreferenceLink = mpPreference.get();
    }

    TempDir mDir;
    DataLoader_cls mLoader{nullptr};
    DataTest::LoaderLink mLink{&mLoader};
    DataTest::Boxes mBoxes;
    PDataSeqCtrl_cls mCtrl{nullptr, false};
    std::unique_ptr<Preference_cls> mpPreference;
};

// Checks particle i of the slot against the sample, for the fields the
// layout carries (the others must be 0, IDs their index).
void ExpectSample(PDataSnap_cls& snap, Sample& s, const std::vector<int>& body, int n) {
    const PDataBlock_cls& b = *snap.mpCBlock;
    ASSERT_EQ(b.mPNum, n);
    const auto has = [&](int c) { return std::find(body.begin(), body.end(), c) != body.end(); };
    for (int i = 0; i < n; i += std::max(1, n / 97)) {
        for (int k = 0; k < 3; ++k) {
            EXPECT_FLOAT_EQ(b.mpXYZ[3 * i + k], s.xyz[3 * i + k]) << i;
            EXPECT_FLOAT_EQ(b.mpV[3 * i + k], has(1) ? s.v[3 * i + k] : 0.0f) << i;
        }
        EXPECT_FLOAT_EQ(b.mpRadius[i], has(5) ? s.r[i] : 0.0f) << i;
        EXPECT_FLOAT_EQ(b.mpValue1[i], has(8) ? s.v1[i] : 0.0f) << i;
        EXPECT_EQ(b.mpType[i], has(7) ? s.type[i] : 0) << i;
        EXPECT_EQ(b.mpID[i], has(6) ? s.id[i] : i) << i;
    }
}

TEST_F(ReaderTest, SimpleFilesLoadIntoTheirSlotsWithTheValuesWritten) {
    const struct {
        int dataType;
        const char* body;
        std::vector<int> codes;
        int n;
    } cases[] = {
        {0, "0 1 5 6 7 8", {0, 1, 5, 6, 7, 8}, 250000},  // default layout, several pieces
        {0, "0 2 8", {0, 2, 8}, 300000},                 // 20-byte records: radius and type 0
        {0, "6 4 0 7 1 3 5", {6, 4, 0, 7, 1, 3, 5}, 5000},
        {1, "0 1 5 6 7 8", {0, 1, 5, 6, 7, 8}, 2000},
        {1, "0 2 8", {0, 2, 8}, 1000},
    };
    int file = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.body) + (c.dataType ? " text" : " binary"));
        const std::string path = mDir.File("f" + std::to_string(file++) + ".dat");
        Sample s(c.n);
        ASSERT_TRUE(GrammerBase_cls::WriteSimpleFile(wxString::FromUTF8(path.c_str()), c.dataType,
                                                     {0, 1}, c.codes, 1.5, c.n, 1, s.Pointers()));
        Layout(c.dataType, "0 1", c.body);
        Open(path);
        mCtrl.PrepareIndex(0, 0.0, false, true);  // blocking
        EXPECT_TRUE(mCtrl.IsTheIndexLoaded(0));
        EXPECT_TRUE(mCtrl.IsTheIndexReady(0, 0.0, false));
        EXPECT_FALSE(mCtrl.IsTheIndexReading(0));
        EXPECT_DOUBLE_EQ(Snap(0).mTime, 1.5);
        ExpectSample(Snap(0), s, c.codes, c.n);
        EXPECT_EQ(GAThreadReaderPercentage[0].load(), 100);
        EXPECT_TRUE(AllSlotsIdle());
    }
    EXPECT_TRUE(mBoxes.mVBoxes.empty());
}

TEST_F(ReaderTest, FourReadersAtOnceAndNoReadWithoutAnIdleSlot) {
    SetSlots(4);
    const int files = 6, n = 20000;
    Sample s(n);
    for (int f = 0; f < files; ++f) {
        const std::string path = mDir.File("run_" + std::to_string(1000 + f) + ".dat");
        ASSERT_TRUE(GrammerBase_cls::WriteSimpleFile(wxString::FromUTF8(path.c_str()), 0, {1},
                                                     {0, 1, 5, 6, 7, 8}, 0.0, n, 1, s.Pointers()));
    }
    Layout(0, "1", "0 1 5 6 7 8");
    Open(mDir.File("run_1000.dat"), true);
    ASSERT_EQ(Seq().GetSlotsInUse(), files);
    // A slot that is busy however long the test takes: at most four reads.
    int fake = 0;
    GApCThreadReader[3] = reinterpret_cast<ThreadFileReader_cls*>(&fake);
    GAbThreadReaderFinished[3] = false;
    for (int i = 0; i < files; ++i) mCtrl.PrepareIndex(i, 0.0, false, false);
    int started = 0;
    for (int i = 0; i < files; ++i) started += Seq().GetPCSnap(i)->mbReading ? 1 : 0;
    EXPECT_EQ(started, 3);
    EXPECT_FALSE(mCtrl.IsTheIndexReading(3));
    EXPECT_FALSE(mCtrl.IsTheIndexReading(5));
    GAbThreadReaderFinished[3] = true;
    // Without the timer a blocking prepare releases finished slots itself.
    for (int i = 0; i < files; ++i) mCtrl.PrepareIndex(i, 0.0, false, true);
    for (int i = 0; i < files; ++i) {
        SCOPED_TRACE(i);
        EXPECT_TRUE(mCtrl.IsTheIndexLoaded(i));
        EXPECT_DOUBLE_EQ(Snap(i).mTime, static_cast<double>(i));  // no Time item: the index
        ExpectSample(Snap(i), s, {0, 1, 5, 6, 7, 8}, n);
    }
}

TEST_F(ReaderTest, SlotQueriesCountOnlyTheAllowedSlots) {
    int fake = 0;
    auto* busy = reinterpret_cast<ThreadFileReader_cls*>(&fake);
    // Without preferences one slot.
    EXPECT_EQ(ThreadFileReader_cls::GetIdleThreadIndex(), 0);
    GApCThreadReader[0] = busy;
    GAThreadReaderIndex[0] = 7;
    EXPECT_EQ(ThreadFileReader_cls::GetIdleThreadIndex(), -1);
    EXPECT_EQ(ThreadFileReader_cls::IsReadThreadIdleAll(), ThreadFileReader_cls::IsReadThreadIdleAny());
    EXPECT_EQ(ThreadFileReader_cls::GetThreadIndexReading(7), 0);
    EXPECT_EQ(ThreadFileReader_cls::GetThreadIndexReading(6), -1);
    SetSlots(3);
    EXPECT_EQ(ThreadFileReader_cls::GetIdleThreadIndex(), 1);
    EXPECT_TRUE(ThreadFileReader_cls::IsReadThreadIdleAny());
    EXPECT_FALSE(ThreadFileReader_cls::IsReadThreadIdleAll());
    SetSlots(0);
    EXPECT_FALSE(ThreadFileReader_cls::IsReadThreadIdleAny());
    EXPECT_TRUE(ThreadFileReader_cls::IsReadThreadIdleAll());
    GApCThreadReader[0] = nullptr;
}

TEST_F(ReaderTest, BinaryBodiesAreReadInChunksThatGrowWithTheFile) {
    const struct {
        long long count, chunk;
        size_t chunks;
    } cases[] = {
        {500, 500, 1}, {2500000, 1000000, 3}, {20000000, 1000000, 20},
        {30000000, 1500000, 20}, {60000000, 1200000, 50},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ThreadFileReader_cls::GetChunkRecords(c.count), c.chunk) << c.count;
        EXPECT_EQ(ThreadFileReader_cls::GetChunkPercentages(c.count).size(), c.chunks) << c.count;
    }
    EXPECT_EQ(ThreadFileReader_cls::GetChunkPercentages(2500000), (std::vector<int>{0, 40, 80}));
}

// Checks every particle against the sample, for the fields the layout
// carries (chunks, and the threads' shares of each, meet anywhere); the
// first that differs is reported field by field.
void ExpectEveryParticle(const PDataBlock_cls& b, Sample& s, const std::vector<int>& body, int n) {
    const auto has = [&](int c) { return std::find(body.begin(), body.end(), c) != body.end(); };
    const bool v = has(1), radius = has(5), value1 = has(8), type = has(7), id = has(6);
    for (int i = 0; i < n; ++i) {
        bool same = b.mpRadius[i] == (radius ? s.r[i] : 0.0f) && b.mpValue1[i] == (value1 ? s.v1[i] : 0.0f) &&
                    b.mpType[i] == (type ? s.type[i] : 0) && b.mpID[i] == (id ? s.id[i] : i);
        for (int k = 0; k < 3; ++k)
            same = same && b.mpXYZ[3 * i + k] == s.xyz[3 * i + k] && b.mpV[3 * i + k] == (v ? s.v[3 * i + k] : 0.0f);
        if (same) continue;
        for (int k = 0; k < 3; ++k) {
            EXPECT_EQ(b.mpXYZ[3 * i + k], s.xyz[3 * i + k]) << i;
            EXPECT_EQ(b.mpV[3 * i + k], v ? s.v[3 * i + k] : 0.0f) << i;
        }
        EXPECT_EQ(b.mpRadius[i], radius ? s.r[i] : 0.0f) << i;
        EXPECT_EQ(b.mpValue1[i], value1 ? s.v1[i] : 0.0f) << i;
        EXPECT_EQ(b.mpType[i], type ? s.type[i] : 0) << i;
        ASSERT_EQ(b.mpID[i], id ? s.id[i] : i) << i;
        FAIL() << "record " << i;
    }
}

// Bodies of more than one chunk (whole chunks, a few chunks and a part, one
// chunk and one record), in layouts of 40, 20 and 48 bytes a record: every
// record lands where it belongs, on both sides of the chunk boundaries.
TEST_F(ReaderTest, BodiesOfSeveralChunksAreReadWholeInEveryLayout) {
    const struct {
        const char* body;
        std::vector<int> codes;
        int n;
    } cases[] = {
        {"0 1 5 6 7 8", {0, 1, 5, 6, 7, 8}, 2300001},  // default layout, 3 chunks and 1 record
        {"0 2 8", {0, 2, 8}, 2000000},                 // exactly two chunks
        {"6 0 7 1 3 5", {6, 0, 7, 1, 3, 5}, 1000001},  // one chunk and one record
    };
    int file = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.body);
        const std::string path = mDir.File("big" + std::to_string(file++) + ".bin");
        Sample s(c.n);
        ASSERT_TRUE(GrammerBase_cls::WriteSimpleFile(wxString::FromUTF8(path.c_str()), 0, {0, 1}, c.codes,
                                                     2.5, c.n, 1, s.Pointers()));
        Layout(0, "0 1", c.body);
        Open(path);
        mCtrl.PrepareIndex(0, 0.0, false, true);
        ASSERT_TRUE(mCtrl.IsTheIndexLoaded(0));
        const PDataBlock_cls& b = *Snap(0).mpCBlock;
        ASSERT_EQ(b.mPNum, c.n);
        ExpectEveryParticle(b, s, c.codes, c.n);
        EXPECT_EQ(GAThreadReaderPercentage[0].load(), 100);
        std::filesystem::remove(path);
    }
    EXPECT_TRUE(mBoxes.mVBoxes.empty());
}

// A slot keeps its chunk buffers from one reading to the next; once they
// are given back (the slot idle long enough), or are far larger than the
// next file needs, the next reading makes new ones and reads right, in the
// same layout or another.
TEST_F(ReaderTest, ASlotReadsRightWithItsBuffersKeptGivenBackOrRemade) {
    const struct {
        const char* what;
        const char* body;
        std::vector<int> codes;
        int n;
        bool releaseBefore;
    } reads[] = {
        {"first", "0 1 5 6 7 8", {0, 1, 5, 6, 7, 8}, 1500000, false},
        {"buffers kept", "0 1 5 6 7 8", {0, 1, 5, 6, 7, 8}, 1500000, false},
        {"given back, larger records", "6 0 7 1 3 5", {6, 0, 7, 1, 3, 5}, 1200000, true},
        {"kept, smaller records", "0 2 8", {0, 2, 8}, 1100000, false},
        {"far too large: remade", "0 1 5 6 7 8", {0, 1, 5, 6, 7, 8}, 70000, false},
        {"given back again", "0 2 8", {0, 2, 8}, 1300000, true},
    };
    int file = 0;
    for (const auto& r : reads) {
        SCOPED_TRACE(r.what);
        const std::string path = mDir.File("kept" + std::to_string(file++) + ".bin");
        Sample s(r.n);
        ASSERT_TRUE(GrammerBase_cls::WriteSimpleFile(wxString::FromUTF8(path.c_str()), 0, {0, 1}, r.codes,
                                                     0.5, r.n, 1, s.Pointers()));
        if (r.releaseBefore) {
            ThreadFileReader_cls::ReleaseIdleBuffers(0);
            EXPECT_EQ(ThreadFileReader_cls::GetKeptBufferBytes(), 0u);
        }
        Layout(0, "0 1", r.body);
        Open(path);
        mCtrl.PrepareIndex(0, 0.0, false, true);
        ASSERT_TRUE(mCtrl.IsTheIndexLoaded(0));
        // What the slot keeps: two buffers of one chunk of this file's
        // records, or those of a reading before it of no more than four
        // times the size.
        const size_t kept = ThreadFileReader_cls::GetKeptBufferBytes();
        const size_t need = static_cast<size_t>(ThreadFileReader_cls::GetChunkRecords(r.n)) *
                            static_cast<size_t>(GrammerBase_cls::GetBodyByte(r.codes));
        EXPECT_GE(kept, need);
        EXPECT_LE(kept, 2 * 4 * need);
        ExpectEveryParticle(*Snap(0).mpCBlock, s, r.codes, r.n);
        std::filesystem::remove(path);
    }
    // The memory figure counts the kept buffers until they are given back.
    const long long held = Seq().GetHeldBytes();
    const size_t kept = ThreadFileReader_cls::GetKeptBufferBytes();
    ThreadFileReader_cls::ReleaseIdleBuffers(0);
    EXPECT_EQ(ThreadFileReader_cls::GetKeptBufferBytes(), 0u);
    EXPECT_EQ(held - Seq().GetHeldBytes(), static_cast<long long>(kept));
    EXPECT_TRUE(mBoxes.mVBoxes.empty());
}

// A body cut short part-way through a chunk (inside a record) or right at a
// chunk boundary: the records before the cut are read, the rest are zero
// (IDs their index), and the shortfall is said on standard output.
TEST_F(ReaderTest, ABodyCutShortPartWayIsReadToTheCutAndSaidSo) {
    const struct {
        const char* body;
        std::vector<int> codes;
        int n, kept;
        int extraBytes;  // of the record after the last whole one
    } cases[] = {
        {"0 1 5 6 7 8", {0, 1, 5, 6, 7, 8}, 2100000, 1500000, 17},  // inside the second chunk
        {"0 2 8", {0, 2, 8}, 2100000, 1000000, 0},                  // at the first chunk's end
        {"6 0 7 1 3 5", {6, 0, 7, 1, 3, 5}, 1000001, 999999, 47},   // inside the first chunk
    };
    int file = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.body);
        const std::string path = mDir.File("cut" + std::to_string(file++) + ".bin");
        const wxString wxPath = wxString::FromUTF8(path.c_str());
        Sample s(c.n);
        ASSERT_TRUE(GrammerBase_cls::WriteSimpleFile(wxPath, 0, {0, 1}, c.codes, 0.0, c.n, 1, s.Pointers()));
        Layout(0, "0 1", c.body);
        Open(path);
        ASSERT_TRUE(Snap(0).IsFileValid());
        ASSERT_TRUE(Snap(0).mpCBlock->LoadHeader(wxPath));
        const int record = GrammerBase_cls::GetBodyByte(c.codes);
        std::filesystem::resize_file(path, 8 + static_cast<uintmax_t>(record) * c.kept + c.extraBytes);
        testing::internal::CaptureStdout();
        mCtrl.PrepareIndex(0, 0.0, false, true);
        const std::string out = testing::internal::GetCapturedStdout();
        ASSERT_TRUE(mCtrl.IsTheIndexLoaded(0));
        EXPECT_NE(out.find("holds " + std::to_string(c.kept) + " of " + std::to_string(c.n) + " particles"),
                  std::string::npos)
            << out;
        const PDataBlock_cls& b = *Snap(0).mpCBlock;
        ASSERT_EQ(b.mPNum, c.n);
        ExpectEveryParticle(b, s, c.codes, c.kept);
        for (int i : {c.kept, c.kept + 1, c.n - 1}) {
            EXPECT_EQ(b.mpXYZ[3 * i], 0.0f) << i;
            EXPECT_EQ(b.mpXYZ[3 * i + 2], 0.0f) << i;
            EXPECT_EQ(b.mpValue1[i], 0.0f) << i;
            EXPECT_EQ(b.mpType[i], 0) << i;
            EXPECT_EQ(b.mpID[i], i) << i;
        }
        std::filesystem::remove(path);
    }
}

TEST_F(ReaderTest, TypesAreStoredWithinZeroToThree) {
    // Default layout: clamped as 32-bit values; other layouts: the low byte,
    // above 3 stored as 3.
    const struct {
        const char* body;
        std::vector<unsigned char> expected;
    } cases[] = {{"0 1 5 6 7 8", {0, 2, 3, 3}}, {"0 7", {3, 2, 3, 1}}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.body);
        const std::string path = mDir.File(std::string("t") + c.body[2] + ".bin");
        Bytes b;
        b.I(4);
        const bool full = std::string(c.body).size() > 3;
        for (int32_t t : {-1, 2, 9, 257}) {
            b.F(1).F(2).F(3);
            if (full) b.F(0).F(0).F(0).F(1).I(5);
            b.I(t);
            if (full) b.F(7);
        }
        b.WriteTo(path);
        Layout(0, "1", c.body);
        Open(path);
        mCtrl.PrepareIndex(0, 0.0, false, true);
        ASSERT_EQ(Snap(0).mpCBlock->mPNum, 4);
        EXPECT_EQ(std::vector<unsigned char>(Snap(0).mpCBlock->mpType, Snap(0).mpCBlock->mpType + 4),
                  c.expected);
    }
}

TEST_F(ReaderTest, BadFilesGiveAMessageAndAnEmptySnapshot) {
    const struct {
        const char* name;
        int dataType;
        std::string bytes;
        const char* message;
    } cases[] = {
        {"empty.bin", 0, "", "cut short"},
        {"short.bin", 0, std::string("\x01\x00", 2), "cut short"},
        {"negative.bin", 0, std::string("\xfb\xff\xff\xff", 4) + std::string(40, '\0'), "Negative"},
        {"overlong.bin", 0, std::string("\xe8\x03\x00\x00", 4) + std::string(400, '\0'), "more than"},
        {"empty.txt", 1, "", "cut short"},
        {"negative.txt", 1, "-3\n0 0 0\n", "Negative"},
        // A text short of its count opens with its lines; a count no array
        // can index does not.
        {"overlong.txt", 1, "2100000000\n0 0 0\n", "too large"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string path = mDir.File(c.name);
        DataTest::WriteText(path, c.bytes);
        Layout(c.dataType, "1", c.dataType ? "0" : "0 1 5 6 7 8");
        Open(path);
        const size_t before = mBoxes.mVBoxes.size();
        mCtrl.PrepareIndex(0, 0.0, false, true);
        EXPECT_TRUE(mCtrl.IsTheIndexReady(0, 0.0, false));
        EXPECT_TRUE(mCtrl.IsTheIndexReady(0, 0.5, false));
        EXPECT_EQ(Snap(0).GetParticleNumber(), 0);
        EXPECT_FALSE(Snap(0).IsFileValid());
        EXPECT_TRUE(PumpUntil([&] { return mBoxes.mVBoxes.size() > before; }));
        EXPECT_EQ(mBoxes.mVBoxes.size(), before + 1);
        EXPECT_EQ(BoxesWith(c.message, before), 1) << mBoxes.mVBoxes.back().mStrMessage;
        EXPECT_TRUE(AllSlotsIdle());
    }
}

TEST_F(ReaderTest, FileThatVanishesOrShrinksBeforeItsBodyIsRead) {
    const int n = 50;
    Sample s(n);
    const std::string path = mDir.File("v.bin");
    const wxString wxPath = wxString::FromUTF8(path.c_str());
    Layout(0, "0 1", "0 1 5 6 7 8");
    for (const bool vanish : {true, false}) {
        SCOPED_TRACE(vanish ? "vanished" : "shrunk");
        ASSERT_TRUE(GrammerBase_cls::WriteSimpleFile(wxPath, 0, {0, 1}, {0, 1, 5, 6, 7, 8}, 0.0, n, 1,
                                                     s.Pointers()));
        Open(path);
        // Header read and file checked; then the file changes.
        ASSERT_TRUE(Snap(0).IsFileValid());
        ASSERT_TRUE(Snap(0).mpCBlock->LoadHeader(wxPath));
        if (vanish)
            std::filesystem::remove(path);
        else
            std::filesystem::resize_file(path, 8 + 40 * 3 + 17);
        const size_t before = mBoxes.mVBoxes.size();
        mCtrl.PrepareIndex(0, 0.0, false, true);
        EXPECT_TRUE(mCtrl.IsTheIndexReady(0, 0.0, false));
        if (vanish) {
            EXPECT_EQ(Snap(0).GetParticleNumber(), 0);
            EXPECT_FALSE(Snap(0).IsFileValid());
            EXPECT_TRUE(PumpUntil([&] { return mBoxes.mVBoxes.size() > before; }));
            EXPECT_EQ(BoxesWith("This file can not be opened.", before), 1);
        } else {
            // Three records read, the rest zero with IDs their index.
            const PDataBlock_cls& b = *Snap(0).mpCBlock;
            ASSERT_EQ(b.mPNum, n);
            EXPECT_FLOAT_EQ(b.mpXYZ[3 * 2 + 1], 4.0f);
            EXPECT_EQ(b.mpID[2], 1002);
            EXPECT_FLOAT_EQ(b.mpXYZ[3 * 3], 0.0f);
            EXPECT_FLOAT_EQ(b.mpValue1[n - 1], 0.0f);
            EXPECT_EQ(b.mpID[3], 3);
            EXPECT_EQ(b.mpID[n - 1], n - 1);
            EXPECT_EQ(mBoxes.mVBoxes.size(), before);
        }
    }
}

// Members of a text sequence after the first one: one with a line of
// garbage far below its header loads as an empty snapshot (no made-up
// particles) and says so once in a box naming its file and line (not the
// reader's console text); one with fewer particle lines than its count
// loads the particles it holds, draws no other, and says so once on
// standard output, however often it is read, also when its count is more
// than its bytes could hold (it opens as well); the good members load.
TEST_F(ReaderTest, ATextMemberWithGarbageIsEmptyAndAShortOneHoldsItsLinesEachSaidOnce) {
    const int n = 40;
    // Each member's header count and the lines it holds (member 1 has a
    // line of garbage).
    const std::pair<int, int> members[] = {{n, n}, {n, n}, {n, 30}, {100000, 1000}};
    for (int f = 0; f < 4; ++f) {
        std::string text = "0." + std::to_string(f) + "\n" + std::to_string(members[f].first) + "\n";
        for (int i = 0; i < members[f].second; ++i)
            text += (f == 1 && i == 25 ? "garbage 1 2" : std::to_string(i) + " 1 2") + "\n";
        DataTest::WriteText(mDir.File("t_" + std::to_string(10 + f) + ".txt"), text);
    }
    Layout(1, "0 1", "0");
    mLoader.ReadStrLine("ReadAsSequence=0");
    EXPECT_TRUE(mLoader.OpenDataFile(mDir.WxFile("t_13.txt")));
    EXPECT_TRUE(mBoxes.mVBoxes.empty()) << mBoxes.Texts()[0];
    Open(mDir.File("t_10.txt"), true);
    ASSERT_EQ(Seq().GetSlotsInUse(), 4);
    for (int index : {0, 2, 3}) {
        SCOPED_TRACE(index);
        const int expected = members[index].second;
        // Read, then released (as the memory budget does) and read again;
        // what each read gave is looked at once the output is back.
        struct Read_str {
            bool ready, valid;
            int count;
            float lastX;
        } reads[2];
        testing::internal::CaptureStdout();
        for (int round = 0; round < 2; ++round) {
            if (round == 1) Seq().Clear(index, false);
            mCtrl.PrepareIndex(index, 0.0, false, true);
            Read_str& r = reads[round];
            r.ready = PumpUntil([&] { return mCtrl.IsTheIndexReady(index, 0.0, false); }) && PumpUntil(AllSlotsIdle);
            r.count = Snap(index).GetParticleNumber();
            r.valid = Snap(index).IsFileValid();
            r.lastX = r.count > 0 ? Snap(index).mpCBlock->mpXYZ[3 * (r.count - 1)] : -1.0f;
        }
        const std::string out = testing::internal::GetCapturedStdout();
        for (const Read_str& r : reads) {
            EXPECT_TRUE(r.ready);
            EXPECT_TRUE(r.valid);
            EXPECT_EQ(r.count, expected);
            EXPECT_FLOAT_EQ(r.lastX, expected - 1.0f);
        }
        const std::string said = "holds fewer particle lines than its header counts: " +
                                 std::to_string(expected) + " of " + std::to_string(members[index].first);
        const size_t first = out.find(said);
        EXPECT_EQ(first != std::string::npos, index != 0) << out;
        if (first != std::string::npos) EXPECT_EQ(out.find(said, first + 1), std::string::npos) << "said twice";
    }
    wxYield();
    EXPECT_TRUE(mBoxes.mVBoxes.empty()) << mBoxes.Texts()[0];

    const size_t before = mBoxes.mVBoxes.size();
    mCtrl.PrepareIndex(1, 0.0, false, true);
    EXPECT_TRUE(mCtrl.IsTheIndexReady(1, 0.0, false));
    EXPECT_EQ(Snap(1).GetParticleNumber(), 0);
    EXPECT_FALSE(Snap(1).IsFileValid());
    EXPECT_TRUE(PumpUntil([&] { return mBoxes.mVBoxes.size() > before; }));
    ASSERT_EQ(mBoxes.mVBoxes.size(), before + 1);
    EXPECT_EQ(BoxesWith("Line 28 of this file does not start with a number.", before), 1)
        << mBoxes.mVBoxes.back().mStrMessage;
    EXPECT_EQ(BoxesWith("t_11.txt", before), 1);
    EXPECT_EQ(BoxesWith("Read Main Fails", before), 0) << mBoxes.mVBoxes.back().mStrMessage;
    // Asked again (playback passes it again): no second box, still empty.
    mCtrl.PrepareIndex(1, 0.0, false, true);
    EXPECT_TRUE(PumpUntil(AllSlotsIdle));
    wxYield();
    EXPECT_EQ(mBoxes.mVBoxes.size(), before + 1);
    EXPECT_EQ(Snap(1).GetParticleNumber(), 0);
}

// Text files the reader reads as its layout describes, whatever follows the
// values it asks for: the whole file's check passes them, and they load
// with the particles their lines hold.
TEST_F(ReaderTest, SoundTextFilesOpenWithTheirParticles) {
    using G = GrammerBase_cls;
    const std::vector<int> head = {G::HEAD_TIME, G::HEAD_NUMBER};
    const std::vector<int> body = {G::BODY_XYZ, G::BODY_V, G::BODY_RADIUS, G::BODY_ID, G::BODY_TYPE, G::BODY_VALUE1};
    const struct {
        const char* what;
        std::string text;
        int particles;
        float x2, value1Of0;  // x of particle 2 (0 when absent), value1 of particle 0
    } cases[] = {
        {"a word after the layout's ten values",
         "0.5\n3\n1 2 3 0 0 0 0.5 1 0 9 H\n4 5 6 0 0 0 0.5 2 1 8 He\n7 8 9 0 0 0 0.5 3 2 7 Li\n", 3, 7, 9},
        {"a comment after them",
         "0.5\n3\n1 2 3 0 0 0 0.5 1 0 9 # first\n4 5 6 0 0 0 0.5 2 1 8\n7 8 9 0 0 0 0.5 3 2 7 # last\n", 3, 7, 9},
        {"a comment on the count line", "0.5\n3 # particles\n1 2 3 0 0 0 0.5 1 0 9\n4 5 6\n7 8 9\n", 3, 7, 9},
        {"a short file (still being written)", "0.5\n5\n1 2 3 0 0 0 0.5 1 0 9\n4 5 6\n", 2, 0, 9},
        {"lines with fewer values", "0.5\n3\n1 2 3 0 0 0 0.5 1 0 9\n4 5\n7\n", 3, 7, 9},
    };
    Layout(1, "0 1", "0 1 5 6 7 8");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string path = mDir.File("s.txt");
        DataTest::WriteText(path, c.text);
        EXPECT_EQ(PDataBlock_cls::CheckAsciiFile(wxString::FromUTF8(path.c_str()), head, body), "");
        Open(path);
        mCtrl.PrepareIndex(0, 0.0, false, true);
        ASSERT_TRUE(PumpUntil([&] { return mCtrl.IsTheIndexReady(0, 0.0, false); }));
        const PDataBlock_cls& b = *Snap(0).mpCBlock;
        ASSERT_EQ(Snap(0).GetParticleNumber(), c.particles);
        EXPECT_TRUE(Snap(0).IsFileValid());
        EXPECT_FLOAT_EQ(b.mpXYZ[0], 1.0f);
        EXPECT_FLOAT_EQ(b.mpXYZ[3], 4.0f);
        if (c.particles > 2) EXPECT_FLOAT_EQ(b.mpXYZ[6], c.x2);
        EXPECT_FLOAT_EQ(b.mpValue1[0], c.value1Of0);
        EXPECT_TRUE(PumpUntil(AllSlotsIdle));
    }
    wxYield();
    EXPECT_TRUE(mBoxes.mVBoxes.empty()) << mBoxes.Texts()[0];
}

TEST_F(ReaderTest, BlockingPrepareLeavesItsWaitWhenTheProgramQuits) {
    const std::string path = mDir.File("q.bin");
    Sample s(10);
    ASSERT_TRUE(GrammerBase_cls::WriteSimpleFile(wxString::FromUTF8(path.c_str()), 0, {1},
                                                 {0, 1, 5, 6, 7, 8}, 0.0, 10, 1, s.Pointers()));
    Layout(0, "1", "0 1 5 6 7 8");
    Open(path);
    int fake = 0;
    GApCThreadReader[0] = reinterpret_cast<ThreadFileReader_cls*>(&fake);
    GAbThreadReaderFinished[0] = false;
    // Non-blocking with every slot busy: nothing starts.
    mCtrl.PrepareIndex(0, 0.0, false, false);
    EXPECT_FALSE(mCtrl.IsTheIndexReading(0));
    EXPECT_FALSE(mCtrl.IsTheIndexReady(0, 0.0, false));
    std::thread quit([] {
        wxMilliSleep(30);
        GbQuitApplication = true;
    });
    mCtrl.PrepareIndex(0, 0.0, false, true);
    quit.join();
    EXPECT_FALSE(Snap(0).mbReading);
    GApCThreadReader[0] = nullptr;
    GbQuitApplication = false;
    // Once a slot is free the read goes ahead.
    mCtrl.PrepareIndex(0, 0.0, false, true);
    EXPECT_TRUE(mCtrl.IsTheIndexLoaded(0));
}

TEST_F(ReaderTest, PreparesWithRatesLoadTheSuccessorAndComputeTheRates) {
    const int n = 1000;
    Sample s(n);
    for (int f = 0; f < 3; ++f) {
        const std::string path = mDir.File("r_" + std::to_string(10 + f) + ".dat");
        ASSERT_TRUE(GrammerBase_cls::WriteSimpleFile(wxString::FromUTF8(path.c_str()), 0, {0, 1},
                                                     {0, 1, 5, 6, 7, 8}, 0.5 * f, n, 1, s.Pointers()));
    }
    Layout(0, "0 1", "0 1 5 6 7 8");
    mLoader.ReadStrLine("InterpolateType=0");
    mLoader.SetLoadInfo();
    Open(mDir.File("r_10.dat"), true);
    ASSERT_EQ(Seq().GetSlotsInUse(), 3);
    // Slot 0 loaded without rates; a non-blocking prepare with a fraction
    // starts reading the successor but no rates yet.
    mCtrl.PrepareIndex(0, 0.0, false, true);
    ASSERT_TRUE(mCtrl.IsTheIndexLoaded(0));
    EXPECT_TRUE(PumpUntil(AllSlotsIdle));
    mCtrl.PrepareIndex(0, 0.5, false, false);
    EXPECT_TRUE(Snap(1).mbReading);
    EXPECT_FALSE(Snap(0).mbInterpolateStarted);
    EXPECT_FALSE(mCtrl.IsTheIndexReady(0, 0.5, false));
    // Blocking: waits for the successor and the rates.
    mCtrl.PrepareIndex(0, 0.5, false, true);
    EXPECT_TRUE(Snap(0).mbInterpolateStarted);
    EXPECT_TRUE(mCtrl.IsTheIndexReady(0, 0.5, false));
    EXPECT_TRUE(mCtrl.IsTheIndexLoaded(1));
    // The last slot with blur: rates against itself, and the prepare returns.
    mCtrl.PrepareIndex(2, 0.0, true, true);
    EXPECT_TRUE(mCtrl.IsTheIndexReady(2, 0.0, true));
    EXPECT_TRUE(PumpUntil([] { return GpCThreadInterpolate.load() == nullptr; }));
}

// A reader object that is never run, for the parts that work on arrays.
class ReaderParts : public ::testing::Test {
protected:
    ReaderParts() : mpReader(new ThreadFileReader_cls()) {}
    std::unique_ptr<ThreadFileReader_cls> mpReader;
};

TEST_F(ReaderParts, ModifiersTranslateThenScaleThenLog) {
    const struct {
        float t[3], scale, scaleValue1, logarithm;
        float x, value1, dvalue1;    // in
        float ex, evalue1, edvalue1; // expected
    } cases[] = {
        {{1, 0, 0}, 2, 0, 0, 3, 0.5f, 1, 8, 0.5f, 1},
        {{0, 0, 0}, 0, 0, 0, 3, 0.5f, 1, 3, 0.5f, 1},          // scale 0: unchanged
        {{0, 0, 0}, 0, 10, 1, 3, 0.5f, 1, 3, std::log10(5.0f), 10},
        {{0, 0, 0}, 0, 10, 1, 3, -1, 1, 3, 0, 10},
        {{0, 0, 0}, 0, 0, 1, 3, 0, 1, 3, 0, 1},
        {{0, 0, 0}, 0, 0, 2, 3, 0.5f, 1, 3, 0.5f, 1},           // logarithm 2: none
    };
    for (const auto& c : cases) {
        float xyz[3] = {c.x, 1, 1}, v[3] = {1, 1, 1}, a[3] = {1, 1, 1}, j[3] = {1, 1, 1};
        float r = 1, dr = 1, v1 = c.value1, dv1 = c.dvalue1;
        ThreadFileReader_cls& t = *mpReader;
        t.mpXYZ = xyz, t.mpV = v, t.mpA = a, t.mpJ = j, t.mpRadius = &r, t.mpDRadius = &dr;
        t.mpValue1 = &v1, t.mpDValue1 = &dv1, t.mPNum = 1;
        std::copy(c.t, c.t + 3, t.mTranslate);
        t.mbTranslate = c.t[0] != 0 || c.t[1] != 0 || c.t[2] != 0;
        t.mScale = c.scale, t.mbScale = c.scale != 0;
        t.mScaleValue1 = c.scaleValue1, t.mbScaleValue1 = c.scaleValue1 != 0;
        t.mLogarithm = c.logarithm;
        t.DoAdjusting();
        EXPECT_FLOAT_EQ(xyz[0], c.ex);
        EXPECT_FLOAT_EQ(v1, c.evalue1);
        EXPECT_FLOAT_EQ(dv1, c.edvalue1);
        const float s = c.scale != 0 ? c.scale : 1;
        EXPECT_FLOAT_EQ(a[1], s);
        EXPECT_FLOAT_EQ(j[2], s);
        EXPECT_FLOAT_EQ(dr, s);
    }
}

TEST_F(ReaderParts, AbsentParticlesTakeTheUnmatchedPreviousOnes) {
    // Previous IDs 10..14; the current snapshot stores IDs 10 and 12 at
    // positions 0 and 1, positions 2 to 5 are absent.
    int previous[5] = {10, 11, 12, 13, 14};
    int current[6] = {10, 12, 0, 0, 0, 0};
    for (const bool sorted : {false, true}) {
        ThreadFileReader_cls& t = *mpReader;
        t.mVpID = {previous, current};
        t.mPNum = 6;
        t.mPNumPrev = 5;
        t.mSearchLimit = 0;
        bool present[6] = {true, true, false, false, false, false};
        bool used[5] = {};
        int source[6] = {};
        if (sorted)
            t.MakeListSearchingIDSorted(present, used, source, 1, 0);
        else
            t.MakeListSearchingID(present, used, source, 1, 0);
        EXPECT_EQ(std::vector<int>(source, source + 6), (std::vector<int>{0, 2, 1, 3, 4, 4})) << sorted;
    }
}

}  // namespace
