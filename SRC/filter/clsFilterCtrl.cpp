// clsFilterCtrl.cpp -- one filter list.
#include "filter/clsFilterCtrl.h"

#include <GL/gl.h>

#include <algorithm>
#include <cmath>
#include <sstream>

#include <wx/sizer.h>

#include "CONFITEM/clsCNumber.h"
#include "CONFITEM/clsConfItem.h"
#include "anim/clsParamGUICtrl.h"
#include "anim/clsParamGroup.h"
#include "anim/clsParameters.h"
#include "app/clsMain.h"
#include "app/clsUndoManager.h"
#include "filter/clsFilterBG.h"
#include "filter/clsFilterBase.h"
#include "filter/clsFilterBoolean.h"
#include "filter/clsFilterCopy.h"
#include "filter/clsFilterDataBox.h"
#include "filter/clsFilterFiltering.h"
#include "filter/clsFilterFog.h"
#include "filter/clsFilterGrid.h"
#include "filter/clsFilterObject.h"
#include "filter/clsFilterPanelPain.h"
#include "filter/clsFilterStick.h"
#include "filter/clsFilterText.h"
#include "filter/clsThreadBooleanCheck.h"
#include "filter/clsUndoItemFilter.h"
#include "gui/clsButtonEX.h"
#include "gui/clsMultiInputPanel.h"
#include "render/clsZSort.h"
#include "scene/clsPovRayCtrl.h"
#include "view/clsMoveItem.h"

namespace {

// The form panel of a filter, or null.
MultiInputPanel_cls* PanelOf(const FilterBase_cls* filter) {
    // Null covers two cases: the filter was built without a GUI, or RemoveFilter has already
    // cleared the panel pointer. Callers test the result before touching a panel.
    return filter->mpCFilterGUI != nullptr ? filter->mpCFilterGUI->mpCMInputPanel : nullptr;
}

// Goes through the static link rather than a list's own mpCMain, so it yields null once a list's
// destructor has cleared that link. Callers then skip their timeline work.
ParamGUICtrl_cls* Timeline() {
    Main_cls* main = FilterCtrl_cls::mspCParentMainLink;
    return main != nullptr ? main->mpCParamGUICtrl : nullptr;
}

}  // namespace

// Shared by the lists so that the static functions, which have no list at hand, can reach the main
// window. The constructor sets it again for each new list, so the last list built decides the
// value.
Main_cls* FilterCtrl_cls::mspCParentMainLink = nullptr;

FilterCtrl_cls::FilterCtrl_cls(Main_cls* main, int index) : mListIndex(index), mpCMain(main) {
    mspCParentMainLink = main;
}

// The filters go first because RemoveFilter finds the timeline through the static link, which the
// following statement may clear. The comparison leaves a link alone that meanwhile points to
// another main window.
FilterCtrl_cls::~FilterCtrl_cls() {
    ClearFilters();
    if (mspCParentMainLink == mpCMain) mspCParentMainLink = nullptr;
}

// ---------------------------------------------------------------- types

int FilterCtrl_cls::GetListIndexFromType(int code) {
    // Indexed by the type code, so the entries must stay in the order of the codes. Code 7, the
    // copy filter, gives list 2; codes 0 and 6 both give list 0, which lets CheckBoolean run these
    // two types in one common list order.
    static const int kList[FILTER_TYPE_COUNT] = {0, 2, 1, 1, 1, 2, 0, 2, 1, 2};
    if (code < 0 || code >= FILTER_TYPE_COUNT) return -1;
    return kList[code];
}

// Yields null for an unknown code and also while no main window is linked. ReadStrLineFilter tells
// the two apart by asking GetListIndexFromType again.
FilterCtrl_cls* FilterCtrl_cls::GetPCFilterCtrlFromType(int code) {
    const int list = GetListIndexFromType(code);
    if (list < 0 || mspCParentMainLink == nullptr) return nullptr;
    return mspCParentMainLink->mpCFilterCtrl[list];
}

// The caller owns the result. A null pane is passed on as it is, and a code without a case gives
// null, which AddFilter rules out beforehand by its range check. A new type needs a case here, one
// in NewFilterData and an entry in the list table.
FilterBase_cls* FilterCtrl_cls::NewFilter(int code, FilterCtrl_cls* list, FilterPanelPain_cls* pane) {
    switch (code) {
    case FILTER_BOOLEAN: return new FilterBoolean_cls(list, pane);
    case FILTER_FILTERING: return new FilterFiltering_cls(list, pane);
    case FILTER_DATABOX: return new FilterDataBox_cls(list, pane);
    case FILTER_FOG: return new FilterFog_cls(list, pane);
    case FILTER_COPYBOX: return new FilterCopy_cls(list, pane);
    case FILTER_STICK: return new FilterStick_cls(list, pane);
    case FILTER_BG: return new FilterBG_cls(list, pane);
    case FILTER_OBJECT: return new FilterObject_cls(list, pane);
    case FILTER_GRID: return new FilterGrid_cls(list, pane);
    case FILTER_TEXT: return new FilterText_cls(list, pane);
    default: return nullptr;
    }
}

