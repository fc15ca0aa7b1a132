// clsHDF5Common.cpp -- shared HDF5 helpers.
#include "data/clsHDF5Common.h"

#include <H5Cpp.h>

namespace {

// Whether the type equals the native type, directly or as its native
// equivalent.
bool IsType(const H5::DataType& type, const H5::PredType& native) {
    if (type == native) return true;
    // The library gives the memory type that matches a stored one, so a big-endian 32-bit integer,
    // which differs from the native int as it stands, still comes out as int. The id returned is a
    // new one that must be closed here.
    const hid_t equivalent = H5Tget_native_type(type.getId(), H5T_DIR_ASCEND);
    if (equivalent < 0) return false;
    // A negative result means the comparison itself failed, which counts as no match.
    const bool equal = H5Tequal(equivalent, native.getId()) > 0;
    H5Tclose(equivalent);
    return equal;
}

}  // namespace

wxString HDF5Common_cls::GetStrType(const H5::DataType& type) {
    // The lock has to be recursive, since Inspect calls this while already holding it.
    const std::lock_guard<std::recursive_mutex> lock(GetLock());
    wxString text;
    try {
        if (type.getClass() == H5T_STRING) return "string";
        if (IsType(type, H5::PredType::NATIVE_SCHAR)) text = "char";
        if (IsType(type, H5::PredType::NATIVE_UCHAR)) text = "uchar";
        if (IsType(type, H5::PredType::NATIVE_SHORT)) text = "short";
        if (IsType(type, H5::PredType::NATIVE_INT)) text = "int";
        if (IsType(type, H5::PredType::NATIVE_FLOAT)) text = "float";
        if (IsType(type, H5::PredType::NATIVE_DOUBLE)) text = "double";
    } catch (const H5::Exception&) {
        // An unreadable type has no name.
    }
    return text;
}

std::string HDF5Common_cls::GetObjectKey(const H5::H5Object& object) {
    const hid_t id = object.getId();
#if H5_VERSION_GE(1, 12, 0)
    H5O_info2_t info;
    if (H5Oget_info3(id, &info, H5O_INFO_BASIC) < 0) return std::string();
    // The token is raw bytes that may include zeros, so its length is passed along; the key is for
    // comparing, not for display.
    return std::to_string(info.fileno) + ":" +
           std::string(reinterpret_cast<const char*>(&info.token), sizeof info.token);
#else
    H5O_info_t info;
    if (H5Oget_info2(id, &info, H5O_INFO_BASIC) < 0) return std::string();
    return std::to_string(info.fileno) + ":" + std::to_string(static_cast<unsigned long long>(info.addr));
#endif
}

std::recursive_mutex& HDF5Common_cls::GetLock() {
    static std::recursive_mutex lock;
    return lock;
}

void HDF5Common_cls::SilenceLibrary() {
    static std::once_flag once;
    // Call this before taking the lock, as Inspect does: a thread that holds the lock could wait
    // here for the first caller, which in turn waits for the lock inside.
    std::call_once(once, [] {
        const std::lock_guard<std::recursive_mutex> lock(GetLock());
        H5::Exception::dontPrint();
    });
}
