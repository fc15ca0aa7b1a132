// TextCodec.h -- text from outside decoded and encoded without the
// toolkit's conversions, which accept (and then assert on) characters that
// are not Unicode.
//
// Strict UTF-8: no overlong forms, no surrogates, nothing above U+10FFFF.
// Any thread.
#pragma once

#include <cstddef>
#include <string>

#include <wx/string.h>

namespace TextCodec {

// The bytes as UTF-8 text without a byte-order mark: a mark selects UTF-8,
// UTF-16 or UTF-32 (either byte order), no mark means UTF-8. False when a
// character cannot be decoded; line (when given) then holds its line
// number, from 1.
bool DecodeToUtf8(const std::string& bytes, std::string& utf8, size_t* line = nullptr);

// The same into a toolkit string.
bool DecodeToWx(const std::string& bytes, wxString& text, size_t* line = nullptr);

// The first line (from 1) of UTF-8 bytes that holds a byte sequence that is
// not a character; 0 when every line is well formed.
size_t FirstBadUtf8Line(const char* data, size_t length);

// UTF-8 bytes with every byte that is not part of a well-formed character
// replaced by U+FFFD (the replacement character); *replaced (when given)
// counts them. For text shown to the user, not for text saved again.
std::string ReplaceBadUtf8(const char* data, size_t length, size_t* replaced = nullptr);

// The text as UTF-8. False, with utf8 empty, when a character of the text is
// not a Unicode scalar value (above U+10FFFF or a lone surrogate).
bool EncodeUtf8(const wxString& text, std::string& utf8);

}  // namespace TextCodec
