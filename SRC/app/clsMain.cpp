#include "app/clsMain.h"

#include "CONFITEM/clsConfItem.h"

#include <cmath>
#include <cstdio>
#include <map>
#include <sstream>
#include <vector>

#include <wx/app.h>
#include <wx/artprov.h>
#include <wx/clipbrd.h>
#include <wx/dataobj.h>
#include <wx/ffile.h>
#include <wx/filefn.h>
#include <wx/filename.h>
#include <wx/intl.h>
#include <wx/log.h>
#include <wx/stdpaths.h>
#include <wx/textfile.h>
#include <wx/utils.h>

#include "CONFITEM/clsCNumber.h"
#include "anim/clsParamGUICtrl.h"
#include "anim/clsParamGroup.h"
#include "anim/clsParameters.h"
#include "anim/clsParamTL.h"
#include "anim/clsScene.h"
#include "anim/clsTimeCtrl.h"
#include "app/MsgBox.h"
#include "app/TextCodec.h"
#include "app/WholeFile.h"
#include "app/clsBtmHalfPanel.h"
#include "app/clsCommandIds.h"
#include "app/clsCommandSetValue.h"
#include "app/clsFrameMain.h"
#include "app/clsIpAddress.h"
#include "app/clsMacAddress.h"
#include "app/clsPreference.h"
#include "app/clsResourcePath.h"
#include "app/clsUndoManager.h"
#include "data/clsDataExporter.h"
#include "data/clsDataLoader.h"
#include "data/clsParticleDataBlock.h"
#include "data/clsParticleDataSeqCtrl.h"
#include "data/clsParticleDataSequence.h"
#include "data/clsPeriodicBoundary.h"
#include "data/clsThreadFileReader.h"
#include "data/clsThreadInterpolate.h"
#include "filter/clsFilterBase.h"
#include "filter/clsFilterCtrl.h"
#include "gui/clsFontProvider.h"
#include "gui/clsSizeAdjuster.h"
#include "gui/myArtProv.h"
#include "render/clsColorCurveGUI.h"
#include "render/clsDrawOption.h"
#include "render/clsExposure.h"
#include "render/clsGLDrawData.h"
#include "render/clsImageIO.h"
#include "render/clsImgSequence.h"
#include "render/clsInformation.h"
#include "render/clsOverlay.h"
#include "render/clsShadowVolume.h"
#include "render/clsZSort.h"
#include "scene/clsCameraPath.h"
#include "scene/clsCameraPathGUI.h"
#include "scene/clsLightSRC.h"
#include "scene/clsPovObjectMesh.h"
#include "scene/clsPovRayCtrl.h"
#include "scene/clsTexProperty.h"
#include "view/clsMainGLCanvas.h"
#include "view/clsMoveItem.h"
#include "view/clsStereoGram.h"

namespace {

const char* const kConfigureName = "Kestrune3Configure.txt";

bool IsConfigurePath(const wxString& path) { return path.EndsWith(kConfigureName); }

// The file's text: UTF-8 (or UTF-16 or UTF-32 with a byte-order mark),
// checked whole. False when it cannot be read; when a character in it cannot
// be decoded, problem (if given) names the line and nothing is taken, so
// that no text is turned into other characters and saved that way.
bool ReadWholeFile(const wxString& path, std::wstring& text, wxString* problem = nullptr) {
    wxLogNull quiet;
    wxString content;
    if (!ReadWholeTextFile(path, content, problem)) return false;
    text = content.ToStdWstring();
    return true;
}

// What a file that cannot be read as a project is reported with: the line
// that is no text, or, when it cannot be opened at all, the bare path.
wxString UnreadableMessage(const wxString& path, const wxString& problem) {
    return problem.empty() ? "Read Configure Fails" + path : path + "\n" + problem;
}

bool gbArtProviderPushed = false;

}  // namespace

