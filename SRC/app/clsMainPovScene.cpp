// clsMainPovScene.cpp -- the central controller's part of the POV-Ray export:
// the renderer settings file and the scene file of a snapshot or of an
// animation frame, and the common scene file of a one-snapshot sequence.
#include <wx/intl.h>

#include "CONFITEM/clsCNumber.h"
#include "app/MsgBox.h"
#include "app/WholeFile.h"
#include "app/clsCommandIds.h"
#include "app/clsFrameMain.h"
#include "app/clsMain.h"
#include "anim/clsTimeCtrl.h"
#include "data/clsParticleDataSeqCtrl.h"
#include "data/clsParticleDataSequence.h"
#include "filter/clsFilterCopy.h"
#include "filter/clsFilterCtrl.h"
#include "filter/clsFilterDataBox.h"
#include "filter/clsFilterFog.h"
#include "filter/clsFilterStick.h"
#include "render/clsGLDrawData.h"
#include "scene/clsLightSRC.h"
#include "scene/clsPovFormat.h"
#include "scene/clsPovRayCtrl.h"
#include "scene/clsSceneObjTexture.h"
#include "view/clsMainGLCanvas.h"

namespace {

// Makes view 0 paint the current frame now, so that the display snapshot and
// the drawing order the particle text follows are the ones it shows.
void PaintView0(FrameMain_cls* frame) {
    // A null frame, or a frame without view 0, ends here, and the export goes on with whatever the
    // last paint left behind.
    MainGLCanvas_cls* view = frame != nullptr ? frame->GetPCGLCanvas(0) : nullptr;
    if (view == nullptr || !view->IsShownOnScreen()) return;
    // Refresh only marks the canvas as due for painting, and Update carries that paint out before
    // it returns. With Refresh alone the paint would come from the event loop, after the files had
    // been written.
    view->Refresh(false);
    view->Update();
}

// Raises "PovFileAbsolute=" for one export and restores it afterwards.
class AbsoluteNames_cls {
public:
    // The setting is saved here, before Set can change it, so the destructor puts it back on
    // whichever return path the export takes. The format object is not owned and has to outlive
    // this one.
    explicit AbsoluteNames_cls(PovFormat_cls* format) : mpFormat(format), mbSaved(format->mCFileAbsolute.mValue) {}
    ~AbsoluteNames_cls() { mpFormat->mCFileAbsolute.mValue = mbSaved; }
    AbsoluteNames_cls(const AbsoluteNames_cls&) = delete;
    AbsoluteNames_cls& operator=(const AbsoluteNames_cls&) = delete;
    void Set(bool absolute) { mpFormat->mCFileAbsolute.mValue = absolute; }
    bool Saved() const { return mbSaved; }

private:
    PovFormat_cls* mpFormat;
    bool mbSaved;
};

}  // namespace

// ---------------------------------------------------------------- exports

bool Main_cls::IsPovrayCondistionSatisfiled() {
    // One visible light is enough. With none the user is asked, and a yes lets the export go on
    // without lights.
    if (mpCLightSRCCtrl->GetNumberLightVisible() > 0) return true;
    return MsgBoxYesno(mpCFrameMain, _("Output .pov file").wc_str(), _("No Light").wc_str());
}

namespace {

// Writes one pair of files under the settings for names. Empty when both
// were written, else the message that says what went wrong.
wxString WritePair(Main_cls* main, const wxString& base, const wxString& commonName, const wxString& commonPath) {
    PovRayCtrl_cls* pov = main->mpCPovRayCtrl;
    // The check comes before any writing: a text returned here ends the pair with neither file
    // touched.
    const wxString refused = pov->CheckStrPovIni(base + ".ini");
    if (!refused.empty()) return refused;
    wxString failed;
    if (!pov->OutputPovRayIni(base + ".ini")) failed = base + ".ini";
    // OutputPovRayPov sets this member only when it fails, so a name left by an earlier export has
    // to go first or the message could blame the wrong file.
    main->mStrPovFailedFile.clear();
    // The scene file is tried even when the settings file has failed, so that one message can list
    // both, a line for each.
    if (!main->OutputPovRayPov(base + ".pov", commonName, commonPath)) {
        if (!failed.empty()) failed += "\n";
        // The failed file may be the common scene file and not the .pov itself, so the recorded
        // name goes first and the .pov path is only the fallback.
        failed += main->mStrPovFailedFile.empty() ? base + ".pov" : main->mStrPovFailedFile;
    }
    return failed.empty() ? wxString() : _("The POV-Ray file could not be written:") + "\n" + failed;
}

}  // namespace