// Builds settings without a filter or panel around them. ReadStrLineFilter fills such an object
// from the project text, hands it to AddFilter as the template and then deletes it, so ownership
// lies with the caller.
FilterData_cls* FilterCtrl_cls::NewFilterData(int code) {
    switch (code) {
    case FILTER_BOOLEAN: return new FilterBooleanData_cls();
    case FILTER_FILTERING: return new FilterFilteringData_cls();
    case FILTER_DATABOX: return new FilterDataBoxData_cls();
    case FILTER_FOG: return new FilterFogData_cls();
    case FILTER_COPYBOX: return new FilterCopyData_cls();
    case FILTER_STICK: return new FilterStickData_cls();
    case FILTER_BG: return new FilterBGData_cls();
    case FILTER_OBJECT: return new FilterObjectData_cls();
    case FILTER_GRID: return new FilterGridData_cls();
    case FILTER_TEXT: return new FilterTextData_cls();
    default: return nullptr;
    }
}

void FilterCtrl_cls::DeletePolymorph(FilterBase_cls* filter) { delete filter; }

void FilterCtrl_cls::HideAndShowPanel(FilterBase_cls* filter, bool withObject) {
    // Stick, BG and Fog panels (and Object panels when asked) show only the
    // rows of their current settings.
    if (filter == nullptr || filter->mpCFilterGUI == nullptr) return;
    // The casts here rest on the type code alone: GetType must agree with the GUI class that the
    // filter created, as nothing checks it at run time.
    if (withObject && filter->GetType() == FILTER_OBJECT)
        static_cast<FilterObjectGUI_cls*>(filter->mpCFilterGUI)->HideAndShow();
    if (filter->GetType() == FILTER_FOG) static_cast<FilterFogGUI_cls*>(filter->mpCFilterGUI)->HideAndShow();
    if (filter->GetType() == FILTER_STICK)
        static_cast<FilterStickGUI_cls*>(filter->mpCFilterGUI)->HideAndShow();
    if (filter->GetType() == FILTER_BG) static_cast<FilterBGGUI_cls*>(filter->mpCFilterGUI)->HideAndShow();
}

// The first 20 positions of a list form a block: list 0 has 20 to 39, list 1 has 40 to 59, list 2
// has 60 to 79. From position 20 on the three lists interleave from 80 upwards, so no list has an
// upper limit. List 1, position 5 is 45; list 2, position 21 is 80 + 3 + 2 = 85. The scheme is
// unique for list indices 0 to 2 only.
int FilterCtrl_cls::GetPickName(int list, int position) {
    if (position < 20) return 20 + 20 * list + position;
    return 80 + 3 * (position - 20) + list;
}

// Inverse of GetPickName: 85 gives list 5 % 3 = 2 and position 20 + 5 / 3 = 21. Names below 20
// belong to no filter, and the outputs then stay untouched. The position is not compared with the
// current length of a list.
bool FilterCtrl_cls::GetListAndPositionFromPickName(int name, int* list, int* position) {
    if (name < 20) return false;
    if (name < 80) {
        *list = (name - 20) / 20;
        *position = (name - 20) % 20;
    } else {
        *list = (name - 80) % 3;
        *position = 20 + (name - 80) / 3;
    }
    return true;
}

// ---------------------------------------------------------------- access

FilterBase_cls* FilterCtrl_cls::GetIterN(int n) const {
    // A negative n means the first filter, not an error. On an empty list the next test still
    // catches it, since 0 >= 0 returns null.
    if (n < 0) n = 0;
    if (n >= GetFilterCount()) return nullptr;
    return mListpCFilter[static_cast<size_t>(n)];
}

// Compares pointers and does not dereference the argument, so a filter that is not in the list
// simply gives -1.
int FilterCtrl_cls::GetPosition(const FilterBase_cls* filter) const {
    const auto it = std::find(mListpCFilter.begin(), mListpCFilter.end(), filter);
    return it == mListpCFilter.end() ? -1 : static_cast<int>(it - mListpCFilter.begin());
}

