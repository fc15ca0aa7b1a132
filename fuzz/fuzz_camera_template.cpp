// Fuzz target of the camera-path template reader (the file
// "Resource/cameratemplate.pov" whose lines Export Path (POV-Ray) appends):
// the input is the template file. Text that decodes is taken with "\n"
// line ends only, the last line ended, its characters as they were, and
// can be put on the clipboard as UTF-8; text that does not decode is
// refused with a message and nothing is taken.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include <wx/string.h>

#include "FuzzSupport.h"
#include "app/TextCodec.h"
#include "app/clsMain.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    Fuzz::Start();
    const std::string path = Fuzz::WriteInput(data, size, ".pov");
    wxString lines;
    wxString problem;
    const bool read = Main_cls::ReadCameraTemplate(wxString::FromUTF8(path.c_str()), lines, &problem);
    wxString text;
    const bool decodes = TextCodec::DecodeToWx(std::string(reinterpret_cast<const char*>(data), size), text);
    if (read != decodes) std::abort();
    if (!read) {
        if (!lines.empty() || problem.empty()) std::abort();
        return 0;
    }
    if (!problem.empty() || lines.Find('\r') != wxNOT_FOUND) std::abort();
    if (!lines.empty() && lines.Last() != '\n') std::abort();
    // The same characters once the line ends are made alike.
    text.Replace("\r\n", "\n");
    text.Replace("\r", "\n");
    if (!text.empty() && !text.EndsWith("\n")) text += "\n";
    if (text != lines) std::abort();
    std::string utf8;
    if (!TextCodec::EncodeUtf8(lines, utf8)) std::abort();
    return 0;
}
