// HDF5CheckMain.cpp -- kestrune_hdf5check PATH: walks one HDF5 file in a
// process of its own, so that a fault of the HDF5 library on a damaged file
// ends this process and not the program (see clsHDF5Checker.h). Exit code
// 0: walked; 10: the library reported a fault; 64: wrong call.
#include <cstdio>
#include <exception>

#include <sys/resource.h>

#include <wx/string.h>

#include "data/clsHDF5Checker.h"

// The address and thread sanitizers reserve far more address space than
// the limit below.
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
#define KESTRUNE_SANITIZER_ADDRESS_SPACE 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer) || __has_feature(thread_sanitizer)
#define KESTRUNE_SANITIZER_ADDRESS_SPACE 1
#endif
#endif

namespace {

void LimitResources() {
    // No core files of a crash on a damaged file.
    const rlimit noCore = {0, 0};
    setrlimit(RLIMIT_CORE, &noCore);
#ifndef KESTRUNE_SANITIZER_ADDRESS_SPACE
    // A file that makes the library ask for more memory than any sane
    // walk needs fails here instead of taking the machine's memory (not in
    // a sanitizer build, see above).
    const rlim_t most = rlim_t(4) << 30;
    const rlimit memory = {most, most};
    setrlimit(RLIMIT_AS, &memory);
#endif
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: kestrune_hdf5check FILE\n");
        return HDF5Checker_cls::EXIT_USAGE;
    }
    LimitResources();
    try {
        return HDF5Checker_cls::RunCheck(wxString(argv[1], wxConvFile));
    } catch (const std::exception&) {
        return HDF5Checker_cls::EXIT_LIBRARY_FAULT;
    }
}
