// clsDataExporterGUI.cpp -- the "Data Exporter" dialog.
//
// Starting a run (the export button while no run is going on):
//   1. every form row is read back, so that a typed pattern or number counts;
//   2. the file-name sequence is derived again from the pattern text, and
//      the form refreshed (a typed "out0100.dat" reads "out%04d.dat");
//   3. an empty pattern is refused with a message; a pattern without a
//      number field is offered the field "%04d" before its extension, and a
//      "No" starts nothing;
//   4. the two lists become the exporter's layout;
//   5. 6060 is posted to the main window, which arms the view and plays;
//   6. the button turns into a red "Abort Export".
// The button then aborts: 6055 to the main window and the button reset.
#include "data/clsDataExporter.h"

#include <wx/bitmap.h>
#include <wx/button.h>
#include <wx/filefn.h>
#include <wx/intl.h>
#include <wx/listctrl.h>
#include <wx/log.h>
#include <wx/menu.h>
#include <wx/sizer.h>
#include <wx/stattext.h>

#include "app/MsgBox.h"
#include "app/clsCommandIds.h"
#include "app/clsCommandSetValue.h"
#include "app/clsFrameMain.h"
#include "app/clsUndoManager.h"
#include "gui/clsButtonEX.h"
#include "gui/clsFileDialogEX.h"
#include "gui/clsHookCtrl.h"
#include "gui/clsInputItem.h"
#include "gui/clsMultiInputPanel.h"

namespace {

// The size both layout lists are created with. They sit in their columns with proportion 1 and
// wxEXPAND, so the sizers may stretch them beyond it.
constexpr int kListWidth = 280;
constexpr int kListHeight = 180;
// Update bits of the pattern's undo commands: the exporter's refresh (6024).
constexpr int kUpdateExporter = 0x40;

// The path is relative, so the icon depends on the working directory. A missing file gives an
// empty bitmap, and the dialog is created all the same.
wxBitmap DialogIcon() {
    const wxString path = wxS("ICONS/ImgSequence.png");
    wxBitmap bitmap;
    if (wxFileExists(path)) {
        wxLogNull quiet;  // a damaged file leaves the dialog without an icon
        bitmap.LoadFile(path, wxBITMAP_TYPE_PNG);
    }
    return bitmap;
}

}  // namespace

// The Up and Down buttons and the matching menu entries share their handlers. The insertion
// commands are bound as one range, so an id added for them has to lie between ID_INSERT_DUMMY1 and
// ID_INSERT_VALUE1 to reach OnInsert.
wxBEGIN_EVENT_TABLE(DataExporterGUI_cls, wxDialogEXKey)
    EVT_LIST_ITEM_RIGHT_CLICK(wxID_ANY, DataExporterGUI_cls::OnClick)
    EVT_RIGHT_UP(DataExporterGUI_cls::OnMouseRGT)
    EVT_LIST_KEY_DOWN(wxID_ANY, DataExporterGUI_cls::OnListKeyDown)
    EVT_KEY_DOWN(DataExporterGUI_cls::OnKeyDown)
    EVT_BUTTON(DataExporterGUI_cls::ID_UP_HEAD, DataExporterGUI_cls::OnBtnUpHead)
    EVT_BUTTON(DataExporterGUI_cls::ID_DOWN_HEAD, DataExporterGUI_cls::OnBtnDownHead)
    EVT_BUTTON(DataExporterGUI_cls::ID_UP_BODY, DataExporterGUI_cls::OnBtnUpBody)
    EVT_BUTTON(DataExporterGUI_cls::ID_DOWN_BODY, DataExporterGUI_cls::OnBtnDownBody)
    EVT_BUTTON(DataExporterGUI_cls::ID_DEFAULT, DataExporterGUI_cls::OnBtnDefault)
    EVT_BUTTON(DataExporterGUI_cls::ID_EXPORT, DataExporterGUI_cls::OnButtonExport)
    EVT_BUTTON(DataExporterGUI_cls::ID_REFERENCE, DataExporterGUI_cls::OnButtonReference)
    EVT_BUTTON(DataExporterGUI_cls::ID_COPY_FROM_LOADER, DataExporterGUI_cls::OnButtonCopyFromLoader)
    EVT_MENU(GrammerBaseGUI_cls::ID_SWAP_UP_HEAD, DataExporterGUI_cls::OnBtnUpHead)
    EVT_MENU(GrammerBaseGUI_cls::ID_SWAP_DOWN_HEAD, DataExporterGUI_cls::OnBtnDownHead)
    EVT_MENU(GrammerBaseGUI_cls::ID_SWAP_UP_BODY, DataExporterGUI_cls::OnBtnUpBody)
    EVT_MENU(GrammerBaseGUI_cls::ID_SWAP_DOWN_BODY, DataExporterGUI_cls::OnBtnDownBody)
    EVT_MENU(GrammerBaseGUI_cls::ID_DELETE_ITEM, DataExporterGUI_cls::OnDelete)
    EVT_MENU_RANGE(GrammerBaseGUI_cls::ID_INSERT_DUMMY1, GrammerBaseGUI_cls::ID_INSERT_VALUE1,
                   DataExporterGUI_cls::OnInsert)
