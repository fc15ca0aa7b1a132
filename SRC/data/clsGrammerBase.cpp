// clsGrammerBase.cpp -- the record layout of Simple particle files and the
// two Simple formats.
#include "data/clsGrammerBase.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cerrno>
#include <charconv>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>

#include <stdio.h>
#include <unistd.h>

#include <wx/filefn.h>
#include <wx/intl.h>
#include <wx/listctrl.h>
#include <wx/log.h>
#include <wx/menu.h>

#include "CONFITEM/clsCNumber.h"
#include "app/MsgBox.h"
#include "app/WholeFile.h"
#include "data/clsParticleDataBlock.h"
#include "gui/clsButtonEX.h"

namespace {

// Records handled per read in the binary body reader.
constexpr int kRecordsPerChunk = 65536;

// Bytes of one field in a binary record; 0 for codes that take none.
int BodyFieldBytes(int code) {
    // Each value is one 4-byte word, which is what lets BodyFieldValues divide by 4: Dummy*10
    // takes 40 bytes, hence 10 values.
    switch (code) {
    case GrammerBase_cls::BODY_XYZ:
    case GrammerBase_cls::BODY_V:
    case GrammerBase_cls::BODY_DUMMY3: return 12;
    case GrammerBase_cls::BODY_DUMMY10: return 40;
    case GrammerBase_cls::BODY_DUMMY:
    case GrammerBase_cls::BODY_RADIUS:
    case GrammerBase_cls::BODY_ID:
    case GrammerBase_cls::BODY_TYPE:
    case GrammerBase_cls::BODY_VALUE1: return 4;
    default: return 0;
    }
}

// Values of one field on a text line; 0 for codes that take none.
int BodyFieldValues(int code) { return BodyFieldBytes(code) / 4; }

// One value is one line of a text header and 4 bytes of a binary one. The largest result, 10, fits
// the 40-byte buffers in ReadHeaderBinary and WriteHeader; a longer item would need both enlarged.
int HeadFieldValues(int code) {
    switch (code) {
    case GrammerBase_cls::HEAD_TIME:
    case GrammerBase_cls::HEAD_NUMBER:
    case GrammerBase_cls::HEAD_DUMMY: return 1;
    case GrammerBase_cls::HEAD_DUMMY3: return 3;
    case GrammerBase_cls::HEAD_DUMMY10: return 10;
    default: return 0;
    }
}

// Little-endian 32-bit words, whatever the host order.
uint32_t GetLE32(const unsigned char* p) {
    // The casts come before the shifts because a byte promotes to signed int, where a byte of 0x80
    // or more shifted by 24 would reach the sign bit. Bytes 01 02 00 00 give 1 + 512 = 513.
    return static_cast<uint32_t>(p[0]) | (static_cast<uint32_t>(p[1]) << 8) |
           (static_cast<uint32_t>(p[2]) << 16) | (static_cast<uint32_t>(p[3]) << 24);
}
float GetFloatLE(const unsigned char* p) {
    const uint32_t bits = GetLE32(p);
    float value;
    // Copying the bytes keeps the bit pattern as it is and avoids reading an integer through a
    // float pointer, which the language's aliasing rules forbid.
    std::memcpy(&value, &bits, sizeof value);
    return value;
}
int32_t GetIntLE(const unsigned char* p) {
    const uint32_t bits = GetLE32(p);
    int32_t value;
    std::memcpy(&value, &bits, sizeof value);
    return value;
}
void PutLE32(unsigned char* p, uint32_t bits) {
    p[0] = static_cast<unsigned char>(bits & 0xff);
    p[1] = static_cast<unsigned char>((bits >> 8) & 0xff);
    p[2] = static_cast<unsigned char>((bits >> 16) & 0xff);
    p[3] = static_cast<unsigned char>((bits >> 24) & 0xff);
}
void PutFloatLE(unsigned char* p, float value) {
    uint32_t bits;
    std::memcpy(&bits, &value, sizeof bits);
    PutLE32(p, bits);
}
void PutIntLE(unsigned char* p, int32_t value) {
    uint32_t bits;
    std::memcpy(&bits, &value, sizeof bits);
    PutLE32(p, bits);
}

std::FILE* OpenFile(const wxString& path, const char* mode) {
    const wxCharBuffer name = path.fn_str();
    // An empty name, or a path that has no form in the file system's encoding, gives null here,
    // which the callers treat like a file that cannot be opened.
    if (!name.data() || name.length() == 0) return nullptr;
    // A FIFO would block the reader, a device would never end.
    if (!CheckRegularFile(path)) return nullptr;
    return std::fopen(name.data(), mode);
}

struct FileCloser {
    void operator()(std::FILE* file) const {
        if (file != nullptr) std::fclose(file);
    }
};
using FilePtr = std::unique_ptr<std::FILE, FileCloser>;

// Longest header line read: a header line holds one number, and input
// without line ends (a device, a damaged file) must not be read for ever.
constexpr size_t kMaxHeaderLine = 4096;

// One whole header line without its line end. False at the end of the file
// and for a line longer than kMaxHeaderLine. Every byte counts towards the
// length, NUL bytes too.
bool ReadHeaderLine(std::FILE* file, std::string& line) {
    line.clear();
    for (;;) {
        // The character stays an int until EOF has been ruled out; as a char, the byte 0xff could
        // not be told from EOF.
        const int c = std::getc(file);
        if (c == EOF) break;
        if (c == '\n') return true;
        // The test comes after the one for the line feed, so a line of exactly 4096 bytes still
        // passes and the 4097th byte makes it fail. A carriage return before the line feed stays
        // in the line.
        if (line.size() >= kMaxHeaderLine) return false;
        line.push_back(static_cast<char>(c));
    }
    // The last line of a file may end without a line feed.
    return !line.empty();
}

}  // namespace

GrammerBase_cls::GrammerBase_cls(const wxString& prefix) : mKeyPrefix(prefix) {
    // The list ties each setting to its key and default text. The default codes are indexes into
    // the name tables of GrammerBaseGUI_cls: head "0 1" is Time, Number, and body "0 1 5 6 7 8" is
    // position, velocity, Radius, ID, Type, Value1. SetToDefault repeats both strings, so they
    // must change together.
    mConfList.Add(&mDataType, prefix + "DataType=", "0");
    mConfList.Add(&mGrammerHead, prefix + "GrammerHead=", "0 1");
    mConfList.Add(&mGrammerBody, prefix + "GrammerBody=", "0 1 5 6 7 8");
}

bool GrammerBase_cls::IsItemExistHead(int code) const {
    const std::vector<int> head = GetVHeaderGrammer();
    return std::find(head.begin(), head.end(), code) != head.end();
}

bool GrammerBase_cls::IsItemExistBody(int code) const {
    const std::vector<int> body = GetVBodyGrammer();
    return std::find(body.begin(), body.end(), code) != body.end();
}

namespace {

void SetList(ConfItemINTARRAY_cls& item, const std::vector<int>& codes) {
    // Codes beyond MAX_ITEMS are dropped. Slots after the new count keep their old numbers, so
    // mDimension alone says how many entries count.
    const size_t count = std::min(codes.size(), static_cast<size_t>(GrammerBase_cls::MAX_ITEMS));
    for (size_t i = 0; i < count; ++i) item.mValue[i] = codes[i];
    item.mDimension = static_cast<uint32_t>(count);
}

std::vector<int> GetList(const ConfItemINTARRAY_cls& item) {
    // The stored dimension is capped again on reading, so that a larger one cannot lead past the
    // end of mValue.
    const uint32_t count = std::min<uint32_t>(item.mDimension, GrammerBase_cls::MAX_ITEMS);
    return std::vector<int>(item.mValue, item.mValue + count);
}

}  // namespace

void GrammerBase_cls::SetHeaderGrammer(const std::vector<int>& codes) { SetList(mGrammerHead, codes); }

void GrammerBase_cls::SetBodyGrammer(const std::vector<int>& codes) { SetList(mGrammerBody, codes); }

