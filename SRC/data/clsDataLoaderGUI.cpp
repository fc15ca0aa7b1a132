// clsDataLoaderGUI.cpp -- the "Data Loader" dialog.
#include "data/clsDataLoaderGUI.h"

#include <utility>

#include <wx/button.h>
#include <wx/intl.h>
#include <wx/listctrl.h>
#include <wx/notebook.h>
#include <wx/sizer.h>
#include <wx/stattext.h>

#include "app/MsgBox.h"
#include "app/clsCommandIds.h"
#include "app/clsFrameMain.h"
#include "data/clsDataLoader.h"
#include "data/clsHDF5GUI.h"
#include "data/clsPeriodicBoundary.h"
#include "gui/clsButtonEX.h"
#include "gui/clsFileDialogEX.h"
#include "gui/clsHookCtrl.h"
#include "gui/clsInputItem.h"
#include "gui/clsMultiInputPanel.h"

namespace {

// Width of the inspector's lists and of the layout lists.
constexpr int kListWidth = 300;
constexpr int kListHeight = 180;

// The two HDF5 types share the inspector, the file filter and the open call, so the dialog asks
// this instead of comparing types itself.
bool IsHDF5Type(int type) {
    return type == GrammerBase_cls::DATA_HDF5_SIMPLE || type == GrammerBase_cls::DATA_HDF5_PELK;
}

// Not simply the opposite of IsHDF5Type: a value outside both groups fails both tests, and
// HideAndShow relies on that to leave the windows alone.
bool IsSimpleType(int type) {
    return type == GrammerBase_cls::DATA_SIMPLE_BINARY || type == GrammerBase_cls::DATA_SIMPLE_ASCII;
}

wxListCtrlEX* NewLayoutList(wxWindow* parent) {
    return new wxListCtrlEX(parent, wxID_ANY, wxDefaultPosition, wxSize(kListWidth, kListHeight),
                            wxLC_REPORT | wxSUNKEN_BORDER);
}

}  // namespace

// The Up and Down buttons and the matching menu entries share handlers, so both act alike. The two
// list events are taken from any list in the dialog, and their handlers ask ActivateList whether
// the source is one to act on. The insert entries are bound as a range, so the ids from
// ID_INSERT_DUMMY1 to ID_INSERT_VALUE1 must stay together with no unrelated id between them.
wxBEGIN_EVENT_TABLE(DataLoaderGUI_cls, wxDialogEXKey)
    EVT_LIST_ITEM_RIGHT_CLICK(wxID_ANY, DataLoaderGUI_cls::OnClick)
    EVT_LIST_KEY_DOWN(wxID_ANY, DataLoaderGUI_cls::OnListKeyDown)
    EVT_BUTTON(DataLoaderGUI_cls::ID_OPEN_FILE, DataLoaderGUI_cls::OnBtnOpenFile)
    EVT_BUTTON(DataLoaderGUI_cls::ID_CHECK_HDF5, DataLoaderGUI_cls::OnBtnCheckHDF5)
    EVT_BUTTON(DataLoaderGUI_cls::ID_UP_HEAD, DataLoaderGUI_cls::OnBtnUpHead)
    EVT_BUTTON(DataLoaderGUI_cls::ID_DOWN_HEAD, DataLoaderGUI_cls::OnBtnDownHead)
    EVT_BUTTON(DataLoaderGUI_cls::ID_UP_BODY, DataLoaderGUI_cls::OnBtnUpBody)
    EVT_BUTTON(DataLoaderGUI_cls::ID_DOWN_BODY, DataLoaderGUI_cls::OnBtnDownBody)
    EVT_BUTTON(DataLoaderGUI_cls::ID_DEFAULT, DataLoaderGUI_cls::OnBtnDefault)
    EVT_BUTTON(DataLoaderGUI_cls::ID_BOUNDARY_SIZE, DataLoaderGUI_cls::OnBtnPeriodic)
    EVT_MENU(GrammerBaseGUI_cls::ID_SWAP_UP_HEAD, DataLoaderGUI_cls::OnBtnUpHead)
    EVT_MENU(GrammerBaseGUI_cls::ID_SWAP_DOWN_HEAD, DataLoaderGUI_cls::OnBtnDownHead)
    EVT_MENU(GrammerBaseGUI_cls::ID_SWAP_UP_BODY, DataLoaderGUI_cls::OnBtnUpBody)
    EVT_MENU(GrammerBaseGUI_cls::ID_SWAP_DOWN_BODY, DataLoaderGUI_cls::OnBtnDownBody)
    EVT_MENU(GrammerBaseGUI_cls::ID_DELETE_ITEM, DataLoaderGUI_cls::OnDelete)
    EVT_MENU_RANGE(GrammerBaseGUI_cls::ID_INSERT_DUMMY1, GrammerBaseGUI_cls::ID_INSERT_VALUE1,
                   DataLoaderGUI_cls::OnInsert)
