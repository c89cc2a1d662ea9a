/*
 * Shows one bit as a small cell: a 0, a 1, or an empty dimmed frame, drawn in its field's colour.
 * Clicks, Space, the arrow keys, Home, End and the copy shortcut become signals for the owner, and
 * the cell never changes its own value. The owner sets the digit through setValue, which also
 * tells screen readers when the checked state changes. Clicks, Space and the accessible toggle and
 * press actions all go through requestFlip. installBitCellAccessibility registers a factory so
 * that screen readers see each BitCell as a check box through BitCellAccessible.
 */
#include "inspector/bit_cell.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QPainter>

#include "widgets/appearance.h"

namespace inspector {

namespace {

// The initial resize and sizeHint both use this size of 12 by 16 pixels.
constexpr QSize cellSize{12, 16};

// Light colours that read on the window's navy: the usual red, green and blue of IEEE 754
// field diagrams, amber for x87's integer bit.
QColor groupColour(BitGroup group) {
    // Every enumerator returns. The white after the switch is reached only by a value outside the
    // four, such as one cast from an integer.
    switch (group) {
        case BitGroup::Sign:
            return {255, 150, 150};
        case BitGroup::Exponent:
            return {150, 230, 150};
        case BitGroup::Integer:
            return {255, 210, 110};
        case BitGroup::Fraction:
            return {150, 200, 255};
    }
    return widgets::white;
}

class BitCellAccessible : public QAccessibleWidget {
public:
    explicit BitCellAccessible(BitCell *cell) : QAccessibleWidget(cell, QAccessible::CheckBox) {}

