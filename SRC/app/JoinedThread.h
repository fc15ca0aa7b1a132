// JoinedThread.h -- a worker thread that is waited for before its object goes.
//
// A detached thread that sets a "done" flag as its last act still runs the
// toolkit's own clean-up after it (it deletes its object, leaves the list of
// threads), so an owner that goes on at the flag may quit, or free what the
// clean-up touches, while the thread still runs. A joinable thread held here
// is waited for instead: once End (or the destructor) returns, the thread has
// ended and its object is gone.
//
// GUI thread or the one thread that starts the worker.
#pragma once

#include <wx/thread.h>

class JoinedThread {
public:
    JoinedThread() = default;
    // Takes a joinable thread object (created or not, not yet run).
    explicit JoinedThread(wxThread* thread) : mpThread(thread) {}
    JoinedThread(const JoinedThread&) = delete;
    JoinedThread& operator=(const JoinedThread&) = delete;
    JoinedThread(JoinedThread&& other) noexcept : mpThread(other.mpThread), mbStarted(other.mbStarted) {
        other.mpThread = nullptr;
        other.mbStarted = false;
    }
    JoinedThread& operator=(JoinedThread&& other) noexcept {
        if (this != &other) {
            End();
            mpThread = other.mpThread;
            mbStarted = other.mbStarted;
            other.mpThread = nullptr;
            other.mbStarted = false;
        }
        return *this;
    }
    ~JoinedThread() { End(); }

    // Ends the thread held before, then takes this one.
    void Reset(wxThread* thread) {
        End();
        mpThread = thread;
    }
    wxThread* Get() const { return mpThread; }
    explicit operator bool() const { return mpThread != nullptr; }

    // Starts the thread; false when it could not be started (End then
    // disposes of it as a thread that never ran).
    bool Run() {
        mbStarted = mpThread != nullptr && mpThread->Run() == wxTHREAD_NO_ERROR;
        return mbStarted;
    }

    // Waits for a started thread to end and deletes its object. A thread
    // created but never started is told to end without running, and the
    // toolkit deletes its object; one never created is deleted here.
    void End() {
        wxThread* thread = mpThread;
        if (thread == nullptr) return;
        mpThread = nullptr;
        if (mbStarted) {
            thread->Wait();
            delete thread;
        } else if (thread->GetId() != 0) {
            thread->Delete();
        } else {
            delete thread;
        }
        mbStarted = false;
    }

private:
    wxThread* mpThread = nullptr;
    bool mbStarted = false;
};