wxEND_EVENT_TABLE()

DataLoaderGUI_cls::DataLoaderGUI_cls(wxWindow* parent, DataLoader_cls* loader)
    : wxDialogEXKey(parent, wxID_ANY, wxS("Data Loader"), wxDefaultPosition, wxDefaultSize,
                    wxNullBitmap, wxCAPTION | wxSYSTEM_MENU | wxCLOSE_BOX, wxS("dialogBox")),
      GrammerBaseGUI_cls(loader),
      mpParent(parent),
      mpCLoader(loader),
      mpCHDF5GUI(new HDF5GUI_cls(this, kListWidth)) {
    // A char hook event starts at the focused control and travels up through its parents, so the
    // dialog sees keys pressed in its fields and lists.
    Bind(wxEVT_CHAR_HOOK, &DataLoaderGUI_cls::OnKeyDown, this);

    auto* outer = new wxBoxSizer(wxVERTICAL);
    auto* top = new wxBoxSizer(wxHORIZONTAL);
    auto* left = new wxBoxSizer(wxVERTICAL);
    auto* right = new wxBoxSizer(wxVERTICAL);
    top->Add(left, 1, wxEXPAND);
    top->Add(right, 1, wxEXPAND);
    outer->Add(top, 0, wxEXPAND);
    BuildForms(left, right);
    // Needs mpCHDF5GUI, made in the initialiser list, because it places the inspector's labels and
    // lists in the columns.
    BuildLists(outer);
    SetSizerAndFit(outer);
    // Has to follow both build calls: it shows or hides windows that each of them creates.
    HideAndShow();
    SetMenu();
}

// The inspector object is deleted by hand, while the buttons, lists and panels made as children of
// the dialog are destroyed by wxWidgets.
DataLoaderGUI_cls::~DataLoaderGUI_cls() { delete mpCHDF5GUI; }

