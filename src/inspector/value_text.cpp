#include "inspector/value_text.h"

#include <QAccessible>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QGuiApplication>
#include <QHelpEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionFrame>
#include <QToolTip>
#include <algorithm>

#include "widgets/appearance.h"

namespace inspector {

namespace {

// A hundred digits to a tooltip line keeps a binary64 subnormal's 1,100 characters on one screen.
constexpr int tooltipLineLength = 100;

}  // namespace

ValueText::ValueText(QWidget *parent) : QLineEdit(parent) {
    setReadOnly(true);
    setFrame(false);
    setFocusPolicy(Qt::StrongFocus);
    // Both ways of painting fill every pixel: the panel need not be painted underneath.
    setAttribute(Qt::WA_OpaquePaintEvent);
    QPalette palette = this->palette();
    palette.setColor(QPalette::Base, widgets::navy);
    palette.setColor(QPalette::Text, widgets::white);
    setPalette(palette);
}

void ValueText::setValue(const QString &value) {
    if (value == value_) return;
    value_ = value;
    if (hasFocus() || QAccessible::isActive()) {
        syncText();
    } else {
        update();
    }
}

QString ValueText::wrapped(const QString &value, int lineLength) {
    QString text;
    for (qsizetype start = 0; start < value.size(); start += lineLength) {
        if (start > 0) text += u'\n';
        text += value.mid(start, lineLength);
    }
    return text;
}

void ValueText::copyValue() {
    syncText();
    if (hasSelectedText()) {
        copy();
    } else if (!value_.isEmpty()) {
        QGuiApplication::clipboard()->setText(value_);
    }
}

void ValueText::syncText() {
    if (text() == value_) return;
    setText(value_);
    setCursorPosition(0);
}

QRect ValueText::valueRect() const {
    // Where QLineEdit draws its text, so the text does not move when the field takes the focus.
    QStyleOptionFrame option;
    initStyleOption(&option);
    const QMargins margins = textMargins();
    return style()
        ->subElementRect(QStyle::SE_LineEditContents, &option, this)
        .marginsRemoved(margins)
        .adjusted(2, 0, -2, 0);  // QLineEdit's own horizontal margin
}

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

bool ValueText::fits() const {
    return elidedInTheMiddle(value_, fontMetrics(), valueRect().width()) == value_;
}

bool ValueText::event(QEvent *event) {
    if (event->type() == QEvent::ToolTip) {
        auto *help = static_cast<QHelpEvent *>(event);
        if (!value_.isEmpty() && !fits()) {
            QToolTip::showText(help->globalPos(), wrapped(value_, tooltipLineLength), this);
        } else {
            QToolTip::hideText();
        }
        return true;
    }
    return QLineEdit::event(event);
}

void ValueText::paintEvent(QPaintEvent *event) {
    if (hasFocus()) {
        syncText();
        QLineEdit::paintEvent(event);
        return;
    }
    QPainter painter(this);
    painter.fillRect(rect(), palette().color(QPalette::Base));
    painter.setPen(palette().color(QPalette::Text));
    const QRect area = valueRect();
    const QFontMetrics metrics = fontMetrics();
    // Drawn at a point, not in a rectangle: the rectangle's layout costs more than the text.
    const int baseline = area.top() + (area.height() - metrics.height()) / 2 + metrics.ascent();
    painter.drawText(QPoint(area.left(), baseline),
                     elidedInTheMiddle(value_, metrics, area.width()));
}

void ValueText::focusInEvent(QFocusEvent *event) {
    syncText();
    QLineEdit::focusInEvent(event);
}

void ValueText::keyPressEvent(QKeyEvent *event) {
    if (event->matches(QKeySequence::Copy)) {
        copyValue();
        event->accept();
        return;
    }
    QLineEdit::keyPressEvent(event);
}

void ValueText::contextMenuEvent(QContextMenuEvent *event) {
    syncText();
    QMenu menu;
    QAction *copyItem = menu.addAction(tr("コピー(&C)"));
    copyItem->setEnabled(!value_.isEmpty());
    QAction *selectAllItem = menu.addAction(tr("すべて選択(&A)"));
    selectAllItem->setEnabled(!value_.isEmpty());
    QAction *chosen = menu.exec(event->globalPos());
    if (chosen == copyItem) {
        copyValue();
    } else if (chosen == selectAllItem) {
        selectAll();
    }
    event->accept();
}

}  // namespace inspector