wxEND_EVENT_TABLE()

DataExporterGUI_cls::DataExporterGUI_cls(DataExporter_cls* exporter, wxWindow* parent,
                                         const wxPoint& pos, const wxSize& size)
    : wxDialogEXKey(parent, wxID_ANY, _("Data Exporter"), pos, size, DialogIcon(),
                    wxCAPTION | wxSYSTEM_MENU | wxCLOSE_BOX, wxS("dialogBox")),
      GrammerBaseGUI_cls(exporter),
      mpCDataExporter(exporter) {
    SetScreenRectPos(exporter->GetPRectWindow());
    auto* outer = new wxBoxSizer(wxVERTICAL);
    SetMNumExportParam(outer);
    BuildLists(outer);

    auto* bottom = new wxBoxSizer(wxHORIZONTAL);
    // The label later changes between "Export Data" and "Abort Export" without a new layout, so
    // this width has to hold both texts.
    mpBtnExport = new wxButtonEX(this, ID_EXPORT, wxS("Export Data"), wxDefaultPosition, wxSize(140, -1));
    bottom->Add(mpBtnExport, 0, wxALL, 2);
    bottom->AddStretchSpacer(1);
    bottom->Add(new wxButton(this, ID_COPY_FROM_LOADER, wxS("Copy From Loader"), wxDefaultPosition,
                             wxSize(210, -1)),
                0, wxALL, 2);
    outer->Add(bottom, 0, wxEXPAND);
    // Fits the dialog to the sizer's minimum and makes that the smallest size. It has to follow
    // the last Add, since anything added later would not be counted.
    SetSizerAndFit(outer);
    SetMenu();
    mpBtnExport->SetFocus();
}

