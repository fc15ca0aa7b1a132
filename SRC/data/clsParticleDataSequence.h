// clsParticleDataSequence.h -- one particle data sequence: a numbered file
// sequence mapped onto 10000 snapshot slots.
//
// The slots form a fixed array, chained as a doubly linked list (slot i's
// next is i+1, its previous i-1), each owning one block of particle data.
// Opening a path sets the file sequence from it (probing the numbered
// members when it is read as a sequence, else one file) and assigns files to
// slots:
//   - Simple files hold one snapshot each: slot f gets member f;
//   - HDF5 files hold G snapshots each, G = the number of "time" attributes
//     of the first file: slots f*G .. f*G+G-1 get file f and list each other
//     as the slots of that file.
// The slots in use are N = files x snapshots per file, never more than the
// 10000 slots: a longer sequence is cut to the files that fit, with a
// warning. Every query by slot index clamps the index into 0 .. N-1 (into
// the slot array when no data is open).
//
// The sequence also owns the particle drawer and the drawing attributes of
// its four particle types, and writes the data-sequence section of project
// files: "DataSequence<n>=<n>", the path line, the four attribute blocks.
//
// The release policy (which loaded snapshot to free when memory runs short)
// is here; the controller runs it.
//
// GUI thread only.
#pragma once

#include <istream>

#include <wx/string.h>

#include "CONFITEM/clsConfItem.h"
#include "app/clsFileSequence.h"

class DataExporter_cls;
class DrawOption_cls;
class GLAttribute_cls;
class GLDrawData_cls;
class PDataSnap_cls;
class PositionAndDirection_cls;
class PovRayCtrl_cls;
class wxWindow;

class PDataSequence_cls {
public:
    static constexpr int SLOT_COUNT = 10000;
    static constexpr int TYPE_COUNT = 4;

    PDataSequence_cls(int seqIndex, DrawOption_cls* drawOption);
    ~PDataSequence_cls();
    PDataSequence_cls(const PDataSequence_cls&) = delete;
    PDataSequence_cls& operator=(const PDataSequence_cls&) = delete;

    // Clears one slot (not clamped; ignored outside the slot array) or, with
    // -2, every slot; with forget and -2 the sequence also forgets its path
    // and file count.
    void Clear(int snapshot, bool forget);
    // Opens the path (after clearing every slot), alone or as a member of
    // its numbered sequence; returns the snapshots per file. A Simple layout
    // the loader cannot read with (no XYZ, too many text values) is refused
    // with a message, changing nothing; a failed HDF5 check assigns no slot
    // and a file that does not open is reported.
    int OpenDataFile(wxString path, bool asSequence);

    // The number of slots in use (files x snapshots per file; 0 or less when
    // nothing is open).
    int GetSlotsInUse() const;
    int ClampIndexWithinRange(int snapshot) const;
    wxString GetFilename(int snapshot) const;
    int GetFilenameStatus(int snapshot) const;
    int GetParticleNumber(int snapshot) const;
    double GetTime(int snapshot) const;
    // time = time of slot i; offset = fraction x (time of slot i+1 - time).
    void GetTimeInfo(double& time, double& offset, int snapshot, double fraction) const;
    // The number of files; -1 until a file has been opened.
    int GetSeqLength() const { return mCFileSequence.mLength; }
    void SetSeqLength(int length) { mCFileSequence.mLength = length; }
    int GetSnapsPerFile() const { return mSnapsPerFile; }
    PDataSnap_cls* GetPCSnap(int snapshot) const;

    // What the sequence holds of the machine: the arrays of every slot in
    // use and the display snapshot when it shows one of them, in bytes and
    // in whole MB.
    long long GetHeldBytes() const;
    int GetUsedTotalMemoryMB() const;
    int GetLoadedFrameNumber() const;

    // Release policy (see the unit of the controller).
    void ReleaseMemoryOutofStep(int step);
    bool ReleaseMemoryAStep(int current, int step);
    int SearchLowNeedStepLarge(int current, bool tag) const;
    int SearchLowNeedStepSmall(int current, bool tag) const;

    // Key-frame tags.
    void ClearSnipping();
    void SetSnipping(int snapshot);
    bool IsSnipping(int snapshot) const;

    // Copies radius, type and value1 between two loaded slots of equal
    // particle count.
    void Special_Copy(int to, int from);

    // Loading state, on the clamped slot.
    void PrepareIndex(int snapshot, double fraction, bool blur, bool wait);
    bool IsTheIndexReady(int snapshot, double fraction, bool blur) const;
    bool IsTheIndexReading(int snapshot) const;
    bool IsTheIndexLoaded(int snapshot) const;

    // Hands the clamped slot to the drawer: the shadow-pass flag, whether
    // the view lies in the main window (view index other than 4), the light
    // and the depth-key type first; the slot draws when it holds particles.
    void GLDrawData(int pass, int snapshot, double offset, int lightCount, float* lightVector,
                    double azimuth, double elevation, bool shadowPass, int viewIndex,
                    int sortKeyType);
    // The camera the drawer sorts by: its position and front vector.
    void SetCameraInfo(const PositionAndDirection_cls& camera);

    // Hands the clamped slot's block to the exporter (every stride-th
    // particle, as the file of that slot index) once it has been read;
    // false while it has not (PDataSnap_cls::ExportData).
    bool ExportData(DataExporter_cls* exporter, int snapshot, int stride);
    // Appends the POV-Ray text of the clamped slot's particles; false when
    // the slot holds none.
    bool GetPovDataRef(wxString& text, PovRayCtrl_cls* pov, int snapshot, double offset);

    // The drawing attributes' pages (in type order) and textures.
    void InstantiateGLAttribGUI(wxWindow* parent);
    void RefreshGLAttribTex();

    // Project section: the "DataSequence<n>=" line, the data path on the
    // next line (escaped as text settings are, ConfItem_cls::EscapeValue),
    // then the attributes.
    wxString Serialize() const;
    wxString SerializeFile() const;
    bool ReadStrLine(std::wistream& stream, const wxString& line, bool asSequence);

    PDataSnap_cls* mApCSnap[SLOT_COUNT];
    int mSeqIndex;
    GLDrawData_cls* mpCGLDrawData;
    GLAttribute_cls* mApCGLAttribute[TYPE_COUNT];
    FileSequence_cls mCFileSequence;
    // The number of files; the same value as mCFileSequence.mLength.
    int& mSeqLength = mCFileSequence.mLength;
    int mSnapsPerFile = 1;
    ConfItemSTR_cls mCConfSequence;  // "DataSequence<n>="
    // The data model's memory budget (set by the controller; GUI thread).
    const int* mpMemoryLimitMB = nullptr;
    // Most bytes a text file may hold: its read holds the whole text.
    long long GetTextReadLimitBytes() const;

private:
    void SetIndividualFilenames();
    bool SetIndividualFilenamesHDF5();
    // Cuts the file count so that files x snapshots per file fit into the
    // slots, with a warning.
    void FitIntoSlots(int snapsPerFile);
    // Whether any attribute needs rates for drawing.
    bool IsInterpolateRequired() const;
    // The slot of the clamped index.
    PDataSnap_cls* Slot(int snapshot) const { return mApCSnap[ClampIndexWithinRange(snapshot)]; }
};
