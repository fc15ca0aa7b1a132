// clsDistortion.cpp -- reading and drawing the output warp mesh.
#include "view/clsDistortion.h"
#include "app/WholeFile.h"

#include <GL/gl.h>

#include <algorithm>
#include <cmath>
#include <locale>
#include <sstream>
#include <string>

#include <wx/ffile.h>
#include <wx/filefn.h>
#include <wx/intl.h>
#include <wx/log.h>

#include "view/clsGLPerspective.h"
#include "view/clsPositionAndDirection.h"

namespace {

// Lines of the text without their line ends.
std::vector<std::string> SplitLines(const std::string& text) {
    std::vector<std::string> lines;
    size_t start = 0;
    // A final line end adds no empty line, but blank lines inside the text stay as entries: Parse
    // skips lines by position and needs the count to be right.
    while (start < text.size()) {
        size_t end = text.find('\n', start);
        if (end == std::string::npos) end = text.size();
        std::string line = text.substr(start, end - start);
        if (!line.empty() && line.back() == '\r') line.pop_back();
        lines.push_back(std::move(line));
        start = end + 1;
    }
    return lines;
}

// A stream over the line that reads numbers in the C conventions.
std::istringstream CStream(const std::string& line) {
    // A new stream takes the global locale, where a decimal comma would end the reading of "0.5"
    // at the 0.
    std::istringstream in(line);
    in.imbue(std::locale::classic());
    return in;
}

// "v/vt" or "v/vt/vn": the vertex and texture indices.
bool ReadCorner(const std::string& word, int& vertex, int& texture) {
    std::istringstream in = CStream(word);
    char slash = 0;
    // "5/7/2" gives vertex 5 and texture 7. "5//2" fails here, because a texture index is
    // required.
    if (!(in >> vertex >> slash) || slash != '/' || !(in >> texture)) return false;
    if (in.peek() == std::char_traits<char>::eof()) return true;
    int normal = 0;
    // The normal index is read only to check the form and is then dropped; a bare trailing slash
    // as in "5/7/" passes too.
    return in.get() == '/' && (in.peek() == std::char_traits<char>::eof() || in >> normal);
}

float Clamp01(float value) { return std::min(1.0f, std::max(0.0f, value)); }

}  // namespace

bool Distortion_cls::ReadWavefrontObject(wxString path) {
    wxFFile file;
    {
        wxLogNull quiet;  // a missing file is said in the error text, not in a box
        wxString refused;
        if (!CheckRegularFile(path, &refused) || !file.Open(path, "rb")) {
            mStrError = _("Warp mesh could not be opened: ") + path + "\n" +
                        (refused.empty() ? wxString() : refused + "\n");
            return false;
        }
    }
    std::string bytes;
    const wxFileOffset length = file.Length();
    // Length() is negative when it fails, so it must be tested before the cast to size_t. The
    // second resize cuts the buffer to what was really read.
    if (length > 0) {
        bytes.resize(static_cast<size_t>(length));
        bytes.resize(file.Read(&bytes[0], bytes.size()));
    }
    // Parse has not run yet, so a failed read leaves the mesh of an earlier read in place.
    if (file.Error()) {
        mStrError = _("Warp mesh could not be read: ") + path + "\n";
        return false;
    }
    return Parse(bytes, path);
}

bool Distortion_cls::ReadWavefrontText(const wxString& text, const wxString& name) {
    return Parse(text.utf8_string(), name);
}

