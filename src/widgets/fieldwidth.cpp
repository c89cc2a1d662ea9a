#include "widgets/fieldwidth.h"

#include <QFontMetrics>
#include <QLineEdit>
#include <QStyle>
#include <QStyleOptionFrame>

namespace widgets {

namespace {

// QLineEdit keeps this many pixels between its contents' edge and the text on either side.
constexpr int lineEditTextMargin = 2;
// The caret after the last character: one pixel that must fit as well, or the text scrolls.
constexpr int caretWidth = 1;

// The pixels of frame and padding the style puts around a framed line edit's contents, set up
// as QLineEdit sets up its own frame for drawing.
int frameOverhead(const QLineEdit &field) {
    QStyleOptionFrame option;
    option.initFrom(&field);
    option.rect = field.rect();
    option.lineWidth =
        field.hasFrame() ? field.style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, &field)
                         : 0;
    option.midLineWidth = 0;
    option.state |= QStyle::State_Sunken;
    if (field.isReadOnly()) option.state |= QStyle::State_ReadOnly;
    const QRect contents =
        field.style()->subElementRect(QStyle::SE_LineEditContents, &option, &field);
    return option.rect.width() - contents.width();
}

}  // namespace

int fieldWidthShowing(const QLineEdit &field, const QString &text) {
    const QMargins margins = field.textMargins();
    return QFontMetrics(field.font()).horizontalAdvance(text) + 2 * lineEditTextMargin +
           caretWidth + margins.left() + margins.right() + frameOverhead(field);
}

QChar widestCharacter(const QWidget &widget, QStringView candidates) {
    const QFontMetrics metrics(widget.font());
    QChar widest = candidates.isEmpty() ? QChar() : candidates.front();
    for (const QChar candidate : candidates) {
        if (metrics.horizontalAdvance(candidate) > metrics.horizontalAdvance(widest))
            widest = candidate;
    }
    return widest;
}

}  // namespace widgets
