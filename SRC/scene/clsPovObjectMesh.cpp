// clsPovObjectMesh.cpp -- the triangle mesh of object filters.
#include "scene/clsPovObjectMesh.h"

#include <GL/gl.h>

#include <algorithm>
#include <atomic>
#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <limits>
#include <type_traits>

#include <wx/file.h>
#include <wx/intl.h>
#include <wx/log.h>
#include <wx/thread.h>
#include <wx/utils.h>

#include "CONFITEM/clsCNumber.h"
#include "app/MsgBox.h"
#include "app/clsSplitPath.h"
#include "scene/clsPovObjectSticks.h"
#include "scene/clsPovRayCtrl.h"
#include "scene/clsPovSerialize.h"

PovRayCtrl_cls* PovObjectMesh_cls::mspCPovRayLink = nullptr;

namespace {

constexpr int kWaitMs = 3;
constexpr int kBatch = 50;
// The shortest text of one "<a,b,c>" group.
constexpr uint64_t kMinGroupBytes = 7;

bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\r'; }
bool IsSpace(char c) { return IsBlank(c) || c == '\n'; }

const char* SkipBlanks(const char* p, const char* end) {
    while (p < end && IsBlank(*p)) ++p;
    return p;
}

const char* SkipSpaces(const char* p, const char* end) {
    while (p < end && IsSpace(*p)) ++p;
    return p;
}

// A finite number at p (after blanks and line ends when spaces is set, and
// one "+"): the position after it, or null when none is there.
const char* ParseFloat(const char* p, const char* end, float* out, bool spaces) {
    p = spaces ? SkipSpaces(p, end) : SkipBlanks(p, end);
    if (p < end && *p == '+' && (p + 1 >= end || p[1] != '-')) ++p;
    float v = 0.0f;
    const std::from_chars_result r = std::from_chars(p, end, v, std::chars_format::general);
    if (r.ec != std::errc() || !std::isfinite(v)) return nullptr;
    *out = v;
    return r.ptr;
}

const char* ParseInt(const char* p, const char* end, long long* out, bool spaces) {
    p = spaces ? SkipSpaces(p, end) : SkipBlanks(p, end);
    if (p < end && *p == '+' && (p + 1 >= end || p[1] != '-')) ++p;
    const std::from_chars_result r = std::from_chars(p, end, *out);
    return r.ec == std::errc() ? r.ptr : nullptr;
}

// Up to count groups "<a,b,c>" from p, appended to out (three values each),
// until count is reached, a "}" (not consumed) or the end. A group that is
// not three numbers sets bad; vectors then hold zeros in its place (so that
// later indices keep their vertices), index groups are left out. "//"
// comments between groups are passed over. Returns the groups seen.
template <typename T>
uint64_t ParseGroups(const char*& p, const char* end, uint64_t count, std::vector<T>& out, bool& bad) {
    uint64_t n = 0;
    while (n < count) {
        while (p < end && *p != '<' && *p != '}') {
            if (*p == '/' && p + 1 < end && p[1] == '/') {
                const void* eol = std::memchr(p, '\n', static_cast<size_t>(end - p));
                p = eol != nullptr ? static_cast<const char*>(eol) : end;
            } else {
                ++p;
            }
        }
        if (p >= end || *p == '}') break;
        ++p;
        T v[3] = {};
        bool ok = true;
        const char* q = p;
        for (int k = 0; k < 3 && ok; ++k) {
            if (k > 0) {
                q = SkipSpaces(q, end);
                ok = q < end && *q == ',';
                if (!ok) break;
                ++q;
            }
            const char* next = nullptr;
            if constexpr (std::is_same_v<T, float>) {
                next = ParseFloat(q, end, &v[k], true);
            } else {
                long long i = 0;
                next = ParseInt(q, end, &i, true);
                if (next != nullptr && (i < 0 || i > std::numeric_limits<uint32_t>::max())) next = nullptr;
                v[k] = static_cast<T>(next != nullptr ? i : 0);
            }
            ok = next != nullptr;
            if (ok) q = next;
        }
        if (ok) {
            q = SkipSpaces(q, end);
            ok = q < end && *q == '>';
            if (ok) ++q;
        }
        ++n;
        if (ok) {
            p = q;
            out.insert(out.end(), v, v + 3);
            continue;
        }
        bad = true;
        if constexpr (std::is_same_v<T, float>) out.insert(out.end(), 3, 0.0f);
        // Go on after the part that was read.
        p = q > p ? q : p;
    }
    return n;
}

// One vector list of a mesh2 file between two known byte offsets, parsed on
// a worker thread of its own.
class ThreadReadMesh2Sub : public wxThread {
public:
    ThreadReadMesh2Sub(const char* begin, const char* end, uint64_t count, std::vector<float>* out,
                       std::atomic<bool>* done, bool* bad, uint64_t* read)
        : wxThread(wxTHREAD_DETACHED), mpBegin(begin), mpEnd(end), mCount(count), mpOut(out),
          mpDone(done), mpBad(bad), mpRead(read) {
        if (Create() != wxTHREAD_NO_ERROR) MsgBoxExit(nullptr, "Error!", "Can't create thread");
    }

protected:
    ExitCode Entry() override {
        const char* p = mpBegin;
        bool bad = false;
        *mpRead = ParseGroups(p, mpEnd, mCount, *mpOut, bad);
        *mpBad = bad;
        mpDone->store(true, std::memory_order_release);
        return nullptr;
    }

private:
    const char* mpBegin;
    const char* mpEnd;
    uint64_t mCount;
    std::vector<float>* mpOut;
    std::atomic<bool>* mpDone;
    bool* mpBad;
    uint64_t* mpRead;
};

// The words of a mesh2 text: separated by blanks, line ends, "=" and ",";
// "{" and "}" are words of their own; "//" and "/* */" comments are passed
// over, except the two hint words while the header is read.
class Mesh2Words {
public:
    Mesh2Words(const char* begin, const char* end) : mpBegin(begin), mp(begin), mpEnd(end) {}