void DataLoaderGUI_cls::BuildForms(wxBoxSizer* left, wxBoxSizer* right) {
    // The forms are given the addresses of the loader's values, so the loader has to outlive the
    // dialog. Code that changes a value directly must call UpdateValues before the form shows it.
    DataLoader_cls& l = *mpCLoader;

    MultiInputPanel_cls::Initialize(&mpCMInputPanel, this);
    mpCMInputPanel->mLabelWidth = 90;
    mpCMInputPanel->mCtrlWidth = -1;
    mpCMInputPanel->mPaddingWidth = 300;
    const wxString types[] = {wxS("Simple Binary"), wxS("Simple Ascii"), wxS("HDF5 (SIMPLE)"),
                              wxS("HDF5 (PELK)")};
    // The position in the list is the stored value, so these names must keep the order of the data
    // type constants that KeepChoicesInRange accepts.
    mpCMInputPanel->CombinePointerList(TypeList, &l.mDataType.mValue, 4, types, _("Data Type"), true);
    const wxString interpolations[] = {_("Linear"), _("Hermite"), _("No Interpolate")};
    mpCMInputPanel->CombinePointerList(TypeList, &l.mInterpolateType.mValue, 3, interpolations,
                                       _("Interpolation"), true);
    const wxString numbers[] = {_("Constant"), _("Variable"), _("Variable (Sorted by ID)")};
    mpCMInputPanel->CombinePointerList(TypeList, &l.mVariableNumber.mValue, 3, numbers,
                                       _("Particle Number"), true);
    mpCMInputPanel->FinishSetting(left);
    // The hook is a static function, so the dialog passes itself as the first argument to get its
    // object back. It lets a new data type swap the visible lists at once.
    mpCMInputPanel->SetFuncHook(&DataLoaderGUI_cls::FuncHookCombobox, HookComboBox, -1, false, this,
                                nullptr);

    // Created before the two pages below, which take it as their parent.
    mpNotebook = new wxNotebook(this, ID_NOTEBOOK);
    MultiInputPanel_cls::Initialize(&mpCModifier, mpNotebook);
    mpCModifier->mLabelWidth = 90;
    mpCModifier->mPaddingWidth = 292;
    int three = 3;  // read by the group row at its declaration only
    // The returned row index is kept to find the x, y and z fields again when they are coloured
    // below.
    const int translate = mpCModifier->CombinePointer(TypeBoxSizer, &three, _("Translate"), true);
    // A width applies to the rows added after it: 65 serves the three translation fields, and -1
    // is set again before the scale.
    mpCModifier->mCtrlWidth = 65;
    for (int k = 0; k < 3; ++k)
        mpCModifier->CombinePointer(TypeFloat, &l.mLoaderTranslate.mValue[k], wxString(), true);
    mpCModifier->mCtrlWidth = -1;
    mpCModifier->CombinePointer(TypeFloat, &l.mLoaderScale.mValue, _("Scaling"), true);
    // The group takes the next two rows, the scale and the logarithm choice. The same variable
    // serves the particle number group on the other page.
    int two = 2;
    mpCModifier->CombinePointer(TypeBoxSizer, &two, _("Modify Value1"), true);
    mpCModifier->CombinePointer(TypeFloat, &l.mLoaderScaleValue1.mValue, wxString(), true);
    const wxString logarithms[] = {_("Raw Data"), _("Take log10")};
    mpCModifier->CombinePointerList(TypeList, &l.mLoaderLogarithm.mValue, 2, logarithms, wxString(),
                                    true);
    // No sizer is passed for a notebook page, because the notebook places it through AddPage; the
    // forms outside the notebook pass theirs.
    mpCModifier->FinishSetting(nullptr);
    // The fields follow the group row directly, so x is at translate + 1: a group at row 0 puts x,
    // y and z at rows 1, 2 and 3. A row added between them would shift the colours.
    mpCModifier->SetColorForXYZ(static_cast<unsigned>(translate + 1));
    mpNotebook->AddPage(mpCModifier, _("Modifier"));

    MultiInputPanel_cls::Initialize(&mpCLimitter, mpNotebook);
    mpCLimitter->mLabelWidth = 110;
    mpCLimitter->mPaddingWidth = 292;
    mpCLimitter->mCtrlWidth = -1;
    const wxString sequences[] = {_("Read as snapshot"), _("Read as sequence")};
    // Entry 0 reads one snapshot and entry 1 the sequence, which is why the loader tests this
    // value against 1.
    mpCLimitter->CombinePointerList(TypeList, &l.mReadAsSequence.mValue, 2, sequences,
                                    _("Sequential data"), true);
    // The two rows of this group are the limit field and the text beside it that explains 0.
    mpCLimitter->CombinePointer(TypeBoxSizer, &two, _("Particle Number"), true);
    mpCLimitter->mCtrlWidth = 90;
    // The range set next ends at 2000000000, below the signed maximum of 2147483647, so a limit
    // entered within it is not cut by SetInfo.
    mpCLimitter->CombinePointer(TypeInt, &l.mPNumLimit.mValue, wxString(), true);
    // The limit is an unsigned count.
    mpCLimitter->SetRange(-1, 0, 2000000000, 1);
    mpCLimitter->mCtrlWidth = -1;
    // Kept in a member rather than a local, because the form is given its address and can be
    // refreshed long after this method has returned.
    mStrNoLimit = wxS(" 0= ") + _("No Limit");
    mpCLimitter->CombinePointer(TypeStaticText, &mStrNoLimit, wxString(), true);
    const wxString searches[] = {_("No Limit"), _("Near 100"), _("Near 10000")};
    mpCLimitter->CombinePointerList(TypeList, &l.mSearchLimit.mValue, 3, searches, _("ID Search"),
                                    true);
    mpCLimitter->FinishSetting(nullptr);
    mpNotebook->AddPage(mpCLimitter, _("Limitter"));
    left->Add(mpNotebook, 0, wxEXPAND | wxALL, 2);

    // The proportions 2 and 1 give this button twice the share of spare height that the HDF5 check
    // button gets.
    right->Add(new wxButton(this, ID_OPEN_FILE, _("Open File Sequence")), 2, wxEXPAND | wxALL, 2);
    mpBtnCheckHDF5 = new wxButton(this, ID_CHECK_HDF5, _("Check HDF5 File"));
    right->Add(mpBtnCheckHDF5, 1, wxEXPAND | wxALL, 2);

    MultiInputPanel_cls::Initialize(&mpCPeriodic, this);
    mpCPeriodic->mLabelWidth = 100;
    mpCPeriodic->mCtrlWidth = -1;
    mpCPeriodic->mPaddingWidth = 300;
    // The pointer is null until the central controller sets it, and the form then holds only the
    // button. The rows are made just once, so it has to be set before the dialog is first created.
    if (PeriodicBoundary_cls* periodic = l.mpCPeriodic) {
        const wxString kinds[] = {_("No Periodic Condition"), _("Periodic in x-y plane"),
                                  _("Periodic in xyz space")};
        mpCPeriodic->CombinePointerList(TypeList, &periodic->mPeriodicType.mValue, 3, kinds,
                                        _("Periodic Boundary"), true);
        const wxString effects[] = {_("Guess velocity"), _("Force velocity to be 0")};
        mpCPeriodic->CombinePointerList(TypeList, &periodic->mPeriodicEffect.mValue, 2, effects,
                                        _("Periodic Effect"), true);
    }
    mpCPeriodic->CombinePointerButton(ID_BOUNDARY_SIZE, _("Boundary Size"), TypeButton, true);
    mpCPeriodic->GetLastItem()->mAlign = 1;
    mpCPeriodic->FinishSetting(right);
}

