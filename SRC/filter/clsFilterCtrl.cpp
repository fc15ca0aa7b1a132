// clsFilterCtrl.cpp -- one filter list: addressing filter settings by name.
#include "filter/clsFilterCtrl.h"

#include <algorithm>

#include "anim/clsParamGroup.h"
#include "app/clsMain.h"
#include "filter/clsFilterBase.h"

#include "CONFITEM/clsCNumber.h"
#include "CONFITEM/clsConfItem.h"
#include "CONFITEM/clsConfItemList.h"
#include "gui/clsMultiInputPanel.h"

namespace {

// Sets the item named by a setting header ("Key=" or "Key=::DIM=3").
void SetSettingValue(ConfItemList_cls* pSettings, const wxString& header, double value,
                     int ivalue) {
    wxString key = header;
    long element = -1;
    const int sep = header.Find("::");
    if (sep != wxNOT_FOUND) {
        key = header.Left(static_cast<size_t>(sep));
        const wxString rest = header.Mid(static_cast<size_t>(sep) + 2);
        const int eq = rest.Find('=');
        if (eq == wxNOT_FOUND) return;
        element = CNumber_cls::ParseLong(rest.Mid(static_cast<size_t>(eq) + 1));
    }
    ConfItem_cls* pItem = pSettings->GetPCItem(key);
    if (pItem == nullptr) return;
    const bool inArray = element >= 0 && element < static_cast<long>(ConfArray_cls::MAX_DIMENSION);
    switch (pItem->mKind) {
    case ConfItem_cls::KIND_INT:
        static_cast<ConfItemINT_cls*>(pItem)->mValue = ivalue;
        break;
    case ConfItem_cls::KIND_UINT:
        static_cast<ConfItemUINT_cls*>(pItem)->mValue = static_cast<uint32_t>(ivalue);
        break;
    case ConfItem_cls::KIND_INTARRAY:
        if (inArray) static_cast<ConfItemINTARRAY_cls*>(pItem)->mValue[element] = ivalue;
        break;
    case ConfItem_cls::KIND_FLOAT:
        static_cast<ConfItemFLOAT_cls*>(pItem)->mValue = static_cast<float>(value);
        break;
    case ConfItem_cls::KIND_FLOATARRAY:
        if (inArray)
            static_cast<ConfItemFLOATARRAY_cls*>(pItem)->mValue[element] =
                static_cast<float>(value);
        break;
    case ConfItem_cls::KIND_DOUBLE:
        static_cast<ConfItemDOUBLE_cls*>(pItem)->mValue = value;
        break;
    case ConfItem_cls::KIND_DOUBLEARRAY:
        if (inArray) static_cast<ConfItemDOUBLEARRAY_cls*>(pItem)->mValue[element] = value;
        break;
    default:  // text, bool and unsigned-array settings are not set by value
        break;
    }
}

}  // namespace

Main_cls* FilterCtrl_cls::mspCMainLink = nullptr;

FilterCtrl_cls::FilterCtrl_cls(Main_cls* pCMain, int listIndex)
    : mpCMain(pCMain), mListIndex(listIndex) {
    mspCMainLink = pCMain;
}


wxString FilterCtrl_cls::GetHeaderStrFromPointer(const void* address) const {
    wxString found;
    for (const Filter& filter : mVFilter) {
        if (filter.mpCSettings == nullptr) continue;
        const wxString header = filter.mpCSettings->GetHeaderStrFromPointer(address);
        if (!header.empty()) found = filter.mStrName + "::" + header;
    }
    return found;
}

void FilterCtrl_cls::SetValue(const wxString& id, double value, int ivalue) {
    const int sep = id.Find("::");
    if (sep == wxNOT_FOUND) return;
    const wxString name = id.Left(static_cast<size_t>(sep));
    const wxString header = id.Mid(static_cast<size_t>(sep) + 2);
    for (Filter& filter : mVFilter) {
        if (filter.mStrName != name) continue;
        if (filter.mpCSettings != nullptr)
            SetSettingValue(filter.mpCSettings, header, value, ivalue);
        if (filter.mpCPanel != nullptr) filter.mpCPanel->UpdateValues(-3);
        return;
    }
}

void FilterCtrl_cls::AddNamedSettings(const wxString& name, ConfItemList_cls* pSettings,
                                      MultiInputPanel_cls* pPanel) {
    mVFilter.push_back({name, pSettings, pPanel});
}

// ---------------------------------------------------------------- filters

FilterCtrl_cls::~FilterCtrl_cls() {
    ClearFilters();
    if (mspCMainLink == mpCMain) mspCMainLink = nullptr;
}

int FilterCtrl_cls::GetListIndexFromType(int type) {
    static const int kList[FILTER_TYPE_COUNT] = {0, 2, 1, 1, 1, 2, 0, 2, 1, 2};
    if (type < 0 || type >= FILTER_TYPE_COUNT) return -1;
    return kList[type];
}

