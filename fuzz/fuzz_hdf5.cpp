// Fuzz target of the HDF5 particle files in the layout
// KESTRUNE_FUZZ_DATA_TYPE ("HDF5 (SIMPLE)" or "HDF5 (PELK)"): the input is
// the file. It is checked as the loader checks it before opening (the
// checker program walks it first, as in the program), shown to the
// inspector (every attribute read), and opened and read snapshot by
// snapshot on the reader threads.
#include <cstddef>
#include <cstdint>

#include "FuzzSupport.h"
#include "data/clsHDF5Checker.h"
#include "data/clsHDF5GUI.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    Fuzz::Start();
    static DataLoader_cls loader(nullptr);
    const std::string path = Fuzz::WriteInput(data, size, ".h5");
    // One path for every input: its verdict must not be taken for the next.
    HDF5Checker_cls::ForgetAll();
    loader.mDataType.mValue = KESTRUNE_FUZZ_DATA_TYPE;
    // The particle-number mode of the prediction, from the input's size.
    loader.mVariableNumber.mValue = static_cast<uint32_t>(size % 3);
    const wxString name = wxString::FromUTF8(path.c_str());
    // The inspector's walk, as "Check HDF5 File" runs it.
    if (HDF5Checker_cls::EnsureChecked(name, nullptr)) {
        HDF5Inspection_cls inspection;
        inspection.Inspect(name);
    }
    if (loader.CheckDataHDF5(name)) Fuzz::LoadAll(loader, path, 8);
    return 0;
}
