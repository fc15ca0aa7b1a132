// MsgBox.cpp -- the program's modal message boxes.
#include "app/MsgBox.h"

#include <wx/app.h>
#include <wx/msgdlg.h>
#include <wx/thread.h>

#include <algorithm>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <utility>

namespace {

constexpr long STYLE_OK = wxOK | wxCENTRE;
constexpr long STYLE_OK_UNPARENTED = wxOK | wxICON_INFORMATION | wxCENTRE;
constexpr long STYLE_ERROR = wxOK | wxICON_ERROR | wxCENTRE;
constexpr long STYLE_YESNO = wxYES_NO | wxICON_QUESTION | wxCENTRE;

std::mutex& AnswererMutex() {
    static std::mutex mutex;
    return mutex;
}

MsgBoxAnswerer_cls::Function& AnswererSlot() {
    static MsgBoxAnswerer_cls::Function fn;
    return fn;
}

MsgBoxAnswerer_cls::Function CurrentAnswerer() {
    std::lock_guard<std::mutex> lock(AnswererMutex());
    return AnswererSlot();
}

// Number of bytes of the UTF-8 sequence that starts with the given byte
// (1 for a byte that cannot start one).
std::size_t Utf8SequenceLength(unsigned char lead) {
    if (lead < 0x80) return 1;
    if ((lead & 0xE0) == 0xC0) return 2;
    if ((lead & 0xF0) == 0xE0) return 3;
    if ((lead & 0xF8) == 0xF0) return 4;
    return 1;
}

// Narrow text to a toolkit string: UTF-8, with '?' for every byte that is
// not part of a valid sequence (so a bad byte never empties the whole text).
wxString DecodeNarrow(const char* data, std::size_t length) {
    if (data == nullptr || length == 0) return wxString();
    wxString decoded = wxString::FromUTF8(data, length);
    if (!decoded.empty()) return decoded;

    std::size_t i = 0;
    while (i < length) {
        const auto lead = static_cast<unsigned char>(data[i]);
        if (lead < 0x80) {
            decoded += wxUniChar(static_cast<int>(lead));
            ++i;
            continue;
        }
        const std::size_t n = Utf8SequenceLength(lead);
        wxString one;
        if (n > 1 && i + n <= length) one = wxString::FromUTF8(data + i, n);
        if (one.empty()) {
            decoded += wxUniChar('?');
            ++i;
        } else {
            decoded += one;
            i += n;
        }
    }
    return decoded;
}

wxString DecodeNarrow(const std::string& text) { return DecodeNarrow(text.data(), text.size()); }

// printf formatting into a buffer of MSGBOX_FORMAT_MAX + 1 bytes; longer
// output is cut, and a UTF-8 sequence split by the cut is dropped whole.
std::string FormatLimited(const char* format, va_list args) {
    if (format == nullptr) return std::string();
    char buffer[MSGBOX_FORMAT_MAX + 1];
    const int written = std::vsnprintf(buffer, sizeof buffer, format, args);
    if (written < 0) return std::string();
    std::size_t length = std::min(static_cast<std::size_t>(written), MSGBOX_FORMAT_MAX);
    if (static_cast<std::size_t>(written) > MSGBOX_FORMAT_MAX) {
        std::size_t start = length;
        while (start > 0 && (static_cast<unsigned char>(buffer[start - 1]) & 0xC0) == 0x80)
            --start;
        if (start > 0) {
            const std::size_t lead = start - 1;
            if (lead + Utf8SequenceLength(static_cast<unsigned char>(buffer[lead])) > length)
                length = lead;
        }
    }
    return std::string(buffer, length);
}

void PrintToStderr(const wxString& caption, const wxString& message) {
    std::fprintf(stderr, "%s: %s\n", caption.utf8_string().c_str(),
                 message.utf8_string().c_str());
    std::fflush(stderr);
}

// Shows one box on the GUI thread and returns the id of the button chosen.
int ShowOnGuiThread(const MsgBoxRequest_cls& request) {
    if (MsgBoxAnswerer_cls::Function answerer = CurrentAnswerer()) return answerer(request);
    if (wxTheApp == nullptr) {
        // No toolkit to show anything with.
        PrintToStderr(request.mStrCaption, request.mStrMessage);
        return wxID_NO;
    }
    wxMessageDialog dialog(request.mpParent, request.mStrMessage, request.mStrCaption,
                           request.mStyle);
    return dialog.ShowModal();
}

// An OK box: shown now on the GUI thread, handed over to it from any other.
void ShowInformation(wxWindow* parent, const wxString& caption, const wxString& message,
                     long style) {
    if (wxIsMainThread()) {
        ShowOnGuiThread(MsgBoxRequest_cls{parent, caption, message, style});
        return;
    }
    wxAppConsole* app = wxTheApp;
    if (app == nullptr) {
        PrintToStderr(caption, message);
        return;
    }
    // The parent may be gone by the time the box is shown: the box gets none.
    // The texts travel as deep copies.
    app->CallAfter([caption = caption.ToStdWstring(), message = message.ToStdWstring(), style] {
        ShowOnGuiThread(MsgBoxRequest_cls{nullptr, wxString(caption), wxString(message), style});
    });
}

// A Yes/No question; true when Yes was chosen. Off the GUI thread nobody can
// be asked: the texts go to stderr and the answer is No.
bool AskYesNo(wxWindow* parent, const wxString& caption, const wxString& message, long style) {
    if (!wxIsMainThread()) {
        PrintToStderr(caption, message);
        return false;
    }
    return ShowOnGuiThread(MsgBoxRequest_cls{parent, caption, message, style}) == wxID_YES;
}

[[noreturn]] void ReportAndExit(wxWindow* parent, const wxString& caption,
                                const wxString& message, long style) {
    PrintToStderr(caption, message);
    if (wxIsMainThread()) ShowOnGuiThread(MsgBoxRequest_cls{parent, caption, message, style});
    std::fflush(nullptr);
    std::_Exit(MSGBOX_EXIT_STATUS);
}

}  // namespace

