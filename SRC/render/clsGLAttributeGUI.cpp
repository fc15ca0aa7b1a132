/*
 * Builds and maintains the settings form for one particle type's drawing attributes. SetPanel
 * binds the rows to the attribute's variables, keeps the numbers of the rows that come and go,
 * registers the hooks and ends with HideAndShow. HideAndShow compares three selections with those
 * it last arranged and touches the rows only on a difference. FuncHookClick reloads the rows,
 * raises a global flag for a new snapshot and sends the repaint event. SetPanel has to come first,
 * since the other two return at once while the panel pointer is null.
 */
#include "render/clsGLAttributeGUI.h"

#include <wx/intl.h>
#include <wx/panel.h>

#include "app/clsCommandIds.h"
#include "app/clsTopHalfPanel.h"
#include "data/clsSnapData.h"
#include "gui/clsHookCtrl.h"
#include "gui/clsInputItem.h"
#include "gui/clsMultiInputPanel.h"
#include "render/clsColorCurveGUI.h"
#include "render/clsGLAttribute.h"

GLAttributeGUI_cls::GLAttributeGUI_cls(GLAttribute_cls* attribute, wxWindow* parent)
    : mpCAttrib(attribute), mpParent(parent) {}

void GLAttributeGUI_cls::SetPanel() {
    // The panel pointer doubles as the "already built" flag, so a second call adds no duplicate
    // rows or hooks.
    if (mpCMInputPanel != nullptr) return;
    GLAttribute_cls* a = mpCAttrib;
    MultiInputPanel_cls* panel = MultiInputPanel_cls::Initialize(&mpCMInputPanel, mpParent);
    panel->mLabelWidth = 80;
    panel->mCtrlWidth = -1;
    panel->mUpdateBit = 3;
    panel->mUndoMode = UndoModeValue;

    int two = 2;
    int one = 1;
    int three = 3;
    // The integer handed to a box row matches the number of controls added right after it: two
    // lists here, one swatch under Color, three under Material. A control added to a group needs
    // its number changed too.
    panel->CombinePointer(TypeBoxSizer, &two, _("Type/Quality"), true);
    const wxString drawTypes[5] = {_("Point"), _("Billboard"), _("Sphere"), _("Both"), _("Hide")};
    // HideAndShow tests the stored positions in this list (Point 0, Billboard 1, Sphere 2), so
    // reordering the names would show the wrong rows.
    panel->CombinePointerList(TypeList, &a->mCDrawType.mValue, 5, drawTypes, wxEmptyString, true);
    const wxString qualities[3] = {_("Low"), _("Middle"), _("High")};
    panel->CombinePointerList(TypeList, &a->mCDrawQuality.mValue, 3, qualities, wxEmptyString, true);

    panel->CombinePointer(TypeBoxSizer, &two, _("Modes"), true);
    const wxString blends[2] = {_("AlphaBlend"), _("Additive")};
    panel->CombinePointerList(TypeList, &a->mCBlendType.mValue, 2, blends, wxEmptyString, true);
    const wxString shaders[4] = {_("original"), _("Gouroud"), _("Phong"), _("Toon")};
    panel->CombinePointerList(TypeList, &a->mCShaderType.mValue, 4, shaders, wxEmptyString, true);

    const wxString radii[2] = {_("Use Data"), _("Constant (unity)")};
    mRowRadiusType =
        panel->CombinePointerList(TypeList, &a->mCRadiusType.mValue, 2, radii, _("Radius"), true);
    // This row and the next carry the same label but edit different variables; HideAndShow shows
    // at most one of them.
    mRowRadiusFactor =
        panel->CombinePointer(TypeFloat, &a->mCRadiusFactor.mValue, _("Radius Factor"), true);
    mRowRadiusFactorForConst = panel->CombinePointer(TypeFloat, &a->mCRadiusFactorForConst.mValue,
                                                     _("Radius Factor"), true);
    mRowPointSize =
        panel->SetInputAndSlider(TypeIntSpin, &a->mCPointSize.mValue, _("Point Size"), 90, 90);
    panel->SetRange(-5, 1, 50, 1);

    panel->mCtrlWidth = -1;
    const wxString alphas[2] = {_("Constant (unity)"), _("Depend on R (power -2)")};
    panel->CombinePointerList(TypeList, &a->mCAlphaType.mValue, 2, alphas, _("Alpha"), true);
    mRowAlphaFactor =
        panel->SetInputAndSlider(TypeFloat, &a->mCAlphaFactro.mValue, _("Alpha Factor"), 90, 90);
    panel->SetRange(-1, 0, 100, 100);
    mRowBaseMax = panel->CombinePointer(TypeBoxSizer, &two, _("Base/Max"), true);
    panel->CombinePointer(TypeFloat, &a->mCAlphaDependBase.mValue, wxEmptyString, true);
    panel->CombinePointer(TypeFloat, &a->mCAlphaMax.mValue, wxEmptyString, true);

    panel->mCtrlWidth = -1;
    ColorCurve_cls* const curves[4] = {a->mpCClrCurve, a->mpCMaterial[0], a->mpCMaterial[1],
                                       a->mpCMaterial[2]};
    // Swatch 0 edits the colour curve and 1 to 3 the materials, the order in which the rows below
    // use them.
    for (int i = 0; i < 4; ++i) mApCSwatch[i] = new ColorCurveBtn_cls(panel, curves[i], true, true, false);
    mRowColor = panel->CombinePointer(TypeBoxSizer, &one, _("Color"), true);
    panel->CombinePointer(TypeWXPanel, mApCSwatch[0], _("Color"), true);
    mRowMaterial = panel->CombinePointer(TypeBoxSizer, &three, _("Material"), true);
    panel->CombinePointer(TypeWXPanel, mApCSwatch[1], "Ambient", true);
    panel->CombinePointer(TypeWXPanel, mApCSwatch[2], "Diffuse", true);
    panel->CombinePointer(TypeWXPanel, mApCSwatch[3], "Specular", true);
    auto* spacer = new wxPanel(panel, wxID_ANY, wxDefaultPosition, wxSize(-1, 4));
    panel->CombinePointer(TypeWXPanel, spacer, wxEmptyString, true);

    panel->FinishSetting(nullptr);
    // The object itself is registered as the hook's argument, and FuncHookClick casts it back from
    // the page pointer.
    panel->SetFuncHook(&FuncHookClick, HookClick, -1, false, this, nullptr);
    panel->SetFuncHook(&TopHalfPanel_cls::FuncHookAttribHideAndShow, HookComboBox, -1);
    HideAndShow();
}

