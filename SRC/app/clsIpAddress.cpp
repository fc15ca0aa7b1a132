// clsIpAddress.cpp -- the machine's network addresses.
#include "app/clsIpAddress.h"

void IpAddress_cls::GetStrAddress(wxString& text) const {
    for (const wxString& address : mVStrAddress) text << address << "\n";
}
