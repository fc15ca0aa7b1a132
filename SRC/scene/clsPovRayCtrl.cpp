// clsPovRayCtrl.cpp -- the POV-Ray exporter and renderer controller.
#include "scene/clsPovRayCtrl.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <filesystem>
#include <system_error>

#include <wx/filename.h>
#include <wx/intl.h>
#include <wx/utils.h>

#include "CONFITEM/clsCNumber.h"
#include "app/MsgBox.h"
#include "app/clsCommandIds.h"
#include "app/clsFrameMain.h"
#include "gui/clsMultiInputPanel.h"
#include "scene/clsPovFormat.h"
#include "scene/clsPovPhotons.h"
#include "scene/clsPovRadiosity.h"

// Names the POV-Ray files, writes texture text, saves and reads the settings of the option groups
// it owns, and runs the renderer one job at a time. An animation passes through
// StartExportPovAnim, then AbortExportPovAnim when playing ends, then StartRenderPovAnim, which
// fills mVCommands, and then repeated calls of ProcessRenderPovAnim until the queue is used up.
// mAnimCounter changes its meaning on the way: a frame number during the export, a queue position
// afterwards. StartRender marks the renderer busy and OnRenderFinished marks it idle, which lets
// the next job begin.
PovRayCtrl_cls* PovRayCtrl_cls::mspCThis = nullptr;

namespace {

// The process's current folder, whatever its length; empty when it cannot
// be read.
wxString GetCurrentFolder() {
    // The error_code form reports a failure without throwing, so a current folder that was deleted
    // gives an empty string and SetToDefault can go on.
    std::error_code error;
    const std::filesystem::path folder = std::filesystem::current_path(error);
    if (error) return wxString();
    return wxString(folder.c_str(), *wxConvFileName);
}

// The integer field of a file-name pattern: "%", flags, a width and a
// precision of at most two digits each, and d, i or u. The length of the
// field starting at text[at] ("%" included), 0 when there is none.
size_t IntegerFieldLength(const wxString& text, size_t at) {
    // With %04d at position 0, the flag loop takes the 0, digits takes the 4, and the d at index 3
    // gives the length 3 + 1 - 0 = 4.
    size_t i = at + 1;
    auto digits = [&](size_t max) {
        // Reads one digit more than allowed, so that a third digit is noticed: %123d counts 3 and
        // is refused. This keeps width and precision at 99 or less, which bounds the formatted
        // number.
        size_t n = 0;
        while (i < text.length() && n < max + 1 && wxIsdigit(text[i])) ++i, ++n;
        return n;
    };
    while (i < text.length() && wxString(wxS("-+ 0")).Find(text[i]) != wxNOT_FOUND) ++i;
    if (digits(2) > 2) return 0;
    if (i < text.length() && text[i] == '.') {
        ++i;
        if (digits(2) > 2) return 0;
    }
    if (i >= text.length()) return 0;
    const wxUniChar conversion = text[i];
    // The field later serves as a real format with one int or unsigned argument, so %s, %f or a
    // length modifier such as %ld must not pass.
    if (conversion != 'd' && conversion != 'i' && conversion != 'u') return 0;
    return i + 1 - at;
}

}  // namespace

PovRayCtrl_cls::PovRayCtrl_cls(FrameMain_cls* frameMain, wxString artId)
    : mArtID(artId), mpCFrameMain(frameMain) {
    mspCThis = this;
    mpCFormat = new PovFormat_cls(this);
    mpCRadiosity = new PovRadiosity_cls(this);
    mpCRender = new PovRender_cls(this);
    mpCPhotons = new PovPhotons_cls();
    // Takes the format group's pointer, so that group is built before this one and deleted after
    // it.
    mpCAdvanced = new PovAdvanced_cls(mpCFormat);
    mpCFocalBlur = new PovFocalBlur_cls();
    SetToDefault();
    mpCPovRayGUI = new PovRayGUI_cls(this, frameMain);
    SetPDialog(mpCPovRayGUI);
    PovOptions_cls::mspCDialogLink = mpCPovRayGUI.get();
    mCRenderEvents.Bind(wxEVT_THREAD, [this](wxThreadEvent& event) { OnRenderFinished(event); },
                        ID_POV_RENDER_FINISHED);
}

