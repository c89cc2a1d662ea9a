// Writes the native side of the differential test of the WebAssembly core: random bit
// patterns, decimal texts and pasted dumps in every format, each run through the operation
// table (src/wasm/operations.h) natively. differential.mjs runs the same inputs through the
// module the page loads and compares every text.
//
//   differential_cases SEED COUNT FILE
//
// FILE: "QORVDIFF", then per case: operation name, format index (u8), argument (i32), input,
// status (i32), output; texts as a u32 length and their bytes, numbers little-endian.
#include <algorithm>
#include <cctype>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "conversion/byte_order.h"
#include "conversion/format.h"
#include "wasm/operations.h"

namespace {

using conversion::Format;
using conversion::FormatFacts;

class CaseWriter {
public:
    explicit CaseWriter(const char *path) : out_(path, std::ios::binary) { out_ << "QORVDIFF"; }

    void Run(std::string_view operation, const FormatFacts &facts, std::string_view input,
             int32_t arg = 0) {
        const wasm::NamedOperation *named = wasm::FindOperation(operation);
        if (!named) {
            std::fprintf(stderr, "no operation %.*s\n", static_cast<int>(operation.size()),
                         operation.data());
            std::exit(2);
        }
        const wasm::Result result = named->run(input, facts.format, arg);
        Text(operation);
        out_.put(static_cast<char>(facts.format));
        Number(arg);
        Text(input);
        Number(static_cast<int32_t>(result.status));
        Text(result.text);
        ++count_;
    }

    // The text of an operation that gave one, for building further inputs.
    static std::string TextOf(std::string_view operation, const FormatFacts &facts,
                              std::string_view input, int32_t arg = 0) {
        return wasm::FindOperation(operation)->run(input, facts.format, arg).text;
    }

    long Count() const { return count_; }
    bool Good() const { return out_.good(); }

private:
    void Number(int32_t value) {
        const auto bits = static_cast<uint32_t>(value);
        for (int i = 0; i < 4; ++i) out_.put(static_cast<char>(bits >> (8 * i)));
    }
    void Text(std::string_view text) {
        Number(static_cast<int32_t>(text.size()));
        out_.write(text.data(), static_cast<std::streamsize>(text.size()));
    }

    std::ofstream out_;
    long count_ = 0;
};

class Cases {
public:
    Cases(uint64_t seed, CaseWriter &writer) : random_(seed), writer_(writer) {}

    // One round of every kind of case in `facts`' format.
    void Round(const FormatFacts &facts) {
        const std::string hex = Pattern(facts);
        PatternCases(facts, Lower(hex, Pick(4) == 0));
        DecimalCases(facts, hex);
        DumpCases(facts, hex);
        if (Pick(8) == 0) GarbageCases(facts);
    }

private:
    uint32_t Pick(uint32_t n) { return std::uniform_int_distribution<uint32_t>(0, n - 1)(random_); }

    static constexpr std::string_view kHex = "0123456789ABCDEF";

    // A byte order's index: x86 memory order (0) half the time.
    int32_t Order() {
        return Pick(2) ? 0 : static_cast<int32_t>(Pick(conversion::kByteOrders.size()));
    }

    // A pattern of the format's bits, its exponent field often at or next to its ends, where
    // zeros, subnormals, infinities and NaNs live.
    std::string Pattern(const FormatFacts &facts) {
        const int total = conversion::TotalBits(facts.format);
        std::string bits(static_cast<size_t>(8 * facts.byteCount), '0');
        const size_t first = bits.size() - static_cast<size_t>(total);
        for (size_t i = first; i < bits.size(); ++i) bits[i] = Pick(2) ? '1' : '0';
        const int signBits =
            total - facts.exponentBits - facts.fractionBits - (facts.explicitIntegerBit ? 1 : 0);
        const size_t exponentAt = first + static_cast<size_t>(signBits);
        const auto exponentEnd = exponentAt + static_cast<size_t>(facts.exponentBits);
        switch (Pick(6)) {
            case 0:  // zero or subnormal
                std::fill(bits.begin() + static_cast<long>(exponentAt),
                          bits.begin() + static_cast<long>(exponentEnd), '0');
                break;
            case 1:  // infinity or NaN
                std::fill(bits.begin() + static_cast<long>(exponentAt),
                          bits.begin() + static_cast<long>(exponentEnd), '1');
                if (Pick(2))
                    std::fill(bits.begin() + static_cast<long>(exponentEnd), bits.end(), '0');
                break;
            case 2:  // a zero fraction
                std::fill(bits.begin() + static_cast<long>(exponentEnd), bits.end(), '0');
                break;
            default:
                break;
        }
        if (Pick(64) == 0 && first > 0) bits[Pick(static_cast<uint32_t>(first))] = '1';  // stray
        std::string hex;
        for (size_t i = 0; i < bits.size(); i += 4) {
            const int digit = (bits[i] - '0') * 8 + (bits[i + 1] - '0') * 4 +
                              (bits[i + 2] - '0') * 2 + (bits[i + 3] - '0');
            hex += kHex[static_cast<size_t>(digit)];
        }
        return hex;
    }

