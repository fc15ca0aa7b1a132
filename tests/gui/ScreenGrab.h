// ScreenGrab.h -- what the X server shows of a window, for tests that check
// what a control really painted. The picture is taken by ImageMagick's
// "import" from the root window (the toolkit's own screen context does not
// read back what GTK 3 windows have drawn since).
#pragma once

#include <wx/colour.h>
#include <wx/filefn.h>
#include <wx/filename.h>
#include <wx/image.h>
#include <wx/imagpng.h>
#include <wx/utils.h>
#include <wx/window.h>

#include <cstdlib>
#include <ostream>

// Colours print as their CSS text in failure messages (found by argument-
// dependent lookup, hence in the global namespace).
inline void PrintTo(const wxColour& colour, std::ostream* os) {
    *os << colour.GetAsString(wxC2S_CSS_SYNTAX).utf8_string();
}

namespace ScreenGrab {

// The client area of the window as shown on screen; an invalid image when it
// cannot be taken.
inline wxImage Client(wxWindow* window) {
    if (!wxImage::FindHandler(wxBITMAP_TYPE_PNG)) wxImage::AddHandler(new wxPNGHandler);
    const wxPoint origin = window->ClientToScreen(wxPoint(0, 0));
    const wxSize size = window->GetClientSize();
    const wxString file = wxFileName::CreateTempFileName("kestrune_grab");
    const wxString png = file + ".png";
    const wxString crop = wxString::Format("%dx%d+%d+%d", size.GetWidth(), size.GetHeight(),
                                           origin.x, origin.y);
    const wxString target = "png:" + png;
    const wchar_t* argv[] = {L"/usr/bin/import", L"-window", L"root", L"-crop", crop.wc_str(),
                             L"+repage", target.wc_str(), nullptr};
    wxImage image;
    if (wxExecute(argv, wxEXEC_SYNC | wxEXEC_NODISABLE) == 0) image.LoadFile(png, wxBITMAP_TYPE_PNG);
    wxRemoveFile(file);
    if (wxFileExists(png)) wxRemoveFile(png);
    return image;
}

inline wxColour At(const wxImage& image, int x, int y) {
    if (!image.IsOk() || x < 0 || y < 0 || x >= image.GetWidth() || y >= image.GetHeight())
        return wxNullColour;
    return wxColour(image.GetRed(x, y), image.GetGreen(x, y), image.GetBlue(x, y));
}

// Pixels in which the two pictures differ by more than the tolerance in a
// channel; -1 when their sizes differ.
inline int Differing(const wxImage& a, const wxImage& b, int tolerance = 0) {
    if (!a.IsOk() || !b.IsOk() || a.GetSize() != b.GetSize()) return -1;
    int count = 0;
    const unsigned char* p = a.GetData();
    const unsigned char* q = b.GetData();
    for (int i = 0; i < a.GetWidth() * a.GetHeight(); ++i, p += 3, q += 3)
        count += std::abs(p[0] - q[0]) > tolerance || std::abs(p[1] - q[1]) > tolerance ||
                 std::abs(p[2] - q[2]) > tolerance;
    return count;
}

}  // namespace ScreenGrab