    // Reports a checkable box that is checked only for value 1, so a blank cell (-1) and a 0 both
    // read as unchecked.
    QAccessible::State state() const override {
        QAccessible::State state = QAccessibleWidget::state();
        state.checkable = true;
        state.checked = cell()->value() == 1;
        return state;
    }
    // The Value text is the digit itself. A blank cell falls back to the base widget's text for
    // that kind.
    QString text(QAccessible::Text kind) const override {
        if (kind == QAccessible::Value && cell()->value() >= 0) {
            return QString::number(cell()->value());
        }
        return QAccessibleWidget::text(kind);
    }
    // Lists the toggle action ahead of the base widget's own actions.
    QStringList actionNames() const override {
        return QStringList{toggleAction()} + QAccessibleWidget::actionNames();
    }
    void doAction(const QString &action) override {
        // Toggle and press both go through requestFlip, which emits nothing for a blank cell. Any
        // other action goes to the base class.
        if (action == toggleAction() || action == pressAction()) {
            cell()->requestFlip();
        } else {
            QAccessibleWidget::doAction(action);
        }
    }

private:
    // The factory builds this interface only for BitCell widgets, so the widget can be cast back
    // to BitCell.
    BitCell *cell() const { return static_cast<BitCell *>(widget()); }
};

// Answers only for widgets whose meta-object class name is BitCell. Returning null leaves every
// other object to other factories or to Qt's defaults.
QAccessibleInterface *bitCellAccessible(const QString &className, QObject *object) {
    if (className == QLatin1String(BitCell::staticMetaObject.className()) &&
        object->isWidgetType()) {
        return new BitCellAccessible(static_cast<BitCell *>(object));
    }
    return nullptr;
}

}  // namespace

// With click focus only, Tab skips the cell, but a click gives it the focus that Space and the
// arrow keys need.
BitCell::BitCell(BitGroup group, int bit, const QString &accessibleName, QWidget *parent)
    : QWidget(parent), group_(group), bit_(bit) {
    setAccessibleName(accessibleName);
    setFocusPolicy(Qt::ClickFocus);
    resize(cellSize);
}

QSize BitCell::sizeHint() const { return cellSize; }

// Going from -1 to 0 changes the value but not the checked state, so no event is sent. Going from
// 0 to 1, or from 1 to -1, sends a checked-state change. Nothing is repainted here.
void BitCell::setValue(int value) {
    if (value == value_) return;
    const bool wasChecked = value_ == 1;
    value_ = value;
    if (QAccessible::isActive() && wasChecked != (value_ == 1)) {
        QAccessible::State changed;
        changed.checked = true;
        QAccessibleStateChangeEvent event(this, changed);
        QAccessible::updateAccessibility(&event);
    }
}

// The owner receives the bit's index, not a new value.
void BitCell::requestFlip() {
    if (value_ >= 0) emit flipRequested(bit_);
}

void BitCell::paintEvent(QPaintEvent *) {
    QPainter painter(this);
    const QColor colour = groupColour(group_);
    // Pulled in by one pixel because a one-pixel pen's drawRect reaches one pixel past the right
    // and bottom edges.
    const QRect box = rect().adjusted(0, 0, -1, -1);
    // A 1 fills the cell solid and draws the digit in navy. A 0 draws a frame and the digit in the
    // group colour. A blank cell draws a frame darkened by a factor of 2.5 and no digit.
    if (value_ == 1) {
        painter.fillRect(rect(), colour);
    } else {
        painter.setPen(value_ < 0 ? colour.darker(250) : colour);
        painter.drawRect(box);
    }
    if (value_ >= 0) {
        painter.setPen(value_ == 1 ? widgets::navy : colour);
        painter.drawText(rect(), Qt::AlignCenter, value_ == 1 ? QStringLiteral("1")
                                                               : QStringLiteral("0"));
    }
    if (hasFocus()) {
        painter.setPen(QPen(widgets::white, 2));
        painter.drawRect(rect().adjusted(1, 1, -1, -1));
    }
}

// Copy is tested first. Space must have no modifiers and ignores auto-repeat, so holding it flips
// once. The movement keys allow only the keypad modifier, so keypad arrows count too. Any other
// key goes to QWidget and is not accepted here.
void BitCell::keyPressEvent(QKeyEvent *event) {
    const int key = event->key();
    if (event->matches(QKeySequence::Copy)) {
        emit copyRequested(this);
    } else if (key == Qt::Key_Space && event->modifiers() == Qt::NoModifier) {
        if (!event->isAutoRepeat()) requestFlip();
    } else if ((key == Qt::Key_Left || key == Qt::Key_Right || key == Qt::Key_Up ||
                key == Qt::Key_Down || key == Qt::Key_Home || key == Qt::Key_End) &&
               (event->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier) {
        emit moveRequested(this, key);
    } else {
        QWidget::keyPressEvent(event);
        return;
    }
    event->accept();
}

void BitCell::mousePressEvent(QMouseEvent *event) {
    // Only a left press arms a click. Any other button disarms it.
    pressed_ = event->button() == Qt::LeftButton;
    event->accept();
}

void BitCell::mouseReleaseEvent(QMouseEvent *event) {
    // A click: pressed and released on the cell.
    const bool click = pressed_ && event->button() == Qt::LeftButton &&
                       rect().contains(event->position().toPoint());
    pressed_ = false;
    event->accept();
    // Dragging off the cell before releasing cancels the flip, because the release point must lie
    // inside rect().
    if (click) requestFlip();
}

// The copy item is disabled on a blank cell. Choosing it only emits copyRequested, and the
// receiver does the copying.
void BitCell::contextMenuEvent(QContextMenuEvent *event) {
    QMenu menu;
    QAction *copy = menu.addAction(QStringLiteral("コピー(&C)"));
    copy->setEnabled(value_ >= 0);
    if (menu.exec(event->globalPos()) == copy) emit copyRequested(this);
    event->accept();
}

// Repaints to add the focus frame, then tells the owner which cell took focus.
void BitCell::focusInEvent(QFocusEvent *event) {
    QWidget::focusInEvent(event);
    update();
    emit focused(this);
}

void BitCell::focusOutEvent(QFocusEvent *event) {
    QWidget::focusOutEvent(event);
    update();
}

// A function-local static runs the factory install once. Later calls only read the flag.
void installBitCellAccessibility() {
    static const bool installed = [] {
        QAccessible::installFactory(bitCellAccessible);
        return true;
    }();
    (void)installed;
}

}  // namespace inspector
