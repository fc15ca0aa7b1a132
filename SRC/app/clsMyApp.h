// The application object.
#pragma once

#include <wx/app.h>

class Main_cls;

class MyApp : public wxApp {
public:
    bool OnInit() override;
    int OnExit() override;

    Main_cls* mpCMain = nullptr;  // owned
};