bool Main_cls::ExportPovSnap(int eye, bool render) {
    if (!IsPovrayCondistionSatisfiled()) return false;
    PaintView0(mpCFrameMain);
    // A negative eye counts as eye 0; the cast alone would turn -1 into a huge unsigned number.
    const unsigned e = static_cast<unsigned>(eye < 0 ? 0 : eye);
    PovRayCtrl_cls* pov = mpCPovRayCtrl;
    AbsoluteNames_cls names(pov->mpCFormat);
    // The common file gets two strings. The path, formed with absolute names, is the one this
    // program opens for writing; the name goes into the #include line and is absolute only for a
    // render or when the user's own setting asks for it.
    names.Set(true);
    const wxString commonPath = pov->GetFileStr(2, e, -1);
    names.Set(render || names.Saved());
    const wxString commonName = pov->GetFileStr(2, e, -1);
    const wxString base = pov->GetFileStr(0, e, -1);
    // Every snapshot export writes the common scene and background files anew.
    pov->mbCommonSceneWritten = 0;
    pov->mbCommonBGWritten = 0;
    // The guard object lives until the function returns, so both files are written under the
    // second setting, and the user's value is back only after the message box.
    const wxString failure = WritePair(this, base, commonName, commonPath);
    if (failure.empty()) return true;
    MsgBox(mpCFrameMain, failure, _("Output .pov file"));
    return false;
}

// Writes one animation frame per call. Unlike ExportPovSnap it asks nothing about lights and
// leaves the two common-file flags alone, so a common scene file written for one frame serves the
// following ones.
bool Main_cls::ExportPovAnim(int eye) {
    PovRayCtrl_cls* pov = mpCPovRayCtrl;
    const unsigned e = static_cast<unsigned>(eye < 0 ? 0 : eye);
    AbsoluteNames_cls names(pov->mpCFormat);
    names.Set(true);
    const wxString commonPath = pov->GetFileStr(2, e, -1);
    names.Set(pov->mbRenderingAnim || names.Saved());
    const wxString commonName = pov->GetFileStr(2, e, -1);
    const wxString base = pov->GetFileStr(1, e, -1);
    // This comes after the names are formed and before the pair is written, so it is done for a
    // failed frame too.
    pov->IncrementAnim();
    const wxString failure = WritePair(this, base, commonName, commonPath);
    if (failure.empty()) return true;
    // The frames after a failed one would fail alike: the export ends, and
    // nothing of it is rendered.
    if (MainGLCanvas_cls* view = mpCFrameMain != nullptr ? mpCFrameMain->GetPCGLCanvas(0) : nullptr)
        view->StopExportPovStringProcess();
    pov->AbortRenderPovAnim();
    if (mpCFrameMain != nullptr) {
        SendMenuEvent(mpCFrameMain, ID_PLAY_STOP);
        // Frames are written from inside a paint: the box waits until it is over.
        FrameMain_cls* frame = mpCFrameMain;
        // The lambda holds its own copy of the text, because the local string is gone by the time
        // the event loop runs it.
        frame->CallAfter([frame, failure] { MsgBox(frame, failure, _("Output .pov file")); });
    }
    return false;
}

bool Main_cls::IsCommonPDataSceneFileEffective() {
    const PDataSequence_cls* sequence = mpCPDataSeqCtrl->GetPCActiveFileSequence();
    // The common file holds the particles of a single snapshot, so it can stand for all frames
    // only when the sequence is one file with one snapshot in it. Without an active sequence the
    // answer is false.
    return mpCPovRayCtrl->mCUseCommonSceneFile.mValue && sequence != nullptr && sequence->GetSeqLength() == 1 &&
           sequence->GetSnapsPerFile() == 1;
}

// ---------------------------------------------------------------- scene file