void GLAttributeGUI_cls::HideAndShow() {
    MultiInputPanel_cls* panel = mpCMInputPanel;
    if (panel == nullptr) return;
    const int drawType = static_cast<int>(mpCAttrib->mCDrawType.mValue);
    const int alphaType = static_cast<int>(mpCAttrib->mCAlphaType.mValue);
    const int radiusType = static_cast<int>(mpCAttrib->mCRadiusType.mValue);
    // The remembered values start at -1, so the first call gets past this test for any ordinary
    // selection.
    if (drawType == mLastDrawType && alphaType == mLastAlphaType && radiusType == mLastRadiusType)
        return;
    panel->Freeze();
    const bool points = drawType == 0;
    panel->ShowItem(mRowPointSize, points);
    // Sphere (2) with radius type 1 shows the constant factor; with type 0 it shows the other one.
    // Points show neither.
    panel->ShowItem(mRowRadiusFactorForConst, !points && radiusType == 1);
    panel->ShowItem(mRowRadiusFactor, !points && radiusType != 1);
    // The radius source stays visible for points and is only greyed out.
    panel->EnableItem(mRowRadiusType, !points);
    const bool flat = drawType < 2;
    panel->ShowItem(mRowColor, flat);
    panel->ShowItem(mRowMaterial, !flat);
    panel->ShowItem(mRowAlphaFactor, alphaType != 1);
    panel->ShowItem(mRowBaseMax, alphaType == 1);
    panel->Layout();
    panel->Thaw();
    mLastDrawType = drawType;
    mLastAlphaType = alphaType;
    mLastRadiusType = radiusType;
}

void GLAttributeGUI_cls::FuncHookClick(void* page, void* event) {
    (void)event;
    auto* self = static_cast<GLAttributeGUI_cls*>(page);
    if (self == nullptr || self->mpCMInputPanel == nullptr) return;
    self->mpCMInputPanel->UpdateValues(-3);
    // Raised before the event is sent, so that the flag is already set when the refresh is
    // handled.
    GbSnapDataRefresh = true;
    WidgetCommon_cls::SendMenuEventToTop(self->mpCMInputPanel, ID_REFRESH_GL);
}
