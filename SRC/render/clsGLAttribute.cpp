#include "render/clsGLAttribute.h"

#include "CONFITEM/clsCNumber.h"
#include "data/clsParticleDataSequence.h"
#include "render/clsGLAttributeGUI.h"

GLAttribute_cls::GLAttribute_cls(PDataSequence_cls* sequence, int type, DrawOption_cls* drawOption)
    : mpCSequence(sequence), mType(type), mpCDrawOption(drawOption) {
    const int seq = sequence != nullptr ? sequence->mSeqIndex : 0;
    mCConfList.Add(&mCDrawType,
                   "StandInAttrib" + CNumber_cls::Printf("%d", seq) + "_" +
                       CNumber_cls::Printf("%d", type) + "=",
                   "0");
}

GLAttribute_cls::~GLAttribute_cls() { delete mpCGUI; }

void GLAttribute_cls::InstantiateGUI(wxWindow* parent) {
    delete mpCGUI;
    mpCGUI = new GLAttributeGUI_cls(this, parent);
}
