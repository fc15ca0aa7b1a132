// clsParticleDataSequence.cpp -- one particle data sequence.
#include "data/clsParticleDataSequence.h"

#include <algorithm>

#include <wx/intl.h>

#include "CONFITEM/clsCNumber.h"
#include "CONFITEM/clsConfItemList.h"
#include "app/MsgBox.h"
#include "app/clsSplitPath.h"
#include "data/clsDataLoader.h"
#include "data/clsGrammerHDF5.h"
#include "data/clsParticleDataBlock.h"
#include "data/clsParticleDataSnap.h"
#include "data/clsReadHDF5Data.h"
#include "data/clsThreadFileReader.h"
#include "render/clsGLAttribute.h"
#include "data/clsSnapData.h"
#include "render/clsGLDrawData.h"
#include "view/clsPositionAndDirection.h"

PDataSequence_cls::PDataSequence_cls(int seqIndex, DrawOption_cls* drawOption)
    : mSeqIndex(seqIndex), mpCGLDrawData(new GLDrawData_cls()) {
    for (int i = 0; i < SLOT_COUNT; ++i) mApCSnap[i] = new PDataSnap_cls(this, i);
    // The neighbour links need a second pass because a slot's successor does not exist yet while
    // the first loop is making that slot. The first slot has no predecessor and the last no
    // successor, so they get null there.
    for (int i = 0; i < SLOT_COUNT; ++i) {
        mApCSnap[i]->SetPPrevSnap(i > 0 ? mApCSnap[i - 1] : nullptr);
        mApCSnap[i]->SetPNextSnap(i + 1 < SLOT_COUNT ? mApCSnap[i + 1] : nullptr);
    }
    for (int type = 0; type < TYPE_COUNT; ++type)
        mApCGLAttribute[type] = new GLAttribute_cls(this, type, drawOption);
    const wxString number = CNumber_cls::Printf("%d", seqIndex);
    // The number is part of the item's name, for example "DataSequence2=" for sequence 2, which
    // lets ReadStrLine tell its own section from those of the other sequences.
    mCConfSequence.SetItem("DataSequence" + number + "=", number);
}

PDataSequence_cls::~PDataSequence_cls() {
    for (PDataSnap_cls* snap : mApCSnap) delete snap;
    delete mpCGLDrawData;
    for (GLAttribute_cls* attribute : mApCGLAttribute) delete attribute;
}

// ---------------------------------------------------------------- slots

long long PDataSequence_cls::GetTextReadLimitBytes() const {
    // The budget is read through the controller's pointer on each call; 768 MB stands in while no
    // controller has set the pointer.
    const int mb = mpMemoryLimitMB != nullptr ? *mpMemoryLimitMB : 768;
    // The floor of 1 MB keeps the result from becoming 0, which PDataBlock_cls::CheckAsciiFile
    // takes as no limit. The 64-bit cast is needed because 4096 MB in bytes no longer fits an int.
    return static_cast<long long>(std::max(mb, 1)) * 1024LL * 1024LL;
}

int PDataSequence_cls::GetSlotsInUse() const {
    // A closed sequence has mLength -1, so the product is negative and loops running up to this
    // count do nothing. The multiplication is done in 64 bits and then cut to SLOT_COUNT on either
    // side, so the cast back to int cannot overflow.
    const long long slots = static_cast<long long>(mCFileSequence.mLength) * mSnapsPerFile;
    return static_cast<int>(std::max<long long>(std::min<long long>(slots, SLOT_COUNT), -SLOT_COUNT));
}

int PDataSequence_cls::ClampIndexWithinRange(int snapshot) const {
    const int slots = GetSlotsInUse();
    // With 10 slots in use an index of 12 becomes 9. With no data open this line is passed over
    // and the index is held within the whole slot array instead, so the result is a valid array
    // index either way.
    if (slots > 0 && snapshot >= slots) snapshot = slots - 1;
    return std::min(std::max(snapshot, 0), SLOT_COUNT - 1);
}

PDataSnap_cls* PDataSequence_cls::GetPCSnap(int snapshot) const { return Slot(snapshot); }

wxString PDataSequence_cls::GetFilename(int snapshot) const { return Slot(snapshot)->mFilePath; }

int PDataSequence_cls::GetFilenameStatus(int snapshot) const { return Slot(snapshot)->mFileStatus; }

