// FuzzSupport.h -- shared by the fuzz targets: the toolkit started once
// (on a display), message boxes answered, the program's output thrown
// away, one temporary file per process, and a particle file loaded the way
// the program loads it (the data controller, header reading, the reader
// threads), with the check that every particle read is defined.
#pragma once

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include <unistd.h>

#include <wx/app.h>
#include <wx/init.h>
#include <wx/log.h>
#include <wx/modalhook.h>
#include <wx/utils.h>

#include "app/MsgBox.h"
#include "data/clsDataLoader.h"
#include "data/clsParticleDataBlock.h"
#include "data/clsParticleDataSeqCtrl.h"
#include "data/clsParticleDataSequence.h"
#include "data/clsParticleDataSnap.h"
#include "data/clsThreadFileReader.h"

// Memory the address sanitizer hands out is filled with 0xbe in full (not
// only its first 4 KB), so that a particle the readers leave alone shows:
// its type byte is above 3 and its ID and x hold the fill pattern.
extern "C" const char* __asan_default_options() {
    // Allocations too large for the machine fail as they do without the
    // sanitizer (the program then reports that memory ran out).
    return "max_malloc_fill_size=2147483647:malloc_fill_byte=190:allocator_may_return_null=1";
}

// What the toolkit's libraries (D-Bus, GLib, GTK, fonts, Mesa) keep until
// the process ends is not a leak of ours. HDF5 1.10.8 itself loses a few
// kilobytes on some damaged files (allocated and dropped inside the library
// while it gives up opening a dataset whose layout message is broken; every
// identifier the program got is closed).
extern "C" const char* __lsan_default_suppressions() {
    return "leak:libdbus-1.so\nleak:libglib-2.0.so\nleak:libgobject-2.0.so\nleak:libgio-2.0.so\n"
           "leak:libgtk-3.so\nleak:libgdk-3.so\nleak:libfontconfig.so\nleak:libpango\n"
           "leak:libcairo.so\nleak:libGLX\nleak:libGL.so\nleak:libgallium\nleak:libLLVM\n"
           "leak:libX11.so\nleak:libatk\nleak:libharfbuzz.so\nleak:libhdf5_serial.so\n";
}

namespace Fuzz {

constexpr uint32_t kFillWord = 0xbebebebeu;

// A GUI application as the program has (its code takes wxTheApp for a
// wxApp), so a display is needed: run the targets under
// scripts/with-xvfb.sh. Asserts end the run (they are findings), modal
// dialogs are refused, boxes answered with OK, standard output (the
// readers' progress lines) discarded. Once per process.
class FuzzApp_cls : public wxApp {
public:
    bool OnInit() override { return true; }
};

class RefuseModalHook_cls : public wxModalDialogHook {
protected:
    int Enter(wxDialog*) override { return wxID_CANCEL; }
    void Exit(wxDialog*) override {}
};

inline void AbortOnAssert(const wxString&, int, const wxString&, const wxString&, const wxString&) {
    std::abort();
}

inline void Start() {
    static bool started = false;
    if (started) return;
    started = true;
    wxApp::SetInstance(new FuzzApp_cls);
    int argc = 1;
    char name[] = "kestrune_fuzz";
    char* argv[] = {name, nullptr};
    if (!wxEntryStart(argc, argv)) {
        std::fprintf(stderr, "the fuzz targets need a display: run them under scripts/with-xvfb.sh\n");
        std::exit(1);
    }
    wxTheApp->CallOnInit();
    wxSetAssertHandler(AbortOnAssert);
    wxLog::EnableLogging(false);
    static RefuseModalHook_cls hook;
    hook.Register();
    MsgBoxAnswerer_cls::Set([](const MsgBoxRequest_cls&) { return wxID_OK; });
    if (std::freopen("/dev/null", "w", stdout) == nullptr) std::abort();
}

// One file of this process, rewritten for every input.
inline std::string WriteInput(const uint8_t* data, size_t size, const char* suffix) {
    static const std::string path =
        std::string("/tmp/kestrune_fuzz_") + std::to_string(::getpid()) + suffix;
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (file == nullptr) std::abort();
    if (size > 0 && std::fwrite(data, 1, size, file) != size) std::abort();
    std::fclose(file);
    return path;
}

// Every particle of a loaded snapshot was written by the reading: a type
// byte above 3 or the fill pattern in both x and ID is memory nobody set.
// Not instrumented, so that the fuzzer is not led to write the pattern.
__attribute__((no_sanitize("coverage"))) inline void CheckDefined(const PDataBlock_cls& block) {
    if (!block.mbAllocated) return;
    for (int i = 0; i < block.mPNum; ++i) {
        if (block.mpType[i] > 3) std::abort();
        uint32_t x, id = 0;
        std::memcpy(&x, &block.mpXYZ[3 * static_cast<size_t>(i)], 4);
        if (block.mpID != nullptr) std::memcpy(&id, &block.mpID[i], 4);
        if (x == kFillWord && id == kFillWord) std::abort();
    }
}

// Waits for every reader slot to finish and releases it.
inline void WaitForReaders() {
    for (int k = 0; k < READER_SLOT_COUNT; ++k)
        while (GApCThreadReader[k].load() != nullptr && !GAbThreadReaderFinished[k].load())
            wxMilliSleep(1);
    ThreadFileReader_cls::ReleaseFinishedSlots();
}

// Opens the file as the program does (layout and data type already set on
// the loader), prepares at most maxSnapshots of its snapshots one after the
// other, waiting for each, and checks them.
inline void LoadAll(DataLoader_cls& loader, const std::string& path, int maxSnapshots) {
    loader.SetLoadInfo();
    PDataBlock_cls::mspCDataLoaderLink = &loader;
    {
        // One controller for the process, as the program has: opening a
        // file closes the data opened before.
        static PDataSeqCtrl_cls ctrl(nullptr, false);
        ctrl.OpenDataFile(wxString::FromUTF8(path.c_str()), false);
        PDataSequence_cls* sequence = ctrl.GetPCActiveFileSequence();
        const int slots = sequence != nullptr ? std::min(sequence->GetSlotsInUse(), maxSnapshots) : 0;
        for (int k = 0; k < slots; ++k) {
            ctrl.PrepareIndex(k, 0.0, false, true);
            WaitForReaders();
            PDataSnap_cls* snap = sequence->GetPCSnap(k);
            if (snap == nullptr) continue;
            // The end of the reading is applied as the program applies it
            // when it next asks for the snapshot (a refused file empties the
            // block, a short text cuts it to the particles read); what is
            // left is checked.
            snap->IsFileValid();
            if (snap->IsItLoaded()) CheckDefined(*snap->mpCBlock);
        }
        WaitForReaders();
        ctrl.ClearData(-2, -2, true);
    }
    PDataBlock_cls::mspCDataLoaderLink = nullptr;
    // Boxes queued for the event loop.
    if (wxTheApp != nullptr) wxTheApp->ProcessPendingEvents();
}

// Item codes from the input's first bytes: a count (below limit) and that
// many codes (below range). The bytes taken are removed.
inline std::vector<int> TakeCodes(const uint8_t*& data, size_t& size, int limit, int range) {
    std::vector<int> codes;
    if (size == 0) return codes;
    const int n = data[0] % limit;
    ++data, --size;
    for (int i = 0; i < n && size > 0; ++i, ++data, --size) codes.push_back(data[0] % range);
    return codes;
}

}  // namespace Fuzz
