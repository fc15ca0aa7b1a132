// clsMainPovRender.cpp -- the central controller's part of the POV-Ray
// renders: the snapshot render and the time set-up of an animation export.
#include <algorithm>

#include <wx/event.h>
#include <wx/tglbtn.h>

#include "app/clsMain.h"
#include "app/clsUndoManager.h"
#include "anim/clsPlayCtrlGUI.h"
#include "anim/clsTimeCtrl.h"
#include "scene/clsPovRayCtrl.h"

int Main_cls::RenderPovSnap(int eye) {
    return mpCPovRayCtrl->RenderByPovSnap(static_cast<unsigned>(std::max(eye, 0))) ? 1 : 0;
}

void Main_cls::SetTimeForPovAnim() {
    TimeCtrl_cls* time = mpCTimeCtrl;
    const int last = static_cast<int>(time->MaxFrame.mValue);
    // The custom range is held to the scene.
    auto playRange = [time, last](int first, int end) {
        first = std::clamp(first, 0, last);
        time->mbUsePlayRegion = true;
        time->mPlayRegionMin = first;
        time->mPlayRegionMax = std::clamp(end, first, last);
        GCUndoList.OpenBlock("");
        time->SetInterpStepCommand(0);
        time->SetFrameCommand(first, -1);
        GCUndoList.CloseBlock("");
    };
    switch (mpCPovRayCtrl->GetRegionType()) {
        case 0: time->MoveFrameCommandLarge(-1); break;
        case 1: playRange(0, last); break;
        case 2: playRange(mpCPovRayCtrl->GetRegionInit(), mpCPovRayCtrl->GetRegionFin()); break;
        default: break;
    }
    if (!time->Repeat.mValue) return;
    // Repeat goes off as if its toggle had been clicked.
    if (PlayCtrlGUI_cls* play = time->mpCPlayCtrlGUI; play != nullptr && play->mpCToggleRepeat != nullptr) {
        play->mpCToggleRepeat->SetValue(false);
        wxCommandEvent event(wxEVT_TOGGLEBUTTON, play->mpCToggleRepeat->GetId());
        play->OnToggleRepeat(event);
    } else {
        time->SetRepeatCommand(0, 1);
    }
}
