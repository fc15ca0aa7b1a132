// clsFilterBase.cpp -- filter behaviour, settings and panel bases.
#include "filter/clsFilterBase.h"

#include <GL/gl.h>

#include <wx/colour.h>
#include <wx/intl.h>

#include "CONFITEM/clsCNumber.h"
#include "anim/clsParamGroup.h"
#include "anim/clsParameters.h"
#include "app/clsCommandIds.h"
#include "app/clsCommandSetValue.h"
#include "app/clsMain.h"
#include "app/clsUndoManager.h"
#include "filter/clsFilterCtrl.h"
#include "filter/clsFilterObject.h"
#include "filter/clsFilterStick.h"
#include "gui/clsFileDialogEX.h"
#include "gui/clsMultiInputPanel.h"
#include "render/clsColorCurve.h"

namespace {

// The type words a filter name may start with, in the order they are
// translated. Text and BG names are left as they are.
const char* const kTypeWords[] = {"Boolean", "DataBox", "Object", "Fog",
                                  "Grid", "Filtering", "CopyBox", "Stick"};

}  // namespace

// ---------------------------------------------------------------- FilterBase_cls

FilterBase_cls::FilterBase_cls(FilterCtrl_cls* list) : mpCFilterCtrl(list) {}

// The panel object goes before the data because its rows were built on addresses inside the data's
// settings and parameters.
FilterBase_cls::~FilterBase_cls() {
    delete mpCFilterGUI;
    delete mpCFilterData;
}

// Returns true only when the selection really changed; missing data or a repeated state gives
// false and leaves the panel untouched. The data is marked first, so OnSelected already sees the
// filter as selected.
bool FilterBase_cls::Select(bool on) {
    FilterData_cls* data = GetPCData();
    if (data == nullptr || data->mbSelected == on) return false;
    data->Select(on);
    // These casts are unchecked: GetType() must report FILTER_STICK or FILTER_OBJECT only for
    // objects of exactly those classes or ones derived from them.
    if (on && GetType() == FILTER_STICK) static_cast<FilterStick_cls*>(this)->OnSelected();
    if (on && GetType() == FILTER_OBJECT) static_cast<FilterObject_cls*>(this)->OnSelected();
    // A filter without a panel object, or whose panel has not been built, still changes its
    // selection; only the recolouring is skipped.
    MultiInputPanel_cls* panel = mpCFilterGUI != nullptr ? mpCFilterGUI->mpCMInputPanel : nullptr;
    if (panel != nullptr) {
        panel->SetBackgroundColour(on ? wxColour(240, 230, 180) : wxColour("LIGHT BLUE"));
        panel->Refresh(true, nullptr);
        panel->RefreshSlider();
    }
    return true;
}

// Writes the order ReadStrLine expects: the type, the settings, "-ConstParamEnd", then the group
// tree and the colour curves. The closing "-FilterEnd" that ends the reading is not appended by
// this method.
wxString FilterBase_cls::Serialize() {
    FilterData_cls* data = GetPCData();
    wxString out = mCFilterType.Serialize();
    if (data == nullptr) return out + "-ConstParamEnd\n";
    // The name is written with its English type words, so a saved scene does not depend on the
    // language of the interface. The live name is changed for this, which is why mode 1 must
    // follow before returning.
    data->ChangeCustomName(0);
    out += data->mCFilterConfList.SerializeAll();
    out += "-ConstParamEnd\n";
    if (data->mpCRoot != nullptr) out += data->mpCRoot->Serialize();
    for (const ColorCurve_cls* curve : data->mVpCColorCurve) out += curve->Serialize();
    data->ChangeCustomName(1);
    return out;
}

