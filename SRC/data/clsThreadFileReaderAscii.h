// clsThreadFileReaderAscii.h -- parallel parsing of a "Simple Ascii" body.
//
// The reader thread (ThreadFileReader_cls::ReadAsciiBody, defined in
// clsThreadFileReaderAscii.cpp) reads the whole file into memory once and
// starts GThreadNumberReadAscii parser threads on it. Every parser walks all
// lines of the one shared, read-only text, skips the header lines itself and
// converts only its own lines: parser k of n converts the particle lines i
// with i % n == k, so the parsers write disjoint particles. So that they do
// not write the same cache lines at the same time, parser k begins at line
// count * k / n and converts the own lines before it last.
//
// A body layout becomes a format ("%f %f %f %d ...", the description of one
// line), a list of destination addresses for particle 0 and, per
// destination, a stride in bytes (0 for scratch values). A line is converted
// the way a formatted scan with that format converts it, in the C
// conventions whatever the locale: conversions are taken in order, each one
// skipping blanks first, until one finds no number; the destinations after
// it keep what they held (the body reader has set them to 0, the IDs to
// the index, before parsing). Values beyond the format are ignored. The
// Type value goes into an integer of the parser that is 0 at the start of
// every line, so a line without a type has type 0 whatever the number of
// parsers; its low byte is stored, a byte above 3 becoming 3. Integers
// beyond 32 bits saturate.
//
// Lines missing at the end of a short text leave zero-filled particles with
// the ID equal to the index; the body reader then reads the particles the
// text holds (the snapshot is cut to them). It refuses a text with a line
// that does not start with a number, and one holding a zero byte in its
// header or particle lines (no text): the snapshot fails and stays empty,
// and the user is told why. Nothing is ever read past the end of the text.
#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include <wx/thread.h>

// What the parsers of one text found, for the body reader's messages.
// Every parser adds to it before setting its finished flag.
struct AsciiParseReport_str {
    // Particle lines the text holds (at most the count).
    std::atomic<int> mLinesFound{0};
    // Own lines with fewer values than the layout asks for, and the
    // smallest such particle index (-1: none).
    std::atomic<int64_t> mShortLines{0};
    std::atomic<int> mFirstShortLine{-1};
    // Own lines that do not start with a number (StartsWithValue), the
    // smallest such particle index (-1: none).
    std::atomic<int64_t> mBadLines{0};
    std::atomic<int> mFirstBadLine{-1};
};

// The lines of a text in memory that need not end with a line feed.
class BasicDataPointers_cls;

class AsciiLines_cls {
public:
    AsciiLines_cls(const char* begin, const char* end) : mpPos(begin), mpEnd(end) {}
    // No further line (a text ending with a line feed has no empty last line).
    bool AtEnd() const { return mpPos >= mpEnd; }
    // Moves past the next line feed, or to the end.
    void SkipLine();
    // Skips up to count lines; the number skipped.
    int SkipLines(int count);

    const char* mpPos;
    const char* mpEnd;
};

class ThreadAsciiReader_cls : public wxThread {
public:
    // Conversions of a format beyond which no fixed-arity parser exists.
    static constexpr int MAX_CONVERSIONS = 18;

    ThreadAsciiReader_cls();
    ~ThreadAsciiReader_cls() override;
    ThreadAsciiReader_cls(const ThreadAsciiReader_cls&) = delete;
    ThreadAsciiReader_cls& operator=(const ThreadAsciiReader_cls&) = delete;

    void OnExit() override {}
    bool TestDestroy() override { return wxThread::TestDestroy(); }

    // Stores everything (the body list is copied), sets mTypeValue to 0 and
    // creates the thread; a thread that cannot be created ends the process
    // after "Can't create thread". slot: the reader slot whose percentage
    // parser 0 updates (outside 0..3: none). The text, the flag, the report
    // (may be null) and the arrays must outlive the parser's run. a and j
    // are carried only; id may be null (IDs go to a scratch value).
    void SetParameters(int slot, std::atomic<bool>* finished, std::string_view text, int count,
                       int headerLines, int threadNum, int threadOrder,
                       const std::vector<int>& body, bool defaultFormat, float* xyz, float* v,
                       float* a, float* j, float* radius, unsigned char* type, int* id,
                       float* value1, AsciiParseReport_str* report = nullptr);

