// clsShadowVolume.cpp -- stencil shadow volumes of sphere particles.
#include "render/clsShadowVolume.h"

#include <algorithm>
#include <cmath>

#include "app/clsFrameMain.h"
#include "gui/clsSizeAdjuster.h"
#include "render/clsGLDrawData.h"
#include "render/clsZSort.h"
#include "view/clsCylinder.h"

// Only the address of the order is kept, and it is static, so the last constructed object decides
// the order for every instance. The array is fetched through it at each check and each drawing
// loop.
ArrayAndIndex_cls** ShadowVolume_cls::msppIndexAndZLink = nullptr;
ConfItemList_cls ShadowVolume_cls::msCConfListStatic;
ConfItemUINT_cls ShadowVolume_cls::msCShadowQuality;
ConfItemFLOAT_cls ShadowVolume_cls::msCShadowLength;

namespace {

constexpr double kPi = 3.14159265358979323846;
constexpr int kBatch = 300;
// Must stay a multiple of kBatch (now 500 batches), because the progress test looks only at batch
// ends.
constexpr int kProgress = 150000;

// A progress point without the auto abort.
void ShowProgress(int i, int n) {
    // The 100LL makes the product 64-bit: 30,000,000 entries times 100 would overflow an int. An n
    // of 0 counts as finished.
    GDrawingPercentage = n > 0 ? static_cast<int>(100LL * i / n) : 100;
    UpdateStatusBar_cls::UpdateStatusBar();
}

}  // namespace

ShadowVolume_cls::ShadowVolume_cls(ArrayAndIndex_cls** order, PositionAndDirection_cls* lightFrame)
    : mpCLightFrame(lightFrame) {
    msppIndexAndZLink = order;
}

void ShadowVolume_cls::InitializeStaticMembers() {
    msCConfListStatic.Clear();
    msCConfListStatic.Add(&msCShadowQuality, "ShadowQuality=", "1");
    msCConfListStatic.Add(&msCShadowLength, "ShadowLength=", "20");
}

bool ShadowVolume_cls::ReadStrLineStaticMember(wxString line) {
    return msCConfListStatic.ReadStrLineAll(line);
}

wxString ShadowVolume_cls::SerializeStaticMember() { return msCConfListStatic.SerializeAll(); }

// Angles, quality and length are baked into the lists, so a changed setting shows only after
// another call. The list names are made once and then recompiled in place.
void ShadowVolume_cls::UpdateDisplayList(double azimuth, double elevation) {
    if (mListFront == 0) mListFront = glGenLists(1);
    if (mListBack == 0) mListBack = glGenLists(1);
    const double a1 = -azimuth * kPi / 180.0, a2 = elevation * kPi / 180.0;
    const int quality = static_cast<int>(std::min(msCShadowQuality.mValue, 2u));
    const float length = msCShadowLength.mValue;
    glNewList(mListFront, GL_COMPILE);
    Cylinder_cls::DrawMain(0, a1, a2, quality, length);
    glEndList();
    glNewList(mListBack, GL_COMPILE);
    Cylinder_cls::DrawMain(1, a1, a2, quality, length);
    glEndList();
}

// Flags are stored by entry of the order, not by particle, so the order must not be re-sorted
// between the check and the drawing. lightPos must not be the zero vector, since its length is a
// divisor.
template <class Radius>
void ShadowVolume_cls::SetFlags(int n, float (*positions)[3], const float* cameraPos, const float* lightPos,
                                Radius radius) {
    n = std::max(n, 0);
    mpInside.reset(new unsigned char[static_cast<size_t>(n) + 1]);
    mInsideCount = n;
    const double ll = std::sqrt(double(lightPos[0]) * lightPos[0] + double(lightPos[1]) * lightPos[1] +
                                double(lightPos[2]) * lightPos[2]);
    const float l[3] = {static_cast<float>(lightPos[0] / ll), static_cast<float>(lightPos[1] / ll),
                        static_cast<float>(lightPos[2] / ll)};
    const ArrayAndIndex_cls* order = *msppIndexAndZLink;
    for (int i = 0; i < n; ++i) {
        const int p = order[i].mIndex;
        const float r = radius(i, p);
        const float* at = positions[p];
        const float w[3] = {cameraPos[0] - at[0], cameraPos[1] - at[1], cameraPos[2] - at[2]};
        const float wl = w[0] * l[0] + w[1] * l[1] + w[2] * l[2];
        float d2 = 0.0f;
        for (int k = 0; k < 3; ++k) {
            // Taking the part along the light out of w leaves the distance from the camera to the
            // endless axis line. With the light along z, the particle at the origin and the camera
            // at (6, 0, 50), wl is 50 and d2 becomes 36. A radius of 0.5 reaches 10, and 100 > 36
            // sets the flag.
            const float c = w[k] - wl * l[k];
            d2 += c * c;
        }
        const float reach = 20.0f * r;
        mpInside[i] = r > 0.0f && reach * reach > d2 ? 1 : 0;
    }
}

