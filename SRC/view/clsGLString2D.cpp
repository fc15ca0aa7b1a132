// clsGLString2D.cpp -- bitmap-font text in window pixels.
#include "view/clsGLString2D.h"

#include <GL/freeglut.h>
#include <GL/gl.h>
#include <GL/glu.h>

#include "view/clsTextureBase.h"

// Draws bitmap text in a temporary projection where one unit is one pixel: Draw pushes matrices
// sized by SetWindowGeometry, prints the characters and pops the matrices again.
void GLStrings2D_cls::SetWindowGeometry(int w, int h) {
    mWidth = w;
    mHeight = h;
}

void GLStrings2D_cls::Push2DMatrix() const {
    glMatrixMode(GL_PROJECTION);
    glPushMatrix();
    glLoadIdentity();
    gluOrtho2D(0.0, mWidth, 0.0, mHeight);
    glMatrixMode(GL_MODELVIEW);
    glPushMatrix();
    glLoadIdentity();
}

void GLStrings2D_cls::Pop2DMatrix() const { TextureBase_cls::Pop2DMatrix(); }

void GLStrings2D_cls::Draw(void* font, const char* text, int x, int y, int fromTop) const {
    const bool top = (fromTop == 1);
    // With mHeight 600 and y 10 the first line is placed at 600 - 10 - 12 = 578, the next at 554.
    if (top) y = mHeight - y - 12;
    const int step = top ? -24 : 24;
    Push2DMatrix();
    glRasterPos2i(x, y);
    for (const char* c = text; *c != '\0'; ++c) {
        if (*c == '\n') {
            y += step;
            glRasterPos2i(x, y);
        }
        glutBitmapCharacter(font, static_cast<unsigned char>(*c));
    }
    Pop2DMatrix();
}