int PDataSequence_cls::GetParticleNumber(int snapshot) const {
    return Slot(snapshot)->GetParticleNumber();
}

double PDataSequence_cls::GetTime(int snapshot) const { return Slot(snapshot)->mTime; }

void PDataSequence_cls::GetTimeInfo(double& time, double& offset, int snapshot,
                                    double fraction) const {
    const PDataSnap_cls* current = Slot(snapshot);
    const PDataSnap_cls* next = Slot(snapshot + 1);
    time = current->mTime;
    // A frame next to a snapshot whose header is unread or whose file failed
    // is the good snapshot's own state: the unread marker never enters a
    // time difference.
    const auto usable = [](const PDataSnap_cls* snap) {
        return snap->mTime != PDataSnap_cls::TIME_UNREAD && snap->mFileStatus != PDataSnap_cls::FILE_FAILS &&
               !snap->mbReadFailed.load(std::memory_order_acquire);
    };
    // The offset is in the snapshots' time units: times 2.0 and 3.0 with fraction 0.25 give 0.25.
    // If either neighbour is unusable it is 0, so the frame shows the current snapshot at its own
    // time.
    offset = usable(current) && usable(next) ? fraction * (next->mTime - time) : 0.0;
}

void PDataSequence_cls::Clear(int snapshot, bool forget) {
    // A single slot is cleared without touching the file sequence, even when forget is set, and an
    // index outside the array is ignored.
    if (snapshot != -2) {
        if (snapshot >= 0 && snapshot < SLOT_COUNT) mApCSnap[snapshot]->Clear(forget);
        return;
    }
    if (forget) {
        mCFileSequence.Set(wxString());
        // Set keeps the numbering of the previous name for an empty one:
        // the closed sequence has no files.
        mCFileSequence.mLength = -1;
    }
    // The loop covers the whole slot array instead of GetSlotsInUse, because after a forget the
    // length is already -1 and that count would reach no slot.
    for (PDataSnap_cls* snap : mApCSnap) snap->Clear(forget);
}

// ---------------------------------------------------------------- opening

int PDataSequence_cls::OpenDataFile(wxString path, bool asSequence) {
    // The return value does not tell success: an empty path and a refused layout both give the
    // present count of snapshots per file and leave the open data as they are.
    if (path.empty()) return mSnapsPerFile;
    // A layout the readers cannot use is refused before anything changes.
    const DataLoader_cls* loader = PDataBlock_cls::mspCDataLoaderLink;
    // The check is passed over while no data loader has been set.
    if (loader != nullptr && !loader->CheckLayoutInForceWithMessage()) return mSnapsPerFile;
    // Clearing must come before Set, since it empties the file name and the length. The path is a
    // copy held by this call, so it survives even when the caller handed in the name of the
    // sequence being cleared.
    Clear(-2, true);

    mCFileSequence.Set(path);
    if (asSequence)
        mCFileSequence.CalcMaxOffset();  // reports a missing first member itself
    else
        mCFileSequence.mLength = 1;

    // The number of files must be settled before this point, as both branches spread the files
    // over the slots by mLength and may cut it.
    if (SplitPath_cls(path).IsHDF5File()) {
        SetIndividualFilenamesHDF5();
    } else {
        SetIndividualFilenames();
        if (!asSequence && !mApCSnap[0]->IsFileValid()) {
            MsgBox(nullptr, path + "\n" + _("File open fails"), _("Can not open file"));
            mApCSnap[0]->mbMissingUntold = false;  // told here
        }
    }
    return mSnapsPerFile;
}

void PDataSequence_cls::FitIntoSlots(int snapsPerFile) {
    // The division keeps whole files only: with 10000 slots and 3 snapshots per file, 3333 files
    // fit and one slot stays empty. The lower bound of 1 prevents a division by zero.
    const int most = SLOT_COUNT / std::max(1, snapsPerFile);
    if (mCFileSequence.mLength <= most) return;
    mCFileSequence.mLength = most;
    MsgBox(nullptr,
           _("The file sequence does not fit into the snapshot slots; it is cut to this number of "
             "files:") +
               " " + CNumber_cls::Printf("%d", most),
           _("Warning"));
}

