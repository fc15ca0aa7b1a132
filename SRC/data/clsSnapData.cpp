// clsSnapData.cpp -- the display snapshot.
#include "data/clsSnapData.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <memory>
#include <system_error>
#include <thread>
#include <vector>

#if defined(__GNUC__) && defined(__x86_64__)
#include <immintrin.h>
#endif

#include <wx/utils.h>

#include "app/JoinedThread.h"
#include "app/MsgBox.h"
#include "data/clsHugeArray.h"
#include "data/clsParticleDataBlock.h"
#include "data/clsParticleDataSnap.h"
#include "render/clsColorCurve.h"
#include "render/clsGLAttribute.h"
#include "render/clsGLDrawData.h"

// Builds the arrays that are drawn (positions, radius, value1, type and RGBA) from one particle
// block, moved by a time offset from the block's own time. Build sizes the arrays, then
// Interpolate either copies the block unchanged or lets worker threads advance it, linearly or by
// the cubic. Both routes finish each run of particles by colouring it through a
// SnapColorTable_str, which must have its curves, alpha settings and value arrays filled in before
// any share starts. The snapshot remembers which block array it was built from, so that
// IsItSameSnap can tell whether it may be kept. Setting the flag below forces one rebuild, because
// the first IsItSameSnap call that sees it also clears it.
std::atomic<bool> GbSnapDataRefresh{false};

namespace {

// The display arrays; null when memory runs out. Freed with FreeArray.
template <typename T>
T* NewArray(size_t n) {
    return HugeArray_cls::AllocateArray<T>(n);
}

void FreeArray(void* p) { HugeArray_cls::Free(p); }

void Print(const char* text) {
    std::fputs(text, stdout);
    std::fflush(stdout);
}

}  // namespace

// ---------------------------------------------------------------- colours

void SnapColorTable_str::Prepare() {
    // A type without a curve, or whose curve is switched off, has one colour for all its
    // particles. It is worked out once here with its alpha already applied, so ColorBlock can copy
    // it as it stands.
    for (int k = 0; k < 4; ++k) {
        const ColorCurve_cls* curve = mpCCurve[k];
        mbConstant[k] = false;
        if (curve && curve->mCUseColorCurve.mValue) continue;
        CurveColorOf(mConstant[k], 0, k);
        mbConstant[k] = true;
    }
}

void SnapColorTable_str::CurveColorOf(float* rgba, int i, int k) const {
    const ColorCurve_cls* curve = mpCCurve[k];
    if (curve) {
        const float* values = mpValue[k];
        curve->GetColor4fScaled(rgba, values ? values[i] : 0.0f);
    } else {
        // No curve means opaque white before the alpha factor is applied.
        rgba[0] = rgba[1] = rgba[2] = rgba[3] = 1.0f;
    }
    ApplyAlpha(rgba, k);
}

// Alpha type 1 squares the base, so a base of 0.5 gives a factor of 0.25; every other type takes
// the plain factor. The result is a double, and ColorBlock multiplies in double as well, so both
// colouring paths round alike.
double SnapColorTable_str::AlphaFactor(int k) const {
    const double base = mAlphaDependBase[k];
    return mAlphaType[k] == 1 ? base * base : static_cast<double>(mAlphaFactro[k]);
}

void SnapColorTable_str::ApplyAlpha(float* rgba, int k) const {
    rgba[3] = static_cast<float>(rgba[3] * AlphaFactor(k));
}

