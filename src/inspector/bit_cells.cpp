/*
 * Draws every bit of a pattern as a grid of cells inside one widget and turns clicks, Space, the
 * arrow keys and the copy shortcut into requests. layOut builds the cell list once, from the top
 * bit down, giving each cell a group, a bit index and a rectangle. nameCells adds the spoken
 * names, and setBits supplies the digits as one '0'/'1' string that runs parallel to the cell
 * list. current_ tracks the keyboard cell, and flips only leave as flipRequested with a bit index.
 * A registered factory gives screen readers a CellsAccessible, which hands out one CellAccessible
 * per cell index when it is first asked for.
 */
#include "inspector/bit_cells.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMenu>
#include <QPainter>
#include <QPointer>
#include <algorithm>
#include <climits>
#include <cstdlib>

#include "widgets/appearance.h"
#include "widgets/keychord.h"
#include "widgets/menu_accessible.h"

namespace inspector {

using conversion::Format;

namespace {

// Every stored cell rect has this size, so painting and hit testing follow it through the rects.
constexpr QSize cellSize{12, 16};
constexpr int integerCaptionX = 36;  // x87: "整数" and its cell, three cells right of the sign
// The integer cell starts at x 66, so the caption rect that layOut builds is 66 - 36 = 30 pixels
// wide and stays clear of the sign cell at x 0 to 11.
constexpr int integerCellX = 66;

// Light colours that read on the window's navy: the usual red, green and blue of IEEE 754
// field diagrams, amber for x87's integer bit.
QColor groupColour(BitGroup group) {
    // Every enumerator returns. White is reached only by a value outside the four.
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

// ---- What screen readers see: each cell a check box named after its bit ----

class CellAccessible : public QAccessibleInterface, public QAccessibleActionInterface {
public:
    // Holds only the widget and an index. Digits, focus and geometry are read from BitCells on
    // every call, so this object never needs updating.
    CellAccessible(BitCells *cells, int index) : cells_(cells), index_(index) {}

    // Valid while the widget exists (the QPointer turns null when it is destroyed) and while the
    // index is inside the cell list.
    bool isValid() const override {
        return cells_ && index_ < static_cast<int>(cells_->cells().size());
    }
    // A cell is not a QObject. It is reached through CellsAccessible::child.
    QObject *object() const override { return nullptr; }
    QWindow *window() const override { return cells_ ? cells_->window()->windowHandle() : nullptr; }
    QAccessibleInterface *parent() const override {
        return cells_ ? QAccessible::queryAccessibleInterface(cells_.data()) : nullptr;
    }
    QAccessibleInterface *child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface *) const override { return -1; }
    QAccessibleInterface *childAt(int, int) const override { return nullptr; }
    QAccessibleInterface *focusChild() const override { return nullptr; }
    QAccessible::Role role() const override { return QAccessible::CheckBox; }

    // The name comes from nameCells and the value is the digit. A blank cell has an empty value.
    QString text(QAccessible::Text kind) const override {
        if (!isValid()) return {};
        if (kind == QAccessible::Name) return cell().name;
        if (kind == QAccessible::Description)
            return BitCells::tr("クリックまたは Space で反転します");
        const int value = cells_->value(index_);
        if (kind == QAccessible::Value && value >= 0) return QString::number(value);
        return {};
    }
    void setText(QAccessible::Text, const QString &) override {}

    // Maps the widget-local cell rect to screen coordinates.
    QRect rect() const override {
        if (!isValid()) return {};
        return {cells_->mapToGlobal(cell().rect.topLeft()), cell().rect.size()};
    }

    // Focused only while the widget holds keyboard focus and this cell is current. A blank cell
    // reports itself disabled.
    QAccessible::State state() const override {
        QAccessible::State state;
        if (!isValid()) {
            state.invalid = true;
            return state;
        }
        state.checkable = true;
        state.checked = cells_->value(index_) == 1;
        state.focusable = true;
        state.focused = cells_->hasFocus() && cells_->current() == index_;
        state.disabled = cells_->value(index_) < 0;
        return state;
    }

    // Only the action interface is exposed. Every other type gets null.
    void *interface_cast(QAccessible::InterfaceType type) override {
        return type == QAccessible::ActionInterface
                   ? static_cast<QAccessibleActionInterface *>(this)
                   : nullptr;
    }
    QStringList actionNames() const override { return {toggleAction(), pressAction()}; }
    // Toggle and press both flip through BitCells::requestFlip, the same path a click takes.
    void doAction(const QString &action) override {
        if (isValid() && (action == toggleAction() || action == pressAction())) {
            cells_->requestFlip(index_);
        }
    }
    QStringList keyBindingsForAction(const QString &) const override { return {}; }

private:
    // Called only after isValid() has confirmed that the widget exists and the index is in range.
    const BitCells::Cell &cell() const { return cells_->cells()[static_cast<size_t>(index_)]; }

    // A QPointer, because this interface is registered with Qt apart from the widget and must
    // notice when the widget is gone.
    QPointer<BitCells> cells_;
    int index_;
};

class CellsAccessible : public QAccessibleWidget {
public:
    explicit CellsAccessible(BitCells *cells) : QAccessibleWidget(cells, QAccessible::Grouping) {}
    // Unregisters each cell interface this object created. Ids still at 0 were never created.
    ~CellsAccessible() override {
        for (QAccessible::Id id : ids_) {
            if (id != 0) QAccessible::deleteAccessibleInterface(id);
        }
    }

