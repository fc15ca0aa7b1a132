// clsFilterBG.cpp -- the background filter.
#include "filter/clsFilterBG.h"

#include <GL/gl.h>

#include <cmath>

#include <wx/filefn.h>
#include <wx/image.h>
#include <wx/intl.h>
#include <wx/log.h>

#include "CONFITEM/clsCNumber.h"
#include "anim/clsParameters.h"
#include "app/MsgBox.h"
#include "app/MyVector.h"
#include "app/WholeFile.h"
#include "app/clsRandGenerator.h"
#include "app/clsResourcePath.h"
#include "filter/clsFilterPanelPain.h"
#include "gui/clsMultiInputPanel.h"
#include "render/clsColorCurve.h"
#include "render/clsColorCurveGUI.h"
#include "scene/clsPovRayCtrl.h"
#include "view/clsSphere.h"

namespace {

// Draws a backdrop around the scene with OpenGL and writes the same backdrop as POV-Ray text: a
// star field, images on a dome or sphere, or a colour curve over the sky. The settings object is
// the shared state: the panel edits it, and GLDraw and GetStrPovBG both branch on its type and
// mapping. Each paint compares the settings with cached copies and rebuilds display lists or
// textures only when they differ. Both outputs take their stars from MakeStars, so they agree.
constexpr double kPi = 3.14159;  // the dome's angles, as the POV-Ray text has them

const char* const kStarTexture = "Texture/Star.png";

// Far more passes than any backdrop needs to saturate; a brightness typed
// far beyond it must not keep a paint busy for minutes.
constexpr int kMaxPasses = 1000;

// The drawing passes of a brightness b: k = 0, 1, ... while k < b.
int PassCount(float brightness) {
    // Written as a negated comparison so that a NaN brightness also ends here with no passes.
    if (!(brightness > 0.0f)) return 0;
    // Tested before the conversion below, so a huge or infinite brightness never reaches the cast
    // to int, which could not hold it.
    if (brightness >= kMaxPasses) return kMaxPasses;
    // Rounds up so that a fraction gets a pass of its own: 2.5 gives 3 passes, 2.0 gives 2.
    return static_cast<int>(std::ceil(static_cast<double>(brightness)));
}

// Binds the texture for the backdrop: modulated by the colour, linear
// filters, the wrapping in s and t.
void BindBackdropTexture(const GLTexture_cls& texture, GLint wrap) {
    // Must come first: the texture parameters below are stored in whichever texture is bound.
    texture.BindTexture();
    glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_MODULATE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
}

// The first pass blends over what is there, later passes add on, each with
// the alpha that is left of the brightness.
void BeginPass(int k, float brightness) {
    glBlendFunc(GL_SRC_ALPHA, k == 0 ? GL_ONE_MINUS_SRC_ALPHA : GL_ONE);
    // OpenGL clamps the alpha to 1. Brightness 2.5 passes 2.5, 1.5 and 0.5, which means two full
    // passes and one at half strength; brightness 0.5 is a single half-transparent pass.
    glColor4f(1.0f, 1.0f, 1.0f, brightness - static_cast<float>(k));
}

// The POV-Ray lines that remove an earlier declaration of the name.
wxString Undefine(const wxString& name) { return "#ifdef (" + name + ") #undef " + name + " #end\n"; }

}  // namespace

// ---------------------------------------------------------------- FilterBGData_cls

FilterBGData_cls::FilterBGData_cls() : FilterData_cls(true, true) {
    mCFilterName.mStrItem = "BG%02d";
    mCFilterConfList.Add(&mCBGType, "BGType=", "0");
    mCFilterConfList.Add(&mCBGStarNumber, "BGStarNumber=", "4000");
    mCFilterConfList.Add(&mCBGScale, "BGScale=", "1000");
    mCFilterConfList.Add(&mCStarScale, "StarScale=", "3");
    mCFilterConfList.Add(&mCBGBrightness, "BGBrightness=", "1");
    mCFilterConfList.Add(&mCBGMappingType, "BGMappingType=", "0");
    // "NONE" is the value for no image. CheckTexture and the POV-Ray writers compare with exactly
    // this text, so it must change in all of them together.
    mCFilterConfList.Add(&mCBGTextureA, "BGTectureA=", "NONE");
    mCFilterConfList.Add(&mCBGTextureB, "BGTectureB=", "NONE");
    mCFilterConfList.Add(&mCBGColorMap, "BGColorMap=", "1");
    // The curve's first keys are part of making the filter, not a step of
    // their own.
    ParamCommandsOff_cls quiet;
    mVpCColorCurve.push_back(new ColorCurve_cls("BGColor", "BGColor", "0.1 0.3 0.5 1"));
}

// ---------------------------------------------------------------- FilterBGGUI_cls

FilterBGGUI_cls::FilterBGGUI_cls(FilterBG_cls* owner, FilterPanelPain_cls* pane)
    : FilterGUI_cls(owner), mpCFilterBG(owner) {
    SetMNumPanel(pane != nullptr ? pane->mpCBoxSizer : nullptr, pane, 0);
}