namespace {

// Capacity of each index list in ColorBlock, equal to the curve evaluator's own limit so that a
// full list can go to it in one call.
constexpr int kChunk = ColorCurveEval_cls::kManyMax;

#if defined(__GNUC__) && defined(__x86_64__)
// ListByType is compiled for AVX2 and POPCNT whatever the rest of the build targets, so calling it
// on a processor that lacks either would stop on an illegal instruction. The answer is looked up
// once and kept.
bool ListsOffered() {
    static const bool offered =
        __builtin_cpu_supports("avx2") != 0 && __builtin_cpu_supports("popcnt") != 0;
    return offered;
}

// Entry m: byte n holds the place (0 to 7) of the n-th set bit of m.
struct PlaceTable_str {
    // For m = 38 (bits 1, 2 and 5 set) the entry is 0x050201: byte 0 holds 1, byte 1 holds 2, byte
    // 2 holds 5. Unused upper bytes stay 0.
    unsigned long long mEntry[256] = {};
    constexpr PlaceTable_str() {
        for (int m = 0; m < 256; ++m) {
            int n = 0;
            for (int bit = 0; bit < 8; ++bit)
                if ((m >> bit) & 1) mEntry[m] |= static_cast<unsigned long long>(bit) << (8 * n++);
        }
    }
};
constexpr PlaceTable_str kPlaces{};

// Particles first to first + count8 - 1 (count8 a multiple of 8) onto the
// lists of their types (above 3: type 0), eight at a time: per type the
// bits of the eight that have it pick their places from the table, and
// their indices are stored at the list's end at once.
__attribute__((target("avx2,popcnt")))
void ListByType(const unsigned char* type, int first, int count8, int (*index)[kChunk],
                int* count) {
    const __m128i three = _mm_set1_epi8(3);
    int c0 = count[0], c1 = count[1], c2 = count[2], c3 = count[3];
    for (int i = first; i < first + count8; i += 8) {
        const __m128i raw = _mm_loadl_epi64(reinterpret_cast<const __m128i*>(type + i));
        // The unsigned minimum with 3 leaves a byte unchanged only when it is at most 3. Bytes
        // above that get a zero mask, and the AND below turns them into type 0, the same mapping
        // as the scalar loop in ColorBlock.
        const __m128i within = _mm_cmpeq_epi8(_mm_min_epu8(raw, three), raw);
        const __m128i k = _mm_and_si128(raw, within);
        const __m256i base = _mm256_set1_epi32(i);
// With i = 16 and types 0 1 1 5 3 0 2 1, type 1 has mask 0x86, places 1, 2, 7, and so stores 17,
// 18, 23 and advances by 3. The 0xff mask is needed because the upper half of the loaded register
// is zero and would match type 0. Eight ints are stored whatever the count; the surplus is
// overwritten by the next store or lies past the count. A list never holds more than i - first
// entries beforehand, so the store stays within kChunk when the counts start at 0.
#define LIST_TYPE(kk, ck)                                                                       \
    {                                                                                           \
        const unsigned mask = static_cast<unsigned>(                                            \
                                  _mm_movemask_epi8(_mm_cmpeq_epi8(k, _mm_set1_epi8(kk)))) &    \
                              0xffu;                                                            \
        const __m256i places = _mm256_cvtepu8_epi32(                                            \
            _mm_cvtsi64_si128(static_cast<long long>(kPlaces.mEntry[mask])));                   \
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(index[kk] + ck),                         \
                            _mm256_add_epi32(base, places));                                    \
        ck += __builtin_popcount(mask);                                                         \
    }
        // Five, the out-of-range type in the example, was already turned into 0, so each of the
        // eight particles lands on exactly one of these four lists.
        LIST_TYPE(0, c0)
        LIST_TYPE(1, c1)
        LIST_TYPE(2, c2)
        LIST_TYPE(3, c3)
#undef LIST_TYPE
    }
    count[0] = c0;
    count[1] = c1;
    count[2] = c2;
    count[3] = c3;
}
#endif

}  // namespace

