// clsImgSizeTemplate.h -- the table of output-size presets shared by the
// image-sequence dialog and the POV-Ray output settings.
//
// Entry 0 is "Custom" (no size of its own); entries 1 to 13 are fixed
// sizes, all distinct. The owner binds a list row to mIndex and stores the
// rows it needs to find again. Plain data; GUI thread.
#pragma once

#include <wx/string.h>

class ImgSizeTemplate_cls {
public:
    static constexpr int NUM_ENTRIES = 14;

    ImgSizeTemplate_cls();

    // Entry 0: the translated "Custom"; entry k: width "x" height, e.g.
    // 1024x768. An index outside the table gives the empty text.
    wxString GetStrGeom(int i) const;
    // Entry 0 (or an index outside the table) writes nothing and answers
    // true (the size stays the user's); another entry writes its size and
    // answers false.
    bool SetGeometry(int i, int* width, int* height) const;
    // mIndex becomes the entry of exactly that size, else 0.
    void SetIndexFromGeometry(int width, int height);

    int mRowIndex = 0;     // the owner's list row in its form
    int mRowIndexSize = 0; // an owner's size row (POV-Ray output settings)
    int mIndex = 0;        // the selected entry
    int mAWidth[NUM_ENTRIES];
    int mAHeight[NUM_ENTRIES];
};
