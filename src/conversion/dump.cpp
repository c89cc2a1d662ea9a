// Reading the bytes of one value from a pasted dump. One pass over the text: every refusal is
// found while scanning, and positions are counted only once a reason needs one.
#include "conversion/dump.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <initializer_list>
#include <string>
#include <utility>

#include "conversion/hex_digit.h"

namespace conversion {
namespace {

// The words of the reasons and of the C/C++ literals, one row per format, in kFormats' order.
struct FormatWords {
    Format format;
    std::string_view reasonName;  // the width menu's words: "32bit" is "32-bit" in a sentence
    std::string_view literalSuffix;
};
constexpr std::array<FormatWords, 6> kFormatWords{{
    {Format::Binary16, "16-bit", "f16"},
    {Format::BFloat16, "bfloat16", "bf16"},
    {Format::Binary32, "32-bit", "f"},
    {Format::Binary64, "64-bit", ""},
    {Format::X87Extended, "80-bit", "L"},
    {Format::Binary128, "128-bit", "f128"},
}};
static_assert(kFormatWords.size() == kFormats.size());

constexpr const FormatWords &Words(Format format) {
    return kFormatWords[static_cast<size_t>(format)];
}

constexpr size_t kMaxBytes = 16;  // binary128, the widest format

bool IsBlank(char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\f' || c == '\v';
}

// Blanks that make a gap within a dump line; line breaks never reach a line.
bool IsGapBlank(char c) { return c == ' ' || c == '\t'; }

bool IsSeparator(char c) { return IsBlank(c) || c == ',' || c == ':' || c == '-'; }

bool IsHexDigit(char c) { return HexDigitValue(c) >= 0; }
bool IsDecimalDigit(char c) { return c >= '0' && c <= '9'; }
bool IsLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
char Lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

bool IsUtf8Continuation(char c) { return (static_cast<unsigned char>(c) & 0xC0) == 0x80; }

// Characters as the user counts them: UTF-8 sequences count once.
size_t CharacterCount(std::string_view text) {
    size_t count = 0;
    for (char c : text) count += !IsUtf8Continuation(c);
    return count;
}

std::string_view TrimBlanks(std::string_view text) {
    while (!text.empty() && IsBlank(text.front())) text.remove_prefix(1);
    while (!text.empty() && IsBlank(text.back())) text.remove_suffix(1);
    return text;
}

bool StartsWithNoCase(std::string_view text, std::string_view prefix) {
    if (text.size() < prefix.size()) return false;
    for (size_t i = 0; i < prefix.size(); ++i)
        if (Lower(text[i]) != prefix[i]) return false;
    return true;
}

uint8_t ByteFromDigits(char high, char low) {
    return static_cast<uint8_t>(HexDigitValue(high) << 4 | HexDigitValue(low));
}

// Joins the parts of a reason into one text.
std::string Cat(std::initializer_list<std::string_view> parts) {
    std::string text;
    for (std::string_view part : parts) text += part;
    return text;
}

std::string CountReason(size_t bytes, Format format) {
    const std::string number = std::to_string(bytes);
    const std::string_view found = bytes == 0 ? std::string_view("no") : number;
    return Cat({found, bytes == 1 ? " byte; " : " bytes; ", ReasonName(format), " takes ",
                std::to_string(ByteCount(format))});
}

std::string DigitCountReason(size_t digits, Format format) {
    return Cat({std::to_string(digits), " hex digits; ", ReasonName(format), " takes ",
                std::to_string(HexDigits(format))});
}

// An address column: hex digits (WinDbg splits long ones with `), 0x allowed.
bool IsAddress(std::string_view token, size_t minDigits) {
    if (StartsWithNoCase(token, "0x")) token.remove_prefix(2);
    size_t digits = 0;
    for (char c : token) {
        if (IsHexDigit(c))
            ++digits;
        else if (c != '`')
            return false;
    }
    return digits >= minDigits;
}

// "00 00 80 3f": one or two hex digits, then a separator or the end.
bool StartsWithByteItem(std::string_view text) {
    size_t digits = 0;
    while (digits < text.size() && IsHexDigit(text[digits])) ++digits;
    return digits >= 1 && digits <= 2 && (digits == text.size() || IsSeparator(text[digits]));
}

// "09 0a 0b": two-digit items with one blank between them, as a dump prints its bytes.
bool IsSpacedBytes(std::string_view text) {
    if (text.size() % 3 != 2) return false;
    for (size_t i = 0; i < text.size(); ++i) {
        const bool blankPlace = i % 3 == 2;
        if (blankPlace ? !IsGapBlank(text[i]) : !IsHexDigit(text[i])) return false;
    }
    return true;
}

// hexdump -C puts two blanks after the eighth byte of a line and goes on with bytes.
bool IsHexdumpMiddle(size_t blanks, size_t bytesBefore, std::string_view after) {
    return blanks == 2 && bytesBefore == 8 && IsSpacedBytes(after);
}

// "0" or digits without a leading zero: how Python and C print a decimal number.
bool IsPlainDecimal(std::string_view item) {
    if (item.empty() || (item.size() > 1 && item[0] == '0')) return false;
    for (char c : item)
        if (!IsDecimalDigit(c)) return false;
    return true;
}

int DecimalValue(std::string_view item) {  // item is plain decimal of at most three digits
    int value = 0;
    for (char c : item) value = value * 10 + (c - '0');
    return value;
}

bool IsDecimalByte(std::string_view item) {
    return IsPlainDecimal(item) && item.size() <= 3 && DecimalValue(item) <= 255;
}

// A leading "name =" or "type name[] =" (a declaration, an assignment, gdb's "$1 ="). What
// lies before the '=' must start like a name and hold no quote or line break, so that a
// '=' in a dump's text column or inside a bytes literal is never taken for one.
std::string_view WithoutAssignment(std::string_view body) {
    const size_t equals = body.find('=');
    if (equals == std::string_view::npos || equals == 0) return body;
    const std::string_view name = body.substr(0, equals);
    const char first = name.front();
    if (!IsLetter(first) && first != '_' && first != '$') return body;
    if (name.find_first_of("'\"\r\n") != std::string_view::npos) return body;
    std::string_view value = TrimBlanks(body.substr(equals + 1));
    if (!value.empty() && value.back() == ';')
        value = TrimBlanks(value.substr(0, value.size() - 1));
    return value;
}

bool IsBytesLiteral(std::string_view body) {
    return body.size() >= 2 && Lower(body[0]) == 'b' && (body[1] == '\'' || body[1] == '"');
}

bool IsQuoted(std::string_view body) {
    return body.size() >= 2 && (body.front() == '\'' || body.front() == '"') &&
           body.back() == body.front();
}

// The bytes read so far: their count, and the first kMaxBytes of them, which is all a value
// can use. Counting on past that lets a long text be refused with the number it holds.
class ByteCollector {
public:
    void Push(uint8_t byte) {
        if (count_ < kMaxBytes) bytes_[count_] = byte;
        ++count_;
    }
    size_t Count() const { return count_; }
    std::vector<uint8_t> Bytes() const { return {bytes_.begin(), bytes_.begin() + count_}; }

private:
    std::array<uint8_t, kMaxBytes> bytes_{};
    size_t count_ = 0;
};

// Splits an area into items at separators, and before a backslash so that "\x00\x80" is two
// items. Also finds the first gap (two or more blanks) among the separators before an item.
class ItemScanner {
public:
    static constexpr size_t kNoGap = std::string_view::npos;