// Colours particles first, first + step and so on below end, reading type and the value arrays at
// the same indices it writes in color. Shares with disjoint ranges can therefore run at the same
// time on one colour array.
void SnapColorTable_str::ColorBlock(float* color, const unsigned char* type, int first, int end,
                                    int step) const {
    // The particles of each curve type are listed together, so that one
    // curve colours many in a row; those of constant types get their
    // colour on the way.
    bool anyConstant = false;
    for (int k = 0; k < 4; ++k) anyConstant = anyConstant || mbConstant[k];
    int index[4][kChunk];
#if defined(__GNUC__) && defined(__x86_64__)
    // The vector path lists consecutive particles, so it cannot serve a step above 1.
    const bool packed = step == 1 && ListsOffered();
#endif
    while (first < end) {
        int count[4] = {0, 0, 0, 0};
        int i = first;
        int n = 0;
#if defined(__GNUC__) && defined(__x86_64__)
        if (packed) {
            // Eight at a time; the constant colours from the lists.
            n = std::min(kChunk, end - first) / 8 * 8;
            // The next chunk's colours into the cache while this one is
            // worked on (its lines are written one particle at a time).
            const int ahead = std::min(kChunk, end - first - n) / 4 * 4;
            // Four particles of four floats fill 64 bytes, hence one prefetch for every fourth
            // particle. The number ahead is cut to what is left of the range.
            const float* next = color + 4 * static_cast<size_t>(first + n);
            for (int m = 0; m < ahead; m += 4)
                _mm_prefetch(reinterpret_cast<const char*>(next + 4 * m), _MM_HINT_T0);
            ListByType(type, first, n, index, count);
            i = first + n;
            if (anyConstant)
                for (int k = 0; k < 4; ++k)
                    if (mbConstant[k])
                        for (int m = 0; m < count[k]; ++m)
                            std::memcpy(color + 4 * static_cast<size_t>(index[k][m]), mConstant[k],
                                        sizeof mConstant[k]);
        }
#endif
        // Takes over where the vector path stopped, for the fewer than eight particles left in the
        // chunk, or does the whole chunk when that path is not used. n counts listed particles,
        // not indices, so with step 5 a full chunk spans 5 x kChunk indices.
        for (; n < kChunk && i < end; ++n, i += step) {
            const int k = type[i] > 3 ? 0 : type[i];
            if (anyConstant)
                std::memcpy(color + 4 * static_cast<size_t>(i), mConstant[k], sizeof mConstant[k]);
            // Every list takes the index; only the particle's own list
            // counts it (bit k of own; no branches).
            const unsigned own = 1u << k;
            // For type 2, own is 4: all four lists receive i at their end, but only count[2]
            // grows, so the other three entries are overwritten by the next particle. No count can
            // exceed n, which is below kChunk here, so the writes stay in bounds.
            for (int c = 0; c < 4; ++c) {
                index[c][count[c]] = i;
                count[c] += static_cast<int>((own >> c) & 1u);
            }
        }
        // i has moved by whole steps, so the next chunk continues on the same grid of indices.
        first = i;
        for (int k = 0; k < 4; ++k) {
            if (count[k] == 0 || mbConstant[k]) continue;
            const ColorCurve_cls* curve = mpCCurve[k];
            // Without a value array the curve is evaluated at 0, one particle at a time;
            // CurveColorOf applies the alpha itself, so the scaling below must be skipped.
            if (curve == nullptr || mpValue[k] == nullptr) {
                for (int n = 0; n < count[k]; ++n)
                    CurveColorOf(color + 4 * static_cast<size_t>(index[k][n]), index[k][n], k);
                continue;
            }
            curve->GetColor4fScaled(color, mpValue[k], index[k], count[k]);
            const double factor = AlphaFactor(k);
            if (factor == 1.0) continue;  // alpha x 1 is alpha
            for (int n = 0; n < count[k]; ++n) {
                float& alpha = color[4 * static_cast<size_t>(index[k][n]) + 3];
                alpha = static_cast<float>(alpha * factor);
            }
        }
    }
}

// ---------------------------------------------------------------- snapshot

SnapData_cls::SnapData_cls(PDataBlock_cls* block, GLAttribute_cls** attributes, double offset,
                           int step) {
    Build(block, attributes, offset, step);
}

SnapData_cls::~SnapData_cls() { ReleaseData(); }

// Repeats the constructor's work on an existing object. When the particle count has not changed,
// Allocate keeps the arrays and only their contents are replaced.
void SnapData_cls::Rebuild(PDataBlock_cls* block, GLAttribute_cls** attributes, double offset,
                           int step) {
    Build(block, attributes, offset, step);
}

// mpValue1Dash points into the buffer freed here but is not reset here; ReleaseData and Allocate
// do that themselves, and a new caller would have to as well.
void SnapData_cls::FreeArrays() {
    FreeArray(mpXYZ);
    FreeArray(mpRadius);
    FreeArray(mpValue1);
    FreeArray(mpColor);
    FreeArray(mpType);
    FreeArray(mpValue1DashBuffer);
    mpXYZ = mpRadius = mpValue1 = mpColor = mpValue1DashBuffer = nullptr;
    mpType = nullptr;
    mAllocatedPNum = 0;
}

void SnapData_cls::ReleaseData() {
    // The buffer is tested separately because AllocateValue1Dash can create one even for an empty
    // snapshot. A second release finds neither and does nothing but print.
    if (!mbAllocated && !mpValue1DashBuffer) {
        Print("Release Snap failed\n");
        return;
    }
    if (mbValue1Dash) Print("delete Value1 dash\n");
    FreeArrays();
    mpValue1Dash = nullptr;
    mbValue1Dash = false;
    mbAllocated = false;
}

