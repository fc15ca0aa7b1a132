// Helpers of the stick tests: a display snapshot of given particles, the
// drawer's drawing order set as the pair search reads it, files of bytes
// and the sticks of a list as tuples.
#pragma once

#include <cstdint>
#include <fstream>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "data/clsSnapData.h"
#include "render/clsGLDrawBillboard.h"
#include "render/clsZSort.h"
#include "scene/clsPovObjectSticks.h"

namespace StickTest {

struct Particle {
    float x, y, z;
    unsigned char type = 0;
};

// A snapshot holding the particles at the time.
inline std::unique_ptr<SnapData_cls> MakeSnap(const std::vector<Particle>& particles, double time = 0.0) {
    auto snap = std::make_unique<SnapData_cls>(nullptr, nullptr, 0.0, 1);
    snap->Allocate(static_cast<int>(particles.size()));
    for (size_t i = 0; i < particles.size(); ++i) {
        snap->mpXYZ[3 * i] = particles[i].x;
        snap->mpXYZ[3 * i + 1] = particles[i].y;
        snap->mpXYZ[3 * i + 2] = particles[i].z;
        snap->mpType[i] = particles[i].type;
    }
    snap->mTime = time;
    return snap;
}

// The drawer's drawing order of the last draw, while the object lives.
class DrawingOrder {
public:
    explicit DrawingOrder(const std::vector<int>& particles) { Set(particles); }
    ~DrawingOrder() {
        GLDrawBillboard_cls::mspIndexAndZ = mOldOrder;
        GLDrawBillboard_cls::msDownsizedAtFBO0 = mOldCount;
    }
    DrawingOrder(const DrawingOrder&) = delete;
    DrawingOrder& operator=(const DrawingOrder&) = delete;
    void Set(const std::vector<int>& particles) {
        mEntries.assign(particles.size() + 1, ArrayAndIndex_cls());
        for (size_t i = 0; i < particles.size(); ++i) mEntries[i].mIndex = particles[i];
        GLDrawBillboard_cls::mspIndexAndZ = mEntries.data();
        GLDrawBillboard_cls::msDownsizedAtFBO0 = static_cast<int>(particles.size());
    }
    // The particles 0 .. n - 1 in index order.
    static std::vector<int> Identity(int n) {
        std::vector<int> order(static_cast<size_t>(n));
        for (int i = 0; i < n; ++i) order[static_cast<size_t>(i)] = i;
        return order;
    }

private:
    std::vector<ArrayAndIndex_cls> mEntries;
    ArrayAndIndex_cls* mOldOrder = GLDrawBillboard_cls::mspIndexAndZ;
    int mOldCount = GLDrawBillboard_cls::msDownsizedAtFBO0;
};

inline void WriteBytes(const std::string& path, const std::string& bytes) {
    std::ofstream out(path, std::ios::binary);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

// A ".bond" file's bytes: the header, the count n and the pairs.
inline std::string BondBytes(uint32_t n, const std::vector<std::pair<uint32_t, uint32_t>>& pairs,
                             const char* magic = "bond") {
    std::string bytes(magic, 4);
    bytes += '\0';
    bytes += std::string(4, 'x');
    auto put = [&](uint32_t v) {
        for (int k = 0; k < 4; ++k) bytes += static_cast<char>((v >> (8 * k)) & 0xFF);
    };
    put(n);
    for (const auto& [a, b] : pairs) {
        put(a);
        put(b);
    }
    return bytes;
}

using Stick = std::tuple<uint32_t, uint32_t, int, float>;  // A, B, code, factor

inline std::vector<Stick> Sticks(const PovObjectSticks_cls& list) {
    std::vector<Stick> out;
    for (size_t k = 0; k < list.mVIndexA.size(); ++k)
        out.emplace_back(list.mVIndexA[k], list.mVIndexB[k], list.mVBoundaryCode[k], list.mVFactor[k]);
    return out;
}

}  // namespace StickTest