void PDataSequence_cls::SetIndividualFilenames() {
    // GetSlotsInUse multiplies by this number, so a count left from an HDF5 sequence opened before
    // has to be reset.
    mSnapsPerFile = 1;
    FitIntoSlots(1);
    for (int f = 0; f < mCFileSequence.mLength; ++f) {
        PDataSnap_cls* snap = mApCSnap[f];
        // File f goes to slot f, and the slot's list of snapshots sharing its file holds just
        // itself.
        snap->SetFilePath(mCFileSequence.GetModifiedStr(f, 0));
        snap->mvpCSnapsInFile.assign(1, snap);
    }
}

// Only the first file is examined, and its number of snapshots is applied to every file of the
// sequence. On failure the user gets the message and no slot receives a path.
bool PDataSequence_cls::SetIndividualFilenamesHDF5() {
    if (mCFileSequence.mLength < 1) return false;
    ReadHDF5Data_cls walker;
    GrammerHDF5_cls grammar;
    bool ok = walker.ReadHDF5Data(mCFileSequence.GetModifiedStr(0, 0)) && walker.CheckGrammer(grammar);
    // The number of "time" attributes found in the file is taken as its number of snapshots.
    const int groups = walker.GetAttributeCount("time");
    // The test of ok keeps an earlier error of the walker from being replaced by this message.
    if (ok && groups < 1) {
        walker.mStrError = _("HDF5 Error. No time attribute detected.");
        ok = false;
    }
    if (!ok) {
        walker.ShowErrorMessage();
        return false;
    }
    mSnapsPerFile = groups;
    FitIntoSlots(groups);
    for (int f = 0; f < mCFileSequence.mLength; ++f) {
        const wxString path = mCFileSequence.GetModifiedStr(f, 0);
        std::vector<PDataSnap_cls*> inFile;
        // Slots are filled file by file: with 3 groups per file, file 2 takes slots 6, 7 and 8.
        // FitIntoSlots has cut the length beforehand, so the index stays inside the array.
        for (int k = 0; k < groups; ++k) inFile.push_back(mApCSnap[f * groups + k]);
        // This is a separate loop because each slot must be given the complete list; assigning it
        // while it is still being built would leave the earlier slots with a partial one.
        for (PDataSnap_cls* snap : inFile) {
            snap->SetFilePath(path);
            snap->mvpCSnapsInFile = inFile;
        }
    }
    return true;
}

// ---------------------------------------------------------------- memory

long long PDataSequence_cls::GetHeldBytes() const {
    long long bytes = 0;
    for (int i = 0; i < GetSlotsInUse(); ++i) bytes += mApCSnap[i]->mpCBlock->GetHeldBytes();
    // The display snapshot, while it was built from one of this sequence's
    // snapshots (it stays until it is rebuilt or the data are closed).
    const SnapData_cls* shown = GLDrawData_cls::mspCSnapShot;
    // The display snapshot is a static shared by all sequences, so it is counted here only when
    // the chain from its block leads back to this sequence. Any link of that chain may be null.
    if (shown != nullptr && shown->mpCBlock != nullptr && shown->mpCBlock->mpCSnap != nullptr &&
        shown->mpCBlock->mpCSnap->mpCSequence == this)
        bytes += shown->GetHeldBytes();
    // The chunk buffers the readers keep for the next reading (given back
    // once idle for a while).
    bytes += static_cast<long long>(ThreadFileReader_cls::GetKeptBufferBytes());
    // The readers' buffers are included whichever sequence asks, so adding up the figures of
    // several sequences would count them more than once.
    return bytes;
}

int PDataSequence_cls::GetUsedTotalMemoryMB() const {
    // The division rounds down, so with a budget of 768 MB, 768.9 MB held still counts as 768 and
    // CleanUpMemory does not start its releasing loop.
    return static_cast<int>(GetHeldBytes() / (1024 * 1024));
}

int PDataSequence_cls::GetLoadedFrameNumber() const {
    int loaded = 0;
    for (int i = 0; i < GetSlotsInUse(); ++i)
        if (mApCSnap[i]->mbLoaded) ++loaded;
    return loaded;
}

void PDataSequence_cls::ReleaseMemoryOutofStep(int step) {
    // The lower bound avoids a remainder by zero. With step 5, slots 2, 3, 4, 7, 8 and 9 are
    // candidates while 0, 1, 5, 6, 10 and 11 stay; with step 1 or 2 the remainder never reaches 2
    // and nothing is freed.
    step = std::max(1, step);
    for (int i = 1; i < GetSlotsInUse(); ++i)
        if (i % step >= 2 && mApCSnap[i]->IsItLoaded() && mApCSnap[i]->IsReleasable())
            mApCSnap[i]->ReleaseData();
}

