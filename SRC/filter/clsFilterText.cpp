// clsFilterText.cpp -- the text filter.
#include "filter/clsFilterText.h"

#include <GL/gl.h>

#include <vector>

#include <wx/dcmemory.h>
#include <wx/dcscreen.h>
#include <wx/fontdlg.h>
#include <wx/intl.h>
#include <wx/settings.h>
#include <wx/textdlg.h>

#include "CONFITEM/clsCNumber.h"
#include "anim/clsParamGroup.h"
#include "app/clsCommandIds.h"
#include "app/clsCommandSetValue.h"
#include "app/clsUndoManager.h"
#include "filter/clsFilterPanelPain.h"
#include "gui/clsFontProvider.h"
#include "gui/clsInputItem.h"
#include "gui/clsMultiInputPanel.h"
#include "gui/clsTextCtrlEX.h"
#include "render/clsColorCurve.h"
#include "render/clsColorCurveGUI.h"

namespace {

// Timeline, attributes, views and the filter panels follow an edit of the
// text or the font.
constexpr int kTextUpdate = 0x1007;

// The text cut at its line feeds, every piece kept (also empty ones).
std::vector<wxString> SplitLines(const wxString& text) {
    // Starting with one empty piece means the result is never empty and holds one piece more than
    // there are line feeds: "a\n\nb" gives "a", "" and "b". GLDrawRealText counts its lines by the
    // same rule, so the views and POV-Ray agree on the label's height.
    std::vector<wxString> lines(1);
    for (wxUniChar c : text) {
        if (c == '\n')
            lines.emplace_back();
        else
            lines.back() += c;
    }
    return lines;
}

// Works on its own copy, since Trim changes the string in place. Line feeds at the end count as
// white space too: "A \n\n" becomes "A", while leading blanks and inner line feeds stay.
wxString WithoutTrailingBlanks(wxString s) {
    s.Trim(true);
    return s;
}

}  // namespace

// ---------------------------------------------------------------- FilterTextData_cls

FilterTextData_cls::FilterTextData_cls() : FilterData_cls(true, true) {
    mCFilterName.mStrItem = wxGetTranslation("Text") + "%02d";
    mCFilterConfList.Add(&mCTextType, "TextType=", "0");
    mCFilterConfList.Add(&mCTextText, "TextText=", "Text");
    mCFilterConfList.Add(&mCTextFaceCamera, "TextFaceCamera=", "1");
    mCFilterConfList.Add(&mCTextCastShadow, "TextCastShadow=", "0");
    // Registered last, so that files written before it still read.
    mCFilterConfList.Add(&mCFontDesc, "TextFont=", "");
    mCFontDesc.mStrItem.clear();  // an empty default leaves the item's "NONE"
    // GetColor and the panel's swatch both take the front curve of this list, so a curve put
    // before this one would change the label's colour.
    mVpCColorCurve.push_back(new ColorCurve_cls("Color", "Color", "0.5 0.5 0.5 1"));
}

FilterTextData_cls::~FilterTextData_cls() = default;

bool FilterTextData_cls::IsShown() const {
    // mCVisible is what the eye of the filter's timeline row switches.
    return IsValid() && mCVisible.mValue;
}

// The array must have room for four floats. The views and the POV-Ray output both take their
// colour from here, which keeps them alike.
void FilterTextData_cls::GetColor(float* rgba) const {
    mVpCColorCurve.front()->GetColor4fNormal(rgba, 0.0f);
    rgba[3] = 1.0f;
}

wxFont FilterTextData_cls::MakeFont(const wxString& description) {
    wxFont font;
    // The tests run left to right: an empty description is not parsed at all, and a font is
    // returned only if it was read and is valid.
    if (!description.empty() && font.SetNativeFontInfoUserDesc(description) && font.IsOk()) return font;
    return wxSystemSettings::GetFont(wxSYS_DEFAULT_GUI_FONT);
}

