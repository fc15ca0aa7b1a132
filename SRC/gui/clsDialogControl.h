// clsDialogControl.h -- the bases of every tool window and of its controller.
//
// Tool windows (dialogs and frames) float above their parent, have the
// background colour "WHEAT" and an optional icon, and are only hidden when
// closed: they keep their controls and state and reopen as they were. They
// are destroyed only together with their parent, the main window.
//
// A controller owns one such window: its InitGUI builds the window on first
// use, its UpdateItems copies the current settings into the window's
// controls, and OpenWindow builds, refreshes, shows and raises it:
//
//   class MyCtrl_cls : public DialogControl_cls {
//   public:
//       DialogControl_cls* InitGUI(wxWindow* parent) override {
//           mpCGUI = new MyGUI_cls(this, parent, GetWindowPos(), GetWindowSize());
//           mpCGUI->SetScreenRectPos(GetPRectWindow());   // optional
//           return SetPDialog(mpCGUI);
//       }
//       void UpdateItems(bool) override { if (mpCGUI) mpCGUI->CopySettingsIn(); }
//   };
//
// GUI thread only.
#pragma once

#include <wx/dialog.h>
#include <wx/frame.h>
#include <wx/gdicmn.h>
#include <wx/sizer.h>
#include <wx/weakref.h>

#include "gui/clsWidgetCommon.h"

// Controller of one tool dialog.
//
// The controller never deletes its dialog: the dialog belongs to the
// toolkit's parent chain. The pointer is a weak reference, so it reads null
// once the toolkit has destroyed the dialog, and the next OpenWindow builds
// a new one. Owners delete controllers through their concrete types (there
// is no virtual destructor).
class DialogControl_cls {
public:
    DialogControl_cls();
    virtual ~DialogControl_cls() = default;

    // Records the dialog that the subclass's InitGUI created; returns this
    // controller, so that InitGUI can end with "return SetPDialog(dialog);".
    DialogControl_cls* SetPDialog(wxDialog* dialog);

    // Creates the dialog with the given parent as its toolkit parent (at the
    // controller's rectangle or at the default position and size), keeps a
    // typed pointer of its own and registers the dialog with SetPDialog.
    // It must leave the dialog registered. Returns this controller.
    virtual DialogControl_cls* InitGUI(wxWindow* parent) = 0;

    // Copies the current settings into the dialog's controls. It may be
    // called before the dialog exists (then it must do nothing). The flag's
    // meaning is the subclass's; OpenWindow passes true.
    virtual void UpdateItems(bool flag) = 0;

    // Builds the dialog on first use (InitGUI with the parent); when it is
    // not on screen refreshes it (UpdateItems(true)) and shows it; writes
    // "Raise" to standard output and raises it. A dialog that is already on
    // screen is only raised, without a refresh. The parent matters only when
    // the dialog is built.
    virtual void OpenWindow(wxWindow* parent);

    // Builds the dialog on first use. When it is on screen, gives it the
    // focus and returns false. Otherwise refreshes it (UpdateItems(true)),
    // runs it modally and returns whether it ended with wxID_OK.
    bool OpenWindowModal(wxWindow* parent);

    // True when the dialog exists and is shown on screen.
    bool IsGUIShownOnScreen() const;

    wxDialog* GetPDialog() const { return mpDialog.get(); }

    // The controller's window rectangle: initially the toolkit's default
    // position (-1, -1) and size (-1, -1). A dialog may fill it when it
    // closes (wxDialogEXKey::SetScreenRectPos(GetPRectWindow())).
    wxRect* GetPRectWindow() { return &mRectWindow; }
    wxPoint GetWindowPos() const { return mRectWindow.GetPosition(); }
    wxSize GetWindowSize() const { return mRectWindow.GetSize(); }

protected:
    wxWeakRef<wxDialog> mpDialog;
    wxRect mRectWindow;
};

// Controller of one tool frame: the same contract as DialogControl_cls,
// with SetPFrame in place of SetPDialog and without a modal form.
class FrameEXController_cls {
public:
    FrameEXController_cls();
    virtual ~FrameEXController_cls() = default;

    // Records the frame that the subclass's InitGUI created; returns this
    // controller.
    FrameEXController_cls* SetPFrame(wxFrame* frame);

    virtual FrameEXController_cls* InitGUI(wxWindow* parent) = 0;
    virtual void UpdateItems(bool flag) = 0;
    // As DialogControl_cls::OpenWindow, but writes nothing to standard output.
    virtual void OpenWindow(wxWindow* parent);

    bool IsGUIShownOnScreen() const;

    wxFrame* GetPFrame() const { return mpFrame.get(); }

