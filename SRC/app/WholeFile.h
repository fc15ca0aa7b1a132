// WholeFile.h -- saving a whole text file so that a failed save changes
// nothing.
//
// GUI thread or any one thread at a time per path.
#pragma once

#include <wx/string.h>

// Writes the text as UTF-8 to a temporary file beside the path (the path and
// ".tmp") and renames it over the path once it is complete. False, with any
// earlier file at the path left as it was and no temporary file left behind,
// when a step fails. The toolkit's own error messages are suppressed: the
// caller reports the failure.
bool WriteWholeFile(const wxString& path, const wxString& text);

// The same with the bytes as they stand.
bool WriteWholeFileBytes(const wxString& path, const char* data, size_t length);
