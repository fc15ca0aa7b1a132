// clsMainGLCanvasCompose.cpp -- a view's off-screen composition: the faces
// of each eye baked through the exposure program into the stereo
// controller's per-eye buffers, and the capture of finished frames into
// pictures and image-sequence frames.
#include "view/clsMainGLCanvas.h"

#include <GL/gl.h>
#include <GL/glext.h>

#include <cmath>
#include <cstdio>

#include "anim/clsTimeCtrl.h"
#include "app/clsCommandIds.h"
#include "app/clsFrameMain.h"
#include "app/clsPreference.h"
#include "render/clsExposure.h"
#include "render/clsImageIO.h"
#include "render/clsImgSequence.h"
#include "view/clsDistortion.h"
#include "view/clsFBO.h"
#include "view/clsFishEye.h"
#include "view/clsGLString2D.h"
#include "view/clsGLTexture.h"
#include "view/clsStereoGram.h"

Distortion_cls* MainGLCanvas_cls::mspCDistortion = nullptr;
bool MainGLCanvas_cls::msbDrawEveryBake = false;

namespace {

// The gather buffer of fisheye output is this square whatever the face size.
constexpr int kGatherSize = 4096;

const char* const kNoSequenceInDirectMode =
    "Direct Display Mode does not support sequential image saving.\n";

// The preference's colour depth of off-screen buffers.
int FBODepthOf(const FrameMain_cls* frame) {
    const Preference_cls* preference = frame != nullptr ? frame->mpCPreference : nullptr;
    return preference != nullptr ? preference->GetFBODepth() : 16;
}

// Exposure Begin and End around a drawing, when there are exposure settings.
class ExposureScope {
public:
    explicit ExposureScope(Exposure_cls* exposure) : mpExposure(exposure) {
        if (mpExposure != nullptr) mpExposure->Begin();
    }
    ~ExposureScope() {
        if (mpExposure != nullptr) mpExposure->End();
    }
    ExposureScope(const ExposureScope&) = delete;
    ExposureScope& operator=(const ExposureScope&) = delete;

private:
    Exposure_cls* mpExposure;
};

}  // namespace

void MainGLCanvas_cls::FBODraw(double t, double index, int eye) {
    const int size = GetFBOTableSize();
    const int depth = FBODepthOf(mpCFrameMain);
    mpCStringsTag->SetWindowGeometry(size, size);
    mspCFishEyeCtrl->MakeFishEyePrepare(mCPerspective.mClipWidth, mCPerspective.mClipHeight, size,
                                        depth, GetFBOMax());
    if (mpCFBOShadowLight == nullptr)
        mpCFBOShadowLight = new FBO_cls(size, size);
    else
        mpCFBOShadowLight->SetGeometryBuffer(size, size);
    mpCFBOShadowLight->SetDepth(depth);
    // Faces are gathered at whole degrees; the angle stays so until the
    // next paint sets it from the settings again.
    const double wholeAngle = static_cast<double>(static_cast<int>(mCPerspective.mAngle));

    DrawOnFBO(mspCStereogramLink->GetStereoEye(eye), t, index, size);

    GLPerspective_cls::SetModelOrProjectionViewOnGL(&mCCamera, GL_MODELVIEW);
    mCPerspective.mAngle = wholeAngle;
    BakeResultToFBOForImage(eye);
}

void MainGLCanvas_cls::BakeResultToFBOForImage(int eye) {
    if (CopyFaceIntoEyeBuffer(eye)) return;
    StereoGram_cls* stereo = mspCStereogramLink;
    TimeCtrl_cls* time = GetPCTimeCtrl();
    // Sub-steps of a motion-blurred frame add up in the per-eye buffer,
    // each weighted by the square of this alpha (1 / count).
    float alpha = 1.0f;
    if (time != nullptr && time->mCMotionBlur.mbMotionBlur)
        alpha = static_cast<float>(std::sqrt(time->mCMotionBlur.GetAlpha()));
    Exposure_cls* exposure = GetPCExposure();
    if (exposure != nullptr) {
        exposure->mAlpha = alpha;
        exposure->mBlendMode = 1;
    }
    stereo->DrawOnFBOBegin(eye);
    GatherFBOImages(stereo->mFBOSize, stereo->mFBOSize, eye);
    stereo->DrawOnFBOEnd(eye);
    if (exposure != nullptr) {
        exposure->mAlpha = 1.0f;
        exposure->mBlendMode = 0;
    }
}