    wxRect* GetPRectWindow() { return &mRectWindow; }
    wxPoint GetWindowPos() const { return mRectWindow.GetPosition(); }
    wxSize GetWindowSize() const { return mRectWindow.GetSize(); }

protected:
    wxWeakRef<wxFrame> mpFrame;
    wxRect mRectWindow;
};

// Base of the tool dialogs.
//
// Keys: Esc (with any modifiers) and Ctrl+W (Ctrl alone; not when the
// close-button id is -3) pressed anywhere in the dialog queue a button click
// with the id wxID_CANCEL (5101) to the dialog. That click reaches a derived
// dialog's own wxID_CANCEL handler (typically its Close button, which calls
// CloseEXKey), or else the toolkit's default handling, which ends a modal
// loop or hides the dialog. The key still reaches the focused control.
// The window manager's close box also only hides the dialog (or ends its
// modal loop with wxID_CANCEL). The toolkit's own Esc translation is off
// (escape id wxID_NONE), so one Esc gives one click; derived dialogs leave
// the escape id alone. A derived dialog that must keep Esc or Ctrl+W for
// itself binds its own wxEVT_CHAR_HOOK handler (it runs first) and does not
// skip those keys.
class wxDialogEXKey : public wxDialog, public WidgetCommon_cls {
public:
    // Close-button id that turns closing with Ctrl+W off.
    static constexpr int CLOSE_BUTTON_NO_CTRL_W = -3;

    // Parent, id, title, position, size, icon, style, name. The style always
    // gets wxFRAME_FLOAT_ON_PARENT added; a valid icon bitmap becomes the
    // window's icon.
    wxDialogEXKey(wxWindow* parent, int id, const wxString& title,
                  const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxDefaultSize,
                  wxBitmap icon = wxNullBitmap, long style = wxDEFAULT_DIALOG_STYLE,
                  const wxString& name = wxDialogNameStr);
    ~wxDialogEXKey() override;

    // Sets the close-button id (wxID_CANCEL by default). Its only effect is
    // that CLOSE_BUTTON_NO_CTRL_W turns closing with Ctrl+W off.
    void SetCloseButtonID(int id) { mCloseButtonID = id; }
    int GetCloseButtonID() const { return mCloseButtonID; }

    // Registers the rectangle that CloseEXKey fills with the dialog's screen
    // position and size (null: none). It must outlive the dialog.
    void SetScreenRectPos(wxRect* rect) { mpRectScreen = rect; }

    // Records a closing-position point; the dialog neither reads nor writes it.
    void SetPCPosInforAtClose(wxPoint* point) { mpPosAtClose = point; }
    wxPoint* GetPCPosInforAtClose() const { return mpPosAtClose; }

    // Closes the dialog: fills the registered rectangle first, then ends the
    // modal loop with the code (ShowModal returns it) when the dialog runs
    // modally, and hides it otherwise.
    void CloseEXKey(int code);

    // Fits the dialog to its content again after rows were shown, hidden or
    // exchanged: lays out its sizer, sets it again with fitting and refreshes
    // without erasing. Does nothing while the dialog has no sizer.
    void ResizeDialog();

    // A new vertical sizer holding a stretch spacer, a new label (parent,
    // text) and a second stretch spacer, so that the label sits vertically
    // centred beside a taller control. Sizer and label belong to the window
    // into which the caller adds them.
    static wxSizer* GetPSizerStaticTextVCenter(wxWindow* parent, const wxString& text);

    // The key handler (see the class comment).
    void OnKeyDown(wxKeyEvent& event);

private:
    // The toolkit's handling of a wxID_CANCEL click that no derived dialog
    // handled: ends the modal loop with wxID_CANCEL, or hides the dialog.
    void OnCancelButton(wxCommandEvent& event);

    wxPoint* mpPosAtClose = nullptr;
    int mCloseButtonID = wxID_CANCEL;
    wxRect* mpRectScreen = nullptr;

    wxDECLARE_EVENT_TABLE();
};

// Base of the tool frames: floats above its parent, background "WHEAT",
// optional icon. Closing it hides it (OnClose, connected by this base).
class wxFrameEX_cls : public wxFrame, public WidgetCommon_cls {
public:
    wxFrameEX_cls(wxWindow* parent, int id, const wxString& title,
                  const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxDefaultSize,
                  wxBitmap icon = wxNullBitmap, long style = wxDEFAULT_FRAME_STYLE,
                  const wxString& name = wxFrameNameStr);
    ~wxFrameEX_cls() override;

    // Hides the frame; the close is not passed on and the frame stays. Only
    // a close that cannot be refused (the session ends, Close(true))
    // destroys it.
    void OnClose(wxCloseEvent& event);

    // Lays out the frame's sizer again, sets it again with fitting, refreshes
    // without erasing, then moves the frame inside the display. Does nothing
    // while the frame has no sizer.
    void ResizeFrame();
};
