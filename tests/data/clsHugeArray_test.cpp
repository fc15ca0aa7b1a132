// Memory for the large arrays: sizes, alignment and the heap/mapping split,
// the first touch (pages resident afterwards, contents written during it
// kept), huge pages asked for, memory given back on freeing, and the owning
// buffer.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <fstream>
#include <limits>
#include <sstream>
#include <string>
#include <vector>

#include <sys/mman.h>
#include <unistd.h>

#include "data/clsHugeArray.h"

namespace {

// Checks the array allocator from outside by asking the kernel what it did: mincore for resident
// pages, /proc/self/statm for the process total and /proc/self/smaps for the flags of a mapping.
// Tests that need a kernel feature probe for it first and skip without it. The touch may still run
// when Allocate returns, so residency is read only after WaitTouched. The touch mode is shared by
// the whole process, so tests change it through a scope guard.
constexpr size_t kMB = size_t(1) << 20;

// Pages of [p, p + bytes) that are resident.
size_t ResidentPages(const void* p, size_t bytes) {
    // mincore accepts only a page-aligned start, so the range is widened down to its page. With
    // 4096-byte pages, p = 8292 and bytes = 4000 give start 8192, length 4100 and two entries.
    const size_t page = static_cast<size_t>(sysconf(_SC_PAGESIZE));
    const uintptr_t start = reinterpret_cast<uintptr_t>(p) / page * page;
    const size_t length = reinterpret_cast<uintptr_t>(p) + bytes - start;
    std::vector<unsigned char> pages((length + page - 1) / page);
    if (mincore(reinterpret_cast<void*>(start), length, pages.data()) != 0) return 0;
    size_t resident = 0;
    // Only the lowest bit of each mincore byte is defined; the others are reserved and must be
    // masked off.
    for (unsigned char c : pages) resident += c & 1;
    return resident;
}

size_t PagesOf(size_t bytes) {
    const size_t page = static_cast<size_t>(sysconf(_SC_PAGESIZE));
    // Rounds up, so 4097 bytes are two 4 KiB pages. The result matches ResidentPages only for a
    // range that starts on a page boundary.
    return (bytes + page - 1) / page;
}

// Resident memory of the process.
size_t ResidentBytes() {
    std::ifstream statm("/proc/self/statm");
    size_t total = 0, resident = 0;
    // The first two fields of statm are total and resident size, both counted in pages, hence the
    // multiplication below.
    statm >> total >> resident;
    return resident * static_cast<size_t>(sysconf(_SC_PAGESIZE));
}

// The "VmFlags:" line of the mapping that holds p ("" when none is found).
std::string VmFlagsOf(const void* p) {
    std::ifstream smaps("/proc/self/smaps");
    const uintptr_t address = reinterpret_cast<uintptr_t>(p);
    std::string line;
    bool inside = false;
    while (std::getline(smaps, line)) {
        uintptr_t from = 0, to = 0;
        char dash = 0;
        std::istringstream head(line);
        // A mapping starts with a line such as "7f00-7fff rw-p ...". Attribute lines fail here:
        // "Size:" is no hex number, and "AnonHugePages:" yields A but no dash after it.
        if (head >> std::hex >> from >> dash >> to && dash == '-') {
            // The end address is exclusive; it may already belong to the next mapping.
            inside = address >= from && address < to;
            continue;
        }
        if (inside && line.rfind("VmFlags:", 0) == 0) return line;
    }
    return "";
}

bool HugePagesOffered() {
    std::ifstream enabled("/sys/kernel/mm/transparent_hugepage/enabled");
    std::string text;
    std::getline(enabled, text);
    // The kernel puts brackets around the active choice, as in "always [madvise] never". A missing
    // file leaves the text empty and counts as not offered.
    return !text.empty() && text.find("[never]") == std::string::npos;
}

// Sets the touch mode for one scope and restores the earlier one at its end, also when a failing
// ASSERT leaves the test early.
class TouchMode {
public:
    explicit TouchMode(HugeArray_cls::Touch_enm mode) : mOld(HugeArray_cls::GetTouchMode()) {
        HugeArray_cls::SetTouchMode(mode);
    }
    ~TouchMode() { HugeArray_cls::SetTouchMode(mOld); }

private:
    HugeArray_cls::Touch_enm mOld;
};

TEST(HugeArrayTest, SizesAlignmentAndEveryByteUsable) {
    const size_t large = HugeArray_cls::LARGE_BYTES;
    // The sizes cover nothing, one byte, one byte past a 4 KiB page, both sides of the mapping
    // threshold, and a large size that ends inside a page. Even 0 bytes must give a pointer.
    for (size_t bytes : {size_t(0), size_t(1), size_t(4097), large - 1, large, large + 1, 40 * kMB + 3}) {
        char* p = static_cast<char*>(HugeArray_cls::Allocate(bytes));
        ASSERT_NE(p, nullptr) << bytes;
        EXPECT_EQ(HugeArray_cls::IsMapped(p), bytes >= large) << bytes;
        if (bytes >= large) EXPECT_EQ(reinterpret_cast<uintptr_t>(p) % large, 0u) << bytes;
        EXPECT_EQ(reinterpret_cast<uintptr_t>(p) % 64, 0u) << bytes;
        // The stride is just under 4096, so each full 4 KiB page gets a write, at an offset that
        // moves from page to page.
        for (size_t i = 0; i < bytes; i += 4093) p[i] = static_cast<char>(i * 7);
        if (bytes > 0) p[bytes - 1] = 'e';
        // The condition i + 1 < bytes leaves out the last byte, which now holds 'e' instead of the
        // pattern.
        for (size_t i = 0; i + 1 < bytes; i += 4093) ASSERT_EQ(p[i], static_cast<char>(i * 7)) << bytes;
        if (bytes > 0) EXPECT_EQ(p[bytes - 1], 'e');
        HugeArray_cls::Free(p);
    }
    HugeArray_cls::Free(nullptr);
    // With a 64-bit size_t, (2^63 - 1) * 4 bytes does not fit; the request must fail instead of
    // returning a block of the wrapped size.
    EXPECT_EQ(HugeArray_cls::AllocateArray<float>(std::numeric_limits<size_t>::max() / 2), nullptr);
}

TEST(HugeArrayTest, FirstTouchLeavesPagesResidentAndKeepsWhatWasWritten) {
    const size_t bytes = 64 * kMB + 12345;
    const struct {
        HugeArray_cls::Touch_enm mode;
        bool resident;
    } cases[] = {
        {HugeArray_cls::TOUCH_AUTO, true},
        {HugeArray_cls::TOUCH_BEFORE, true},
        {HugeArray_cls::TOUCH_NONE, false},
    };
    for (const auto& c : cases) {
        const TouchMode mode(c.mode);
        uint32_t* p = static_cast<uint32_t*>(HugeArray_cls::Allocate(bytes));
        ASSERT_NE(p, nullptr);
        // Written at once, while the touch may still run.
        const size_t words = bytes / sizeof(uint32_t);
        // The multiplier is odd, so indices below 2^32 all give different 32-bit values, and a
        // page cleared or misplaced by the touch shows up as wrong words.
        for (size_t i = 0; i < words; ++i) p[i] = static_cast<uint32_t>(i * 2654435761u);
        HugeArray_cls::WaitTouched(p);
        size_t wrong = 0;
        for (size_t i = 0; i < words; ++i) wrong += p[i] != static_cast<uint32_t>(i * 2654435761u);
        EXPECT_EQ(wrong, 0u) << c.mode;
        HugeArray_cls::Free(p);

        // Untouched by the caller: resident after the touch alone, to the
        // last page (a size that leaves slices of the touch empty, too).
        for (size_t size : {bytes, HugeArray_cls::LARGE_BYTES + 1}) {
            char* q = static_cast<char*>(HugeArray_cls::Allocate(size));
            ASSERT_NE(q, nullptr);
            HugeArray_cls::WaitTouched(q);
            // 64 MiB + 12345 bytes are 16384 + 4 = 16388 pages of 4 KiB. The touching modes must
            // reach all of them; without a touch fewer than half may be resident.
            if (c.resident)
                EXPECT_EQ(ResidentPages(q, size), PagesOf(size)) << c.mode << " " << size;
            else
                EXPECT_LT(ResidentPages(q, size), PagesOf(size) / 2) << c.mode << " " << size;
            HugeArray_cls::Free(q);
        }
    }
}

TEST(HugeArrayTest, HugePagesAreAskedForWhereOffered) {
    if (!HugePagesOffered()) GTEST_SKIP() << "the system offers no transparent huge pages";
    void* p = HugeArray_cls::Allocate(8 * kMB);
    ASSERT_NE(p, nullptr);
    const std::string flags = VmFlagsOf(p);
    // In VmFlags, "hg" marks a range advised to use huge pages. An empty string, when the mapping
    // was not found, fails here too.
    EXPECT_NE(flags.find(" hg"), std::string::npos) << flags;
    HugeArray_cls::Free(p);
}

TEST(HugeArrayTest, FreeingGivesTheMemoryBack) {
    const size_t bytes = 128 * kMB;
    const size_t before = ResidentBytes();
    void* p = HugeArray_cls::Allocate(bytes);
    ASSERT_NE(p, nullptr);
    HugeArray_cls::WaitTouched(p);
    const size_t touched = ResidentBytes();
    // The process total also moves for other reasons, so 8 MiB of slack is left: the touch must
    // add at least 120 of the 128 MiB, and freeing must take at least 120 away.
    EXPECT_GE(touched, before + bytes - 8 * kMB);
    HugeArray_cls::Free(p);
    EXPECT_LE(ResidentBytes(), touched - bytes + 8 * kMB);

    // Freed while the touch still runs: the touch stops, the memory goes.
    for (int k = 0; k < 4; ++k) {
        void* q = HugeArray_cls::Allocate(512 * kMB);
        ASSERT_NE(q, nullptr);
        HugeArray_cls::Free(q);
    }
    // One array left behind would add up to 512 MiB, far over this bound.
    EXPECT_LE(ResidentBytes(), before + 16 * kMB);
}

TEST(HugeArrayTest, BufferKeepsLargeEnoughMemoryAndMoves) {
    HugeBuffer_cls<float> buffer;
    EXPECT_EQ(buffer.Get(), nullptr);
    ASSERT_TRUE(buffer.Resize(1000000));
    float* first = buffer.Get();
    buffer[999999] = 2.5f;
    // Shrinking changes only the size. The old memory stays, so growing back to 1000000 needs no
    // new array and still finds the value at index 999999.
    ASSERT_TRUE(buffer.Resize(10));
    EXPECT_EQ(buffer.Get(), first);
    EXPECT_EQ(buffer.GetSize(), 10u);
    ASSERT_TRUE(buffer.Resize(1000000));
    EXPECT_EQ(buffer.Get(), first);
    EXPECT_EQ(buffer[999999], 2.5f);
    ASSERT_TRUE(buffer.Resize(3000000));
    EXPECT_EQ(buffer.GetSize(), 3000000u);

    HugeBuffer_cls<float> moved(std::move(buffer));
    // The source must end up empty, otherwise two buffers would own the same array.
    EXPECT_EQ(buffer.Get(), nullptr);
    EXPECT_EQ(buffer.GetSize(), 0u);
    EXPECT_EQ(moved.GetSize(), 3000000u);
    moved.Release();
    EXPECT_EQ(moved.Get(), nullptr);
    // A request whose byte count overflows is refused, and the size stays at 0.
    EXPECT_FALSE(moved.Resize(std::numeric_limits<size_t>::max() / 2));
    EXPECT_EQ(moved.GetSize(), 0u);
}

}  // namespace

