#include "render/clsGLAttribute.h"

#include "CONFITEM/clsCNumber.h"
#include "data/clsParticleDataSequence.h"
#include "render/clsGLAttributeGUI.h"

GLAttribute_cls::GLAttribute_cls(PDataSequence_cls* sequence, int type, DrawOption_cls* drawOption)
    : mpCSequence(sequence), mpCDrawOption(drawOption), mType(type) {
    const int seq = sequence != nullptr ? sequence->mSeqIndex : 0;
    mStrPrefix = "SEQ" + CNumber_cls::Printf("%d", seq) + "TYPE" + CNumber_cls::Printf("%d", type);
    mStrLabel = "Attrib " + CNumber_cls::Printf("%d", type);
    mCDrawType.SetItem(mStrPrefix + "DrawType=", "0");
}

GLAttribute_cls::~GLAttribute_cls() { delete mpCGUI; }

bool GLAttribute_cls::ReadStrLine(std::wistream& stream, const wxString& line) {
    (void)stream;
    (void)line;
    return false;
}

void GLAttribute_cls::InstantiateGUI(wxWindow* parent) {
    delete mpCGUI;
    mpCGUI = new GLAttributeGUI_cls(this, parent);
}
