// clsImageIO.cpp -- the image saver and its save worker.
#include "render/clsImageIO.h"

#include <GL/gl.h>
#include <GL/glext.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

#include <wx/filefn.h>
#include <wx/image.h>
#include <wx/intl.h>
#include <wx/log.h>
#include <wx/mstream.h>
#include <wx/utils.h>

#include "app/MsgBox.h"
#include "app/WholeFile.h"
#include "app/clsSplitPath.h"
#include "gui/clsFileDialogEX.h"
#include "view/clsFBO.h"

ImageIO_cls GCImgIO;

namespace {

// One line on standard output, at once (the worker's lines interleave with
// the GUI thread's).
void Say(const char* line) {
    std::printf("%s\n", line);
    std::fflush(stdout);
}

// The pixel count of a width x height picture; 0 for an empty one.
size_t PixelCount(int width, int height) {
    if (width <= 0 || height <= 0) return 0;
    return static_cast<size_t>(width) * static_cast<size_t>(height);
}

// Level 0 size of the texture bound to GL_TEXTURE_2D.
void BoundTextureSize(int* width, int* height) {
    GLint w = 0, h = 0;
    glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_WIDTH, &w);
    glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_HEIGHT, &h);
    *width = w;
    *height = h;
}

// The texture bound to GL_TEXTURE_2D stores 16-bit floats.
bool BoundTextureIsHalfFloat() {
    GLint type = 0, bits = 0;
    glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_RED_TYPE, &type);
    glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_RED_SIZE, &bits);
    return type == GL_FLOAT && bits == 16;
}

// The value of an IEEE half float.
float HalfToFloat(uint16_t half) {
    const int exponent = (half >> 10) & 0x1f;
    const int mantissa = half & 0x3ff;
    float value;
    if (exponent == 0)
        value = std::ldexp(static_cast<float>(mantissa), -24);
    else if (exponent == 31)
        value = mantissa == 0 ? INFINITY : NAN;
    else
        value = std::ldexp(static_cast<float>(mantissa | 0x400), exponent - 25);
    return (half & 0x8000) != 0 ? -value : value;
}

// The byte of every half float, made on first use: clamped to 0..1, times
// 255, rounded to the nearest (ties to even), NaN 0; what GL's own reading
// of a 16-bit texture as bytes gives.
const unsigned char* HalfFloatByteTable() {
    static const std::vector<unsigned char> table = [] {
        std::vector<unsigned char> bytes(65536);
        for (size_t h = 0; h < bytes.size(); ++h) {
            const float x = HalfToFloat(static_cast<uint16_t>(h));
            bytes[h] = !(x > 0.0f) ? 0
                       : x >= 1.0f ? 255
                                   : static_cast<unsigned char>(std::lrint(x * 255.0f));
        }
        return bytes;
    }();
    return table.data();
}

// The source pixels one axis of an area average covers: from first on,
// each with the part of it that lies inside [from, to] (to is kept below
// the end of the axis).
struct AxisCover {
    int first = 0;
    std::vector<double> weights;
};

AxisCover CoverOf(double from, double to, int size) {
    if (to >= size) to = size - 0.001;
    AxisCover cover;
    cover.first = from > 0 ? static_cast<int>(from) : 0;
    for (int k = cover.first; to >= k; ++k) {
        double w = from - k > 0 ? 1 - (from - k) : 1;
        if (to - k < 1) w -= k + 1 - to;
        cover.weights.push_back(w);
    }
    return cover;
}

// The average of the source pixels the two covers span, each weighed by the
// area it has inside, as three bytes at out.
void AverageOver(const AxisCover& columns, const AxisCover& rows, int sourceWidth,
                 int sourceHeight, const unsigned char* source, unsigned char* out) {
    double weight = 0, red = 0, green = 0, blue = 0;
    for (size_t y = 0; y < rows.weights.size(); ++y) {
        const double wy = rows.weights[y];
        const unsigned char* p =
            source + (static_cast<size_t>(rows.first + y) * sourceWidth + columns.first) * 3;
        for (size_t x = 0; x < columns.weights.size(); ++x, p += 3) {
            const double w = columns.weights[x] * wy;
            weight += w;
            red += w * p[0];
            green += w * p[1];
            blue += w * p[2];
        }
    }
    if (weight <= 0) {
        // An area that covers nothing: the pixel at its corner.
        const int r = rows.first < sourceHeight ? rows.first : sourceHeight - 1;
        const int c = columns.first < sourceWidth ? columns.first : sourceWidth - 1;
        const unsigned char* p = source + (static_cast<size_t>(r) * sourceWidth + c) * 3;
        out[0] = p[0], out[1] = p[1], out[2] = p[2];
        return;
    }
    // The integer part of the average; the small bias keeps rounding errors
    // of the sums from taking a uniform 255 down to 254.
    constexpr double kBias = 1e-7;
    out[0] = static_cast<unsigned char>(static_cast<int>(red / weight + kBias));
    out[1] = static_cast<unsigned char>(static_cast<int>(green / weight + kBias));
    out[2] = static_cast<unsigned char>(static_cast<int>(blue / weight + kBias));
}

