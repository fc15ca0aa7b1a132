// clsMainGLCanvasOverlay.cpp -- a view's time label and colour legends over
// the composed scene.
#include "view/clsMainGLCanvas.h"

#include "anim/clsTimeCtrl.h"
#include "app/clsFrameMain.h"
#include "data/clsParticleDataSequence.h"
#include "render/clsDrawClrLegend.h"
#include "render/clsDrawTimeIndex.h"
#include "render/clsGLAttribute.h"
#include "render/clsImgSequence.h"
#include "view/clsFBO.h"

void MainGLCanvas_cls::DrawOverLay() {
    if (mspCDrawTimeIndex == nullptr || mspCDrawClrLegend == nullptr) return;
    PDataSequence_cls* sequence =
        mpCFrameMain != nullptr ? mpCFrameMain->GetPCActiveFileSequence() : nullptr;
    TimeCtrl_cls* time = GetPCTimeCtrl();

    // The data time of the shown snapshot and the offset of the
    // interpolation step; a snapshot without time stays without one.
    double dataTime = DrawTimeIndex_cls::kNoTime;
    double offset = 0.0;
    if (sequence != nullptr && time != nullptr) {
        sequence->GetTimeInfo(dataTime, offset, time->GetRemappedIndex(-1),
                              time->GetRemappedInterpStepDouble(-1, -1));
        if (dataTime == DrawTimeIndex_cls::kNoTime) offset = 0.0;
    }
    // Spheres show their ambient curve, other draw types their colour.
    ColorCurve_cls* curves[DrawClrLegend_cls::kCount] = {};
    for (int i = 0; sequence != nullptr && i < DrawClrLegend_cls::kCount; ++i) {
        const GLAttribute_cls* attribute = sequence->mApCGLAttribute[i];
        if (attribute != nullptr)
            curves[i] = attribute->mCDrawType.mValue == 2 ? attribute->mpCMaterial[0]
                                                          : attribute->mpCClrCurve;
    }

    if (mbSaveImage) {
        // The picture gets the overlays at its own size.
        if (mspCImgSeqLinked != nullptr)
            mCPerspective.SetClipSize(mspCImgSeqLinked->mOutputWidth,
                                      mspCImgSeqLinked->mOutputHeight);
        const int w = mCPerspective.mClipWidth;
        const int h = mCPerspective.mClipHeight;
        if (mpCFBOOverlay == nullptr) {
            mpCFBOOverlay = new FBO_cls(w, h);
            mpCFBOOverlay->SetDepth(8);
        } else {
            mpCFBOOverlay->SetGeometryBuffer(w, h);
        }
        mpCFBOOverlay->MakeFBO(true);
        mpCFBOOverlay->Begin(true, false);
        mspCDrawTimeIndex->DrawTimeInfo(dataTime + offset, w, h);
        mspCDrawClrLegend->DrawClrLegend(curves, w, h);
        FBO_cls::End();
    }
    mspCDrawTimeIndex->DrawTimeInfo(dataTime + offset, mWidth, mHeight);
    mspCDrawClrLegend->DrawClrLegend(curves, mWidth, mHeight);
}
