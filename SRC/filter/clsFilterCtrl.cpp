// clsFilterCtrl.cpp -- one filter list: addressing filter settings by name.
#include "filter/clsFilterCtrl.h"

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

FilterCtrl_cls::FilterCtrl_cls(Main_cls* pCMain, int listIndex)
    : mpCMain(pCMain), mListIndex(listIndex) {}

FilterCtrl_cls::~FilterCtrl_cls() = default;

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