// Adds the rows from top to bottom and keeps the returned row indexes in the mItem fields, which
// HideAndShow uses later. Width and undo mode are state of the panel: they are set before the rows
// they are meant for and stay until set again.
void FilterBGGUI_cls::SetMNumPanel(wxBoxSizer* sizer, wxWindow* parent, int unused) {
    (void)sizer;  // the list puts the panel into the pane's sizer
    (void)unused;
    FilterBGData_cls* data = mpCFilterBG->GetPCBGData();
    MultiInputPanel_cls* panel = InitializeMInputCommon(parent, data->GetName());
    panel->mUpdateBit = 0x1006;
    panel->mLabelWidth = 105;
    panel->mCtrlWidth = 160;
    panel->mUndoMode = UndoModeFilter;
    int one = 1;
    int two = 2;
    const wxString types[3] = {_("Star Field"), _("Texture Map"), _("Color Curve")};
    mItemBGType = panel->CombinePointerList(TypeList, &data->mCBGType.mValue, 3, types, _("BG Type"), true);
    panel->mCtrlWidth = 80;
    // The count of two makes the next two rows share this line, so the number and the size must
    // follow directly. Hiding goes by the index of this group row.
    mItemNumSize = panel->CombinePointer(TypeBoxSizer, &two, _("Num/Size"), true);
    panel->CombinePointer(TypeInt, &data->mCBGStarNumber.mValue, "", true);
    panel->CombinePointer(TypeFloat, &data->mCStarScale.mValue, "", true);
    mItemAlphaScale = panel->CombinePointer(TypeBoxSizer, &two, _("Alpha/Scale"), true);
    panel->CombinePointer(TypeFloat, &data->mCBGBrightness.mValue, "", true);
    panel->CombinePointer(TypeFloat, &data->mCBGScale.mValue, "", true);
    panel->mCtrlWidth = 160;
    const wxString mappings[2] = {_("Fisheye"), _("Spherical")};
    mItemMapType = panel->CombinePointerList(TypeList, &data->mCBGMappingType.mValue, 2, mappings,
                                             _("Map Type"), true);
    const wxString colourMaps[2] = {_("Odd"), _("Even")};
    mItemColorMap = panel->CombinePointerList(TypeList, &data->mCBGColorMap.mValue, 2, colourMaps,
                                              _("Map Type"), true);
    mItemColor = panel->CombinePointer(TypeBoxSizer, &one, _("Color"), true);
    panel->mCtrlWidth = -1;
    auto* swatch = new ColorCurveBtn_cls(panel, data->GetPCBGColor(), true, true, false);
    panel->CombinePointer(TypeWXPanel, swatch, "", true);

    // The two image paths, each a text row and a ".." button on one line.
    int buttons[2] = {-1, -1};
    ConfItemSTR_cls* paths[2] = {&data->mCBGTextureA, &data->mCBGTextureB};
    int* groups[2] = {&mItemTexA, &mItemTexB};
    for (int i = 0; i < 2; ++i) {
        panel->mCtrlWidth = panel->mPaddingWidth - 20;
        // Set again on each pass because the first path leaves the panel in UndoModeDirect, which
        // the path text and its button use.
        panel->mUndoMode = UndoModeFilter;
        *groups[i] = panel->CombinePointer(TypeBoxSizer, &two, "", true);
        panel->mUndoMode = UndoModeDirect;
        panel->CombinePointer(TypeString, &paths[i]->mStrItem, "", true);
        panel->mCtrlWidth = 30;
        buttons[i] = panel->CombinePointerButton(-1, "..", TypeButton, true);
    }
    const std::vector<int> rotationRows = SetMNumBasic(panel, data, {false, true, false});
    panel->FinishSetting(nullptr);
    for (int row : rotationRows) panel->SetColorForXYZ(static_cast<unsigned>(row) + 1);
    SetHookBasic(panel);
    panel->SetFuncHook(&FuncHookTextureA, HookButton, buttons[0], false, this, nullptr);
    panel->SetFuncHook(&FuncHookTextureB, HookButton, buttons[1], false, this, nullptr);
    // The lists share one hook that recomputes the visibility of the rows from the current
    // settings, so it needs no word on which list was changed.
    for (int row : {mItemBGType, mItemMapType, mItemColorMap})
        panel->SetFuncHook(&FuncHookType, HookComboBox, row, false, this, nullptr);
    // Sets the visibility for the values the settings already have. It needs the row indexes, so
    // it comes after the rows are built.
    HideAndShow();
}

// Shows the rows that matter for the current type and hides the others. The alpha and scale row is
// left alone because each type may show it. A type above 2 returns early and leaves the rows as
// they are.
void FilterBGGUI_cls::HideAndShow() {
    MultiInputPanel_cls* panel = mpCMInputPanel;
    if (panel == nullptr) return;
    const FilterBGData_cls* data = mpCFilterBG->GetPCBGData();
    const unsigned type = data->mCBGType.mValue;
    if (type > 2) return;
    const bool stars = type == 0;
    const bool images = type == 1;
    const bool sky = type == 2;
    HideAndShowBegin();
    panel->ShowItem(static_cast<unsigned>(mItemNumSize), stars);
    panel->ShowItem(static_cast<unsigned>(mItemMapType), images);
    panel->ShowItem(static_cast<unsigned>(mItemTexA), images);
    // The second image is the lower hemisphere of the fisheye mapping; the spherical mapping draws
    // from image A alone.
    panel->ShowItem(static_cast<unsigned>(mItemTexB), images && data->mCBGMappingType.mValue == 0);
    panel->ShowItem(static_cast<unsigned>(mItemColor), sky);
    panel->ShowItem(static_cast<unsigned>(mItemColorMap), sky);
    HideAndShowEnd();
}

