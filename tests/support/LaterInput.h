// Real input through the server's test extension for tests that drive the
// real pointer and keyboard, and the menus the program opens as the toolkit
// tells them. Include it after the toolkit's headers: the X headers define
// names such as None and Status.
#pragma once

#include <wx/eventfilter.h>
#include <wx/gdicmn.h>
#include <wx/menu.h>

#include <dlfcn.h>

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/keysym.h>
#include <X11/extensions/XTest.h>

#include <atomic>
#include <functional>
#include <thread>

#include "support/TestSupport.h"

// How long after the press that opened a menu of the bar the toolkit takes
// a release for the end of that press.
inline constexpr Time kMenuPressMilliseconds = 500;

// Real input from a thread of its own, on a display connection of its own:
// the menus of the toolkit take the pointer and keyboard while they are
// open, and a view's pop-up menu waits in a loop of its own until closed.
class LaterInput {
public:
    explicit LaterInput(std::function<void(Display*)> input)
        : mThread([input] {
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
    // The server takes the events in order: the button goes down where the
    // pointer was moved to.
    static void ClickAt(Display* display, const wxPoint& screen, unsigned button = 1) {
        XTestFakeMotionEvent(display, -1, screen.x, screen.y, 0);
        XTestFakeButtonEvent(display, button, True, 0);
        XTestFakeButtonEvent(display, button, False, 0);
    }

private:
    std::thread mThread;
};

// The X server's clock, in milliseconds, read on a connection through the
// time stamp of a property change on a window of its own.
class ServerClock {
public:
    explicit ServerClock(Display* display)
        : mpDisplay(display),
          mWindow(XCreateWindow(display, DefaultRootWindow(display), 0, 0, 1, 1, 0, 0, InputOnly, CopyFromParent,
                                0, nullptr)),
          mProperty(XInternAtom(display, "KESTRUNE_TEST_CLOCK", False)) {
        XSelectInput(display, mWindow, PropertyChangeMask);
    }
    ~ServerClock() { XDestroyWindow(mpDisplay, mWindow); }
    ServerClock(const ServerClock&) = delete;
    ServerClock& operator=(const ServerClock&) = delete;

    Time Now() {
        XChangeProperty(mpDisplay, mWindow, mProperty, XA_STRING, 8, PropModeAppend, nullptr, 0);
        XEvent event;
        XWindowEvent(mpDisplay, mWindow, PropertyChangeMask, &event);
        return event.xproperty.time;
    }

private:
    Display* mpDisplay;
    Window mWindow;
    Atom mProperty;
};

// The X window a menu is shown in, as the toolkit has it: the pop-up window
// that holds the menu (the top level of its GTK menu). The toolkit's calls
// here and below are looked up in its libraries, which the process has
// loaded already.
inline Window MenuXWindow(wxMenu* menu) {
    using TopLevel = GtkWidget* (*)(GtkWidget*);
    using WindowOf = void* (*)(GtkWidget*);
    using XidOf = unsigned long (*)(void*);
    static const auto topLevel = reinterpret_cast<TopLevel>(dlsym(RTLD_DEFAULT, "gtk_widget_get_toplevel"));
    static const auto windowOf = reinterpret_cast<WindowOf>(dlsym(RTLD_DEFAULT, "gtk_widget_get_window"));
    static const auto xidOf = reinterpret_cast<XidOf>(dlsym(RTLD_DEFAULT, "gdk_x11_window_get_xid"));
    if (topLevel == nullptr || windowOf == nullptr || xidOf == nullptr || menu == nullptr || menu->m_menu == nullptr)
        return 0;
    void* window = windowOf(topLevel(menu->m_menu));
    return window != nullptr ? xidOf(window) : 0;
}

// The menu the program opens next, as the toolkit tells it when the menu
// opens: its X window, and whether the same menu has closed again. Other
// pop-ups (a tooltip, a menu of an earlier case) are never taken for it.
class MenuWatch : public wxEventFilter {
public:
    MenuWatch() { wxEvtHandler::AddFilter(this); }
    ~MenuWatch() override { wxEvtHandler::RemoveFilter(this); }
    MenuWatch(const MenuWatch&) = delete;
    MenuWatch& operator=(const MenuWatch&) = delete;

    // From now on the first menu that opens is the one watched.
    void Expect() {
        mpMenu = nullptr;
        mWindow = 0;
        mbTakesInput = false;
        mbClosed = false;
    }
    // Sees every event the program handles, also inside the loop of a
    // view's pop-up menu.
    int FilterEvent(wxEvent& event) override {
        const wxEventType type = event.GetEventType();
        if (mpMenu != nullptr && !mbClosed && !mbTakesInput && HasGrab(mpMenu)) mbTakesInput = true;
        if (type != wxEVT_MENU_OPEN && type != wxEVT_MENU_CLOSE) return Event_Skip;
        wxMenu* menu = static_cast<wxMenuEvent&>(event).GetMenu();
        if (menu == nullptr) return Event_Skip;
        if (type == wxEVT_MENU_OPEN && mpMenu == nullptr) {
            mpMenu = menu;
            mWindow = MenuXWindow(menu);
        } else if (type == wxEVT_MENU_CLOSE && menu == mpMenu) {
            mbClosed = true;
        }
        return Event_Skip;
    }

    std::atomic<Window> mWindow{0};  // 0 until the menu opened
    // The menu holds the pointer and keyboard: input goes to it.
    std::atomic<bool> mbTakesInput{false};
    std::atomic<bool> mbClosed{false};

private:
    static bool HasGrab(wxMenu* menu) {
        using HasGrabOf = int (*)(GtkWidget*);
        static const auto hasGrab = reinterpret_cast<HasGrabOf>(dlsym(RTLD_DEFAULT, "gtk_widget_has_grab"));
        return hasGrab != nullptr && menu->m_menu != nullptr && hasGrab(menu->m_menu) != 0;
    }

    wxMenu* mpMenu = nullptr;  // only compared, on the GUI thread
};

// The menu's window on the input thread's own connection: told of its
// mapping and unmapping by the server itself.
class MenuWindow {
public:
    // Selects the window's structure events; the window exists while the
    // menu is open, and nothing closes it before this has run.
    MenuWindow(Display* display, Window window) : mpDisplay(display), mWindow(window) {
        XSelectInput(display, window, StructureNotifyMask);
        XWindowAttributes a;
        if (XGetWindowAttributes(display, window, &a)) mbShown = a.map_state == IsViewable;
    }
    // Waits until the window is shown (true) or hidden (false), at most the
    // tests' limit; whether it is so.
    bool WaitShown(bool shown) {
        TestSupport::WaitUntil([&] {
            XEvent event;
            while (XCheckWindowEvent(mpDisplay, mWindow, StructureNotifyMask, &event)) {
                if (event.type == MapNotify) mbShown = true;
                if (event.type == UnmapNotify || event.type == DestroyNotify) mbShown = false;
                if (event.type == DestroyNotify) mbGone = true;
            }
            return mbShown == shown;
        });
        return mbShown == shown;
    }
    // Its screen rectangle (while it is shown).
    wxRect ScreenRect() const {
        XWindowAttributes a;
        Window child = 0;
        int x = 0, y = 0;
        if (mbGone || !XGetWindowAttributes(mpDisplay, mWindow, &a) ||
            !XTranslateCoordinates(mpDisplay, mWindow, DefaultRootWindow(mpDisplay), 0, 0, &x, &y, &child))
            return wxRect();
        return wxRect(x, y, a.width, a.height);
    }

private:
    Display* mpDisplay;
    Window mWindow;
    bool mbShown = false;
    bool mbGone = false;
};
