// clsSphere.cpp -- the subdivided-icosahedron sphere lists.
#include "view/clsSphere.h"

#include <GL/gl.h>

#include <GL/glext.h>

#include <cmath>
#include <cstring>
#include <map>

#include "app/MyVector.h"
#include "view/clsShapeList.h"

// Spheres are made by splitting an icosahedron, and Subdivide feeds both forms: the display lists
// that InitializeIfNot compiles for Draw and DrawNoTex, and the indexed buffers that BindMesh
// fills from GetMesh when a level is first asked for. InitializeIfNot has to run before the draw
// calls, while BindMesh does its own set-up; both need a current GL context.
Sphere_cls* GpCSphere = nullptr;

namespace {

// Levels 0 to 3 have 20, 80, 320 and 1280 triangles, four times as many with each step.
constexpr int kLevels = 4;

// A regular icosahedron, poles on z; the rings at z = +-1/sqrt(5).
constexpr double kVertices[12][3] = {
    {0, 0, 1},
    {0, 0.8944272, 0.4472136},
    {-0.8506508, 0.2763932, 0.4472136},
    {-0.5257311, -0.7236068, 0.4472136},
    {0.5257311, -0.7236068, 0.4472136},
    {0.8506508, 0.2763932, 0.4472136},
    {-0.5257311, 0.7236068, -0.4472136},
    {-0.8506508, -0.2763932, -0.4472136},
    {0, -0.8944272, -0.4472136},
    {0.8506508, -0.2763932, -0.4472136},
    {0.5257311, 0.7236068, -0.4472136},
    {0, 0, -1},
};

// Counter-clockwise seen from outside; a pole is always the third vertex.
constexpr int kFaces[20][3] = {
    {1, 2, 0},  {2, 3, 0},  {3, 4, 0},  {4, 5, 0},   {5, 1, 0},
    {1, 6, 2},  {2, 6, 7},  {2, 7, 3},  {3, 7, 8},   {4, 3, 8},
    {4, 8, 9},  {4, 9, 5},  {5, 9, 10}, {5, 10, 1},  {1, 10, 6},
    {6, 10, 11}, {7, 6, 11}, {8, 7, 11}, {9, 8, 11}, {10, 9, 11},
};

// The unit midpoint of a and b.
void UnitMidpoint(const double* a, const double* b, double* out) {
    // The sum need not be halved, as normalising sets the length anyway. Since a + b equals b + a
    // exactly, both triangles at an edge get the same midpoint, which GetMesh relies on to merge
    // vertices.
    for (int i = 0; i < 3; ++i) out[i] = a[i] + b[i];
    MyVector::Normalize(out, 1.0);
}

// Splits the triangle a, b, c level times into four, each corner pushed out
// to the unit sphere, and hands every triangle of the last level to leaf.
template <class Leaf>
void Subdivide(const double* a, const double* b, const double* c, int level, const Leaf& leaf) {
    if (level <= 0) {
        leaf(a, b, c);
        return;
    }
    double ab[3], bc[3], ca[3];
    UnitMidpoint(a, b, ab);
    UnitMidpoint(b, c, bc);
    UnitMidpoint(c, a, ca);
    // All four parts keep the winding of the parent, and the last one keeps c as its third corner.
    // A pole therefore stays third at every level, as GetTriangleTexCoords expects.
    Subdivide(a, ab, ca, level - 1, leaf);
    Subdivide(b, bc, ab, level - 1, leaf);
    Subdivide(ab, bc, ca, level - 1, leaf);
    Subdivide(ca, bc, c, level - 1, leaf);
}

void EmitVertex(const double* v, const double* uv) {
    double normal[3] = {v[0], v[1], v[2]};
    MyVector::Normalize(normal, 1.0);
    // Normal and texture coordinate are current state that glVertex picks up, so they have to be
    // set before it.
    glNormal3dv(normal);
    if (uv != nullptr) glTexCoord2dv(uv);
    glVertex3dv(v);
}

}  // namespace

