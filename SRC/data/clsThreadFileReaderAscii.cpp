// clsThreadFileReaderAscii.cpp -- parallel parsing of a "Simple Ascii" body.
#include "data/clsThreadFileReaderAscii.h"
#include "app/WholeFile.h"

#include <algorithm>
#include <charconv>
#include <climits>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <memory>
#include <system_error>

#include <stdlib.h>  // strtof_l

#include <wx/intl.h>
#include <wx/utils.h>

#include "CONFITEM/clsCNumber.h"
#include "app/MsgBox.h"
#include "app/clsPreference.h"
#include "data/clsGrammerBase.h"
#include "data/clsHugeArray.h"
#include "data/clsParticleDataBlock.h"
#include "data/clsParticleDataSnap.h"
#include "data/clsThreadFileReader.h"

namespace {

// Progress steps of parser 0 (lines), below and above 2,000,000 particles.
constexpr int kProgressStepSmall = 50000;
constexpr int kProgressStepLarge = 100000;
constexpr int kLargeCount = 2000000;
// Most parser threads one text is split over.
constexpr int kMaxParsers = 64;
// Longest number the C library's conversion is given (hexadecimal numbers
// and numbers beyond the float range only).
constexpr size_t kSlowTokenMax = 4096;
// Polling interval of the body reader (ms).
constexpr int kPollMilliseconds = 3;

// Whether a zero byte stands in the first `lines` lines of the text (a text
// file holds none; the parsers would stop at it).
bool HoldsZeroByte(std::string_view text, long long lines) {
    if (text.empty()) return false;
    const void* zero = std::memchr(text.data(), '\0', text.size());
    if (zero == nullptr) return false;
    const char* at = static_cast<const char*>(zero);
    return std::count(text.data(), at, '\n') < lines;
}

// Blanks a conversion skips. A line feed ends the line and is never skipped,
// so no conversion reaches into the next line.
inline bool IsBlank(char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\v' || c == '\f';
}

inline const char* SkipBlanks(const char* p, const char* end) {
    while (p < end && IsBlank(*p)) ++p;
    return p;
}

// The C library's conversion in the C locale on a copy of the number (the
// text is not zero-terminated). p stands on the number's first character.
bool ScanFloatLibrary(const char*& p, const char* end, float* out) {
    const char* lineEnd = static_cast<const char*>(std::memchr(p, '\n', static_cast<size_t>(end - p)));
    if (lineEnd == nullptr) lineEnd = end;
    char copy[kSlowTokenMax + 1];
    const size_t length = std::min(static_cast<size_t>(lineEnd - p), kSlowTokenMax);
    std::memcpy(copy, p, length);
    copy[length] = '\0';
    char* stop = nullptr;
    const float value = strtof_l(copy, &stop, CNumber_cls::CLocale());
    if (stop == copy) return false;
    p += stop - copy;
    *out = value;
    return true;
}

// One "%f" conversion: blanks, then a number as a formatted scan takes it.
// False (and nothing stored) when no number stands there.
bool ScanFloat(const char*& p, const char* end, float* out) {
    const char* start = SkipBlanks(p, end);
    const char* q = start;
    if (q < end && *q == '+') {
        ++q;
        if (q < end && (*q == '+' || *q == '-')) return false;
    }
    const char* digits = (q < end && *q == '-') ? q + 1 : q;
    if (end - digits >= 2 && digits[0] == '0' && (digits[1] == 'x' || digits[1] == 'X')) {
        p = start;
        return ScanFloatLibrary(p, end, out);
    }
    float value = 0.0f;
    const std::from_chars_result result = std::from_chars(q, end, value);
    if (result.ec == std::errc::result_out_of_range) {
        // Overflow (infinity) and underflow (zero) as the C library gives them.
        p = start;
        return ScanFloatLibrary(p, end, out);
    }
    if (result.ec != std::errc()) return false;
    const char* stop = result.ptr;
    if (std::isnan(value)) {
        // A scan takes the three letters; a "(...)" after them stays.
        stop = digits + 3;
    } else if (std::isfinite(value) && stop < end && (*stop == 'e' || *stop == 'E') &&
               std::find_if(q, stop, [](char ch) { return ch == 'e' || ch == 'E'; }) == stop) {
        // An exponent mark without digits is taken along ("1e" reads 1).
        ++stop;
        if (stop < end && (*stop == '+' || *stop == '-')) ++stop;
    }
    *out = value;
    p = stop;
    return true;
}

// One "%d" conversion, base 10, saturating at the 32-bit range.
bool ScanInt(const char*& p, const char* end, int* out) {
    const char* q = SkipBlanks(p, end);
    if (q < end && *q == '+') {
        ++q;
        if (q < end && (*q == '+' || *q == '-')) return false;
    }
    int value = 0;
    const std::from_chars_result result = std::from_chars(q, end, value, 10);
    if (result.ec == std::errc::result_out_of_range)
        value = *q == '-' ? INT_MIN : INT_MAX;
    else if (result.ec != std::errc())
        return false;
    *out = value;
    p = result.ptr;
    return true;
}

// The conversions of a format, in order: true for "%d", false for "%f".
std::vector<bool> FormatConversions(const std::string& format) {
    std::vector<bool> isInt;
    for (size_t k = 0; k + 1 < format.size(); ++k) {
        if (format[k] != '%') continue;
        if (format[k + 1] == 'f') isInt.push_back(false);
        if (format[k + 1] == 'd') isInt.push_back(true);
        ++k;
    }
    return isInt;
}

struct Conversion_str {
    char* mpBase;
    size_t mStride;
    bool mbInt;
};

}  // namespace

