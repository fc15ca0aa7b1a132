// clsGLDrawData.h -- the particle drawer: one per data sequence, with the
// shared display snapshot, the drawing order, progress and abort.
//
// Public names others use:
//   GLDrawData_cls      -- draws one snapshot block of a sequence: rebuilds
//                          the shared display snapshot when time, stepping or
//                          an alpha setting changed, builds the drawing order
//                          (ZSortAtFBO0) at pass 0 and draws every particle
//                          with attribute 0 as points, billboards or lit
//                          spheres, or each type with its own attribute
//   GbSpecial, GDrawingStage, GDrawingPercentage -- see below
//
// Downsizing: a step s draws every s-th particle, alpha times
// GetSteppingAlphaFactor(s) and radius times GetSteppingRadiusFactor(s).
//
// The drawing order (GLDrawBillboard_cls::mspIndexAndZ, its count
// msDownsizedAtFBO0) lives in a buffer of this class kept between paints;
// it holds one entry per downsized particle that the Boolean filters of
// list 0 keep, with the weight they give, sorted by SortOrder: 0 in index
// order, 1 back to front by the depth key of mSortKeyType, 2 front to back
// by the squared distance from the camera.
//
// Progress and abort: the long routines report GDrawingPercentage to the
// status bar, stop when GbAbort is set or the abort button was clicked
// (clearing it, noting "Aborted") and, with
// msbUseAbortion on, stop once the frame took more than msAbortLimitMS,
// appending "Auto Aborted" to msstrWarning. An abort ends the whole frame
// in progress (see OpenFrame): every later draw of it draws nothing.
//
// The renderer may work through the draw calls long after they returned
// (a software renderer holds seconds of points): the polls for an abort
// wait for it now and then, so that what it still has to do when a click
// comes stays well below a second (see TakeAbort).
//
// GUI thread only, with the view's GL context current; the sort runs on
// worker threads that end before ZSortAtFBO0 returns.
#pragma once

#include <atomic>
#include <chrono>

#include <wx/stopwatch.h>
#include <wx/string.h>

#include "render/clsGLDrawBillboard.h"
#include "render/clsZSort.h"

class FilterCtrl_cls;
class GLAttribute_cls;
class InformationGUI_cls;
class PDataBlock_cls;
class ShadowVolume_cls;
class SnapData_cls;

class GLDrawData_cls {
public:
    // Sort orders (SortOrder=).
    enum SortOrder_enm : int { SORT_NONE = 0, SORT_TRANSPARENCY = 1, SORT_SOLID = 2 };

    GLDrawData_cls();
    // Releases the shared display snapshot and the drawing order.
    ~GLDrawData_cls();
    GLDrawData_cls(const GLDrawData_cls&) = delete;
    GLDrawData_cls& operator=(const GLDrawData_cls&) = delete;

    // Single-precision copies of the camera position (in the data box's
    // frame when one is active) and view direction.
    void SetCameraPos(const double* position);
    void SetCameraDir(const double* direction);
    // The first shadow-casting light: count, vector, azimuth, elevation.
    void SetLightSourceInfo(int count, const float* vector, double azimuth, double elevation);
    // Draws the block at the time offset with the four attributes. Pass 0
    // builds the drawing order; other passes reuse it.
    void GLDraw(int pass, PDataBlock_cls* block, GLAttribute_cls** attributes, double offset);

    // Makes mspCSnapShot show the block at the offset with the stepping:
    // kept when the cache rule holds and no type's "AlphaType=",
    // "AlphaFactro=", "AlphaDependBase=" or "AlphaMax=" changed since the
    // last draw; otherwise built again (its arrays reused when the count is
    // unchanged) and the information page refreshed. Returns the snapshot;
    // null for a null block.
    static SnapData_cls* PrepareSnapShot(PDataBlock_cls* block, GLAttribute_cls** attributes,
                                         double offset, int step);
    // Deletes the display snapshot, if any, and sets the pointer to null.
    static void DeleteSnapShot();

