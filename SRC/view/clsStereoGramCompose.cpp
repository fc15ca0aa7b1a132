// clsStereoGramCompose.cpp -- the per-eye buffers of the stereo controller,
// their channel and stencil masks, their composition on the window and
// their combination for saving.
#include <GL/gl.h>

#include <algorithm>

#include "view/clsFBO.h"
#include "view/clsMainGLCanvas.h"
#include "view/clsStereoGram.h"

// Gathers the rendering of each eye in its own buffer, composes the buffers on the window and
// merges them for saving. Drawing between DrawOnFBOBegin and DrawOnFBOEnd adds up in a buffer
// until it is cleared; DrawOnScreen2D then checks for a stereo context and picks the composition
// by output type. The compositions read the window size left by SetInfo, so that call has to come
// first. Buffers that are null or not yet allocated are left out instead of drawn.
const char* const StereoGram_cls::kMsgQuadNotSupported = "Quad buffering is not supported.\n";
const char* const StereoGram_cls::kMsgScanlineInQuad =
    "Scanline in Quad buffering mode is not supported.\n";

namespace {

// The GL's own left and right back buffers.
StereoBackBuffers_cls gGLBackBuffers;

// Channels written for the mask selector k (0 or 1) of the output type.
void ApplyChannelMask(unsigned type, int k) {
    GLboolean r = GL_TRUE, g = GL_TRUE, b = GL_TRUE;
    if (type == StereoGram_cls::OUTPUT_RED_CYAN) {
        // Selector 0 writes red alone, selector 1 green and blue. No colour channel belongs to
        // both eyes, so adding the two images cannot mix them.
        r = k == 0;
        g = b = k != 0;
    } else if (type == StereoGram_cls::OUTPUT_YELLOW_BLUE) {
        r = g = k == 0;
        b = k != 0;
    }
    // Alpha is written for both selectors; the masks split colour only.
    glColorMask(r, g, b, GL_TRUE);
}

}  // namespace

bool StereoBackBuffers_cls::HasStereoBuffers() const {
    GLboolean stereo = GL_FALSE;
    glGetBooleanv(GL_STEREO, &stereo);
    return stereo != GL_FALSE;
}

void StereoBackBuffers_cls::Select(int side) {
    // In a stereo context GL_BACK writes to both back buffers, which is the state later drawing
    // expects.
    glDrawBuffer(side == 0 ? GL_BACK_LEFT : (side == 1 ? GL_BACK_RIGHT : GL_BACK));
}

void StereoGram_cls::SetBackBuffers(StereoBackBuffers_cls* buffers) {
    // The object passed in is only borrowed: nothing here deletes it, so it must outlive its use
    // or be replaced first.
    mpCBackBuffers = buffers != nullptr ? buffers : &gGLBackBuffers;
}

bool StereoGram_cls::IsReady(const FBO_cls* buffer) {
    return buffer != nullptr && buffer->mbAllocated;
}

// With flip off the left eye is buffer 0, with flip on it is buffer 1; RightEye takes the other
// one.
FBO_cls* StereoGram_cls::LeftEye() const { return mApCFBO[mABufferOfLeftEye[mCFlip.mValue ? 1 : 0]]; }

FBO_cls* StereoGram_cls::RightEye() const {
    return mApCFBO[mABufferOfRightEye[mCFlip.mValue ? 1 : 0]];
}

// Runs compose twice per frame, so anything that should happen once, such as adding a message
// line, belongs outside it.
template <class F> void StereoGram_cls::IntoBothBackBuffers(F compose) {
    mpCBackBuffers->Select(0);
    compose();
    mpCBackBuffers->Select(1);
    compose();
    mpCBackBuffers->Select(-1);
}

// ---------------------------------------------------------------- buffers

void StereoGram_cls::SetInfo(int width, int height, bool flag) {
    (void)flag;
    mWidth = width;
    mHeight = height;
}

void StereoGram_cls::PrepareStereogram(int i) {
    if (i < 0 || i > 1) return;
    // An existing buffer is given the size again, so a changed mFBOSize takes effect at the next
    // call.
    if (mApCFBO[i] != nullptr)
        mApCFBO[i]->SetGeometryBuffer(mFBOSize, mFBOSize);
    else
        mApCFBO[i] = new FBO_cls(mFBOSize, mFBOSize);
}

