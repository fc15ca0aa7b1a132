// clsHugeArray.h -- memory for the large per-particle arrays.
//
// Writing to memory that was never touched is slow: every page faults in
// on first use, one by one, on the thread that writes it. The large arrays
// of the data layer (the block arrays, the read buffers, the text of a
// text file, the display snapshot, the depth sort) therefore come from
// here:
//   - memory of 2 MB and more is mapped from the system for itself, aligned
//     to 2 MB and in whole huge pages (unless rounding up would add more
//     than an eighth), with huge pages asked for (silently none where the
//     system offers none), and given back to the system when it is freed;
//   - its first touch starts at once on a few background threads, so that
//     the pages are there by the time a reader, parser or display thread
//     writes them. The touch works on four slices of the memory at once,
//     each from its end towards its start, so that a thread filling the
//     memory in order, or a slice of it, meets the touch once. It never
//     changes what the memory holds (the system fills in the pages as if
//     written, without writing), so filling may begin while it runs. Where
//     the system cannot do that, the pages are written before Allocate
//     returns (on a few threads);
//   - smaller memory comes from the ordinary heap.
// Contents are unspecified after Allocate, as with malloc. Any thread may
// allocate and free; one piece of memory is freed once, by one thread.
//
// HugeArray_cls holds the operations on raw memory (for arrays kept as
// plain pointers); HugeBuffer_cls<T> owns one array of T.
#pragma once

#include <cstddef>
#include <limits>
#include <type_traits>
#include <utility>

class HugeArray_cls {
public:
    // How the first touch of large memory is done (process-wide).
    enum Touch_enm : int {
        TOUCH_AUTO = 0,    // in the background where the system offers it, else before returning
        TOUCH_BEFORE = 1,  // written before Allocate returns
        TOUCH_NONE = 2     // left to whoever writes first (huge pages still asked for)
    };
    // Memory of this size and more is large: mapped for itself and aligned
    // to it.
    static constexpr size_t LARGE_BYTES = size_t(2) << 20;

    // bytes of memory (0 gives a valid, empty piece); null when the memory
    // cannot be had.
    static void* Allocate(size_t bytes);
    // count elements of T; null when memory runs out or the size overflows.
    template <class T>
    static T* AllocateArray(size_t count) {
        static_assert(std::is_trivially_copyable<T>::value, "plain data only");
        if (count > std::numeric_limits<size_t>::max() / sizeof(T)) return nullptr;
        return static_cast<T*>(Allocate(count * sizeof(T)));
    }
    // Stops the touch of the memory, waits for its touch threads and gives
    // the memory back. Null does nothing.
    static void Free(void* memory);
    // Returns when the first touch of the memory has ended (at once for
    // small memory and when none runs).
    static void WaitTouched(const void* memory);
    // Whether the memory was mapped for itself (large) rather than taken
    // from the heap.
    static bool IsMapped(const void* memory);
    // The bytes the memory really holds of the machine: the whole mapping
    // (its bookkeeping page and the rounding to whole huge pages included)
    // for large memory, the bytes asked for and the bookkeeping for heap
    // memory. 0 for null.
    static size_t GetHeldBytes(const void* memory);

    static void SetTouchMode(Touch_enm mode);
    static Touch_enm GetTouchMode();
    // Threads that share the first touch of one piece of large memory at
    // most (a few, never more than the processors this process may use).
    static int GetMaxTouchThreads();
};

// Mapping memory waits for every background touch under way: both need the
// process's memory map, the touch for each huge page it fills, so the
// several arrays of one snapshot allocated one after another (each starting
// its own touch threads) wait far longer for the map than their mapping
// takes. A batch holds back the touch of the large memory allocated on its
// thread while it lives; when it ends, one set of threads touches all of it,
// piece after piece, so the mappings are made while no touch runs. A batch
// made while one lives on the same thread adds to the outer one. Memory
// allocated in a batch is freed on that thread (or after the batch ended).
class HugeArrayBatch_cls {
public:
    HugeArrayBatch_cls();
    // Starts the touch of the memory allocated in the batch and returns.
    ~HugeArrayBatch_cls();
    HugeArrayBatch_cls(const HugeArrayBatch_cls&) = delete;
    HugeArrayBatch_cls& operator=(const HugeArrayBatch_cls&) = delete;

private:
    bool mbOuter;
};

// One owned array of T from HugeArray_cls. Move-only.
template <class T>
class HugeBuffer_cls {
    static_assert(std::is_trivially_copyable<T>::value, "plain data only");

public:
    HugeBuffer_cls() = default;
    ~HugeBuffer_cls() { Release(); }
    HugeBuffer_cls(const HugeBuffer_cls&) = delete;
    HugeBuffer_cls& operator=(const HugeBuffer_cls&) = delete;
    HugeBuffer_cls(HugeBuffer_cls&& other) noexcept { Swap(other); }
    HugeBuffer_cls& operator=(HugeBuffer_cls&& other) noexcept {
        if (this != &other) {
            Release();
            Swap(other);
        }
        return *this;
    }

    // count elements, contents unspecified. The memory is kept when it holds
    // count elements already, otherwise replaced. False, and empty, when the
    // memory cannot be had.
    bool Resize(size_t count) {
        if (mpData != nullptr && count <= mCapacity) {
            mSize = count;
            return true;
        }
        Release();
        mpData = HugeArray_cls::AllocateArray<T>(count);
        if (mpData == nullptr) return false;
        mSize = mCapacity = count;
        return true;
    }
    // Gives the memory back; the buffer is empty.
    void Release() {
        HugeArray_cls::Free(mpData);
        mpData = nullptr;
        mSize = mCapacity = 0;
    }
    T* Get() const { return mpData; }
    size_t GetSize() const { return mSize; }
    T& operator[](size_t i) const { return mpData[i]; }

private:
    void Swap(HugeBuffer_cls& other) noexcept {
        std::swap(mpData, other.mpData);
        std::swap(mSize, other.mSize);
        std::swap(mCapacity, other.mCapacity);
    }

    T* mpData = nullptr;
    size_t mSize = 0;
    size_t mCapacity = 0;
};
