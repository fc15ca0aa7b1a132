// clsGLDrawDataSequential.cpp -- the particle drawer's mixed path: every
// particle with its own type's attribute, in one pass over the drawing
// order, and the shadow volumes of that path.
#include <GL/gl.h>
#include <GL/glext.h>
#include <GL/glx.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <map>

#include "app/clsFrameMain.h"
#include "data/clsHugeArray.h"
#include "data/clsSnapData.h"
#include "filter/clsFilterCtrl.h"
#include "render/clsColorCurve.h"
#include "render/clsDrawOption.h"
#include "render/clsGLAttribute.h"
#include "render/clsGLDrawData.h"
#include "render/clsShadowVolume.h"
#include "render/clsSphereInstances.h"
#include "render/glsl.h"
#include "view/clsSphere.h"

namespace {

// What the pass needs of one particle type.
struct TypeTable_str {
    GLAttribute_cls* mpCAttribute = nullptr;
    bool mbConstColor = true;
    bool mbConstMaterial = true;
    unsigned mAlphaType = 0;
    float mAlphaDependBase = 1.0f;
    float mAlphaMax = 1.0f;
    float mAlphaFactro = 1.0f;
    unsigned mDrawQuality = 0;
    unsigned mBlendType = 0;
    int mDrawType = 0;
    int mRadiusType = 0;
    float mSizeFactor = 1.0f;
    float* mpValues = nullptr;  // the quantity of the Ambient curve
};

int TypeOf(const unsigned char* types, int p) {
    const int t = types != nullptr ? types[p] : 0;
    return t > 3 ? 0 : t;
}

// Spheres of one type in a row of the drawing order (of one material and
// weight, or each of its own material without a lighting program) are
// drawn by instanced draws when there are at least this many; shorter runs
// cost less sphere by sphere.
constexpr int kMinSphereRun = 16;

// Points of the order in a row that are drawn straight from the snapshot's
// arrays when there are at least this many (shorter runs are gathered).
constexpr int kMinPointSpan = 256;

// The ambient, diffuse and specular RGBA of a sphere at value, alpha by the
// type's rule, into out (12 floats).
void SphereMaterial(const TypeTable_str& tt, float value, float size, float weight, float A, float* out) {
    for (int k = 0; k < 3; ++k) {
        float* c = out + 4 * k;
        c[0] = c[1] = c[2] = 0.0f;
        c[3] = 1.0f;
        if (ColorCurve_cls* curve = tt.mpCAttribute->mpCMaterial[k]) curve->GetColor4fScaled(c, value);
        float alpha;
        if (tt.mAlphaType == 1)
            alpha = std::min(c[3] * tt.mAlphaDependBase * tt.mAlphaDependBase / (size * size), tt.mAlphaMax) *
                    weight * A;
        else
            alpha = c[3] * tt.mAlphaFactro * weight * A;
        c[3] = std::min(alpha, 1.0f);
    }
}

// The vertex program that gives each point the point size of its type
// (the type as a vertex attribute, the four sizes as a uniform), with the
// rest of the fixed-function vertex stage of unlit points: colour (black
// with its alpha where kLit is 0, as SetUnlit makes it in a further
// light's pass), clip and fog coordinates, position. One per GL context; 0
// where the GL cannot build it (then each draw call is of one point size).
constexpr GLuint kPointTypeLocation = 1;
GLuint PointSizeProgram(GLint& sizesLocation, GLint& litLocation) {
    struct Made {
        GLuint program;
        GLint sizes;
        GLint lit;
    };
    // Per context (the views' contexts share their programs, but a name
    // is looked up in the current one); a name the GL no longer knows (a
    // context made again where an old one was) is made again.
    static std::map<GLXContext, Made> sMade;
    const GLXContext context = glXGetCurrentContext();
    const auto found = sMade.find(context);
    if (found != sMade.end() && (found->second.program == 0 || glIsProgram(found->second.program))) {
        sizesLocation = found->second.sizes;
        litLocation = found->second.lit;
        return found->second.program;
    }
    Made made{0, -1, -1};
    const GLuint vertex = glCreateShader(GL_VERTEX_SHADER);
    const GLchar* text =
        "#version 120\n"
        "attribute float kPointType;\n"
        "uniform float kPointSizes[4];\n"
        "uniform float kLit;\n"
        "void main() {\n"
        "    int t = int(kPointType);\n"
        "    gl_PointSize = kPointSizes[t > 3 ? 0 : t];\n"
        "    vec4 eye = gl_ModelViewMatrix * gl_Vertex;\n"
        "    gl_FrontColor = vec4(kLit * gl_Color.rgb, gl_Color.a);\n"
        "    gl_ClipVertex = eye;\n"
        "    gl_FogFragCoord = abs(eye.z);\n"
        "    gl_Position = ftransform();\n"
        "}\n";
    glShaderSource(vertex, 1, &text, nullptr);
    glCompileShader(vertex);
    GLint ok = GL_FALSE;
    glGetShaderiv(vertex, GL_COMPILE_STATUS, &ok);
    if (ok == GL_TRUE) {
        const GLuint program = glCreateProgram();
        glAttachShader(program, vertex);
        glBindAttribLocation(program, kPointTypeLocation, "kPointType");
        glLinkProgram(program);
        glGetProgramiv(program, GL_LINK_STATUS, &ok);
        if (ok == GL_TRUE) {
            made = {program, glGetUniformLocation(program, "kPointSizes"),
                    glGetUniformLocation(program, "kLit")};
        } else {
            printProgramInfoLog(program);
            glDeleteProgram(program);
        }
    } else {
        printShaderInfoLog(vertex);
    }
    glDeleteShader(vertex);  // lives on while attached
    sMade[context] = made;
    sizesLocation = made.sizes;
    litLocation = made.lit;
    return made.program;
}

// Draws count points from xyz (three floats each) under the state set now:
// in their own colours (rgba, four floats each) or all in color, all of
// size, or (size below 0) each of the size of its type (types, one byte
// each) through the point-size program. Opaque points under the usual
// blend function are drawn without blending (the same pixels: the source
// replaces the destination when its alpha is 1).
void DrawPointArrays(const float* xyz, const float* rgba, const float* color, const unsigned char* types,
                     int count, float size, const float* sizes, bool opaque, bool usualBlend) {
    if (count <= 0) return;
    const bool unblended = opaque && usualBlend && glIsEnabled(GL_BLEND);
    if (unblended) glDisable(GL_BLEND);
    glPushClientAttrib(GL_CLIENT_VERTEX_ARRAY_BIT);
    glEnableClientState(GL_VERTEX_ARRAY);
    glVertexPointer(3, GL_FLOAT, 0, xyz);
    if (rgba == nullptr) {
        glColor4fv(color);
    } else {
        glEnableClientState(GL_COLOR_ARRAY);
        glColorPointer(4, GL_FLOAT, 0, rgba);
    }
    GLint sizesLocation = -1, litLocation = -1;
    const GLuint program = size < 0.0f ? PointSizeProgram(sizesLocation, litLocation) : 0;
    GLint current = 0;
    if (program != 0) {
        glGetIntegerv(GL_CURRENT_PROGRAM, &current);
        glUseProgram(program);
        glUniform1fv(sizesLocation, 4, sizes);
        // In a further light's pass points add nothing (see SetUnlit).
        glUniform1f(litLocation, GLDrawData_cls::msbOneLightPass ? 0.0f : 1.0f);
        glEnable(GL_PROGRAM_POINT_SIZE);
        glEnableVertexAttribArray(kPointTypeLocation);
        glVertexAttribPointer(kPointTypeLocation, 1, GL_UNSIGNED_BYTE, GL_FALSE, 0, types);
    } else {
        glPointSize(size);
    }
    glDrawArrays(GL_POINTS, 0, count);
    if (program != 0) {
        glDisableVertexAttribArray(kPointTypeLocation);
        glDisable(GL_PROGRAM_POINT_SIZE);
        glUseProgram(static_cast<GLuint>(current));
    }
    glPopClientAttrib();
    if (unblended) glEnable(GL_BLEND);
}

// Points gathered for one draw call: positions, colours and types of up to
// kPointBatch points drawn with one blend function. A run of one colour is
// drawn without a colour array, a run of one point size without the
// point-size program.
class PointRun_cls {
public:
    bool Reserve() {
        return mCXYZ.Resize(3 * static_cast<size_t>(GLDrawData_cls::kPointBatch)) &&
               mCColor.Resize(4 * static_cast<size_t>(GLDrawData_cls::kPointBatch)) &&
               mCType.Resize(static_cast<size_t>(GLDrawData_cls::kPointBatch));
    }
    // The point sizes of the four types for the frame.
    void SetSizes(const float* sizes) { std::copy(sizes, sizes + 4, mSizes); }
    const float* Sizes() const { return mSizes; }
    // Whether the program that sizes each point by its type can be had.
    static bool MixedSizesDrawable() {
        GLint sizes = -1, lit = -1;
        return PointSizeProgram(sizes, lit) != 0;
    }
    // The blend type (0 the usual, 1 additive) of the points added from now on.
    void SetBlendType(unsigned type) { mbUsualBlend = type == 0; }
    bool UsualBlend() const { return mbUsualBlend; }
    // Adds a point of type (0 to 3); true when the batch is full (to be drawn).
    bool Add(const float* at, const float* rgba, int type) {
        float* xyz = mCXYZ.Get() + 3 * static_cast<size_t>(mCount);
        xyz[0] = at[0], xyz[1] = at[1], xyz[2] = at[2];
        mCType.Get()[mCount] = static_cast<unsigned char>(type);
        if (mCount == 0) {
            std::copy(rgba, rgba + 4, mFirstColor);
            mbOneColor = true;
            mbOpaque = rgba[3] >= 1.0f;
            mFirstSize = mSizes[type];
            mbOneSize = true;
        } else if (mbOneColor && !std::equal(rgba, rgba + 4, mFirstColor)) {
            // The colours so far were all the first one.
            float* c = mCColor.Get();
            for (int k = 0; k < mCount; ++k) std::copy(mFirstColor, mFirstColor + 4, c + 4 * static_cast<size_t>(k));
            mbOneColor = false;
        }
        if (!mbOneColor) {
            float* c = mCColor.Get() + 4 * static_cast<size_t>(mCount);
            c[0] = rgba[0], c[1] = rgba[1], c[2] = rgba[2], c[3] = rgba[3];
        }
        mbOpaque = mbOpaque && rgba[3] >= 1.0f;
        mbOneSize = mbOneSize && mSizes[type] == mFirstSize;
        return ++mCount == GLDrawData_cls::kPointBatch;
    }
    int Count() const { return mCount; }
    // Draws the gathered points with the state set now; returns their number.
    int Draw() {
        const int count = mCount;
        DrawPointArrays(mCXYZ.Get(), mbOneColor ? nullptr : mCColor.Get(), mFirstColor, mCType.Get(), count,
                        mbOneSize ? mFirstSize : -1.0f, mSizes, mbOpaque, mbUsualBlend);
        mCount = 0;
        return count;
    }

private:
    HugeBuffer_cls<float> mCXYZ;
    HugeBuffer_cls<float> mCColor;
    HugeBuffer_cls<unsigned char> mCType;
    float mSizes[4] = {1, 1, 1, 1};
    float mFirstColor[4] = {1, 1, 1, 1};
    float mFirstSize = 1.0f;
    int mCount = 0;
    bool mbOneColor = true;
    bool mbOneSize = true;
    bool mbOpaque = false;
    bool mbUsualBlend = true;
};
PointRun_cls GCPointRun;

// Whether the points of the frame may be drawn type by type: no sort, no
// type drawn otherwise than as points, and either every point type blended
// additively (depth not written, sums in any order) or every point type
// AlphaBlend with one constant colour, opaque after every factor and
// without weights (each covered pixel takes that colour whatever the
// order). Only worth it when the point types differ in point size or blend
// type (otherwise the points of the order are one run already).
bool PointsOrderFree(const TypeTable_str* table, int sortOrder, bool booleanWeights, float A,
                     const unsigned char* types, const float* rgba, const ArrayAndIndex_cls* order, int n) {
    if (sortOrder != 0) return false;
    int pointTypes = 0;
    bool additive = true, alphaBlend = true, sameState = true;
    int first = -1;
    for (int t = 0; t < 4; ++t) {
        const TypeTable_str& tt = table[t];
        if (tt.mDrawType == 1 || tt.mDrawType == 2) return false;
        if (tt.mDrawType != 0) continue;
        ++pointTypes;
        additive = additive && tt.mBlendType == 1;
        alphaBlend = alphaBlend && tt.mBlendType == 0 && tt.mbConstColor;
        if (first < 0)
            first = t;
        else if (tt.mBlendType != table[first].mBlendType ||
                 tt.mpCAttribute->mCPointSize.mValue != table[first].mpCAttribute->mCPointSize.mValue)
            sameState = false;
    }
    if (pointTypes < 2 || sameState) return false;
    if (additive) return true;
    if (!alphaBlend || booleanWeights) return false;
    // One opaque colour: that of the first particle of each point type met
    // (a type of constant colour has one colour in the snapshot).
    bool seen[4] = {false, false, false, false};
    int left = 4;
    for (int t = 0; t < 4; ++t)
        if (table[t].mDrawType != 0) seen[t] = true, --left;
    const float* reference = nullptr;
    for (int i = 0; i < n && left > 0; ++i) {
        const int p = order[i].mIndex;
        const int t = TypeOf(types, p);
        if (seen[t]) continue;
        seen[t] = true;
        --left;
        const float* c = rgba + 4 * static_cast<size_t>(p);
        if (c[3] * order[i].mWeight * A < 1.0f) return false;
        if (reference == nullptr)
            reference = c;
        else if (c[0] != reference[0] || c[1] != reference[1] || c[2] != reference[2])
            return false;
    }
    return true;
}

void SetSphereMaterial(const TypeTable_str& tt, float value, float size, float weight, float A) {
    static const GLenum kWhich[3] = {GL_AMBIENT, GL_DIFFUSE, GL_SPECULAR};
    float c[12];
    SphereMaterial(tt, value, size, weight, A, c);
    for (int k = 0; k < 3; ++k) glMaterialfv(GL_FRONT_AND_BACK, kWhich[k], c + 4 * k);
    glMaterialf(GL_FRONT_AND_BACK, GL_SHININESS, 20.0f);
}

}  // namespace

