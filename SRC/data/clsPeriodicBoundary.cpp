// clsPeriodicBoundary.cpp -- the periodic box of the particle data.
#include "data/clsPeriodicBoundary.h"

#include "data/clsPeriodicBoundaryGUI.h"
#include "gui/clsMultiInputPanel.h"

PeriodicBoundary_cls::PeriodicBoundary_cls(wxWindow* parent, wxString artId)
    : mpCParent(parent), mStrArtId(artId) {
    // Registers the items before any dialog is built; with a null parent no dialog is made here
    // and the box works as plain data.
    SetToDefault();
    if (parent != nullptr) InitGUI(parent);
}

void PeriodicBoundary_cls::SetToDefault() {
    // Emptied first, so that a repeated reset does not list the items twice.
    mConfList.Clear();
    mConfList.Add(&mPeriodicType, "PeriodicType=", "0");
    mConfList.Add(&mPeriodicSize, "PeriodicSize=", "1 1 1");
    mConfList.Add(&mPeriodicEffect, "PeriodicEffect=", "0");
    mConfList.Add(&mBaseVector[0], "PeriodicBaseVector0=", "10 0 0");
    mConfList.Add(&mBaseVector[1], "PeriodicBaseVector1=", "0 10 0");
    mConfList.Add(&mBaseVector[2], "PeriodicBaseVector2=", "0 0 10");
}

// Scales by component, not by vector: size (2, 1, 1) turns base vector (10, 5, 0) into (20, 5, 0).
// An index outside the base vectors yields zeros; out must hold three floats.
void PeriodicBoundary_cls::GetBoundaryVector(float* out, int i) const {
    for (int k = 0; k < 3; ++k)
        out[k] = i >= 0 && i < VECTOR_COUNT ? mPeriodicSize.mValue[k] * mBaseVector[i].mValue[k] : 0.0f;
}

DialogControl_cls* PeriodicBoundary_cls::InitGUI(wxWindow* parent) {
    mpCDialog = new PeriodicBoundaryGUI_cls(this, parent);
    return SetPDialog(mpCDialog);
}

void PeriodicBoundary_cls::UpdateItems(bool flag) {
    (void)flag;
    // Does nothing until InitGUI has made the dialog and its panel exists.
    if (mpCDialog && mpCDialog->mpCMInputPanel) mpCDialog->mpCMInputPanel->UpdateValues(-3);
}

void PeriodicBoundary_cls::OpenWindow(wxWindow* parent) {
    DialogControl_cls::OpenWindow(parent);
    UpdateItems(true);
}

bool PeriodicBoundary_cls::ReadStrLine(wxString line) {
    const bool taken = mConfList.ReadStrLineAll(line);
    // Values above the last accepted one fall back to 0, so a type of 3 becomes 0; the result
    // still reports the line as taken.
    if (mPeriodicType.mValue > 2) mPeriodicType.mValue = 0;
    if (mPeriodicEffect.mValue > 1) mPeriodicEffect.mValue = 0;
    return taken;
}

wxString PeriodicBoundary_cls::Serialize() const { return mConfList.SerializeAll(); }
