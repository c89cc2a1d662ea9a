/*
 * Turns a conversion::Reason or DecimalFailure into one sentence in the application's language.
 * Each message is a Japanese source text marked with QT_TRANSLATE_NOOP in the "reasons" context
 * and looked up at run time through words(), so the translation catalogue supplies every other
 * language. reasonWords switches on the reason's code and fills the placeholders from the reason's
 * item, other, position, count and kept fields and from the format's name. Small helpers share the
 * recurring shapes: byte counts, digit counts, and a message about one item at one position.
 */
#include "widgets/reason_words.h"

#include <QCoreApplication>
#include <array>

#include "conversion/dump.h"

namespace widgets {

namespace {

using conversion::Reason;
using conversion::ReasonCode;

// This must match the context named in every QT_TRANSLATE_NOOP below, or translate() finds no
// entry and returns the Japanese source text unchanged.
constexpr char kContext[] = "reasons";

QString words(const char *text) { return QCoreApplication::translate(kContext, text); }

// The formats as the settings menu names them, in Format's order.
constexpr std::array<const char *, 6> formatNames{
    QT_TRANSLATE_NOOP("reasons", "16bit"), QT_TRANSLATE_NOOP("reasons", "bfloat16"),
    QT_TRANSLATE_NOOP("reasons", "32bit"), QT_TRANSLATE_NOOP("reasons", "64bit"),
    QT_TRANSLATE_NOOP("reasons", "80bit"), QT_TRANSLATE_NOOP("reasons", "128bit"),
};

// The small formats' names ("FP8 E4M3") are the same in every language.
QString formatName(conversion::Format format) {
    // The enum's value indexes the table, so only the first six formats are translated; any later
    // one falls through to conversion::ReasonName().
    const auto index = static_cast<size_t>(format);
    if (index < formatNames.size()) return words(formatNames[index]);
    return QString::fromUtf8(conversion::ReasonName(format));
}

QString formatName(const Reason &reason) { return formatName(reason.format); }

QString item(const std::string &text) { return QString::fromStdString(text); }

QString byteCount(const Reason &reason) {
    const int wanted = conversion::ByteCount(reason.format);
    // Zero and one bytes have sentences of their own. From two up, the count fills %1 and the name
    // and needed size move to %2 and %3; for example, 3 bytes given for a 4-byte format fills %1
    // with 3 and %3 with 4.
    if (reason.count == 0)
        return words(QT_TRANSLATE_NOOP("reasons", "バイトがありません。%1 は %2 バイトです"))
            .arg(formatName(reason))
            .arg(wanted);
    if (reason.count == 1)
        return words(QT_TRANSLATE_NOOP("reasons", "1 バイトしかありません。%1 は %2 バイトです"))
            .arg(formatName(reason))
            .arg(wanted);
    return words(QT_TRANSLATE_NOOP("reasons", "%1 バイトあります。%2 は %3 バイトです"))
        .arg(reason.count)
        .arg(formatName(reason))
        .arg(wanted);
}

QString digitCount(const Reason &reason) {
    const int wanted = conversion::HexDigits(reason.format);
    // Only a count of one has its own sentence; zero digits takes the general sentence with %1 set
    // to 0.
    if (reason.count == 1)
        return words(QT_TRANSLATE_NOOP("reasons", "16進数が 1 桁です。%1 は %2 桁です"))
            .arg(formatName(reason))
            .arg(wanted);
    return words(QT_TRANSLATE_NOOP("reasons", "16進数が %1 桁です。%2 は %3 桁です"))
        .arg(reason.count)
        .arg(formatName(reason))
        .arg(wanted);
}

// The reasons about one item: its text and its position.
QString aboutItem(const char *text, const Reason &reason) {
    // arg() fills the lowest-numbered marker first, so the item always lands in %1 and the
    // position in %2, whatever order a translation writes them in.
    return words(text).arg(item(reason.item)).arg(reason.position);
}

}  // namespace

QString reasonWords(const Reason &reason) {
    switch (reason.code) {
        case ReasonCode::None:
            return {};
        case ReasonCode::ByteCount:
            return byteCount(reason);
        case ReasonCode::ByteCountPerValue:
            // The per-value remark is a separate translatable piece appended to whichever
            // byte-count sentence was chosen, so the count cases need no second set of texts.
            return byteCount(reason) + words(QT_TRANSLATE_NOOP("reasons", "（値ひとつあたり）"));
        case ReasonCode::DigitCount:
            return digitCount(reason);
        case ReasonCode::DigitCountBesideKept:
            // The appended piece's %1 is reason.kept, the number of digits the field keeps.
            return digitCount(reason) +
                   words(QT_TRANSLATE_NOOP("reasons", "（欄には %1 桁が残ります）"))
                       .arg(reason.kept);
        case ReasonCode::LiteralNotClosed:
            return words(QT_TRANSLATE_NOOP("reasons", "bytes リテラルに閉じる引用符がありません"));
        case ReasonCode::QuoteEndsLiteral:
            return words(QT_TRANSLATE_NOOP(
                             "reasons", "%1 文字目の引用符で bytes リテラルが途中で終わっています"))
                .arg(reason.position);
        case ReasonCode::NotAscii:
            return aboutItem(
                QT_TRANSLATE_NOOP("reasons", "%2 文字目の %1 は ASCII 文字ではありません"), reason);
        case ReasonCode::NotAllowedInLiteral:
            return aboutItem(
                QT_TRANSLATE_NOOP("reasons", "%2 文字目の %1 は bytes リテラルに書けません"),
                reason);
        case ReasonCode::NeedsTwoHexDigits:
            return aboutItem(QT_TRANSLATE_NOOP("reasons", "%2 文字目の %1 には16進数が2桁必要です"),
                             reason);
        case ReasonCode::MoreThan255:
            return aboutItem(QT_TRANSLATE_NOOP("reasons", "%2 文字目の %1 は 255 より大きい値です"),
                             reason);
        // aboutItem fills %1 and %2, so the last arg() here takes the remaining %3 with the
        // missing bracket from reason.other.
        case ReasonCode::NoClosingBracket:
            return aboutItem(
                       QT_TRANSLATE_NOOP("reasons", "%2 文字目の %1 を閉じる '%3' がありません"),
                       reason)
                .arg(item(reason.other));
        case ReasonCode::FollowsTheList:
            return aboutItem(QT_TRANSLATE_NOOP("reasons", "%2 文字目の %1 がリストの後にあります"),
                             reason);
        case ReasonCode::NoDigits:
            return aboutItem(QT_TRANSLATE_NOOP("reasons", "%2 文字目の %1 に数字がありません"),
                             reason);
        case ReasonCode::NotHexDigit:
            return aboutItem(
                QT_TRANSLATE_NOOP("reasons", "%2 文字目の %1 は16進数の数字ではありません"),
                reason);
        case ReasonCode::MoreThanOneByte:
            return aboutItem(QT_TRANSLATE_NOOP("reasons", "%2 文字目の %1 は1バイトより長い値です"),
                             reason);
        case ReasonCode::OddDigitCount:
            return aboutItem(
                QT_TRANSLATE_NOOP("reasons", "%2 文字目の %1 は16進数の桁数が奇数です"), reason);
        case ReasonCode::DifferentWidths:
            // The two-argument arg() fills %1 and %2 in one pass, so an item whose own text
            // contains "%2" is not replaced a second time.
            return words(QT_TRANSLATE_NOOP(
                             "reasons", "幅の違う数があります（%1、%2）。バイト順がわかりません"))
                .arg(item(reason.item), item(reason.other));
        case ReasonCode::NumberAmongBytes:
            return aboutItem(
                QT_TRANSLATE_NOOP(
                    "reasons", "%2 文字目の %1 はバイトの中にある数です。バイト順がわかりません"),
                reason);
        case ReasonCode::CodeAboveLargest:
            // The three markers are filled in one pass: the byte in %1, the largest code in %2,
            // the format's name in %3.
            return words(QT_TRANSLATE_NOOP("reasons",
                                           "バイト %1 は %3 の最大の符号 %2 を超えています"))
                .arg(item(reason.item), item(reason.other), formatName(reason));
        case ReasonCode::TypedNotHexDigit:
            return words(QT_TRANSLATE_NOOP("reasons", "%1 は16進数の数字ではありません"))
                .arg(item(reason.item));
    }
    // Every case above returns, so this is reached only for a value outside ReasonCode's
    // enumerators, which gets an empty text.
    return {};
}

QString decimalFailureWords(conversion::DecimalFailure failure, conversion::Format format) {
    using conversion::DecimalFailure;
    switch (failure) {
        // Incomplete and NotANumber give an empty text, the same result as no failure at all.
        case DecimalFailure::None:
        case DecimalFailure::Incomplete:
        case DecimalFailure::NotANumber:
            return {};
        case DecimalFailure::TooLarge:
            // %2 is the core's own text for the format's largest finite value, used as it stands
            // and not translated.
            return words(QT_TRANSLATE_NOOP("reasons", "%1 には大きすぎます（最大 %2）"))
                .arg(formatName(format), item(conversion::LargestFiniteText(format)));
        case DecimalFailure::NoInfinity:
            return words(QT_TRANSLATE_NOOP("reasons", "%1 には無限大がありません"))
                .arg(formatName(format));
        case DecimalFailure::NoNaN:
            return words(QT_TRANSLATE_NOOP("reasons", "%1 には NaN がありません"))
                .arg(formatName(format));
        case DecimalFailure::NotPositive:
            return words(QT_TRANSLATE_NOOP("reasons", "%1 は正の値しか表せません"))
                .arg(formatName(format));
    }
    // Like reasonWords, this is reached only for a value outside the enumerators.
    return {};
}

}  // namespace widgets
