// clsAbortClickWatch.h -- lets a click on the abort button reach the program
// while a long draw keeps the GUI thread busy.
//
// A draw on the GUI thread runs no event handler, so the abort button's own
// click handler cannot run before the draw ends. The watch looks into the X
// event queue of the display the toolkit uses (without dispatching
// anything): a left press followed by its release inside the button's screen
// rectangle is taken out of the queue and reported. Every other event
// stays in the queue, in its order, for the toolkit once the draw is over.
// Core button events and those of the X input extension 2 (the kind GTK 3
// selects) are both understood. Without an X11 display the watch does
// nothing.
//
// A mouse capture (a drag in a view that started the draw) whose buttons are
// all up by the time of a look is ended then: while it lasted, the server
// would send any click made during the draw to the capturing window instead
// of the window clicked.
//
// GUI thread only; calls from other threads return at once.
#pragma once

#include <chrono>

#include <wx/gdicmn.h>

class wxWindow;

class AbortClickWatch_cls {
public:
    // The button whose click aborts a draw; nullptr watches none. The owner
    // clears it before the button is destroyed (ButtonGone does so only when
    // the given window is the one watched).
    static void SetButton(wxWindow* button);
    static void ButtonGone(wxWindow* button);
    static wxWindow* Button();
    // Programs without the toolkit's windows (the benchmarks): an X display
    // (a Display*) and a screen rectangle watched instead of the button;
    // nullptr ends it.
    static void SetRawTarget(void* display, const wxRect& rect);

    // Looks for a click on the button (and ends a released drag's capture),
    // at most once per kPollInterval (earlier calls return false at once);
    // true when a click was found (and taken out).
    static bool Poll();
    // As Poll, without the rate limit.
    static bool PollNow();

    static constexpr std::chrono::milliseconds kPollInterval{25};
};
