// clsFilterCopy.cpp -- the copy filter.
#include "filter/clsFilterCopy.h"

#include <GL/gl.h>

#include <algorithm>

#include <wx/intl.h>

#include "CONFITEM/clsCNumber.h"
#include "app/clsCommandIds.h"
#include "data/clsPeriodicBoundary.h"
#include "filter/clsFilterCtrl.h"
#include "filter/clsFilterPanelPain.h"
#include "gui/clsMultiInputDialog.h"
#include "gui/clsMultiInputPanel.h"

// ---------------------------------------------------------------- FilterCopyData_cls

FilterCopyData_cls::FilterCopyData_cls() : FilterData_cls(false, true) {
    mCFilterName.mStrItem = wxGetTranslation("CopyBox") + "%02d";
    // The defaults 0 and 1 give one cell per axis, so a new filter makes a single copy at cell (0,
    // 0, 0).
    for (int k = 0; k < 3; ++k) {
        const wxString axis = CNumber_cls::Printf("%d", k);
        mCFilterConfList.Add(&mCCopyArrayMin[k], "CopyArrayMin" + axis + "=", "0");
        mCFilterConfList.Add(&mCCopyArrayMax[k], "CopyArrayMax" + axis + "=", "1");
    }
    for (int k = 0; k < 3; ++k)
        mCFilterConfList.Add(&mCShearArray[k], "ShearArray" + CNumber_cls::Printf("%d", k) + "=",
                             "0 0 0");
    mCFilterConfList.Add(&mCShearPhase, "ShearPhase=", "0");
}

// ---------------------------------------------------------------- FilterCopyGUI_cls

FilterCopyGUI_cls::FilterCopyGUI_cls(FilterCopy_cls* owner, FilterPanelPain_cls* pane)
    : FilterGUI_cls(owner), mpCFilterCopy(owner) {
    SetMNumPanel(pane != nullptr ? pane->mpCBoxSizer : nullptr, pane, 0);
}

void FilterCopyGUI_cls::SetMNumPanel(wxBoxSizer* sizer, wxWindow* parent, int unused) {
    (void)sizer;  // the list puts the panel into the pane's sizer
    (void)unused;
    FilterCopyData_cls* data = mpCFilterCopy->GetPCCopyData();
    MultiInputPanel_cls* panel = InitializeMInputCommon(parent, data->GetName());
    panel->mUpdateBit = 0x1006;
    panel->mLabelWidth = 80;
    panel->mCtrlWidth = 90;
    panel->mUndoMode = UndoModeFilter;
    for (int k = 0; k < 3; ++k) {
        int two = 2;
        panel->CombinePointer(TypeBoxSizer, &two, CNumber_cls::Printf("Array %d", k), true);
        panel->CombinePointer(TypeInt, &data->mCCopyArrayMin[k].mValue, "", true);
        panel->CombinePointer(TypeInt, &data->mCCopyArrayMax[k].mValue, "", true);
    }
    int two = 2;
    panel->CombinePointer(TypeBoxSizer, &two, "", true);
    // Applies from here on: the two buttons get this width, while the array fields above keep 90.
    panel->mCtrlWidth = -1;
    // The returned row index is kept because the hook below is attached to this one button by its
    // index.
    const int periodic = panel->CombinePointerButton(-1, _("Boundary Size"), TypeButton, true);
    panel->GetLastItem()->mAlign = 1;
    const int shear = panel->CombinePointerButton(-1, _("Shearing Box"), TypeButton, true);
    panel->GetLastItem()->mAlign = 1;
    panel->FinishSetting(nullptr);
    SetHookBasic(panel);
    // The hooks are static functions, so this object is passed as the owner and cast back inside
    // them.
    panel->SetFuncHook(&FuncHookPeriodic, HookButton, periodic, false, this, nullptr);
    panel->SetFuncHook(&FuncHookShear, HookButton, shear, false, this, nullptr);
}

void FilterCopyGUI_cls::FuncHookPeriodic(void* owner, void* argument) {
    (void)argument;
    // The panel is the window the menu command is sent from, so without a panel nothing is sent.
    auto* gui = static_cast<FilterCopyGUI_cls*>(owner);
    if (gui->mpCMInputPanel != nullptr)
        SendMenuEventToTop(gui->mpCMInputPanel, ID_OPEN_PERIODIC_BOUNDARY);
}

void FilterCopyGUI_cls::FuncHookShear(void* owner, void* argument) {
    (void)argument;
    static_cast<FilterCopyGUI_cls*>(owner)->mpCFilterCopy->OpenShearDialog();
}

// ---------------------------------------------------------------- FilterCopy_cls

FilterCopy_cls::FilterCopy_cls(FilterCtrl_cls* list, FilterPanelPain_cls* pane) : FilterBase_cls(list) {
    mCFilterType.SetItem("FilterType=", CNumber_cls::Printf("%d", FILTER_COPYBOX));
    mpCFilterData = new FilterCopyData_cls();
    if (pane != nullptr) mpCFilterGUI = new FilterCopyGUI_cls(this, pane);
}

