// clsPovRayCtrl.cpp -- the POV-Ray exporter and renderer controller and its
// "Pov-Ray Rendering Configure" tool dialog.
#include "scene/clsPovRayCtrl.h"

#include <cmath>

#include <wx/artprov.h>
#include <wx/filefn.h>
#include <wx/filename.h>
#include <wx/intl.h>
#include <wx/sizer.h>

#include "gui/clsInputItem.h"
#include "gui/clsMultiInputPanel.h"

PovRayGUI_cls::PovRayGUI_cls(PovRayCtrl_cls* ctrl, wxWindow* parent)
    : wxDialogEXKey(parent, wxID_ANY, _("Pov-Ray Rendering Configure"), ctrl->GetWindowPos(),
                    ctrl->GetWindowSize(),
                    wxArtProvider::GetBitmap(ctrl->mArtID, wxS("wxART_OTHER_C")),
                    wxCAPTION | wxSYSTEM_MENU | wxCLOSE_BOX, wxS("dialogBox")),
      mpCCtrl(ctrl),
      mStrNote(_("POV-Ray settings")) {
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    MultiInputPanel_cls::Initialize(&mpCMInputPanel, this);
    mpCMInputPanel->CombinePointer(TypeStaticText, &mStrNote, wxEmptyString, true);
    mpCMInputPanel->FinishSetting(sizer);
    SetSizerAndFit(sizer);
}

PovRayCtrl_cls* PovRayCtrl_cls::mspCThis = nullptr;

PovRayCtrl_cls::PovRayCtrl_cls(FrameMain_cls* frameMain, wxString artId)
    : mpCFrameMain(frameMain), mArtID(artId) {
    mspCThis = this;
    mCConfListConfigure.Add(&mCStandInConfigure, "StandInPovRayConfigure=", "0");
    mCConfListConfigure.Add(&mCPathPovWork, "PathPovWork=", wxGetCwd() + "/POV");
    mCConfListProject.Add(&mCStandInProject, "StandInPovRayProject=", "0");
}

PovRayCtrl_cls::~PovRayCtrl_cls() {
    if (mspCThis == this) mspCThis = nullptr;
}

DialogControl_cls* PovRayCtrl_cls::InitGUI(wxWindow* parent) {
    mpCPovRayGUI = new PovRayGUI_cls(this, parent);
    return SetPDialog(mpCPovRayGUI);
}

void PovRayCtrl_cls::UpdateItems(bool flag) {
    (void)flag;
    if (mpCPovRayGUI) mpCPovRayGUI->mpCMInputPanel->UpdateValues(-3);
}

bool PovRayCtrl_cls::ReadStrLine(wxString& line) {
    const bool configure = mCConfListConfigure.ReadStrLineAll(line);
    const bool project = mCConfListProject.ReadStrLineAll(line);
    return configure || project;
}

wxString PovRayCtrl_cls::SerializeForConfigure() const { return mCConfListConfigure.SerializeAll(); }

void PovRayCtrl_cls::Serialize(wxString& out) const { out += mCConfListProject.SerializeAll(); }

bool PovRayCtrl_cls::StartExportPovAnim(int render) {
    ++mNumStartExportPovAnim;
    if (mbRenderingAnim || mbExportingAnim) {
        // A second request stops the running export (or its render queue).
        mbRenderingAnim = false;
        mbExportingAnim = false;
        return false;
    }
    mbExportingAnim = true;
    mbRenderingAnim = (render == 1);
    mbCommonBGWritten = 0;
    return true;
}

void PovRayCtrl_cls::GetPovStringParticle(wxString& text, PDataBlock_cls* block,
                                          GLAttribute_cls** attributes, double offset) {
    (void)text;
    (void)block;
    (void)attributes;
    (void)offset;
    ++mNumGetPovStringParticle;
}

void PovRayCtrl_cls::AbortExportPovAnim() {
    ++mNumAbortExportPovAnim;
    // mbRenderingAnim stays set: the queue of the exported frames is then
    // worked off by ProcessRenderPovAnim.
    mbExportingAnim = false;
}

void PovRayCtrl_cls::ExportPovSnap(int frame, bool forRendering) {
    (void)frame;
    (void)forRendering;
    ++mNumExportPovSnap;
    mbCommonBGWritten = 0;
}

void PovRayCtrl_cls::RenderPovSnap(int frame) {
    (void)frame;
    ++mNumRenderPovSnap;
}

void PovRayCtrl_cls::ProcessRenderPovAnim() {
    ++mNumProcessRenderPovAnim;
    if (!mbRenderingAnim || mbExportingAnim || !mbPovRayIdle) return;
    // The queue is empty: the rendering ends.
    mbRenderingAnim = false;
}

wxString PovRayCtrl_cls::GetWorkingDirWithSep(bool absolute) const {
    return absolute ? mCPathPovWork.mStrItem + "/" : wxString("./");
}

wxString PovRayCtrl_cls::GetStrRelativePath(wxString path) const {
    wxFileName name(path);
    name.MakeRelativeTo(mCPathPovWork.mStrItem);
    return name.GetFullPath();
}

namespace {
// "rgbt <r,g,b,1-a*FilterAlpha>" with "%f" numbers.
wxString FilterAlphaColour(const float* c) {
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
    return GetStrPovTextureGLColor(indent, colours, roughness, extra, filterAlpha);
}

wxString PovRayCtrl_cls::GetStrPovTextureFastColor(wxString indent, float colours[3][4],
                                                   float roughness, wxString extra,
                                                   bool filterAlpha) {
    const float* a = colours[0];
    const float* d = colours[1];
    const float* s = colours[2];
    const float diffuseLength = Length3(d);
    const float specular = diffuseLength == 0.0f ? 0.0f : Length3(s) / diffuseLength;
    const wxString colour = filterAlpha ? FilterAlphaColour(d) : PlainColour(d, d[3] == 1.0f);
    float ambient[3];
    for (int i = 0; i < 3; ++i) ambient[i] = d[i] == 0.0f ? a[i] : a[i] / d[i];
    wxString text;
    text << indent << "texture {\n";
    text << indent << "\tpigment {" << colour << "}\n";
    text << indent << "\tfinish {" << PovOut3f(" ambient ", ambient, 4) << " diffuse 1 specular "
         << PovOutf(specular, 6);
    if (filterAlpha) text << "*FilterAlpha ";
    text << " metallic roughness " << PovOutf(roughness, 6) << extra << "}\n";
    text << indent << "}\n";
    return text;
}

wxString PovRayCtrl_cls::GetStrPovTextureGLColor(wxString indent, float colours[3][4],
                                                 float roughness, wxString extra,
                                                 bool filterAlpha) {
    const bool opaque = colours[1][3] == 1.0f;
    wxString text;
    text << indent << "texture {\n";
    text << indent << "\taverage\n";
    text << indent << "\ttexture_map {\n";
    for (int layer = 0; layer < 3; ++layer) {
        const float* c = colours[layer];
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
    (void)a;
    (void)b;
    (void)c;
    (void)flag;
    return wxString();
}