void GLDrawData_cls::GetVertexArrayLookAtCamera(const float* p, float* corners) const {
    const float d[3] = {p[0] - mCameraPos[0], p[1] - mCameraPos[1], p[2] - mCameraPos[2]};
    const float d2 = d[0] * d[0] + d[1] * d[1] + d[2] * d[2];
    if (!(d2 > 0.0f)) {  // at the camera: no direction to face
        std::copy(msVertexArrayOrg, msVertexArrayOrg + 12, corners);
        return;
    }
    float u[3] = {1, 0, 0};
    if (d[1] == 0.0f && d[2] == 0.0f) u[0] = 0, u[1] = 1;
    const float ud = (u[0] * d[0] + u[1] * d[1] + u[2] * d[2]) / d2;
    for (int k = 0; k < 3; ++k) u[k] -= d[k] * ud;
    const float ul = std::sqrt(u[0] * u[0] + u[1] * u[1] + u[2] * u[2]);
    for (float& c : u) c /= ul;
    const float dl = std::sqrt(d2);
    const float v[3] = {-(d[1] * u[2] - d[2] * u[1]) / dl, -(d[2] * u[0] - d[0] * u[2]) / dl,
                        -(d[0] * u[1] - d[1] * u[0]) / dl};
    for (int k = 0; k < 3; ++k) {
        corners[k] = -u[k] - v[k];
        corners[3 + k] = u[k] - v[k];
        corners[6 + k] = u[k] + v[k];
        corners[9 + k] = v[k] - u[k];
    }
}

