#include "inspector/inspector_panel.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QLabel>
#include <algorithm>
#include <climits>
#include <cstdlib>
#include <string>

#include "conversion/inspect.h"
#include "inspector/bit_cell.h"
#include "inspector/value_text.h"
#include "widgets/appearance.h"

namespace inspector {

using conversion::Format;

namespace {

// The window's grid: captions at the left as the field labels are (x 16), values and cells in
// line with the fields (x 76, 201 wide).
constexpr int captionX = 16;
constexpr int captionWidth = 58;
constexpr int contentX = 76;
constexpr int contentWidth = 201;
constexpr int rowPitch = 18;
constexpr int rowHeight = 16;
constexpr int topMargin = 2;
constexpr int bottomMargin = 10;
constexpr int cellWidth = 12;
constexpr int cellsPerRow = 16;  // 192 pixels: four hex digits' worth of bits to a row

// The value rows, top to bottom below the cells, with their captions and accessible names.
// The exponent's row sits under the exponent cells and takes their caption.
struct ValueRow {
    InspectorPanel::Value value;
    const char16_t *caption;
    const char *accessibleName;
};
constexpr std::array<ValueRow, 6> valueRows{{
    {InspectorPanel::Value::Exponent, u"", "exponent"},
    {InspectorPanel::Value::Class, u"分類", "class"},
    {InspectorPanel::Value::Exact, u"厳密値", "exact value"},
    {InspectorPanel::Value::Shortest, u"最短", "shortest text"},
    {InspectorPanel::Value::HexFloat, u"16進小数", "hex-float text"},
    {InspectorPanel::Value::Difference, u"誤差", "stored minus typed"},
}};

size_t slot(InspectorPanel::Value value) { return static_cast<size_t>(value); }

QLabel *addCaption(QWidget *parent, const QString &text, int x, int y, int width) {
    auto *label = new QLabel(text, parent);
    label->setGeometry(x, y, width, rowHeight);
    widgets::setTextColour(label, widgets::white);
    return label;
}

QString fromStd(const std::optional<std::string> &text) {
    return text ? QString::fromStdString(*text) : QString();
}

// "127 (2^0)": the field as stored and the power of two it scales by. An all-ones field
// (infinities, NaNs) scales nothing, so it stands alone.
QString exponentText(const conversion::BitFields &fields) {
    QString text = QString::number(fields.biasedExponent);
    if (fields.exponentBits.find('0') != std::string::npos) {
        text += QStringLiteral(" (2^%1)").arg(fields.unbiasedExponent);
    }
    return text;
}

QString classText(const conversion::BitFields &fields) {
    const std::string_view name = conversion::ClassName(fields.valueClass);
    QString text = QString::fromLatin1(name.data(), static_cast<qsizetype>(name.size()));
    if (!fields.payload.empty()) {
        text += QStringLiteral(", payload 0x") + QString::fromStdString(fields.payload);
    }
    return text;
}

}  // namespace

InspectorPanel::InspectorPanel(QWidget *parent) : QWidget(parent) {
    setObjectName(QStringLiteral("InspectorPanel"));
    installBitCellAccessibility();
    setFont(widgets::japaneseFont(QStringLiteral("ＭＳ ゴシック"), 12, widgets::Pitch::Fixed));
    buildValueRows();
    buildCells(format_);
}

QSize InspectorPanel::sizeHint() const { return {panelWidth, height_}; }

QString InspectorPanel::value(Value which) const { return values_[slot(which)]->value(); }

void InspectorPanel::buildValueRows() {
    const QFont captionFont =
        widgets::japaneseFont(QStringLiteral("ＭＳ Ｐゴシック"), 12, widgets::Pitch::Proportional);
    for (const ValueRow &row : valueRows) {
        auto *text = new ValueText(this);
        text->setAccessibleName(QString::fromLatin1(row.accessibleName));
        values_[slot(row.value)] = text;
        QLabel *caption = addCaption(this, QString::fromUtf16(row.caption), captionX, 0,
                                     captionWidth);
        caption->setFont(captionFont);
        caption->setBuddy(text);
        valueLabels_[slot(row.value)] = caption;
    }
}

void InspectorPanel::buildCells(Format format) {
    for (BitCell *cell : cells_) delete cell;
    for (QLabel *label : cellLabels_) delete label;
    cells_.clear();
    cellLabels_.clear();
    format_ = format;
    const conversion::FormatFacts &facts = conversion::Facts(format);
    int bit = conversion::TotalBits(format);
    auto addCell = [this, &bit](BitGroup group, const QString &name) {
        auto *cell = new BitCell(group, --bit, name, this);
        connect(cell, &BitCell::flipRequested, this, &InspectorPanel::flipBit);
        connect(cell, &BitCell::moveRequested, this, &InspectorPanel::moveFocus);
        connect(cell, &BitCell::copyRequested, this, &InspectorPanel::copyGroup);
        connect(cell, &BitCell::focused, this, &InspectorPanel::rove);
        cell->show();
        cells_.push_back(cell);
    };
    addCell(BitGroup::Sign, QStringLiteral("sign"));
    for (int i = facts.exponentBits - 1; i >= 0; --i) {
        addCell(BitGroup::Exponent, QStringLiteral("exponent bit %1").arg(i));
    }
    if (facts.explicitIntegerBit) addCell(BitGroup::Integer, QStringLiteral("integer bit"));
    for (int i = facts.fractionBits - 1; i >= 0; --i) {
        addCell(BitGroup::Fraction, QStringLiteral("fraction bit %1").arg(i));
    }
    tabCell_ = cells_.front();
    tabCell_->setFocusPolicy(Qt::StrongFocus);
    placeRows();
    fixTabOrder();
    built_ = true;
    pattern_.clear();
    shownHex_.clear();
}

// Rows from the top: sign (and x87's integer bit), exponent cells, the exponent's value,
// fraction cells sixteen to a row, then the other values.
void InspectorPanel::placeRows() {
    const QFont captionFont =
        widgets::japaneseFont(QStringLiteral("ＭＳ Ｐゴシック"), 12, widgets::Pitch::Proportional);
    auto caption = [this, &captionFont](const QString &text, int x, int y,
                                        int width = captionWidth) {
        QLabel *label = addCaption(this, text, x, y, width);
        label->setFont(captionFont);
        label->show();
        cellLabels_.push_back(label);
    };
    int y = topMargin;
    auto cellsAt = [this](auto first, auto last, int x, int y) {
        for (int i = 0; first != last; ++first, ++i) {
            (*first)->move(x + (i % cellsPerRow) * cellWidth, y + (i / cellsPerRow) * rowPitch);
        }
    };
    auto groupEnd = [this](auto from, BitGroup group) {
        return std::find_if(from, cells_.end(),
                            [group](const BitCell *cell) { return cell->group() != group; });
    };
    auto at = cells_.begin();
    caption(QStringLiteral("符号"), captionX, y);
    cellsAt(at, at + 1, contentX, y);
    ++at;
    const auto exponentEnd = groupEnd(at, BitGroup::Exponent);
    if (exponentEnd != cells_.end() && (*exponentEnd)->group() == BitGroup::Integer) {
        // x87's explicit integer bit, apart from the fraction, beside the sign.
        constexpr int integerX = contentX + 3 * cellWidth;
        caption(QStringLiteral("整数"), integerX, y, 28);
        cellsAt(exponentEnd, exponentEnd + 1, integerX + 30, y);
    }
    y += rowPitch;
    caption(QStringLiteral("指数"), captionX, y);
    cellsAt(at, exponentEnd, contentX, y);
    y += rowPitch;
    auto placeValue = [this, &y](Value which) {
        values_[slot(which)]->setGeometry(contentX, y, contentWidth, rowHeight);
        valueLabels_[slot(which)]->move(captionX, y);
        y += rowPitch;
    };
    placeValue(Value::Exponent);
    const auto fractionBegin = groupEnd(exponentEnd, BitGroup::Integer);
    caption(QStringLiteral("仮数"), captionX, y);
    cellsAt(fractionBegin, cells_.end(), contentX, y);
    const int fractionRows =
        static_cast<int>((cells_.end() - fractionBegin + cellsPerRow - 1) / cellsPerRow);
    y += fractionRows * rowPitch;
    for (const ValueRow &row : valueRows) {
        if (row.value != Value::Exponent) placeValue(row.value);
    }
    height_ = y - rowPitch + rowHeight + bottomMargin;
    setFixedSize(panelWidth, height_);
    updateGeometry();
}

// Tab: the window's fields, one stop in the cells, then the values top to bottom.
void InspectorPanel::fixTabOrder() {
    QWidget *previous = cells_.front();
    for (auto it = cells_.begin() + 1; it != cells_.end(); ++it) {
        setTabOrder(previous, *it);
        previous = *it;
    }
    for (const ValueRow &row : valueRows) {
        setTabOrder(previous, values_[slot(row.value)]);
        previous = values_[slot(row.value)];
    }
}

void InspectorPanel::showPattern(const QString &hex, Format format,
                                 const std::optional<QString> &typedDecimal,
                                 const QString &decimalSeparator) {
    if (built_ && format == format_ && hex == shownHex_ && typedDecimal == shownTyped_ &&
        decimalSeparator == shownSeparator_) {
        return;
    }
    if (!built_ || format != format_) buildCells(format);
    shownHex_ = hex;
    shownTyped_ = typedDecimal;
    shownSeparator_ = decimalSeparator;
    showBits(hex);
    showValues(typedDecimal, decimalSeparator);
}

void InspectorPanel::showBits(const QString &hex) {
    const std::optional<conversion::BitFields> fields =
        conversion::BitFieldsFromHex(hex.toStdString(), format_);
    pattern_ = fields ? hex.toUpper() : QString();
    std::string bits;
    if (fields) {
        bits = (fields->negative ? "1" : "0") + fields->exponentBits + fields->integerBit +
               fields->fractionBits;
    }
    bool changed = false;
    for (size_t i = 0; i < cells_.size(); ++i) {
        const int value = i < bits.size() ? bits[i] - '0' : -1;
        changed = changed || cells_[i]->value() != value;
        cells_[i]->setValue(value);
    }
    // One repaint for all the cells, rather than one per cell.
    if (changed) update(childrenRect());
}

void InspectorPanel::showValues(const std::optional<QString> &typedDecimal,
                                const QString &decimalSeparator) {
    const std::string hex = pattern_.toStdString();
    const std::optional<conversion::BitFields> fields = conversion::BitFieldsFromHex(hex, format_);
    auto show = [this](Value which, const QString &text) { values_[slot(which)]->setValue(text); };
    show(Value::Class, fields ? classText(*fields) : QString());
    show(Value::Exponent, fields ? exponentText(*fields) : QString());
    show(Value::Exact, fromStd(conversion::ExactDecimalFromHex(hex, format_)));
    show(Value::Shortest, fromStd(conversion::ShortestDecimalFromHex(hex, format_)));
    show(Value::HexFloat, fromStd(conversion::HexFloatFromHex(hex, format_)));
    QString difference;
    if (fields && typedDecimal) {
        const std::optional<conversion::Rounding> rounding = conversion::RoundingFromDecimal(
            typedDecimal->toStdString(), format_, decimalSeparator.toStdString());
        if (rounding) {
            difference = rounding->exact ? QStringLiteral("exact")
                                         : QString::fromStdString(rounding->difference);
        }
    }
    show(Value::Difference, difference);
}

void InspectorPanel::flipBit(int bit) {
    if (pattern_.isEmpty()) return;
    const std::optional<std::string> flipped =
        conversion::FlipBitOfHex(pattern_.toStdString(), format_, bit);
    if (flipped) emit patternWanted(QString::fromStdString(*flipped));
}

void InspectorPanel::moveFocus(BitCell *from, int key) {
    const auto at = std::find(cells_.begin(), cells_.end(), from);
    if (at == cells_.end()) return;
    const ptrdiff_t index = at - cells_.begin();
    const ptrdiff_t last = static_cast<ptrdiff_t>(cells_.size()) - 1;
    ptrdiff_t target = index;
    switch (key) {
        case Qt::Key_Left:
            target = std::max<ptrdiff_t>(0, index - 1);
            break;
        case Qt::Key_Right:
            target = std::min(last, index + 1);
            break;
        case Qt::Key_Home:
            target = 0;
            break;
        case Qt::Key_End:
            target = last;
            break;
        case Qt::Key_Up:
        case Qt::Key_Down: {
            // The cell of the next row of cells above or below that lies nearest under the
            // same spot.
            const bool up = key == Qt::Key_Up;
            const int y = from->y();
            int rowY = up ? INT_MIN : INT_MAX;
            for (const BitCell *cell : cells_) {
                if (up ? cell->y() < y && cell->y() > rowY : cell->y() > y && cell->y() < rowY) {
                    rowY = cell->y();
                }
            }
            const int x = from->geometry().center().x();
            int best = INT_MAX;
            for (ptrdiff_t i = 0; i <= last; ++i) {
                if (cells_[i]->y() != rowY) continue;
                const int distance = std::abs(cells_[i]->geometry().center().x() - x);
                if (distance < best) {
                    best = distance;
                    target = i;
                }
            }
            break;
        }
        default:
            break;
    }
    if (target != index) cells_[target]->setFocus(Qt::OtherFocusReason);
}

// One cell of the panel is a Tab stop, the last one that had the focus, so Tab passes the cells
// in one step and comes back to where the user was.
void InspectorPanel::rove(BitCell *cell) {
    if (cell == tabCell_) return;
    tabCell_->setFocusPolicy(Qt::ClickFocus);
    cell->setFocusPolicy(Qt::StrongFocus);
    tabCell_ = cell;
}

// The bits of the cell's field, most significant first ("01111111" for binary32's exponent of 1).
void InspectorPanel::copyGroup(BitCell *from) {
    QString bits;
    for (const BitCell *cell : cells_) {
        if (cell->group() != from->group()) continue;
        if (cell->value() < 0) return;
        bits += cell->value() == 1 ? u'1' : u'0';
    }
    QGuiApplication::clipboard()->setText(bits);
}

}  // namespace inspector
