// clsFilterCtrl.h -- one ordered list of filters: particle selection (list
// 0: Boolean and Filtering), scene objects (list 1: Object, Grid, Text,
// Stick) or world effects (list 2: DataBox, Fog, CopyBox, BG).
//
// The list is the only entry point to filters for the rest of the system:
// it owns its filters, shows their panels in its pane, adds, removes, moves,
// selects and names them, sets their values by identifier for the undo
// commands, refreshes them per frame, and hands drawing, POV-Ray text, the
// project section and the particle weighting to the filter types by their
// type code (switch statements).
//
// Value identifiers: the filter's "FilterName=", "::" and the header of one
// of its settings (the key, for an array element followed by "::DIM=" and
// the index), for instance "Boolean00::BorderFactor=". Names are unique
// within a list, so an identifier never addresses two filters; commands find
// their filter again by identifier or position, never by pointer.
//
// Pick names: the filter at position p of list L is drawn under the GL
// selection name GetPickName(L, p): 20 + 20 L + p for the first 20
// positions, 80 + 3 (p - 20) + L beyond, so every filter can be picked and
// no two filters share a name; names below 20 belong to the camera, the
// anchor and the lights.
//
// Project section: "---FilterCtrl<n>Begin", per filter "-FilterBegin", its
// block and "-FilterEnd", then "---FilterCtrl<n>End".
//
// GUI thread only.
#pragma once

#include <istream>
#include <vector>

#include <wx/string.h>

class ArrayAndIndex_cls;
class FilterBase_cls;
class FilterData_cls;
class FilterPanelPain_cls;
class Main_cls;
class ParamGroup_cls;
class Parameters_cls;
class PeriodicBoundary_cls;
class PositionAndDirection_cls;
class PovRayCtrl_cls;
class TagObject_cls;

class FilterCtrl_cls {
public:
    // An empty list with the index (0, 1, 2); sets mspCParentMainLink.
    FilterCtrl_cls(Main_cls* main, int index);
    // Removes every filter (ClearFilters).
    ~FilterCtrl_cls();
    FilterCtrl_cls(const FilterCtrl_cls&) = delete;
    FilterCtrl_cls& operator=(const FilterCtrl_cls&) = delete;

    // ---- types --------------------------------------------------------------
    // The list holding the type (0 and 6 list 0; 2, 3, 4, 8 list 1; 1, 5,
    // 7, 9 list 2) through mspCParentMainLink; null for other codes or
    // without a controller.
    static FilterCtrl_cls* GetPCFilterCtrlFromType(int code);
    // The list index of a type, -1 for an unknown code.
    static int GetListIndexFromType(int code);
    // A new filter of the type on the pane's list with its default data and
    // its panel on the pane; null for an unknown code.
    static FilterBase_cls* NewFilter(int code, FilterCtrl_cls* list, FilterPanelPain_cls* pane);
    // A new data object of the type with its defaults; null for an unknown code.
    static FilterData_cls* NewFilterData(int code);
    // Destroys a filter through its own type's destructor.
    static void DeletePolymorph(FilterBase_cls* filter);
    // The type panel's HideAndShow of a Stick, BG or Fog filter (and, with
    // withObject, of an Object filter); other types have none.
    static void HideAndShowPanel(FilterBase_cls* filter, bool withObject);
    // GL selection names of filters (see above) and back; false for a name
    // that belongs to no filter position.
    static int GetPickName(int list, int position);
    static bool GetListAndPositionFromPickName(int name, int* list, int* position);

    // ---- access -------------------------------------------------------------
    int GetFilterCount() const { return static_cast<int>(mListpCFilter.size()); }
    int GetListIndex() const { return mListIndex; }
    // The filter at the position; n <= 0 gives the first; null past the end.
    FilterBase_cls* GetIterN(int n) const;
    // The position of the filter, -1 when the list does not hold it.
    int GetPosition(const FilterBase_cls* filter) const;
    // The filter whose "FilterName=" equals the name, or null.
    FilterBase_cls* GetPCFilterFromName(const wxString& name) const;