void DataLoaderGUI_cls::BuildLists(wxBoxSizer* sizer) {
    mpListHead = NewLayoutList(this);
    mpListBody = NewLayoutList(this);
    SetColumn(mpListHead);
    SetColumn(mpListBody);
    // Fills the lists from the loader's current layout, so a configuration read before the dialog
    // existed is shown as well.
    UpdateList(mpListHead, mpCLoader->mGrammerHead);
    UpdateList(mpListBody, mpCLoader->mGrammerBody);

    // One column per list: its label, the inspector's label and list in
    // the same place, the layout list, then the Up and Down buttons.
    auto* lists = new wxBoxSizer(wxHORIZONTAL);
    // Builds one column and hands the two buttons back through the reference parameters, so the
    // calls below fill the members directly. It captures by reference and is used only inside this
    // method.
    const auto column = [&](const wxString& title, wxWindow* inspectorLabel, wxWindow* inspectorList,
                            wxListCtrlEX* list, int upId, wxButton*& up, wxButton*& down) {
        auto* lines = new wxBoxSizer(wxVERTICAL);
        lists->Add(lines, 1, wxEXPAND);
        lines->AddSpacer(4);
        auto* label = new wxStaticText(this, wxID_ANY, title);
        lines->Add(label, 0, wxALIGN_CENTER_HORIZONTAL);
        // The inspector's label and list share the column with the layout list; HideAndShow shows
        // one set and hides the other, so they do not compete for the space.
        lines->Add(inspectorLabel, 0, wxALL, 2);
        lines->Add(inspectorList, 1, wxEXPAND | wxALL, 2);
        lines->Add(list, 1, wxEXPAND | wxALL, 2);
        auto* buttons = new wxBoxSizer(wxHORIZONTAL);
        up = new wxButton(this, upId, wxS("Up"));
        // The Down id is taken as the Up id plus one, so ID_DOWN_HEAD and ID_DOWN_BODY must
        // directly follow their Up ids, or the event table would not match the button.
        down = new wxButton(this, upId + 1, wxS("Down"));
        buttons->Add(up, 0, wxALL, 2);
        buttons->Add(down, 0, wxALL, 2);
        lines->Add(buttons, 0, wxEXPAND);
        // The label is needed later for hiding, and the button row lets the body column take one
        // more button.
        return std::make_pair(label, buttons);
    };
    mpLabelHead = column(_("Header Format"), mpCHDF5GUI->mpLabelAttr, mpCHDF5GUI->mpListAttr,
                         mpListHead, ID_UP_HEAD, mpBtnUpHead, mpBtnDownHead)
                      .first;
    const auto body = column(_("Body Format"), mpCHDF5GUI->mpLabelBody, mpCHDF5GUI->mpListBody,
                             mpListBody, ID_UP_BODY, mpBtnUpBody, mpBtnDownBody);
    mpLabelBody = body.first;
    mpBtnDefault = new wxButton(this, ID_DEFAULT, wxS("Default"));
    // The stretching space pushes the Default button to the right end of the row, away from Up and
    // Down.
    body.second->AddStretchSpacer(1);
    body.second->Add(mpBtnDefault, 0, wxALL, 2);
    sizer->Add(lists, 1, wxEXPAND);

    // Loading and saving a layout from a file is not offered: the two
    // buttons stay disabled.
    auto* grammerButtons = new wxBoxSizer(wxHORIZONTAL);
    mpBtnLoad = new wxButton(this, ID_GRAMMER_LOAD, _("Grammer Load"));
    mpBtnSave = new wxButton(this, ID_GRAMMER_SAVE, _("Grammer Save"));
    // These ids have no entry in the event table either, so enabling a button alone would not make
    // it do anything.
    mpBtnLoad->Disable();
    mpBtnSave->Disable();
    grammerButtons->AddStretchSpacer(1);
    grammerButtons->Add(mpBtnLoad, 0, wxALL, 2);
    grammerButtons->Add(mpBtnSave, 0, wxALL, 2);
    sizer->Add(grammerButtons, 0, wxEXPAND);
}