Main_cls::Main_cls() {
    // 1. Where the program lives (the standard paths need the application
    // object; without one, in plain tests, there is no program directory).
    if (wxTheApp != nullptr)
        mStrExeDir = wxFileName(wxStandardPaths::Get().GetExecutablePath()).GetPath();
    mProcessId = static_cast<int>(wxGetProcessId());

    // 2. Network information.
    mpCMacAddress = new MacAddress_cls();
    mpCIpAddress = new IpAddress_cls();
    Parameters_cls::mspCMainLink = this;

    // 3. Icons and fonts.
    if (!gbArtProviderPushed) {
        wxArtProvider::Push(new MyArtProvider());
        gbArtProviderPushed = true;
    }
    FontProvider_cls::InitializeStatic();

    // 4. Settings, filter lists, data and time.
    mpCDrawOption = new DrawOption_cls();
    for (int i = 0; i < 3; ++i) mpCFilterCtrl[i] = new FilterCtrl_cls(this, i);
    mpCExposure = new Exposure_cls();
    mpCInformation = new Information_cls();
    mpCOverlay = new Overlay_cls();
    mpCPDataSeqCtrl = new PDataSeqCtrl_cls(mpCDrawOption, false);
    mpCDataLoader = new DataLoader_cls(this);
    mpCDataExporter = new DataExporter_cls(this, mpCDataLoader);
    mpCCameraPath = new CameraPath_cls();
    mpCAnchorPath = new AnchorPath_cls();
    mpCTimeCtrl = new TimeCtrl_cls(this);

    // 5. The main window, fitted to the display.
    const wxRect rect = SizeAdjuster_cls::GetCRectWindowFitting(wxRect(0, 0, 1280, 960));
    mpCFrameMain = new FrameMain_cls("Kestrune 3 v 0.85", this, rect.x, rect.y, rect.width,
                                     rect.height);

    // 6 to 8. The controllers that need the main window.
    mpCPeriodicBoundary = new PeriodicBoundary_cls(mpCFrameMain, "wxART_PERIODIC");
    for (FilterCtrl_cls* list : mpCFilterCtrl) list->mpCPeriodicBoundary = mpCPeriodicBoundary;
    mpCDataLoader->mpCPeriodic = mpCPeriodicBoundary;
    mpCCameraPathCtrl =
        new CameraPathCtrl_cls(mpCFrameMain, nullptr, mpCCameraPath, mpCAnchorPath, "wxART_CAMERA");
    mpCLightSRCCtrl = new LightSRCCtrl_cls(mpCFrameMain, "wxART_LIGHT");
    mpCColorCurveCtrl = new ColorCurveCtrl_cls(mpCFrameMain);
    mpCTexPropertyCtrl = new TexPropertyCtrl_cls(mpCFrameMain, "wxART_PROPERTY");
    mpCPovRayCtrl = new PovRayCtrl_cls(mpCFrameMain, "wxART_POVRAY");
    mpCImgSequence = new ImgSequence_cls(mpCFrameMain, mpCTimeCtrl);
    mpCStereoGram = new StereoGram_cls(mpCFrameMain, "wxART_STEREOGRAM");

    // 9. The timeline: the time remap first. Every group is folded once registered.
    mpCParamGUICtrl = mpCFrameMain->mpCBtmHalfPanel->mpCParamGUICtrl;
    auto registerFolded = [this](ParamGroup_cls* group) {
        if (group == nullptr) return;
        mpCParamGUICtrl->AddParamGroup(group);
        group->HideItems();
    };
    registerFolded(mpCTimeCtrl->mpCTimeRemap);

    // 10. The "Camera Path" folder replaces the camera's own root folder:
    // the camera's Translate and Rotation groups and the anchor's Translate.
    delete mpCCameraPath->mpCRoot;
    static const wxString* const kNoIds = nullptr;
    mpCCameraPathFolder = new ParamGroup_cls("Camera Path", 0, kNoIds, 0, false);
    mpCCameraPathFolder->mpCSceneObj = mpCCameraPath;
    mpCCameraPathFolder->AddChild(mpCCameraPath->mpCTrans);
    mpCCameraPathFolder->AddChild(mpCCameraPath->mpCRot);
    if (mpCAnchorPath->mpCTrans != nullptr) mpCAnchorPath->mpCTrans->mpCSceneObj = mpCAnchorPath;
    mpCCameraPathFolder->AddChild(mpCAnchorPath->mpCTrans);
    mpCCameraPath->mpCRoot = mpCCameraPathFolder;
    registerFolded(mpCCameraPathFolder);

    // 11. Stereo and the seven lights, then the panel's rules and size.
    registerFolded(mpCStereoGram->mpCParamGroup);
    for (ParamGroup_cls* group : mpCLightSRCCtrl->mApCRootGroup) registerFolded(group);
    mpCParamGUICtrl->HideAndShow();
    mpCParamGUICtrl->ResizeTL();
    mpCTimeCtrl->mpCParamGUICtrl = mpCParamGUICtrl;

    // 12. The scene dialog, then every link before the settings are read.
    mpCScene = new Scene_cls(mpCFrameMain, mpCTimeCtrl, "wxART_SCENE");
    Parameters_cls::mspCTimeCtrlLink = mpCTimeCtrl;
    ParamTL_cls::mspCTimeCtrlLink = mpCTimeCtrl;
    Parameters_cls::mspCPDataSeqCtrlLink = mpCPDataSeqCtrl;
    PDataBlock_cls::mspCDataLoaderLink = mpCDataLoader;
    MainGLCanvas_cls::mspCFilterCtrlBooleanLink = mpCFilterCtrl[0];
    GLDrawData_cls::mspCFilterCtrlBooleanLink = mpCFilterCtrl[0];
    MainGLCanvas_cls::mspCFilterCtrlObjectLink = mpCFilterCtrl[1];
    MainGLCanvas_cls::mspCFilterCtrlWorldLink = mpCFilterCtrl[2];
    MainGLCanvas_cls::mspCPeriodicLink = mpCPeriodicBoundary;
    MainGLCanvas_cls::mspCStereogramLink = mpCStereoGram;
    ColorCurveBtn_cls::mspCColorCurveCtrlLinked = mpCColorCurveCtrl;
    GLDrawData_cls::mspCInfoPanel = mpCInformation->mpCGUI;
    PovObjectMesh_cls::mspCPovRayLink = mpCPovRayCtrl;
    ZSort_cls::mspCPreferenceLink = mpCFrameMain->mpCPreference;
    ThreadFileReader_cls::mspCPreferenceLink = mpCFrameMain->mpCPreference;

    // 13. The machine-wide settings; a missing file is passed over.
    ReadProjectFile(GetConfigurePath());

    // 14. First refreshes.
    SendMenuEvent(mpCFrameMain, ID_REFRESH_TL);
    SendMenuEvent(mpCFrameMain, ID_REFRESH_GL);
    mpCFrameMain->FitSplitterWindow(true);
}

