// clsTextCtrlEX.h -- the shared keyboard discipline of the input controls.
//
// TextCtrlEX_cls and SpinCtrlEX_cls are the bases of the bound fields: they
// select their whole text on focus gain, bring the text into canonical form on
// focus loss (UpdateValueFromText(false)) and commit on Tab, Enter and Space.
// A commit is never a call: the field queues (AddPendingEvent) a character
// event with key code 13 (Enter) or 32 (Space) and its own window id to its
// parent window, which reads the value back when the event arrives -- after
// the field has finished with the key, including any focus change and the
// normalisation that the focus change triggers.
//
// TabCtrl_cls lets a control send the focus along explicit window chains on
// Tab. WidgetEX_cls lets a control forward its key-down events to its parent
// (or its top-level window) instead of acting on them, so keys pressed on
// buttons, check boxes, sliders and panels reach the form that holds them.
#pragma once

#include <vector>

#include <wx/event.h>
#include <wx/spinctrl.h>
#include <wx/textctrl.h>
#include <wx/validate.h>
#include <wx/window.h>

// Explicit focus chains for Tab. The chains hold windows the mixin does not
// own; they are empty after construction.
class TabCtrl_cls {
public:
    TabCtrl_cls() = default;

    void PushBackNextWindow(wxWindow* window);
    void PushBackPrevWindow(wxWindow* window);

    // Gives the focus to the first window shown on screen of the previous
    // chain (Shift or Ctrl held) or of the next chain and returns true;
    // returns false, moving nothing, when there is none.
    bool OnCharTab(wxKeyEvent& event);

    // True when Shift or Ctrl is held: Tab then goes backward.
    static bool IsBackwardTab(const wxKeyEvent& event);

    // The toolkit's focus navigation from the window, forward or backward,
    // to the next window of the program (stepping over focusable parts that
    // GTK keeps inside a control, such as a drop-down list's arrow button).
    static void MoveFocus(wxWindow* from, bool backward);

protected:
    ~TabCtrl_cls() = default;

    std::vector<wxWindow*> mVpNextWindow;
    std::vector<wxWindow*> mVpPrevWindow;
};

// Key-down forwarding. A control that carries the mixin calls
// ProcessKeyEvent from its key-down handler; the key then never acts on the
// control itself.
class WidgetEX_cls {
public:
    WidgetEX_cls() = default;

    // The control itself.
    virtual wxWindow* GetPWindow() = 0;

    // 1 (the default): the parent window of GetPWindow(); 0: its top-level
    // window; any other value drops forwarded events.
    void SetKeyEventSkipTarget(int target) { mKeyEventSkipTarget = target; }
    int GetKeyEventSkipTarget() const { return mKeyEventSkipTarget; }

    // Sets the event's id to the target window's id and queues a copy of the
    // event to the target. The event is not skipped, so the control does not
    // act on the key.
    void ProcessKeyEvent(wxKeyEvent& event);

    // GTK shows Tab to the focused control before it navigates, so a control
    // that forwards every key-down keeps the focus for ever. A control whose
    // key-down handler calls this first lets Tab move the focus on (backward
    // with Shift or Ctrl): returns true, and the key is then not forwarded;
    // returns false for any other key.
    bool NavigateOnTab(const wxKeyEvent& event);

protected:
    // Controls are destroyed as windows, never through this mixin.
    ~WidgetEX_cls() = default;

    int mKeyEventSkipTarget = 1;
};

// The toolkit's text control with the shared focus and key behaviour.
class TextCtrlEX_cls : public wxTextCtrl, public TabCtrl_cls {
public:
    // parent, id, initial text, position, size, style. The validator is not
    // used; the control gets the toolkit's default one. wxWANTS_CHARS is
    // added to the style so that Tab and Enter reach the control.
    TextCtrlEX_cls(wxWindow* parent, int id, const wxString& value = wxEmptyString,
                   const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxDefaultSize,
                   long style = 0, const wxValidator& validator = wxDefaultValidator);
    ~TextCtrlEX_cls() override;

    // Reads the current text, brings it into the field's canonical form and
    // remembers what change detection needs; when allowCommit is true the
    // field may queue its commit (QueueCharToParent(13)). With false it never
    // queues anything.
    virtual void UpdateValueFromText(bool allowCommit) = 0;

    // Space commits and is not typed while set (the default).
    void EnableHookSpace(bool enable) { mbHookSpace = enable; }
    bool IsHookSpaceEnabled() const { return mbHookSpace; }

    // Queues a character event with the key code and this field's id to the
    // parent window (the commit when the key code is 13).
    void QueueCharToParent(int keyCode);

protected:
    bool mbUpdateOnTab = true;       // Tab first calls UpdateValueFromText(true)
    bool mbNavigateOnEnter = true;   // Enter moves the focus forward after forwarding the key
    bool mbHookSpace = true;         // Space commits and is not typed

private:
    void OnSetFocus(wxFocusEvent& event);
    void OnKillFocus(wxFocusEvent& event);
    void OnKeyDown(wxKeyEvent& event);
    void OnChar(wxKeyEvent& event);
    void CommitSpace(const wxKeyEvent& event);
};

// The toolkit's spin control with the same behaviour. Enter normalises before
// forwarding, and every step through the arrows commits at once.
class SpinCtrlEX_cls : public wxSpinCtrl, public TabCtrl_cls {
public:
    // parent, id, initial text, position, size, style, minimum, maximum. The
    // initial number is 0 (the text, when not empty, wins), the name
    // "wxSpinCtrl"; wxWANTS_CHARS is added to the style.
    SpinCtrlEX_cls(wxWindow* parent, int id, const wxString& value = wxEmptyString,
                   const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxDefaultSize,
                   long style = wxSP_ARROW_KEYS, int min = 0, int max = 100);
    ~SpinCtrlEX_cls() override;

    virtual void UpdateValueFromText(bool allowCommit) = 0;

    void EnableHookSpace(bool enable) { mbHookSpace = enable; }
    bool IsHookSpaceEnabled() const { return mbHookSpace; }

    void QueueCharToParent(int keyCode);

protected:
    bool mbUpdateOnTab = true;
    bool mbNavigateOnEnter = true;
    bool mbHookSpace = true;

private:
    void OnSetFocus(wxFocusEvent& event);
    void OnKillFocus(wxFocusEvent& event);
    void OnSpin(wxSpinEvent& event);
    void OnKeyDown(wxKeyEvent& event);
    void OnChar(wxKeyEvent& event);
    void CommitSpace(const wxKeyEvent& event);
    // UpdateValueFromText on behalf of a key that sends its own commit: the
    // spin-updated event raised while the control takes over typed text
    // then commits nothing more, so one key press gives one commit.
    void UpdateForKey(bool allowCommit);

    bool mbKeyUpdate = false;
};
