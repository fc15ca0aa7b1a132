// The world filters in a real GL context, driven the way the views drive
// them: the copy loop puts a marker at every periodic offset (drifting with
// the shear, nearest copy drawn last), the data box gizmo frames the placed
// data (also turned about all three axes) and is picked under its name, and
// fog darkens with distance for each fog type while tinting the clear
// colour; disabled filters change nothing.
#include <gtest/gtest.h>

#include <GL/gl.h>

#include <cmath>
#include <memory>
#include <vector>

#include "anim/ParamTestSupport.h"
#include "anim/clsParamGroup.h"
#include "app/MyVector.h"
#include "data/clsPeriodicBoundary.h"
#include "filter/clsFilterCopy.h"
#include "filter/clsFilterCtrl.h"
#include "filter/clsFilterDataBox.h"
#include "filter/WorldFilterTestSupport.h"
#include "filter/clsFilterFog.h"
#include "render/clsColorCurve.h"
#include "support/GLTestSupport.h"

using GLTest::Rgba;

namespace {

constexpr Rgba kRed{255, 0, 0, 255};
constexpr Rgba kGizmoGreen{76, 204, 76, 255};
constexpr Rgba kGizmoSelected{204, 178, 76, 255};

// A square of half width h about (x, y) at depth z.
void Square(double x, double y, double z, double h) {
    glBegin(GL_QUADS);
    glVertex3d(x - h, y - h, z);
    glVertex3d(x + h, y - h, z);
    glVertex3d(x + h, y + h, z);
    glVertex3d(x - h, y + h, z);
    glEnd();
}

class WorldFiltersGL : public ParamTest::Fixture {
protected:
    void SetUp() override {
        ParamTest::Fixture::SetUp();
        ASSERT_TRUE(GLTest::MakeCurrent());
        mList.mpCPeriodicBoundary = &mBox;
    }
    void TearDown() override {
        EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
        ParamTest::Fixture::TearDown();
    }
    FilterBase_cls* Add(int type) { return mList.AddFilter(type, -1, nullptr, nullptr, nullptr, nullptr); }
    void SetVector(int k, float x, float y, float z) {
        mBox.mBaseVector[k].mValue[0] = x;
        mBox.mBaseVector[k].mValue[1] = y;
        mBox.mBaseVector[k].mValue[2] = z;
    }
    PeriodicBoundary_cls mBox{nullptr, "wxART_PERIODIC"};
    FilterCtrl_cls mList{nullptr, 2};
};

// ---------------------------------------------------------------- copies

// The views' copy loop with a marker at the data's origin in every copy;
// the colour of each marker may depend on the copy's lattice index.
GLTest::Image DrawCopies(GLTest::Offscreen& target, FilterCopy_cls* copy, double t,
                         const double* view, bool colourByIndex) {
    return target.Render([&] {
        glPushAttrib(GL_ALL_ATTRIB_BITS);
        glDisable(GL_DEPTH_TEST);
        const double eye[3] = {0, 0, 0};
        copy->ZSortBegin(eye, view, t);
        for (int k = 0; k < copy->GetNumber(); ++k) {
            glPushMatrix();
            copy->GLTranslate(k, t);
            const int i = copy->GetLatticeIndex(k);
            if (colourByIndex)
                glColor3ub(static_cast<GLubyte>(60 * i), 255, 0);
            else
                glColor3f(1, 0, 0);
            Square(0, 0, 0, 0.05);
            glPopMatrix();
        }
        copy->ZSortEnd();
        glPopAttrib();
    });
}

TEST_F(WorldFiltersGL, CopiesAppearAtThePeriodicOffsets) {
    auto* copy = static_cast<FilterCopy_cls*>(Add(FILTER_COPYBOX));
    FilterCopyData_cls* data = copy->GetPCCopyData();
    SetVector(0, 0.5f, 0, 0);
    SetVector(1, 0, 0.5f, 0);
    SetVector(2, 0, 0, 1);
    data->mCCopyArrayMin[0].mValue = -1;
    data->mCCopyArrayMax[0].mValue = 2;
    data->mCCopyArrayMax[1].mValue = 2;
    GLTest::Offscreen target(80, 80);
    target.SetOrtho(-1, 1, -1, 1);
    const double down[3] = {0, 0, -1};
    const int square = 4 * 4;  // 0.1 wide at 40 pixels per unit

    GLTest::Image image = DrawCopies(target, copy, 0, down, false);
    for (double x : {-0.5, 0.0, 0.5})
        for (double y : {0.0, 0.5}) EXPECT_TRUE(image.Near(target.ToPixel(x, y), kRed)) << x << ", " << y;
    EXPECT_EQ(image.CountNear(kRed), 6 * square) << "six copies and nothing else";

    // Shear: the copies one box along x slide along y with the data time.
    data->mCShearArray[0].mValue[1] = 0.4f;  // per unit of the offset's x
    data->mCShearPhase.mValue = 1;
    image = DrawCopies(target, copy, 1.5, down, false);
    for (double x : {-0.5, 0.0, 0.5})
        for (double y : {0.0, 0.5})
            EXPECT_TRUE(image.Near(target.ToPixel(x, y + x * 0.4 * 0.5), kRed)) << x << ", " << y;
    EXPECT_TRUE(image.Near(target.ToPixel(0.5, 0.0), GLTest::kClear)) << "moved away";

    // Disabled: the data once, where it is.
    data->mCFilterValid.mValue = false;
    image = DrawCopies(target, copy, 1.5, down, false);
    EXPECT_TRUE(image.Near(target.ToPixel(0, 0), kRed));
    EXPECT_EQ(image.CountNear(kRed), square);
}

TEST_F(WorldFiltersGL, TheNearestCopyIsDrawnLast) {
    auto* copy = static_cast<FilterCopy_cls*>(Add(FILTER_COPYBOX));
    SetVector(2, 0, 0, -1);  // copies at z = 0, -1, -2, one above the other
    copy->GetPCCopyData()->mCCopyArrayMax[2].mValue = 3;
    GLTest::Offscreen target(16, 16);
    target.SetOrtho(-0.1, 0.1, -0.1, 0.1);  // the marker covers the middle
    const double down[3] = {0, 0, -1}, up[3] = {0, 0, 1};
    // Without a depth test the copy drawn last shows: looking down -z the
    // copy at z = 0 (lattice 0) is the nearest, looking up the one at -2.
    EXPECT_TRUE(DrawCopies(target, copy, 0, down, true).Near(8, 8, {0, 255, 0, 255}));
    EXPECT_TRUE(DrawCopies(target, copy, 0, up, true).Near(8, 8, {120, 255, 0, 255}));
}

// ---------------------------------------------------------------- data box

class DataBoxGL : public WorldFiltersGL {
protected:
    void SetUp() override {
        WorldFiltersGL::SetUp();
        mpBox = static_cast<FilterDataBox_cls*>(Add(FILTER_DATABOX));
        mpData = mpBox->GetPCDataBoxData();
        // The buffer needs the context that the base's SetUp made current.
        mpTarget = std::make_unique<GLTest::Offscreen>(128, 128);
        mpTarget->SetOrtho(-2, 2, -2, 2);
    }
    void Place(const std::vector<double>& T, const std::vector<double>& R, const std::vector<double>& S,
               const std::vector<double>& A) {
        WorldFilterTest::PlaceBox(mpData, T, R, S, A);
    }
    // The corners of the unit data cube drawn as the views draw data (the
    // placement on the matrix), and the gizmo as the filter list draws it.
    GLTest::Image DrawData() {
        return mpTarget->Render([&] {
            FilterData_cls* box = mList.GetPCDataBox();
            ASSERT_EQ(box, mpData);
            box->UpdateCurrentObj(-1);
            glPushMatrix();
            box->GLSetMatrix();
            glPointSize(3);
            glColor3f(1, 0, 0);
            glBegin(GL_POINTS);
            for (int c = 0; c < 8; ++c) glVertex3d(c & 1, (c >> 1) & 1, (c >> 2) & 1);
            glEnd();
            glPopMatrix();
        });
    }
    GLTest::Image DrawGizmo() {
        return mpTarget->Render([&] { mList.GLDraw(-1, 0, false); });
    }

