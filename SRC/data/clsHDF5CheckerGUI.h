// clsHDF5CheckerGUI.h -- what the main window shows while the HDF5 checker
// runs: a busy cursor, a status-bar text and its repaints, and a box once
// when the checker program is missing or cannot be started.
#pragma once

class HDF5CheckerGUI_cls {
public:
    // Hands the two hooks to the checker; the main window calls it once.
    static void Install();
};
