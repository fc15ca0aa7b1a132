// Frame time of the particle drawer's lit spheres (constant material) for
// 200 k and 1 M particles in a 1280 x 960 window's back buffer under the
// software renderer, of a constant and of a data radius at each quality,
// against a floor measured in the same run: the same tessellated unit
// sphere's triangles drawn for every particle by one instanced draw from
// buffers made beforehand, lit by one directional light as the GL's own
// lighting does. Each case is timed twice: as drawn now (instanced) and
// sphere by sphere from the display lists (old). vs_floor is the floor's
// frame time over the case's (1 = as fast as the floor). BM_TypedSpheres
// draws the same spheres as two types of their own attributes (quality 0,
// constant radius), in halves or taking turns, against the floor of
// quality 0.
//
// Needs an X display (run it under scripts/with-xvfb.sh).
#include <benchmark/benchmark.h>

#include <GL/gl.h>
#include <GL/glext.h>

#include <map>
#include <vector>

#include "render/clsColorCurve.h"
#include "render/clsGLAttribute.h"
#include "render/clsGLDrawData.h"
#include "render/clsSphereInstances.h"
#include "view/clsSphere.h"

#include "BenchDrawerScene.h"
#include "BenchGLContext.h"

namespace {

// Radii from 0.5 to 1 (data radius), spheres of about 2 pixels across.
struct Scene : BenchDrawerScene::Scene {
    explicit Scene(int n) : BenchDrawerScene::Scene(n) {
        for (int i = 0; i < n; ++i) slot.mpCBlock->mpRadius[i] = 0.5f + 0.5f * slot.mpCBlock->mpValue1[i];
        GLAttribute_cls& a = A0();
        a.mCDrawType.mValue = 2;
        a.mCRadiusFactorForConst.mValue = 0.004f;
        a.mCRadiusFactor.mValue = 0.004f;
    }
};

Scene& SceneOf(int n) { return BenchDrawerScene::SceneOf<Scene>(n); }

// The same spheres as two types with their own attributes (classified,
// drawn in one pass over the drawing order), the halves of the data in
// blocks of one type as simulation files store them.
struct TypedScene : Scene {
    explicit TypedScene(int n) : Scene(n) {
        for (int i = n / 2; i < n; ++i) slot.mpCBlock->mpType[i] = 1;
        option.mCClassify.mValue = 1;
        GLAttribute_cls& b = *attributes[1];
        b.mCDrawType.mValue = 2;
        b.mCRadiusFactorForConst.mValue = 0.004f;
        b.mCRadiusFactor.mValue = 0.004f;
        for (GLAttribute_cls* a : {attributes[0], attributes[1]}) a->mCRadiusType.mValue = 1;
    }
};

Sphere_cls& TheSphere() {
    static Sphere_cls sphere;
    GpCSphere = &sphere;
    sphere.InitializeIfNot();
    return sphere;
}

// The floor's program: per-vertex light of one directional light (the
// GL's own lighting of light 0 with an infinite viewer), the unit sphere
// moved to each instance's centre and radius.
GLuint FloorProgram() {
    static GLuint program = 0;
    if (program != 0) return program;
    const char* source =
        "#version 120\n"
        "attribute vec4 instance;\n"
        "void main() {\n"
        "    vec4 world = vec4(instance.xyz + instance.w * gl_Vertex.xyz, 1.0);\n"
        "    vec3 n = normalize(gl_NormalMatrix * gl_Normal);\n"
        "    vec3 l = normalize(gl_LightSource[0].position.xyz);\n"
        "    float d = max(dot(n, l), 0.0);\n"
        "    float s = d > 0.0 ? pow(max(dot(n, normalize(l + vec3(0.0, 0.0, 1.0))), 0.0), gl_FrontMaterial.shininess) : 0.0;\n"
        "    vec4 c = gl_FrontLightModelProduct.sceneColor + gl_FrontLightProduct[0].ambient +\n"
        "             d * gl_FrontLightProduct[0].diffuse + s * gl_FrontLightProduct[0].specular;\n"
        "    gl_FrontColor = vec4(clamp(c.rgb, 0.0, 1.0), gl_FrontMaterial.diffuse.a);\n"
        "    gl_Position = gl_ModelViewProjectionMatrix * world;\n"
        "}\n";
    const GLuint vertex = glCreateShader(GL_VERTEX_SHADER);
    glShaderSource(vertex, 1, &source, nullptr);
    glCompileShader(vertex);
    program = glCreateProgram();
    glAttachShader(program, vertex);
    glBindAttribLocation(program, 6, "instance");
    glLinkProgram(program);
    return program;
}

std::map<std::pair<int, int>, double> GFloorMs;  // (n, quality)

void BM_Floor(benchmark::State& state) {
    if (!BenchDrawerScene::Ready(state)) return;
    const int n = static_cast<int>(state.range(0));
    const int quality = static_cast<int>(state.range(1));
    Scene& s = SceneOf(n);
    std::vector<float> vertices;
    std::vector<unsigned> indices;
    TheSphere().GetMesh(quality + 1, vertices, indices);
    GLuint buffers[3];
    glGenBuffers(3, buffers);
    glBindBuffer(GL_ARRAY_BUFFER, buffers[0]);
    glBufferData(GL_ARRAY_BUFFER, vertices.size() * sizeof(float), vertices.data(), GL_STATIC_DRAW);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, buffers[1]);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, indices.size() * sizeof(unsigned), indices.data(), GL_STATIC_DRAW);
    std::vector<float> instances(4 * static_cast<size_t>(n));
    for (int i = 0; i < n; ++i) {
        for (int k = 0; k < 3; ++k) instances[4 * i + k] = s.slot.mpCBlock->mpXYZ[3 * i + k];
        instances[4 * i + 3] = 0.004f;
    }
    glBindBuffer(GL_ARRAY_BUFFER, buffers[2]);
    glBufferData(GL_ARRAY_BUFFER, instances.size() * sizeof(float), instances.data(), GL_STATIC_DRAW);
    const float white[4] = {0.8f, 0.8f, 0.8f, 1};
    const double ms = BenchGLContext::Frames(state, [&] {
        glEnable(GL_DEPTH_TEST);
        glMaterialfv(GL_FRONT_AND_BACK, GL_AMBIENT_AND_DIFFUSE, white);
        glMaterialf(GL_FRONT_AND_BACK, GL_SHININESS, 20.0f);
        glUseProgram(FloorProgram());
        glBindBuffer(GL_ARRAY_BUFFER, buffers[0]);
        glEnableClientState(GL_VERTEX_ARRAY);
        glEnableClientState(GL_NORMAL_ARRAY);
        glVertexPointer(3, GL_FLOAT, 6 * sizeof(float), nullptr);
        glNormalPointer(GL_FLOAT, 6 * sizeof(float), reinterpret_cast<const void*>(3 * sizeof(float)));
        glBindBuffer(GL_ARRAY_BUFFER, buffers[2]);
        glEnableVertexAttribArray(6);
        glVertexAttribDivisor(6, 1);
        glVertexAttribPointer(6, 4, GL_FLOAT, GL_FALSE, 0, nullptr);
        glDrawElementsInstanced(GL_TRIANGLES, static_cast<GLsizei>(indices.size()), GL_UNSIGNED_INT, nullptr, n);
        glVertexAttribDivisor(6, 0);
        glDisableVertexAttribArray(6);
        glDisableClientState(GL_NORMAL_ARRAY);
        glDisableClientState(GL_VERTEX_ARRAY);
        glBindBuffer(GL_ARRAY_BUFFER, 0);
        glUseProgram(0);
    });
    glDeleteBuffers(3, buffers);
    GFloorMs[{n, quality}] = ms;
}

