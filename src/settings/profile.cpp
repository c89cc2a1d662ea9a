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

// One line: offsets into the whole text.
struct LineSpan {
    qsizetype begin = 0;
    qsizetype contentEnd = 0;  // before the line break
    qsizetype end = 0;         // after the line break; == contentEnd when the file ends unbroken

    bool isTerminated() const { return end != contentEnd; }
};

// The lines of a text one after another, without keeping any: a file of ten million lines
// costs no more memory than one of ten.
class LineReader {
public:
    explicit LineReader(QByteArrayView text)
        : text_(text),
          begin_(text.startsWith(kUtf8ByteOrderMark) ? kUtf8ByteOrderMark.size() : 0) {}

    bool next(LineSpan &line) {
        if (begin_ >= text_.size()) return false;
        const qsizetype lineBreak = nextLineBreak(begin_);
        line.begin = begin_;
        line.contentEnd = lineBreak;
        line.end = lineBreak;
        if (lineBreak < text_.size()) {
            const bool crLf = text_[lineBreak] == '\r' && lineBreak + 1 < text_.size() &&
                              text_[lineBreak + 1] == '\n';
            line.end = lineBreak + (crLf ? 2 : 1);
        }
        begin_ = line.end;
        return true;
    }

private:
    // The next "\r" and the next "\n" are each looked for once and remembered until passed, so
    // that a file with only one kind of break is not searched for the other at every line.
    qsizetype nextLineBreak(qsizetype from) {
        if (nextCr_ < from) nextCr_ = find('\r', from);
        if (nextLf_ < from) nextLf_ = find('\n', from);
        return std::min(nextCr_, nextLf_);
    }

    qsizetype find(char c, qsizetype from) const {
        const qsizetype found = text_.indexOf(c, from);
        return found < 0 ? text_.size() : found;
    }

    QByteArrayView text_;
    qsizetype begin_;
    qsizetype nextCr_ = -1;
    qsizetype nextLf_ = -1;
};

// The section's name when the line (without its blanks) is a section header.
std::optional<QByteArrayView> sectionName(QByteArrayView body) {
    if (body.isEmpty() || body.front() != '[') return std::nullopt;
    const qsizetype close = body.lastIndexOf(']');
    // A "[" without "]" is no section header; the line is read like any other.
    if (close <= 0) return std::nullopt;
    return body.sliced(1, close - 1);
}

// A section asked about, and where the scan found it.
struct WantedSection {
    QByteArrayView name;
    bool found = false;
    LineSpan lastLine;  // the section's last non-blank line, its header when it has none
};

// A key asked about, and where the scan found its value.
struct WantedKey {
    size_t section = 0;  // index into the wanted sections
    QByteArrayView name;
    bool found = false;
    qsizetype valueBegin = 0;  // the value without its blanks
    qsizetype valueEnd = 0;
    qsizetype contentEnd = 0;  // the end of the key's line, before its break
};

// The keys asked about and their sections, each section once.
struct Wanted {
    std::vector<WantedSection> sections;
    std::vector<WantedKey> keys;

    void add(QByteArrayView section, QByteArrayView key) {
        size_t index = 0;
        while (index < sections.size() && !equalsIgnoringAsciiCase(sections[index].name, section))
            ++index;
        if (index == sections.size()) sections.push_back(WantedSection{section, false, {}});
        keys.push_back(WantedKey{index, key, false, 0, 0, 0});
    }
};

// Which wanted section a header starts: none for a section nobody asked about, and none for a
// second section of a name, whose keys do not count.
std::optional<size_t> enterSection(std::vector<WantedSection> &sections, QByteArrayView name,
                                   const LineSpan &header) {
    for (size_t i = 0; i < sections.size(); ++i) {
        if (!equalsIgnoringAsciiCase(sections[i].name, name)) continue;
        if (sections[i].found) return std::nullopt;
        sections[i].found = true;
        sections[i].lastLine = header;
        return i;
    }
    return std::nullopt;
}

void noteKeyLine(QByteArrayView text, const LineSpan &line, size_t section,
                 std::vector<WantedKey> &keys) {
    const QByteArrayView content = text.sliced(line.begin, line.contentEnd - line.begin);
    const qsizetype equals = content.indexOf('=');
    if (equals < 0) return;
    const QByteArrayView name = trimmed(content.first(equals));
    for (WantedKey &key : keys) {
        if (key.found || key.section != section || !equalsIgnoringAsciiCase(key.name, name)) {
            continue;
        }
        const QByteArrayView value = trimmed(content.sliced(equals + 1));
        key.found = true;
        // An empty value starts right after the "=", so that writing one drops stray blanks.
        key.valueBegin = value.isEmpty() ? line.begin + equals + 1 : value.data() - text.data();
        key.valueEnd = key.valueBegin + value.size();
        key.contentEnd = line.contentEnd;
        return;
    }
}

// One pass over the text: finds the first section of each wanted name, the first of each
// wanted key in it, and each section's last non-blank line.
void scan(QByteArrayView text, Wanted &wanted) {
    LineReader lines(text);
    std::optional<size_t> current;  // the wanted section whose lines these are
    LineSpan line;
    while (lines.next(line)) {
        const QByteArrayView body = trimmed(text.sliced(line.begin, line.contentEnd - line.begin));
        if (body.isEmpty()) continue;
        if (const std::optional<QByteArrayView> name = sectionName(body)) {
            current = enterSection(wanted.sections, *name, line);
            continue;
        }
        if (!current) continue;
        wanted.sections[*current].lastLine = line;
        noteKeyLine(text, line, *current, wanted.keys);
    }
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

// New lines end like the file's first line.
QByteArrayView lineBreakOf(QByteArrayView text) {
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i] == '\n') return "\n";
        if (text[i] == '\r') return (i + 1 < text.size() && text[i + 1] == '\n') ? "\r\n" : "\r";
    }
    return "\n";
}