    bool Next(std::string& word, bool header = false) {
        for (;;) {
            while (mp < mpEnd && (IsSpace(*mp) || *mp == '=' || *mp == ',' || *mp == ';')) ++mp;
            if (mp >= mpEnd) return false;
            if (*mp == '/' && mp + 1 < mpEnd && mp[1] == '/') {
                if (header && (IsWordAt("//normal_start_at") || IsWordAt("//index_start_at"))) break;
                const void* eol = std::memchr(mp, '\n', static_cast<size_t>(mpEnd - mp));
                mp = eol != nullptr ? static_cast<const char*>(eol) : mpEnd;
                continue;
            }
            if (*mp == '/' && mp + 1 < mpEnd && mp[1] == '*') {
                const char* q = mp + 2;
                while (q + 1 < mpEnd && !(q[0] == '*' && q[1] == '/')) ++q;
                mp = q + 1 < mpEnd ? q + 2 : mpEnd;
                continue;
            }
            break;
        }
        const char* start = mp;
        if (*mp == '{' || *mp == '}') {
            ++mp;
        } else {
            while (mp < mpEnd && !IsSpace(*mp) && *mp != '=' && *mp != ',' && *mp != ';' && *mp != '{' &&
                   *mp != '}')
                ++mp;
        }
        word.assign(start, static_cast<size_t>(mp - start));
        return true;
    }

    // The next word, or "" at the end, without moving on.
    std::string Peek() {
        const char* keep = mp;
        std::string word;
        if (!Next(word)) word.clear();
        mp = keep;
        return word;
    }

    // Passes over words up to the "}" that closes a block just opened.
    bool SkipBlock() {
        int depth = 1;
        std::string word;
        while (depth > 0 && Next(word)) {
            if (word == "{") ++depth;
            if (word == "}") --depth;
        }
        return depth == 0;
    }

    bool ReadCount(long long* count) {
        std::string word;
        if (!Next(word)) return false;
        const std::from_chars_result r = std::from_chars(word.data(), word.data() + word.size(), *count);
        return r.ec == std::errc() && r.ptr == word.data() + word.size() && *count >= 0;
    }

