// The application object: the locale and the program's catalog, the image
// handlers, the central controller and the first windows.
#pragma once

#include <wx/app.h>
#include <wx/intl.h>

class Main_cls;

class MyApp : public wxApp {
public:
    bool OnInit() override;
    int OnExit() override;

    Main_cls* mpCMain = nullptr;  // owned
    wxLocale mCLocale;
};