// The rows are bound to the addresses of the exporter's own fields, so AssignBase and UpdateValues
// can move values between controls and exporter without being given the fields again. The exporter
// therefore has to outlive the dialog.
void DataExporterGUI_cls::SetMNumExportParam(wxBoxSizer* sizer) {
    DataExporter_cls& e = *mpCDataExporter;
    MultiInputPanel_cls::Initialize(&mpCMInputPanel, this);
    mpCMInputPanel->mLabelWidth = 160;
    mpCMInputPanel->mCtrlWidth = -1;
    mpCMInputPanel->mPaddingWidth = 560;
    // The order has to match the data type values: 0 is Simple Binary, and ExportData writes text
    // for any other value.
    const wxString types[] = {wxS("Simple Binary"), wxS("Simple Ascii")};
    mpCMInputPanel->CombinePointerList(TypeList, &e.mDataType.mValue, 2, types, _("Data Type"), true);
    int three = 3;  // read by the group row at its declaration only
    mpCMInputPanel->CombinePointer(TypeBoxSizer, &three, _("Initial sequence"), true);
    // The slider and the number box below are two rows on the same number. The range limits only
    // where a run starts, not its later files: with 9999 here the second file is number 10000,
    // because the count of written files is added.
    mpCMInputPanel->CombinePointer(TypeIntSlider, &e.mCInitNum.mValue, wxString(), true);
    mpCMInputPanel->SetRange(-1, 0, 9999, 1);
    mpCMInputPanel->CombinePointer(TypeInt, &e.mCInitNum.mValue, wxString(), true);
    mpCMInputPanel->CombinePointerButton(ID_REFERENCE, _("Reference"), TypeButton, true);
    // This row edits the pattern's text alone. mDigit and mStart follow only when Set is called,
    // which StartExport does before it relies on them.
    mpCMInputPanel->CombinePointer(TypeString, &e.mCFileSequence.mStrFormat, wxString(), true);
    mpCMInputPanel->FinishSetting(sizer);
    mpCMInputPanel->SetFuncHook(&DataExporterGUI_cls::FuncHookCombobox, HookComboBox, -1, false,
                                this, nullptr);
}

void DataExporterGUI_cls::BuildLists(wxBoxSizer* sizer) {
    const auto newList = [this] {
        return new wxListCtrlEX(this, wxID_ANY, wxDefaultPosition, wxSize(kListWidth, kListHeight),
                                wxLC_REPORT | wxSUNKEN_BORDER);
    };
    mpListHead = newList();
    mpListBody = newList();
    // In report mode the columns must exist before rows can show their texts, so SetColumn comes
    // before UpdateList.
    SetColumn(mpListHead);
    SetColumn(mpListBody);
    UpdateList(mpListHead, mpCDataExporter->mGrammerHead);
    UpdateList(mpListBody, mpCDataExporter->mGrammerBody);

    auto* columns = new wxBoxSizer(wxHORIZONTAL);
    // Builds one titled list with its buttons and stores the two buttons through the references.
    // The Down button gets upId + 1, so each ID_DOWN value must directly follow its ID_UP value
    // (6502 and 6503, 6504 and 6505). The button row is returned so that the body column can take
    // the Default button as well.
    const auto column = [&](const wxString& title, wxListCtrlEX* list, int upId, wxButton*& up,
                            wxButton*& down) {
        auto* lines = new wxBoxSizer(wxVERTICAL);
        columns->Add(lines, 1, wxEXPAND);
        lines->Add(new wxStaticText(this, wxID_ANY, title), 0, wxALL, 2);
        lines->Add(list, 1, wxEXPAND | wxALL, 2);
        auto* buttons = new wxBoxSizer(wxHORIZONTAL);
        up = new wxButton(this, upId, wxS("Up"));
        down = new wxButton(this, upId + 1, wxS("Down"));
        buttons->Add(up, 0, wxALL, 2);
        buttons->Add(down, 0, wxALL, 2);
        lines->Add(buttons, 0, wxEXPAND);
        return buttons;
    };
    column(_("Header Format"), mpListHead, ID_UP_HEAD, mpBtnUpHead, mpBtnDownHead);
    wxBoxSizer* bodyButtons = column(_("Body Format"), mpListBody, ID_UP_BODY, mpBtnUpBody, mpBtnDownBody);
    mpBtnDefault = new wxButton(this, ID_DEFAULT, wxS("Default"));
    bodyButtons->AddStretchSpacer(1);
    bodyButtons->Add(mpBtnDefault, 0, wxALL, 2);
    sizer->Add(columns, 1, wxEXPAND);
}