void SnapData_cls::Allocate(int n) {
    if (n < 0) n = 0;
    mPNum = n;
    // Derived values belong to the previous build. Clearing the flag makes SetValue1Dash compute
    // them again, even when the buffer itself is kept below.
    mbValue1Dash = false;
    mpValue1Dash = nullptr;
    if (n == 0) {
        FreeArrays();
        mbAllocated = false;
        return;
    }
    // The same count as last time reuses the memory. mAllocatedPNum is set only after every
    // allocation has succeeded, so a partly failed attempt cannot be taken for a usable set.
    if (mAllocatedPNum == n && mpXYZ) {
        mbAllocated = true;
        return;
    }
    FreeArrays();
    const size_t count = static_cast<size_t>(n);
    // All arrays are mapped before any of them is touched.
    const HugeArrayBatch_cls batch;
    mpXYZ = NewArray<float>(3 * count);
    mpRadius = NewArray<float>(count);
    mpValue1 = NewArray<float>(count);
    mpColor = NewArray<float>(4 * count);
    mpType = NewArray<unsigned char>(count);
    if (!mpXYZ || !mpRadius || !mpValue1 || !mpColor || !mpType) {
        // Out of memory: an empty snapshot.
        FreeArrays();
        mPNum = 0;
        mbAllocated = false;
        return;
    }
    mAllocatedPNum = n;
    mbAllocated = true;
}

// The members are set in an order that matters: the step and block are needed by Interpolate, and
// Allocate must have fixed mPNum before anything is filled. A null block, or one lacking an array,
// ends as an empty snapshot with no interpolation.
void SnapData_cls::Build(PDataBlock_cls* block, GLAttribute_cls** attributes, double offset,
                         int step) {
    mpCBlock = block;
    const double blockTime = (block && block->mpCSnap) ? block->mpCSnap->mTime : 0.0;
    mTime = offset + blockTime;
    mStep = step < 1 ? 1 : step;
    Allocate(block ? block->GetParticleNumber() : 0);
    // Only the arrays the block holds are read.
    if (mbAllocated && (!block->mbAllocated || !block->mpXYZ || !block->mpRadius ||
                        !block->mpValue1 || !block->mpType))
        Allocate(0);
    // Kept as an identity mark for BlockStillHoldsSource, which compares this pointer and does not
    // read through it.
    mpSourceXYZ = block ? block->mpXYZ : nullptr;
    mOrder = block ? block->mbAJ : 0;
    if (!mbAllocated) return;
    Interpolate(attributes, offset);
}

// Detects a block whose arrays were freed, replaced or resized since Build. The block object
// itself is dereferenced, so it must still exist.
bool SnapData_cls::BlockStillHoldsSource() const {
    return mpCBlock && mpCBlock->mbAllocated && mpCBlock->mpXYZ == mpSourceXYZ &&
           mpCBlock->GetParticleNumber() == mPNum;
}

bool SnapData_cls::IsItSameSnap(PDataBlock_cls* block, double offset, int step) {
    // The exchange reads and clears the request in one step, so a request set by another thread at
    // that moment is not lost.
    if (GbSnapDataRefresh.exchange(false)) {
        Print("GbSnapDataRefresh!!\n");
        return false;
    }
    if (block != mpCBlock || !BlockStillHoldsSource()) return false;
    const double blockTime = block->mpCSnap ? block->mpCSnap->mTime : 0.0;
    // An exact comparison works because Build forms mTime from the same sum, offset + blockTime.
    if (mTime != offset + blockTime) return false;
    // A snapshot built with step 1 holds every particle and serves any step; one built with step 5
    // serves only 5. Colour settings are not compared, so a change in them alone goes unnoticed
    // unless the refresh flag is set.
    return step == mStep || mStep == 1;
}

bool SnapData_cls::IsBlockReferenced(const PDataBlock_cls* block) {
    const SnapData_cls* snap = GLDrawData_cls::mspCSnapShot;
    return block && snap && snap->mpCBlock == block;
}