// ------------------------------------------------------------------ lines

void AsciiLines_cls::SkipLine() {
    if (mpPos >= mpEnd) return;
    const void* feed = std::memchr(mpPos, '\n', static_cast<size_t>(mpEnd - mpPos));
    mpPos = feed != nullptr ? static_cast<const char*>(feed) + 1 : mpEnd;
}

int AsciiLines_cls::SkipLines(int count) {
    int skipped = 0;
    for (; skipped < count && !AtEnd(); ++skipped) SkipLine();
    return skipped;
}

// ----------------------------------------------------------------- parser

// Joinable: the caller waits for the thread to end, so nothing of the
// toolkit's still runs on it once the parse is over.
ThreadAsciiReader_cls::ThreadAsciiReader_cls() : wxThread(wxTHREAD_JOINABLE) {}

ThreadAsciiReader_cls::~ThreadAsciiReader_cls() = default;

void ThreadAsciiReader_cls::SetParameters(int slot, std::atomic<bool>* finished,
                                          std::string_view text, int count, int headerLines,
                                          int threadNum, int threadOrder,
                                          const std::vector<int>& body, bool defaultFormat,
                                          float* xyz, float* v, float* a, float* j, float* radius,
                                          unsigned char* type, int* id, float* value1,
                                          AsciiParseReport_str* report) {
    mThreadIndex = slot;
    mpbFinished = finished;
    mpText = text.data();
    mTextSize = text.size();
    mPNum = std::max(count, 0);
    mHeaderLine = std::max(headerLines, 0);
    mThreadNum = std::max(threadNum, 1);
    mThreadOrder = threadOrder;
    mVGrammerBody = body;
    mbDefaultFormat = defaultFormat;
    mpXYZ = xyz;
    mpV = v;
    mpA = a;
    mpJ = j;
    mpRadius = radius;
    mpType = type;
    mpID = id;
    mpValue1 = value1;
    mpReport = report;
    mTypeValue = 0;
    if (Create() != wxTHREAD_NO_ERROR) MsgBoxExit(nullptr, "Error!", "Can't create thread");
}

bool ThreadAsciiReader_cls::StartsWithValue(const std::vector<int>& body, const char* p, const char* end) {
    for (const int code : body) {
        switch (code) {
        case GrammerBase_cls::BODY_ID:
        case GrammerBase_cls::BODY_TYPE: {
            int value = 0;
            return ScanInt(p, end, &value);
        }
        case GrammerBase_cls::BODY_XYZ:
        case GrammerBase_cls::BODY_V:
        case GrammerBase_cls::BODY_DUMMY:
        case GrammerBase_cls::BODY_DUMMY3:
        case GrammerBase_cls::BODY_DUMMY10:
        case GrammerBase_cls::BODY_RADIUS:
        case GrammerBase_cls::BODY_VALUE1: {
            float value = 0.0f;
            return ScanFloat(p, end, &value);
        }
        default: break;  // no value on the line
        }
    }
    return true;
}

int ThreadAsciiReader_cls::ProgressStep(int count, int threadNum) {
    const int n = std::max(threadNum, 1);
    const int base = count > kLargeCount ? kProgressStepLarge : kProgressStepSmall;
    return std::max(n * (base / n), 1);
}