// Changes only the path setting. The texture follows at a later paint, when CheckTexture finds
// that the path differs from the one it remembers.
void FilterBGGUI_cls::PathSelection(int which) {
    FilterBGData_cls* data = mpCFilterBG->GetPCBGData();
    ChoosePathCommand(which == 0 ? data->mCBGTextureA : data->mCBGTextureB, "Select Texture",
                      "image (*.png;*.jpg)|*.png;*.jpg");
}

// A static function, as the panel calls hooks through a plain pointer; owner is the GUI object
// that SetMNumPanel registered.
void FilterBGGUI_cls::FuncHookType(void* owner, void* argument) {
    (void)argument;
    static_cast<FilterBGGUI_cls*>(owner)->HideAndShow();
}

void FilterBGGUI_cls::FuncHookTextureA(void* owner, void* argument) {
    (void)argument;
    static_cast<FilterBGGUI_cls*>(owner)->PathSelection(0);
}

void FilterBGGUI_cls::FuncHookTextureB(void* owner, void* argument) {
    (void)argument;
    static_cast<FilterBGGUI_cls*>(owner)->PathSelection(1);
}

// ---------------------------------------------------------------- FilterBG_cls

FilterBG_cls::FilterBG_cls(FilterCtrl_cls* list, FilterPanelPain_cls* pane)
    : FilterBase_cls(list),
      mpCTexA(new GLTexture_cls()),
      mpCTexB(new GLTexture_cls()),
      mpCTexClrMap(new GLTexture_cls()) {
    mCFilterType.SetItem("FilterType=", CNumber_cls::Printf("%d", FILTER_BG));
    mpCFilterData = new FilterBGData_cls();
    // The data object must exist by now, because building the panel reads its name and takes the
    // addresses of its fields. Without a pane the filter has no GUI and still draws and exports.
    if (pane != nullptr) mpCFilterGUI = new FilterBGGUI_cls(this, pane);
}

FilterBG_cls::~FilterBG_cls() {
    delete mpCTexA;
    delete mpCTexB;
    delete mpCTexClrMap;
    // A list number of 0 means the list was never compiled. Deleting the others needs the OpenGL
    // context they were made in to be current.
    if (mListStar != 0) glDeleteLists(mListStar, 1);
    if (mListDome != 0) glDeleteLists(mListDome, 1);
}

// ---------------------------------------------------------------- stars

std::vector<FilterBG_cls::Star_str> FilterBG_cls::MakeStars(int n, double radius, double starScale) {
    std::vector<Star_str> stars;
    if (n <= 0) return stars;
    stars.reserve(static_cast<size_t>(n));
    // The fixed seed makes each call with the same arguments return the same stars. The picture
    // and the POV-Ray text rely on this, as each calls MakeStars for itself.
    RandGenerator_cls random(1);
    const double unit = 1.0 / 2147483648.0;  // 2^-31
    for (int i = 0; i < n; ++i) {
        double v[3];
        // Maps 0 up to 2^31 onto -0.5 up to 0.5; 2^30 gives 0. The point lies in a cube and is
        // pushed out to the sphere below, so directions toward the cube's corners get somewhat
        // more stars.
        for (double& c : v) c = random.Next() * unit - 0.5;
        const double f = static_cast<double>(i) / n;
        // The first half of the field fades in from 1/6 to 1.
        const double alpha = f < 0.5 ? 1.0 / ((0.5 - f) * 10.0 + 1.0) : 1.0;
        Star_str star;
        // Dividing by the root of alpha makes faint stars larger, so that area times alpha does
        // not depend on the fade. With star scale 3, the first star has alpha 1/6 and size 3 * 1 *
        // 2.45 = 7.3; at f = 0.5 alpha is 1 and the size 3 * 2.67 = 8.
        star.mSize = starScale * std::pow(99.0 * f + 1.0, 0.25) / std::sqrt(alpha);
        // The small addend keeps the division below defined when all three components are 0; it
        // puts the stars a hair inside the radius.
        const double length = std::sqrt(v[0] * v[0] + v[1] * v[1] + v[2] * v[2]) + 0.00001;
        for (int k = 0; k < 3; ++k) star.mPos[k] = v[k] * radius / length;
        // The tint cycles with the index: of four stars in a row two are white, one is reddish and
        // one bluish.
        static const float kTint[4][3] = {{1, 1, 1}, {1, 1, 1}, {1, 0.9f, 0.8f}, {0.8f, 0.9f, 1}};
        for (int k = 0; k < 3; ++k) star.mRGBA[k] = kTint[i % 4][k];
        star.mRGBA[3] = static_cast<float>(alpha);
        stars.push_back(star);
    }
    return stars;
}