// The maximum is exclusive: minimum -1 and maximum 2 give three cells, -1, 0 and 1. A maximum at
// or below the minimum gives 0. Widening before the subtraction keeps extreme int settings from
// overflowing.
void FilterCopy_cls::GetCellCounts(long long* n) const {
    const FilterCopyData_cls* data = static_cast<const FilterCopyData_cls*>(mpCFilterData);
    for (int k = 0; k < 3; ++k) {
        const long long cells = static_cast<long long>(data->mCCopyArrayMax[k].mValue) -
                                data->mCCopyArrayMin[k].mValue;
        n[k] = std::max(cells, 0LL);
    }
}

int FilterCopy_cls::GetCount() const {
    long long n[3];
    GetCellCounts(n);
    // An axis beyond the bound makes the product exceed it too (the others
    // hold at least one cell, or none at all): held there, the product of
    // three stays far inside the range of the type.
    long long count = 1;
    for (long long cells : n) count *= std::min<long long>(cells, kMaxCopyNumber + 1);
    // Copies past the bound are dropped from the end of the numbering, in which axis 0 runs
    // fastest and axis 2 slowest.
    return static_cast<int>(std::min<long long>(count, kMaxCopyNumber));
}

// A disabled filter still counts as one copy, so its content is handled once; GetVTranslate
// returns no offset for it, which leaves that copy in place.
int FilterCopy_cls::GetNumber() const { return mpCFilterData->IsValid() ? GetCount() : 1; }

// Needs 0 <= i < GetCount(): the callers check this or loop within it, and it also rules out a
// division by an empty axis. With counts 2, 3, 2 and i = 7, q is 3 and the cell is (1, 0, 1); back
// again, 1 + 2 * (0 + 3 * 1) = 7.
void FilterCopy_cls::GetCell(int i, long long* index) const {
    long long n[3];
    GetCellCounts(n);
    // i = ix + nx (iy + ny iz), without forming nx * ny.
    const long long q = i / n[0];
    index[0] = i % n[0];
    index[1] = q % n[1];
    index[2] = q / n[1];
}

// Does no checks of its own; i must already be in range. The result is the lattice shift of the
// cell plus the drift that the shear has built up by t.
std::vector<float> FilterCopy_cls::Offset(int i, double t) const {
    const FilterCopyData_cls* data = static_cast<const FilterCopyData_cls*>(mpCFilterData);
    long long index[3];
    GetCell(i, index);
    double cell[3];
    for (int k = 0; k < 3; ++k)
        cell[k] = static_cast<double>(index[k] + data->mCCopyArrayMin[k].mValue);
    // Zero vectors stand in when there is no boundary object, so all copies then get a zero
    // offset.
    float b[3][3] = {{0, 0, 0}, {0, 0, 0}, {0, 0, 0}};
    if (const PeriodicBoundary_cls* boundary = mpCFilterCtrl != nullptr ? mpCFilterCtrl->mpCPeriodicBoundary : nullptr)
        for (int k = 0; k < 3; ++k) boundary->GetBoundaryVector(b[k], k);
    // Whole cells times the boundary vectors: with vectors (10, 0, 0) and (0, 5, 0), cell (2, -1,
    // 0) gives L = (20, -5, 0).
    double L[3];
    for (int c = 0; c < 3; ++c)
        L[c] = cell[0] * b[0][c] + cell[1] * b[1][c] + cell[2] * b[2][c];
    // At t equal to the phase the copies sit on the plain lattice; earlier times give a negative
    // dt and shift them the other way.
    const double dt = t - data->mCShearPhase.mValue;
    std::vector<float> offset(3);
    for (int c = 0; c < 3; ++c) {
        // Row k of the shear is the velocity gained per unit of L[k]. With L = (0, 5, 0), row 1 =
        // (0.2, 0, 0) and dt = 3, the drift is (1, 0, 0) and the offset (3, 5, 0).
        const double drift = L[0] * data->mCShearArray[0].mValue[c] +
                             L[1] * data->mCShearArray[1].mValue[c] +
                             L[2] * data->mCShearArray[2].mValue[c];
        offset[c] = static_cast<float>(L[c] + dt * drift);
    }
    return offset;
}

// An empty vector means no shift, and callers test for it before indexing. The range check has to
// come before Offset, which relies on it.
std::vector<float> FilterCopy_cls::GetVTranslate(int i, double t) const {
    if (!mpCFilterData->IsValid() || i < 0 || i >= GetCount()) return {};
    return Offset(i, t);
}

int FilterCopy_cls::GetBitBoundary(int i) const {
    if (!mpCFilterData->IsValid() || i < 0 || i >= GetCount()) return 0;
    long long n[3], index[3];
    GetCellCounts(n);
    GetCell(i, index);
    // Bit k is set while a further cell follows along axis k. With counts 2, 1, 1 copy 0 gives 1
    // and copy 1 gives 0.
    int bits = 0;
    for (int k = 0; k < 3; ++k)
        if (index[k] != n[k] - 1) bits |= 1 << k;
    return bits;
}

