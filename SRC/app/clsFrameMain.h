// The program's main window.
#pragma once

#include <atomic>

#include <wx/frame.h>

class Main_cls;

class FrameMain_cls : public wxFrame {
public:
    FrameMain_cls(const wxString& title, Main_cls* main, int x, int y, int width, int height);
    ~FrameMain_cls() override;

    static FrameMain_cls* mspCThis;

private:
    Main_cls* mpCMain;
};

// Process-wide state kept by the main window's unit.
extern std::atomic<FrameMain_cls*> GpCMainFrameCLS;
extern std::atomic<bool> GbQuitApplication;
extern std::atomic<bool> GbAbort;
extern std::atomic<int> GShortcutModifier;
extern std::atomic<int> GShortcutKeycode;