// Binds the texture for reading whole rows of bytes.
void BindForRead(GLuint texture) {
    glBindTexture(GL_TEXTURE_2D, texture);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
}

}  // namespace

// ---------------------------------------------------------------- worker

// Joinable: the saver waits for the thread to end and deletes it.
ThreadSave_cls::ThreadSave_cls() : wxThread(wxTHREAD_JOINABLE) {}

ThreadSave_cls::~ThreadSave_cls() = default;

void ThreadSave_cls::SetParameters(std::atomic<bool>* pbFinished, ImageIO_cls* owner, int width,
                                   int height, wxString path, bool overlay, bool sideBySide,
                                   unsigned char* unused, bool unused2) {
    (void)unused, (void)unused2;
    mpbFinished = pbFinished;
    mpCImageIO = owner;
    mWidth = width;
    mHeight = height;
    // The kind of file follows the extension; none means PNG.
    if (SplitPath_cls(path).GetPathStr(SplitPath_cls::PART_EXT).empty()) path += ".png";
    mPath = path;
    mJpegQuality = owner != nullptr ? owner->mCJpegQuality.mValue : 95;
    mStrFailCaption = _("Image Save");
    mStrFailMessage = _("The image could not be written:") + "\n" + mPath;

    mbResizing = false;
    mpBufferSRC = nullptr;
    mbOwnBuffer = false;
    const size_t pixels = PixelCount(width, height);
    mpBuffer = nullptr;
    if (pixels > 0) {
        mpBuffer = static_cast<unsigned char*>(std::malloc(pixels * 3));
        if (mpBuffer == nullptr) {
            Say("mallc failed retry!!");
            mpBuffer = static_cast<unsigned char*>(std::malloc(pixels * 3));
            if (mpBuffer == nullptr) Say("malloc retry failed!!");
        }
    }
    mbOwnBuffer = mpBuffer != nullptr;

    mbOverlay = overlay;
    mbSideBySide = sideBySide;
    mpBufferOverlay = nullptr;
    if (mbOverlay) {
        if (pixels > 0) mpBufferOverlay = static_cast<unsigned char*>(std::malloc(pixels * 4));
        if (mpBufferOverlay == nullptr) mbOverlay = false;
    }

    if (Create() != wxTHREAD_NO_ERROR) MsgBoxExit(nullptr, "Error!", "Can't create thread");
}

unsigned char* ThreadSave_cls::DeclareResizing(int sourceWidth, int sourceHeight) {
    mWidthSRC = sourceWidth;
    mHeightSRC = sourceHeight;
    const size_t pixels = PixelCount(sourceWidth, sourceHeight);
    mpBufferSRC = pixels > 0 ? static_cast<unsigned char*>(std::malloc(pixels * 3)) : nullptr;
    mbResizing = mpBufferSRC != nullptr;
    return mpBufferSRC;
}

unsigned char* ThreadSave_cls::DeclareHalfFloatSource(int sourceWidth, int sourceHeight) {
    const size_t pixels = PixelCount(sourceWidth, sourceHeight);
    unsigned char* halves =
        pixels > 0 ? static_cast<unsigned char*>(std::malloc(pixels * 6)) : nullptr;
    if (halves == nullptr) return nullptr;
    mWidthSRC = sourceWidth;
    mHeightSRC = sourceHeight;
    mpBufferSRC = halves;
    mbHalfFloatSource = true;
    mbResizing = sourceWidth != mWidth || sourceHeight != mHeight;
    return halves;
}

unsigned char ThreadSave_cls::HalfFloatToByte(uint16_t half) { return HalfFloatByteTable()[half]; }

void ThreadSave_cls::HalfFloatsToBytes(const uint16_t* halves, size_t count, unsigned char* bytes) {
    const unsigned char* table = HalfFloatByteTable();
    // Byte k is written after half k was read and lies in a half at or
    // before it, so the bytes may overwrite the halves.
    const unsigned char* in = reinterpret_cast<const unsigned char*>(halves);
    for (size_t k = 0; k < count; ++k) {
        uint16_t half;
        std::memcpy(&half, in + 2 * k, 2);
        bytes[k] = table[half];
    }
}