// Whether the system populates pages without writing them (else large
// memory is written before Allocate returns, in a batch as well).
bool PopulateOffered() {
    void* p = mmap(nullptr, 4096, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (p == MAP_FAILED) return false;
    const bool offered = madvise(p, 4096, 23 /* MADV_POPULATE_WRITE */) == 0;
    munmap(p, 4096);
    return offered;
}

TEST(HugeArrayTest, ABatchTouchesItsMemoryOnlyWhenItEndsAndKeepsWhatWasWritten) {
    // Without that call the pages would be resident before the batch ends, and the check for less
    // than a quarter below would fail.
    if (!PopulateOffered()) GTEST_SKIP() << "the system cannot populate pages without writing them";
    const TouchMode mode(HugeArray_cls::TOUCH_AUTO);
    const size_t bytes = 24 * kMB + 4321;
    uint32_t* pieces[3] = {nullptr, nullptr, nullptr};
    char* small = nullptr;
    {
        const HugeArrayBatch_cls batch;
        for (uint32_t*& p : pieces) {
            p = static_cast<uint32_t*>(HugeArray_cls::Allocate(bytes));
            ASSERT_NE(p, nullptr);
        }
        {
            // An inner batch adds to the outer one: nothing is touched when
            // it ends.
            const HugeArrayBatch_cls inner;
            small = static_cast<char*>(HugeArray_cls::Allocate(100));
            ASSERT_NE(small, nullptr);
        }
        for (uint32_t* p : pieces) {
            // Waiting inside the batch must return although no touch has started. Each piece has
            // 6146 pages of 4 KiB, of which fewer than 1536 may be resident.
            HugeArray_cls::WaitTouched(p);
            EXPECT_LT(ResidentPages(p, bytes), PagesOf(bytes) / 4);
        }
        // Freed inside the batch: dropped from its touch.
        HugeArray_cls::Free(pieces[1]);
        pieces[1] = nullptr;
        // Written before the touch starts, the rest while it runs.
        for (size_t i = 0; i < 1000; ++i) pieces[0][i] = static_cast<uint32_t>(i * 2654435761u);
    }
    const size_t words = bytes / sizeof(uint32_t);
    for (size_t i = 1000; i < words; ++i) pieces[0][i] = static_cast<uint32_t>(i * 2654435761u);
    std::memset(small, 'k', 100);
    // Dropping the middle piece must not keep the batch from touching the pieces on either side of
    // it.
    for (uint32_t* p : {pieces[0], pieces[2]}) {
        HugeArray_cls::WaitTouched(p);
        EXPECT_EQ(ResidentPages(p, bytes), PagesOf(bytes));
    }
    size_t wrong = 0;
    // Covers both the first 1000 words, written before the touch, and the rest, written after the
    // batch ended.
    for (size_t i = 0; i < words; ++i) wrong += pieces[0][i] != static_cast<uint32_t>(i * 2654435761u);
    EXPECT_EQ(wrong, 0u);
    HugeArray_cls::Free(pieces[0]);
    HugeArray_cls::Free(pieces[2]);
    HugeArray_cls::Free(small);

    // Freed while the batch's touch still runs: the touch stops.
    const size_t before = ResidentBytes();
    for (int k = 0; k < 3; ++k) {
        void* a = nullptr;
        void* b = nullptr;
        {
            const HugeArrayBatch_cls batch;
            a = HugeArray_cls::Allocate(256 * kMB);
            b = HugeArray_cls::Allocate(256 * kMB);
            ASSERT_NE(a, nullptr);
            ASSERT_NE(b, nullptr);
        }
        // Freed without waiting and in reverse order, so the touch can be in either array when its
        // memory goes.
        HugeArray_cls::Free(b);
        HugeArray_cls::Free(a);
    }
    EXPECT_LE(ResidentBytes(), before + 16 * kMB);
}