    explicit ItemScanner(std::string_view area) : area_(area) {}

    // The next item, or an empty view at the end.
    std::string_view Next() {
        gapEnd_ = kNoGap;
        size_t blanks = 0;
        while (at_ < area_.size() && IsSeparator(area_[at_]) && !IsMinusSign(at_)) {
            blanks = IsGapBlank(area_[at_]) ? blanks + 1 : 0;
            ++at_;
            const bool runEnds = at_ == area_.size() || !IsGapBlank(area_[at_]);
            if (runEnds && blanks >= 2 && gapEnd_ == kNoGap) {
                gapEnd_ = at_;
                gapBlanks_ = blanks;
            }
        }
        const size_t begin = at_;
        if (at_ < area_.size()) ++at_;
        while (at_ < area_.size() && !IsSeparator(area_[at_]) && area_[at_] != '\\') ++at_;
        return area_.substr(begin, at_ - begin);
    }

    // Where the gap before the last item ends, or kNoGap; and how many blanks it has.
    size_t GapEnd() const { return gapEnd_; }
    size_t GapBlanks() const { return gapBlanks_; }

private:
    // A dash joins two items ("00-00-80-3F"); one that does not follow an item but comes
    // right before one is a minus sign ("-0x3F800000", Java's "[-1, 0]") and starts the item,
    // which is then refused.
    bool IsMinusSign(size_t at) const {
        return area_[at] == '-' && (at == 0 || IsSeparator(area_[at - 1])) &&
               at + 1 < area_.size() && !IsSeparator(area_[at + 1]);
    }

