// ControlEventRecorder.h -- a panel that records what its child controls
// queue to it: character events (commits), key-down events and mouse events,
// each with the state the test asks to capture at the moment it arrives.
#pragma once

#include <functional>
#include <vector>

#include <wx/event.h>
#include <wx/panel.h>
#include <wx/window.h>

struct RecordedEvent {
    wxEventType type;
    int id;
    int keyCode;           // key events; 0 for mouse events
    int modifiers;         // key events: wxMOD_* bits
    wxObject* object;      // the event object
    wxPoint position;      // mouse events: where, in the receiver's terms
    wxString capture;      // what the capture function returned on arrival
};

class ControlEventRecorder : public wxPanel {
public:
    explicit ControlEventRecorder(wxWindow* parent) : wxPanel(parent, wxID_ANY) {
        Bind(wxEVT_CHAR, &ControlEventRecorder::OnKey, this);
        Bind(wxEVT_KEY_DOWN, &ControlEventRecorder::OnKey, this);
        for (const wxEventTypeTag<wxMouseEvent>& type :
             {wxEVT_LEFT_DOWN, wxEVT_RIGHT_DOWN, wxEVT_LEFT_DCLICK, wxEVT_RIGHT_DCLICK,
              wxEVT_RIGHT_UP})
            Bind(type, &ControlEventRecorder::OnMouse, this);
    }

    // Called for each recorded event, on arrival; its result is stored.
    std::function<wxString()> mCapture;
    std::vector<RecordedEvent> mEvents;

    std::vector<RecordedEvent> OfType(wxEventType type) const {
        std::vector<RecordedEvent> found;
        for (const RecordedEvent& event : mEvents)
            if (event.type == type) found.push_back(event);
        return found;
    }
    std::vector<RecordedEvent> Chars() const { return OfType(wxEVT_CHAR); }
    std::vector<RecordedEvent> KeyDowns() const { return OfType(wxEVT_KEY_DOWN); }

private:
    void Record(const wxEvent& event, int keyCode, int modifiers, wxPoint position) {
        mEvents.push_back({event.GetEventType(), event.GetId(), keyCode, modifiers,
                           event.GetEventObject(), position, mCapture ? mCapture() : wxString()});
    }
    void OnKey(wxKeyEvent& event) {
        Record(event, event.GetKeyCode(), event.GetModifiers(), wxDefaultPosition);
    }
    void OnMouse(wxMouseEvent& event) { Record(event, 0, 0, event.GetPosition()); }
};
