// clsGLDrawData.h -- the particle drawer: the shared display snapshot, its
// links and the drawing progress.
//
// Stand-in: the class-level members the central controller and the play
// panel set, and the process-wide drawing globals; nothing is drawn. The
// full particle drawer replaces this unit.
#pragma once

#include <atomic>

class FilterCtrl_cls;
class InformationGUI_cls;
class SnapData_cls;

class GLDrawData_cls {
public:
    // Deletes the display snapshot, if any, and sets the pointer to null.
    static void DeleteSnapShot();

    // The display snapshot last built; owned by the class; null until the
    // first draw.
    static SnapData_cls* mspCSnapShot;
    // Filter list 0 and the information page, set once by the central
    // controller; null before.
    static FilterCtrl_cls* mspCFilterCtrlBooleanLink;
    static InformationGUI_cls* mspCInfoPanel;
    // Automatic abort of long draws; written by the play panel. False at start.
    static bool msbUseAbortion;
};

// One-shot debug switch: the next parallel depth sort writes its debug
// files and clears it. False at start.
extern std::atomic<bool> GbSpecial;
// Drawing pass shown in the status bar: 0 drawing, 1 shadow, 2 drawing LH.
extern std::atomic<int> GDrawingStage;
// Progress of the running draw, 0 to 100; 100 when no draw runs (at start).
extern std::atomic<int> GDrawingPercentage;
