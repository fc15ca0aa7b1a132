// clsClipboardText.h -- text read from the clipboard as bytes and decoded
// strictly.
//
// Any program can put bytes on the X clipboard that are not UTF-8, or that
// encode code points no character has (above U+10FFFF, surrogates). The
// toolkit's text data object converts them into strings that assert as soon
// as they are converted back, so the clipboard is read here as the raw
// UTF8_STRING bytes and decoded by the program's strict decoder; text that
// does not decode is no text.
//
// GUI thread only (GetText); FromBytes on any thread.
#pragma once

#include <string>

#include <wx/string.h>

class ClipboardText_cls {
public:
    // The clipboard's text. False (text empty) when the clipboard cannot be
    // opened, offers no text, or its text is not well-formed UTF-8.
    static bool GetText(wxString& text);

    // The bytes of a clipboard text as a string: strict UTF-8, one trailing
    // NUL (which some programs send) dropped. False (text empty) when a byte
    // sequence is not a character.
    static bool FromBytes(const std::string& bytes, wxString& text);
};