// The first match in list order wins. AddFilter keeps the names of one list distinct through
// GetNewName; two different lists may hold the same name.
FilterBase_cls* FilterCtrl_cls::GetPCFilterFromName(const wxString& name) const {
    for (FilterBase_cls* f : mListpCFilter)
        if (f->GetPCData()->GetName() == name) return f;
    return nullptr;
}

// ---------------------------------------------------------------- editing

FilterBase_cls* FilterCtrl_cls::AddFilter(int code, int position, FilterData_cls* templ,
                                          ParamGroup_cls* T, ParamGroup_cls* R, ParamGroup_cls* S) {
    if (code < 0 || code >= FILTER_TYPE_COUNT) return nullptr;
    // Any position outside the list means append; ReadStrLineFilter passes -1 for this. A position
    // equal to the count is valid and appends as well.
    if (position < 0 || position > GetFilterCount()) position = GetFilterCount();
    FilterPanelPain_cls* pane = mpCFilterPanelPain;
    // Holds back repainting until the Thaw near the end. The two calls must stay paired, so a
    // return added in between would leave the pane frozen.
    if (pane != nullptr) pane->Freeze();

    FilterBase_cls* filter = NewFilter(code, this, pane);
    FilterData_cls* data = filter->GetPCData();
    // The settings are taken over from the template, which stays the caller's property. This has
    // to come before the panel steps below, since visible rows, open state and name depend on the
    // copied values.
    if (templ != nullptr) data->CopyFilterDataFromP(templ, T, R, S, nullptr);
    if (code == FILTER_STICK || code == FILTER_BG || code == FILTER_FOG || code == FILTER_OBJECT)
        HideAndShowPanel(filter, true);
    MultiInputPanel_cls* panel = PanelOf(filter);
    if (panel != nullptr) {
        // The open state is stored with the data, so a loaded or restored filter comes back folded
        // as it was left. The extra update is needed only for the folded case.
        panel->mbPanelOpen = data->mCFilterGUIOpen.mValue;
        if (!panel->mbPanelOpen) panel->UpdatePanelOpenStatus(3);
    }
    // Chosen while the filter is not yet in the list, otherwise it would find its own name taken.
    // The data's name may be a pattern such as "CopyBox%02d" or, from a template, a finished name,
    // which is kept if it is free.
    const wxString name = GetNewName(data->GetName());
    data->mCFilterName.mStrItem = name;
    // The parameters carry the filter's name too, so they must follow the rename before the button
    // and the panel are refreshed below.
    data->ReplaceParameterName(name);
    if (filter->mpCFilterGUI != nullptr) filter->mpCFilterGUI->UpdateButtonName();
    if (panel != nullptr) panel->UpdateValues(-3);

    mListpCFilter.insert(mListpCFilter.begin() + position, filter);
    if (pane != nullptr && panel != nullptr) {
        // The header's 16-pixel enable box: the pane may lay a panel out
        // below its header's height for a moment, so the box asks for no
        // more than its indicator.
        if (auto* enable = dynamic_cast<wxCheckBoxEX*>(panel->GetPCwxWindow(1))) enable->DropThemePadding();
        // A new panel has the toolkit's small default size: laid out at that
        // size, its controls would be squeezed below what GTK 3 needs.
        panel->Fit();
        // The sizer can hold fewer entries than the list has filters, because a filter without a
        // panel takes no place in it. Clamping keeps the index valid for Insert.
        const size_t index = std::min(static_cast<size_t>(position), pane->mpCBoxSizer->GetItemCount());
        pane->mpCBoxSizer->Insert(index, panel, 0, wxEXPAND, 0);
    }
    // Only a root that holds the placement groups goes on the timeline.
    ParamGroup_cls* root = data->mpCRoot;
    // The test looks for the translation group among the root's children. A copy filter, for
    // instance, keeps its placement groups off the root and so gets no timeline row.
    if (root != nullptr && std::find(root->mVpCChildren.begin(), root->mVpCChildren.end(),
                                     data->mpCTrans) != root->mVpCChildren.end()) {
        // The row's eye switches the data's visible flag; the data stays out of
        // the timeline's scene-object selection, which filters have their own.
        root->mpCVisibleObj = data;
        if (ParamGUICtrl_cls* timeline = Timeline()) {
            timeline->AddParamGroup(root);
            root->HideItems();
            timeline->HideAndShow();
        }
    }
    if (pane != nullptr) pane->Thaw();
    return filter;
}