wxString FilterCopy_cls::GetStrPovTranslate(int i, double t) const {
    const std::vector<float> offset = GetVTranslate(i, t);
    if (offset.empty()) return wxString();
    return PovOut3f("translate", offset.data(), 8);
}

void FilterCopy_cls::ZSortBegin(const double* eye, const double* viewDirection, double t) {
    (void)eye;
    // From here until ZSortEnd, GetLatticeIndex reads the order table instead of the plain
    // numbering.
    mbOrder = true;
    if (!mpCFilterData->IsValid()) {
        // One entry matches the single copy GetNumber reports for a disabled filter.
        mVCOrder.assign(1, ArrayAndIndex_cls());
        return;
    }
    mVCOrder.assign(static_cast<size_t>(GetCount()), ArrayAndIndex_cls());
    for (size_t i = 0; i < mVCOrder.size(); ++i) {
        const std::vector<float> o = Offset(static_cast<int>(i), t);
        mVCOrder[i].mIndex = static_cast<int>(i);
        // The key falls as a copy lies farther along the view direction: looking along (0, 0, -1),
        // offsets with z of 0 and -5 get keys 0 and -5. The eye position would add the same amount
        // to each key, so it is not needed.
        mVCOrder[i].mKey = static_cast<float>(
            -(o[0] * viewDirection[0] + o[1] * viewDirection[1] + o[2] * viewDirection[2]));
    }
    std::sort(mVCOrder.begin(), mVCOrder.end());
}

// Turns a drawing position into a copy number. The -1 for a position out of range is refused by
// GetVTranslate, so GLTranslate then does nothing.
int FilterCopy_cls::GetLatticeIndex(int k) const {
    if (k < 0) return -1;
    if (mbOrder) return k < static_cast<int>(mVCOrder.size()) ? mVCOrder[static_cast<size_t>(k)].mIndex : -1;
    return k < GetNumber() ? k : -1;
}

// Multiplies the current matrix without saving it, so the caller must restore the matrix between
// copies or the offsets add up.
void FilterCopy_cls::GLTranslate(int k, double t) {
    const std::vector<float> offset = GetVTranslate(GetLatticeIndex(k), t);
    if (!offset.empty()) glTranslatef(offset[0], offset[1], offset[2]);
}

void FilterCopy_cls::ZSortEnd() {
    mbOrder = false;
    // Swapping with a temporary releases the table's memory, which clear() would keep reserved.
    std::vector<ArrayAndIndex_cls>().swap(mVCOrder);
}

int FilterCopy_cls::OpenShearDialog() {
    FilterCopyData_cls* data = GetPCCopyData();
    // The form edits these local copies, so cancelling leaves the filter as it was. They must stay
    // in scope until ShowModal has returned.
    float shear[3][3];
    for (int k = 0; k < 3; ++k)
        for (int c = 0; c < 3; ++c) shear[k][c] = data->mCShearArray[k].mValue[c];
    float phase = data->mCShearPhase.mValue;

    wxWindow* parent = mpCFilterGUI != nullptr ? mpCFilterGUI->mpCMInputPanel : nullptr;
    // Declared first because the constructor is given the address of this very pointer.
    MultiInputDialog_cls* dialog = nullptr;
    dialog = new MultiInputDialog_cls(&dialog, parent, -1, _("Shearing Box"), wxDefaultPosition,
                                      wxDefaultSize, wxNullFont, wxNullBitmap,
                                      wxCAPTION | wxSYSTEM_MENU | wxCLOSE_BOX);
    MultiInputPanel_cls* form = dialog->mpCMInputPanel;
    form->mLabelWidth = 20;
    static const char* const kAxis[3] = {"X", "Y", "Z"};
    int groupRows[3];
    for (int k = 0; k < 3; ++k) {
        int three = 3;
        // Line k holds the velocity for a shift along axis k, with its x, y and z parts as the
        // three fields.
        groupRows[k] = form->CombinePointer(TypeBoxSizer, &three, kAxis[k], true);
        for (int c = 0; c < 3; ++c) form->CombinePointer(TypeFloat, &shear[k][c], "", true);
    }
    form->mLabelWidth = 80;
    form->mCtrlWidth = -1;
    form->CombinePointer(TypeFloat, &phase, _("Shear Offset"), true);
    dialog->MakeGeometry();
    dialog->UpdateValues(-3);
    for (int row : groupRows) form->SetColorForXYZ(static_cast<unsigned>(row) + 1);

    const int answer = dialog->ShowModal();
    if (answer == wxID_OK) {
        for (int k = 0; k < 3; ++k)
            for (int c = 0; c < 3; ++c) data->mCShearArray[k].mValue[c] = shear[k][c];
        data->mCShearPhase.mValue = phase;
    }
    // Top-level wxWidgets windows are destroyed this way rather than with delete; the answer was
    // saved beforehand.
    dialog->Destroy();
    return answer;
}
