// Long texts in little room: drawn elided in the middle, and shown whole, or as much of them as
// a screen holds, in a tooltip.
#pragma once

#include <QString>

class QFontMetrics;
class QWidget;

namespace widgets {

// The text if it fits the width; else as many of its first and last characters as fit with an
// ellipsis between them (the first side takes the odd one).
QString elidedInTheMiddle(const QString &text, const QFontMetrics &metrics, int width);

// As elidedInTheMiddle, except that a tiny value's zeros after "0." are counted rather than
// drawn, so that its first significant digits stay in view beside its last ones:
//   "0.000…0003645199…734466552734375" -> "0.(0が4950個)364519953188247…734466552734375"
QString elidedShowingSignificantDigits(const QString &text, const QFontMetrics &metrics, int width);

// A tooltip for a long text: the text in lines of `lineLength` characters, as many lines as
// the screen of `widget` holds in the tooltip's font. A longer text shows its first and last
// lines around a line that counts the digits left out; `whatCopiesAll` (for instance
// "Ctrl+C ですべての桁をコピーします"), when given, follows as the last line.
QString screenHighTooltip(const QString &text, int lineLength, const QWidget &widget,
                          const QString &whatCopiesAll = {});

// The same with the number of lines given.
QString tooltipOfLines(const QString &text, int lineLength, int maxLines,
                       const QString &whatCopiesAll = {});

}  // namespace widgets
