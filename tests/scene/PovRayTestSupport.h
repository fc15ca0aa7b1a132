// Runs the real POV-Ray renderer on a scene text, for tests that check that
// written scene text parses and renders.
//
//   PovRayTest::TempDir folder;                 // a fresh folder, removed after
//   PovRayTest::Result r = PovRayTest::Render(folder, "scene", sceneText);
//   EXPECT_TRUE(r.Ok()) << r.mLog;             // exit status 0, image written
//   PovRayTest::PpmImage image(r.mImage);       // its pixels
//
// The renderer is started with an argument vector (no shell) on a settings
// file with Display=off, inside the folder (POV-Ray only writes below its
// working folder); its standard output and error go to a log file, so the
// pipe never fills; a run that takes longer than the limit is killed.
#pragma once

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include <wx/string.h>

#include "support/TempDir.h"
#include "support/TestSupport.h"

namespace PovRayTest {

constexpr const char* kPovRay = "/usr/bin/povray";

inline bool Available() { return access(kPovRay, X_OK) == 0; }

using TestSupport::TempDir;

struct Result {
    bool mStarted = false;
    bool mFinished = false;  // within the time limit
    int mExitCode = -1;
    std::string mLog;        // everything the renderer printed
    std::string mImage;      // the bytes of the written image ("" when none)

