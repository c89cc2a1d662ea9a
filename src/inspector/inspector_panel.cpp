#include "inspector/inspector_panel.h"

#include <QLabel>
#include <string>

#include "inspector/bit_cells.h"
#include "inspector/value_text.h"
#include "widgets/appearance.h"

namespace inspector {

using conversion::Format;

namespace {

// The window's grid: captions at the left as the field labels are (x 16), cells and values in
// line with the fields (from x 76 to 17 short of the right edge).
constexpr int captionX = 16;
constexpr int captionWidth = 58;
constexpr int contentX = 76;
constexpr int rightMargin = 17;  // 294 - 76 - 201
constexpr int rowPitch = BitCells::rowPitch;
constexpr int rowHeight = 16;
constexpr int topMargin = 2;
constexpr int bottomMargin = 10;

// The value rows below the cells, top to bottom, with their captions and accessible names.
struct ValueRow {
    InspectorPanel::Value value;
    const char16_t *caption;
    const char *accessibleName;
};
constexpr std::array<ValueRow, 6> valueRows{{
    {InspectorPanel::Value::Exponent, u"指数", "exponent"},
    {InspectorPanel::Value::Class, u"分類", "class"},
    {InspectorPanel::Value::Exact, u"厳密値", "exact value"},
    {InspectorPanel::Value::Shortest, u"最短", "shortest text"},
    {InspectorPanel::Value::HexFloat, u"16進小数", "hex-float text"},
    {InspectorPanel::Value::Difference, u"誤差", "stored minus typed"},
}};

// The cells' rows: sign, exponent field, fraction field (x87's integer bit is captioned by the
// cells themselves, beside the sign).
constexpr std::array<const char16_t *, 3> cellCaptions{u"符号", u"指数部", u"仮数部"};

size_t slot(InspectorPanel::Value value) { return static_cast<size_t>(value); }

QFont captionFont() {
    return widgets::japaneseFont(QStringLiteral("ＭＳ Ｐゴシック"), 12,
                                 widgets::Pitch::Proportional);
}

QLabel *addCaption(QWidget *parent, const char16_t *text) {
    auto *label = new QLabel(QString::fromUtf16(text), parent);
    label->resize(captionWidth, rowHeight);
    label->setFont(captionFont());
    widgets::setTextColour(label, widgets::white);
    return label;
}

QString fromStd(const std::optional<std::string> &text) {
    return text ? QString::fromStdString(*text) : QString();
}

// "127 (2^0)": the field as stored and the power of two it scales by. The field of an infinity
// or a NaN scales nothing, so it stands alone (in E4M3 the all-ones field also holds values).
QString exponentText(const conversion::BitFields &fields) {
    QString text = QString::number(fields.biasedExponent);
    const bool allOnes = fields.exponentBits.find('0') == std::string::npos;
    if (!allOnes || conversion::IsFiniteValue(fields.valueClass)) {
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
    installBitCellsAccessibility();
    setFont(widgets::japaneseFont(QStringLiteral("ＭＳ ゴシック"), 12, widgets::Pitch::Fixed));
    for (size_t i = 0; i < cellCaptions.size(); ++i) {
        cellCaptions_[i] = addCaption(this, cellCaptions[i]);
    }
    buildValueRows();
    buildCells(format_);
}

QSize InspectorPanel::sizeHint() const { return {width_, height_}; }

void InspectorPanel::setPanelWidth(int width) {
    if (width == width_) return;
    width_ = width;
    placeRows();
}

QString InspectorPanel::value(Value which) const { return values_[slot(which)]->value(); }

void InspectorPanel::buildValueRows() {
    for (const ValueRow &row : valueRows) {
        auto *text = new ValueText(this);
        text->setAccessibleName(QString::fromLatin1(row.accessibleName));
        values_[slot(row.value)] = text;
        valueCaptions_[slot(row.value)] = addCaption(this, row.caption);
        valueCaptions_[slot(row.value)]->setBuddy(text);
    }
}

// A new set of cells for the format: first in the Tab order, before the values.
void InspectorPanel::buildCells(Format format) {
    delete cells_;
    format_ = format;
    cells_ = new BitCells(format, this);
    connect(cells_, &BitCells::flipRequested, this, &InspectorPanel::flipBit);
    cells_->show();
    QWidget *previous = cells_;
    for (const ValueRow &row : valueRows) {
        setTabOrder(previous, values_[slot(row.value)]);
        previous = values_[slot(row.value)];
    }
    placeRows();
    pattern_.clear();
    upToDate_ = false;
}

// The cells' rows with their captions, then the values, each a row below the other.
void InspectorPanel::placeRows() {
    cells_->move(contentX, topMargin);
    for (size_t i = 0; i < cellCaptions_.size(); ++i) {
        cellCaptions_[i]->move(captionX, topMargin + static_cast<int>(i) * rowPitch);
    }
    int y = topMargin + cells_->rows() * rowPitch;
    for (const ValueRow &row : valueRows) {
        ValueText *text = values_[slot(row.value)];
        text->setGeometry(contentX, y, width_ - contentX - rightMargin, rowHeight);
        valueCaptions_[slot(row.value)]->move(captionX, y);
        y += rowPitch;
    }
    height_ = y - rowPitch + rowHeight + bottomMargin;
    setFixedSize(width_, height_);
    updateGeometry();
}

void InspectorPanel::showPattern(const QString &hex, Format format,
                                 const std::optional<QString> &typedDecimal,
                                 const QString &decimalSeparator) {
    if (format != format_) buildCells(format);
    if (upToDate_ && hex == shownHex_ && typedDecimal == shownTyped_ &&
        decimalSeparator == shownSeparator_) {
        return;
    }
    upToDate_ = true;
    shownHex_ = hex;
    shownTyped_ = typedDecimal;
    shownSeparator_ = decimalSeparator;
    const std::optional<conversion::BitFields> fields =
        conversion::BitFieldsFromHex(hex.toStdString(), format_);
    pattern_ = fields ? hex.toUpper() : QString();
    // E8M0 has no sign cell.
    const std::string sign =
        conversion::Facts(format_).signBit ? (fields && fields->negative ? "1" : "0") : "";
    cells_->setBits(fields ? sign + fields->exponentBits + fields->integerBit + fields->fractionBits
                           : std::string());
    showValues(fields, typedDecimal, decimalSeparator);
}

void InspectorPanel::showValues(const std::optional<conversion::BitFields> &fields,
                                const std::optional<QString> &typedDecimal,
                                const QString &decimalSeparator) {
    const std::string hex = pattern_.toStdString();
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

}  // namespace inspector
