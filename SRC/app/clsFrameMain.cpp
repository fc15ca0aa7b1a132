#include "app/clsFrameMain.h"

#include <wx/filefn.h>
#include <wx/image.h>
#include <wx/log.h>
#include <wx/menu.h>

#include "app/clsShortcut.h"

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
    mpCShortcut = new Shortcut_cls(this);
    InitMenu();
}

FrameMain_cls::~FrameMain_cls() {
    // Nothing may post to a window that is gone.
    if (GpCMainFrameCLS == this) GpCMainFrameCLS = nullptr;
    if (mspCThis == this) mspCThis = nullptr;
    // The bar's menus go with the window; the edit pop-up is ours.
    delete mpMenuFilterEdit;
    mpMenuFilterEdit = nullptr;
    delete mpCShortcut;
    mpCShortcut = nullptr;
}

void FrameMain_cls::AddBitmapMenu(wxMenu* menu, int id, const wxString& label,
                                  const wxString& help, const wxString& fileName) {
    if (menu == nullptr) return;
    wxMenuItem* item = new wxMenuItem(menu, id, label, help, wxITEM_NORMAL);
    if (!fileName.empty()) {
        wxImage image;
        {
            // A missing or broken file leaves the entry without a picture,
            // never a message box.
            wxLogNull noLog;
            if (wxFileExists(fileName)) image.LoadFile(fileName, wxBITMAP_TYPE_PNG);
        }
        if (image.IsOk()) item->SetBitmap(wxBitmap(image));
    }
    menu->Append(item);
}

void FrameMain_cls::AddBitmapMenu(wxMenu* menu, int id, const wxString& label,
                                  const wxString& help, const wxBitmap& bitmap) {
    if (menu == nullptr) return;
    wxMenuItem* item = new wxMenuItem(menu, id, label, help, wxITEM_NORMAL);
    if (bitmap.IsOk()) item->SetBitmap(bitmap);
    menu->Append(item);
}
