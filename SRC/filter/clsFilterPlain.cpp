// clsFilterPlain.cpp -- the filter of a type not built yet.
#include "filter/clsFilterPlain.h"

#include <wx/intl.h>

#include "CONFITEM/clsCNumber.h"
#include "filter/clsFilterPanelPain.h"
#include "gui/clsMultiInputPanel.h"

// Builds a filter that has settings and a panel but no drawing of its own, with everything
// specific to the type looked up by its code. The same placement table steers both the data's
// groups and the panel's rows, so the panel asks for placement rows only where the data has such
// groups. Both lookups check the range first, and an unknown code yields no placement and an empty
// word.
bool FilterPlainData_cls::HasPlacement(int code) {
    static const bool kPlacement[FILTER_TYPE_COUNT] = {true,  true,  true,  true,  true,
                                                       false, false, false, false, true};
    return code >= 0 && code < FILTER_TYPE_COUNT && kPlacement[code];
}

wxString FilterPlainData_cls::GetTypeWord(int code) {
    static const char* const kWord[FILTER_TYPE_COUNT] = {
        "Boolean", "DataBox", "Object", "Grid", "Text", "Fog", "Filtering", "CopyBox", "Stick", "BG"};
    if (code < 0 || code >= FILTER_TYPE_COUNT) return wxString();
    return kWord[code];
}

FilterPlainData_cls::FilterPlainData_cls(int code) : FilterData_cls(HasPlacement(code), true) {
    // Only the type word is translated; the number pattern is appended afterwards and stays
    // unexpanded in the stored name.
    mCFilterName.mStrItem = wxGetTranslation(GetTypeWord(code)) + "%02d";
}

FilterPlainGUI_cls::FilterPlainGUI_cls(FilterPlain_cls* owner, FilterPanelPain_cls* pane)
    : FilterGUI_cls(owner), mpCFilterPlain(owner) {
    FilterData_cls* data = owner->GetPCData();
    MultiInputPanel_cls* panel = InitializeMInputCommon(pane, data->GetName());
    panel->mUpdateBit = 0x1006;
    panel->mLabelWidth = 80;
    panel->mCtrlWidth = -1;
    panel->mUndoMode = UndoModeFilter;
    std::vector<int> groupRows;
    if (FilterPlainData_cls::HasPlacement(owner->GetType()))
        groupRows = SetMNumBasic(panel, data, {});
    panel->FinishSetting(nullptr);
    SetHookBasic(panel);
    // The colouring starts one row past each index that SetMNumBasic returned; without placement
    // the list is empty and nothing is coloured.
    for (int row : groupRows) panel->SetColorForXYZ(static_cast<unsigned>(row) + 1);
}

FilterPlain_cls::FilterPlain_cls(int code, FilterCtrl_cls* list, FilterPanelPain_cls* pane)
    : FilterBase_cls(list) {
    mCFilterType.SetItem("FilterType=", CNumber_cls::Printf("%d", code));
    // The data must exist before the panel, whose constructor reads the name and items through the
    // owner.
    mpCFilterData = new FilterPlainData_cls(code);
    if (pane != nullptr) mpCFilterGUI = new FilterPlainGUI_cls(this, pane);
}
