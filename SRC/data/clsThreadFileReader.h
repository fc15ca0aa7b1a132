// clsThreadFileReader.h -- the reader slots and the thread that reads one
// particle file.
//
// Four reader slots, one element per slot in each process-wide array: the
// reader thread occupying the slot (null: idle), whether it has finished,
// its progress (100: not loading) and the snapshot index it reads. Reader
// threads write their own slot's finished flag and progress; the GUI thread
// reads them and releases finished slots.
//
// Stand-in: the slot arrays and the slot query of the application core;
// no reader thread is made. The full reader replaces this unit.
#pragma once

#include <atomic>

class Preference_cls;
class ThreadFileReader_cls;

constexpr int READER_SLOT_COUNT = 4;

extern std::atomic<ThreadFileReader_cls*> GApCThreadReader[READER_SLOT_COUNT];
extern std::atomic<bool> GAbThreadReaderFinished[READER_SLOT_COUNT];
extern std::atomic<int> GAThreadReaderPercentage[READER_SLOT_COUNT];
extern std::atomic<int> GAThreadReaderIndex[READER_SLOT_COUNT];

class ThreadFileReader_cls {
public:
    // With n the preferences' number of reader slots ("PREF_IO_THREAD"; 1
    // while no preferences are linked, at most 4): true when one of the
    // slots 0 to n - 1 has no thread; false when n is below 1. GUI thread.
    static bool IsReadThreadIdleAny();

    // The preferences, set once by the central controller; null before.
    static Preference_cls* mspCPreferenceLink;
};
