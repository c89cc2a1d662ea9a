#include "settings/profile.h"

#include <algorithm>
#include <limits>
#include <vector>

namespace settings {
namespace {

constexpr QByteArrayView kUtf8ByteOrderMark("\xEF\xBB\xBF");

// Blanks around names and values. Ctrl+Z counts too: old DOS editors ended files with it.
bool isBlank(char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\v' || c == '\f' || c == '\x1A';
}

QByteArrayView trimmed(QByteArrayView text) {
    while (!text.isEmpty() && isBlank(text.front())) text = text.sliced(1);
    while (!text.isEmpty() && isBlank(text.back())) text.chop(1);
    return text;
}

char asciiLower(char c) { return (c >= 'A' && c <= 'Z') ? char(c - 'A' + 'a') : c; }

// ASCII only: the names we look up are ASCII, and folding other bytes could make two
// different UTF-8 names equal.
bool equalsIgnoringAsciiCase(QByteArrayView a, QByteArrayView b) {
    return std::equal(a.begin(), a.end(), b.begin(), b.end(),
                      [](char x, char y) { return asciiLower(x) == asciiLower(y); });
}

enum class LineKind { Blank, Section, Key, Other };

// One line of the file, as offsets into the whole text.
struct Line {
    qsizetype contentEnd = 0;  // before the line break
    qsizetype end = 0;         // after the line break; == contentEnd when the file ends unbroken
    LineKind kind = LineKind::Other;
    QByteArrayView name;       // the section's or the key's name
    qsizetype valueBegin = 0;  // key lines: the value without its blanks
    qsizetype valueEnd = 0;

    bool isTerminated() const { return end != contentEnd; }
};

Line classifyLine(QByteArrayView text, qsizetype begin, qsizetype contentEnd, qsizetype end) {
    Line line;
    line.contentEnd = contentEnd;
    line.end = end;
    const QByteArrayView content = text.sliced(begin, contentEnd - begin);
    const QByteArrayView body = trimmed(content);
    if (body.isEmpty()) {
        line.kind = LineKind::Blank;
        return line;
    }
    if (body.front() == '[') {
        const qsizetype close = body.lastIndexOf(']');
        if (close > 0) {
            line.kind = LineKind::Section;
            line.name = body.sliced(1, close - 1);
            return line;
        }
        // A "[" without "]" is no section header; the line is read like any other.
    }
    const qsizetype equals = content.indexOf('=');
    if (equals < 0) return line;
    line.kind = LineKind::Key;
    line.name = trimmed(content.first(equals));
    const QByteArrayView value = trimmed(content.sliced(equals + 1));
    // An empty value starts right after the "=", so that writing one drops stray blanks.
    line.valueBegin = value.isEmpty() ? begin + equals + 1 : value.data() - text.data();
    line.valueEnd = line.valueBegin + value.size();
    return line;
}

std::vector<Line> splitLines(QByteArrayView text) {
    std::vector<Line> lines;
    qsizetype begin = text.startsWith(kUtf8ByteOrderMark) ? kUtf8ByteOrderMark.size() : 0;
    while (begin < text.size()) {
        const qsizetype lineFeed = text.indexOf('\n', begin);
        qsizetype contentEnd = text.size();
        qsizetype end = text.size();
        if (lineFeed >= 0) {
            end = lineFeed + 1;
            contentEnd = (lineFeed > begin && text[lineFeed - 1] == '\r') ? lineFeed - 1 : lineFeed;
        }
        lines.push_back(classifyLine(text, begin, contentEnd, end));
        begin = end;
    }
    return lines;
}

// A section as line indices: its header and the first line after its body.
struct SectionLines {
    size_t header = 0;
    size_t end = 0;
};

std::optional<SectionLines> findSection(const std::vector<Line> &lines, QByteArrayView name) {
    for (size_t i = 0; i < lines.size(); ++i) {
        if (lines[i].kind != LineKind::Section || !equalsIgnoringAsciiCase(lines[i].name, name)) {
            continue;
        }
        size_t end = i + 1;
        while (end < lines.size() && lines[end].kind != LineKind::Section) ++end;
        return SectionLines{i, end};
    }
    return std::nullopt;
}

std::optional<size_t> findKey(const std::vector<Line> &lines, SectionLines section,
                              QByteArrayView key) {
    for (size_t i = section.header + 1; i < section.end; ++i) {
        if (lines[i].kind == LineKind::Key && equalsIgnoringAsciiCase(lines[i].name, key)) {
            return i;
        }
    }
    return std::nullopt;
}

// The interface takes a value written as "..." or '...' without its quotes.
QByteArrayView withoutQuotes(QByteArrayView value) {
    if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') &&
        value.back() == value.front()) {
        return value.sliced(1, value.size() - 2);
    }
    return value;
}

bool isDecimalDigit(char c) { return c >= '0' && c <= '9'; }

std::optional<quint32> hexDigitValue(char c) {
    if (isDecimalDigit(c)) return quint32(c - '0');
    if (c >= 'a' && c <= 'f') return quint32(c - 'a' + 10);
    if (c >= 'A' && c <= 'F') return quint32(c - 'A' + 10);
    return std::nullopt;
}

// Hexadecimal digits give any 32-bit pattern: "$FFFFFFFF" is -1.
std::optional<quint32> parseHexDigits(QByteArrayView digits) {
    if (digits.isEmpty()) return std::nullopt;
    quint32 pattern = 0;
    for (const char c : digits) {
        const std::optional<quint32> digit = hexDigitValue(c);
        if (!digit || pattern > 0x0FFFFFFFu) return std::nullopt;
        pattern = (pattern << 4) | *digit;
    }
    return pattern;
}

// Decimal digits up to 2^31, the magnitude of the smallest 32-bit integer.
std::optional<quint32> parseDecimalDigits(QByteArrayView digits) {
    constexpr quint64 kLargestMagnitude = quint64(std::numeric_limits<qint32>::max()) + 1;
    if (digits.isEmpty()) return std::nullopt;
    quint64 magnitude = 0;
    for (const char c : digits) {
        if (!isDecimalDigit(c)) return std::nullopt;
        magnitude = magnitude * 10 + quint64(c - '0');
        if (magnitude > kLargestMagnitude) return std::nullopt;
    }
    return quint32(magnitude);
}

QByteArray lineBreakOf(QByteArrayView text) {
    const qsizetype lineFeed = text.indexOf('\n');
    return (lineFeed > 0 && text[lineFeed - 1] == '\r') ? QByteArray("\r\n") : QByteArray("\n");
}

QByteArray keyLine(QByteArrayView key, QByteArrayView value, QByteArrayView lineBreak) {
    return key.toByteArray() + '=' + value.toByteArray() + lineBreak.toByteArray();
}

// Puts newLines after line, first ending line when the file ends without a line break.
void insertAfter(QByteArray &text, const Line &line, const QByteArray &newLines,
                 const QByteArray &lineBreak) {
    text.insert(line.end, line.isTerminated() ? newLines : lineBreak + newLines);
}

}  // namespace