// Takes the filter out of everything that refers to it, namely sizer, timeline, selection and
// list, and deletes it last. An invalid position does nothing.
void FilterCtrl_cls::RemoveFilter(int position) {
    if (position < 0 || position >= GetFilterCount()) return;
    FilterBase_cls* filter = mListpCFilter[static_cast<size_t>(position)];
    if (MultiInputPanel_cls* panel = PanelOf(filter)) {
        // Detaching first keeps the sizer from holding a pointer to a window that is about to go
        // away.
        if (mpCFilterPanelPain != nullptr) mpCFilterPanelPain->mpCBoxSizer->Detach(panel);
        panel->Destroy();
        // From here on PanelOf returns null for this filter, so nothing reaches the destroyed
        // panel in the steps before the filter itself is deleted.
        filter->mpCFilterGUI->mpCMInputPanel = nullptr;
    }
    FilterData_cls* data = filter->GetPCData();
    // The row refers to the root group and, through the visible object set in AddFilter, to the
    // data. It has to leave the timeline before the filter is deleted; the layout calls then close
    // the gap.
    if (ParamGUICtrl_cls* timeline = Timeline(); timeline != nullptr && data->mpCRoot != nullptr) {
        timeline->RemoveParamGroup(data->mpCRoot);
        if (timeline->mpCSizer != nullptr) timeline->mpCSizer->Layout();
        timeline->ResizeTL();
    }
    // The selection is a plain pointer shared beyond this list, and it would dangle after the
    // delete.
    if (MoveItem_cls::GetSelection() == data) MoveItem_cls::SetSelection(nullptr);
    mListpCFilter.erase(mListpCFilter.begin() + position);
    DeletePolymorph(filter);
}

// Removing from the front works because the later filters move down by one each time, so position
// 0 stays valid until the list is empty.
void FilterCtrl_cls::ClearFilters() {
    while (!mListpCFilter.empty()) RemoveFilter(0);
}

// Handles the first selected filter only and adds no undo step when none is selected.
void FilterCtrl_cls::DeleteSelectedFilter() {
    for (int i = 0; i < GetFilterCount(); ++i) {
        FilterBase_cls* filter = mListpCFilter[static_cast<size_t>(i)];
        if (!filter->GetPCData()->mbSelected) continue;
        // The first command removes position i, marked by type -1; the second is its counterpart
        // and makes a filter of the same type and data at the same place. Nothing is removed until
        // ExecCurrent runs the command.
        GCUndoList.PushNewCommand(
            new CommandFilterMake_cls(this, -1, i, nullptr),
            new CommandFilterMake_cls(this, filter->GetType(), i, filter->GetPCData()));
        GCUndoList.ExecCurrent();
        // The list has changed under the loop by now, so the index and the filter pointer must not
        // be used any more.
        return;
    }
}

void FilterCtrl_cls::MoveSelectedFilter(int delta) {
    for (int i = 0; i < GetFilterCount(); ++i) {
        if (!mListpCFilter[static_cast<size_t>(i)]->GetPCData()->mbSelected) continue;
        const int target = i + delta;
        // A selected filter already at the edge is passed over and the search goes on, so no undo
        // step without effect is recorded.
        if (target < 0 || target >= GetFilterCount()) continue;
        // The reverse step starts where the filter ended up. With i = 2 and delta = -1 the target
        // is 1, and the undo command moves position 1 by +1, which restores the order.
        GCUndoList.PushNewCommand(new CommandFilterMove_cls(this, i, delta),
                                  new CommandFilterMove_cls(this, target, -delta));
        GCUndoList.ExecCurrent();
        return;
    }
}

// Exchanges two filters instead of shifting those in between. For neighbours this is the same, but
// a delta of 2 turns A B C into C B A. Applying it again from the target with -delta undoes it.
void FilterCtrl_cls::MoveFilterExe(int position, int delta) {
    const int target = position + delta;
    if (position < 0 || position >= GetFilterCount() || target < 0 || target >= GetFilterCount())
        return;
    FilterBase_cls* moved = mListpCFilter[static_cast<size_t>(position)];
    FilterBase_cls* other = mListpCFilter[static_cast<size_t>(target)];
    std::swap(mListpCFilter[static_cast<size_t>(position)], mListpCFilter[static_cast<size_t>(target)]);
    if (mpCFilterPanelPain == nullptr) return;
    wxBoxSizer* sizer = mpCFilterPanelPain->mpCBoxSizer;
    // The two panels exchange their sizer places as the filters did.
    const std::pair<MultiInputPanel_cls*, int> places[2] = {{PanelOf(moved), target},
                                                           {PanelOf(other), position}};
    // The moved panel goes first, then its partner. For A B C with position 1 and delta 1, B is
    // detached and inserted at 2, giving A C B; C is then detached and put back at 1, which leaves
    // A C B. A filter without a panel is skipped.
    for (const auto& [panel, index] : places) {
        if (panel == nullptr || !sizer->Detach(panel)) continue;
        sizer->Insert(std::min(static_cast<size_t>(index), sizer->GetItemCount()), panel, 0, wxEXPAND, 0);
    }
}