bool GrammerBase_cls::SetBodyGrammerChecked(const std::vector<int>& codes) {
    // The list is cut to what SetBodyGrammer would store before it is measured, so codes that
    // would be dropped anyway cannot cause a refusal.
    const std::vector<int> kept(codes.begin(),
                                codes.begin() + std::min(codes.size(), static_cast<size_t>(MAX_ITEMS)));
    // The value limit holds for the text type alone. A refused list leaves the stored layout as it
    // was, and the caller learns of it by false.
    if (GetDataType() == DATA_SIMPLE_ASCII && GetBodyValueCount(kept) > MAX_ASCII_VALUES) {
        MsgBox(nullptr,
               _("Too many values for a text particle line.") + "\n" +
                   CNumber_cls::Printf("%d > %d", GetBodyValueCount(kept), MAX_ASCII_VALUES),
               _("Grammer Error"));
        return false;
    }
    SetBodyGrammer(kept);
    return true;
}

std::vector<int> GrammerBase_cls::GetVHeaderGrammer() const { return GetList(mGrammerHead); }

std::vector<int> GrammerBase_cls::GetVBodyGrammer() const { return GetList(mGrammerBody); }

int GrammerBase_cls::GetDataType() const {
    const int type = mDataType.mValue;
    // A stored number outside the known types reads as Simple binary; the setting itself is not
    // changed.
    return type >= DATA_SIMPLE_BINARY && type <= DATA_HDF5_PELK ? type : DATA_SIMPLE_BINARY;
}

bool GrammerBase_cls::CheckSimpleLayout(wxString* message) const {
    return CheckSimpleLayout(GetDataType(), GetVBodyGrammer(), message);
}

bool GrammerBase_cls::CheckSimpleLayout(int type, const std::vector<int>& body, wxString* message) {
    // The HDF5 types do not use the record layout, so even an empty body list passes.
    if (type == DATA_HDF5_SIMPLE || type == DATA_HDF5_PELK) return true;
    // Positions are tested first, so a body with both defects reports the missing XYZ. A null
    // message pointer asks for the verdict alone.
    if (std::find(body.begin(), body.end(), static_cast<int>(BODY_XYZ)) == body.end()) {
        if (message) *message = _("No XYZ data.");
        return false;
    }
    if (type == DATA_SIMPLE_ASCII && GetBodyValueCount(body) > MAX_ASCII_VALUES) {
        if (message)
            *message = _("Too many values for a text particle line.") + "\n" +
                       CNumber_cls::Printf("%d > %d", GetBodyValueCount(body), MAX_ASCII_VALUES);
        return false;
    }
    return true;
}

bool GrammerBase_cls::CheckSimpleLayoutWithMessage() const {
    // The wrapper shows whatever text CheckSimpleLayout produced, so both give the same verdict;
    // the box appears only on refusal.
    wxString message;
    if (CheckSimpleLayout(&message)) return true;
    MsgBox(nullptr, message, _("Grammer Error"));
    return false;
}

// ---------------------------------------------------------------- sizes

int GrammerBase_cls::GetHeaderByte(const std::vector<int>& head) {
    int bytes = 0;
    // Time and Number give 4 + 4 = 8 bytes, the offset at which ReadBodyBinary would find the
    // first record.
    for (int code : head) bytes += 4 * HeadFieldValues(code);
    return bytes;
}

int GrammerBase_cls::GetHeaderLine(const std::vector<int>& head) {
    int lines = 0;
    // A text header holds one value per line: Time, Number take 2 lines and a Dummy*3 adds 3 more.
    for (int code : head) lines += HeadFieldValues(code);
    return lines;
}

int GrammerBase_cls::GetBodyByte(const std::vector<int>& body) {
    int bytes = 0;
    // The default body gives 12 + 12 + 4 + 4 + 4 + 4 = 40 bytes. Unknown codes add 0, so a list of
    // nothing else gives a record size of 0, which the reader and the writer test for.
    for (int code : body) bytes += BodyFieldBytes(code);
    return bytes;
}

int GrammerBase_cls::GetBodyValueCount(const std::vector<int>& body) {
    int values = 0;
    // The default body gives 3 + 3 + 1 + 1 + 1 + 1 = 10 values on a line.
    for (int code : body) values += BodyFieldValues(code);
    return values;
}

bool GrammerBase_cls::IsDefaultBody(const std::vector<int>& body) {
    static const std::vector<int> kDefault = {BODY_XYZ,   BODY_V,    BODY_RADIUS,
                                              BODY_ID,    BODY_TYPE, BODY_VALUE1};
    // The order counts as well as the items, because SplitBinaryRecords uses fixed offsets once
    // this returns true.
    return body == kDefault;
}

wxString GrammerBase_cls::GetStrScanFormat(const std::vector<int>& body) {
    wxString format;
    for (int code : body) {
        wxString field;
        switch (code) {
        case BODY_XYZ:
        case BODY_V:
        case BODY_DUMMY3: field = "%f %f %f"; break;
        case BODY_DUMMY10: field = "%f %f %f %f %f %f %f %f %f %f"; break;
        case BODY_DUMMY:
        case BODY_RADIUS:
        case BODY_VALUE1: field = "%f"; break;
        case BODY_ID:
        case BODY_TYPE: field = "%d"; break;
        // This goes on with the next code of the loop, so an unknown code leaves neither a field
        // nor a double blank. A body of XYZ and ID gives "%f %f %f %d".
        default: continue;
        }
        if (!format.empty()) format += " ";
        format += field;
    }
    return format;
}

int GrammerBase_cls::ApplyPNumLimit(int number, uint32_t limit) {
    // A limit of 0 means no limit, and counts of zero or less pass unchanged. With 500 particles a
    // limit of 200 gives 200 and a limit of 900 gives 500. The sign is tested before the cast,
    // which would turn a negative count into a huge one.
    if (limit != 0 && number > 0 && static_cast<uint32_t>(number) > limit)
        return static_cast<int>(std::min<uint32_t>(limit, 0x7fffffffu));
    return number;
}

// ---------------------------------------------------------------- headers

bool GrammerBase_cls::LooksLikeText(const std::string& bytes) {
    for (const char c : bytes) {
        const auto u = static_cast<unsigned char>(c);
        // Tab, carriage return, vertical tab and form feed may stand in a text line; other control
        // bytes and 0x7f may not. Bytes from 0x80 up pass here and are judged by the UTF-8
        // conversion below.
        if ((u < 0x20 && c != '\t' && c != '\r' && c != '\v' && c != '\f') || u == 0x7f) return false;
    }
    // FromUTF8 gives an empty string for invalid input, so an empty line has to be accepted before
    // the conversion is asked.
    return bytes.empty() || !wxString::FromUTF8(bytes.data(), bytes.size()).empty();
}

GrammerBase_cls::Header_str GrammerBase_cls::ReadHeaderBinary(std::FILE* file,
                                                              const std::vector<int>& head) {
    Header_str header;
    for (int code : head) {
        const int bytes = 4 * HeadFieldValues(code);
        // Skipping unknown codes here matches GetHeaderByte, which counts them as 0 bytes; the two
        // must agree on where the body begins.
        if (bytes == 0) continue;
        unsigned char buffer[40];
        // A file that ends inside the header clears mbOk; items read before that point keep their
        // values in the result.
        if (std::fread(buffer, 1, static_cast<size_t>(bytes), file) != static_cast<size_t>(bytes)) {
            header.mbOk = false;
            break;
        }
        if (code == HEAD_TIME) {
            header.mbHasTime = true;
            header.mTime = static_cast<double>(GetFloatLE(buffer));
            std::printf("%s\n", CNumber_cls::PrintfStd("time=%f", header.mTime).c_str());
        } else if (code == HEAD_NUMBER) {
            // The number is kept twice: -5 in the file stays -5 in mRawNumber, while mNumber
            // becomes 0 and can serve as a count.
            header.mRawNumber = GetIntLE(buffer);
            header.mNumber = std::max(0, static_cast<int>(GetIntLE(buffer)));
            std::printf("number=%d\n", header.mNumber);
        }
    }
    return header;
}

