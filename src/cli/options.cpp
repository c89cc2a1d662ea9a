/*
 * Turns the arguments into a CommandLine. A Parser walks them once, sending each long option,
 * short-option cluster or bare VALUE through one table of option rows, whose apply functions fill
 * result_.options. The first failure records what and why and ends the walk, while --help or
 * --version ends it at once and skips every later check. After the walk, CheckCombination refuses
 * options that do not go together, adds a NumPy type string's byte order, and hands the VALUEs to
 * --dump or --find as file names. Format words, byte counts and the help text are also kept here.
 */
#include "cli/options.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <string_view>

namespace cli {
namespace {

using conversion::Format;
using Action = CommandLine::Action;

// Built piece by piece: GCC 12 warns wrongly (-Wrestrict) about "'" + std::string + "'".
std::string Quoted(std::string_view text) {
    std::string quoted(1, '\'');
    quoted.append(text);
    quoted += '\'';
    return quoted;
}

// NumPy's names of the formats; its type strings ("<f4") also give the byte order.
struct FormatAlias {
    std::string_view name;
    Format format;
    std::optional<bool> bigEndian;  // true: ABCD, false: DCBA
};
// Looked up only after conversion::FormatFromName fails on a word. The "<" strings give DCBA and
// the ">" strings give ABCD; every other alias leaves the byte order alone.
constexpr std::array<FormatAlias, 16> kFormatAliases{{
    {"float16", Format::Binary16, {}},
    {"half", Format::Binary16, {}},
    {"float32", Format::Binary32, {}},
    {"single", Format::Binary32, {}},
    {"float64", Format::Binary64, {}},
    {"double", Format::Binary64, {}},
    {"longdouble", Format::X87Extended, {}},
    {"<f2", Format::Binary16, false},
    {">f2", Format::Binary16, true},
    {"<f4", Format::Binary32, false},
    {">f4", Format::Binary32, true},
    {"<f8", Format::Binary64, false},
    {">f8", Format::Binary64, true},
    {"f2", Format::Binary16, {}},
    {"f4", Format::Binary32, {}},
    {"f8", Format::Binary64, {}},
}};

// A format's name, short name or NumPy alias.
std::optional<Format> FormatOfWord(std::string_view word) {
    // Used by --table. Unlike SetFormat, it drops the byte order a type string such as ">f4"
    // carries.
    if (const auto format = conversion::FormatFromName(word)) return format;
    const auto *alias = std::find_if(kFormatAliases.begin(), kFormatAliases.end(),
                                     [&](const FormatAlias &a) { return a.name == word; });
    if (alias == kFormatAliases.end()) return std::nullopt;
    return alias->format;
}

// The list that every "is not a format" message quotes, in three comma-separated groups: "NAMES;
// or SHORTNAMES; or NumPy's ALIASES", each group in its table's order.
std::string FormatWords() {
    std::string names, shortNames;
    for (const auto &facts : conversion::kFormats) {
        names += (names.empty() ? "" : ", ") + std::string(facts.name);
        shortNames += (shortNames.empty() ? "" : ", ") + std::string(facts.shortName);
    }
    std::string aliases;
    for (const FormatAlias &alias : kFormatAliases)
        aliases += (aliases.empty() ? "" : ", ") + std::string(alias.name);
    return names + "; or " + shortNames + "; or NumPy's " + aliases;
}

// The multipliers od takes: K and KiB are 1024, KB is 1000, and so on up to G.
struct ByteSuffix {
    std::string_view suffix;
    uint64_t multiplier;
};
// Lower-case k, m and g are binary multiples, like K, M and G; only the two-letter forms ending in
// B are powers of 1000.
constexpr uint64_t kKi = 1024, kK = 1000;
constexpr std::array<ByteSuffix, 12> kByteSuffixes{{
    {"KiB", kKi},
    {"MiB", kKi *kKi},
    {"GiB", kKi *kKi *kKi},
    {"KB", kK},
    {"MB", kK *kK},
    {"GB", kK *kK *kK},
    {"k", kKi},
    {"K", kKi},
    {"M", kKi *kKi},
    {"G", kKi *kKi *kKi},
    {"m", kKi *kKi},
    {"g", kKi *kKi *kKi},
}};

// "4096", "0x1000", "4K", "4KiB", "4KB": a byte count as od takes it, except that a leading 0
// is not octal.
std::optional<uint64_t> ByteCountValue(std::string_view text) {
    // Suffixes are tried only for decimal text. In 0x text, B is a hex digit, so "0x1B" is 27 and
    // "0x10K" is refused.
    int base = 10;
    if (text.starts_with("0x") || text.starts_with("0X")) {
        base = 16;
        text.remove_prefix(2);
    }
    uint64_t multiplier = 1;
    if (base == 10) {
        for (const auto &[suffix, value] : kByteSuffixes) {
            // Requiring more text than the suffix keeps a bare "K" from being read as an empty
            // number. The first suffix that ends the text wins: "4KiB" gives 4 × 1024 = 4096, and
            // "4KB" gives 4000.
            if (text.size() > suffix.size() && text.ends_with(suffix)) {
                multiplier = value;
                text.remove_suffix(suffix.size());
                break;
            }
        }
    }
    uint64_t value = 0;
    // from_chars takes no sign or blanks, and the end check refuses trailing text such as "4X".
    // Base 10 reads "010" as 10, not as octal 8. An empty text, as left by "0x" alone, is refused.
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value, base);
    if (text.empty() || error != std::errc() || end != text.data() + text.size()) return {};
    // from_chars already refuses a number too big for 64 bits. This check refuses one that
    // overflows only once multiplied, such as 2^40 with GiB.
    if (value > UINT64_MAX / multiplier) return {};
    return value * multiplier;
}

class Parser {
public:
    // argv[0] is left out. The views point into argv's own strings, which last for the whole run.
    Parser(int argc, const char *const argv[]) : args_(argv + 1, argv + argc) {}