bool FilterCtrl_cls::SelectFilter(FilterBase_cls* f) {
    bool changed = false;
    // The call to Select stands left of the "||" on purpose: with the operands exchanged, the
    // first change would short-circuit the rest and leave other filters selected. An f that is not
    // in the list, null included, deselects them all.
    for (FilterBase_cls* filter : mListpCFilter) changed = filter->Select(filter == f) || changed;
    return changed;
}

wxString FilterCtrl_cls::GetNewName(const wxString& pattern) const {
    // The marker is found and replaced as plain text, the name is not used as a format string. Any
    // other percent sign in a name therefore stays as it is.
    const int at = pattern.Find("%02d");
    if (at == wxNOT_FOUND) {
        if (GetPCFilterFromName(pattern) == nullptr) return pattern;
        // Counting starts at 2, the taken name being the first: if "Box" exists the result is
        // "Box_2", then "Box_3". The loop ends because a list holds finitely many names.
        for (long suffix = 2;; ++suffix) {
            const wxString candidate = pattern + CNumber_cls::Printf("_%ld", suffix);
            if (GetPCFilterFromName(candidate) == nullptr) return candidate;
        }
    }
    const wxString head = pattern.Left(static_cast<size_t>(at));
    // Skips the four characters of "%02d" so that text after the marker is kept.
    const wxString tail = pattern.Mid(static_cast<size_t>(at) + 4);
    // Takes the lowest free number, so gaps are filled again: with CopyBox00 and CopyBox02 present
    // the result is CopyBox01. From 100 on the number simply grows to three digits.
    for (long number = 0;; ++number) {
        const wxString candidate = head + CNumber_cls::Printf("%02ld", number) + tail;
        if (GetPCFilterFromName(candidate) == nullptr) return candidate;
    }
}

// ---------------------------------------------------------------- value identifiers

wxString FilterCtrl_cls::GetHeaderStrFromPointer(const void* p) const {
    wxString found;
    for (FilterBase_cls* filter : mListpCFilter) {
        FilterData_cls* data = filter->GetPCData();
        const wxString header = data->GetHeaderStrFromPointer(p);
        // Builds the "name::header" form that SetValue takes apart again. The loop does not stop
        // at a hit, so a later filter that also knows the pointer would replace the result; an
        // empty result means no filter knows it.
        if (!header.empty()) found = data->GetName() + "::" + header;
    }
    return found;
}

void FilterCtrl_cls::SetValue(const wxString& id, double value, int ivalue) {
    // The filter whose name followed by "::" starts the identifier; of two
    // such names (one containing "::") the longer one.
    FilterBase_cls* target = nullptr;
    size_t length = 0;
    for (FilterBase_cls* filter : mListpCFilter) {
        const wxString& name = filter->GetPCData()->GetName();
        // With filters "A" and "A::B", the identifier "A::B::X=" fits both names. The longer one
        // is chosen whatever the list order, and "X=" is what remains for its data.
        if ((target == nullptr || name.length() > length) && id.StartsWith(name + "::")) {
            target = filter;
            length = name.length();
        }
    }
    if (target == nullptr) return;
    // The 2 is the length of "::", so the data gets the bare item identifier. An identifier that
    // fits no filter has been dropped silently above.
    target->GetPCData()->SetValue(id.Mid(length + 2), value, ivalue);
    if (MultiInputPanel_cls* panel = PanelOf(target)) panel->UpdateValues(-3);
}

void FilterCtrl_cls::SetParamInit(const wxString& name, const wxString& tag, int n,
                                  const double* values) {
    FilterBase_cls* filter = GetPCFilterFromName(name);
    if (filter == nullptr || values == nullptr) return;
    ParamGroup_cls* group = filter->GetPCData()->GetPCParamGroupFromTag(tag);
    // SetKeyFrame receives a bare pointer without a count, so the dimension must equal n, or it
    // could read past the end of the caller's values.
    if (group == nullptr || group->GetDimension() != n) return;
    group->SetKeyFrame(values, true, -1);
}