void ShadowVolume_cls::CheckShadow(int n, float (*positions)[3], const float* radii, float scale,
                                   const float* cameraPos, const float* lightPos, double azimuth,
                                   double elevation) {
    UpdateDisplayList(azimuth, elevation);
    SetFlags(n, positions, cameraPos, lightPos,
             [&](int, int p) { return radii != nullptr ? scale * radii[p] : scale; });
}

void ShadowVolume_cls::CheckShadowSequential(int n, const int* drawTypes, const int* radiusTypes,
                                             const float* sizeFactors, const unsigned char* types,
                                             float (*positions)[3], const float* radii, const float* cameraPos,
                                             const float* lightPos, double azimuth, double elevation) {
    UpdateDisplayList(azimuth, elevation);
    SetFlags(n, positions, cameraPos, lightPos, [&](int, int p) {
        const int t = types != nullptr && types[p] <= 3 ? types[p] : 0;
        // A radius of 0 merely clears the flag; DrawCylinder does not test for it, so the caller
        // picks the entries to draw.
        if (drawTypes[t] != 2) return 0.0f;
        return sizeFactors[t] * (radiusTypes[t] == 1 ? 1.0f : radii[p]);
    });
}

// The wrapping operations let the count pass below 0 or above the maximum and still come out
// right, whatever order the volumes overlap in.
void ShadowVolume_cls::StencilSequence(bool inside) const {
    if (!inside) {
        glStencilOp(GL_KEEP, GL_KEEP, GL_INCR_WRAP);
        glCallList(mListFront);
        glStencilOp(GL_KEEP, GL_KEEP, GL_DECR_WRAP);
        glCallList(mListBack);
        return;
    }
    // The four calls add all back faces and the visible front ones, then subtract all front faces
    // and the visible back ones, which leaves hidden back minus hidden front faces. With the
    // camera inside, a surface in the volume gives 1 + 0 - 0 - 0 = 1, one beyond it 1 + 0 - 0 - 1
    // = 0.
    glStencilOp(GL_KEEP, GL_KEEP, GL_INCR_WRAP);
    glDisable(GL_DEPTH_TEST);
    glCallList(mListBack);
    glEnable(GL_DEPTH_TEST);
    glCallList(mListFront);
    glStencilOp(GL_KEEP, GL_KEEP, GL_DECR_WRAP);
    glDisable(GL_DEPTH_TEST);
    glCallList(mListFront);
    glEnable(GL_DEPTH_TEST);
    glCallList(mListBack);
}

void ShadowVolume_cls::GLDrawCylinderConstantRadius(int n, float (*positions)[3], const float*, float scale) {
    const ArrayAndIndex_cls* order = *msppIndexAndZLink;
    if (n > 0 && scale != 0.0f) {
        // The scale is applied once for all entries and stays on the matrix after the return.
        // Translations are therefore divided by it: x = 10 at scale 2 moves by 5 scaled units.
        glScalef(scale, scale, scale);
        for (int start = 0; start < n; start += kBatch) {
            const int end = std::min(n, start + kBatch);
            glPushMatrix();
            // Each batch starts from an absolute position, so rounding errors of the relative
            // steps add up over at most 300 entries.
            const float* prev = positions[order[start].mIndex];
            glTranslatef(prev[0] / scale, prev[1] / scale, prev[2] / scale);
            StencilSequence(IsInside(start));
            for (int i = start + 1; i < end; ++i) {
                const float* p = positions[order[i].mIndex];
                glTranslatef((p[0] - prev[0]) / scale, (p[1] - prev[1]) / scale, (p[2] - prev[2]) / scale);
                StencilSequence(IsInside(i));
                prev = p;
            }
            glPopMatrix();
            if (end < n && end % kProgress == 0) ShowProgress(end, n);
            if (GLDrawData_cls::TakeAbort()) break;
        }
    }
    ReleaseFlags();
}

void ShadowVolume_cls::GLDrawCylinderVariableRadius(int n, float (*positions)[3], const float* radii,
                                                    float scale) {
    const ArrayAndIndex_cls* order = *msppIndexAndZLink;
    for (int i = 0; i < n; ++i) {
        const int p = order[i].mIndex;
        DrawCylinder(positions[p], scale * radii[p], p, i);
        if (GLDrawData_cls::TakeAbort()) break;
    }
    ReleaseFlags();
}

void ShadowVolume_cls::DrawCylinder(const float* position, float radius, int, int entry) {
    glPushMatrix();
    glTranslatef(position[0], position[1], position[2]);
    // The list's cylinder is scaled in all directions, so its length grows with the radius too.
    glScalef(radius, radius, radius);
    StencilSequence(IsInside(entry));
    glPopMatrix();
}

void ShadowVolume_cls::ReleaseFlags() {
    mpInside.reset();
    mInsideCount = 0;
}
