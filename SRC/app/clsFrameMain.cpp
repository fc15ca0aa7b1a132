#include "app/clsFrameMain.h"

std::atomic<FrameMain_cls*> GpCMainFrameCLS{nullptr};
std::atomic<bool> GbQuitApplication{false};
std::atomic<bool> GbAbort{false};
std::atomic<int> GShortcutModifier{0};
std::atomic<int> GShortcutKeycode{0};

FrameMain_cls* FrameMain_cls::mspCThis = nullptr;

FrameMain_cls::FrameMain_cls(const wxString& title, Main_cls* main, int x, int y, int width,
                             int height)
    : wxFrame(nullptr, wxID_ANY, title, wxPoint(x, y), wxSize(width, height),
              wxDEFAULT_FRAME_STYLE),
      mpCMain(main) {
    mspCThis = this;
    GpCMainFrameCLS = this;
}

FrameMain_cls::~FrameMain_cls() {
    // Nothing may post to a window that is gone.
    if (GpCMainFrameCLS == this) GpCMainFrameCLS = nullptr;
    if (mspCThis == this) mspCThis = nullptr;
}