Main_cls::~Main_cls() {
    // The windows are gone by now; no component may touch its dialog, and
    // the filter lists must not unregister from the timeline.
    if (Parameters_cls::mspCMainLink == this) Parameters_cls::mspCMainLink = nullptr;
    mpCParamGUICtrl = nullptr;
    delete mpCMacAddress;
    delete mpCIpAddress;
    delete mpCDrawOption;
    // The views' links to what goes now (views of a later controller, or of
    // none, must not find them).
    for (FilterCtrl_cls** link : {&MainGLCanvas_cls::mspCFilterCtrlBooleanLink,
                                  &MainGLCanvas_cls::mspCFilterCtrlObjectLink,
                                  &MainGLCanvas_cls::mspCFilterCtrlWorldLink})
        for (FilterCtrl_cls* list : mpCFilterCtrl)
            if (*link == list) *link = nullptr;
    if (MainGLCanvas_cls::mspCPeriodicLink == mpCPeriodicBoundary) MainGLCanvas_cls::mspCPeriodicLink = nullptr;
    if (MainGLCanvas_cls::mspCStereogramLink == mpCStereoGram) MainGLCanvas_cls::mspCStereogramLink = nullptr;
    for (FilterCtrl_cls* list : mpCFilterCtrl) delete list;
    // The particle drawer's and the sorter's links to the filter list, a
    // data box and the main window's preferences must not outlive them.
    GLDrawData_cls::mspCFilterCtrlBooleanLink = nullptr;
    ZSort_cls::mspCSceneLink = nullptr;
    ZSort_cls::mspCPreferenceLink = nullptr;
    delete mpCOverlay;
    // The last rate computation's thread has ended before the data goes.
    ThreadInterpolator_cls::EndJoined();
    delete mpCPDataSeqCtrl;
    delete mpCPeriodicBoundary;
    delete mpCDataLoader;
    delete mpCExposure;
    delete mpCInformation;
    delete mpCDataExporter;
    delete mpCCameraPath;  // with its root, the "Camera Path" folder
    delete mpCColorCurveCtrl;
    delete mpCTexPropertyCtrl;
    delete mpCPovRayCtrl;
    delete mpCAnchorPath;
    delete mpCTimeCtrl;
    delete mpCLightSRCCtrl;
    delete mpCCameraPathCtrl;
    // The views' shared link to the sequence output must not outlive it.
    if (MainGLCanvas_cls::mspCImgSeqLinked == mpCImgSequence)
        MainGLCanvas_cls::mspCImgSeqLinked = nullptr;
    delete mpCImgSequence;
    delete mpCScene;
    delete mpCStereoGram;
    GLDrawData_cls::mspCInfoPanel = nullptr;  // the page went with the window
}