Sphere_cls::Sphere_cls() {
    // -1 marks a list that has not been compiled yet.
    for (int& list : mADList) list = -1;
    for (int i = 0; i < 12; ++i)
        for (int k = 0; k < 3; ++k) mAVertex[i][k] = kVertices[i][k];
    for (int i = 0; i < 20; ++i)
        for (int k = 0; k < 3; ++k) mAFace[i][k] = kFaces[i][k];
}

void Sphere_cls::InitializeIfNot() {
    if (mbInitialized) return;
    for (int textured = 1; textured >= 0; --textured) {
        for (int level = 0; level < kLevels; ++level) {
            // Textured lists take entries 0 to 3 and plain ones 4 to 7, so plain level 2 is entry
            // 6. Draw and DrawNoTex count on this layout.
            mADList[(textured == 1 ? 0 : kLevels) + level] = ShapeList_cls::Compile([&] {
                // Recorded in the list: normalisation stays on after a call.
                glEnable(GL_NORMALIZE);
                for (const int* face : mAFace)
                    DivideTriangle(mAVertex[face[0]], mAVertex[face[1]], mAVertex[face[2]],
                                   level, textured == 1);
            });
        }
    }
    mbInitialized = true;
}

void Sphere_cls::Draw(int level) const {
    if (level < 0 || level >= kLevels) return;
    // Until InitializeIfNot has run, the entry is still -1 and names no list of this sphere.
    glCallList(static_cast<GLuint>(mADList[level]));
}

void Sphere_cls::DrawNoTex(int level) const {
    if (level < 0 || level >= kLevels) return;
    glCallList(static_cast<GLuint>(mADList[kLevels + level]));
}

void Sphere_cls::DivideTriangle(const double* a, const double* b, const double* c, int level,
                                bool texture) const {
    Subdivide(a, b, c, level,
              [&](const double* x, const double* y, const double* z) { DrawTriangle(x, y, z, texture); });
}

void Sphere_cls::DrawTriangle(const double* a, const double* b, const double* c,
                              bool texture) const {
    // Filled only for textured drawing; otherwise null is passed on and these values are not read.
    double uv[3][2];
    if (texture) GetTriangleTexCoords(a, b, c, uv);
    glBegin(GL_TRIANGLES);
    EmitVertex(a, texture ? uv[0] : nullptr);
    EmitVertex(b, texture ? uv[1] : nullptr);
    EmitVertex(c, texture ? uv[2] : nullptr);
    glEnd();
}

void Sphere_cls::ChangeCoordinate3Dto2D(const double* v, double* uv) {
    const double x = v[0];
    const double y = v[1];
    const double z = v[2];
    // The seam lies at +x, where u jumps between 0 and 1; +y gives 0.75, -x gives 0.5 and -y gives
    // 0.25.
    uv[0] = (std::atan2(y, -x) + M_PI) / (2.0 * M_PI);
    // Latitude as a fraction: 0 at the pole z = -1, 0.5 on the equator, 1 at z = +1.
    uv[1] = (std::atan2(z, std::sqrt(x * x + y * y)) + M_PI / 2.0) / M_PI;
}

void Sphere_cls::AdjustVec2DOverBoundary(const double* ref, double* uv) {
    // Brings uv to the side of the seam where ref lies: with ref 0.95, a u of 0.05 becomes 1.05,
    // and the triangle does not stretch backwards over the whole image. Results may leave 0 to 1,
    // which suits a repeating texture.
    for (int k = 0; k < 2; ++k) {
        if (uv[k] - ref[k] > 0.5) uv[k] -= 1.0;
        if (uv[k] - ref[k] < -0.5) uv[k] += 1.0;
    }
}