    std::string_view area_;
    size_t at_ = 0;
    size_t gapEnd_ = kNoGap;
    size_t gapBlanks_ = 0;
};

// How an item is written: the digits and what marks them.
struct Item {
    enum class Mark { Bare, Number, Escape };  // Number: 0x, $, h suffix; Escape: \x
    std::string_view text;                     // "0x3F80", as written
    std::string_view digits;                   // "3F80"
    Mark mark;
};

Item Classify(std::string_view text) {
    if (StartsWithNoCase(text, "0x")) return {text, text.substr(2), Item::Mark::Number};
    if (StartsWithNoCase(text, "\\x")) return {text, text.substr(2), Item::Mark::Escape};
    if (text.starts_with('$')) return {text, text.substr(1), Item::Mark::Number};
    if (text.size() >= 2 && Lower(text.back()) == 'h') {
        std::string_view digits = text.substr(0, text.size() - 1);
        // Assemblers write a leading 0 before a number that starts with a letter: "0FFh".
        if (digits.size() % 2 == 1 && digits.size() > 1 && digits[0] == '0')
            digits.remove_prefix(1);
        return {text, digits, Item::Mark::Number};
    }
    return {text, text, Item::Mark::Bare};
}

class DumpParser {
public:
    DumpParser(std::string_view whole, Format format, ByteOrder order)
        : whole_(whole), format_(format), order_(order) {}

    DumpReading Read() {
        DumpReading reading;
        if (ReadText() && bytes_.Count() != static_cast<size_t>(ByteCount(format_)))
            Refuse(CountReason(bytes_.Count(), format_));
        if (!reason_.empty()) {
            reading.reason = reason_;
            return reading;
        }
        reading.bytes = bytes_.Bytes();
        static constexpr char kHex[] = "0123456789ABCDEF";
        const int count = ByteCount(format_);
        for (int patternByte = 0; patternByte < count; ++patternByte) {
            const uint8_t byte =
                reading.bytes[static_cast<size_t>(PatternByteAt(order_, count, patternByte))];
            reading.hex += kHex[byte >> 4];
            reading.hex += kHex[byte & 0xF];
        }
        return reading;
    }

    // Several values: any whole number of them, and the address of the first dump line.
    DumpValues ReadValues() {
        several_ = true;
        DumpValues values;
        if (ReadText() && !WholeValues(bytes_.Count()))
            Refuse(CountReason(bytes_.Count(), format_) + " per value");
        values.reason = reason_;
        if (!reason_.empty()) return values;
        values.bytes = bytes_.Bytes();
        values.address = address_;
        return values;
    }

private:
    bool WholeValues(size_t bytes) const {
        const auto width = static_cast<size_t>(ByteCount(format_));
        return several_ ? bytes > 0 && bytes % width == 0 : bytes == width;
    }