// Dependence types 0 and 1 are value1 and radius, which the plain copy already supplies. A higher
// type on a curve that the draw type uses sends Interpolate to the threads even at offset 0.
bool SnapData_cls::IsInterpolateRequired(GLAttribute_cls** attributes) {
    if (!attributes) return false;
    for (int k = 0; k < 4; ++k) {
        const GLAttribute_cls* a = attributes[k];
        if (!a) continue;
        const int drawType = a->mCDrawType.mValue;
        if (drawType == 2) {
            for (const ColorCurve_cls* m : a->mpCMaterial)
                if (m && m->GetDependType() > 1) return true;
        } else if (drawType == 0 || drawType == 1 || drawType == 3) {
            if (a->mpCClrCurve && a->mpCClrCurve->GetDependType() > 1) return true;
        }
    }
    return false;
}

float* SnapData_cls::AllocateValue1Dash() {
    mbValue1Dash = true;
    Print("mpValue1 dash Dual Allocate");
    Print("mpValue1 dash Allocate");
    // The buffer is freed with the display arrays, so a kept one has mPNum entries.
    if (!mpValue1DashBuffer)
        mpValue1DashBuffer = NewArray<float>(mPNum > 0 ? static_cast<size_t>(mPNum) : 1);
    mpValue1Dash = mpValue1DashBuffer;
    return mpValue1Dash;
}

void SnapData_cls::SetValue1Dash(int mode) {
    // Allocate clears this flag, so the buffer is filled at most once per build.
    if (mbValue1Dash) return;
    float* out = AllocateValue1Dash();
    if (!out) {
        mbValue1Dash = false;
        return;
    }
    const int s = mStep < 1 ? 1 : mStep;
    const int n = mPNum;
    // With the source arrays gone there is nothing to derive from, and reading them would touch
    // freed memory, so the visited entries become 0.
    if (!BlockStillHoldsSource()) {
        for (int i = 0; i < n; i += s) out[i] = 0.0f;
        return;
    }
    const PDataBlock_cls* b = mpCBlock;
    const float* xyz = b->mpXYZ;
    const float* v = b->mpV;
    const int* id = b->mpID;
    // The quantities are taken from the block at its own time; the offset does not enter. A
    // missing velocity or ID array leaves the value at 0.
    for (int i = 0; i < n; i += s) {
        const size_t c = 3 * static_cast<size_t>(i);
        double value = 0.0;
        switch (mode) {
        case 2:
            // Distance from the origin, squared and summed in double: (3, 4, 0) gives 5.
            value = std::sqrt(static_cast<double>(xyz[c]) * xyz[c] +
                              static_cast<double>(xyz[c + 1]) * xyz[c + 1] +
                              static_cast<double>(xyz[c + 2]) * xyz[c + 2]);
            break;
        case 3: case 4: case 5:
            // Modes 3, 4, 5 select x, y, z: mode 4 reads xyz[c + 1]. Modes 7 to 9 do the same for
            // the velocity.
            value = xyz[c + (mode - 3)];
            break;
        case 6:
            if (v)
                value = std::sqrt(static_cast<double>(v[c]) * v[c] +
                                  static_cast<double>(v[c + 1]) * v[c + 1] +
                                  static_cast<double>(v[c + 2]) * v[c + 2]);
            break;
        case 7: case 8: case 9:
            if (v) value = v[c + (mode - 7)];
            break;
        case 10:
            // The result is stored as a float, which holds whole numbers exactly only up to
            // 16777216; an ID of 16777217 comes out as 16777216.
            if (id) value = static_cast<double>(id[i]);
            break;
        default:
            break;
        }
        out[i] = static_cast<float>(value);
    }
}

// Returns null for a mode outside 0 to 10 or when the derived buffer could not be allocated.
// Interpolate and InterpolateNot then fall back to value1.
const float* SnapData_cls::ValueArrayFor(int mode) {
    if (mode == 0) return mpValue1;
    if (mode == 1) return mpRadius;
    if (mode >= 2 && mode <= 10) {
        SetValue1Dash(mode);
        return mpValue1Dash;
    }
    return nullptr;
}

// *out is written only when an array is found, so the caller's pointer keeps its earlier value in
// all other cases.
void SnapData_cls::SetPValue1(float** out, GLAttribute_cls* attribute, int which) {
    if (!out || !attribute) return;
    const ColorCurve_cls* curve = which == 0 ? attribute->mpCClrCurve : attribute->mpCMaterial[0];
    if (!curve) return;
    const int mode = curve->GetDependType();
    if (mode < 0 || mode > 10) return;
    const float* values = ValueArrayFor(mode);
    if (values) *out = const_cast<float*>(values);
}