void ThreadSave_cls::GetAverageRGB(int sourceWidth, int sourceHeight, double x0, double y0,
                                   double x1, double y1, const unsigned char* source,
                                   unsigned char* out) {
    AverageOver(CoverOf(x0, x1, sourceWidth), CoverOf(y0, y1, sourceHeight), sourceWidth,
                sourceHeight, source, out);
}

void ThreadSave_cls::Resample(const unsigned char* source, int sourceWidth, int sourceHeight,
                              unsigned char* out, int width, int height) {
    // Each output pixel covers 1 / L of the source along both axes, L the
    // longer output side; the shorter side is centred. The covers of the
    // columns and rows are worked out once.
    const double longer = width >= height ? width : height;
    const double offsetX = width >= height ? 0.0 : (1.0 - width / longer) * 0.5;
    const double offsetY = width >= height ? (1.0 - height / longer) * 0.5 : 0.0;
    const double stepX = sourceWidth / longer;
    const double stepY = sourceHeight / longer;
    std::vector<AxisCover> columns(static_cast<size_t>(width > 0 ? width : 0));
    for (int i = 0; i < width; ++i) {
        const double x0 = sourceWidth * (i / longer + offsetX);
        columns[i] = CoverOf(x0, x0 + stepX, sourceWidth);
    }
    for (int j = 0; j < height; ++j) {
        const double y0 = sourceHeight * (j / longer + offsetY);
        const AxisCover row = CoverOf(y0, y0 + stepY, sourceHeight);
        unsigned char* line = out + static_cast<size_t>(j) * width * 3;
        for (int i = 0; i < width; ++i)
            AverageOver(columns[i], row, sourceWidth, sourceHeight, source,
                        line + static_cast<size_t>(i) * 3);
    }
}

void ThreadSave_cls::BlendOverlay(const unsigned char* overlay, unsigned char* image, int width,
                                  int height, bool sideBySide) {
    const auto blend = [](const unsigned char* over, unsigned char* pixel) {
        const float t = over[3] / 255.0f;
        for (int k = 0; k < 3; ++k)
            pixel[k] = static_cast<unsigned char>(static_cast<int>(t * over[k] + (1 - t) * pixel[k]));
    };
    for (int j = 0; j < height; ++j) {
        const unsigned char* overLine = overlay + static_cast<size_t>(j) * width * 4;
        unsigned char* line = image + static_cast<size_t>(j) * width * 3;
        if (!sideBySide) {
            for (int i = 0; i < width; ++i) blend(overLine + i * 4, line + static_cast<size_t>(i) * 3);
            continue;
        }
        // Squeezed to half width and laid over both halves of the pair.
        for (int c = 0; c < width; c += 2) {
            blend(overLine + static_cast<size_t>(c) * 4, line + static_cast<size_t>(c / 2) * 3);
            blend(overLine + static_cast<size_t>(c) * 4,
                  line + static_cast<size_t>(c / 2 + width / 2) * 3);
        }
    }
}

wxImageHandler* ThreadSave_cls::FindHandlerForPath(const wxString& path) {
    // The toolkit compares the main extension of a handler case by case.
    const wxString extension =
        SplitPath_cls(path).GetPathStr(SplitPath_cls::PART_EXT).Mid(1).Lower();
    if (extension.empty()) return nullptr;
    return wxImage::FindHandler(extension, wxBITMAP_TYPE_ANY);
}

bool ThreadSave_cls::WriteFile() {
    // The rows come bottom-up from GL: the file has the top row first.
    wxImage image = wxImage(mWidth, mHeight, mpBuffer, true).Mirror(false);
    if (!image.IsOk()) return false;
    image.SetOption(wxIMAGE_OPTION_QUALITY, mJpegQuality);
    Say("Saving");
    wxImageHandler* handler = FindHandlerForPath(mPath);
    // Encoded in memory and saved through a temporary beside the file: a
    // failed save leaves an older file of that name as it was.
    bool saved = false;
    mStrSaveError.clear();
    if (handler != nullptr) {
        wxLogNull quiet;  // this thread's log: the user hears of it once, below
        wxMemoryOutputStream encoded;
        if (image.SaveFile(encoded, handler->GetType())) {
            const wxStreamBuffer* bytes = encoded.GetOutputStreamBuffer();
            saved = WriteWholeFileBytes(mPath, static_cast<const char*>(bytes->GetBufferStart()),
                                        encoded.GetSize(), &mStrSaveError);
        }
    }
    if (!saved) Say("ImgOutputFailed!!");
    Say("Saving End");
    return saved;
}

