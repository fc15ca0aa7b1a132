/*
 * Answers the toolkit's requests for art with bitmaps read from PNG files. The constructor fills
 * two parallel vectors, the only state the provider keeps; CreateBitmap looks the id up there,
 * loads the file and returns it as it is or resampled. Resampling runs through
 * GetSmallImageLinear, which first turns a mask into alpha, then maps each target pixel to a box
 * in the source and averages each channel over it with AverageChannel. The image functions are
 * static and work without a provider. wxWidgets' PNG handler must be registered before the first
 * request, or no file loads.
 */
#include "gui/myArtProv.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include "app/clsResourcePath.h"

namespace {

const char* const kIconFolder = "ICONS/";

enum class Channel { Red, Green, Blue, Alpha };

// Does no range check itself: AverageChannel tests column and row first. Alpha may be asked for
// only when the image has an alpha channel, which GetAverageAlpha checks.
unsigned char ChannelValue(const wxImage& image, int x, int y, Channel channel) {
    switch (channel) {
        case Channel::Red: return image.GetRed(x, y);
        case Channel::Green: return image.GetGreen(x, y);
        case Channel::Blue: return image.GetBlue(x, y);
        case Channel::Alpha: return image.GetAlpha(x, y);
    }
    return 0;
}

// The box walk shared by the four channel averages. Both walks advance by
// exactly 1.0 from their start value; the weight of each step is measured
// from the current position to the next pixel boundary or the box's end.
float AverageChannel(const wxImage& image, float x0, float y0, float x1, float y1,
                     Channel channel) {
    // Written as a negation so that a NaN bound also ends here. The loop below runs at least once
    // and relies on a box with some height.
    if (!(y1 > y0)) return 0.0f;
    // An invalid image gets size 0 by 0, so every pixel falls outside it and no getter is called
    // on it.
    const int width = image.IsOk() ? image.GetWidth() : 0;
    const int height = image.IsOk() ? image.GetHeight() : 0;
    float sum = 0.0f;
    float weight = 0.0f;
    float y = y0;
    do {
        const int r = MyArtProvider::floor(y);
        const float hy = std::min(static_cast<float>(r + 1), y1) - y;
        if (r < 0 || r >= height) {
            // A row outside the image adds its area to the weight but nothing to the sum, so it
            // pulls the mean toward 0 instead of being ignored.
            weight += (x1 - x0) * hy;
        } else if (x1 > x0) {
            float x = x0;
            do {
                const int c = MyArtProvider::floor(x);
                const float w = (std::min(static_cast<float>(c + 1), x1) - x) * hy;
                weight += w;
                // A column outside the image counts as value 0.
                if (c >= 0 && c < width) sum += ChannelValue(image, c, r, channel) * w;
                x = x + 1.0f;
            } while (x < x1);
        }
        y = y + 1.0f;
    } while (y < y1);
    if (!(weight > 0.0f)) return 0.0f;
    // For the box 0..2 by 0..2 over the values 10, 20, 30 and 41, each weight is 1, so the result
    // is 101 / 4 = 25.25, which ToByte cuts to 25.
    return sum / weight;
}

unsigned char ToByte(float v) {
    // Truncation toward zero; the low 8 bits are kept.
    return static_cast<unsigned char>(static_cast<long>(v) & 0xFF);
}

}  // namespace