wxString FilterTextData_cls::GetFontFile(const wxFont& font) {
    // Weights between normal and bold, such as semi-bold, look up the regular file.
    const bool bold = font.GetWeight() >= wxFONTWEIGHT_BOLD;
    const bool italic = font.GetStyle() == wxFONTSTYLE_ITALIC || font.GetStyle() == wxFONTSTYLE_SLANT;
    return FontProvider_cls::GetFontFileFromList(font.GetFaceName(), bold, italic);
}

// ---------------------------------------------------------------- FilterTextGUI_cls

FilterTextGUI_cls::FilterTextGUI_cls(FilterText_cls* owner, FilterPanelPain_cls* pane)
    : FilterGUI_cls(owner), mpCFilterText(owner) {
    SetMNumPanel(pane != nullptr ? pane->mpCBoxSizer : nullptr, pane, 0);
}

FilterTextGUI_cls::~FilterTextGUI_cls() = default;

// Adds the rows from top to bottom and keeps the row numbers that CombinePointer returns, because
// the hooks and window lookups at the end address the fields and buttons by them. The rows are
// given the addresses of the data's own values.
void FilterTextGUI_cls::SetMNumPanel(wxBoxSizer* sizer, wxWindow* parent, int unused) {
    (void)sizer;  // the list puts the panel into the pane's sizer
    (void)unused;
    FilterTextData_cls* data = mpCFilterText->GetPCTextData();
    MultiInputPanel_cls* panel = InitializeMInputCommon(parent, data->GetName());
    panel->mUpdateBit = 0x1006;
    panel->mLabelWidth = 80;
    panel->mCtrlWidth = -1;
    int two = 2;
    int one = 1;
    panel->CombinePointer(TypeBoxSizer, &two, "", true);
    panel->CombinePointer(TypeBool, &data->mCTextFaceCamera.mValue, _("Face Camera"), true);
    panel->CombinePointer(TypeBool, &data->mCTextCastShadow.mValue, _("Cast Shadow"), true);

    panel->CombinePointer(TypeBoxSizer, &two, "", true);
    panel->mCtrlWidth = panel->mPaddingWidth - 70;
    mRowText = panel->CombinePointer(TypeString, &data->mCTextText.mStrItem, "", true);
    // Must come straight after the text row is added: GetLastItem would otherwise hand the
    // multi-line style to a different row.
    if (InputItem_cls* row = panel->GetLastItem()) row->mTextStyle = wxTE_MULTILINE;
    panel->mCtrlWidth = 80;
    mRowEditor = panel->CombinePointerButton(-1, _("Editor"), TypeButton, true);

    panel->CombinePointer(TypeBoxSizer, &two, "", true);
    panel->mCtrlWidth = 185;
    mRowFont = panel->CombinePointer(TypeString, &data->mCFontDesc.mStrItem, "", true);
    panel->mCtrlWidth = 80;
    mRowFontButton = panel->CombinePointerButton(-1, _("Font"), TypeButton, true);

    panel->mCtrlWidth = -1;
    const std::vector<int> groupRows = SetMNumBasic(panel, data, {});
    panel->mLabelWidth = 90;
    panel->mCtrlWidth = -1;
    panel->mUndoMode = UndoModeFilter;
    panel->CombinePointer(TypeBoxSizer, &one, _("Color"), true);
    // The swatch works on the very curve that GetColor reads. The colour is not part of the
    // texture, so changing it needs no new one.
    auto* swatch = new ColorCurveBtn_cls(panel, data->mVpCColorCurve.front(), true, false, false);
    panel->CombinePointer(TypeWXPanel, swatch, "Color", true);
    panel->FinishSetting(nullptr);
    SetHookBasic(panel);
    panel->SetFuncHook(&FilterGUI_cls::FuncHookCheckBox, HookComboBoxChanged, -1, false, nullptr, nullptr);
    panel->SetFuncHook(&HookEdit, HookButton, mRowEditor, false, this, nullptr);
    panel->SetFuncHook(&HookFont, HookButton, mRowFontButton, false, this, nullptr);
    // The label and font fields write their text directly; what the views
    // draw changes with it, so they are drawn again.
    for (int row : {mRowText, mRowFont})
        panel->SetFuncHook(&HookLabelTyped, HookAssign, row, false, this, nullptr);
    // Limits the width only; -1 leaves the height free.
    for (int row : {mRowEditor, mRowFontButton})
        if (wxWindow* button = panel->GetPCwxWindow(row)) button->SetMaxSize(wxSize(40, -1));
    for (int row : groupRows) panel->SetColorForXYZ(static_cast<unsigned>(row) + 1);
    // Labels and font descriptions hold blanks: Space types one instead of
    // committing.
    for (int row : {mRowText, mRowFont})
        if (auto* field = dynamic_cast<TextCtrlEX_cls*>(panel->GetPCwxWindow(row))) field->EnableHookSpace(false);
}