void SnapData_cls::ReadColorSettings(GLAttribute_cls** attributes, SnapColorTable_str& table) {
    for (int k = 0; k < 4; ++k) {
        // A missing attribute gives no curve and alpha factor 1, so its particles are drawn opaque
        // white.
        GLAttribute_cls* a = attributes ? attributes[k] : nullptr;
        table.mpCCurve[k] = a ? a->mpCClrCurve : nullptr;
        table.mAlphaType[k] = a ? static_cast<int>(a->mCAlphaType.mValue) : 0;
        table.mAlphaDependBase[k] = a ? a->mCAlphaDependBase.mValue : 1.0f;
        table.mAlphaFactro[k] = a ? a->mCAlphaFactro.mValue : 1.0f;
        // Has to come before Prepare, which may already evaluate the curve for a constant colour.
        if (table.mpCCurve[k]) table.mpCCurve[k]->PreCalcScaleFactor();
    }
    table.Prepare();
}

void SnapData_cls::InterpolateNot(PDataBlock_cls* block, GLAttribute_cls** attributes) {
    if (!mbAllocated || !block) return;
    SnapColorTable_str table;
    ReadColorSettings(attributes, table);
    // Derived quantities come from the block and are filled before the copy
    // starts; value1 and radius are the snapshot's own arrays, which each
    // share copies before it colours.
    for (int k = 0; k < 4; ++k) {
        const int mode = table.mpCCurve[k] ? table.mpCCurve[k]->GetDependType() : 0;
        const float* values = ValueArrayFor(mode);
        table.mpValue[k] = values ? values : mpValue1;
    }
    const unsigned char* type = block->mpType;
    const float* xyz = block->mpXYZ;
    const float* radius = block->mpRadius;
    const float* value1 = block->mpValue1;
    // The table and this object are captured by reference, so every helper must be joined before
    // the function returns. The copies come first because ColorBlock reads types, and possibly
    // radius or value1, from the snapshot's own arrays.
    const auto share = [&, type, xyz, radius, value1](int first, int end) {
        const size_t a = static_cast<size_t>(first);
        const size_t count = static_cast<size_t>(end - first);
        std::memcpy(mpType + a, type + a, count);
        std::memcpy(mpXYZ + 3 * a, xyz + 3 * a, 3 * count * sizeof(float));
        std::memcpy(mpRadius + a, radius + a, count * sizeof(float));
        std::memcpy(mpValue1 + a, value1 + a, count * sizeof(float));
        table.ColorBlock(mpColor, mpType, first, end, 1);
    };
    // Large copies are shared out like the threaded build; every particle
    // is written by exactly one share.
    const int n = mPNum;
    const int threads = CalcThreadNumber(n);
    // The last share takes the remainder: 1000001 particles on 3 threads give shares of 333333,
    // 333333 and 333335.
    const int chunk = n / threads;
    std::vector<std::thread> helpers;
    for (int k = 1; k < threads; ++k) {
        const int first = k * chunk;
        const int end = (k == threads - 1) ? n : chunk * (k + 1);
        try {
            helpers.emplace_back(share, first, end);
        } catch (const std::system_error&) {
            share(first, end);  // no thread to be had: this thread does it
        }
    }
    // The calling thread does the first share itself, so only threads - 1 helpers are started.
    share(0, threads == 1 ? n : chunk);
    for (std::thread& t : helpers) t.join();
}

long long SnapData_cls::GetHeldBytes() const {
    // mpValue1Dash is left out because it is the same memory as mpValue1DashBuffer and would be
    // counted twice.
    const void* arrays[] = {mpXYZ, mpRadius, mpValue1, mpColor, mpType, mpValue1DashBuffer};
    long long bytes = 0;
    for (const void* p : arrays) bytes += static_cast<long long>(HugeArray_cls::GetHeldBytes(p));
    return bytes;
}

// Never returns less than 1, which the callers rely on when dividing by it. The limits belong to
// the lower count: 100000 particles use one thread, 100001 use two.
int SnapData_cls::CalcThreadNumber(int n) {
    if (n <= 100000) return 1;
    if (n <= 1000000) return 2;
    if (n <= 10000000) return 3;
    return 4;
}

