#include "app/clsMain.h"

Main_cls::Main_cls() : mNumOpenDataFile(0), mNumCloseData(0) {}

void Main_cls::OpenDataFile(wxString path) {
    ++mNumOpenDataFile;
    mStrOpenedPath = path;
    mVStrCallLog.push_back("open:" + path);
}

void Main_cls::CloseData() {
    ++mNumCloseData;
    mStrOpenedPath.clear();
    mVStrCallLog.push_back("close");
}