// The owner is the "this" that SetMNumPanel registered. It travels as a void pointer, so it must
// be registered as exactly this type for the cast back to hold.
void FilterTextGUI_cls::HookEdit(void* owner, void* argument) {
    (void)argument;
    static_cast<FilterTextGUI_cls*>(owner)->mpCFilterText->OpenEditor();
}

// Only asks for a redraw. The texture is not remade here, because that needs a current GL context;
// GLDrawRealText finds the changed string by comparing it with the cached one.
void FilterTextGUI_cls::HookLabelTyped(void* owner, void* argument) {
    (void)argument;
    auto* gui = static_cast<FilterTextGUI_cls*>(owner);
    if (gui->mpCMInputPanel != nullptr) SendMenuEventToTop(gui->mpCMInputPanel, ID_REFRESH_GL);
}

void FilterTextGUI_cls::HookFont(void* owner, void* argument) {
    (void)argument;
    static_cast<FilterTextGUI_cls*>(owner)->mpCFilterText->SelectFont();
}

// ---------------------------------------------------------------- FilterText_cls

FilterText_cls::FontChooser_fn FilterText_cls::mspFontChooser = &FilterText_cls::ChooseFontWithDialog;

wxFont FilterText_cls::ChooseFontWithDialog(wxWindow* parent, const wxFont& initial) {
    return wxGetFontFromUser(parent, initial, wxEmptyString);
}

FilterText_cls::FilterText_cls(FilterCtrl_cls* list, FilterPanelPain_cls* pane) : FilterBase_cls(list) {
    mCFilterType.SetItem("FilterType=", CNumber_cls::Printf("%d", FILTER_TEXT));
    mpCFilterData = new FilterTextData_cls();
    // The panel comes after the data: its constructor builds the rows at once and reads the name,
    // values and curve through GetPCTextData.
    if (pane != nullptr) mpCFilterGUI = new FilterTextGUI_cls(this, pane);
}

// The strings and the texture go with the members, then the base deletes
// the panel object and the data.
FilterText_cls::~FilterText_cls() = default;

// Null for a filter made without a pane; the dialogs then open without a parent.
wxWindow* FilterText_cls::GetDialogParent() const {
    return mpCFilterGUI != nullptr ? mpCFilterGUI->mpCMInputPanel : nullptr;
}

void FilterText_cls::GLDraw(double t, double unused1, bool unused2) {
    (void)t;
    (void)unused1;
    (void)unused2;
}

