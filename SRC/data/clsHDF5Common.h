// clsHDF5Common.h -- what every user of the HDF5 library shares: the type
// names shown for datasets and attributes, and the one lock that serialises
// every use of the library (it is not a thread-safe build: the GUI thread
// walks files while reader threads read bodies).
#pragma once

#include <mutex>
#include <string>

#include <wx/string.h>

namespace H5 {
class DataType;
class H5Object;
}

class HDF5Common_cls {
public:
    // "string" for a string type; then, each test that holds replacing the
    // text: "char", "uchar", "short", "int", "float", "double" for a type
    // equal to that native type, directly or as its native equivalent.
    // Empty for other types.
    static wxString GetStrType(const H5::DataType& type);

    // The identity of an object in its file (file number and address), so
    // that an object reached through two links is known as one; empty when
    // the library cannot tell. Under GetLock().
    static std::string GetObjectKey(const H5::H5Object& object);

    // Held for each walk, check and dataset read.
    static std::recursive_mutex& GetLock();

    // Turns the library's own error printing off (once per process); every
    // failure is caught and reported by the caller instead.
    static void SilenceLibrary();
};
