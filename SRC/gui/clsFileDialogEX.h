// clsFileDialogEX.h -- the program's one file dialog and one colour dialog.
//
// The main window creates GpCFileDialog and GpCClrDialog and deletes them;
// every file and colour selection of the program goes through them. What a
// caller does not preset (message, folder, file name) stays from the
// previous use.
//
// File dialog, in the caller's order:
//   GpCFileDialog->SetMessage(_("Open Project"));
//   GpCFileDialog->SetWildcard("Project (*.kvp)|*.kvp");
//   GpCFileDialog->SetStyle(wxFD_FILE_MUST_EXIST);          // or 6 to save
//   GpCFileDialog->SetInitPathFull(lastPath);
//   if (GpCFileDialog->ShowModal() == wxID_OK) use(GpCFileDialog->GetPath());
// After every ShowModal the wildcard is "*" and the style wxFD_OPEN again.
//
// Colour dialog:
//   GpCClrDialog->SetColourFloat(rgb);
//   if (GpCClrDialog->ShowModal() == wxID_OK) copy3(GpCClrDialog->GetPColorFloat());
//
// Tests (and any caller that must not show a window) answer both dialogs
// through a replaceable answerer: while one is set, ShowModal passes what it
// would show to the answerer and nothing appears on screen.
//
// GUI thread only.
#pragma once

#include <functional>
#include <istream>

#include <wx/arrstr.h>
#include <wx/cmndata.h>
#include <wx/colordlg.h>
#include <wx/colour.h>
#include <wx/filedlg.h>
#include <wx/string.h>
#include <wx/weakref.h>

// What the file dialog would show.
struct FileDialogRequest_cls {
    wxString mStrMessage;
    wxString mStrWildcard;
    wxString mStrDirectory;
    wxString mStrFileName;
    long mStyle = wxFD_OPEN;
};

// How it was answered: the result id (wxID_OK, wxID_CANCEL) and, on wxID_OK,
// the full paths chosen (one unless the style has wxFD_MULTIPLE).
struct FileDialogAnswer_cls {
    int mResult = wxID_CANCEL;
    wxArrayString mArrPaths;
};

class wxFileDialogEX {
public:
    using Answerer = std::function<FileDialogAnswer_cls(const FileDialogRequest_cls&)>;

    // A file dialog with the parent, the message "FileDialogEX", no folder or
    // file preset, the toolkit's default wildcard and the style wxFD_OPEN.
    explicit wxFileDialogEX(wxWindow* parent);
    ~wxFileDialogEX();
    wxFileDialogEX(const wxFileDialogEX&) = delete;
    wxFileDialogEX& operator=(const wxFileDialogEX&) = delete;

    // The message (title line).
    void SetMessage(const wxString& message);
    // The filter: description and pattern pairs separated by "|".
    void SetWildcard(const wxString& wildcard);
    // The style flags: wxFD_OPEN (1), wxFD_SAVE | wxFD_OVERWRITE_PROMPT (6),
    // wxFD_FILE_MUST_EXIST (16), ...
    void SetStyle(long style);
    // Presets the folder and the file name, each only when it is not empty.
    void SetInitPath(const wxString& directory, const wxString& fileName);
    // Presets folder and file name from one full path; "None" (the value
    // stored while no file has been opened) leaves both as they are.
    void SetInitPathFull(const wxString& path);

    // Shows the dialog modally and returns wxID_OK or wxID_CANCEL; returns 0
    // at once, showing nothing, while the dialog is already showing. Then
    // sets the wildcard back to "*" and the style to wxFD_OPEN.
    int ShowModal();

    // The chosen full path, folder and file name (of the last use that
    // ended with wxID_OK).
    wxString GetPath() const { return mStrPath; }
    void GetPaths(wxArrayString& paths) const { paths = mArrPaths; }
    wxString GetDirectory() const { return mStrDirectory; }
    wxString GetFileName() const { return mStrFileName; }

    // The current presets.
    wxString GetMessage() const { return mStrMessage; }
    wxString GetWildcard() const { return mStrWildcard; }
    long GetStyle() const { return mStyle; }

    // Clears the open flag.
    void UnLock() { mbOpen = false; }
    bool IsOpen() const { return mbOpen; }

    // The toolkit dialog (null once its parent has destroyed it).
    wxFileDialog* GetPFileDialog() const { return mpDialog.get(); }

    // Sets the answerer used from now on (an empty function brings the real
    // dialog back); returns the one set before.
    static Answerer SetAnswerer(Answerer answerer);

private:
    // Makes the toolkit dialog match the presets; builds a new one when the
    // style differs from the one it was built with (the native chooser keeps
    // its open or save mode from its creation).
    void PrepareDialog();
    void BuildDialog();
    void TakeChosenPaths(const wxArrayString& paths);

