// The drawing attributes of a particle type: keys and prefixes across the
// sixteen attributes, the radius factor, the attribute block, the sprite's
// staging buffer and the shared lighting programs.
#include <gtest/gtest.h>

#include <sstream>
#include <vector>

#include <wx/image.h>

#include "CONFITEM/clsConfItemList.h"
#include "anim/clsParamGroup.h"
#include "anim/clsParameters.h"
#include "data/clsParticleDataSeqCtrl.h"
#include "data/clsParticleDataSequence.h"
#include "render/clsColorCurve.h"
#include "render/clsGLAttribute.h"

namespace {

// Offers every line of the text, with its stream, to the attribute; the
// number of lines it took.
int Offer(GLAttribute_cls& attribute, const wxString& text) {
    // The attribute gets the very stream this loop reads, so lines it read on from there itself
    // would be neither offered nor counted. The tests therefore only compare the result with 0.
    std::wistringstream stream(text.ToStdWstring());
    wxString line;
    int taken = 0;
    while (ConfReadLine(stream, line))
        if (attribute.ReadStrLine(stream, line)) ++taken;
    return taken;
}

class AttributeTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The flag is static and outlives the test: it is saved here and put back in TearDown, so
        // that tests running later find it as it was.
        mUndo = Parameters_cls::msbUndoCommandMake;
        Parameters_cls::msbUndoCommandMake = false;
    }
    void TearDown() override { Parameters_cls::msbUndoCommandMake = mUndo; }
    bool mUndo = false;
};

TEST_F(AttributeTest, DefaultsInTheirOrderAfterTheFourCurves) {
    GLAttribute_cls a(nullptr, 2, nullptr);
    EXPECT_EQ(a.mStrLabel, "Attrib 2");
    EXPECT_EQ(a.mpCClrCurve->mstrName, "Attrib 2 : Color");
    const wxString text = a.Serialize();
    const wxString settings =
        "SEQ0TYPE2DrawType=0\nSEQ0TYPE2DrawQuality=0\nSEQ0TYPE2BlendType=0\n"
        "SEQ0TYPE2RadiusType=0\nSEQ0TYPE2RadiusFactor=1.000000\n"
        "SEQ0TYPE2RadiusFactorForConst=0.001000\nSEQ0TYPE2PointSize=10\nSEQ0TYPE2AlphaType=0\n"
        "SEQ0TYPE2ShaderType=0\nSEQ0TYPE2AlphaFactro=1.000000\nSEQ0TYPE2AlphaDependBase=1.000000\n"
        "SEQ0TYPE2AlphaMax=1.000000\nSEQ0TYPE2TexFileBillboard=Texture/ParticleA.png\n";
    // Comparing the end of the text also proves that nothing follows the sprite's file name.
    EXPECT_TRUE(text.EndsWith(settings)) << text;
    const size_t ambient = text.find("SEQ0TYPE2AmbientUseColorCurve=");
    const size_t diffuse = text.find("SEQ0TYPE2DiffuseUseColorCurve=");
    const size_t specular = text.find("SEQ0TYPE2SpecularUseColorCurve=");
    const size_t colour = text.find("SEQ0TYPE2ColUseColorCurve=");
    // Position 0: no other setting comes before the first curve.
    EXPECT_EQ(ambient, 0u);
    EXPECT_LT(ambient, diffuse);
    EXPECT_LT(diffuse, specular);
    EXPECT_LT(specular, colour);
    EXPECT_NE(text.find("SEQ0TYPE2AmbientConstantColor=0.200000 0.160000 0.040000 1.000000\n"),
              wxString::npos);
    EXPECT_NE(text.find("SEQ0TYPE2SpecularConstantColor=1.000000 0.800000 0.200000 1.000000\n"),
              wxString::npos);
}