    // The single-attribute routines.
    void GLDrawPointArrayElement(int pass, SnapData_cls* snapshot, GLAttribute_cls* attribute);
    void GLDrawPointAll(int pass, SnapData_cls* snapshot, GLAttribute_cls* attribute);
    void GLDrawSphereAll(int pass, SnapData_cls* snapshot, GLAttribute_cls* attribute);
    void GLDrawBillboardAll(int pass, SnapData_cls* snapshot, GLAttribute_cls* attribute);
    // Every particle with its own type's attribute, in one pass over the
    // drawing order (clsGLDrawDataSequential.cpp): state changes only where
    // the type, draw type or blend type changes or a particle's colour
    // differs from the previous one's; a particle shares the previous
    // particle's colour only within a run of one type of constant colour
    // (and, for billboards and spheres, AlphaType 0) and one weight.
    // Points in a row of one blend type are gathered with their colours and
    // types and drawn by one call per kPointBatch (msbPointsInBatches); where the order
    // cannot change the picture (msbBatchOrderFree) each type's points are
    // drawn together. Billboards all use attribute 0's sprite.
    void GLDrawSequential(int pass, SnapData_cls* snapshot, GLAttribute_cls** attributes);
    // The point types of an order-free frame of the mixed path, one type
    // after the other (tables: the pass's per-type tables; local: its clock).
    void GLDrawPointsByType(int n, const void* tables, float A, SnapData_cls* snapshot, wxStopWatch& local);
    // The corner vectors of a unit billboard at position that faces the
    // camera position (the view-plane quad when the camera is at it).
    void GetVertexArrayLookAtCamera(const float* position, float* corners) const;
    // The shadow volumes of the mixed path: one per entry whose type draws
    // spheres, of its drawn radius; progress with the auto abort.
    void GLDrawShadowVolumeSequential(SnapData_cls* snapshot, int n, const int* drawTypes,
                                      const int* radiusTypes, const float* sizeFactors,
                                      const unsigned char* types, float (*positions)[3],
                                      const float* radii);

    // The order step of every routine: forces distance keys for
    // billboards of a quality other than 0, builds the order at pass 0;
    // returns the number of entries of the order.
    int ZSort(int pass, SnapData_cls* snapshot, GLAttribute_cls* attribute);
    // Builds the drawing order of the particles 0, step, 2 step, ... below
    // count in a sort order (see above); entries outside the sort orders
    // give an empty order.
    void ZSortAtFBO0(int count, int step, float (*positions)[3], int sortOrder);

    // "DownSizing=" of the attribute's draw options (at least 1; 1 without).
    static int DownSizingOf(const GLAttribute_cls* attribute);
    static float GetSteppingAlphaFactor(int step);
    static float GetSteppingRadiusFactor(int step);

    // Spheres of the first n entries of the drawing order (the model-view
    // matrix is already scaled by scale for the constant radius).
    void GLDrawSphereConstRadiusConstantColor(int n, float (*positions)[3], float scale, float quality);
    void GLDrawSphereConstRadiusVariableColor(int n, float (*positions)[3], float values[], float scale,
                                              float quality, float alphaFactor, GLAttribute_cls* attribute);
    void GLDrawSphereVariableRadiusConstColor(int n, float (*positions)[3], float radii[], float scale,
                                              float quality);
    void GLDrawSphereVariableRadiusVariableColor(int n, float (*positions)[3], float radii[],
                                                 float values[], float scale, float quality,
                                                 float alphaFactor, GLAttribute_cls* attribute);

    // A progress point at entry i of n: percentage and status bar; with the
    // auto abort on and the draw over its limit, "Auto Aborted" is appended
    // to the warnings and true returned (the routine stops).
    bool ProgressPoint(int i, int n);
    // True (and GbAbort cleared) when an abort was asked for: GbAbort set, or
    // a click on the abort button waiting in the event queue (looked for at
    // most every AbortClickWatch_cls::kPollInterval). "Aborted" is appended
    // to the warnings, once a frame; the frame counts as aborted and every
    // later call of it answers true. On the GUI thread it first keeps the
    // renderer's queue short: now and then it sets a fence and waits until
    // the renderer has done what was drawn up to the previous one, at
    // intervals that make such a cycle last about kQueueAhead; a click then
    // finds about that much of the renderer's work ahead of it.
    static bool TakeAbort();
    static constexpr std::chrono::milliseconds kQueueAhead{250};
    // The polls' waits for the renderer; true at start, false lets it fall
    // behind as far as it does (for comparisons).
    static bool msbBoundQueue;

