// WholeFile.h -- saving a whole text file so that a failed save changes
// nothing.
//
// GUI thread or any one thread at a time per path.
#pragma once

#include <string>

#include <wx/string.h>

// Writes the text as UTF-8 to a temporary file beside the path (the path and
// ".tmp") and renames it over the path once it is complete. False, with any
// earlier file at the path left as it was and no temporary file left behind,
// when a step fails. The toolkit's own error messages are suppressed: the
// caller reports the failure.
// A text holding a character that is not Unicode (see EncodeForWriting)
// writes nothing and gives false.
bool WriteWholeFile(const wxString& path, const wxString& text);

// The text as UTF-8 for writing; false, with bytes empty, when a character
// cannot be encoded (the toolkit's own conversion then gives an empty text,
// which would empty the file).
bool EncodeForWriting(const wxString& text, std::string& bytes);

// The same with the bytes as they stand.
bool WriteWholeFileBytes(const wxString& path, const char* data, size_t length);
