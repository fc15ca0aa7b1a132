#include "gui/clsAbortClickWatch.h"

#include <wx/thread.h>
#include <wx/utils.h>
#include <wx/window.h>

#include <X11/Xlib.h>
#include <X11/extensions/XI2.h>
#include <X11/extensions/XInput2.h>

namespace {

wxWindow* gpButton = nullptr;
Display* gpRawDisplay = nullptr;
wxRect gRawRect;
std::chrono::steady_clock::time_point gLastPoll{};

// What one look through the queue is after: the left press inside the
// rectangle and the release that follows it (also inside), as the queue's own
// event records, so that exactly those two can be taken out afterwards.
struct Scan {
    int xiOpcode = -1;
    wxRect rect;
    XEvent* press = nullptr;
    XEvent* release = nullptr;
    XEvent* target = nullptr;  // the one record the taking pass looks for
};

enum class Kind { Other, Press, Release };

// The kind of a left-button event and its root position. The records of the
// input extension still hold their decoded data while they wait in the
// queue; nothing here calls into Xlib (the queue is locked meanwhile).
Kind ButtonEvent(const XEvent* event, int xiOpcode, int& rootX, int& rootY) {
    if (event->type == ButtonPress || event->type == ButtonRelease) {
        if (event->xbutton.button != Button1) return Kind::Other;
        rootX = event->xbutton.x_root;
        rootY = event->xbutton.y_root;
        return event->type == ButtonPress ? Kind::Press : Kind::Release;
    }
    if (event->type == GenericEvent && xiOpcode >= 0 && event->xcookie.extension == xiOpcode &&
        (event->xcookie.evtype == XI_ButtonPress || event->xcookie.evtype == XI_ButtonRelease) &&
        event->xcookie.data != nullptr) {
        const auto* device = static_cast<const XIDeviceEvent*>(event->xcookie.data);
        if (device->detail != 1 || (device->flags & XIPointerEmulated) != 0) return Kind::Other;
        rootX = static_cast<int>(device->root_x);
        rootY = static_cast<int>(device->root_y);
        return event->xcookie.evtype == XI_ButtonPress ? Kind::Press : Kind::Release;
    }
    return Kind::Other;
}

// Looks only (never a match): remembers the first click inside the rectangle.
Bool LookForClick(Display*, XEvent* event, XPointer arg) {
    auto* scan = reinterpret_cast<Scan*>(arg);
    if (scan->release != nullptr) return False;
    int x = 0, y = 0;
    const Kind kind = ButtonEvent(event, scan->xiOpcode, x, y);
    if (kind == Kind::Press) {
        scan->press = scan->rect.Contains(x, y) ? event : nullptr;
    } else if (kind == Kind::Release && scan->press != nullptr) {
        if (scan->rect.Contains(x, y))
            scan->release = event;
        else
            scan->press = nullptr;  // released elsewhere: no click
    }
    return False;
}

Bool IsTarget(Display*, XEvent* event, XPointer arg) {
    return reinterpret_cast<Scan*>(arg)->target == event ? True : False;
}

// Takes the given queue record out, with the extension data it holds.
void TakeOut(Display* display, Scan& scan, XEvent* record) {
    scan.target = record;
    XEvent event;
    if (XCheckIfEvent(display, &event, IsTarget, reinterpret_cast<XPointer>(&scan)) &&
        event.type == GenericEvent && XGetEventData(display, &event.xcookie))
        XFreeEventData(display, &event.xcookie);
}

int InputExtensionOpcode(Display* display) {
    static Display* known = nullptr;
    static int opcode = -1;
    if (known != display) {
        int event = 0, error = 0;
        if (!XQueryExtension(display, "XInputExtension", &opcode, &event, &error)) opcode = -1;
        known = display;
    }
    return opcode;
}

// A drag whose buttons were let go during the draw: its release waits in the
// queue behind the draw, and as long as the window keeps the capture the
// server sends every click, wherever made, to that window. The capture ends
// here (an ungrab request; nothing is dispatched), so that the clicks made
// meanwhile reach their own windows once the draw is over; the window's own
// release handler then finds no capture left to release.
void EndCaptureOfReleasedDrag(Display* display) {
    wxWindow* capture = wxWindow::GetCapture();
    if (capture == nullptr) return;
    Window root = 0, child = 0;
    int rootX = 0, rootY = 0, x = 0, y = 0;
    unsigned mask = 0;
    if (!XQueryPointer(display, DefaultRootWindow(display), &root, &child, &rootX, &rootY, &x, &y, &mask))
        return;
    if ((mask & (Button1Mask | Button2Mask | Button3Mask)) != 0) return;  // still dragging
    capture->ReleaseMouse();
}

}  // namespace

void AbortClickWatch_cls::SetButton(wxWindow* button) { gpButton = button; }

void AbortClickWatch_cls::ButtonGone(wxWindow* button) {
    if (gpButton == button) gpButton = nullptr;
}

wxWindow* AbortClickWatch_cls::Button() { return gpButton; }

void AbortClickWatch_cls::SetRawTarget(void* display, const wxRect& rect) {
    gpRawDisplay = static_cast<Display*>(display);
    gRawRect = rect;
}

bool AbortClickWatch_cls::Poll() {
    if ((gpButton == nullptr && gpRawDisplay == nullptr) || !wxThread::IsMain()) return false;
    const auto now = std::chrono::steady_clock::now();
    if (now - gLastPoll < kPollInterval) return false;
    gLastPoll = now;
    return PollNow();
}

bool AbortClickWatch_cls::PollNow() {
    if (!wxThread::IsMain()) return false;
    Display* display = gpRawDisplay;
    wxRect rect = gRawRect;
    if (display == nullptr) {
        if (gpButton == nullptr) return false;
        const wxDisplayInfo info = wxGetDisplayInfo();
        if (info.type != wxDisplayX11 || info.dpy == nullptr) return false;
        if (!gpButton->IsShownOnScreen() || !gpButton->IsEnabled()) return false;
        display = static_cast<Display*>(info.dpy);
        rect = gpButton->GetScreenRect();
        EndCaptureOfReleasedDrag(display);
    }
    // Reads what the server sent so far into the queue; nothing is dispatched.
    if (XPending(display) == 0) return false;

    Scan scan;
    scan.xiOpcode = InputExtensionOpcode(display);
    scan.rect = rect;
    XEvent unused;
    XCheckIfEvent(display, &unused, LookForClick, reinterpret_cast<XPointer>(&scan));
    if (scan.press == nullptr || scan.release == nullptr) return false;
    XEvent* release = scan.release;
    TakeOut(display, scan, scan.press);
    TakeOut(display, scan, release);
    return true;
}
