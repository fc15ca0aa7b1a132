// clsGrammerHDF5.h -- the layout of an HDF5 particle file as the layout
// check finds it: the number of snapshot groups, the time and particle
// number of every snapshot, and the body item list (the item codes of the
// datasets of the first group, in walk order: 9 "index", 0 "xyz", 1
// "vxvyvz", 10 "axayaz", 11 "jxjyjz", 6 "ID", 5 "radius", 12 "dradius",
// 8 "value1", 13 "dvalue1").
//
// Filled by ReadHDF5Data_cls::CheckGrammer; each user (the loader, the
// header reading, the slot assignment, a reader) has its own.
#pragma once

#include <vector>

#include <wx/string.h>

#include "CONFITEM/clsConfItem.h"

class GrammerHDF5_cls {
public:
    GrammerHDF5_cls();

    // Whether the body item list holds the code.
    bool IsItemExistBody(int code) const;
    // Empties the layout.
    void Clear();

    wxString mStrText;              // empty
    int mGroupNumber = 0;           // snapshot groups found
    std::vector<float> mVTime;      // per "time" attribute, in walk order
    std::vector<float> mVPNum;      // per "number" attribute, in walk order
    ConfItemINTARRAY_cls mGrammerBody;  // item codes of group 0 (at most 16)
    ConfItemINTARRAY_cls mGrammerHead;  // left empty by the check
};
