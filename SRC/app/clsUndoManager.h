// Undo manager and command base.
//
// A change is recorded as a pair: a do-command that sets the new state and an
// undo-command that sets the old state, both holding absolute values.
// Recording protocol:
//   1. create the undo-command with the current value, the do-command with the
//      new one (both with the update mask of the refreshes the change needs);
//   2. GCUndoList.PushNewCommand(pDo, pUndo);
//   3. GCUndoList.ExecCurrent()  -- this applies the change.
// A multi-part change is OpenBlock(name), the steps above for each part,
// CloseBlock(name). Everything runs on the GUI thread; there is no lock.
#pragma once

#include <wx/string.h>

#include <cstddef>
#include <vector>

// Update-mask bits in the order the flush posts them.
enum UpdateBitFlag {
    UPDATE_BIT_ATTRIB = 0x1,          // 6020
    UPDATE_BIT_GL = 0x2,              // 6017
    UPDATE_BIT_TL = 0x4,              // 6018 (also posted at once)
    UPDATE_BIT_IMGSEQ = 0x8,          // 6021
    UPDATE_BIT_CAMCONF = 0x10,        // 6022
    UPDATE_BIT_COLOR = 0x20,          // 6023
    UPDATE_BIT_EXPORTER = 0x40,       // 6024
    UPDATE_BIT_DRAWOPTIONS = 0x80,    // 6025
    UPDATE_BIT_LIGHT = 0x100,         // 6026
    UPDATE_BIT_EXPOSURE = 0x200,      // 6027
    UPDATE_BIT_STEREO = 0x400,        // 6028
    UPDATE_BIT_FILTER_RESIZE = 0x800,   // 6065
    UPDATE_BIT_FILTER_REFRESH = 0x1000, // 6063
    UPDATE_BIT_SNAPDATA = 0x2000,     // sets GbSnapDataRefresh, posts nothing
    UPDATE_BIT_TEXTURE = 0x4000,      // 6029
    UPDATE_BIT_SB = 0x8000,           // 6019 (also posted at once)
};

// Base of every undoable command.
class CommandItem_cls {
public:
    enum { TYPE_PLAIN = 0, TYPE_BLOCK_OPEN = 1, TYPE_BLOCK_CLOSE = 2 };

    CommandItem_cls();  // type 0, empty texts, mask 0
    virtual ~CommandItem_cls();
    // bUndo is true when the manager runs the command as an undo-command.
    virtual void Execute(bool bUndo) = 0;

    // Adds mUpdateBit to the manager's pending mask; with the main window
    // present posts 6018 at once for bit 0x4 and then 6019 for bit 0x8000.
    void UpdateBit();
    // The same for a mask given by the caller (setters outside a command).
    static void UpdateBit(long long updateBit);

    int mType;                      // TYPE_PLAIN, TYPE_BLOCK_OPEN or TYPE_BLOCK_CLOSE
    wxString mStrName;              // block name, or the value kind word
    wxString mStrSecond;            // parameter identifier of the parameter-key commands
    unsigned long long mUpdateBit;  // update mask
};

// Block markers: raise / lower the block depth of GCUndoList by one.
class ComBlockOpen : public CommandItem_cls {
public:
    explicit ComBlockOpen(wxString name);
    void Execute(bool bUndo) override;
};

class ComBlockClose : public CommandItem_cls {
public:
    explicit ComBlockClose(wxString name);
    void Execute(bool bUndo) override;
};

class UndoManager_cls {
public:
    UndoManager_cls();
    ~UndoManager_cls();  // deletes every command of both lists
    UndoManager_cls(const UndoManager_cls&) = delete;
    UndoManager_cls& operator=(const UndoManager_cls&) = delete;

    // Records the pair at the position, dropping the redo tail; does not run
    // it. The manager owns both commands from now on.
    void PushNewCommand(CommandItem_cls* pDo, CommandItem_cls* pUndo);
    // Runs the do-command at the position (and, inside a block, the rest of
    // the block); flushes when the depth is 0 afterwards. Redo.
    void ExecCurrent();
    // Runs the undo-command before the position (and the rest of its block,
    // backwards); flushes when the depth is 0 afterwards. Undo.
    void UndoCurrent();
    void OpenBlock(wxString name);   // records and runs a ComBlockOpen pair
    void CloseBlock(wxString name);  // records and runs a ComBlockClose pair
    // Flush: with the main window present, posts the refresh of every pending
    // bit in table order (0x2000 sets GbSnapDataRefresh) and clears the mask;
    // without it, keeps the mask.
    void ExecUpdate();
    // Deletes every command, empties the lists, position 0; depth and pending
    // mask stay.
    void Clear();

    // Observers.
    unsigned int GetPosition() const { return mPosition; }
    std::size_t GetSize() const { return mVpCDoList.size(); }
    int GetBlockDepth() const { return mBlockDepth; }
    unsigned long long GetPendingUpdateBit() const { return mPendingUpdateBit; }
    bool CanUndo() const { return mPosition > 0; }
    bool CanRedo() const { return mPosition < mVpCDoList.size(); }
    CommandItem_cls* GetPCDoCommand(std::size_t i) const { return mVpCDoList.at(i); }
    CommandItem_cls* GetPCUndoCommand(std::size_t i) const { return mVpCUndoList.at(i); }

private:
    friend class CommandItem_cls;
    friend class ComBlockOpen;
    friend class ComBlockClose;

    void DeleteFrom(std::size_t first);

    std::vector<CommandItem_cls*> mVpCDoList;    // owned
    std::vector<CommandItem_cls*> mVpCUndoList;  // owned; entry i undoes entry i
    unsigned int mPosition;                      // do-commands in effect
    int mBlockDepth;                             // changed only by executed markers
    unsigned long long mPendingUpdateBit;        // union of masks since the last flush
};

extern UndoManager_cls GCUndoList;