GrammerBase_cls::Header_str GrammerBase_cls::ReadHeaderAscii(std::FILE* file,
                                                             const std::vector<int>& head) {
    Header_str header;
    std::string line;
    for (int code : head) {
        const int lines = HeadFieldValues(code);
        // An item of several values takes that many lines, and mbOk ends the loop early. Lines of
        // dummy items are read and tested for zero bytes and length, but their content is not
        // parsed.
        for (int k = 0; k < lines && header.mbOk; ++k) {
            const bool whole = ReadHeaderLine(file, line);
            // A zero byte, or a line that is not a number and does not look
            // like text, is no text file (a binary file opened as text).
            if (line.find('\0') != std::string::npos) header.mbNotText = true;
            if (!whole || header.mbNotText) {
                // A line cut off by its length or by the end of the file is judged by its bytes.
                // At the very end the line is empty, which passes as text, so a file that is
                // merely too short is not reported as binary.
                header.mbNotText = header.mbNotText || !LooksLikeText(line);
                header.mbOk = false;
                break;
            }
            // The value is taken from the start of its line, as a decimal
            // (time) or base-10 integer (count) conversion takes it; what
            // follows it (a comment) is ignored. The time must be finite.
            const char* end = nullptr;
            if (code == HEAD_TIME) {
                header.mbHasTime = true;
                header.mTime = CNumber_cls::ParseDouble(line.c_str(), &end);
                // If no character was converted, end still points at the start of the line. "0.5
                // first" converts to 0.5 and passes, "first 0.5" does not.
                if (end == line.c_str() || !std::isfinite(header.mTime)) header.mbNotANumber = true;
            } else if (code == HEAD_NUMBER) {
                header.mRawNumber = CNumber_cls::ParseLong(line.c_str(), &end);
                // The raw value is clamped to 32 bits and then raised to at least 0: the text "-5"
                // gives a raw number of -5 and a count of 0.
                header.mNumber = std::max(0, static_cast<int>(CNumber_cls::ClampToInt32(header.mRawNumber)));
                if (end == line.c_str()) header.mbNotANumber = true;
            }
            if (header.mbNotANumber) {
                header.mbNotText = !LooksLikeText(line);
                // The offending line is handed back so that the caller can show it, with mbNotText
                // telling a wrong text line from binary content.
                header.mStrBadLine = line;
                header.mbOk = false;
            }
        }
        if (!header.mbOk) break;
    }
    return header;
}

// ---------------------------------------------------------------- bodies

void GrammerBase_cls::PrepareBodyArrays(const BasicDataPointers_cls& data, int n) {
    // The body readers store only the values they find, so these defaults are what remains for the
    // others, and the arrays must be prepared before a reader fills them. Null arrays are left out
    // one by one.
    if (n <= 0) return;
    const size_t count = static_cast<size_t>(n);
    // Positions and velocities are cleared too, so that particles a short
    // file does not hold, and a layout without velocities, give 0 rather
    // than whatever the memory held.
    if (data.mpXYZ) std::fill(data.mpXYZ, data.mpXYZ + 3 * count, 0.0f);
    if (data.mpV) std::fill(data.mpV, data.mpV + 3 * count, 0.0f);
    if (data.mpRadius) std::fill(data.mpRadius, data.mpRadius + count, 0.0f);
    if (data.mpValue1) std::fill(data.mpValue1, data.mpValue1 + count, 0.0f);
    if (data.mpType) std::fill(data.mpType, data.mpType + count, static_cast<unsigned char>(0));
    // Also with an ID item: a text line may end before its ID.
    if (data.mpID)
        for (int i = 0; i < n; ++i) data.mpID[i] = i;
}

void GrammerBase_cls::SplitBinaryRecords(const std::vector<int>& body, const char* buffer,
                                         int first, int count, const BasicDataPointers_cls& data) {
    const unsigned char* p = reinterpret_cast<const unsigned char*>(buffer);
    // The most usual layout has its own loop without a switch per field. Its offsets 0, 12, 24,
    // 28, 32 and 36 and the step of 40 are the running sums of BodyFieldBytes over the list in
    // IsDefaultBody, so a change to either must be made here too.
    if (IsDefaultBody(body)) {
        for (int r = 0; r < count; ++r, p += 40) {
            // first is the particle index of the first record in this buffer; the buffer itself
            // starts at record 0 for each piece.
            const size_t i = static_cast<size_t>(first + r);
            for (int k = 0; k < 3; ++k) {
                if (data.mpXYZ) data.mpXYZ[3 * i + k] = GetFloatLE(p + 4 * k);
                if (data.mpV) data.mpV[3 * i + k] = GetFloatLE(p + 12 + 4 * k);
            }
            if (data.mpRadius) data.mpRadius[i] = GetFloatLE(p + 24);
            if (data.mpID) data.mpID[i] = GetIntLE(p + 28);
            if (data.mpType) {
                const int32_t type = GetIntLE(p + 32);
                // The array holds one byte per particle, so the 32-bit number is brought into 0 to
                // MAX_TYPE before the cast: -1 becomes 0 rather than wrapping to 255.
                data.mpType[i] = static_cast<unsigned char>(std::min<int32_t>(std::max<int32_t>(type, 0), MAX_TYPE));
            }
            if (data.mpValue1) data.mpValue1[i] = GetFloatLE(p + 36);
        }
        return;
    }
    // Other layouts are walked code by code. The record size is the sum of the field sizes, so
    // field ends exactly where the next record starts.
    const int record = GetBodyByte(body);
    for (int r = 0; r < count; ++r, p += record) {
        const size_t i = static_cast<size_t>(first + r);
        const unsigned char* field = p;
        for (int code : body) {
            switch (code) {
            case BODY_XYZ:
                if (data.mpXYZ)
                    for (int k = 0; k < 3; ++k) data.mpXYZ[3 * i + k] = GetFloatLE(field + 4 * k);
                break;
            case BODY_V:
                if (data.mpV)
                    for (int k = 0; k < 3; ++k) data.mpV[3 * i + k] = GetFloatLE(field + 4 * k);
                break;
            case BODY_RADIUS:
                if (data.mpRadius) data.mpRadius[i] = GetFloatLE(field);
                break;
            case BODY_ID:
                if (data.mpID) data.mpID[i] = GetIntLE(field);
                break;
            case BODY_TYPE:
                if (data.mpType) data.mpType[i] = TypeFromInt(GetIntLE(field));
                break;
            case BODY_VALUE1:
                if (data.mpValue1) data.mpValue1[i] = GetFloatLE(field);
                break;
            // Dummies and unknown codes store nothing.
            default: break;
            }
            // The step is made whether or not a value was stored; otherwise a dummy or a null
            // array would shift all later fields of the record.
            field += BodyFieldBytes(code);
        }
    }
}

