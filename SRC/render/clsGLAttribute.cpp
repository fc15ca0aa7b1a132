#include "render/clsGLAttribute.h"

#include "CONFITEM/clsCNumber.h"
#include "data/clsParticleDataSequence.h"
#include "render/clsColorCurve.h"
#include "render/clsGLAttributeGUI.h"

GLAttribute_cls::GLAttribute_cls(PDataSequence_cls* sequence, int type, DrawOption_cls* drawOption)
    : mpCSequence(sequence), mpCDrawOption(drawOption), mType(type) {
    const int seq = sequence != nullptr ? sequence->mSeqIndex : 0;
    mStrPrefix = "SEQ" + CNumber_cls::Printf("%d", seq) + "TYPE" + CNumber_cls::Printf("%d", type);
    mStrLabel = "Attrib " + CNumber_cls::Printf("%d", type);
    mpCClrCurve = new ColorCurve_cls(mStrPrefix + "Col", mStrLabel + " : Color", "1 0.8 0.2 1");
    mpCMaterial[0] =
        new ColorCurve_cls(mStrPrefix + "Ambient", mStrLabel + " : Ambient", "0.2 0.16 0.04 1");
    mpCMaterial[1] =
        new ColorCurve_cls(mStrPrefix + "Diffuse", mStrLabel + " : Diffuse", "1 0.8 0.2 1");
    mpCMaterial[2] =
        new ColorCurve_cls(mStrPrefix + "Specular", mStrLabel + " : Specular", "1 0.8 0.2 1");
    mCDrawType.SetItem(mStrPrefix + "DrawType=", "0");
    mCAlphaType.SetItem(mStrPrefix + "AlphaType=", "0");
    mCAlphaFactro.SetItem(mStrPrefix + "AlphaFactro=", "1");
    mCAlphaDependBase.SetItem(mStrPrefix + "AlphaDependBase=", "1");
    mCAlphaMax.SetItem(mStrPrefix + "AlphaMax=", "1");
}

GLAttribute_cls::~GLAttribute_cls() {
    delete mpCGUI;
    delete mpCClrCurve;
    for (ColorCurve_cls* curve : mpCMaterial) delete curve;
}

bool GLAttribute_cls::ReadStrLine(std::wistream& stream, const wxString& line) {
    (void)stream;
    (void)line;
    return false;
}

void GLAttribute_cls::InstantiateGUI(wxWindow* parent) {
    delete mpCGUI;
    mpCGUI = new GLAttributeGUI_cls(this, parent);
}
