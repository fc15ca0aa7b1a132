/*
 * Treats an animated value made of several scalar components as one unit: evaluation, key edits,
 * key selection, timeline rows and text are loops over the components, while folders hand display,
 * search and selection work down to their children. An edited number first lands in a component's
 * current value and becomes a key only after being compared with the curve, or when forced. Named
 * undo blocks keep one edit of several components in one step. Header and rows exist only between
 * MakeParamGUI and DestroyGUI, so display code tests for them. A small status class compares
 * stored change counters to detect edits.
 */
#include "anim/clsParamGroup.h"

#include <algorithm>
#include <thread>

#include <wx/clipbrd.h>
#include <wx/dataobj.h>
#include <wx/sizer.h>

#include "CONFITEM/clsCNumber.h"
#include "anim/clsParamGUICtrl.h"
#include "anim/clsParamGroupGUI.h"
#include "anim/clsParamTL.h"
#include "anim/clsParametersPanel.h"
#include "gui/clsFontProvider.h"
#include "gui/clsHookCtrl.h"
#include "gui/clsInputItem.h"
#include "gui/clsMultiInputDialog.h"
#include "gui/clsMultiInputPanel.h"
#include "gui/clsSizeAdjuster.h"
#include "scene/clsSceneObj.h"

// ---------------------------------------------------------------- scene object access

namespace {

// The thread that runs the program's static initialisation: the GUI thread.
// (wxThread::IsMain() answers true on every thread before the toolkit is
// initialised.)
const std::thread::id kGuiThread = std::this_thread::get_id();

bool ObjSelected(const SceneObj_cls* object) { return object->mbSelected; }
void ObjSetSelected(SceneObj_cls* object, bool selected) { object->mbSelected = selected; }
void ObjClearDragging(SceneObj_cls* object) { object->mbDragging = false; }
int ObjPickId(const SceneObj_cls* object) { return object->mPickName; }

// Depth-first selection over the tree; test tells whether a linked object is
// the one to select.
template <class Test>
bool SelectObjectTree(ParamGroup_cls* group, const Test& test) {
    // True means that at least one selected flag changed, not that a match was found: picking the
    // object that is already selected gives false when nothing else had to be deselected.
    bool result = false;
    // The recursive call stands left of the || so that it runs for every child. With result first,
    // siblings after the first change would be skipped and keep a stale selection.
    if (group->mbFolder)
        for (ParamGroup_cls* child : group->mVpCChildren)
            if (child != nullptr) result = SelectObjectTree(child, test) || result;
    SceneObj_cls* linked = group->mpCSceneObj;
    if (linked == nullptr) return result;
    // A match that was already selected changes nothing here, but changes collected from the
    // children must still be reported, hence result and not false.
    if (test(linked)) {
        if (ObjSelected(linked)) return result;
        ObjSetSelected(linked, true);
        // A newly selected object starts without a dragging flag left over from an earlier
        // selection.
        ObjClearDragging(linked);
        if (group->mpCParamGroupGUI != nullptr) group->mpCParamGroupGUI->SetParamBackgroundColour();
        return true;
    }
    // An object that fails the test is deselected, so one pass over the tree both selects the
    // match and clears the others.
    if (!ObjSelected(linked)) return result;
    ObjSetSelected(linked, false);
    if (group->mpCParamGroupGUI != nullptr) group->mpCParamGroupGUI->SetParamBackgroundColour();
    return true;
}

}  // namespace

// ---------------------------------------------------------------- construction

ParamGroup_cls::ParamGroup_cls(wxString name, int dimension, const wxString* itemIds,
                               long long updateBit, bool timeDepend)
    : mStrName(name),
      mStrLabel(name),
      mpCParamGroupGUI(nullptr),
      mpCSceneObj(nullptr),
      mpCVisibleObj(nullptr),
      mSelectedComponent(-1),
      mbFolder(dimension == 0),
      mbOnTL(true),
      mbShownOnTL(true),
      mbLinked(true),
      mbVisible(true),
      mbShy(false),
      mpDKeyDLGSlope(nullptr),
      mpDKeyDLGEase(nullptr),
      mKeyDLGType(0),
      mKeyDLGInitType(0),
      mKeyDLGEaseRow(-1),
      mAKeyDLGSlopeRow{-1, -1, -1, -1} {
    // Registers the dimension with the settings list, which writes it out in Serialize and can
    // overwrite it in ReadStrLine. The held number can therefore differ from the vector's size for
    // a while, and loops go through ComponentCount.
    mCConfItemList.Add(&mCDimension, "dimension=", CNumber_cls::FormatInt("%d", dimension));
    // The sign test matters because a negative dimension cast to size_t would ask for an enormous
    // reservation.
    if (dimension > 0) mVCParam.reserve(static_cast<size_t>(dimension));
    for (int i = 0; i < dimension; ++i) {
        // With the name "Position" and the item "x", the component gets the identifier "Position
        // x" and the label "x".
        const wxString item = itemIds != nullptr ? itemIds[i] : wxString();
        mVCParam.emplace_back(name + " " + item, item, updateBit, timeDepend);
    }
    // Components reach their group through this raw pointer. It stays valid because the group can
    // be neither copied nor assigned.
    for (Parameters_cls& param : mVCParam) param.mpCParent = this;
}

// Both arrays are null except while CreateKeyDLG runs, so normally nothing is deleted here;
// delete[] accepts null.
ParamGroup_cls::~ParamGroup_cls() {
    delete[] mpDKeyDLGSlope;
    delete[] mpDKeyDLGEase;
}