int GrammerBase_cls::ParseAsciiLine(const std::vector<int>& body, const char* line, int i,
                                    const BasicDataPointers_cls& data) {
    // Values are converted one after the other from where the previous one
    // ended, as a formatted scan does, in the C conventions.
    const char* cursor = line;
    // Counts converted values, not fields. With a body of XYZ and ID, "1 2 3 7" returns 4; "1 2"
    // returns 2 with x and y stored, while z and the ID keep what the arrays held.
    int taken = 0;
    auto nextFloat = [&](float* out) {
        const char* end = cursor;
        const double value = CNumber_cls::ParseDouble(cursor, &end);
        // An unmoved end means that nothing was converted, at the end of the line or at a word.
        // The cursor stays put and the false result ends the whole line.
        if (end == cursor) return false;
        cursor = end;
        if (out) *out = CNumber_cls::DoubleToFloat(value);
        ++taken;
        return true;
    };
    auto nextInt = [&](int32_t* out) {
        const char* end = cursor;
        const long value = CNumber_cls::ParseLong(cursor, &end, 10);
        if (end == cursor) return false;
        cursor = end;
        if (out) *out = CNumber_cls::ClampToInt32(value);
        ++taken;
        return true;
    };
    const size_t p = static_cast<size_t>(i);
    // Takes the values that have no array to go to. They must still be converted, since that is
    // what moves the cursor on to the next field.
    float scratch = 0.0f;
    for (int code : body) {
        switch (code) {
        case BODY_XYZ:
            for (int k = 0; k < 3; ++k)
                if (!nextFloat(data.mpXYZ ? &data.mpXYZ[3 * p + k] : &scratch)) return taken;
            break;
        case BODY_V:
            for (int k = 0; k < 3; ++k)
                if (!nextFloat(data.mpV ? &data.mpV[3 * p + k] : &scratch)) return taken;
            break;
        case BODY_DUMMY:
        case BODY_DUMMY3:
        case BODY_DUMMY10:
            for (int k = 0; k < BodyFieldValues(code); ++k)
                if (!nextFloat(&scratch)) return taken;
            break;
        case BODY_RADIUS:
            if (!nextFloat(data.mpRadius ? &data.mpRadius[p] : &scratch)) return taken;
            break;
        case BODY_VALUE1:
            if (!nextFloat(data.mpValue1 ? &data.mpValue1[p] : &scratch)) return taken;
            break;
        case BODY_ID: {
            // The number goes through a local variable, so it is consumed even without an ID
            // array.
            int32_t id = 0;
            if (!nextInt(&id)) return taken;
            if (data.mpID) data.mpID[p] = id;
            break;
        }
        case BODY_TYPE: {
            int32_t type = 0;
            if (!nextInt(&type)) return taken;
            // TypeFromInt turns the 32-bit number into the byte the array stores, as in the binary
            // reader.
            if (data.mpType) data.mpType[p] = TypeFromInt(type);
            break;
        }
        default: break;
        }
    }
    return taken;
}

int GrammerBase_cls::ReadBodyBinary(const wxString& path, const std::vector<int>& body,
                                    int headerBytes, int count, const BasicDataPointers_cls& data) {
    FilePtr file(OpenFile(path, "rb"));
    // The file is tried before the count is looked at, so one that cannot be opened gives -1 even
    // when no particles are wanted. Other outcomes give the number of records stored, which may be
    // less than count.
    if (!file) return -1;
    if (count <= 0) return 0;
    if (std::fseek(file.get(), headerBytes, SEEK_SET) != 0) return 0;
    const int record = GetBodyByte(body);
    // A record of no bytes would give fread nothing to count.
    if (record <= 0) return 0;
    // The buffer holds one piece, not the whole body: 100000 records are read as 65536 and then
    // 34464, and a small file takes a buffer of its own size.
    const int chunk = std::min(count, kRecordsPerChunk);
    std::vector<char> buffer(static_cast<size_t>(chunk) * static_cast<size_t>(record));
    int done = 0;
    while (done < count) {
        const int want = std::min(chunk, count - done);
        // With the record as the element size, fread counts whole records only, so a file cut
        // inside a record does not yield a half-filled particle.
        const size_t got = std::fread(buffer.data(), static_cast<size_t>(record),
                                      static_cast<size_t>(want), file.get());
        if (got == 0) break;
        // done serves as the index of the piece's first particle, so it must be raised after the
        // call.
        SplitBinaryRecords(body, buffer.data(), done, static_cast<int>(got), data);
        done += static_cast<int>(got);
        if (got < static_cast<size_t>(want)) break;
    }
    return done;
}

int GrammerBase_cls::ReadBodyAscii(const wxString& path, const std::vector<int>& body,
                                   int headerLines, int count, const BasicDataPointers_cls& data) {
    FilePtr file(OpenFile(path, "r"));
    if (!file) return -1;
    char* line = nullptr;
    size_t capacity = 0;
    int skipped = 0;
    int done = 0;
    while (done < count) {
        const ssize_t length = getline(&line, &capacity, file.get());
        if (length < 0) break;
        // Header lines are passed over unparsed and do not count as particles: with 2 header lines
        // and a count of 3, up to 5 lines are read.
        if (skipped < headerLines) {
            ++skipped;
            continue;
        }
        // The number of values taken is not used: an empty or short line still uses up one
        // particle index, and its missing values stay as the arrays held them.
        ParseAsciiLine(body, line, done, data);
        ++done;
    }
    // getline reuses and enlarges one buffer across all calls, so it is released once, after the
    // loop.
    std::free(line);
    return done;
}

// ---------------------------------------------------------------- writing

namespace {

// The stdio buffer of a file being written, and the size of the pieces of
// the file assembled in memory before they go to stdio.
constexpr size_t kWriteBufferBytes = size_t(1) << 20;
// Most characters of one number in a text file: a float printed as "%f"
// (sign, 39 digits, point, 6 decimals) and its blank.
constexpr size_t kMaxNumberChars = 48;
// The same for a double (the header's time): up to 309 digits.
constexpr size_t kMaxDoubleChars = 320;
// Most characters of one particle line: 16 codes of at most three numbers
// (ten "0 " dummies take less), and the line end.
constexpr size_t kMaxLineChars = GrammerBase_cls::MAX_ITEMS * 3 * kMaxNumberChars + 1;

// On such a host the floats in memory already have the byte order of the file, which lets
// PutFloats copy them directly.
constexpr bool kLittleEndianHost = __BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__;

// A failure must not come out as 0, because 0 in mError means success; EIO stands in when the
// system left no code.
int LastErrno() { return errno != 0 ? errno : EIO; }

float FloatAt(const float* array, size_t i) { return array ? array[i] : 0.0f; }

// Collects the bytes of a file in large pieces and hands them to stdio. The
// first failure is kept (as an errno value); nothing is written after it.
class BlockWriter {
public:
    // The stream is borrowed, not closed here. There is no flush at destruction, so the owner must
    // call Flush before the last bytes and the final mError can be relied on.
    explicit BlockWriter(std::FILE* file) : mpFile(file), mBuffer(kWriteBufferBytes) {}

    // Room for n more bytes at the end of the piece.
    char* Reserve(size_t n) {
        // When the room is short, the collected bytes go out first and the piece starts again at
        // 0; the buffer grows only for a request larger than the whole of it. Either step
        // invalidates earlier pointers, so each one is used and committed before the next Reserve.
        if (mUsed + n > mBuffer.size()) {
            Flush();
            if (n > mBuffer.size()) mBuffer.resize(n);
        }
        return mBuffer.data() + mUsed;
    }
    // The bytes up to end (inside the reserved room) are taken.
    void Commit(const char* end) { mUsed = static_cast<size_t>(end - mBuffer.data()); }
    void Append(const void* bytes, size_t n) {
        char* p = Reserve(n);
        std::memcpy(p, bytes, n);
        Commit(p + n);
    }
    void Append(const char* text) { Append(text, std::strlen(text)); }
    void Flush() {
        // After the first failure the condition stops further writes, so mError keeps the original
        // cause.
        if (mUsed > 0 && mError == 0 && std::fwrite(mBuffer.data(), 1, mUsed, mpFile) != mUsed)
            mError = LastErrno();
        // The piece is emptied after a failure too; the writers can then run to their end without
        // tests of their own while their bytes are dropped.
        mUsed = 0;
    }