    // A frame: the paints of the views that one request or one played step
    // asks for, back to back on the GUI thread. A view's paint opens it
    // (view: its index, 0 to 31); it ends when the event loop goes idle, at
    // EndFrame, or when a view paints a second time (that paint opens the
    // next frame). An abort ends every draw of the frame in progress, and
    // the auto abort's clock runs from the frame's first draw. A draw
    // outside a frame is a frame of its own.
    static void OpenFrame(int view);
    static void EndFrame();
    // Spheres drawn between two questions for an abort.
    static constexpr int kSphereBatch = 300;
    // Points drawn by one draw call, and between two questions for an
    // abort, in every point routine.
    static constexpr int kPointBatch = 1 << 16;
    // The mixed path draws the points of a frame whose picture does not
    // depend on the order (no sort, points only, all additive or all of one
    // opaque colour) type by type instead of in the order. True at start;
    // false keeps the order (for comparisons).
    static bool msbBatchOrderFree;
    // The mixed path draws points of several point sizes in one call (a
    // vertex program gives each point its type's size) and runs of points
    // in the snapshot's own order and colours straight from the snapshot.
    // True at start; false ends a draw call at each change of point size
    // and gathers every point (for comparisons).
    static bool msbPointsInBatches;

    // Set while the view draws a pass that adds one further light's part to
    // a lit picture; false at start.
    static bool msbOneLightPass;
    // Lighting for particles that take no light (points, billboards): off,
    // their colours as they are. In a further light's pass they add nothing:
    // lighting stays on with a zero normal and the colour as diffuse
    // material, so that they come out black with their alpha, hiding and
    // dimming what lies behind them as in the first pass. Inside the
    // routine's own push of the enable, lighting and current state; a
    // sphere drawn after it in the same push turns GL_COLOR_MATERIAL off.
    static void SetUnlit();

    // The billboard buffers and routines (clsGLDrawBillboard.h).
    GLDrawBillboard_cls mCBillboard;
    ShadowVolume_cls* mpCShadowVolume;  // owned
    ZSort_cls* mpCZSort;                // owned
    int mSortKeyType = 1;  // 1: depth along the view direction; else squared distance
    float mCameraPos[3] = {0.0f, 0.0f, 0.0f};
    float mCameraDir[3] = {0.0f, 0.0f, -1.0f};
    int mLightNumber = 0;
    double mLightPos[3] = {0.0, 0.0, 0.0};
    double mLightAzimuth = 0.0;
    double mLightElevation = 0.0;
    bool mbShadowVolumePass = false;  // the stencil pass: spheres draw shadow cylinders
    bool mbInMainWindow = true;       // the view is not the extra window's

    // The display snapshot last built; owned by the class; null until the
    // first draw.
    static SnapData_cls* mspCSnapShot;
    // Filter list 0 and the information page, set once by the central
    // controller; null before (no filters, no page).
    static FilterCtrl_cls* mspCFilterCtrlBooleanLink;
    static InformationGUI_cls* mspCInfoPanel;
    // Current time as a fractional snapshot index, set by the view before
    // drawing: the time of the Boolean check.
    static double msCurrentDoubleIndex;
    // Warnings of the last draws; the view shows and empties it.
    static wxString msstrWarning;
    // Automatic abort of long draws; written by the play panel. False at start.
    static bool msbUseAbortion;
    static int msAbortLimitMS;  // 1000
    // The billboard quad in view space: (-1,-1,0), (1,-1,0), (1,1,0), (-1,1,0).
    static const float msVertexArrayOrg[12];
    // The billboard tables are filled (by the first drawer).
    static bool msbInitialized;
};

// One-shot debug switch: the next parallel depth sort writes "logA.txt" and
// "logB.txt" and clears it. False at start.
extern std::atomic<bool> GbSpecial;
// Drawing pass shown in the status bar: 0 drawing, 1 shadow, 2 drawing LH.
extern std::atomic<int> GDrawingStage;
// Progress of the running draw, 0 to 100; 100 when no draw runs (at start).
extern std::atomic<int> GDrawingPercentage;
