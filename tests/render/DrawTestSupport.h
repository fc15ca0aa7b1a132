// DrawTestSupport.h -- small pieces the particle-drawing tests share: a
// curve's constant colour and a nearest-filtered sprite texture.
#pragma once

#include <GL/gl.h>

#include <vector>

#include "render/clsColorCurve.h"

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

}  // namespace DrawTest
