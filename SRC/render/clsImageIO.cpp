// clsImageIO.cpp -- the image saver.
#include "render/clsImageIO.h"

#include <GL/gl.h>

#include <cstdio>

#include <wx/filefn.h>
#include <wx/filename.h>
#include <wx/image.h>
#include <wx/intl.h>
#include <wx/log.h>

#include "gui/clsFileDialogEX.h"

ImageIO_cls GCImgIO;

namespace {

// The toolkit's image type for the file's extension.
wxBitmapType ImageTypeOf(const wxString& path) {
    const wxString ext = wxFileName(path).GetExt().Lower();
    if (ext == "png") return wxBITMAP_TYPE_PNG;
    if (ext == "jpg" || ext == "jpeg") return wxBITMAP_TYPE_JPEG;
    if (ext == "tif" || ext == "tiff") return wxBITMAP_TYPE_TIFF;
    if (ext == "bmp") return wxBITMAP_TYPE_BMP;
    return wxBITMAP_TYPE_INVALID;
}

}  // namespace

ImageIO_cls::ImageIO_cls() {
    mCConfList.Add(&mCJpegQuality, "ImageJpegQuality=", "95");
    mCConfList.Add(&mCMultiThread, "ImageMultiThrad=", "1");
}

bool ImageIO_cls::ReadStrLine(wxString line) { return mCConfList.ReadStrLineAll(line); }

wxString ImageIO_cls::Serialize() const { return mCConfList.SerializeAll(); }

bool ImageIO_cls::SelectFile(wxString initialPath, wxWindow* parent) {
    (void)parent;
    if (GpCFileDialog == nullptr) return false;
    GpCFileDialog->SetMessage(_("Select a image file to save"));
    GpCFileDialog->SetWildcard(
        "image(*.png;*.jpg;*.tiff)|*.png;*.jpg;*.tiff|png (*.png)|*.png|jpg (*.jpg)|*.jpg|"
        "tiff (*.tiff)|*.tiff");
    GpCFileDialog->SetStyle(wxFD_SAVE | wxFD_OVERWRITE_PROMPT);
    if (initialPath == "None")
        GpCFileDialog->SetInitPath("", "snapshot.png");
    else if (!initialPath.empty())
        GpCFileDialog->SetInitPathFull(initialPath);
    if (GpCFileDialog->ShowModal() != wxID_OK) return false;
    mLastPath = GpCFileDialog->GetPath();
    return true;
}

bool ImageIO_cls::SaveImageFromGL(int w, int h) {
    w -= w % 8;
    if (w <= 0 || h <= 0 || mLastPath.empty()) return false;
    const wxBitmapType type = ImageTypeOf(mLastPath);
    if (type == wxBITMAP_TYPE_INVALID) {
        std::printf("ImgOutputFailed!!\n");
        return false;
    }
    wxImage image(w, h, false);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, w, h, GL_RGB, GL_UNSIGNED_BYTE, image.GetData());
    image = image.Mirror(false);  // GL rows run bottom up
    if (type == wxBITMAP_TYPE_JPEG)
        image.SetOption(wxIMAGE_OPTION_QUALITY, mCJpegQuality.mValue);
    // Written beside the target and renamed: a failed save leaves any old
    // picture as it was.
    const wxString temporary = mLastPath + ".part";
    bool saved = false;
    {
        wxLogNull quiet;
        saved = image.SaveFile(temporary, type) && wxRenameFile(temporary, mLastPath, true);
    }
    if (!saved) {
        wxRemoveFile(temporary);
        std::printf("ImgOutputFailed!!\n");
    }
    std::fflush(stdout);
    return saved;
}