    size_t Offset() const { return static_cast<size_t>(mp - mpBegin); }
    size_t Size() const { return static_cast<size_t>(mpEnd - mpBegin); }
    void Seek(size_t offset) { mp = mpBegin + offset; }
    const char*& Cursor() { return mp; }
    const char* End() const { return mpEnd; }

private:
    bool IsWordAt(const char* word) const {
        const size_t n = std::strlen(word);
        if (static_cast<size_t>(mpEnd - mp) < n || std::memcmp(mp, word, n) != 0) return false;
        return mp + n == mpEnd || IsSpace(mp[n]) || mp[n] == '=';
    }

    const char* mpBegin;
    const char* mp;
    const char* mpEnd;
};

bool IsCount(const std::string& s) {
    if (s.empty()) return false;
    for (char c : s)
        if (!std::isdigit(static_cast<unsigned char>(c))) return false;
    return true;
}

bool IsIdentifier(const std::string& s) {
    if (s.empty() || !(std::isalpha(static_cast<unsigned char>(s[0])) || s[0] == '_')) return false;
    for (char c : s)
        if (!(std::isalnum(static_cast<unsigned char>(c)) || c == '_')) return false;
    return true;
}

// Appends the first fault only; later ones add nothing to the message.
void NoteFault(wxString& error, const wxString& text) {
    if (error.empty()) error = text;
}

// The faces whose three indices lie inside the vertex list; false when some
// were dropped.
bool DropOutsideFaces(std::vector<uint32_t>& index, size_t vertexCount) {
    size_t kept = 0;
    for (size_t f = 0; f + 2 < index.size(); f += 3) {
        if (index[f] >= vertexCount || index[f + 1] >= vertexCount || index[f + 2] >= vertexCount) continue;
        index[kept] = index[f];
        index[kept + 1] = index[f + 1];
        index[kept + 2] = index[f + 2];
        kept += 3;
    }
    const bool all = kept == index.size();
    index.resize(kept);
    return all;
}

bool HasPovExtension(const wxString& path) {
    const wxString ext = SplitPath_cls(path).mStrExt;
    return ext == ".pov" || ext == ".POV";
}

}  // namespace

PovObjectMesh_cls::~PovObjectMesh_cls() { ClearMesh(); }

void PovObjectMesh_cls::ClearMesh() {
    std::vector<uint32_t>().swap(mIndex);
    std::vector<uint32_t>().swap(mNormalIndex);
    std::vector<float>().swap(mVertex);
    std::vector<float>().swap(mNormal);
}

// ---------------------------------------------------------------- reading

void PovObjectMesh_cls::ReadMeshFromFile(const wxString& path) {
    const wxString ext = SplitPath_cls(path).mStrExt;
    if (ext == ".pov" || ext == ".POV")
        ReadMesh2File(path);
    else if (ext == ".obj" || ext == ".OBJ")
        ReadObjFile(path);
}

void PovObjectMesh_cls::ReadMesh2File(const wxString& path) { ReadWith(path, true); }

void PovObjectMesh_cls::ReadObjFile(const wxString& path) { ReadWith(path, false); }

bool PovObjectMesh_cls::GetMemoryBufferFromFile(const wxString& path, std::string& bytes) {
    bytes.clear();
    mBufferSize = 0;
    wxLogNull quiet;  // the caller reports a file that cannot be read
    wxFile file;
    if (!wxFile::Exists(path) || !file.Open(path, wxFile::read)) return false;
    const wxFileOffset length = file.Length();
    // The sizes of the lists are 32-bit counts: larger files are refused.
    if (length < 0 || length > std::numeric_limits<int32_t>::max()) return false;
    try {
        bytes.resize(static_cast<size_t>(length));
    } catch (const std::exception&) {
        bytes.clear();
        return false;
    }
    if (length > 0 && file.Read(&bytes[0], bytes.size()) != static_cast<ssize_t>(bytes.size())) {
        bytes.clear();
        return false;
    }
    mBufferSize = static_cast<int32_t>(length);
    return true;
}

