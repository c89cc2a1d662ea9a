#include "cli/printer.h"

#include "cli/core_adapter.h"
#include "conversion/conversion.h"

namespace cli {

std::optional<std::string> Printer::FieldText(Field field, std::string_view hex) const {
    switch (field) {
        case Field::Decimal: return conversion::DecimalFromHex(hex, options_.format);
        case Field::Hex: return std::string(hex);
        case Field::Bytes: return conversion::BinaryFromHex(hex, options_.format, options_.spaced);
        case Field::Exact: return ExactDecimal(hex, options_.format);
        case Field::Shortest: return ShortestDecimal(hex, options_.format);
        case Field::Class: return ClassWord(hex, options_.format);
    }
    return std::nullopt;
}

bool Printer::Value(const Origin &origin, std::string_view hex, std::string &reason) {
    const size_t count = options_.fields.size();
    for (size_t i = 0; i < count; ++i) {
        auto text = FieldText(options_.fields[i], hex);
        if (!text) {
            reason = "no " + std::string(FieldName(options_.fields[i])) + " text for " +
                     std::string(hex);
            return false;
        }
        texts_[i] = std::move(*text);
    }
    if (options_.json) {
        BeginJson(origin);
        for (size_t i = 0; i < count; ++i) {
            out_.Append(",\"");
            out_.Append(FieldName(options_.fields[i]));
            out_.Append("\":");
            AppendJsonString(out_, texts_[i]);
        }
        out_.Append("}\n");
        return true;
    }
    if (origin.offset) {
        out_.AppendOffset(*origin.offset);
        out_.Append('\t');
    }
    for (size_t i = 0; i < count; ++i) {
        if (i > 0) out_.Append('\t');
        out_.Append(texts_[i]);
    }
    out_.Append('\n');
    return true;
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
            const char escape[] = {'\\', 'u', '0', '0', "0123456789abcdef"[c >> 4],
                                   "0123456789abcdef"[c & 0xF]};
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
