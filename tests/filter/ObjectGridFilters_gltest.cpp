// The object and grid filters in a real GL context, driven as the views
// drive them: an imported mesh drawn through its affine map in the copy
// passes only, a box only in the pass without the flag, the gizmo following
// the timeline's visible switch, and grids drawn only while enabled and
// visible.
#include <gtest/gtest.h>

#include <GL/gl.h>

#include <fstream>
#include <memory>

#include "anim/ParamTestSupport.h"
#include "anim/clsParamGroup.h"
#include "filter/clsFilterCtrl.h"
#include "filter/clsFilterGrid.h"
#include "filter/clsFilterObject.h"
#include "support/GLTestSupport.h"
#include "support/TempDir.h"
#include "view/clsCube.h"
#include "view/clsPositionAndDirection.h"
#include "view/clsTagObject.h"

using GLTest::Rgba;

namespace {

constexpr Rgba kRed{255, 0, 0, 255};

class ObjectGridGL : public ParamTest::Fixture {
protected:
    void SetUp() override {
        ParamTest::Fixture::SetUp();
        ASSERT_TRUE(GLTest::MakeCurrent());
        // A main window of an earlier test may have built the cube's list
        // in its own, since destroyed, context: build it in this one.
        Cube_cls::mbInitialized = false;
        Cube_cls::InitializeIfNot();
        mpTarget = std::make_unique<GLTest::Offscreen>(128, 128);
        mpTarget->SetOrtho(-2, 2, -2, 2);
    }
    void TearDown() override {
        EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
        Cube_cls::mbInitialized = false;
        ParamTest::Fixture::TearDown();
    }
    // A filter as the add menu makes it: with a scale key (1, 1, 1).
    FilterBase_cls* Add(int type) {
        FilterBase_cls* f = mList.AddFilter(type, -1, nullptr, nullptr, nullptr, nullptr);
        ParamCommandsOff_cls quiet;
        f->GetPCData()->SetInitValueScale(1, 1, 1);
        return f;
    }
    // The object passes of the views without periodic copies, in red.
    GLTest::Image DrawObjects(bool copyPass) {
        return mpTarget->Render([&] {
            glColor3f(1, 0, 0);
            mList.GLDrawRealObject(0, 0.0, 0, copyPass, mCamera);
        });
    }
    bool Red(const GLTest::Image& image, double x, double y) {
        return image.Near(mpTarget->ToPixel(x, y), kRed, 8);
    }

    TestSupport::TempDir mFolder;
    FilterCtrl_cls mList{nullptr, 1};
    PositionAndDirection_cls mCamera{0, 0, 10, 0, 0, 0, 0, 0, -1, 0, 1, 0, 1, 0, 0};
    std::unique_ptr<GLTest::Offscreen> mpTarget;
};

TEST_F(ObjectGridGL, AnImportedMeshIsDrawnThroughItsAffineMap) {
    // A small square about (0.5, 1, 0), its first triangle's corners
    // written with texture and normal indices.
    const std::string path = mFolder.File("square.obj");
    std::ofstream(path) << "v 0.4 0.9 0\nv 0.6 0.9 0\nv 0.6 1.1 0\nv 0.4 1.1 0\n"
                           "f 1/1/1 2/2/1 3/3/1\nf 1 3 4\n";
    auto* object = static_cast<FilterObject_cls*>(Add(FILTER_OBJECT));
    FilterObjectData_cls* data = object->GetPCObjectData();
    data->mCObjectType.mValue = 3;
    data->mCImportPath.mStrItem = wxString::FromUTF8(path.c_str());

    EXPECT_EQ(DrawObjects(false).CountDrawn(), 0) << "a mesh belongs to the copy passes";
    GLTest::Image image = DrawObjects(true);
    EXPECT_EQ(data->mCMesh.GetTriangleCount(), 2);
    EXPECT_TRUE(Red(image, 0.5, 1.0));
    EXPECT_FALSE(Red(image, 0.5, 0.0));

    // x doubled ("ArrayVector0=" (2, 0, 0)), y halved and lifted along z
    // ("ArrayVector1=" (0, 0.5, 2)): the square's centre goes to (1, 0.5, 2).
    const float v0[3] = {2, 0, 0}, v1[3] = {0, 0.5f, 2};
    for (int i = 0; i < 3; ++i) {
        data->mCArrayVector[0].mValue[i] = v0[i];
        data->mCArrayVector[1].mValue[i] = v1[i];
    }
    image = DrawObjects(true);
    EXPECT_FALSE(Red(image, 0.5, 1.0));
    EXPECT_TRUE(Red(image, 1.0, 0.5));

    // Disabled: nothing, though the gizmo stays while the row is visible.
    data->mCFilterValid.mValue = false;
    EXPECT_EQ(DrawObjects(true).CountDrawn(), 0);
    const GLTest::Image gizmo = mpTarget->Render([&] { mList.GLDraw(0.0, 0.0, false); });
    EXPECT_GT(gizmo.CountDrawn(), 0);
    data->mpCRoot->mbVisible = false;
    EXPECT_EQ(mpTarget->Render([&] { mList.GLDraw(0.0, 0.0, false); }).CountDrawn(), 0);
}

TEST_F(ObjectGridGL, ABoxIsDrawnOnceInThePassWithoutTheFlag) {
    Add(FILTER_OBJECT);  // a unit box about the origin
    const GLTest::Image copy = DrawObjects(true);
    EXPECT_EQ(copy.CountDrawn(), 0);
    const GLTest::Image plain = DrawObjects(false);
    EXPECT_TRUE(Red(plain, 0.0, 0.0));
    EXPECT_TRUE(Red(plain, 0.45, 0.45));
    EXPECT_FALSE(Red(plain, 0.6, 0.0)) << "edge 1";
}

TEST_F(ObjectGridGL, GridsAreDrawnWhileEnabledAndVisible) {
    auto* grid = static_cast<FilterGrid_cls*>(Add(FILTER_GRID));
    FilterGridData_cls* data = grid->GetPCGridData();
    std::vector<TagObject_cls> tags;
    auto draw = [&] {
        return mpTarget->Render([&] { mList.GLDrawRealGrid(0.0, mCamera, &tags); }).CountDrawn();
    };
    const int shown = draw();
    EXPECT_GT(shown, 0);
    EXPECT_FALSE(tags.empty()) << "corner tags";
    tags.clear();
    data->mCGridCoord.mValue = false;
    EXPECT_EQ(draw(), shown);
    EXPECT_TRUE(tags.empty());
    data->mCFilterValid.mValue = false;
    EXPECT_EQ(draw(), 0);
    data->mCFilterValid.mValue = true;
    data->mpCRoot->mbVisible = false;
    EXPECT_EQ(draw(), 0);
}

}  // namespace