bool MainGLCanvas_cls::CopyFaceIntoEyeBuffer(int eye) {
    if (msbDrawEveryBake || GetMultiPanelMode() != 0 || eye < 0 || eye > 1) return false;
    StereoGram_cls* stereo = mspCStereogramLink;
    FBO_cls* face = mspCFishEyeCtrl->mApCFBO[0];
    FBO_cls* target = stereo->mApCFBO[eye];
    if (face == nullptr || !face->mbAllocated || target == nullptr || stereo->MasksChannels()) return false;
    // Sub-steps of a motion blur add up; every other bake draws onto the
    // buffer cleared after the last frame.
    if (TimeCtrl_cls* time = GetPCTimeCtrl(); time != nullptr && time->mCMotionBlur.mbMotionBlur) return false;
    if (const Exposure_cls* exposure = GetPCExposure();
        exposure != nullptr && exposure->mbShaderReady && !exposure->IsDefault())
        return false;
    target->MakeFBO(false);
    // The face fitted to the height of a square buffer of its own size and
    // format covers it texel for texel: the two exchange their images.
    const int size = stereo->mFBOSize;
    if (!target->mbAllocated || target->mWidth != size || target->mHeight != size ||
        face->mWidth != size || face->mHeight != size || face->mAllocDepth != target->mAllocDepth ||
        face->HasAlpha() != target->HasAlpha())
        return false;
    face->ExchangeColourWith(*target);
    stereo->CopiedInto(eye);
    return true;
}

void MainGLCanvas_cls::GatherFBOImages(int width, int height, int eye) {
    SetGLBGColor(1);
    if (GetMultiPanelMode() != 0) {
        GatherFBOMultiPanel(width, height, eye);
        return;
    }
    FBO_cls* face = mspCFishEyeCtrl->mApCFBO[0];
    if (face == nullptr || !face->mbAllocated) return;
    ExposureScope exposure(GetPCExposure());
    mspCStereogramLink->ColorMaskBegin(eye);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE);
    face->DrawOnScreen2DFit(width, height, 1, true);
    mspCStereogramLink->ColorMaskEnd();
}

void MainGLCanvas_cls::GatherFBOMultiPanel(int width, int height, int eye) {
    StereoGram_cls* stereo = mspCStereogramLink;
    glClear(GL_STENCIL_BUFFER_BIT);
    const double angle = mCPerspective.mAngle;
    if (GetMultiPanelMode() == 2) {
        ExposureScope exposure(GetPCExposure());
        mspCFishEyeCtrl->GatherCylinder(angle, false, width, height, stereo, eye);
        return;
    }

    // The dome image of the four faces.
    if (mpCFBOGather == nullptr)
        mpCFBOGather = new FBO_cls(kGatherSize, kGatherSize);
    else
        mpCFBOGather->SetGeometryBuffer(kGatherSize, kGatherSize);
    mpCFBOGather->SetDepth(FBODepthOf(mpCFrameMain));
    mpCFBOGather->MakeFBO(false);
    mpCFBOGather->Begin(true, false);
    SetGLBGColor(1);
    glEnable(GL_TEXTURE_2D);
    mspCFishEyeCtrl->GatherFishEye(angle, false, kGatherSize, kGatherSize, stereo, eye);
    FBO_cls::End();

    glEnable(GL_BLEND);
    if (FisheyeGrid.mValue && mspCFisheyeGrid != nullptr && mspCFisheyeGrid->mTexture != 0) {
        // White grid lines tint the image towards (0.5, 0.25, 0.25).
        mpCFBOGather->Begin(false, false);
        glColor4f(1.0f, 1.0f, 1.0f, 1.0f);
        glBlendColor(0.5f, 0.25f, 0.25f, 1.0f);
        glBlendFunc(GL_CONSTANT_COLOR, GL_ONE_MINUS_SRC_COLOR);
        mspCFisheyeGrid->DrawOnScreen2DFit(kGatherSize, kGatherSize, 2, true);
        glBlendColor(1.0f, 1.0f, 1.0f, 1.0f);
        FBO_cls::End();
    }
    // A mask that did not load would multiply everything by black: it is
    // left out.
    if (Distortion.mValue && mspCMask != nullptr && mspCMask->mTexture != 0) {
        mpCFBOGather->Begin(false, false);
        glColor4f(1.0f, 1.0f, 1.0f, 1.0f);
        glBlendFunc(GL_ZERO, GL_SRC_COLOR);
        mspCMask->DrawOnScreen2DFit(kGatherSize, kGatherSize, 1, true);
        FBO_cls::End();
    }

    glBlendFunc(GL_SRC_ALPHA, GL_ONE);
    {
        ExposureScope exposure(GetPCExposure());
        glColor4f(1.0f, 1.0f, 1.0f, 1.0f);
        stereo->ColorMaskBegin(eye);
        if (Distortion.mValue) {
            // Bent through the warp mesh; without a usable mesh nothing
            // reaches the buffer, and the view says why on every paint.
            if (mspCDistortion != nullptr && mspCDistortion->IsUsable()) {
                glPushAttrib(GL_ALL_ATTRIB_BITS);
                glMatrixMode(GL_PROJECTION);
                glPushMatrix();
                glMatrixMode(GL_MODELVIEW);
                glPushMatrix();
                glDisable(GL_DEPTH_TEST);
                glDisable(GL_LIGHTING);
                glDisable(GL_CULL_FACE);
                glEnable(GL_TEXTURE_2D);
                mpCFBOGather->BindTexture();
                mspCDistortion->SetGLSetting(width, height);
                mspCDistortion->GLDrawDistortedTexture(static_cast<double>(width) / height, 1.0,
                                                       false, 1);
                glMatrixMode(GL_PROJECTION);
                glPopMatrix();
                glMatrixMode(GL_MODELVIEW);
                glPopMatrix();
                glPopAttrib();
            } else if (mspCDistortion != nullptr) {
                mStrMessage += mspCDistortion->GetError();
            }
        } else {
            mpCFBOGather->DrawOnScreen2DFit(width, height, 1, true);
        }
        stereo->ColorMaskEnd();
    }
    glBindTexture(GL_TEXTURE_2D, 0);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glDisable(GL_BLEND);
    glDisable(GL_TEXTURE_2D);
}