void appendKeyLine(QByteArray &out, QByteArrayView key, QByteArrayView value,
                   QByteArrayView lineBreak) {
    out.append(key).append('=').append(value).append(lineBreak);
}

bool endsUnbroken(QByteArrayView text) {
    const qsizetype linesBegin =
        text.startsWith(kUtf8ByteOrderMark) ? kUtf8ByteOrderMark.size() : 0;
    return text.size() > linesBegin && text.back() != '\n' && text.back() != '\r';
}

// A change inside the text: the bytes [begin, end) give way to a key's new value, or the
// missing keys of a section go in at begin (== end), after the section's last line.
struct Edit {
    qsizetype begin = 0;
    qsizetype end = 0;
    bool isInsertion = false;
    size_t index = 0;  // of the wanted key (a value) or the wanted section (an insertion)

    // A value that ends where an insertion starts (the file's unbroken last line) goes first.
    bool operator<(const Edit &other) const {
        return begin != other.begin ? begin < other.begin : !isInsertion && other.isInsertion;
    }
};

std::vector<Edit> editsFor(const Wanted &wanted) {
    std::vector<Edit> edits;
    std::vector<bool> sectionLacksKeys(wanted.sections.size(), false);
    for (size_t i = 0; i < wanted.keys.size(); ++i) {
        const WantedKey &key = wanted.keys[i];
        if (key.found)
            edits.push_back({key.valueBegin, key.contentEnd, false, i});
        else
            sectionLacksKeys[key.section] = true;
    }
    for (size_t i = 0; i < wanted.sections.size(); ++i) {
        const WantedSection &section = wanted.sections[i];
        if (section.found && sectionLacksKeys[i])
            edits.push_back({section.lastLine.end, section.lastLine.end, true, i});
    }
    std::sort(edits.begin(), edits.end());
    return edits;
}

// The key lines of a section's keys that the text lacks, in the order they were asked for.
void appendMissingKeys(QByteArray &out, const Wanted &wanted, size_t section,
                       std::span<const ProfileEntry> entries, QByteArrayView lineBreak) {
    for (size_t i = 0; i < wanted.keys.size(); ++i) {
        const WantedKey &key = wanted.keys[i];
        if (key.section == section && !key.found)
            appendKeyLine(out, key.name, entries[i].value, lineBreak);
    }
}

}  // namespace

std::vector<std::optional<QByteArray>> ReadProfileStrings(QByteArrayView text,
                                                          std::span<const ProfileKey> keys) {
    Wanted wanted;
    for (const ProfileKey &key : keys) wanted.add(key.section, key.key);
    scan(text, wanted);
    std::vector<std::optional<QByteArray>> values;
    values.reserve(keys.size());
    for (const WantedKey &key : wanted.keys) {
        if (!key.found) {
            values.emplace_back();
            continue;
        }
        const QByteArrayView value =
            withoutQuotes(text.sliced(key.valueBegin, key.valueEnd - key.valueBegin));
        values.emplace_back(
            value.first(std::min(value.size(), kMaxProfileValueLength)).toByteArray());
    }
    return values;
}

std::optional<QByteArray> ReadProfileString(QByteArrayView text, QByteArrayView section,
                                            QByteArrayView key) {
    const ProfileKey keys[] = {{section, key}};
    return ReadProfileStrings(text, keys).front();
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

bool ProfileBool(const std::optional<QByteArray> &value, bool defaultValue) {
    if (!value) return defaultValue;
    const std::optional<qint32> number = ParseProfileInteger(*value);
    return number ? *number != 0 : defaultValue;
}

bool ReadProfileBool(QByteArrayView text, QByteArrayView section, QByteArrayView key,
                     bool defaultValue) {
    return ProfileBool(ReadProfileString(text, section, key), defaultValue);
}

QByteArray WriteProfileStrings(QByteArrayView text, std::span<const ProfileEntry> entries) {
    Wanted wanted;
    for (const ProfileEntry &entry : entries) wanted.add(entry.section, entry.key);
    scan(text, wanted);
    const QByteArrayView lineBreak = lineBreakOf(text);

    QByteArray out;
    out.reserve(text.size() + 64 * qsizetype(entries.size()));
    qsizetype copied = 0;
    for (const Edit &edit : editsFor(wanted)) {
        out.append(text.sliced(copied, edit.begin - copied));
        copied = edit.end;
        if (!edit.isInsertion) {
            out.append(entries[edit.index].value);
            continue;
        }
        if (!wanted.sections[edit.index].lastLine.isTerminated()) out.append(lineBreak);
        appendMissingKeys(out, wanted, edit.index, entries, lineBreak);
    }
    out.append(text.sliced(copied));

    // Sections the text lacks go at its end, with all their keys.
    for (size_t i = 0; i < wanted.sections.size(); ++i) {
        if (wanted.sections[i].found) continue;
        if (endsUnbroken(out)) out.append(lineBreak);
        out.append('[').append(wanted.sections[i].name).append(']').append(lineBreak);
        appendMissingKeys(out, wanted, i, entries, lineBreak);
    }
    return out;
}

QByteArray WriteProfileString(QByteArrayView text, QByteArrayView section, QByteArrayView key,
                              QByteArrayView value) {
    const ProfileEntry entries[] = {{section, key, value}};
    return WriteProfileStrings(text, entries);
}

}  // namespace settings
