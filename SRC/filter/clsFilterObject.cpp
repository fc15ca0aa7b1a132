// clsFilterObject.cpp -- the object filter.
#include "filter/clsFilterObject.h"

#include <GL/gl.h>

#include <vector>

#include <wx/intl.h>

#include "CONFITEM/clsCNumber.h"
#include "anim/clsParamGroup.h"
#include "app/clsCommandSetValue.h"
#include "app/clsMain.h"
#include "app/clsUndoManager.h"
#include "filter/clsFilterCtrl.h"
#include "filter/clsFilterPanelPain.h"
#include "gui/clsInputItem.h"
#include "gui/clsMultiInputDialog.h"
#include "gui/clsMultiInputPanel.h"
#include "render/clsColorCurve.h"
#include "render/clsColorCurveGUI.h"
#include "render/clsGLAttribute.h"
#include "render/clsShaderCtrl.h"
#include "scene/clsPovObjectSticks.h"
#include "scene/clsPovRayCtrl.h"
#include "view/clsCube.h"
#include "view/clsSphere.h"

namespace {

// Used for the POV-Ray texture of every kind. The views have their own fixed shininess of 20 in
// GLDrawRealObject, so changing one does not change the other.
constexpr float kRoughness = 0.024336f;

}  // namespace

// ---------------------------------------------------------------- FilterObjectData_cls

FilterObjectData_cls::FilterObjectData_cls() : FilterData_cls(true, true) {
    mCFilterName.mStrItem = wxGetTranslation("Object") + "%02d";
    mCFilterConfList.Add(&mCObjectType, "ObjectType=", "0");
    mCFilterConfList.Add(&mCImportPath, "ImportPath=", "NONE");
    // The unit vectors make the default affine map the identity, so an imported mesh starts
    // unchanged.
    const char* const defaults[3] = {"1 0 0", "0 1 0", "0 0 1"};
    for (int k = 0; k < 3; ++k)
        mCFilterConfList.Add(&mCArrayVector[k], CNumber_cls::Printf("ArrayVector%d=", k), defaults[k]);
    // The material's items join the same list as the filter's own, so whatever handles that list
    // handles them too.
    mCMaterial.RegisterItems(&mCFilterConfList);
    // The order ambient, diffuse, specular is relied on by index: GetColours fills rows 0 to 2
    // from it, GLDrawRealObject sends those rows to the matching GL materials, and the panel pairs
    // them with its names.
    mVpCColorCurve.push_back(new ColorCurve_cls("Ambient", "Ambient", "0.2 0.16 0.04 1"));
    mVpCColorCurve.push_back(new ColorCurve_cls("Diffuse", "Diffuse", "1 0.8 0.2 1"));
    mVpCColorCurve.push_back(new ColorCurve_cls("Specular", "Specular", "1 0.8 0.2 1"));
}

wxString FilterObjectData_cls::GetMeshPath(int frame) const {
    return PovObjectSticks_cls::FormatPath(mCImportPath.mStrItem, frame);
}

// Builds a column-major GL matrix in which array vector k is column k, the image of axis k. Vector
// 1 fills m[4] to m[6], for example, and its default 0 1 0 puts a 1 in m[5]. The translation
// column stays 0.
void FilterObjectData_cls::GetAffineMatrix(float* m) const {
    for (int k = 0; k < 3; ++k) {
        for (int i = 0; i < 3; ++i) m[4 * k + i] = mCArrayVector[k].mValue[i];
        m[4 * k + 3] = 0.0f;
    }
    m[12] = m[13] = m[14] = 0.0f;
    m[15] = 1.0f;
}

void FilterObjectData_cls::DrawMesh(int frame) {
    // Imported meshes are drawn with both sides visible. Culling is switched on again at the end
    // whatever its state was on entry.
    glDisable(GL_CULL_FACE);
    // The path is worked out for each call from the frame, so a numbered series can give a
    // different mesh per frame.
    mCMesh.ReadMeshFromFile(GetMeshPath(frame));
    float m[16];
    GetAffineMatrix(m);
    // Multiplied onto the placement already in the current matrix, so the affine map acts on the
    // mesh first and the placement after it.
    glMultMatrixf(m);
    mCMesh.GLDraw();
    glEnable(GL_CULL_FACE);
}