void ThreadAsciiReader_cls::BuildFormat(const std::vector<int>& body, std::string& format,
                                        std::vector<void*>& dest, std::vector<int>& stride) {
    format.clear();
    dest.clear();
    stride.clear();
    auto add = [&](void* address, int bytes) {
        dest.push_back(address);
        stride.push_back(bytes);
    };
    // Three floats of a vector array, or the scratch value when it is absent.
    auto addVector = [&](float* array) {
        for (int k = 0; k < 3; ++k) {
            if (array != nullptr)
                add(array + k, 3 * static_cast<int>(sizeof(float)));
            else
                add(&mScratch, 0);
        }
    };
    auto addScalar = [&](void* array, void* scratch) {
        if (array != nullptr)
            add(array, 4);
        else
            add(scratch, 0);
    };
    for (size_t k = 0; k < body.size(); ++k) {
        const char* piece = "";
        switch (body[k]) {
        case GrammerBase_cls::BODY_XYZ: piece = "%f %f %f"; addVector(mpXYZ); break;
        case GrammerBase_cls::BODY_V: piece = "%f %f %f"; addVector(mpV); break;
        case GrammerBase_cls::BODY_DUMMY: piece = "%f"; add(&mScratch, 0); break;
        case GrammerBase_cls::BODY_DUMMY3:
            piece = "%f %f %f";
            for (int d = 0; d < 3; ++d) add(&mScratch, 0);
            break;
        case GrammerBase_cls::BODY_DUMMY10:
            piece = "%f %f %f %f %f %f %f %f %f %f";
            for (int d = 0; d < 10; ++d) add(&mScratch, 0);
            break;
        case GrammerBase_cls::BODY_RADIUS: piece = "%f"; addScalar(mpRadius, &mScratch); break;
        case GrammerBase_cls::BODY_ID: piece = "%d"; addScalar(mpID, &mScratchID); break;
        case GrammerBase_cls::BODY_TYPE: piece = "%d"; add(&mTypeValue, 0); break;
        case GrammerBase_cls::BODY_VALUE1: piece = "%f"; addScalar(mpValue1, &mScratch); break;
        default: break;
        }
        format += piece;
        if (k + 1 < body.size()) format += ' ';
    }
}

void ThreadAsciiReader_cls::FillByDummy(std::string& format, std::vector<void*>& dest,
                                        std::vector<int>& stride, int count, float* scratch) {
    while (static_cast<int>(dest.size()) < count) {
        format += " %f";
        dest.push_back(scratch);
        stride.push_back(0);
    }
}

wxThread::ExitCode ThreadAsciiReader_cls::Entry() {
    AsciiLines_cls lines(mpText, mpText + mTextSize);
    lines.SkipLines(mHeaderLine);
    const int step = ProgressStep(mPNum, mThreadNum);
    int found = 0;
    if (mbDefaultFormat) {
        found = ReadDeafultFormat(lines, step);
    } else {
        std::string format;
        std::vector<void*> dest;
        std::vector<int> stride;
        BuildFormat(mVGrammerBody, format, dest, stride);
        mValueCount = static_cast<int>(dest.size());
        const int k = mValueCount;
        if (k == 3) {
            found = Read3Format(lines, step, format, dest, stride);
        } else if (k <= 6) {
            FillByDummy(format, dest, stride, 6, &mScratch);
            found = Read6Format(lines, step, format, dest, stride);
        } else if (k <= 12) {
            FillByDummy(format, dest, stride, 12, &mScratch);
            found = Read12Format(lines, step, format, dest, stride);
        } else if (k <= MAX_CONVERSIONS) {
            FillByDummy(format, dest, stride, MAX_CONVERSIONS, &mScratch);
            found = Read18Format(lines, step, format, dest, stride);
        } else {
            found = ReadAnyFormat(lines, step, format, dest, stride);
        }
    }
    FillMissing(found);
    if (mpReport != nullptr && mThreadOrder == 0)
        mpReport->mLinesFound.store(found, std::memory_order_relaxed);
    // The last act on shared data: the reader may free the text after it.
    if (mpbFinished != nullptr) mpbFinished->store(true, std::memory_order_release);
    return 0;
}

