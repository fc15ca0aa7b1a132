/*
 * Shows the values of one chosen particle in a form whose rows are bound to the page's own
 * members. Each UpdateInfo overload takes the particle index from the settings, copies that
 * particle's values out of the source arrays and then has the form reread the members. SetPanel
 * may come later than the first update: until then the values are only stored, as there is no form
 * to refresh.
 */
#include "render/clsInformationGUI.h"

#include <wx/intl.h>

#include "data/clsParticleDataBlock.h"
#include "data/clsSnapData.h"
#include "gui/clsInputItem.h"
#include "gui/clsMultiInputPanel.h"
#include "render/clsInformation.h"

InformationGUI_cls::InformationGUI_cls(Information_cls* settings, wxWindow* parent)
    : mpCSettings(settings), mpParent(parent) {}

void InformationGUI_cls::SetPanel(wxBoxSizer* sizer) {
    if (mpCMInputPanel != nullptr) return;
    MultiInputPanel_cls* panel = MultiInputPanel_cls::Initialize(&mpCMInputPanel, mpParent);
    panel->mLabelWidth = 80;
    panel->mCtrlWidth = 95;
    panel->mUpdateBit = 0x2002;
    panel->mUndoMode = UndoModeValue;
    // The row counts of the boxes are passed by address: a box of two takes the index and mode
    // rows, a box of three the x, y and z fields.
    int two = 2;
    int three = 3;
    panel->CombinePointer(TypeBoxSizer, &two, _("Index"), true);
    panel->CombinePointer(TypeIntSpin, &mpCSettings->mCInformationIndex.mValue, wxEmptyString, true);
    panel->SetRange(-1, 0, 500000000, 1);
    const wxString types[2] = {_("Interp."), _("Raw Data")};
    panel->CombinePointerList(TypeList, &mpCSettings->mCInformationType.mValue, 2, types,
                              wxEmptyString, true);

    panel->mLabelWidth = 20;
    panel->mCtrlWidth = 80;
    panel->CombinePointer(TypeBoxSizer, &three, "x", true);
    // The item count taken just before the loop is the index of the first position field;
    // SetColorForXYZ needs it below, as firstVelocity is needed for the velocity fields.
    const int firstPosition = panel->GetItemCount();
    for (float& v : mPosition) panel->CombinePointer(TypeFloat, &v, wxEmptyString, true);
    panel->CombinePointer(TypeBoxSizer, &three, "v", true);
    const int firstVelocity = panel->GetItemCount();
    for (float& v : mVelocity) panel->CombinePointer(TypeFloat, &v, wxEmptyString, true);

    panel->mLabelWidth = 80;
    panel->mCtrlWidth = 90;
    panel->CombinePointer(TypeBoxSizer, &two, "type/ID", true);
    panel->CombinePointer(TypeInt, &mParticleType, wxEmptyString, true);
    panel->CombinePointer(TypeInt, &mParticleID, wxEmptyString, true);
    panel->CombinePointer(TypeBoxSizer, &two, "rad./value", true);
    panel->CombinePointer(TypeFloat, &mRadius, wxEmptyString, true);
    panel->CombinePointer(TypeFloat, &mValue1, wxEmptyString, true);
    panel->FinishSetting(sizer);
    panel->SetColorForXYZ(static_cast<unsigned>(firstPosition));
    panel->SetColorForXYZ(static_cast<unsigned>(firstVelocity));
}

void InformationGUI_cls::ClearValues() {
    for (int k = 0; k < 3; ++k) mPosition[k] = mVelocity[k] = 0.0f;
    mParticleType = 0;
    mParticleID = 0;
    mRadius = 0.0f;
    mValue1 = 0.0f;
}

void InformationGUI_cls::RefreshForm() {
    // Updates can arrive before SetPanel has made the form.
    if (mpCMInputPanel != nullptr) mpCMInputPanel->UpdateValues(-3);
}

void InformationGUI_cls::UpdateInfo(SnapData_cls* snapshot) {
    // Without settings the page falls back to particle 0.
    const int i = mpCSettings != nullptr ? mpCSettings->mCInformationIndex.mValue : 0;
    // The spin control allows indices up to 500000000 whatever the particle count, so the index is
    // checked here before it reaches the arrays.
    if (snapshot != nullptr && i >= 0 && i < snapshot->mPNum) {
        // Coordinates are packed in threes: particle 5 occupies elements 15, 16 and 17.
        for (int k = 0; k < 3; ++k) mPosition[k] = snapshot->mpXYZ[3 * i + k];
        mRadius = snapshot->mpRadius[i];
        mValue1 = snapshot->mpValue1[i];
        mParticleType = snapshot->mpType[i];
    } else {
        // A full clear also zeroes velocity and ID, which the branch above leaves alone.
        ClearValues();
    }
    RefreshForm();
}

void InformationGUI_cls::UpdateInfo(PDataBlock_cls* block) {
    const int i = mpCSettings != nullptr ? mpCSettings->mCInformationIndex.mValue : 0;
    if (block != nullptr && i >= 0 && i < block->GetParticleNumber()) {
        for (int k = 0; k < 3; ++k) {
            mPosition[k] = block->mpXYZ[3 * i + k];
            // The velocity and ID arrays are optional in a block; a missing one shows as 0 instead
            // of keeping the value of an earlier particle.
            mVelocity[k] = block->mpV != nullptr ? block->mpV[3 * i + k] : 0.0f;
        }
        mRadius = block->mpRadius[i];
        mValue1 = block->mpValue1[i];
        mParticleType = block->mpType[i];
        mParticleID = block->mpID != nullptr ? block->mpID[i] : 0;
    } else {
        ClearValues();
    }
    RefreshForm();
}