    bool Ok() const { return mFinished && mExitCode == 0 && !mImage.empty(); }
};

inline std::string ReadFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// One pixel of a rendered image, 0 to 255 per channel.
struct Pixel {
    int r = -1, g = -1, b = -1;
    int Brightness() const { return r + g + b; }
};

// The binary PPM image of a Result, (x, y) from the top-left corner as the
// renderer writes it; 8- and 16-bit channels. A pixel outside, or an image
// that is not a binary PPM, gives -1 in every channel.
class PpmImage {
public:
    explicit PpmImage(const std::string& bytes) {
        // The header: "P6", width, height and the largest value, separated
        // by blanks and "#" comment lines, then one blank and the samples.
        std::istringstream in(bytes);
        std::string token[4];
        for (std::string& t : token) {
            while (in >> std::ws && in.peek() == '#') in.ignore(bytes.size(), '\n');
            in >> t;
        }
        mWidth = std::atoi(token[1].c_str());
        mHeight = std::atoi(token[2].c_str());
        mMax = std::atoi(token[3].c_str());
        if (token[0] != "P6" || !in || mWidth <= 0 || mHeight <= 0 || mMax <= 0 || mMax > 65535) {
            mWidth = mHeight = 0;
            return;
        }
        mData = bytes.substr(static_cast<size_t>(in.tellg()) + 1);
        mBytes = mMax > 255 ? 2 : 1;
        if (mData.size() < static_cast<size_t>(mWidth) * mHeight * 3 * mBytes) mWidth = mHeight = 0;
    }
    int Width() const { return mWidth; }
    int Height() const { return mHeight; }
    Pixel At(int x, int y) const {
        Pixel p;
        if (x < 0 || y < 0 || x >= mWidth || y >= mHeight) return p;
        const size_t at = (static_cast<size_t>(y) * mWidth + x) * 3 * mBytes;
        int* channel[3] = {&p.r, &p.g, &p.b};
        for (int c = 0; c < 3; ++c) {
            const size_t i = at + static_cast<size_t>(c) * mBytes;
            int v = static_cast<unsigned char>(mData[i]);
            if (mBytes == 2) v = v * 256 + static_cast<unsigned char>(mData[i + 1]);
            *channel[c] = v * 255 / mMax;
        }
        return p;
    }

private:
    std::string mData;
    int mWidth = 0, mHeight = 0, mMax = 0, mBytes = 1;
};

// The renderer gave up before its own worker threads had started (a loaded
// machine): such a run is repeated.
inline bool IsThreadStartupTimeout(const std::string& log) {
    return log.find("waiting for worker thread startup") != std::string::npos;
}

// Runs the renderer on the settings file iniName inside the folder and waits
// at most limitSeconds; the image is not read. On a loaded machine the
// renderer sometimes gives up before its own worker threads have started
// ("Timed out waiting for worker thread startup"); such a run is repeated.
inline Result RunIniOnce(const TempDir& folder, const std::string& iniName, int limitSeconds) {
    Result result;
    const std::filesystem::path& dir = folder.mPath;
    const std::string log = (dir / (iniName + ".log")).string();
    const std::string dirText = dir.string();
    std::vector<char*> argv = {const_cast<char*>(kPovRay), const_cast<char*>(iniName.c_str()), nullptr};

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addchdir_np(&actions, dirText.c_str());
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 1, log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    posix_spawn_file_actions_adddup2(&actions, 1, 2);
    pid_t pid = 0;
    result.mStarted = posix_spawn(&pid, kPovRay, &actions, nullptr, argv.data(), environ) == 0;
    posix_spawn_file_actions_destroy(&actions);
    if (!result.mStarted) return result;

    const int status = TestSupport::WaitForChild(pid, limitSeconds * 1000);
    result.mFinished = status != -1;
    if (result.mFinished && WIFEXITED(status)) result.mExitCode = WEXITSTATUS(status);
    result.mLog = ReadFile(log);
    return result;
}

inline Result RunIni(const TempDir& folder, const std::string& iniName, int limitSeconds = 120) {
    Result result;
    for (int attempt = 0; attempt < 3; ++attempt) {
        result = RunIniOnce(folder, iniName, limitSeconds);
        if (!IsThreadStartupTimeout(result.mLog)) break;
    }
    return result;
}

// An executable shell script in the folder, standing in for the renderer
// (it ignores its arguments); its full path.
inline std::string WriteScript(const std::filesystem::path& folder, const std::string& name,
                               const std::string& body) {
    const std::filesystem::path path = folder / name;
    std::ofstream(path) << "#!/bin/sh\n" << body;
    std::filesystem::permissions(path, std::filesystem::perms::owner_all);
    return path.string();
}

// Writes the text as UTF-8 into the folder's file name.
inline void WriteFile(const std::filesystem::path& folder, const std::string& name, const wxString& text) {
    std::ofstream out(folder / name, std::ios::binary);
    const wxScopedCharBuffer utf8 = text.utf8_str();
    out.write(utf8.data(), static_cast<std::streamsize>(utf8.length()));
}

inline void WriteFile(const TempDir& folder, const std::string& name, const wxString& text) {
    WriteFile(folder.mPath, name, text);
}

// Writes name.pov (the scene text as UTF-8) and name.ini, which renders
// width x height into name.ppm beside them.
inline void WriteJob(const std::filesystem::path& folder, const std::string& name, const wxString& scene,
                     int width = 32, int height = 24) {
    WriteFile(folder, name + ".pov", scene);
    std::ofstream ini(folder / (name + ".ini"), std::ios::binary);
    ini << "Input_File_Name=\"" << name << ".pov\"\n"
        << "Output_File_Name=\"" << name << ".ppm\"\n"
        << "Output_File_Type=P\nOutput_To_File=on\nDisplay=off\nPause_When_Done=off\n"
        << "Verbose=off\nWidth=" << width << "\nHeight=" << height << "\n";
}

inline void WriteJob(const TempDir& folder, const std::string& name, const wxString& scene,
                     int width = 32, int height = 24) {
    WriteJob(folder.mPath, name, scene, width, height);
}

// A small scene that renders a white sphere in the middle.
inline const char* SphereScene() {
    return "camera { location <0,0,-3> look_at 0 }\n"
           "light_source { <2,4,-3> rgb 1 }\n"
           "sphere { 0, 1 pigment { rgb 1 } }\n";
}

// A scene that takes minutes (for tests that end the renderer early).
inline const char* SlowScene() {
    return "global_settings { radiosity { count 2000 recursion_limit 3 } }\n"
           "camera { location <0,0,-3> look_at 0 }\n"
           "light_source { <2,4,-3> rgb 1 }\n"
           "#declare I = 0; #while (I < 400)\n"
           "sphere { <mod(I,20)-10, div(I,20)-10, 5>*0.3, 0.2 pigment { rgbf 0.5 } finish { reflection 0.9 } "
           "interior { ior 1.5 } }\n"
           "#declare I = I + 1; #end\n";
}

// Writes the job as WriteJob, renders it and waits at most limitSeconds.
inline Result Render(const TempDir& folder, const std::string& name, const wxString& scene,
                     int width = 32, int height = 24, int limitSeconds = 120) {
    WriteJob(folder.mPath, name, scene, width, height);
    Result result = RunIni(folder, name + ".ini", limitSeconds);
    if (result.mExitCode == 0) result.mImage = ReadFile(folder.mPath / (name + ".ppm"));
    return result;
}

}  // namespace PovRayTest
