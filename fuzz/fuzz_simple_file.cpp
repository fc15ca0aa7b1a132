// Fuzz target of the Simple particle files, "Simple Binary" or "Simple
// Ascii" by KESTRUNE_FUZZ_DATA_TYPE (the text body with
// KESTRUNE_FUZZ_PARSERS parser threads). The input's first bytes choose
// the layout (header list, body list, particle-number limit) that the
// loader would open the file with; the rest is the file, opened, its header
// read and its body read on a reader thread as the program does.
#include <cstddef>
#include <cstdint>

#include "FuzzSupport.h"
#include "app/clsPreference.h"
#include "data/clsGrammerBase.h"

#ifndef KESTRUNE_FUZZ_PARSERS
#define KESTRUNE_FUZZ_PARSERS 4
#endif

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    Fuzz::Start();
    GThreadNumberReadAscii = KESTRUNE_FUZZ_PARSERS;
    static DataLoader_cls loader(nullptr);
    // Codes a little beyond the defined ones, which the readers ignore.
    const std::vector<int> head = Fuzz::TakeCodes(data, size, 6, 6);
    const std::vector<int> body = Fuzz::TakeCodes(data, size, GrammerBase_cls::MAX_ITEMS + 1, 15);
    int limit = 0;
    if (size > 0) {
        limit = data[0] < 128 ? 0 : data[0] % 64;
        ++data, --size;
    }
    loader.SetHeaderGrammer(head);
    loader.SetBodyGrammer(body);
    loader.mDataType.mValue = KESTRUNE_FUZZ_DATA_TYPE;
    loader.mPNumLimit.mValue = static_cast<uint32_t>(limit);
    // The loader opens no file with a layout it refuses.
    if (!loader.CheckSimpleLayout(nullptr)) return 0;
    const std::string path = Fuzz::WriteInput(data, size, KESTRUNE_FUZZ_DATA_TYPE == 0 ? ".bin" : ".txt");
    // The check before a text file opens streams it whole.
    if (KESTRUNE_FUZZ_DATA_TYPE == 1)
        PDataBlock_cls::CheckAsciiFile(wxString::FromUTF8(path.c_str()), head, body, static_cast<uint32_t>(limit));
    Fuzz::LoadAll(loader, path, 1);
    return 0;
}