    bool ReadText() {
        const std::string_view body = WithoutAssignment(TrimBlanks(whole_));
        if (body.empty()) return true;  // no bytes: the count says so
        if (IsBytesLiteral(body)) return ReadBytesLiteral(body);
        if (body.front() == '{' || body.front() == '[') return ReadList(body);
        body_ = IsQuoted(body) ? TrimBlanks(body.substr(1, body.size() - 2)) : body;
        return ReadLines(body_);
    }

    // Python's b'...' or b"...": printable characters stand for themselves, escapes as Python
    // reads them (an unknown escape keeps its backslash).
    bool ReadBytesLiteral(std::string_view body) {
        const char quote = body[1];
        if (body.size() < 3 || body.back() != quote)
            return Refuse("the bytes literal has no closing quote");
        const std::string_view inner = body.substr(2, body.size() - 3);
        for (size_t i = 0; i < inner.size(); ++i) {
            const char c = inner[i];
            if (c == quote)
                return Refuse(
                    Cat({"the quote at ", Where(&inner[i]), " ends the bytes literal early"}));
            if (static_cast<unsigned char>(c) >= 0x80)
                return Refuse(Cat(
                    {Shown(&inner[i]), " at ", Where(&inner[i]), " is not an ASCII character"}));
            if (c != '\t' && (static_cast<unsigned char>(c) < 0x20 || c == 0x7F))
                return Refuse(Cat({Shown(&inner[i]), " at ", Where(&inner[i]),
                                   " is not allowed in a bytes literal"}));
            if (c != '\\') {
                bytes_.Push(static_cast<uint8_t>(c));
            } else if (i + 1 == inner.size()) {
                return Refuse("the bytes literal has no closing quote");  // \ escapes the quote
            } else if (!ReadEscape(inner, i)) {
                return false;
            }
        }
        return true;
    }

    // The escape at inner[i] (a backslash); leaves i on its last character.
    bool ReadEscape(std::string_view inner, size_t &i) {
        const char *const at = &inner[i];
        const char kind = inner[i + 1];
        static constexpr std::string_view kSimple = "\\'\"abfnrtv";
        static constexpr std::string_view kValues = "\\'\"\a\b\f\n\r\t\v";
        if (const size_t simple = kSimple.find(kind); simple != std::string_view::npos) {
            bytes_.Push(static_cast<uint8_t>(kValues[simple]));
            ++i;
        } else if (Lower(kind) == 'x') {
            if (i + 3 >= inner.size() || !IsHexDigit(inner[i + 2]) || !IsHexDigit(inner[i + 3]))
                return Refuse(
                    Cat({Quoted(inner.substr(i, 4)), " at ", Where(at), " needs two hex digits"}));
            bytes_.Push(ByteFromDigits(inner[i + 2], inner[i + 3]));
            i += 3;
        } else if (kind >= '0' && kind <= '7') {
            size_t end = i + 1;
            int value = 0;
            while (end < inner.size() && end < i + 4 && inner[end] >= '0' && inner[end] <= '7')
                value = value * 8 + (inner[end++] - '0');
            if (value > 255)
                return Refuse(Cat(
                    {Quoted(inner.substr(i, end - i)), " at ", Where(at), " is more than 255"}));
            bytes_.Push(static_cast<uint8_t>(value));
            i = end - 1;
        } else if (kind == '\n' || kind == '\r') {  // a line continued
            i += kind == '\r' && i + 2 < inner.size() && inner[i + 2] == '\n' ? 2 : 1;
        } else {
            bytes_.Push('\\');
        }
        return true;
    }

