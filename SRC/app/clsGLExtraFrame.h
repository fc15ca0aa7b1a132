// clsGLExtraFrame.h -- the window "Extra": a fifth OpenGL view (view 4)
// in a top-level window of its own, which can go full screen.
//
// View 4 shares the GL context of view 0 of the main window, so display
// lists and textures are common to both. The main window creates the
// window (hidden) and owns it as its toolkit child; the close box only
// hides it, so it reopens (View > Extra Panel, command 6041) with the same
// view and settings. Commands 6093 and 6094 switch full-screen mode; in
// full screen the view's control bar is hidden and the canvas alone fills
// the screen.
//
// GUI thread only.
#pragma once

#include "gui/clsDialogControl.h"

class FrameMain_cls;
class GLCanvasCtrl_cls;
class wxGLContext;

class GLExtraFrame_cls : public wxFrameEX_cls {
public:
    // The main window (parent; may be null in tests) and the context of its
    // view 0. View 4 asks for a quad-buffer stereo visual exactly when the
    // main window's "PREF_USE_QUADBUFFER=" is 0, like views 0 to 3.
    GLExtraFrame_cls(FrameMain_cls* frame, wxGLContext* context);
    ~GLExtraFrame_cls() override;

    // Command 6093: full screen when shown normally, normal again when full
    // screen; nothing while the window is not shown.
    void FullScreenMode();
    // Command 6094: leaves full screen; nothing while the window is not
    // shown. Re-lays out and repaints also when it was not full screen.
    void FullScreenModeOff();

    // Records whether the window is wanted on screen. GTK reports a window
    // as mapped some time after it was shown; when it was hidden again in
    // between (the first idle event hides it right after start-up), the
    // toolkit would mark it shown again although nothing is on screen, and
    // a later Show(true) would then do nothing. The late report is undone.
    // Hiding a window shown on the screen also remembers its place: shown
    // again, it comes back there.
    bool Show(bool show = true) override;
    // Hides the window, gives it the size and centres it on the screen,
    // where it is shown next (the first idle event after start-up).
    void HideCentred(const wxSize& size);

    GLCanvasCtrl_cls* mpCGLCanvasCtrl = nullptr;   // view 4 with its control bar; a child

private:
    void Relayout();
    void OnShow(wxShowEvent& event);

    bool mbShowWanted = false;
    // Where the window is put when it is shown (none before HideCentred).
    wxPoint mCShowAt = wxDefaultPosition;
};
