// clsFilterFiltering.h -- the index-list filter (type 6, selection list):
// shows only, hides or force-shows the particles named in a typed list such
// as "1,5-9".
//
// List text: blocks separated by ","; a block is one number or a range
// "first-last" (inclusive), blanks allowed around each number. A number is
// an optional sign and decimal digits (the empty text reads as 0; values
// beyond the 32-bit range are clamped to it); the first number of a block
// that is not a number counts as 0, a last one that is not a number makes
// the block a single number, and a range whose last number is below its
// first lists nothing. "-3" therefore lists 0 to 3 and "abc" lists 0.
//
// "IndexType=" 0 matches the particles' indices in the snapshot, 1 their
// IDs (the drawn snapshot's IDs; the index where the data carry none).
// The listed numbers are kept as sorted, merged ranges, so what the list
// takes is bounded by its text, never by the numbers in it.
//
// Weighting: listed particles keep their weight and the others get 0
// ("FilteringType=" 0, show), listed ones get 0 and the others keep theirs
// (1, hide), or listed ones get 1 and the others keep theirs (2, force
// showing); other modes and a disabled filter change nothing.
//
// The filter has no placement and draws nothing. GUI thread only.
#pragma once

#include <utility>
#include <vector>

#include <wx/string.h>

#include "CONFITEM/clsConfItem.h"
#include "filter/clsFilterBase.h"

class ArrayAndIndex_cls;
class FilterFiltering_cls;
class FilterPanelPain_cls;
struct BooleanStage_str;
class wxBoxSizer;
class wxWindow;

class FilterFilteringData_cls : public FilterData_cls {
public:
    // Scene-object groups off the root; "FilteringType=" "0", "IndexType="
    // "0", "FilteringString=" "0" after the common items; the name pattern
    // "Filtering%02d".
    FilterFilteringData_cls();

    ConfItemUINT_cls mCFilteringType;  // 0 show, 1 hide, 2 force showing
    ConfItemUINT_cls mCIndexType;      // 0 particle index, 1 particle ID
    ConfItemSTR_cls mCFilteringString;
};

class FilterFilteringGUI_cls : public FilterGUI_cls {
public:
    // Builds the panel at once on the pane.
    FilterFilteringGUI_cls(FilterFiltering_cls* owner, FilterPanelPain_cls* pane);

    // The common header, "Type", "Classify by" (undoable) and "Particles"
    // (written directly; a typed blank stays in the text).
    void SetMNumPanel(wxBoxSizer* sizer, wxWindow* parent, int unused);

    FilterFiltering_cls* mpCFilterFiltering;
};

class FilterFiltering_cls : public FilterBase_cls {
public:
    // "FilterType=" 6, new default data and, with a pane, the panel on it.
    FilterFiltering_cls(FilterCtrl_cls* list, FilterPanelPain_cls* pane);

    FilterData_cls* GetPCData() override { return mpCFilterData; }
    FilterFilteringData_cls* GetPCFilteringData() {
        return static_cast<FilterFilteringData_cls*>(mpCFilterData);
    }

    // Rebuilds the listed ranges from "FilteringString=" when the text
    // changed since the last build.
    void MakeFilterList();
    // Cuts the first block off rest: the text before the first "," (rest
    // keeps what follows it), or all of rest (rest becomes empty).
    static wxString GetStringBlock(wxString* rest);
    // The first number of a block (the text before the first "-"); 0 when
    // it is not a number.
    static int GetIni(const wxString& block);
    // The last number of a range block (the text after the first "-"); -1
    // for a single number or when it is not a number.
    static int GetFin(const wxString& block);

    // The list as a weighting stage, ranges brought up to date first; the
    // IDs are looked up for the positions being weighted. False when the
    // filter is disabled or its mode is not one of the three.
    bool GetStage(BooleanStage_str* stage, float (*positions)[3]);
    // Applies this filter alone to the weights of the n items, on the
    // calling thread (the positions only find the IDs).
    void CheckFiltering(ArrayAndIndex_cls* items, float (*positions)[3], int n, float* weights);

    // The IDs of the drawn display snapshot when positions are its
    // positions and its block still holds IDs for all its particles; else
    // null. count receives their number.
    static const int* FindParticleIDs(float (*positions)[3], int* count);

    const std::vector<std::pair<int, int>>& GetListedRanges() const { return mVListedRanges; }

    wxString mStrFilterList;  // the text the ranges were built from

private:
    std::vector<std::pair<int, int>> mVListedRanges;  // ascending, disjoint, inclusive
};