void PovObjectMesh_cls::ReadWith(const wxString& path, bool mesh2) {
    if (path == mLoadedPath) return;
    mLoadedPath = path;
    std::string bytes;
    mbLoaded = GetMemoryBufferFromFile(path, bytes);
    if (!mbLoaded) {
        ClearMesh();
        mStrError = _("The file cannot be read.");
        PovObjectSticks_cls::ReportFile(_("The mesh file cannot be read:"), path);
        return;
    }
    const bool clean = mesh2 ? ReadMesh2Bytes(bytes.data(), bytes.size())
                             : ReadObjBytes(bytes.data(), bytes.size());
    if (!clean) PovObjectSticks_cls::ReportFile(_("The mesh file is malformed:"), path + "\n" + mStrError);
}

bool PovObjectMesh_cls::ReadObjBytes(const char* data, size_t size) {
    ClearMesh();
    mStrError.clear();
    mIndex.reserve(size / 21);
    mVertex.reserve(size / 30);
    const char* p = data;
    const char* const end = data + size;
    bool badNumber = false;
    bool badFace = false;
    while (p < end) {
        const void* found = std::memchr(p, '\n', static_cast<size_t>(end - p));
        const char* lineEnd = found != nullptr ? static_cast<const char*>(found) : end;
        const char* q = SkipBlanks(p, lineEnd);
        p = found != nullptr ? lineEnd + 1 : end;
        if (lineEnd - q < 2) continue;
        std::vector<float>* target = nullptr;
        if (q[0] == 'v' && IsBlank(q[1])) {
            target = &mVertex;
            q += 2;
        } else if (q[0] == 'v' && q[1] == 'n' && (lineEnd - q == 2 || IsBlank(q[2]))) {
            target = &mNormal;
            q += 2;
        }
        if (target != nullptr) {
            for (int k = 0; k < 3; ++k) {
                float v = 0.0f;
                const char* next = ParseFloat(q, lineEnd, &v, false);
                if (next == nullptr) {
                    // Zero in its place; the next number follows the token.
                    badNumber = true;
                    v = 0.0f;
                    next = SkipBlanks(q, lineEnd);
                    while (next < lineEnd && !IsBlank(*next)) ++next;
                }
                q = next;
                target->push_back(v);
            }
            continue;
        }
        if (q[0] != 'f' || !IsBlank(q[1])) continue;  // comments, objects, groups, other keywords
        // A face: the vertex index of each corner, before any "/".
        q += 2;
        const long long vertices = static_cast<long long>(mVertex.size() / 3);
        uint32_t corner[3] = {};
        int corners = 0;
        bool ok = true;
        for (;;) {
            q = SkipBlanks(q, lineEnd);
            if (q >= lineEnd) break;
            long long i = 0;
            const char* next = ParseInt(q, lineEnd, &i, false);
            if (next == nullptr) {
                ok = false;
                break;
            }
            // 1-based, or counted back from the last vertex read.
            const long long resolved = i > 0 ? i - 1 : vertices + i;
            if (i == 0 || resolved < 0 || resolved > std::numeric_limits<uint32_t>::max()) ok = false;
            if (corners < 3) corner[corners] = static_cast<uint32_t>(resolved);
            ++corners;
            q = next;
            while (q < lineEnd && !IsBlank(*q)) ++q;
        }
        if (ok && corners >= 3)
            mIndex.insert(mIndex.end(), corner, corner + 3);
        else
            badFace = true;
    }
    if (!DropOutsideFaces(mIndex, mVertex.size() / 3)) badFace = true;
    if (badNumber) NoteFault(mStrError, _("A number could not be read."));
    if (badFace) NoteFault(mStrError, _("A face names no vertex of the file."));
    if (mVertex.empty()) NoteFault(mStrError, _("The mesh has no vertices."));
    FinishNormals();
    return mStrError.empty();
}