std::optional<QByteArray> ReadProfileString(QByteArrayView text, QByteArrayView section,
                                            QByteArrayView key) {
    const std::vector<Line> lines = splitLines(text);
    const std::optional<SectionLines> found = findSection(lines, section);
    if (!found) return std::nullopt;
    const std::optional<size_t> keyIndex = findKey(lines, *found, key);
    if (!keyIndex) return std::nullopt;
    const Line &line = lines[*keyIndex];
    const QByteArrayView value =
        withoutQuotes(text.sliced(line.valueBegin, line.valueEnd - line.valueBegin));
    return value.first(std::min(value.size(), kMaxProfileValueLength)).toByteArray();
}

std::optional<qint32> ParseInteger(QByteArrayView text) {
    while (!text.isEmpty() && text.front() == ' ') text = text.sliced(1);
    bool negative = false;
    if (!text.isEmpty() && (text.front() == '-' || text.front() == '+')) {
        negative = text.front() == '-';
        text = text.sliced(1);
    }
    std::optional<quint32> magnitude;
    if (!text.isEmpty() && (text.front() == '$' || text.front() == 'x' || text.front() == 'X')) {
        magnitude = parseHexDigits(text.sliced(1));
    } else {
        magnitude = parseDecimalDigits(text);
        // 2^31 fits only as a negative number.
        if (magnitude && !negative && *magnitude > quint32(std::numeric_limits<qint32>::max())) {
            return std::nullopt;
        }
    }
    if (!magnitude) return std::nullopt;
    // Two's complement negation in unsigned arithmetic: "-$80000000" stays the smallest int.
    return qint32(negative ? 0u - *magnitude : *magnitude);
}

std::optional<qint32> ParseProfileInteger(QByteArrayView value) {
    if (value.size() > 2 && value[0] == '0' && (value[1] == 'x' || value[1] == 'X')) {
        return ParseInteger("$" + value.sliced(2).toByteArray());
    }
    return ParseInteger(value);
}

bool ReadProfileBool(QByteArrayView text, QByteArrayView section, QByteArrayView key,
                     bool defaultValue) {
    const std::optional<QByteArray> value = ReadProfileString(text, section, key);
    if (!value) return defaultValue;
    const std::optional<qint32> number = ParseProfileInteger(*value);
    return number ? *number != 0 : defaultValue;
}

QByteArray WriteProfileString(QByteArray text, QByteArrayView section, QByteArrayView key,
                              QByteArrayView value) {
    const std::vector<Line> lines = splitLines(text);
    const QByteArray lineBreak = lineBreakOf(text);
    const std::optional<SectionLines> found = findSection(lines, section);
    if (!found) {
        if (!lines.empty() && !lines.back().isTerminated()) text += lineBreak;
        text += '[' + section.toByteArray() + ']' + lineBreak + keyLine(key, value, lineBreak);
        return text;
    }
    if (const std::optional<size_t> keyIndex = findKey(lines, *found, key)) {
        const Line &line = lines[*keyIndex];
        text.replace(line.valueBegin, line.contentEnd - line.valueBegin, value.toByteArray());
        return text;
    }
    // A new key goes after the section's last non-blank line, so that the blank lines that
    // set the next section apart stay where they are.
    size_t last = found->end - 1;
    while (last > found->header && lines[last].kind == LineKind::Blank) --last;
    insertAfter(text, lines[last], keyLine(key, value, lineBreak), lineBreak);
    return text;
}

}  // namespace settings