// Bakes position, size, colour and alpha of the stars into one display list, so a change of star
// number, scale or star scale needs a new compile. Brightness is not baked in: GLDrawStarField
// applies it by repeating the list.
void FilterBG_cls::CompileStars() {
    FilterBGData_cls* data = GetPCBGData();
    // The list number is made once and reused; compiling into it again replaces the old content.
    if (mListStar == 0) mListStar = glGenLists(1);
    glNewList(mListStar, GL_COMPILE);
    glBegin(GL_QUADS);
    for (const Star_str& star : MakeStars(data->mCBGStarNumber.mValue, data->mCBGScale.mValue,
                                          data->mCStarScale.mValue)) {
        // A square facing the centre: its x along side = front x up, its y
        // along up, front the unit vector from the star to the centre and up
        // the z axis made orthogonal to it.
        double front[3] = {-star.mPos[0], -star.mPos[1], -star.mPos[2]};
        // With a scale of 0 the stars all sit at the centre and have no direction to it; a fixed
        // one keeps Normalize from working on a zero vector.
        if (MyVector::GetNorm(front) == 0.0) front[0] = -1.0;
        MyVector::Normalize(front, 1.0);
        double up[3] = {0.0, 0.0, 1.0};
        if (!MyVector::Orthogonalize(front, up)) up[0] = 1.0;  // a star at a pole
        MyVector::Normalize(up, 1.0);
        double side[3];
        MyVector::GetCrossedVector(front, up, side);
        // Each row is x, y, s, t of a corner, in order around the square as GL_QUADS needs.
        // Corners at 0.25 make the side half of mSize: a star of size 8 is 4 wide.
        static const double kCorner[4][4] = {
            {-0.25, 0.25, 0, 1}, {0.25, 0.25, 1, 1}, {0.25, -0.25, 1, 0}, {-0.25, -0.25, 0, 0}};
        glColor4fv(star.mRGBA);
        for (const double* c : kCorner) {
            glTexCoord2d(c[2], c[3]);
            glVertex3d(star.mPos[0] + star.mSize * (c[0] * side[0] + c[1] * up[0]),
                       star.mPos[1] + star.mSize * (c[0] * side[1] + c[1] * up[1]),
                       star.mPos[2] + star.mSize * (c[0] * side[2] + c[1] * up[2]));
        }
    }
    glEnd();
    glEndList();
    // These are the three settings MakeStars reads. A further setting that shapes the stars must
    // be remembered here and compared in GLDrawStarField, or the old list would stay in use.
    mStarCacheNumber = data->mCBGStarNumber.mValue;
    mStarCacheScale = data->mCBGScale.mValue;
    mStarCacheStarScale = data->mCStarScale.mValue;
}

void FilterBG_cls::GLDrawStarField() {
    FilterBGData_cls* data = GetPCBGData();
    if (mListStar == 0 || mStarCacheNumber != data->mCBGStarNumber.mValue ||
        mStarCacheScale != data->mCBGScale.mValue || mStarCacheStarScale != data->mCStarScale.mValue)
        CompileStars();
    // The sprite is tried once per filter object, at the first star paint, whether or not it
    // loads.
    if (!mbStarLoaded) {
        // A missing sprite leaves plain squares.
        mbStarLoaded = true;
        mCTexStar.LoadImage(ResourcePath_cls::Find(kStarTexture), false);
    }
    glEnable(GL_BLEND);
    // Additive blending gives the same sum in whatever order the stars are drawn, so they need no
    // sorting by depth.
    glBlendFunc(GL_SRC_ALPHA, GL_ONE);
    glDisable(GL_LIGHTING);
    glEnable(GL_TEXTURE_2D);
    mCTexStar.BindTexture();
    glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_MODULATE);
    const int passes = PassCount(data->mCBGBrightness.mValue);
    // The colours are fixed in the list, so each pass adds the full star alpha: a brightness of
    // 2.5 looks the same as 3, and 0.5 the same as 1.
    for (int k = 0; k < passes; ++k) glCallList(mListStar);
    glDisable(GL_TEXTURE_2D);
    glDisable(GL_BLEND);
    // Puts back ordinary transparency, as the additive mode would otherwise carry over to whatever
    // blends next.
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
}

// ---------------------------------------------------------------- images

void FilterBG_cls::CompileDome() {
    // The dome has radius 1 and depends on no setting, so one compile is enough; the drawing code
    // scales it.
    if (mListDome == 0) mListDome = glGenLists(1);
    glNewList(mListDome, GL_COMPILE);
    // Rings at elevations 0, 5, ..., 90 degrees, points at azimuths 0, 5,
    // ..., 360; the equidistant fisheye puts elevation e at radius
    // (1 - e / 90) / 2 of the image, the zenith at its centre.
    for (int ring = 0; ring < 18; ++ring) {
        glBegin(GL_QUAD_STRIP);
        // The end value is included: point 72 repeats the azimuth of point 0 and closes the ring.
        // Each strip has 73 * 2 = 146 vertices, which make 72 quads.
        for (int point = 0; point <= 72; ++point) {
            const double a = point * 5.0 * kPi / 180.0;
            for (int r = ring; r <= ring + 1; ++r) {
                const double e = r * 5.0 * kPi / 180.0;
                const double radius = (1.0 - r * 5.0 / 90.0) * 0.5;
                // The minus sign makes t fall as y grows: at azimuth 90 on the horizon the vertex
                // is (0, 1, 0) and the texture point (0.5, 0).
                glTexCoord2d(0.5 + radius * std::cos(a), 0.5 - radius * std::sin(a));
                glVertex3d(std::cos(a) * std::cos(e), std::sin(a) * std::cos(e), std::sin(e));
            }
        }
        glEnd();
    }
    glEndList();
}