    static std::string Lower(std::string text, bool lower) {
        if (lower)
            for (char &c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        return text;
    }

    void PatternCases(const FormatFacts &facts, const std::string &hex) {
        for (std::string_view operation :
             {"decimalFromHex", "bitFields", "exactDecimal", "shortestDecimal", "hexFloat",
              "hexNumber", "memoryOrder", "bigEndian", "cArray", "pythonBytes"}) {
            writer_.Run(operation, facts, hex);
        }
        writer_.Run("binaryFromHex", facts, hex, static_cast<int32_t>(Pick(2) | Order() << 1));
        writer_.Run("registers", facts, hex, Order());
        const int32_t steps = Pick(4) == 0 ? 65536 : static_cast<int32_t>(1 + Pick(3));
        writer_.Run("nextUp", facts, hex, steps);
        writer_.Run("nextDown", facts, hex, steps);
        writer_.Run("flipBit", facts, hex,
                    static_cast<int32_t>(Pick(static_cast<uint32_t>(8 * facts.byteCount + 2))));
        const std::string shortest = CaseWriter::TextOf("shortestDecimal", facts, hex);
        writer_.Run("cLiteral", facts, shortest);
        if (Pick(16) == 0) writer_.Run("decimalFromHex", facts, hex.substr(1));  // too short
    }

    // Decimal texts: the pattern's own shortest and exact texts, texts just beside the exact
    // value (the ties and near-ties of rounding), and random digits with random exponents.
    void DecimalCases(const FormatFacts &facts, const std::string &hex) {
        const std::string exact = CaseWriter::TextOf("exactDecimal", facts, hex);
        std::string texts[] = {CaseWriter::TextOf("shortestDecimal", facts, hex), Beside(exact),
                               RandomDecimal()};
        for (const std::string &text : texts) {
            writer_.Run("hexFromDecimal", facts, text);
            writer_.Run("rounding", facts, text);
            writer_.Run("decimalFailure", facts, text);
        }
        // Beyond the largest value, an infinity's and a NaN's words: the failures the window
        // names under the decimal field.
        for (std::string_view text : {"1E5000", "-inf", "nan", "-1"})
            if (Pick(4) == 0) writer_.Run("decimalFailure", facts, text);
    }

    std::string Beside(const std::string &exact) {
        if (exact.empty() || exact.find_first_of("0123456789") == std::string::npos) return exact;
        std::string text = exact;
        if (text.find('.') == std::string::npos) text += '.';
        static constexpr std::string_view kTails[] = {"5", "49999999", "50000001", "0000001", "9"};
        text += kTails[Pick(std::size(kTails))];
        // The same value in scientific form now and then: the point moved, an exponent added.
        if (Pick(3) == 0) text += "E0";
        return text;
    }

    std::string RandomDecimal() {
        std::string text(Pick(3) == 0 ? Pick(3) : 0, ' ');
        if (Pick(2)) text += Pick(2) ? '-' : '+';
        const uint32_t digits = 1 + Pick(Pick(4) == 0 ? 60 : 20);
        for (uint32_t i = 0; i < digits; ++i) text += static_cast<char>('0' + Pick(10));
        if (Pick(2)) {
            text.insert(text.size() - Pick(digits), 1, '.');
        }
        if (Pick(3)) {
            text += Pick(2) ? 'E' : 'e';
            if (Pick(2)) text += Pick(2) ? '-' : '+';
            const uint32_t range = Pick(4) == 0 ? 5100 : 400;
            if (Pick(16)) text += std::to_string(Pick(range));
        }
        if (Pick(8) == 0) text += "  ";
        return text;
    }

    // The pattern's bytes in memory order, spelt as tools and code print them; sometimes a
    // byte more or less.
    void DumpCases(const FormatFacts &facts, const std::string &hex) {
        std::vector<int> bytes;
        for (size_t i = hex.size(); i >= 2; i -= 2)
            bytes.push_back(std::stoi(hex.substr(i - 2, 2), nullptr, 16));
        if (Pick(10) == 0) bytes.push_back(static_cast<int>(Pick(256)));
        if (Pick(10) == 0 && bytes.size() > 1) bytes.pop_back();
        const std::string dump = Spell(bytes, hex);
        const int32_t order = Order();
        writer_.Run("readDump", facts, dump, order);
        writer_.Run("dumpReason", facts, dump, order);
        writer_.Run("reverseHexBytes", facts, dump, order);
    }

    std::string Spell(const std::vector<int> &bytes, const std::string &hex) {
        const bool lower = Pick(2);
        auto pair = [lower](int byte) {
            char text[3];
            std::snprintf(text, sizeof text, lower ? "%02x" : "%02X", byte);
            return std::string(text);
        };
        auto joined = [&](std::string_view prefix, std::string_view separator) {
            std::string text;
            for (size_t i = 0; i < bytes.size(); ++i) {
                if (i) text += separator;
                text += prefix;
                text += pair(bytes[i]);
            }
            return text;
        };
        switch (Pick(14)) {
            case 0:
                return joined("", " ");
            case 1:
                return joined("", "");
            case 2:
                return joined("", ":");
            case 3:
                return joined("0x", ", ");
            case 4:
                return joined("\\x", "");
            case 5:
                return "{" + joined("0x", ", ") + "};";
            case 6:
                return "unsigned char v[] = {" + joined("0x", ", ") + "};\n";
            case 7: {
                std::string text = "[";
                for (size_t i = 0; i < bytes.size(); ++i)
                    text += (i ? ", " : "") + std::to_string(bytes[i]);
                return text + "]";
            }
            case 8: {
                std::string text = "b'";
                for (int byte : bytes) {
                    if (byte >= 0x20 && byte < 0x7F && byte != '\\' && byte != '\'')
                        text += static_cast<char>(byte);
                    else
                        text += "\\x" + pair(byte);
                }
                return text + "'";
            }
            case 9: {  // hexdump -C
                std::string text = "00000000  " + joined("", " ");
                text.append(Pick(4) + 2, ' ');
                text += "|";
                for (int byte : bytes)
                    text += (byte >= 0x20 && byte < 0x7F) ? static_cast<char>(byte) : '.';
                return text + "|\n";
            }
            case 10: {  // xxd
                std::string text = "00000000: ";
                for (size_t i = 0; i < bytes.size(); ++i) {
                    if (i && i % 2 == 0) text += ' ';
                    text += pair(bytes[i]);
                }
                return text + "  ................";
            }
            case 11:
                return Pick(2) ? "0x" + hex : "$1 = 0x" + Lower(hex, true);
            case 12: {  // gdb x/8xb
                return "0x555555558010 <v>:\t" + joined("0x", "\t");
            }
            default: {  // od -A x -t x1z
                return "000000 " + joined("", " ") + "  >....<\n000004\n";
            }
        }
    }

    // Texts that are no number and no dump, and a stray character in a good one.
    void GarbageCases(const FormatFacts &facts) {
        static constexpr std::string_view kAlphabet = "0123456789abcdefXx.,+-Ee :;$\\'\"[]{}\t\n?";
        std::string text;
        const uint32_t length = Pick(24);
        for (uint32_t i = 0; i < length; ++i) text += kAlphabet[Pick(kAlphabet.size())];
        if (Pick(4) == 0) text += "\xC3\xA9\xE2\x88\x92";  // UTF-8: e acute, minus sign
        for (std::string_view operation :
             {"hexFromDecimal", "decimalFromHex", "readDump", "dumpReason", "reverseHexBytes",
              "rounding", "cLiteral", "decimalFailure"}) {
            writer_.Run(operation, facts, text);
        }
    }

    std::mt19937_64 random_;
    CaseWriter &writer_;
};

}  // namespace

int main(int argc, char **argv) {
    if (argc != 4) {
        std::fprintf(stderr, "usage: %s SEED COUNT FILE\n", argv[0]);
        return 2;
    }
    const uint64_t seed = std::stoull(argv[1]);
    const long wanted = std::stol(argv[2]);
    CaseWriter writer(argv[3]);
    Cases cases(seed, writer);
    while (writer.Count() < wanted)
        for (const FormatFacts &facts : conversion::kFormats) cases.Round(facts);
    std::printf("%ld cases\n", writer.Count());
    return writer.Good() ? 0 : 1;
}