// Measures the text first, since the bitmap's size must be known before drawing starts, then draws
// it into a bitmap of just that size. Called from GLDrawRealText, with its GL context current.
void FilterText_cls::MakeTextTexture() {
    FilterTextData_cls* data = GetPCTextData();
    const wxString text = data->mCTextText.mStrItem;
    const wxString description = data->mCFontDesc.mStrItem;
    const wxFont font = FilterTextData_cls::MakeFont(description);
    wxCoord width = 0, height = 0, lineHeight = 0, descent = 0;
    {
        wxScreenDC screen;
        screen.SetFont(font);
        // The descent of the font, measured on the first line: a text of
        // several lines measured as one counts the lower lines as descent.
        wxString first = text.BeforeFirst('\n');
        // A text such as "\nabc" has an empty first line; the blank stands in for it so that there
        // is something to measure.
        if (first.empty()) first = " ";
        wxCoord w = 0, h = 0;
        screen.GetTextExtent(first, &w, &h, &descent, nullptr, &font);
        screen.GetMultiLineTextExtent(text, &width, &height, &lineHeight, &font);
    }
    // Recorded before the size test below, so that a text which gets no texture is not measured
    // again at each draw, only after the text or font changes.
    mCachedText = text;
    mCachedFont = description;
    mTextureWidth = width;
    mTextureHeight = height;
    // With a descent of 4 and a line height of 20 pixels this is 0.2; the test avoids dividing by
    // a zero line height.
    mDescentRatio = lineHeight > 0 ? static_cast<float>(descent) / static_cast<float>(lineHeight) : 0.0f;

    // Stays 0 if GL gives no answer, and then every size counts as too large.
    GLint largest = 0;
    glGetIntegerv(GL_MAX_TEXTURE_SIZE, &largest);
    if (width <= 0 || height <= 0 || width > largest || height > largest) {
        mCTextTexture.ClearImage();
        return;
    }
    wxMemoryDC* dc = mCTextTexture.BeginDC(width, height);
    // Black ends up fully transparent and white opaque, with smoothed letter edges in between. The
    // label's colour must therefore not be used here; the material adds it at draw time.
    dc->SetBackground(*wxBLACK_BRUSH);
    dc->Clear();
    dc->SetTextForeground(*wxWHITE);
    dc->SetFont(font);
    dc->DrawLabel(text, wxRect(0, 0, width, height), wxALIGN_LEFT | wxALIGN_TOP);
    mCTextTexture.EndDC(true);
}