// Writes the same map as GetAffineMatrix. POV-Ray's matrix lists the images of the x, y and z axes
// and then the translation, so the three vectors go out in order as nine numbers, followed by
// three zeros. There is no line end; the caller adds it.
wxString FilterObjectData_cls::GetStrPovMatrix() const {
    wxString out = "\tmatrix<";
    for (const ConfItemFLOATARRAY_cls& v : mCArrayVector)
        for (int i = 0; i < 3; ++i) out << CNumber_cls::Format("%f", v.mValue[i]) << ",";
    out << "0,0,0>";
    return out;
}

void FilterObjectData_cls::GetColours(float colours[3][4]) const {
    for (int k = 0; k < 3; ++k) mVpCColorCurve[static_cast<size_t>(k)]->GetColor4fNormal(colours[k], 0.0f);
    // Has to follow the loop, since it works on the colours already filled in. The views and the
    // POV-Ray text both come through here and so start from the same values.
    mCMaterial.GetAlphaInfo(colours);
}

// ---------------------------------------------------------------- FilterObjectGUI_cls

FilterObjectGUI_cls::FilterObjectGUI_cls(FilterObject_cls* owner, FilterPanelPain_cls* pane)
    : FilterGUI_cls(owner), mpCFilterObject(owner) {
    SetMNumPanel(pane != nullptr ? pane->mpCBoxSizer : nullptr, pane, 0);
    // Called once the rows exist, because mRowPath and mRowAffine are set while the panel is
    // built.
    HideAndShow();
}

void FilterObjectGUI_cls::SetMNumPanel(wxBoxSizer* sizer, wxWindow* parent, int unused) {
    (void)sizer;  // the list puts the panel into the pane's sizer
    (void)unused;
    FilterObjectData_cls* data = mpCFilterObject->GetPCObjectData();
    MultiInputPanel_cls* panel = InitializeMInputCommon(parent, data->GetName());
    panel->mUpdateBit = 0x5006;
    panel->mLabelWidth = 80;
    panel->mCtrlWidth = -1;
    panel->mUndoMode = UndoModeFilter;
    int two = 2;
    int three = 3;
    mRowObjShader = panel->CombinePointer(TypeBoxSizer, &two, _("Obj/Shader"), true);
    // The index is stored as the object type, so the order has to match the tests on kind in
    // GLDrawRealObject and GetStrPovRealObject; 3 is the imported mesh.
    const wxString kinds[4] = {"Box", "Plane", "Sphere", "Import"};
    const int typeRow = panel->CombinePointerList(TypeList, &data->mCObjectType.mValue, 4, kinds, "", true);
    const wxString shaders[4] = {_("original"), _("Gouroud"), _("Phong"), _("Toon")};
    // The chosen index is passed as it is to BeginShader, so these labels have to stay in the
    // order of the shader numbers.
    panel->CombinePointerList(TypeList, &data->mCMaterial.ShaderType.mValue, 4, shaders, "", true);
    // One row for the path field and its button, so HideAndShow can hide both through a single
    // index.
    mRowPath = panel->CombinePointer(TypeBoxSizer, &two, "", true);
    panel->mUndoMode = UndoModeDirect;
    panel->mCtrlWidth = panel->mPaddingWidth - 20;
    panel->CombinePointer(TypeString, &data->mCImportPath.mStrItem, "", true);
    panel->mCtrlWidth = 30;
    const int pathButton = panel->CombinePointerButton(-1, "..", TypeButton, true);
    panel->mCtrlWidth = 120;
    mRowAffine = panel->CombinePointerButton(-1, _("Affine map"), TypeButton, true);
    if (InputItem_cls* row = panel->GetLastItem()) row->mAlign = 1;
    panel->mCtrlWidth = -1;
    std::vector<int> groupRows = SetMNumBasic(panel, data, {});
    // Widths and undo mode are set again after SetMNumBasic, so the material row does not depend
    // on what that call left in the panel.
    panel->mLabelWidth = 80;
    panel->mCtrlWidth = -1;
    panel->mUndoMode = UndoModeFilter;
    panel->CombinePointer(TypeBoxSizer, &three, _("Material"), true);
    const char* const names[3] = {"Ambient", "Diffuse", "Specular"};
    for (int i = 0; i < 3; ++i) {
        auto* swatch = new ColorCurveBtn_cls(panel, data->mVpCColorCurve[static_cast<size_t>(i)], true,
                                             false, false);
        panel->CombinePointer(TypeWXPanel, swatch, names[i], true);
    }
    panel->FinishSetting(nullptr);
    // The colouring goes to the row just after each index returned by SetMNumBasic, hence the + 1.
    for (int row : groupRows) panel->SetColorForXYZ(static_cast<unsigned>(row) + 1);
    SetHookBasic(panel);
    // Bound to the type list's own row, so picking a shader in the list beside it does not run
    // FuncHookType. The three hooks get this as owner and cast it back to the same class.
    panel->SetFuncHook(&FuncHookType, HookComboBox, typeRow, false, this, nullptr);
    panel->SetFuncHook(&FuncHookButton, HookButton, pathButton, false, this, nullptr);
    panel->SetFuncHook(&FuncHookArrayVector, HookButton, mRowAffine, false, this, nullptr);
}