bool Distortion_cls::Parse(const std::string& text, const wxString& name) {
    mVVertexX.clear(), mVVertexY.clear(), mVVertexZ.clear();
    mVTexU.clear(), mVTexV.clear();
    mVIndexVertex.clear(), mVIndexTex.clear();
    mStrError.clear();

    const std::vector<std::string> lines = SplitLines(text);
    // The first three lines are passed over whatever they hold, even a vertex.
    size_t i = 3;
    // Numbers a line leaves out keep the values of the line before.
    float a[3] = {0.0f, 0.0f, 0.0f};
    for (; i < lines.size(); ++i) {
        std::istringstream in = CStream(lines[i]);
        std::string word;
        in >> word;
        // Every line before "s" updates a, whatever its first word. After "v 1 2 3", a line "vt
        // 0.5" gives u = 0.5 and takes v from the 2, clamped to 1.
        for (float& value : a) {
            float read = 0.0f;  // a failed read would write 0 into value
            if (!(in >> read)) break;
            value = read;
        }
        if (word == "v") {
            mVVertexX.push_back(a[0]);
            mVVertexY.push_back(a[1]);
            mVVertexZ.push_back(a[2]);
        } else if (word == "vt") {
            mVTexU.push_back(Clamp01(a[0]));
            mVTexV.push_back(Clamp01(a[1]));
        } else if (word == "s") {
            break;
        }
    }
    // The line after "s" is no face.
    int skipped = 0;
    const int vertices = static_cast<int>(mVVertexX.size());
    const int textures = static_cast<int>(mVTexU.size());
    // i still stands on the "s" line, so 2 steps over it and the line after. Without an "s" line i
    // is already at the end and no face is read.
    for (i += 2; i < lines.size(); ++i) {
        std::istringstream in = CStream(lines[i]);
        std::string word;
        if (!(in >> word)) continue;  // a blank line
        int vertex[4], texture[4];
        bool ok = true;
        // The index tests run only after ReadCorner has filled both values, and the first bad
        // corner ends the loop. Negative indices fail the test against 1.
        for (int c = 0; c < 4 && ok; ++c) {
            std::string corner;
            ok = (in >> corner) && ReadCorner(corner, vertex[c], texture[c]) && vertex[c] >= 1 &&
                 vertex[c] <= vertices && texture[c] >= 1 && texture[c] <= textures;
        }
        std::string extra;
        // A triangle fails at its missing fourth corner, a pentagon by its extra word. The line's
        // first word is not checked, so any other line here counts as skipped too.
        if (!ok || (in >> extra)) {
            ++skipped;
            continue;
        }
        // Corners go in only as whole quads and into both lists together; Draw walks the two with
        // one index and relies on this.
        mVIndexVertex.insert(mVIndexVertex.end(), vertex, vertex + 4);
        mVIndexTex.insert(mVIndexTex.end(), texture, texture + 4);
    }
    // A new mesh starts with the file's own coordinates. mRotation, mTilt and mAngle keep their
    // values but take effect only when UpdateTransformedTex is called again.
    mVTexUTransformed = mVTexU;
    mVTexVTransformed = mVTexV;
    // Must come before the IsUsable() calls below, which test the ranges set here.
    CheckGeometry();
    mbLoaded = true;

    if (skipped > 0)
        mStrError += wxString::Format(_("Warp mesh %s: %d faces skipped (not four corners, or "
                                        "indices outside the lists)."),
                                      name, skipped) +
                     "\n";
    if (mVIndexVertex.empty())
        mStrError += _("Warp mesh holds no faces: ") + name + "\n";
    else if (!IsUsable())
        mStrError += _("Warp mesh has no width or height and is not used: ") + name + "\n";
    // True can go together with a non-empty error text, when some faces were skipped but the rest
    // can be drawn.
    return IsUsable();
}

void Distortion_cls::CheckGeometry() {
    auto extent = [](const std::vector<float>& values) {
        if (values.empty()) return 0.0f;
        const auto [low, high] = std::minmax_element(values.begin(), values.end());
        // Zero always counts as part of the extent: values from 2 to 5 give 5, not 3, and values
        // from -5 to 5 give 10.
        return std::max(0.0f, *high) - std::min(0.0f, *low);
    };
    mRangeX = extent(mVVertexX);
    mRangeZ = extent(mVVertexZ);
}

void Distortion_cls::SetGLSetting(int width, int height) {
    // The area set up here is the size to which Draw scales the mesh, 10 high and 10 * aspect
    // wide, so the two must change together.
    GLPerspective_cls perspective(width, height, 35, 0.03, 5000);
    perspective.mbPerspective = false;
    perspective.SetViewportOnGL();
    const PositionAndDirection_cls camera(0, -10, 0, 0, 0, 0, 0, 1, 0, 0, 0, 1, 1, 0, 0);
    perspective.SetPerspectiveOnGL(&camera, true);
    GLPerspective_cls::SetModelOrProjectionViewOnGL(&camera, GL_MODELVIEW);
}

void Distortion_cls::GLDrawDistortedTexture(double aspect, double scale, bool transformed,
                                            int vMode) {
    if (!transformed) {
        GLDrawDistortedTextureOrg(aspect, scale, vMode);
        return;
    }
    if (IsUsable()) Draw(aspect, scale, vMode, mVTexUTransformed, mVTexVTransformed);
}