// Spreads the colour and alpha just inside the image circle outward over its rim. The dome's
// horizon samples exactly at that rim, where linear filtering would mix in pixels from outside the
// circle. Images without alpha or not square are left unchanged; the single width w serves both
// axes.
void FilterBG_cls::ProcessFisheyeRim(wxImage& image) {
    if (!image.IsOk() || !image.HasAlpha() || image.GetWidth() != image.GetHeight()) return;
    const int w = image.GetWidth();
    unsigned char* rgb = image.GetData();
    unsigned char* alpha = image.GetAlpha();
    const auto inside = [w](int x, int y) { return x >= 0 && y >= 0 && x < w && y < w; };
    // The circles run from the inside out, so each can pass on what the one before has written.
    // For w = 1000 the target radii are 499.5, 499.75, 500 and 500.25 pixels.
    for (const double offset : {1.0, 0.5, 0.0, -0.5}) {
        const double rd = (w - offset) / w;
        // rd and rs are radii relative to half the width. The 1.5 in rs puts the source 0.75 pixel
        // further in: for w = 1000 and offset 1 it is 498.75 against 499.5.
        const double rs = (w - offset - 1.5) / w;
        // At radius w / 2 a step of 0.5 / w moves a quarter of a pixel, so the walk leaves no gaps
        // along the circle.
        for (double th = 0.0; th < 6.28318; th += 0.5 / w) {
            const int dx = static_cast<int>(w * (0.5 * rd * std::cos(th) + 0.5));
            const int dy = static_cast<int>(w * (0.5 * rd * std::sin(th) + 0.5));
            const int sx = static_cast<int>(w * (0.5 * rs * std::cos(th) + 0.5));
            const int sy = static_cast<int>(w * (0.5 * rs * std::sin(th) + 0.5));
            // The outer circles leave the image at the sides: with w = 1000, offset 0 and th = 0,
            // dx is 1000, one past the last column.
            if (!inside(dx, dy) || !inside(sx, sy)) continue;
            const size_t d = static_cast<size_t>(dy) * w + dx;
            const size_t s = static_cast<size_t>(sy) * w + sx;
            for (int c = 0; c < 3; ++c) rgb[3 * d + c] = rgb[3 * s + c];
            alpha[d] = alpha[s];
        }
    }
}

// Called at each paint, so the usual case must be cheap: one string comparison. Since the path is
// the only thing compared, a file rewritten under the same path is not read again.
void FilterBG_cls::CheckTexture(const wxString& path, wxString* cache, GLTexture_cls* texture) {
    if (path == *cache) return;
    // Remembered whether it loads or not: a failed path is not tried again
    // until it changes.
    *cache = path;
    if (path == "NONE") {
        texture->ClearImage();
        return;
    }
    wxImage image;
    {
        wxLogNull quiet;  // a missing file keeps the texture as it was
        if (!CheckRegularFile(path) || !image.LoadFile(path, wxBITMAP_TYPE_ANY) || !image.IsOk()) return;
    }
    // Works on the pixels, so it must come before the upload. It runs for the spherical mapping of
    // image A as well, as both mappings share this texture.
    ProcessFisheyeRim(image);
    // Mirror(false) swaps top and bottom: wxImage keeps its top row first, while OpenGL takes the
    // first row of its data as t = 0, the bottom.
    texture->CopyFromImage(image.Mirror(false));
}

void FilterBG_cls::CheckTextureA() { CheckTexture(GetPCBGData()->mCBGTextureA.mStrItem, &mStrPathA, mpCTexA); }

void FilterBG_cls::CheckTextureB() { CheckTexture(GetPCBGData()->mCBGTextureB.mStrItem, &mStrPathB, mpCTexB); }

void FilterBG_cls::CheckTextureClrCurve() {
    FilterBGData_cls* data = GetPCBGData();
    ColorCurve_cls* curve = data->GetPCBGColor();
    // Asked before the other tests and on each call, so a change in the curve is noticed even if
    // nothing else differs.
    bool changed = data->mCClrCurveStatus.IsParamGroupChanged(curve->mpCParamGroup);
    const bool use = curve->mCUseColorCurve.mValue;
    const int map = static_cast<int>(data->mCBGColorMap.mValue);
    const float* rgb = curve->mCConstantColor.mValue;
    // The switch, the map and the constant colour are compared by hand with the values of the last
    // call, next to the curve's own change test.
    if (use != mbClrCacheUse || map != mClrCacheMap || rgb[0] != mClrCacheRGB[0] ||
        rgb[1] != mClrCacheRGB[1] || rgb[2] != mClrCacheRGB[2])
        changed = true;
    mbClrCacheUse = use;
    mClrCacheMap = map;
    for (int k = 0; k < 3; ++k) mClrCacheRGB[k] = rgb[k];
    if (!changed) return;
    // The table belongs to the caller, who frees it with delete[] once the texture has been
    // filled.
    unsigned char* table = curve->GetPNewClrMap(256, map);
    mpCTexClrMap->CopyFromDataRGBA(table, 1, 256);
    delete[] table;
}

// Draws the same dome up to twice, image A upright and image B turned over. Each side has its own
// series of brightness passes, and a side without a texture is skipped, so one image alone gives
// half a sky.
void FilterBG_cls::GLDrawTextureFishEye() {
    FilterBGData_cls* data = GetPCBGData();
    CheckTextureA();
    CheckTextureB();
    if (mListDome == 0) CompileDome();
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glEnable(GL_TEXTURE_2D);
    glDisable(GL_LIGHTING);
    const float brightness = data->mCBGBrightness.mValue;
    const float scale = data->mCBGScale.mValue;
    const GLTexture_cls* sides[2] = {mpCTexA, mpCTexB};
    for (int side = 0; side < 2; ++side) {
        if (sides[side]->mTexture == 0) continue;
        // The horizon reaches texture coordinates 0 and 1; with a repeating texture the filter
        // would blend in the opposite edge there.
        BindBackdropTexture(*sides[side], GL_CLAMP_TO_EDGE);
        for (int k = 0; k < PassCount(brightness); ++k) {
            BeginPass(k, brightness);
            // Saved and restored in each pass, otherwise the scale would multiply from pass to
            // pass.
            glPushMatrix();
            glScalef(scale, scale, scale);
            if (side == 1) glRotatef(180.0f, 1.0f, 0.0f, 0.0f);  // the lower hemisphere
            glCallList(mListDome);
            glPopMatrix();
        }
    }
    glDisable(GL_TEXTURE_2D);
    glDisable(GL_BLEND);
}