int ThreadAsciiReader_cls::ReadDeafultFormat(AsciiLines_cls& lines, int progressStep) {
    int type = 0;
    const std::vector<int> body = {GrammerBase_cls::BODY_XYZ,    GrammerBase_cls::BODY_V,
                                   GrammerBase_cls::BODY_RADIUS, GrammerBase_cls::BODY_ID,
                                   GrammerBase_cls::BODY_TYPE,   GrammerBase_cls::BODY_VALUE1};
    // The default list gives "%f %f %f %f %f %f %f %d %d %f"; its Type goes
    // into an integer of this call.
    std::string format;
    std::vector<void*> dest;
    std::vector<int> stride;
    BuildFormat(body, format, dest, stride);
    std::replace(dest.begin(), dest.end(), static_cast<void*>(&mTypeValue), static_cast<void*>(&type));
    mValueCount = static_cast<int>(dest.size());
    return ReadLines(lines, progressStep, format, dest, stride, &type);
}

int ThreadAsciiReader_cls::Read3Format(AsciiLines_cls& lines, int progressStep,
                                       const std::string& format, const std::vector<void*>& dest,
                                       const std::vector<int>& stride) {
    return ReadLines(lines, progressStep, format, dest, stride, &mTypeValue);
}

int ThreadAsciiReader_cls::Read6Format(AsciiLines_cls& lines, int progressStep,
                                       const std::string& format, const std::vector<void*>& dest,
                                       const std::vector<int>& stride) {
    return ReadLines(lines, progressStep, format, dest, stride, &mTypeValue);
}

int ThreadAsciiReader_cls::Read12Format(AsciiLines_cls& lines, int progressStep,
                                        const std::string& format, const std::vector<void*>& dest,
                                        const std::vector<int>& stride) {
    return ReadLines(lines, progressStep, format, dest, stride, &mTypeValue);
}

int ThreadAsciiReader_cls::Read18Format(AsciiLines_cls& lines, int progressStep,
                                        const std::string& format, const std::vector<void*>& dest,
                                        const std::vector<int>& stride) {
    return ReadLines(lines, progressStep, format, dest, stride, &mTypeValue);
}

int ThreadAsciiReader_cls::ReadAnyFormat(AsciiLines_cls& lines, int progressStep,
                                         const std::string& format, const std::vector<void*>& dest,
                                         const std::vector<int>& stride) {
    return ReadLines(lines, progressStep, format, dest, stride, &mTypeValue);
}

