#include "widgets/elide.h"

#include <QCoreApplication>
#include <QFontMetrics>
#include <QLocale>
#include <QScreen>
#include <QToolTip>
#include <QWidget>
#include <algorithm>

namespace widgets {

namespace {

// The window's words for what a long text leaves out, in one place for translation.
QString zerosLeftOut(qsizetype zeros) {
    return QCoreApplication::translate("widgets", "(0が%1個)").arg(zeros);
}

QString digitsLeftOut(QStringView leftOut) {
    const auto digits =
        std::count_if(leftOut.begin(), leftOut.end(), [](QChar c) { return c.isDigit(); });
    return QCoreApplication::translate("widgets", "…（途中の %1 桁を省略）…")
        .arg(QLocale::c().toString(qlonglong(digits)));
}

// A run of zeros shorter than this is drawn: counting it would take more room than it does.
constexpr qsizetype shortestCountedZeros = 8;

}  // namespace

// QFontMetrics::elidedText would lay out the whole text first, a millisecond for the 1,076
// characters of a binary64 subnormal's exact value; here only what can show is measured.
QString elidedInTheMiddle(const QString &text, const QFontMetrics &metrics, int width) {
    // Every character is at least a pixel wide, so a longer text cannot fit.
    if (text.size() <= width && metrics.horizontalAdvance(text) <= width) return text;
    const QString ellipsis(QChar(0x2026));
    auto elided = [&text, &ellipsis](qsizetype keep) {
        return text.left((keep + 1) / 2) + ellipsis + text.right(keep / 2);
    };
    auto fits = [&metrics, width](const QString &shown) {
        return metrics.horizontalAdvance(shown) <= width;
    };
    // Start from what the width holds of the text's first character, then correct by one.
    const int guess = (width - metrics.horizontalAdvance(ellipsis)) /
                      std::max(1, metrics.horizontalAdvance(text.front()));
    qsizetype keep = std::clamp<qsizetype>(guess, 0, text.size() - 1);
    while (keep > 0 && !fits(elided(keep))) --keep;
    while (keep + 1 < text.size() && fits(elided(keep + 1))) ++keep;
    return elided(keep);
}

QString elidedShowingSignificantDigits(const QString &text, const QFontMetrics &metrics,
                                       int width) {
    const QString whole = elidedInTheMiddle(text, metrics, width);
    if (whole == text) return text;
    const qsizetype point = text.startsWith(u'-') ? 2 : 1;
    if (text.mid(point - 1, 2) != QLatin1String("0.")) return whole;
    qsizetype firstDigit = point + 1;
    while (firstDigit < text.size() && text[firstDigit] == u'0') ++firstDigit;
    const qsizetype zeros = firstDigit - point - 1;
    if (zeros < shortestCountedZeros || firstDigit == text.size()) return whole;
    const QString head = text.left(point + 1) + zerosLeftOut(zeros);
    const int room = width - metrics.horizontalAdvance(head);
    if (room <= 0) return whole;
    return head + elidedInTheMiddle(text.mid(firstDigit), metrics, room);
}

QString tooltipOfLines(const QString &text, int lineLength, int maxLines,
                       const QString &whatCopiesAll) {
    const qsizetype lines = (text.size() + lineLength - 1) / lineLength;
    QStringList shown;
    if (lines <= maxLines) {
        for (qsizetype start = 0; start < text.size(); start += lineLength)
            shown << text.mid(start, lineLength);
        return shown.join(u'\n');
    }
    // Room for the line that counts what is left out and for the hint.
    const int kept = std::max(2, maxLines - 1 - (whatCopiesAll.isEmpty() ? 0 : 1));
    const int headLines = (kept + 1) / 2;
    const int tailLines = kept / 2;
    for (int line = 0; line < headLines; ++line)
        shown << text.mid(qsizetype(line) * lineLength, lineLength);
    // The tail ends where the text ends, so its lines line up from the end.
    const qsizetype tailStart = text.size() - qsizetype(tailLines) * lineLength;
    const qsizetype headEnd = qsizetype(headLines) * lineLength;
    shown << digitsLeftOut(QStringView(text).sliced(headEnd, tailStart - headEnd));
    for (int line = 0; line < tailLines; ++line)
        shown << text.mid(tailStart + qsizetype(line) * lineLength, lineLength);
    if (!whatCopiesAll.isEmpty()) shown << whatCopiesAll;
    return shown.join(u'\n');
}

QString screenHighTooltip(const QString &text, int lineLength, const QWidget &widget,
                          const QString &whatCopiesAll) {
    const QScreen *screen = widget.screen();
    const int height = screen ? screen->availableGeometry().height() : 480;
    const int lineSpacing = std::max(1, QFontMetrics(QToolTip::font()).lineSpacing());
    // A few lines' worth of room for the tooltip's frame and margins.
    const int maxLines = std::max(3, height / lineSpacing - 2);
    return tooltipOfLines(text, lineLength, maxLines, whatCopiesAll);
}

}  // namespace widgets
