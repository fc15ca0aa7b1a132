// The program's icons: every art id of the table below is served from one PNG
// file under "ICONS/" (in the program's folder, else the working directory) and scaled by area
// averaging when a caller asks for a size other than the file's own. Ids that
// are not in the table fall through to the toolkit's own providers.
#pragma once

#include <vector>

#include <wx/artprov.h>
#include <wx/bitmap.h>
#include <wx/gdicmn.h>
#include <wx/image.h>
#include <wx/string.h>

class MyArtProvider : public wxArtProvider {
public:
    // Builds the id/file table.
    MyArtProvider();
    ~MyArtProvider() override;

    // Appends one (art id, file name) pair; the file name is relative to "ICONS/".
    void SetListItem(wxString id, wxString file);

    // Number of entries, and the file registered for an id (empty when unknown).
    size_t GetItemCount() const { return mVStrID.size(); }
    wxString GetFileName(const wxString& id) const;

    // A new image of the given size made from the source by area averaging.
    // The source's mask, if any, is turned into alpha first. An invalid source
    // gives a black image without alpha; a size with a zero or negative side
    // gives an invalid image.
    static wxImage GetSmallImageLinear(wxImage& source, wxSize size);

    // Turns the image's mask colour into an alpha channel (0 over the mask
    // colour, 255 elsewhere) and switches the mask off.
    static void ConvertMaskToAlpha(wxImage& image);

    // Weighted mean of one channel over the box [x0, x1) x [y0, y1) in source
    // pixel coordinates; rows outside the image count as 0. A box that covers
    // nothing gives 0.
    static float GetAverageRed(wxImage& image, float x0, float y0, float x1, float y1);
    static float GetAverageGreen(wxImage& image, float x0, float y0, float x1, float y1);
    static float GetAverageBlue(wxImage& image, float x0, float y0, float x1, float y1);
    static float GetAverageAlpha(wxImage& image, float x0, float y0, float x1, float y1);

    // Rounding rule for pixel indices: the integer part for v >= 0, and
    // minus the integer part of -v, minus one, for v < 0 (so -2.0 gives -3).
    static int floor(float v);

protected:
    wxBitmap CreateBitmap(const wxArtID& id, const wxArtClient& client,
                          const wxSize& size) override;

private:
    std::vector<wxString> mVStrID;    // art ids in registration order
    std::vector<wxString> mVStrFile;  // file names, parallel to mVStrID
};
