// clsColorCurve.cpp -- the colour map (stand-in).
#include "render/clsColorCurve.h"

#include "anim/clsParamGroup.h"

ColorCurve_cls::ColorCurve_cls(const wxString& prefix, const wxString& name,
                               const wxString& defaultColor, int keyCount,
                               const double (*keys)[5])
    : mstrPrefix(prefix), mstrName(name) {
    mCConfList.Add(&mCUseColorCurve, prefix + "UseColorCurve=", "0");
    mCConfList.Add(&mCConstantColor, prefix + "ConstantColor=", defaultColor);
    mCConfList.Add(&mCScalingMin, prefix + "ScalingMin=", "0");
    mCConfList.Add(&mCScalingMax, prefix + "ScalingMax=", "1");
    mCConfList.Add(&mCWrapType, prefix + "WrapType=", "0");
    mCConfList.Add(&mCDependType, prefix + "DependType=", "0");
    static const wxString kItems[4] = {"R", "G", "B", "A"};
    mpCParamGroup = new ParamGroup_cls(prefix + " ColorCurve", 4, kItems, 0x3023, true);
    if (keyCount > 0 && keys != nullptr) {
        for (int k = 0; k < keyCount; ++k) mpCParamGroup->SetKeyFrame(&keys[k][1], true, keys[k][0]);
    } else {
        static const double kGreen[4] = {0.0, 1.0, 0.0, 1.0};
        static const double kRed[4] = {1.0, 0.0, 0.0, 1.0};
        mpCParamGroup->SetKeyFrame(kGreen, true, -1);
        mpCParamGroup->SetKeyFrame(kRed, true, 1.0);
    }
    PreCalcScaleFactor();
}

ColorCurve_cls::~ColorCurve_cls() { delete mpCParamGroup; }

void ColorCurve_cls::PreCalcScaleFactor() {
    mScaleMin = mCScalingMin.mValue;
    mScaleRange = mCScalingMax.mValue - mScaleMin;
    if (mScaleRange == 0.0f) {
        mCScalingMax.mValue = mScaleMin + 1.0f;
        mScaleRange = 1.0f;
    }
}

void ColorCurve_cls::GetColor4fNormal(float* rgba, float position) const {
    if (!mCUseColorCurve.mValue) {
        for (int k = 0; k < 4; ++k) rgba[k] = mCConstantColor.mValue[k];
        return;
    }
    mpCParamGroup->GetInterpolatedValue4Fast(rgba, position, 0.0, mCWrapType.mValue == 1);
}

void ColorCurve_cls::GetColor4fScaled(float* rgba, float value) const {
    if (!mCUseColorCurve.mValue) {
        for (int k = 0; k < 4; ++k) rgba[k] = mCConstantColor.mValue[k];
        return;
    }
    GetColor4fNormal(rgba, (value - mScaleMin) / mScaleRange);
}

void ColorCurve_cls::Flip() { mpCParamGroup->Flip(); }

void ColorCurve_cls::SwapRGB() { mpCParamGroup->Swap(3); }
