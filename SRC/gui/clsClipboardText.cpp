// clsClipboardText.cpp -- see clsClipboardText.h.
#include "gui/clsClipboardText.h"

#include <wx/clipbrd.h>
#include <wx/dataobj.h>

#include "app/TextCodec.h"

bool ClipboardText_cls::FromBytes(const std::string& bytes, wxString& text) {
    text.clear();
    size_t length = bytes.size();
    if (length > 0 && bytes[length - 1] == '\0') --length;
    if (TextCodec::FirstBadUtf8Line(bytes.data(), length) != 0) return false;
    text = wxString::FromUTF8(bytes.data(), length);
    return true;
}

bool ClipboardText_cls::GetText(wxString& text) {
    text.clear();
    if (wxTheClipboard == nullptr || !wxTheClipboard->Open()) return false;
    std::string bytes;
    bool got = false;
    // UTF8_STRING is the text target every X program offers; the toolkit's
    // own text object puts it on the clipboard as well.
    wxCustomDataObject raw(wxDataFormat("UTF8_STRING"));
    if (wxTheClipboard->IsSupported(raw.GetFormat()) && wxTheClipboard->GetData(raw)) {
        bytes.assign(static_cast<const char*>(raw.GetData()), raw.GetSize());
        got = true;
    }
    wxTheClipboard->Close();
    return got && FromBytes(bytes, text);
}
