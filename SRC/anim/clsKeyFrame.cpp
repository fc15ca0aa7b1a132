/*
 * Gives an animation key its hit tests, its text line and its timeline glyph. Serialize and
 * ReadStrLine are a pair that share one field order; the selection mark is not part of the line,
 * and a read clears it. Select and Toggle use the same distance test and change only that mark.
 * DrawKey takes its shape from the type and, in mode 0, its brush from the mark.
 */
#include "anim/clsKeyFrame.h"

#include <cmath>
#include <string>

#include <wx/brush.h>
#include <wx/colour.h>
#include <wx/dc.h>
#include <wx/pen.h>

#include "CONFITEM/clsCNumber.h"

// The order follows the InterpType_enm codes, so a type can serve as the index. Check it against
// INTERP_COUNT first, because ReadStrLine stores whatever number the line holds.
const wxString KeyFrame_cls::msAstrInterp[KeyFrame_cls::INTERP_COUNT] = {
    "LINEAR", "HERMITE (AUTO)", "HERMITE (SEMIAUTO)", "HERMITE", "STEP"};

KeyFrame_cls::KeyFrame_cls()
    : mbSelected(false), mType(INTERP_LINEAR), mPosition(0.0), mValue(0.0), mD1(0.0), mD2(0.0) {}

KeyFrame_cls::KeyFrame_cls(double position, unsigned type, double value, double D1, double D2,
                           bool selected)
    : mbSelected(selected), mType(type), mPosition(position), mValue(value), mD1(D1), mD2(D2) {}

void KeyFrame_cls::Set(double position, unsigned type, double value, double D1, double D2,
                       bool selected) {
    mPosition = position;
    mType = type;
    mValue = value;
    mD1 = D1;
    mD2 = D2;
    mbSelected = selected;
}

void KeyFrame_cls::SetValue(double value, double D1, double D2) {
    mValue = value;
    mD1 = D1;
    mD2 = D2;
}

void KeyFrame_cls::FullCopy(const KeyFrame_cls& other) { *this = other; }

bool KeyFrame_cls::Select(double t, double w, bool keep) {
    // The negated comparison also turns a NaN distance into a miss. With t 0.50 and w 0.01, a key
    // at 0.505 is hit and one at 0.52 is not.
    if (!(std::fabs(mPosition - t) < w)) return false;
    if (!keep) mbSelected = true;
    return true;
}

bool KeyFrame_cls::Toggle(double t, double w) {
    if (!(std::fabs(mPosition - t) < w)) return false;
    mbSelected = !mbSelected;
    return true;
}

wxString KeyFrame_cls::Serialize() const {
    return CNumber_cls::Printf("%.9lf %d %f %f %f \n", mPosition, static_cast<int>(mType), mValue,
                               mD1, mD2);
}

int KeyFrame_cls::ReadStrLine(const wxString& line) {
    *this = KeyFrame_cls();
    // Fields are read one after the other like sscanf("%lf %u %lf %lf %lf"):
    // each conversion starts where the previous one ended (leading white
    // space skipped) and the first one that fails ends the reading.
    const std::string text = line.utf8_string();
    const char* cursor = text.c_str();
    const char* end = nullptr;

    mPosition = CNumber_cls::ParseDouble(cursor, &end);
    // A parse that consumed nothing leaves end at cursor; the position is then put back to its
    // default.
    if (end == cursor) {
        mPosition = 0.0;
        return 0;
    }
    cursor = end;

    const long type = CNumber_cls::ParseLong(cursor, &end, 10);
    if (end == cursor) return 1;
    mType = static_cast<unsigned>(type);  // "%u" reads "-1" as 4294967295 as well
    cursor = end;

    double* const fields[3] = {&mValue, &mD1, &mD2};
    for (int i = 0; i < 3; ++i) {
        const double v = CNumber_cls::ParseDouble(cursor, &end);
        // Fields before the failing one keep their values. For "0.5 3 2.0 x" the loop stops at i =
        // 1 and returns 3, with D1 and D2 still 0.
        if (end == cursor) return 2 + i;
        *fields[i] = v;
        cursor = end;
    }
    return 5;
}

void KeyFrame_cls::DrawKey(wxDC& dc, int x, int mode, bool highlight) const {
    if (mode == 0) {
        if (mbSelected)
            dc.SetBrush(wxBrush(wxColour("YELLOW"), wxBRUSHSTYLE_SOLID));
        else
            dc.SetBrush(*wxGREY_BRUSH);
    } else if (mode == 1) {
        if (highlight) {
            dc.SetPen(*wxGREY_PEN);
            dc.SetBrush(*wxGREY_BRUSH);
        } else {
            dc.SetPen(*wxLIGHT_GREY_PEN);
            dc.SetBrush(*wxTRANSPARENT_BRUSH);
        }
    }

    switch (mType) {
        case INTERP_LINEAR: {
            wxPoint points[4] = {wxPoint(x - 4, 8), wxPoint(x, 4), wxPoint(x + 4, 8),
                                 wxPoint(x, 12)};
            dc.DrawPolygon(4, points, 0, 0, wxODDEVEN_RULE);
            break;
        }
        case INTERP_HERMITE_AUTO:
            dc.DrawRoundedRectangle(x - 3, 5, 6, 6, 2);
            break;
        case INTERP_HERMITE_SEMIAUTO:
            dc.DrawEllipse(x - 4, 4, 8, 8);
            break;
        case INTERP_HERMITE:
            dc.DrawEllipse(x - 4, 4, 8, 8);
            // Drawn after the outer circle, which would cover it when the brush is solid.
            dc.DrawEllipse(x - 2, 6, 4, 4);
            break;
        case INTERP_STEP:
            dc.DrawRectangle(x - 4, 5, 8, 8);
            break;
        default:
            break;  // unknown codes (only from files) draw nothing
    }
}