int ThreadAsciiReader_cls::ReadLines(AsciiLines_cls& lines, int progressStep,
                                     const std::string& format, const std::vector<void*>& dest,
                                     const std::vector<int>& stride, int* typeValue) {
    const std::vector<bool> isInt = FormatConversions(format);
    const size_t n = std::min({isInt.size(), dest.size(), stride.size()});
    std::vector<Conversion_str> conversions(n);
    for (size_t c = 0; c < n; ++c)
        conversions[c] = {static_cast<char*>(dest[c]), static_cast<size_t>(std::max(stride[c], 0)),
                          isInt[c]};
    progressStep = std::max(progressStep, 1);
    const bool reports = mThreadOrder == 0 && mThreadIndex >= 0 && mThreadIndex < READER_SLOT_COUNT;
    const int64_t count = mPNum;
    int64_t shortLines = 0;
    int firstShort = -1;
    int64_t badLines = 0;
    int firstBad = -1;
    const size_t valueCount = static_cast<size_t>(std::max(mValueCount, 0));

    // Converts the own lines of [first, last), the cursor standing at line
    // first; returns where the text ended (last when it did not). A line
    // that gives no type has type 0, whichever parser reads it.
    auto convertRange = [&](AsciiLines_cls& cursor, int first, int last) {
        int phase = first % mThreadNum;  // i % mThreadNum
        int i = first;
        for (; i < last && !cursor.AtEnd(); ++i) {
            const bool own = phase == mThreadOrder;
            if (++phase == mThreadNum) phase = 0;
            if (!own) {
                cursor.SkipLine();
                continue;
            }
            if (reports && i % progressStep == 0)
                GAThreadReaderPercentage[mThreadIndex].store(static_cast<int>(100 * i / count),
                                                             std::memory_order_release);
            const char* p = cursor.mpPos;
            const size_t index = static_cast<size_t>(i);
            size_t taken = 0;
            bool bad = false;
            *typeValue = 0;
            for (const Conversion_str& c : conversions) {
                char* target = c.mpBase + index * c.mStride;
                const bool ok = c.mbInt ? ScanInt(p, cursor.mpEnd, reinterpret_cast<int*>(target))
                                        : ScanFloat(p, cursor.mpEnd, reinterpret_cast<float*>(target));
                if (!ok) break;
                ++taken;
            }
            // A line that does not start with a number is no particle line;
            // one that stops early fills the fields it has (what follows
            // the values the layout asks for is ignored).
            if (taken == 0 && valueCount > 0) {
                bad = true;
            } else if (taken < valueCount) {
                ++shortLines;
                if (firstShort < 0 || i < firstShort) firstShort = i;
            }
            if (bad) {
                ++badLines;
                if (firstBad < 0 || i < firstBad) firstBad = i;
            }
            if (mpType != nullptr) mpType[index] = GrammerBase_cls::TypeFromInt(*typeValue);
            cursor.mpPos = p;
            cursor.SkipLine();
        }
        return i;
    };

    // The parsers do not work on the same lines at the same time (which
    // would make them write the same cache lines): parser k starts at line
    // count * k / n, goes on to the end, and then converts its lines before
    // that start. Which lines a parser converts does not change.
    const char* bodyStart = lines.mpPos;
    const int start = mThreadOrder > 0 && mThreadOrder < mThreadNum
                          ? static_cast<int>(count * mThreadOrder / mThreadNum)
                          : 0;
    const int reached = lines.SkipLines(start);
    int found = 0;
    if (reached < start) {
        // The text ends before the start: only lines before it are there.
        AsciiLines_cls head(bodyStart, lines.mpEnd);
        found = convertRange(head, 0, reached);
    } else {
        found = convertRange(lines, start, mPNum);
        if (start > 0) {
            AsciiLines_cls head(bodyStart, lines.mpEnd);
            convertRange(head, 0, start);
        }
    }
    if (mpReport != nullptr && badLines > 0) {
        mpReport->mBadLines.fetch_add(badLines, std::memory_order_relaxed);
        int seen = mpReport->mFirstBadLine.load(std::memory_order_relaxed);
        while ((seen < 0 || firstBad < seen) &&
               !mpReport->mFirstBadLine.compare_exchange_weak(seen, firstBad, std::memory_order_relaxed)) {
        }
    }
    if (mpReport != nullptr && shortLines > 0) {
        mpReport->mShortLines.fetch_add(shortLines, std::memory_order_relaxed);
        int seen = mpReport->mFirstShortLine.load(std::memory_order_relaxed);
        while ((seen < 0 || firstShort < seen) &&
               !mpReport->mFirstShortLine.compare_exchange_weak(seen, firstShort,
                                                                std::memory_order_relaxed)) {
        }
    }
    return found;
}

void ThreadAsciiReader_cls::FillMissing(int first) {
    if (mThreadOrder < 0 || mThreadOrder >= mThreadNum) return;
    // The first own particle at or after first.
    int64_t i = first + ((mThreadOrder - first % mThreadNum) + mThreadNum) % mThreadNum;
    for (; i < mPNum; i += mThreadNum) {
        const size_t p = static_cast<size_t>(i);
        for (int k = 0; k < 3; ++k) {
            if (mpXYZ != nullptr) mpXYZ[3 * p + k] = 0.0f;
            if (mpV != nullptr) mpV[3 * p + k] = 0.0f;
        }
        if (mpRadius != nullptr) mpRadius[p] = 0.0f;
        if (mpValue1 != nullptr) mpValue1[p] = 0.0f;
        if (mpType != nullptr) mpType[p] = 0;
        if (mpID != nullptr) mpID[p] = static_cast<int>(i);
    }
}

void ThreadAsciiReader_cls::ParseText(int slot, std::string_view text, int count,
                                      int headerLines, int threadNum,
                                      const std::vector<int>& body, bool defaultFormat,
                                      const BasicDataPointers_cls& data,
                                      AsciiParseReport_str* report) {
    const int n = std::min(std::max(threadNum, 1), kMaxParsers);
    std::unique_ptr<std::atomic<bool>[]> finished(new std::atomic<bool>[static_cast<size_t>(n)]);
    for (int k = 0; k < n; ++k) finished[k].store(false, std::memory_order_relaxed);
    std::vector<std::unique_ptr<ThreadAsciiReader_cls>> parsers;
    for (int k = 0; k < n; ++k) {
        parsers.emplace_back(new ThreadAsciiReader_cls());
        ThreadAsciiReader_cls* parser = parsers.back().get();
        parser->SetParameters(slot, &finished[k], text, count, headerLines, n, k, body,
                              defaultFormat, data.mpXYZ, data.mpV, data.mpA, data.mpJ,
                              data.mpRadius, data.mpType, data.mpID, data.mpValue1, report);
        if (parser->Run() != wxTHREAD_NO_ERROR) MsgBoxExit(nullptr, "Error!", "Can't create thread");
    }
    for (;;) {
        wxMilliSleep(kPollMilliseconds);
        bool all = true;
        for (int k = 0; k < n && all; ++k) all = finished[k].load(std::memory_order_acquire);
        if (all) break;
    }
    // Each thread has ended before its object goes.
    for (auto& parser : parsers) parser->Wait();
}

