// clsOverlay.h -- the settings of the views' 2-D overlays: the time label
// and the colour legends.
//
// Public names others use:
//   Overlay_cls  -- the nine overlay settings, their project-file lines and
//                   the "Overlay" page (OverlayGUI_cls)
//
// Settings, in this order (also their order in project files):
// "OverLayTimePos=" (corner of the time label: 0 top left, 1 top right,
// 2 bottom left, 3 bottom right, 4 not shown; "4"), "OverLayTimeFontFamily="
// (0 default, 1 decorative, 2 roman, 3 script, 4 swiss, 5 modern,
// 6 teletype, 7 custom face; "2"), "OverLayTimeFontPoint=" ("18"),
// "OverLayTimeCustomFont=" (face name of family 7; empty),
// "OverLayTimeTag=" (text before the time; "Time="), "OverLayShowLegend="
// (four flags, legends of particle types 0 to 3; "1 0 0 0"),
// "OverLayLegendPos=" (corner of the legends, 0 to 3; "3"),
// "OverLayLegendIgnoreAlphe=" (1 hides the alpha in the colour bar; "0"),
// "OverLayLegendIgnoreTics=" (1 hides the tick scale; "0").
//
// One instance, owned by Main_cls. GUI thread only.
#pragma once

#include <functional>

#include <wx/font.h>
#include <wx/string.h>

#include "CONFITEM/clsConfItem.h"
#include "CONFITEM/clsConfItemList.h"

class OverlayGUI_cls;
class wxWindow;

class Overlay_cls {
public:
    enum { TIME_POS_HIDDEN = 4, FAMILY_CUSTOM = 7, LEGEND_COUNT = 4 };

    Overlay_cls();
    ~Overlay_cls();
    Overlay_cls(const Overlay_cls&) = delete;
    Overlay_cls& operator=(const Overlay_cls&) = delete;

    // Offers the line to the nine settings; true when one took it.
    bool ReadStrLine(wxString line) { return mCConfList.ReadStrLineAll(line); }
    // The nine lines in registration order.
    wxString Serialize() const { return mCConfList.SerializeAll(); }

    // Creates the page object with the parent of its form panel.
    void InstantiateGUI(wxWindow* parent);

    // The font dialog on the page's form, opened with the custom face at
    // the label's size; OK stores the chosen face name (directly, not as an
    // undoable change; the chosen size is not taken). Cancel changes nothing.
    void SetCustomFont();

    // The time label's font: the point size (held to 1..500), normal style,
    // light weight; families 0 to 6 without a face name, 7 and above the
    // default family with the custom face.
    wxFont GetTimeFont() const;
    // The font the dialog starts from: the default family with the custom face.
    wxFont GetCustomFontInit() const;

    // Replaces the font dialog (tests): given the parent and the initial
    // font, it answers whether OK was chosen and, if so, the font. Empty:
    // the toolkit's dialog.
    static std::function<bool(wxWindow* parent, const wxFont& initial, wxFont* chosen)>
        msFuncChooseFont;

    OverlayGUI_cls* mpCGUI = nullptr;  // owned; null until InstantiateGUI
    ConfItemList_cls mCConfList;
    ConfItemUINT_cls mCTimePos;
    ConfItemUINT_cls mCTimeFontFamily;
    ConfItemINT_cls mCTimeFontPoint;
    ConfItemSTR_cls mCTimeCustomFont;
    ConfItemSTR_cls mCTimeTag;
    ConfItemBOOLARRAY_cls mCShowLegend;
    ConfItemUINT_cls mCLegendPos;
    ConfItemUINT_cls mCLegendIgnoreAlpha;
    ConfItemUINT_cls mCLegendIgnoreTics;
};