    wxWeakRef<wxFileDialog> mpDialog;
    bool mbOpen = false;

    wxWeakRef<wxWindow> mpParent;
    long mStyleBuilt = wxFD_OPEN;
    wxString mStrMessage;
    wxString mStrWildcard;
    long mStyle = wxFD_OPEN;
    wxString mStrInitDirectory;
    wxString mStrInitFileName;

    wxString mStrPath;
    wxArrayString mArrPaths;
    wxString mStrDirectory;
    wxString mStrFileName;

    static Answerer msAnswerer;
};

// Sets a file-dialog answerer for the lifetime of the object, then restores
// the one set before.
class ScopedFileDialogAnswerer_cls {
public:
    explicit ScopedFileDialogAnswerer_cls(wxFileDialogEX::Answerer answerer)
        : mPrevious(wxFileDialogEX::SetAnswerer(std::move(answerer))) {}
    ~ScopedFileDialogAnswerer_cls() { wxFileDialogEX::SetAnswerer(std::move(mPrevious)); }
    ScopedFileDialogAnswerer_cls(const ScopedFileDialogAnswerer_cls&) = delete;
    ScopedFileDialogAnswerer_cls& operator=(const ScopedFileDialogAnswerer_cls&) = delete;

private:
    wxFileDialogEX::Answerer mPrevious;
};

// What the colour dialog would show.
struct ColourDialogRequest_cls {
    wxColour mColour;         // the preset colour
    bool mbChooseFull = true;
};

// How it was answered: the result id and, on wxID_OK, the chosen colour.
struct ColourDialogAnswer_cls {
    int mResult = wxID_CANCEL;
    wxColour mColour;
};

class wxColourDialogEX {
public:
    using Answerer = std::function<ColourDialogAnswer_cls(const ColourDialogRequest_cls&)>;

    // Parent, initial colour, full-chooser flag.
    wxColourDialogEX(wxWindow* parent, const wxColour& colour, bool chooseFull);
    ~wxColourDialogEX();
    wxColourDialogEX(const wxColourDialogEX&) = delete;
    wxColourDialogEX& operator=(const wxColourDialogEX&) = delete;

    // Takes red, green and blue (0 to 1) from rgb[0..2]: keeps them and sets
    // the current colour to each value times 255, truncated, low 8 bits.
    void SetColourFloat(const float* rgb);
    void SetColour(const wxColour& colour) { mColour = colour; }
    wxColour GetColour() const { return mColour; }

    // Presets the dialog with the current colour, shows it modally and
    // returns wxID_OK or wxID_CANCEL.
    int ShowModal();

    // The dialog's chosen colour as three floats (0 to 1); after a cancelled
    // dialog the preset colour, rounded to bytes. The pointer stays valid
    // while this object lives.
    float* GetPColorFloat();
    // The chosen colour's red, green and blue (0 to 255).
    int GetR() const;
    int GetG() const;
    int GetB() const;

    // The 16 custom colours: "---CustomColors\n", 16 lines "R G B\n",
    // "---END\n". A custom colour never set is written as white.
    wxString SerializeCustomColors();
    // When the line holds "---CustomColors", reads the 16 colour lines and
    // the "---END" line that follow from the stream; anything else is
    // ignored. A block cut short by "---END" ends there.
    void ReadStrLine(std::wistream& stream, const wxString& line);

    // The toolkit dialog (null once its parent has destroyed it).
    wxColourDialog* GetPColourDialog() const { return mpDialog.get(); }

    static Answerer SetAnswerer(Answerer answerer);

private:
    // The colour record the dialog works on (this object's own while the
    // toolkit dialog is gone).
    const wxColourData& ChosenData() const;
    void BuildDialog();

    wxColour mColour;
    wxColourData mColourData;
    wxWeakRef<wxColourDialog> mpDialog;
    float mColorFloat[3] = {0.0f, 0.0f, 0.0f};
    wxWeakRef<wxWindow> mpParent;

    static Answerer msAnswerer;
};

class ScopedColourDialogAnswerer_cls {
public:
    explicit ScopedColourDialogAnswerer_cls(wxColourDialogEX::Answerer answerer)
        : mPrevious(wxColourDialogEX::SetAnswerer(std::move(answerer))) {}
    ~ScopedColourDialogAnswerer_cls() { wxColourDialogEX::SetAnswerer(std::move(mPrevious)); }
    ScopedColourDialogAnswerer_cls(const ScopedColourDialogAnswerer_cls&) = delete;
    ScopedColourDialogAnswerer_cls& operator=(const ScopedColourDialogAnswerer_cls&) = delete;

private:
    wxColourDialogEX::Answerer mPrevious;
};

// The program's file and colour dialogs (created and deleted by the main window).
extern wxFileDialogEX* GpCFileDialog;
extern wxColourDialogEX* GpCClrDialog;
