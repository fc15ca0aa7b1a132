// clsHugeArray.cpp -- memory for the large per-particle arrays.
#include "data/clsHugeArray.h"

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <new>
#include <system_error>
#include <thread>
#include <vector>

#include <sched.h>
#include <sys/mman.h>
#include <unistd.h>

#ifndef MADV_POPULATE_WRITE
#define MADV_POPULATE_WRITE 23  // Linux 5.14
#endif

namespace {

// The bookkeeping of one piece of memory, in the bytes right before it.
struct Header_str {
    uint64_t mMagic;
    char* mpMapBase;     // start of the mapping; null for heap memory
    size_t mMapBytes;    // length of the mapping
    size_t mBytes;       // bytes asked for
    std::atomic<int> mTouchers{0};          // background touch threads running
    std::atomic<bool> mbCancel{false};      // set by Free: touch no further
    std::atomic<size_t> mNextChunk{0};      // next chunk to touch, in touch order
};

constexpr size_t kHeaderBytes = 64;
static_assert(sizeof(Header_str) <= kHeaderBytes, "the header fits before the memory");
constexpr uint64_t kMagic = 0x4b65737472756e33ULL;
// The unit of touch work one thread takes at a time (one huge page).
constexpr size_t kTouchChunkBytes = size_t(2) << 20;
// The touch works on this many equal slices of the memory at once, each
// from its end towards its start: a thread that fills the memory front to
// back, or one that fills a slice of it (text parsers, display threads),
// meets the touch once instead of faulting the same pages beside it.
constexpr size_t kTouchSlices = 4;
// Bytes that justify one more touch thread, and the most threads for one
// piece of memory.
constexpr size_t kBytesPerToucher = size_t(16) << 20;
constexpr int kMaxTouchers = 4;

std::atomic<int> gTouchMode{HugeArray_cls::TOUCH_AUTO};
// Whether the system populates pages without writing them: -1 not known yet.
std::atomic<int> gPopulateOffered{-1};

size_t PageBytes() {
    static const size_t bytes = [] {
        const long page = sysconf(_SC_PAGESIZE);
        return page > 0 ? static_cast<size_t>(page) : size_t(4096);
    }();
    return bytes;
}

int AvailableCpus() {
    static const int cpus = [] {
        cpu_set_t set;
        CPU_ZERO(&set);
        if (sched_getaffinity(0, sizeof(set), &set) == 0) return std::max(1, CPU_COUNT(&set));
        return std::max(1, static_cast<int>(std::thread::hardware_concurrency()));
    }();
    return cpus;
}

bool RoundUp(size_t value, size_t unit, size_t* out) {
    if (value > std::numeric_limits<size_t>::max() - (unit - 1)) return false;
    *out = (value + unit - 1) / unit * unit;
    return true;
}

Header_str* HeaderOf(const void* memory) {
    Header_str* header = reinterpret_cast<Header_str*>(const_cast<char*>(static_cast<const char*>(memory)) -
                                                       kHeaderBytes);
    if (header->mMagic != kMagic) {
        std::fprintf(stderr, "HugeArray_cls: memory %p was not allocated here\n", memory);
        std::abort();
    }
    return header;
}

int TouchersFor(size_t bytes) {
    const size_t wanted = (bytes + kBytesPerToucher - 1) / kBytesPerToucher;
    return static_cast<int>(std::min<size_t>(wanted, HugeArray_cls::GetMaxTouchThreads()));
}

// The offset of the k-th chunk in touch order: the last chunk of every
// slice, then the one before it in every slice, and so on. False past the
// last; *from is bytes for a place that holds no chunk.
bool ChunkInOrder(size_t k, size_t bytes, size_t* from) {
    const size_t chunks = (bytes + kTouchChunkBytes - 1) / kTouchChunkBytes;
    const size_t perSlice = (chunks + kTouchSlices - 1) / kTouchSlices;
    if (k >= perSlice * kTouchSlices) return false;
    const size_t chunk = (k % kTouchSlices) * perSlice + (perSlice - 1 - k / kTouchSlices);
    *from = chunk < chunks ? chunk * kTouchChunkBytes : bytes;
    return true;
}

// Background touch, chunk after chunk in touch order, until all are done or
// Free asks to stop. The last access to the header is the decrement.
void PopulateChunks(Header_str* header, char* data) {
    const size_t bytes = header->mBytes;
    size_t from = 0;
    while (!header->mbCancel.load(std::memory_order_acquire) &&
           ChunkInOrder(header->mNextChunk.fetch_add(1, std::memory_order_relaxed), bytes, &from)) {
        if (from >= bytes) continue;
        const size_t length = std::min(kTouchChunkBytes, bytes - from);
        if (madvise(data + from, length, MADV_POPULATE_WRITE) != 0 && errno != EINTR && errno != EAGAIN)
            break;  // out of memory or the like: whoever writes the pages gets the fault
    }
    header->mTouchers.fetch_sub(1, std::memory_order_release);
}

// The large memory of the batch that lives on this thread, waiting for
// its touch; null while none lives.
struct Deferred_str {
    Header_str* mpHeader;
    char* mpData;
};
thread_local std::vector<Deferred_str>* tpDeferred = nullptr;

// The touch of a batch: each thread works through every piece in turn (the
// chunks of a piece shared out as for one piece alone), counted off each
// piece as it leaves it. The threads wait for the gate until all of them
// exist, so that creating them does not wait for the touch either.
void TouchPieces(std::shared_ptr<const std::vector<Deferred_str>> pieces,
                 std::shared_ptr<std::atomic<bool>> gate) {
    while (!gate->load(std::memory_order_acquire)) std::this_thread::yield();
    for (const Deferred_str& piece : *pieces) PopulateChunks(piece.mpHeader, piece.mpData);
}

void StartBatchTouch(const std::vector<Deferred_str>& deferred) {
    if (deferred.empty()) return;
    size_t bytes = 0;
    for (const Deferred_str& piece : deferred) bytes += piece.mpHeader->mBytes;
    const int threads = TouchersFor(bytes);
    for (const Deferred_str& piece : deferred) piece.mpHeader->mTouchers.store(threads, std::memory_order_relaxed);
    std::shared_ptr<const std::vector<Deferred_str>> pieces;
    std::shared_ptr<std::atomic<bool>> gate;
    try {
        pieces = std::make_shared<const std::vector<Deferred_str>>(deferred);
        gate = std::make_shared<std::atomic<bool>>(false);
    } catch (const std::bad_alloc&) {
        // The pages fault in on first use.
        for (const Deferred_str& piece : deferred) piece.mpHeader->mTouchers.store(0, std::memory_order_release);
        return;
    }
    for (int k = 0; k < threads; ++k) {
        try {
            std::thread(TouchPieces, pieces, gate).detach();
        } catch (const std::system_error&) {
            // No thread to be had: the pieces are left to fewer threads.
            for (const Deferred_str& piece : deferred)
                piece.mpHeader->mTouchers.fetch_sub(threads - k, std::memory_order_release);
            break;
        }
    }
    gate->store(true, std::memory_order_release);
}

void StartBackgroundTouch(Header_str* header, char* data) {
    if (tpDeferred != nullptr) {
        try {
            tpDeferred->push_back({header, data});
            return;
        } catch (const std::bad_alloc&) {
            // Touched at once, as outside a batch.
        }
    }
    const int threads = TouchersFor(header->mBytes);
    header->mTouchers.store(threads, std::memory_order_relaxed);
    for (int k = 0; k < threads; ++k) {
        try {
            std::thread(PopulateChunks, header, data).detach();
        } catch (const std::system_error&) {
            // No thread to be had: the pages fault in on first use.
            header->mTouchers.fetch_sub(threads - k, std::memory_order_release);
            return;
        }
    }
}

// Writes one byte of every page, on a few threads, and returns when done.
void WriteTouch(char* data, size_t bytes) {
    const size_t page = PageBytes();
    std::atomic<size_t> next{0};
    const auto work = [&] {
        size_t from = 0;
        while (ChunkInOrder(next.fetch_add(1, std::memory_order_relaxed), bytes, &from)) {
            if (from >= bytes) continue;
            const size_t to = std::min(bytes, from + kTouchChunkBytes);
            for (size_t i = from; i < to; i += page) data[i] = 0;
        }
    };
    std::vector<std::thread> helpers;
    for (int k = 1; k < TouchersFor(bytes); ++k) {
        try {
            helpers.emplace_back(work);
        } catch (const std::system_error&) {
            break;
        }
    }
    work();
    for (std::thread& t : helpers) t.join();
}

bool PopulateOffered(char* data) {
    int offered = gPopulateOffered.load(std::memory_order_acquire);
    if (offered < 0) {
        // One page tells: an older system does not know the request.
        offered = madvise(data, PageBytes(), MADV_POPULATE_WRITE) == 0 || errno != EINVAL ? 1 : 0;
        gPopulateOffered.store(offered, std::memory_order_release);
    }
    return offered == 1;
}

void* AllocateHeap(size_t bytes) {
    if (bytes > std::numeric_limits<size_t>::max() - kHeaderBytes) return nullptr;
    void* base = nullptr;
    if (posix_memalign(&base, kHeaderBytes, kHeaderBytes + bytes) != 0) return nullptr;
    Header_str* header = new (base) Header_str();
    header->mMagic = kMagic;
    header->mpMapBase = nullptr;
    header->mMapBytes = 0;
    header->mBytes = bytes;
    return static_cast<char*>(base) + kHeaderBytes;
}

// Memory of its own: one page for the header, then the memory on a 2 MB
// boundary; the mapping is trimmed to exactly that. The memory ends on a
// 2 MB boundary too (whole huge pages: a tail in small pages faults in far
// more slowly) unless that adds more than an eighth to it.
void* AllocateMapped(size_t bytes) {
    const size_t page = PageBytes();
    size_t used = 0;
    if (!RoundUp(bytes, page, &used) ||
        used > std::numeric_limits<size_t>::max() - 2 * HugeArray_cls::LARGE_BYTES - page)
        return nullptr;
    size_t whole = 0;
    if (RoundUp(bytes, HugeArray_cls::LARGE_BYTES, &whole) && whole - bytes <= bytes / 8) used = whole;
    const size_t mapBytes = used + HugeArray_cls::LARGE_BYTES + page;
    void* mapped = mmap(nullptr, mapBytes, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (mapped == MAP_FAILED) return nullptr;
    char* const base = static_cast<char*>(mapped);
    const uintptr_t align = HugeArray_cls::LARGE_BYTES;
    char* const data = reinterpret_cast<char*>((reinterpret_cast<uintptr_t>(base) + page + align - 1) /
                                               align * align);
    char* const keep = data - page;
    char* const end = data + used;
    if (keep > base) munmap(base, static_cast<size_t>(keep - base));
    if (base + mapBytes > end) munmap(end, static_cast<size_t>(base + mapBytes - end));
    // Huge pages where offered; where not, this changes nothing.
    madvise(data, used, MADV_HUGEPAGE);

    Header_str* header = new (data - kHeaderBytes) Header_str();
    header->mMagic = kMagic;
    header->mpMapBase = keep;
    header->mMapBytes = static_cast<size_t>(end - keep);
    header->mBytes = bytes;
    switch (HugeArray_cls::GetTouchMode()) {
    case HugeArray_cls::TOUCH_NONE: break;
    case HugeArray_cls::TOUCH_BEFORE: WriteTouch(data, bytes); break;
    default:
        if (PopulateOffered(data))
            StartBackgroundTouch(header, data);
        else
            WriteTouch(data, bytes);
        break;
    }
    return data;
}

}  // namespace

void* HugeArray_cls::Allocate(size_t bytes) {
    return bytes >= LARGE_BYTES ? AllocateMapped(bytes) : AllocateHeap(bytes);
}

void HugeArray_cls::Free(void* memory) {
    if (memory == nullptr) return;
    Header_str* header = HeaderOf(memory);
    if (tpDeferred != nullptr) {
        // Freed before its batch ended: nothing is to touch it.
        auto& deferred = *tpDeferred;
        deferred.erase(std::remove_if(deferred.begin(), deferred.end(),
                                      [header](const Deferred_str& piece) { return piece.mpHeader == header; }),
                       deferred.end());
    }
    header->mbCancel.store(true, std::memory_order_release);
    WaitTouched(memory);
    header->mMagic = 0;
    if (header->mpMapBase == nullptr) {
        header->~Header_str();
        std::free(header);
        return;
    }
    char* const base = header->mpMapBase;
    const size_t bytes = header->mMapBytes;
    header->~Header_str();
    munmap(base, bytes);
}

void HugeArray_cls::WaitTouched(const void* memory) {
    if (memory == nullptr) return;
    const Header_str* header = HeaderOf(memory);
    // A touch thread finishes its chunk (a few milliseconds) at most.
    for (int spin = 0; header->mTouchers.load(std::memory_order_acquire) > 0; ++spin) {
        if (spin < 100)
            std::this_thread::yield();
        else
            usleep(500);
    }
}

bool HugeArray_cls::IsMapped(const void* memory) {
    return memory != nullptr && HeaderOf(memory)->mpMapBase != nullptr;
}

size_t HugeArray_cls::GetHeldBytes(const void* memory) {
    if (memory == nullptr) return 0;
    const Header_str* header = HeaderOf(memory);
    if (header->mpMapBase != nullptr) return header->mMapBytes;
    return kHeaderBytes + header->mBytes;
}

void HugeArray_cls::SetTouchMode(Touch_enm mode) { gTouchMode.store(mode, std::memory_order_relaxed); }

HugeArray_cls::Touch_enm HugeArray_cls::GetTouchMode() {
    return static_cast<Touch_enm>(gTouchMode.load(std::memory_order_relaxed));
}

int HugeArray_cls::GetMaxTouchThreads() { return std::min(kMaxTouchers, AvailableCpus()); }

HugeArrayBatch_cls::HugeArrayBatch_cls() : mbOuter(tpDeferred == nullptr) {
    if (!mbOuter) return;
    tpDeferred = new (std::nothrow) std::vector<Deferred_str>();
    // Without it the memory is touched as it is allocated.
    mbOuter = tpDeferred != nullptr;
}

HugeArrayBatch_cls::~HugeArrayBatch_cls() {
    if (!mbOuter) return;
    std::vector<Deferred_str>* deferred = tpDeferred;
    tpDeferred = nullptr;
    StartBatchTouch(*deferred);
    delete deferred;
}