void GLDrawData_cls::GLDrawSequential(int pass, SnapData_cls* snapshot, GLAttribute_cls** attributes) {
    wxStopWatch local;
    for (int k = 0; k < 4; ++k)
        for (ColorCurve_cls* curve : attributes[k]->mpCMaterial)
            if (curve != nullptr) curve->PreCalcScaleFactor();
    float viewCorners[12];
    GLDrawBillboard_cls::GetViewPlaneCorners(viewCorners);
    const int step = DownSizingOf(attributes[0]);
    const float A = GetSteppingAlphaFactor(step);
    const int n = ZSort(pass, snapshot, attributes[0]);
    const ArrayAndIndex_cls* order = GLDrawBillboard_cls::mspIndexAndZ;

    const float R = GetSteppingRadiusFactor(step);
    const bool booleanColours =
        mspCFilterCtrlBooleanLink != nullptr && mspCFilterCtrlBooleanLink->IsBooleanChangeConstantColor();
    TypeTable_str table[4];
    int drawTypes[4], radiusTypes[4];
    float sizeFactors[4];
    for (int t = 0; t < 4; ++t) {
        GLAttribute_cls* a = attributes[t];
        TypeTable_str& tt = table[t];
        tt.mpCAttribute = a;
        tt.mbConstColor = a->mpCClrCurve == nullptr || !a->mpCClrCurve->mCUseColorCurve.mValue;
        tt.mbConstMaterial = !booleanColours;
        for (ColorCurve_cls* curve : a->mpCMaterial)
            if (curve != nullptr && curve->mCUseColorCurve.mValue) tt.mbConstMaterial = false;
        tt.mAlphaType = a->mCAlphaType.mValue;
        tt.mAlphaDependBase = a->mCAlphaDependBase.mValue;
        tt.mAlphaMax = a->mCAlphaMax.mValue;
        tt.mAlphaFactro = a->mCAlphaFactro.mValue;
        tt.mDrawQuality = a->mCDrawQuality.mValue;
        tt.mBlendType = a->mCBlendType.mValue;
        tt.mDrawType = static_cast<int>(a->mCDrawType.mValue);
        tt.mRadiusType = static_cast<int>(a->mCRadiusType.mValue);
        tt.mSizeFactor = a->GetRadiusFactor() * R;
        tt.mpValues = snapshot->mpValue1;
        snapshot->SetPValue1(&tt.mpValues, a, 1);
        drawTypes[t] = tt.mDrawType;
        radiusTypes[t] = tt.mRadiusType;
        sizeFactors[t] = tt.mSizeFactor;
    }

    float (*positions)[3] = reinterpret_cast<float(*)[3]>(snapshot->mpXYZ);
    const float* radii = snapshot->mpRadius;
    const float* rgba = snapshot->mpColor;
    const unsigned char* types = snapshot->mpType;

    glPushAttrib(GL_ENABLE_BIT | GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_POINT_BIT | GL_CURRENT_BIT |
                 GL_LIGHTING_BIT | GL_TEXTURE_BIT);
    glEnable(GL_BLEND);
    glBindTexture(GL_TEXTURE_2D, attributes[0]->mTexBillboard);
    glEnable(GL_DEPTH_TEST);
    glDepthMask(GL_FALSE);
    SetUnlit();

    if (mbShadowVolumePass) {
        const float light[3] = {static_cast<float>(mLightPos[0]), static_cast<float>(mLightPos[1]),
                                static_cast<float>(mLightPos[2])};
        mpCShadowVolume->CheckShadowSequential(n, drawTypes, radiusTypes, sizeFactors, types, positions, radii,
                                               mCameraPos, light, mLightAzimuth, mLightElevation);
        GLDrawShadowVolumeSequential(snapshot, n, drawTypes, radiusTypes, sizeFactors, types, positions, radii);
        glPopAttrib();
        return;
    }

    const bool pointsReady = n <= 0 || GCPointRun.Reserve();
    float pointSizes[4];
    bool severalSizes = false;
    for (int t = 0; t < 4; ++t) {
        pointSizes[t] = static_cast<float>(attributes[t]->mCPointSize.mValue);
        for (int u = 0; u < t; ++u)
            severalSizes = severalSizes ||
                           (table[t].mDrawType == 0 && table[u].mDrawType == 0 && pointSizes[t] != pointSizes[u]);
    }
    GCPointRun.SetSizes(pointSizes);
    if (pointsReady && msbBatchOrderFree &&
        PointsOrderFree(table, static_cast<int>(attributes[0]->mpCDrawOption != nullptr
                                                    ? attributes[0]->mpCDrawOption->mCSortOrder.mValue
                                                    : 0),
                        booleanColours, A, types, rgba, order, n)) {
        GLDrawPointsByType(n, table, A, snapshot, local);
        glEnable(GL_DEPTH_TEST);
        glDisable(GL_TEXTURE_2D);
        glDisable(GL_BLEND);
        glPopAttrib();
        return;
    }

    glEnable(GL_TEXTURE_2D);
    const int interval = n > 2000000 ? n / 20 : 100000;
    long lastProgress = 0;
    int prevType = -1, prevDraw = -1, prevBlend = -1;
    int singlyUntil = 0;  // the end of a run of spheres drawn one by one
    float prevWeight = 0.0f;
    float lastAlpha = 0.0f;  // of the colour last set for a billboard
    // True when the draw is to stop at entry i.
    const auto progressStops = [&](int i) {
        if (i % interval != 0 || local.Time() - lastProgress <= 200) return false;
        lastProgress = local.Time();
        return ProgressPoint(i, n);
    };
    // The points gathered since the last draw call, of one blend type (and
    // one point size unless the point-size program sizes each point by its
    // type); an abort is asked for once per kPointBatch points.
    const bool mixedSizes = msbPointsInBatches && severalSizes && PointRun_cls::MixedSizesDrawable();
    float runSize = -1.0f;
    int pointsSincePoll = 0;
    float pointColor[4] = {1, 1, 1, 1};
    const auto drawPoints = [&]() {
        pointsSincePoll += GCPointRun.Draw();
        if (pointsSincePoll < kPointBatch) return false;
        pointsSincePoll = 0;
        return TakeAbort();
    };
    // Runs of points whose entries follow the snapshot's own order, each
    // point in the snapshot's colour (the colour the pass gives it, the
    // weight and the downsizing factor changing nothing), are drawn
    // straight from the snapshot's arrays; noSpanUntil ends the entries
    // found not to start such a run.
    int noSpanUntil = 0;
    struct Span {
        int end;
        bool oneColor, oneSize, opaque;
        int lastType;
        float lastWeight;
    };
    // The run of such points from entry i on (whose colour the pass has set
    // in pointColor), with the pass's colour rule.
    const auto spanFrom = [&](int i) {
        const int p = order[i].mIndex;
        const float* first = rgba + 4 * static_cast<size_t>(p);
        Span span{i, true, true, true, -1, 0.0f};
        if (!std::equal(pointColor, pointColor + 4, first)) return span;
        const unsigned blend = table[TypeOf(types, p)].mBlendType;
        const float size = pointSizes[TypeOf(types, p)];
        const float* shared = first;  // the colour a run of one constant colour shares
        for (int k = i; k < n; ++k) {
            const ArrayAndIndex_cls& e = order[k];
            if (e.mIndex != p + (k - i)) break;
            const int t = TypeOf(types, e.mIndex);
            const TypeTable_str& tt = table[t];
            if (tt.mDrawType != 0 || tt.mBlendType != blend) break;
            const bool sameSize = pointSizes[t] == size;
            if (!sameSize && !mixedSizes) break;
            const float* c = rgba + 4 * static_cast<size_t>(e.mIndex);
            if (k == i) {
                // Its colour is the snapshot's (above).
            } else if (t == span.lastType && e.mWeight == span.lastWeight && tt.mbConstColor) {
                if (!std::equal(c, c + 4, shared)) break;
            } else if (c[3] * e.mWeight * A != c[3]) {
                break;
            }
            shared = c;
            span.oneColor = span.oneColor && std::equal(c, c + 4, first);
            span.oneSize = span.oneSize && sameSize;
            span.opaque = span.opaque && c[3] >= 1.0f;
            span.lastType = t;
            span.lastWeight = e.mWeight;
            span.end = k + 1;
        }
        return span;
    };
    for (int i = 0; i < n; ++i) {
        const ArrayAndIndex_cls& e = order[i];
        const int p = e.mIndex;
        const float w = e.mWeight;
        const int t = TypeOf(types, p);
        const TypeTable_str& tt = table[t];
        GLAttribute_cls* a = tt.mpCAttribute;

        if (progressStops(i)) break;
        if (tt.mDrawType < 0 || tt.mDrawType > 2) {
            // Nothing drawn ("Both", "Hide"): no state changes (the next
            // entry continues from the last drawn one), and the abort asked
            // for with the points.
            if (++pointsSincePoll >= kPointBatch) {
                pointsSincePoll = 0;
                if (TakeAbort()) break;
            }
            continue;
        }
        // Gathered points are drawn before any other state or draw.
        if (GCPointRun.Count() > 0 &&
            (tt.mDrawType != 0 || static_cast<int>(tt.mBlendType) != prevBlend ||
             (!mixedSizes && static_cast<float>(a->mCPointSize.mValue) != runSize)) &&
            drawPoints())
            break;
        if (static_cast<int>(tt.mBlendType) != prevBlend) {
            GLDrawBillboard_cls::SetBlendFunc(tt.mBlendType);
            GCPointRun.SetBlendType(tt.mBlendType);
        }
        // A colour is shared with the previous particle only within a run of
        // one type of constant colour and one weight.
        const bool sameRun = t == prevType && w == prevWeight;
        bool poll = true;
        const float* at = positions[p];
        if (prevDraw == 2 && tt.mDrawType != 2) glDepthMask(GL_FALSE);

        if (tt.mDrawType == 0) {
            if (!pointsReady) break;
            if (!(sameRun && tt.mbConstColor)) {
                if (t != prevType && prevDraw != 0) {
                    a->EndShader();
                    SetUnlit();
                    glDisable(GL_TEXTURE_2D);
                }
                const float* c = rgba + 4 * static_cast<size_t>(p);
                pointColor[0] = c[0], pointColor[1] = c[1], pointColor[2] = c[2];
                pointColor[3] = c[3] * w * A;
            }
            if (msbPointsInBatches && i >= noSpanUntil) {
                const Span span = spanFrom(i);
                if (span.end - i >= kMinPointSpan) {
                    if (GCPointRun.Count() > 0 && drawPoints()) break;
                    bool stop = false;
                    int passed = i;  // the last entry drawn (or asked for progress)
                    for (int k = i; k < span.end && !stop; k += kPointBatch) {
                        const int count = std::min(kPointBatch, span.end - k);
                        const int q = p + (k - i);
                        DrawPointArrays(positions[q], span.oneColor ? nullptr : rgba + 4 * static_cast<size_t>(q),
                                        pointColor, types != nullptr ? types + q : nullptr, count,
                                        span.oneSize ? pointSizes[t] : -1.0f, pointSizes, span.opaque,
                                        GCPointRun.UsualBlend());
                        // The progress point of the entries drawn.
                        const int reached = k + count - 1;
                        const int mark = reached - reached % interval;
                        stop = mark > passed && progressStops(mark);
                        passed = reached;
                        pointsSincePoll += count;
                        if (!stop && pointsSincePoll >= kPointBatch) {
                            pointsSincePoll = 0;
                            stop = TakeAbort();
                        }
                    }
                    const float* last = rgba + 4 * static_cast<size_t>(p + (span.end - 1 - i));
                    std::copy(last, last + 4, pointColor);
                    runSize = -1.0f;
                    i = span.end - 1;
                    prevType = span.lastType;
                    prevDraw = 0;
                    prevBlend = static_cast<int>(tt.mBlendType);
                    prevWeight = span.lastWeight;
                    if (stop) break;
                    continue;
                }
                noSpanUntil = span.end;
            }
            if (GCPointRun.Count() == 0) runSize = static_cast<float>(a->mCPointSize.mValue);
            if (GCPointRun.Add(at, pointColor, t) && drawPoints()) {
                prevType = t;
                prevDraw = 0;
                break;
            }
            poll = false;
        } else if (tt.mDrawType == 1 || tt.mDrawType == 2) {
            const float size = tt.mSizeFactor * (tt.mRadiusType == 1 ? 1.0f : radii[p]);
            if (tt.mDrawType == 1) {
                if (!(sameRun && tt.mbConstColor && tt.mAlphaType == 0)) {
                    if (t != prevType) {
                        glEnable(GL_TEXTURE_2D);
                        SetUnlit();
                        a->EndShader();
                    }
                    const float* c = rgba + 4 * static_cast<size_t>(p);
                    float alpha = c[3];
                    if (tt.mAlphaType == 1) alpha = std::min(alpha / (size * size), tt.mAlphaMax);
                    lastAlpha = alpha * w * A;
                    glColor4f(c[0], c[1], c[2], lastAlpha);
                }
                if (lastAlpha < GLDrawBillboard_cls::kMinAlpha) {
                    poll = false;
                } else {
                    float corners[12];
                    if (tt.mDrawQuality != 0)
                        GetVertexArrayLookAtCamera(at, corners);
                    else
                        std::copy(viewCorners, viewCorners + 12, corners);
                    for (float& c : corners) c *= size;
                    GLDrawBillboard_cls::GLDrawBillboardSequential(at, corners, 1, prevDraw);
                }
            } else {
                if (prevDraw != 2) glDisable(GL_COLOR_MATERIAL);  // left on by SetUnlit
                if (!(sameRun && tt.mbConstMaterial && tt.mAlphaType == 0)) {
                    SetSphereMaterial(tt, tt.mpValues != nullptr ? tt.mpValues[p] : 0.0f, size, w, A);
                    a->BeginShader(mLightNumber);
                }
                if (prevDraw != 2) {
                    glDisable(GL_TEXTURE_2D);
                    glEnable(GL_LIGHTING);
                    glEnable(GL_NORMALIZE);
                    glEnable(GL_DEPTH_TEST);
                    glDepthMask(GL_TRUE);  // spheres write depth, the rest does not
                }
                const int level = std::clamp(static_cast<int>(tt.mDrawQuality) + 1, 0, 3);
                // The run of spheres of this type from here on: of one
                // material (and weight), or each of its own; a run that
                // cannot be gathered is drawn sphere by sphere to its end.
                const bool oneMaterial = tt.mbConstMaterial && tt.mAlphaType == 0;
                int end = i + 1;
                if (i >= singlyUntil)
                    while (end < n && TypeOf(types, order[end].mIndex) == t &&
                           (!oneMaterial || order[end].mWeight == w))
                        ++end;
                const auto material = [&](int k, float* out) {
                    const ArrayAndIndex_cls& entry = order[i + k];
                    const int q = entry.mIndex;
                    SphereMaterial(tt, tt.mpValues != nullptr ? tt.mpValues[q] : 0.0f,
                                   tt.mSizeFactor * (tt.mRadiusType == 1 ? 1.0f : radii[q]), entry.mWeight, A, out);
                };
                bool stop = false;
                int passed = i;  // entries drawn so far
                const auto between = [&](int drawn) {
                    // The progress point of the last entry of the interval passed.
                    const int reached = i + drawn;
                    const int mark = reached - reached % interval;
                    stop = (mark > passed && progressStops(mark)) || TakeAbort();
                    passed = reached;
                    return stop;
                };
                if (end - i >= kMinSphereRun &&
                    SphereInstances_cls::Draw(level, end - i, order + i, positions, 1.0f,
                                              tt.mRadiusType == 1 ? nullptr : radii, tt.mSizeFactor,
                                              kSphereBatch, between,
                                              oneMaterial ? std::function<void(int, float*)>() : material)) {
                    i = end - 1;
                    prevType = t;
                    prevDraw = 2;
                    prevBlend = static_cast<int>(tt.mBlendType);
                    prevWeight = w;
                    if (stop) break;
                    continue;
                }
                if (i >= singlyUntil) singlyUntil = end;
                glPushMatrix();
                glTranslatef(at[0], at[1], at[2]);
                glScalef(size, size, size);
                if (GpCSphere != nullptr) GpCSphere->Draw(level);
                glPopMatrix();
            }
        }
        prevType = t;
        prevDraw = tt.mDrawType;
        prevBlend = static_cast<int>(tt.mBlendType);
        prevWeight = w;
        if (poll && TakeAbort()) break;
    }
    GCPointRun.Draw();
    // The lighting program of a last sphere type ends with the pass.
    if (prevDraw == 2) attributes[prevType]->EndShader();
    glEnable(GL_DEPTH_TEST);
    glDisable(GL_TEXTURE_2D);
    glDisable(GL_BLEND);
    glPopAttrib();
}