    // One child per cell, counted from the live cell list.
    int childCount() const override { return static_cast<int>(cells()->cells().size()); }
    // Each cell's interface is created and registered on first request and its id is kept, so
    // repeated calls return the same interface.
    QAccessibleInterface *child(int index) const override {
        if (index < 0 || index >= childCount()) return nullptr;
        // Asked for before the cells were laid out, the list grows here.
        if (ids_.size() < cells()->cells().size()) ids_.resize(cells()->cells().size(), 0);
        QAccessible::Id &id = ids_[static_cast<size_t>(index)];
        if (id == 0)
            id = QAccessible::registerAccessibleInterface(new CellAccessible(cells(), index));
        return QAccessible::accessibleInterface(id);
    }
    // Searches only the interfaces already created, so a child that was never requested gives -1.
    int indexOfChild(const QAccessibleInterface *child) const override {
        for (size_t i = 0; i < ids_.size(); ++i) {
            if (ids_[i] != 0 && QAccessible::accessibleInterface(ids_[i]) == child) {
                return static_cast<int>(i);
            }
        }
        return -1;
    }
    // A point in a gap between cells gives -1, and child() answers that with null.
    QAccessibleInterface *childAt(int x, int y) const override {
        return child(cells()->cellAt(cells()->mapFromGlobal(QPoint(x, y))));
    }
    // Reports the current cell only while the widget holds keyboard focus.
    QAccessibleInterface *focusChild() const override {
        return cells()->hasFocus() ? child(cells()->current()) : nullptr;
    }

private:
    BitCells *cells() const { return static_cast<BitCells *>(widget()); }