PovRayCtrl_cls::~PovRayCtrl_cls() {
    // A running renderer is ended (its thread sends signal 15, then 9) and
    // its thread waited for: it reports into this controller.
    mbAbortRender = true;
    while (mNumRenderThreads > 0) wxMilliSleep(5);
    // The count is zero, so no render thread uses this object any more; clearing the vector waits
    // for the thread objects themselves.
    mVRenderThreads.clear();
    // The dialog's pages and buttons call into the groups and this
    // controller: it goes first.
    if (PovRayGUI_cls* dialog = mpCPovRayGUI.get()) {
        dialog->Hide();
        dialog->Destroy();
    }
    delete mpCAdvanced;
    delete mpCFocalBlur;
    delete mpCFormat;
    delete mpCRadiosity;
    delete mpCRender;
    delete mpCPhotons;
    if (mspCThis == this) mspCThis = nullptr;
}

DialogControl_cls* PovRayCtrl_cls::InitGUI(wxWindow* parent) {
    mpCPovRayGUI = new PovRayGUI_cls(this, parent);
    // The option groups share this static link to the dialog, so it has to follow each new one.
    PovOptions_cls::mspCDialogLink = mpCPovRayGUI.get();
    return SetPDialog(mpCPovRayGUI);
}

void PovRayCtrl_cls::UpdateItems(bool flag) {
    (void)flag;
    PovRayGUI_cls* dialog = mpCPovRayGUI.get();
    if (dialog == nullptr) return;
    dialog->UpdateFields();
    // A group without a page is skipped. Each reload is followed by the group's show/hide step,
    // because the new values decide which rows belong on the page.
    auto reload = [](PovOptions_cls& group) {
        if (MultiInputPanel_cls* page = group.GetPage()) page->UpdateValues(-3);
    };
    reload(*mpCRadiosity);
    mpCRadiosity->HideAndShow();
    reload(*mpCPhotons);
    mpCPhotons->HideAndShow();
    reload(*mpCFormat);
    mpCFormat->HideAndShow();
    reload(*mpCFocalBlur);
    mpCFocalBlur->HideAndShow();
    reload(*mpCRender);
    mpCRender->HideAndShow();
    dialog->RecalcSize();
    dialog->ResizeDialog();
    dialog->Refresh();
    dialog->CheckFileExistencePov();
    dialog->CheckFileExistenceWorkdir();
}

// ----------------------------------------------------------------- settings

void PovRayCtrl_cls::SetToDefault() {
    mSnapNumber = 0;
    const wxString folder = GetCurrentFolder();
    mCConfListPath.Clear();
    mCConfListPath.Add(&mCPathPovRay, "PathPovRay=", "/usr/bin/povray");
    mCConfListPath.Add(&mCPathPovWork, "PathPovWork=", folder.empty() ? wxString() : folder + wxS("/POV"));
    // An empty default would keep the old value.
    if (folder.empty()) mCPathPovWork.mStrItem.clear();
    mCConfListPath.Add(&mCFilePovSnap, "FilePovSnap=", "povsnap%04d");
    mCConfListPath.Add(&mCFilePovAnim, "FilePovAnim=", "povanim%04d");
    mCConfListScene.Clear();
    mCConfListScene.Add(&mCPovTweaks, "PovTweaks=", "0");
    mCConfListScene.Add(&mCUseCommonSceneFile, "UseCommonSceneFile=", "1");
}

wxString PovRayCtrl_cls::SerializeForConfigure() const {
    return mCPathPovRay.Serialize() + mCPathPovWork.Serialize();
}

