/*
 * Turns each value's bit pattern into one output line, either tab-separated or a JSON object,
 * prefixed by whatever its Origin carries. Code is the common step. It first rejects patterns
 * above a narrow format's codes. On the fast path, per-field writers put digits straight into
 * Output's room, or into fastTexts_ for JSON. Otherwise ComputeFields builds each field's text
 * from the pattern's hex and Print appends the shown_ views. Failure writes the line for a value
 * that could not be shown.
 */
#include "cli/printer.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <utility>

#include "cli/shown_text.h"
#include "conversion/fast.h"

namespace cli {

namespace {

namespace fast = conversion::fast;

// Enough for a line of the fast path without checking the room for each piece.
constexpr size_t kMaxFastFields = 16;

// The field limit exists because PrintFast asks for one line's room in a single Room call, which
// must stay within Output::kCapacity.
bool HasFastPath(const Options &options) {
    return options.fields.size() <= kMaxFastFields &&
           std::all_of(options.fields.begin(), options.fields.end(),
                       [&](Field field) { return HasFastWriter(field, options.format); });
}

// The pattern from its bytes laid out in `order`.
fast::Bits PatternOfBytes(const char *bytes, int count, conversion::ByteOrder order) {
    fast::Bits pattern = 0;
    // On a little-endian host, DCBA is native memory order, so copying into the pattern's low
    // bytes yields it directly: bytes 00 00 80 3F with count 4 give 0x3F800000.
    if (order == conversion::ByteOrder::DCBA && std::endian::native == std::endian::little) {
        // the common widths with a load of their own size, not a call to memcpy
        if (count == 4) {
            uint32_t word = 0;
            std::memcpy(&word, bytes, 4);
            return word;
        }
        if (count == 8) {
            uint64_t word = 0;
            std::memcpy(&word, bytes, 8);
            return word;
        }
        std::memcpy(&pattern, bytes, static_cast<size_t>(count));
        return pattern;
    }
    // For any other order, PatternByteAt picks where in memory each pattern byte lies, and the
    // bytes are shifted in from the most significant one.
    for (int i = 0; i < count; ++i)  // the pattern's bytes, most significant first
        pattern = pattern << 8 |
                  static_cast<unsigned char>(bytes[conversion::PatternByteAt(order, count, i)]);
    return pattern;
}

std::string TwoHexDigits(unsigned value) {
    constexpr char kDigits[] = "0123456789ABCDEF";
    // Only the low eight bits of value are shown, in upper case.
    return {kDigits[(value >> 4) & 0xF], kDigits[value & 0xF]};
}

// FP6 and FP4 codes fill only the low bits of their byte: a byte with a higher bit set is no
// code of the format, not a code with its high bits dropped. "40 is above 3F, the largest
// float6_e3m2fn code"; empty for a code of the format.
std::string AboveTheCodes(fast::Bits pattern, conversion::Format format) {
    const int bits = conversion::CodeBits(format);
    // For a 6-bit format, pattern 0x40 gives 0x40 >> 6 = 1, so the reason becomes "40 is above 3F,
    // the largest … code".
    if (bits >= 8 || pattern >> bits == 0) return {};
    return TwoHexDigits(static_cast<unsigned>(pattern)) + " is above " +
           TwoHexDigits((1u << bits) - 1) + ", the largest " +
           std::string(conversion::Facts(format).name) + " code";
}

// ".0" or ".1" after a packed code's byte offset.
char *WriteNibble(const Origin &origin, char *out) {
    if (!origin.nibble) return out;
    *out++ = '.';
    *out++ = static_cast<char>('0' + *origin.nibble);
    return out;
}

}  // namespace

// usualLine_ holds only for the default three fields, unspaced, DCBA, not JSON; WriteUsualFields
// then writes the whole line in one call. fastTexts_ gives each field a kFastFieldCapacity slot
// for JSON.
Printer::Printer(const Options &options, Output &out)
    : options_(options),
      out_(out),
      fast_(HasFastPath(options)),
      usualLine_(fast_ && !options.json && !options.spaced &&
                 options.Order() == conversion::ByteOrder::DCBA &&
                 options.fields == std::vector{Field::Decimal, Field::Hex, Field::Bytes}),
      smallCodes_(conversion::CodeBits(options.format) < 8),
      texts_(options.fields.size()),
      fastTexts_(options.fields.size() * kFastFieldCapacity),
      shown_(options.fields.size()) {
    // writers_ is filled only on the fast path, one entry per field in field order.
    if (fast_)
        for (const Field field : options.fields) writers_.push_back(Spec(field).writeFast);
}

bool Printer::Value(const Origin &origin, fast::Bits pattern, std::string &reason) {
    return Code(origin, pattern, "", reason);
}

bool Printer::ValueOfBytes(const Origin &origin, const char *bytes, conversion::ByteOrder order,
                           std::string &reason) {
    // Reads ByteCount(format) bytes at `bytes`, so the caller must have that many.
    const fast::Bits pattern = PatternOfBytes(bytes, conversion::ByteCount(options_.format), order);
    return Code(origin, pattern, "byte ", reason);
}

// `what` names the pattern's source in the reason when it is no code of the format.
bool Printer::Code(const Origin &origin, fast::Bits pattern, std::string_view what,
                   std::string &reason) {
    if (smallCodes_) {
        reason = AboveTheCodes(pattern, options_.format);
        if (!reason.empty()) {
            // With what = "byte ", the reason reads "byte 40 is above …".
            reason.insert(0, what);
            return false;
        }
    }
    if (fast_) {
        PrintFast(origin, pattern);
        return true;
    }
    // The general path hands each field's text function the pattern's hex as its common input.
    char hex[fast::kTextCapacity];
    const char *end = fast::WriteHex(pattern, options_.format, hex);
    if (!ComputeFields(std::string_view(hex, static_cast<size_t>(end - hex)), reason)) return false;
    Print(origin);
    return true;
}

bool Printer::ComputeFields(std::string_view hex, std::string &reason) {
    for (size_t i = 0; i < options_.fields.size(); ++i) {
        // If one field has no text, the whole value fails and no line is printed.
        auto text = Spec(options_.fields[i]).text(hex, options_);
        if (!text) {
            reason = "no " + std::string(FieldName(options_.fields[i])) + " text for " +
                     std::string(hex);
            return false;
        }
        texts_[i] = std::move(*text);
        // shown_[i] views texts_[i]'s storage, which stays valid until the next ComputeFields.
        shown_[i] = texts_[i];
    }
    return true;
}

// Tab-separated lines are written straight into the output buffer; JSON goes through the
// escaping of Print.
void Printer::PrintFast(const Origin &origin, fast::Bits pattern) {
    const size_t fieldCount = options_.fields.size();
    if (options_.json) {
        for (size_t i = 0; i < fieldCount; ++i) {
            char *begin = fastTexts_.data() + i * kFastFieldCapacity;
            const char *end = writers_[i](pattern, options_, begin);
            shown_[i] = std::string_view(begin, static_cast<size_t>(end - begin));
        }
        return Print(origin);
    }
    // 18 bytes cover up to 16 offset digits plus ".0" or ".1". Each field gets its capacity plus
    // one separator, one of which is the tab after the offset. The final 1 is the newline.
    char *out = out_.Room(18 + fieldCount * (kFastFieldCapacity + 1) + 1);
    if (origin.offset) {
        out = WriteOffset(*origin.offset, out);
        out = WriteNibble(origin, out);
        *out++ = '\t';
    }
    if (usualLine_) {
        out = fast::WriteUsualFields(pattern, options_.format, out);
        *out++ = '\n';
        return out_.Commit(out);
    }
    for (size_t i = 0; i < fieldCount; ++i) {
        if (i > 0) *out++ = '\t';
        out = writers_[i](pattern, options_, out);
    }
    *out++ = '\n';
    out_.Commit(out);
}

void Printer::Print(const Origin &origin) {
    if (options_.json) {
        BeginJson(origin);
        for (size_t i = 0; i < shown_.size(); ++i) {
            const auto first = options_.fields.begin() + static_cast<std::ptrdiff_t>(i);
            // A field listed twice yields one JSON key, from its first occurrence; tab-separated
            // lines repeat it.
            if (std::find(options_.fields.begin(), first, *first) != first) continue;  // one key
            out_.Append(",\"");
            out_.Append(FieldName(options_.fields[i]));
            out_.Append("\":");
            AppendJsonString(out_, shown_[i]);
        }
        out_.Append("}\n");
        return;
    }
    if (origin.offset) {
        // 19 bytes: up to 16 digits, a nibble suffix, and the tab.
        char *out = out_.Room(19);
        out = WriteOffset(*origin.offset, out);
        out = WriteNibble(origin, out);
        *out++ = '\t';
        out_.Commit(out);
    }
    for (size_t i = 0; i < shown_.size(); ++i) {
        if (i > 0) out_.Append('\t');
        out_.Append(shown_[i]);
    }
    out_.Append('\n');
}

// In tab-separated output a failed value leaves only an empty line. The reason appears here only
// in JSON.
void Printer::Failure(const Origin &origin, std::string_view reason) {
    if (options_.json) {
        BeginJson(origin);
        out_.Append(",\"error\":");
        AppendJsonString(out_, reason);
        out_.Append('}');
    }
    out_.Append('\n');
}

// {"file":..., "input":..., "offset":...: whichever the value has.
void Printer::BeginJson(const Origin &origin) {
    // std::exchange makes the first key open the object with '{' and every later key start with
    // ','.
    char separator = '{';
    const auto key = [&](std::string_view name) {
        out_.Append(std::exchange(separator, ','));
        out_.Append('"');
        out_.Append(name);
        out_.Append("\":");
    };
    if (!origin.file.empty()) {
        key("file");
        AppendJsonString(out_, origin.file);
    }
    // The test is on data(), not emptiness, so an empty input that was given still gets its key.
    if (origin.input.data() != nullptr) {
        key("input");
        AppendJsonString(out_, origin.input);
    }
    if (origin.offset) {
        key("offset");
        // JSON offsets are decimal, while tab-separated lines show them in hex.
        out_.Append(std::to_string(*origin.offset));
    }
    if (origin.nibble) {
        key("nibble");
        out_.Append(static_cast<char>('0' + *origin.nibble));
    }
}

void AppendJsonString(Output &out, std::string_view text) {
    out.Append('"');
    while (!text.empty()) {
        const auto c = static_cast<unsigned char>(text[0]);
        size_t length = 1;
        if (c == '"' || c == '\\') {
            out.Append('\\');
            out.Append(static_cast<char>(c));
        } else if (c < 0x20) {
            const char escape[] = {
                '\\', 'u', '0', '0', "0123456789abcdef"[c >> 4], "0123456789abcdef"[c & 0xF]};
            out.Append(std::string_view(escape, sizeof escape));
        } else if (c < 0x80) {
            out.Append(static_cast<char>(c));
        } else if ((length = Utf8SequenceLength(text)) > 0) {
            out.Append(text.substr(0, length));
        } else {
            // The failed length test left length at 0; resetting it to 1 makes the loop advance.
            length = 1;
            out.Append("\\ufffd");
        }
        text.remove_prefix(length);
    }
    out.Append('"');
}

}  // namespace cli