void StereoGram_cls::ClearFBO() {
    // A copied image is replaced whole by the next copy: it is cleared only
    // when a bake is to add to it.
    for (int i = 0; i < 2; ++i)
        if (IsReady(mApCFBO[i]) && !mAbHoldsCopy[i]) mApCFBO[i]->ClearFBO();
}

void StereoGram_cls::DrawOnFBOBegin(int i) {
    // Pushed before the early return because DrawOnFBOEnd pops in every case; returning first
    // would unbalance the attribute stack.
    glPushAttrib(0xFFFFF);
    if (i < 0 || i > 1 || mApCFBO[i] == nullptr) return;
    mApCFBO[i]->MakeFBO(false);
    // The copy is cleared once, by the first bake that follows it; with the flag reset, later
    // bakes add up again.
    if (mAbHoldsCopy[i]) {
        mApCFBO[i]->ClearFBO();
        mAbHoldsCopy[i] = false;
    }
    mApCFBO[i]->Begin(false, false);
}

void StereoGram_cls::CopiedInto(int i) {
    if (i >= 0 && i <= 1) mAbHoldsCopy[i] = true;
}

void StereoGram_cls::DrawOnFBOEnd(int i) {
    // Same condition as in DrawOnFBOBegin, so End runs only where Begin did.
    if (i >= 0 && i <= 1 && mApCFBO[i] != nullptr) FBO_cls::End();
    glPopAttrib();
}

void StereoGram_cls::ColorMaskBegin(int i) {
    // With flip on the selectors change places: in "RED-CYAN" buffer 0 then writes green and blue
    // instead of red.
    const int k = mCFlip.mValue ? 1 - i : i;
    glColor4f(1.0f, 1.0f, 1.0f, 1.0f);
    ApplyChannelMask(GetOutputType(), k);
}

bool StereoGram_cls::MasksChannels() const {
    const unsigned type = GetOutputType();
    return type == OUTPUT_RED_CYAN || type == OUTPUT_YELLOW_BLUE;
}

void StereoGram_cls::ColorMaskEnd() { glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE); }

// Marks every second row with 1: for a height of 4, rows 0 and 2, or rows 1 and 3 when start is
// true. The stencil test must already be enabled, as GL leaves the stencil buffer alone without
// it.
void StereoGram_cls::MakeStripePatternOnStencil(int width, int height, bool start) {
    FBO_cls::Push2DMatrix(width, height);
    glClear(GL_STENCIL_BUFFER_BIT);
    glStencilFunc(GL_ALWAYS, 1, ~0u);
    glStencilOp(GL_REPLACE, GL_REPLACE, GL_REPLACE);
    // Colour and depth writes are off so that the lines leave nothing but stencil marks.
    glColorMask(GL_FALSE, GL_FALSE, GL_FALSE, GL_FALSE);
    glDepthMask(GL_FALSE);
    glLineWidth(1.0f);
    glBegin(GL_LINES);
    // Through the pixel centres, so that row y is the one marked.
    for (int y = start ? 1 : 0; y < height; y += 2) {
        glVertex2d(0.0, y + 0.5);
        glVertex2d(width, y + 0.5);
    }
    glEnd();
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    glDepthMask(GL_TRUE);
    // From here on drawing tests the pattern without changing it.
    glStencilOp(GL_KEEP, GL_KEEP, GL_KEEP);
    FBO_cls::Pop2DMatrix();
}

void StereoGram_cls::StencilMaskBegin(int width, int height) {
    // Comes before the return for other output types, since StencilMaskEnd pops regardless of the
    // type.
    glPushAttrib(0xFFFFF);
    if (GetOutputType() != OUTPUT_LINE_BY_LINE) return;
    glEnable(GL_STENCIL_TEST);
    // A smoothed line could also touch the neighbouring rows and mark them.
    glDisable(GL_LINE_SMOOTH);
    MakeStripePatternOnStencil(width, height, mCFlip.mValue);
    // Limits drawing to the marked rows until StencilMaskEnd.
    glStencilFunc(GL_EQUAL, 1, ~0u);
}

void StereoGram_cls::StencilMaskEnd() {
    glDisable(GL_STENCIL_TEST);
    glPopAttrib();
}

// ---------------------------------------------------------------- the window

void StereoGram_cls::DrawFunctionOnScreen(MainGLCanvas_cls* view,
                                          void (MainGLCanvas_cls::*member)()) {
    if (view == nullptr || member == nullptr) return;
    // Holds what the last DrawOnScreen2D found; this method does not query the context itself.
    if (!mbQuadBuffer) {
        (view->*member)();
        return;
    }
    IntoBothBackBuffers([&] { (view->*member)(); });
}

