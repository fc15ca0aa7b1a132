// Keeping top-level windows on the screen, and asking the main window to
// rewrite its status bar at once.
#pragma once

#include <wx/gdicmn.h>
#include <wx/window.h>

class SizeAdjuster_cls {
public:
    // The rectangle fitted to the display's client area (the screen less task
    // bars and panels).
    static wxRect GetCRectWindowFitting(wxRect rect);

    // Moves the window to the position of its fitted rectangle; the window
    // keeps its size. A null window is ignored.
    static void AdjustWindowFitting(wxWindow* window);

    // Fits a rectangle to the given area: a rectangle that overhangs the right
    // or bottom edge is first moved left or up (never past x or y = 0), then
    // shrunk symmetrically about its centre until it ends on the edge.
    // Overhang to the left or top is left as it is.
    static wxRect FitRectToArea(wxRect rect, const wxRect& area);
};

class UpdateStatusBar_cls {
public:
    // Makes the main window rebuild its status text now (command 6019 handled
    // at once). A call made while such a refresh runs returns at once; a call
    // from a worker thread queues the command instead.
    static void UpdateStatusBar();
};