void FilterText_cls::GLDrawRealText(double t, bool copyPass, PositionAndDirection_cls camera) {
    FilterTextData_cls* data = GetPCTextData();
    const wxString& text = data->mCTextText.mStrItem;
    if (copyPass || !data->IsShown() || text.empty()) return;
    // The cached text starts empty and an empty text has already returned above, so the first draw
    // always makes the texture.
    if (text != mCachedText || data->mCFontDesc.mStrItem != mCachedFont) MakeTextTexture();
    // The placement for t comes first; the turn towards the camera then replaces its direction.
    data->UpdateCurrentObj(t);
    if (data->mCTextFaceCamera.mValue) {
        // The label's x axis (front) along the camera's side, its normal (up)
        // towards the camera; its y axis (up x front) is then the camera's up.
        Direction_cls& d = data->mCPosDir.mCDirection;
        const Direction_cls& c = camera.mCDirection;
        // For a camera with front (0,0,-1), up (0,1,0) and side (1,0,0), the label gets front
        // (1,0,0), up (0,0,1) and side (0,1,0): it lies in the screen plane and reads left to
        // right.
        for (int i = 0; i < 3; ++i) {
            d.mAFront[i] = c.mASide[i];
            d.mAUp[i] = -c.mAFront[i];
            d.mASide[i] = c.mAUp[i];
        }
    }
    // Tested only after the placement is updated, so a label too large for a texture still has a
    // current placement for POV-Ray.
    if (mCTextTexture.mTexture == 0 || mTextureWidth <= 0 || mTextureHeight <= 0) return;

    // Saves the state changed below, including matrix mode, material and texture binding, but not
    // the matrix itself, which needs its own push. A return added before the two pops would leave
    // both stacks unbalanced.
    glPushAttrib(GL_ALL_ATTRIB_BITS);
    glDisable(GL_CULL_FACE);
    // The clear parts of the rectangle would otherwise enter the depth buffer and hide things
    // drawn later behind them.
    glDepthMask(GL_FALSE);
    glEnable(GL_LIGHTING);
    // The material below, not the current colour, lights the label.
    glDisable(GL_COLOR_MATERIAL);
    glMatrixMode(GL_MODELVIEW);
    glPushMatrix();
    data->GLSetMatrix();
    glEnable(GL_NORMALIZE);
    glColor4f(1.0f, 1.0f, 1.0f, 1.0f);
    glEnable(GL_TEXTURE_2D);
    glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_MODULATE);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    float ambient[4];
    data->GetColor(ambient);
    // With lighting on, a vertex takes its alpha from the diffuse material, so the 1 here keeps
    // the letters opaque. Black diffuse and specular make the brightness independent of the angle
    // to the lights.
    const float black[4] = {0.0f, 0.0f, 0.0f, 1.0f};
    glMaterialfv(GL_FRONT_AND_BACK, GL_AMBIENT, ambient);
    glMaterialfv(GL_FRONT_AND_BACK, GL_DIFFUSE, black);
    glMaterialfv(GL_FRONT_AND_BACK, GL_SPECULAR, black);
    glMaterialf(GL_FRONT_AND_BACK, GL_SHININESS, 20.0f);
    mCTextTexture.BindTexture();
    const double lines = static_cast<double>(text.Freq('\n') + 1);
    const double aspect = static_cast<double>(mTextureWidth) / mTextureHeight;
    // The rectangle below runs from -1 to 1, hence the halves. Two lines measuring 60 by 40 pixels
    // have aspect 1.5 and scale by 1.5 and 1, giving a label 3 units wide and 2 high.
    glScaled(lines / 2 * aspect, lines / 2, lines / 2);
    glBegin(GL_QUADS);
    glNormal3f(0.0f, 0.0f, 1.0f);
    // The bitmap's first row is its top, so texture coordinate 0 belongs to the upper corners and
    // 1 to the lower ones.
    glTexCoord2f(0.0f, 1.0f);
    glVertex3f(-1.0f, -1.0f, 0.0f);
    glTexCoord2f(1.0f, 1.0f);
    glVertex3f(1.0f, -1.0f, 0.0f);
    glTexCoord2f(1.0f, 0.0f);
    glVertex3f(1.0f, 1.0f, 0.0f);
    glTexCoord2f(0.0f, 0.0f);
    glVertex3f(-1.0f, 1.0f, 0.0f);
    glEnd();
    glBindTexture(GL_TEXTURE_2D, 0);
    // The matrix goes first, while the modelview stack is still selected; glPopAttrib may switch
    // back to another matrix mode.
    glPopMatrix();
    glPopAttrib();
}

