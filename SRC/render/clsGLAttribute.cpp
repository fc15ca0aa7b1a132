// clsGLAttribute.cpp -- the drawing attributes of one particle type.
#include "render/clsGLAttribute.h"

#include <cstdio>

#include <GL/gl.h>
#include <wx/app.h>
#include <wx/filefn.h>
#include <wx/intl.h>
#include <wx/log.h>

#include "CONFITEM/clsCNumber.h"
#include "app/MsgBox.h"
#include "app/clsResourcePath.h"
#include "data/clsParticleDataSequence.h"
#include "render/clsColorCurve.h"
#include "render/clsGLAttributeGUI.h"
#include "render/clsShaderCtrl.h"

// Ties one particle type of one sequence to its settings, four colour curves and sprite texture.
// The constructor derives a key prefix from sequence and type, so the blocks of several attributes
// can stand in one project file; Serialize and ReadStrLine go through the curves first and then
// the settings list. The lighting programs are one static object that InitializeShader creates;
// before that, BeginShader and EndShader do nothing. RefreshTex fills the sprite texture through a
// temporary RGBA buffer.
ShaderCtrl_cls* GLAttribute_cls::mspCShaderCtrl = nullptr;

GLAttribute_cls::GLAttribute_cls(PDataSequence_cls* sequence, int type, DrawOption_cls* drawOption)
    : mpCSequence(sequence), mpCDrawOption(drawOption), mType(type) {
    // Sequence 1 and type 3 give the prefix "SEQ1TYPE3" and keys such as "SEQ1TYPE3DrawType=".
    // Without a sequence the prefix equals that of sequence 0.
    const int seq = sequence != nullptr ? sequence->mSeqIndex : 0;
    mStrPrefix = "SEQ" + CNumber_cls::Printf("%d", seq) + "TYPE" + CNumber_cls::Printf("%d", type);
    mStrLabel = "Attrib " + CNumber_cls::Printf("%d", type);
    mpCClrCurve = new ColorCurve_cls(mStrPrefix + "Col", mStrLabel + " : Color", "1 0.8 0.2 1");
    // The default ambient colour is the diffuse one times 0.2: 1, 0.8, 0.2 become 0.2, 0.16, 0.04,
    // with alpha left at 1.
    mpCMaterial[0] =
        new ColorCurve_cls(mStrPrefix + "Ambient", mStrLabel + " : Ambient", "0.2 0.16 0.04 1");
    mpCMaterial[1] =
        new ColorCurve_cls(mStrPrefix + "Diffuse", mStrLabel + " : Diffuse", "1 0.8 0.2 1");
    mpCMaterial[2] =
        new ColorCurve_cls(mStrPrefix + "Specular", mStrLabel + " : Specular", "1 0.8 0.2 1");
    const wxString& p = mStrPrefix;
    // These texts are the keys in saved project files; with a changed spelling, the lines of
    // existing files would no longer be recognised.
    mCConfList.Add(&mCDrawType, p + "DrawType=", "0");
    mCConfList.Add(&mCDrawQuality, p + "DrawQuality=", "0");
    mCConfList.Add(&mCBlendType, p + "BlendType=", "0");
    mCConfList.Add(&mCRadiusType, p + "RadiusType=", "0");
    mCConfList.Add(&mCRadiusFactor, p + "RadiusFactor=", "1");
    mCConfList.Add(&mCRadiusFactorForConst, p + "RadiusFactorForConst=", "0.001");
    mCConfList.Add(&mCPointSize, p + "PointSize=", "10");
    mCConfList.Add(&mCAlphaType, p + "AlphaType=", "0");
    mCConfList.Add(&mCShaderType, p + "ShaderType=", "0");
    mCConfList.Add(&mCAlphaFactro, p + "AlphaFactro=", "1");
    mCConfList.Add(&mCAlphaDependBase, p + "AlphaDependBase=", "1");
    mCConfList.Add(&mCAlphaMax, p + "AlphaMax=", "1");
    mCConfList.Add(&mCTexFileBillboard, p + "TexFileBillboard=", "Texture/ParticleA.png");
}

GLAttribute_cls::~GLAttribute_cls() {
    delete mpCGUI;
    // The first attribute destroyed takes the shared programs with it.
    delete mspCShaderCtrl;
    // The null makes the delete in later destructors do nothing, stops remaining attributes from
    // using the programs, and lets InitializeShader create them again.
    mspCShaderCtrl = nullptr;
    delete mpCClrCurve;
    for (ColorCurve_cls* curve : mpCMaterial) delete curve;
    DeleteBufferRGBA();
}

void GLAttribute_cls::InitializeShader(wxWindow* window, bool shadersAvailable) {
    // Only the first call counts while the object exists; the arguments of later calls are ignored
    // even if they differ.
    if (mspCShaderCtrl != nullptr) return;
    mspCShaderCtrl = new ShaderCtrl_cls();
    mspCShaderCtrl->InitializeShader(window, shadersAvailable);
}

void GLAttribute_cls::BeginShader(int lightCount) {
    if (mspCShaderCtrl != nullptr) mspCShaderCtrl->BeginShader(mCShaderType.mValue, lightCount);
}

void GLAttribute_cls::EndShader() {
    // The type is read again here, so it must not change between BeginShader and EndShader, or a
    // different type would be ended than was begun.
    if (mspCShaderCtrl != nullptr) mspCShaderCtrl->EndShader(mCShaderType.mValue);
}