    int mError = 0;

private:
    std::FILE* mpFile;
    std::vector<char> mBuffer;
    // Bytes committed to the piece but not yet handed to stdio.
    size_t mUsed = 0;
};

// count floats from the source, little-endian.
void PutFloats(unsigned char* p, const float* source, int count) {
    if (kLittleEndianHost) {
        std::memcpy(p, source, 4 * static_cast<size_t>(count));
        return;
    }
    for (int k = 0; k < count; ++k) PutFloatLE(p + 4 * k, source[k]);
}

// One field of count binary records (record bytes apart, starting at p)
// for the particles first, first + step, ...: a column of the piece at a
// time, so that the inner loops stay simple. Missing arrays give zeros,
// missing IDs the particle index.
void PutBinaryField(unsigned char* p, size_t record, size_t count, size_t first, size_t step,
                    int code, const BasicDataPointers_cls& data) {
    // Calls put with the address of the field in record k and the index of its particle. With a
    // record of 40 bytes, first 100 and step 10, k = 2 writes at p + 80 from particle 120.
    const auto each = [&](auto put) {
        for (size_t k = 0; k < count; ++k) put(p + k * record, first + k * step);
    };
    const auto floats = [&](const float* array, int perParticle) {
        if (array == nullptr)
            each([&](unsigned char* q, size_t) { std::memset(q, 0, 4 * static_cast<size_t>(perParticle)); });
        else
            each([&](unsigned char* q, size_t i) { PutFloats(q, array + perParticle * i, perParticle); });
    };
    switch (code) {
    case GrammerBase_cls::BODY_XYZ: floats(data.mpXYZ, 3); break;
    case GrammerBase_cls::BODY_V: floats(data.mpV, 3); break;
    case GrammerBase_cls::BODY_RADIUS: floats(data.mpRadius, 1); break;
    case GrammerBase_cls::BODY_VALUE1: floats(data.mpValue1, 1); break;
    case GrammerBase_cls::BODY_ID:
        each([&](unsigned char* q, size_t i) {
            // The index is that of the source particle, not of the record: with step 10 the
            // missing IDs become 0, 10, 20.
            PutIntLE(q, data.mpID ? data.mpID[i] : static_cast<int32_t>(i));
        });
        break;
    case GrammerBase_cls::BODY_TYPE:
        each([&](unsigned char* q, size_t i) {
            // The type takes a full 4-byte word in the file although memory holds one byte.
            PutIntLE(q, data.mpType ? static_cast<int32_t>(data.mpType[i]) : 0);
        });
        break;
    default: {
        const size_t bytes = static_cast<size_t>(BodyFieldBytes(code));
        // Dummy fields are cleared explicitly because the piece is reused and may still hold bytes
        // of earlier records. An unknown code has 0 bytes and writes nothing.
        if (bytes > 0) each([&](unsigned char* q, size_t) { std::memset(q, 0, bytes); });
        break;
    }
    }
}

void WriteBinaryBody(BlockWriter& out, const std::vector<int>& body, int n, int step,
                     const BasicDataPointers_cls& data) {
    const size_t record = static_cast<size_t>(GrammerBase_cls::GetBodyByte(body));
    if (record == 0 || n <= 0) return;
    // For the 40-byte default record this is 1048576 / 40 = 26214 records. The lower bound of 1
    // keeps the loop advancing whatever the record size.
    const size_t perPiece = std::max<size_t>(1, kWriteBufferBytes / record);
    // n = 10 and step 3 give 9 / 3 + 1 = 4 particles: 0, 3, 6 and 9. WriteSimpleFile puts the same
    // formula into the header's Number, so the two must stay alike.
    const size_t total = static_cast<size_t>(n - 1) / static_cast<size_t>(step) + 1;
    for (size_t done = 0; done < total;) {
        const size_t count = std::min(perPiece, total - done);
        auto* piece = reinterpret_cast<unsigned char*>(out.Reserve(count * record));
        size_t offset = 0;
        // The piece is filled field by field: offset is where the current field starts within a
        // record, and PutBinaryField repeats it for all records of the piece.
        for (int code : body) {
            PutBinaryField(piece + offset, record, count, done * static_cast<size_t>(step),
                           static_cast<size_t>(step), code, data);
            offset += static_cast<size_t>(BodyFieldBytes(code));
        }
        // Committed after all columns are in place, since until then the records have gaps.
        out.Commit(reinterpret_cast<char*>(piece + count * record));
        done += count;
    }
}

// "%f", "%d" and "%d" of an unsigned value as printf writes them in the C
// locale, followed by the separator.
char* PutFixed(char* p, double value, char separator, size_t room = kMaxNumberChars) {
    // to_chars ignores the locale, so the decimal sign is a point everywhere. The caller must have
    // reserved room for the number and one more byte for the separator.
    p = std::to_chars(p, p + room, value, std::chars_format::fixed, 6).ptr;
    *p++ = separator;
    return p;
}
// "%f" of a float as printf writes it (the exact value rounded half to
// even): computed exactly in integers below 2^32, by to_chars beyond that
// and for infinities and NaN.
char* PutFixedFloat(char* p, float value, char separator) {
    uint32_t bits;
    std::memcpy(&bits, &value, sizeof bits);
    // The biased exponent: 127 stands for values from 1 up to 2.
    const int exponent = static_cast<int>((bits >> 23) & 0xff);
    // From 2^32 up the scaled integer is not used; infinities and NaN have exponent 255 and take
    // this way too.
    if (exponent >= 127 + 32) return PutFixed(p, value, separator);
    // value = +-mantissa * 2^shift
    uint64_t mantissa = bits & 0x7fffff;
    // Exponent 0 marks zero and the subnormal numbers, which have no implied leading bit.
    int shift = -149;
    if (exponent != 0) {
        // Normal numbers have an implied 24th bit. 1.5 has exponent 127, so mantissa 12582912 and
        // shift -23, and 12582912 / 2^23 is 1.5 again.
        mantissa |= 0x800000;
        shift = exponent - 150;
    }
    uint64_t micro;  // |value| * 10^6, rounded
    if (shift >= 0) {
        // The shift is at most 158 - 150 = 8, so the shifted mantissa stays below 2^32 and the
        // product below 2^52.
        micro = (mantissa << shift) * 1000000;
    } else {
        const uint64_t n = mantissa * 1000000;  // below 2^44
        const int s = -shift;
        // A shift by 64 or more is undefined in the language, so it is decided here; n is below
        // 2^44, so the quotient rounds to 0.
        if (s >= 64) {
            micro = 0;  // below half a millionth
        } else {
            micro = n >> s;
            // The bits shifted out are the exact remainder, which makes a tie recognisable without
            // floating-point error.
            const uint64_t rest = n & ((uint64_t(1) << s) - 1);
            const uint64_t half = uint64_t(1) << (s - 1);
            // A tie goes to the even neighbour. 0.0078125 is 7812.5 millionths and stays 7812,
            // giving "0.007812"; 0.0234375 is 23437.5 and becomes 23438, giving "0.023438".
            if (rest > half || (rest == half && (micro & 1) != 0)) ++micro;
        }
    }
    // The sign comes from its bit, not from a comparison, so that negative zero prints as
    // "-0.000000", as printf does.
    if ((bits >> 31) != 0) *p++ = '-';
    p = std::to_chars(p, p + kMaxNumberChars, micro / 1000000).ptr;
    *p++ = '.';
    uint32_t fraction = static_cast<uint32_t>(micro % 1000000);
    // The six digits are set from the last to the first, which keeps leading zeros: 7812 becomes
    // "007812".
    for (int k = 5; k >= 0; --k) {
        p[k] = static_cast<char>('0' + fraction % 10);
        fraction /= 10;
    }
    p += 6;
    *p++ = separator;
    return p;
}
char* PutInt(char* p, long long value, char separator) {
    // The long long parameter takes IDs, particle indexes and type bytes alike; a type is printed
    // as a number, not as a character.
    p = std::to_chars(p, p + kMaxNumberChars, value).ptr;
    *p++ = separator;
    return p;
}

void WriteAsciiBody(BlockWriter& out, const std::vector<int>& body, int n, int step,
                    const BasicDataPointers_cls& data) {
    // A 64-bit counter, because with n near the int limit the last addition of step could overflow
    // an int.
    for (long long i = 0; i < n; i += step) {
        const size_t p = static_cast<size_t>(i);
        // The longest possible line is reserved once, so the Put calls below need no checks;
        // Commit then takes just the characters written. A new kind of field must fit into
        // kMaxLineChars.
        char* line = out.Reserve(kMaxLineChars);
        char* q = line;
        for (int code : body) {
            switch (code) {
            case GrammerBase_cls::BODY_XYZ:
            case GrammerBase_cls::BODY_V: {
                const float* array = code == GrammerBase_cls::BODY_XYZ ? data.mpXYZ : data.mpV;
                for (int k = 0; k < 3; ++k) q = PutFixedFloat(q, array ? array[3 * p + k] : 0.0f, ' ');
                break;
            }
            case GrammerBase_cls::BODY_RADIUS: q = PutFixedFloat(q, FloatAt(data.mpRadius, p), ' '); break;
            case GrammerBase_cls::BODY_VALUE1: q = PutFixedFloat(q, FloatAt(data.mpValue1, p), ' '); break;
            // A missing ID is replaced by the source index, as in the binary writer.
            case GrammerBase_cls::BODY_ID: q = PutInt(q, data.mpID ? data.mpID[p] : i, ' '); break;
            case GrammerBase_cls::BODY_TYPE: q = PutInt(q, data.mpType ? data.mpType[p] : 0, ' '); break;
            case GrammerBase_cls::BODY_DUMMY:
            case GrammerBase_cls::BODY_DUMMY3:
            case GrammerBase_cls::BODY_DUMMY10:
                // One "0" per value, not per item, so that the line has as many numbers as
                // GetBodyValueCount says and ParseAsciiLine stays in step.
                for (int k = 0; k < BodyFieldValues(code); ++k) {
                    *q++ = '0';
                    *q++ = ' ';
                }
                break;
            default: break;
            }
        }
        *q++ = '\n';
        out.Commit(q);
    }
}

void WriteHeader(BlockWriter& out, bool binary, const std::vector<int>& head, double time,
                 int32_t written) {
    for (int code : head) {
        if (binary) {
            // Starts as zeros, so a dummy item is written as zeros without a branch of its own.
            unsigned char field[40] = {};
            // The binary time is a 4-byte float, so a double loses precision here; the text header
            // prints the double itself.
            if (code == GrammerBase_cls::HEAD_TIME) PutFloatLE(field, static_cast<float>(time));
            if (code == GrammerBase_cls::HEAD_NUMBER) PutIntLE(field, written);
            out.Append(field, 4 * static_cast<size_t>(HeadFieldValues(code)));
        } else if (code == GrammerBase_cls::HEAD_TIME) {
            // A double can have up to 309 digits before the point, so it needs more room than the
            // other numbers; the extra byte is for the line end.
            char* p = out.Reserve(kMaxDoubleChars + 1);
            out.Commit(PutFixed(p, time, '\n', kMaxDoubleChars));
        } else if (code == GrammerBase_cls::HEAD_NUMBER) {
            char* p = out.Reserve(kMaxNumberChars + 1);
            out.Commit(PutInt(p, written, '\n'));
        } else {
            // One line per value keeps the header as long as GetHeaderLine says. ReadHeaderAscii
            // does not parse these lines, so a word may stand in them.
            for (int k = 0; k < HeadFieldValues(code); ++k) out.Append("dummy\n");
        }
    }
}

}  // namespace