void StereoGram_cls::DrawOnScreen2D(bool warp, MainGLCanvas_cls* view) {
    mbQuadBuffer = mpCBackBuffers->HasStereoBuffers();
    // Warp wins over fisheye when both are set.
    const int mode = warp ? 2 : (mbFishEye ? 1 : 0);
    const unsigned type = GetOutputType();
    switch (type) {
    case OUTPUT_LINE_BY_LINE:
        if (mbQuadBuffer)
            DrawOnScreenScanLineQuad(mode, view);
        else
            DrawOnScreenScanLine(mode);
        break;
    case OUTPUT_QUAD_BUFFERING:
        if (mbQuadBuffer)
            DrawOnScreenQuadQuad(mode);
        else
            DrawOnScreenQuadNotQuad(mode, view);
        break;
    case OUTPUT_SIDE_BY_SIDE:
        if (mbQuadBuffer)
            DrawOnScreenSideBySideQuad(mode);
        else
            DrawOnScreenSideBySide(mode);
        break;
    case OUTPUT_RED_CYAN:
    case OUTPUT_YELLOW_BLUE:
        if (mbQuadBuffer)
            DrawOnScreenAnaglyphQuad(mode);
        else
            DrawOnScreenAnaglyph(mode);
        break;
    // Takes types 0 to 2 and also numbers outside the known range, matching the single buffer that
    // GetStereoNum reports for them.
    default:
        if (mbQuadBuffer)
            DrawOnScreenSimpleQuad(mode);
        else
            DrawOnScreenSimple(mode);
        break;
    }
}

void StereoGram_cls::DrawOnScreenSimple(int mode) {
    FBO_cls* buffer = mApCFBO[0];
    if (!IsReady(buffer)) return;
    if (buffer->HasAlpha() || MainGLCanvas_cls::msbDrawEveryBake) {
        buffer->DrawOnScreen2DFit(mWidth, mHeight, mode, false);
        return;
    }
    // Without alpha every texel is opaque: blending would give the texel.
    glPushAttrib(GL_CURRENT_BIT | GL_ENABLE_BIT);
    glDisable(GL_BLEND);
    glColor4f(1.0f, 1.0f, 1.0f, 1.0f);
    buffer->DrawOnScreen2DFit(mWidth, mHeight, mode, true);
    glPopAttrib();
}

void StereoGram_cls::DrawOnScreenSimpleQuad(int mode) {
    IntoBothBackBuffers([&] { DrawOnScreenSimple(mode); });
}

void StereoGram_cls::DrawOnScreenScanLine(int mode) {
    // Buffer 0 fills all rows first and buffer 1 then replaces the marked ones. If buffer 1 is not
    // ready, the plain picture remains.
    DrawOnScreenSimple(mode);
    if (!IsReady(mApCFBO[1])) return;
    StencilMaskBegin(mWidth, mHeight);
    mApCFBO[1]->DrawOnScreen2DFit(mWidth, mHeight, mode, false);
    StencilMaskEnd();
}

void StereoGram_cls::DrawOnScreenScanLineQuad(int mode, MainGLCanvas_cls* view) {
    if (view != nullptr) view->mStrMessage += kMsgScanlineInQuad;
    DrawOnScreenQuadQuad(mode);
}

void StereoGram_cls::DrawOnScreenQuadQuad(int mode) {
    mpCBackBuffers->Select(0);
    if (FBO_cls* left = LeftEye(); IsReady(left))
        left->DrawOnScreen2DFit(mWidth, mHeight, mode, false);
    mpCBackBuffers->Select(1);
    if (FBO_cls* right = RightEye(); IsReady(right))
        right->DrawOnScreen2DFit(mWidth, mHeight, mode, false);
    mpCBackBuffers->Select(-1);
}

void StereoGram_cls::DrawOnScreenQuadNotQuad(int mode, MainGLCanvas_cls* view) {
    DrawOnScreenSimple(mode);
    if (view != nullptr) view->mStrMessage += kMsgQuadNotSupported;
}