    CommandLine Parse() {
        // The walk stops at the first failure, because Fail sets errorWhat.
        for (next_ = 0; next_ < args_.size() && result_.errorWhat.empty();) {
            const std::string_view arg = args_[next_++];
            // After "--", every remaining argument is a VALUE, even "-x" or "--help".
            if (arg == "--") {
                for (; next_ < args_.size(); ++next_)
                    result_.options.values.emplace_back(args_[next_]);
            } else if (arg.starts_with("--")) {
                LongOption(arg.substr(2));
            } else if (IsShortOptionCluster(arg)) {
                ShortOptions(arg.substr(1));
            } else {
                result_.options.values.emplace_back(arg);
            }
            // Help and version return before CheckCombination. So "--help --bogus" shows the help,
            // while "--bogus --help" stops first at the unknown option.
            if (result_.action == Action::Help || result_.action == Action::Version) return result_;
        }
        if (result_.errorWhat.empty()) CheckCombination();
        return result_;
    }

private:
    // One row per option: its names, whether it takes a value, and what it does with it.
    struct OptionSpec {
        std::string_view name;
        char letter;  // 0: long name only
        bool takesValue;
        // value is empty for options that take none. shown is the option as the user wrote it,
        // "--format" or "-f", for messages.
        void (*apply)(Parser &parser, std::string_view value, const std::string &shown);
    };