// Clamps the held dimension to the range from 0 to the number of components. With three
// components, a held 5 gives 3 and a held -2 gives 0, so an index below the result is valid in
// mVCParam.
int ParamGroup_cls::ComponentCount() const {
    return std::max(0, std::min(mCDimension.mValue, static_cast<int>(mVCParam.size())));
}

// The undo flag is read here and again in CloseNamedBlock, so it must not change between the two
// calls or the blocks no longer pair up. Both calls must also get the same name.
void ParamGroup_cls::OpenNamedBlock(const wxString& name) {
    if (Parameters_cls::msbUndoCommandMake) GCUndoList.OpenBlock(name);
}

void ParamGroup_cls::CloseNamedBlock(const wxString& name) {
    if (Parameters_cls::msbUndoCommandMake) GCUndoList.CloseBlock(name);
}

// ---------------------------------------------------------------- rows

void ParamGroup_cls::MakeParamGUI(ParamGUICtrl_cls* ctrl, wxBoxSizer* sizer, int level) {
    // Header and rows are created as windows of ctrl. Rows are appended to mVpCParamPanel, so a
    // second call needs DestroyGUI first, or the old rows stay in the list ahead of the new ones
    // and the indices no longer match the components.
    mpCParamGroupGUI = new ParamGroupGUI_cls(this, ctrl, mStrLabel, level, -1, wxDefaultPosition,
                                             wxSize(-1, 12));
    for (int i = 0; i < ComponentCount(); ++i)
        mVpCParamPanel.push_back(new ParametersPanel_cls(&mVCParam[static_cast<size_t>(i)], ctrl,
                                                         true, wxDefaultPosition, wxSize(-1, 16),
                                                         -1));
    // Without a sizer the windows are still created, but placing them is left to the caller.
    if (sizer != nullptr) {
        sizer->Add(mpCParamGroupGUI, 0, wxEXPAND, 0);
        for (ParametersPanel_cls* row : mVpCParamPanel) sizer->Add(row, 0, wxEXPAND, 0);
    }
}

// Clears each pointer along with its window, so that the display methods see that there is no
// header and no row. Calling it twice, or before MakeParamGUI, does nothing harmful.
void ParamGroup_cls::DestroyGUI() {
    if (mpCParamGroupGUI != nullptr) {
        mpCParamGroupGUI->Destroy();
        mpCParamGroupGUI = nullptr;
    }
    for (ParametersPanel_cls* row : mVpCParamPanel)
        if (row != nullptr) row->Destroy();
    mVpCParamPanel.clear();
    // Component operations that update their row skip it until new rows
    // link themselves.
    for (Parameters_cls& param : mVCParam) param.mpCParamTL = nullptr;
}

// ---------------------------------------------------------------- evaluation

std::vector<double> ParamGroup_cls::GetInterpolatedValue(double t, double res, bool wrap) {
    const int n = ComponentCount();
    std::vector<double> values(static_cast<size_t>(n));
    for (int i = 0; i < n; ++i) {
        Parameters_cls& param = mVCParam[static_cast<size_t>(i)];
        // A time of -1 skips the curve and returns the stored current value, so an edit that has
        // not been keyed yet is visible in the result.
        values[static_cast<size_t>(i)] =
            t == -1 ? param.mCurrentValue : param.GetInterpolatedValue(t, res, wrap);
    }
    return values;
}

void ParamGroup_cls::GetInterpolatedValue4Fast(float* out, double t, double res, bool wrap) {
    // Workers may evaluate the same component at once, and writing its cached current value from
    // several threads would be a data race. They take CalcValue, while the GUI thread takes the
    // variant that updates the cache.
    const bool mainThread = std::this_thread::get_id() == kGuiThread;
    // Unlike in GetInterpolatedValue, a t of -1 is not replaced by the current value here but goes
    // on to the component, and the limit is the vector's size, not the held dimension.
    const size_t n = mVCParam.size();
    for (size_t i = 0; i < 4; ++i) {
        double value = 0.0;
        if (i < n) {
            Parameters_cls& param = mVCParam[i];
            value = mainThread ? param.GetInterpolatedValue(t, res, wrap)
                               : param.CalcValue(t, res, wrap);
        }
        out[i] = static_cast<float>(value);
    }
}

bool ParamGroup_cls::IsConstant() const {
    for (int i = 0; i < ComponentCount(); ++i)
        if (mVCParam[static_cast<size_t>(i)].IsTimeDependent()) return false;
    return true;
}

void ParamGroup_cls::CheckSnippingTag(std::vector<bool>* tags) const {
    for (int i = 0; i < ComponentCount(); ++i) mVCParam[static_cast<size_t>(i)].CheckSnippingTag(tags);
}

// ---------------------------------------------------------------- key operations

void ParamGroup_cls::SetTimeDependent(bool on) {
    // Switches every component, whatever mSelectedComponent says.
    OpenNamedBlock("SetTimeDependent");
    for (int i = 0; i < ComponentCount(); ++i) mVCParam[static_cast<size_t>(i)].SetTimeDependent(on);
    CloseNamedBlock("SetTimeDependent");
}

