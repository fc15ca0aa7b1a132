// clsScene.cpp -- the modal "Scene Config" dialog.
#include "anim/clsScene.h"

Scene_cls::Scene_cls(wxWindow* parent, TimeCtrl_cls* timeCtrl, wxString artId)
    : mpCParent(parent), mpCTimeCtrl(timeCtrl), mStrArtId(artId) {}

void Scene_cls::Open() { ++mNumOpen; }