    // The rows are a function-local constant. The lambdas capture nothing, so each one converts to
    // the apply pointer. FindOption returns the first row that matches.
    static const auto &Table() {
        static constexpr std::array<OptionSpec, 22> kOptions{{
            {"format", 'f', true,
             [](Parser &p, auto value, auto &shown) { p.SetFormat(value, shown); }},
            {"hex", 'x', false,
             [](Parser &p, auto, auto &shown) { p.SetForm(InputForm::Hex, shown); }},
            {"bytes", 'b', false,
             [](Parser &p, auto, auto &shown) { p.SetForm(InputForm::Bytes, shown); }},
            {"dump", 0, true,
             [](Parser &p, auto value, auto &) { p.Set().dumpPaths.emplace_back(value); }},
            {"big-endian", 0, false,
             [](Parser &p, auto, auto &) {
                 // Each --big-endian appends ABCD. Giving it twice, or together with --order, is
                 // therefore refused outside --find by the one-order check.
                 p.Set().orders.push_back(conversion::ByteOrder::ABCD);
             }},
            {"order", 0, true,
             [](Parser &p, auto value, auto &shown) { p.SetOrders(value, shown); }},
            {"find", 0, true,
             [](Parser &p, auto value, auto &shown) { p.SetFind(value, false, shown); }},
            {"find-hex", 0, true,
             [](Parser &p, auto value, auto &shown) { p.SetFind(value, true, shown); }},
            {"within", 0, true,
             [](Parser &p, auto value, auto &) { p.Set().within = std::string(value); }},
            {"count-only", 0, false, [](Parser &p, auto, auto &) { p.Set().countOnly = true; }},
            {"stride", 0, true,
             [](Parser &p, auto value, auto &shown) {
                 // emplace engages the optional and passes its value to be set; count works the
                 // same way. skip is a plain count whose default 0 means nothing is skipped.
                 p.SetByteCount(p.Set().stride.emplace(), value, shown);
             }},
            // od's letters for the same two
            {"skip", 'j', true,
             [](Parser &p, auto value, auto &shown) {
                 p.SetByteCount(p.Set().skip, value, shown);
             }},
            {"count", 'N', true,
             [](Parser &p, auto value, auto &shown) {
                 p.SetByteCount(p.Set().count.emplace(), value, shown);
             }},
            {"packed", 0, false, [](Parser &p, auto, auto &) { p.Set().packed = true; }},
            {"saturate", 0, false, [](Parser &p, auto, auto &) { p.Set().saturate = true; }},
            {"table", 0, true,
             [](Parser &p, auto value, auto &shown) { p.SetTable(value, shown); }},
            {"fields", 0, true,
             [](Parser &p, auto value, auto &shown) { p.SetFields(value, shown); }},
            {"spaced", 0, false, [](Parser &p, auto, auto &) { p.Set().spaced = true; }},
            {"json", 0, false, [](Parser &p, auto, auto &) { p.Set().json = true; }},
            {"quiet", 'q', false, [](Parser &p, auto, auto &) { p.Set().quiet = true; }},
            {"help", 'h', false, [](Parser &p, auto, auto &) { p.result_.action = Action::Help; }},
            {"version", 0, false,
             [](Parser &p, auto, auto &) { p.result_.action = Action::Version; }},
        }};
        return kOptions;
    }

    // Returns null when no row matches, which the callers report as an unknown option.
    static const OptionSpec *FindOption(auto matches) {
        const auto *found = std::find_if(Table().begin(), Table().end(), matches);
        return found == Table().end() ? nullptr : found;
    }

    Options &Set() { return result_.options; }

    // "-1.5" and "-.5" are values: no option is a digit or a point.
    static bool IsShortOptionCluster(std::string_view arg) {
        // "-x" and "-qx" are clusters. "-1.5", "-.5" and "-" are values.
        return arg.size() > 1 && arg[0] == '-' && !(arg[1] >= '0' && arg[1] <= '9') &&
               arg[1] != '.';
    }

    void LongOption(std::string_view body) {
        // "--format=f64" splits into the name "format" and the value "f64". "--format=" gives an
        // empty value and does not take the next argument.
        const size_t equals = body.find('=');
        const std::string_view name = body.substr(0, equals);
        const std::string shown = "--" + std::string(name);
        const OptionSpec *spec = FindOption([&](const OptionSpec &o) { return o.name == name; });
        if (!spec) return Fail(shown, "unknown option");
        std::optional<std::string_view> value;
        if (equals != std::string_view::npos) value = body.substr(equals + 1);
        if (!spec->takesValue && value) return Fail(shown, "takes no value");
        // A value-taking option written without "=" takes the next argument whatever it looks
        // like, so "--find -1" searches for -1. When no argument is left, NextArgument has already
        // failed and nothing is applied.
        if (spec->takesValue && !value) value = NextArgument(shown);
        if (spec->takesValue && !value) return;
        spec->apply(*this, value.value_or(""), shown);
    }

