// InterpTestSupport.h -- small snapshots for the rate and display tests: a
// slot with its block filled from per-particle rows, the four drawing
// attributes, and running a rate computation to its end.
#pragma once

#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <vector>

#include <wx/utils.h>

#include "anim/clsParameters.h"
#include "data/clsDataLoader.h"
#include "data/clsParticleDataBlock.h"
#include "data/clsParticleDataSnap.h"
#include "data/clsPeriodicBoundary.h"
#include "data/clsThreadInterpolate.h"
#include "render/clsGLAttribute.h"
#include "support/TestSupport.h"

namespace InterpTest {

struct Particle {
    float x, y, z;
    float vx = 0, vy = 0, vz = 0;
    float radius = 1, value1 = 0;
    int id = -1;  // -1: the index
    unsigned char type = 0;
};

// One slot at a time with a block of the given particles.
class Snapshot {
public:
    // ratesOnDemand: the rate arrays wait for AllocateRates, as for Simple files.
    Snapshot(int index, double time, const std::vector<Particle>& particles, int aj = 1,
             bool ratesOnDemand = false)
        : mSlot(nullptr, index) {
        mSlot.mTime = time;
        PDataBlock_cls& b = Block();
        b.mbRatesOnDemand = ratesOnDemand;
        b.mbAJ = aj;
        b.mbID = true;
        b.Allocate(static_cast<int>(particles.size()));
        for (size_t i = 0; i < particles.size(); ++i) {
            const Particle& p = particles[i];
            const float xyz[3] = {p.x, p.y, p.z}, v[3] = {p.vx, p.vy, p.vz};
            for (int k = 0; k < 3; ++k) {
                b.mpXYZ[3 * i + k] = xyz[k];
                b.mpV[3 * i + k] = v[k];
                if (aj == 1 && b.mpA) b.mpA[3 * i + k] = b.mpJ[3 * i + k] = 99.0f;  // must be overwritten
            }
            b.mpRadius[i] = p.radius;
            b.mpValue1[i] = p.value1;
            if (b.mpDRadius) b.mpDRadius[i] = b.mpDValue1[i] = 99.0f;
            b.mpType[i] = p.type;
            b.mpID[i] = p.id < 0 ? static_cast<int>(i) : p.id;
        }
    }
    PDataBlock_cls& Block() { return *mSlot.mpCBlock; }
    BasicDataPointers_cls* Bundle() { return Block().mpCDataPointers; }
    int Count() { return Block().GetParticleNumber(); }
    const float* Pos(int i) { return Block().mpXYZ + 3 * i; }

    PDataSnap_cls mSlot;
};

// A loader with a periodic box (type 0 none).
struct Loader {
    explicit Loader(int type = 0, int effect = 0, float length = 10.0f)
        : mBox(nullptr, "wxART_PERIODIC"), mLoader(nullptr) {
        mBox.mPeriodicType.mValue = static_cast<unsigned>(type);
        mBox.mPeriodicEffect.mValue = static_cast<unsigned>(effect);
        const float size[3] = {1, 1, 1};
        for (int k = 0; k < 3; ++k) {
            mBox.mPeriodicSize.mValue[k] = size[k];
            for (int m = 0; m < 3; ++m) mBox.mBaseVector[k].mValue[m] = (k == m) ? length : 0.0f;
        }
        mLoader.mpCPeriodic = &mBox;
    }
    PeriodicBoundary_cls mBox;
    DataLoader_cls mLoader;
};

// Runs one rate computation from the earlier to the later snapshot to its
// end, as the snapshot preparation starts it and waits for it.
inline void RunRates(Snapshot& earlier, Snapshot& later, Loader& loader, int type, int mode,
                     int limit = 0) {
    ASSERT_EQ(GpCThreadInterpolate.load(), nullptr);
    float dt = static_cast<float>(later.mSlot.mTime - earlier.mSlot.mTime);
    if (dt == 0.0f) dt = 1.0f;
    GbThreadInterpolateFinished.store(false);
    auto* thread = new ThreadInterpolator_cls;
    GpCThreadInterpolate.store(thread);
    thread->SetParameters(&earlier.mSlot.mbInterpolateFinished, &loader.mLoader, earlier.Count(),
                          later.Count(), dt, type, mode, limit, earlier.Bundle(), later.Bundle());
    EXPECT_TRUE(ThreadInterpolator_cls::IsBlockInUse(earlier.Bundle()));
    ASSERT_TRUE(ThreadInterpolator_cls::RunJoined(thread));
    ASSERT_TRUE(TestSupport::WaitUntil([] { return GbThreadInterpolateFinished.load(); }));
    EXPECT_TRUE(TestSupport::WaitUntil([] { return GpCThreadInterpolate.load() == nullptr; }));
    GpCThreadInterpolate.store(nullptr);
    ThreadInterpolator_cls::EndJoined();
    EXPECT_TRUE(earlier.mSlot.mbInterpolateFinished.load());
    EXPECT_FALSE(ThreadInterpolator_cls::IsBlockInUse(earlier.Bundle()));
    EXPECT_FALSE(ThreadInterpolator_cls::IsBlockInUse(later.Bundle()));
}

// The four drawing attributes of one sequence, made without undo records.
class Attributes {
public:
    Attributes() {
        const bool undo = Parameters_cls::msbUndoCommandMake;
        Parameters_cls::msbUndoCommandMake = false;
        for (int k = 0; k < 4; ++k) {
            mOwned[k].reset(new GLAttribute_cls(nullptr, k, nullptr));
            mPointers[k] = mOwned[k].get();
        }
        Parameters_cls::msbUndoCommandMake = undo;
    }
    GLAttribute_cls** Get() { return mPointers; }
    GLAttribute_cls& operator[](int k) { return *mOwned[k]; }

private:
    std::unique_ptr<GLAttribute_cls> mOwned[4];
    GLAttribute_cls* mPointers[4] = {};
};

}  // namespace InterpTest
