// clsGLDrawData.h -- the particle drawer: one per data sequence, with the
// shared display snapshot, its links and the drawing progress.
//
// Stand-in: the drawer keeps what the sequence hands it before a draw (the
// shadow-pass flag, whether the view lies in the main window, the light and
// the depth-key type) and the camera; GLDraw builds or reuses the shared
// display snapshot (PrepareSnapShot) and draws every step-th particle as a
// plain point of its colour, unsorted and unweighted. The
// class-level members are those the central controller and the play panel
// set.
#pragma once

#include <atomic>

class FilterCtrl_cls;
class GLAttribute_cls;
class InformationGUI_cls;
class PDataBlock_cls;
class SnapData_cls;

class GLDrawData_cls {
public:
    GLDrawData_cls() = default;
    // Releases the shared display snapshot.
    ~GLDrawData_cls();
    GLDrawData_cls(const GLDrawData_cls&) = delete;
    GLDrawData_cls& operator=(const GLDrawData_cls&) = delete;

    // Single-precision copies of the camera position and view direction.
    void SetCameraPos(const double* position);
    void SetCameraDir(const double* direction);
    // The first shadow-casting light: count, vector, azimuth, elevation.
    void SetLightSourceInfo(int count, const float* vector, double azimuth, double elevation);
    // Draws the block at the time offset with the four attributes.
    void GLDraw(int pass, PDataBlock_cls* block, GLAttribute_cls** attributes, double offset);

    // Makes mspCSnapShot show the block at the offset with the stepping:
    // kept when the cache rule holds and no type's "AlphaType=",
    // "AlphaFactro=", "AlphaDependBase=" or "AlphaMax=" changed since the
    // last build; otherwise built again (its arrays reused when the count is
    // unchanged). Returns the snapshot; null for a null block.
    static SnapData_cls* PrepareSnapShot(PDataBlock_cls* block, GLAttribute_cls** attributes,
                                         double offset, int step);
    // Deletes the display snapshot, if any, and sets the pointer to null.
    static void DeleteSnapShot();

    int mSortKeyType = 1;          // 1: depth along the view direction
    float mCameraPos[3] = {0.0f, 0.0f, 0.0f};
    float mCameraDir[3] = {0.0f, 0.0f, -1.0f};
    int mLightNumber = 0;
    double mLightPos[3] = {0.0, 0.0, 0.0};
    double mLightAzimuth = 0.0;
    double mLightElevation = 0.0;
    bool mbShadowVolumePass = false;  // the stencil pass: no depth writes
    bool mbInMainWindow = true;       // the view is not the extra window's

    // The display snapshot last built; owned by the class; null until the
    // first draw.
    static SnapData_cls* mspCSnapShot;
    // Filter list 0 and the information page, set once by the central
    // controller; null before.
    static FilterCtrl_cls* mspCFilterCtrlBooleanLink;
    static InformationGUI_cls* mspCInfoPanel;
    // Normalised scene time of the paint in progress; set by the views.
    static double msCurrentDoubleIndex;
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
