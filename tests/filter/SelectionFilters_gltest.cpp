// The selection filters in a real GL context: the particle drawer, given
// the selection list as the views give it, draws only what the regions and
// the show, hide and force-show lists by index and by ID keep, and a soft
// border fades a sphere; the Boolean gizmo is drawn enabled or not, in the
// selection colour when selected, and its corners are the corners of the
// region the turned filter weighs.
#include <gtest/gtest.h>

#include <GL/gl.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <vector>

#include "anim/ParamTestSupport.h"
#include "data/InterpTestSupport.h"
#include "filter/SelectionFilterTestSupport.h"
#include "render/clsColorCurve.h"
#include "render/clsDrawOption.h"
#include "render/clsGLAttribute.h"
#include "render/clsGLDrawData.h"
#include "support/GLTestSupport.h"

using GLTest::Rgba;
using namespace SelectionTest;

namespace {

constexpr Rgba kRed{255, 0, 0, 255};
constexpr Rgba kGizmoGreen{76, 204, 76, 255};
constexpr Rgba kGizmoSelected{204, 178, 76, 255};
constexpr double kHalfPixel = 4.0 / 64 / 2;

class SelectionGL : public ParamTest::Fixture {
protected:
    static void SetUpTestSuite() {
        ASSERT_TRUE(GLTest::MakeCurrent());
        GLTest::SuiteSphere::Install();
    }
    static void TearDownTestSuite() { GLTest::SuiteSphere::Restore(); }
    void SetUp() override {
        ParamTest::Fixture::SetUp();
        ASSERT_TRUE(GLTest::MakeCurrent());
        GLDrawData_cls::DeleteSnapShot();
        for (int k = 0; k < 4; ++k) mAttrs[k].mpCDrawOption = &mOption;
        mOption.mCClassify.mValue = 0;
        mOption.mCSortOrder.mValue = 0;
        const float red[4] = {1, 0, 0, 1};
        for (int c = 0; c < 4; ++c) mAttrs[0].mpCClrCurve->mCConstantColor.mValue[c] = red[c];
        mAttrs[0].mCPointSize.mValue = 1;
        // Points on a 1/16 grid land on pixel centres.
        mTarget.SetOrtho(-2 - kHalfPixel, 2 - kHalfPixel, -2 - kHalfPixel, 2 - kHalfPixel);
        GLDrawData_cls::mspCFilterCtrlBooleanLink = &mList;
    }
    void TearDown() override {
        GLDrawData_cls::mspCFilterCtrlBooleanLink = nullptr;
        GLDrawData_cls::DeleteSnapShot();
        mList.ClearFilters();
        EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
        ParamTest::Fixture::TearDown();
    }
    GLTest::Image Draw(InterpTest::Snapshot& s) {
        return mTarget.Render([&] { mDrawer.GLDraw(0, &s.Block(), mAttrs.Get(), 0.0); });
    }

