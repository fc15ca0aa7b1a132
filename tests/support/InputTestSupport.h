// InputTestSupport.h -- for tests that drive the real pointer and keyboard:
// how many releases (of a mouse button or a key) the program has handled,
// in whichever of its windows, so that a test waits until its click or key
// press has gone through rather than for a fixed time.
#pragma once

#include <wx/event.h>
#include <wx/eventfilter.h>

#include "support/TestSupport.h"

namespace TestSupport {

class ReleaseCount : public wxEventFilter {
public:
    ReleaseCount() { wxEvtHandler::AddFilter(this); }
    ~ReleaseCount() override { wxEvtHandler::RemoveFilter(this); }
    ReleaseCount(const ReleaseCount&) = delete;
    ReleaseCount& operator=(const ReleaseCount&) = delete;

    int FilterEvent(wxEvent& event) override {
        const wxEventType type = event.GetEventType();
        if (type == wxEVT_LEFT_UP || type == wxEVT_RIGHT_UP || type == wxEVT_MIDDLE_UP || type == wxEVT_KEY_UP)
            ++mCount;
        return Event_Skip;
    }
    int Count() const { return mCount; }
    // Runs events until at least `releases` more than `before` were handled;
    // whether they were within the tests' limit.
    bool WaitFor(int before, int releases = 1) const {
        return PumpUntil([&] { return mCount >= before + releases; });
    }

private:
    int mCount = 0;
};

}  // namespace TestSupport