FilterCtrl_cls* FilterCtrl_cls::GetPCFilterCtrlFromType(int type) {
    const int list = GetListIndexFromType(type);
    if (list < 0 || mspCMainLink == nullptr) return nullptr;
    return mspCMainLink->mpCFilterCtrl[list];
}

wxString FilterCtrl_cls::GetStrTypeName(int type) {
    static const char* const kName[FILTER_TYPE_COUNT] = {
        "Boolean", "DataBox", "Object", "Grid", "Text", "Fog", "Filtering", "CopyBox", "Stick", "BG"};
    if (type < 0 || type >= FILTER_TYPE_COUNT) return wxString();
    return kName[type];
}

FilterBase_cls* FilterCtrl_cls::GetPCFilterFromName(const wxString& name) const {
    for (FilterBase_cls* f : mVpCFilter)
        if (f->mStrName == name) return f;
    return nullptr;
}

FilterBase_cls* FilterCtrl_cls::MakeFilter(int type, int position, FilterData_cls* data) {
    (void)data;
    const wxString base = GetStrTypeName(type);
    if (base.empty()) return nullptr;
    wxString name;
    for (int number = 0;; ++number) {
        name = base + CNumber_cls::Printf("%02d", number);
        if (GetPCFilterFromName(name) == nullptr) break;
    }
    FilterBase_cls* filter = new FilterBase_cls(name, type);
    position = std::max(0, std::min(position, GetFilterCount()));
    mVpCFilter.insert(mVpCFilter.begin() + position, filter);
    return filter;
}

void FilterCtrl_cls::RemoveFilter(int position) {
    if (position < 0 || position >= GetFilterCount()) return;
    delete mVpCFilter[static_cast<size_t>(position)];
    mVpCFilter.erase(mVpCFilter.begin() + position);
}

void FilterCtrl_cls::UpdateInterpolatedValue(double time) {
    ++mNumUpdateInterpolatedValue;
    mLastInterpolatedTime = time;
}

void FilterCtrl_cls::UpdateValuesOnPanel() { ++mNumUpdateValuesOnPanel; }

void FilterCtrl_cls::HideAndShowOnPanel() { ++mNumHideAndShowOnPanel; }

void FilterCtrl_cls::AddFilter(FilterBase_cls* filter) {
    if (filter != nullptr) mVpCFilter.push_back(filter);
}

FilterBase_cls* FilterCtrl_cls::GetIterN(int n) const {
    if (n < 0 || n >= GetFilterCount()) return nullptr;
    return mVpCFilter[static_cast<size_t>(n)];
}

bool FilterCtrl_cls::SelectFilter(FilterBase_cls* filter) {
    bool changed = false;
    for (FilterBase_cls* f : mVpCFilter) {
        const bool select = f == filter;
        if (f->mbSelected != select) changed = true;
        f->mbSelected = select;
    }
    return changed;
}

void FilterCtrl_cls::MoveSelectedFilter(int step) {
    for (int i = 0; i < GetFilterCount(); ++i) {
        if (!mVpCFilter[static_cast<size_t>(i)]->mbSelected) continue;
        const int target = i + step;
        if (target >= 0 && target < GetFilterCount())
            std::swap(mVpCFilter[static_cast<size_t>(i)], mVpCFilter[static_cast<size_t>(target)]);
        return;
    }
}

void FilterCtrl_cls::DeleteSelectedFilter() {
    for (auto it = mVpCFilter.begin(); it != mVpCFilter.end(); ++it) {
        if (!(*it)->mbSelected) continue;
        delete *it;
        mVpCFilter.erase(it);
        return;
    }
}

void FilterCtrl_cls::ClearFilters() {
    for (FilterBase_cls* f : mVpCFilter) delete f;
    mVpCFilter.clear();
}

Parameters_cls* FilterCtrl_cls::GetPCParamFromID(const wxString& id) {
    for (FilterBase_cls* f : mVpCFilter) {
        SceneObj_cls* data = f->GetPCData();
        if (data == nullptr || data->mpCRoot == nullptr) continue;
        if (Parameters_cls* p = data->mpCRoot->GetPCParamFromID(id)) return p;
    }
    return nullptr;
}

bool FilterCtrl_cls::ReadStrLine(std::wistream& stream, const wxString& line) {
    const wxString begin = "---FilterCtrl" + CNumber_cls::Printf("%d", mListIndex) + "Begin";
    if (line != begin) return false;
    const wxString end = "---FilterCtrl" + CNumber_cls::Printf("%d", mListIndex) + "End";
    wxString next;
    while (ConfReadLine(stream, next) && next != end) {
    }
    return true;
}

wxString FilterCtrl_cls::Serialize() const {
    const wxString number = CNumber_cls::Printf("%d", mListIndex);
    return "---FilterCtrl" + number + "Begin\n---FilterCtrl" + number + "End\n";
}