void FilterObjectGUI_cls::HideAndShow() {
    MultiInputPanel_cls* panel = mpCMInputPanel;
    if (panel == nullptr) return;
    // The path and the affine button belong to imported meshes. The panel must also be open, or a
    // change of type would bring rows back into a folded panel.
    const bool import = mpCFilterObject->GetPCObjectData()->mCObjectType.mValue == 3 && panel->mbPanelOpen;
    HideAndShowBegin();
    panel->ShowItem(static_cast<unsigned>(mRowPath), import);
    panel->ShowItem(static_cast<unsigned>(mRowAffine), import);
    HideAndShowEnd();
}

void FilterObjectGUI_cls::PathSelection() {
    // The path item itself is handed over, so the choice lands in the filter's data; the types
    // offered are POV-Ray meshes and Wavefront objects.
    ChoosePathCommand(mpCFilterObject->GetPCObjectData()->mCImportPath, "Select Mesh File",
                      "PovMesh (*.pov)|*.pov|Wavefront Object (*.obj)|*.obj");
}

void FilterObjectGUI_cls::ArrayVectorDialog() {
    FilterObjectData_cls* data = mpCFilterObject->GetPCObjectData();
    MultiInputDialog_cls* dialog = nullptr;
    dialog = new MultiInputDialog_cls(&dialog, mpCMInputPanel, -1, "Array Vector");
    // The dialog edits a copy, so cancelling leaves the filter as it was and ApplyArrayVector can
    // compare old with new.
    float values[9];
    for (int k = 0; k < 3; ++k)
        for (int i = 0; i < 3; ++i) values[3 * k + i] = data->mCArrayVector[k].mValue[i];
    MultiInputPanel_cls* form = dialog->mpCMInputPanel;
    int three = 3;
    for (int k = 0; k < 3; ++k) {
        form->CombinePointer(TypeBoxSizer, &three, CNumber_cls::Printf("Array %d", k), true);
        for (int i = 0; i < 3; ++i) form->CombinePointer(TypeFloat, &values[3 * k + i], "", true);
    }
    dialog->MakeGeometry();
    const int answer = dialog->ShowModal();
    // The rows are bound to the values above: the dialog goes now.
    delete dialog;
    // Any answer other than cancel applies the values; ApplyArrayVector then drops the ones that
    // change nothing.
    if (answer != wxID_CANCEL) ApplyArrayVector(values);
}

bool FilterObjectGUI_cls::ApplyArrayVector(const float values[9]) {
    FilterObjectData_cls* data = mpCFilterObject->GetPCObjectData();
    bool changed = false;
    // The flat index splits into vector e / 3 and component e % 3: element 5 is component 2 of
    // vector 1. The comparison is exact, and with no difference the method returns before an undo
    // block is opened.
    for (int e = 0; e < 9; ++e) changed = changed || data->mCArrayVector[e / 3].mValue[e % 3] != values[e];
    if (!changed) return false;
    // The block groups the nine commands, so that one undo takes back the whole matrix and not a
    // single number.
    GCUndoList.OpenBlock("");
    for (int e = 0; e < 9; ++e) {
        float* target = &data->mCArrayVector[e / 3].mValue[e % 3];
        // The first command sets the new value and the second restores the old one. The old value
        // is read from the target here, so the pair has to be built before ExecCurrent changes it.
        GCUndoList.PushNewCommand(new CommandSetValue_cls(target, values[e], 0x202),
                                  new CommandSetValue_cls(target, *target, 0x202));
        GCUndoList.ExecCurrent();
    }
    GCUndoList.CloseBlock("");
    return true;
}

