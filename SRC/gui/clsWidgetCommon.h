// clsWidgetCommon.h -- event-posting helpers mixed into windows and controllers.
//
// Windows notify each other without calling each other: every helper builds
// an event and queues it (wxQueueEvent) on the receiver's event handler, so
// the receiver handles it later from the GUI thread's event loop, after the
// sender has returned -- never inside the helper. The internal command bus
// (menu-command ids such as 6017 sent to the main window) travels this way.
//
// The helpers are static and use nothing of the object they are called on;
// a class mixes this in to call them unqualified. They may be called from any
// thread, provided the windows named stay alive during the call (the main
// window lives until the program ends). A null window, or a receiver that
// does not exist (no top-level window, a top-level window without a parent),
// means nothing is queued.
#pragma once

#include <wx/event.h>
#include <wx/window.h>

class WidgetCommon_cls {
public:
    // A new command event of the given type and id, to the window's event handler.
    static void SendEvent(wxWindow* window, wxEventType eventType, int id);
    // The same, to the top-level window that contains the window.
    static void SendEventToTop(wxWindow* window, wxEventType eventType, int id);
    // A new menu-selected command event with the id, to that top-level window.
    static void SendMenuEventToTop(wxWindow* window, int id);
    // A new command event, to the parent of that top-level window (for a tool
    // dialog: the window that owns the dialog).
    static void SendEventToTopParent(wxWindow* window, wxEventType eventType, int id);
    // Sets the event's id to the top-level window's id, then queues a copy of
    // it to that top-level window. The caller's event keeps the new id.
    static void SendKeyEventToTop(wxWindow* window, wxKeyEvent& event);
    // A new menu-selected command event with the id, to the window's event handler.
    static void SendMenuEvent(wxWindow* window, int id);
    // A new button-clicked command event with the id, to the window's event handler.
    static void SendButtonEvent(wxWindow* window, int id);
    // A copy of the mouse event, unchanged, to the window's event handler.
    static void SendMouseEvent(wxWindow* window, const wxMouseEvent& event);
    // A new mouse event of the given type and id, to the window's event handler.
    static void SendMouseEvent(wxWindow* window, wxEventType eventType, int id);

    // A new menu-selected command event with the id, to the main window
    // (GpCMainFrameCLS). Returns false, queuing nothing, while there is none.
    static bool SendMenuEventToMainFrame(int id);

    // Connects the button-clicked event of the button's window id, on the
    // handler window, to the method, which runs on the handler; no user data,
    // no event sink. Written ConnectButton(this, button,
    // wxCommandEventHandler(MyPanel::OnButtonFlip)).
    static void ConnectButton(wxWindow* handler, wxWindow* button, wxObjectEventFunction method);
    // The same with a plain member pointer, checked by the compiler:
    // ConnectButton(this, button, &MyPanel::OnButtonFlip).
    template <class Handler, class Class>
    static void ConnectButton(Handler* handler, wxWindow* button,
                              void (Class::*method)(wxCommandEvent&)) {
        if (handler == nullptr || button == nullptr || method == nullptr) return;
        handler->Bind(wxEVT_BUTTON, method, handler, button->GetId());
    }
};