MyArtProvider::MyArtProvider() {
    SetListItem("wxART_PLAY", "Play.png");
    SetListItem("wxART_PLAY_BACK", "PlayBack.png");
    SetListItem("wxART_STEP_FORWARD", "StepForward.png");
    SetListItem("wxART_STEP_BACKWARD", "StepBackward.png");
    SetListItem("wxART_STARTPOINT", "StartPoint2.png");
    SetListItem("wxART_ENDPOINT", "EndPoint2.png");
    SetListItem("wxART_LEFT", "left.png");
    SetListItem("wxART_LEFT_DISABLED", "leftDisabled.png");
    SetListItem("wxART_LEFT_HOVER", "leftHover.png");
    SetListItem("wxART_RIGHT", "right.png");
    SetListItem("wxART_RIGHT_DISABLED", "rightDisabled.png");
    SetListItem("wxART_RIGHT_HOVER", "rightHover.png");
    SetListItem("wxART_EXPAND_PLUS", "ZoomOut.png");
    SetListItem("wxART_EXPAND_MINUS", "ZoomIm.png");
    SetListItem("wxART_GRAPH_P", "GraphP.png");
    SetListItem("wxART_GRAPH_N", "GraphN.png");
    SetListItem("wxART_OPEN_FOLDER", "open.png");
    SetListItem("wxART_CLOSE_FOLDER", "close.png");
    SetListItem("wxART_LINKED", "Linked.png");
    SetListItem("wxART_UNLINKED", "UnLinked.png");
    SetListItem("wxART_KILROY_HERE", "KilroyHere.png");
    SetListItem("wxART_KILROY_THERE", "KilroyThere.png");
    SetListItem("wxART_ZOOM_IN", "ZoomIn.png");
    SetListItem("wxART_ZOOM_OUT", "ZoomOut.png");
    SetListItem("wxART_TIME_P", "timeP.png");
    SetListItem("wxART_TIME_N", "timeN.png");
    SetListItem("wxART_TIME_D", "timeD.png");
    SetListItem("wxART_EYE_P", "eyeP.png");
    SetListItem("wxART_EYE_N", "eyeN.png");
    SetListItem("wxART_CAMERA", "Camera.png");
    SetListItem("wxART_LIGHT", "LightSource.png");
    SetListItem("wxART_SPOTLIGHT", "SpotLight.png");
    SetListItem("wxART_STEREOGRAM", "StereoGram.png");
    SetListItem("wxART_COLOR", "Color.png");
    SetListItem("wxART_PREFERENCE", "Preference.png");
    SetListItem("wxART_POVRAY", "PovRay.png");
    SetListItem("wxART_SCENE", "Scene.png");
    SetListItem("wxART_TEXTURE", "Texture.png");
    SetListItem("wxART_PERIODIC", "PeriodicBoundary.png");
    SetListItem("wxART_MESSAGE_ON", "MessageOn.png");
    SetListItem("wxART_MESSAGE_OFF", "MessageOff.png");
    SetListItem("wxART_ITEM_ON", "ItemOn.png");
    SetListItem("wxART_ITEM_OFF", "ItemOff.png");
    SetListItem("wxART_GRID_ON", "GridOn.png");
    SetListItem("wxART_GRID_OFF", "GridOff.png");
    SetListItem("wxART_NAVIGATOR_ON", "NavigatorOn.png");
    SetListItem("wxART_NAVIGATOR_OFF", "NavigatorOff.png");
    SetListItem("wxART_DATA_ON", "DataOn.png");
    SetListItem("wxART_DATA_OFF", "DataOff.png");
    SetListItem("wxART_SPLIT_V", "splitV.png");
    SetListItem("wxART_SPLIT_H", "splitH.png");
    SetListItem("wxART_SPLIT_4", "split4.png");
}

MyArtProvider::~MyArtProvider() {
    mVStrID.clear();
    mVStrFile.clear();
}

// Both vectors must grow together, because an id and its file are matched by index alone. An id
// added twice keeps its first file, since both look-ups stop at the first match.
void MyArtProvider::SetListItem(wxString id, wxString file) {
    mVStrID.push_back(id);
    mVStrFile.push_back(file);
}

wxString MyArtProvider::GetFileName(const wxString& id) const {
    for (size_t i = 0; i < mVStrID.size(); ++i)
        if (mVStrID[i] == id) return mVStrFile[i];
    return wxString();
}

wxBitmap MyArtProvider::CreateBitmap(const wxArtID& id, const wxArtClient& /*client*/,
                                     const wxSize& size) {
    size_t index = 0;
    while (index < mVStrID.size() && mVStrID[index] != id) ++index;
    if (index == mVStrID.size()) return wxNullBitmap;  // the next provider answers

    wxImage image;
    // A failed load is not reported here; it leaves the image invalid. With the default size the
    // next provider is then asked, but with a positive explicit size GetSmallImageLinear supplies
    // a black bitmap and the search ends.
    image.LoadFile(ResourcePath_cls::Find(wxString(kIconFolder) + mVStrFile[index]),
                   wxBITMAP_TYPE_PNG);

    // This test has to precede the check for negative sides, because wxDefaultSize is (-1, -1). A
    // size with only one side at -1 is refused below.
    if (size == wxDefaultSize) {
        if (!image.IsOk()) return wxNullBitmap;
        return wxBitmap(image, -1);
    }
    // A size with a zero or negative side cannot be made.
    if (size.GetWidth() <= 0 || size.GetHeight() <= 0) return wxNullBitmap;
    // A file that already has the requested size skips resampling, so its pixels and any mask stay
    // untouched.
    if (image.IsOk() && image.GetWidth() == size.GetWidth() &&
        image.GetHeight() == size.GetHeight())
        return wxBitmap(image, -1);

    wxImage scaled = GetSmallImageLinear(image, size);
    if (!scaled.IsOk()) return wxNullBitmap;
    return wxBitmap(scaled, -1);
}

