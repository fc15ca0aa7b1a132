// The colour swatch: a constant colour fills the band; a curve is drawn in
// columns over grey bands that show only where it is transparent.
#include <gtest/gtest.h>

#include <set>

#include <wx/bitmap.h>
#include <wx/dcmemory.h>
#include <wx/image.h>

#include "anim/clsParamGroup.h"
#include "anim/clsParameters.h"
#include "render/clsColorCurve.h"

namespace {

// The swatch of the curve on a 100 x 20 bitmap, read back.
wxImage Swatch(const ColorCurve_cls& curve, bool opaque) {
    wxBitmap bitmap(100, 20, 24);
    {
        wxMemoryDC dc(bitmap);
        dc.SetBackground(*wxWHITE_BRUSH);
        dc.Clear();
        curve.DrawColorOnMemoryDC(dc, false, 0, opaque);
    }
    return bitmap.ConvertToImage();
}

std::set<int> InsideColours(const wxImage& image) {
    std::set<int> colours;
    for (int x = 2; x < 98; ++x)
        for (int y = 2; y < 18; ++y)
            colours.insert(image.GetRed(x, y) << 16 | image.GetGreen(x, y) << 8 | image.GetBlue(x, y));
    return colours;
}

TEST(ColorSwatchTest, TransparencyShowsAsGreyBands) {
    const bool undo = Parameters_cls::msbUndoCommandMake;
    Parameters_cls::msbUndoCommandMake = false;
    ColorCurve_cls curve("P", "n", "1 0 0 1");
    EXPECT_EQ(InsideColours(Swatch(curve, false)), (std::set<int>{0xFF0000}));

    curve.mCUseColorCurve.mValue = true;
    const double clear[2][4] = {{0.0, 1.0, 0.0, 0.0}, {1.0, 0.0, 0.0, 0.0}};
    curve.mpCParamGroup->SetKeyFrame(clear[0], true, 0.0);
    curve.mpCParamGroup->SetKeyFrame(clear[1], true, 1.0);
    EXPECT_EQ(InsideColours(Swatch(curve, false)), (std::set<int>{0x404040, 0xC0C0C0}));

    const double solid[4] = {0.0, 0.0, 1.0, 1.0};
    curve.mpCParamGroup->SetKeyFrame(solid, true, 0.0);
    curve.mpCParamGroup->SetKeyFrame(solid, true, 1.0);
    EXPECT_EQ(InsideColours(Swatch(curve, false)), (std::set<int>{0x0000FF}));
    Parameters_cls::msbUndoCommandMake = undo;
}

}  // namespace