void Distortion_cls::GLDrawDistortedTextureOrg(double aspect, double scale, int vMode) {
    if (IsUsable()) Draw(aspect, scale, vMode, mVTexU, mVTexV);
}

void Distortion_cls::Draw(double aspect, double scale, int vMode, const std::vector<float>& u,
                          const std::vector<float>& v) const {
    glMatrixMode(GL_MODELVIEW);
    glPushMatrix();
    // Both divisions rely on the callers having checked IsUsable(). A mesh with x from -1 to 1 has
    // range 2; at aspect 1.5 the factor is 7.5 and it spans -7.5 to 7.5.
    glScaled(10.0 * aspect / mRangeX, 10.0 * aspect / mRangeX, 10.0 / mRangeZ);
    glBegin(GL_QUADS);
    // The reader keeps only whole quads with indices inside the lists.
    for (size_t c = 0; c < mVIndexVertex.size(); ++c) {
        const size_t t = static_cast<size_t>(mVIndexTex[c] - 1);
        const size_t p = static_cast<size_t>(mVIndexVertex[c] - 1);
        const double tv = vMode == -1 ? 1.0 - v[t] : v[t];
        // Only u is scaled, about the middle of the texture: with scale 2, u = 1 becomes 0.75 and
        // u = 0 becomes 0.25. scale must not be 0.
        glTexCoord2d((u[t] - 0.5) / scale + 0.5, tv);
        glVertex3d(mVVertexX[p], mVVertexY[p], -mVVertexZ[p]);
    }
    glEnd();
    glPopMatrix();
}

void Distortion_cls::UpdateTransformedTex(double rotation, double tilt, double angle) {
    // The dome steps multiply by kPi for theta and divide by it for rho, so its rounding cancels
    // out there.
    constexpr double kPi = 3.14159;
    mRotation = rotation;
    mTilt = tilt;
    mAngle = angle;
    const double tiltRad = tilt * kPi / 180.0;
    const double rotRad = rotation * kPi / 180.0;
    // At tilt 0 and angle 180 the dome steps would give back the same u and v, so they are left
    // out.
    const bool dome = tilt != 0.0 || angle != 180.0;
    mVTexUTransformed.resize(mVTexU.size());
    mVTexVTransformed.resize(mVTexV.size());
    // Each call starts from the file's coordinates, so repeated calls do not add up.
    for (size_t i = 0; i < mVTexU.size(); ++i) {
        double u = mVTexU[i];
        double v = mVTexV[i];
        if (dome) {
            const double x = (u - 0.5) * angle / 180.0;
            const double y = (v - 0.5) * angle / 180.0;
            const double phi = std::atan2(y, x);
            // The distance from the centre is proportional to the angle off the axis: at angle
            // 180, u = 1 and v = 0.5 give 90 degrees; at angle 90 they give 45.
            const double theta = kPi * std::sqrt(x * x + y * y);
            const double X = std::sin(theta) * std::cos(phi);
            const double Y = std::sin(theta) * std::sin(phi);
            const double Z = std::cos(theta);
            // The tilt turns the direction in the Y-Z plane. At tilt 30 the centre (0, 0, 1)
            // becomes (0, 0.5, 0.866), which is 30 degrees off the axis: rho is 1/6 and v about
            // 0.667.
            const double Y2 = std::cos(tiltRad) * Y + std::sin(tiltRad) * Z;
            const double Z2 = -std::sin(tiltRad) * Y + std::cos(tiltRad) * Z;
            const double phi2 = std::atan2(Y2, X);
            // Rounding can push Z2 just past 1, where acos would give NaN.
            const double rho = std::acos(std::max(-1.0, std::min(1.0, Z2))) / kPi;
            u = 0.5 + rho * std::cos(phi2);
            v = 0.5 + rho * std::sin(phi2);
        }
        // The rotation comes last and turns about (0.5, 0.5). At 45 degrees the corner (1, 1)
        // lands at v = 1.207, which the clamp brings back to 1.
        const double du = u - 0.5;
        const double dv = v - 0.5;
        mVTexUTransformed[i] =
            Clamp01(static_cast<float>(std::cos(rotRad) * du - std::sin(rotRad) * dv + 0.5));
        mVTexVTransformed[i] =
            Clamp01(static_cast<float>(std::sin(rotRad) * du + std::cos(rotRad) * dv + 0.5));
    }
}