// ------------------------------------------------------------ body reader

void ThreadFileReader_cls::ReadAsciiBody() {
    const wxCharBuffer name = mFilename.fn_str();
    std::FILE* file = name.data() != nullptr && CheckRegularFile(mFilename)
                          ? std::fopen(name.data(), "rb")
                          : nullptr;
    if (file == nullptr) {
        ReportFailure(_("This file can not be opened."), MAIN_FAILS);
        return;
    }
    std::unique_ptr<std::FILE, int (*)(std::FILE*)> closer(file, &std::fclose);
    const int count = std::max(mPNum, 0);

    // The whole file in one read.
    HugeBuffer_cls<char> buffer;
    bool readOk = std::fseek(file, 0, SEEK_END) == 0;
    const off_t size = readOk ? ftello(file) : -1;
    readOk = readOk && size >= 0 && std::fseek(file, 0, SEEK_SET) == 0;
    // The header check refuses a file over the memory budget; one that grew
    // since is refused here.
    if (readOk && mTextLimitBytes > 0 && static_cast<long long>(size) > mTextLimitBytes) {
        ReportFailure(_("This text file is larger than the memory budget."), MAIN_FAILS);
        return;
    }
    size_t got = 0;
    if (readOk) {
        if (!buffer.Resize(static_cast<size_t>(size))) {
            ReportFailure(_("Not enough memory for the particles of this file."), MAIN_FAILS);
            return;
        }
        got = std::fread(buffer.Get(), 1, buffer.GetSize(), file);
    }
    const std::string_view text(buffer.Get(), got);
    if (!readOk) {
        ReportFailure(_("This file can not be read."), MAIN_FAILS);
        return;
    }
    if (HoldsZeroByte(text, static_cast<long long>(mHeaderLine) + count)) {
        buffer.Release();
        ReportFailure(_("This file is not a text file."), MAIN_FAILS);
        return;
    }

    // Values a line does not give are 0 (IDs the index when the layout has
    // none).
    const BasicDataPointers_cls data(mpXYZ, mpV, mpA, mpJ, mpRadius, mpDRadius, mpValue1,
                                     mpDValue1, mpType, mpID);
    GrammerBase_cls::PrepareBodyArrays(data, count);

    AsciiParseReport_str report;
    ThreadAsciiReader_cls::ParseText(mThreadIndex, text, count, mHeaderLine,
                                     GThreadNumberReadAscii, mVGrammerBody, mbDefaultFormat, data,
                                     &report);
    const int found = report.mLinesFound.load(std::memory_order_relaxed);
    // A text with a line that is no particle line loads no particles at
    // all (the snapshot fails and stays empty) rather than made-up ones.
    const long long badLines = report.mBadLines.load(std::memory_order_relaxed);
    if (badLines > 0) {
        buffer.Release();
        ReportFailure(wxString::Format(_("Line %lld of this file does not start with a number."),
                                       static_cast<long long>(mHeaderLine) +
                                           report.mFirstBadLine.load(std::memory_order_relaxed) + 1),
                      MAIN_FAILS);
        return;
    }
    // A short text (a snapshot still being written, for one) holds the
    // particles of its lines; the snapshot is cut to them on the GUI
    // thread, which says so once.
    if (found < count) {
        mPNum = found;
        if (mpCDataBlock != nullptr && mpCDataBlock->mpCSnap != nullptr)
            mpCDataBlock->mpCSnap->mParticlesRead.store(found, std::memory_order_release);
    }
    const long long shortLines = report.mShortLines.load(std::memory_order_relaxed);
    if (shortLines > 0)
        std::printf("%lld particle lines of %s hold fewer values than the layout (first: "
                    "particle %d)\n",
                    shortLines, name.data(), report.mFirstShortLine.load(std::memory_order_relaxed));
    std::fflush(stdout);
    buffer.Release();
    DoAdjusting();
}
