// DrawTestSupport.h -- small pieces the particle-drawing tests share: a
// curve's constant colour, a nearest-filtered sprite texture and the
// drawer tests' fixture.
#pragma once

#include <gtest/gtest.h>

#include <GL/gl.h>

#include <vector>

#include "anim/clsParameters.h"
#include "data/InterpTestSupport.h"
#include "render/clsColorCurve.h"
#include "render/clsDrawOption.h"
#include "render/clsGLAttribute.h"
#include "render/clsGLDrawData.h"
#include "support/GLTestSupport.h"

namespace DrawTest {

inline void SetColor(ColorCurve_cls* curve, float r, float g, float b, float a) {
    const float c[4] = {r, g, b, a};
    for (int k = 0; k < 4; ++k) curve->mCConstantColor.mValue[k] = c[k];
}

// A texture of w x h RGBA texels (bottom row first), nearest filtering.
inline GLuint MakeTexture(int w, int h, const std::vector<unsigned char>& texels) {
    GLuint name = 0;
    glGenTextures(1, &name);
    glBindTexture(GL_TEXTURE_2D, name);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, w, h, 0, GL_RGBA, GL_UNSIGNED_BYTE, texels.data());
    glBindTexture(GL_TEXTURE_2D, 0);
    return name;
}

// A drawer over the four attributes of one draw option (unclassified,
// unsorted) and a size x size off-screen target, with the context current
// (and, with withSphere, the suite's own shared sphere); no snapshot is
// left from before or after a test, nor a GL error after it. Fixtures
// derived from it call its SetUp and TearDown first and last.
template <int size, bool withSphere = true>
class DrawerFixture : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        ASSERT_TRUE(GLTest::MakeCurrent());
        if (withSphere) GLTest::SuiteSphere::Install();
    }
    static void TearDownTestSuite() {
        if (withSphere) GLTest::SuiteSphere::Restore();
    }
    void SetUp() override {
        ASSERT_TRUE(GLTest::MakeCurrent());
        GLDrawData_cls::DeleteSnapShot();
        for (int k = 0; k < 4; ++k) mAttrs[k].mpCDrawOption = &mOption;
        mOption.mCClassify.mValue = 0;
        mOption.mCSortOrder.mValue = 0;
    }
    void TearDown() override {
        GLDrawData_cls::DeleteSnapShot();
        EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
    }
    GLAttribute_cls& A0() { return mAttrs[0]; }

    // The scene time stands at the start while the attributes are made and
    // the test draws (a colour curve made later in the scene time starts
    // with a clear key at 0), whatever an earlier test moved it to; it is
    // put back afterwards.
    struct SceneTimeAtStart {
        SceneTimeAtStart() : saved(Parameters_cls::msCurrentDoubleIndex) {
            Parameters_cls::msCurrentDoubleIndex = 0.0;
        }
        ~SceneTimeAtStart() { Parameters_cls::msCurrentDoubleIndex = saved; }
        double saved;
    } mSceneTime;
    DrawOption_cls mOption;
    InterpTest::Attributes mAttrs;
    GLDrawData_cls mDrawer;
    GLTest::Offscreen mTarget{size, size};
};

}  // namespace DrawTest