int PDataSequence_cls::SearchLowNeedStepLarge(int current, bool tag) const {
    // Searching down from the end makes the first hit the loaded slot farthest ahead of the
    // current index. The test against 0 guards the array when current is negative.
    for (int i = GetSlotsInUse() - 1; i > current && i >= 0; --i)
        if (mApCSnap[i]->IsItLoaded() && mApCSnap[i]->mbSnipping == tag && mApCSnap[i]->IsReleasable())
            return i;
    return -1;
}

int PDataSequence_cls::SearchLowNeedStepSmall(int current, bool tag) const {
    // Searching up from slot 0 makes the first hit the one farthest behind. The current index
    // itself is left out here and in SearchLowNeedStepLarge, so ReleaseMemoryAStep cannot choose
    // it.
    const int end = std::min(current, GetSlotsInUse());
    for (int i = 0; i < end; ++i)
        if (mApCSnap[i]->IsItLoaded() && mApCSnap[i]->mbSnipping == tag && mApCSnap[i]->IsReleasable())
            return i;
    return -1;
}

bool PDataSequence_cls::ReleaseMemoryAStep(int current, int step) {
    step = std::max(1, step);
    // j and k are the farthest untagged slots ahead and behind, i and l the tagged ones. A missing
    // candidate gets distance 0 and so loses the strict comparisons below. Only the untagged
    // distance behind is doubled here; the tagged one is doubled in the comparison with di.
    const int j = SearchLowNeedStepLarge(current, false);
    const int k = SearchLowNeedStepSmall(current, false);
    const int i = SearchLowNeedStepLarge(current, true);
    const int l = SearchLowNeedStepSmall(current, true);
    const long long dj = j >= 0 ? j - current : 0;
    const long long dk = k >= 0 ? 2LL * (current - k) : 0;
    const long long di = i >= 0 ? i - current : 0;
    const long long dl = l >= 0 ? current - l : 0;
    int release = -1;
    // With current 100 and step 1, j = 150 and k = 90 give dj 50 against dk 20, so 150 goes; with
    // k = 60, dk is 80 and 60 goes. A tagged slot ahead loses its precedence once it is at least
    // twice as far as j: j = 110 and i = 130 with nothing behind release 130.
    if (dj > dk && dj > 3LL * step && di < 2 * dj)
        release = j;
    else if (k >= 0 && dl < dk)
        release = k;
    else if (di > 2 * dl && di > 3LL * step)
        release = i;
    else if (l >= 0)
        release = l;
    // Slots close ahead may be all that is left, for example just slot 103 with current 100 and
    // step 1, as 3 is not more than three steps. The false then ends the loop in CleanUpMemory.
    if (release < 0) return false;
    mApCSnap[release]->ReleaseData();
    return true;
}

// ---------------------------------------------------------------- tags

void PDataSequence_cls::ClearSnipping() {
    // Only the tags that are set are written: after the process forked (a
    // helper program started) every first write to a page of the 10000
    // slots costs a fault.
    for (PDataSnap_cls* snap : mApCSnap)
        if (snap->mbSnipping) snap->mbSnipping = false;
}

void PDataSequence_cls::SetSnipping(int snapshot) { Slot(snapshot)->mbSnipping = true; }

bool PDataSequence_cls::IsSnipping(int snapshot) const { return Slot(snapshot)->mbSnipping; }

void PDataSequence_cls::Special_Copy(int to, int from) {
    PDataSnap_cls* target = Slot(to);
    PDataSnap_cls* source = Slot(from);
    if (target == source || !target->IsItLoaded() || !source->IsItLoaded()) return;
    // The block's copy relies on its caller for equal counts, so different particle numbers must
    // be turned away here.
    if (target->mpCBlock->mPNum != source->mpCBlock->mPNum) return;
    target->Special_Copy(source);
}

// ---------------------------------------------------------------- loading state

bool PDataSequence_cls::IsInterpolateRequired() const {
    // In a const method the array's pointers are const while the called function takes a plain
    // pointer array, hence the cast.
    return SnapData_cls::IsInterpolateRequired(const_cast<GLAttribute_cls**>(mApCGLAttribute));
}

