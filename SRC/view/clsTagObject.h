// clsTagObject.h -- 3-D text tags of a view.
//
// Public names others use:
//   TagObject_cls      -- one label: a text and a 3-D position, and the
//                         window position the projection gave it
//   TagObjectCtrl_cls  -- a view's tag list: the grid and circle drawings
//                         fill it during a paint; after the scene it projects
//                         the tags with the GL matrices current then and
//                         draws them as GLUT bitmap text
//
// Shared by all views: the tag colour (colour curve "TagColor", constant
// "1 1 1 1"; its constant red, green and blue colour the text) and the font
// ("TagFontIndex=", unsigned, "4": 0 Helvetica 10, 1 Helvetica 12,
// 2 Helvetica 18, 3 Times Roman 10, 4 Times Roman 24; larger values use 4).
// They are written and read with the view statics.
//
// GUI thread only, with the view's GL context current for the projection
// and the drawing.
#pragma once

#include <istream>
#include <vector>

#include <wx/string.h>

#include "CONFITEM/clsConfItem.h"
#include "CONFITEM/clsConfItemList.h"

class ColorCurve_cls;
class GLStrings2D_cls;

class TagObject_cls {
public:
    TagObject_cls() = default;
    // Text and position; the window position is left for the projection.
    TagObject_cls(const wxString& text, float x, float y, float z)
        : mstrText(text), mX(x), mY(y), mZ(z) {}

    wxString mstrText;
    float mX = 0.0f, mY = 0.0f, mZ = 0.0f;
    double mWinX = 0.0, mWinY = 0.0, mWinZ = 0.0;
};

class TagObjectCtrl_cls {
public:
    // Creates the "TagColor" curve (once) and registers "TagFontIndex=".
    static void InitializeStaticMembers();
    // Deletes the curve.
    static void DestructStaticMembers();
    // The "TagFontIndex=" line, then the curve's lines.
    static wxString SerializeStaticMember();
    // Offers the line to "TagFontIndex=", then line and stream to the curve
    // (which may read its further lines); true when either took it.
    static bool ReadStrLineStaticMember(std::wistream& stream, const wxString& line);
    // The GLUT font of an index (above 4: the font of 4).
    static void* GetFont(unsigned index);

    // Reads the model-view and projection matrices and the viewport.
    void UpdateViewInformation();
    // With tags in the list: reads the GL state and projects every tag into
    // its window position.
    void CalcTagCoordinate();
    // Draws every tag in list order at its window position truncated to
    // whole pixels, lower left of the text there, lighting off, in the tag
    // colour with the tag font. Positions count in the viewport read by the
    // last projection; the drawer is given its size.
    void DrawTags(GLStrings2D_cls* strings);

    double mModelView[16] = {};
    double mProjection[16] = {};
    int mViewport[4] = {};
    std::vector<TagObject_cls> mVCTag;  // the tags of the current paint, in insertion order

    static ColorCurve_cls* mspCClrCurveTag;
    static ConfItemUINT_cls msCTagFontIndex;
    static ConfItemList_cls msCConfListStatic;
};