void DataLoaderGUI_cls::HideAndShow() {
    const int type = mpCLoader->mDataType.mValue;
    // For a type in neither group the windows stay as they were, rather than being treated as HDF5
    // by the negated test below.
    if (!IsSimpleType(type) && !IsHDF5Type(type)) return;
    const bool simple = IsSimpleType(type);
    for (wxWindow* window : {static_cast<wxWindow*>(mpLabelHead), static_cast<wxWindow*>(mpLabelBody),
                             static_cast<wxWindow*>(mpListHead), static_cast<wxWindow*>(mpListBody),
                             static_cast<wxWindow*>(mpBtnLoad), static_cast<wxWindow*>(mpBtnSave)})
        window->Show(simple);
    mpBtnCheckHDF5->Show(!simple);
    mpCHDF5GUI->Show(!simple);
    // Comes after the Show calls, because a sizer gives hidden windows no room and the needed size
    // is known only now.
    ResizeDialog();
}

// Copies from the loader to the lists and replaces what they show; StoreListsToGrammer goes the
// other way.
void DataLoaderGUI_cls::UpdateListFromGrammer() {
    UpdateList(mpListHead, mpCLoader->mGrammerHead);
    UpdateList(mpListBody, mpCLoader->mGrammerBody);
}

void DataLoaderGUI_cls::StoreListsToGrammer() {
    // Reads the layout back from the rows on screen, so their order from top to bottom becomes the
    // order in the loader.
    mpCLoader->SetHeaderGrammer(GetVGrammer(mpListHead));
    mpCLoader->SetBodyGrammer(GetVGrammer(mpListBody));
}