bool GrammerBase_cls::WriteSimpleFile(const wxString& path, int dataType,
                                      const std::vector<int>& head, const std::vector<int>& body,
                                      double time, int n, int step,
                                      const BasicDataPointers_cls& data, wxString* error) {
    // A step of 0 would divide by zero below and keep the text writer's loop from advancing.
    if (step < 1) step = 1;
    if (n < 0) n = 0;
    // Zero particles need their own case: (0 - 1) / 1 + 1 happens to be 0, but with step 2 the
    // division truncates to 0 and the result would be 1.
    const int32_t written = n == 0 ? 0 : static_cast<int32_t>((n - 1) / step + 1);
    const bool binary = dataType == DATA_SIMPLE_BINARY;
    // A text header's time must be a finite number (the readers refuse
    // another): such a snapshot is not written as text.
    if (!binary && !std::isfinite(time) && std::find(head.begin(), head.end(), int{HEAD_TIME}) != head.end()) {
        if (error != nullptr)
            *error = wxString::Format(_("The snapshot's time is not finite (%s): a text file cannot hold it."),
                                      CNumber_cls::PrintfStd("%f", time));
        return false;
    }
    std::printf("%s time=%s\n", static_cast<const char*>(path.utf8_str()),
                CNumber_cls::PrintfStd("%f", time).c_str());

    // Text is written with "\n" line ends on this system, so one binary stream
    // serves both layouts.
    SaveFile_cls save(path);
    wxString message;
    int failure = 0;
    if (!save.Open(&message)) {
        // Open and Commit give a message but no error code, so EIO merely marks the failure for
        // the tests at the end.
        failure = EIO;
    } else {
        std::FILE* file = save.GetFile();
        // The buffer size has to be set before anything is read from or written to the stream.
        std::setvbuf(file, nullptr, _IOFBF, kWriteBufferBytes);
        {
            BlockWriter out(file);
            WriteHeader(out, binary, head, time, written);
            if (binary)
                WriteBinaryBody(out, body, n, step, data);
            else
                WriteAsciiBody(out, body, n, step, data);
            // The last piece is still in memory here. Without this call the end of the file would
            // be lost, and its write error would not be in mError on the next line.
            out.Flush();
            failure = out.mError;
        }
        if (failure != 0) {
            // After a write error the file is given up instead of committed, and the kept errno
            // value supplies the message.
            save.Abandon();
            message = wxSysErrorMsgStr(static_cast<unsigned long>(failure));
        } else if (!save.Commit(&message)) {
            failure = EIO;
        }
    }
    // The caller's text is touched on failure only, so it must look at the return value first.
    if (failure != 0 && error != nullptr) *error = message;
    return failure == 0;
}

// ================================================================ list editors

namespace {

// Table numbers index the mVStr arrays and are also the values of mActiveList.
constexpr int kHeadTable = 0;
constexpr int kBodyTable = 1;

// Insertion commands and the codes they insert.
struct InsertEntry_str {
    int mId;
    int mCode;
    // The labels of the dummies go through the translation when the menu is filled; those of the
    // other items are shown as they are.
    const char* mLabel;
};
// The entries offered while their item is absent, in menu order.
const InsertEntry_str kHeadInserts[] = {
    {GrammerBaseGUI_cls::ID_INSERT_TIME, GrammerBase_cls::HEAD_TIME, "Time"},
    {GrammerBaseGUI_cls::ID_INSERT_NUMBER, GrammerBase_cls::HEAD_NUMBER, "Number"},
};
const InsertEntry_str kBodyInserts[] = {
    {GrammerBaseGUI_cls::ID_INSERT_XYZ, GrammerBase_cls::BODY_XYZ, "XYZ"},
    {GrammerBaseGUI_cls::ID_INSERT_VXVYVZ, GrammerBase_cls::BODY_V, "VxVyVz"},
    {GrammerBaseGUI_cls::ID_INSERT_RADIUS, GrammerBase_cls::BODY_RADIUS, "Raius"},
    {GrammerBaseGUI_cls::ID_INSERT_ID, GrammerBase_cls::BODY_ID, "ID"},
    {GrammerBaseGUI_cls::ID_INSERT_TYPE, GrammerBase_cls::BODY_TYPE, "Type"},
    {GrammerBaseGUI_cls::ID_INSERT_VALUE1, GrammerBase_cls::BODY_VALUE1, "Value1"},
};
// The dummies, always offered (the same codes in both lists).
const InsertEntry_str kDummyInserts[] = {
    {GrammerBaseGUI_cls::ID_INSERT_DUMMY1, GrammerBase_cls::BODY_DUMMY, "Dummy"},
    {GrammerBaseGUI_cls::ID_INSERT_DUMMY3, GrammerBase_cls::BODY_DUMMY3, "Dummy*3"},
    {GrammerBaseGUI_cls::ID_INSERT_DUMMY10, GrammerBase_cls::BODY_DUMMY10, "Dummy*10"},
};

// One test serves both lists, because the dummies have the same codes in the head and the body.
bool IsDummyCode(int code) {
    return code == GrammerBase_cls::BODY_DUMMY || code == GrammerBase_cls::BODY_DUMMY3 ||
           code == GrammerBase_cls::BODY_DUMMY10;
}

bool IsSelected(const wxListCtrl* list, long row) {
    return list->GetItemState(row, wxLIST_STATE_SELECTED) != 0;
}

void SetSelected(wxListCtrl* list, long row, bool selected) {
    // The last argument is the mask: the selection bit alone is changed, and the focus stays where
    // it was.
    list->SetItemState(row, selected ? wxLIST_STATE_SELECTED : 0, wxLIST_STATE_SELECTED);
}

// The item data is where a row keeps its code. The texts in the columns are derived from it and
// are not read back.
int CodeOf(const wxListCtrl* list, long row) { return static_cast<int>(list->GetItemData(row)); }

}  // namespace

