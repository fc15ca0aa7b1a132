// clsColorCurve.h -- the colour map of everything coloured.
//
// Public names others use:
//   ColorCurve_cls  -- constant RGBA or a key-framed R, G, B, A curve over
//                      0..1, a data-value scaling, clamp or repeat wrapping
//                      and the particle quantity the colour depends on
//
// Settings (keys: the owner's prefix, then the text): "UseColorCurve="
// (bool, "0"), "ConstantColor=" (four floats, the owner's default),
// "ScalingMin=" ("0"), "ScalingMax=" ("1"), "WrapType=" (1 repeat, other
// values clamp; "0"), "DependType=" (0 value1, 1 radius, 2 position length,
// 3 to 5 x, y, z, 6 velocity length, 7 to 9 vx, vy, vz, 10 ID; "0").
//
// The colour lookups are the only operations worker threads call (after
// PreCalcScaleFactor ran on the GUI thread); everything else is GUI thread.
//
// Stand-in: settings, the key-framed group and the lookups; the swatch
// drawing, tables, POV-Ray text and the project block come with the
// colour-curve editor.
#pragma once

#include <wx/string.h>

#include "CONFITEM/clsConfItem.h"
#include "CONFITEM/clsConfItemList.h"

class ParamGroup_cls;

class ColorCurve_cls {
public:
    // Prefix of the keys and stem of the group name (prefix + " ColorCurve"),
    // display name, default constant colour text, and keyCount rows of five
    // doubles (position, R, G, B, A); with no rows the curve runs from green
    // at the current time argument to red at position 1.
    ColorCurve_cls(const wxString& prefix, const wxString& name, const wxString& defaultColor,
                   int keyCount = 0, const double (*keys)[5] = nullptr);
    ~ColorCurve_cls();
    ColorCurve_cls(const ColorCurve_cls&) = delete;
    ColorCurve_cls& operator=(const ColorCurve_cls&) = delete;

    // Caches the scaling; a zero range sets "ScalingMax=" to min + 1.
    void PreCalcScaleFactor();
    // RGBA of a data value (scaled with the cached scaling).
    void GetColor4fScaled(float* rgba, float value) const;
    // RGBA at a position on the 0..1 axis.
    void GetColor4fNormal(float* rgba, float position) const;
    // The quantity the colour depends on ("DependType=").
    int GetDependType() const { return static_cast<int>(mCDependType.mValue); }

    // Mirrors the keys on the axis; rotates the R, G, B channels.
    void Flip();
    void SwapRGB();

    wxString mstrPrefix;
    wxString mstrName;
    ConfItemList_cls mCConfList;
    ConfItemBOOL_cls mCUseColorCurve;
    ConfItemFLOATARRAY_cls mCConstantColor;
    ConfItemFLOAT_cls mCScalingMin;
    ConfItemFLOAT_cls mCScalingMax;
    ConfItemUINT_cls mCWrapType;
    ConfItemUINT_cls mCDependType;
    float mScaleMin = 0.0f;
    float mScaleRange = 1.0f;
    ParamGroup_cls* mpCParamGroup = nullptr;  // owned
};