    // Parses count particle lines of the text after headerLines lines into
    // the arrays of data (a, j and the rates untouched) with threadNum
    // parsers (below 1: one), and returns when all have finished. Polls
    // every 3 ms. Whatever the text holds, no array element beyond count is
    // written and nothing beyond the text is read.
    static void ParseText(int slot, std::string_view text, int count, int headerLines,
                          int threadNum, const std::vector<int>& body, bool defaultFormat,
                          const BasicDataPointers_cls& data, AsciiParseReport_str* report);

    // Skips the header and parses the own lines; then sets the flag.
    ExitCode Entry() override;

    // The parsers: each converts its own lines of the next mPNum lines and
    // returns the number of lines that were there. The default layout uses
    // the fixed format "%f %f %f %f %f %f %f %d %d %f".
    int ReadDeafultFormat(AsciiLines_cls& lines, int progressStep);
    // Formats of exactly 3, 6, 12 or 18 conversions (what Entry pads to).
    int Read3Format(AsciiLines_cls& lines, int progressStep, const std::string& format,
                    const std::vector<void*>& dest, const std::vector<int>& stride);
    int Read6Format(AsciiLines_cls& lines, int progressStep, const std::string& format,
                    const std::vector<void*>& dest, const std::vector<int>& stride);
    int Read12Format(AsciiLines_cls& lines, int progressStep, const std::string& format,
                     const std::vector<void*>& dest, const std::vector<int>& stride);
    int Read18Format(AsciiLines_cls& lines, int progressStep, const std::string& format,
                     const std::vector<void*>& dest, const std::vector<int>& stride);
    // Any number of conversions (layouts of more than 18 values a line).
    int ReadAnyFormat(AsciiLines_cls& lines, int progressStep, const std::string& format,
                      const std::vector<void*>& dest, const std::vector<int>& stride);

    // Format, destinations and strides of a body list for this parser's
    // arrays (codes outside 0..8 add an empty piece and no destination).
    void BuildFormat(const std::vector<int>& body, std::string& format, std::vector<void*>& dest,
                     std::vector<int>& stride);
    // Appends " %f" and the scratch address with stride 0 until the lists
    // hold count destinations.
    static void FillByDummy(std::string& format, std::vector<void*>& dest, std::vector<int>& stride,
                            int count, float* scratch);
    // The progress step: a multiple of the thread count near 50,000
    // (100,000 above 2,000,000 particles).
    static int ProgressStep(int count, int threadNum);
    // Whether the line [p, end) gives the first value of the body list, as
    // the parsers convert it (true for a list that asks for no value): a
    // line that does not is no particle line.
    static bool StartsWithValue(const std::vector<int>& body, const char* p, const char* end);

    int mThreadIndex = -1;
    std::atomic<bool>* mpbFinished = nullptr;
    const char* mpText = nullptr;  // the whole text, mTextSize bytes
    size_t mTextSize = 0;
    float* mpXYZ = nullptr;
    float* mpV = nullptr;
    float* mpA = nullptr;
    float* mpJ = nullptr;
    float* mpRadius = nullptr;
    unsigned char* mpType = nullptr;
    int mTypeValue = 0;
    int* mpID = nullptr;
    float* mpValue1 = nullptr;
    bool mbDefaultFormat = false;
    int mPNum = 0;
    int mHeaderLine = 0;
    int mThreadNum = 1;
    int mThreadOrder = 0;
    std::vector<int> mVGrammerBody;
    AsciiParseReport_str* mpReport = nullptr;

private:
    // The common loop of every parser; typeValue is where the Type
    // conversion goes.
    int ReadLines(AsciiLines_cls& lines, int progressStep, const std::string& format,
                  const std::vector<void*>& dest, const std::vector<int>& stride, int* typeValue);
    // Zero-fills the own particles from first on (their lines are missing).
    void FillMissing(int first);

    float mScratch = 0.0f;  // dummies and filler conversions
    int mScratchID = 0;     // the ID when there is no ID array
    int mValueCount = 0;    // values the layout asks for on a line
};
