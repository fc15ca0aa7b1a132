// clsMainGLCanvasMouse.cpp -- mouse navigation, pick requests and object
// drags of a view.
#include "view/clsMainGLCanvas.h"

#include <wx/weakref.h>

#include "app/clsCommandIds.h"
#include "app/clsFrameMain.h"
#include "app/clsUndoManager.h"
#include "anim/clsParamGroup.h"
#include "scene/clsCameraPathGUI.h"
#include "scene/clsSceneObj.h"
#include "view/clsDolly.h"
#include "view/clsGLGuides.h"
#include "view/clsMouseCtrl.h"
#include "view/clsMoveItem.h"
#include "view/clsNavigators.h"

GLGuides_cls* MainGLCanvas_cls::mspCGLGuide = nullptr;
GLGuides_cls* MainGLCanvas_cls::mspCGLGuideScale = nullptr;
GLGuides_cls* MainGLCanvas_cls::mspCGLGuideYPR = nullptr;

namespace {

// Set by a press on a manipulator button, cleared by the next release in any
// view: drags are ignored meanwhile.
bool sbLockDragging = false;

}  // namespace

void MainGLCanvas_cls::OnMouse(wxMouseEvent& event) {
    event.Skip();
    if (mpCMouseCtrl == nullptr) return;
    MouseCtrl_cls& mouse = *mpCMouseCtrl;
    const wxSize size = GetClientSize();
    mouse.SetMouseInformation(event);

    if (mouse.IsShowMenu()) {
        ShowMenu(mouse.mPosX, mouse.mPosY);
        return;
    }
    if (ShowNavigator.mValue && mouse.IsButton(MouseCtrl_cls::BUTTON_LEFT) &&
        Navigators_cls::CheckGLButton(size.x, size.y, mouse.mPosX, mouse.mPosY)) {
        RefreshEX();
        sbLockDragging = true;
        return;
    }

    bool changed = false;
    if (mouse.IsButtonUp()) {
        sbLockDragging = false;
        if (HasCapture()) ReleaseMouse();
    }
    if (mouse.IsButtonDown()) {
        SetFocus();
        if (!HasCapture()) {
            const bool wasActive = mpCFrameMain == nullptr || mpCFrameMain->mpCActiveGLCanvas == this;
            ProcCaptureMouse();
            StartHitTest();
            mouse.SetPreviousPosition();
            // A press alone moves nothing: the frame is drawn again only for
            // the pick it asks for or when this view became the active one
            // (a long frame would otherwise be drawn once before the drag
            // and once for it).
            changed = mbHitTestSelect || mbHitTestMoveItem || !wasActive || GpCurrentGLPanel != this;
        }
    }
    if (mouse.IsMouseDragging() && !sbLockDragging) changed |= ProcViewOrItemDragging(size);

    if ((event.LeftUp() || event.MiddleUp() || mouse.IsWheel()) && mpCMoveItem != nullptr &&
        mpCMoveItem->IsItemDragging() && MoveItem_cls::GetSelection() != nullptr) {
        ProcItemDraggingEnd();
        if (mpCFrameMain != nullptr) SendMenuEvent(mpCFrameMain, ID_FILTER_REFRESH);
    }

    if (mouse.IsWheel()) {
        if (wxRect(size).Contains(event.GetPosition())) {
            UpdateAnc();
            mpCDolly->mDisplayMode = DisplayMode.mValue;
            changed |= mpCDolly->ZoomWheel(GetPCCameraPosition(), mouse.mWheelSteps,
                                           &GLOrthoScale.mValue);
            mouse.SetPreviousPosition();
            SetThisToBeActiveGL();
        } else {
            changed |= SetOtherCanvasToBeActiveGL();
        }
    }

    if (!changed) return;
    if (GpCurrentGLPanel != this) {
        GpCurrentGLPanel = this;
        if (mpCFrameMain != nullptr) mpCFrameMain->ReconnectCameraPathGUI();
        SetFocus();
    }
    RefreshEX();
    if (mpCFrameMain != nullptr) {
        CameraPathCtrl_cls* path = mpCFrameMain->GetPCPathCtrl();
        if (path != nullptr && path->mpCDialog) path->mpCDialog->UpdateValuesAll();
    }
    if (IsAlongAxis()) RefreshOtherOrthoCanvas();
}

