// One particle data sequence: a numbered file sequence mapped onto snapshot
// slots, with the drawing attributes of its four particle types.
//
// Stand-in: the slot file names, the snipping tags and the four drawing
// attributes with their settings pages. The data model replaces this unit.
#pragma once

#include <istream>
#include <vector>

#include <wx/string.h>

#include "CONFITEM/clsConfItem.h"

class DrawOption_cls;
class GLAttribute_cls;
class wxWindow;

class PDataSequence_cls {
public:
    static constexpr int SLOT_COUNT = 10000;
    static constexpr int TYPE_COUNT = 4;

    PDataSequence_cls(int seqIndex, DrawOption_cls* drawOption);
    ~PDataSequence_cls();
    PDataSequence_cls(const PDataSequence_cls&) = delete;
    PDataSequence_cls& operator=(const PDataSequence_cls&) = delete;

    // The file name of the (clamped) slot; empty when it holds none.
    wxString GetFilename(int snapshot) const;
    int GetSeqLength() const { return mSeqLength; }
    int ClampIndexWithinRange(int snapshot) const;

    // Creates the settings page of each drawing attribute, in type order.
    void InstantiateGLAttribGUI(wxWindow* parent);

    int OpenDataFile(wxString path, bool asSequence);
    void Clear(int snapshot, bool forget);
    void SetSnipping(int index);
    bool IsSnipping(int index) const;
    void ClearSnipping();

    bool ReadStrLine(std::wistream& stream, const wxString& line, bool asSequence);
    wxString Serialize() const;

    int mSeqIndex;
    GLAttribute_cls* mApCGLAttribute[TYPE_COUNT];
    wxString mStrPath;     // the opened path; empty when no data is open
    int mSeqLength = 0;    // number of files (slots in use)
    int mSnapsPerFile = 1;
    std::vector<wxString> mVStrFilePath;  // per slot in use
    std::vector<bool> mvbSnipping;        // per slot, SLOT_COUNT
    ConfItemSTR_cls mCConfSequence;       // "DataSequence<n>="
};
