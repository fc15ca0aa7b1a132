// Internal command ids: menu-command events queued to the main window.
// Named after what they do; the handler of each in FrameMain_cls is given in the comment.
//
// Other units add the remaining ids (menu entries, filter-add range, ...) here.
#pragma once

enum CommandId {
    // Refresh commands (posted by components and by the undo manager).
    ID_REFRESH_GL = 6017,            // OnMenuRefreshGL: the 3D views
    ID_REFRESH_TL = 6018,            // OnMenuRefreshTL: the timeline
    ID_REFRESH_SB = 6019,            // OnMenuRefreshSB: the status bar
    ID_REFRESH_ATTRIB = 6020,        // OnMenuRefreshAttrib: drawing-attribute pages
    ID_REFRESH_IMGSEQ = 6021,        // OnMenuRefreshIMGSEQ: image-sequence settings
    ID_REFRESH_CAMCONF = 6022,       // OnMenuRefreshCamConf: camera settings
    ID_REFRESH_COLOR = 6023,         // OnMenuRefreshColor: colour curves
    ID_REFRESH_EXPORTER = 6024,      // OnMenuRefreshExporter: data exporter
    ID_REFRESH_DRAWOPTIONS = 6025,   // OnMenuRefreshDrawOptions: draw options
    ID_REFRESH_LIGHT = 6026,         // OnMenuRefreshLight: lights
    ID_REFRESH_EXPOSURE = 6027,      // OnMenuRefreshExposure: exposure
    ID_REFRESH_STEREO = 6028,        // OnMenuRefreshStereo: stereo
    ID_REFRESH_TEXTURE = 6029,       // OnMenuRefreshTexture: textures
    ID_RESIZED_TL = 6030,            // OnMenuResizedTL: timeline resized

    // Snapshot cache.
    ID_REMOVE_CACHE_SNAP = 6032,     // OnMenuRemoveCacheSnap: drop the current snapshot
    ID_REMOVE_CACHE_ALL = 6033,      // OnMenuRemoveCacheAll: drop all snapshots

    ID_SHORTCUT = 6034,              // OnMenuShortcut: a shortcut key forwarded from a form
    ID_SYNC_GLCTRL = 6035,           // OnMenuSyncGLCtrl: synchronise the view controls
    ID_DESELECT = 6042,              // OnMenuDeselect

    // Dialogs.
    ID_OPEN_CAMERA_PATH = 6043,      // OnMenuCameraPath
    ID_OPEN_LIGHT = 6044,            // OnMenuLighgtSRC
    ID_OPEN_COLOR_CURVE = 6045,      // OnMenuColorCurve
    ID_OPEN_TEXTURE = 6046,          // OnMenuTexProperty
    ID_OPEN_POVRAY = 6047,           // OnMenuPovRay
    ID_OPEN_STEREO = 6048,           // OnMenuStereogram
    ID_OPEN_PERIODIC_BOUNDARY = 6049,  // OnMenuPeriodicBoundary

    // Playing and outputs.
    ID_PLAY_STOP = 6055,             // OnMenuPlayStop: end the running outputs, stop playing
    ID_SET_KEY_POS = 6056,           // OnMenuSetKeyPos: camera position key
    ID_SET_KEY_POS_ROT = 6057,       // OnMenuSetKeyPosRot: camera position and rotation keys
    ID_SET_KEY_ANC = 6058,           // OnMenuSetKeyAnc: anchor position key
    ID_SAVE_IMGSEQ_BEGIN = 6059,     // OnMenuSaveImgSeqBegin: start image-sequence output
    ID_EXPORT_DATA_BEGIN = 6060,     // OnMenuExportDataBegin: start data export

    // Filters.
    ID_FILTER_POPUP = 6062,          // OnMenuFilterPopup (extra long value: list number)
    ID_FILTER_REFRESH = 6063,        // OnMenuFilterRefresh
    ID_FILTER_MANIPULATE = 6064,     // OnMenuFilterManipulate: filter context menu
    ID_FILTER_RESIZE = 6065,         // OnMenuFilterResize: filter pane re-layout

    // POV-Ray.
    ID_POV_EXPORT_SNAP = 6085,       // OnMenuPovExportSnap
    ID_POV_EXPORT_ANIM = 6086,       // OnMenuPovExportAnim
    ID_POV_RENDER_SNAP = 6087,       // OnMenuPovRenderSnap
    ID_POV_RENDER_ANIM = 6088,       // OnMenuPovRenderAnim
    ID_POV_RENDER_FINISHED = 6089,   // handled by the POV-Ray window

