// clsShadowVolume.h -- stencil shadow volumes of sphere particles.
//
// Public names others use:
//   ShadowVolume_cls  -- one per particle drawer: the two display lists of
//                        the shadow cylinder, the per-entry "camera close to
//                        the volume" flags, and the drawing of the volumes
//                        with their stencil operations
//
// While the view draws its stencil pass (stencil test on, depth writes and
// blending off), the drawer draws one closed cylinder per sphere particle
// instead of the sphere: from the particle away from the first shadow-
// casting light, of the particle's drawn radius and ShadowLength radii
// long. Each volume counts into the stencil the faces in front of the scene
// (increment for the faces towards the camera, decrement for the others);
// for a volume the camera is close to (within 20 drawn radii of its axis)
// the depth test is taken out of the faces' contributions, so that the
// count equals the faces behind the scene, which stays right with the
// camera inside the volume. The view then redraws the pixels whose count is
// not 0 as shadowed. Back faces must be culled.
//
// The class-level settings, registered by InitializeStaticMembers and
// edited on the "Option" page: "ShadowQuality=" (cylinder sides 8, 16, 24
// for 0 low, 1 middle, 2 high; larger values from a file count as 2; "1")
// and "ShadowLength=" (cylinder length in particle radii; "20").
//
// GUI thread only, with the view's context current.
#pragma once

#include <memory>

#include <GL/gl.h>

#include <wx/string.h>

#include "CONFITEM/clsConfItem.h"
#include "CONFITEM/clsConfItemList.h"

class ArrayAndIndex_cls;
class PositionAndDirection_cls;

class ShadowVolume_cls {
public:
    // The address of the drawing order the volumes follow, and the drawer's
    // light frame (kept, not used by the volumes).
    explicit ShadowVolume_cls(ArrayAndIndex_cls** order, PositionAndDirection_cls* lightFrame = nullptr);
    // Frees the flags; the display lists stay for the process.
    ~ShadowVolume_cls() = default;
    ShadowVolume_cls(const ShadowVolume_cls&) = delete;
    ShadowVolume_cls& operator=(const ShadowVolume_cls&) = delete;

    // Compiles the two lists for a light at azimuth and elevation (degrees,
    // as the light controller gives them): the cylinder along the negated
    // light vector, facing out (front) and in (back).
    void UpdateDisplayList(double azimuth, double elevation);
    // Single-attribute mode: the lists, then one flag per entry of the first
    // n of the order. The drawn radius is scale x the particle's radius, or
    // scale alone when radii is null (a constant radius).
    void CheckShadow(int n, float (*positions)[3], const float* radii, float scale, const float* cameraPos,
                     const float* lightPos, double azimuth, double elevation);
    // Mixed mode: as CheckShadow for the entries whose type (types above 3
    // count as 0) draws spheres (draw type 2), with the drawn radius size
    // factor x radius (the size factor alone for radius type 1); other
    // entries get no volume.
    void CheckShadowSequential(int n, const int* drawTypes, const int* radiusTypes, const float* sizeFactors,
                               const unsigned char* types, float (*positions)[3], const float* radii,
                               const float* cameraPos, const float* lightPos, double azimuth,
                               double elevation);
    // The volumes of the first n entries (single-attribute mode), then the
    // flags are released. The constant-radius routine does not read radii.
    void GLDrawCylinderConstantRadius(int n, float (*positions)[3], const float* radii, float scale);
    void GLDrawCylinderVariableRadius(int n, float (*positions)[3], const float* radii, float scale);
    // One volume at position of the drawn radius, with the flag of entry.
    void DrawCylinder(const float* position, float radius, int particle, int entry);
    // Releases the flags of the last check.
    void ReleaseFlags();

    // The flag of an entry of the last check (0 once released).
    bool IsInside(int entry) const {
        return mpInside && entry >= 0 && entry < mInsideCount && mpInside[entry] != 0;
    }

    GLuint mListFront = 0;
    GLuint mListBack = 0;
    std::unique_ptr<unsigned char[]> mpInside;
    int mInsideCount = 0;
    PositionAndDirection_cls* mpCLightFrame;

    // Registers the class-level settings with their defaults (a repeated
    // call registers them again).
    static void InitializeStaticMembers();
    // Offers one line to the class-level settings; true when one took it.
    // Before InitializeStaticMembers there is none.
    static bool ReadStrLineStaticMember(wxString line);
    // The class-level settings' lines.
    static wxString SerializeStaticMember();

    static ArrayAndIndex_cls** msppIndexAndZLink;
    static ConfItemList_cls msCConfListStatic;
    static ConfItemUINT_cls msCShadowQuality;
    static ConfItemFLOAT_cls msCShadowLength;

private:
    // n flags of the camera's closeness; radius(i) is entry i's drawn
    // radius, or 0 for an entry without a volume.
    template <class Radius>
    void SetFlags(int n, float (*positions)[3], const float* cameraPos, const float* lightPos, Radius radius);
    // The stencil operations of one volume (model-view already placed).
    void StencilSequence(bool inside) const;
};