void ParamGroup_cls::SetKeyFrame(const double* values, bool force, double t) {
    // The array must hold at least ComponentCount() numbers; there is no length to check against.
    const int n = ComponentCount();
    bool changed = false;
    for (int i = 0; i < n; ++i) {
        Parameters_cls& param = mVCParam[static_cast<size_t>(i)];
        // The new value has to be stored before IsValueChanged, which compares the current value
        // with the curve at t.
        param.mCurrentValue = values[i];
        changed = param.IsValueChanged(t) || changed;
    }
    // On this return the values stay stored as current values; only the keys and the undo block
    // are left out.
    if (!force && !changed) return;
    OpenNamedBlock("SetKeyFrame");
    // All components took their new value above, but only the selected ones get a key. With
    // mSelectedComponent = 1 and the values 4, 5, 6, all three become current and only the 5 is
    // keyed.
    for (int i = 0; i < n; ++i)
        if (IsSelectedComponent(i)) mVCParam[static_cast<size_t>(i)].SetChangedValueKey(t, 0, 0, -1);
    CloseNamedBlock("SetKeyFrame");
}

void ParamGroup_cls::SetKeyFrameIfChanged(double t) {
    const int n = ComponentCount();
    // Unlinked components are keyed one by one: if only the second was edited, only the second
    // gets a key at t.
    if (!mbLinked) {
        for (int i = 0; i < n; ++i) {
            Parameters_cls& param = mVCParam[static_cast<size_t>(i)];
            if (param.IsValueChanged(t)) param.SetChangedValueKey(t, 0, 0, -1);
        }
        return;
    }
    // In a linked group one changed component is enough to key all of them, so their keys stay at
    // common times. The check is finished before the first key is set.
    if (!IsValueChanged(t)) return;
    for (int i = 0; i < n; ++i) mVCParam[static_cast<size_t>(i)].SetChangedValueKey(t, 0, 0, -1);
}

bool ParamGroup_cls::IsValueChanged(double t) {
    for (int i = 0; i < ComponentCount(); ++i)
        if (mVCParam[static_cast<size_t>(i)].IsValueChanged(t)) return true;
    return false;
}

bool ParamGroup_cls::AnyValueChanged(const std::vector<ParamGroup_cls*>& groups, double t) {
    return std::any_of(groups.begin(), groups.end(), [t](ParamGroup_cls* group) {
        return group != nullptr && group->IsValueChanged(t);
    });
}

void ParamGroup_cls::SetKeyFramesIfChanged(const std::vector<ParamGroup_cls*>& groups, double t) {
    if (!AnyValueChanged(groups, t)) return;
    OpenNamedBlock("SetKeyFrameIfChanged");
    for (ParamGroup_cls* group : groups)
        if (group != nullptr) group->SetKeyFrameIfChanged(t);
    CloseNamedBlock("SetKeyFrameIfChanged");
}

// Has two modes. Component -1 puts a key on the curve of every selected component, ignoring value
// and using res; a component index keys that one alone, with value or the curve's own value, and
// does not use res. An index outside the group does nothing.
void ParamGroup_cls::InsertKey(int component, double t, double value, double res) {
    const int n = ComponentCount();
    if (component == -1) {
        OpenNamedBlock("InsertKey");
        for (int i = 0; i < n; ++i) {
            if (!IsSelectedComponent(i)) continue;
            Parameters_cls& param = mVCParam[static_cast<size_t>(i)];
            // Keying the value the curve already has at t adds a key without asking for a
            // different value there.
            const double v = param.GetInterpolatedValue(t, -1, false);
            param.InsertKey(t, v, 0, 0, res);
        }
        CloseNamedBlock("InsertKey");
        return;
    }
    if (component < 0 || component >= n) return;
    Parameters_cls& param = mVCParam[static_cast<size_t>(component)];
    // Only the single-component mode replaces a t of -1 by the current time; the branch above
    // passes t on as it came.
    if (t == -1) t = Parameters_cls::msCurrentDoubleIndex;
    constexpr double kWindow = 0.03;  // +-0.015 of normalised time
    // A key slightly beside t counts as present: for t = 0.500 a key at 0.510 lies inside the
    // window, one at 0.520 does not.
    const bool hasKey = param.IsKeyFrame(t, kWindow);
    // The value -9999 means that the caller gives none, so the key takes the curve's value. It can
    // therefore not be keyed as a real value through this mode.
    if (value != -9999) {
        // The comparison is exact. When a key is near and the curve already yields the value,
        // inserting would only add a needless edit.
        if (hasKey && param.CalcValue(t, -1, false) == value) return;
        param.InsertKey(t, value, 0, 0, -1);
    } else {
        // A key on the curve adds nothing where one is already close by.
        if (hasKey) return;
        param.InsertKey(t, param.CalcValue(t, -1, false), 0, 0, -1);
    }
}

// Acts on the selected keys of all components; the component selection is not consulted.
void ParamGroup_cls::DeleteSelectedKey() {
    OpenNamedBlock("DeleteSelectedKey");
    for (int i = 0; i < ComponentCount(); ++i) mVCParam[static_cast<size_t>(i)].DeleteSelectedKey();
    CloseNamedBlock("DeleteSelectedKey");
}

bool ParamGroup_cls::DeleteKey(double t) {
    // Collects whether a component lost a key. The deletion is written before the || below so that
    // it still runs for the remaining components once one has succeeded.
    bool any = false;
    OpenNamedBlock("DeleteKey");
    for (int i = 0; i < ComponentCount(); ++i)
        any = mVCParam[static_cast<size_t>(i)].DeleteKey(t, -1) || any;
    CloseNamedBlock("DeleteKey");
    return any;
}

