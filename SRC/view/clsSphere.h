// clsSphere.h -- the unit sphere as display lists of four subdivision levels.
//
// A regular icosahedron with its poles on the z axis, each face subdivided
// L times (20 x 4^L triangles: 20, 80, 320, 1280), every vertex on the unit
// sphere with its normal and, in the textured lists, spherical texture
// coordinates (u once around the z axis, v from 0 at the south pole to 1 at
// the north pole). One shared instance, GpCSphere, created and deleted by
// the views' statics; InitializeIfNot builds its eight lists once, with the
// views' shared GL context current. The lists are drawn in normal render
// mode only (not inside selection or feedback passes).
//
// GUI thread only.
#pragma once

#include <map>
#include <string>
#include <vector>

class Sphere_cls {
public:
    // Fills the vertex and face tables; no GL call.
    Sphere_cls();

    // Builds the eight lists once.
    void InitializeIfNot();
    // Calls the textured (Draw) or untextured (DrawNoTex) list of a
    // subdivision level 0 to 3. Before InitializeIfNot nothing is drawn.
    void Draw(int level) const;
    void DrawNoTex(int level) const;

    // Emits the spherical triangle a, b, c subdivided level times.
    void DivideTriangle(const double* a, const double* b, const double* c, int level,
                        bool texture) const;
    // Emits one triangle with per-vertex normals and, when asked, texture
    // coordinates.
    void DrawTriangle(const double* a, const double* b, const double* c, bool texture) const;

    // Texture coordinates (u, v) of a unit vector.
    static void ChangeCoordinate3Dto2D(const double* v, double* uv);
    // Shifts uv by whole turns so that it lies within half a texture of ref.
    static void AdjustVec2DOverBoundary(const double* ref, double* uv);
    // The texture coordinates of the triangle a, b, c as DrawTriangle emits
    // them: kept together across the u seam, a pole's u between the others.
    static void GetTriangleTexCoords(const double* a, const double* b, const double* c,
                                     double uv[3][2]);

    // The triangles of a level as the lists hold them, for drawing many
    // spheres from buffers: vertices (position, then normal; 6 floats
    // each, every distinct vertex once) and three indices per triangle in
    // the lists' order.
    void GetMesh(int level, std::vector<float>& vertices, std::vector<unsigned>& indices) const;
    // Binds the level's mesh as the array and element buffers (made once,
    // with the shared context current) and gives its index count; false
    // for a level out of range.
    bool BindMesh(int level, int& indexCount);

    bool mbInitialized = false;
    int mADList[8];
    double mAVertex[12][3];
    int mAFace[20][3];
    // Buffer objects of the meshes (0 until made) and of the per-sphere
    // data; the instanced programs made for these buffers' context, by
    // what they were made from.
    unsigned mAMeshBuffer[4][2] = {};
    int mAMeshIndexCount[4] = {};
    unsigned mInstanceBuffer = 0;
    unsigned mMaterialBuffer = 0;
    std::map<std::string, unsigned> mInstancePrograms;
};

// The shared sphere, made by the views' statics.
extern Sphere_cls* GpCSphere;