MsgBoxAnswerer_cls::Function MsgBoxAnswerer_cls::Set(Function fn) {
    std::lock_guard<std::mutex> lock(AnswererMutex());
    Function previous = std::move(AnswererSlot());
    AnswererSlot() = std::move(fn);
    return previous;
}

bool MsgBoxAnswerer_cls::IsSet() {
    std::lock_guard<std::mutex> lock(AnswererMutex());
    return static_cast<bool>(AnswererSlot());
}

void MsgBox(wxWindow* parent, const wxString& message, const wxString& caption) {
    ShowInformation(parent, caption, message, STYLE_OK);
}

void MsgBox(wxWindow* parent, const std::string& caption, const std::string& message) {
    ShowInformation(parent, DecodeNarrow(caption), DecodeNarrow(message), STYLE_OK);
}

void MsgBoxError(wxWindow* parent, const wxString& message, const wxString& caption) {
    ShowInformation(parent, caption, message, STYLE_ERROR);
}

bool MsgBoxYesno(wxWindow* parent, wchar_t const* caption, wchar_t const* message) {
    return AskYesNo(parent, caption ? wxString(caption) : wxString(),
                    message ? wxString(message) : wxString(), STYLE_YESNO);
}

bool MsgBoxYesno(wxWindow* parent, const std::string& caption, const std::string& message) {
    return AskYesNo(parent, DecodeNarrow(caption), DecodeNarrow(message), STYLE_YESNO);
}

void MsgBoxf(wxWindow*, const std::string& caption, const char* format, ...) {
    va_list args;
    va_start(args, format);
    const std::string text = FormatLimited(format, args);
    va_end(args);
    ShowInformation(nullptr, DecodeNarrow(caption), DecodeNarrow(text), STYLE_OK_UNPARENTED);
}

void MsgBoxf(wxWindow*, const wxString& caption, const char* format, ...) {
    va_list args;
    va_start(args, format);
    const std::string text = FormatLimited(format, args);
    va_end(args);
    ShowInformation(nullptr, caption, DecodeNarrow(text), STYLE_OK_UNPARENTED);
}

void MsgBoxf(wxWindow*, const char* caption, const char* format, ...) {
    va_list args;
    va_start(args, format);
    const std::string text = FormatLimited(format, args);
    va_end(args);
    ShowInformation(nullptr, DecodeNarrow(caption, caption ? std::strlen(caption) : 0),
                    DecodeNarrow(text), STYLE_OK_UNPARENTED);
}

bool MsgBoxfYesno(wxWindow*, const std::string& caption, const char* format, ...) {
    va_list args;
    va_start(args, format);
    const std::string text = FormatLimited(format, args);
    va_end(args);
    return AskYesNo(nullptr, DecodeNarrow(caption), DecodeNarrow(text), STYLE_YESNO);
}

void MsgBoxExit(wxWindow* parent, const std::string& caption, const std::string& message) {
    ReportAndExit(parent, DecodeNarrow(caption), DecodeNarrow(message), STYLE_OK);
}

void MsgBoxfExit(wxWindow*, const std::string& caption, const char* format, ...) {
    va_list args;
    va_start(args, format);
    const std::string text = FormatLimited(format, args);
    va_end(args);
    ReportAndExit(nullptr, DecodeNarrow(caption), DecodeNarrow(text), STYLE_OK_UNPARENTED);
}
