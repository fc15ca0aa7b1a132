// Display snapshot of the particle drawer.
//
// Stand-in: only the process-wide flag that the undo flush (bit
// 0x2000) and the drawing-attribute page set; SnapData_cls itself comes later.
#pragma once

#include <atomic>

// Set to force one rebuild of the display snapshot on its next use, which
// clears it again. False at start.
extern std::atomic<bool> GbSnapDataRefresh;
