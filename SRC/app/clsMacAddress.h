// clsMacAddress.h -- the machine's network interfaces and their hardware
// addresses, for the "About Network" box.
//
// The list is collected once, when the object is made, from the output of
// the interface-listing program "ifconfig" run with LANG=C. Every output line
// that contains "HWaddr" gives one entry:
//   - the interface text: everything before "HWaddr" (name, blanks, ...);
//   - the address: the 18 characters that start 7 characters after the start
//     of "HWaddr" (fewer on a shorter line), every ":" turned into "-".
// An address of exactly "00-00-00-00-00-00" is skipped. Because the address
// is taken 18 characters wide, it normally keeps one trailing blank, so an
// all-zero address is skipped only at the very end of its line.
//
// The program is started with an argument vector (no shell), the current
// environment plus LANG=C, and the caller waits for it without handling
// events. When it is not installed, cannot be started or prints nothing,
// the list is empty. Newer versions of ifconfig print "ether" instead of
// "HWaddr"; their output gives an empty list as well.
//
// GUI thread only (the query blocks until the program has ended).
#pragma once

#include <vector>

#include <wx/arrstr.h>
#include <wx/string.h>

class MacAddress_cls {
public:
    // Runs the interface query and collects its "HWaddr" lines.
    MacAddress_cls();
    // Collects the "HWaddr" lines of a ready output (one line per element,
    // without line feeds).
    explicit MacAddress_cls(const wxArrayString& outputLines);

    // Appends, for each interface in order: address, " : ", interface text,
    // line feed.
    void GetStrInfo(wxString& text) const;

    // Runs a program with the given arguments (the program first, looked up
    // along PATH, then in /usr/sbin and /sbin) and LANG=C in its environment,
    // waits for it and returns the lines of its standard output. Standard
    // error is read and dropped. Empty when the program cannot be found or
    // started.
    static wxArrayString RunWithLangC(const std::vector<wxString>& argv);

private:
    void ParseLines(const wxArrayString& outputLines);

    std::vector<wxString> mVStrInterface;
    std::vector<wxString> mVStrAddress;
};
