/*
 * Shifts, and if need be shrinks, a rectangle to fit the display's client area, then moves a
 * window to the resulting position. Separately, it has the main frame handle its status refresh
 * command. On the GUI thread that happens before the call returns; other threads only queue it.
 */
#include "gui/clsSizeAdjuster.h"

#include <algorithm>

#include <wx/event.h>
#include <wx/thread.h>

#include "app/clsCommandIds.h"
#include "app/clsFrameMain.h"

wxRect SizeAdjuster_cls::FitRectToArea(wxRect rect, const wxRect& area) {
    const int right = area.x + area.width;
    const int bottom = area.y + area.height;

    if (rect.x + rect.width > right)
        rect.x -= std::min(rect.x + rect.width - right, rect.x);
    if (rect.y + rect.height > bottom)
        rect.y -= std::min(rect.y + rect.height - bottom, rect.y);

    // Inflate by -d adds d to x and takes 2d off the width, so the right edge drops by d. With
    // right = 1000, x = 100 and width 1200 become 0 and 1200 above, then 200 and 800 here.
    if (rect.x + rect.width > right) rect.Inflate(-(rect.x + rect.width - right), 0);
    if (rect.y + rect.height > bottom) rect.Inflate(0, -(rect.y + rect.height - bottom));
    return rect;
}

wxRect SizeAdjuster_cls::GetCRectWindowFitting(wxRect rect) {
    return FitRectToArea(rect, wxGetClientDisplayRect());
}

void SizeAdjuster_cls::AdjustWindowFitting(wxWindow* window) {
    if (!window) return;
    const wxRect fitted =
        GetCRectWindowFitting(wxRect(window->GetPosition(), window->GetSize()));
    window->SetSize(fitted.x, fitted.y, -1, -1, 0);
}

void UpdateStatusBar_cls::UpdateStatusBar() {
    // Set while a refresh started here runs; only the GUI thread touches it.
    static bool sbRunning = false;

    FrameMain_cls* frame = GpCMainFrameCLS.load();
    if (!frame) return;

    // Tested before sbRunning, which is not atomic. wxQueueEvent takes ownership of the event.
    if (!wxThread::IsMain()) {
        // Windows belong to the GUI thread: leave the refresh to it.
        wxQueueEvent(frame, new wxCommandEvent(wxEVT_MENU, ID_REFRESH_SB));
        return;
    }
    if (sbRunning) return;

    // The destructor clears the flag even if the handler throws; otherwise later refreshes would
    // be dropped.
    struct FlagGuard {
        bool& flag;
        explicit FlagGuard(bool& f) : flag(f) { flag = true; }
        ~FlagGuard() { flag = false; }
    } guard(sbRunning);

    wxCommandEvent event(wxEVT_MENU, ID_REFRESH_SB);
    event.SetEventObject(frame);
    frame->GetEventHandler()->ProcessEvent(event);
}