// Draws the unit sphere with image A when which is 0, otherwise with the texture of the colour
// curve. The texture is brought up to date first; without a texture or a sphere object nothing is
// drawn.
void FilterBG_cls::GLDrawTextureSpherical(int which) {
    FilterBGData_cls* data = GetPCBGData();
    GLTexture_cls* texture = mpCTexA;
    if (which == 0) {
        CheckTextureA();
    } else {
        CheckTextureClrCurve();
        texture = mpCTexClrMap;
    }
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glEnable(GL_TEXTURE_2D);
    glDisable(GL_LIGHTING);
    glPushMatrix();
    // Saves the state so that the cull face and the blend function changed by the passes do not
    // outlast this method.
    glPushAttrib(GL_ALL_ATTRIB_BITS);
    const float scale = data->mCBGScale.mValue;
    glScalef(scale, scale, scale);
    // With culling on, the inside of the sphere is what is seen.
    glCullFace(GL_FRONT);
    if (texture->mTexture != 0 && GpCSphere != nullptr) {
        // An image wraps around the sphere and so repeats at its seam. The colour strip is
        // clamped, since repeating would mix its first and last colours at the ends.
        BindBackdropTexture(*texture, which == 0 ? GL_REPEAT : GL_CLAMP_TO_EDGE);
        const float brightness = data->mCBGBrightness.mValue;
        for (int k = 0; k < PassCount(brightness); ++k) {
            BeginPass(k, brightness);
            GpCSphere->Draw(3);
        }
    }
    // Returns to the state at the push, in which blending and texturing were already on; that is
    // why both are still switched off below.
    glPopAttrib();
    glPopMatrix();
    glDisable(GL_TEXTURE_2D);
    glDisable(GL_BLEND);
}

// Entry for the picture at time t. The matrix set here places the whole backdrop, and the drawing
// methods add only their scale to it.
void FilterBG_cls::GLDraw(double t) {
    FilterBGData_cls* data = GetPCBGData();
    // mCVisible is what the eye of the filter's timeline row switches.
    if (!data->IsValid() || !data->mCVisible.mValue) return;
    glMatrixMode(GL_MODELVIEW);
    glPushMatrix();
    // Must precede GLSetMatrix, so that the matrix is built from the values for time t.
    data->UpdateCurrentObj(t);
    data->GLSetMatrix();
    // A type or mapping without a branch draws nothing; the matrix is still restored after the
    // switch.
    switch (data->mCBGType.mValue) {
    case 0: GLDrawStarField(); break;
    case 1:
        if (data->mCBGMappingType.mValue == 0) GLDrawTextureFishEye();
        if (data->mCBGMappingType.mValue == 1) GLDrawTextureSpherical(0);
        break;
    case 2: GLDrawTextureSpherical(1); break;
    default: break;
    }
    glPopMatrix();
}

// ---------------------------------------------------------------- POV-Ray text

wxString FilterBG_cls::GetStrPovFinish() {
    // Brightness goes into ambient while diffuse and specular are 0, so the scene's lights do not
    // shade the backdrop, as in the picture, where lighting is off.
    return "finish { ambient " + PovOutf(GetPCBGData()->mCBGBrightness.mValue, 2) + " diffuse 0 specular 0}";
}

void FilterBG_cls::GetStrPovMacroForStars(wxString& out) {
    out += "#macro SP(POS, R, RGBT)\n";
    // The middle colour keeps a fifth of the star's opacity: an opaque star with transmit 0 gets 1
    // - 1 * 0.2 = 0.8. The colour map below thus goes from clear through a faint halo to the full
    // colour.
    out += "#local RGBT2 = <RGBT.red, RGBT.green, RGBT.blue, 1 - (1 - RGBT.t) * 0.2>;\n";
    out += "sphere{ POS, R\n";
    out += "\tpigment { aoi color_map{[0 rgbt <0,0,0,1>] [0.8 rgbt RGBT2][1 rgbt RGBT]} }" + GetStrPovFinish() +
           "}\n";
    out += "#end\n\n";
}

// Writes one SP call per star, so the macro must already be in the scene. The sphere's radius is
// an eighth of the star's size: size 8 gives radius 1, half the half-width of the square drawn by
// CompileStars.
void FilterBG_cls::GetStrPovStars(wxString& out) {
    FilterBGData_cls* data = GetPCBGData();
    for (const Star_str& star : MakeStars(data->mCBGStarNumber.mValue, data->mCBGScale.mValue,
                                          data->mCStarScale.mValue))
        out += "SP(" + PovOut3d("", star.mPos, 1) + "," + PovOutf(static_cast<float>(star.mSize * 0.125), 2) +
               "," + PovOut4fRGBTfromRGBA(star.mRGBA, 2, false) + ")\n";
}