// Draws the unit cube centred on the origin with the current matrix, which gives it place and
// size: after a scale of 2, 3, 4 it spans -1 to 1, -1.5 to 1.5 and -2 to 2. The twelve edges are
// four lines along z plus a loop of four at each end.
void FilterBase_cls::GLDrawWireCube() {
    static const double kCorner[4][2] = {{-0.5, -0.5}, {0.5, -0.5}, {0.5, 0.5}, {-0.5, 0.5}};
    glBegin(GL_LINES);
    for (const auto& c : kCorner) {
        glVertex3d(c[0], c[1], -0.5);
        glVertex3d(c[0], c[1], 0.5);
    }
    glEnd();
    for (double z : {-0.5, 0.5}) {
        glBegin(GL_LINE_LOOP);
        for (const auto& c : kCorner) glVertex3d(c[0], c[1], z);
        glEnd();
    }
}

// ---------------------------------------------------------------- FilterData_cls

void FilterData_cls::CopyGroupKeepingIds(ParamGroup_cls* dst, ParamGroup_cls* src) {
    if (dst == nullptr || src == nullptr || dst == src) return;
    // The ids and labels are kept as copies because CopyFromP may replace them with those of the
    // source, and they name the parameters of the destination.
    std::vector<wxString> ids, labels;
    for (const Parameters_cls& p : dst->mVCParam) {
        ids.push_back(p.mStrID);
        labels.push_back(p.mStrLabel);
    }
    dst->CopyFromP(src);
    // Restoring goes by position. If the group grows from three to four parameters, the first
    // three get their old ids back and the fourth keeps what CopyFromP left there.
    for (size_t i = 0; i < dst->mVCParam.size() && i < ids.size(); ++i) {
        dst->mVCParam[i].mStrID = ids[i];
        dst->mVCParam[i].mStrLabel = labels[i];
    }
}

// The list is given the addresses of members, so it is tied to this very object. The three common
// items come first, and derived classes add theirs after them.
FilterData_cls::FilterData_cls(bool groupsToRoot, bool makeGroups)
    : SceneObj_cls("Filter", groupsToRoot, makeGroups) {
    mbSelected = false;
    mCVisible.mValue = true;
    mCFilterConfList.Clear();
    mCFilterConfList.Add(&mCFilterValid, "FilterValid=", "1");
    mCFilterConfList.Add(&mCFilterName, "FilterName=", "");
    mCFilterConfList.Add(&mCFilterGUIOpen, "FilterGUIOpen=", "1");
}

// The curves in the list belong to this object; code that deletes one elsewhere must also take it
// out of the list.
FilterData_cls::~FilterData_cls() {
    for (ColorCurve_cls* curve : mVpCColorCurve) delete curve;
}

// T, R and S each replace the source's own group when given; null falls back to the group of src.
// With a null src nothing is copied, even if groups are passed.
void FilterData_cls::CopyFilterDataFromP(FilterData_cls* src, ParamGroup_cls* T, ParamGroup_cls* R,
                                         ParamGroup_cls* S, ParamGroup_cls* extra) {
    (void)extra;
    if (src == nullptr) return;
    mCFilterConfList.CopyListComponentFromP(&src->mCFilterConfList);
    // Curves are paired by index up to the shorter list, so surplus curves on the destination side
    // stay as they are.
    for (size_t i = 0; i < mVpCColorCurve.size() && i < src->mVpCColorCurve.size(); ++i) {
        ColorCurve_cls* to = mVpCColorCurve[i];
        ColorCurve_cls* from = src->mVpCColorCurve[i];
        to->mCConfList.CopyListComponentFromP(&from->mCConfList);
        CopyGroupKeepingIds(to->mpCParamGroup, from->mpCParamGroup);
    }
    CopyGroupKeepingIds(mpCTrans, T != nullptr ? T : src->mpCTrans);
    CopyGroupKeepingIds(mpCRot, R != nullptr ? R : src->mpCRot);
    CopyGroupKeepingIds(mpCScale, S != nullptr ? S : src->mpCScale);
}

// The word searched for is the one the constructor hands to SceneObj_cls; the two literals must
// stay the same.
void FilterData_cls::ReplaceParameterName(const wxString& name) {
    if (mpCRoot != nullptr) mpCRoot->ReplaceID("Filter", name);
}