void DataExporterGUI_cls::FuncHookCombobox(void* dialog, void*) {
    // The pointer was registered as a DataExporterGUI_cls. With two base classes, a pointer to one
    // of the bases passed as void would come back here with a wrong address.
    if (auto* self = static_cast<DataExporterGUI_cls*>(dialog)) self->OnHookCombobox();
}

// ---------------------------------------------------------------- runs

bool DataExporterGUI_cls::StartExport() {
    DataExporter_cls& e = *mpCDataExporter;
    FileSequence_cls& sequence = e.mCFileSequence;
    // Must come before Set, which would otherwise derive the sequence from the text stored before
    // the last typing.
    mpCMInputPanel->AssignBase(-3, true, false);
    // The initial number is left alone here, unlike in OnButtonReference. With "out0100.dat" typed
    // and an initial number of 5, the pattern becomes "out%04d.dat" and the first file is
    // "out0005.dat".
    sequence.Set(sequence.GetFormat());
    mpCMInputPanel->UpdateValues(-3);
    if (sequence.GetFormat().empty()) {
        MsgBox(this, _("Choose the name of the files to export first."), _("Data Exporter"));
        return false;
    }
    // Without a number field ExportData returns before writing, so such a run would play to its
    // end and leave no file.
    if (sequence.mDigit == -1) {
        const wxString caption = _("Sequence Format error");
        const wxString message = _("Not Sequence. Append 4-digit tag ?");
        if (!MsgBoxYesno(this, caption.wc_str(), message.wc_str())) return false;
        sequence.AppendDefaultSequenceTag();
        mpCMInputPanel->UpdateValues(-3);
    }
    // WriteFile reads the layout from the exporter again for each file, so the rows on screen have
    // to be stored before playback starts.
    e.SetHeaderGrammer(GetVGrammer(mpListHead));
    e.SetBodyGrammer(GetVGrammer(mpListBody));
    // The parent has to be the main window, which handles this command. From here on the files are
    // written by ExportData during playback, not by the dialog.
    SendMenuEvent(GetParent(), ID_EXPORT_DATA_BEGIN);
    mpBtnExport->SetLabel(wxS("Abort Export"));
    mpBtnExport->SetBackgroundColour(*wxRED);
    mpBtnExport->SetForegroundColour(*wxWHITE);
    // From now on a click on the same button aborts instead of starting.
    e.mbExporting = true;
    return true;
}

// Reached from AbortExport and from the exporter's own ExportFinish, so it may run twice for one
// run; it sets fixed values only, and a repeat changes nothing. mbRunFailed is not cleared here
// but in the exporter's method.
void DataExporterGUI_cls::ExportFinish() {
    mpBtnExport->SetLabel(wxS("Export Data"));
    // wxNullColour gives the button back its default colours.
    mpBtnExport->SetBackgroundColour(wxNullColour);
    mpBtnExport->SetForegroundColour(wxNullColour);
    mpCDataExporter->mbExporting = false;
}

void DataExporterGUI_cls::AbortExport() {
    // The button is reset at once, without waiting for playback to report its end.
    SendMenuEvent(GetParent(), ID_PLAY_STOP);
    ExportFinish();
}

// ---------------------------------------------------------------- events

void DataExporterGUI_cls::OnClick(wxListEvent& event) {
    if (ActivateList(event.GetEventObject())) FrameMain_cls::PopupMenuOn(this, PrepareActiveMenu());
}

void DataExporterGUI_cls::OnMouseRGT(wxMouseEvent& event) {
    if (!ActivateList(event.GetEventObject())) return;
    PrepareActiveMenu();
    // The insertion entries alone, in a menu of their own (a submenu cannot
    // pop up by itself).
    wxMenu inserts;
    FillInsertMenu(&inserts, mActiveList);
    // The menu is a local object, so the popup has to be over before this method returns. The
    // chosen entry arrives in OnInsert.
    FrameMain_cls::PopupMenuOn(this, &inserts);
}

