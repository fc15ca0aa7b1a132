// clsImageIO.cpp -- the image saver.
#include "render/clsImageIO.h"

ImageIO_cls GCImgIO;

ImageIO_cls::ImageIO_cls() {
    mCConfList.Add(&mCJpegQuality, "ImageJpegQuality=", "95");
    mCConfList.Add(&mCMultiThread, "ImageMultiThrad=", "1");
}

bool ImageIO_cls::ReadStrLine(wxString line) { return mCConfList.ReadStrLineAll(line); }

wxString ImageIO_cls::Serialize() const { return mCConfList.SerializeAll(); }