void PovRayCtrl_cls::Serialize(wxString& out) const {
    out += mCConfListPath.SerializeAll();
    out += mCConfListScene.SerializeAll();
    out += mpCRadiosity->Serialize();
    out += mpCRender->Serialize();
    out += mpCPhotons->Serialize();
    out += mpCFocalBlur->Serialize();
    out += mpCFormat->Serialize();
    out += mpCAdvanced->Serialize();
}

void PovRayCtrl_cls::ReadStrLine(wxString& line, bool fromProject) {
    if (fromProject) {
        // A project names where it was made, not where this machine keeps
        // the renderer and its files.
        mCFilePovSnap.ReadStrLine(line);
        mCFilePovAnim.ReadStrLine(line);
    } else {
        mCConfListPath.ReadStrLineAll(line);
    }
    mCConfListScene.ReadStrLineAll(line);
    mpCRadiosity->ReadStrLine(line);
    mpCRender->ReadStrLine(line);
    mpCPhotons->ReadStrLine(line);
    mpCFocalBlur->ReadStrLine(line);
    mpCFormat->ReadStrLine(line);
    mpCAdvanced->ReadStrLine(line);
}

// --------------------------------------------------------------- file names

wxString PovRayCtrl_cls::GetFileStr(unsigned kind, unsigned eye, int number) {
    if (PovRayGUI_cls* dialog = mpCPovRayGUI.get()) dialog->UpdateFromText();
    const wxString folder = mCPathPovWork.mStrItem + wxS("/");
    switch (kind) {
        case 2:
            // The bare name works because GetPovRayCommand runs the renderer in the folder of the
            // settings file.
            return (mpCFormat->mCFileAbsolute.mValue ? folder : wxString()) + wxS("CommonScene.pov");
        case 0:
            return folder + GetStrFileName(mCFilePovSnap.mStrItem, eye, number == -1 ? mSnapNumber : number);
        case 1:
            return folder + GetStrFileName(mCFilePovAnim.mStrItem, eye, number == -1 ? mAnimCounter : number);
        default:
            return wxString();
    }
}

wxString PovRayCtrl_cls::GetStrFileName(const wxString& pattern, unsigned eye, int number) {
    // Split the pattern at its one integer field; "%%" stands for "%".
    wxString before, after, field;
    bool literal = false;
    for (size_t i = 0; i < pattern.length() && !literal; ++i) {
        // Text goes to before until a field is found and to after from then on. The pattern
        // a%%b%04dc with eye 1 and number 7 gives before a%b, field %04d and after c, and so the
        // name a%bL0007c.
        wxString& text = field.empty() ? before : after;
        if (pattern[i] != '%') {
            text += pattern[i];
        } else if (i + 1 < pattern.length() && pattern[i + 1] == '%') {
            text += '%';
            ++i;
        } else if (const size_t length = IntegerFieldLength(pattern, i); length > 0 && field.empty()) {
            field = pattern.Mid(i, length);
            // One less than the length, because the loop adds 1 itself.
            i += length - 1;
        } else {
            literal = true;
        }
    }
    if (literal) {
        // A stray % or a second field makes the whole pattern literal, with its %% kept as typed:
        // %d_%d with eye 2 gives %d_%dR. The number is then absent, so all frames of one eye share
        // a name.
        before = pattern;
        after.clear();
        field.clear();
    }
    const wxString letter = eye == 1 ? wxS("L") : eye == 2 ? wxS("R") : wxS("");
    wxString numberText;
    if (!field.empty()) {
        const wxScopedCharBuffer format = field.ToAscii();
        // The argument type has to fit the conversion: u takes an unsigned, d and i take an int.
        numberText = field.EndsWith(wxS("u")) ? CNumber_cls::FormatUInt(format.data(), static_cast<unsigned>(number))
                                              : CNumber_cls::FormatInt(format.data(), number);
    }
    return GetStrSafeFileName(before + letter + numberText + after);
}

