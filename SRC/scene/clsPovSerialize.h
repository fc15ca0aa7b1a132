// clsPovSerialize.h -- the number, vector, colour, rotation and indent
// formatters of every POV-Ray scene writer.
//
// The scene objects, the filters and the POV-Ray controller derive from
// PovSerialize_cls and call these as their own, so that the whole scene file
// uses one number format per purpose. Numbers are written in the C
// conventions whatever the process locale (std::to_chars, the same text as
// C formatted printing: "%.Nf", "%g", "%d"); float arguments are widened to
// double first. Prefixes are copied unchanged in front of the text; nothing
// adds a line end unless said so.
//
// Stateless: any thread may call them.
#pragma once

#include <wx/string.h>

class PovSerialize_cls {
public:
    // "x", "y", "z" and "X", "Y", "Z".
    static const wxString mAstrAxis[3];
    static const wxString mAstrAxisUC[3];

    // v with d decimals ("%.df"): (0.5, 3) gives 0.500. A negative d counts
    // as 0.
    static wxString PovOutf(float v, int d);
    // The same as PovOutf.
    static wxString GetCutoffString(float v, int d);

    // P<x,y,z>, each with d decimals, no blanks: (P, (1, 2.5, -3), 4) gives
    // P<1.0000,2.5000,-3.0000>.
    static wxString PovOut3d(const wxString& prefix, const double* v, int d);
    static wxString PovOut3f(const wxString& prefix, const float* v, int d);
    static wxString PovOut3f(const float* v, int d);
    // Appends prefix and the vector text of PovOut3f to *out.
    static void PushBackPovOut3f(wxString* out, const wxString& prefix, const float* v, int d);
    // P<a,b,c,e> with d decimals each.
    static wxString PovOut4f(const wxString& prefix, const float* v, int d);
    // P<a,b,c> with "%d": values of 2^31 and above come out negative.
    static wxString PovOut3ui(const wxString& prefix, const unsigned int* v);
    // P<a,b,c> and P<a,b,c,e> with "%g".
    static wxString PovOut3(const wxString& prefix, float a, float b, float c);
    static wxString PovOut4(const wxString& prefix, float a, float b, float c, float e);
    // The colour as POV-Ray rgbt: red, green, blue and transmit = 1 - alpha,
    // d decimals each; with keyword "rgbt " before the bracket:
    // ((1, 0.5, 0, 0.25), 3, true) gives rgbt <1.000,0.500,0.000,0.750>.
    static wxString PovOut4fRGBTfromRGBA(const float* rgba, int d, bool keyword);

    // A text with a "." loses its trailing zeros and then one trailing ".":
    // 1.500000 gives 1.5, 2.000000 gives 2, -0.000000 gives -0; a text
    // without "." (12, 1e+20, "") is returned unchanged.
    static wxString GetShortString(const wxString& s);
    // GetShortString of v with "%f": 0.2 gives 0.2.
    static wxString GetShortString(float v);
    // P<x,y,z>, each component with d decimals, then shortened:
    // (P, (0.5, 1, -2), 4) gives P<0.5,1,-2>.
    static wxString PovOut3dS(const wxString& prefix, const double* v, int d);
    static wxString PovOut3fS(const wxString& prefix, const float* v, int d);
    static wxString PovOut3fS(const float* v, int d);

    // Up to four lines P + "rotate<...>\n" ("%g"), for a[3] about z, a[2]
    // about y, a[1] about x and a[0] about z, in this order; zero values
    // write nothing.
    static wxString PovOutRotation(const wxString& prefix, const double* a);

    // n tabs for n from 1 to 7, else the empty text.
    static wxString GetTab(int n);

    // s as a POV-Ray string literal: between double quotes, with "\" and
    // '"' escaped by a backslash and line ends (CR, LF) dropped.
    static wxString PovOutString(const wxString& s);
    // s as a POV-Ray identifier that can never be a keyword: every character
    // other than an ASCII letter, digit or "_" becomes "_", and "_" is put
    // in front unless the result starts with an upper-case ASCII letter or
    // "_" (POV-Ray's keywords are all lower case).
    static wxString PovOutIdentifier(const wxString& s);
};