    // Mutable because child() is const but must store newly registered ids.
    mutable std::vector<QAccessible::Id> ids_;  // 0: not asked for yet
};

// Answers only for widgets whose class name is BitCells. Null leaves other objects to other
// factories.
QAccessibleInterface *cellsAccessible(const QString &className, QObject *object) {
    if (className == QLatin1String(BitCells::staticMetaObject.className()) &&
        object->isWidgetType()) {
        return new CellsAccessible(static_cast<BitCells *>(object));
    }
    return nullptr;
}

// The six keys that move between cells.
bool isMoveKey(int key) {
    return key == Qt::Key_Left || key == Qt::Key_Right || key == Qt::Key_Up ||
           key == Qt::Key_Down || key == Qt::Key_Home || key == Qt::Key_End;
}

// Used on focus-in and on every move of the current cell, so the event always names the current
// cell as the child. It sends nothing while accessibility is inactive or the widget lacks focus.
void notifyFocus(BitCells *cells) {
    if (!QAccessible::isActive() || !cells->hasFocus()) return;
    QAccessibleEvent event(cells, QAccessible::Focus);
    event.setChild(cells->current());
    QAccessible::updateAccessibility(&event);
}

}  // namespace

// Strong focus makes the whole grid a single Tab stop that also takes focus on a click.
// WA_OpaquePaintEvent holds because paintEvent fills its whole update rectangle. The two digits
// are prepared once as static text.
BitCells::BitCells(Format format, QWidget *parent)
    : QWidget(parent), format_(format), zero_(QStringLiteral("0")), one_(QStringLiteral("1")) {
    setFocusPolicy(Qt::StrongFocus);
    setAttribute(Qt::WA_OpaquePaintEvent);
    layOut();
    nameCells();
}

// The cells' names for screen readers, in the application's language.
void BitCells::nameCells() {
    setAccessibleName(tr("ビット"));
    setAccessibleDescription(tr("矢印キーでビットを選び、Space で反転します"));
    for (Cell &cell : cells_) {
        const int total = conversion::TotalBits(format_);
        const conversion::FormatFacts &facts = conversion::Facts(format_);
        switch (cell.group) {
            case BitGroup::Sign:
                cell.name = tr("符号");
                break;
            case BitGroup::Exponent:
                // Exponent bits are numbered within their field, counting up from the bit above
                // the fraction and integer bits, which is total - 1 - exponentBits. With 32 bits
                // and an 8-bit exponent that is 23, so bit 30 is named 7 and bit 23 is named 0.
                cell.name = tr("指数部 ビット %1").arg(cell.bit - (total - 1 - facts.exponentBits));
                break;
            case BitGroup::Integer:
                cell.name = tr("整数ビット");
                break;
            case BitGroup::Fraction:
                // Fraction bits keep their pattern index, which is already their place in the
                // field because the fraction holds the lowest bits.
                cell.name = tr("仮数部 ビット %1").arg(cell.bit);
                break;
        }
    }
}

void BitCells::changeEvent(QEvent *event) {
    // The names are rebuilt, and the widget repainted, because paintEvent looks up the integer
    // caption with tr() each time it paints.
    if (event->type() == QEvent::LanguageChange) {
        nameCells();
        update();  // the integer bit's painted caption
    }
    QWidget::changeEvent(event);
}

// Row 0: the sign (and x87's integer bit); row 1: the exponent; rows 2 on: the fraction.
void BitCells::layOut() {
    const conversion::FormatFacts &facts = conversion::Facts(format_);
    // bit starts at the code's bit count and each add decrements it before use, so cells are
    // numbered from the top down. For a 32-bit code with 8 exponent and 23 fraction bits, the sign
    // gets 31, the exponent 30 to 23 and the fraction 22 to 0.
    int bit = conversion::CodeBits(format_);
    auto add = [this, &bit](BitGroup group, QPoint at) {
        cells_.push_back({group, --bit, QString(), QRect(at, cellSize)});
    };
    if (facts.signBit) add(BitGroup::Sign, {0, 0});  // none in E8M0
    // Exponent cells fill row 1 from the left, with no wrapping onto another row.
    for (int column = 0; column < facts.exponentBits; ++column)
        add(BitGroup::Exponent, {column * cellSize.width(), rowPitch});
    // The integer cell goes into row 0 beside the sign, so the order of cells_ (sign, exponent,
    // integer, fraction) differs from the order of the rows.
    if (facts.explicitIntegerBit) {
        add(BitGroup::Integer, {integerCellX, 0});
        integerCaption_ =
            QRect(integerCaptionX, 0, integerCellX - integerCaptionX, cellSize.height());
    }
    // Fraction cell n goes to column n % 16 of row 2 + n / 16. For example, n = 17 lands in column
    // 1 of row 3.
    for (int n = 0; n < facts.fractionBits; ++n)
        add(BitGroup::Fraction,
            {(n % cellsPerRow) * cellSize.width(), (2 + n / cellsPerRow) * rowPitch});
    // The fraction is rounded up to whole rows: 23 fraction bits give 2 + 2 = 4 rows, and zero
    // fraction bits leave 2.
    rows_ = 2 + (facts.fractionBits + cellsPerRow - 1) / cellsPerRow;
    setFixedSize(sizeHint());
}

QSize BitCells::sizeHint() const {
    // The last row needs only a cell's height, not a full pitch. Four rows give 3 * 18 + 16 = 70
    // by 16 * 12 = 192 pixels.
    return {cellsPerRow * cellSize.width(), (rows_ - 1) * rowPitch + cellSize.height()};
}

void BitCells::setBits(const std::string &bits) {
    // Text of the wrong length counts as no pattern. bits_ is therefore either empty or exactly
    // one character per cell, which value() and paintEvent rely on.
    const std::string shown = bits.size() == cells_.size() ? bits : std::string();
    if (shown == bits_) return;
    // Each cell whose checked state differs between the old and new text gets a state-change event
    // naming that child. Blank counts as unchecked.
    if (QAccessible::isActive()) {
        for (size_t i = 0; i < cells_.size(); ++i) {
            const bool was = !bits_.empty() && bits_[i] == '1';
            if (was == (!shown.empty() && shown[i] == '1')) continue;
            QAccessible::State changed;
            changed.checked = true;
            QAccessibleStateChangeEvent event(this, changed);
            event.setChild(static_cast<int>(i));
            QAccessible::updateAccessibility(&event);
        }
    }
    bits_ = shown;
    update();
}

int BitCells::value(int cell) const {
    if (bits_.empty() || cell < 0 || cell >= static_cast<int>(bits_.size())) return -1;
    // Subtracts '0' from the stored character. An out-of-range index or a blank pattern gives -1.
    return bits_[static_cast<size_t>(cell)] - '0';
}

void BitCells::setCurrent(int cell) {
    // Out-of-range or unchanged cells are ignored. Otherwise only the old and new cell rects are
    // repainted, to move the focus frame, before the change is announced and emitted.
    if (cell < 0 || cell >= static_cast<int>(cells_.size()) || cell == current_) return;
    update(cells_[static_cast<size_t>(current_)].rect);
    current_ = cell;
    update(cells_[static_cast<size_t>(current_)].rect);
    notifyFocus(this);
    emit currentChanged(current_);
}

void BitCells::requestFlip(int cell) {
    // Checks only the range, so a blank cell still emits, and the receiver decides what that
    // means.
    if (cell >= 0 && cell < static_cast<int>(cells_.size()))
        emit flipRequested(cells_[static_cast<size_t>(cell)].bit);
}

// Gathers the digits of every cell in the chosen cell's group, in the order of cells_, so the text
// runs from the most significant bit. A blank or out-of-range cell copies nothing.
void BitCells::copyGroup(int cell) const {
    if (value(cell) < 0) return;
    const BitGroup group = cells_[static_cast<size_t>(cell)].group;
    QString bits;
    for (size_t i = 0; i < cells_.size(); ++i) {
        if (cells_[i].group == group) bits += QChar(bits_[i]);
    }
    QGuiApplication::clipboard()->setText(bits);
}

int BitCells::cellAt(const QPoint &point) const {
    // A linear search over the stored rects. Points in the gaps or on the integer caption give -1.
    const auto found = std::find_if(cells_.begin(), cells_.end(), [&point](const Cell &cell) {
        return cell.rect.contains(point);
    });
    return found == cells_.end() ? -1 : static_cast<int>(found - cells_.begin());
}

// The cell an arrow key, Home or End leads to from `cell`: the neighbour in bit order for Left
// and Right, and for Up and Down the cell of the next row of cells that lies nearest under the
// same spot. At the edges the cell stays.
int BitCells::cellFrom(int cell, int key) const {
    const int last = static_cast<int>(cells_.size()) - 1;
    switch (key) {
        case Qt::Key_Left:
            return std::max(0, cell - 1);
        case Qt::Key_Right:
            return std::min(last, cell + 1);
        case Qt::Key_Home:
            return 0;
        case Qt::Key_End:
            return last;
        default:
            break;
    }
    // Up and Down look one pitch above or below, among cells whose top lies exactly there. The
    // cell with the horizontally nearest centre wins, and the first one wins a tie. In an x87
    // layout, Up from exponent column 3 (centre x 41) picks the integer cell (centre 71, distance
    // 30) over the sign (centre 5, distance 36). If no cell lies there, the cell stays.
    const QRect from = cells_[static_cast<size_t>(cell)].rect;
    const int row = from.y() + (key == Qt::Key_Up ? -rowPitch : rowPitch);
    int nearest = cell;
    int best = INT_MAX;
    for (int i = 0; i <= last; ++i) {
        const QRect &rect = cells_[static_cast<size_t>(i)].rect;
        if (rect.y() != row) continue;
        const int distance = std::abs(rect.center().x() - from.center().x());
        if (distance < best) {
            best = distance;
            nearest = i;
        }
    }
    return nearest;
}

void BitCells::paintCell(QPainter &painter, const Cell &cell, int value) const {
    const QColor colour = groupColour(cell.group);
    if (value == 1) {
        // A 1 is a solid fill with the digit in navy.
        painter.fillRect(cell.rect, colour);
    } else {
        // A frame of the group's colour; dim while there is no pattern.
        painter.fillRect(cell.rect, value < 0 ? colour.darker(250) : colour);
        painter.fillRect(cell.rect.adjusted(1, 1, -1, -1), widgets::navy);
    }
    if (value < 0) return;
    const QStaticText &digit = value == 1 ? one_ : zero_;
    const QSizeF size = digit.size();
    painter.setPen(value == 1 ? widgets::navy : colour);
    // The digit is centred using the static text's measured size.
    painter.drawStaticText(QPointF(cell.rect.x() + (cell.rect.width() - size.width()) / 2,
                                   cell.rect.y() + (cell.rect.height() - size.height()) / 2),
                           digit);
}

void BitCells::paintEvent(QPaintEvent *event) {
    QPainter painter(this);
    // The cells fill every pixel they have but the gaps: those are filled here, so the panel
    // need not be painted underneath.
    painter.fillRect(event->rect(), widgets::navy);
    // Only cells that touch the update region are painted, so setCurrent's two small updates
    // repaint just two cells.
    for (size_t i = 0; i < cells_.size(); ++i) {
        if (event->region().intersects(cells_[i].rect)) {
            paintCell(painter, cells_[i], value(static_cast<int>(i)));
        }
    }
    // The caption rect stays null in formats without an integer bit, so no caption is drawn.
    if (!integerCaption_.isNull() && event->region().intersects(integerCaption_)) {
        painter.setPen(widgets::white);
        painter.setFont(widgets::japaneseFont(QStringLiteral("ＭＳ Ｐゴシック"), 12,
                                              widgets::Pitch::Proportional));
        painter.drawText(integerCaption_, Qt::AlignLeft | Qt::AlignVCenter, tr("整数"));
    }
    if (hasFocus()) {
        // White at the cell's edge and navy inside it: seen on a set cell and a clear one.
        const QRect focused = cells_[static_cast<size_t>(current_)].rect;
        painter.setBrush(Qt::NoBrush);
        painter.setPen(widgets::white);
        painter.drawRect(focused.adjusted(0, 0, -1, -1));
        painter.setPen(widgets::navy);
        painter.drawRect(focused.adjusted(1, 1, -2, -2));
    }
}

void BitCells::keyPressEvent(QKeyEvent *event) {
    const int key = event->key();
    // The keypad modifier is masked off for Space and the movement keys alike. A key that the
    // widgets helper treats as a context-menu request opens the menu at the current cell's
    // bottom-left corner, as a keyboard request.
    const Qt::KeyboardModifiers modifiers = event->modifiers() & ~Qt::KeypadModifier;
    if (event->matches(QKeySequence::Copy)) {
        copyGroup(current_);
    } else if (key == Qt::Key_Space && modifiers == Qt::NoModifier) {
        if (!event->isAutoRepeat()) requestFlip(current_);
    } else if (modifiers == Qt::NoModifier && isMoveKey(key)) {
        setCurrent(cellFrom(current_, key));  // at an edge the key is still the cells'
    } else if (widgets::asksForContextMenu(*event)) {
        const QPoint at = cells_[static_cast<size_t>(current_)].rect.bottomLeft();
        QContextMenuEvent request(QContextMenuEvent::Keyboard, at, mapToGlobal(at));
        contextMenuEvent(&request);
    } else {
        QWidget::keyPressEvent(event);
        return;
    }
    event->accept();
}

void BitCells::mousePressEvent(QMouseEvent *event) {
    // A press on a gap gives -1, which setCurrent ignores. A press with another button still moves
    // the current cell but arms no click.
    const int cell = cellAt(event->position().toPoint());
    pressed_ = event->button() == Qt::LeftButton ? cell : -1;
    setCurrent(cell);
    event->accept();
}

void BitCells::mouseReleaseEvent(QMouseEvent *event) {
    // A click: pressed and released on the same cell.
    const bool click = event->button() == Qt::LeftButton && pressed_ >= 0 &&
                       cellAt(event->position().toPoint()) == pressed_;
    // The pressed cell is kept before pressed_ is reset, because the flip goes to that cell, which
    // is also the one released on.
    const int cell = pressed_;
    pressed_ = -1;
    event->accept();
    if (click) requestFlip(cell);
}

void BitCells::contextMenuEvent(QContextMenuEvent *event) {
    // A mouse request uses the cell under the pointer and a keyboard request the current cell. A
    // mouse request over a gap is accepted but shows no menu.
    const int cell = event->reason() == QContextMenuEvent::Mouse ? cellAt(event->pos()) : current_;
    event->accept();
    if (cell < 0) return;
    QMenu menu;
    QAction *copy = menu.addAction(tr("コピー(&C)"));
    widgets::setItemDescription(
        copy, tr("このビットの部分（符号、指数部、仮数部）のビットをコピーします"));
    // Disabled for a blank cell, as copyGroup would copy nothing there anyway.
    copy->setEnabled(value(cell) >= 0);
    const QPoint at = event->reason() == QContextMenuEvent::Mouse
                          ? event->globalPos()
                          : mapToGlobal(cells_[static_cast<size_t>(cell)].rect.bottomLeft());
    if (menu.exec(at) == copy) copyGroup(cell);
}

void BitCells::focusInEvent(QFocusEvent *event) {
    QWidget::focusInEvent(event);
    // Repaints the current cell to draw its focus frame, then announces it as the focused child.
    update(cells_[static_cast<size_t>(current_)].rect);
    notifyFocus(this);
}

void BitCells::focusOutEvent(QFocusEvent *event) {
    QWidget::focusOutEvent(event);
    update(cells_[static_cast<size_t>(current_)].rect);
}

// A function-local static runs the factory install once. Later calls only read the flag.
void installBitCellsAccessibility() {
    static const bool installed = [] {
        QAccessible::installFactory(cellsAccessible);
        return true;
    }();
    (void)installed;
}

}  // namespace inspector