wxString PovRayCtrl_cls::GetStrSafeFileName(const wxString& name) {
    wxString safe = name;
    // The replacements run one after the other on the finished name: ../a becomes .._a and then
    // ___a. A separator that came from the pattern's literal text is caught as well.
    safe.Replace(wxS("/"), wxS("_"));
    safe.Replace(wxS(".."), wxS("__"));
    return safe;
}

wxString PovRayCtrl_cls::GetWorkingDirWithSep(bool absolute) const {
    return absolute ? mCPathPovWork.mStrItem + "/" : wxString("./");
}

wxString PovRayCtrl_cls::GetStrRelativePath(wxString path) const {
    wxFileName name(path);
    name.MakeRelativeTo(mCPathPovWork.mStrItem);
    return name.GetFullPath();
}

// ------------------------------------------------- renderer settings values

bool PovRayCtrl_cls::IsIniValueSafe(const wxString& text) {
    for (const wxUniChar c : text) {
        const wxUniChar::value_type v = c.GetValue();
        // Tab, line feed and carriage return lie below 0x20, and 0x7f is DEL. A quote would end
        // the value early and a line break would end its line. Empty text passes.
        if (v == '"' || v < 0x20 || v == 0x7f) return false;
    }
    return true;
}

wxString PovRayCtrl_cls::CheckStrPovIni(const wxString& iniPath) {
    // Tests what the settings file will hold: with relative names a quote in the folder does not
    // matter, with absolute names it does.
    const wxString name = mpCFormat->mCFileAbsolute.mValue ? iniPath : wxFileName(iniPath).GetFullName();
    if (!IsIniValueSafe(name))
        return wxString::Format(_("The renderer settings cannot name \"%s\": it holds a double quote or a control character."), name);
    // PovRadiosity_cls::GetStrPovIni leaves out a pretrace file with such a name without a word;
    // here the user is told. The conditions match the ones there: type and reuse both nonzero.
    if (mpCRadiosity->mCType.mValue != 0 && mpCRadiosity->mCReuse.mValue != 0 &&
        !IsIniValueSafe(mpCRadiosity->mCPathDir.mStrItem))
        return wxString::Format(_("The renderer settings cannot name the pretrace file \"%s\": it holds a double quote or a control character."),
                                mpCRadiosity->mCPathDir.mStrItem);
    return wxString();
}

// ------------------------------------------------------------ other queries

int PovRayCtrl_cls::GetRegionType() const { return static_cast<int>(mpCRender->mCRenderRegion.mValue); }
int PovRayCtrl_cls::GetRegionInit() const { return mpCRender->mCRegionMin.mValue; }
int PovRayCtrl_cls::GetRegionFin() const { return mpCRender->mCRegionMax.mValue; }

TimeCtrl_cls* PovRayCtrl_cls::GetPCTimeCtrl() const {
    return mpCFrameMain != nullptr ? mpCFrameMain->GetPCTimeCtrl() : nullptr;
}

// ---------------------------------------------------------- texture writers

namespace {
// "rgbt <r,g,b,1-a*FilterAlpha>" with "%f" numbers.
wxString FilterAlphaColour(const float* c) {
    // The renderer evaluates the last term: with an alpha of 0.25, FilterAlpha 1 gives a transmit
    // value of 0.75, and FilterAlpha 0 gives 1, fully transparent.
    return "rgbt <" + PovSerialize_cls::PovOutf(c[0], 6) + "," + PovSerialize_cls::PovOutf(c[1], 6) +
           "," + PovSerialize_cls::PovOutf(c[2], 6) + ",1-" + PovSerialize_cls::PovOutf(c[3], 6) +
           "*FilterAlpha>";
}

// An opaque diffuse colour writes rgb vectors, any other rgbt vectors.
wxString PlainColour(const float* c, bool opaque) {
    return opaque ? PovSerialize_cls::PovOut3f("rgb ", c, 4)
                  : PovSerialize_cls::PovOut4fRGBTfromRGBA(c, 4, true);
}

float Length3(const float* c) { return std::sqrt(c[0] * c[0] + c[1] * c[1] + c[2] * c[2]); }
} // namespace

