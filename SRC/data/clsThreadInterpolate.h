// clsThreadInterpolate.h -- the thread that computes the rates between two
// consecutive snapshots.
//
// At most one rate computation runs in the process: its coordinator thread
// (null when none runs) and the flag it sets when it has finished.
//
// Stand-in: the pair of process-wide globals; no thread is made. The full
// rate computation replaces this unit.
#pragma once

#include <atomic>

class ThreadInterpolator_cls;

extern std::atomic<ThreadInterpolator_cls*> GpCThreadInterpolate;
extern std::atomic<bool> GbThreadInterpolateFinished;