wxString FilterData_cls::GetHeaderStrFromPointer(const void* p) const {
    return mCFilterConfList.GetHeaderStrFromPointer(p);
}

// Sets one numeric setting by its key, which includes the "=". An array element follows after
// "::", so "Size=::Element=2" addresses element 2 of "Size=". Floating-point kinds take value and
// integer kinds take ivalue, so the caller has to fill the one that fits. Unknown keys are
// ignored.
void FilterData_cls::SetValue(const wxString& header, double value, int ivalue) {
    wxString key = header;
    long element = -1;
    const int sep = header.Find("::");
    if (sep != wxNOT_FOUND) {
        key = header.Left(static_cast<size_t>(sep));
        const wxString rest = header.Mid(static_cast<size_t>(sep) + 2);
        const int eq = rest.Find('=');
        // A suffix without "=" names no element, so the call is dropped rather than applied to the
        // whole setting.
        if (eq == wxNOT_FOUND) return;
        element = CNumber_cls::ParseLong(rest.Mid(static_cast<size_t>(eq) + 1));
    }
    ConfItem_cls* item = mCFilterConfList.GetPCItem(key);
    if (item == nullptr) return;
    // Without a suffix element is still -1, so an array setting is left unchanged, as it is for an
    // index of MAX_DIMENSION or more.
    const bool inArray = element >= 0 && element < static_cast<long>(ConfArray_cls::MAX_DIMENSION);
    switch (item->mKind) {
    case ConfItem_cls::KIND_INT:
        static_cast<ConfItemINT_cls*>(item)->mValue = ivalue;
        break;
    case ConfItem_cls::KIND_UINT:
        static_cast<ConfItemUINT_cls*>(item)->mValue = static_cast<uint32_t>(ivalue);
        break;
    case ConfItem_cls::KIND_INTARRAY:
        if (inArray) static_cast<ConfItemINTARRAY_cls*>(item)->mValue[element] = ivalue;
        break;
    case ConfItem_cls::KIND_FLOAT:
        static_cast<ConfItemFLOAT_cls*>(item)->mValue = static_cast<float>(value);
        break;
    case ConfItem_cls::KIND_FLOATARRAY:
        if (inArray)
            static_cast<ConfItemFLOATARRAY_cls*>(item)->mValue[element] = static_cast<float>(value);
        break;
    case ConfItem_cls::KIND_DOUBLE:
        static_cast<ConfItemDOUBLE_cls*>(item)->mValue = value;
        break;
    case ConfItem_cls::KIND_DOUBLEARRAY:
        if (inArray) static_cast<ConfItemDOUBLEARRAY_cls*>(item)->mValue[element] = value;
        break;
    default:  // text, bool and unsigned-array settings are not set by value
        break;
    }
}

// Mode 0 turns translated type words into English, mode 1 does the reverse, and other modes do
// nothing. Replace acts on every occurrence in the name, not just at its start.
void FilterData_cls::ChangeCustomName(int mode) {
    if (mode != 0 && mode != 1) return;
    wxString& name = mCFilterName.mStrItem;
    for (const char* word : kTypeWords) {
        const wxString english(word);
        const wxString translated = wxGetTranslation(english);
        // wxGetTranslation returns the word itself when no translation is found, so there is
        // nothing to swap.
        if (translated == english) continue;
        if (mode == 0)
            name.Replace(translated, english);
        else
            name.Replace(english, translated);
    }
}

