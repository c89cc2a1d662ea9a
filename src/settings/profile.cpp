#include "settings/profile.h"

#include <algorithm>
#include <cstring>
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

// Blanks within a line; what isBlank() counts, less the line breaks.
bool isBlankInLine(char c) {
    return c == ' ' || c == '\t' || c == '\v' || c == '\f' || c == '\x1A';
}

// The lines of a text that hold more than blanks, one after another, without keeping any: a
// file of ten million lines costs no more memory than one of ten, and blank lines are passed
// over a byte or two at a time.
class NonBlankLines {
public:
    explicit NonBlankLines(QByteArrayView text)
        : text_(text),
          begin_(text.startsWith(kUtf8ByteOrderMark) ? kUtf8ByteOrderMark.size() : 0) {}

    bool next(LineSpan &line) {
        const qsizetype size = text_.size();
        qsizetype at = begin_;
        for (;;) {
            at = afterEmptyLines(at);
            const qsizetype lineStart = at;
            while (at < size && isBlankInLine(text_[at])) ++at;
            if (at >= size) return false;
            if (text_[at] == '\n' || text_[at] == '\r') {
                at = afterLineBreak(at);
                continue;
            }
            const qsizetype lineBreak = nextLineBreak(at);
            line.begin = lineStart;
            line.contentEnd = lineBreak;
            line.end = lineBreak < size ? afterLineBreak(lineBreak) : size;
            begin_ = line.end;
            return true;
        }
    }

private:
    // A run of empty lines ending in "\n" alone is passed eight bytes at a time: a file of ten
    // million of them is read in a few milliseconds.
    qsizetype afterEmptyLines(qsizetype at) const {
        constexpr quint64 kEightLineFeeds = 0x0A0A0A0A0A0A0A0Aull;
        while (at + 8 <= text_.size()) {
            quint64 eight = 0;
            std::memcpy(&eight, text_.data() + at, sizeof eight);
            if (eight != kEightLineFeeds) break;
            at += 8;
        }
        return at;
    }

    qsizetype afterLineBreak(qsizetype at) const {
        const bool crLf = text_[at] == '\r' && at + 1 < text_.size() && text_[at + 1] == '\n';
        return at + (crLf ? 2 : 1);
    }

