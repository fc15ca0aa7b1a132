#include "data/clsSnapData.h"

std::atomic<bool> GbSnapDataRefresh{false};
