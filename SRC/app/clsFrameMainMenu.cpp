// The main window's menu bar and the filter pop-up menus.
#include <wx/artprov.h>
#include <wx/intl.h>
#include <wx/menu.h>

#include "app/clsCommandIds.h"
#include "app/clsFrameMain.h"
#include "app/clsShortcut.h"

namespace {

// A translated word with an untranslated mnemonic suffix such as "(&E)".
wxString WithMnemonic(const wxString& word, const char* mnemonic) {
    // The lookup key is the bare word, so the catalog needs no entry that includes the mnemonic.
    // The suffix is joined on afterwards without a space: "Export" and "(&E)" give "Export(&E)"
    // when no translation is found, because wxGetTranslation then returns its argument.
    return wxGetTranslation(word) + mnemonic;
}

// "<action> (<kind>)", both words translated.
wxString ActionAndKind(const wxString& action, const wxString& kind) {
    // Action and kind are looked up separately, so a few catalog words cover each pairing. The
    // space and parentheses are added untranslated, and the action comes first in every language.
    return wxGetTranslation(action) + " (" + wxGetTranslation(kind) + ")";
}

}  // namespace

// Builds every menu on the heap, fills it, and only at the end hangs the top-level ones on the
// bar. Labels are translated while the menus are built, so the locale must already be set; a later
// language change does not alter text stored here.
void FrameMain_cls::InitMenu() {
    // The pointer is dereferenced unchecked, so the shortcut object must exist before this method
    // runs.
    Shortcut_cls& sc = *mpCShortcut;

    // File.
    mpMenuFile = new wxMenu;
    // Entries added through sc name a menu and an id but no label, so their wording cannot be
    // changed at these calls. Entries added with Append carry their label here.
    sc.SetMenuItem(mpMenuFile, ID_OPEN_PROJECT, "", "");
    sc.SetMenuItem(mpMenuFile, ID_SAVE_PROJECT, "", "");
    sc.SetMenuItem(mpMenuFile, ID_SAVE_PROJECT_AS, "", "");
    mpMenuFile->AppendSeparator();
    sc.SetMenuItem(mpMenuFile, ID_LOAD_DATA, "", "");
    mpMenuFile->AppendSeparator();
    sc.SetMenuItem(mpMenuFile, ID_SAVE_SNAPSHOT, "", "");
    sc.SetMenuItem(mpMenuFile, ID_SAVE_IMGSEQ, "", "");
    // A local pointer is enough: once appended as a submenu, the menu belongs to mpMenuFile and is
    // deleted with it.
    wxMenu* exportMenu = new wxMenu;
    sc.SetMenuItem(exportMenu, ID_EXPORT_DATA, "", "");
    sc.SetMenuItem(exportMenu, ID_EXPORT_PATH_CLIPBOARD, "", "");
    mpMenuFile->Append(ID_MENU_EXPORT, WithMnemonic("Export", "(&E)"), exportMenu, _("Export"));
    mpMenuFile->AppendSeparator();
    sc.SetMenuItem(mpMenuFile, ID_CLOSE_DATA, "", "");
    mpMenuFile->AppendSeparator();
    sc.SetMenuItem(mpMenuFile, ID_QUIT, "", _("Quit this application"));

    // Edit.
    mpMenuEdit = new wxMenu;
    sc.SetMenuItem(mpMenuEdit, ID_UNDO, "", "");
    sc.SetMenuItem(mpMenuEdit, ID_REDO, "", "");
    mpMenuEdit->AppendSeparator();
    sc.SetMenuItem(mpMenuEdit, ID_MOVE_FRAME, "", "");
    mpMenuEdit->AppendSeparator();
    // The check mark follows the time model's remap switch once a project opens.
    mpMenuEdit->AppendCheckItem(ID_TIME_REMAP, WithMnemonic("Time Remap", "(&R)"), _("Time Remap"));
    mpMenuEdit->AppendSeparator();
    wxMenu* cacheMenu = new wxMenu;
    sc.SetMenuItem(cacheMenu, ID_REMOVE_CACHE_SNAP, "", "");
    sc.SetMenuItem(cacheMenu, ID_REMOVE_CACHE_ALL, "", "");
    mpMenuEdit->Append(ID_MENU_REMOVE_CACHE, WithMnemonic("Remove Cache", "(&D)"), cacheMenu,
                       _("Remove Cache"));
    mpMenuEdit->AppendSeparator();
    sc.SetMenuItem(mpMenuEdit, ID_SCENE_CONFIG, "wxART_SCENE", "");
    sc.SetMenuItem(mpMenuEdit, ID_PREFERENCE, "wxART_PREFERENCE", "");

    // Filter: one submenu per filter list, each also a pop-up of the filter pane.
    mpMenuFilter = new wxMenu;
    // The three filter submenus are kept in members so they can be reached again as pop-ups.
    // Appending them below still gives ownership to mpMenuFilter, so they must not be deleted
    // separately.
    mpMenuFilterBool = new wxMenu;
    mpMenuFilterBool->Append(ID_FILTER_ADD_BOOLEAN, WithMnemonic("Boolean", "(&B)"));
    mpMenuFilterBool->Append(ID_FILTER_ADD_FILTERING, WithMnemonic("Filtering", "(&T)"));
    mpMenuFilter->Append(ID_MENU_FILTER_BOOL, WithMnemonic("Bool", "(&B)"), mpMenuFilterBool,
                         _("Boolean"));
    mpMenuFilterObject = new wxMenu;
    mpMenuFilterObject->Append(ID_FILTER_ADD_OBJECT, WithMnemonic("Object", "(&O)"));
    mpMenuFilterObject->Append(ID_FILTER_ADD_TEXT, WithMnemonic("Text", "(&G)"));
    mpMenuFilterObject->Append(ID_FILTER_ADD_STICK, WithMnemonic("Stick", "(&S)"));
    mpMenuFilterObject->Append(ID_FILTER_ADD_GRID, WithMnemonic("Grid", "(&G)"));
    mpMenuFilter->Append(ID_MENU_FILTER_OBJECT, WithMnemonic("Object", "(&B)"), mpMenuFilterObject,
                         _("Object"));
    mpMenuFilterWorld = new wxMenu;
    mpMenuFilterWorld->Append(ID_FILTER_ADD_DATABOX, WithMnemonic("DataBox", "(&C)"));
    mpMenuFilterWorld->Append(ID_FILTER_ADD_COPYBOX, WithMnemonic("CopyBox", "(&C)"));
    mpMenuFilterWorld->Append(ID_FILTER_ADD_FOG, WithMnemonic("Fog", "(&F)"));
    mpMenuFilterWorld->Append(ID_FILTER_ADD_BG, WithMnemonic("BG", "(&F)"));
    mpMenuFilter->Append(ID_MENU_FILTER_WORLD, WithMnemonic("World", "(&W)"), mpMenuFilterWorld,
                         _("World"));

    // Filter edit pop-up (owned by the window, not by the bar).
    mpMenuFilterEdit = new wxMenu;
    // This menu is never appended to a parent, so destroying the bar does not free it.
    mpMenuFilterEdit->Append(ID_FILTER_UP, WithMnemonic("Up", "(&U)"));
    mpMenuFilterEdit->Append(ID_FILTER_DOWN, WithMnemonic("Down", "(&D)"));
    mpMenuFilterEdit->AppendSeparator();
    mpMenuFilterEdit->Append(ID_FILTER_DELETE, WithMnemonic("Delete", "(&X)"));

    // Pov-Ray. The rendering entry keeps its own fixed accelerator.
    mpMenuPovRay = new wxMenu;
    // The item is created by hand, not through a text Append, so that its bitmap can be set before
    // it joins the menu. In the label, wxWidgets reads what follows the tab as the accelerator;
    // keeping it in the suffix puts Ctrl-R out of reach of translation.
    wxMenuItem* povItem = new wxMenuItem(mpMenuPovRay, ID_OPEN_POVRAY,
                                         WithMnemonic("Pov-Ray Rendering Configure", "(&R)\tCtrl-R"),
                                         _("PovRay"), wxITEM_NORMAL);
    const wxBitmap povIcon =
        wxArtProvider::GetBitmap("wxART_POVRAY", wxART_OTHER, wxSize(16, 16));
    // GetBitmap returns an invalid bitmap when no art provider supplies the id; the entry then
    // simply stays without an icon.
    if (povIcon.IsOk()) povItem->SetBitmap(povIcon);
    // The menu takes ownership of povItem here.
    mpMenuPovRay->Append(povItem);
    mpMenuPovRay->AppendSeparator();
    // The label comes out as "Export (Snapshot)" when neither word has a translation.
    mpMenuPovRay->Append(ID_POV_EXPORT_SNAP, ActionAndKind("Export", "Snapshot"),
                         _("Export Pov-Ray scene file"));
    mpMenuPovRay->Append(ID_POV_EXPORT_ANIM, ActionAndKind("Export", "Animation"),
                         _("Export Pov-Ray scene file"));
    mpMenuPovRay->Append(ID_POV_RENDER_SNAP, ActionAndKind("Render", "Snapshot"),
                         _("Render scene using Pov-Ray"));
    mpMenuPovRay->Append(ID_POV_RENDER_ANIM, ActionAndKind("Render", "Animation"),
                         _("Render scene using Pov-Ray"));

    // View: the five panel layouts in id order, then the extra window.
    mpMenuView = new wxMenu;
    // The position in this table is the offset from ID_LAYOUT_1, so the order of the icons must
    // match the order of the ids.
    static const char* const kLayoutIcons[5] = {"", "wxART_SPLIT_V", "wxART_SPLIT_H",
                                                "wxART_SPLIT_4", "wxART_SPLIT_4"};
    // The five layout ids must be consecutive: i = 2, for example, pairs ID_LAYOUT_1 + 2 with
    // "wxART_SPLIT_H". A further layout needs a new table entry, a larger array size and a higher
    // loop bound together.
    for (int i = 0; i < 5; ++i) sc.SetMenuItem(mpMenuView, ID_LAYOUT_1 + i, kLayoutIcons[i], "");
    mpMenuView->AppendSeparator();
    sc.SetMenuItem(mpMenuView, ID_EXTRA_VIEW, "", "");

    // Dialog.
    mpMenuDialog = new wxMenu;
    sc.SetMenuItem(mpMenuDialog, ID_OPEN_CAMERA_PATH, "wxART_CAMERA", "");
    sc.SetMenuItem(mpMenuDialog, ID_OPEN_LIGHT, "wxART_LIGHT", "");
    sc.SetMenuItem(mpMenuDialog, ID_OPEN_COLOR_CURVE, "wxART_COLOR", "");
    sc.SetMenuItem(mpMenuDialog, ID_OPEN_TEXTURE, "wxART_TEXTURE", "");
    sc.SetMenuItem(mpMenuDialog, ID_OPEN_STEREO, "wxART_STEREOGRAM", "");
    sc.SetMenuItem(mpMenuDialog, ID_OPEN_PERIODIC_BOUNDARY, "wxART_PERIODIC", "");

    // Help.
    mpMenuHelp = new wxMenu;
    sc.SetMenuItem(mpMenuHelp, ID_HELP, "", "");
    sc.SetMenuItem(mpMenuHelp, ID_ABOUT, "", "");
    sc.SetMenuItem(mpMenuHelp, ID_ABOUT_GL, "", "");
    sc.SetMenuItem(mpMenuHelp, ID_ABOUT_NETWORK, "", "");
    mpMenuHelp->Append(ID_UNLOCK_DEBUG, WithMnemonic("Unlock (for Debug)", "(&U)"),
                       _("Unlock (for Debug)"));
    mpMenuHelp->Append(ID_SPECIAL_DEBUG, WithMnemonic("Special (for Debug)", "(&S)"),
                       _("Special (for Debug)"));

    mpMenuBar = new wxMenuBar;
    // The order of these calls is the order of the titles from left to right, and each call passes
    // ownership of the menu to the bar. Unlike in WithMnemonic, the mnemonic is part of the
    // translated string here, so the catalog key is "File(&F)" as a whole.
    mpMenuBar->Append(mpMenuFile, _("File(&F)"));
    mpMenuBar->Append(mpMenuEdit, _("Edit(&E)"));
    mpMenuBar->Append(mpMenuFilter, _("Filter(&L)"));
    mpMenuBar->Append(mpMenuPovRay, "Pov-Ray(&P)");
    mpMenuBar->Append(mpMenuView, _("View(&V)"));
    mpMenuBar->Append(mpMenuDialog, _("Dialog(&D)"));
    mpMenuBar->Append(mpMenuHelp, _("Help(&H)"));
    // The frame takes over the bar and deletes it, with the menus attached to it, when the frame
    // is destroyed. Attaching it last means the frame receives a bar that is already complete.
    SetMenuBar(mpMenuBar);
}
