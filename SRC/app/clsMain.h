// The central controller.
//
// Stand-in: only what the generic undo commands call. Instead of
// opening or closing particle data it records the calls, so that tests can
// observe them. The real Main_cls replaces this unit.
#pragma once

#include <wx/string.h>

#include <vector>

class Main_cls {
public:
    Main_cls();

    // Opens particle data directly. Stand-in: records the path.
    void OpenDataFile(wxString path);
    // Closes the particle data directly. Stand-in: forgets the path.
    void CloseData();

    // Observations of the stand-in.
    wxString mStrOpenedPath;          // path of the last OpenDataFile; empty after CloseData
    int mNumOpenDataFile;             // number of OpenDataFile calls
    int mNumCloseData;                // number of CloseData calls
    std::vector<wxString> mVStrCallLog;  // "open:" + path or "close", in call order
};