    FilterDataBox_cls* mpBox = nullptr;
    FilterDataBoxData_cls* mpData = nullptr;
    std::unique_ptr<GLTest::Offscreen> mpTarget;
};

TEST_F(DataBoxGL, TheGizmoFramesThePlacedData) {
    struct Case { std::vector<double> T, R, S; };
    // The anchor at the middle of the scaled data: the cube then frames it.
    const Case cases[] = {{{0.2, -0.1, 0}, {0, 0, 0}, {1, 1, 1}},
                          {{-0.4, 0.3, 0}, {0, 0, 35}, {1.5, 1, 0.5}},
                          {{0.1, 0.2, 0.3}, {20, 30, 40}, {1.5, 1, 0.5}}};
    for (const Case& c : cases) {
        Place(c.T, c.R, c.S, {c.S[0] / 2, c.S[1] / 2, c.S[2] / 2});
        const GLTest::Image data = DrawData();
        const GLTest::Image gizmo = DrawGizmo();
        int corners = 0;
        for (int y = 0; y < data.Height(); ++y)
            for (int x = 0; x < data.Width(); ++x) {
                if (!data.Near(x, y, kRed, 2)) continue;
                ++corners;
                EXPECT_TRUE(gizmo.AnyNear(x, y, 2, kGizmoGreen, 3)) << "data corner off the frame at " << x << ", " << y;
            }
        EXPECT_GE(corners, 8 * 4) << "every corner drawn";
        EXPECT_GT(gizmo.CountNear(kGizmoGreen, 3), 100);
    }
}

TEST_F(DataBoxGL, TheGizmoShowsItsStateAndIsPickedUnderItsName) {
    Place({0, 0, 0}, {0, 0, 0}, {1, 1, 1}, {0, 0, 0});
    EXPECT_GT(DrawGizmo().CountNear(kGizmoGreen, 3), 0);
    mpData->mbSelected = true;
    GLTest::Image image = DrawGizmo();
    EXPECT_EQ(image.CountNear(kGizmoGreen, 3), 0);
    EXPECT_GT(image.CountNear(kGizmoSelected, 3), 0);

    // Picking: the world list's first filter answers to the name 60.
    auto pick = [&] {
        std::vector<GLuint> buffer(64, 0);
        GLint hits = 0;
        mpTarget->Render([&] {
            glSelectBuffer(static_cast<GLsizei>(buffer.size()), buffer.data());
            glRenderMode(GL_SELECT);
            glInitNames();
            mList.GLDraw(-1, 0, true);
            hits = glRenderMode(GL_RENDER);
        });
        return hits > 0 ? static_cast<int>(buffer[3]) : -1;
    };
    EXPECT_EQ(pick(), 60);

    mpData->mpCRoot->mbVisible = false;  // hidden on the timeline
    EXPECT_EQ(DrawGizmo().CountDrawn(), 0);
    EXPECT_EQ(pick(), -1);
    mpData->mpCRoot->mbVisible = true;
    mpData->mCFilterValid.mValue = false;
    EXPECT_EQ(DrawGizmo().CountDrawn(), 0);
    EXPECT_EQ(mList.GetPCDataBox(), nullptr) << "nor does it move the data";
}

// ---------------------------------------------------------------- fog

class FogGL : public WorldFiltersGL {
protected:
    void SetUp() override {
        WorldFiltersGL::SetUp();
        mpFog = static_cast<FilterFog_cls*>(Add(FILTER_FOG));
        mpData = mpFog->GetPCFogData();
        mpTarget = std::make_unique<GLTest::Offscreen>(64, 32);
        mpTarget->SetOrtho(-1, 1, -1, 1, -10, 10);
    }
    void Set(double density, double alpha) { WorldFilterTest::SetFog(mpData, density, alpha); }
    void SetColor(float r, float g, float b) { WorldFilterTest::SetFogColor(mpData, r, g, b); }
    // White squares at eye distances 2 (left) and 6 (right) under the fog,
    // as the views set it inside their attribute push and pop; returns the
    // red of each.
    std::pair<int, int> Shades() {
        const GLTest::Image image = mpTarget->Render([&] {
            glPushAttrib(GL_ALL_ATTRIB_BITS);
            mpFog->SetGLFog(-1);
            glColor3f(1, 1, 1);
            Square(-0.5, 0, -2, 0.3);
            Square(0.5, 0, -6, 0.3);
            glPopAttrib();
        });
        return {image.At(mpTarget->ToPixel(-0.5, 0).first, mpTarget->ToPixel(-0.5, 0).second).r,
                image.At(mpTarget->ToPixel(0.5, 0).first, mpTarget->ToPixel(0.5, 0).second).r};
    }