void MainGLCanvas_cls::OnMouseMotion(wxMouseEvent& event) {
    event.Skip();
    if (GpCurrentGLPanel != this) return;
    if (Navigators_cls::UpdateStatus(mWidth, mHeight, event.GetX(), event.GetY())) Refresh(false);
}

void MainGLCanvas_cls::OnMouseCaptureLost(wxMouseCaptureLostEvent&) {
    // The release will not come: an object drag ends here and keeps its work.
    sbLockDragging = false;
    if (mpCMoveItem != nullptr && mpCMoveItem->IsItemDragging() &&
        MoveItem_cls::GetSelection() != nullptr) {
        ProcItemDraggingEnd();
        RefreshEX();
    }
}

bool MainGLCanvas_cls::ProcViewOrItemDragging(const wxSize& size) {
    if (mpCMouseCtrl == nullptr || mpCDolly == nullptr || mpCMoveItem == nullptr) return false;
    MouseCtrl_cls& mouse = *mpCMouseCtrl;
    MouseNormalized_cls step(&mouse, size);
    step.LimitMove();
    UpdateAnc();
    mpCDolly->SetParameter(1.0, &step, size, DisplayMode.mValue);
    mpCMoveItem->SetParameter(1.0, &step, size, DisplayMode.mValue);
    PositionAndDirection_cls* camera = GetPCCameraPosition();
    Position_cls* pivot = GetPCAnchorPosition();

    // Every matching binding runs, in this order.
    bool changed = false;
    if (mouse.IsGyration())
        changed |= IsAlongAxis() ? mpCDolly->MoveCenter(camera, pivot) : mpCDolly->Gyration(camera);
    if (mouse.IsZoom()) changed |= mpCDolly->Zoom(camera, &GLOrthoScale.mValue);
    if (mouse.IsMoveCenter()) changed |= mpCDolly->MoveCenter(camera, pivot);
    if (mouse.IsMoveItem()) {
        const bool facing = mspCGLGuideYPR != nullptr && mspCGLGuideYPR->mbAxisFacing;
        changed |= mpCMoveItem->MoveItem(camera, GetClientSize(), Navigators_cls::msManipulatorMode,
                                         Navigators_cls::msDragMode, facing);
    }
    mouse.SetPreviousPosition();
    // The step lives on this stack only.
    mpCDolly->mpCMouse = nullptr;
    mpCMoveItem->mpCMouse = nullptr;
    return changed;
}

void MainGLCanvas_cls::ProcItemDraggingEnd() {
    if (mpCMoveItem == nullptr) return;
    mpCMoveItem->FinishDragging();
    if (SceneObj_cls* object = MoveItem_cls::GetSelection()) {
        // The whole drag is one undo step.
        GCUndoList.OpenBlock("");
        for (ParamGroup_cls* group : {object->mpCTrans, object->mpCRot, object->mpCScale})
            if (group != nullptr) group->SetKeyFrameIfChanged(-1);
        object->Targetting();
        GCUndoList.CloseBlock("");
    }
    mbRefreshAfterPick = true;
}

void MainGLCanvas_cls::ProcCaptureMouse() {
    // Only the window that holds the capture can release it: the others let
    // theirs go before this view takes it.
    for (MainGLCanvas_cls* other : mVpCOtherCanvas)
        if (other != nullptr && other != this && other->HasCapture()) other->ReleaseMouse();
    CaptureMouse();
    SetThisToBeActiveGL();
}

void MainGLCanvas_cls::StartHitTest() {
    if (mpCMouseCtrl == nullptr) return;
    if (mpCMouseCtrl->IsMoveItem()) mbHitTestMoveItem = true;
    if (mpCMouseCtrl->IsHitTest()) mbHitTestSelect = true;
}