void GLAttribute_cls::InstantiateGUI(wxWindow* parent) {
    delete mpCGUI;
    mpCGUI = new GLAttributeGUI_cls(this, parent);
}

float GLAttribute_cls::GetRadiusFactor() const {
    // Any type other than 1 uses the ordinary factor. With the defaults, type 0 returns 1 and type
    // 1 returns 0.001.
    return mCRadiusType.mValue == 1 ? mCRadiusFactorForConst.mValue : mCRadiusFactor.mValue;
}

// ---------------------------------------------------------------- sprite

namespace {

// Tells once per file name that the sprite could not be read; the box
// waits for the paint that asked for the texture to finish.
void ReportUnreadableSprite(const wxString& path) {
    // The static is shared by all attributes, so two types asking in a row for the same unreadable
    // picture give one message.
    static wxString reported;
    if (path == reported) return;
    reported = path;
    const wxString text = _("Can't read the billboard texture:") + "\n" + path;
    std::fprintf(stderr, "%s\n", static_cast<const char*>(text.utf8_str()));
    // The text is captured by value because the box opens after this function has returned.
    if (wxTheApp != nullptr) wxTheApp->CallAfter([text] { MsgBox(nullptr, text, _("Warning")); });
}

}  // namespace

void GLAttribute_cls::RefreshTex() {
    GLuint name = mTexBillboard;
    if (name != 0) glDeleteTextures(1, &name);
    glGenTextures(1, &name);
    mTexBillboard = name;

    const wxString path = mCTexFileBillboard.mStrItem;
    bool loaded;
    {
        wxLogNull quiet;  // answered below; the toolkit's box would block the paint
        const wxString file = ResourcePath_cls::Find(path);
        // The tests stop at the first failure, so a missing file is not handed to the PNG loader.
        loaded = wxFileExists(file) && mCImageBillboard.LoadFile(file, wxBITMAP_TYPE_PNG) &&
                 mCImageBillboard.IsOk();
    }
    if (!loaded) {
        // The substitute takes the same way through the buffer as a loaded picture, so the texture
        // gets an image in either case. A new wxImage has no alpha plane, which makes the texel
        // opaque.
        mCImageBillboard = wxImage(1, 1);
        mCImageBillboard.SetRGB(0, 0, 255, 255, 255);
        ReportUnreadableSprite(path);
    }

    glBindTexture(GL_TEXTURE_2D, name);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_REPEAT);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_REPEAT);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    // GL's default minification filter expects mipmaps. Only level 0 is uploaded below, so without
    // this line the texture would be incomplete and could not be sampled.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    GenerateBufferRGBA(mCImageBillboard);
    // An RGBA row is a multiple of 4 bytes, such as 12 for a width of 3, so this alignment matches
    // the tightly packed buffer. It is set here because the value is context state that other code
    // may have changed.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, mBufferWidth, mBufferHeight, 0, GL_RGBA,
                 GL_UNSIGNED_BYTE, mpBufferRGBA);
    // glTexImage2D has copied the pixels by the time it returns, so the buffer can go.
    DeleteBufferRGBA();
}

void GLAttribute_cls::GenerateBufferRGBA(const wxImage& image) {
    // Releases an earlier buffer first. If the image is not valid, the buffer therefore stays null
    // and the size 0 x 0.
    DeleteBufferRGBA();
    if (!image.IsOk()) return;
    mBufferWidth = image.GetWidth();
    mBufferHeight = image.GetHeight();
    // Both factors are widened before multiplying; 50000 x 50000 pixels would overflow a 32-bit
    // int.
    const size_t pixels = static_cast<size_t>(mBufferWidth) * static_cast<size_t>(mBufferHeight);
    mpBufferRGBA = new unsigned char[4 * pixels];
    const unsigned char* rgb = image.GetData();
    // wxImage keeps colour and alpha in separate planes, which the loop interleaves. Pixel 2 takes
    // colour bytes 6 to 8 and alpha byte 2, and fills output bytes 8 to 11.
    const unsigned char* alpha = image.HasAlpha() ? image.GetAlpha() : nullptr;
    for (size_t i = 0; i < pixels; ++i) {
        unsigned char* out = mpBufferRGBA + 4 * i;
        out[0] = rgb[3 * i];
        out[1] = rgb[3 * i + 1];
        out[2] = rgb[3 * i + 2];
        out[3] = alpha != nullptr ? alpha[i] : 255;
    }
}

void GLAttribute_cls::DeleteBufferRGBA() {
    delete[] mpBufferRGBA;
    mpBufferRGBA = nullptr;
    mBufferWidth = mBufferHeight = 0;
}

// ---------------------------------------------------------------- project block

wxString GLAttribute_cls::Serialize() const {
    wxString text;
    for (const ColorCurve_cls* curve : mpCMaterial) text += curve->Serialize();
    text += mpCClrCurve->Serialize();
    return text + mCConfList.SerializeAll();
}

bool GLAttribute_cls::ReadStrLine(std::wistream& stream, const wxString& line) {
    // The search ends at the first curve that takes the line, because that curve may already have
    // read further lines from the stream.
    for (ColorCurve_cls* curve : mpCMaterial)
        if (curve->ReadStrLine(stream, line)) return true;
    if (mpCClrCurve->ReadStrLine(stream, line)) return true;
    return mCConfList.ReadStrLineAll(line);
}