void SnapData_cls::Interpolate(GLAttribute_cls** attributes, double offset) {
    PDataBlock_cls* b = mpCBlock;
    if (!mbAllocated || !b) return;
    const bool hasRates = b->mpV && b->mpDRadius && b->mpDValue1;
    // Plain copying is enough at the block's own time, and it is also the only route when
    // velocities or the radius and value1 rates are missing.
    if ((offset == 0.0 && !IsInterpolateRequired(attributes)) || !hasRates) {
        InterpolateNot(b, attributes);
        return;
    }
    SnapColorTable_str table;
    ReadColorSettings(attributes, table);
    for (int k = 0; k < 4; ++k) {
        const int mode = table.mpCCurve[k] ? table.mpCCurve[k]->GetDependType() : 0;
        // These pointers must be in the table before SetParameters below, since each thread works
        // with its own copy of it. Derived values are filled here, on the calling thread.
        const float* values = ValueArrayFor(mode);
        table.mpValue[k] = values ? values : mpValue1;
    }
    int order = mOrder;
    // The cubic needs both A and J; without either the linear form is used.
    if (order == 1 && (!b->mpA || !b->mpJ)) order = 0;
    const int threads = CalcThreadNumber(mPNum);
    const int slot = b->mpCSnap ? b->mpCSnap->mIndex : -1;
    const int finished = b->mpCSnap ? (b->mpCSnap->mbInterpolateFinished.load() ? 1 : 0) : 0;
    std::printf("Snap Interpolate Index=%d Order=%d InterpolateFinishd = %d\n", slot, mOrder,
                finished);
    std::fflush(stdout);
    if (order != 0 && order != 1) return;
    // Each thread stores into its own entry as its last step, so this array has to outlive the
    // threads; the list is cleared before it goes out of scope.
    std::unique_ptr<std::atomic<bool>[]> done(new std::atomic<bool>[threads]);
    std::vector<JoinedThread> list;
    const int n = mPNum;
    const int chunk = n / threads;
    const float t = static_cast<float>(offset);
    for (int k = 0; k < threads; ++k) {
        done[k].store(false);
        const int first = k * chunk;
        const int end = (k == threads - 1) ? n : chunk * (k + 1);
        if (order == 0) {
            auto* thread = new ThreadSnapInterpLinear_cls;
            thread->SetParameters(&done[k], first, end, mStep, t, b->mpXYZ, b->mpV, b->mpRadius,
                                  b->mpDRadius, b->mpValue1, b->mpDValue1, mpXYZ, mpRadius,
                                  mpValue1, b->mpType, mpType, mpColor, table);
            list.emplace_back(thread);
        } else {
            auto* thread = new ThreadSnapInterpHermite_cls;
            thread->SetParameters(&done[k], first, end, mStep, t, b->mpXYZ, b->mpV, b->mpA,
                                  b->mpJ, b->mpRadius, b->mpDRadius, b->mpValue1, b->mpDValue1,
                                  mpXYZ, mpRadius, mpValue1, b->mpType, mpType, mpColor, table);
            list.emplace_back(thread);
        }
    }
    // The threads are started only after all of them have been given their parameters.
    for (JoinedThread& thread : list)
        if (!thread.Run()) MsgBoxExit(nullptr, "Error!", "Can't create thread");
    // Every thread has ended before the results are used.
    list.clear();
}

// ---------------------------------------------------------------- threads

void ThreadSnapInterpBase_cls::StoreCommon(std::atomic<bool>* done, int first, int end, int step,
                                           float t, const float* xyz, const float* v,
                                           const float* radius, const float* dradius,
                                           const float* value1, const float* dvalue1,
                                           float* outXYZ, float* outRadius, float* outValue1,
                                           const unsigned char* type, unsigned char* outType,
                                           float* color, const SnapColorTable_str& table) {
    mpbDone = done;
    mPInit = first;
    mPFin = end;
    // A step below 1 would keep the loops in RunRange from advancing.
    mStep = step < 1 ? 1 : step;
    mT = t;
    mpXYZ = xyz;
    mpV = v;
    mpRadius = radius;
    mpDRadius = dradius;
    mpValue1 = value1;
    mpDValue1 = dvalue1;
    mpOutXYZ = outXYZ;
    mpOutRadius = outRadius;
    mpOutValue1 = outValue1;
    mpType = type;
    mpOutType = outType;
    mpColor = color;
    // A copy per thread, though the curves and value arrays it points to are still shared and must
    // stay unchanged by others during the run.
    mCTable = table;
}