// ---------------------------------------------------------------- threads

void Main_cls::WaitAllThreadFinish() {
    for (int slot = 0; slot < READER_SLOT_COUNT; ++slot)
        while (GApCThreadReader[slot] != nullptr && !GAbThreadReaderFinished[slot]) wxMilliSleep(10);
    ThreadFileReader_cls::ReleaseFinishedSlots();
    if (GpCThreadInterpolate != nullptr) {
        while (!GbThreadInterpolateFinished) wxMilliSleep(10);
        GpCThreadInterpolate = nullptr;
    }
    ThreadInterpolator_cls::EndJoined();
    // The last picture of a run is written whole.
    GCImgIO.WaitForSave();
}

// ---------------------------------------------------------------- files

wxString Main_cls::GetConfigurePath() const { return mStrExeDir + "/" + kConfigureName; }

void Main_cls::QuitProcess() {
    // A file that cannot be written is passed over: the program still ends.
    // A configuration that could not be read is kept as it is rather than
    // replaced by the settings of this run.
    if (mbConfigureRefused) {
        std::printf("%s\n", static_cast<const char*>(
                                 (GetConfigurePath() + ": " + _("kept unchanged, it could not be read.")).utf8_str()));
        return;
    }
    if (!WriteWholeFile(GetConfigurePath(), GetProjectText(false)))
        std::printf("%s\n", static_cast<const char*>(
                                 (GetConfigurePath() + ": " + _("could not be written, kept unchanged.")).utf8_str()));
}

bool Main_cls::IsProjectFileReadable(wxString path, wxString* message) const {
    std::wstring content;
    wxString problem;
    if (ReadWholeFile(path, content, &problem)) return true;
    if (message != nullptr) *message = UnreadableMessage(path, problem);
    return false;
}

namespace {

// The key of a project line: the text up to and including its "=", or,
// without one, its first word.
wxString ProjectKey(const wxString& line) {
    const int eq = line.Find('=');
    if (eq != wxNOT_FOUND) return line.Left(static_cast<size_t>(eq) + 1);
    return line.BeforeFirst(' ');
}

bool IsWholeInteger(const wxString& text, long long* value) {
    wxString t = text;
    t.Trim(true).Trim(false);
    return !t.empty() && t.ToLongLong(value);
}

}  // namespace