    // A C initializer or a Python list: "{0x00, 0x80}", "[0, 128]", with an optional ';'.
    bool ReadList(std::string_view body) {
        const char close = body.front() == '{' ? '}' : ']';
        const size_t end = body.rfind(close);
        if (end == std::string_view::npos || end == 0)
            return Refuse(Cat({Quoted(body.substr(0, 1)), " at ", Where(body.data()),
                               " has no closing '", std::string_view(&close, 1), "'"}));
        const std::string_view after = TrimBlanks(body.substr(end + 1));
        if (!after.empty() && after != ";")
            return Refuse(
                Cat({Shown(after.data()), " at ", Where(after.data()), " follows the list"}));
        const std::string_view inner = body.substr(1, end - 1);

        size_t items = 0;
        bool allDecimal = true;
        std::string_view overByte;  // the first decimal item above 255
        ItemScanner scanner(inner);
        for (std::string_view item = scanner.Next(); !item.empty(); item = scanner.Next()) {
            ++items;
            if (!IsPlainDecimal(item))
                allDecimal = false;
            else if (overByte.empty() && !IsDecimalByte(item))
                overByte = item;
        }
        if (allDecimal && overByte.empty() && WholeValues(items)) return ReadDecimalItems(inner);
        if (ReadItems(inner, false)) return true;
        if (!allDecimal) return false;
        // Hex could not read a list of decimal numbers: tell what is wrong as decimal.
        reason_.clear();
        if (!overByte.empty())
            return Refuse(
                Cat({Quoted(overByte), " at ", Where(overByte.data()), " is more than 255"}));
        return Refuse(CountReason(items, format_));
    }

    bool ReadDecimalItems(std::string_view inner) {
        ItemScanner scanner(inner);
        for (std::string_view item = scanner.Next(); !item.empty(); item = scanner.Next())
            bytes_.Push(static_cast<uint8_t>(DecimalValue(item)));
        return true;
    }

    // Lines of bytes or of a dump. The last line of od and hexdump holds only the end offset.
    bool ReadLines(std::string_view body) {
        bool sawAddress = false;
        for (size_t start = 0; start <= body.size();) {
            size_t end = body.find('\n', start);
            if (end == std::string_view::npos) end = body.size();
            const std::string_view line = TrimBlanks(body.substr(start, end - start));
            const bool last = end == body.size();
            start = end + 1;
            if (line.empty()) continue;
            if (const auto area = AfterAddress(line)) {
                if (!sawAddress) address_ = AddressValue(line);
                sawAddress = true;
                if (!ReadDumpArea(*area)) return false;
            } else if (!(last && sawAddress && IsAddress(line, 4))) {
                if (!ReadItems(line, false)) return false;
            }
        }
        return true;
    }

    // What follows a dump line's address column, or nullopt when the line has none:
    //   "00000000: 0000 803f  ...?"  "0x555555558010 <f>:\t0x00"  "00000000  00 00 80 3f"
    static std::optional<std::string_view> AfterAddress(std::string_view line) {
        const size_t tokenEnd = std::min(line.find_first_of(" \t"), line.size());
        const std::string_view token = line.substr(0, tokenEnd);
        const std::string_view rest = TrimBlanks(line.substr(tokenEnd));
        if (token.ends_with(':') && IsAddress(token.substr(0, token.size() - 1), 4)) return rest;
        if (!IsAddress(token, 4)) return std::nullopt;
        if (rest.starts_with('<')) {  // gdb names the symbol: "<buf+8>:"
            const size_t close = rest.find(">:");
            if (close != std::string_view::npos) return TrimBlanks(rest.substr(close + 2));
        }
        // Without a colon: at least six digits before a byte, and two blanks after a 0x
        // address, so that "0x3F800000 00 00" stays a number among bytes.
        const bool wideGap =
            line.substr(tokenEnd).starts_with("  ") || line.substr(tokenEnd).starts_with("\t");
        const bool spaced = wideGap || !StartsWithNoCase(token, "0x");
        if (IsAddress(token, 6) && spaced && StartsWithByteItem(rest)) return rest;
        return std::nullopt;
    }

