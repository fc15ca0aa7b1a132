// clsFilterFiltering.cpp -- the index-list filter.
#include "filter/clsFilterFiltering.h"

#include <algorithm>

#include <wx/intl.h>

#include "CONFITEM/clsCNumber.h"
#include "data/clsParticleDataBlock.h"
#include "data/clsSnapData.h"
#include "filter/clsFilterPanelPain.h"
#include "filter/clsThreadBooleanCheck.h"
#include "gui/clsMultiInputPanel.h"
#include "gui/clsTextCtrlEX.h"
#include "render/clsGLDrawData.h"

namespace {

// Reads a number (see the header) into value; false when the text is not one.
bool ReadNumber(wxString text, int* value) {
    text.Trim(true).Trim(false);
    // Empty text succeeds with 0, which gives open ranges their meaning: "-3" starts at 0, while
    // "5-" ends at 0 and so lists nothing.
    if (text.empty()) {
        *value = 0;
        return true;
    }
    const wxString::const_iterator end = text.end();
    wxString::const_iterator c = text.begin();
    if (*c == '+' || *c == '-') ++c;
    if (c == end) return false;  // a sign alone
    // Every character after the sign must be a digit, so "5x" is refused as a whole instead of
    // being read as 5.
    for (; c != end; ++c)
        if (*c < '0' || *c > '9') return false;
    *value = CNumber_cls::ParseInt32(text);
    return true;
}

}  // namespace

// ---------------------------------------------------------------- FilterFilteringData_cls

FilterFilteringData_cls::FilterFilteringData_cls() : FilterData_cls(false, true) {
    mCFilterName.mStrItem = wxGetTranslation("Filtering") + "%02d";
    mCFilterConfList.Add(&mCFilteringType, "FilteringType=", "0");
    mCFilterConfList.Add(&mCIndexType, "IndexType=", "0");
    // With the other two defaults, a new filter shows only the particle with index 0 until the
    // list is edited.
    mCFilterConfList.Add(&mCFilteringString, "FilteringString=", "0");
}

// ---------------------------------------------------------------- FilterFilteringGUI_cls

FilterFilteringGUI_cls::FilterFilteringGUI_cls(FilterFiltering_cls* owner, FilterPanelPain_cls* pane)
    : FilterGUI_cls(owner), mpCFilterFiltering(owner) {
    SetMNumPanel(pane != nullptr ? pane->mpCBoxSizer : nullptr, pane, 0);
}

void FilterFilteringGUI_cls::SetMNumPanel(wxBoxSizer* sizer, wxWindow* parent, int unused) {
    (void)sizer;  // the list puts the panel into the pane's sizer
    (void)unused;
    FilterFilteringData_cls* data = mpCFilterFiltering->GetPCFilteringData();
    MultiInputPanel_cls* panel = InitializeMInputCommon(parent, data->GetName());
    panel->mUpdateBit = 0x1006;
    panel->mLabelWidth = 80;
    panel->mCtrlWidth = -1;
    panel->mUndoMode = UndoModeFilter;
    // The array position is the stored type, which GetStage passes on as the stage's operator, so
    // entries cannot be reordered without changing what saved values mean.
    const wxString modes[3] = {_("Show following particles"), _("Hide following particles"),
                               _("Force showing")};
    panel->CombinePointerList(TypeList, &data->mCFilteringType.mValue, 3, modes, _("Type"), true);
    const wxString kinds[2] = {_("Particle index"), _("Particle ID")};
    panel->CombinePointerList(TypeList, &data->mCIndexType.mValue, 2, kinds, _("Classify by"), true);
    panel->mUndoMode = UndoModeDirect;
    const int textRow =
        panel->CombinePointer(TypeString, &data->mCFilteringString.mStrItem, _("Particles"), true);
    panel->FinishSetting(nullptr);
    if (auto* text = dynamic_cast<TextCtrlEX_cls*>(panel->GetPCwxWindow(textRow)))
        text->EnableHookSpace(false);
    SetHookBasic(panel);
    // The list is written directly, without a command that would refresh
    // the views: a committed edit (Enter or Tab) has them drawn again.
    panel->SetFuncHook(&FilterGUI_cls::FuncHookCheckBox, HookAssign, textRow, false, nullptr, nullptr);
}

// ---------------------------------------------------------------- FilterFiltering_cls

FilterFiltering_cls::FilterFiltering_cls(FilterCtrl_cls* list, FilterPanelPain_cls* pane)
    : FilterBase_cls(list) {
    mCFilterType.SetItem("FilterType=", CNumber_cls::Printf("%d", FILTER_FILTERING));
    // Created before the panel, which binds its controls directly to this object's fields.
    mpCFilterData = new FilterFilteringData_cls();
    if (pane != nullptr) mpCFilterGUI = new FilterFilteringGUI_cls(this, pane);
}

wxString FilterFiltering_cls::GetStringBlock(wxString* rest) {
    // "1,5-9" yields "1" and leaves "5-9". Each call removes at least the comma or empties rest,
    // so the loop in MakeFilterList ends. Two commas in a row give an empty block, which lists 0.
    const int comma = rest->Find(',');
    if (comma == wxNOT_FOUND) {
        wxString block = *rest;
        rest->clear();
        return block;
    }
    const wxString block = rest->Left(static_cast<size_t>(comma));
    *rest = rest->Mid(static_cast<size_t>(comma) + 1);
    return block;
}