// The text passed in line is overwritten by the first read and not parsed here, so the caller must
// have dealt with it. Reading then runs in two phases, settings first and blocks second, sharing
// line and more between them.
void FilterData_cls::ReadStrLine(std::wistream& stream, wxString line) {
    // Settings, up to the first group block or the end of the settings.
    // A line that starts with a setting's key is that setting's alone: a
    // text value (a label, a path) may hold another key or "ParamGroup=".
    bool more = true;
    while ((more = ConfReadLine(stream, line))) {
        // The first "=" ends the key, so "FilterName=A=B" is looked up as "FilterName=" and the
        // rest stays part of its value.
        const int eq = line.Find('=');
        ConfItem_cls* own = eq > 0 ? mCFilterConfList.GetPCItem(line.Left(static_cast<size_t>(eq) + 1)) : nullptr;
        if (own != nullptr) {
            own->ReadStrLine(line);
            continue;
        }
        // Leaving the loop keeps the current line, so a "ParamGroup=" header is still there for
        // the second phase.
        if (line.Contains("ParamGroup=") || line == "-FilterEnd" || line == "-ConstParamEnd") break;
        mCFilterConfList.ReadStrLineAll(line);
    }
    // Runs once the name has been read, undoing the English form that Serialize writes.
    ChangeCustomName(1);
    // Group and colour-curve blocks, up to the end of the filter.
    while (more && line != "-FilterEnd") {
        // The line at hand is offered to the groups and curves before the next one is read;
        // reading first would lose the header that ended the settings.
        if (mpCRoot != nullptr)
            for (ParamGroup_cls* group : mpCRoot->mVpCChildren) group->ReadStrLine(stream, line);
        for (ColorCurve_cls* curve : mVpCColorCurve) curve->ReadStrLine(stream, line);
        // The end of the stream also ends the loop, so a file cut off before "-FilterEnd" cannot
        // hang it.
        more = ConfReadLine(stream, line);
    }
}

// ---------------------------------------------------------------- FilterGUI_cls

FilterGUI_cls::FilterGUI_cls(FilterBase_cls* owner) : mpCFilterBase(owner) {}

FilterGUI_cls::~FilterGUI_cls() = default;

// Creates the fixed header every panel starts with: item 0 the sizer, 1 the valid checkbox, 2 the
// fold button. SetHookBasic, UpdateButtonName and FuncHookHideButton rely on these positions, so
// nothing may be inserted before or between them.
MultiInputPanel_cls* FilterGUI_cls::InitializeMInputCommon(wxWindow* parent, const wxString& title) {
    MultiInputPanel_cls* panel = MultiInputPanel_cls::Initialize(&mpCMInputPanel, parent);
    FilterData_cls* data = mpCFilterBase->GetPCData();
    panel->mpCFilterCtrl = mpCFilterBase->mpCFilterCtrl;
    panel->mUpdateBit = 0x2;
    panel->mUndoMode = UndoModeDirect;
    panel->mbPanelOpen = data != nullptr && data->mCFilterGUIOpen.mValue;
    panel->mCtrlWidth = -1;
    int headerCount = 2;
    panel->CombinePointer(TypeBoxSizer, &headerCount, "", true);
    // The narrow width is meant for the checkbox alone; the saved one is put back before the
    // button is added.
    const int width = panel->mCtrlWidth;
    panel->mCtrlWidth = 16;
    panel->CombinePointer(TypeBool, data != nullptr ? &data->mCFilterValid.mValue : nullptr, "", true);
    panel->mCtrlWidth = width;
    panel->CombinePointerButton(ID_FOLD_BUTTON, "[+]" + title, TypeButton, true);
    return panel;
}