bool Main_cls::OutputPovRayPov(wxString povPath, wxString commonName, wxString commonPath) {
    // The text is gathered in three strings and joined at the end. POV-Ray parses from top to
    // bottom, so the body's declarations have to stand before the tail that places them by name.
    PovRayCtrl_cls* pov = mpCPovRayCtrl;
    MainGLCanvas_cls* view = mpCFrameMain != nullptr ? mpCFrameMain->GetPCGLCanvas(0) : nullptr;

    // Head: global settings, background, camera, lights. The object
    // materials' patterns need the function library.
    wxString head = SceneObjTexture_cls::msStrPovFunctionsInclude;
    head += pov->GetStrPovGlobal();
    // The camera position is brought up to date before mCCamera is read for the camera text below.
    if (view != nullptr) view->UpdateCameraPos();
    const double t = mpCTimeCtrl->GetDoubleIndex(-1, 0);
    // Without a view the scene gets no camera text, but the rest is still written.
    if (view != nullptr) {
        const float angle = static_cast<float>(view->GetViewAngle());
        const bool fisheye = view->IsFishEye();
        const bool orthographic = view->IsOrthographic();
        head += pov->GetStrPovCameraAngle(angle, fisheye);
        head += pov->GetStrPovCamera(view->mCCamera, MainGLCanvas_cls::msCAnchorPos, angle, fisheye, orthographic,
                                     mpCStereoGram);
    }
    head += mpCLightSRCCtrl->GetStrPovLights(t);

    // Body: fog, backgrounds, particles and sticks.
    wxString body;
    FilterCtrl_cls* world = mpCFilterCtrl[2];
    FilterCtrl_cls* objects = mpCFilterCtrl[1];
    if (auto* fog = static_cast<FilterFog_cls*>(world->GetPCFog())) body += fog->GetStrPovFog(t);
    world->GetStrPovBG(body, t, pov);
    auto* dataBox = static_cast<FilterDataBoxData_cls*>(world->GetPCDataBox());
    const int index = mpCTimeCtrl->GetRemappedIndex(-1);
    const double fraction = mpCTimeCtrl->GetRemappedInterpStepDouble(-1, -1);
    PDataSequence_cls* sequence = mpCPDataSeqCtrl->GetPCActiveFileSequence();
    double time = 0.0, offset = 0.0;
    // Time and offset come back through references. Both stay 0 without a sequence, and the offset
    // is then handed to GetPovDataRef.
    if (sequence != nullptr) sequence->GetTimeInfo(time, offset, index, fraction);
    const std::vector<FilterBase_cls*> sticks = objects->GetVpCSticks();
    bool particles = true;
    if (IsCommonPDataSceneFileEffective()) {
        if (!pov->mbCommonSceneWritten) {
            if (!OutputPovRayCommonScene(particles, commonPath, index, offset, sticks)) {
                mStrPovFailedFile = commonPath;
                return false;
            }
            // The flag is set only after a successful write, so a failed common file is tried
            // again by the next call.
            pov->mbCommonSceneWritten = 1;
            mbCommonSceneParticles = particles;
        }
        // The frames after the first place what that file declared.
        particles = mbCommonSceneParticles;
        // The include line is added for each frame, also when the file was written by an earlier
        // one, since every .pov is parsed on its own.
        body += "#include \"" + commonName + "\"\n";
    } else {
        // GetPovDataRef appends the particle text and also tells whether there is something to
        // place; the stick declarations follow in either case.
        particles = sequence != nullptr && sequence->GetPovDataRef(body, pov, index, offset);
        for (FilterBase_cls* filter : sticks) {
            // The cast is unchecked and relies on GetVpCSticks holding stick filters only.
            auto* stick = static_cast<FilterStick_cls*>(filter);
            body += stick->GetStrPovCylinderMacro();
            stick->GetStrPovSticksRef(body, GLDrawData_cls::mspCSnapShot);
        }
    }

    // Tail: the particle and stick instances, inside the data box.
    wxString tail;
    // When false, the sticks are not placed either, as GetStrPovCopyLoopRef writes particles and
    // sticks together.
    if (particles) {
        if (dataBox != nullptr) {
            tail += "union {\n";
            GetStrPovCopyLoopRef(tail, 1, sticks);
            // The transform is added after the copies and before the closing brace: in POV-Ray a
            // modifier at the end of a union applies to the union as a whole.
            dataBox->GetStrPovModelView(tail, t, 0);
            tail += "}\n";
        } else {
            GetStrPovCopyLoopRef(tail, 0, sticks);
        }
    }
    body += objects->GetStrPovInclude();
    if (objects->IsObjectExist()) {
        if (dataBox != nullptr) {
            tail += "union {\n";
            GetStrPovCopyLoopRefObject(tail, t, 1);
            dataBox->GetStrPovModelView(tail, t, 1);
            tail += "}\n";
        } else {
            GetStrPovCopyLoopRefObject(tail, t, 0);
        }
    }
    // The .pov is written in one go at the very end, so a failed common file leaves an existing
    // .pov as it was.
    if (!WriteWholeFile(povPath, head + body + tail)) {
        mStrPovFailedFile = povPath;
        return false;
    }
    return true;
}