wxString FilterBG_cls::GetStrPovImageMap(const wxString& path, int mapType) {
    // Searches from the end, so dots in folder names or earlier in the file name normally do no
    // harm. An extension not listed below leaves the format word empty.
    const int dot = path.Find('.', true);
    const wxString extension = dot == wxNOT_FOUND ? wxString() : path.Mid(static_cast<size_t>(dot));
    wxString format;
    if (extension == ".png" || extension == ".PNG") format = "png";
    if (extension == ".jpg" || extension == ".JPG" || extension == ".jpeg" || extension == ".JPEG")
        format = "jpeg";
    // The path goes in as a string literal: a quote or backslash in it
    // cannot end the string early.
    return "image_map { " + format + " " + PovOutString(path) + " interpolate 2" +
           (mapType == 1 ? " map_type 1" : "") + "}\n";
}

// Declares the functions that GetStrPovTextureFishEye calls, so its text must come earlier in the
// scene. An image set to "NONE" is skipped there by the same test; otherwise an undeclared name
// would be used.
void FilterBG_cls::GetStrPovMacroForFishEye(wxString& out) {
    FilterBGData_cls* data = GetPCBGData();
    // A function cannot be declared twice: a second fisheye backdrop in the
    // scene (or a key-framed one after a constant one) undefines the names
    // first. What was built from the earlier functions keeps them.
    out += Undefine("FE_CONVERT") + "#declare FE_CONVERT = function {\n";
    // Gives the factor that takes x and y of a point on the unit sphere to the flat fisheye image,
    // where the zenith is at 0 and the horizon at radius 1. At elevation 45 degrees and y = 0, x
    // is 0.707 and the factor 0.5 / 0.707 = 0.707, so x lands at 0.5.
    out += "\tatan2(sqrt(x*x+y*y),z)*2/pi/sqrt(x*x+y*y)\n";
    out += "}\n\n";
    const ConfItemSTR_cls* paths[2] = {&data->mCBGTextureA, &data->mCBGTextureB};
    for (int side = 0; side < 2; ++side) {
        if (paths[side]->mStrItem == "NONE") continue;
        const wxString name = side == 0 ? "DOMEA" : "DOMEB";
        out += Undefine(name) + "#declare " + name + " = function {\n";
        out += GetTab(1) + "pigment{\n";
        out += GetTab(2) + GetStrPovImageMap(paths[side]->mStrItem, 0) + "\n";
        // Centres the unit square of the image and, with the scale below, stretches it to -1 to 1,
        // so that its inscribed circle has the radius 1 that FE_CONVERT gives at the horizon.
        out += GetTab(2) + "translate <-0.5, -0.5, 0>\n";
        out += GetTab(2) + "scale 2\n";
        out += GetTab(1) + "}\n";
        out += "}\n";
    }
}

// Writes one hemisphere at unit size around the origin, then scales and turns it. The colour is
// looked up through the DOMEA or DOMEB function, which gives single channels, so four pigments are
// needed to put the colour together.
void FilterBG_cls::GetStrPovTextureFishEye(wxString& out, int side) {
    FilterBGData_cls* data = GetPCBGData();
    const ConfItemSTR_cls& path = side == 0 ? data->mCBGTextureA : data->mCBGTextureB;
    if (path.mStrItem == "NONE") return;
    const wxString name = side == 0 ? "DOMEA" : "DOMEB";
    out += GetTab(1) + "intersection {\n";
    out += GetTab(2) + "sphere{ <0,0,0>,1\n";
    out += GetTab(3) + "pigment{\n";
    // The average divides by the four entries, and the weight 4 makes up for it: a red of 0.6
    // becomes 2.4 in its entry and 2.4 / 4 = 0.6 in the result.
    out += GetTab(4) + "average\n";
    out += GetTab(4) + "pigment_map{\n";
    // The four channels pulled apart and averaged back, weight 4 each.
    static const char* const kChannels[4][2] = {
        {".red", "<4,0,0,0>"}, {".green", "<0,4,0,0>"}, {".blue", "<0,0,4,0>"}, {".transmit", "<0,0,0,4>"}};
    for (const auto& channel : kChannels)
        out += GetTab(5) + "[1 function {" + name + "(x*FE_CONVERT(x,y,z),y*FE_CONVERT(x,y,z),z)" +
               channel[0] + "} color_map {[0 rgbt 0][1 rgbt " + channel[1] + "]}]\n";
    out += GetTab(4) + "}\n";
    out += GetTab(3) + "}\n";
    out += GetTab(3) + GetStrPovFinish() + "\n";
    out += GetTab(2) + "}\n";
    // The intersection keeps the upper hemisphere.
    out += GetTab(2) + "box{ <-1.1,-1.1,0>, <1.1,1.1,1.1> pigment { rgbt <0,0,0,1>}}\n";
    out += GetTab(2) + "scale " + PovOutf(data->mCBGScale.mValue, 2) + "\n";
    // The image's top lies toward +y in the pigment; this mirror turns it toward -y, matching the
    // minus sign in the dome's t coordinate.
    out += GetTab(2) + "scale <1,-1,1>\n";
    if (side == 1) out += GetTab(2) + "rotate <180, 0, 0>\n";  // the lower hemisphere
    out += GetTab(1) + "}\n";
}

void FilterBG_cls::GetStrPovTextureSpherical(wxString& out) {
    FilterBGData_cls* data = GetPCBGData();
    if (data->mCBGTextureA.mStrItem == "NONE") return;
    out += GetTab(1) + "sphere { <0,0,0>,1\n";
    // The outside is fully transparent and the image sits on the interior texture, so the sphere
    // shows only from within, as the culling does in the picture.
    out += GetTab(2) + "texture { pigment { rgbt <0,0,0,1> } }\n";
    out += GetTab(2) + "interior_texture {\n";
    out += GetTab(3) + "pigment {" + GetStrPovImageMap(data->mCBGTextureA.mStrItem, 1) + "}\n";
    out += GetTab(3) + GetStrPovFinish() + "\n";
    out += GetTab(2) + "}\n";
    out += GetTab(2) + "scale " + PovOutf(data->mCBGScale.mValue, 2) + "\n";
    // The spherical image map has its poles on the y axis; this turns them onto the z axis.
    out += GetTab(2) + "rotate <90, 0, 0>\n";
    out += GetTab(1) + "}\n";
}

