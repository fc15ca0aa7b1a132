// Shared by the slider tests: a panel that stands in for a form. It writes
// one int variable from the slider's track and release events through
// value commands on GCUndoList, as a form row in value mode does, and logs
// every scroll and key event it receives with the undo block depth seen at
// that moment.
#pragma once

#include <wx/event.h>
#include <wx/frame.h>
#include <wx/panel.h>

#include <string>
#include <vector>

#include "app/UndoTestSupport.h"
#include "app/clsCommandSetValue.h"
#include "app/clsUndoManager.h"
#include "gui/clsSliderEX.h"

namespace SliderTest {

struct Seen {
    wxEventType type;
    int id;
    int position;  // the event's position (scroll) or key code (key)
    int depth;     // GCUndoList block depth when the event arrived
    bool queued;   // arrived outside the test's synchronous send
};

inline std::string TypeName(wxEventType type) {
    if (type == wxEVT_SCROLL_THUMBTRACK) return "track";
    if (type == wxEVT_SCROLL_THUMBRELEASE) return "release";
    if (type == wxEVT_SCROLL_CHANGED) return "changed";
    if (type == wxEVT_SCROLL_PAGEUP || type == wxEVT_SCROLL_PAGEDOWN) return "page";
    if (type == wxEVT_SCROLL_LINEUP || type == wxEVT_SCROLL_LINEDOWN) return "line";
    if (type == wxEVT_SCROLL_TOP || type == wxEVT_SCROLL_BOTTOM) return "end";
    if (type == wxEVT_KEY_DOWN) return "key";
    return "other";
}

class FakeForm : public wxPanel {
public:
    explicit FakeForm(wxWindow* parent) : wxPanel(parent, wxID_ANY) {
        Bind(wxEVT_SCROLL_THUMBTRACK, &FakeForm::OnScroll, this);
        Bind(wxEVT_SCROLL_THUMBRELEASE, &FakeForm::OnScroll, this);
        Bind(wxEVT_SCROLL_CHANGED, &FakeForm::OnScroll, this);
        Bind(wxEVT_SCROLL_PAGEUP, &FakeForm::OnScroll, this);
        Bind(wxEVT_SCROLL_PAGEDOWN, &FakeForm::OnScroll, this);
        Bind(wxEVT_SCROLL_LINEUP, &FakeForm::OnScroll, this);
        Bind(wxEVT_SCROLL_LINEDOWN, &FakeForm::OnScroll, this);
        Bind(wxEVT_SCROLL_TOP, &FakeForm::OnScroll, this);
        Bind(wxEVT_SCROLL_BOTTOM, &FakeForm::OnScroll, this);
        Bind(wxEVT_KEY_DOWN, &FakeForm::OnKeyDown, this);
    }

    // The slider whose track and release events write mValue.
    SliderInt_cls* mpSlider = nullptr;
    int mValue = 0;
    std::vector<Seen> mSeen;
    bool mbInSend = false;  // set by the test around a synchronous send

    // The logged event names, e.g. "track track release changed".
    std::string Names() const {
        std::string s;
        for (const Seen& e : mSeen) s += (s.empty() ? "" : " ") + TypeName(e.type);
        return s;
    }
    int Count(wxEventType type) const {
        int n = 0;
        for (const Seen& e : mSeen) n += e.type == type;
        return n;
    }

    // Sends a scroll event of the type to the slider as the toolkit does:
    // handled by the slider first, then propagated to this panel.
    void SendScroll(wxEventType type) {
        wxScrollEvent event(type, mpSlider->GetId(), mpSlider->GetValue(), wxHORIZONTAL);
        event.SetEventObject(mpSlider);
        mbInSend = true;
        mpSlider->HandleWindowEvent(event);
        mbInSend = false;
    }
    // Moves the thumb to the position and sends a thumb-track event.
    void Track(int position) {
        mpSlider->SetValue(position);
        SendScroll(wxEVT_SCROLL_THUMBTRACK);
    }

private:
    void OnScroll(wxScrollEvent& event) {
        mSeen.push_back({event.GetEventType(), event.GetId(), event.GetPosition(),
                         GCUndoList.GetBlockDepth(), !mbInSend});
        if (mpSlider != nullptr && event.GetId() == mpSlider->GetId() &&
            (event.GetEventType() == wxEVT_SCROLL_THUMBTRACK ||
             event.GetEventType() == wxEVT_SCROLL_THUMBRELEASE))
            WriteBack();
        event.Skip();
    }
    void OnKeyDown(wxKeyEvent& event) {
        mSeen.push_back({event.GetEventType(), event.GetId(), event.GetKeyCode(),
                         GCUndoList.GetBlockDepth(), !mbInSend});
    }
    void WriteBack() {
        const int position = mpSlider->GetValue();
        if (position == mValue) return;
        GCUndoList.PushNewCommand(new CommandSetValue_cls(&mValue, position, 0),
                                  new CommandSetValue_cls(&mValue, mValue, 0));
        GCUndoList.ExecCurrent();
    }
};

// Number of undo steps between the start of the list and the position:
// plain commands outside any block, and outermost blocks, count one each.
inline int UndoSteps() {
    int steps = 0, depth = 0;
    for (std::size_t i = 0; i < GCUndoList.GetPosition(); ++i) {
        const int type = GCUndoList.GetPCDoCommand(i)->mType;
        if (type == CommandItem_cls::TYPE_BLOCK_OPEN) {
            if (depth++ == 0) ++steps;
        } else if (type == CommandItem_cls::TYPE_BLOCK_CLOSE) {
            --depth;
        } else if (depth == 0) {
            ++steps;
        }
    }
    return steps;
}

}  // namespace SliderTest
