// MsgBox.h -- the program's modal message boxes.
//
// Free functions that show an OK box, ask a Yes/No question, or report a
// fatal condition and end the process. Argument order:
//   MsgBox(parent, wxString message, wxString caption)   -- message first;
//   every other form                                      -- caption first.
// Narrow texts (std::string, const char*) are decoded as UTF-8; a byte that
// is not part of valid UTF-8 is shown as '?'. Texts are shown as they are
// passed: callers translate them first where they want that.
//
// The printf-style forms (MsgBoxf, MsgBoxfYesno, MsgBoxfExit) are for the
// program's own constant formats only; never pass user text as the format
// (pass it as a "%s" argument). Their box has no parent window, whatever is
// passed, and their message is cut to MSGBOX_FORMAT_MAX bytes (at a character
// boundary).
//
// Threads. A box is only ever shown on the GUI thread. Called on another
// thread:
//   - MsgBox / MsgBoxf hand the box over to the GUI thread, which shows it
//     without a parent from its event loop; the call returns at once;
//   - the questions print caption and message to stderr and return false
//     (the answer "No"): a worker thread cannot wait for the user;
//   - MsgBoxExit / MsgBoxfExit print caption and message to stderr and end
//     the process.
//
// The fatal forms end the process with MSGBOX_EXIT_STATUS right after the box
// is closed (std::_Exit: nothing is saved, no destructor runs). They also
// print caption and message to stderr.
//
// Tests answer boxes through MsgBoxAnswerer_cls: while an answerer is set,
// every box that would be shown on the GUI thread is passed to it instead,
// and nothing appears on screen.
#pragma once

#include <cstddef>
#include <functional>
#include <string>

#include <wx/string.h>

class wxWindow;

#if defined(__GNUC__)
#define KS_MSGBOX_PRINTF(fmtPos, argPos) __attribute__((format(printf, fmtPos, argPos)))
#else
#define KS_MSGBOX_PRINTF(fmtPos, argPos)
#endif

// Exit status of a process ended by MsgBoxExit or MsgBoxfExit.
constexpr int MSGBOX_EXIT_STATUS = 1;

// Longest message of a printf-style box, in bytes.
constexpr std::size_t MSGBOX_FORMAT_MAX = 1023;

// One box as it would be shown.
struct MsgBoxRequest_cls {
    wxWindow* mpParent = nullptr;  // always null for the printf-style forms
    wxString mStrCaption;
    wxString mStrMessage;
    long mStyle = 0;               // wxOK (MsgBoxError: with wxICON_ERROR), or
                                   // wxYES_NO with wxICON_QUESTION
};

// Replaceable answerer of the boxes.
class MsgBoxAnswerer_cls {
public:
    // Receives the box and returns the id of the button chosen (wxID_OK,
    // wxID_YES, wxID_NO, ...). Called on the GUI thread.
    using Function = std::function<int(const MsgBoxRequest_cls&)>;

    MsgBoxAnswerer_cls() = delete;

    // From now on boxes go to fn instead of the screen; an empty function
    // brings the real boxes back. Returns the answerer that was set before.
    static Function Set(Function fn);
    static void Reset() { Set(Function()); }
    static bool IsSet();
};

// Sets an answerer for the lifetime of the object, then restores the one that
// was set before.
class ScopedMsgBoxAnswerer_cls {
public:
    explicit ScopedMsgBoxAnswerer_cls(MsgBoxAnswerer_cls::Function fn)
        : mFnPrevious(MsgBoxAnswerer_cls::Set(std::move(fn))) {}
    ~ScopedMsgBoxAnswerer_cls() { MsgBoxAnswerer_cls::Set(std::move(mFnPrevious)); }
    ScopedMsgBoxAnswerer_cls(const ScopedMsgBoxAnswerer_cls&) = delete;
    ScopedMsgBoxAnswerer_cls& operator=(const ScopedMsgBoxAnswerer_cls&) = delete;

private:
    MsgBoxAnswerer_cls::Function mFnPrevious;
};

// OK box on the parent: message, then caption.
void MsgBox(wxWindow* parent, const wxString& message, const wxString& caption);
// OK box on the parent: caption, then message.
void MsgBox(wxWindow* parent, const std::string& caption, const std::string& message);
// OK box with the error icon on the parent: message, then caption.
void MsgBoxError(wxWindow* parent, const wxString& message, const wxString& caption);

// Yes/No question with the question icon on the parent; true when Yes was
// chosen. A null pointer counts as an empty text.
bool MsgBoxYesno(wxWindow* parent, wchar_t const* caption, wchar_t const* message);
bool MsgBoxYesno(wxWindow* parent, const std::string& caption, const std::string& message);

// OK box without a parent showing the formatted text.
void MsgBoxf(wxWindow* unusedParent, const std::string& caption, const char* format, ...)
    KS_MSGBOX_PRINTF(3, 4);
void MsgBoxf(wxWindow* unusedParent, const wxString& caption, const char* format, ...)
    KS_MSGBOX_PRINTF(3, 4);
// The same with a literal caption (which would otherwise fit both forms above).
void MsgBoxf(wxWindow* unusedParent, const char* caption, const char* format, ...)
    KS_MSGBOX_PRINTF(3, 4);

// Yes/No question without a parent showing the formatted text; true on Yes.
bool MsgBoxfYesno(wxWindow* unusedParent, const std::string& caption, const char* format, ...)
    KS_MSGBOX_PRINTF(3, 4);

// Fatal report: the box as MsgBox (caption, then message), then the process
// ends with MSGBOX_EXIT_STATUS.
[[noreturn]] void MsgBoxExit(wxWindow* parent, const std::string& caption,
                             const std::string& message);
// Fatal report with a formatted message, box as MsgBoxf.
[[noreturn]] void MsgBoxfExit(wxWindow* unusedParent, const std::string& caption,
                              const char* format, ...) KS_MSGBOX_PRINTF(3, 4);