// --- Capture ------------------------------------------------------------------

void MainGLCanvas_cls::ProcessImageSave() {
    if (!mbSaveImage) return;
    TimeCtrl_cls* time = GetPCTimeCtrl();
    if (time != nullptr && !time->mCMotionBlur.IsOutputConditionOK()) return;
    if (IsStereoDualOutput()) {
        ProcReadImage(0, mpCFBOOverlay, 1);
        ProcReadImage(1, mpCFBOOverlay, 2);
        return;
    }
    int code = 0;
    if (StereoGram_cls* stereo = mspCStereogramLink) {
        stereo->CombineStereoBuffer();
        code = stereo->GetCombinedEyeCode();
    }
    ProcReadImage(0, mpCFBOOverlay, code);
}

void MainGLCanvas_cls::ProcReadImage(int buffer, FBO_cls* overlay, int eyeCode) {
    glReadBuffer(GL_BACK);
    if (mbSaveImageSequence && mspCImgSeqLinked != nullptr) {
        ProcReadImageSequence(buffer, overlay, eyeCode);
        return;
    }
    mbSaveImage = false;
    const wxString last =
        mpCFrameMain != nullptr ? mpCFrameMain->mCLastOpenedFileIMG.mStrItem : wxString("None");
    if (!GCImgIO.SelectFile(last, mpCFrameMain)) return;
    if (mpCFrameMain != nullptr) mpCFrameMain->mCLastOpenedFileIMG.mStrItem = GCImgIO.mLastPath;
    // The dialog ran an event loop: read this view's back buffer again.
    if (!SetGLContext()) return;
    glReadBuffer(GL_BACK);
    GCImgIO.SaveImageFromGL(mWidth, mHeight);
}

void MainGLCanvas_cls::ProcReadImageSequence(int buffer, FBO_cls* overlay, int eyeCode) {
    ImgSequence_cls* sequence = mspCImgSeqLinked;
    StereoGram_cls* stereo = mspCStereogramLink;
    const Preference_cls* preference = mpCFrameMain != nullptr ? mpCFrameMain->mpCPreference : nullptr;
    if (preference == nullptr || preference->mCUseFBO.mValue == 0 || stereo == nullptr) {
        // A direct pass leaves no per-eye image to save (the buffer there
        // holds an old frame): the run is refused, once.
        mStrMessage += kNoSequenceInDirectMode;
        mbSaveImageSequence = false;
        mbSaveImage = false;
        if (ImgSequenceGUI_cls* dialog = sequence->mpCImgSequenceGUI.get()) {
            dialog->AbortRender();
        } else {
            sequence->OutputFinish();
            if (mpCFrameMain != nullptr) SendMenuEvent(mpCFrameMain, ID_PLAY_STOP);
        }
        return;
    }
    TimeCtrl_cls* time = GetPCTimeCtrl();
    const int frame = time != nullptr ? time->GetOffsetForImgSeq(-1, -1) : 0;
    FBO_cls* image = (buffer == 0 || buffer == 1) ? stereo->mApCFBO[buffer] : nullptr;
    if (image != nullptr && image->mbAllocated)
        sequence->SaveImageFromFBO(&GCImgIO, image, overlay, mWidth, mHeight, frame, eyeCode,
                                   stereo->IsSideBySideForOverlayRequired());
    if (sequence->mbSnapshot) {
        // A snap writes one frame and ends the output.
        sequence->mbSnapshot = false;
        if (mpCFrameMain != nullptr) SendMenuEvent(mpCFrameMain, ID_PLAY_STOP);
    }
}
