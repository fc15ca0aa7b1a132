// clsDrawTimeIndex.h -- the time label over the views.
//
// Public names others use:
//   DrawTimeIndex_cls  -- draws the overlay's tag text followed by the time
//                         of the shown snapshot ("Not Defined" for a
//                         snapshot without time) in the chosen corner of
//                         the current GL target, white on transparent
//
// The text is drawn with the toolkit into a 260 x 40 bitmap, which becomes
// a texture; the texture is built again only when the text or the font
// settings change. One instance, shared by all views
// (MainGLCanvas_cls::mspCDrawTimeIndex).
//
// GUI thread only, with the views' shared GL context current.
#pragma once

#include <wx/string.h>

#include "render/clsOverlayBase.h"
#include "view/clsGLTexture.h"

class DrawTimeIndex_cls : public OverlayBase_cls {
public:
    // The time of a snapshot that has none.
    static constexpr double kNoTime = -9999.0;
    static constexpr int kBitmapWidth = 260;
    static constexpr int kBitmapHeight = 40;

    explicit DrawTimeIndex_cls(Overlay_cls* overlay) : OverlayBase_cls(overlay, 20, 20) {}

    // The texture name is left to its context, which may be gone by now.
    ~DrawTimeIndex_cls() { mTexTime.mTexture = 0; }

    // Generates the texture name in the current context (the first view's
    // GL set-up); what an earlier context held is forgotten.
    void Initialize();
    // Draws the label into the current GL target of width x height, unless
    // the label is not shown. Leaves the depth test disabled.
    void DrawTimeInfo(double time, int width, int height);
    // The tag followed by the time ("%g") or by "Not Defined".
    wxString MakeTimeText(double time) const;

    GLTexture_cls mTexTime;
    int mBuildCount = 0;  // how often the texture has been built

private:
    void BuildTexture(const wxString& text);

    wxString mStrBuiltKey;  // text and font of the texture; empty: none built
};