// Every test that can give up comes before the first append, so out receives either a complete
// union or nothing.
void FilterText_cls::GetStrPovRealText(wxString& out, double t, bool copyPass, wxString prefix,
                                       PositionAndDirection_cls camera) {
    (void)prefix;
    (void)camera;
    FilterTextData_cls* data = GetPCTextData();
    const wxString& text = data->mCTextText.mStrItem;
    if (copyPass || !data->IsShown() || text.empty()) return;
    std::vector<double> scale = data->mpCScale->GetInterpolatedValue(t, 0, false);
    // Missing components become 0 and so fall under the zero test that follows.
    scale.resize(3, 0.0);
    if (scale[0] == 0.0 || scale[1] == 0.0 || scale[2] == 0.0) return;
    // Never drawn: no size to centre the lines by.
    if (mTextureWidth <= 0 || mTextureHeight <= 0) return;
    const wxString file = FilterTextData_cls::GetFontFile(FilterTextData_cls::MakeFont(data->mCFontDesc.mStrItem));
    if (file.empty()) return;

    const float r = mDescentRatio;
    const std::vector<wxString> lines = SplitLines(text);
    out << "union {" << "\n";
    for (size_t k = 0; k < lines.size(); ++k) {
        // Line k fills the cell from -k to 1 - k, with its baseline r above the bottom. With r =
        // 0.2 the letters are scaled by 0.8, and the first two baselines lie at 0.2 and -0.8.
        out << "\ttext { ttf " << PovOutString(file) << " " << PovOutString(WithoutTrailingBlanks(lines[k]))
            << " 0.01, 0 scale " << PovOutf(1.0f - r, 4) << " translate <0,"
            << PovOutf(r - static_cast<float>(k), 4) << ",0> }" << "\n";
    }
    float colour[4];
    data->GetColor(colour);
    out << GetTab(1) << "texture{" << "\n";
    out << GetTab(2) << "pigment{ " << PovOut4fRGBTfromRGBA(colour, 3, true) << "}\n";
    // Lets the label show its colour without depending on the scene's lights, which the views get
    // from the ambient-only material.
    out << GetTab(2) << "finish { emission 1 }" << "\n";
    out << GetTab(1) << "}\n";
    const float n = static_cast<float>(lines.size());
    // Moves the block's centre to the origin. The cells reach from 1 - n to 1, so three lines
    // shift up by 0.5 to span -1.5 to 1.5; x goes back by half the width, as each line starts at
    // 0.
    const float block[3] = {-n / 2 * static_cast<float>(mTextureWidth) / static_cast<float>(mTextureHeight),
                            n / 2 - 1, 0.0f};
    // POV-Ray applies transformations in the order written: centring must precede the scale, and
    // both the placement, or the label would be scaled and turned about its corner.
    out << GetTab(1) << PovOut3f("translate ", block, 4) << "\n";
    out << GetTab(1) << PovOut3d("scale ", scale.data(), 4) << "\n";
    data->GetStrPovModelViewMatrix(out);
    if (!data->mCTextCastShadow.mValue) out << GetTab(1) << "no_shadow" << "\n";
    out << "}\n";
}

void FilterText_cls::OpenEditor() {
    FilterTextData_cls* data = GetPCTextData();
    wxString& text = data->mCTextText.mStrItem;
    wxTextEntryDialog dialog(GetDialogParent(), wxEmptyString, _("Text Editor"), text,
                             wxOK | wxCANCEL | wxCENTRE | wxTE_MULTILINE);
    if (dialog.ShowModal() != wxID_OK) return;
    const wxString entered = WithoutTrailingBlanks(dialog.GetValue());
    // Compared after trimming, so adding only blanks at the end is no change. If the field left "A
    // " in the data, though, OK stores "A" as a step.
    if (entered == text) return;
    // The first command sets the new text, the second restores the present one, so both are built
    // before ExecCurrent changes the string. They work on the address of the data's own string.
    GCUndoList.PushNewCommand(new CommandSetValue_cls(&text, entered, kTextUpdate),
                              new CommandSetValue_cls(&text, text, kTextUpdate));
    GCUndoList.ExecCurrent();
}

void FilterText_cls::SelectFont() {
    FilterTextData_cls* data = GetPCTextData();
    wxString& description = data->mCFontDesc.mStrItem;
    const wxFont chosen = mspFontChooser(GetDialogParent(), FilterTextData_cls::MakeFont(description));
    if (!chosen.IsOk()) return;
    const wxString name = chosen.GetNativeFontInfoUserDesc();
    // With an empty description, accepting the default font unchanged still makes an undo step,
    // since its name differs from the empty string.
    if (name == description) return;
    GCUndoList.PushNewCommand(new CommandSetValue_cls(&description, name, kTextUpdate),
                              new CommandSetValue_cls(&description, description, kTextUpdate));
    GCUndoList.ExecCurrent();
}
