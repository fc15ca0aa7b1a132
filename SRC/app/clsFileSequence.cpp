#include "app/clsFileSequence.h"

#include <climits>
#include <string>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "app/MsgBox.h"
#include "app/clsSplitPath.h"

namespace {

// Names whose path without extension is longer than this are single files.
const size_t kMaxStemLength = 1000;
// Widest ready field recognised in a name ("%09999d").
const int kMaxFieldWidthDigits = 4;

bool IsAsciiDigit(wxUniChar c)
{
    return c >= wxT('0') && c <= wxT('9');
}

// value zero-padded to width characters, sign included, as "%0*lld" prints it.
wxString PadNumber(long long value, int width)
{
    const bool negative = value < 0;
    // Magnitude as unsigned so that the most negative value is safe too.
    unsigned long long magnitude = negative ? 0ULL - static_cast<unsigned long long>(value)
                                            : static_cast<unsigned long long>(value);
    std::string digits = std::to_string(magnitude);
    const size_t used = digits.length() + (negative ? 1 : 0);
    std::string text;
    if (negative)
        text += '-';
    if (width > 0 && static_cast<size_t>(width) > used)
        text.append(static_cast<size_t>(width) - used, '0');
    text += digits;
    return wxString::FromAscii(text.c_str());
}

// A member is present when it can be opened for reading and is no directory.
// O_NONBLOCK keeps a named pipe from blocking the probe.
bool CanOpenForReading(const wxString& name)
{
    const wxCharBuffer path = name.fn_str();
    if (!path.data() || path.length() == 0)
        return false;
    const int fd = ::open(path.data(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return false;
    struct stat info;
    const bool ok = ::fstat(fd, &info) == 0 && !S_ISDIR(info.st_mode);
    ::close(fd);
    return ok;
}

}  // namespace

std::atomic<FileSequence_cls::ReportFunc> FileSequence_cls::msReportFunc{&FileSequence_cls::DefaultReport};

FileSequence_cls::FileSequence_cls()
    : mStart(0), mDigit(-1), mLength(-1)
{
}

FileSequence_cls::FileSequence_cls(const wxString& name)
    : mStart(0), mDigit(-1), mLength(-1)
{
    Set(name);
}

bool FileSequence_cls::FindNumberField(const wxString& name, size_t* pPos, int* pWidth)
{
    // %01d to %05d, tried in this order, each at its first occurrence.
    for (int width = 1; width <= 5; ++width) {
        wxString field(wxT("%0"));
        field += static_cast<wxChar>(wxT('0') + width);
        field += wxT('d');
        const size_t pos = name.find(field);
        if (pos != wxString::npos) {
            *pPos = pos;
            *pWidth = width;
            return true;
        }
    }
    // Wider fields, as InitFormat writes them for digit runs longer than five:
    // the first "%0" + width (6 or more, no leading zero) + "d".
    const size_t length = name.length();
    for (size_t pos = name.find(wxT("%0")); pos != wxString::npos; pos = name.find(wxT("%0"), pos + 1)) {
        size_t q = pos + 2;
        if (q >= length || name[q] < wxT('1') || name[q] > wxT('9'))
            continue;
        int width = 0;
        int digits = 0;
        while (q < length && IsAsciiDigit(name[q]) && digits < kMaxFieldWidthDigits) {
            width = width * 10 + static_cast<int>(name[q].GetValue() - wxT('0'));
            ++q;
            ++digits;
        }
        if (q < length && name[q] == wxT('d') && width >= 6) {
            *pPos = pos;
            *pWidth = width;
            return true;
        }
    }
    return false;
}

size_t FileSequence_cls::FieldLength(int width)
{
    // "%0" + the width's digits + "d"
    return 3 + std::to_string(width < 0 ? 0 : width).length();
}

void FileSequence_cls::Set(const wxString& name)
{
    mStrFileName = name;
    if (name.empty())
        return;
    size_t pos = 0;
    int width = 0;
    if (FindNumberField(name, &pos, &width)) {
        mDigit = width;
        mStart = 0;
        SplitFormat(static_cast<int>(pos));
        return;
    }
    InitFormat();
}

void FileSequence_cls::SplitFormat(int pos)
{
    const size_t length = mStrFileName.length();
    const size_t begin = pos < 0 ? 0 : (static_cast<size_t>(pos) > length ? length : static_cast<size_t>(pos));
    const size_t end = begin + FieldLength(mDigit);
    mStrPrefix = mStrFileName.substr(0, begin);
    mStrFormat = mStrFileName;
    mStrSuffix = end < length ? mStrFileName.substr(end) : wxString();
}

void FileSequence_cls::InitFormat()
{
    size_t pos = 0;
    int width = 0;
    if (FindNumberField(mStrFileName, &pos, &width)) {
        mDigit = width;
        SplitFormat(static_cast<int>(pos));
        return;
    }

    const SplitPath_cls split(mStrFileName);
    const wxString& stem = split.mStrNoExt;
    size_t first = stem.length();
    if (stem.length() <= kMaxStemLength) {
        while (first > 0 && IsAsciiDigit(stem[first - 1]))
            --first;
    }

    if (first == stem.length()) {
        // No trailing digits (or a name too long to number): a single file.
        mStart = 0;
        mDigit = -1;
        mStrPrefix = stem;
        mStrSuffix = split.mStrExt;
        mStrFormat = mStrFileName;
        return;
    }

    long long value = 0;
    for (size_t i = first; i < stem.length(); ++i) {
        value = value * 10 + static_cast<long long>(stem[i].GetValue() - wxT('0'));
        if (value > INT_MAX)
            value = INT_MAX;  // stays saturated: every further step exceeds it again
    }
    const int digits = static_cast<int>(stem.length() - first);
    mStrPrefix = stem.substr(0, first);
    mStart = static_cast<int>(value);
    mDigit = digits;
    mStrSuffix = split.mStrExt;
    mStrFormat = mStrPrefix + wxT("%0") + wxString::FromAscii(std::to_string(digits).c_str()) + wxT("d") + mStrSuffix;
}

int FileSequence_cls::SequenceFormatPos()
{
    size_t pos = 0;
    int width = 0;
    if (!FindNumberField(mStrFileName, &pos, &width))
        return -1;
    mDigit = width;
    mStart = 0;
    return static_cast<int>(pos);
}

wxString FileSequence_cls::GetModifiedStr(int index, int eye) const
{
    wxString tag;
    if (eye == 1)
        tag = wxT("L");
    else if (eye == 2)
        tag = wxT("R");

    if (mDigit < 0) {
        if (tag.empty())
            return mStrFormat;
        const SplitPath_cls split(mStrFormat);
        return split.mStrNoExt + tag + split.mStrExt;
    }
    const long long number = static_cast<long long>(index) + mStart;
    return mStrPrefix + tag + PadNumber(number, mDigit) + mStrSuffix;
}

void FileSequence_cls::CalcMaxOffset()
{
    if (mDigit < 0) {
        mLength = 1;
        return;
    }
    mLength = 0;
    const wxString first = GetModifiedStr(0, 0);
    if (!CanOpenForReading(first)) {
        msReportFunc.load()(wxT("Can not open file"), first + wxT("\nFile open fails"));
        return;
    }
    int last = 0;
    int step = 100;
    for (;;) {
        const bool fits = last <= INT_MAX - 1 - step;  // keeps last + step + 1 in range
        if (fits && CanOpenForReading(GetModifiedStr(last + step, 0))) {
            last += step;
        } else if (step == 1) {
            break;
        } else {
            step /= 10;
        }
    }
    mLength = last + 1;
}

wxString FileSequence_cls::GetInfoStr() const
{
    if (mDigit < 0)
        return mStrFormat;
    const long long end = static_cast<long long>(mStart) + mLength;
    return mStrFormat + wxT(" (") + wxString::FromAscii(std::to_string(mStart).c_str()) + wxT("-") +
           wxString::FromAscii(std::to_string(end).c_str()) + wxT(")");
}

void FileSequence_cls::AppendDefaultSequenceTag()
{
    Set(mStrPrefix + wxT("%04d") + mStrSuffix);
}

FileSequence_cls::ReportFunc FileSequence_cls::SetReportFunc(ReportFunc func)
{
    return msReportFunc.exchange(func ? func : &FileSequence_cls::DefaultReport);
}

void FileSequence_cls::DefaultReport(const wxString& caption, const wxString& message)
{
    // An OK box without a parent. MsgBox hands a call from a worker thread
    // over to the GUI thread and writes to standard error when there is no
    // application.
    MsgBox(nullptr, message, caption);
}
