// clsIpAddress.h -- the machine's network addresses for the "About Network"
// box. Nothing fills the list yet, so it stays empty and adds nothing to the
// box.
#pragma once

#include <vector>

#include <wx/string.h>

class IpAddress_cls {
public:
    IpAddress_cls() = default;

    // Appends each address followed by a line feed.
    void GetStrAddress(wxString& text) const;

private:
    std::vector<wxString> mVStrAddress;
};