bool ParamGroup_cls::MoveSelectedKeyByXY(double dt, double dy, double res, double tmin,
                                         double tmax, double ymin, double ymax) {
    // Every component gets the same offsets and limits, and the result tells whether at least one
    // of them reported a move. The call precedes the || so that no component is left behind.
    bool any = false;
    OpenNamedBlock("MoveSelectedKeyByXY");
    for (int i = 0; i < ComponentCount(); ++i)
        any = mVCParam[static_cast<size_t>(i)].MoveSelectedKeyByXY(dt, dy, res, tmin, tmax, ymin,
                                                                   ymax) ||
              any;
    CloseNamedBlock("MoveSelectedKeyByXY");
    return any;
}

void ParamGroup_cls::CopyFromP(ParamGroup_cls* source) {
    // Groups of different dimension are left untouched, and this is decided before the undo block
    // opens, so a refused copy leaves no empty undo step.
    if (source == nullptr || source->GetDimension() != GetDimension()) return;
    // Equal held dimensions do not prove equal vector sizes, so the smaller count bounds the
    // indices on both sides.
    const int n = std::min(ComponentCount(), source->ComponentCount());
    OpenNamedBlock("CopyFromP");
    for (int i = 0; i < n; ++i)
        mVCParam[static_cast<size_t>(i)].CopyParameterFromP(&source->mVCParam[static_cast<size_t>(i)]);
    CloseNamedBlock("CopyFromP");
}

void ParamGroup_cls::Flip() {
    OpenNamedBlock("Flip");
    for (int i = 0; i < ComponentCount(); ++i) mVCParam[static_cast<size_t>(i)].Flip();
    CloseNamedBlock("Flip");
}

void ParamGroup_cls::Swap(int n) {
    if (GetDimension() == 1 || n < 1 || n > ComponentCount()) return;
    // The content a component receives, under the receiver's own names.
    auto contentFor = [](const Parameters_cls& content, const Parameters_cls& receiver) {
        // The whole component is copied and then given the receiver's names, so that
        // CopyParameterFromP is handed a source whose identifier and label already equal the
        // receiver's.
        Parameters_cls copy(content);
        copy.mStrID = receiver.mStrID;
        copy.mStrLabel = receiver.mStrLabel;
        return copy;
    };
    // Component 0 is overwritten in the first pass of the loop, so its content is saved for the
    // last place. With n = 3 and the contents A, B, C the result is B, C, A.
    const Parameters_cls first(mVCParam[0]);
    OpenNamedBlock("Swap");
    for (int i = 0; i + 1 < n; ++i) {
        // Going upwards is required: component i + 1 is read here before the next pass overwrites
        // it.
        Parameters_cls& receiver = mVCParam[static_cast<size_t>(i)];
        const Parameters_cls content =
            contentFor(mVCParam[static_cast<size_t>(i) + 1], receiver);
        receiver.CopyParameterFromP(&content);
    }
    Parameters_cls& last = mVCParam[static_cast<size_t>(n) - 1];
    const Parameters_cls content = contentFor(first, last);
    last.CopyParameterFromP(&content);
    CloseNamedBlock("Swap");
}

void ParamGroup_cls::RemapKeys(double ratio) {
    // Opens no undo block, unlike the other key operations that loop over the components; a caller
    // that wants one step must bracket the call itself.
    for (int i = 0; i < ComponentCount(); ++i) mVCParam[static_cast<size_t>(i)].RemapKeys(ratio);
}

// ---------------------------------------------------------------- group key dialog