wxThread::ExitCode ThreadSave_cls::Entry() {
    bool saved = false;
    if (mpBuffer == nullptr) {
        Say("Image Save Skipped!!");
    } else {
        if (mbHalfFloatSource)
            HalfFloatsToBytes(reinterpret_cast<const uint16_t*>(mpBufferSRC),
                              PixelCount(mWidthSRC, mHeightSRC) * 3,
                              mbResizing ? mpBufferSRC : mpBuffer);
        if (mbResizing) Resample(mpBufferSRC, mWidthSRC, mHeightSRC, mpBuffer, mWidth, mHeight);
        if (mbOverlay) BlendOverlay(mpBufferOverlay, mpBuffer, mWidth, mHeight, mbSideBySide);
        saved = WriteFile();
    }
    if (mbOwnBuffer) std::free(mpBuffer);
    std::free(mpBufferOverlay);
    std::free(mpBufferSRC);
    mpBuffer = mpBufferOverlay = mpBufferSRC = nullptr;
    // The box waits for the GUI thread's event loop.
    if (!saved)
        MsgBox(nullptr, mStrSaveError.empty() ? mStrFailMessage : mStrFailMessage + "\n" + mStrSaveError,
               mStrFailCaption);
    if (mpbFailed != nullptr) mpbFailed->store(!saved, std::memory_order_relaxed);
    if (mpbFinished != nullptr) mpbFinished->store(true, std::memory_order_release);
    return 0;
}

// ---------------------------------------------------------------- saver

ImageIO_cls::ImageIO_cls() {
    mCConfList.Add(&mCJpegQuality, "ImageJpegQuality=", "95");
    mCConfList.Add(&mCMultiThread, "ImageMultiThrad=", "1");
    for (int i = 0; i < SLOT_COUNT; ++i) {
        mAbSaveFinished[i] = false;
        mAbSaveFailed[i] = false;
        mAbSaveBusy[i] = false;
        mApCThreadSave[i] = nullptr;
    }
}

// The one saver goes with the process's statics, after the toolkit: a save
// still in flight then is only waited for by its flag (the quit waits for
// its thread through WaitForSave).
ImageIO_cls::~ImageIO_cls() {
    for (int i = 0; i < SLOT_COUNT; ++i)
        while (mAbSaveBusy[i] && !mAbSaveFinished[i].load(std::memory_order_acquire)) wxMilliSleep(3);
}

bool ImageIO_cls::ReadStrLine(wxString line) { return mCConfList.ReadStrLineAll(line); }

wxString ImageIO_cls::Serialize() const { return mCConfList.SerializeAll(); }

bool ImageIO_cls::SelectFile(wxString initialPath, wxWindow* parent) {
    (void)parent;
    if (GpCFileDialog == nullptr) return false;
    GpCFileDialog->SetMessage(_("Select a image file to save"));
    GpCFileDialog->SetWildcard(
        "image(*.png;*.jpg;*.tiff)|*.png;*.jpg;*.tiff|png (*.png)|*.png|jpg (*.jpg)|*.jpg|"
        "tiff (*.tiff)|*.tiff");
    GpCFileDialog->SetStyle(wxFD_SAVE | wxFD_OVERWRITE_PROMPT);
    if (initialPath == "None")
        GpCFileDialog->SetInitPath("", "snapshot.png");
    else if (!initialPath.empty())
        GpCFileDialog->SetInitPathFull(initialPath);
    if (GpCFileDialog->ShowModal() != wxID_OK) return false;
    mLastPath = GpCFileDialog->GetPath();
    return true;
}

void ImageIO_cls::WaitForSave() {
    for (int i = 0; i < SLOT_COUNT; ++i) EndWorker(i);
}

void ImageIO_cls::EndWorker(int slot) {
    ThreadSave_cls* worker = mApCThreadSave[slot];
    if (!mAbSaveBusy[slot] || worker == nullptr) return;
    // Its flags are set before its thread ends.
    worker->Wait();
    delete worker;
    mApCThreadSave[slot] = nullptr;
}

bool ImageIO_cls::LastSaveFailed() {
    WaitForSave();
    const int slot = LastSlot();
    return mAbSaveBusy[slot] && mAbSaveFailed[slot].load(std::memory_order_relaxed);
}

void ImageIO_cls::ClaimSlot() {
    const int slot = mSlotIndex;
    EndWorker(slot);
    mAbSaveBusy[slot] = false;
    mAbSaveFinished[slot] = false;
    mAbSaveFailed[slot] = false;
}

