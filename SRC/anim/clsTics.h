// clsTics.h -- a numbered horizontal axis.
//
// Tics_cls chooses a label step for a value range a..b drawn over a number
// of pixels (from the series 1, 2, 5, 10, 20, 50, ... 100000000, so that
// labels stay apart), and draws minor ticks, major ticks and labels along the
// bottom edge of any device context: the tick ruler of the time strips, the
// axis under the colour-curve editor and the colour legend drawn into
// bitmaps. A range narrower than 2 is a fractional axis, labelled at steps of
// 1, 2 or 10 times a power of ten with as many decimals as the range needs.
//
// The value v stands at the pixel
//     margin + GetMappedX((v - a) / (b - a)) x (width - 2 x margin),
// truncated toward zero, so the view window of ParamDrawBase_cls zooms the
// axis. A reversed range (a > b) mirrors it; an empty one (a == b) puts every
// tick at pixel 0.
//
// The owner calls SetParameter before every DrawTics.
#pragma once

#include <vector>

#include <wx/colour.h>
#include <wx/gdicmn.h>
#include <wx/string.h>

#include <functional>

#include "anim/clsParamDrawBase.h"

class wxDC;

class Tics_cls : public ParamDrawBase_cls {
public:
    // One tick as DrawTics draws it.
    struct Mark_cls {
        int mX;           // pixel of the tick
        bool mbMajor;     // drawn in the major colour
        bool mbLabel;     // a labelled tick (a quarter of a text line tall)
        wxString mStrLabel;
    };

    Tics_cls();

    // Target size, the values at the left (a) and right (b) end and the empty
    // margin at each end; chooses the steps.
    void SetParameter(wxSize size, float a, float b, int margin);
    void SetColorParameter(wxColour background, wxColour major, wxColour minor);
    // Clears the target in the background colour and draws ticks and labels.
    void DrawTics(wxDC& dc);

    // The ticks of the current parameters, left of the range end first.
    std::vector<Mark_cls> GetMarks() const;
    // The marks with the text taken off every label that would start nearer
    // than `gap` pixels to the end of the label shown left of it (its tick
    // stays), walking the marks from left to right on the device; textWidth
    // gives a label's width in pixels.
    static std::vector<Mark_cls> SpaceLabels(std::vector<Mark_cls> marks,
                                             const std::function<int(const wxString&)>& textWidth,
                                             int gap);
    // Label text of a fractional value, and of an integer value.
    wxString FormatFraction(float value) const;
    wxString FormatInteger(long long value) const;

    // Pixel of a normalised position.
    int GetTicDeviceX(float x) const;
    // Pixels of two values of the range (0 and 1 when a == b).
    void CalcTicDeviceCoordinate(int* x0, int* x1, float v0, float v1) const;
    static void Swap(int& a, int& b);

    wxColour mColorBG;
    wxColour mColorMajor;
    wxColour mColorMinor;
    bool mbFraction = false;
    float mValueMin = 0.0f;    // a, at the left end
    float mValueMax = 1.0f;    // b, at the right end
    int mDeviceWidth = 0;
    int mDeviceHeight = 0;
    int mDeviceMargin = 0;
    int mLabelStep = 1;
    int mMajorStep = 1;
    int mMinorStep = 1;
    float mFractionStep = 0.1f;
    int mDecimals = 1;
    int mTicX0 = 0;
    int mTicX1 = 0;

private:
    // Pixel of a value of the range; 0 when a == b.
    int ValueToDevice(long double v) const;
};