void StereoGram_cls::DrawOnScreenSideBySide(int mode) {
    const int w = mWidth;
    const int h = mHeight;
    const int half = w / 2;
    if (mode == 2) {
        // Stretched halves: buffer 0 left, buffer 1 right, whatever the flip.
        DrawOnScreen2D_SideBySide_FitCorner();
        return;
    }
    // Each picture is half the window wide, as high as the window is wide, and centred vertically.
    // A 1600 x 900 window gives 800 x 1600 with gy -350, so top and bottom reach beyond the
    // window.
    int eyeW = half;
    int eyeH = w;
    int gx = 0;
    int gy = (h - w) / 2;
    if (mode == 1) {
        // The fisheye picture must fit whole, at twice as high as wide. A 1600 x 900 window gives
        // 450 x 900 with gx 175; a 600 x 900 window gives 300 x 600 with gy 150.
        eyeW = std::min(half, h / 2);
        eyeH = half < h / 2 ? 2 * half : h;
        gx = half > h / 2 ? (half - h / 2) / 2 : 0;
        gy = half < h / 2 ? (h - 2 * half) / 2 : 0;
    }
    if (FBO_cls* left = LeftEye(); IsReady(left))
        left->DrawOnScreen2D(w, h, eyeW, eyeH, gx, gy, false);
    if (FBO_cls* right = RightEye(); IsReady(right))
        right->DrawOnScreen2D(w, h, eyeW, eyeH, half + gx, gy, false);
}

void StereoGram_cls::DrawOnScreenSideBySideQuad(int mode) {
    IntoBothBackBuffers([&] { DrawOnScreenSideBySide(mode); });
}

void StereoGram_cls::DrawOnScreen2D_SideBySide_FitCorner() {
    const int half = mWidth / 2;
    if (IsReady(mApCFBO[0])) mApCFBO[0]->DrawOnScreen2D(mWidth, mHeight, half, mHeight, 0, 0, false);
    if (IsReady(mApCFBO[1]))
        mApCFBO[1]->DrawOnScreen2D(mWidth, mHeight, half, mHeight, half, 0, false);
}

void StereoGram_cls::DrawOnScreenAnaglyph(int mode) {
    glPushAttrib(0xFFFFF);
    glEnable(GL_BLEND);
    // Adds to what is already there, so the second eye joins the first instead of replacing it.
    glBlendFunc(GL_SRC_ALPHA, GL_ONE);
    // Both images cover the same area, and a depth test could reject the second one.
    glDisable(GL_DEPTH_TEST);
    for (int i = 0; i < 2; ++i) {
        if (!IsReady(mApCFBO[i])) continue;
        glColor4f(1.0f, 1.0f, 1.0f, 1.0f);
        ApplyChannelMask(GetOutputType(), mCFlip.mValue ? 1 - i : i);
        mApCFBO[i]->DrawOnScreen2DFit(mWidth, mHeight, mode, true);
        glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    }
    glPopAttrib();
}

void StereoGram_cls::DrawOnScreenAnaglyphQuad(int mode) {
    IntoBothBackBuffers([&] { DrawOnScreenAnaglyph(mode); });
}

// ---------------------------------------------------------------- saving

void StereoGram_cls::CombineStereoBuffer() {
    // Buffer 1 of an earlier stereo frame is no part of a mono picture.
    if (GetStereoNum() != 2 || !IsReady(mApCFBO[0]) || !IsReady(mApCFBO[1])) return;
    // The result overwrites buffer 0, so a second call without fresh rendering would merge buffer
    // 1 into it again.
    FBO_cls* first = mApCFBO[0];
    FBO_cls* second = mApCFBO[1];
    const int size = first->mWidth;
    if (GetOutputType() == OUTPUT_SIDE_BY_SIDE) {
        // Buffer 0 is both a source and the target, so its image is moved aside before the halves
        // are drawn into it.
        FBO_cls copy(size, size);
        copy.SetDepth(first->mDepth);
        copy.MakeFBO(false);
        // If the copy cannot be allocated, buffer 0 is left as it was.
        if (!IsReady(&copy)) return;
        copy.Begin(true, false);
        first->DrawOnScreen2DFit(size, size, 1, false);
        FBO_cls::End();
        first->Begin(true, false);
        // At a size of 2048 the first eye fills columns 0 to 1023 and the second starts at 1024,
        // each squeezed to half its width.
        copy.DrawOnScreen2D(size, size, size / 2, size, 0, 0, false);
        second->DrawOnScreen2D(size, size, size / 2, size, size / 2, 0, false);
        FBO_cls::End();
        return;
    }
    first->Begin(false, false);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE);
    glDisable(GL_DEPTH_TEST);
    glColor4f(1.0f, 1.0f, 1.0f, 1.0f);
    second->DrawOnScreen2DFit(size, size, 1, true);
    FBO_cls::End();
}
