// TempDir.h -- a folder of its own under the system temporary folder,
// removed with everything in it at the end of the test.
#pragma once

#include <filesystem>
#include <string>
#include <system_error>

#include <unistd.h>

#include <wx/string.h>

namespace TestSupport {

class TempDir {
public:
    TempDir() {
        const std::string stem = (std::filesystem::temp_directory_path() /
                                  ("kestrune_test_" + std::to_string(getpid()) + "_"))
                                     .string();
        for (int i = 0;; ++i) {
            mPath = stem + std::to_string(i);
            if (std::filesystem::create_directory(mPath)) break;
        }
    }
    ~TempDir() {
        std::error_code ignored;
        std::filesystem::remove_all(mPath, ignored);
    }
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    std::string File(const std::string& name) const { return (mPath / name).string(); }
    wxString WxFile(const std::string& name) const { return wxString::FromUTF8(File(name).c_str()); }

    std::filesystem::path mPath;
};

}  // namespace TestSupport