GrammerBaseGUI_cls::GrammerBaseGUI_cls(GrammerBase_cls* grammar) : mpCGrammer(grammar) {
    // The position in these lists is the code itself, so name, type and byte lists of a table must
    // have the same length and order, and a new code needs an entry in all three.
    mVStrName[kHeadTable] = {"Time", "Number", "Dummy", "Dummy*3", "Dummy*10"};
    mVStrType[kHeadTable] = {"float", "integer", "float", "float*3", "float*10"};
    mVStrByte[kHeadTable] = {"4", "4", "4", "12", "40"};
    mVStrName[kBodyTable] = {"x y z", "Vx Vy Vz", "Dummy", "Dummy*3", "Dummy*10",
                             "Radius", "ID", "Type", "Value1"};
    mVStrType[kBodyTable] = {"float*3", "float*3", "float", "float*3", "float*10", "float",
                             "integer", CNumber_cls::Printf("integer[0-%d]", GrammerBase_cls::MAX_TYPE), "float"};
    mVStrByte[kBodyTable] = {"12", "12", "4", "12", "40", "4", "4", "4", "4"};
}

GrammerBaseGUI_cls::~GrammerBaseGUI_cls() {
    // The insert menus are submenus of these two and go with them, so they are not deleted
    // separately. Without a call of SetMenu both pointers are null.
    delete mpMenuHead;
    delete mpMenuBody;
}

int GrammerBaseGUI_cls::GetCodeOfInsertId(int id) {
    for (const InsertEntry_str& entry : kHeadInserts)
        if (entry.mId == id) return entry.mCode;
    for (const InsertEntry_str& entry : kBodyInserts)
        if (entry.mId == id) return entry.mCode;
    for (const InsertEntry_str& entry : kDummyInserts)
        if (entry.mId == id) return entry.mCode;
    // No item has a negative code, so the caller can tell an unrelated command id from a real
    // insertion.
    return -1;
}

namespace {

// A table's text of a code, "" outside the table.
wxString TableText(const std::vector<wxString>& table, int code) {
    // Both ends are tested, since the code may come from a stored setting and can be any integer.
    return code >= 0 && code < static_cast<int>(table.size()) ? table[static_cast<size_t>(code)]
                                                              : wxString();
}

}  // namespace

wxString GrammerBaseGUI_cls::GetStrName(int table, int code) const {
    const wxString name = TableText(mVStrName[table == kHeadTable ? 0 : 1], code);
    // A code no reader knows takes no bytes and no values.
    return name.empty() ? CNumber_cls::Printf("(%d)", code) : name;
}

wxString GrammerBaseGUI_cls::GetStrType(int table, int code) const {
    const wxString text = TableText(mVStrType[table == kHeadTable ? 0 : 1], code);
    return text.empty() ? wxString("-") : text;
}

wxString GrammerBaseGUI_cls::GetStrByte(int table, int code) const {
    const wxString text = TableText(mVStrByte[table == kHeadTable ? 0 : 1], code);
    // "0" agrees with the readers and writers, which give a code outside the table no bytes.
    return text.empty() ? wxString("0") : text;
}

void GrammerBaseGUI_cls::SetColumn(wxListCtrlEX* list) {
    if (list == nullptr) return;
    // Column 0 takes the row number that UpdateIndexAndColor writes. SetRowTexts addresses columns
    // 1 to 3 by number, so the order here must not change alone.
    list->InsertColumn(0, wxString(), wxLIST_FORMAT_CENTRE, 20);
    list->InsertColumn(1, _("Data"), wxLIST_FORMAT_LEFT, 90);
    list->InsertColumn(2, _("Type"), wxLIST_FORMAT_LEFT, 90);
    list->InsertColumn(3, _("Byte"), wxLIST_FORMAT_LEFT, 70);
}

void GrammerBaseGUI_cls::SetMenu() {
    // The menus are built once; a second call would otherwise leak the first pair.
    if (mpMenuHead != nullptr) return;
    const auto build = [](wxMenu*& menu, wxMenu*& insert, int up, int down) {
        menu = new wxMenu();
        insert = new wxMenu();
        menu->Append(up, wxS("Swap up"));
        menu->Append(down, wxS("Swap down"));
        menu->AppendSeparator();
        // Both menus use the same ids for deleting and inserting, so a command does not tell which
        // list is meant; mActiveList decides that.
        menu->Append(ID_DELETE_ITEM, _("Delete item"));
        // The insert menu is attached empty and belongs to its parent menu from here on.
        // FillInsertMenu gives it its entries later.
        menu->Append(ID_INSERT_ITEM, _("InsertItem"), insert);
    };
    build(mpMenuHead, mpMenuInsertHead, ID_SWAP_UP_HEAD, ID_SWAP_DOWN_HEAD);
    build(mpMenuBody, mpMenuInsertBody, ID_SWAP_UP_BODY, ID_SWAP_DOWN_BODY);
}

void GrammerBaseGUI_cls::ClearMenu(wxMenu* menu) {
    // Destroy deletes an item as well as taking it out, so the first position is emptied again and
    // again until none is left.
    if (menu == nullptr) return;
    while (menu->GetMenuItemCount() > 0) menu->Destroy(menu->FindItemByPosition(0));
}

namespace {

template <size_t N>
void AppendAbsent(wxMenu* menu, wxListCtrlEX* list, const InsertEntry_str (&entries)[N],
                  bool (*has)(wxListCtrlEX*, int)) {
    // An item already in the list is not offered, so the menu does not add a second XYZ or Time.
    for (const InsertEntry_str& entry : entries)
        if (!has(list, entry.mCode)) menu->Append(entry.mId, wxString::FromUTF8(entry.mLabel));
}

void AppendDummies(wxMenu* menu) {
    for (const InsertEntry_str& entry : kDummyInserts)
        menu->Append(entry.mId, wxGetTranslation(wxString::FromUTF8(entry.mLabel)));
}

}  // namespace

void GrammerBaseGUI_cls::FillInsertMenu(wxMenu* menu, int table) const {
    wxListCtrlEX* list = table == kHeadTable ? mpListHead : mpListBody;
    if (menu == nullptr || list == nullptr) return;
    // The two entry arrays differ in length and so in type, which is why the template is called in
    // two branches.
    if (table == kHeadTable)
        AppendAbsent(menu, list, kHeadInserts, &HasCode);
    else
        AppendAbsent(menu, list, kBodyInserts, &HasCode);
    AppendDummies(menu);
}

void GrammerBaseGUI_cls::UpdateMenuHead() {
    if (mpMenuInsertHead == nullptr) return;
    // The entries depend on the rows of the list at this moment, so the old ones are cleared and
    // the menu is filled anew.
    ClearMenu(mpMenuInsertHead);
    FillInsertMenu(mpMenuInsertHead, kHeadTable);
}

void GrammerBaseGUI_cls::UpdateMenuBody() {
    if (mpMenuInsertBody == nullptr) return;
    ClearMenu(mpMenuInsertBody);
    FillInsertMenu(mpMenuInsertBody, kBodyTable);
}

bool GrammerBaseGUI_cls::ActivateList(const wxObject* source) {
    // Without this test a null source would match a list that has not been created, whose pointer
    // is null too. When the source is neither list, the active list stays as it was.
    if (source == nullptr) return false;
    if (source == mpListHead)
        mActiveList = kHeadTable;
    else if (source == mpListBody)
        mActiveList = kBodyTable;
    else
        return false;
    return true;
}