bool PovObjectMesh_cls::ReadMesh2Bytes(const char* data, size_t size) {
    ClearMesh();
    mStrError.clear();
    Mesh2Words words(data, data + size);
    std::string word;
    long long hint[2] = {-1, -1};  // after the vertex list, after the normal list
    bool declared = false;
    while (words.Next(word, true)) {
        if (word == "//normal_start_at" || word == "//index_start_at") {
            long long value = -1;
            if (words.ReadCount(&value)) hint[word == "//normal_start_at" ? 0 : 1] = value;
            continue;
        }
        if (word != "#declare") continue;
        std::string name;
        std::string kind;
        std::string open;
        declared = words.Next(name) && IsIdentifier(name) && words.Next(kind) && kind == "mesh2" &&
                   words.Next(open) && open == "{";
        if (declared) mDeclareName = wxString::FromUTF8(name);
        break;
    }
    if (!declared) {
        mStrError = _("The file holds no mesh2 declaration.");
        return false;
    }
    mIndex.reserve(size / 21);

    // The worker threads and their results; each waits below.
    std::atomic<bool> done[2] = {{true}, {true}};
    bool threadBad[2] = {false, false};
    uint64_t threadRead[2] = {0, 0};
    uint64_t threadCount[2] = {0, 0};
    bool badList = false;
    bool badNumber = false;
    bool closed = false;
    bool seen[2] = {false, false};  // a vertex list, a normal list was met

    while (words.Next(word)) {
        if (word == "}") {
            closed = true;
            break;
        }
        const bool vertexList = word == "vertex_vectors";
        const bool normalList = word == "normal_vectors";
        const bool faceList = word == "face_indices";
        if (!vertexList && !normalList && !faceList) {
            if (word == "{" || words.Peek() == "{") {
                if (word != "{") words.Next(word);
                if (!words.SkipBlock()) break;
            }
            continue;
        }
        long long count = 0;
        if (!words.Next(word) || word != "{" || !words.ReadCount(&count)) {
            badList = true;
            break;
        }
        const uint64_t room = (words.Size() - words.Offset()) / kMinGroupBytes;
        const uint64_t expected = static_cast<uint64_t>(count);
        if (expected > room) badList = true;  // more than the rest of the file can hold
        if (faceList) {
            mIndex.reserve(3 * static_cast<size_t>(std::min(expected, room)));
            const uint64_t n = ParseGroups(words.Cursor(), words.End(), expected, mIndex, badNumber);
            if (n != expected) badList = true;
            // The texture indices that may follow the last face.
            while (IsCount(words.Peek())) words.Next(word);
        } else {
            const int slot = vertexList ? 0 : 1;
            std::vector<float>& target = vertexList ? mVertex : mNormal;
            if (seen[slot]) {
                badList = true;  // a second list of one kind
                words.SkipBlock();
                continue;
            }
            target.reserve(3 * static_cast<size_t>(std::min(expected, room)));
            // The hint after this list, when it lies ahead and closes the list.
            const long long h = hint[slot];
            bool seek = false;
            if (h > static_cast<long long>(words.Offset()) && h < static_cast<long long>(words.Size())) {
                const size_t keep = words.Offset();
                words.Seek(static_cast<size_t>(h));
                seek = words.Peek() == "}";
                words.Seek(keep);
            }
            if (seek) {
                done[slot] = false;
                threadCount[slot] = expected;
                auto* thread = new ThreadReadMesh2Sub(words.Cursor(), data + h, expected, &target, &done[slot],
                                                      &threadBad[slot], &threadRead[slot]);
                thread->Run();
                words.Seek(static_cast<size_t>(h));
            } else {
                const uint64_t n = ParseGroups(words.Cursor(), words.End(), expected, target, badNumber);
                if (n != expected) badList = true;
            }
            seen[slot] = true;
        }
        // The list's closing "}"; anything before it is more than its count.
        if (!words.Next(word)) break;
        if (word != "}") {
            badList = true;
            if (!words.SkipBlock()) break;
        }
        if (faceList) {
            closed = words.SkipBlock();  // the rest of the declaration is not read
            break;
        }
    }
    for (int slot = 0; slot < 2; ++slot) {
        while (!done[slot].load(std::memory_order_acquire)) wxMilliSleep(kWaitMs);
        if (threadBad[slot]) badNumber = true;
        if (threadRead[slot] != threadCount[slot]) badList = true;
    }
    if (!DropOutsideFaces(mIndex, mVertex.size() / 3)) NoteFault(mStrError, _("A face names no vertex of the file."));
    if (badNumber) NoteFault(mStrError, _("A number could not be read."));
    if (badList) NoteFault(mStrError, _("A list does not match its count."));
    if (!closed) NoteFault(mStrError, _("The file ends inside the mesh."));
    if (mVertex.empty()) NoteFault(mStrError, _("The mesh has no vertices."));
    FinishNormals();
    return mStrError.empty();
}