void GLDrawData_cls::GLDrawShadowVolumeSequential(SnapData_cls*, int n, const int* drawTypes,
                                                  const int* radiusTypes, const float* sizeFactors,
                                                  const unsigned char* types, float (*positions)[3],
                                                  const float* radii) {
    glDisable(GL_TEXTURE_2D);
    glDisable(GL_BLEND);
    const int interval = n > 2000000 ? n / 20 : 100000;
    const ArrayAndIndex_cls* order = GLDrawBillboard_cls::mspIndexAndZ;
    for (int i = 0; i < n; ++i) {
        if (i > 0 && i % interval == 0 && ProgressPoint(i, n)) break;
        const int p = order[i].mIndex;
        const int t = TypeOf(types, p);
        if (drawTypes[t] != 2) continue;
        const float r = sizeFactors[t] * (radiusTypes[t] == 1 ? 1.0f : radii[p]);
        mpCShadowVolume->DrawCylinder(positions[p], r, p, i);
    }
    glEnable(GL_DEPTH_TEST);
    mpCShadowVolume->ReleaseFlags();
}

void GLDrawData_cls::GLDrawPointsByType(int n, const void* tables, float A, SnapData_cls* snapshot,
                                        wxStopWatch& local) {
    const TypeTable_str* table = static_cast<const TypeTable_str*>(tables);
    const ArrayAndIndex_cls* order = GLDrawBillboard_cls::mspIndexAndZ;
    float (*positions)[3] = reinterpret_cast<float(*)[3]>(snapshot->mpXYZ);
    const float* rgba = snapshot->mpColor;
    const unsigned char* types = snapshot->mpType;
    glDisable(GL_TEXTURE_2D);
    SetUnlit();
    for (int t = 0; t < 4; ++t) table[t].mpCAttribute->EndShader();
    long lastProgress = 0;
    int drawn = 0;
    // After each batch: the abort, and the progress at most every 200 ms.
    const auto drawStops = [&]() {
        drawn += GCPointRun.Draw();
        if (TakeAbort()) return true;
        if (local.Time() - lastProgress <= 200 || drawn >= n) return false;
        lastProgress = local.Time();
        return ProgressPoint(drawn, n);
    };
    for (int t = 0; t < 4; ++t) {
        const TypeTable_str& tt = table[t];
        if (tt.mDrawType != 0) continue;
        GLDrawBillboard_cls::SetBlendFunc(tt.mBlendType);
        GCPointRun.SetBlendType(tt.mBlendType);
        // The colour rule of the ordered pass within the type's own points:
        // a constant colour is shared while the weight stays the same.
        float color[4] = {1, 1, 1, 1};
        float prevWeight = -1.0f;
        for (int i = 0; i < n; ++i) {
            const ArrayAndIndex_cls& e = order[i];
            const int p = e.mIndex;
            if (TypeOf(types, p) != t) continue;
            if (!(tt.mbConstColor && e.mWeight == prevWeight)) {
                const float* c = rgba + 4 * static_cast<size_t>(p);
                color[0] = c[0], color[1] = c[1], color[2] = c[2];
                color[3] = c[3] * e.mWeight * A;
                prevWeight = e.mWeight;
            }
            if (GCPointRun.Add(positions[p], color, t) && drawStops()) return;
        }
        if (GCPointRun.Count() > 0 && drawStops()) return;
    }
}