// Adds a row of three fields for each chosen group and returns the rows' item numbers. The flags
// run in the order scale, rotation, translation: {false, true} is padded to three and gives the R
// row alone. An empty list means all three.
std::vector<int> FilterGUI_cls::SetMNumBasic(MultiInputPanel_cls* panel, FilterData_cls* data,
                                             std::vector<bool> which) {
    std::vector<int> rows;
    if (panel == nullptr || data == nullptr) return rows;
    if (which.empty()) which.assign(3, true);
    which.resize(3, false);
    panel->mLabelWidth = 20;
    panel->mCtrlWidth = 82;
    panel->mUndoMode = UndoModeDirect;
    ParamGroup_cls* groups[3] = {data->mpCScale, data->mpCRot, data->mpCTrans};
    static const char* const kLetters[3] = {"S", "R", "T"};
    for (int g = 0; g < 3; ++g) {
        // A skipped group leaves no gap in the result, so an index into rows is not a group number
        // unless all three rows were made.
        if (!which[static_cast<size_t>(g)] || groups[g] == nullptr) continue;
        int count = 3;
        rows.push_back(panel->CombinePointer(TypeBoxSizer, &count, kLetters[g], true));
        for (int c = 0; c < 3; ++c) {
            Parameters_cls* p = groups[g]->GetPCParam(c);
            // The field is bound straight to the parameter's current value. A missing parameter
            // still gets a field, so the row keeps its three columns.
            panel->CombinePointer(TypeDouble, p != nullptr ? &p->mCurrentValue : nullptr, "", true);
        }
    }
    return rows;
}

// The hooks cast their owner pointer without a check, so it must match: the first three expect
// this object, while the click and checkbox hooks treat their owner as the panel.
void FilterGUI_cls::SetHookBasic(MultiInputPanel_cls* panel) {
    if (panel == nullptr) return;
    panel->SetFuncHook(&FuncHookAssign, HookAssign, -1, false, this, nullptr);
    panel->SetFuncHook(&FuncHookHideButton, HookButton, 2, false, this, nullptr);
    panel->SetFuncHook(&FuncHookMouse, HookMouse, -1, false, this, nullptr);
    panel->SetFuncHook(&FuncHookClick, HookClick, -1, false, nullptr, nullptr);
    panel->SetFuncHook(&FuncHookCheckBox, HookCheckBox, -1, false, nullptr, nullptr);
}

// Both the label stored in the row and the live button are updated, so the two agree; item 2 is
// the fold button.
void FilterGUI_cls::UpdateButtonName() {
    FilterData_cls* data = mpCFilterBase->GetPCData();
    if (mpCMInputPanel == nullptr || data == nullptr) return;
    if (InputItem_cls* row = mpCMInputPanel->GetPCItem(2)) row->mStrLabel = data->GetName();
    if (wxWindow* button = mpCMInputPanel->GetPCwxWindow(2)) button->SetLabel(data->GetName());
}

// Must be paired with HideAndShowEnd, since wxWidgets keeps a frozen window from repainting until
// it is thawed as often as it was frozen.
void FilterGUI_cls::HideAndShowBegin() {
    if (mpCMInputPanel != nullptr) mpCMInputPanel->Freeze();
}

void FilterGUI_cls::HideAndShowEnd() {
    if (mpCMInputPanel == nullptr) return;
    // The layout is done while still frozen, so the rows appear once in their final places. The
    // resize event comes last because the panel's height may have changed.
    mpCMInputPanel->Layout();
    mpCMInputPanel->Thaw();
    SendMenuEventToTop(mpCMInputPanel, ID_FILTER_RESIZE);
}

// The placement fields write into the parameters directly; this follow-up lets the scene object
// take the edit over.
void FilterGUI_cls::FuncHookAssign(void* owner, void* argument) {
    (void)argument;
    auto* gui = static_cast<FilterGUI_cls*>(owner);
    if (FilterData_cls* data = gui->mpCFilterBase->GetPCData()) data->AssignSceneObjParam();
}

void FilterGUI_cls::FuncHookHideButton(void* owner, void* argument) {
    (void)argument;
    auto* gui = static_cast<FilterGUI_cls*>(owner);
    MultiInputPanel_cls* panel = gui->mpCMInputPanel;
    FilterData_cls* data = gui->mpCFilterBase->GetPCData();
    if (panel == nullptr || data == nullptr) return;
    // 3 is the first item after the header, so the checkbox and the fold button stay visible in a
    // closed panel.
    panel->TogglePanelOpenStatus(3);
    // Kept in the settings so that Serialize saves the folded state and InitializeMInputCommon can
    // start from it.
    data->mCFilterGUIOpen.mValue = panel->mbPanelOpen;
    if (panel->mbPanelOpen) FilterCtrl_cls::HideAndShowPanel(gui->mpCFilterBase, true);
    SendMenuEventToTop(panel, ID_FILTER_RESIZE);
}

