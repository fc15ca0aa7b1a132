// clsThreadInterpolate.cpp -- the rate computation between snapshots.
#include "data/clsThreadInterpolate.h"

std::atomic<ThreadInterpolator_cls*> GpCThreadInterpolate{nullptr};
std::atomic<bool> GbThreadInterpolateFinished{false};