wxString PovRayCtrl_cls::GetStrPovTextureColor(wxString indent, float colours[3][4],
                                               float roughness, wxString extra, bool filterAlpha) {
    // Without a controller the fast form is chosen, so the static writers work before one exists.
    const bool fast = mspCThis == nullptr || mspCThis->mpCFormat->mCFastColoring.mValue;
    return fast ? GetStrPovTextureFastColor(indent, colours, roughness, extra, filterAlpha)
                : GetStrPovTextureGLColor(indent, colours, roughness, extra, filterAlpha);
}

wxString PovRayCtrl_cls::GetStrPovTextureFastColor(wxString indent, float colours[3][4],
                                                   float roughness, wxString extra,
                                                   bool filterAlpha) {
    const float* a = colours[0];
    const float* d = colours[1];
    const float* s = colours[2];
    const float diffuseLength = Length3(d);
    // The finish takes one number for the highlight, so the ratio of the lengths is used: diffuse
    // (0.6,0.8,0) has length 1 and specular (0.3,0.4,0) has 0.5, which gives 0.5. A black diffuse
    // colour would divide by zero and gets 0.
    const float specular = diffuseLength == 0.0f ? 0.0f : Length3(s) / diffuseLength;
    const wxString colour = filterAlpha ? FilterAlphaColour(d) : PlainColour(d, d[3] == 1.0f);
    float ambient[3];
    // The renderer multiplies ambient by the pigment colour, and the division cancels that: 0.2
    // over 0.8 writes 0.25, and 0.25 times 0.8 is 0.2 again. Where the diffuse component is zero,
    // the ambient value stays undivided.
    for (int i = 0; i < 3; ++i) ambient[i] = d[i] == 0.0f ? a[i] : a[i] / d[i];
    wxString text;
    text << indent << "texture {\n";
    text << indent << "\tpigment {" << colour << "}\n";
    text << indent << "\tfinish {" << PovOut3f(" ambient ", ambient, 4) << " diffuse 1 specular "
         << PovOutf(specular, 6);
    // Multiplies the specular number just written, so the highlight fades together with the
    // pigment.
    if (filterAlpha) text << "*FilterAlpha ";
    text << " metallic roughness " << PovOutf(roughness, 6) << extra << "}\n";
    text << indent << "}\n";
    return text;
}

wxString PovRayCtrl_cls::GetStrPovTextureGLColor(wxString indent, float colours[3][4],
                                                 float roughness, wxString extra,
                                                 bool filterAlpha) {
    // Without filterAlpha, the diffuse alpha decides for the three layers together, so they agree
    // on rgb or rgbt vectors.
    const bool opaque = colours[1][3] == 1.0f;
    wxString text;
    text << indent << "texture {\n";
    text << indent << "\taverage\n";
    text << indent << "\ttexture_map {\n";
    for (int layer = 0; layer < 3; ++layer) {
        const float* c = colours[layer];
        // The pigment brace opened here is closed by the first character from
        // GetStrPovTextureFinish, so the two must change together.
        text << indent << "\t\t\t[pigment {" << (filterAlpha ? FilterAlphaColour(c) : PlainColour(c, opaque))
             << GetStrPovTextureFinish(layer, roughness, extra) << "\n";
    }
    text << indent << "\t\t}\n";
    text << indent << "\t}\n";
    return text;
}

wxString PovRayCtrl_cls::GetStrPovTextureFinish(int layer, float roughness, wxString extra) {
    wxString text = "} finish { ";
    switch (layer) {
    // The factor 3 in each layer makes up for the averaging of three layers: (3A + 3D + 3S) / 3 =
    // A + D + S.
    case 0: text << "ambient 3 diffuse 0 specular 0" << extra; break;
    case 1: text << "ambient 0 diffuse 3 specular 0" << extra; break;
    case 2:
        text << "ambient 0 diffuse 0 specular 3 metallic roughness " << PovOutf(roughness, 6) << extra;
        break;
    default: break;
    }
    return text + "}]";
}

