// clsImgSizeTemplate.cpp -- the table of output-size presets.
#include "render/clsImgSizeTemplate.h"

#include <wx/intl.h>

namespace {
// Row 0 only stands in for "Custom"; the lookups below start at row 1, so its -1 x 0 is neither
// written out as a size nor matched against one.
constexpr int kSizes[ImgSizeTemplate_cls::NUM_ENTRIES][2] = {
    {-1, 0},      {1024, 768},  {1600, 1200}, {800, 600},   {640, 480},
    {320, 240},   {1920, 1080}, {1366, 768},  {960, 540},   {480, 270},
    {1024, 1024}, {2048, 2048}, {4096, 4096}, {512, 512}};

// Index 0 is excluded on purpose, so SetGeometry treats "Custom" like an index outside the table,
// and GetStrGeom must test for 0 first.
bool InTable(int i) { return i > 0 && i < ImgSizeTemplate_cls::NUM_ENTRIES; }
} // namespace

ImgSizeTemplate_cls::ImgSizeTemplate_cls() {
    for (int i = 0; i < NUM_ENTRIES; ++i) {
        mAWidth[i] = kSizes[i][0];
        mAHeight[i] = kSizes[i][1];
    }
}

wxString ImgSizeTemplate_cls::GetStrGeom(int i) const {
    if (i == 0) return _("Custom");
    if (!InTable(i)) return wxString();
    // Integers only: the text is the same in every locale.
    return wxString::Format("%dx%d", mAWidth[i], mAHeight[i]);
}

bool ImgSizeTemplate_cls::SetGeometry(int i, int* width, int* height) const {
    if (!InTable(i)) return true;
    *width = mAWidth[i];
    *height = mAHeight[i];
    return false;
}

void ImgSizeTemplate_cls::SetIndexFromGeometry(int width, int height) {
    // Starting from "Custom" covers sizes not in the table: 1024 x 768 ends as 1, 1000 x 700 stays
    // 0.
    mIndex = 0;
    for (int i = 1; i < NUM_ENTRIES; ++i)
        if (mAWidth[i] == width && mAHeight[i] == height) mIndex = i;
}