    // Colour clipboard and colour-curve buttons (handled by other windows).
    ID_COLOR_COPY = 6090,
    ID_COLOR_PASTE = 6091,
    ID_REFRESH_COLOR_CURVE_BUTTONS = 6092,

    // Extra window.
    ID_FULL_SCREEN = 6093,           // OnMenuFullScreen: toggle
    ID_FULL_SCREEN_OFF = 6094,       // OnMenuEscape
};

// Commands reached through the keyboard-shortcut table (and the main menu).
enum ShortcutCommandId {
    ID_QUIT = 5006,                  // wxID_EXIT: close the program
    ID_ABOUT = 5014,                 // wxID_ABOUT: about box

    ID_OPEN_PROJECT = 6000,          // OnMenuOpenProject
    ID_SAVE_PROJECT = 6001,          // OnMenuSaveProject
    ID_SAVE_PROJECT_AS = 6002,       // OnMenuSaveProjectAs
    ID_LOAD_DATA = 6003,             // OnMenuLoadData: load particle data
    ID_EXPORT_DATA = 6005,           // OnMenuExportData: export particle data
    ID_EXPORT_PATH_CLIPBOARD = 6006, // OnMenuExportPathClipboard: camera path as .pov text
    ID_SAVE_SNAPSHOT = 6007,         // OnMenuSaveSnapshot: one image
    ID_SAVE_IMGSEQ = 6008,           // OnMenuSaveImgSeq: image-sequence settings
    ID_CLOSE_DATA = 6009,            // OnMenuCloseData: close particle data
    ID_UNDO = 6011,                  // OnMenuUndo
    ID_REDO = 6012,                  // OnMenuRedo
    ID_MOVE_FRAME = 6013,            // OnMenuMoveFrame
    ID_TIME_REMAP = 6014,            // OnMenuTimeRemap
    ID_SCENE_CONFIG = 6015,          // OnMenuSceneConfig
    ID_PREFERENCE = 6016,            // OnMenuPreference

    ID_LAYOUT_1 = 6036,              // OnMenuLayout: one view
    ID_LAYOUT_2V = 6037,             // OnMenuLayout: two views side by side
    ID_LAYOUT_2H = 6038,             // OnMenuLayout: two views one above the other
    ID_LAYOUT_4A = 6039,             // OnMenuLayout: four views, first arrangement
    ID_LAYOUT_4B = 6040,             // OnMenuLayout: four views, second arrangement
    ID_EXTRA_VIEW = 6041,            // OnMenuExtraView: the extra view window

    ID_HELP = 6050,                  // OnMenuHelp
    ID_ABOUT_GL = 6053,              // OnMenuAboutGL
    ID_ABOUT_NETWORK = 6054,         // OnMenuAboutNetwork
};

// Main-menu entries that have no shortcut of their own, and the filter menus.
enum MenuCommandId {
    ID_MENU_EXPORT = 6004,           // File > Export submenu
    ID_MENU_REMOVE_CACHE = 6031,     // Edit > Remove Cache submenu
    ID_UNLOCK_DEBUG = 6051,          // OnMenuUnlock: release the loading lock
    ID_SPECIAL_DEBUG = 6052,         // OnMenuSpecial: developer test hook

    // Filter menus: the three filter lists and the filter types they take.
    ID_MENU_FILTER_BOOL = 6066,      // Filter > Bool submenu (filter list 0)
    ID_FILTER_ADD_BOOLEAN = 6067,
    ID_MENU_FILTER_OBJECT = 6068,    // Filter > Object submenu (filter list 1)
    ID_FILTER_ADD_DATABOX = 6069,
    ID_MENU_FILTER_WORLD = 6070,     // Filter > World submenu (filter list 2)
    ID_FILTER_ADD_OBJECT = 6071,
    ID_FILTER_ADD_GRID = 6072,
    ID_FILTER_ADD_TEXT = 6073,
    ID_FILTER_ADD_FOG = 6074,
    ID_FILTER_ADD_FILTERING = 6075,
    ID_FILTER_ADD_COPYBOX = 6076,
    ID_FILTER_ADD_STICK = 6077,
    ID_FILTER_ADD_BG = 6078,
    // Filter edit pop-up.
    ID_FILTER_DELETE = 6079,
    ID_FILTER_UP = 6080,
    ID_FILTER_DOWN = 6081,
};

// Window ids shared by several windows.
enum WindowId {
    ID_FOLD_BUTTON = 6539,           // the fold button of every collapsible panel
};
