// clsFBO.cpp -- off-screen render targets and their nesting.
#include "view/clsFBO.h"

#include <GL/gl.h>
#include <GL/glext.h>
#include <GL/glx.h>

#include <algorithm>
#include <cstdio>

bool FBO_cls::msbSupported = true;
bool FBO_cls::msbInitialized = false;
std::vector<FBO_cls*> FBO_cls::msVpCStack;
bool FBO_cls::msbReductionReported = false;

namespace {

constexpr GLbitfield kClearKeep = GL_STENCIL_BUFFER_BIT | GL_ACCUM_BUFFER_BIT;
constexpr GLbitfield kClearAll =
    GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT | GL_ACCUM_BUFFER_BIT;

struct ColourFormat {
    GLint internalFormat;
    GLenum pixelFormat;
    GLenum componentType;
};

// The colour formats by depth and alpha; false for a depth without one.
bool ColourFormatOf(int depth, bool alpha, ColourFormat& format) {
    if (depth == 8) {
        format = alpha ? ColourFormat{GL_RGBA, GL_RGBA, GL_UNSIGNED_BYTE}
                       : ColourFormat{GL_RGB, GL_RGB, GL_UNSIGNED_BYTE};
        return true;
    }
    if (depth == 16) {
        format = alpha ? ColourFormat{GL_RGBA16F, GL_RGBA, GL_HALF_FLOAT}
                       : ColourFormat{GL_RGB16F, GL_RGB, GL_HALF_FLOAT};
        return true;
    }
    return false;
}

// Reads and clears the GL error flags; true when one of them was
// GL_OUT_OF_MEMORY.
bool TakeErrorsSawOutOfMemory() {
    bool outOfMemory = false;
    for (int i = 0; i < 32; ++i) {
        const GLenum error = glGetError();
        if (error == GL_NO_ERROR) break;
        if (error == GL_OUT_OF_MEMORY) outOfMemory = true;
    }
    return outOfMemory;
}

}  // namespace

FBO_cls::FBO_cls(int width, int height) : mWidth(width), mHeight(height) {
    if (!msbInitialized) Initialize();
}

FBO_cls::~FBO_cls() {
    if (mbAllocated) {
        glDeleteRenderbuffers(1, &mRenderBuffer);
        glDeleteFramebuffers(1, &mFrameBuffer);
    }
    // A buffer destroyed while open must not stay on the stack.
    msVpCStack.erase(std::remove(msVpCStack.begin(), msVpCStack.end(), this), msVpCStack.end());
}

void FBO_cls::Initialize() {
    // Without a current context every GL call answers 0: probing then would
    // wrongly find no support for the rest of the process.
    if (glXGetCurrentContext() == nullptr) return;
    if (msbSupported &&
        glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE)
        msbSupported = false;
    msbInitialized = true;
}

void FBO_cls::SetGeometryBuffer(int width, int height) {
    mWidth = width;
    mHeight = height;
}

void FBO_cls::SetDepth(int bits) { mDepth = bits; }

void FBO_cls::DeleteGLObjects() {
    glDeleteTextures(1, &mTexture);
    glDeleteRenderbuffers(1, &mRenderBuffer);
    glDeleteFramebuffers(1, &mFrameBuffer);
    mTexture = 0;
    mRenderBuffer = 0;
    mFrameBuffer = 0;
    mbAllocated = false;
}

bool FBO_cls::Allocate(bool alpha, int w, int h) {
    TakeErrorsSawOutOfMemory();  // earlier errors are not ours
    ColourFormat format{};
    const bool known = ColourFormatOf(mDepth, alpha, format);
    glGenTextures(1, &mTexture);
    glBindTexture(GL_TEXTURE_2D, mTexture);
    if (known)
        glTexImage2D(GL_TEXTURE_2D, 0, format.internalFormat, w, h, 0, format.pixelFormat,
                     format.componentType, nullptr);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glBindTexture(GL_TEXTURE_2D, 0);
    glGenRenderbuffers(1, &mRenderBuffer);
    glBindRenderbuffer(GL_RENDERBUFFER, mRenderBuffer);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_STENCIL, w, h);
    glGenFramebuffers(1, &mFrameBuffer);
    mbAllocated = true;
    mbAllocAlpha = alpha;
    // A depth without a colour format gives a texture without storage; a
    // smaller size would not mend that.
    if (!known) return true;

    glBindFramebuffer(GL_FRAMEBUFFER, mFrameBuffer);
    Attach();
    const bool complete = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    const bool outOfMemory = TakeErrorsSawOutOfMemory();
    glBindFramebuffer(GL_FRAMEBUFFER, msVpCStack.empty() ? 0 : msVpCStack.back()->mFrameBuffer);
    if (complete && !outOfMemory) return true;
    DeleteGLObjects();
    return false;
}