wxString PovRayCtrl_cls::GetStrPovPhotonSetting(double a, double b, double c, bool flag) {
    return mspCThis != nullptr ? mspCThis->mpCPhotons->GetStrPovPhotonSetting(a, b, c, flag) : wxString();
}

// ------------------------------------------------- renderer runs and animation export

PovRayCommand_cls PovRayCtrl_cls::GetPovRayCommand(const wxString& base) const {
    PovRayCommand_cls command;
    command.mStrRenderer = mCPathPovRay.mStrItem;
    command.mStrSettings = base + wxS(".ini");
    // The renderer runs where the files are, so that the relative names in
    // them resolve there.
    command.mStrFolder = wxFileName(command.mStrSettings).GetPath();
    if (command.mStrFolder.empty()) command.mStrFolder = wxS("/");
    return command;
}

void PovRayCtrl_cls::StartRender(const PovRayCommand_cls& command) {
    // Threads of earlier renders that have ended are waited for now.
    mVRenderThreads.erase(std::remove_if(mVRenderThreads.begin(), mVRenderThreads.end(),
                                         [](const JoinedThread& t) { return !t.Get()->IsAlive(); }),
                          mVRenderThreads.end());
    auto* thread = new ThreadPovRay_cls();
    mVRenderThreads.emplace_back(thread);
    thread->SetParameters(this, command);
    // The shared state is set before Run: a thread that ends quickly could otherwise clear the
    // pointer or lower the count before they were set.
    mpCThreadPovRay = thread;
    mbPovRayIdle = false;
    ++mNumRenderThreads;
    if (!mVRenderThreads.back().Run()) MsgBoxExit(nullptr, "Error!", "Can't create thread");
    if (PovRayGUI_cls* dialog = mpCPovRayGUI.get()) dialog->UpdateButtonLabel();
}

bool PovRayCtrl_cls::RenderByPovSnap(unsigned eye) {
    if (!mbPovRayIdle) return false;
    StartRender(GetPovRayCommand(GetFileStr(0, eye, -1)));
    return true;
}

bool PovRayCtrl_cls::StartExportPovAnim(int render) {
    if (PovRayGUI_cls* dialog = mpCPovRayGUI.get()) dialog->UpdateFromText();
    const bool rendering = mbRenderingAnim;
    mbCommonSceneWritten = 0;
    mbCommonBGWritten = 0;
    mAnimCounter = mpCRender->mCAnimNinit.mValue;
    if (rendering || mbExportingAnim) {
        // A second request stops the running export or its render queue;
        // a render already started finishes on its own.
        mbRenderingAnim = false;
        // With this flag already false, an AbortExportPovAnim that follows when playing stops
        // queues no frames.
        mbExportingAnim = false;
        if (PovRayGUI_cls* dialog = mpCPovRayGUI.get()) dialog->UpdateButtonLabel();
        if (mpCFrameMain != nullptr) mpCFrameMain->Enable(true);
        return false;
    }
    mbExportingAnim = true;
    mbRenderingAnim = (render == 1);
    // Taken before the first frame is written; PushBackCommands compares the file times with it.
    mAnimExportStart = std::filesystem::file_time_type::clock::now();
    if (PovRayGUI_cls* dialog = mpCPovRayGUI.get()) dialog->UpdateButtonLabel();
    if (mpCFrameMain != nullptr) mpCFrameMain->Enable(false);
    return true;
}

void PovRayCtrl_cls::AbortExportPovAnim() {
    // Every stop of playing comes here; only the end of a running export
    // queues its frames (a stop while a queue is worked off leaves it).
    const bool exported = mbExportingAnim;
    // Must be false before the queue can move, since ProcessRenderPovAnim does nothing while an
    // export is marked.
    mbExportingAnim = false;
    if (exported && mbRenderingAnim) StartRenderPovAnim();
    if (PovRayGUI_cls* dialog = mpCPovRayGUI.get()) dialog->UpdateButtonLabel();
    if (mpCFrameMain != nullptr) mpCFrameMain->Enable(true);
}

