// clsWidgetCommon.cpp -- event-posting helpers mixed into windows and controllers.
#include "gui/clsWidgetCommon.h"

#include <wx/toplevel.h>

#include "app/clsFrameMain.h"

namespace {

// Queues the event (owned by the receiver's queue from now on) to the
// window's current event handler. wxQueueEvent is safe on any thread.
void Queue(wxWindow* window, wxEvent* event) {
    wxQueueEvent(window->GetEventHandler(), event);
}

// Command events built here carry no text, and the key and mouse events
// copied hold none, so no string storage is shared with the sending thread.
wxCommandEvent* NewCommandEvent(wxEventType eventType, int id) {
    return new wxCommandEvent(eventType, id);
}

wxWindow* TopOf(wxWindow* window) {
    return window ? wxGetTopLevelParent(window) : nullptr;
}

}  // namespace

void WidgetCommon_cls::SendEvent(wxWindow* window, wxEventType eventType, int id) {
    if (window == nullptr) return;
    Queue(window, NewCommandEvent(eventType, id));
}

void WidgetCommon_cls::SendEventToTop(wxWindow* window, wxEventType eventType, int id) {
    wxWindow* top = TopOf(window);
    if (top == nullptr) return;
    Queue(top, NewCommandEvent(eventType, id));
}

void WidgetCommon_cls::SendMenuEventToTop(wxWindow* window, int id) {
    SendEventToTop(window, wxEVT_MENU, id);
}

void WidgetCommon_cls::SendEventToTopParent(wxWindow* window, wxEventType eventType, int id) {
    wxWindow* top = TopOf(window);
    wxWindow* owner = top ? top->GetParent() : nullptr;
    if (owner == nullptr) return;
    Queue(owner, NewCommandEvent(eventType, id));
}

void WidgetCommon_cls::SendKeyEventToTop(wxWindow* window, wxKeyEvent& event) {
    wxWindow* top = TopOf(window);
    if (top == nullptr) return;
    event.SetId(top->GetId());
    Queue(top, event.Clone());
}

void WidgetCommon_cls::SendMenuEvent(wxWindow* window, int id) {
    SendEvent(window, wxEVT_MENU, id);
}

void WidgetCommon_cls::SendButtonEvent(wxWindow* window, int id) {
    SendEvent(window, wxEVT_BUTTON, id);
}

void WidgetCommon_cls::SendMouseEvent(wxWindow* window, const wxMouseEvent& event) {
    if (window == nullptr) return;
    Queue(window, event.Clone());
}

void WidgetCommon_cls::SendMouseEvent(wxWindow* window, wxEventType eventType, int id) {
    if (window == nullptr) return;
    auto* event = new wxMouseEvent(eventType);
    event->SetId(id);
    Queue(window, event);
}

bool WidgetCommon_cls::SendMenuEventToMainFrame(int id) {
    FrameMain_cls* frame = GpCMainFrameCLS.load();
    if (frame == nullptr) return false;
    SendMenuEvent(frame, id);
    return true;
}

void WidgetCommon_cls::ConnectButton(wxWindow* handler, wxWindow* button,
                                     wxObjectEventFunction method) {
    if (handler == nullptr || button == nullptr || method == nullptr) return;
    handler->Connect(button->GetId(), wxEVT_BUTTON, method, nullptr, nullptr);
}