void ThreadSnapInterpBase_cls::CreateOrExit() {
    if (Create() != wxTHREAD_NO_ERROR) MsgBoxExit(nullptr, "Error!", "Can't create thread");
}

void ThreadSnapInterpLinear_cls::SetParameters(
    std::atomic<bool>* done, int first, int end, int step, float t, const float* xyz,
    const float* v, const float* radius, const float* dradius, const float* value1,
    const float* dvalue1, float* outXYZ, float* outRadius, float* outValue1,
    const unsigned char* type, unsigned char* outType, float* color,
    const SnapColorTable_str& table, bool create) {
    StoreCommon(done, first, end, step, t, xyz, v, radius, dradius, value1, dvalue1, outXYZ,
                outRadius, outValue1, type, outType, color, table);
    if (create) CreateOrExit();
}

void ThreadSnapInterpHermite_cls::SetParameters(
    std::atomic<bool>* done, int first, int end, int step, float t, const float* xyz,
    const float* v, const float* a, const float* j, const float* radius, const float* dradius,
    const float* value1, const float* dvalue1, float* outXYZ, float* outRadius,
    float* outValue1, const unsigned char* type, unsigned char* outType, float* color,
    const SnapColorTable_str& table, bool create) {
    StoreCommon(done, first, end, step, t, xyz, v, radius, dradius, value1, dvalue1, outXYZ,
                outRadius, outValue1, type, outType, color, table);
    // Stored before the thread is created, so that it cannot start without them.
    mpA = a;
    mpJ = j;
    if (create) CreateOrExit();
}

template <bool Cubic>
void ThreadSnapInterpBase_cls::RunRange() {
    // Types are copied for the whole range even when the step skips particles, and before the
    // colouring that reads them.
    if (mPFin > mPInit && mpType && mpOutType)
        std::memcpy(mpOutType + mPInit, mpType + mPInit, static_cast<size_t>(mPFin - mPInit));
    const int s = mStep;
    const double t = mT;
    int first = mPInit;
    // Moves a share's start up to a multiple of the step, so the particles visited do not depend
    // on how the range was split: with step 7 a share from 50000 starts at 50001, which is 7 x
    // 7143.
    if (s > 1 && first % s != 0) first += s - first % s;
    // In blocks: the colours of a block follow in a loop of their own,
    // whose particles do not wait for one another, while the block's
    // values are still in the cache.
    constexpr int kBlock = ColorCurveEval_cls::kManyMax;
    while (first < mPFin) {
        // A block covers kBlock visited particles, and its end is again a multiple of the step.
        // Comparing the remaining length avoids adding past the largest int near the end of the
        // range.
        const int end = mPFin - first > kBlock * s ? first + kBlock * s : mPFin;
        if (s == 1) {
            // Every particle: straight runs over the coordinates and values.
            for (size_t c = 3 * static_cast<size_t>(first); c < 3 * static_cast<size_t>(end); ++c)
                mpOutXYZ[c] = Moved<Cubic>(c, t);
            for (int i = first; i < end; ++i) {
                mpOutRadius[i] = Advanced(mpRadius[i], mpDRadius[i], t);
                mpOutValue1[i] = Advanced(mpValue1[i], mpDValue1[i], t);
            }
        } else {
            for (int i = first; i < end; i += s) {
                const size_t c = 3 * static_cast<size_t>(i);
                for (int k = 0; k < 3; ++k) mpOutXYZ[c + k] = Moved<Cubic>(c + k, t);
                mpOutRadius[i] = Advanced(mpRadius[i], mpDRadius[i], t);
                mpOutValue1[i] = Advanced(mpValue1[i], mpDValue1[i], t);
            }
        }
        // Must follow the value loops: the table may point at the very radius and value1 arrays
        // just written, so the colours match the advanced values.
        mCTable.ColorBlock(mpColor, mpOutType, first, end, s);
        first = end;
    }
}

// The template's body is defined only in this source file, so both variants are instantiated here
// for callers compiled elsewhere.
template void ThreadSnapInterpBase_cls::RunRange<false>();
template void ThreadSnapInterpBase_cls::RunRange<true>();

wxThread::ExitCode ThreadSnapInterpBase_cls::Entry() {
    std::atomic<bool>* done = mpbDone;
    Compute();
    // The release order means that a thread which reads true with acquire order also sees all the
    // results written by Compute.
    if (done) done->store(true, std::memory_order_release);
    return nullptr;
}