void FilterGUI_cls::FuncHookMouse(void* owner, void* argument) {
    auto* gui = static_cast<FilterGUI_cls*>(owner);
    auto* event = static_cast<wxMouseEvent*>(argument);
    // LeftDown and RightDown are true only for the press itself, so moves and releases do not
    // select anything.
    if (event == nullptr || !(event->LeftDown() || event->RightDown())) return;
    // Selection comes before the right-click event, so that the manipulation it asks for meets
    // this filter as the selected one.
    if (Main_cls* main = FilterCtrl_cls::mspCParentMainLink) main->SelectFilter(gui->mpCFilterBase, true);
    if (event->RightDown() && gui->mpCMInputPanel != nullptr)
        SendMenuEventToTop(gui->mpCMInputPanel, ID_FILTER_MANIPULATE);
}

void FilterGUI_cls::FuncHookClick(void* owner, void* argument) {
    (void)argument;
    auto* panel = static_cast<MultiInputPanel_cls*>(owner);
    if (panel == nullptr) return;
    // The values are updated before the refresh is requested, so the redraw comes after them.
    panel->UpdateValues(-3);
    SendMenuEventToTop(panel, ID_REFRESH_GL);
}

void FilterGUI_cls::FuncHookCheckBox(void* owner, void* argument) {
    (void)argument;
    if (auto* panel = static_cast<MultiInputPanel_cls*>(owner)) SendMenuEventToTop(panel, ID_REFRESH_GL);
}

// Multiplies the placement at time t onto the current matrix, which the caller has to save and
// restore. OpenGL applies the last call first: a point is scaled, turned about x, y and z in
// degrees, then moved. With scale (2,1,1), rotation (0,0,90) and translation (5,0,0), the point
// (1,0,0) goes to (2,0,0), (0,2,0) and ends at (5,2,0).
void FilterData_cls::GLPlacement(double t, bool translate, bool turnAndScale) {
    auto values = [t](ParamGroup_cls* group) {
        std::vector<double> v = group != nullptr ? group->GetInterpolatedValue(t, -1, false) : std::vector<double>();
        // A missing group or a short result is filled up with zeros, so the indexing below stays
        // in range. Zero means no move or turn, but as a scale it flattens that axis.
        v.resize(3, 0.0);
        return v;
    };
    if (translate) {
        const std::vector<double> T = values(mpCTrans);
        glTranslated(T[0], T[1], T[2]);
    }
    if (!turnAndScale) return;
    const std::vector<double> R = values(mpCRot);
    const std::vector<double> S = values(mpCScale);
    glRotated(R[2], 0, 0, 1);
    glRotated(R[1], 0, 1, 0);
    glRotated(R[0], 1, 0, 0);
    glScaled(S[0], S[1], S[2]);
}

void FilterGUI_cls::ChoosePathCommand(ConfItemSTR_cls& path, const wxString& message,
                                      const wxString& wildcard) {
    if (GpCFileDialog == nullptr) return;
    // The dialog is shared, so message and wildcard are set on each use; otherwise those of the
    // previous user would show.
    GpCFileDialog->SetMessage(message);
    GpCFileDialog->SetWildcard(wildcard);
    if (GpCFileDialog->ShowModal() != wxID_OK) return;
    // The first command carries the new path and the second the present one for undo; the path
    // itself changes only when ExecCurrent runs. Both commands are given the address of the
    // setting's text, so the setting must outlive them in the undo list.
    GCUndoList.PushNewCommand(new CommandSetValue_cls(&path.mStrItem, GpCFileDialog->GetPath(), 0x1002),
                              new CommandSetValue_cls(&path.mStrItem, path.mStrItem, 0x1002));
    GCUndoList.ExecCurrent();
}