bool ParamGroup_cls::CreateKeyDLG(wxPoint pos, int dx, int dy, int frame, double t) {
    const int n = ComponentCount();
    // The limit is the length of mAKeyDLGSlopeRow, which holds one row number per component. The
    // header is needed as the dialog's parent window.
    if (n > kMaxKeyDLGComponents || mpCParamGroupGUI == nullptr) return false;

    const wxFont* font = FontProvider_cls::GetFont(0);
    MultiInputDialog_cls* dialog = nullptr;
    dialog = new MultiInputDialog_cls(&dialog, mpCParamGroupGUI, -1, mStrLabel, pos + wxPoint(dx, dy),
                                      wxDefaultSize, font != nullptr ? *font : wxNullFont,
                                      wxNullBitmap, wxDEFAULT_DIALOG_STYLE);
    if (ParamTL_cls::msCIcon.IsOk()) dialog->SetIcon(ParamTL_cls::msCIcon);
    MultiInputPanel_cls* form = dialog->mpCMInputPanel;
    form->mLabelWidth = 80;
    form->mCtrlWidth = -1;

    // Working values; the arrays live while the dialog does.
    std::vector<double> values(static_cast<size_t>(n));
    // Remembers which key, if any, each component has at t; -1 means none. After OK the edited
    // slope and ease factor are compared with that key.
    std::vector<int> keys(static_cast<size_t>(n));
    mpDKeyDLGSlope = new double[static_cast<size_t>(std::max(n, 1))];
    mpDKeyDLGEase = new double[static_cast<size_t>(std::max(n, 1))];
    for (int i = 0; i < n; ++i) {
        Parameters_cls& param = mVCParam[static_cast<size_t>(i)];
        values[static_cast<size_t>(i)] = param.GetInterpolatedValue(t, -1, false);
        const int key = param.GetKeyFrameIndexFromDouble(t, -1, false);
        keys[static_cast<size_t>(i)] = key;
        // The ease factor lives in the key's second derivative slot and the slope in its first.
        // The call to SetChangedValueKey below passes them as slope, then ease. Without a key both
        // start at 0.
        mpDKeyDLGEase[i] = key != -1 ? param.GetKeyFrameValueD2(key) : 0.0;
        mpDKeyDLGSlope[i] = key != -1 ? param.GetKeyFrameValueD1(key) : 0.0;
    }
    // One type is shown for the whole group, taken from component 0. The initial copy lets OK tell
    // whether the user picked another.
    mKeyDLGType = mKeyDLGInitType = n > 0 ? static_cast<int>(mVCParam[0].GetInterpTypeFromDouble(t)) : 0;

    form->CombinePointer(TypeInt, &frame, _("Frame"), false);
    for (int i = 0; i < n; ++i)
        form->CombinePointer(TypeDouble, &values[static_cast<size_t>(i)], mVCParam[static_cast<size_t>(i)].mStrLabel, true);
    const int typeRow = form->CombinePointerList(TypeList, &mKeyDLGType, KeyFrame_cls::INTERP_COUNT,
                                                 KeyFrame_cls::msAstrInterp, _("Interpolate Type"), true);
    // Only the first ease row is stored; HideAndShowParameters computes the others from it.
    mKeyDLGEaseRow = -1;
    for (int i = 0; i < n; ++i) {
        const int row = form->SetInputAndSlider(TypeDouble, &mpDKeyDLGEase[i], "Ease Factor", -2, -2);
        form->SetRange(-1, 0, 30, 10);
        if (i == 0) mKeyDLGEaseRow = row;
    }
    // All four slots are reset, so that a group with fewer components keeps no row numbers from an
    // earlier dialog.
    for (int& row : mAKeyDLGSlopeRow) row = -1;
    for (int i = 0; i < n; ++i)
        mAKeyDLGSlopeRow[i] =
            form->CombinePointer(TypeDouble, &mpDKeyDLGSlope[i], "v" + mVCParam[static_cast<size_t>(i)].mStrLabel, true);

    dialog->MakeGeometry();
    form->SetFuncHook(&ParamGroup_cls::HideAndShowParameters, HookComboBox, typeRow, false, dialog, this);
    // The hook answers changes of the list, so it is called once by hand to show the rows that
    // suit the initial type before the dialog opens.
    HideAndShowParameters(dialog, this);
    dialog->UpdateValues(-3);
    const int answer = dialog->ShowModal();
    // The rows are bound to working values of this function: the dialog
    // goes now, not at the next idle time.
    delete dialog;

    if (answer == wxID_OK) {
        // The group has one ease factor: only the first row is ever shown.
        for (int i = 1; i < n; ++i) mpDKeyDLGEase[i] = mpDKeyDLGEase[0];
        // Pressing OK without an edit should leave no key and no undo step, so differences in
        // type, value, slope and ease are gathered first.
        bool changed = mKeyDLGType != mKeyDLGInitType;
        for (int i = 0; i < n; ++i) {
            Parameters_cls& param = mVCParam[static_cast<size_t>(i)];
            // The typed number must be the current value before IsValueChanged runs, and
            // SetChangedValueKey below relies on it too, as it receives no value argument.
            param.SetCurrentValue(values[static_cast<size_t>(i)]);
            changed = param.IsValueChanged(t) || changed;
            const int key = keys[static_cast<size_t>(i)];
            // Slope and ease have a stored counterpart only where a key exists. The short circuit
            // also keeps an index of -1 away from the key getters.
            if (key != -1)
                changed = changed || mpDKeyDLGSlope[i] != param.GetKeyFrameValueD1(key) ||
                          mpDKeyDLGEase[i] != param.GetKeyFrameValueD2(key);
        }
        if (changed) {
            OpenNamedBlock("Create Key Dialog");
            for (int i = 0; i < n; ++i) {
                Parameters_cls& param = mVCParam[static_cast<size_t>(i)];
                param.SetChangedValueKey(t, mpDKeyDLGSlope[i], mpDKeyDLGEase[i], -1);
                // The index is looked up again after the key is set: it was -1 if there was no key
                // before, and an insertion can shift the keys behind it.
                param.SetKeyType(param.GetKeyFrameIndexFromDouble(t, -1, false), mKeyDLGType);
            }
            CloseNamedBlock("Create Key Dialog");
        }
    }
    // Frees the arrays and clears the pointers, as the destructor deletes them again. This runs
    // for OK and for cancel alike.
    delete[] mpDKeyDLGSlope;
    delete[] mpDKeyDLGEase;
    mpDKeyDLGSlope = nullptr;
    mpDKeyDLGEase = nullptr;
    return true;
}

// Takes untyped pointers because it is installed as a hook with the dialog and the group as its
// arguments. It hides all type-dependent rows, shows those of the chosen type and then refits the
// dialog, so its result does not depend on the type shown before.
void ParamGroup_cls::HideAndShowParameters(void* dialog, void* group) {
    auto* d = static_cast<MultiInputDialog_cls*>(dialog);
    auto* g = static_cast<ParamGroup_cls*>(group);
    if (d == nullptr || g == nullptr) return;
    const int n = std::min(g->ComponentCount(), kMaxKeyDLGComponents);
    // Each ease-factor row is a group of three rows (group, text, slider).
    for (int i = 0; i < n; ++i) {
        // With the first ease row at 5, the groups of components 1 and 2 start at rows 8 and 11.
        if (g->mKeyDLGEaseRow >= 0) d->HideItem(g->mKeyDLGEaseRow + 3 * i);
        d->HideItem(g->mAKeyDLGSlopeRow[i]);
    }
    // Only the first ease row comes back, since CreateKeyDLG copies its value to all components.
    // Types other than the two tested here show neither ease nor slope rows.
    if (g->mKeyDLGType == KeyFrame_cls::INTERP_HERMITE_SEMIAUTO) d->ShowItem(g->mKeyDLGEaseRow);
    if (g->mKeyDLGType == KeyFrame_cls::INTERP_HERMITE)
        for (int i = 0; i < n; ++i) d->ShowItem(g->mAKeyDLGSlopeRow[i]);
    d->Layout();
    d->ResizeDialog();
    d->UpdateValues(-3);
    SizeAdjuster_cls::AdjustWindowFitting(d);
}