wxMenu* GrammerBaseGUI_cls::PrepareActiveMenu() {
    // Refilling happens right before the menu is handed out, so the offered items fit the rows now
    // in the list.
    if (mActiveList == kBodyTable) {
        UpdateMenuBody();
        return mpMenuBody;
    }
    UpdateMenuHead();
    return mpMenuHead;
}

void GrammerBaseGUI_cls::DeleteFromActiveList() {
    DeleteSelectedItem(GetPActiveListCtrl());
    // The rows after a deleted one have moved up, so the numbers in column 0 must be written
    // again.
    UpdateIndexAndColor(GetPActiveListCtrl());
}

void GrammerBaseGUI_cls::InsertIntoActiveList(int id) {
    const int code = GetCodeOfInsertId(id);
    // An id that is no insertion command changes nothing. A full list is left alone as well, by
    // AddListItem.
    if (code < 0) return;
    AddListItem(GetPActiveListCtrl(), -1, code, mActiveList);
    UpdateIndexAndColor(GetPActiveListCtrl());
}

bool GrammerBaseGUI_cls::HasCode(wxListCtrlEX* list, int code) {
    for (long row = 0; row < list->GetItemCount(); ++row)
        if (CodeOf(list, row) == code) return true;
    return false;
}

void GrammerBaseGUI_cls::SetRowTexts(wxListCtrlEX* list, long row, int code, int table) {
    // Types and byte sizes describe binary records, so the other data types show "-". Without a
    // layout object the list is treated as binary.
    const bool binary = mpCGrammer == nullptr || mpCGrammer->mDataType.mValue == GrammerBase_cls::DATA_SIMPLE_BINARY;
    list->SetItem(row, 1, GetStrName(table, code));
    list->SetItem(row, 2, binary ? GetStrType(table, code) : wxString("-"));
    list->SetItem(row, 3, binary ? GetStrByte(table, code) : wxString("-"));
}

bool GrammerBaseGUI_cls::AddListItem(wxListCtrlEX* list, int position, int code, int table) {
    // The limit is that of the stored setting: a row beyond MAX_ITEMS would be dropped by SetList
    // when the list is taken over.
    if (list == nullptr || list->GetItemCount() >= GrammerBase_cls::MAX_ITEMS) return false;
    const long row = list->AddListItem(position, {CNumber_cls::Printf("%d", list->GetItemCount())});
    if (row < 0) return false;
    // The code must be attached to the new row, because every later step reads it from there and
    // not from the texts.
    list->SetItemData(row, code);
    SetRowTexts(list, row, code, table);
    SetSelected(list, row, false);
    return true;
}

void GrammerBaseGUI_cls::UpdateIndexAndColor(wxListCtrlEX* list) {
    if (list == nullptr) return;
    const int table = TableOf(list);
    for (long row = 0; row < list->GetItemCount(); ++row) {
        const int code = CodeOf(list, row);
        list->SetItem(row, 0, CNumber_cls::Printf("%ld", row));
        // Codes outside the name table are shown in grey like the dummies, since they carry no
        // data either.
        const bool known = code >= 0 && code < static_cast<int>(mVStrName[table].size());
        list->SetItemTextColour(row, IsDummyCode(code) || !known ? *wxLIGHT_GREY : *wxBLACK);
    }
}

void GrammerBaseGUI_cls::UpdateList(wxListCtrlEX* list, const ConfItemINTARRAY_cls& item) {
    if (list == nullptr) return;
    const int table = TableOf(list);
    // The rows are rebuilt from the setting, so edits not yet taken over are lost; OnHookCombobox
    // stores the lists before it calls this.
    list->DeleteAllItems();
    for (uint32_t k = 0; k < item.mDimension && k < static_cast<uint32_t>(GrammerBase_cls::MAX_ITEMS); ++k)
        AddListItem(list, -1, item.mValue[k], table);
    UpdateIndexAndColor(list);
}

void GrammerBaseGUI_cls::DeleteSelectedItem(wxListCtrlEX* list) {
    if (list == nullptr) return;
    // Going from the last row to the first keeps the numbers of the rows still to be visited
    // valid; upwards, the row after a deleted one would be skipped.
    for (long row = list->GetItemCount() - 1; row >= 0; --row)
        if (IsSelected(list, row)) list->DeleteItem(row);
}

void GrammerBaseGUI_cls::SwapList(wxListCtrlEX* list, int table, int direction) {
    if (list == nullptr || (direction != -1 && direction != 1)) return;
    const long count = list->GetItemCount();
    if (count < 2) return;
    // Visiting against the direction of the move lets a selected block
    // move as a whole.
    const long first = direction < 0 ? 0 : count - 1;
    // Moving up (-1) visits rows from the top, moving down from the bottom. With A B C and B, C
    // selected, moving up first gives B A C and then B C A.
    for (long row = first; row >= 0 && row < count; row -= direction) {
        const long other = row + direction;
        if (!IsSelected(list, row) || other < 0 || other >= count) continue;
        const int code = CodeOf(list, row);
        const int otherCode = CodeOf(list, other);
        // Read before the codes are exchanged, so that each item takes its selection along and a
        // second move carries on with the same items.
        const bool otherSelected = IsSelected(list, other);
        list->SetItemData(row, otherCode);
        list->SetItemData(other, code);
        SetSelected(list, row, otherSelected);
        SetSelected(list, other, true);
        // The rows stay in place and exchange their codes, so both need new texts; the colours
        // follow in UpdateIndexAndColor after the loop.
        SetRowTexts(list, row, otherCode, table);
        SetRowTexts(list, other, code, table);
    }
    UpdateIndexAndColor(list);
}

std::vector<int> GrammerBaseGUI_cls::GetVGrammer(wxListCtrlEX* list) {
    std::vector<int> codes;
    if (list == nullptr) return codes;
    // The codes come in row order, which is the order of the fields in the file.
    for (long row = 0; row < list->GetItemCount(); ++row) codes.push_back(CodeOf(list, row));
    return codes;
}

wxListCtrlEX* GrammerBaseGUI_cls::GetPActiveListCtrl() const {
    return mActiveList == 1 ? mpListBody : mpListHead;
}

bool GrammerBaseGUI_cls::SetToDefault(wxWindow* parent, ConfItemINTARRAY_cls& head,
                                      ConfItemINTARRAY_cls& body) {
    const wxString caption = _("Inquery");
    const wxString message = _("Set to default ?");
    // Declining leaves settings and lists unchanged and returns false.
    if (!MsgBoxYesno(parent, caption.wc_str(), message.wc_str())) return false;
    const wxString prefix = mpCGrammer != nullptr ? mpCGrammer->mKeyPrefix : wxString();
    // The key has to be the one the constructor registered, prefix included, and the default text
    // must match the one there.
    head.SetItem(prefix + "GrammerHead=", "0 1");
    body.SetItem(prefix + "GrammerBody=", "0 1 5 6 7 8");
    // The lists are filled from the items passed in, which need not be those of mpCGrammer.
    UpdateList(mpListHead, head);
    UpdateList(mpListBody, body);
    return true;
}

void GrammerBaseGUI_cls::OnHookCombobox() {
    if (mpCGrammer == nullptr) return;
    // A list that does not exist is passed over, because GetVGrammer would return no codes for it
    // and the stored layout would be emptied.
    if (mpListHead != nullptr) mpCGrammer->SetHeaderGrammer(GetVGrammer(mpListHead));
    if (mpListBody != nullptr) mpCGrammer->SetBodyGrammer(GetVGrammer(mpListBody));
    // The refill comes after the storing, or it would discard the user's edits. It is needed even
    // if the codes are the same, because the Type and Byte columns depend on the data type just
    // chosen.
    UpdateList(mpListHead, mpCGrammer->mGrammerHead);
    UpdateList(mpListBody, mpCGrammer->mGrammerBody);
}
