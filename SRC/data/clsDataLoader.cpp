// clsDataLoader.cpp -- the loader settings.
#include "data/clsDataLoader.h"

DataLoader_cls::DataLoader_cls(Main_cls* main) : mpCMain(main) {
    mCConfList.Add(&mCStandIn, "StandInDataLoader=", "0");
    mCConfList.Add(&mReadAsSequence, "ReadAsSequence=", "1");
}

bool DataLoader_cls::ReadStrLine(wxString line) { return mCConfList.ReadStrLineAll(line); }

wxString DataLoader_cls::Serialize() const { return mCConfList.SerializeAll(); }

void DataLoader_cls::SetLoadInfo() { ++mNumSetLoadInfo; }

void DataLoader_cls::UpdateListFromGrammer() { ++mNumUpdateListFromGrammer; }

void DataLoader_cls::OpenWindow(wxWindow* parent) {
    (void)parent;
    ++mNumOpenWindow;
}