    void ShortOptions(std::string_view cluster) {
        // Each letter of "-qx" is applied in turn. The first letter that takes a value uses the
        // rest of the cluster, or the next argument when nothing follows, and ends the cluster:
        // "-xff64" is -x, then -f f64.
        for (size_t i = 0; i < cluster.size() && result_.errorWhat.empty(); ++i) {
            const char letter = cluster[i];
            const std::string shown{'-', letter};
            const OptionSpec *spec =
                FindOption([&](const OptionSpec &o) { return o.letter == letter; });
            if (!spec) return Fail(shown, "unknown option");
            if (!spec->takesValue) {
                spec->apply(*this, {}, shown);
                continue;
            }
            // "-ff64" and "-f f64" alike.
            std::optional<std::string_view> value = cluster.substr(i + 1);
            if (value->empty()) value = NextArgument(shown);
            if (value) spec->apply(*this, *value, shown);
            return;
        }
    }

    // Moves past the argument it returns. When none is left, it records "needs a value" instead.
    std::optional<std::string_view> NextArgument(const std::string &shown) {
        if (next_ < args_.size()) return args_[next_++];
        Fail(shown, "needs a value");
        return std::nullopt;
    }

    // Giving the same form twice is allowed. -x after -b, or -b after -x, is refused whatever
    // comes between them.
    void SetForm(InputForm form, const std::string &shown) {
        InputForm &current = result_.options.form;
        if (current != InputForm::Automatic && current != form)
            return Fail(shown, "--hex and --bytes exclude each other");
        current = form;
    }

    // Every -f is appended to formats, the list --find searches, and the last -f becomes format.
    // An alias with a byte order overwrites formatOrder_; an alias without one leaves an earlier
    // order in place.
    void SetFormat(std::string_view word, const std::string &shown) {
        if (const auto format = conversion::FormatFromName(word)) {
            result_.options.format = *format;
            result_.options.formats.push_back(*format);
            return;
        }
        const auto *alias = std::find_if(kFormatAliases.begin(), kFormatAliases.end(),
                                         [&](const FormatAlias &a) { return a.name == word; });
        if (alias == kFormatAliases.end())
            return Fail(shown, Quoted(word) + " is not a format (" + FormatWords() + ")");
        result_.options.format = alias->format;
        result_.options.formats.push_back(alias->format);
        if (alias->bigEndian)
            formatOrder_ =
                *alias->bigEndian ? conversion::ByteOrder::ABCD : conversion::ByteOrder::DCBA;
    }

    // The widest table has 65536 lines (binary16, bfloat16); binary32's would have 2^32.
    static constexpr int kWidestTable = 16;

    void SetTable(std::string_view word, const std::string &shown) {
        const auto format = FormatOfWord(word);
        if (!format) return Fail(shown, Quoted(word) + " is not a format (" + FormatWords() + ")");
        // Wider formats are refused with their number of codes, as in "'f32' has 2^32 codes; ...",
        // because their tables would be far too long.
        if (conversion::CodeBits(*format) > kWidestTable)
            return Fail(shown, Quoted(word) + " has 2^" +
                                   std::to_string(conversion::CodeBits(*format)) +
                                   " codes; a table is for formats of at most 16 bits");
        result_.options.table = *format;
    }

    void SetFields(std::string_view list, const std::string &shown) {
        std::vector<Field> fields;
        // Each --fields replaces the list before it. The split keeps empty words, so "" or a
        // trailing comma as in "decimal," is refused. A field may be named twice.
        for (size_t begin = 0; begin <= list.size();) {
            size_t end = list.find(',', begin);
            if (end == std::string_view::npos) end = list.size();
            const std::string_view word = list.substr(begin, end - begin);
            const auto field = FieldFromName(word);
            if (!field) return Fail(shown, Quoted(word) + " is not a field (" + FieldNames() + ")");
            fields.push_back(*field);
            begin = end + 1;
        }
        result_.options.fields = std::move(fields);
    }