void PDataSequence_cls::PrepareIndex(int snapshot, double fraction, bool blur, bool wait) {
    // A fraction, blur or an attribute that needs it makes interpolation necessary.
    // IsTheIndexReady uses the same condition; the two must stay alike, or a caller could wait for
    // data that were never requested.
    Slot(snapshot)->PrepareData(fraction != 0.0 || blur || IsInterpolateRequired(), wait);
}

bool PDataSequence_cls::IsTheIndexReady(int snapshot, double fraction, bool blur) const {
    return Slot(snapshot)->IsItReady(fraction != 0.0 || blur || IsInterpolateRequired());
}

bool PDataSequence_cls::IsTheIndexReading(int snapshot) const { return Slot(snapshot)->IsItReading(); }

bool PDataSequence_cls::IsTheIndexLoaded(int snapshot) const { return Slot(snapshot)->IsItLoaded(); }

// ---------------------------------------------------------------- drawing

void PDataSequence_cls::SetCameraInfo(const PositionAndDirection_cls& camera) {
    mpCGLDrawData->SetCameraPos(camera.mCPosition.mAPos);
    mpCGLDrawData->SetCameraDir(camera.mCDirection.mAFront);
}

void PDataSequence_cls::GLDrawData(int pass, int snapshot, double offset, int lightCount,
                                   float* lightVector, double azimuth, double elevation,
                                   bool shadowPass, int viewIndex, int sortKeyType) {
    // One draw data object serves all slots of the sequence, so the settings of this pass and view
    // must be in place before the slot draws with it.
    mpCGLDrawData->mbShadowVolumePass = shadowPass;
    mpCGLDrawData->mbInMainWindow = viewIndex != 4;
    mpCGLDrawData->SetLightSourceInfo(lightCount, lightVector, azimuth, elevation);
    mpCGLDrawData->mSortKeyType = sortKeyType;
    Slot(snapshot)->GLDrawData(pass, mpCGLDrawData, mApCGLAttribute, offset);
}

bool PDataSequence_cls::ExportData(DataExporter_cls* exporter, int snapshot, int stride) {
    return Slot(snapshot)->ExportData(exporter, stride);
}

bool PDataSequence_cls::GetPovDataRef(wxString& text, PovRayCtrl_cls* pov, int snapshot,
                                      double offset) {
    return Slot(snapshot)->GetPovDataRef(text, pov, mApCGLAttribute, offset);
}

// ---------------------------------------------------------------- attributes

void PDataSequence_cls::InstantiateGLAttribGUI(wxWindow* parent) {
    for (GLAttribute_cls* attribute : mApCGLAttribute) attribute->InstantiateGUI(parent);
}

void PDataSequence_cls::RefreshGLAttribTex() {
    for (GLAttribute_cls* attribute : mApCGLAttribute) attribute->RefreshTex();
}

// ---------------------------------------------------------------- project section

wxString PDataSequence_cls::SerializeFile() const {
    // The path line is escaped as a text setting is: a name may hold any
    // character a Linux name can, the line feed and the carriage return too.
    return mCConfSequence.Serialize() + ConfItem_cls::EscapeValue(mCFileSequence.mStrFileName) + "\n";
}

wxString PDataSequence_cls::Serialize() const {
    wxString text = SerializeFile();
    for (const GLAttribute_cls* attribute : mApCGLAttribute) text += attribute->Serialize();
    return text;
}

bool PDataSequence_cls::ReadStrLine(std::wistream& stream, const wxString& line, bool asSequence) {
    wxString current = line;
    const bool taken = mCConfSequence.ReadStrLine(line);
    if (taken) {
        wxString path;
        // The path is the next line of the stream, so it must be taken here, before the attributes
        // are offered anything.
        ConfReadLine(stream, path);
        // The attributes are handed the path line as it was read, still escaped, because this copy
        // is made before the unescaping.
        current = path;
        // Earlier projects hold the path as it stands; a raw control
        // character in it is kept (only the escapes are read as such).
        ConfItem_cls::UnescapeValue(path);
        // An empty path, as written by a sequence without data, opens nothing and leaves the
        // present data alone; any other replaces them through OpenDataFile.
        if (!path.empty()) OpenDataFile(path, asSequence);
    }
    for (GLAttribute_cls* attribute : mApCGLAttribute) attribute->ReadStrLine(stream, current);
    // The result tells only whether the line was this sequence's own item; what the attributes did
    // with it is not reported.
    return taken;
}