    // ---- editing ------------------------------------------------------------
    // Makes a filter of the type, optionally a copy of templ (its settings,
    // curves and the groups T, R, S or templ's own), and inserts it and its
    // panel at the position (-1: the end). The name is GetNewName of the
    // data's name. Returns the filter, null for an unknown code.
    FilterBase_cls* AddFilter(int code, int position, FilterData_cls* templ, ParamGroup_cls* T,
                              ParamGroup_cls* R, ParamGroup_cls* S);
    // Removes and destroys the filter at the position (its panel, its
    // timeline rows, the drag selection on its data); nothing outside.
    void RemoveFilter(int position);
    // RemoveFilter on the front until the list is empty.
    void ClearFilters();
    // Undoable removal of the first selected filter; nothing without one.
    void DeleteSelectedFilter();
    // Undoable move of the first selected filter that can move by delta
    // (-1 up, +1 down); nothing without one.
    void MoveSelectedFilter(int delta);
    // The move itself: the filters (and panels) at position and position +
    // delta exchange their places. Positions outside the list do nothing.
    void MoveFilterExe(int position, int delta);
    // Selects f and deselects the other filters (f null or of another list:
    // all deselected); true when any flag changed.
    bool SelectFilter(FilterBase_cls* f);
    // A name no filter of this list carries: pattern's "%02d" replaced by
    // the lowest free number written with at least two digits (00, 01, ...,
    // 98, 99, 100, ...); a pattern without "%02d" is returned as it is when
    // free, else with the lowest free suffix "_2", "_3", ... The pattern is
    // never used as a format.
    wxString GetNewName(const wxString& pattern) const;

    // ---- value identifiers --------------------------------------------------
    // name + "::" + header of the setting whose value lives at p; "" when no
    // filter owns it (the last filter that does wins).
    wxString GetHeaderStrFromPointer(const void* p) const;
    // Sets the setting of the identifier (FilterData_cls::SetValue) and
    // refreshes the filter's panel; an unknown name does nothing.
    void SetValue(const wxString& id, double value, int ivalue);
    // A forced key of the n values at the current time in the filter's
    // group of the tag, when the group exists with n components.
    void SetParamInit(const wxString& name, const wxString& tag, int n, const double* values);
    // The parameter of the identifier in the filters' root groups, or null.
    Parameters_cls* GetPCParamFromID(const wxString& id);

    // ---- per frame and panels -------------------------------------------------
    // UpdateCurrentObj(t) of every filter's data, in list order.
    void UpdateInterpolatedValue(double t);
    // UpdateValues(-3) on every filter's panel.
    void UpdateValuesOnPanel();
    // The type panels' HideAndShow of the Object filters.
    void HideAndShowOnPanel();

    // ---- queries of other subsystems -----------------------------------------
    // An enabled Object, Grid or Text filter is in the list.
    bool IsObjectExist() const;
    // An enabled Boolean filter with a "BorderFactor=" other than 0 is in the list.
    bool IsBooleanChangeConstantColor() const;
    // Weights the n items by the list's Boolean and Filtering filters (every
    // weight starts at 1), keeps the items whose weight ends above 0 in
    // their order with their weights, and returns their count.
    int CheckBoolean(ArrayAndIndex_cls* items, float (*positions)[3], int n, double t);
    // The data of the first enabled DataBox filter (a FilterDataBoxData_cls),
    // or null.
    FilterData_cls* GetPCDataBox() const;
    // The first CopyBox (a FilterCopy_cls) or Fog filter (a FilterFog_cls),
    // enabled or not, or null.
    FilterBase_cls* GetPCCopy() const;
    FilterBase_cls* GetPCFog() const;
    // The enabled Stick or BG filters in list order.
    std::vector<FilterBase_cls*> GetVpCSticks() const;
    std::vector<FilterBase_cls*> GetVpCBG() const;

    // ---- drawing and POV-Ray text -----------------------------------------------
    // Every filter inside its pick name; the types draw their gizmos.
    void GLDraw(double t, double t2, bool flag);
    void GLDrawRealObject(int frame, double t, int lights, bool copyPass,
                          const PositionAndDirection_cls& view);
    void GLDrawRealGrid(double t, const PositionAndDirection_cls& view,
                        std::vector<TagObject_cls>* tags);
    wxString GetStrPovInclude();
    void GetStrPovBG(wxString& out, double t, PovRayCtrl_cls* pov);
    void GetStrPovRealObject(wxString& out, double t, bool copyPass, int depth,
                             const PositionAndDirection_cls& view);

    // ---- project section --------------------------------------------------------
    wxString Serialize() const;
    // When line is this list's opening line, reads the section from the
    // stream; true then.
    bool ReadStrLine(std::wistream& stream, const wxString& line);
    // Reads one filter block after its "-FilterBegin" and adds the filter to
    // the list of its type; a block without a valid "FilterType=" line is
    // skipped up to its "-FilterEnd". A block cut short by this list's
    // closing line ends there: true then (the section is over).
    bool ReadStrLineFilter(std::wistream& stream);

    int mListIndex;
    FilterPanelPain_cls* mpCFilterPanelPain = nullptr;      // not owned; set by the pane
    PeriodicBoundary_cls* mpCPeriodicBoundary = nullptr;    // not owned
    std::vector<FilterBase_cls*> mListpCFilter;             // owned, position 0 first
    wxString mStrCopyTranslate;  // the copy's translate text while POV-Ray writes one copy

    static Main_cls* mspCParentMainLink;

private:
    Main_cls* mpCMain;
};
