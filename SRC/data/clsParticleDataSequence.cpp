#include "data/clsParticleDataSequence.h"

#include <algorithm>

#include "CONFITEM/clsCNumber.h"
#include "render/clsGLAttribute.h"

PDataSequence_cls::PDataSequence_cls(int seqIndex, DrawOption_cls* drawOption)
    : mSeqIndex(seqIndex), mvbSnipping(SLOT_COUNT, false) {
    for (int type = 0; type < TYPE_COUNT; ++type)
        mApCGLAttribute[type] = new GLAttribute_cls(this, type, drawOption);
    const wxString number = CNumber_cls::Printf("%d", seqIndex);
    mCConfSequence.SetItem("DataSequence" + number + "=", number);
}

PDataSequence_cls::~PDataSequence_cls() {
    for (GLAttribute_cls* attribute : mApCGLAttribute) delete attribute;
}

int PDataSequence_cls::ClampIndexWithinRange(int snapshot) const {
    const int last = std::max(0, std::min(mSeqLength * mSnapsPerFile, SLOT_COUNT) - 1);
    return std::min(std::max(snapshot, 0), last);
}

wxString PDataSequence_cls::GetFilename(int snapshot) const {
    const int slot = ClampIndexWithinRange(snapshot) / std::max(1, mSnapsPerFile);
    if (slot < 0 || slot >= static_cast<int>(mVStrFilePath.size())) return wxString();
    return mVStrFilePath[slot];
}

void PDataSequence_cls::InstantiateGLAttribGUI(wxWindow* parent) {
    for (GLAttribute_cls* attribute : mApCGLAttribute) attribute->InstantiateGUI(parent);
}

int PDataSequence_cls::OpenDataFile(wxString path, bool asSequence) {
    (void)asSequence;
    mStrPath = path;
    mVStrFilePath.assign(1, path);
    mSeqLength = 1;
    mSnapsPerFile = 1;
    return mSnapsPerFile;
}

void PDataSequence_cls::Clear(int snapshot, bool forget) {
    if (snapshot == -2 && forget) {
        mStrPath.clear();
        mVStrFilePath.clear();
        mSeqLength = 0;
    }
}

void PDataSequence_cls::SetSnipping(int index) {
    mvbSnipping[static_cast<size_t>(std::min(std::max(index, 0), SLOT_COUNT - 1))] = true;
}

bool PDataSequence_cls::IsSnipping(int index) const {
    if (index < 0 || index >= SLOT_COUNT) return false;
    return mvbSnipping[static_cast<size_t>(index)];
}

void PDataSequence_cls::ClearSnipping() { mvbSnipping.assign(SLOT_COUNT, false); }

bool PDataSequence_cls::ReadStrLine(std::wistream& stream, const wxString& line, bool asSequence) {
    (void)stream;
    (void)asSequence;
    bool taken = mCConfSequence.ReadStrLine(line);
    for (GLAttribute_cls* attribute : mApCGLAttribute) taken = attribute->ReadStrLine(line) || taken;
    return taken;
}

wxString PDataSequence_cls::Serialize() const {
    wxString text = mCConfSequence.Serialize();
    for (const GLAttribute_cls* attribute : mApCGLAttribute) text += attribute->Serialize();
    return text;
}