    // "ABCD", "cdab", "DCBA,ABCD": one order or a comma list, in either letter case.
    void SetOrders(std::string_view list, const std::string &shown) {
        // Orders add up over every --order, and repeats are kept. Letters are upper-cased before
        // the lookup, but the message quotes the word as written. Empty words are refused here as
        // in SetFields.
        for (size_t begin = 0; begin <= list.size();) {
            size_t end = list.find(',', begin);
            if (end == std::string_view::npos) end = list.size();
            std::string word(list.substr(begin, end - begin));
            for (char &c : word) c = static_cast<char>(c >= 'a' && c <= 'z' ? c - 'a' + 'A' : c);
            const auto order = conversion::OrderFromName(word);
            if (!order)
                return Fail(shown, Quoted(list.substr(begin, end - begin)) +
                                       " is not a byte order (DCBA, ABCD, BADC, CDAB)");
            result_.options.orders.push_back(*order);
            begin = end + 1;
        }
    }

    void SetFind(std::string_view value, bool hex, const std::string &shown) {
        // One search per run: a second --find or --find-hex is refused even when its value is the
        // same.
        if (result_.options.find) return Fail(shown, "--find and --find-hex: one search at a time");
        result_.options.find = std::string(value);
        result_.options.findHex = hex;
    }

    // On failure the target keeps its old value, and the walk stops.
    void SetByteCount(uint64_t &target, std::string_view text, const std::string &shown) {
        const auto value = ByteCountValue(text);
        if (!value) return Fail(shown, Quoted(text) + " is not a byte count");
        target = *value;
    }

    // With --dump, the VALUEs are more files to dump.
    void CheckCombination() {
        // The checks run in this order and each returns at its first failure, so the user gets one
        // message only.
        Options &o = result_.options;
        // The comparison is true only for an engaged optional holding 0; an absent stride passes.
        if (o.stride == uint64_t{0}) return Fail("--stride", "must be at least 1");
        // A NumPy type string's byte order, unless --order or --big-endian says one.
        if (o.orders.empty() && formatOrder_) o.orders.push_back(*formatOrder_);
        if (o.table && (o.find || o.Dump() || !o.values.empty()))
            return Fail("--table", "prints a whole format; no VALUE, --dump or --find with it");
        // format is the last -f given, so "-f e2m1 -f f32 --packed" is refused.
        if (o.packed && (!o.Dump() || o.format != Format::E2M1))
            return Fail("--packed", "two float4_e2m1fn codes a byte: only with --dump and -f e2m1");
        // --find has its own checks and skips the rest here, which is why several orders and
        // --within are allowed with it.
        if (o.find) return CheckFind();
        if (o.within || o.countOnly)
            return Fail(o.within ? "--within" : "--count-only", "only with --find or --find-hex");
        if (o.orders.size() > 1) return Fail("--order", "one order, except with --find");
        if (o.Dump()) {
            if (o.form != InputForm::Automatic)
                return Fail("--dump", "reads raw bytes; --hex and --bytes are for VALUEs");
            // The VALUEs become dump files, placed after those named by --dump.
            o.dumpPaths.insert(o.dumpPaths.end(), o.values.begin(), o.values.end());
            o.values.clear();
        } else if (o.skip != 0 || o.count || o.stride) {
            // When several are given, --stride is named before --count, and --count before --skip.
            return Fail(o.stride ? "--stride" : o.count ? "--count" : "--skip", "only with --dump");
        }
    }

    // --find VALUE FILE...: the VALUEs are the files.
    void CheckFind() {
        Options &o = result_.options;
        const std::string_view what = o.findHex ? "--find-hex" : "--find";
        if (o.Dump()) return Fail(what, "reads its own FILEs, not --dump's");
        if (o.form != InputForm::Automatic) return Fail(what, "not with --hex or --bytes");
        if (o.findHex && o.within) return Fail("--within", "not with --find-hex");
        if (o.skip != 0 || o.count || o.stride)
            return Fail(o.stride ? "--stride" : o.count ? "--count" : "--skip", "only with --dump");
        // The VALUEs are moved out and the vector is cleared, so main sees no VALUEs. With no
        // FILE, the search reads standard input as "-".
        o.findPaths = std::move(o.values);
        o.values.clear();
        if (o.findPaths.empty()) o.findPaths.push_back("-");
    }