bool Main_cls::CheckProjectFile(const wxString& path, wxString* problem) {
    std::wstring content;
    if (!ReadWholeFile(path, content)) return false;
    std::vector<wxString> lines;
    {
        std::wistringstream stream(content);
        wxString line;
        while (ConfReadLine(stream, line)) lines.push_back(line);
    }
    auto bad = [&](size_t index, const wxString& why) {
        if (problem != nullptr) {
            wxString shown = lines[index];
            if (shown.length() > 80) shown = shown.Left(80) + "...";
            *problem = wxString::Format(_("This is not a project file that can be read (%s), line %d:"), why,
                                        static_cast<int>(index + 1)) +
                       "\n" + shown;
        }
        return false;
    };
    bool anyKnown = false;
    for (size_t i = 0; i < lines.size(); ++i) {
        // Any character may stand in a line: the writer escapes the control
        // characters of text values, and earlier versions wrote them raw.
        const wxString& line = lines[i];
        const wxString key = ProjectKey(line);
        const long long remaining = static_cast<long long>(lines.size() - i - 1);
        long long n = 0;
        if (key == "itemnum" || key == "dimension=") {
            const wxString value = key == "itemnum" ? line.Mid(8) : line.Mid(key.length());
            const long long most = key == "itemnum" ? remaining : std::min(remaining, 1024LL);
            if (!IsWholeInteger(value, &n) || n < 0 || n > most) return bad(i, _("a count that does not fit"));
        } else if (key == "FilterType=") {
            if (!IsWholeInteger(line.Mid(key.length()), &n) || n < 0 || n >= FILTER_TYPE_COUNT)
                return bad(i, _("an unknown filter type"));
        } else if (key == "DataLoadDataType=") {
            if (!IsWholeInteger(line.Mid(key.length()), &n) || n < 0 || n > 3)
                return bad(i, _("an unknown data type"));
        }
        // Every setting checks its value by the kind of item that reads it.
        bool known = false;
        if (!ConfItem_cls::IsValueOfRegisteredKey(key, line.Mid(key.length()), &known))
            return bad(i, _("a value that does not fit its setting"));
        anyKnown = anyKnown || known;
    }
    if (!anyKnown) {
        if (problem != nullptr)
            *problem = lines.empty() ? wxString(_("This project file is empty."))
                                     : _("This file holds no line of a project file, line 1:") + "\n" +
                                           lines[0].Left(80);
        return false;
    }
    return true;
}

wxString Main_cls::GetProjectText(bool project) {
    wxString text;
    // A project records the layout its data were read with.
    text += project ? mpCDataLoader->SerializeInForce() : mpCDataLoader->Serialize();
    text += mpCDataExporter->Serialize();
    text += mpCFrameMain->SerializeForConfigure();
    text += mpCPovRayCtrl->SerializeForConfigure();
    text += GCImgIO.Serialize();
    text += mpCFrameMain->mpCPreference->SerializeForConfigure();
    if (!project) return text;
    text += mpCFrameMain->Serialize();
    text += mpCTimeCtrl->Serialize();
    text += mpCDrawOption->Serialize();
    text += mpCOverlay->Serialize();
    text += mpCExposure->Serialize();
    text += mpCPDataSeqCtrl->Serialize();
    text += mpCPeriodicBoundary->Serialize();
    text += mpCCameraPath->Serialize();
    text += mpCAnchorPath->Serialize();
    text += mpCLightSRCCtrl->Serialize();
    text += mpCStereoGram->Serialize();
    mpCPovRayCtrl->Serialize(text);
    text += mpCFrameMain->mpCPreference->Serialize();
    text += MainGLCanvas_cls::SerializeStaticMember();
    text += ShadowVolume_cls::SerializeStaticMember();
    for (int i = 0; i < 4; ++i) {
        if (MainGLCanvas_cls* view = mpCFrameMain->GetPCGLCanvas(i)) text += view->Serialize();
    }
    for (FilterCtrl_cls* list : mpCFilterCtrl) text += list->Serialize();
    return text;
}

bool Main_cls::SaveProjectFile(wxString path, bool project, wxString* error) {
    // A saved project names itself: the path goes into the text before it
    // is gathered, and is put back if the file cannot be written.
    const wxString oldPath = mpCFrameMain->mCLastOpenedFileKVP.mStrItem;
    if (!IsConfigurePath(path)) mpCFrameMain->mCLastOpenedFileKVP.mStrItem = path;
    if (WriteWholeFile(path, GetProjectText(project), error)) return true;
    mpCFrameMain->mCLastOpenedFileKVP.mStrItem = oldPath;
    return false;
}

