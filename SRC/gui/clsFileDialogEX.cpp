// clsFileDialogEX.cpp -- the program's one file dialog and one colour dialog.
#include "gui/clsFileDialogEX.h"

#include <cmath>
#include <locale>
#include <sstream>
#include <string>

#include "app/clsSplitPath.h"

// Keeps one toolkit file dialog and one toolkit colour dialog alive between uses and wraps each in
// an object that holds presets and results. Callers set presets, call ShowModal, then read the
// result through the getters. ShowModal either asks a static answerer or runs the toolkit dialog,
// and both routes store the choice in the same place, so callers can't tell them apart. The
// toolkit dialogs are held by weak reference because a parent window may destroy them first; they
// are then rebuilt from the stored presets when next needed. Custom colours can also be written to
// text and read back.
wxFileDialogEX* GpCFileDialog = nullptr;
wxColourDialogEX* GpCClrDialog = nullptr;

// Static, so one answerer serves all objects of its class; the file and colour answerers are
// independent of each other.
wxFileDialogEX::Answerer wxFileDialogEX::msAnswerer;
wxColourDialogEX::Answerer wxColourDialogEX::msAnswerer;

namespace {

const char* const FILE_DIALOG_MESSAGE = "FileDialogEX";
const char* const WILDCARD_ALL = "*";
const char* const PATH_NONE = "None";

const char* const CUSTOM_COLOURS_BEGIN = "---CustomColors";
const char* const CUSTOM_COLOURS_END = "---END";

// Clears a flag when the scope ends, also by an exception.
class FlagClearer {
public:
    // Holds a reference, so the flag has to outlive this object.
    explicit FlagClearer(bool& flag) : mFlag(flag) {}
    ~FlagClearer() { mFlag = false; }
    FlagClearer(const FlagClearer&) = delete;
    FlagClearer& operator=(const FlagClearer&) = delete;

private:
    bool& mFlag;
};

// A colour channel from a value 0 to 1: the value times 255, truncated
// toward zero, low 8 bits. Values outside every integer range give 0.
unsigned char ChannelFromFloat(float value) {
    const float scaled = std::trunc(value * 255.0f);
    // The limit lies below the largest long long (about 9.2e18), so the cast below is always
    // defined; infinities and NaN stop here too.
    if (!std::isfinite(scaled) || std::fabs(scaled) > 1.0e18f) return 0;
    return static_cast<unsigned char>(static_cast<long long>(scaled) & 0xFF);
}

}  // namespace

// ---------------------------------------------------------------------------
// wxFileDialogEX

wxFileDialogEX::wxFileDialogEX(wxWindow* parent)
    : mpParent(parent),
      mStrMessage(FILE_DIALOG_MESSAGE),
      mStrWildcard(wxFileSelectorDefaultWildcardStr) {
    BuildDialog();
}

// If the parent has already destroyed the dialog, the weak reference yields null and the delete
// does nothing.
wxFileDialogEX::~wxFileDialogEX() { delete mpDialog.get(); }

// Handing back the previous answerer lets scoped replacements nest, each restoring what it found.
wxFileDialogEX::Answerer wxFileDialogEX::SetAnswerer(Answerer answerer) {
    Answerer previous = std::move(msAnswerer);
    msAnswerer = std::move(answerer);
    return previous;
}

void wxFileDialogEX::SetMessage(const wxString& message) { mStrMessage = message; }

void wxFileDialogEX::SetWildcard(const wxString& wildcard) { mStrWildcard = wildcard; }

void wxFileDialogEX::SetStyle(long style) { mStyle = style; }

// An empty argument means "keep", so a caller can change the folder alone or the name alone.
void wxFileDialogEX::SetInitPath(const wxString& directory, const wxString& fileName) {
    if (!directory.empty()) mStrInitDirectory = directory;
    if (!fileName.empty()) mStrInitFileName = fileName;
}

// Unlike SetInitPath, this overwrites both presets even when a part comes out empty. Only the
// exact text "None" is skipped.
void wxFileDialogEX::SetInitPathFull(const wxString& path) {
    if (path == PATH_NONE) return;
    const SplitPath_cls split(path);
    wxString directory = split.GetPathStr(SplitPath_cls::PART_DIR);
    // A file directly in the root folder.
    if (directory.empty() && path.StartsWith("/")) directory = "/";
    mStrInitDirectory = directory;
    mStrInitFileName = split.GetPathStr(SplitPath_cls::PART_NAMEEXT);
}

void wxFileDialogEX::BuildDialog() {
    // Deleting the old dialog also nulls the weak reference, so rebuilding never leaves two
    // dialogs behind.
    delete mpDialog.get();
    mpDialog = new wxFileDialog(mpParent.get(), mStrMessage, mStrInitDirectory, mStrInitFileName,
                                mStrWildcard, mStyle);
    mStyleBuilt = mStyle;
    // The GTK save chooser adds the filter's extension to a name it takes for
    // one without an extension when the filter is set after the name: a
    // preset ".kvp" would show as ".kvp.kvp". The name is set once more, with
    // the filter in place, so that the preset is what was asked for.
    if ((mStyle & wxFD_SAVE) != 0 && !mStrInitFileName.empty()) mpDialog->SetFilename(mStrInitFileName);
}

