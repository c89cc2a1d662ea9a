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
#include "widgets/elide.h"
#include "widgets/keychord.h"
#include "widgets/menu_accessible.h"

namespace inspector {

namespace {

// A hundred digits to a tooltip line keeps a binary64 subnormal's 1,100 characters on one screen.
constexpr int tooltipLineLength = 100;

QString copiesAllDigits() { return ValueText::tr("Ctrl+C ですべての桁をコピーします"); }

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

bool ValueText::fits() const { return shownText() == value_; }

QString ValueText::shownText() const {
    return widgets::elidedShowingSignificantDigits(value_, fontMetrics(), valueRect().width());
}

bool ValueText::event(QEvent *event) {
    if (event->type() == QEvent::ToolTip) {
        auto *help = static_cast<QHelpEvent *>(event);
        if (!value_.isEmpty() && !fits()) {
            // Never taller than the screen: a taller tooltip vanishes at once.
            QToolTip::showText(
                help->globalPos(),
                widgets::screenHighTooltip(value_, tooltipLineLength, *this, copiesAllDigits()),
                this);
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
    painter.drawText(QPoint(area.left(), baseline), shownText());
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
    if (widgets::asksForContextMenu(*event)) {  // at the caret, as the context-menu key
        const QPoint caret = cursorRect().bottomLeft();
        QContextMenuEvent request(QContextMenuEvent::Keyboard, caret, mapToGlobal(caret));
        contextMenuEvent(&request);
        event->accept();
        return;
    }
    QLineEdit::keyPressEvent(event);
}

void ValueText::contextMenuEvent(QContextMenuEvent *event) {
    syncText();
    QMenu menu;
    QAction *copyItem = menu.addAction(tr("コピー(&C)"));
    widgets::setItemDescription(copyItem,
                                tr("選択した文字列を、選択がなければ値全体をコピーします"));
    copyItem->setEnabled(!value_.isEmpty());
    QAction *selectAllItem = menu.addAction(tr("すべて選択(&A)"));
    widgets::setItemDescription(selectAllItem, tr("値の文字列をすべて選択します"));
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
