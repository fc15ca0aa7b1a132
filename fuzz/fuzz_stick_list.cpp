// Fuzz target of the stick list's text reader: the input is a stick file's
// bytes. The four lists must come out of one length, a refusal must leave
// the list empty, and a list that fits a snapshot of 64 particles is
// written as POV-Ray text on the worker threads the program uses.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include <wx/string.h>

#include "FuzzSupport.h"
#include "data/clsSnapData.h"
#include "scene/clsPovObjectSticks.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    Fuzz::Start();
    static SnapData_cls* snap = [] {
        auto* s = new SnapData_cls(nullptr, nullptr, 0.0, 1);
        s->Allocate(64);
        for (int i = 0; i < 64; ++i) {
            for (int c = 0; c < 3; ++c) s->mpXYZ[3 * i + c] = static_cast<float>((i * (c + 3)) % 17);
            s->mpType[i] = static_cast<unsigned char>(i % 4);
        }
        return s;
    }();
    PovObjectSticks_cls list;
    size_t badLine = 12345;
    const bool read = list.ReadListFromText(std::string(reinterpret_cast<const char*>(data), size), &badLine);
    const size_t n = list.mVIndexA.size();
    if (list.mVIndexB.size() != n || list.mVBoundaryCode.size() != n || list.mVFactor.size() != n) std::abort();
    if (!read && n != 0) std::abort();
    if (read && badLine != 0) std::abort();
    for (float f : list.mVFactor)
        if (!(f == f)) std::abort();
    list.IsConstantFactor();
    list.CheckValidity(snap);
    if (n <= 4096) {
        wxString out;
        list.GetStrPovSticksRef(out, snap, "F");
        if (out.empty()) std::abort();
    }
    return 0;
}