bool Main_cls::ReadProjectFile(wxString path) {
    std::wstring content;
    wxString problem;
    if (!ReadWholeFile(path, content, &problem)) {
        // A missing configuration is passed over; one that is no text is said.
        if (!problem.empty() || !IsConfigurePath(path)) {
            if (!problem.empty() && IsConfigurePath(path)) mbConfigureRefused = true;
            MsgBox(nullptr, UnreadableMessage(path, problem), "Warning");
        }
        return false;
    }
    if (IsConfigurePath(path)) mbConfigureRefused = false;
    std::wistringstream stream(content);
    // The renderer's paths belong to the machine, not to a project.
    const bool fromProject = !IsConfigurePath(path);

    mpCFrameMain->Freeze();
    GbGLLockProjectLoading = true;
    wxString line;
    while (ConfReadLine(stream, line)) {
        // The layout read so far is the one a data line below opens with.
        if (mpCDataLoader->ReadStrLine(line)) mpCDataLoader->SetLoadInfo();
        mpCDataExporter->ReadStrLine(line);
        mpCFrameMain->ReadStrLine(line);
        mpCTimeCtrl->ReadStrLine(stream, line);
        mpCDrawOption->ReadStrLine(line);
        mpCOverlay->ReadStrLine(line);
        mpCExposure->ReadStrLine(line);
        mpCPDataSeqCtrl->ReadStrLine(stream, line, mpCDataLoader->mReadAsSequence.mValue == 1);
        mpCPeriodicBoundary->ReadStrLine(line);
        mpCCameraPath->ReadStrLine(stream, line);
        mpCAnchorPath->ReadStrLine(stream, line);
        mpCLightSRCCtrl->ReadStrLine(stream, line);
        mpCStereoGram->ReadStrLine(stream, line);
        wxString copy = line;
        mpCPovRayCtrl->ReadStrLine(copy, fromProject);
        GCImgIO.ReadStrLine(line);
        mpCFrameMain->mpCPreference->ReadStrLine(line);
        MainGLCanvas_cls::ReadStrLineStaticMember(stream, line);
        ShadowVolume_cls::ReadStrLineStaticMember(line);
        for (int i = 0; i < 4; ++i) {
            if (MainGLCanvas_cls* view = mpCFrameMain->GetPCGLCanvas(i)) view->ReadStrLine(line);
        }
        for (FilterCtrl_cls* list : mpCFilterCtrl) list->ReadStrLine(stream, line);
    }
    mpCDataLoader->SetLoadInfo();
    mpCLightSRCCtrl->UpdateTLShown();
    mpCStereoGram->UpdateTLShown();
    mpCPovRayCtrl->UpdateItems(true);
    mpCDataLoader->UpdateListFromGrammer();
    SendMenuEvent(mpCFrameMain, ID_SYNC_GLCTRL);
    GCUndoList.Clear();
    GbGLLockProjectLoading = false;
    mpCFrameMain->Thaw();
    return true;
}

// ---------------------------------------------------------------- services

Parameters_cls* Main_cls::GetPCParamFromID(wxString id) {
    for (FilterCtrl_cls* list : mpCFilterCtrl) {
        if (list == nullptr) continue;
        if (Parameters_cls* parameter = list->GetPCParamFromID(id)) return parameter;
    }
    return nullptr;
}

int Main_cls::GetUsedTotalMemoryMB() const { return mpCPDataSeqCtrl->mUsedMemoryMB; }

int Main_cls::GetAverageMemoryMB() const {
    const int loaded = mpCPDataSeqCtrl->GetLoadedFrameNumber();
    if (loaded <= 0) return -1;
    return mpCPDataSeqCtrl->mUsedMemoryMB / loaded;
}

