// clsFilterCopy.h -- the copy filter (type 7, world list): periodic
// replicas of the data.
//
// The particles, the sticks and the object filters are drawn once per cell
// of a small lattice spanned by the three boundary vectors b0, b1, b2 of the
// periodic boundary that the filter list holds. The lattice runs from
// "CopyArrayMin<k>=" to one below "CopyArrayMax<k>=" along vector k, so an
// axis holds nk = max - min cells (none when max <= min) and the filter
// nx * ny * nz copies. Copy i (its lattice index) is the cell
//   ix = i mod nx, iy = (i / nx) mod ny, iz = i / (nx * ny)
// at the lattice offset L = (ix + min0) b0 + (iy + min1) b1 + (iz + min2) b2;
// for shearing boxes it drifts with the data time t:
//   offset = L + (t - "ShearPhase=") * (L.x S0 + L.y S1 + L.z S2)
// with the three "ShearArray<k>=" rows S0, S1, S2, each component rounded to
// single precision.
//
// The filter draws nothing itself. The views go over the copies in a back-
// to-front order for their camera:
//   copy->ZSortBegin(eye, viewDirection, t);
//   for (int k = 0; k < copy->GetNumber(); ++k) {
//       glPushMatrix();
//       copy->GLTranslate(k, t);                       // rank k of the order
//       DrawParticles();
//       DrawSticks(copy->GetBitBoundary(copy->GetLatticeIndex(k)));
//       glPopMatrix();
//   }
//   copy->ZSortEnd();
// and the POV-Ray scene writer goes over the lattice indices in order with
// GetStrPovTranslate and GetBitBoundary. A disabled filter is one copy
// without translation: count 1, empty offset, mask 0, empty text.
//
// The number of copies is held to kMaxCopyNumber (the first copies in
// lattice order), so that a mistyped range can neither overflow the count
// nor make a drawing pass run for hours.
//
// Times are data times (the time values stored in the snapshots). GUI
// thread only; GLTranslate needs a current GL context.
#pragma once

#include <vector>

#include <wx/string.h>

#include "CONFITEM/clsConfItem.h"
#include "filter/clsFilterBase.h"
#include "render/clsZSort.h"

class FilterCopy_cls;
class FilterPanelPain_cls;
class wxBoxSizer;
class wxWindow;

class FilterCopyData_cls : public FilterData_cls {
public:
    // Scene-object groups off the root (no placement); the ten settings
    // after the common items, per axis minimum and maximum interleaved
    // ("CopyArrayMin0=" "0", "CopyArrayMax0=" "1", ..., "ShearArray0=" to
    // "ShearArray2=" "0 0 0", "ShearPhase=" "0"); the name pattern
    // "CopyBox%02d".
    FilterCopyData_cls();

    ConfItemINT_cls mCCopyArrayMin[3];
    ConfItemINT_cls mCCopyArrayMax[3];
    ConfItemFLOATARRAY_cls mCShearArray[3];
    ConfItemFLOAT_cls mCShearPhase;
};

class FilterCopyGUI_cls : public FilterGUI_cls {
public:
    // Builds the panel at once on the pane.
    FilterCopyGUI_cls(FilterCopy_cls* owner, FilterPanelPain_cls* pane);

    // The common header, the three "Array" lines of minimum and maximum
    // (undoable) and the "Boundary Size" and "Shearing Box" buttons.
    void SetMNumPanel(wxBoxSizer* sizer, wxWindow* parent, int unused);

    // "Boundary Size": the periodic-boundary dialog (6049) of the main window.
    static void FuncHookPeriodic(void* owner, void* argument);
    // "Shearing Box": the shear dialog of the panel's filter.
    static void FuncHookShear(void* owner, void* argument);

    FilterCopy_cls* mpCFilterCopy;
};

class FilterCopy_cls : public FilterBase_cls {
public:
    static constexpr int kMaxCopyNumber = 100000;

    // "FilterType=" 7, new default data and, with a pane, the panel on it.
    FilterCopy_cls(FilterCtrl_cls* list, FilterPanelPain_cls* pane);

    FilterData_cls* GetPCData() override { return mpCFilterData; }
    FilterCopyData_cls* GetPCCopyData() { return static_cast<FilterCopyData_cls*>(mpCFilterData); }

    // The copy count: nx * ny * nz (at most kMaxCopyNumber) when enabled,
    // else 1.
    int GetNumber() const;
    // The offset (x, y, z) of the copy with lattice index i at the data time
    // t; empty when the filter is disabled or i is not a copy.
    std::vector<float> GetVTranslate(int i, double t) const;
    // The copy's face mask: bit k (value 1, 2, 4) set while the copy is not
    // the last one along boundary vector k, so its neighbour there is a copy
    // too; 0 when disabled or i is not a copy.
    int GetBitBoundary(int i) const;
    // "translate<x,y,z>" of the copy's offset, eight decimals; empty when
    // disabled or i is not a copy.
    wxString GetStrPovTranslate(int i, double t) const;

    // The depth order of the copies for one view: one entry per copy (one
    // when disabled), keyed by -(offset . viewDirection) and sorted by
    // ascending key, so the copy farthest along the view comes first. The
    // eye position is not used. Kept until ZSortEnd.
    void ZSortBegin(const double* eye, const double* viewDirection, double t);
    // Multiplies the GL matrix by the translation of the copy at rank k of
    // the order (offset at t); nothing when disabled or outside the order.
    void GLTranslate(int k, double t);
    // The lattice index of the copy at rank k of the order; without an order
    // (outside ZSortBegin and ZSortEnd) the ranks are the lattice indices.
    // -1 outside the copies.
    int GetLatticeIndex(int k) const;
    // Frees the order.
    void ZSortEnd();

    // The modal "Shearing Box" dialog on copies of the nine shear
    // components and "ShearPhase="; OK writes them into the settings (no
    // undo step, no refresh), anything else changes nothing. Returns the
    // dialog's answer.
    int OpenShearDialog();

private:
    // The cells per axis (0 for an empty or inverted range).
    void GetCellCounts(long long* n) const;
    // The cell indices ix, iy, iz of copy i (i below the count).
    void GetCell(int i, long long* index) const;
    int GetCount() const;  // nx * ny * nz held to kMaxCopyNumber
    // The offset of a copy known to exist.
    std::vector<float> Offset(int i, double t) const;

    std::vector<ArrayAndIndex_cls> mVCOrder;  // the depth order while mbOrder
    bool mbOrder = false;
};