void wxFileDialogEX::PrepareDialog() {
    // Example: a dialog built with style 1 is replaced when style 6 is set, and a second use with
    // 6 in a row reuses it, because the comparison is with the style at build time.
    if (!mpDialog || mStyleBuilt != mStyle) {
        BuildDialog();
        return;
    }
    mpDialog->SetMessage(mStrMessage);
    mpDialog->SetWildcard(mStrWildcard);
    // The folder first: an open dialog selects the file inside it.
    if (!mStrInitDirectory.empty()) mpDialog->SetDirectory(mStrInitDirectory);
    if (!mStrInitFileName.empty()) mpDialog->SetFilename(mStrInitFileName);
}

// Shared by the answerer and the toolkit route. An empty list gives an empty path but leaves the
// folder and name presets alone.
void wxFileDialogEX::TakeChosenPaths(const wxArrayString& paths) {
    mArrPaths = paths;
    mStrPath = paths.empty() ? wxString() : paths[0];
    const SplitPath_cls split(mStrPath);
    mStrDirectory = split.GetPathStr(SplitPath_cls::PART_DIR);
    if (mStrDirectory.empty() && mStrPath.StartsWith("/")) mStrDirectory = "/";
    mStrFileName = split.GetPathStr(SplitPath_cls::PART_NAMEEXT);
    // The next use starts where this one ended.
    if (!mStrDirectory.empty()) mStrInitDirectory = mStrDirectory;
    if (!mStrFileName.empty()) mStrInitFileName = mStrFileName;
}

int wxFileDialogEX::ShowModal() {
    // Already showing further up the call stack.
    if (mbOpen) return 0;

    int result = wxID_CANCEL;
    {
        mbOpen = true;
        // The inner scope exists for this object: the flag drops as soon as the dialog is done,
        // even if the answerer throws.
        FlagClearer clearer(mbOpen);
        if (msAnswerer) {
            FileDialogRequest_cls request;
            request.mStrMessage = mStrMessage;
            request.mStrWildcard = mStrWildcard;
            request.mStrDirectory = mStrInitDirectory;
            request.mStrFileName = mStrInitFileName;
            request.mStyle = mStyle;
            const FileDialogAnswer_cls answer = msAnswerer(request);
            result = answer.mResult;
            if (result == wxID_OK) TakeChosenPaths(answer.mArrPaths);
        } else {
            PrepareDialog();
            result = mpDialog->ShowModal();
            // The modal loop handles events that can destroy the dialog along with its parent, so
            // the weak reference is tested again before use.
            if (result == wxID_OK && mpDialog) {
                wxArrayString paths;
                // Asks the dialog that was shown rather than mStyle, which other code can change
                // while the modal loop runs. GetPath is only meant for single selection.
                if (mpDialog->HasFdFlag(wxFD_MULTIPLE))
                    mpDialog->GetPaths(paths);
                else
                    paths.push_back(mpDialog->GetPath());
                TakeChosenPaths(paths);
            }
        }
    }

    // The next caller starts from an open dialog without a filter.
    mStrWildcard = WILDCARD_ALL;
    mStyle = wxFD_OPEN;
    return result;
}

// ---------------------------------------------------------------------------
// wxColourDialogEX

wxColourDialogEX::wxColourDialogEX(wxWindow* parent, const wxColour& colour, bool chooseFull)
    : mColour(colour), mpParent(parent) {
    mColourData.SetColour(colour);
    // Both settings must be in the record before BuildDialog hands it to the new dialog.
    mColourData.SetChooseFull(chooseFull);
    if (colour.IsOk()) {
        mColorFloat[0] = colour.Red() / 255.0f;
        mColorFloat[1] = colour.Green() / 255.0f;
        mColorFloat[2] = colour.Blue() / 255.0f;
    }
    BuildDialog();
}

wxColourDialogEX::~wxColourDialogEX() { delete mpDialog.get(); }

wxColourDialogEX::Answerer wxColourDialogEX::SetAnswerer(Answerer answerer) {
    Answerer previous = std::move(msAnswerer);
    msAnswerer = std::move(answerer);
    return previous;
}

void wxColourDialogEX::BuildDialog() {
    // The parent has to be read before the old dialog is deleted. If the dialog is already gone,
    // the remembered parent is used, which is null once that window is destroyed too.
    wxWindow* parent = mpDialog ? mpDialog->GetParent() : mpParent.get();
    delete mpDialog.get();
    mpDialog = new wxColourDialog(parent, &mColourData);
}

