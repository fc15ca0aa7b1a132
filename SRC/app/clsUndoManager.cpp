/*
 * Keeps undo history as two parallel lists, where the same index holds a command and its inverse,
 * and mPosition separates done from redoable entries. Commands record what needs refreshing as
 * bits in the global list; once no block is open, the bits are turned into queued menu commands.
 * Block markers change the depth counter as they run, which makes a whole block execute or undo in
 * one call.
 */
#include "app/clsUndoManager.h"

#include <wx/event.h>

#include "app/clsCommandIds.h"
#include "app/clsFrameMain.h"
#include "data/clsSnapData.h"

// UpdateBit and the block markers write to this instance by name, whichever list holds the
// command.
UndoManager_cls GCUndoList;

namespace {

// Queues (never sends) a menu command to the main window.
void PostToMainFrame(FrameMain_cls* pFrame, int id) {
    // The queue takes ownership of the event, and its handler runs later from the event loop.
    wxQueueEvent(pFrame, new wxCommandEvent(wxEVT_MENU, id));
}

// Flush order: bit and the command it posts (0 = none).
struct BitPost {
    unsigned long long bit;
    int id;
};

const BitPost kFlushTable[] = {
    {UPDATE_BIT_TL, ID_REFRESH_TL},
    {UPDATE_BIT_ATTRIB, ID_REFRESH_ATTRIB},
    {UPDATE_BIT_GL, ID_REFRESH_GL},
    {UPDATE_BIT_IMGSEQ, ID_REFRESH_IMGSEQ},
    {UPDATE_BIT_CAMCONF, ID_REFRESH_CAMCONF},
    {UPDATE_BIT_COLOR, ID_REFRESH_COLOR},
    {UPDATE_BIT_EXPORTER, ID_REFRESH_EXPORTER},
    {UPDATE_BIT_DRAWOPTIONS, ID_REFRESH_DRAWOPTIONS},
    {UPDATE_BIT_LIGHT, ID_REFRESH_LIGHT},
    {UPDATE_BIT_EXPOSURE, ID_REFRESH_EXPOSURE},
    {UPDATE_BIT_STEREO, ID_REFRESH_STEREO},
    {UPDATE_BIT_FILTER_RESIZE, ID_FILTER_RESIZE},
    {UPDATE_BIT_FILTER_REFRESH, ID_FILTER_REFRESH},
    {UPDATE_BIT_SNAPDATA, 0},
    {UPDATE_BIT_TEXTURE, ID_REFRESH_TEXTURE},
    {UPDATE_BIT_SB, ID_REFRESH_SB},
};

}  // namespace

// ---------------------------------------------------------------- CommandItem_cls

CommandItem_cls::CommandItem_cls() : mType(TYPE_PLAIN), mUpdateBit(0) {}

CommandItem_cls::~CommandItem_cls() = default;

void CommandItem_cls::UpdateBit() { UpdateBit(static_cast<long long>(mUpdateBit)); }

void CommandItem_cls::UpdateBit(long long updateBit) {
    const unsigned long long bits = static_cast<unsigned long long>(updateBit);
    // The bits stay pending even for the two refreshes posted right here, so the next ExecUpdate
    // posts those again.
    GCUndoList.mPendingUpdateBit |= bits;
    FrameMain_cls* pFrame = GpCMainFrameCLS;
    if (pFrame == nullptr) return;
    if (bits & UPDATE_BIT_TL) PostToMainFrame(pFrame, ID_REFRESH_TL);
    if (bits & UPDATE_BIT_SB) PostToMainFrame(pFrame, ID_REFRESH_SB);
}

// ---------------------------------------------------------------- block markers

ComBlockOpen::ComBlockOpen(wxString name) {
    mType = TYPE_BLOCK_OPEN;
    mStrName = name;
}

void ComBlockOpen::Execute(bool) { ++GCUndoList.mBlockDepth; }

ComBlockClose::ComBlockClose(wxString name) {
    mType = TYPE_BLOCK_CLOSE;
    mStrName = name;
}

void ComBlockClose::Execute(bool) { --GCUndoList.mBlockDepth; }

// ---------------------------------------------------------------- UndoManager_cls

UndoManager_cls::UndoManager_cls() : mPosition(0), mBlockDepth(0), mPendingUpdateBit(0) {}

UndoManager_cls::~UndoManager_cls() { DeleteFrom(0); }

// Deletes before shrinking, because the lists hold plain owning pointers.
void UndoManager_cls::DeleteFrom(std::size_t first) {
    for (std::size_t i = first; i < mVpCDoList.size(); ++i) delete mVpCDoList[i];
    for (std::size_t i = first; i < mVpCUndoList.size(); ++i) delete mVpCUndoList[i];
    if (first < mVpCDoList.size()) mVpCDoList.resize(first);
    if (first < mVpCUndoList.size()) mVpCUndoList.resize(first);
}

// Takes ownership of both commands, which must be separate objects, and runs neither; ExecCurrent
// does that. With five pairs and mPosition 3, pairs 3 and 4 are deleted and the new pair lands at
// index 3.
void UndoManager_cls::PushNewCommand(CommandItem_cls* pDo, CommandItem_cls* pUndo) {
    DeleteFrom(mPosition);  // the redo tail
    mVpCDoList.push_back(pDo);
    mVpCUndoList.push_back(pUndo);
}

void UndoManager_cls::ExecCurrent() {
    if (mPosition < mVpCDoList.size()) {
        mVpCDoList[mPosition]->Execute(false);
        ++mPosition;
        // Redoing open, A, B, close from position 0 raises the depth to 1, runs A and B, and stops
        // at position 4 when close brings it to 0. While a block is being recorded, the list
        // simply ends first.
        while (mBlockDepth > 0 && mPosition < mVpCDoList.size()) {
            mVpCDoList[mPosition]->Execute(false);
            ++mPosition;
        }
    }
    if (mBlockDepth == 0) ExecUpdate();
}

void UndoManager_cls::UndoCurrent() {
    if (mPosition > 0) {
        --mPosition;
        // Inverses of markers are swapped: walking back, the close entry's inverse opens the block
        // and the open entry's inverse ends it.
        mVpCUndoList[mPosition]->Execute(true);
        while (mBlockDepth > 0 && mPosition > 0) {
            --mPosition;
            mVpCUndoList[mPosition]->Execute(true);
        }
    }
    if (mBlockDepth == 0) ExecUpdate();
}

void UndoManager_cls::OpenBlock(wxString name) {
    PushNewCommand(new ComBlockOpen(name), new ComBlockClose(name));
    ExecCurrent();
}

// Must pair with OpenBlock; until the depth is back at 0, no refresh is flushed.
void UndoManager_cls::CloseBlock(wxString name) {
    PushNewCommand(new ComBlockClose(name), new ComBlockOpen(name));
    ExecCurrent();
}

void UndoManager_cls::ExecUpdate() {
    FrameMain_cls* pFrame = GpCMainFrameCLS;
    if (pFrame == nullptr) return;  // keep the bits for the next flush
    for (const BitPost& entry : kFlushTable) {
        if ((mPendingUpdateBit & entry.bit) == 0) continue;
        if (entry.id != 0)
            PostToMainFrame(pFrame, entry.id);
        else
            GbSnapDataRefresh = true;
    }
    // Handlers have not run yet, so bits they set later are not lost here.
    mPendingUpdateBit = 0;
}

void UndoManager_cls::Clear() {
    DeleteFrom(0);
    mPosition = 0;
}