// ---------------------------------------------------------------- selection and dragging

void ParamGroup_cls::DeselectAll() {
    // Clears the key selection in all components; mSelectedComponent itself is unchanged.
    for (int i = 0; i < ComponentCount(); ++i) mVCParam[static_cast<size_t>(i)].DeselectAll();
}

void ParamGroup_cls::SelectKeyFrame(double t, double w, bool add, bool exclusive) {
    for (int i = 0; i < ComponentCount(); ++i)
        mVCParam[static_cast<size_t>(i)].SelectKeyFrame(t, w, add, exclusive);
}

bool ParamGroup_cls::SelectKeyFrameRegion(double t0, double t1, double y0, double y1, bool mark) {
    // Only components chosen by mSelectedComponent take part, so a rectangle drawn over several
    // curves does not pick up keys of the others.
    bool any = false;
    for (int i = 0; i < ComponentCount(); ++i)
        if (IsSelectedComponent(i))
            any = mVCParam[static_cast<size_t>(i)].SelectKeyFrameRegion(t0, t1, y0, y1, mark) || any;
    return any;
}

bool ParamGroup_cls::SelectKeyByXY(double t, double wt, double y, double wy, bool firstOnly) {
    bool any = false;
    for (int i = 0; i < ComponentCount(); ++i) {
        if (!IsSelectedComponent(i)) continue;
        // The last argument is a fixed true; firstOnly does not reach the component but decides
        // below whether to go on to the next one.
        const bool hit = mVCParam[static_cast<size_t>(i)].SelectKeyByXY(t, wt, y, wy, true);
        any = any || hit;
        // When curves cross, a click with firstOnly set takes the hit of the lowest component
        // index and leaves the others alone. Without it every selected component is tried.
        if (firstOnly && hit) break;
    }
    return any;
}

bool ParamGroup_cls::SelectSelectedKeyByXY(double t, double wt, double y, double wy) {
    // Searches all components, not just those chosen by mSelectedComponent, and asks each one even
    // after a hit.
    bool any = false;
    for (int i = 0; i < ComponentCount(); ++i)
        any = mVCParam[static_cast<size_t>(i)].SelectSelectedKeyByXY(t, wt, y, wy) || any;
    return any;
}

void ParamGroup_cls::ProcStartDragging(double t, bool ctrl, bool alt) {
    // A press that retypes keys retypes those of every component in one step.
    bool retype = false;
    // All rows are asked before one of them acts, because the undo block must already be open when
    // the first row retypes its keys. Components without a row are skipped.
    for (int i = 0; i < ComponentCount(); ++i)
        if (ParamTL_cls* row = mVCParam[static_cast<size_t>(i)].mpCParamTL)
            retype = row->PressRetypesKeys(ctrl, alt) || retype;
    if (retype) OpenNamedBlock("SetKeyTypeMulti");
    for (int i = 0; i < ComponentCount(); ++i)
        if (ParamTL_cls* row = mVCParam[static_cast<size_t>(i)].mpCParamTL)
            row->ProcStartDragging(t, ctrl, alt);
    if (retype) CloseNamedBlock("SetKeyTypeMulti");
}

void ParamGroup_cls::ProcDragging(wxMouseEvent& event) {
    // The row link is null before rows are made and after DestroyGUI, so a drag event arriving
    // then has no effect.
    for (int i = 0; i < ComponentCount(); ++i)
        if (ParamTL_cls* row = mVCParam[static_cast<size_t>(i)].mpCParamTL) row->ProcDragging(event);
}

void ParamGroup_cls::SetRegionOrigin(double t) {
    for (int i = 0; i < ComponentCount(); ++i)
        if (ParamTL_cls* row = mVCParam[static_cast<size_t>(i)].mpCParamTL) row->SetRegionOrigin(t);
}

void ParamGroup_cls::TurnOffDragging() {
    for (int i = 0; i < ComponentCount(); ++i)
        if (ParamTL_cls* row = mVCParam[static_cast<size_t>(i)].mpCParamTL) row->TurnOffDragging();
}

// ---------------------------------------------------------------- identifiers and searches

void ParamGroup_cls::ReplaceID(const wxString& from, const wxString& to) {
    // wxString::Replace needs a non-empty search text. The test covers only this group's strings;
    // each child repeats it for its own.
    if (!from.empty()) {
        mStrLabel.Replace(from, to, true);
        // Component labels are left alone. The new identifiers show up in GetPCParamFromID and in
        // the exported names, while the block header in Serialize still uses the unchanged group
        // name.
        for (Parameters_cls& param : mVCParam) param.mStrID.Replace(from, to, true);
    }
    for (ParamGroup_cls* child : mVpCChildren)
        if (child != nullptr) child->ReplaceID(from, to);
}

Parameters_cls* ParamGroup_cls::GetPCParamFromID(const wxString& id) {
    // Needs an exact match and looks at the group's own components before its children, depth
    // first, so the first of several equal identifiers wins. The returned pointer refers into this
    // vector and lives no longer than the group.
    for (Parameters_cls& param : mVCParam)
        if (param.mStrID == id) return &param;
    for (ParamGroup_cls* child : mVpCChildren) {
        if (child == nullptr) continue;
        if (Parameters_cls* found = child->GetPCParamFromID(id)) return found;
    }
    return nullptr;
}