void DataExporterGUI_cls::OnListKeyDown(wxListEvent& event) {
    // Skipped first, so that the list still gets its normal handling of every key, Delete
    // included.
    event.Skip();
    if (event.GetKeyCode() == WXK_DELETE && ActivateList(event.GetEventObject())) DeleteFromActiveList();
}

// An entry here is found before those of the base class; without Skip the key would stop at this
// dialog.
void DataExporterGUI_cls::OnKeyDown(wxKeyEvent& event) { event.Skip(); }

// In these four handlers the second argument tells the header list (0) from the body list (1), and
// the third is the direction: -1 up, 1 down.
void DataExporterGUI_cls::OnBtnUpHead(wxCommandEvent&) { SwapList(mpListHead, 0, -1); }

void DataExporterGUI_cls::OnBtnDownHead(wxCommandEvent&) { SwapList(mpListHead, 0, 1); }

void DataExporterGUI_cls::OnBtnUpBody(wxCommandEvent&) { SwapList(mpListBody, 1, -1); }

void DataExporterGUI_cls::OnBtnDownBody(wxCommandEvent&) { SwapList(mpListBody, 1, 1); }

void DataExporterGUI_cls::OnBtnDefault(wxCommandEvent&) {
    SetToDefault(this, mpCDataExporter->mGrammerHead, mpCDataExporter->mGrammerBody);
}

void DataExporterGUI_cls::OnDelete(wxCommandEvent&) { DeleteFromActiveList(); }

// The id of the chosen entry tells which item to insert, so one handler serves the whole range.
void DataExporterGUI_cls::OnInsert(wxCommandEvent& event) { InsertIntoActiveList(event.GetId()); }

void DataExporterGUI_cls::OnButtonExport(wxCommandEvent&) {
    if (mpCDataExporter->mbExporting)
        AbortExport();
    else
        StartExport();
}

void DataExporterGUI_cls::OnButtonReference(wxCommandEvent&) {
    FileSequence_cls& sequence = mpCDataExporter->mCFileSequence;
    if (GpCFileDialog == nullptr) return;
    GpCFileDialog->SetMessage(_("Select filename to export data"));
    GpCFileDialog->SetWildcard(wxS("data(*.*)|*.*"));
    GpCFileDialog->SetStyle(wxFD_SAVE | wxFD_OVERWRITE_PROMPT);
    // Starts from the name the pattern was derived from, since the pattern itself may hold "%04d"
    // and name no real file.
    GpCFileDialog->SetInitPathFull(sequence.mStrFileName);
    if (GpCFileDialog->ShowModal() != wxID_OK) return;
    // Undo writes the name the pattern was last derived from back.
    GCUndoList.PushNewCommand(
        new CommandSetValue_cls(&sequence.mStrFormat, GpCFileDialog->GetPath(), kUpdateExporter),
        new CommandSetValue_cls(&sequence.mStrFormat, sequence.mStrFileName, kUpdateExporter));
    GCUndoList.ExecCurrent();
    // Has to follow ExecCurrent, because PushNewCommand only records the pair and mStrFormat still
    // holds the old text until then.
    sequence.Set(sequence.mStrFormat);
    // Makes the run begin at the picked file: "out0100.dat" sets the initial number to 100. A name
    // without a number field keeps the previous one.
    if (sequence.mDigit != -1) mpCDataExporter->mCInitNum.mValue = sequence.mStart;
    mpCMInputPanel->UpdateValues(-3);
}

void DataExporterGUI_cls::OnButtonCopyFromLoader(wxCommandEvent&) {
    mpCDataExporter->CopyFromLoader();
    // The lists must be refilled at once, because StartExport stores the rows on screen as the
    // layout and would overwrite the copied one with the old rows.
    UpdateList(mpListHead, mpCDataExporter->mGrammerHead);
    UpdateList(mpListBody, mpCDataExporter->mGrammerBody);
}
