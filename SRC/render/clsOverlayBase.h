// clsOverlayBase.h -- what the time-label and colour-legend drawers share:
// the overlay settings, the box placed in a corner of the target and the
// staging buffer a texture is built in.
//
// Corner placement of the k-th box (k from 0) of w x h in a W x H target,
// y upwards, margins 20 pixels: left edge 20 (codes 0 top left, 2 bottom
// left) or W - w - 20 (1 top right, 3 bottom right); bottom edge
// 20 + k h in a bottom corner and H - mTopOffset - k h in a top corner,
// mTopOffset being 36 for the time label and the box height for a legend,
// so that a box of any height stays inside the target. Other codes keep
// the previous placement.
//
// GUI thread only.
#pragma once

#include <vector>

class Overlay_cls;
class wxImage;

class OverlayBase_cls {
public:
    OverlayBase_cls(Overlay_cls* overlay, int offsetX, int offsetY)
        : mpCOverlay(overlay), mOffsetX(offsetX), mOffsetY(offsetY) {}

    // Places the k-th box of mBoxWidth x mBoxHeight by the corner code.
    void SetOffsetPos(unsigned code, int k, int width, int height);
    // The staging buffer: first's rows, then second's (when given), of the
    // first's width; R, G, B copied, A 255 where any of them is not 0, else
    // 0 (black is transparent).
    void GenerateBufferRGBA(const wxImage* first, const wxImage* second);
    void DeleteBufferRGBA();

    // The drawing state of a box: no program, lighting, culling or depth
    // test, texturing and blending with (source alpha, dstFactor), white,
    // a 2-D projection of width x height pixels. EndDraw restores all but
    // the depth test, which stays disabled.
    void BeginDraw(int width, int height, unsigned dstFactor);
    void EndDraw();
    // The bound texture over (x0, y0)-(x1, y1), its row 0 at the top.
    static void DrawQuad(int x0, int y0, int x1, int y1);

    Overlay_cls* mpCOverlay;  // not owned; nothing is drawn without it
    int mBoxWidth = 240;
    int mBoxHeight = 36;
    int mTopOffset = 36;
    int mOffsetX;  // lower left corner of the last placed box, window pixels
    int mOffsetY;
    std::vector<unsigned char> mVBufferRGBA;  // only while a texture is built
    int mBufferWidth = 0;
    int mBufferHeight = 0;

private:
    int mSavedProgram = 0;  // the program current before BeginDraw
};
