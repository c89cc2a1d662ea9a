#include "cli/printer.h"

#include <algorithm>
#include <bit>
#include <cstring>

#include "conversion/conversion.h"
#include "conversion/fast.h"
#include "conversion/inspect.h"

namespace cli {

namespace {

namespace fast = conversion::fast;

// Enough for a line of the fast path without checking the room for each piece.
constexpr size_t kMaxFastFields = 16;

bool HasFastPath(const Options &options) {
    return options.fields.size() <= kMaxFastFields &&
           std::all_of(options.fields.begin(), options.fields.end(), [](Field field) {
               return field == Field::Decimal || field == Field::Hex || field == Field::Bytes;
           });
}

// "normal", "quiet NaN", ...: the inspector's names of the classes.
std::optional<std::string> ClassName(std::string_view hex, conversion::Format format) {
    const auto fields = conversion::BitFieldsFromHex(hex, format);
    if (!fields) return std::nullopt;
    return std::string(conversion::ClassName(fields->valueClass));
}

std::optional<std::string> FieldText(Field field, std::string_view hex, const Options &options) {
    switch (field) {
        case Field::Decimal:
            return conversion::DecimalFromHex(hex, options.format);
        case Field::Hex:
            return std::string(hex);
        case Field::Bytes:
            return conversion::BinaryFromHex(hex, options.format, options.spaced);
        case Field::Exact:
            return conversion::ExactDecimalFromHex(hex, options.format);
        case Field::Shortest:
            return conversion::ShortestDecimalFromHex(hex, options.format);
        case Field::Class:
            return ClassName(hex, options.format);
    }
    return std::nullopt;
}

// The pattern from its bytes as they lie in memory.
fast::Bits PatternOfBytes(const char *bytes, int count, bool bigEndian) {
    fast::Bits pattern = 0;
    if (!bigEndian && std::endian::native == std::endian::little) {
        std::memcpy(&pattern, bytes, static_cast<size_t>(count));
        return pattern;
    }
    for (int i = 0; i < count; ++i)
        pattern = pattern << 8 | static_cast<unsigned char>(bytes[bigEndian ? i : count - 1 - i]);
    return pattern;
}

}  // namespace

Printer::Printer(const Options &options, Output &out)
    : options_(options),
      out_(out),
      fast_(HasFastPath(options)),
      texts_(options.fields.size()),
      fastTexts_(options.fields.size() * fast::kTextCapacity),
      shown_(options.fields.size()) {}

bool Printer::Value(const Origin &origin, std::string_view hex, std::string &reason) {
    if (fast_) {
        PrintFast(origin, *fast::BitsFromHex(hex, options_.format));
        return true;
    }
    if (!ComputeFields(hex, reason)) return false;
    Print(origin);
    return true;
}

bool Printer::ValueOfBytes(const Origin &origin, const char *bytes, bool bigEndian,
                           std::string &reason) {
    const fast::Bits pattern =
        PatternOfBytes(bytes, conversion::ByteCount(options_.format), bigEndian);
    if (fast_) {
        PrintFast(origin, pattern);
        return true;
    }
    char hex[fast::kTextCapacity];
    const char *end = fast::WriteHex(pattern, options_.format, hex);
    return Value(origin, std::string_view(hex, static_cast<size_t>(end - hex)), reason);
}

bool Printer::ComputeFields(std::string_view hex, std::string &reason) {
    for (size_t i = 0; i < options_.fields.size(); ++i) {
        auto text = FieldText(options_.fields[i], hex, options_);
        if (!text) {
            reason = "no " + std::string(FieldName(options_.fields[i])) + " text for " +
                     std::string(hex);
            return false;
        }
        texts_[i] = std::move(*text);
        shown_[i] = texts_[i];
    }
    return true;
}

char *Printer::WriteFieldFast(Field field, fast::Bits pattern, char *out) const {
    switch (field) {
        case Field::Decimal:
            return fast::WriteDecimal(pattern, options_.format, out);
        case Field::Hex:
            return fast::WriteHex(pattern, options_.format, out);
        case Field::Bytes:
            return fast::WriteBytes(pattern, options_.format, options_.spaced, out);
        default:
            return out;  // not on the fast path
    }
}

// Tab-separated lines are written straight into the output buffer; JSON goes through the
// escaping of Print.
void Printer::PrintFast(const Origin &origin, fast::Bits pattern) {
    const size_t fieldCount = options_.fields.size();
    if (options_.json) {
        for (size_t i = 0; i < fieldCount; ++i) {
            char *begin = fastTexts_.data() + i * fast::kTextCapacity;
            const char *end = WriteFieldFast(options_.fields[i], pattern, begin);
            shown_[i] = std::string_view(begin, static_cast<size_t>(end - begin));
        }
        return Print(origin);
    }
    char *out = out_.Room(16 + fieldCount * (fast::kTextCapacity + 1) + 1);
    if (origin.offset) {
        out = WriteOffset(*origin.offset, out);
        *out++ = '\t';
    }
    for (size_t i = 0; i < fieldCount; ++i) {
        if (i > 0) *out++ = '\t';
        out = WriteFieldFast(options_.fields[i], pattern, out);
    }
    *out++ = '\n';
    out_.Commit(out);
}

void Printer::Print(const Origin &origin) {
    if (options_.json) {
        BeginJson(origin);
        for (size_t i = 0; i < shown_.size(); ++i) {
            out_.Append(",\"");
            out_.Append(FieldName(options_.fields[i]));
            out_.Append("\":");
            AppendJsonString(out_, shown_[i]);
        }
        out_.Append("}\n");
        return;
    }
    if (origin.offset) {
        char *out = out_.Room(17);
        out = WriteOffset(*origin.offset, out);
        *out++ = '\t';
        out_.Commit(out);
    }
    for (size_t i = 0; i < shown_.size(); ++i) {
        if (i > 0) out_.Append('\t');
        out_.Append(shown_[i]);
    }
    out_.Append('\n');
}

void Printer::Failure(const Origin &origin, std::string_view reason) {
    if (options_.json) {
        BeginJson(origin);
        out_.Append(",\"error\":");
        AppendJsonString(out_, reason);
        out_.Append('}');
    }
    out_.Append('\n');
}

void Printer::BeginJson(const Origin &origin) {
    if (origin.offset) {
        out_.Append("{\"offset\":");
        out_.Append(std::to_string(*origin.offset));
    } else {
        out_.Append("{\"input\":");
        AppendJsonString(out_, origin.input);
    }
}

namespace {

// The length of the well-formed UTF-8 sequence at the start of `text`, 0 when there is none.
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

}  // namespace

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
            length = 1;
            out.Append("\\ufffd");
        }
        text.remove_prefix(length);
    }
    out.Append('"');
}

}  // namespace cli