void Sphere_cls::GetTriangleTexCoords(const double* a, const double* b, const double* c,
                                      double uv[3][2]) {
    ChangeCoordinate3Dto2D(a, uv[0]);
    ChangeCoordinate3Dto2D(b, uv[1]);
    // b is aligned to a first, because c is then aligned to the shifted b; that keeps all three on
    // one side of the seam.
    AdjustVec2DOverBoundary(uv[0], uv[1]);
    // Only the third corner can be a pole, where u has no meaning. The limits of 0.01 and 0.99
    // reach 1.8 degrees from it, while the nearest other vertex at level 3 is about 7.9 degrees
    // away.
    ChangeCoordinate3Dto2D(c, uv[2]);
    if (uv[2][1] > 0.99 || uv[2][1] < 0.01)
        uv[2][0] = (uv[0][0] + uv[1][0]) * 0.5;  // a pole: its u between the others
    else
        AdjustVec2DOverBoundary(uv[1], uv[2]);
}

void Sphere_cls::GetMesh(int level, std::vector<float>& vertices, std::vector<unsigned>& indices) const {
    // Cleared before the level is checked, so a level out of range gives an empty mesh and no
    // leftovers.
    vertices.clear();
    indices.clear();
    if (level < 0 || level >= kLevels) return;
    // Doubles as the lists take them, so that positions and normals round
    // to the same floats.
    std::vector<double> corners;
    const auto collect = [&](const double* x, const double* y, const double* z) {
        for (const double* v : {x, y, z}) corners.insert(corners.end(), v, v + 3);
    };
    for (const int* face : mAFace) Subdivide(mAVertex[face[0]], mAVertex[face[1]], mAVertex[face[2]], level, collect);
    // A vertex shared by several triangles is one entry: the midpoint of
    // an edge comes out the same from either side.
    std::map<std::vector<float>, unsigned> seen;
    // Level 0 brings 60 corners that merge into 12 vertices, level 1 brings 240 that merge into
    // 42. The indices keep the order of the corners and with it the winding.
    for (size_t i = 0; i < corners.size(); i += 3) {
        double normal[3] = {corners[i], corners[i + 1], corners[i + 2]};
        MyVector::Normalize(normal, 1.0);
        std::vector<float> key = {static_cast<float>(corners[i]), static_cast<float>(corners[i + 1]),
                                  static_cast<float>(corners[i + 2]), static_cast<float>(normal[0]),
                                  static_cast<float>(normal[1]), static_cast<float>(normal[2])};
        const auto found = seen.find(key);
        if (found != seen.end()) {
            indices.push_back(found->second);
            continue;
        }
        // Six floats make one vertex, so the size before the insertion gives the new index.
        const unsigned index = static_cast<unsigned>(vertices.size() / 6);
        vertices.insert(vertices.end(), key.begin(), key.end());
        // The key is moved away here, so its values have to be in vertices by now.
        seen.emplace(std::move(key), index);
        indices.push_back(index);
    }
}

bool Sphere_cls::BindMesh(int level, int& indexCount) {
    // On failure neither indexCount nor the bound buffers change.
    if (level < 0 || level >= kLevels) return false;
    unsigned* buffers = mAMeshBuffer[level];
    // glGenBuffers does not hand out the name 0, so 0 can stand for a level not built yet.
    if (buffers[0] == 0) {
        std::vector<float> vertices;
        std::vector<unsigned> indices;
        GetMesh(level, vertices, indices);
        GLuint names[2] = {0, 0};
        glGenBuffers(2, names);
        glBindBuffer(GL_ARRAY_BUFFER, names[0]);
        // glBufferData copies the data, so the local vectors may go out of scope afterwards.
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size() * sizeof(float)),
                     vertices.data(), GL_STATIC_DRAW);
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, names[1]);
        glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * sizeof(unsigned)),
                     indices.data(), GL_STATIC_DRAW);
        buffers[0] = names[0];
        buffers[1] = names[1];
        mAMeshIndexCount[level] = static_cast<int>(indices.size());
    }
    // Both buffers stay bound for the caller's draw call. A vertex is 24 bytes, position at 0 and
    // normal at 12, and the indices are unsigned ints.
    glBindBuffer(GL_ARRAY_BUFFER, buffers[0]);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, buffers[1]);
    indexCount = mAMeshIndexCount[level];
    return true;
}
