/*
 * Turns pasted text into hex digits, or into a Reason it is refused. ReadPastedHex trims blanks
 * and one "0x" prefix, then walks the characters collecting hex digits. It skips a run of
 * separators only when a digit lies on each side and refuses the first other character. Then it
 * checks the digit count against the room the field leaves. Refusals carry both the worded reason
 * and the Reason value, and character positions count UTF-8 characters, not bytes.
 */
#include "conversion/pasted_hex.h"

#include <string_view>

#include "conversion/dump.h"
#include "conversion/hex_digit.h"

namespace conversion {

namespace {

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

// What hex editors, debuggers and the program's own copies put between bytes or digit groups.
bool IsSeparator(char c) { return IsBlank(c) || c == ':' || c == '-' || c == ',' || c == '_'; }

// UTF-8 continuation bytes have the form 10xxxxxx; every other byte starts a character.
bool IsUtf8Continuation(char c) { return (static_cast<unsigned char>(c) & 0xC0) == 0x80; }

// The character starting at `at`, whole (a UTF-8 sequence is one character).
std::string_view CharacterAt(std::string_view text, size_t at) {
    // Extends over the continuation bytes that follow, so a multi-byte character is quoted whole.
    size_t end = at + 1;
    while (end < text.size() && IsUtf8Continuation(text[end])) ++end;
    return text.substr(at, end - at);
}

size_t CharacterPosition(std::string_view text, size_t at) {
    size_t position = 1;
    // Counts only the lead bytes before `at`, starting from 1: in "3F800000G", at 8 gives position
    // 9.
    for (size_t i = 0; i < at; ++i) position += !IsUtf8Continuation(text[i]);
    return position;
}

PastedHex Refused(Reason why) {
    PastedHex refused;
    // The text is taken before `why` is moved from.
    refused.reason = ReasonText(why);
    refused.why = std::move(why);
    return refused;
}

// The character at `at` as the item of a reason of that code, with its position.
Reason AboutCharacter(ReasonCode code, std::string_view text, size_t at, Format format) {
    Reason why = MakeReason(code, format);
    why.position = CharacterPosition(text, at);
    why.item = "'" + std::string(CharacterAt(text, at)) + "'";
    return why;
}

PastedHex NotAHexDigit(std::string_view text, size_t at, Format format) {
    return Refused(AboutCharacter(ReasonCode::NotHexDigit, text, at, format));
}

PastedHex TooManyDigits(size_t digits, Format format, int keptDigits) {
    Reason why = MakeReason(
        keptDigits > 0 ? ReasonCode::DigitCountBesideKept : ReasonCode::DigitCount, format);
    why.count = digits;
    why.kept = static_cast<size_t>(keptDigits);
    return Refused(std::move(why));
}

}  // namespace

PastedHex ReadPastedHex(std::string_view text, Format format, int keptDigits) {
    size_t begin = 0;
    size_t end = text.size();
    while (begin < end && IsBlank(text[begin])) ++begin;
    while (end > begin && IsBlank(text[end - 1])) --end;
    // This runs only after trimming, and only once; "0x" alone leaves nothing, so it reads as
    // empty digits.
    if (end - begin >= 2 && text[begin] == '0' &&
        (text[begin + 1] == 'x' || text[begin + 1] == 'X'))
        begin += 2;

    PastedHex reading;
    for (size_t i = begin; i < end; ++i) {
        const char c = text[i];
        if (HexDigitValue(c) >= 0) {
            reading.digits += c;
            continue;
        }
        // A separator only counts between two digits: a leading dash would be a minus sign.
        const bool between = !reading.digits.empty() && IsSeparator(c);
        size_t next = i;
        while (between && next < end && IsSeparator(text[next])) ++next;
        if (between && next < end && HexDigitValue(text[next]) >= 0) {
            // Lands on next - 1 so the loop's ++i reaches the digit after the run: in "3F - 80"
            // the run " - " is skipped. A trailing or leading separator finds no digit on one side
            // and is refused.
            i = next - 1;
            continue;
        }
        // The position reported is the first character of a failed separator run.
        return NotAHexDigit(text, i, format);
    }
    // For Binary32 with 4 digits kept, room is 4, so "ABCDEF" (6 digits) is refused. Fewer digits
    // than the room are accepted.
    const int room = HexDigits(format) - keptDigits;
    if (static_cast<int>(reading.digits.size()) > room)
        return TooManyDigits(reading.digits.size(), format, keptDigits);
    return reading;
}

// Nothing is skipped here: a blank, separator or "0x" counts as its first non-digit.
Reason TypedHexReason(std::string_view text, Format format) {
    for (size_t i = 0; i < text.size(); ++i) {
        if (HexDigitValue(text[i]) < 0)
            return AboutCharacter(ReasonCode::TypedNotHexDigit, text, i, format);
    }
    // Empty text also gives None.
    return MakeReason(ReasonCode::None, format);
}

}  // namespace conversion