// Searches the parameter trees in list order and returns the first hit. Data without a root group
// is skipped.
Parameters_cls* FilterCtrl_cls::GetPCParamFromID(const wxString& id) {
    for (FilterBase_cls* filter : mListpCFilter) {
        ParamGroup_cls* root = filter->GetPCData()->mpCRoot;
        if (root == nullptr) continue;
        if (Parameters_cls* p = root->GetPCParamFromID(id)) return p;
    }
    return nullptr;
}

// ---------------------------------------------------------------- per frame and panels

void FilterCtrl_cls::UpdateInterpolatedValue(double t) {
    for (FilterBase_cls* filter : mListpCFilter) filter->GetPCData()->UpdateCurrentObj(t);
}

void FilterCtrl_cls::UpdateValuesOnPanel() {
    for (FilterBase_cls* filter : mListpCFilter)
        if (MultiInputPanel_cls* panel = PanelOf(filter)) panel->UpdateValues(-3);
}

// Restricted to Object filters, although HideAndShowPanel also knows Fog, Stick and BG; those are
// adjusted when AddFilter builds them.
void FilterCtrl_cls::HideAndShowOnPanel() {
    for (FilterBase_cls* filter : mListpCFilter)
        if (filter->GetType() == FILTER_OBJECT) HideAndShowPanel(filter, true);
}

// ---------------------------------------------------------------- queries

bool FilterCtrl_cls::IsObjectExist() const {
    for (FilterBase_cls* filter : mListpCFilter) {
        const int type = filter->GetType();
        // These are the three types that GetStrPovRealObject writes. Filters whose data is not
        // valid do not count.
        if ((type == FILTER_OBJECT || type == FILTER_GRID || type == FILTER_TEXT) &&
            filter->GetPCData()->IsValid())
            return true;
    }
    return false;
}

bool FilterCtrl_cls::IsBooleanChangeConstantColor() const {
    for (FilterBase_cls* filter : mListpCFilter) {
        if (filter->GetType() != FILTER_BOOLEAN || !filter->GetPCData()->IsValid()) continue;
        // Looks the setting up by its key in the configuration list, hence the null test. A factor
        // of exactly 0 counts as no border colour, and one valid Boolean filter with another value
        // is enough.
        const auto* border =
            ConfItemAs<ConfItemFLOAT_cls>(filter->GetPCData()->mCFilterConfList.GetPCItem("BorderFactor="));
        if (border != nullptr && border->mValue != 0.0f) return true;
    }
    return false;
}

int FilterCtrl_cls::CheckBoolean(ArrayAndIndex_cls* items, float (*positions)[3], int n, double t) {
    // Without items nothing is weighted and the result is 0. Missing positions are allowed:
    // Boolean filters are then left out, while Filtering filters still take part and get the null
    // pointer.
    if (items == nullptr || n <= 0) return 0;
    // Boolean (0) and Filtering (6) filters lower or raise the weights in
    // list order; all of them run in one pass over the items.
    std::vector<BooleanStage_str> stages;
    for (FilterBase_cls* filter : mListpCFilter) {
        BooleanStage_str stage;
        bool used = false;
        if (filter->GetType() == FILTER_BOOLEAN)
            used = positions != nullptr && static_cast<FilterBoolean_cls*>(filter)->GetStage(&stage, t);
        else if (filter->GetType() == FILTER_FILTERING)
            used = static_cast<FilterFiltering_cls*>(filter)->GetStage(&stage, positions);
        // A filter whose GetStage returns false adds no stage. The order of the stages is the list
        // order, which matters because each one works on the weights left by those before it.
        if (used) stages.push_back(stage);
    }
    return ThreadBooleanCheckBase_cls::RunAll(items, positions, n, nullptr, stages);
}

// With several valid DataBox filters the first in the list wins, so moving filters can change
// which box applies.
FilterData_cls* FilterCtrl_cls::GetPCDataBox() const {
    for (FilterBase_cls* filter : mListpCFilter)
        if (filter->GetType() == FILTER_DATABOX && filter->GetPCData()->IsValid())
            return filter->GetPCData();
    return nullptr;
}

// Unlike GetPCDataBox this does not ask IsValid, so a disabled filter is returned too and hides a
// later enabled one. The copy filter itself then acts as a single copy without translation.
FilterBase_cls* FilterCtrl_cls::GetPCCopy() const {
    for (FilterBase_cls* filter : mListpCFilter)
        if (filter->GetType() == FILTER_COPYBOX) return filter;
    return nullptr;
}

// Returns the first Fog filter even when its data is not valid, so validity is left for the caller
// to ask.
FilterBase_cls* FilterCtrl_cls::GetPCFog() const {
    for (FilterBase_cls* filter : mListpCFilter)
        if (filter->GetType() == FILTER_FOG) return filter;
    return nullptr;
}

