// Helpers shared by the undo tests: a command that logs what it does, and a
// reset of the process-wide GCUndoList between tests.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "app/clsUndoManager.h"

namespace UndoTest {

// Appends "<name>" (run as do-command) or "<name>~undo" (run as undo-command)
// to a log, raises its update bits like every command, and logs "delete <name>"
// when destroyed.
class LogCommand_cls : public CommandItem_cls {
public:
    LogCommand_cls(std::string name, std::vector<std::string>* pLog, long long updateBit = 0)
        : mName(std::move(name)), mpLog(pLog) {
        mUpdateBit = static_cast<unsigned long long>(updateBit);
    }
    ~LogCommand_cls() override {
        if (mpLog) mpLog->push_back("delete " + mName);
    }
    void Execute(bool bUndo) override {
        if (mpLog) mpLog->push_back(bUndo ? mName + "~undo" : mName);
        UpdateBit();
    }
    std::string mName;
    std::vector<std::string>* mpLog;
};

// Records one logged change "name" (do "name", undo "name~undo", both with
// the mask) and runs it, following the recording protocol.
inline void Record(const std::string& name, std::vector<std::string>* pLog,
                   long long updateBit = 0) {
    GCUndoList.PushNewCommand(new LogCommand_cls(name, pLog, updateBit),
                              new LogCommand_cls(name, pLog, updateBit));
    GCUndoList.ExecCurrent();
}

// Empties the history and brings the block depth back to 0 (left over by a
// test that ended inside a block). The pending mask is flushed when the main
// window exists, else it stays.
inline void ResetUndoList() {
    GCUndoList.Clear();
    while (GCUndoList.GetBlockDepth() > 0) ComBlockClose("").Execute(false);
    while (GCUndoList.GetBlockDepth() < 0) ComBlockOpen("").Execute(false);
    GCUndoList.ExecUpdate();
}

}  // namespace UndoTest
