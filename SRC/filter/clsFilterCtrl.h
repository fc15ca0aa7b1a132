// clsFilterCtrl.h -- one filter list (particle selection, scene objects or
// world effects).
//
// What is here so far is the list's addressing of filter settings by name,
// which form rows in UndoModeFilter and CommandFilterValue_cls use: a value
// identifier is the filter's name, "::" and the header of one of its
// settings (the item's key, for an array element followed by "::DIM=" and
// the element index), for instance "Boolean00::BorderFactor=". Commands find
// a setting again by its identifier, never by a pointer, so they stay valid
// after a filter was removed and made again.
//
// Until the filter types exist, the list holds named settings lists, each
// standing for one filter's data, with the filter's form panel.
//
// GUI thread only.
#pragma once

#include <istream>
#include <vector>

#include <wx/string.h>

class ConfItemList_cls;
class FilterBase_cls;
class FilterData_cls;
class Main_cls;
class Parameters_cls;
class PeriodicBoundary_cls;
class MultiInputPanel_cls;

class FilterCtrl_cls {
public:
    // The controller and the list index (0 particle selection, 1 scene
    // objects, 2 world effects).
    FilterCtrl_cls(Main_cls* pCMain, int listIndex);
    ~FilterCtrl_cls();
    FilterCtrl_cls(const FilterCtrl_cls&) = delete;
    FilterCtrl_cls& operator=(const FilterCtrl_cls&) = delete;

    // The identifier of the filter setting whose value lives at the address:
    // name + "::" + header. Only integer, unsigned, float and double settings
    // and elements of integer, float and double arrays have one; any other
    // address gives the empty text. Every filter is asked; the last answer
    // that is not empty wins.
    wxString GetHeaderStrFromPointer(const void* address) const;

    // Sets the setting named by the identifier: integer and unsigned
    // settings and integer-array elements take ivalue, float settings and
    // elements take value rounded to float, double settings and elements
    // take value; other kinds, unknown names and unknown keys change
    // nothing. The filter's form panel is then refreshed (UpdateValues(-3)).
    void SetValue(const wxString& id, double value, int ivalue);

    // Adds a filter standing in for the real filter types: its name, its
    // settings list (not owned) and its form panel (may be null; not owned).
    void AddNamedSettings(const wxString& name, ConfItemList_cls* pSettings,
                          MultiInputPanel_cls* pPanel);
    // Number of named settings lists.
    int GetCount() const { return static_cast<int>(mVFilter.size()); }

    // ---- the filters of the list -------------------------------------------
    // The list a filter type belongs to: 0 Boolean and 6 Filtering list 0;
    // 2 Object, 3 Grid, 4 Text and 8 Stick list 1; 1 DataBox, 5 Fog,
    // 7 CopyBox and 9 BG list 2; null for other types or without a controller.
    static FilterCtrl_cls* GetPCFilterCtrlFromType(int type);
    // The list a type belongs to (0 to 2), -1 for an unknown type.
    static int GetListIndexFromType(int type);
    // The type's name, the start of its filters' names ("Boolean", ...).
    static wxString GetStrTypeName(int type);
    // Makes a filter of the type at the position (clamped to the list),
    // named after the type with the lowest two-digit number no filter of
    // the list uses ("Boolean00", "Boolean01", ...). Stand-in: the data is
    // not used yet. Null for an unknown type.
    FilterBase_cls* MakeFilter(int type, int position, FilterData_cls* data);
    // Removes (and deletes) the filter at the position; nothing outside.
    void RemoveFilter(int position);
    // The filter with the name, or null.
    FilterBase_cls* GetPCFilterFromName(const wxString& name) const;

    // Stand-in: filters are added by tests; the list owns them.
    void AddFilter(FilterBase_cls* filter);
    int GetFilterCount() const { return static_cast<int>(mVpCFilter.size()); }
    // The filter at the position, or null.
    FilterBase_cls* GetIterN(int n) const;
    // Selects the filter (null: none) and deselects the others; true when
    // any selection changed.
    bool SelectFilter(FilterBase_cls* filter);
    // Moves the selected filter one place up (-1) or down (+1) inside the list.
    void MoveSelectedFilter(int step);
    void DeleteSelectedFilter();
    // Removes every filter at once.
    void ClearFilters();
    // The key-framed parameter with the identifier, or null.
    Parameters_cls* GetPCParamFromID(const wxString& id);

    // Per-frame update of the filters to a scene time, refresh of their
    // panels' values, and the showing or hiding of their panels' rows.
    // Stand-in: counted only.
    void UpdateInterpolatedValue(double time);
    void UpdateValuesOnPanel();
    void HideAndShowOnPanel();
    int mNumUpdateInterpolatedValue = 0;
    int mNumUpdateValuesOnPanel = 0;
    int mNumHideAndShowOnPanel = 0;
    double mLastInterpolatedTime = -1.0;

    // The controller of the three lists; set by every list's constructor.
    static Main_cls* mspCMainLink;

    // Project section: "---FilterCtrl<n>Begin" ... "---FilterCtrl<n>End".
    bool ReadStrLine(std::wistream& stream, const wxString& line);
    wxString Serialize() const;

    PeriodicBoundary_cls* mpCPeriodicBoundary = nullptr;
    int GetListIndex() const { return mListIndex; }

private:
    struct Filter {
        wxString mStrName;
        ConfItemList_cls* mpCSettings;
        MultiInputPanel_cls* mpCPanel;
    };

    Main_cls* mpCMain;
    int mListIndex;
    std::vector<Filter> mVFilter;
    std::vector<FilterBase_cls*> mVpCFilter;
};
