// clsFilterBG.h -- the background filter (type 9, world list): a backdrop
// around the scene, centred on the filter's placement, drawn in the views
// right after they clear their buffers and written into the POV-Ray scene.
//
// Kinds ("BGType="):
//   0 a field of "BGStarNumber=" stars on the sphere of radius "BGScale="
//     ("StarScale=" sizes them). The field is the same on every run and in
//     both outputs: its numbers come from a RandGenerator_cls seeded with 1
//     (three draws per star, x, y and z), never from the process-wide rand().
//   1 images on a dome of radius "BGScale=": with "BGMappingType=" 0 two
//     equidistant fisheye images, "BGTectureA=" the upper and "BGTectureB="
//     the lower hemisphere; with 1 the image "BGTectureA=" wrapped around a
//     sphere. "NONE" means no image.
//   2 a sky taken from the colour curve "BGColor": "BGColorMap=" 0 runs the
//     curve from the bottom pole (0) to the top pole (1), 1 from the horizon
//     (0) to both poles (1).
// Other type values draw and write nothing. "BGBrightness=" B is the number
// and strength of the drawing passes (passes k = 0, 1, ... while k < B,
// later passes added on) and the POV-Ray ambient; B <= 0 draws nothing.
//
// POV-Ray: a backdrop whose placement groups are all constant goes once per
// export into its own include file "Common" + filter name + ".pov" in the
// exporter's working folder (written through a temporary file and a
// rename), and every scene file of that export carries only its include
// line; a key-framed backdrop writes its union into every scene file. Each
// background filter remembers for itself whether it has written its file in
// the current export, so several constant backgrounds can meet in one scene;
// the list clears these marks at the first background text of an export
// (while the exporter's mbCommonBGWritten is clear). An include file that
// cannot be written is reported once per export and its include line left
// out. The colour sky is a sky_sphere written straight into the scene.
//
// GUI thread only; drawing needs a current GL context (the views' shared
// one: the display lists and textures are built in the context current at
// the first draw and deleted by the destructor).
#pragma once

#include <vector>

#include <wx/string.h>

#include "CONFITEM/clsConfItem.h"
#include "anim/clsParamGroup.h"
#include "filter/clsFilterBase.h"
#include "view/clsGLTexture.h"

class ColorCurve_cls;
class FilterBG_cls;
class FilterPanelPain_cls;
class PovRayCtrl_cls;
class wxBoxSizer;
class wxImage;
class wxWindow;

class FilterBGData_cls : public FilterData_cls {
public:
    // Placement groups under the root (the panel shows the rotation); after
    // the common items "BGType=" "0", "BGStarNumber=" "4000", "BGScale="
    // "1000", "StarScale=" "3", "BGBrightness=" "1", "BGMappingType=" "0",
    // "BGTectureA=" and "BGTectureB=" "NONE", "BGColorMap=" "1"; the colour
    // curve "BGColor" ("0.1 0.3 0.5 1"); the name pattern "BG%02d" (never
    // translated).
    FilterBGData_cls();

    ColorCurve_cls* GetPCBGColor() const { return mVpCColorCurve.front(); }

    ConfItemUINT_cls mCBGType;
    ConfItemINT_cls mCBGStarNumber;
    ConfItemFLOAT_cls mCBGScale;
    ConfItemFLOAT_cls mCStarScale;
    ConfItemFLOAT_cls mCBGBrightness;
    ConfItemUINT_cls mCBGMappingType;
    ConfItemSTR_cls mCBGTextureA;
    ConfItemSTR_cls mCBGTextureB;
    ConfItemUINT_cls mCBGColorMap;
    // Notices edits of the "BGColor" keys for the colour texture.
    ParamGroupStatus_cls mCClrCurveStatus;
};

class FilterBGGUI_cls : public FilterGUI_cls {
public:
    // Builds the panel at once on the pane.
    FilterBGGUI_cls(FilterBG_cls* owner, FilterPanelPain_cls* pane);

    // The common header, "BG Type", "Num/Size", "Alpha/Scale", the two "Map
    // Type" lists (mapping and colour map), the "Color" swatch, the two image
    // paths with their ".." buttons and the rotation rows; then the rows of
    // the type.
    void SetMNumPanel(wxBoxSizer* sizer, wxWindow* parent, int unused);
    // Star field: "Num/Size". Texture map: the mapping list, image A and,
    // for fisheye mapping, image B. Colour curve: "Color" and the colour-map
    // list. "Alpha/Scale" and the rotation always; other types change nothing.
    void HideAndShow();
    // The shared file dialog for image A (0) or B (1); a chosen path is set
    // as one undo step, Cancel changes nothing.
    void PathSelection(int which);

    static void FuncHookType(void* owner, void* argument);
    static void FuncHookTextureA(void* owner, void* argument);
    static void FuncHookTextureB(void* owner, void* argument);

    FilterBG_cls* mpCFilterBG;
    int mItemBGType = -1;
    int mItemNumSize = -1;
    int mItemAlphaScale = -1;
    int mItemMapType = -1;
    int mItemTexA = -1;
    int mItemTexB = -1;
    int mItemColor = -1;
    int mItemColorMap = -1;
};

