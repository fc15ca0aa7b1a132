// clsTagObject.h -- 3-D text tags of a view.
//
// Stand-in: the tag record and the view's tag list, which the grid filters
// fill during a paint; the list is projected and drawn by the full unit,
// which replaces this one.
//
// GUI thread only.
#pragma once

#include <vector>

#include <wx/string.h>

class GLStrings2D_cls;

class TagObject_cls {
public:
    wxString mstrText;
    float mX = 0.0f, mY = 0.0f, mZ = 0.0f;
    double mWinX = 0.0, mWinY = 0.0, mWinZ = 0.0;
};

class TagObjectCtrl_cls {
public:
    // Window positions of the tags under the current matrices (not yet).
    void CalcTagCoordinate() {}
    // The tags as text (not yet).
    void DrawTags(GLStrings2D_cls* strings) { (void)strings; }

    std::vector<TagObject_cls> mVCTag;  // the tags of the current paint
};