    DrawOption_cls mOption;
    InterpTest::Attributes mAttrs;
    GLDrawData_cls mDrawer;
    GLTest::Offscreen mTarget{64, 64};
    FilterCtrl_cls mList{nullptr, 0};
};

TEST_F(SelectionGL, TheDrawerShowsWhatRegionsAndListsKeep) {
    // Eight particles in a row at x = -1.75, -1.25, ..., 1.75 with IDs 100,
    // 107, ..., 149.
    std::vector<InterpTest::Particle> row;
    for (int i = 0; i < 8; ++i) {
        InterpTest::Particle p{-1.75f + 0.5f * i, 0, 0};
        p.id = 100 + 7 * i;
        row.push_back(p);
    }
    InterpTest::Snapshot s(0, 0.0, row);
    const Region middle{0, 0, 0.0f, {0, 0, 0}, {2, 2, 2}};  // keeps |x| < 1
    const struct Case {
        const char* what;
        std::function<void()> make;
        std::vector<int> shown;
    } cases[] = {
        {"no filters", [] {}, {0, 1, 2, 3, 4, 5, 6, 7}},
        {"intersect", [&] { AddRegion(mList, middle); }, {2, 3, 4, 5}},
        {"difference sphere", [&] { AddRegion(mList, {1, 2, 0.0f, {0, 0, 0}, {2, 2, 2}}); }, {0, 1, 6, 7}},
        {"show by index", [&] { AddList(mList, 0, "1, 6"); }, {1, 6}},
        {"show by ID", [&] { AddList(mList, 0, "107, 142-145", 1); }, {1, 6}},
        {"hide by ID", [&] { AddList(mList, 1, "100-114", 1); }, {3, 4, 5, 6, 7}},
        {"force after intersect", [&] {
             AddRegion(mList, middle);
             AddList(mList, 2, "0,7");
         }, {0, 2, 3, 4, 5, 7}},
    };
    for (const Case& c : cases) {
        c.make();
        const GLTest::Image image = Draw(s);
        for (int i = 0; i < 8; ++i) {
            const bool shown = std::find(c.shown.begin(), c.shown.end(), i) != c.shown.end();
            EXPECT_EQ(image.Near(mTarget.ToPixel(-1.75 + 0.5 * i, 0), kRed), shown) << c.what << ": " << i;
        }
        EXPECT_EQ(image.CountDrawn(), static_cast<int>(c.shown.size())) << c.what;
        mList.ClearFilters();
    }
}

// A soft border's weight reaches the sphere's colour: the sphere three
// quarters across the border is drawn a quarter over the background.
TEST_F(SelectionGL, ASoftBorderFadesTheParticle) {
    InterpTest::Snapshot s(0, 0.0, {{-1, 0, 0}, {1, 0, 0}});
    GLAttribute_cls& a = mAttrs[0];
    a.mCDrawType.mValue = 2;
    a.mCRadiusFactor.mValue = 0.5f;
    a.mCRadiusFactorForConst.mValue = 0.5f;
    ColorCurve_cls* ambient = a.mpCMaterial[0];
    ambient->mCUseColorCurve.mValue = true;
    ambient->mCScalingMin.mValue = -10.0f;  // value1 0: the curve's far end, red
    ambient->mCScalingMax.mValue = 0.0f;
    for (int m : {1, 2})
        for (int c = 0; c < 4; ++c) a.mpCMaterial[m]->mCConstantColor.mValue[c] = c == 3 ? 1.0f : 0.0f;
    // Half size 0.8 along x about -1, border 2: weight 1 - 1.2 / 1.6 at x = 1.
    AddRegion(mList, {0, 0, 2.0f, {-1, 0, 0}, {1.6, 4, 4}});
    const GLTest::Image image = mTarget.Render([&] {
        const float light[4] = {1, 1, 1, 1};
        glLightModelfv(GL_LIGHT_MODEL_AMBIENT, light);
        mDrawer.GLDraw(0, &s.Block(), mAttrs.Get(), 0.0);
        const float usual[4] = {0.2f, 0.2f, 0.2f, 1};
        glLightModelfv(GL_LIGHT_MODEL_AMBIENT, usual);
    });
    EXPECT_TRUE(image.Near(mTarget.ToPixel(-1, 0), kRed));
    EXPECT_TRUE(image.Near(mTarget.ToPixel(1, 0), {64, 0, 0, 16}, 3))
        << image.At(mTarget.ToPixel(1, 0).first, mTarget.ToPixel(1, 0).second);
}

TEST_F(SelectionGL, TheGizmoIsDrawnEnabledOrNotInItsSelectionColour) {
    FilterBoolean_cls* f = AddRegion(mList, {0, 0, 0.0f, {0, 0, 0}, {2, 2, 2}});
    f->GetPCData()->mCFilterValid.mValue = false;
    const auto gizmo = [&] { return mTarget.Render([&] { mList.GLDraw(-1, 0, false); }); };
    EXPECT_GT(gizmo().CountNear(kGizmoGreen), 40) << "disabled, still drawn";
    const auto edge = mTarget.ToPixel(-1, 0);
    EXPECT_TRUE(gizmo().AnyNear(edge.first, edge.second, 1, kGizmoGreen));
    mList.SelectFilter(f);
    const GLTest::Image selected = gizmo();
    EXPECT_GT(selected.CountNear(kGizmoSelected), 40);
    EXPECT_EQ(selected.CountNear(kGizmoGreen), 0);
}

// The drawn cube's corners, read back through GL feedback, lie on the
// corners of the unit cube of the filter's relative placement: the region
// the weighting uses.
TEST_F(SelectionGL, TheTurnedGizmoFramesTheWeightedRegion) {
    FilterBoolean_cls* f = AddRegion(mList, {0, 0, 0.0f, {0.3, -0.2, 0.1}, {1.5, 1, 0.5}, {20, 30, 40}});
    std::vector<GLfloat> buffer(1024);
    GLint written = 0;
    mTarget.Render([&] {
        glFeedbackBuffer(static_cast<GLsizei>(buffer.size()), GL_3D, buffer.data());
        glRenderMode(GL_FEEDBACK);
        f->GLDraw(-1, 0, false);
        written = glRenderMode(GL_RENDER);
    });
    ASSERT_GT(written, 0);
    // Window coordinates back to the world: 64 pixels over 4 + 2 half
    // pixels, depth 0 to 1 over z = 10 to -10.
    const double left = -2 - kHalfPixel, width = 4;
    int vertices = 0;
    for (GLint k = 0; k < written;) {
        const GLfloat token = buffer[k++];
        ASSERT_TRUE(token == GL_LINE_TOKEN || token == GL_LINE_RESET_TOKEN) << token;
        for (int v = 0; v < 2; ++v, k += 3) {
            float p[3] = {static_cast<float>(left + buffer[k] / 64 * width),
                          static_cast<float>(left + buffer[k + 1] / 64 * width),
                          static_cast<float>(-10 * (2 * buffer[k + 2] - 1))};
            f->GetPCData()->CalcRelativePosition(p, -1, nullptr);
            for (float c : p) EXPECT_NEAR(std::fabs(c), 0.5f, 2e-3f) << "vertex " << vertices;
            ++vertices;
        }
    }
    EXPECT_EQ(vertices, 24) << "four edges along z and two squares of four";
}

}  // namespace
