// Shape lists and GL share groups: lists built in one context are built
// again in a context that does not share them (whose ids may name other
// lists or none), are kept in a context that does, and a context made
// after the one that built them is gone still draws them. Also the camera
// icon in a selection pass, where its lists must not be called.
#include <gtest/gtest.h>

#include <GL/gl.h>

#include <memory>

#include <wx/glcanvas.h>

#include "support/GLTestSupport.h"
#include "view/clsCamera.h"
#include "view/clsCube.h"
#include "view/clsGLContext.h"
#include "view/clsShapeList.h"

namespace {

class ShapeShareGroups : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(GLTest::MakeCurrent());
    }
    void TearDown() override {
        EXPECT_TRUE(GLTest::MakeCurrent());
        EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
    }
    // Makes a context current on the test canvas; its own off-screen buffer
    // is made there, as FBOs are not shared.
    static bool Enter(const GLContext_cls& context) {
        return GLTest::Canvas()->SetCurrent(context);
    }
    // Pixels the crosshair icon (type 2) and the cube draw in the context
    // current now.
    static int Drawn() {
        GLTest::Offscreen target(64, 64);
        target.SetOrtho(-1, 1, -1, 1);
        const GLTest::Image image = target.Render([] {
            glColor3f(1, 1, 1);
            Camera_cls::Draw(2, 1.6, 35);
            glPushMatrix();
            glTranslated(0.5, 0.5, 0);
            glScaled(0.1, 0.1, 0.1);
            Cube_cls::Draw();
            glPopMatrix();
        });
        return image.CountDrawn();
    }
};

TEST_F(ShapeShareGroups, ContextsOfOneGroupShareTheListsOthersBuildTheirOwn) {
    const int here = Drawn();
    ASSERT_GT(here, 60) << "the crosshair's lines and the cube";
    const unsigned group = ShapeList_cls::CurrentShareGroup();
    EXPECT_NE(group, 0u);

    // A context alone: a group of its own; the icons draw there as here
    // (before, the ids of the test context's lists named nothing there).
    auto alone = std::make_unique<GLContext_cls>(GLTest::Canvas());
    ASSERT_TRUE(Enter(*alone));
    EXPECT_NE(ShapeList_cls::CurrentShareGroup(), group);
    EXPECT_EQ(Drawn(), here);
    EXPECT_EQ(Camera_cls::mShareGroup, alone->ShareGroup());

    // A context made with it shares its group and its lists: nothing new.
    GLContext_cls sharing(GLTest::Canvas(), alone.get());
    EXPECT_EQ(sharing.ShareGroup(), alone->ShareGroup());
    const int aloneList = Camera_cls::mDListCrosshair;
    ASSERT_TRUE(Enter(sharing));
    EXPECT_EQ(Drawn(), here);
    EXPECT_EQ(Camera_cls::mDListCrosshair, aloneList);

    // Back in the test context, after the other group built its lists.
    ASSERT_TRUE(GLTest::MakeCurrent());
    EXPECT_EQ(ShapeList_cls::CurrentShareGroup(), group);
    EXPECT_EQ(Drawn(), here);

    // The sharing context outlives the one it was made with: the lists are
    // still there.
    alone.reset();
    ASSERT_TRUE(Enter(sharing));
    EXPECT_EQ(Drawn(), here);
    EXPECT_EQ(Camera_cls::mShareGroup, sharing.ShareGroup());
}

TEST_F(ShapeShareGroups, AContextMadeAfterTheBuildersAreGoneDrawsTheShapes) {
    auto first = std::make_unique<GLContext_cls>(GLTest::Canvas());
    ASSERT_TRUE(Enter(*first));
    const int drawn = Drawn();
    ASSERT_GT(drawn, 60);
    ASSERT_TRUE(GLTest::MakeCurrent());
    first.reset();
    // Most likely at the address of the first one: a new group all the same.
    GLContext_cls second(GLTest::Canvas());
    ASSERT_TRUE(Enter(second));
    EXPECT_EQ(Drawn(), drawn);
}

TEST_F(ShapeShareGroups, AContextTheProgramDidNotMakeIsNoKnownGroup) {
    wxGLContext plain(GLTest::Canvas());
    ASSERT_TRUE(GLTest::Canvas()->SetCurrent(plain));
    EXPECT_EQ(ShapeList_cls::CurrentShareGroup(), 0u);
}

// Picking the camera icons of every type in a selection pass: drawn
// without the lists (Mesa ends the process calling the wire cube's list in
// GL_SELECT), with the name on the stack reported as a hit.
TEST_F(ShapeShareGroups, CameraIconsArePickedInASelectionPass) {
    for (const int type : {0, 1, 2}) {
        SCOPED_TRACE(testing::Message() << "type " << type);
        GLuint buffer[64] = {};
        glSelectBuffer(64, buffer);
        glMatrixMode(GL_PROJECTION);
        glPushMatrix();
        glLoadIdentity();
        glOrtho(-1, 1, -1, 1, -10, 10);
        glMatrixMode(GL_MODELVIEW);
        glPushMatrix();
        glLoadIdentity();
        glRenderMode(GL_SELECT);
        glInitNames();
        glPushName(7);
        Camera_cls::Draw(type, 1.0, 35);
        glPopName();
        const GLint hits = glRenderMode(GL_RENDER);
        glPopMatrix();
        glMatrixMode(GL_PROJECTION);
        glPopMatrix();
        glMatrixMode(GL_MODELVIEW);
        ASSERT_EQ(hits, 1);
        EXPECT_EQ(buffer[0], 1u) << "one name";
        EXPECT_EQ(buffer[3], 7u);
    }
}

}  // namespace
