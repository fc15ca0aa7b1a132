// clsSphereInstances.h -- many lit spheres of one material in few draw
// calls: each sphere's centre and radius gathered into one buffer and the
// shared sphere's mesh drawn once per sphere by instanced draws.
//
// Public names others use:
//   SphereInstances_cls -- Draw draws the spheres of the drawing order as
//                          the per-sphere display-list path does (same
//                          triangles in the same order, the same lighting:
//                          the fixed-function lighting, or the lighting
//                          program current when it is called), in runs of
//                          spheres with a callback between runs that may
//                          stop the draw
//
// The lighting program, when one is current, is drawn through a variant of
// it whose vertex stage places the unit sphere at each sphere's centre and
// radius; without one, through a program that computes the fixed-function
// lighting of the enabled lights (made per light set and kept). Where the
// spheres cannot be drawn so (selection or feedback mode, no instanced
// drawing, a light model the program does not compute, a program that
// cannot be made) Draw answers false and draws nothing, and the caller
// draws sphere by sphere.
//
// GUI thread only, with the context of GpCSphere's lists current.
#pragma once

#include <functional>

#include "render/clsZSort.h"

class SphereInstances_cls {
public:
    // Spheres of subdivision level for the first n entries of order:
    // centres the positions times centreFactor, radius scale (times
    // radii[index] when radii is not null), in the current model-view
    // matrix, in runs of run spheres; after each run between(end)
    // is asked whether to stop (true stops). With material, each sphere
    // has its own ambient, diffuse and specular RGBA, material(i, out)
    // writing entry i's twelve floats (only without a lighting program).
    // False when nothing could be drawn this way (see above).
    static bool Draw(int level, int n, const ArrayAndIndex_cls* order, const float (*positions)[3],
                     float centreFactor, const float* radii, float scale, int run, const std::function<bool(int)>& between,
                     const std::function<void(int, float*)>& material = nullptr);
    // False in selection or feedback mode, without instanced drawing or
    // without the shared sphere.
    static bool Available();

    // Off: Draw always answers false (for comparing with the sphere by
    // sphere path). False at start.
    static bool msbOff;
    // Calls of Draw in the process, drawn or not.
    static long msCalls;
};