TEST_F(AttributeTest, BlockReadsBackAndNoOtherAttributeTakesItsLines) {
    PDataSeqCtrl_cls data(nullptr, false);
    GLAttribute_cls& a = *data.mApCSequence[3]->mApCGLAttribute[1];
    EXPECT_EQ(a.mStrPrefix, "SEQ3TYPE1");
    // Taken before any change: it is later compared with a fresh attribute, and read back over the
    // changed one.
    const wxString defaults = a.Serialize();
    a.mCDrawType.mValue = 2;
    a.mCRadiusFactor.mValue = 3.5f;
    a.mCTexFileBillboard.mStrItem = "Texture/Other.png";
    a.mpCMaterial[1]->mCUseColorCurve.mValue = true;
    const double blue[4] = {0.0, 0.0, 1.0, 1.0};
    // A key frame besides the plain settings, so that the block also carries curve data through
    // the round trip.
    a.mpCMaterial[1]->mpCParamGroup->SetKeyFrame(blue, true, 0.5);
    const wxString changed = a.Serialize();

    for (int s = 0; s < 4; ++s)
        for (GLAttribute_cls* other : data.mApCSequence[s]->mApCGLAttribute) {
            if (other == &a) continue;
            const wxString before = other->Serialize();
            // Both checks are needed: an attribute could refuse a line and still have changed, or
            // take one whose value it already has.
            EXPECT_EQ(Offer(*other, changed), 0) << other->mStrPrefix;
            EXPECT_EQ(other->Serialize(), before) << other->mStrPrefix;
        }

    PDataSeqCtrl_cls fresh(nullptr, false);
    GLAttribute_cls& b = *fresh.mApCSequence[3]->mApCGLAttribute[1];
    EXPECT_EQ(b.Serialize(), defaults);
    EXPECT_GT(Offer(b, changed), 0);
    EXPECT_EQ(b.Serialize(), changed);
    // The changed block holds RadiusFactor=3.500000, and that key begins like
    // RadiusFactorForConst. A match on the shared beginning alone would put 3.5 here instead of
    // the default.
    EXPECT_EQ(b.mCRadiusFactorForConst.mValue, 0.001f) << "RadiusFactor= is not its key";
    // Reading the defaults over changed values must undo all of them, the added key frame
    // included, so reading replaces a curve's content rather than adding to it.
    Offer(b, defaults);
    EXPECT_EQ(b.Serialize(), defaults);
}

TEST_F(AttributeTest, RadiusFactorFollowsTheRadiusType) {
    GLAttribute_cls a(nullptr, 0, nullptr);
    a.mCRadiusFactor.mValue = 2.0f;
    // Only type 1 takes the factor for constant radii, here still its default of 0.001. The others
    // give mCRadiusFactor, even 7, which is not among the types the page offers.
    const struct {
        unsigned type;
        float factor;
    } cases[] = {{0, 2.0f}, {1, 0.001f}, {2, 2.0f}, {7, 2.0f}};
    for (const auto& c : cases) {
        a.mCRadiusType.mValue = c.type;
        EXPECT_EQ(a.GetRadiusFactor(), c.factor) << c.type;
    }
}

TEST_F(AttributeTest, StagingBufferTakesTheAlphaPlaneOrOpaque) {
    GLAttribute_cls a(nullptr, 0, nullptr);
    wxImage image(2, 1);
    image.SetRGB(0, 0, 10, 20, 30);
    image.SetRGB(1, 0, 40, 50, 60);
    a.GenerateBufferRGBA(image);
    ASSERT_EQ(a.mBufferWidth, 2);
    ASSERT_EQ(a.mBufferHeight, 1);
    // 2 x 1 pixels at four bytes make 8; with no alpha plane in the image, each pixel's fourth
    // byte is 255.
    EXPECT_EQ(std::vector<int>(a.mpBufferRGBA, a.mpBufferRGBA + 8),
              (std::vector<int>{10, 20, 30, 255, 40, 50, 60, 255}));

    // InitAlpha makes the whole plane opaque, so only the second pixel changes: its alpha is byte
    // 4 x 1 + 3 = 7 of the buffer, while byte 3 stays 255.
    image.InitAlpha();
    image.SetAlpha(1, 0, 7);
    a.GenerateBufferRGBA(image);
    EXPECT_EQ(a.mpBufferRGBA[3], 255);
    EXPECT_EQ(a.mpBufferRGBA[7], 7);

    // An image without data must drop the previous picture's buffer and width, not leave them
    // standing.
    a.GenerateBufferRGBA(wxImage());
    EXPECT_EQ(a.mpBufferRGBA, nullptr);
    EXPECT_EQ(a.mBufferWidth, 0);
}

TEST_F(AttributeTest, TheFirstAttributeDestroyedTakesTheSharedPrograms) {
    auto* first = new GLAttribute_cls(nullptr, 0, nullptr);
    // Two attributes live at once, so that one of them outlasts the shared programs.
    auto* second = new GLAttribute_cls(nullptr, 1, nullptr);
    GLAttribute_cls::InitializeShader(nullptr, false);
    ShaderCtrl_cls* shared = GLAttribute_cls::mspCShaderCtrl;
    ASSERT_NE(shared, nullptr);
    // A repeated call keeps the existing object: a new one would leave the pointer held here out
    // of date.
    GLAttribute_cls::InitializeShader(nullptr, true);
    EXPECT_EQ(GLAttribute_cls::mspCShaderCtrl, shared);
    first->BeginShader(2);
    first->EndShader();
    // The programs hang on a static pointer without a count of users, so this delete takes them
    // although the second attribute still lives. The pointer has to become null, as the calls
    // below rely on it.
    delete first;
    EXPECT_EQ(GLAttribute_cls::mspCShaderCtrl, nullptr);
    second->BeginShader(1);  // without programs: nothing
    // This destructor meets the null pointer and must not free the programs a second time.
    delete second;
    EXPECT_EQ(GLAttribute_cls::mspCShaderCtrl, nullptr);
}

}  // namespace