// range: particles, quality, radius type (1 constant, 0 data), 1 old path.
void BM_Spheres(benchmark::State& state) {
    if (!BenchDrawerScene::Ready(state)) return;
    TheSphere();
    const int n = static_cast<int>(state.range(0));
    const int quality = static_cast<int>(state.range(1));
    Scene& s = SceneOf(n);
    GLAttribute_cls& a = s.A0();
    a.mCDrawQuality.mValue = static_cast<unsigned>(quality);
    a.mCRadiusType.mValue = static_cast<unsigned>(state.range(2));
    SphereInstances_cls::msbOff = state.range(3) != 0;
    GLDrawData_cls::DeleteSnapShot();
    const double ms = BenchGLContext::Frames(state, [&] { s.Draw(); });
    SphereInstances_cls::msbOff = false;
    const auto floor = GFloorMs.find({n, quality});
    if (floor != GFloorMs.end()) state.counters["vs_floor"] = floor->second / ms;
}

// The same with the two types taking turns: runs of one sphere each.
struct InterleavedScene : TypedScene {
    explicit InterleavedScene(int n) : TypedScene(n) {
        for (int i = 0; i < n; ++i) slot.mpCBlock->mpType[i] = static_cast<unsigned char>(i % 2);
    }
};

// range: particles, 1 types taking turns, 1 old path (quality 0, constant
// radius).
void BM_TypedSpheres(benchmark::State& state) {
    if (!BenchDrawerScene::Ready(state)) return;
    TheSphere();
    const int n = static_cast<int>(state.range(0));
    TypedScene& s = state.range(1) != 0 ? BenchDrawerScene::SceneOf<InterleavedScene>(n)
                                         : BenchDrawerScene::SceneOf<TypedScene>(n);
    SphereInstances_cls::msbOff = state.range(2) != 0;
    GLDrawData_cls::DeleteSnapShot();
    const double ms = BenchGLContext::Frames(state, [&] { s.Draw(); });
    SphereInstances_cls::msbOff = false;
    const auto floor = GFloorMs.find({n, 0});
    if (floor != GFloorMs.end()) state.counters["vs_floor"] = floor->second / ms;
}

void Cases(benchmark::internal::Benchmark* b, bool floor) {
    for (int n : {200000, 1000000})
        for (int q : {0, 1, 2}) {
            if (floor) {
                b->Args({n, q});
                continue;
            }
            for (int radius : {1, 0})
                for (int old : {0, 1}) b->Args({n, q, radius, old});
        }
}

BENCHMARK(BM_Floor)->Apply([](benchmark::internal::Benchmark* b) { Cases(b, true); })
    ->Unit(benchmark::kMillisecond)->Iterations(2);
BENCHMARK(BM_Spheres)->Apply([](benchmark::internal::Benchmark* b) { Cases(b, false); })
    ->ArgNames({"n", "quality", "const_radius", "old"})
    ->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_TypedSpheres)->ArgsProduct({{200000, 1000000}, {0, 1}, {0, 1}})->ArgNames({"n", "turns", "old"})
    ->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