// The getters and GetPColorFloat read through here, so they keep working after the toolkit dialog
// is destroyed.
const wxColourData& wxColourDialogEX::ChosenData() const {
    return mpDialog ? mpDialog->GetColourData() : mColourData;
}

// A null pointer changes nothing. The exact floats are kept beside the byte colour until
// GetPColorFloat overwrites them.
void wxColourDialogEX::SetColourFloat(const float* rgb) {
    if (rgb == nullptr) return;
    for (int i = 0; i < 3; ++i) mColorFloat[i] = rgb[i];
    mColour = wxColour(ChannelFromFloat(rgb[0]), ChannelFromFloat(rgb[1]),
                       ChannelFromFloat(rgb[2]), 255);
}

int wxColourDialogEX::ShowModal() {
    if (!mpDialog) BuildDialog();
    // A reference into the dialog's own record, so setting the colour here presets the dialog
    // directly.
    wxColourData& data = mpDialog->GetColourData();
    data.SetColour(mColour);

    if (msAnswerer) {
        ColourDialogRequest_cls request;
        request.mColour = mColour;
        request.mbChooseFull = data.GetChooseFull();
        const ColourDialogAnswer_cls answer = msAnswerer(request);
        // Writing the answer into the dialog's record makes the getters return it as if it had
        // been picked on screen. Otherwise the preset stays there.
        if (answer.mResult == wxID_OK && answer.mColour.IsOk()) data.SetColour(answer.mColour);
        return answer.mResult;
    }
    return mpDialog->ShowModal();
}

// Refreshes the member array from the chosen bytes: a preset of 0.5 became 127 and returns as
// about 0.498. An invalid colour leaves the array unchanged.
float* wxColourDialogEX::GetPColorFloat() {
    const wxColour colour = ChosenData().GetColour();
    if (colour.IsOk()) {
        mColorFloat[0] = colour.Red() / 255.0f;
        mColorFloat[1] = colour.Green() / 255.0f;
        mColorFloat[2] = colour.Blue() / 255.0f;
    }
    return mColorFloat;
}

int wxColourDialogEX::GetR() const {
    const wxColour colour = ChosenData().GetColour();
    return colour.IsOk() ? colour.Red() : 0;
}

int wxColourDialogEX::GetG() const {
    const wxColour colour = ChosenData().GetColour();
    return colour.IsOk() ? colour.Green() : 0;
}

int wxColourDialogEX::GetB() const {
    const wxColour colour = ChosenData().GetColour();
    return colour.IsOk() ? colour.Blue() : 0;
}

wxString wxColourDialogEX::SerializeCustomColors() {
    // Custom colours edited in the dialog are in the dialog's copy.
    if (mpDialog) mColourData = mpDialog->GetColourData();

    wxString text = CUSTOM_COLOURS_BEGIN;
    text += "\n";
    // Unset slots are written too, so the block always has the full number of lines and a line's
    // place identifies its slot.
    for (int i = 0; i < wxColourData::NUM_CUSTOM; ++i) {
        const wxColour colour = mColourData.GetCustomColour(i);
        if (colour.IsOk())
            text += wxString::Format("%d %d %d\n", colour.Red(), colour.Green(), colour.Blue());
        else
            text += "255 255 255\n";
    }
    text += CUSTOM_COLOURS_END;
    text += "\n";
    return text;
}

void wxColourDialogEX::ReadStrLine(std::wistream& stream, const wxString& line) {
    if (!line.Contains(CUSTOM_COLOURS_BEGIN)) return;

    // Starts from the dialog's current record, so slots that the text doesn't replace survive the
    // rebuild below.
    if (mpDialog) mColourData = mpDialog->GetColourData();

    bool endSeen = false;
    std::wstring colourLine;
    for (int i = 0; i < wxColourData::NUM_CUSTOM; ++i) {
        if (!std::getline(stream, colourLine)) break;
        if (wxString(colourLine).Contains(CUSTOM_COLOURS_END)) {
            endSeen = true;
            break;
        }
        std::wistringstream numbers(colourLine);
        // The classic locale keeps number parsing independent of the user's digit grouping.
        numbers.imbue(std::locale::classic());
        long long red = 0, green = 0, blue = 0;
        // A line without three numbers still uses up its slot, so later colours stay in their
        // places.
        if (!(numbers >> red >> green >> blue)) continue;  // keeps that colour
        // Only the low 8 bits count: 300 is stored as 44.
        mColourData.SetCustomColour(
            i, wxColour(static_cast<unsigned char>(red & 0xFF),
                        static_cast<unsigned char>(green & 0xFF),
                        static_cast<unsigned char>(blue & 0xFF), 255));
    }

    // A new dialog on the colour record shows the custom colours.
    BuildDialog();

    // After a full set of colour lines the end marker is still unread; it is consumed here so the
    // caller resumes after the block. If the marker was already met, another read would swallow a
    // line belonging to what follows.
    if (!endSeen) std::getline(stream, colourLine);
}