// Collects the valid Stick filters in list order. The list still owns them, so the pointers last
// only until the filter is removed.
std::vector<FilterBase_cls*> FilterCtrl_cls::GetVpCSticks() const {
    std::vector<FilterBase_cls*> found;
    for (FilterBase_cls* filter : mListpCFilter)
        if (filter->GetType() == FILTER_STICK && filter->GetPCData()->IsValid()) found.push_back(filter);
    return found;
}

std::vector<FilterBase_cls*> FilterCtrl_cls::GetVpCBG() const {
    std::vector<FilterBase_cls*> found;
    for (FilterBase_cls* filter : mListpCFilter)
        if (filter->GetType() == FILTER_BG && filter->GetPCData()->IsValid()) found.push_back(filter);
    return found;
}

// ---------------------------------------------------------------- drawing and POV-Ray text
//
// Each operation hands the filters of its types to the type's own operation
// in list order; types without such an operation draw and write nothing.

void FilterCtrl_cls::GLDraw(double t, double t2, bool flag) {
    for (int p = 0; p < GetFilterCount(); ++p) {
        FilterBase_cls* filter = mListpCFilter[static_cast<size_t>(p)];
        // The name is pushed for filters of any type, so it matches the list position that
        // GetListAndPositionFromPickName recovers from a hit. OpenGL ignores the name stack
        // outside selection mode, so normal drawing is not affected.
        glPushName(static_cast<GLuint>(GetPickName(mListIndex, p)));
        // DataBox, Object and Boolean filters draw their gizmos here.
        if (filter->GetType() == FILTER_DATABOX) static_cast<FilterDataBox_cls*>(filter)->GLDraw(t, t2, flag);
        if (filter->GetType() == FILTER_BOOLEAN) static_cast<FilterBoolean_cls*>(filter)->GLDraw(t, t2, flag);
        if (filter->GetType() == FILTER_OBJECT) static_cast<FilterObject_cls*>(filter)->GLDraw(t, t2, flag);
        glPopName();
    }
}

void FilterCtrl_cls::GLDrawRealObject(int frame, double t, int lights, bool copyPass,
                                      const PositionAndDirection_cls& view) {
    // Object filters, then Text filters (labels last, as they write no depth).
    for (FilterBase_cls* filter : mListpCFilter)
        if (filter->GetType() == FILTER_OBJECT)
            static_cast<FilterObject_cls*>(filter)->GLDrawRealObject(frame, t, lights, copyPass);
    // A second loop is needed because a label leaves no depth behind: an object drawn after it
    // would paint over it even when it lies farther away.
    for (FilterBase_cls* filter : mListpCFilter)
        if (filter->GetType() == FILTER_TEXT)
            static_cast<FilterText_cls*>(filter)->GLDrawRealText(t, copyPass, view);
}

void FilterCtrl_cls::GLDrawRealGrid(double t, const PositionAndDirection_cls& view,
                                    std::vector<TagObject_cls>* tags) {
    for (FilterBase_cls* filter : mListpCFilter)
        if (filter->GetType() == FILTER_GRID) static_cast<FilterGrid_cls*>(filter)->GLDrawRealGrid(t, view, tags);
}

wxString FilterCtrl_cls::GetStrPovInclude() {
    wxString out;
    for (FilterBase_cls* filter : mListpCFilter)
        if (filter->GetType() == FILTER_OBJECT) out += static_cast<FilterObject_cls*>(filter)->GetStrPovInclude();
    return out;
}

void FilterCtrl_cls::GetStrPovBG(wxString& out, double t, PovRayCtrl_cls* pov) {
    // BG filters. The first background text of an export (the exporter's
    // flag still clear) finds every include file of the list unwritten.
    const bool exportBegins = pov == nullptr || !pov->mbCommonBGWritten;
    // The flag was read once before the loop. Tested inside, it could change after the first
    // background is written, and later BG filters would keep the include state of an earlier
    // export. Without an exporter each call resets the state.
    for (FilterBase_cls* filter : mListpCFilter) {
        if (filter->GetType() != FILTER_BG) continue;
        auto* background = static_cast<FilterBG_cls*>(filter);
        if (exportBegins) background->mIncludeState = FilterBG_cls::INCLUDE_NOT_WRITTEN;
        background->GetStrPovBG(out, t, pov);
    }
}

