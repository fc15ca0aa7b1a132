// Fuzz target of the parameter text blocks ("-ParamGroup=" ... as project
// files hold them): the input is read into a three-component group and a
// time remap, which are then written back, read again and evaluated at a
// few times.
#include <cstddef>
#include <cstdint>
#include <sstream>
#include <string>

#include <wx/string.h>

#include "CONFITEM/clsConfItemList.h"
#include "FuzzSupport.h"
#include "anim/clsParamGroup.h"

namespace {

void ReadInto(ParamGroup_cls& group, const std::wstring& text) {
    std::wistringstream stream(text);
    wxString line;
    while (ConfReadLine(stream, line)) group.ReadStrLine(stream, line);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    Fuzz::Start();
    Parameters_cls::msbUndoCommandMake = false;
    static const wxString kXYZ[] = {"x", "y", "z"};
    static const wxString kTime[] = {"Time"};
    const std::wstring text =
        wxString::FromUTF8(reinterpret_cast<const char*>(data), size).ToStdWstring();
    ParamGroup_cls group("Camera Translate", 3, kXYZ, 0x1006, false);
    ParamGroup_cls remap("Time Remap", 1, kTime, 0x9006, false);
    ReadInto(group, text);
    ReadInto(remap, text);
    // What was read is written and read back the same way.
    ParamGroup_cls again("Camera Translate", 3, kXYZ, 0x1006, false);
    ReadInto(again, group.Serialize().ToStdWstring());
    for (ParamGroup_cls* g : {&group, &remap, &again}) {
        g->GetStrExpression();
        for (Parameters_cls& p : g->mVCParam)
            for (const double t : {-0.5, 0.0, 0.25, 0.5, 1.0, 2.0}) p.GetInterpolatedValue(t, 0.01, true);
    }
    return 0;
}
