// Real input through the server's test extension, and the pop-up windows
// (menus) mapped on the display, for tests that drive the real pointer and
// keyboard.
// Include it after the toolkit's headers: the X headers define names such
// as None and Status.
#pragma once

#include <algorithm>
#include <chrono>
#include <functional>
#include <thread>
#include <vector>

#include <wx/gdicmn.h>

#include <X11/Xlib.h>
#include <X11/keysym.h>
#include <X11/extensions/XTest.h>

// Real input from a thread of its own, on a display connection of its own:
// the menus of the toolkit take the pointer and keyboard while they are
// open, and a view's pop-up menu waits in a loop of its own until closed.
class LaterInput {
public:
    explicit LaterInput(std::function<void(Display*)> input, int delayMs = 400)
        : mThread([input, delayMs] {
              std::this_thread::sleep_for(std::chrono::milliseconds(delayMs));
              Display* display = XOpenDisplay(nullptr);
              if (display == nullptr) return;
              input(display);
              XSync(display, False);
              XCloseDisplay(display);
          }) {}
    ~LaterInput() { mThread.join(); }
    LaterInput(const LaterInput&) = delete;
    LaterInput& operator=(const LaterInput&) = delete;

    static void Key(Display* display, KeySym key) {
        const KeyCode code = XKeysymToKeycode(display, key);
        XTestFakeKeyEvent(display, code, True, 0);
        XTestFakeKeyEvent(display, code, False, 0);
    }
    static void ClickAt(Display* display, const wxPoint& screen, unsigned button = 1) {
        XTestFakeMotionEvent(display, -1, screen.x, screen.y, 0);
        XSync(display, False);
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        XTestFakeButtonEvent(display, button, True, 0);
        XTestFakeButtonEvent(display, button, False, 0);
    }

    // The screen rectangles of the mapped pop-up windows (menus) on the
    // display, leaving out those given.
    static std::vector<wxRect> PopupRects(Display* display, const std::vector<wxRect>& besides = {}) {
        std::vector<wxRect> rects;
        Window root = 0, parent = 0;
        Window* children = nullptr;
        unsigned count = 0;
        if (!XQueryTree(display, DefaultRootWindow(display), &root, &parent, &children, &count)) return rects;
        for (unsigned i = 0; i < count; ++i) {
            XWindowAttributes a;
            if (!XGetWindowAttributes(display, children[i], &a)) continue;
            if (a.map_state != IsViewable || !a.override_redirect || a.width < 8 || a.height < 8) continue;
            const wxRect rect(a.x, a.y, a.width, a.height);
            if (std::find(besides.begin(), besides.end(), rect) == besides.end()) rects.push_back(rect);
        }
        if (children != nullptr) XFree(children);
        return rects;
    }

private:
    std::thread mThread;
};