    // Marks the command line as a usage error. The walk and the checks stop after it, so this what
    // and why are the ones main reports.
    void Fail(std::string_view what, std::string_view why) {
        result_.action = Action::UsageError;
        result_.errorWhat = what;
        result_.errorWhy = why;
    }

    std::vector<std::string_view> args_;
    size_t next_ = 0;
    CommandLine result_;
    std::optional<conversion::ByteOrder> formatOrder_;  // from a NumPy type string such as ">f8"
};

}  // namespace

CommandLine ParseCommandLine(int argc, const char *const argv[]) {
    return Parser(argc, argv).Parse();
}

// The text is a string literal, so the returned view stays valid for the whole run.
std::string_view HelpText() {
    return R"(Usage: tamsel [OPTION]... VALUE...
       tamsel [OPTION]...                  (values from standard input, one per line)
       tamsel --dump FILE [FILE]... [OPTION]...  (raw memory; - is standard input)
       tamsel --find VALUE [FILE]... [OPTION]...  (where FILE holds VALUE)
       tamsel --table FORMAT               (every code of a format of at most 16 bits)
Show a floating-point number as its decimal text, the hex digits of its IEEE 754 bit
pattern, and the pattern's bytes in memory order (least significant first), one value per
line, fields separated by tabs.

A VALUE is a decimal text ("0.1", "-1.5e-7", "5.", ".5"; the separator is always "."), with
at least one digit and digits after an exponent's e ("." and "1e" are not numbers); inf,
infinity or nan in any case; or, when it starts with 0x, a pattern ("0x3F800000", exactly
the format's hex digits), or a C99 hex float when it has a point or a p ("0x1.8p+1").
Blanks around are allowed. Any exponent is read and its value decides: 1e-5000 is 0, as
written out in full; 1e5000 is too large (the message names the format's largest value).

Input:
  -f, --format=FORMAT   binary16, bfloat16, binary32, binary64, x87, binary128
                        (or f16, bf16, f32, f64, f80, f128; or NumPy's float16, half,
                        float32, single, float64, double, longdouble (x87), f2, f4, f8,
                        and <f2, >f2, <f4, >f4, <f8, >f8 with their byte order);
                        or the one-byte formats of machine learning float8_e4m3fn,
                        float8_e5m2, float8_e4m3fnuz, float8_e5m2fnuz, float6_e3m2fn,
                        float6_e2m3fn, float4_e2m1fn, float8_e8m0fnu (e4m3, e5m2,
                        e4m3fnuz, e5m2fnuz, e3m2, e2m3, e2m1, e8m0); default binary32
      --saturate        a decimal VALUE beyond the format's largest finite value, and
                        inf, give that largest value of its sign instead of an error
                        (OCP's "satfinite": -f e4m3 1000 gives 7E); NaN stays NaN
  -x, --hex             every VALUE is a pattern's hex digits, 0x or not
  -b, --bytes           every VALUE is the pattern's bytes in memory order, as dumps and
                        code write them ("00 00 80 3F", "{0x00, 0x00, 0x80, 0x3f}", an
                        xxd or hexdump -C line); a text of several values gives a line
                        for each, with its offset (from the dump line's address)
      --dump=FILE       read FILE as raw memory, one value after another, and print
                        each value's offset (hex, as od -A x) before its fields; with
                        --dump the VALUEs are more files, each dumped in turn with a
                        header line "==> FILE <==" when there are several
      --order=ORDER     how the bytes are laid out, where they are read (--dump, -b)
                        and written (the bytes field): DCBA (least significant first,
                        x86 memory order; the default), ABCD (big-endian), BADC
                        (big-endian 16-bit words, bytes swapped in each), CDAB (16-bit
                        words least significant first, "word swap"); with --find also
                        several, repeated or as a list (DCBA,CDAB)
      --big-endian      --order ABCD (the bytes field too follows it)
      --stride=BYTES    bytes from one value's start to the next in the dump; default
                        the format's size (-f f80 --stride 16: x86-64 long double)
      --packed          with --dump -f float4_e2m1fn: two codes a byte, the low nibble
                        first (OCP MX, PyTorch's float4_e2m1fn_x2); the offset is the
                        byte's and the nibble's, 000003.0 then 000003.1
  -j, --skip=BYTES      pass over BYTES bytes at the start of the dump
  -N, --count=BYTES     read at most BYTES bytes of the dump
                        (BYTES: decimal, 0x hex; k, K, KiB = 1024, KB = 1000, and
                        likewise M, MiB, MB, G, GiB, GB; a leading 0 is not octal)
Output:
      --fields=LIST     which fields, in which order, from decimal, hex, bytes, exact,
                        shortest, class, hexfloat, sign, exponent, fraction, next, prev,
                        registers, uint, int; default decimal,hex,bytes
      --spaced          bytes separated by spaces ("00 00 80 3F")
      --json            one JSON object per value instead of tab-separated fields;
                        a value not converted has "error" there, not on standard error
  -q, --quiet           no messages on standard error; the exit status still tells
Finding values in files:
      --find=VALUE      every byte offset (aligned or not) where the FILEs (standard
                        input without one) hold VALUE rounded to the format, in any of
                        the four orders (or --order's); -f once or more, default
                        binary32 and binary64; +0 and -0 both match 0
      --find-hex=PATTERN  the same for a bit pattern's hex digits (the format with as
                        many digits, unless -f says)
      --within=TOL      with --find: every value whose exact value lies within TOL of
                        the exact VALUE, bounds included; TOL absolute ("0.001") or
                        relative with % ("0.1%"); never an infinity or a NaN
      --count-only      the number of hits, not the hits
Tables:
      --table=FORMAT    every code of FORMAT from 0 up, one line each: the hex digits,
                        the decimal field, the exact value and the class, separated by
                        tabs (float4_e2m1fn 16 lines, FP6 64, FP8 256, binary16 and
                        bfloat16 65536); not for formats wider than 16 bits
  -h, --help            show this text and exit
      --version         show the version and exit

The decimal field is the "%f" form: six decimals or nineteen significant digits, whichever
is coarser, exactly rounded. exact is every digit of the stored value; shortest is the
shortest text that reads back to the same pattern; class is zero, subnormal, normal,
infinity, quiet NaN or signalling NaN (x87 also: pseudo-denormal, pseudo-infinity,
pseudo-NaN, unnormal); hexfloat is printf's "%a"; sign, exponent and fraction are the bit
fields, most significant bit first (x87's fraction starts with its integer bit); next and
prev are the patterns of the neighbours toward +infinity and -infinity (the pattern itself
where there is none, as nextafter gives); registers are the 16-bit words as unsigned
decimals in the order's word order (most significant first for ABCD and BADC: "16256 0"
for 1 in binary32), uint and int the whole pattern as an unsigned and a signed integer.

--find writes a line per hit: the offset (hex, as od -A x), the format, the order, the
value (shortest decimal) and the pattern, separated by tabs, the file's name in front when
there are several FILEs. It exits 0 when something was found, 1 when nothing was, 2 when a
file could not be read or for a usage error.

Lines of standard input are written as soon as they are converted when the input or the
output is a terminal, or when the input has no more for now (tail -f log | tamsel); files
and dumps go out in large blocks. A line longer than 1048576 bytes is refused unread.

Exit status: 0 when every value was converted; 1 when one was not (its line is left empty,
or holds a JSON object with "error"), a file could not be read or the output not written
(the run ends at the first failed write); 2 for a usage error.

Examples:
  tamsel 0.1                       0.100000  3DCCCCCD  CDCCCC3D
  tamsel -f f64 0x3FF0000000000000
  tamsel -b '00 00 80 3F'
  tamsel --dump core.bin --skip 0x100 --count 64 --fields decimal,hex
  tamsel --order CDAB -b '00 00 3F 80' --fields decimal,registers
  tamsel --find 3.14159 --within 0.001 -f f32 firmware.bin
)";
}

}  // namespace cli