void PovRayCtrl_cls::StartRenderPovAnim() {
    mVCommands.clear();
    // The counter is one past the last frame: from 10 with the counter at 13, frames 10, 11 and 12
    // are offered. It is read here before the reset below turns it into the queue position.
    for (int i = mpCRender->mCAnimNinit.mValue; i < mAnimCounter; ++i)
        PushBackCommands(0, static_cast<unsigned>(i));
    mAnimCounter = 0;
}

void PovRayCtrl_cls::PushBackCommands(unsigned eye, unsigned number) {
    const wxString base = GetFileStr(1, eye, static_cast<int>(number));
    // A frame whose export failed (a file missing, empty or left from an
    // earlier export) is not rendered. The file clock may lag the
    // system clock a little.
    const auto since = mAnimExportStart - std::chrono::seconds(1);
    for (const char* extension : {".ini", ".pov"}) {
        std::error_code error;
        const std::filesystem::path path((base + extension).fn_str().data());
        const auto size = std::filesystem::file_size(path, error);
        if (error || size == 0) return;
        // With the export started at 100 s the limit is 99 s: a file written at 99.5 s counts, one
        // from 98 s is a leftover and its frame is skipped.
        const auto written = std::filesystem::last_write_time(path, error);
        if (error || written < since) return;
    }
    // Skipped frames leave no gap: if frame 11 of 10 to 12 failed, the queue has two entries, so a
    // queue position is not a frame number.
    mVCommands.push_back(GetPovRayCommand(base));
}

void PovRayCtrl_cls::AbortRenderPovAnim() {
    // The queue and a running render are left alone: the cleared flag is enough to hold
    // ProcessRenderPovAnim, and StartRenderPovAnim empties the queue before filling it again.
    mbRenderingAnim = false;
    mbExportingAnim = false;
    if (PovRayGUI_cls* dialog = mpCPovRayGUI.get()) dialog->UpdateButtonLabel();
}

void PovRayCtrl_cls::ProcessRenderPovAnim() {
    // This step is called repeatedly, so it returns at once unless there is something to start.
    // mbPovRayIdle stays false from StartRender to OnRenderFinished, which keeps the renders one
    // at a time.
    if (!mbRenderingAnim || mbExportingAnim || !mbPovRayIdle) return;
    // An export that yielded no usable frame leaves an empty queue and ends here.
    if (mAnimCounter < 0 || static_cast<size_t>(mAnimCounter) >= mVCommands.size()) {
        AbortRenderPovAnim();
        return;
    }
    StartRender(mVCommands[static_cast<size_t>(mAnimCounter)]);
    ++mAnimCounter;
    // The last render still runs and announces its end with 6089.
    if (static_cast<size_t>(mAnimCounter) >= mVCommands.size()) AbortRenderPovAnim();
}

void PovRayCtrl_cls::OnRenderFinished(wxThreadEvent& event) {
    const PovRayResult_cls result = event.GetPayload<PovRayResult_cls>();
    const wxString failure = result.GetStrFailure();
    // Set before the dialog is told, so that its buttons are refreshed for an idle renderer.
    mbPovRayIdle = true;
    // The frames after a failed one would fail alike.
    if (!failure.empty() && mbRenderingAnim && !mbExportingAnim) AbortRenderPovAnim();
    if (PovRayGUI_cls* dialog = mpCPovRayGUI.get()) {
        // Sent on to the dialog as a command event with the same id. The failure message comes
        // last, after the queue was stopped and the dialog informed.
        wxCommandEvent finished(wxEVT_MENU, ID_POV_RENDER_FINISHED);
        dialog->GetEventHandler()->ProcessEvent(finished);
    }
    // The main window while it exists (it may be gone while the program ends).
    if (!failure.empty()) MsgBox(GpCMainFrameCLS.load(), failure, _("Pov-Ray Render"));
}