void DataLoaderGUI_cls::UpdateValues() {
    // The four panels all exist by now, even the periodic one without its rows, so none needs a
    // null test.
    for (MultiInputPanel_cls* form : {mpCMInputPanel, mpCModifier, mpCLimitter, mpCPeriodic})
        form->UpdateValues(-3);
    // The data type may be among the refreshed values, so the visible set of lists has to be
    // chosen again.
    HideAndShow();
}

bool DataLoaderGUI_cls::SetFileDialogInfo() {
    // The lists are what the user sees: the layout is tested as they show it.
    StoreListsToGrammer();
    const int type = mpCLoader->GetDataType();
    wxString wildcard = wxS("*");
    // An HDF5 file is checked by its own walk once it is chosen, so the Simple layout test is
    // skipped and only the name filter is set.
    if (IsHDF5Type(type))
        wildcard = wxS("HDF5|*.h5;*.H5");
    else if (!mpCLoader->CheckSimpleLayoutWithMessage())
        return false;
    // The callers use the shared file dialog without a test of their own, so false here is what
    // keeps them from a null pointer.
    if (GpCFileDialog == nullptr) return false;
    const wxString last = mpCLoader->mLastOpenedFile.mStrItem;
    // "NONE" is the default registered for the last path and means that no file has been
    // remembered yet; the dialog then starts in the working folder.
    if (last != wxS("NONE"))
        GpCFileDialog->SetInitPathFull(last);
    else
        GpCFileDialog->SetInitPath(wxS("./"), wxString());
    GpCFileDialog->SetMessage(wxS("Coose first file"));
    GpCFileDialog->SetWildcard(wildcard);
    GpCFileDialog->SetStyle(wxFD_OPEN | wxFD_FILE_MUST_EXIST);
    return true;
}

bool DataLoaderGUI_cls::CheckDataHDF5(const wxString& path) {
    if (mpCHDF5GUI == nullptr) return false;
    // The result goes into the loader's own HDF5 layout, the one OpenDataFileHDF5 reads for the
    // time and GetHDF5Order for the order.
    return mpCHDF5GUI->CheckDataHDF5(path, mpCLoader->mCGrammerHDF5);
}

void DataLoaderGUI_cls::FuncHookCombobox(void* dialog, void*) {
    auto* self = static_cast<DataLoaderGUI_cls*>(dialog);
    // The dialog arrives as an untyped pointer, so the cast is right only while the hook is
    // registered with a DataLoaderGUI_cls as its first argument.
    if (self == nullptr) return;
    self->OnHookCombobox();
    self->HideAndShow();
}

// ---------------------------------------------------------------- events

void DataLoaderGUI_cls::OnClick(wxListEvent& event) {
    // The list is made active first, because the menu and the commands chosen from it work on the
    // active list. A click in a list that ActivateList turns down opens no menu.
    if (ActivateList(event.GetEventObject())) FrameMain_cls::PopupMenuOn(this, PrepareActiveMenu());
}

void DataLoaderGUI_cls::OnListKeyDown(wxListEvent& event) {
    // Lets the list go on with its normal key handling, whether or not the key deletes something
    // here.
    event.Skip();
    // The key acts on the list it was pressed in.
    if (event.GetKeyCode() == WXK_DELETE && ActivateList(event.GetEventObject())) DeleteFromActiveList();
}

