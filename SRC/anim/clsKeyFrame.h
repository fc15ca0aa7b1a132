// clsKeyFrame.h -- one key of an animated scalar.
//
// A key is a plain value type: vectors of keys, undo commands and the
// clipboard hold copies. It carries the interpolation type of the segment
// that starts at it, its normalised time (0 = first frame, 1 = last), its
// value, a slope D1 (value change per unit of normalised time) and an ease
// factor D2 (used by "HERMITE (SEMIAUTO)" keys only).
//
// The key line of the project-file block:
//   position ("%.9lf") type ("%d") value D1 D2 (each "%f"), every field
//   followed by one blank, then the line feed; numbers in the C conventions.
#pragma once

#include <wx/string.h>

class wxDC;

class KeyFrame_cls {
public:
    // Interpolation type codes; any other code evaluates like LINEAR and
    // draws no glyph.
    enum InterpType_enm : unsigned {
        INTERP_LINEAR = 0,
        INTERP_HERMITE_AUTO = 1,
        INTERP_HERMITE_SEMIAUTO = 2,
        INTERP_HERMITE = 3,
        INTERP_STEP = 4,
        INTERP_COUNT = 5
    };
    // "LINEAR", "HERMITE (AUTO)", "HERMITE (SEMIAUTO)", "HERMITE", "STEP"
    // (shown untranslated by key dialogs and menus).
    static const wxString msAstrInterp[INTERP_COUNT];

    // Unselected, type 0, position 0, value 0, D1 0, D2 0.
    KeyFrame_cls();
    KeyFrame_cls(double position, unsigned type, double value, double D1 = 0.0, double D2 = 0.0,
                 bool selected = false);

    void Set(double position, unsigned type, double value, double D1, double D2, bool selected);
    void SetValue(double value, double D1, double D2);
    // Copies all six fields.
    void FullCopy(const KeyFrame_cls& other);

    // True when this key's position is greater than the other's.
    bool operator>(const KeyFrame_cls& other) const { return mPosition > other.mPosition; }

    // A hit when |position - t| < w (both bounds strict); on a hit the key
    // becomes selected unless keep is true. Returns the hit.
    bool Select(double t, double w, bool keep);
    // On a hit (same test) the selection mark is inverted. Returns the hit.
    bool Toggle(double t, double w);

    // The key line with its line feed (the selection mark is not written).
    wxString Serialize() const;
    // Fills the key from a key line: whitespace-separated position, type
    // (unsigned), value, D1, D2, starting from a default key; a field that
    // is missing or cannot be read leaves it and all following fields at 0.
    // The selection mark is cleared. Returns the number of fields read.
    int ReadStrLine(const wxString& line);

    // The key glyph on a timeline strip whose centre line is y = 8.
    // mode 0: brush only (yellow when selected, stock grey otherwise);
    // mode 1: pen and brush (grey pen and brush when highlight, light-grey
    // pen and transparent brush otherwise); other modes keep the DC's pen and
    // brush. Shape by type: 0 diamond, 1 rounded square, 2 circle, 3 circle
    // with an inner circle, 4 square; other codes draw nothing.
    void DrawKey(wxDC& dc, int x, int mode, bool highlight) const;

    bool mbSelected;    // selection mark for editing; never written to files
    unsigned mType;     // interpolation type of the segment from this key
    double mPosition;   // normalised time 0..1
    double mValue;      // the parameter's value at the key
    double mD1;         // slope; recomputed for types 1 and 2, manual for 3
    double mD2;         // ease factor; applied to D1 by type 2 only
};
