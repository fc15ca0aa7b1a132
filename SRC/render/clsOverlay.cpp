// clsOverlay.cpp -- overlay settings and the custom font choice.
#include "render/clsOverlay.h"

#include <algorithm>

#include <wx/fontdata.h>
#include <wx/fontdlg.h>

#include "gui/clsMultiInputPanel.h"
#include "render/clsOverlayGUI.h"

// Empty by default, which makes SetCustomFont open the toolkit's dialog.
std::function<bool(wxWindow*, const wxFont&, wxFont*)> Overlay_cls::msFuncChooseFont;

namespace {

// The toolkit families of the list's entries 0 to 6.
const wxFontFamily kFamilies[7] = {wxFONTFAMILY_DEFAULT, wxFONTFAMILY_DECORATIVE,
                                   wxFONTFAMILY_ROMAN,   wxFONTFAMILY_SCRIPT,
                                   wxFONTFAMILY_SWISS,   wxFONTFAMILY_MODERN,
                                   wxFONTFAMILY_TELETYPE};

// A size the toolkit accepts (a project file may hold any number).
int FontPoint(int point) { return std::min(std::max(point, 1), 500); }

}  // namespace

Overlay_cls::Overlay_cls() {
    // The order of the Add calls fixes the order of the lines in project files.
    mCConfList.Clear();
    mCConfList.Add(&mCTimePos, "OverLayTimePos=", "4");
    mCConfList.Add(&mCTimeFontFamily, "OverLayTimeFontFamily=", "2");
    mCConfList.Add(&mCTimeFontPoint, "OverLayTimeFontPoint=", "18");
    mCConfList.Add(&mCTimeCustomFont, "OverLayTimeCustomFont=", "");
    mCTimeCustomFont.mStrItem.clear();  // an empty default registers no value
    mCConfList.Add(&mCTimeTag, "OverLayTimeTag=", "Time=");
    mCConfList.Add(&mCShowLegend, "OverLayShowLegend=", "1 0 0 0");
    mCConfList.Add(&mCLegendPos, "OverLayLegendPos=", "3");
    mCConfList.Add(&mCLegendIgnoreAlpha, "OverLayLegendIgnoreAlphe=", "0");
    mCConfList.Add(&mCLegendIgnoreTics, "OverLayLegendIgnoreTics=", "0");
}

Overlay_cls::~Overlay_cls() { delete mpCGUI; }

void Overlay_cls::InstantiateGUI(wxWindow* parent) {
    // The old page goes first: its destructor clears the page's static pointer if it still refers
    // to it, and the new constructor then sets it.
    delete mpCGUI;
    mpCGUI = new OverlayGUI_cls(this, parent);
}

wxFont Overlay_cls::GetTimeFont() const {
    const unsigned family = mCTimeFontFamily.mValue;
    // This test also keeps the table index in range, since a project file may hold any number: 2
    // picks the roman family, while 7 or 12 skips the table and uses the custom face. The point
    // size is clamped separately, so 0 becomes 1 and 900 becomes 500.
    if (family < FAMILY_CUSTOM)
        return wxFont(FontPoint(mCTimeFontPoint.mValue), kFamilies[family], wxFONTSTYLE_NORMAL,
                      wxFONTWEIGHT_LIGHT);
    // Sharing this function with SetCustomFont makes the dialog open with the very font the label
    // uses for family 7.
    return GetCustomFontInit();
}

wxFont Overlay_cls::GetCustomFontInit() const {
    return wxFont(FontPoint(mCTimeFontPoint.mValue), wxFONTFAMILY_DEFAULT, wxFONTSTYLE_NORMAL,
                  wxFONTWEIGHT_LIGHT, false, mCTimeCustomFont.mStrItem);
}

void Overlay_cls::SetCustomFont() {
    // The parent stays null while there is no page or its form has not been built.
    wxWindow* parent = mpCGUI != nullptr ? mpCGUI->mpCMInputPanel : nullptr;
    const wxFont initial = GetCustomFontInit();
    wxFont chosen;
    bool ok = false;
    if (msFuncChooseFont) {
        ok = msFuncChooseFont(parent, initial, &chosen);
    } else {
        wxFontData data;
        data.SetInitialFont(initial);
        wxFontDialog dialog(parent, data);
        ok = dialog.ShowModal() == wxID_OK;
        // The font is read only after OK; on Cancel chosen stays an invalid default font.
        if (ok) chosen = dialog.GetFontData().GetChosenFont();
    }
    // Both tests must hold before the setting is touched, so a replacement function that answers
    // true without filling in a font changes nothing.
    if (ok && chosen.IsOk()) mCTimeCustomFont.mStrItem = chosen.GetFaceName();
}