    // The number in a dump line's address column: "0x7ffe`1000 <buf>:" -> 0x7ffe1000; nullopt
    // when it has more than 16 digits.
    static std::optional<uint64_t> AddressValue(std::string_view line) {
        std::string_view token = line.substr(0, std::min(line.find_first_of(" \t"), line.size()));
        if (token.ends_with(':')) token.remove_suffix(1);
        if (StartsWithNoCase(token, "0x")) token.remove_prefix(2);
        uint64_t value = 0;
        int digits = 0;
        for (const char c : token) {
            if (c == '`') continue;
            if (++digits > 16) return std::nullopt;
            value = value << 4 | static_cast<uint64_t>(HexDigitValue(c));
        }
        return value;
    }

    // A dump line's bytes, without its text column: after the first '|' (hexdump -C) or '>'
    // (od) when the line ends with the closing one, else found by the gap rule in ReadItems.
    bool ReadDumpArea(std::string_view area) {
        for (const auto &[open, close] : {std::pair{'|', '|'}, std::pair{'>', '<'}}) {
            const size_t opening = area.find(open);
            // The opening mark must stand before the closing one at the end.
            if (area.ends_with(close) && opening != std::string_view::npos &&
                opening + 1 < area.size()) {
                area = TrimBlanks(area.substr(0, opening));
                break;
            }
        }
        // Tools that print 0x before each item (gdb) print no text column.
        return ReadItems(area, !StartsWithNoCase(area, "0x"));
    }

    // The items of an area. With `textColumn`, a gap of two or more blanks may end the bytes:
    // what follows is a text column when it has no more characters than the bytes before it
    // on this line (xxd pads it to exactly that; a terminal may cut its trailing blanks).
    bool ReadItems(std::string_view area, bool textColumn) {
        const size_t bytesBefore = bytes_.Count();
        const size_t areaCharacters = textColumn ? CharacterCount(area) : 0;
        size_t charactersCounted = 0;
        const char *countedUpTo = area.data();
        ItemScanner scanner(area);
        for (std::string_view item = scanner.Next(); !item.empty(); item = scanner.Next()) {
            if (textColumn && scanner.GapEnd() != ItemScanner::kNoGap) {
                const std::string_view tail = area.substr(scanner.GapEnd());
                charactersCounted += CharacterCount({countedUpTo, tail.data()});
                countedUpTo = tail.data();
                const size_t lineBytes = bytes_.Count() - bytesBefore;
                const bool fitsTextColumn =
                    lineBytes > 0 && areaCharacters - charactersCounted <= lineBytes;
                if (fitsTextColumn && !IsHexdumpMiddle(scanner.GapBlanks(), lineBytes, tail))
                    return true;
            }
            if (!TakeItem(Classify(item))) return false;
        }
        return true;
    }

    bool TakeItem(const Item &item) {
        if (item.digits.empty())
            return Refuse(
                Cat({Quoted(item.text), " at ", Where(item.text.data()), " has no digits"}));
        for (const char &c : item.digits)
            if (!IsHexDigit(c))
                return Refuse(Cat({Shown(&c), " at ", Where(&c), " is not a hex digit"}));
        const size_t digits = item.digits.size();
        if (digits <= 2) {
            const char high = digits == 2 ? item.digits[0] : '0';
            bytes_.Push(ByteFromDigits(high, item.digits.back()));
            return KeepShape(item, 1);
        }
        if (item.mark == Item::Mark::Escape)
            return Refuse(Cat(
                {Quoted(item.text), " at ", Where(item.text.data()), " is more than one byte"}));
        if (digits % 2 == 1) {
            if (item.text.data() == body_.data() && item.text.size() == body_.size())
                return Refuse(DigitCountReason(digits, format_));
            return Refuse(Cat({Quoted(item.text), " at ", Where(item.text.data()),
                               " has an odd number of hex digits"}));
        }
        if (item.mark == Item::Mark::Bare) {  // a run of bytes in memory order, as xxd groups them
            for (size_t i = 0; i < digits; i += 2)
                bytes_.Push(ByteFromDigits(item.digits[i], item.digits[i + 1]));
            return KeepShape(item, 1);
        }
        // A number: its bytes laid out as the order lays out a value of its width (DCBA: least
        // significant first), so that a number as wide as the format is its pattern.
        const int width = static_cast<int>(digits / 2);
        for (int position = 0; position < width; ++position) {
            const size_t i = 2 * static_cast<size_t>(PatternByteAt(order_, width, position));
            bytes_.Push(ByteFromDigits(item.digits[i], item.digits[i + 1]));
        }
        return KeepShape(item, digits / 2);
    }