// The source is taken by reference and changed: a masked image comes back to the caller with alpha
// and without its mask. CreateBitmap passes a local image, so nothing else sees that.
wxImage MyArtProvider::GetSmallImageLinear(wxImage& source, wxSize size) {
    const int tw = size.GetWidth();
    const int th = size.GetHeight();
    if (tw <= 0 || th <= 0) return wxImage();

    const size_t pixelCount = static_cast<size_t>(tw) * static_cast<size_t>(th);
    // wxImage releases its buffers with free(), so they must come from the malloc family, not
    // new[]. The zero fill is what makes the picture black when the source is invalid.
    auto* rgb = static_cast<unsigned char*>(std::calloc(pixelCount * 3, 1));
    if (!rgb) return wxImage();

    // A source that could not be read gives black, without alpha.
    if (!source.IsOk()) return wxImage(tw, th, rgb, false);

    // Must run before HasAlpha() is read below; otherwise a masked source would be scaled without
    // transparency.
    ConvertMaskToAlpha(source);
    const float W = static_cast<float>(source.GetWidth());
    const float H = static_cast<float>(source.GetHeight());
    const float ftw = static_cast<float>(tw);
    const float fth = static_cast<float>(th);
    // Ratio of the target's shape to the source's. It is 1 when they match: from 32x32 to 16x16,
    // row i covers source rows 2i to 2i + 2. Other values stretch or shrink the vertical range
    // around the source's middle, so y0 can be negative, which AverageChannel accepts.
    const float b = (ftw / fth) / (W / H);
    const bool withAlpha = source.HasAlpha();
    unsigned char* alpha = nullptr;
    if (withAlpha) {
        alpha = static_cast<unsigned char*>(std::calloc(pixelCount, 1));
        if (!alpha) {
            // No image owns the colour buffer yet, so it has to be freed by hand on this path.
            std::free(rgb);
            return wxImage();
        }
    }

    for (int i = 0; i < th; ++i) {
        const float fi = static_cast<float>(i);
        const float y0 = H * (b * (fi / fth - 0.5f) + 0.5f);
        const float y1 = H * (b * ((fi + 1.0f) / fth - 0.5f) + 0.5f);
        for (int j = 0; j < tw; ++j) {
            // Both edges use the same formula with j and j + 1, so neighbouring boxes meet without
            // gap or overlap. Enlarging 16 columns to 32 gives boxes half a pixel wide: columns 0
            // and 1 both lie in source column 0.
            const float x0 = W * static_cast<float>(j) / ftw;
            const float x1 = W * static_cast<float>(j + 1) / ftw;
            const size_t p = static_cast<size_t>(i) * tw + j;
            rgb[3 * p + 0] = ToByte(GetAverageRed(source, x0, y0, x1, y1));
            rgb[3 * p + 1] = ToByte(GetAverageGreen(source, x0, y0, x1, y1));
            rgb[3 * p + 2] = ToByte(GetAverageBlue(source, x0, y0, x1, y1));
            if (withAlpha) alpha[p] = ToByte(GetAverageAlpha(source, x0, y0, x1, y1));
        }
    }
    // The image takes over both buffers.
    if (withAlpha) return wxImage(tw, th, rgb, alpha, false);
    return wxImage(tw, th, rgb, false);
}

void MyArtProvider::ConvertMaskToAlpha(wxImage& image) {
    if (!image.IsOk() || !image.HasMask()) return;
    // An alpha channel already present is only signalled on standard output; the work goes on and
    // SetAlpha replaces that channel with the one built from the mask.
    if (image.HasAlpha()) {
        std::fputs("!!", stdout);
        std::fflush(stdout);
    }
    const int width = image.GetWidth();
    const int height = image.GetHeight();
    const unsigned char mr = image.GetMaskRed();
    const unsigned char mg = image.GetMaskGreen();
    const unsigned char mb = image.GetMaskBlue();
    const size_t count = static_cast<size_t>(width) * static_cast<size_t>(height);
    auto* alpha = static_cast<unsigned char*>(std::malloc(count));
    // Without memory the image keeps its mask and gets no new alpha.
    if (!alpha) return;
    const unsigned char* rgb = image.GetData();
    for (size_t p = 0; p < count; ++p) {
        // Only an exact match of all three bytes is masked: with mask colour (255, 0, 255), a
        // pixel (255, 0, 254) stays opaque.
        const bool masked = rgb[3 * p] == mr && rgb[3 * p + 1] == mg && rgb[3 * p + 2] == mb;
        alpha[p] = masked ? 0 : 255;
    }
    image.SetAlpha(alpha, false);  // the image takes over the buffer
    // With the mask off, a second call returns at the top and leaves the alpha alone. The pixels
    // keep the mask colour in their RGB bytes.
    image.SetMask(false);
}

float MyArtProvider::GetAverageRed(wxImage& image, float x0, float y0, float x1, float y1) {
    return AverageChannel(image, x0, y0, x1, y1, Channel::Red);
}

float MyArtProvider::GetAverageGreen(wxImage& image, float x0, float y0, float x1, float y1) {
    return AverageChannel(image, x0, y0, x1, y1, Channel::Green);
}

float MyArtProvider::GetAverageBlue(wxImage& image, float x0, float y0, float x1, float y1) {
    return AverageChannel(image, x0, y0, x1, y1, Channel::Blue);
}

float MyArtProvider::GetAverageAlpha(wxImage& image, float x0, float y0, float x1, float y1) {
    // Needed because reading alpha from an image without that channel is invalid; the colour
    // averages need no such test, as AverageChannel handles an invalid image itself.
    if (!image.IsOk() || !image.HasAlpha()) return 0.0f;
    return AverageChannel(image, x0, y0, x1, y1, Channel::Alpha);
}

// A plain cast would turn -0.5 into 0 and count a position above the image as its first row; here
// it gives -1, which AverageChannel treats as outside.
int MyArtProvider::floor(float v) {
    if (v >= 0.0f) return static_cast<int>(v);
    return -static_cast<int>(-v) - 1;
}