SceneObj_cls* ParamGroup_cls::GetPCObject(int pickId) {
    SceneObj_cls* found = nullptr;
    // Only folders search their children, and the first child with a hit ends the loop.
    if (mbFolder) {
        for (ParamGroup_cls* child : mVpCChildren) {
            if (child == nullptr) continue;
            found = child->GetPCObject(pickId);
            if (found != nullptr) break;
        }
    }
    // The group's own object takes precedence over a hit in the children when both carry the same
    // pick id.
    if (mpCSceneObj != nullptr && ObjPickId(mpCSceneObj) == pickId) return mpCSceneObj;
    return found;
}

void ParamGroup_cls::Export() {
    // The text is built before the clipboard is opened, so the clipboard is held only briefly.
    const wxString text = GetStrExpression();
    if (!wxTheClipboard->Open()) return;
    // The clipboard takes ownership of the data object, so it must not be deleted here.
    wxTheClipboard->SetData(new wxTextDataObject(text));
    wxTheClipboard->Close();
}

// ---------------------------------------------------------------- scene-object selection

bool ParamGroup_cls::SelectObject(SceneObj_cls* object) {
    // A null object matches no linked object, because the tree walk tests only non-null ones;
    // passing null therefore deselects everything it visits.
    return SelectObjectTree(this, [object](SceneObj_cls* linked) { return linked == object; });
}

// The same walk by pick id. Several objects sharing the id are all selected.
bool ParamGroup_cls::SelectObject(int pickId, int) {
    return SelectObjectTree(this,
                            [pickId](SceneObj_cls* linked) { return ObjPickId(linked) == pickId; });
}

bool ParamGroup_cls::IsLinkedObjectSelected() const {
    return mpCSceneObj != nullptr && ObjSelected(mpCSceneObj);
}

// ---------------------------------------------------------------- timeline display
// Without a header (not registered, or removed from the timeline) the parts
// that concern the header and the container are skipped.

void ParamGroup_cls::SetModeShy(bool shy) {
    mbShy = shy;
    HideAndShowOnTL();
}

void ParamGroup_cls::SetShownOnTLRecursive(bool shown) {
    // Sets flags only. No window is shown, hidden or laid out here; RefreshPanels reads the flag
    // to skip groups that are not displayed.
    mbShownOnTL = shown;
    for (ParamGroup_cls* child : mVpCChildren)
        if (child != nullptr) child->SetShownOnTLRecursive(shown);
}

void ParamGroup_cls::HideItems() {
    // Folding a tree recomputes the strip sizes once, not once per group.
    ParamGUICtrl_cls* ctrl = mpCParamGroupGUI != nullptr ? mpCParamGroupGUI->GetPCParamGUICtrl() : nullptr;
    // Each child opens its own batch on its control inside this one, so every begin needs its
    // matching end below.
    if (ctrl != nullptr) ctrl->BeginLayoutBatch();
    if (mpCParamGroupGUI != nullptr && mpCParamGroupGUI->HasLinkIcon())
        mpCParamGroupGUI->ShowLinkIcon(false);
    // Both limits are needed: the row list is empty when no rows were made, while components still
    // exist.
    for (int i = 0; i < ComponentCount() && i < static_cast<int>(mVpCParamPanel.size()); ++i)
        mVpCParamPanel[static_cast<size_t>(i)]->Hide();
    for (ParamGroup_cls* child : mVpCChildren) {
        if (child == nullptr) continue;
        if (child->mpCParamGroupGUI != nullptr) child->mpCParamGroupGUI->Hide();
        child->HideItems();
    }
    // The recursion folds every descendant as well. When the parent is opened again, ShowItems
    // therefore finds the children marked as folded and brings back just their headers.
    if (mpCParamGroupGUI != nullptr) mpCParamGroupGUI->SetFoldStatus(1);
    if (ctrl != nullptr) {
        ctrl->ResizeTL();
        ctrl->EndLayoutBatch();
    }
}

// Shows this group's rows and its children's headers, going deeper only into children whose fold
// status is 0. It leaves the group's own fold status as it is, so the caller has to set it.
void ParamGroup_cls::ShowItems() {
    ParamGUICtrl_cls* ctrl = mpCParamGroupGUI != nullptr ? mpCParamGroupGUI->GetPCParamGUICtrl() : nullptr;
    if (ctrl != nullptr) ctrl->BeginLayoutBatch();
    if (mpCParamGroupGUI != nullptr && mpCParamGroupGUI->HasLinkIcon())
        mpCParamGroupGUI->ShowLinkIcon(true);
    for (int i = 0; i < ComponentCount() && i < static_cast<int>(mVpCParamPanel.size()); ++i)
        mVpCParamPanel[static_cast<size_t>(i)]->Show();
    for (ParamGroup_cls* child : mVpCChildren) {
        if (child == nullptr) continue;
        // A child without a header is skipped together with everything below it.
        if (child->mpCParamGroupGUI != nullptr) {
            child->mpCParamGroupGUI->Show();
            if (child->mpCParamGroupGUI->GetFoldStatus() == 0) child->ShowItems();
        }
    }
    if (ctrl != nullptr) {
        ctrl->ResizeTL();
        ctrl->EndLayoutBatch();
    }
}