    // Bytes and runs of bytes mix freely; numbers of several bytes come alone or in a row of
    // one width (a debugger's words), since among bytes their order is unclear.
    bool KeepShape(const Item &item, size_t width) {
        const bool isNumber = width > 1;
        if (!seenItem_) {
            seenItem_ = true;
            wordWidth_ = isNumber ? width : 0;
            firstWord_ = item.text;
            return true;
        }
        if (wordWidth_ == 0 && !isNumber) return true;
        if (wordWidth_ == width) return true;
        if (wordWidth_ != 0 && isNumber)
            return Refuse(Cat({"numbers of different widths (", Quoted(firstWord_), ", ",
                               Quoted(item.text), "): byte order unclear"}));
        const std::string_view number = isNumber ? item.text : firstWord_;
        return Refuse(Cat({Quoted(number), " at ", Where(number.data()),
                           " is a number among bytes: byte order unclear"}));
    }

    bool Refuse(std::string reason) {
        if (reason_.empty()) reason_ = std::move(reason);
        return false;
    }

    // "position 5": 1-based, in characters of the whole text.
    std::string Where(const char *at) const {
        const size_t before = static_cast<size_t>(at - whole_.data());
        return Cat({"position ", std::to_string(CharacterCount(whole_.substr(0, before)) + 1)});
    }

    // "'G'", "'é'", or "'U+0007'" for a control character.
    std::string Shown(const char *at) const {
        const char *const end = whole_.data() + whole_.size();
        const auto c = static_cast<unsigned char>(*at);
        if (c < 0x20 || c == 0x7F) {
            static constexpr char kHex[] = "0123456789ABCDEF";
            const char code[] = {kHex[c >> 4], kHex[c & 0xF]};
            return Cat({"'U+00", std::string_view(code, 2), "'"});
        }
        size_t length = 1;
        if (c >= 0x80)
            while (length < 4 && at + length < end && IsUtf8Continuation(at[length])) ++length;
        return Cat({"'", std::string_view(at, length), "'"});
    }

    // An item in quotes, cut short (at a character boundary) when it is long.
    static std::string Quoted(std::string_view text) {
        constexpr size_t kLongest = 24;
        if (text.size() <= kLongest) return Cat({"'", text, "'"});
        size_t cut = kLongest - 4;
        while (cut > 0 && IsUtf8Continuation(text[cut])) --cut;
        return Cat({"'", text.substr(0, cut), "...'"});
    }

    std::string_view whole_;
    std::string_view body_;  // the text without quotes and assignment, when read as lines
    Format format_;
    ByteOrder order_;
    ByteCollector bytes_;
    bool seenItem_ = false;
    size_t wordWidth_ = 0;  // bytes per number when the items are numbers, 0 when bytes
    std::string_view firstWord_;
    std::string reason_;
    bool several_ = false;  // ReadValues: any whole number of values
    std::optional<uint64_t> address_;
};

}  // namespace

std::string_view ReasonName(Format format) { return Words(format).reasonName; }

std::string_view LiteralSuffix(Format format) { return Words(format).literalSuffix; }

DumpReading ReadDump(std::string_view text, Format format) {
    return ReadDump(text, format, ByteOrder::DCBA);
}

DumpReading ReadDump(std::string_view text, Format format, ByteOrder order) {
    return DumpParser(text, format, order).Read();
}

DumpValues ReadDumpValues(std::string_view text, Format format) {
    return DumpParser(text, format, ByteOrder::DCBA).ReadValues();
}

}  // namespace conversion
