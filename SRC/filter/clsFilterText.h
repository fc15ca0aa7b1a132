// clsFilterText.h -- the text filter (type 4, object list): a text label in
// the scene, one or more lines in a chosen font and colour, placed, turned
// and scaled by the filter's translation, rotation and scale, and turned to
// face the camera while "TextFaceCamera=" is on.
//
// Views: the label is one textured rectangle, one unit high per line and as
// wide as the text's aspect ratio asks, centred on the placement, the first
// line at the top. The texture is the text drawn by the toolkit in the
// chosen font (white letters, their grey level as alpha); it is made at the
// first draw and again at the first draw after the text or the font
// changed. The label takes its colour ("Color" at 0) from the ambient
// lighting.
//
// POV-Ray: a union of one "text" object per line, with the TrueType file
// the font list (FontProvider_cls) gives for the font's face name, bold and
// italic flags; the lines fill the same unit cells as in the views. Label
// texts and font files are written as escaped POV-Ray strings. The union
// uses the size and descent of the texture made last, and the placement
// last computed by a draw (so also the direction last turned towards a
// camera): a label that was never drawn, and a label that cannot be drawn
// (disabled, hidden, empty, or with a zero scale component at the time
// written), writes nothing; so does a label for whose font no file is
// known (an empty font list), which would stop the renderer.
//
// The font description ("TextFont=", the toolkit's user-readable form such
// as "DejaVu Serif Bold 12") is saved in projects after the other settings;
// files without it read as the empty description, which means the
// toolkit's default GUI font.
//
// Labels are drawn and written once, outside the periodic copies: the copy
// passes (copyPass set) skip them. Text filters have no gizmo.
//
// GUI thread only; drawing needs a current GL context (the texture belongs
// to the context current at its first draw and is deleted with the filter).
#pragma once

#include <wx/font.h>
#include <wx/string.h>

#include "CONFITEM/clsConfItem.h"
#include "filter/clsFilterBase.h"
#include "scene/clsSceneObjTexture.h"
#include "view/clsGLTexture.h"
#include "view/clsPositionAndDirection.h"

class FilterPanelPain_cls;
class FilterText_cls;
class wxBoxSizer;
class wxWindow;

class FilterTextData_cls : public FilterData_cls {
public:
    // Groups under the root; after the common items "TextType=" "0",
    // "TextText=" "Text", "TextFaceCamera=" "1", "TextCastShadow=" "0" and
    // "TextFont=" ""; the curve "Color" ("0.5 0.5 0.5 1"); the name pattern
    // "Text%02d" (the type word translated).
    FilterTextData_cls();
    ~FilterTextData_cls() override;

    // Enabled and visible.
    bool IsShown() const;
    // The colour at 0 with alpha 1.
    void GetColor(float* rgba) const;
    // The font of a description; the toolkit's default GUI font for an
    // empty description or one the toolkit cannot read.
    static wxFont MakeFont(const wxString& description);
    // The TrueType file of the font list for the font's face name, bold
    // (weight bold or heavier) and italic (italic or slanted) flags.
    static wxString GetFontFile(const wxFont& font);

    SceneObjTexture_cls mCMaterial;  // none of its items registered; the label does not use it
    ConfItemUINT_cls mCTextType;     // saved; nothing reads it
    ConfItemBOOL_cls mCTextFaceCamera;
    ConfItemBOOL_cls mCTextCastShadow;
    ConfItemSTR_cls mCTextText;      // line feeds separate the lines
    ConfItemSTR_cls mCFontDesc;      // "TextFont="
};

class FilterTextGUI_cls : public FilterGUI_cls {
public:
    // Builds the panel at once on the pane.
    FilterTextGUI_cls(FilterText_cls* owner, FilterPanelPain_cls* pane);
    ~FilterTextGUI_cls() override;

    // The common header, "Face Camera" and "Cast Shadow", the text field
    // with its "Editor" button, the font field with its "Font" button, the
    // S, R, T rows and the colour swatch.
    void SetMNumPanel(wxBoxSizer* sizer, wxWindow* parent, int unused);

    // The buttons: the text editor and the font dialog of the owner's filter.
    static void HookEdit(void* owner, void* argument);
    static void HookFont(void* owner, void* argument);
    // A label or font typed into its field: the views are drawn again.
    static void HookLabelTyped(void* owner, void* argument);

    FilterText_cls* mpCFilterText;
    int mRowText = -1;    // the text field
    int mRowEditor = -1;  // its button
    int mRowFont = -1;    // the font field
    int mRowFontButton = -1;
};

class FilterText_cls : public FilterBase_cls {
public:
    // Asks for a font starting from initial; an invalid font when cancelled.
    // The toolkit's font dialog by default; tests put their own in.
    using FontChooser_fn = wxFont (*)(wxWindow* parent, const wxFont& initial);

    // "FilterType=" 4, new default data and, with a pane, the panel on it.
    // The texture starts empty.
    FilterText_cls(FilterCtrl_cls* list, FilterPanelPain_cls* pane);
    ~FilterText_cls() override;

    FilterData_cls* GetPCData() override { return mpCFilterData; }
    FilterTextData_cls* GetPCTextData() { return static_cast<FilterTextData_cls*>(mpCFilterData); }

    // No gizmo: draws nothing.
    void GLDraw(double t, double unused1, bool unused2);
    // The label at t outside the copy passes (see above); with
    // "TextFaceCamera=" on, the placement's direction is first turned
    // towards the camera.
    void GLDrawRealText(double t, bool copyPass, PositionAndDirection_cls camera);
    // Appends the label's union at t (see above); prefix and camera are not
    // used.
    void GetStrPovRealText(wxString& out, double t, bool copyPass, wxString prefix,
                           PositionAndDirection_cls camera);
    // Draws the text in the font into the texture and records text, font,
    // size and descent ratio. A text without extent, or one too large for
    // a texture, leaves no texture (the size is kept for POV-Ray).
    void MakeTextTexture();
    // The modal text editor on the panel; OK with a changed text (trailing
    // white space removed) is one undo step.
    void OpenEditor();
    // The font dialog; a chosen font whose description differs is one undo
    // step; cancelling changes nothing.
    void SelectFont();

    // The parent of the editor and the font dialog: the filter's panel.
    wxWindow* GetDialogParent() const;

    GLTexture_cls mCTextTexture;
    wxString mCachedText;  // the text the texture was made from
    wxString mCachedFont;  // the font description it was made with
    int mTextureWidth = 0;   // the extent of the whole text, pixels
    int mTextureHeight = 0;
    float mDescentRatio = 0.0f;  // the font's descent over the height of one line

    static FontChooser_fn mspFontChooser;
    static wxFont ChooseFontWithDialog(wxWindow* parent, const wxFont& initial);
};