void FilterObjectGUI_cls::FuncHookType(void* owner, void* argument) {
    (void)argument;
    static_cast<FilterObjectGUI_cls*>(owner)->HideAndShow();
}

void FilterObjectGUI_cls::FuncHookButton(void* owner, void* argument) {
    (void)argument;
    static_cast<FilterObjectGUI_cls*>(owner)->PathSelection();
}

void FilterObjectGUI_cls::FuncHookArrayVector(void* owner, void* argument) {
    (void)argument;
    static_cast<FilterObjectGUI_cls*>(owner)->ArrayVectorDialog();
}

// ---------------------------------------------------------------- FilterObject_cls

FilterObject_cls::FilterObject_cls(FilterCtrl_cls* list, FilterPanelPain_cls* pane) : FilterBase_cls(list) {
    mCFilterType.SetItem("FilterType=", CNumber_cls::Printf("%d", FILTER_OBJECT));
    // Comes before the panel, which reads the name and binds its rows to this data as it is built.
    mpCFilterData = new FilterObjectData_cls();
    if (pane != nullptr) mpCFilterGUI = new FilterObjectGUI_cls(this, pane);
}

void FilterObject_cls::GLDraw(double t, double unused1, bool unused2) {
    (void)unused1;
    (void)unused2;
    FilterObjectData_cls* data = GetPCObjectData();
    // Only the visible switch is asked, not IsValid, so a disabled filter still shows its wire
    // cube.
    if (data->mpCRoot == nullptr || !data->mpCRoot->mbVisible) return;
    glPushMatrix();
    // A selected object gets a yellowish cube, the others a green one.
    if (data->mbSelected)
        glColor4f(0.8f, 0.7f, 0.3f, 1.0f);
    else
        glColor4f(0.3f, 0.8f, 0.3f, 1.0f);
    data->GLPlacement(t, true, true);
    GLDrawWireCube();
    glPopMatrix();
}

void FilterObject_cls::GLDrawRealObject(int frame, double t, int lights, bool copyPass) {
    FilterObjectData_cls* data = GetPCObjectData();
    // Returns before the shader and the matrix are touched, so neither is left open.
    if (!data->IsValid()) return;
    const int shader = static_cast<int>(data->mCMaterial.ShaderType.mValue);
    ShaderCtrl_cls* shaders = GLAttribute_cls::mspCShaderCtrl;
    // Paired with EndShader below, which gets the same number; a return added in between would
    // leave the shader active and the matrix pushed.
    if (shaders != nullptr) shaders->BeginShader(shader, lights);
    glPushMatrix();
    // The placement is applied in two calls with one flag each, where GLDraw sets both flags at
    // once. The calls multiply the current matrix, so their order matters.
    data->GLPlacement(t, true, false);
    float colours[3][4];
    data->GetColours(colours);
    glEnable(GL_BLEND);
    glMaterialfv(GL_FRONT_AND_BACK, GL_AMBIENT, colours[0]);
    glMaterialfv(GL_FRONT_AND_BACK, GL_DIFFUSE, colours[1]);
    glMaterialfv(GL_FRONT_AND_BACK, GL_SPECULAR, colours[2]);
    glMaterialf(GL_FRONT_AND_BACK, GL_SHININESS, 20.0f);
    data->GLPlacement(t, false, true);
    glEnable(GL_RESCALE_NORMAL);
    const unsigned kind = data->mCObjectType.mValue;
    // Each kind is drawn in one pass only: box, plane and sphere in the plain pass, an imported
    // mesh in the copy pass. In the other pass the method sets up its state and draws nothing.
    if (kind <= 2 && !copyPass) {
        // Halves the shapes before the placement acts on them: the plane's corners at -1 and 1
        // land at -0.5 and 0.5, the size GetStrPovRealObject writes.
        glScaled(0.5, 0.5, 0.5);
        if (kind == 0) {
            Cube_cls::Draw();
        } else if (kind == 1) {
            glBegin(GL_QUADS);
            glNormal3f(0.0f, 0.0f, 1.0f);
            glVertex3f(-1.0f, -1.0f, 0.0f);
            glVertex3f(1.0f, -1.0f, 0.0f);
            glVertex3f(1.0f, 1.0f, 0.0f);
            glVertex3f(-1.0f, 1.0f, 0.0f);
            glEnd();
        } else if (GpCSphere != nullptr) {
            GpCSphere->Draw(3);
        }
    } else if (kind == 3 && copyPass) {
        data->DrawMesh(frame);
    }
    glPopMatrix();
    if (shaders != nullptr) shaders->EndShader(shader);
}