int Main_cls::GetMemoryLimitMB() const { return mpCPDataSeqCtrl->mMemoryLimitMB; }

void Main_cls::SelectObject(int pickId, int flag) {
    MoveItem_cls::SetSelection(mpCParamGUICtrl->SelectObject(pickId, flag));
}

void Main_cls::ThisObjectIsSelected(int pickId) {
    const int light = pickId - 10;
    if (light >= 0 && light < LightSRCCtrl_cls::LIGHT_COUNT) mpCLightSRCCtrl->SelectLight(light);
}

void Main_cls::SelectFilter(FilterBase_cls* filter, bool clear) {
    bool changed = false;
    for (FilterCtrl_cls* list : mpCFilterCtrl) changed = list->SelectFilter(filter) || changed;
    if (changed) {
        SendMenuEvent(mpCFrameMain, ID_REFRESH_GL);
        if (clear) MoveItem_cls::SetSelection(mpCParamGUICtrl->SelectObject(nullptr));
    }
    if (filter != nullptr) MoveItem_cls::SetSelection(filter->GetPCData());
}

void Main_cls::SelectFilterByHittest(int pickName, bool clear) {
    int list = 0, position = 0;
    if (!FilterCtrl_cls::GetListAndPositionFromPickName(pickName, &list, &position)) return;
    if (list < 0 || list > 2 || position >= mpCFilterCtrl[list]->GetFilterCount()) return;
    SelectFilter(mpCFilterCtrl[list]->GetIterN(position), clear);
}

bool Main_cls::IsTheIndexReady(int index, double fraction) {
    return mpCPDataSeqCtrl->IsTheIndexReady(index, fraction, mpCTimeCtrl->IsMotionBlurRunning());
}

bool Main_cls::IsTheIndexLoaded(int index) { return mpCPDataSeqCtrl->IsTheIndexLoaded(index); }

bool Main_cls::OpenDataFileCommand(wxString path) {
    // Nothing is put in force before the file is accepted: a refused file
    // leaves the loaded data read as they were opened.
    const DataLoadSettings_cls settings = mpCDataLoader->GetCurrentSettings();
    // A text file that does not hold particles leaves the loaded data alone.
    if (settings.mInfo.mDataType == GrammerBase_cls::DATA_SIMPLE_ASCII) {
        const long long budget = static_cast<long long>(std::max(mpCPDataSeqCtrl->mMemoryLimitMB, 1)) * 1024LL * 1024LL;
        wxBusyCursor busy;
        const wxString problem = PDataBlock_cls::CheckAsciiFile(path, settings.mVHead, settings.mVBody,
                                                                mpCDataLoader->mPNumLimit.mValue, budget);
        if (!problem.empty()) {
            MsgBox(mpCFrameMain, problem + "\n" + path, _("Warning"));
            return false;
        }
    }
    GCUndoList.OpenBlock("");
    // The data open now are reopened, on undo, as they were read.
    GCUndoList.PushNewCommand(new CommandLoadData_cls(this, ""),
                              new CommandLoadData_cls(this, mpCPDataSeqCtrl->GetStrActiveFileSequencePath(),
                                                      mpCDataLoader->GetSettingsInForce()));
    GCUndoList.ExecCurrent();
    GCUndoList.PushNewCommand(new CommandLoadData_cls(this, path, settings), new CommandLoadData_cls(this, ""));
    GCUndoList.ExecCurrent();
    GCUndoList.CloseBlock("");
    return true;
}

void Main_cls::OpenDataFile(wxString path) { OpenDataFile(path, mpCDataLoader->GetCurrentSettings()); }

