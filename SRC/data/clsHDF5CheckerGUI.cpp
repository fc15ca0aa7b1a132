// clsHDF5CheckerGUI.cpp -- the window's side of the HDF5 checker.
#include "data/clsHDF5CheckerGUI.h"

#include <wx/app.h>
#include <wx/evtloop.h>
#include <wx/intl.h>
#include <wx/statusbr.h>
#include <wx/thread.h>
#include <wx/utils.h>

#include "app/MsgBox.h"
#include "app/clsFrameMain.h"
#include "data/clsHDF5Checker.h"

namespace {

// The status-bar field of passing notes ("Reading Project..." as well).
constexpr int kStatusField = 3;

wxStatusBar* StatusBar() {
    FrameMain_cls* frame = GpCMainFrameCLS.load();
    return frame != nullptr ? frame->GetStatusBar() : nullptr;
}

void OnWait(HDF5Checker_cls::Phase_enm phase, const wxString& path) {
    // Reader threads check too: only the GUI thread has a window to keep.
    if (!wxIsMainThread() || wxTheApp == nullptr) return;
    switch (phase) {
    case HDF5Checker_cls::CHECK_START:
        wxBeginBusyCursor();
        if (wxStatusBar* bar = StatusBar()) bar->SetStatusText(_("Checking HDF5 file...") + " " + path, kStatusField);
        break;
    case HDF5Checker_cls::CHECK_WAITING: {
        // Repaints and sizes only: no command or key runs in the middle of
        // opening a file.
        wxEventLoopBase* loop = wxEventLoopBase::GetActive();
        if (loop != nullptr && !loop->IsYielding()) loop->YieldFor(wxEVT_CATEGORY_UI);
        break;
    }
    case HDF5Checker_cls::CHECK_END:
        if (wxStatusBar* bar = StatusBar()) bar->SetStatusText("", kStatusField);
        wxEndBusyCursor();
        break;
    }
}

void OnNotice(const wxString& message) {
    // Any thread: the box is handed to the GUI thread.
    MsgBox(nullptr, message, _("HDF5"));
}

}  // namespace

void HDF5CheckerGUI_cls::Install() {
    HDF5Checker_cls::SetWaitHook(&OnWait);
    HDF5Checker_cls::SetNoticeHook(&OnNotice);
}