class FilterBG_cls : public FilterBase_cls {
public:
    // One star of the field: position, size (the half-width of the GL
    // sprite is size / 4) and colour with the fade-in alpha.
    struct Star_str {
        double mPos[3];
        double mSize;
        float mRGBA[4];
    };

    // "FilterType=" 9, new default data and, with a pane, the panel on it.
    // No GL call: the star sprite and the other textures load at the first
    // draw.
    FilterBG_cls(FilterCtrl_cls* list, FilterPanelPain_cls* pane);
    // Deletes the display lists and the textures (with the GL context of
    // the views current, as at every draw), then the base deletes the panel
    // object and the data.
    ~FilterBG_cls() override;

    FilterData_cls* GetPCData() override { return mpCFilterData; }
    FilterBGData_cls* GetPCBGData() { return static_cast<FilterBGData_cls*>(mpCFilterData); }

    // ---- views ------------------------------------------------------------
    // Enabled: the backdrop of the type at t inside the filter's placement
    // (the model-view matrix is restored; blending, texturing and lighting
    // are left off).
    void GLDraw(double t);

    // The field of n stars on the sphere of the radius, with the star size
    // factor: the sequence the views and POV-Ray share.
    static std::vector<Star_str> MakeStars(int n, double radius, double starScale);
    // Repeats the colours and alpha found 1.5 pixels inside the fisheye
    // circle on its four outermost rings; only square images with alpha.
    static void ProcessFisheyeRim(wxImage& image);

    // ---- POV-Ray text -------------------------------------------------------
    // Appends the backdrop's text for scene time t (see the header comment);
    // writes the include file when needed. Nothing while disabled. Without
    // an exporter the union is written straight into out.
    void GetStrPovBG(wxString& out, double t, PovRayCtrl_cls* exporter);
    // "union{", the backdrop of the type, the placement at t, "no_shadow", "}".
    void GetStrPovBGMain(wxString& out, double t);
    void GetStrPovStars(wxString& out);
    // The dome of image A (side 0) or B (side 1); nothing for "NONE".
    void GetStrPovTextureFishEye(wxString& out, int side);
    void GetStrPovTextureSpherical(wxString& out);
    void GetStrPovSkySphere(wxString& out, double t);
    // The star macro SP and the fisheye declarations FE_CONVERT, DOMEA and
    // DOMEB the backdrops use.
    void GetStrPovMacroForStars(wxString& out);
    void GetStrPovMacroForFishEye(wxString& out);
    // "image_map { <format> "path" interpolate 2[ map_type 1]}" and NL; the
    // format word from the extension (png, jpeg, or empty).
    static wxString GetStrPovImageMap(const wxString& path, int mapType);
    // "finish { ambient B diffuse 0 specular 0}".
    wxString GetStrPovFinish();
    // The include file's name (no folder): "Common", the filter name with
    // every character other than an ASCII letter, digit or "_" made "_",
    // ".pov".
    wxString GetPovIncludeFileName();

    // Whether this filter has written its include file in the current export
    // (the list clears it when an export begins); a failed write counts as
    // done, so it is reported once.
    enum IncludeState_enm { INCLUDE_NOT_WRITTEN, INCLUDE_WRITTEN, INCLUDE_FAILED };
    IncludeState_enm mIncludeState = INCLUDE_NOT_WRITTEN;

    // ---- GL resources (public for the tests) ----------------------------------
    GLTexture_cls mCTexStar;
    bool mbStarLoaded = false;  // the sprite was looked for
    GLTexture_cls* mpCTexA;       // owned
    GLTexture_cls* mpCTexB;       // owned
    GLTexture_cls* mpCTexClrMap;  // owned
    unsigned int mListStar = 0;
    unsigned int mListDome = 0;
    // What the star list was built with; the count is -1 until it is built.
    int mStarCacheNumber = -1;
    float mStarCacheScale = 0.0f;
    float mStarCacheStarScale = 0.0f;
    // The paths last loaded into A and B ("" at first).
    wxString mStrPathA;
    wxString mStrPathB;
    // The colour texture was made from: use flag, colour-map mode and the
    // constant colour's red, green and blue (mode -1 until the first check).
    bool mbClrCacheUse = false;
    int mClrCacheMap = -1;
    float mClrCacheRGB[3] = {0.0f, 0.0f, 0.0f};

    // Lists and textures as the draw uses them (rebuilt or reloaded only when
    // their settings changed since the last time).
    void CompileStars();
    void CompileDome();
    void CheckTextureA();
    void CheckTextureB();
    void CheckTextureClrCurve();

private:
    void GLDrawStarField();
    void GLDrawTextureFishEye();
    // which 0: image A; 1: the colour-curve texture.
    void GLDrawTextureSpherical(int which);
    // Loads the path into the texture unless it equals the cached path.
    static void CheckTexture(const wxString& path, wxString* cache, GLTexture_cls* texture);
};