void FilterCtrl_cls::GetStrPovRealObject(wxString& out, double t, bool copyPass, int depth,
                                         const PositionAndDirection_cls& view) {
    // Grid, Text and Object filters in list order, indented by depth tabs.
    const wxString prefix(static_cast<size_t>(std::max(depth, 0)), '\t');
    for (FilterBase_cls* filter : mListpCFilter) {
        if (filter->GetType() == FILTER_GRID)
            static_cast<FilterGrid_cls*>(filter)->GetStrPovRealGrid(out, t, copyPass, prefix, view);
        if (filter->GetType() == FILTER_TEXT)
            static_cast<FilterText_cls*>(filter)->GetStrPovRealText(out, t, copyPass, prefix, view);
        // Object filters return their text while Grid and Text append to out themselves; both ways
        // keep the list order. Only objects are given the copy translation text.
        if (filter->GetType() == FILTER_OBJECT)
            out += static_cast<FilterObject_cls*>(filter)->GetStrPovRealObject(t, mStrCopyTranslate, copyPass, prefix);
    }
}

// ---------------------------------------------------------------- project section

namespace {

// The one place that forms the section marks, for example "---FilterCtrl2Begin" for list 2, so
// that Serialize and the two readers cannot drift apart.
wxString SectionLine(int list, const char* end) {
    return "---FilterCtrl" + CNumber_cls::Printf("%d", list) + end;
}

}  // namespace

// Filter blocks stand between the section marks in list order. As the reader appends filters, this
// order is also what restores the list order on loading.
wxString FilterCtrl_cls::Serialize() const {
    wxString out = SectionLine(mListIndex, "Begin") + "\n";
    for (FilterBase_cls* filter : mListpCFilter)
        out += "-FilterBegin\n" + filter->Serialize() + "-FilterEnd\n";
    return out + SectionLine(mListIndex, "End") + "\n";
}

// Returns false without reading from the stream when the line opens another section, so the caller
// can try it elsewhere. Once the section is recognised the result is true, even if the file ends
// early.
bool FilterCtrl_cls::ReadStrLine(std::wistream& stream, const wxString& line) {
    if (line != SectionLine(mListIndex, "Begin")) return false;
    const wxString end = SectionLine(mListIndex, "End");
    wxString next;
    while (ConfReadLine(stream, next) && next != end) {
        // A true result means the filter block has already consumed the section's end line.
        // Without the break the loop would read on into whatever follows the section.
        if (next == "-FilterBegin" && ReadStrLineFilter(stream)) break;
    }
    return true;
}

bool FilterCtrl_cls::ReadStrLineFilter(std::wistream& stream) {
    // The block up to its "-FilterEnd"; a block cut short by the end of the
    // section or of the file ends there.
    const wxString end = SectionLine(mListIndex, "End");
    std::wstring block;
    wxString line;
    bool sectionClosed = false;
    while (ConfReadLine(stream, line)) {
        if (line == "-FilterEnd") break;
        if (line == end) {
            sectionClosed = true;
            break;
        }
        block += line.ToStdWstring() + L"\n";
    }
    // Added for complete and cut-off blocks alike, so the data reader finds its closing line in
    // either case and cannot run past the block into the main stream.
    block += L"-FilterEnd\n";
    std::wistringstream in(block);

    ConfItemINT_cls type("FilterType=", "");
    // The type must be on the block's first line, since it decides which data class reads the
    // rest. Otherwise the block is skipped; its lines are already consumed, so reading continues
    // with the next one.
    if (!ConfReadLine(in, line) || !line.StartsWith("FilterType=") || !type.ReadStrLine(line))
        return sectionClosed;
    const int code = type.mValue;
    // The type decides the receiving list, not the section the block was found in: a copy filter
    // in the section of list 0 still goes to list 2.
    FilterCtrl_cls* list = GetPCFilterCtrlFromType(code);
    // Without a linked main window there is no list to look up, so this list accepts the types
    // that belong to its own index and others are dropped.
    if (list == nullptr && GetListIndexFromType(code) == mListIndex) list = this;
    FilterData_cls* data = NewFilterData(code);
    if (list == nullptr || data == nullptr) {
        // Either pointer may be the null one here; deleting a null data does nothing.
        delete data;
        return sectionClosed;
    }
    data->ReadStrLine(in, line);
    {
        ParamCommandsOff_cls quiet;
        // Position -1 appends, which keeps the order of the file. A name already taken in the
        // receiving list gets a new one there, so loading into a filled list does not produce
        // duplicates.
        list->AddFilter(code, -1, data, nullptr, nullptr, nullptr);
    }
    // Served only as the template; the new filter has its own data object.
    delete data;
    return sectionClosed;
}
