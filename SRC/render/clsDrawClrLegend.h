// clsDrawClrLegend.h -- the colour legends over the views.
//
// Public names others use:
//   DrawClrLegend_cls  -- draws, for each particle type whose legend the
//                         overlay shows, a box with a tick scale of the
//                         curve's value range on top and the colour bar
//                         below, stacked in the chosen corner of the current
//                         GL target
//
// Box size in a W x H target: w = W / 4 (truncated) and h = 0.15 w, or
// 240 x 36 when W / 4 is below 240; in a target taller than 480 the height
// is at most 0.05 H; never below 36. Each legend is drawn with the toolkit
// into bitmaps, which become that type's texture; a texture is built again
// only when its curve, the box size or the alpha and tick choices change.
// Black is transparent. One instance, shared by all views
// (MainGLCanvas_cls::mspCDrawClrLegend).
//
// GUI thread only, with the views' shared GL context current.
#pragma once

#include <wx/string.h>

#include "render/clsOverlayBase.h"
#include "view/clsGLTexture.h"

class ColorCurve_cls;

class DrawClrLegend_cls : public OverlayBase_cls {
public:
    static constexpr int kCount = 4;

    explicit DrawClrLegend_cls(Overlay_cls* overlay) : OverlayBase_cls(overlay, 20, 80) {}

    // The texture names are left to their context, which may be gone by now.
    ~DrawClrLegend_cls() {
        for (GLTexture_cls& texture : mTexLegend) texture.mTexture = 0;
    }

    // Generates the four texture names in the current context (the first
    // view's GL set-up); what an earlier context held is forgotten.
    void Initialize();
    // Draws the shown legends of the four curves (a null curve draws
    // nothing) into the current GL target of width x height. Leaves the
    // depth test disabled.
    void DrawClrLegend(ColorCurve_cls* const curves[kCount], int width, int height);
    // The legend box of a width x height target.
    static void CalcBoxSize(int width, int height, int* boxWidth, int* boxHeight);
    // Builds texture `index` from the curve at the current box size.
    void MakeClrCurveTexture(int index, ColorCurve_cls* curve);

    GLTexture_cls mTexLegend[kCount];
    int mBuildCount = 0;  // how often a texture has been built

private:
    wxString MakeKey(ColorCurve_cls* curve) const;

    wxString mAStrBuiltKey[kCount];  // what each texture shows; empty: none built
};