void PovObjectMesh_cls::FinishNormals() {
    if (mNormal.size() != mVertex.size()) ConstructNormalVectors();
}

void PovObjectMesh_cls::ConstructNormalVectors() {
    const size_t n = mVertex.size() / 3;
    std::vector<double> sum(3 * n, 0.0);
    const float* v = mVertex.data();
    for (size_t f = 0; f + 2 < mIndex.size(); f += 3) {
        const uint32_t a = mIndex[f], b = mIndex[f + 1], c = mIndex[f + 2];
        if (a >= n || b >= n || c >= n) continue;
        double u[3], w[3];
        for (int k = 0; k < 3; ++k) {
            u[k] = static_cast<double>(v[3 * b + k]) - v[3 * a + k];
            w[k] = static_cast<double>(v[3 * c + k]) - v[3 * b + k];
        }
        const double x = u[1] * w[2] - u[2] * w[1];
        const double y = u[2] * w[0] - u[0] * w[2];
        const double z = u[0] * w[1] - u[1] * w[0];
        const double length = std::sqrt(x * x + y * y + z * z);
        if (!(length > 0.0) || !std::isfinite(length)) continue;  // no direction
        // The sum of unit normals points where their mean does.
        for (uint32_t corner : {a, b, c}) {
            sum[3 * corner] += x / length;
            sum[3 * corner + 1] += y / length;
            sum[3 * corner + 2] += z / length;
        }
    }
    mNormal.assign(3 * n, 0.0f);
    for (size_t i = 0; i < n; ++i) {
        double* s = &sum[3 * i];
        const double length = std::sqrt(s[0] * s[0] + s[1] * s[1] + s[2] * s[2]);
        if (!(length > 0.0) || !std::isfinite(length)) {
            mNormal[3 * i + 2] = 1.0f;
            continue;
        }
        for (int k = 0; k < 3; ++k) mNormal[3 * i + k] = static_cast<float>(s[k] / length);
    }
}

// ---------------------------------------------------------------- drawing

void PovObjectMesh_cls::GLDraw() const {
    const size_t n = mVertex.size() / 3;
    if (n == 0) return;
    if (mNormal.size() == mVertex.size()) {
        for (size_t f = 0; f + 2 < mIndex.size();) {
            glBegin(GL_TRIANGLES);
            for (int t = 0; t < kBatch && f + 2 < mIndex.size(); ++t, f += 3) {
                for (int k = 0; k < 3; ++k) {
                    const uint32_t i = mIndex[f + k];
                    if (i >= n) continue;
                    glNormal3fv(&mNormal[3 * i]);
                    glVertex3fv(&mVertex[3 * i]);
                }
            }
            glEnd();
        }
        return;
    }
    // Normals by their own indices; corners without one are left out.
    const size_t normals = mNormal.size() / 3;
    if (mNormalIndex.size() != mIndex.size()) return;
    glBegin(GL_TRIANGLES);
    for (size_t f = 0; f + 2 < mIndex.size(); f += 3) {
        bool inside = true;
        for (int k = 0; k < 3; ++k) inside = inside && mIndex[f + k] < n && mNormalIndex[f + k] < normals;
        if (!inside) continue;
        for (int k = 0; k < 3; ++k) {
            const float* nv = &mNormal[3 * mNormalIndex[f + k]];
            const float* pv = &mVertex[3 * mIndex[f + k]];
            glNormal3d(nv[0], nv[1], nv[2]);
            glVertex3d(pv[0], pv[1], pv[2]);
        }
    }
    glEnd();
}

// ---------------------------------------------------------------- POV-Ray text

