// Fuzz target of the warp mesh reader of fisheye views: the input is the
// mesh file, read from disk as the program reads "Resource/distortion.obj".
// Every face must name four vertices and texture coordinates the lists
// hold, the texture coordinates lie within 0 .. 1, a usable mesh has an
// extent, and the dome transform keeps one coordinate pair per entry.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include <wx/string.h>

#include "FuzzSupport.h"
#include "app/TextCodec.h"
#include "view/clsDistortion.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    Fuzz::Start();
    const std::string path = Fuzz::WriteInput(data, size, ".obj");
    Distortion_cls mesh;
    const bool usable = mesh.ReadWavefrontObject(wxString::FromUTF8(path.c_str()));
    if (usable != mesh.IsUsable()) std::abort();
    const size_t vertices = mesh.mVVertexX.size();
    const size_t textures = mesh.mVTexU.size();
    if (mesh.mVVertexY.size() != vertices || mesh.mVVertexZ.size() != vertices) std::abort();
    if (mesh.mVTexV.size() != textures) std::abort();
    if (mesh.mVIndexVertex.size() % 4 != 0 || mesh.mVIndexTex.size() != mesh.mVIndexVertex.size())
        std::abort();
    for (size_t k = 0; k < mesh.mVIndexVertex.size(); ++k) {
        const int v = mesh.mVIndexVertex[k], t = mesh.mVIndexTex[k];
        if (v < 1 || static_cast<size_t>(v) > vertices || t < 1 || static_cast<size_t>(t) > textures)
            std::abort();
    }
    for (size_t k = 0; k < textures; ++k)
        if (!(mesh.mVTexU[k] >= 0.0f && mesh.mVTexU[k] <= 1.0f && mesh.mVTexV[k] >= 0.0f &&
              mesh.mVTexV[k] <= 1.0f))
            std::abort();
    if (usable && !(mesh.mRangeX > 0.0f && mesh.mRangeZ > 0.0f)) std::abort();
    // The messages name the file and can be shown and written.
    std::string utf8;
    if (!TextCodec::EncodeUtf8(mesh.GetError(), utf8)) std::abort();
    if (!usable && mesh.GetError().empty()) std::abort();
    for (const double tilt : {0.0, 35.0}) {
        mesh.UpdateTransformedTex(20.0, tilt, 200.0);
        if (mesh.mVTexUTransformed.size() != textures || mesh.mVTexVTransformed.size() != textures)
            std::abort();
    }
    return 0;
}
