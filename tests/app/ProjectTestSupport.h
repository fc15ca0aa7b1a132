// A scene that holds a bit of everything a project writes: data and a
// filter of every type.
#pragma once

#include <wx/app.h>
#include <wx/event.h>

#include "app/clsCommandIds.h"
#include "app/clsFrameMain.h"
#include "app/clsMain.h"
#include "data/DataTestSupport.h"

namespace ProjectTest {

// Opens the two-file run sequence (written into the folder) and adds one
// filter of every type through the main window's menu commands.
inline void OpenRunDataAndAddEveryFilter(Main_cls* main, const DataTest::TempDir& data) {
    DataTest::WriteRunSequence(data, 2, 20);
    DataTest::SetRunLayout(main->mpCDataLoader);
    main->OpenDataFile(data.WxFile("run_1000.dat"));
    for (int id : {ID_FILTER_ADD_BOOLEAN, ID_FILTER_ADD_DATABOX, ID_FILTER_ADD_OBJECT, ID_FILTER_ADD_GRID,
                   ID_FILTER_ADD_TEXT, ID_FILTER_ADD_FOG, ID_FILTER_ADD_FILTERING, ID_FILTER_ADD_COPYBOX,
                   ID_FILTER_ADD_STICK, ID_FILTER_ADD_BG}) {
        wxQueueEvent(main->mpCFrameMain, new wxCommandEvent(wxEVT_MENU, id));
        wxTheApp->ProcessPendingEvents();
    }
}

}  // namespace ProjectTest
