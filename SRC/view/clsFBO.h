// clsFBO.h -- an off-screen render target.
//
// One colour texture (the inherited texture name) of the asked size and
// colour depth (16-bit half floats by default, or 8-bit bytes) plus one
// combined depth-stencil render buffer, bound as a frame-buffer object.
// Every off-screen drawing of the views goes through it.
//
// Use: create, SetDepth, MakeFBO, then pairs of Begin and End around the
// drawing; re-size with SetGeometryBuffer (or SetDepth) and MakeFBO; read
// or draw the texture after End. Buffers nest: Begin while another buffer is
// open pushes onto a process-wide stack, and End returns to the enclosing
// buffer (its colour and depth kept, its stencil cleared) or to the window.
// Every Begin needs its End.
//
// A size the GL cannot give (beyond its limits or its memory) is halved
// until a complete buffer is made; mWidth and mHeight then tell the real
// size, and the first such reduction in the process is reported once on
// standard output. Asking for the same size again keeps the smaller buffer
// without trying again.
//
// GUI thread only, with a GL context current.
#pragma once

#include <vector>

#include "view/clsTextureBase.h"

class FBO_cls : public TextureBase_cls {
public:
    // No GL objects yet; the first construction in the process runs the
    // support probe (when a context is current).
    FBO_cls(int width, int height);
    ~FBO_cls();

    // The support probe: frame-buffer objects count as unsupported when the
    // current binding is not complete. Needs a current context; without
    // one it does nothing.
    static void Initialize();

    // Set the requested size or colour depth (8 or 16 bits per channel);
    // MakeFBO applies them.
    void SetGeometryBuffer(int width, int height);
    void SetDepth(int bits);
    // Makes the GL objects match the requested size and depth (with an
    // alpha channel when asked; a buffer kept at the same size and depth
    // keeps the alpha choice of its allocation). A new buffer is cleared.
    // The binding of the enclosing buffer, if any, is kept.
    void MakeFBO(bool alpha);

    // Makes the buffer the drawing target with its viewport; clearAll
    // clears colour, depth and stencil, otherwise only the stencil. Pushes
    // all GL attributes unless noAttribPush.
    void Begin(bool clearAll, bool noAttribPush);
    // Ends the innermost buffer (pops the GL attributes) and returns to the
    // enclosing one, or to the window.
    static void End();
    // Clears the whole buffer to transparent black without leaving it bound.
    void ClearFBO();

    // The colour texture has an alpha channel (as allocated).
    bool HasAlpha() const { return mbAllocAlpha; }
    // Gives this buffer's colour image to other and takes other's in
    // exchange (both allocated, of one size and format): other then holds
    // what was drawn here, without a pixel moved. Bindings and every other
    // state stay as they were.
    void ExchangeColourWith(FBO_cls& other);

    // Line width factor that keeps lines as thick relative to the image as
    // in a 2048 buffer: 0.125 at 256, 0.25 at 512, 0.5 at 1024, 2 at 4096,
    // 1 otherwise.
    float GetLineWidthFactor() const;

    bool mbClearAll = false;
    bool mbAllocated = false;
    int mWidth;
    int mHeight;
    int mAllocWidth = 0;
    int mAllocHeight = 0;
    int mDepth = 16;
    int mAllocDepth = 0;
    GLuint mRenderBuffer = 0;
    GLuint mFrameBuffer = 0;

    static bool msbSupported;
    static bool msbInitialized;
    // The open buffers, innermost last.
    static std::vector<FBO_cls*> msVpCStack;
    // A reduced (or impossible) size has been reported on standard output.
    static bool msbReductionReported;

private:
    // Attaches the texture (colour) and the render buffer (depth and
    // stencil) to the bound frame buffer.
    void Attach();
    // Binds the frame buffer with its attachments, sets the viewport and the
    // clear colour (transparent black) and clears.
    void BindAndClear(GLbitfield clearBits);
    // Makes the GL objects at w x h; false (nothing left) when the GL could
    // not give a complete buffer of that size.
    bool Allocate(bool alpha, int w, int h);
    void DeleteGLObjects();
    // The request the current GL objects were made for (it differs from
    // their size after a reduction).
    int mAskedWidth = 0;
    int mAskedHeight = 0;
    bool mbAllocAlpha = false;
};