int FilterFiltering_cls::GetIni(const wxString& block) {
    int value = 0;
    // BeforeFirst returns the whole text when there is no dash, so a single number takes the same
    // path as a range.
    return ReadNumber(block.BeforeFirst('-'), &value) ? value : 0;
}

int FilterFiltering_cls::GetFin(const wxString& block) {
    const int dash = block.Find('-');
    int value = 0;
    // Only the first dash splits the block, so a later one belongs to the number: "1--5" reads as
    // 1 to -5, which lists nothing. "5-x" gives -1 and becomes the single number 5.
    if (dash == wxNOT_FOUND || !ReadNumber(block.Mid(static_cast<size_t>(dash) + 1), &value)) return -1;
    return value;
}

void FilterFiltering_cls::MakeFilterList() {
    const wxString& text = GetPCFilteringData()->mCFilteringString.mStrItem;
    // GetStage calls this for each weighting, so the text is parsed again only after it changed.
    // The ranges depend on nothing but this text; a new input to the parsing would have to join
    // the comparison.
    if (text == mStrFilterList) return;
    mStrFilterList = text;
    mVListedRanges.clear();
    wxString rest = text;
    while (!rest.empty()) {
        const wxString block = GetStringBlock(&rest);
        const int first = GetIni(block);
        const int last = GetFin(block);
        if (last == -1)
            mVListedRanges.emplace_back(first, first);
        else if (first <= last)
            mVListedRanges.emplace_back(first, last);
    }
    // Merging compares each range with the last kept one only, which works because the ranges are
    // sorted by their first number.
    std::sort(mVListedRanges.begin(), mVListedRanges.end());
    // Overlapping and touching ranges become one.
    size_t kept = 0;
    // The merge works in place: kept never passes the range being read, so no unread range is
    // overwritten. "5-9,1,2-3,7-12" sorts to 1-1, 2-3, 5-9, 7-12 and ends as 1-3, 5-12.
    for (const std::pair<int, int>& r : mVListedRanges) {
        // The sum is done in 64 bits because a clamped last number can be the largest int, where
        // adding 1 would overflow. The max in the next line keeps the wider end when one range
        // lies inside another, as in "1-9,3-4".
        if (kept > 0 && static_cast<long long>(r.first) <= mVListedRanges[kept - 1].second + 1LL)
            mVListedRanges[kept - 1].second = std::max(mVListedRanges[kept - 1].second, r.second);
        else
            mVListedRanges[kept++] = r;
    }
    mVListedRanges.resize(kept);
}

const int* FilterFiltering_cls::FindParticleIDs(float (*positions)[3], int* count) {
    *count = 0;
    const SnapData_cls* snap = GLDrawData_cls::mspCSnapShot;
    // The IDs belong to the drawn snapshot, so they are used only when the caller's positions are
    // that snapshot's own array; the test compares addresses, not contents, and a copy of the
    // positions gets no IDs.
    if (snap == nullptr || positions == nullptr || snap->mpXYZ != &positions[0][0]) return nullptr;
    const PDataBlock_cls* block = snap->mpCBlock;
    // A block with fewer particles than the snapshot counts could not give an ID for each of them,
    // so it is refused. On these early returns count stays 0.
    if (block == nullptr || block->mpID == nullptr || block->GetParticleNumber() < snap->mPNum) return nullptr;
    *count = snap->mPNum;
    return block->mpID;
}

bool FilterFiltering_cls::GetStage(BooleanStage_str* stage, float (*positions)[3]) {
    FilterFilteringData_cls* data = GetPCFilteringData();
    // Modes above 2 are turned away before the list is parsed, and the stage is left untouched.
    if (!data->IsValid() || data->mCFilteringType.mValue > 2) return false;
    MakeFilterList();
    *stage = BooleanStage_str();
    stage->mKind = BooleanStage_str::STAGE_LIST;
    stage->mOperator = static_cast<int>(data->mCFilteringType.mValue);
    // The stage borrows the range storage: it stays valid only until MakeFilterList rebuilds the
    // list or the filter is destroyed, so it should be used at once and not kept.
    stage->mpRanges = mVListedRanges.data();
    stage->mRangeCount = static_cast<int>(mVListedRanges.size());
    if (data->mCIndexType.mValue == 1) stage->mpIDs = FindParticleIDs(positions, &stage->mIDCount);
    return true;
}

void FilterFiltering_cls::CheckFiltering(ArrayAndIndex_cls* items, float (*positions)[3], int n,
                                         float* weights) {
    // The job takes a list of stages, so this filter alone becomes a list of one. The vector is
    // local, and the job is run before it goes out of scope. GetStage comes last in the test, so
    // it is not reached with null or empty input.
    std::vector<BooleanStage_str> stages(1);
    if (items == nullptr || weights == nullptr || n <= 0 || !GetStage(&stages[0], positions)) return;
    const BooleanCheckJob_str job{items, positions, weights, &stages, 0, n};
    job.Run();
}