void ParamGroup_cls::HideAndShowOnTL() {
    if (mpCParamGroupGUI == nullptr) return;
    // The whole control is laid out anew, since hiding one group moves the rows beneath it.
    if (ParamGUICtrl_cls* ctrl = mpCParamGroupGUI->GetPCParamGUICtrl()) ctrl->HideAndShow();
}

void ParamGroup_cls::RefreshPanels() {
    // Children are refreshed before the tests on this group, so a hidden or headerless folder does
    // not stop the updates below it.
    for (ParamGroup_cls* child : mVpCChildren)
        if (child != nullptr) child->RefreshPanels();
    if (!mbShownOnTL || mpCParamGroupGUI == nullptr) return;
    for (int i = 0; i < ComponentCount() && i < static_cast<int>(mVpCParamPanel.size()); ++i) {
        // A fold status other than 0 means that the rows are hidden, so redrawing them would be
        // wasted work.
        if (mpCParamGroupGUI->GetFoldStatus() != 0) break;
        ParametersPanel_cls* row = mVpCParamPanel[static_cast<size_t>(i)];
        row->UpdateDisplay();
        if (ParamTL_cls* strip = row->GetPCParamTL()) strip->Refresh(true);
    }
}

// ---------------------------------------------------------------- text block

wxString ParamGroup_cls::Serialize() const {
    wxString text;
    // A folder writes no header or settings of its own, just its children's blocks one after
    // another.
    if (mbFolder) {
        for (const ParamGroup_cls* child : mVpCChildren)
            if (child != nullptr) text += child->Serialize();
        return text;
    }
    // The block consists of the header line, the settings with the dimension, the line "Start" and
    // then the component blocks. ReadStrLine depends on exactly this order.
    text = "-ParamGroup=" + mStrName + "\n";
    text += mCConfItemList.SerializeAll();
    text += "Start\n";
    for (int i = 0; i < ComponentCount(); ++i) text += mVCParam[static_cast<size_t>(i)].Serialize();
    return text;
}

bool ParamGroup_cls::ReadStrLine(std::wistream& stream, const wxString& line,
                                 BlockCheck_str* check) {
    // A header from text with Windows line ends keeps its carriage return.
    wxString header = line;
    if (header.EndsWith("\r")) header.RemoveLast();
    // Nothing has been read from the stream yet at this return, so the caller can offer the same
    // line to another group.
    if (header != "-ParamGroup=" + mStrName && header != "-ParamGroup=ANY") return false;
    // Must be saved before the settings are read, because the "dimension=" line overwrites the
    // held value.
    const int ownDimension = mCDimension.mValue;
    wxString text;
    bool started = false;
    // Lines up to "Start" go to the settings list. If the stream ends first, started stays false.
    while (ConfReadLine(stream, text)) {
        if (text == "Start") {
            started = true;
            break;
        }
        mCConfItemList.ReadStrLineAll(text);
    }
    if (check != nullptr && (!started || mCDimension.mValue != ownDimension))
        check->mbMalformed = true;
    // The held dimension stays within the components the group owns.
    const int m = ComponentCount();
    // With three components, a text saying 5 is brought back to 3, and a text saying 2 leaves 2,
    // so the third component then drops out of the loops that use ComponentCount.
    mCDimension.mValue = m;
    // Still true, since the header was this group's and its lines have been consumed; the missing
    // "Start" is reported only through check.
    if (!started) return true;
    // At most one component block per component; what follows is not read.
    for (int i = 0; i < m; ++i) {
        if (!ConfReadLine(stream, text)) break;
        mVCParam[static_cast<size_t>(i)].ReadStrLine(stream, text, check);
    }
    return true;
}

wxString ParamGroup_cls::GetStrExpression() const {
    wxString text;
    // A folder gives an empty text; its children's expressions are not gathered.
    if (mbFolder) return text;
    for (int i = 0; i < ComponentCount(); ++i) {
        const Parameters_cls& param = mVCParam[static_cast<size_t>(i)];
        wxString name = param.mStrID;
        // POV-Ray identifiers cannot contain spaces, so "Position x" becomes "Position_x".
        name.Replace(" ", "_", true);
        text += param.GetStrExpression(name);
    }
    return text;
}

// ---------------------------------------------------------------- status

bool ParamGroupStatus_cls::IsParamGroupChanged(ParamGroup_cls* group) {
    if (group == nullptr) return false;
    const int n = group->GetDimension();
    // The stored vector follows the held dimension, but reading is limited to the components that
    // exist.
    const size_t count = static_cast<size_t>(std::max(0, std::min(n, static_cast<int>(group->mVCParam.size()))));
    // On the first call the stored vector is empty, so a group of three components fails this test
    // and is reported as changed even though nothing was edited.
    if (mVCounter.size() == static_cast<size_t>(std::max(0, n))) {
        // A folder has no counters to compare and is therefore never reported as changed while the
        // stored vector is empty.
        if (n <= 0) return false;
        bool changed = false;
        // The loop does not stop at the first difference. Each counter must be brought up to date,
        // or an edit of two components would be reported again on the next call.
        for (size_t i = 0; i < count; ++i) {
            const unsigned current = static_cast<unsigned>(group->mVCParam[i].mChangeCounter);
            if (mVCounter[i] != current) {
                mVCounter[i] = current;
                changed = true;
            }
        }
        return changed;
    }
    // Reached on the first check and after the dimension changed. Entries beyond the existing
    // components stay 0.
    mVCounter.assign(static_cast<size_t>(std::max(0, n)), 0u);
    for (size_t i = 0; i < count; ++i)
        mVCounter[i] = static_cast<unsigned>(group->mVCParam[i].mChangeCounter);
    return true;
}