ThreadSave_cls* ImageIO_cls::PrepareWorker(int width, int height, const wxString& path,
                                           bool overlay, bool sideBySide) {
    const int slot = mSlotIndex;
    auto* worker = new ThreadSave_cls();
    mApCThreadSave[slot] = worker;
    worker->mpbFailed = &mAbSaveFailed[slot];
    worker->SetParameters(&mAbSaveFinished[slot], this, width, height, path, overlay, sideBySide,
                          nullptr, false);
    return worker;
}

void ImageIO_cls::RunWorker(ThreadSave_cls* worker) {
    const int slot = mSlotIndex;
    mAbSaveFinished[slot] = false;
    mAbSaveBusy[slot] = true;
    if (worker->Run() != wxTHREAD_NO_ERROR) MsgBoxExit(nullptr, "Error!", "Can't create thread");
    mSlotIndex = (mSlotIndex + 1) % SLOT_COUNT;
}

bool ImageIO_cls::SaveImageFromGL(int width, int height) {
    // Without a path the file would be a hidden ".png" in the working folder.
    if (mLastPath.empty()) {
        Say("Image Save Skipped!!");
        return true;
    }
    ClaimSlot();
    width -= width % 8;
    ThreadSave_cls* worker = PrepareWorker(width, height, mLastPath, false, false);
    // A width of whole groups of 8 pixels fills the rows at any pack alignment.
    if (worker->mpBuffer != nullptr)
        glReadPixels(0, 0, width, height, GL_RGB, GL_UNSIGNED_BYTE, worker->mpBuffer);
    RunWorker(worker);
    return true;
}

bool ImageIO_cls::SaveImageFromFBO(FBO_cls* image, FBO_cls* overlay, int width, int height,
                                   wxString path, bool sideBySide, int unused, int unused2) {
    (void)unused, (void)unused2;
    if (image == nullptr) return false;
    ClaimSlot();
    ThreadSave_cls* worker = PrepareWorker(width, height, path, true, sideBySide);

    glPushAttrib(GL_ENABLE_BIT | GL_TEXTURE_BIT);
    glPushClientAttrib(GL_CLIENT_PIXEL_STORE_BIT);
    glEnable(GL_TEXTURE_2D);
    if (worker->mpBufferOverlay != nullptr) {
        // Only an overlay of the output size fits its buffer.
        int w = 0, h = 0;
        if (overlay != nullptr) {
            BindForRead(overlay->mTexture);
            BoundTextureSize(&w, &h);
        }
        if (overlay != nullptr && w == width && h == height) {
            glGetTexImage(GL_TEXTURE_2D, 0, GL_RGBA, GL_UNSIGNED_BYTE, worker->mpBufferOverlay);
        } else {
            std::free(worker->mpBufferOverlay);
            worker->mpBufferOverlay = nullptr;
            worker->mbOverlay = false;
        }
    }
    BindForRead(image->mTexture);
    int sourceWidth = 0, sourceHeight = 0;
    BoundTextureSize(&sourceWidth, &sourceHeight);
    // A 16-bit texture is copied as it is stored and turned into bytes by
    // the worker; only when that copy finds no memory does GL convert.
    unsigned char* halves = nullptr;
    if (worker->mpBuffer != nullptr && BoundTextureIsHalfFloat())
        halves = worker->DeclareHalfFloatSource(sourceWidth, sourceHeight);
    if (worker->mpBuffer == nullptr) {
        Say("*pBuffer == NULL");
    } else if (halves != nullptr) {
        glGetTexImage(GL_TEXTURE_2D, 0, GL_RGB, GL_HALF_FLOAT, halves);
    } else if (sourceWidth == width && sourceHeight == height) {
        glGetTexImage(GL_TEXTURE_2D, 0, GL_RGB, GL_UNSIGNED_BYTE, worker->mpBuffer);
    } else if (unsigned char* source = worker->DeclareResizing(sourceWidth, sourceHeight)) {
        glGetTexImage(GL_TEXTURE_2D, 0, GL_RGB, GL_UNSIGNED_BYTE, source);
    } else {
        // Nothing to resample from: the worker skips the file.
        Say("*pBufferSRC == NULL");
        std::free(worker->mpBuffer);
        worker->mpBuffer = nullptr;
    }
    glPopClientAttrib();
    glPopAttrib();

    RunWorker(worker);
    if (mCMultiThread.mValue != 0) return true;
    const int slot = LastSlot();
    EndWorker(slot);
    return !mAbSaveFailed[slot].load(std::memory_order_relaxed);
}
