// CpuLimit.h -- benchmarks that run on fewer processors than the machine's.
#pragma once

#include <sched.h>

// Limits the calling thread (and the threads it starts) to its first
// `count` processors; count 0 keeps them all. Restores on destruction.
class CpuLimit {
public:
    explicit CpuLimit(int count) {
        sched_getaffinity(0, sizeof mOld, &mOld);
        CPU_ZERO(&mNew);
        int taken = 0;
        for (int c = 0; c < CPU_SETSIZE && (count == 0 || taken < count); ++c)
            if (CPU_ISSET(c, &mOld)) {
                CPU_SET(c, &mNew);
                ++taken;
            }
        mCpus = taken;
        sched_setaffinity(0, sizeof mNew, &mNew);
    }
    ~CpuLimit() { sched_setaffinity(0, sizeof mOld, &mOld); }
    int Cpus() const { return mCpus; }

private:
    cpu_set_t mOld, mNew;
    int mCpus = 0;
};