void Main_cls::OpenDataFile(wxString path, const DataLoadSettings_cls& settings) {
    // An undo or a redo shows the loader the settings it reopens with.
    mpCDataLoader->PutSettingsInForce(settings);
    mpCDataLoader->ShowSettingsInForce();
    const bool asSequence = settings.mbAsSequence;
    const int perFile = mpCPDataSeqCtrl->OpenDataFile(path, asSequence);
    const int files = mpCPDataSeqCtrl->GetActiveFileSequenceLength();
    int multiplier = 100;
    if (files > 10000) {
        MsgBox(mpCFrameMain, _("Max file sequence number is 8000"), _("Warning"));
        mpCPDataSeqCtrl->GetPCActiveFileSequence()->mSeqLength = 8000;
        multiplier = 7999;
    } else if (files >= 2) {
        multiplier = files - 1;
    }
    mpCTimeCtrl->SetMaxFrameNative(perFile * multiplier);
    SendMenuEvent(mpCFrameMain, ID_REFRESH_GL);
}

void Main_cls::CloseDataCommand() {
    GCUndoList.PushNewCommand(new CommandLoadData_cls(this, ""),
                              new CommandLoadData_cls(this, mpCPDataSeqCtrl->GetStrActiveFileSequencePath(),
                                                      mpCDataLoader->GetSettingsInForce()));
    GCUndoList.ExecCurrent();
}

void Main_cls::CloseData() {
    WaitAllThreadFinish();
    mpCPDataSeqCtrl->ClearData(-1, -2, true);
    GLDrawData_cls::DeleteSnapShot();
}

void Main_cls::MoveSelectedFilter(int step) {
    for (FilterCtrl_cls* list : mpCFilterCtrl) list->MoveSelectedFilter(step);
}

void Main_cls::DeleteSelectedFilter() {
    for (FilterCtrl_cls* list : mpCFilterCtrl) list->DeleteSelectedFilter();
}

void Main_cls::ClearFilters() {
    for (FilterCtrl_cls* list : mpCFilterCtrl) list->ClearFilters();
}

void Main_cls::ConnectTextureToDialog(SceneObjTexture_cls* texture, wxString label) {
    mpCTexPropertyCtrl->ReconnectTexture(texture, label);
}

void Main_cls::OpenColorCurveDialog() { mpCColorCurveCtrl->OpenWindow(mpCFrameMain); }

void Main_cls::Undo() {
    if (GCUndoList.GetBlockDepth() != 0) return;
    GCUndoList.UndoCurrent();
}

void Main_cls::Redo() {
    if (GCUndoList.GetBlockDepth() != 0) return;
    GCUndoList.ExecCurrent();
}

void Main_cls::Special() { GbSpecial = true; }

// ---------------------------------------------------------------- POV-Ray

bool Main_cls::ReadCameraTemplate(const wxString& path, wxString& lines, wxString* problem) {
    std::wstring text;
    lines.clear();
    if (problem != nullptr) problem->clear();
    if (!ReadWholeFile(path, text, problem)) return false;
    // Line by line with "\n" line ends, whatever the file's.
    lines = wxString(text);
    lines.Replace("\r\n", "\n");
    lines.Replace("\r", "\n");
    if (!lines.empty() && !lines.EndsWith("\n")) lines += "\n";
    return true;
}

void Main_cls::ExportPathPov() {
    // The path's curves as declarations of t0 = clock, then the template
    // that builds the camera from them.
    wxString text = "#declare t0 = clock;\n";
    text += mpCCameraPath->mpCTrans->GetStrExpression();
    text += mpCCameraPath->mpCRot->GetStrExpression();
    wxString templatePath = "Resource/cameratemplateNA.pov";
    if (mpCCameraPath->CareraLookAnchor.mValue) {
        text += mpCAnchorPath->mpCTrans->GetStrExpression();
        templatePath = "Resource/cameratemplate.pov";
    }
    templatePath = ResourcePath_cls::Find(templatePath);
    wxLogNull quiet;  // a missing template or clipboard is no message
    wxString lines;
    wxString problem;
    if (ReadCameraTemplate(templatePath, lines, &problem)) {
        text += lines;
    } else if (!problem.empty()) {
        // Nothing is pasted rather than a path without its camera.
        MsgBox(nullptr, templatePath + "\n" + problem, "Warning");
        return;
    }
    if (wxTheClipboard != nullptr && wxTheClipboard->Open()) {
        wxTheClipboard->SetData(new wxTextDataObject(text));
        wxTheClipboard->Close();
    }
}

