// clsDistortion.h -- the output warp mesh of fisheye views.
//
// A mesh of quads read from a Wavefront object file places pieces of a
// texture somewhere on the output: projection systems (dome or mirror
// projection) that need a pre-distorted picture get the fisheye image drawn
// through it. The file ("Resource/distortion.obj"):
//   the first three lines      skipped
//   up to the first "s" line   "v x y z" vertices, "vt u v" texture
//                              coordinates (clamped to 0 .. 1), "vn" and
//                              other words ignored
//   the line after "s"         skipped
//   every further line         one quad: a word and four corners
//                              "vertex/texture/normal" (1-based)
// A number missing from a vertex line keeps the value of the line before.
// Faces that are not four corners, or whose indices lie outside the lists,
// are skipped; a mesh without any x or z extent cannot be scaled and is
// refused. Either is said in GetError(), and drawing never reads past the
// lists.
//
// One instance per process (MainGLCanvas_cls::mspCDistortion). GUI thread
// only; the drawing calls need a current GL context.
#pragma once

#include <string>
#include <vector>

#include <wx/string.h>

class Distortion_cls {
public:
    Distortion_cls() = default;

    // Reads the file (nothing changes when it cannot be opened; the reason
    // is kept in GetError()). False when no usable mesh was read.
    bool ReadWavefrontObject(wxString path);
    // The text form of the same (the file's whole contents); the name is
    // for the messages.
    bool ReadWavefrontText(const wxString& text, const wxString& name);
    // The extents in x and z, each bounded by 0 on both sides.
    void CheckGeometry();
    // Viewport and matrices for drawing into a width x height target:
    // orthographic x from -5 w/h to 5 w/h and y from -5 to 5, world x to
    // the right, z up.
    void SetGLSetting(int width, int height);
    // The mesh with the bound texture, its x extent filling the target's
    // width and its z extent the height (smallest z at the top), the
    // transformed texture coordinates when transformed is set; nothing
    // without a usable mesh. vMode -1 turns v upside down.
    void GLDrawDistortedTexture(double aspect, double scale, bool transformed, int vMode);
    void GLDrawDistortedTextureOrg(double aspect, double scale, int vMode);
    // The texture coordinates for a dome rotated and tilted (degrees) and
    // a fisheye angle.
    void UpdateTransformedTex(double rotation, double tilt, double angle);
    bool IsDefault() const { return mRotation == 0.0 && mTilt == 0.0 && mAngle == 180.0; }
    // A mesh that can be drawn: faces, and an extent in x and in z.
    bool IsUsable() const {
        return mbLoaded && !mVIndexVertex.empty() && mRangeX > 0.0f && mRangeZ > 0.0f;
    }
    // What went wrong with the last read, with a line end ("" when nothing).
    const wxString& GetError() const { return mStrError; }

    bool mbLoaded = false;
    float mRangeX = 0.0f;
    float mRangeZ = 0.0f;
    double mRotation = 0.0;
    double mTilt = 0.0;
    double mAngle = 180.0;
    std::vector<float> mVVertexX, mVVertexY, mVVertexZ;
    std::vector<float> mVTexU, mVTexV;
    std::vector<float> mVTexUTransformed, mVTexVTransformed;
    std::vector<int> mVIndexVertex, mVIndexTex;  // four per quad, 1-based

private:
    bool Parse(const std::string& text, const wxString& name);
    void Draw(double aspect, double scale, int vMode, const std::vector<float>& u,
              const std::vector<float>& v) const;

    wxString mStrError;
};
