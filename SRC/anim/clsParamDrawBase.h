// clsParamDrawBase.h -- a horizontal view window over normalised positions.
//
// Panels that draw something along the unit interval (the tick ruler, the
// colour-curve axis and buttons) show the positions mXViewMin..mXViewMax
// across their band, so that the interval can be shown zoomed or with room
// around it. GetMappedX turns a normalised position into the fraction of the
// band where it stands; GetMappedXInv goes back.
//
// The two ends must differ; nothing here checks it.
#pragma once

class ParamDrawBase_cls {
public:
    ParamDrawBase_cls() = default;

    void SetXViewRange(float min, float max) {
        mXViewMin = min;
        mXViewMax = max;
    }
    // (x - mXViewMin) / (mXViewMax - mXViewMin), in extended precision.
    double GetMappedX(float x) const;
    // mXViewMin + (mXViewMax - mXViewMin) x f.
    double GetMappedXInv(float f) const;

    // A device coordinate: v truncated toward zero, kept within the int
    // range; NaN gives 0.
    static int ToDevice(long double v);

    float mXViewMin = 0.0f;  // position shown at the left end of the band
    float mXViewMax = 1.0f;  // position shown at the right end
};
