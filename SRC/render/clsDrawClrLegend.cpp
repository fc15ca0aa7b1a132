// clsDrawClrLegend.cpp -- legend bitmaps, textures and quads.
#include "render/clsDrawClrLegend.h"

#include <GL/gl.h>

#include <wx/bitmap.h>
#include <wx/dcmemory.h>
#include <wx/image.h>

#include "CONFITEM/clsCNumber.h"
#include "anim/clsTics.h"
#include "render/clsColorCurve.h"
#include "render/clsOverlay.h"

// Colour legends are drawn with wx into bitmaps, turned into one texture per slot and shown as
// stacked quads. Each frame computes the box size, then compares a text key per visible curve with
// the key its texture was built from, and rebuilds only on a difference. Initialize must run in
// the current GL context before the first draw, and clears the keys so that every texture is built
// anew.
void DrawClrLegend_cls::Initialize() {
    for (int i = 0; i < kCount; ++i) {
        // A name of a context that is gone must not be deleted in this one.
        mTexLegend[i].mTexture = 0;
        glGenTextures(1, &mTexLegend[i].mTexture);
        mAStrBuiltKey[i].clear();
    }
}

void DrawClrLegend_cls::CalcBoxSize(int width, int height, int* boxWidth, int* boxHeight) {
    int w = static_cast<int>(width * 0.25);
    int h = 0;
    if (w <= 239) {
        w = 240;
        h = 36;
    } else {
        h = static_cast<int>(w * 0.15);
    }
    // For 1920 x 1080 the box is 480 x 72, cut here to 54 high. For 800 x 600 the cut gives 30,
    // which the minimum below raises back to 36.
    if (height > 480 && h > height * 0.05) h = static_cast<int>(height * 0.05);
    if (h <= 35) h = 36;
    *boxWidth = w;
    *boxHeight = h;
}

wxString DrawClrLegend_cls::MakeKey(ColorCurve_cls* curve) const {
    // The serialized text catches edits made in place, which the address alone would miss.
    return CNumber_cls::Printf("%p %d %d %u %u\n", static_cast<void*>(curve), mBoxWidth,
                               mBoxHeight, mpCOverlay->mCLegendIgnoreAlpha.mValue,
                               mpCOverlay->mCLegendIgnoreTics.mValue) +
           curve->Serialize();
}

void DrawClrLegend_cls::MakeClrCurveTexture(int index, ColorCurve_cls* curve) {
    const int w = mBoxWidth;
    // The curve's end stands at 1 / 1.1 of the width, leaving room for the
    // last tick label.
    const float viewMin = curve->mXViewMin;
    const float viewMax = curve->mXViewMax;

    wxBitmap bar(w, static_cast<int>(mBoxHeight * 0.55));
    {
        // The inner scope ends the DC, which releases the bitmap before it is converted to an
        // image.
        wxMemoryDC dc(bar);
        dc.SetBackground(*wxBLACK_BRUSH);
        dc.Clear();
        // The curve is shared with other users, so its view range is changed only for this drawing
        // and then put back.
        curve->SetXViewRange(0.0f, 1.1f);
        curve->DrawColorOnMemoryDC(dc, false, 0, mpCOverlay->mCLegendIgnoreAlpha.mValue != 0);
        curve->SetXViewRange(viewMin, viewMax);
    }

    wxBitmap ticks(w, static_cast<int>(mBoxHeight * 0.38));
    {
        wxMemoryDC dc(ticks);
        if (mpCOverlay->mCLegendIgnoreTics.mValue == 1) {
            dc.SetBackground(*wxBLACK_BRUSH);
            dc.Clear();
        } else {
            Tics_cls tics;
            // Same range as the bar, so ticks and colours line up: in a 480 pixel box the curve
            // ends near pixel 436.
            tics.SetXViewRange(0.0f, 1.1f);
            tics.SetParameter(ticks.GetSize(), curve->mCScalingMin.mValue,
                              curve->mCScalingMax.mValue, 1);
            tics.SetColorParameter(*wxBLACK, *wxWHITE, wxColour(192, 192, 192));
            tics.DrawTics(dc);
        }
    }

    const wxImage tickImage = ticks.ConvertToImage();
    const wxImage barImage = bar.ConvertToImage();
    GenerateBufferRGBA(&tickImage, &barImage);
    if (!mVBufferRGBA.empty())
        mTexLegend[index].CopyFromDataRGBA(mVBufferRGBA.data(), mBufferWidth, mBufferHeight);
    DeleteBufferRGBA();
    ++mBuildCount;
}

void DrawClrLegend_cls::DrawClrLegend(ColorCurve_cls* const curves[kCount], int width,
                                      int height) {
    if (mpCOverlay == nullptr || curves == nullptr) return;
    CalcBoxSize(width, height, &mBoxWidth, &mBoxHeight);
    mTopOffset = mBoxHeight;
    const int w = mBoxWidth;
    const int h = mBoxHeight;

    BeginDraw(width, height, GL_ONE_MINUS_SRC_ALPHA);
    int k = 0;
    for (int i = 0; i < kCount; ++i) {
        if (!mpCOverlay->mCShowLegend.mValue[i] || curves[i] == nullptr) continue;
        const wxString key = MakeKey(curves[i]);
        if (key != mAStrBuiltKey[i]) {
            MakeClrCurveTexture(i, curves[i]);
            mAStrBuiltKey[i] = key;
        }
        // k counts only the legends drawn, so hidden ones leave no gap: with slots 0 and 2 shown,
        // slot 2 takes place 1.
        SetOffsetPos(mpCOverlay->mCLegendPos.mValue, k, width, height);
        mTexLegend[i].BindTexture();
        DrawQuad(mOffsetX, mOffsetY, mOffsetX + w, mOffsetY + h);
        ++k;
    }
    EndDraw();
}