    // Most lines are short: they are walked byte by byte. A long one is searched with memchr
    // for each kind of break, and where each next break lies is remembered until passed, so
    // that a file with one kind of break is not searched for the other at every line.
    qsizetype nextLineBreak(qsizetype from) {
        constexpr qsizetype kShortLine = 64;
        const qsizetype walkEnd = std::min(text_.size(), from + kShortLine);
        for (qsizetype at = from; at < walkEnd; ++at)
            if (text_[at] == '\n' || text_[at] == '\r') return at;
        if (walkEnd == text_.size()) return walkEnd;
        if (nextCr_ < walkEnd) nextCr_ = find('\r', walkEnd);
        if (nextLf_ < walkEnd) nextLf_ = find('\n', walkEnd);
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

// Whether a line (without its blanks) may be a key line of one of the section's keys not yet
// found: its first byte is theirs. Most lines of a large file fail here, at the cost of a byte.
bool mayHoldWantedKey(QByteArrayView body, size_t section, const std::vector<WantedKey> &keys) {
    const char first = asciiLower(body.front());
    return std::any_of(keys.begin(), keys.end(), [&](const WantedKey &key) {
        return !key.found && key.section == section &&
               (key.name.isEmpty() || asciiLower(key.name.front()) == first);
    });
}

// Notes the value of a key the line holds; returns whether it was one of the wanted keys.
bool noteKeyLine(QByteArrayView text, const LineSpan &line, size_t section,
                 std::vector<WantedKey> &keys) {
    const QByteArrayView content = text.sliced(line.begin, line.contentEnd - line.begin);
    const qsizetype equals = content.indexOf('=');
    if (equals < 0) return false;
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
        return true;
    }
    return false;
}

// One pass over the text: finds the first section of each wanted name, the first of each
// wanted key in it, and the last non-blank line of each section that lacks a key. Ends as soon
// as every key is found: nothing after that can change what is read or written.
void scan(QByteArrayView text, Wanted &wanted) {
    NonBlankLines lines(text);
    std::optional<size_t> current;  // the wanted section whose lines these are
    size_t keysFound = 0;
    LineSpan line;
    while (keysFound < wanted.keys.size() && lines.next(line)) {
        const QByteArrayView body = trimmed(text.sliced(line.begin, line.contentEnd - line.begin));
        if (const std::optional<QByteArrayView> name = sectionName(body)) {
            current = enterSection(wanted.sections, *name, line);
            continue;
        }
        if (!current) continue;
        wanted.sections[*current].lastLine = line;
        if (mayHoldWantedKey(body, *current, wanted.keys) &&
            noteKeyLine(text, line, *current, wanted.keys))
            ++keysFound;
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

ProfileRewrite::ProfileRewrite(QByteArrayView text, std::span<const ProfileEntry> entries)
    : old_(text) {
    Wanted wanted;
    for (const ProfileEntry &entry : entries) wanted.add(entry.section, entry.key);
    scan(text, wanted);
    const QByteArrayView lineBreak = lineBreakOf(text);
    // The key lines of a section's keys that the text lacks, in the order they were asked for.
    const auto addMissingKeys = [&](size_t section) {
        for (size_t i = 0; i < wanted.keys.size(); ++i) {
            const WantedKey &key = wanted.keys[i];
            if (key.section != section || key.found) continue;
            add(key.name);
            add("=");
            add(entries[i].value);
            add(lineBreak);
        }
    };

    qsizetype kept = 0;
    for (const Edit &edit : editsFor(wanted)) {
        keep(kept, edit.begin);
        kept = edit.end;
        if (!edit.isInsertion) {
            const QByteArrayView value = entries[edit.index].value;
            changesText_ = changesText_ || text.sliced(edit.begin, edit.end - edit.begin) != value;
            add(value);
            continue;
        }
        changesText_ = true;
        if (!wanted.sections[edit.index].lastLine.isTerminated()) add(lineBreak);
        addMissingKeys(edit.index);
    }
    keep(kept, text.size());

    // Sections the text lacks go at its end, with all their keys.
    for (size_t i = 0; i < wanted.sections.size(); ++i) {
        if (wanted.sections[i].found) continue;
        changesText_ = true;
        if (endsUnbroken()) add(lineBreak);
        add("[");
        add(wanted.sections[i].name);
        add("]");
        add(lineBreak);
        addMissingKeys(i);
    }
}

void ProfileRewrite::keep(qsizetype begin, qsizetype end) {
    if (end > begin) pieces_.push_back({false, begin, end - begin});
}

void ProfileRewrite::add(QByteArrayView bytes) {
    if (bytes.isEmpty()) return;
    if (!pieces_.empty() && pieces_.back().isNew)
        pieces_.back().size += bytes.size();
    else
        pieces_.push_back({true, added_.size(), bytes.size()});
    added_.append(bytes);
}

QByteArrayView ProfileRewrite::bytesOf(const Piece &piece) const {
    return (piece.isNew ? QByteArrayView(added_) : old_).sliced(piece.begin, piece.size);
}

bool ProfileRewrite::endsUnbroken() const {
    if (pieces_.empty()) return false;
    const qsizetype linesBegin =
        old_.startsWith(kUtf8ByteOrderMark) ? kUtf8ByteOrderMark.size() : 0;
    const Piece &first = pieces_.front();
    // Nothing but the byte-order mark: no line at all.
    if (pieces_.size() == 1 && !first.isNew && first.begin + first.size <= linesBegin) return false;
    const char last = bytesOf(pieces_.back()).back();
    return last != '\n' && last != '\r';
}

std::vector<QByteArrayView> ProfileRewrite::pieces() const {
    std::vector<QByteArrayView> views;
    views.reserve(pieces_.size());
    for (const Piece &piece : pieces_) views.push_back(bytesOf(piece));
    return views;
}

QByteArray ProfileRewrite::text() const {
    QByteArray text;
    qsizetype size = 0;
    for (const Piece &piece : pieces_) size += piece.size;
    text.reserve(size);
    for (const Piece &piece : pieces_) text.append(bytesOf(piece));
    return text;
}

QByteArray WriteProfileStrings(QByteArrayView text, std::span<const ProfileEntry> entries) {
    return ProfileRewrite(text, entries).text();
}

QByteArray WriteProfileString(QByteArrayView text, QByteArrayView section, QByteArrayView key,
                              QByteArrayView value) {
    const ProfileEntry entries[] = {{section, key, value}};
    return WriteProfileStrings(text, entries);
}

}  // namespace settings