bool Main_cls::OutputPovRayCommonScene(bool& particles, wxString path, int index, double offset,
                                       const std::vector<FilterBase_cls*>& sticks) {
    wxString text;
    PDataSequence_cls* sequence = mpCPDataSeqCtrl->GetPCActiveFileSequence();
    // Makes the same declarations as the direct branch of OutputPovRayPov, but into a file of
    // their own. The result in particles is set even when the write fails; the caller stores it
    // only on success.
    particles = sequence != nullptr && sequence->GetPovDataRef(text, mpCPovRayCtrl, index, offset);
    for (FilterBase_cls* filter : sticks) {
        auto* stick = static_cast<FilterStick_cls*>(filter);
        text += stick->GetStrPovCylinderMacro();
        stick->GetStrPovSticksRef(text, GLDrawData_cls::mspCSnapShot);
    }
    return WriteWholeFile(path, text);
}

// ---------------------------------------------------------------- copy loops

void Main_cls::GetStrPovCopyLoopRef(wxString& out, int depth, const std::vector<FilterBase_cls*>& sticks) {
    PovRayCtrl_cls* pov = mpCPovRayCtrl;
    pov->mTabDepth = depth;
    // Only stick filters with a valid list declare their unions.
    std::vector<FilterStick_cls*> placed;
    for (FilterBase_cls* filter : sticks) {
        auto* stick = static_cast<FilterStick_cls*>(filter);
        if (!stick->GetStrPovSticksObjects(0).empty()) placed.push_back(stick);
    }
    // Places each union whose code has no bit outside the mask. Mask 0 places STICKS0 alone, mask
    // 5 places STICKS0, 1, 4 and 5, and mask 7 places all eight.
    auto placeSticks = [&](int mask) {
        for (FilterStick_cls* stick : placed)
            for (int code = 0; code < 8; ++code)
                if ((mask & code) == code)
                    out += pov->GetStrPovParticleObject(stick->GetStrPovPrefix() + CNumber_cls::Printf("STICKS%d", code));
    };
    auto* copy = static_cast<FilterCopy_cls*>(mpCFilterCtrl[2]->GetPCCopy());
    if (copy == nullptr) {
        // The translation is shared state on the controller; text left by an earlier copy loop
        // would otherwise still be there for this single instance.
        pov->mStrCopyTranslate.clear();
        out += pov->GetStrPovParticleObject("PARTICLES");
        placeSticks(0);
        return;
    }
    double time = 0.0, offset = 0.0;
    if (PDataSequence_cls* sequence = mpCPDataSeqCtrl->GetPCActiveFileSequence())
        sequence->GetTimeInfo(time, offset, mpCTimeCtrl->GetRemappedIndex(-1), mpCTimeCtrl->GetRemappedInterpStepDouble(-1, -1));
    for (int k = 0; k < copy->GetNumber(); ++k) {
        // The translation has to be set before the particle and stick calls of the same copy,
        // which take no shift as an argument. A copy count of 0 places nothing at all.
        pov->mStrCopyTranslate = copy->GetStrPovTranslate(k, time);
        out += pov->GetStrPovParticleObject("PARTICLES");
        placeSticks(copy->GetBitBoundary(k));
    }
}

void Main_cls::GetStrPovCopyLoopRefObject(wxString& out, double t, int depth) {
    MainGLCanvas_cls* view = mpCFrameMain != nullptr ? mpCFrameMain->GetPCGLCanvas(0) : nullptr;
    // Without a view a fixed camera stands in, so the object calls below always have one to work
    // with.
    const PositionAndDirection_cls camera =
        view != nullptr ? view->mCCamera : PositionAndDirection_cls(0, 0, 0, 0, 0, 0, 0, 0, -1, 0, 1, 0, 1, 0, 0);
    FilterCtrl_cls* objects = mpCFilterCtrl[1];
    auto* copy = static_cast<FilterCopy_cls*>(mpCFilterCtrl[2]->GetPCCopy());
    if (copy != nullptr) {
        double time = 0.0, offset = 0.0;
        if (PDataSequence_cls* sequence = mpCPDataSeqCtrl->GetPCActiveFileSequence())
            sequence->GetTimeInfo(time, offset, mpCTimeCtrl->GetRemappedIndex(-1),
                                  mpCTimeCtrl->GetRemappedInterpStepDouble(-1, -1));
        for (int k = 0; k < copy->GetNumber(); ++k) {
            objects->mStrCopyTranslate = copy->GetStrPovTranslate(k, time);
            objects->GetStrPovRealObject(out, t, true, depth, camera);
        }
        // Cleared before the last call below, which runs once for the whole scene and must not
        // inherit the shift of the last copy.
        objects->mStrCopyTranslate.clear();
    } else {
        objects->mStrCopyTranslate.clear();
        objects->GetStrPovRealObject(out, t, true, depth, camera);
    }
    // The objects are written in two passes: with true once per copy, then with false a single
    // time after the loop.
    objects->GetStrPovRealObject(out, t, false, depth, camera);
}