void DataLoaderGUI_cls::OnKeyDown(wxKeyEvent& event) {
    // Passes the key on in each case; without this the fields and lists would not receive what is
    // typed.
    event.Skip();
    // Keys of another top-level window (a dialog opened on this one) are not ours.
    wxWindow* source = dynamic_cast<wxWindow*>(event.GetEventObject());
    // Char hook events can climb from a child dialog to its parent window, so the source's
    // top-level window is compared with this one. An event without a window as its source is
    // handled as ours.
    if (source != nullptr && wxGetTopLevelParent(source) != this) return;
    // The modifiers are compared for equality, so Ctrl+Shift+O does not count as Ctrl+O.
    if (event.GetKeyCode() == 'O' && event.GetModifiers() == wxMOD_CONTROL)
        SendMenuEventToMainFrame(ID_OPEN_PROJECT);
}

void DataLoaderGUI_cls::OnBtnOpenFile(wxCommandEvent&) {
    const int type = mpCLoader->GetDataType();
    // Stores the lists into the loader before a file is chosen, so the open below uses the layout
    // on screen.
    if (!SetFileDialogInfo()) return;
    if (GpCFileDialog->ShowModal() != wxID_OK) return;
    const wxString path = GpCFileDialog->GetPath();
    // Both calls repeat the checks they need, since they can also run without this dialog. After a
    // refusal they have already put the settings in force back, so the lists and forms may no
    // longer show what the user had picked.
    const bool opened =
        IsHDF5Type(type) ? mpCLoader->OpenDataFileHDF5(path) : mpCLoader->OpenDataFile(path);
    // A refused file leaves the dialog open to try another.
    if (opened) Show(false);
}

void DataLoaderGUI_cls::OnBtnCheckHDF5(wxCommandEvent&) {
    if (!SetFileDialogInfo()) return;
    if (GpCFileDialog->ShowModal() != wxID_OK) return;
    // Inspects without opening: the settings in force and the remembered path stay. The loader's
    // HDF5 layout does change, and with it the order GetCurrentSettings reports. The result is not
    // needed, because a failed check shows its own message.
    CheckDataHDF5(GpCFileDialog->GetPath());
}

// The second argument tells SwapList which layout it works on, 0 for the header and 1 for the
// body, and has to agree with the list passed. The third is the direction, -1 for up and 1 for
// down.
void DataLoaderGUI_cls::OnBtnUpHead(wxCommandEvent&) { SwapList(mpListHead, 0, -1); }

void DataLoaderGUI_cls::OnBtnDownHead(wxCommandEvent&) { SwapList(mpListHead, 0, 1); }

void DataLoaderGUI_cls::OnBtnUpBody(wxCommandEvent&) { SwapList(mpListBody, 1, -1); }

void DataLoaderGUI_cls::OnBtnDownBody(wxCommandEvent&) { SwapList(mpListBody, 1, 1); }

void DataLoaderGUI_cls::OnBtnDefault(wxCommandEvent&) {
    // This is the layout reset inherited from GrammerBaseGUI_cls, not the loader's method of the
    // same name. When it returns false, the modifiers are left alone as well.
    if (!SetToDefault(this, mpCLoader->mGrammerHead, mpCLoader->mGrammerBody)) return;
    mpCLoader->SetToDefault();
    // The loader's reset touches only the modifiers, so this is the one form to refresh.
    mpCModifier->UpdateValues(-3);
}

void DataLoaderGUI_cls::OnBtnPeriodic(wxCommandEvent&) {
    // The request goes through the main frame's menu command, so this dialog needs no link to the
    // boundary window.
    SendMenuEventToMainFrame(ID_OPEN_PERIODIC_BOUNDARY);
}

// Shares its work with the Delete key; the active list is the one the menu was opened on.
void DataLoaderGUI_cls::OnDelete(wxCommandEvent&) { DeleteFromActiveList(); }

// One handler serves the whole range of insert entries, and the id of the event tells which item
// to add.
void DataLoaderGUI_cls::OnInsert(wxCommandEvent& event) { InsertIntoActiveList(event.GetId()); }