wxString PovObjectMesh_cls::GetStrPovInclude() {
    if (IsLoadedClean() && HasPovExtension(mLoadedPath)) {
        const wxString path =
            mspCPovRayLink != nullptr ? mspCPovRayLink->GetStrRelativePath(mLoadedPath) : mLoadedPath;
        return "#include " + PovSerialize_cls::PovOutString(path) + "\n";
    }
    mDeclareName = mStrOwnDeclareName;
    if (mVertex.empty()) return "#declare " + mDeclareName + "=union{};\n";
    wxString out;
    out.reserve(mVertex.size() * 14 + mNormal.size() * 6 + mIndex.size() * 5 + 200);
    out << "#declare " << mDeclareName << "=mesh2{\n";
    out << "\tvertex_vectors{\t\t" << CNumber_cls::FormatUInt("%u", mVertex.size() / 3) << ",\n";
    for (size_t i = 0; i + 2 < mVertex.size(); i += 3) out << PovSerialize_cls::PovOut3f(&mVertex[i], 8) << ",\n";
    out << "\t}\n";
    out << "\tnormal_vectors{\t\t" << CNumber_cls::FormatUInt("%u", mNormal.size() / 3) << ",\n";
    for (size_t i = 0; i + 2 < mNormal.size(); i += 3) out << PovSerialize_cls::PovOut3f(&mNormal[i], 2) << ",\n";
    out << "\t}\n";
    out << "\tface_indices{\t\t" << CNumber_cls::FormatUInt("%u", mIndex.size() / 3) << ",\n";
    for (size_t i = 0; i + 2 < mIndex.size(); i += 3)
        out << PovSerialize_cls::PovOut3ui(wxString(), &mIndex[i]) << ",\n";
    out << "\t}\n};\n";
    return out;
}

void PovObjectMesh_cls::GetMesh2FormatRef(wxString& out, const wxString& name, bool withNormals,
                                          const std::vector<float>& vertex, const std::vector<float>& normal,
                                          const std::vector<uint32_t>& index) {
    // Built as bytes, so that the hints are byte offsets.
    std::string s = "//Mesh2file generated by Kestrune 3 v 0.85\n";
    s += "//normal_start_at=##########\n";
    s += "//index_start_at=##########\n";
    s += "#declare MESH2OBJ_";
    s += name.utf8_str().data();
    s += "=mesh2{\n";
    char text[64];
    auto vectors = [&](const char* head, const std::vector<float>& list, int decimals) {
        s += head;
        const size_t count = list.size() / 3;
        std::snprintf(text, sizeof text, "\t\t%d,\n", static_cast<int>(count));
        s += text;
        for (size_t i = 0; i < count; ++i) {
            const bool first = i % 3 == 0;
            const bool last = i % 3 == 2 || i + 1 == count;
            s += first ? "\t\t" : "";
            // The C conventions whatever the locale.
            const float* v = &list[3 * i];
            s += "<" + std::string(PovSerialize_cls::PovOutf(v[0], decimals).utf8_str().data()) + "," +
                 std::string(PovSerialize_cls::PovOutf(v[1], decimals).utf8_str().data()) + "," +
                 std::string(PovSerialize_cls::PovOutf(v[2], decimals).utf8_str().data()) + ">,";
            if (last) s += "\n";
        }
    };
    auto placeHint = [&](size_t marker) {
        const size_t at = s.find("##########", marker);
        std::snprintf(text, sizeof text, "%010zu", s.size());
        s.replace(at, 10, text);
    };
    vectors("\tvertex_vectors{\n", vertex, 5);
    placeHint(0);
    s += "\t}\n";
    if (withNormals) vectors("\tnormal_vectors{\n", normal, 3);
    placeHint(0);
    if (withNormals) s += "\t}\n";
    s += "\tface_indices{\n";
    const size_t faces = index.size() / 3;
    std::snprintf(text, sizeof text, "\t\t%d,\n", static_cast<int>(faces));
    s += text;
    for (size_t f = 0; f < faces; ++f) {
        if (f % 4 == 0) s += "\t\t";
        std::snprintf(text, sizeof text, "<%u,%u,%u>,", index[3 * f], index[3 * f + 1], index[3 * f + 2]);
        s += text;
        if (f % 4 == 3 || f + 1 == faces) s += "\n";
    }
    s += "\t}\n}\n";
    out += wxString::FromUTF8(s.data(), s.size());
}