wxString FilterObject_cls::GetStrPovInclude() {
    FilterObjectData_cls* data = GetPCObjectData();
    if (data->mCObjectType.mValue != 3) return wxString();
    // The name is set before the include text is asked for. It is built from the filter's name,
    // turned into an identifier, with a fixed prefix, just as in the fallback in
    // GetStrPovRealObject.
    data->mCMesh.mStrOwnDeclareName = "MESH_OBJECT_" + PovOutIdentifier(data->GetName());
    return data->mCMesh.GetStrPovInclude();
}

wxString FilterObject_cls::GetStrPovRealObject(double t, const wxString& copyTranslate, bool copyPass,
                                               const wxString& indent) {
    FilterObjectData_cls* data = GetPCObjectData();
    if (!data->IsValid()) return wxString();
    const unsigned kind = data->mCObjectType.mValue;
    wxString out;
    // Each branch writes the opening of a block and leaves it open; texture, interior, normal and
    // placement follow inside it, and the last brace closes it. The kinds are split between the
    // passes as in GLDrawRealObject.
    if (kind == 0 && !copyPass)
        out << indent << "box { <-0.5, -0.5, -0.5>, <0.5, 0.5, 0.5>\n";
    else if (kind == 1 && !copyPass)
        out << indent << "polygon { 4, <-0.5, -0.5, 0>, <0.5, -0.5, 0>, <0.5, 0.5, 0>, <-0.5, 0.5, 0>\n";
    else if (kind == 2 && !copyPass)
        out << indent << "sphere { <0, 0, 0>, 0.5\n";
    else if (kind == 3 && copyPass) {
        // The name the include text declared (GetStrPovInclude runs first).
        wxString name = data->mCMesh.mDeclareName;
        // With no declared name the same one is built that GetStrPovInclude would set, so the
        // reference still has a name to use.
        if (name.empty()) name = "MESH_OBJECT_" + PovOutIdentifier(data->GetName());
        // The affine map is written first in the block. POV-Ray applies transformations in the
        // order written, so it acts before the placement, as in DrawMesh.
        out << indent << "object {\n\t" << name << "\n" << data->GetStrPovMatrix() << "\n";
    } else {
        return wxString();  // another pass, or a kind no version writes
    }
    const SceneObjTexture_cls& m = data->mCMaterial;
    float colours[3][4];
    data->GetColours(colours);
    out << PovRayCtrl_cls::GetStrPovTextureColor(indent + "\t", colours, kRoughness, m.GetStrPovFinishOptions(),
                                                 false);
    const wxString interior = m.GetStrPovInteriorOptions();
    // An interior block is written only when the material has something to put in it.
    if (!interior.empty()) out << indent << "\tinterior {" << interior << "}\n";
    out << m.GetStrPovNormal(indent);
    out << PovRayCtrl_cls::GetStrPovPhotonSetting(1.0, m.ReflectMin.mValue, m.ReflectMax.mValue, false);
    out << indent;
    data->GetStrPovModelView(out, t, std::vector<double>());
    // Follows the placement, so a periodic copy is shifted as a whole after it has been scaled and
    // rotated. Written earlier, the shift would itself be transformed.
    if (!copyTranslate.empty()) out << indent << "\t" << copyTranslate << "\n";
    out << indent << "}\n";
    return out;
}

void FilterObject_cls::OnSelected() {
    // The link may be null, and then selecting does nothing here. Otherwise the dialog is given
    // the address of this filter's own material, not a copy.
    if (Main_cls* main = FilterCtrl_cls::mspCParentMainLink)
        main->ConnectTextureToDialog(&GetPCObjectData()->mCMaterial, GetPCObjectData()->GetName());
}
