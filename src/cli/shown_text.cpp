#include "cli/shown_text.h"

#include <vector>

namespace cli {
namespace {

constexpr size_t kWhole = 60;  // characters quoted whole
constexpr size_t kEnd = 28;    // characters at each end of a longer text

// One character as the message shows it: itself, or escaped.
void AppendShown(std::string_view character, std::string &out) {
    const auto c = static_cast<unsigned char>(character[0]);
    const bool c1Control =
        c == 0xC2 && character.size() == 2 && static_cast<unsigned char>(character[1]) < 0xA0;
    if (c == '"' || c == '\\') {
        out += '\\';
        out += static_cast<char>(c);
    } else if (c < 0x20 || c == 0x7F || c1Control || (c >= 0x80 && character.size() == 1)) {
        for (const char byte : character) {
            const auto b = static_cast<unsigned char>(byte);
            out += "\\x";
            out += "0123456789ABCDEF"[b >> 4];
            out += "0123456789ABCDEF"[b & 0xF];
        }
    } else {
        out += character;
    }
}

// The characters of `text` from its start: a UTF-8 sequence, or one byte that is not one.
std::string_view CharacterAt(std::string_view text) {
    const size_t length = static_cast<unsigned char>(text[0]) < 0x80 ? 1 : Utf8SequenceLength(text);
    return text.substr(0, length == 0 ? 1 : length);
}

// The start of each of the first `limit` characters of `text` (all of them when fewer).
std::vector<size_t> CharacterStarts(std::string_view text, size_t limit) {
    std::vector<size_t> starts;
    for (size_t at = 0; at < text.size() && starts.size() < limit;
         at += CharacterAt(text.substr(at)).size())
        starts.push_back(at);
    return starts;
}

void AppendShownText(std::string_view text, std::string &out) {
    for (size_t at = 0; at < text.size();) {
        const std::string_view character = CharacterAt(text.substr(at));
        AppendShown(character, out);
        at += character.size();
    }
}

}  // namespace

// The rows are Unicode's table of well-formed byte sequences: the second byte's range excludes
// overlong forms, surrogates and values beyond U+10FFFF.
size_t Utf8SequenceLength(std::string_view text) {
    struct Row {
        unsigned char leadFirst, leadLast;
        size_t length;
        unsigned char secondLow, secondHigh;
    };
    static constexpr Row kRows[] = {
        {0xC2, 0xDF, 2, 0x80, 0xBF}, {0xE0, 0xE0, 3, 0xA0, 0xBF}, {0xE1, 0xEC, 3, 0x80, 0xBF},
        {0xED, 0xED, 3, 0x80, 0x9F}, {0xEE, 0xEF, 3, 0x80, 0xBF}, {0xF0, 0xF0, 4, 0x90, 0xBF},
        {0xF1, 0xF3, 4, 0x80, 0xBF}, {0xF4, 0xF4, 4, 0x80, 0x8F},
    };
    const auto byte = [&](size_t i) { return static_cast<unsigned char>(text[i]); };
    if (text.empty()) return 0;
    for (const Row &row : kRows) {
        if (byte(0) < row.leadFirst || byte(0) > row.leadLast) continue;
        if (text.size() < row.length || byte(1) < row.secondLow || byte(1) > row.secondHigh)
            return 0;
        for (size_t i = 2; i < row.length; ++i)
            if ((byte(i) & 0xC0) != 0x80) return 0;
        return row.length;
    }
    return 0;
}

std::string MessageSubject(std::string_view text, uint64_t lineNumber) {
    std::string out = "\"";
    std::string note;
    const std::vector<size_t> head = CharacterStarts(text, kWhole + 1);
    if (head.size() <= kWhole) {
        AppendShownText(text, out);
    } else {
        AppendShownText(text.substr(0, head[kEnd]), out);
        out += "\xE2\x80\xA6";  // …
        // The last characters: start a little early and keep the last kEnd whole ones found.
        size_t from = text.size() - std::min(text.size(), 4 * kEnd);
        while (from < text.size() && (static_cast<unsigned char>(text[from]) & 0xC0) == 0x80)
            ++from;
        const std::string_view window = text.substr(from);
        const std::vector<size_t> starts = CharacterStarts(window, window.size());
        const size_t first = starts.size() > kEnd ? starts[starts.size() - kEnd] : 0;
        AppendShownText(window.substr(first), out);
        note = std::to_string(text.size()) + " bytes";
    }
    out += '"';
    if (lineNumber != 0) note += (note.empty() ? "line " : ", line ") + std::to_string(lineNumber);
    if (!note.empty()) out += " (" + note + ")";
    return out;
}

}  // namespace cli