// Writes the colour curve as a sky_sphere, which is no object and so cannot go into the union of
// GetStrPovBGMain. For map 0 the heights z = -1, 0 and 1 give 0, 0.5 and 1; for other maps they
// give 1, 0 and 1.
void FilterBG_cls::GetStrPovSkySphere(wxString& out, double t) {
    FilterBGData_cls* data = GetPCBGData();
    out += "sky_sphere{\n";
    out += GetTab(1) + "pigment{\n";
    // The same runs as the views' colour texture: horizon to poles for a
    // colour map other than 0, bottom to top for 0.
    out += GetTab(2) + (data->mCBGColorMap.mValue != 0 ? "function{abs(asin(z)*2/3.14159)}"
                                                        : "function{asin(z)/3.14159 + 0.5}") +
           "\n";
    data->GetPCBGColor()->GetStrPovColorMap(out, GetTab(3));
    out += GetTab(1) + "}\n";
    out += GetTab(1) + "emission rgb <1, 1, 1>\n";
    data->GetStrPovModelView(out, t, {});
    out += "}\n";
}

// Collects the stars or images in one union, so that a single transformation for time t and a
// single no_shadow cover them all. The macros or functions they use are not part of this text.
void FilterBG_cls::GetStrPovBGMain(wxString& out, double t) {
    FilterBGData_cls* data = GetPCBGData();
    out += "union{\n";
    switch (data->mCBGType.mValue) {
    case 0: GetStrPovStars(out); break;
    case 1:
        if (data->mCBGMappingType.mValue == 0) {
            GetStrPovTextureFishEye(out, 0);
            GetStrPovTextureFishEye(out, 1);
        }
        if (data->mCBGMappingType.mValue == 1) GetStrPovTextureSpherical(out);
        break;
    default: break;
    }
    // Written after the objects, because in POV-Ray a transformation in a union acts on the union
    // as a whole.
    data->GetStrPovModelView(out, t, {});
    // The backdrop may enclose the scene and its lights; without this it could block light sources
    // outside it.
    out += GetTab(1) + "no_shadow\n";
    out += "}\n";
}

wxString FilterBG_cls::GetPovIncludeFileName() {
    // The name is a project setting: a "/" or ".." in it must not lead the
    // file out of the working folder.
    wxString name = GetPCBGData()->GetName();
    for (wxString::iterator it = name.begin(); it != name.end(); ++it) {
        const wxUniChar c = *it;
        // Compares with explicit ranges, so accented and other non-ASCII letters are replaced too:
        // "BG/01" gives "CommonBG_01.pov".
        const bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
        if (!plain) *it = '_';
    }
    return "Common" + name + ".pov";
}

// Writes the backdrop for one frame. One that does not move goes into a file that frames include,
// so a long star list is not repeated in each; a key-framed one is written in place with its
// position at time t.
void FilterBG_cls::GetStrPovBG(wxString& out, double t, PovRayCtrl_cls* exporter) {
    FilterBGData_cls* data = GetPCBGData();
    if (!data->IsValid()) return;
    const unsigned type = data->mCBGType.mValue;
    // Macros and functions go into the frame's own text even when the union comes from the include
    // file, because that file holds only the union and needs the names declared before it.
    if (type == 0) GetStrPovMacroForStars(out);
    if (type == 1 && data->mCBGMappingType.mValue == 0) GetStrPovMacroForFishEye(out);
    if (type == 2) {
        GetStrPovSkySphere(out, t);
        // The sky is written in place in each frame and leaves before the include file and the
        // exporter's flag come into play.
        return;
    }
    // The file is shared among frames, so translation, rotation and scale must all be free of key
    // frames; one moving part would freeze at the time of the first write.
    const bool constant = data->mpCTrans->IsConstant() && data->mpCRot->IsConstant() &&
                          data->mpCScale->IsConstant();
    if (exporter == nullptr || !constant) {
        GetStrPovBGMain(out, t);
    } else {
        const wxString name = GetPovIncludeFileName();
        // The file is written at the first frame that needs it; later frames find the state set
        // and write only the include line. After a failure the state stops further attempts, so
        // the warning appears once and not for each frame.
        if (mIncludeState == INCLUDE_NOT_WRITTEN) {
            wxString text;
            GetStrPovBGMain(text, t);
            const wxString path = exporter->GetWorkingDirWithSep(true) + name;
            if (WriteWholeFile(path, text)) {
                mIncludeState = INCLUDE_WRITTEN;
            } else {
                mIncludeState = INCLUDE_FAILED;
                MsgBox(nullptr, _("Can't write the background file:") + "\n" + path, _("Warning"));
            }
        }
        // Left out after a failed write, since an include of a file that is not there would stop
        // the rendering.
        if (mIncludeState == INCLUDE_WRITTEN) out += "#include \"" + name + "\"\n";
    }
    // Set for stars and images alike, whether the union was written in place, included or left out
    // after a failed write.
    if (exporter != nullptr) exporter->mbCommonBGWritten = true;
}