void FBO_cls::MakeFBO(bool alpha) {
    if (!msbSupported) return;
    if (mbAllocated && mAllocDepth == mDepth &&
        ((mAllocWidth == mWidth && mAllocHeight == mHeight) ||
         (mAskedWidth == mWidth && mAskedHeight == mHeight))) {
        // The same request as before: keep the buffer (a reduced one too).
        mWidth = mAllocWidth;
        mHeight = mAllocHeight;
        return;
    }
    if (mbAllocated) DeleteGLObjects();

    const int askedW = mWidth;
    const int askedH = mHeight;
    int w = askedW;
    int h = askedH;
    bool made = Allocate(alpha, w, h);
    while (!made && (w > 1 || h > 1)) {
        w = std::max(1, w / 2);
        h = std::max(1, h / 2);
        made = Allocate(alpha, w, h);
    }
    if (!made || w != askedW || h != askedH) {
        if (!msbReductionReported) {
            if (made)
                std::printf("Off-screen buffer of %dx%d pixels is beyond what OpenGL can give; "
                            "using %dx%d\n", askedW, askedH, w, h);
            else
                std::printf("Off-screen buffer of %dx%d pixels could not be made\n", askedW,
                            askedH);
            std::fflush(stdout);
        }
        msbReductionReported = true;
    }
    if (!made) {
        // Nothing to draw into: the enclosing buffer (or the window) stays
        // the target, as after End.
        if (!msVpCStack.empty()) msVpCStack.back()->BindAndClear(kClearKeep);
        return;
    }
    mAllocDepth = mDepth;
    mAllocWidth = w;
    mAllocHeight = h;
    mAskedWidth = askedW;
    mAskedHeight = askedH;
    mWidth = w;
    mHeight = h;
    // A new buffer starts cleared; the enclosing one is bound again after.
    Begin(true, false);
    End();
}

void FBO_cls::Attach() {
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, mTexture, 0);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, mRenderBuffer);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_STENCIL_ATTACHMENT, GL_RENDERBUFFER,
                              mRenderBuffer);
    glBindRenderbuffer(GL_RENDERBUFFER, 0);
}

void FBO_cls::BindAndClear(GLbitfield clearBits) {
    glBindFramebuffer(GL_FRAMEBUFFER, mFrameBuffer);
    if (mFrameBuffer != 0) Attach();
    glViewport(0, 0, mWidth, mHeight);
    glClearColor(0.0f, 0.0f, 0.0f, 0.0f);
    glClear(clearBits);
}

void FBO_cls::Begin(bool clearAll, bool noAttribPush) {
    mbClearAll = clearAll;
    msVpCStack.push_back(this);
    if (!noAttribPush) glPushAttrib(GL_ALL_ATTRIB_BITS);
    BindAndClear(clearAll ? kClearAll : kClearKeep);
}

void FBO_cls::End() {
    if (!msVpCStack.empty()) msVpCStack.pop_back();
    FBO_cls* outer = msVpCStack.empty() ? nullptr : msVpCStack.back();
    // The attributes go back while the target they were saved from is bound:
    // the draw-buffer choice among them belongs to that frame buffer (the
    // window's back buffer is no choice for a buffer object, nor the other
    // way round).
    glBindFramebuffer(GL_FRAMEBUFFER, outer != nullptr ? outer->mFrameBuffer : 0);
    glPopAttrib();
    if (outer == nullptr) return;
    // Back to the enclosing buffer: colour and depth kept.
    outer->mbClearAll = false;
    outer->BindAndClear(kClearKeep);
}

void FBO_cls::ClearFBO() {
    Begin(true, false);
    End();
}

void FBO_cls::ExchangeColourWith(FBO_cls& other) {
    if (!mbAllocated || !other.mbAllocated || this == &other) return;
    std::swap(mTexture, other.mTexture);
    GLint bound = 0;
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &bound);
    for (const FBO_cls* buffer : {this, &other}) {
        glBindFramebuffer(GL_FRAMEBUFFER, buffer->mFrameBuffer);
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, buffer->mTexture, 0);
    }
    glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(bound));
}

float FBO_cls::GetLineWidthFactor() const {
    switch (mWidth) {
    case 256: return 0.125f;
    case 512: return 0.25f;
    case 1024: return 0.5f;
    case 4096: return 2.0f;
    default: return 1.0f;
    }
}
