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
