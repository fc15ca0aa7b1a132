// clsThreadFileReader.cpp -- the reader slots.
#include "data/clsThreadFileReader.h"

#include "app/clsPreference.h"

std::atomic<ThreadFileReader_cls*> GApCThreadReader[READER_SLOT_COUNT] = {
    {nullptr}, {nullptr}, {nullptr}, {nullptr}};
std::atomic<bool> GAbThreadReaderFinished[READER_SLOT_COUNT] = {{false}, {false}, {false}, {false}};
std::atomic<int> GAThreadReaderPercentage[READER_SLOT_COUNT] = {{100}, {100}, {100}, {100}};
std::atomic<int> GAThreadReaderIndex[READER_SLOT_COUNT] = {{0}, {0}, {0}, {0}};

Preference_cls* ThreadFileReader_cls::mspCPreferenceLink = nullptr;

bool ThreadFileReader_cls::IsReadThreadIdleAny() {
    int slots = mspCPreferenceLink != nullptr ? mspCPreferenceLink->mCIOThread.mValue : 1;
    if (slots < 1) return false;
    if (slots > READER_SLOT_COUNT) slots = READER_SLOT_COUNT;
    for (int i = 0; i < slots; ++i)
        if (GApCThreadReader[i].load() == nullptr) return true;
    return false;
}