    FilterFog_cls* mpFog = nullptr;
    FilterFogData_cls* mpData = nullptr;
    std::unique_ptr<GLTest::Offscreen> mpTarget;
};

TEST_F(FogGL, FogDarkensWithDistanceForEachType) {
    SetColor(0, 0, 0);
    mpData->mCFogStart.mValue = 1;
    mpData->mCFogEnd.mValue = 8;
    struct Case {
        unsigned type;
        double density, alpha;
        double (*factor)(double z);
    };
    const Case cases[] = {
        {0, 0.4, 0.5, [](double z) { return std::exp(-0.2 * z); }},             // density x alpha
        {1, 0.4, 0.5, [](double z) { return std::exp(-(0.2 * z) * (0.2 * z)); }},
        {2, 0.0, 0.0, [](double z) { return (8 - z) / 7; }},                    // start 1, end 8
        {0, 0.0, 1.0, [](double) { return 1.0; }},                               // the defaults: no fog
    };
    for (const Case& c : cases) {
        mpData->mCFogType.mValue = c.type;
        Set(c.density, c.alpha);
        const auto [near, far] = Shades();
        EXPECT_NEAR(near, 255 * c.factor(2), 3) << "type " << c.type;
        EXPECT_NEAR(far, 255 * c.factor(6), 3) << "type " << c.type;
        if (c.density > 0 || c.type == 2) EXPECT_LT(far, near - 20) << "type " << c.type;
    }
    // A fog type outside the list is exponential.
    mpData->mCFogType.mValue = 9;
    Set(0.4, 0.5);
    EXPECT_NEAR(Shades().second, 255 * std::exp(-1.2), 3);
    EXPECT_FALSE(glIsEnabled(GL_FOG)) << "the fog lives inside the attribute push and pop";
}

TEST_F(FogGL, TheClearColourIsTintedByAlpha) {
    SetColor(1, 0, 0);
    const float background[3] = {0, 0, 1};
    auto cleared = [&] {
        const GLTest::Image image = mpTarget->Render([&] {
            glClearColor(background[0], background[1], background[2], 1);
            mpFog->SetGLClearColor(-1, background);
            glClear(GL_COLOR_BUFFER_BIT);
            glClearColor(0, 0, 0, 0);
        });
        return image.At(3, 3);
    };
    struct Case { double alpha; Rgba colour; };
    const Case cases[] = {{1.0, {255, 0, 0, 255}}, {0.0, {0, 0, 255, 255}}, {0.25, {63, 0, 191, 255}}};
    for (const Case& c : cases) {
        Set(0.3, c.alpha);
        const Rgba got = cleared();
        EXPECT_NEAR(got.r, c.colour.r, 1) << c.alpha;
        EXPECT_NEAR(got.b, c.colour.b, 1) << c.alpha;
        EXPECT_EQ(got.a, 255);
    }
    mpData->mCFogType.mValue = 2;  // linear fog still tints
    Set(0, 0.25);
    EXPECT_NEAR(cleared().r, 63, 1);
}

TEST_F(FogGL, ADisabledFogLeavesTheGLStateAlone) {
    SetColor(0, 0, 0);
    Set(0.4, 1);
    mpData->mCFilterValid.mValue = false;
    const auto [near, far] = Shades();
    EXPECT_EQ(near, 255);
    EXPECT_EQ(far, 255);
    const float background[3] = {0, 0, 1};
    glClearColor(0, 0, 1, 1);
    mpFog->SetGLClearColor(-1, background);
    GLfloat clear[4];
    glGetFloatv(GL_COLOR_CLEAR_VALUE, clear);
    glClearColor(0, 0, 0, 0);
    EXPECT_EQ(clear[2], 1.0f);
    EXPECT_EQ(clear[0], 0.0f);
}

}  // namespace
