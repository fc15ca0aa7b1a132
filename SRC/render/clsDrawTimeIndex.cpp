// clsDrawTimeIndex.cpp -- the time label's bitmap, texture and quad.
#include "render/clsDrawTimeIndex.h"

#include <GL/gl.h>

#include <wx/bitmap.h>
#include <wx/dcmemory.h>
#include <wx/image.h>

#include "CONFITEM/clsCNumber.h"
#include "render/clsOverlay.h"

// Draws a text label over a view by way of a cached texture. Initialize makes the texture name and
// has to run before the first drawing; DrawTimeInfo composes the text, has the picture rebuilt if
// its key differs from the stored one, and then places and draws the quad. Initialize also empties
// the key, because a new name holds no picture yet.
void DrawTimeIndex_cls::Initialize() {
    // A name of a context that is gone must not be deleted in this one.
    mTexTime.mTexture = 0;
    glGenTextures(1, &mTexTime.mTexture);
    mStrBuiltKey.clear();
}

wxString DrawTimeIndex_cls::MakeTimeText(double time) const {
    const wxString tag = mpCOverlay != nullptr ? mpCOverlay->mCTimeTag.mStrItem : wxString();
    // An exact comparison is enough: -9999 has an exact double value, so the marker arrives
    // unrounded.
    if (time == kNoTime) return tag + "Not Defined";
    return tag + CNumber_cls::Printf("%g", time);
}

void DrawTimeIndex_cls::BuildTexture(const wxString& text) {
    wxBitmap bitmap(kBitmapWidth, kBitmapHeight);
    {
        // The inner block ends the device context, which releases the bitmap before it is
        // converted to an image.
        wxMemoryDC dc(bitmap);
        dc.SetBackground(*wxBLACK_BRUSH);
        dc.Clear();
        dc.SetFont(mpCOverlay->GetTimeFont());
        dc.SetTextForeground(*wxWHITE);
        dc.DrawText(text, 0, 0);
    }
    const wxImage image = bitmap.ConvertToImage();
    GenerateBufferRGBA(&image, nullptr);
    if (!mVBufferRGBA.empty())
        mTexTime.CopyFromDataRGBA(mVBufferRGBA.data(), mBufferWidth, mBufferHeight);
    DeleteBufferRGBA();
    ++mBuildCount;
}

void DrawTimeIndex_cls::DrawTimeInfo(double time, int width, int height) {
    if (mpCOverlay == nullptr || mpCOverlay->mCTimePos.mValue == Overlay_cls::TIME_POS_HIDDEN)
        return;
    const wxString text = MakeTimeText(time);
    const wxString key = text + '\n' + mpCOverlay->GetTimeFont().GetNativeFontInfoDesc();
    if (key != mStrBuiltKey) {
        BuildTexture(text);
        mStrBuiltKey = key;
    }

    mBoxWidth = 240;
    mBoxHeight = 36;
    mTopOffset = 36;
    SetOffsetPos(mpCOverlay->mCTimePos.mValue, 0, width, height);
    const int x = mOffsetX;
    const int y = mOffsetY;

    BeginDraw(width, height, GL_ONE);
    mTexTime.BindTexture();
    // The quad is 14 + 26 = 40 high and kBitmapWidth wide, the bitmap's own measures, so the text
    // keeps its proportions.
    DrawQuad(x, y - 14, x + kBitmapWidth, y + 26);
    EndDraw();
}
