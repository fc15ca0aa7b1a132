// clsCameraPathGUI.h -- the "View and Camera Config" tool dialog and its
// controller.
//
// Stand-in: the controller with its collaborators and a small dialog that
// holds one form panel; the dialog counts the refresh and rebinding
// requests of the main window. The dialog is built on first use. The full
// view and camera dialog replaces this unit.
//
// GUI thread only.
#pragma once

#include <wx/gdicmn.h>
#include <wx/string.h>
#include <wx/weakref.h>

#include "gui/clsDialogControl.h"

class AnchorPath_cls;
class CameraPath_cls;
class CameraPathCtrl_cls;
class FrameMain_cls;
class MultiInputPanel_cls;
class StereoGram_cls;

class CameraPathGUI_cls : public wxDialogEXKey {
public:
    CameraPathGUI_cls(CameraPathCtrl_cls* ctrl, wxWindow* parent, const wxPoint& pos,
                      const wxSize& size);

    // Refreshes every value of the dialog (the form's UpdateValues(-3)).
    void UpdateValuesAll();
    // Rebinds the view controls to the current view.
    void ReconnectView();

    CameraPathCtrl_cls* mpCCtrl;
    MultiInputPanel_cls* mpCMInputPanel = nullptr;
    // Requests so far.
    int mNumUpdateValuesAll = 0;
    int mNumReconnectView = 0;

private:
    wxString mStrNote;
};

class CameraPathCtrl_cls : public DialogControl_cls {
public:
    // Main window, stereo settings (not kept), camera, anchor and the art id
    // of the dialog's icon.
    CameraPathCtrl_cls(FrameMain_cls* frameMain, StereoGram_cls* stereo, CameraPath_cls* camera,
                       AnchorPath_cls* anchor, wxString artId);

    DialogControl_cls* InitGUI(wxWindow* parent) override;
    // When the dialog exists: refreshes its form.
    void UpdateItems(bool flag) override;

    FrameMain_cls* mpCFrameMain;
    wxString mArtID;
    // The dialog; null until built, and again once the toolkit destroyed it.
    wxWeakRef<CameraPathGUI_cls> mpCDialog;
    AnchorPath_cls* mpCAnchorPath;
    CameraPath_cls* mpCCameraPath;
    int mActiveView = 0;
};
