/*
 * Lays out the inspector: a BitCells grid for the current format with row captions, then the value
 * rows, then one row for each distinct byte order, all filled from a hex pattern. showPattern is
 * the entry point. It rebuilds the cells when the format changes, returns early when nothing
 * changed, parses the hex into fields, and gives the digits to the cells and the texts to the
 * rows. Flips come back from the cells as flipBit, which emits patternWanted with the flipped hex;
 * the display changes only when showPattern is called again. The last hex, typed decimal and
 * separator are kept so a language change can redisplay them.
 */
#include "inspector/inspector_panel.h"

#include <QCoreApplication>
#include <QEvent>
#include <QLabel>
#include <algorithm>
#include <string>

#include "conversion/conversion.h"
#include "conversion/integers.h"
#include "inspector/bit_cells.h"
#include "inspector/value_text.h"
#include "widgets/appearance.h"

namespace inspector {

using conversion::ByteOrder;
using conversion::Format;
using conversion::kByteOrders;

namespace {

// The window's grid: captions at the left as the field labels are (x 16), cells and values in
// line with the fields (from x 76 to 17 short of the right edge).
constexpr int captionX = 16;
// Captions start at x 16 and are 58 wide, so they end at x 74, two pixels before the content at x
// 76.
constexpr int captionWidth = 58;
constexpr int contentX = 76;
constexpr int rightMargin = 17;  // 294 - 76 - 201
// Uses the cells' pitch, so the captions and value rows sit on the same grid as the cell rows.
constexpr int rowPitch = BitCells::rowPitch;
constexpr int rowHeight = 16;
constexpr int topMargin = 2;
constexpr int bottomMargin = 10;

// The translation context for the marked strings below. It must equal the context those macros
// carry.
constexpr char kContext[] = "inspector::InspectorPanel";

// The value rows below the cells, top to bottom, with their captions (the fields' names for
// screen readers too) and what screen readers say of each.
struct ValueRow {
    InspectorPanel::Value value;
    const char *caption;
    const char *description;
};
// The order of this array is the order of the rows on screen and in Tab. The widget arrays are
// indexed by slot() instead, so the enumeration order does not have to match.
constexpr std::array<ValueRow, 10> valueRows{{
    {InspectorPanel::Value::Exponent, QT_TRANSLATE_NOOP("inspector::InspectorPanel", "指数"),
     QT_TRANSLATE_NOOP("inspector::InspectorPanel", "指数部の値と、それが表す2のべき")},
    {InspectorPanel::Value::Class, QT_TRANSLATE_NOOP("inspector::InspectorPanel", "分類"),
     QT_TRANSLATE_NOOP("inspector::InspectorPanel", "値の分類")},
    {InspectorPanel::Value::Exact, QT_TRANSLATE_NOOP("inspector::InspectorPanel", "厳密値"),
     QT_TRANSLATE_NOOP("inspector::InspectorPanel", "格納された値のすべての桁")},
    {InspectorPanel::Value::Shortest, QT_TRANSLATE_NOOP("inspector::InspectorPanel", "最短"),
     QT_TRANSLATE_NOOP("inspector::InspectorPanel", "同じパターンに戻る最短の10進数")},
    {InspectorPanel::Value::HexFloat, QT_TRANSLATE_NOOP("inspector::InspectorPanel", "16進小数"),
     QT_TRANSLATE_NOOP("inspector::InspectorPanel", "C の16進浮動小数点表記")},
    {InspectorPanel::Value::Difference, QT_TRANSLATE_NOOP("inspector::InspectorPanel", "誤差"),
     QT_TRANSLATE_NOOP("inspector::InspectorPanel", "格納された値から入力した値を引いた差")},
    {InspectorPanel::Value::Unsigned, QT_TRANSLATE_NOOP("inspector::InspectorPanel", "符号なし"),
     QT_TRANSLATE_NOOP("inspector::InspectorPanel", "パターン全体を符号なし整数として読んだ値")},
    {InspectorPanel::Value::Signed, QT_TRANSLATE_NOOP("inspector::InspectorPanel", "符号付き"),
     QT_TRANSLATE_NOOP("inspector::InspectorPanel",
                       "パターン全体を2の補数の符号付き整数として読んだ値")},
    {InspectorPanel::Value::Words, QT_TRANSLATE_NOOP("inspector::InspectorPanel", "ワード"),
     QT_TRANSLATE_NOOP("inspector::InspectorPanel",
                       "16ビットワードの符号なし10進数、上位ワードから (Modbus レジスタ)")},
    {InspectorPanel::Value::SwappedWords,
     QT_TRANSLATE_NOOP("inspector::InspectorPanel", "ワード逆"),
     QT_TRANSLATE_NOOP("inspector::InspectorPanel",
                       "16ビットワードの符号なし10進数、下位ワードから (ワード入れ替え)")},
}};

// The mark on the chosen order's caption; screen readers hear "chosen" in its description.
constexpr char16_t kOrderMark[] = u"\u25B6";  // ▶

// The cells' rows: sign, exponent field, fraction field (x87's integer bit is captioned by the
// cells themselves, beside the sign).
constexpr std::array<const char *, 3> cellCaptions{
    QT_TRANSLATE_NOOP("inspector::InspectorPanel", "符号"),
    QT_TRANSLATE_NOOP("inspector::InspectorPanel", "指数部"),
    QT_TRANSLATE_NOOP("inspector::InspectorPanel", "仮数部")};

// The classes' names, in ValueClass's order.
constexpr std::array<const char *, 10> classNames{
    QT_TRANSLATE_NOOP("inspector::InspectorPanel", "ゼロ"),
    QT_TRANSLATE_NOOP("inspector::InspectorPanel", "非正規化数"),
    QT_TRANSLATE_NOOP("inspector::InspectorPanel", "正規化数"),
    QT_TRANSLATE_NOOP("inspector::InspectorPanel", "無限大"),
    QT_TRANSLATE_NOOP("inspector::InspectorPanel", "クワイエット NaN"),
    QT_TRANSLATE_NOOP("inspector::InspectorPanel", "シグナリング NaN"),
    QT_TRANSLATE_NOOP("inspector::InspectorPanel", "疑似非正規化数"),
    QT_TRANSLATE_NOOP("inspector::InspectorPanel", "疑似無限大"),
    QT_TRANSLATE_NOOP("inspector::InspectorPanel", "疑似 NaN"),
    QT_TRANSLATE_NOOP("inspector::InspectorPanel", "アンノーマル"),
};

// Looks up a marked string at run time in the context it was marked with.
QString translated(const char *text) { return QCoreApplication::translate(kContext, text); }

// Enumerators serve as array indices, so each one must stay below the size of the arrays it
// indexes.
size_t slot(InspectorPanel::Value value) { return static_cast<size_t>(value); }
size_t slot(ByteOrder order) { return static_cast<size_t>(order); }

// Whether the order lays the format's bytes out as an order before it does (BADC and CDAB with
// two bytes, all but DCBA with one): it then has no line of its own.
bool repeatsAnEarlierOrder(ByteOrder order, Format format) {
    // Walks the orders in kByteOrders' sequence and stops at the order itself, so only an order
    // listed before it can make it a repeat. The first listed order with a given layout always
    // keeps its line.
    for (ByteOrder earlier : kByteOrders) {
        if (earlier == order) return false;
        if (conversion::SameLayout(earlier, order, conversion::ByteCount(format))) return true;
    }
    return false;
}

QFont captionFont() {
    return widgets::japaneseFont(QStringLiteral("ＭＳ Ｐゴシック"), 12,
                                 widgets::Pitch::Proportional);
}

// A fixed 58 by 16 white label in the caption font. Its text is set later by retranslateUi or
// markChosenOrder.
QLabel *addCaption(QWidget *parent) {
    auto *label = new QLabel(parent);
    label->resize(captionWidth, rowHeight);
    label->setFont(captionFont());
    widgets::setTextColour(label, widgets::white);
    return label;
}

// A missing result shows as empty text.
QString fromStd(const std::optional<std::string> &text) {
    return text ? QString::fromStdString(*text) : QString();
}

// "127 (2^0)": the field as stored and the power of two it scales by. The field of an infinity
// or a NaN scales nothing, so it stands alone (in E4M3 the all-ones field also holds values).
QString exponentText(const conversion::BitFields &fields) {
    QString text = QString::number(fields.biasedExponent);
    // The all-ones test looks for any '0' among the exponent digits.
    const bool allOnes = fields.exponentBits.find('0') == std::string::npos;
    // A field that is not all ones always gets its power. An all-ones field gets it only when its
    // class is a finite value.
    if (!allOnes || conversion::IsFiniteValue(fields.valueClass)) {
        text += QStringLiteral(" (2^%1)").arg(fields.unbiasedExponent);
    }
    return text;
}

QString classText(const conversion::BitFields &fields) {
    // classNames is indexed by the ValueClass value. A non-empty payload is appended in hex.
    QString text = translated(classNames[static_cast<size_t>(fields.valueClass)]);
    if (!fields.payload.empty()) {
        text += InspectorPanel::tr("、ペイロード 0x%1").arg(QString::fromStdString(fields.payload));
    }
    return text;
}

}  // namespace

InspectorPanel::InspectorPanel(QWidget *parent) : QWidget(parent) {
    setObjectName(QStringLiteral("InspectorPanel"));
    // The order matters. The accessibility factory is installed before any BitCells exists, the
    // value widgets exist before buildCells chains the Tab order through them, and texts are set
    // once every label exists.
    installBitCellsAccessibility();
    setFont(widgets::japaneseFont(QStringLiteral("ＭＳ ゴシック"), 12, widgets::Pitch::Fixed));
    for (QLabel *&caption : cellCaptions_) caption = addCaption(this);
    buildValueRows();
    buildCells(format_);
    retranslateUi();
    markChosenOrder();
}

void InspectorPanel::changeEvent(QEvent *event) {
    // A language change forces a full redisplay. Clearing upToDate_ defeats showPattern's early
    // return, which would otherwise fire because the hex, typed text and separator have not
    // changed.
    if (event->type() == QEvent::LanguageChange) {
        retranslateUi();
        markChosenOrder();
        upToDate_ = false;  // the class names and "誤差なし" are words of the language
        showPattern(shownHex_, format_, shownTyped_, shownSeparator_);
    }
    QWidget::changeEvent(event);
}

void InspectorPanel::retranslateUi() {
    for (size_t i = 0; i < cellCaptions.size(); ++i)
        cellCaptions_[i]->setText(translated(cellCaptions[i]));
    // Each row's caption text also becomes the accessible name of its value field.
    for (const ValueRow &row : valueRows) {
        valueCaptions_[slot(row.value)]->setText(translated(row.caption));
        values_[slot(row.value)]->setAccessibleName(translated(row.caption));
        values_[slot(row.value)]->setAccessibleDescription(translated(row.description));
    }
}

QSize InspectorPanel::sizeHint() const { return {width_, height_}; }

// Only the width of the value fields depends on this. The rows are placed again and the fixed size
// is updated.
void InspectorPanel::setPanelWidth(int width) {
    if (width == width_) return;
    width_ = width;
    placeRows();
}

QString InspectorPanel::value(Value which) const { return values_[slot(which)]->value(); }

// The words' lines need words: two of them for the second order, one for the first.
bool InspectorPanel::isShown(Value which) const {
    // Counts whole 16-bit words. A 2-byte format has one word, so only the first words row shows,
    // and a 1-byte format has no words rows.
    const int words = conversion::ByteCount(format_) / 2;
    if (which == Value::Words) return words >= 1;
    if (which == Value::SwappedWords) return words >= 2;
    return true;
}

ValueText *InspectorPanel::orderField(ByteOrder order) const {
    // An order that repeats an earlier layout has no line, so callers get null.
    return repeatsAnEarlierOrder(order, format_) ? nullptr : orderValues_[slot(order)];
}

QLabel *InspectorPanel::orderCaption(ByteOrder order) const {
    return repeatsAnEarlierOrder(order, format_) ? nullptr : orderCaptions_[slot(order)];
}

ByteOrder InspectorPanel::markedOrder() const {
    for (ByteOrder order : kByteOrders) {
        // Maps the chosen order to the first listed order with the same layout at this byte count.
        // The mark then lands on a line that is shown, even when the chosen order is folded into
        // an earlier one.
        if (conversion::SameLayout(order, order_, conversion::ByteCount(format_))) return order;
    }
    return order_;
}

void InspectorPanel::setByteOrder(ByteOrder order) {
    if (order == order_) return;
    order_ = order;
    // Only the marks change here. No value text depends on the chosen order.
    markChosenOrder();
}

void InspectorPanel::markChosenOrder() {
    // Rewrites the caption, font weight and accessible texts of every order. The chosen one gets
    // the arrow prefix, bold text and a description saying it is chosen, so screen readers do not
    // rely on the mark.
    const ByteOrder marked = markedOrder();
    for (ByteOrder order : kByteOrders) {
        QLabel *caption = orderCaptions_[slot(order)];
        ValueText *field = orderValues_[slot(order)];
        const bool chosen = order == marked;
        const QString name = QString::fromLatin1(conversion::OrderName(order));
        caption->setText(chosen ? QString::fromUtf16(kOrderMark) + name : name);
        QFont font = caption->font();
        font.setBold(chosen);
        caption->setFont(font);
        field->setAccessibleName(tr("バイト順 %1").arg(name));
        field->setAccessibleDescription(chosen ? tr("このバイト順で並べたバイト (選択中)")
                                               : tr("このバイト順で並べたバイト"));
    }
}

void InspectorPanel::buildValueRows() {
    // Widgets for every row are created once here, and placeRows hides the ones a format does not
    // use. Each caption is made the buddy of its field.
    for (const ValueRow &row : valueRows) {
        auto *text = new ValueText(this);
        values_[slot(row.value)] = text;
        valueCaptions_[slot(row.value)] = addCaption(this);
        valueCaptions_[slot(row.value)]->setBuddy(text);
    }
    for (ByteOrder order : kByteOrders) {
        auto *text = new ValueText(this);
        orderValues_[slot(order)] = text;
        orderCaptions_[slot(order)] = addCaption(this);
        orderCaptions_[slot(order)]->setBuddy(text);
    }
}

// A new set of cells for the format: first in the Tab order, before the values.
void InspectorPanel::buildCells(Format format) {
    // The old grid is deleted before its replacement is made, and its connections go with it.
    delete cells_;
    format_ = format;
    cells_ = new BitCells(format, this);
    connect(cells_, &BitCells::flipRequested, this, &InspectorPanel::flipBit);
    cells_->show();
    // The Tab chain runs from the cells through the value rows in valueRows order, then through
    // the order rows, so the new grid comes first.
    QWidget *previous = cells_;
    for (const ValueRow &row : valueRows) {
        setTabOrder(previous, values_[slot(row.value)]);
        previous = values_[slot(row.value)];
    }
    for (ValueText *text : orderValues_) {
        setTabOrder(previous, text);
        previous = text;
    }
    placeRows();
    markChosenOrder();
    // The old pattern belongs to the old format, so it is dropped and the next showPattern
    // redisplays everything.
    pattern_.clear();
    upToDate_ = false;
}

// The cells' rows with their captions, then the values, each a row below the other.
void InspectorPanel::placeRows() {
    cells_->move(contentX, topMargin);
    for (size_t i = 0; i < cellCaptions_.size(); ++i) {
        cellCaptions_[i]->move(captionX, topMargin + static_cast<int>(i) * rowPitch);
    }
    // The value rows start just below the cell rows. With 4 cell rows that is y = 2 + 4 * 18 = 74.
    int y = topMargin + cells_->rows() * rowPitch;
    // Hidden rows take no space. Each shown row moves y down by one pitch.
    auto place = [this, &y](ValueText *text, QLabel *caption, bool shown) {
        text->setVisible(shown);
        caption->setVisible(shown);
        if (!shown) return;
        text->setGeometry(contentX, y, width_ - contentX - rightMargin, rowHeight);
        caption->move(captionX, y);
        y += rowPitch;
    };
    for (const ValueRow &row : valueRows) {
        place(values_[slot(row.value)], valueCaptions_[slot(row.value)], isShown(row.value));
    }
    for (ByteOrder order : kByteOrders) {
        place(orderValues_[slot(order)], orderCaptions_[slot(order)],
              !repeatsAnEarlierOrder(order, format_));
    }
    // y ends one pitch past the last shown row, so the height takes that pitch back and adds the
    // row's 16 pixels and the 10-pixel bottom margin.
    height_ = y - rowPitch + rowHeight + bottomMargin;
    setFixedSize(width_, height_);
    updateGeometry();
}

void InspectorPanel::showPattern(const QString &hex, Format format,
                                 const std::optional<QString> &typedDecimal,
                                 const QString &decimalSeparator) {
    // A format change rebuilds the cells and clears upToDate_, so the early return below cannot
    // skip a redisplay across formats.
    if (format != format_) buildCells(format);
    if (upToDate_ && hex == shownHex_ && typedDecimal == shownTyped_ &&
        decimalSeparator == shownSeparator_) {
        return;
    }
    upToDate_ = true;
    shownHex_ = hex;
    shownTyped_ = typedDecimal;
    shownSeparator_ = decimalSeparator;
    // Hex that does not parse for this format leaves pattern_ empty, which blanks the cells and
    // the order rows.
    const std::optional<conversion::BitFields> fields =
        conversion::BitFieldsFromHex(hex.toStdString(), format_);
    pattern_ = fields ? hex.toUpper() : QString();
    // E8M0 has no sign cell.
    const std::string sign =
        conversion::Facts(format_).signBit ? (fields && fields->negative ? "1" : "0") : "";
    // The digits are joined in the cells' order: sign, exponent, integer bit, fraction. If their
    // total length differs from the cell count, setBits shows the grid blank.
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
    // The difference row needs both a parsed pattern and a typed decimal. A decimal the converter
    // cannot round leaves the row empty, and an exact rounding shows the translated no-error text
    // instead of a number.
    if (fields && typedDecimal) {
        const std::optional<conversion::Rounding> rounding = conversion::RoundingFromDecimal(
            typedDecimal->toStdString(), format_, decimalSeparator.toStdString());
        if (rounding) {
            difference =
                rounding->exact ? tr("誤差なし") : QString::fromStdString(rounding->difference);
        }
    }
    show(Value::Difference, difference);
    show(Value::Unsigned, fromStd(conversion::UnsignedText(hex, format_)));
    show(Value::Signed, fromStd(conversion::SignedText(hex, format_)));
    // The words rows read the pattern in the fixed orders ABCD and CDAB, whatever order is chosen.
    // A hidden row is cleared.
    const bool words = isShown(Value::Words);
    show(Value::Words,
         words ? fromStd(conversion::RegistersText(hex, format_, ByteOrder::ABCD)) : QString());
    show(Value::SwappedWords, isShown(Value::SwappedWords) ? fromStd(conversion::RegistersText(
                                                                 hex, format_, ByteOrder::CDAB))
                                                           : QString());
    showOrders();
}

// Every order's bytes, spaced as the binary field spaces them.
void InspectorPanel::showOrders() {
    const std::string hex = pattern_.toStdString();
    // Every order is filled, including the ones placeRows hides.
    for (ByteOrder order : kByteOrders) {
        orderValues_[slot(order)]->setValue(
            pattern_.isEmpty()
                ? QString()
                : QString::fromStdString(conversion::BinaryFromHex(hex, format_, order, true)));
    }
}

// With no whole pattern shown, the cells build one from nothing, as web converters do: a text of
// hex digits still being typed is completed with zeros on the right ("3F8" -> 3F800000), an
// empty one is all zeros. Any other text is left alone.
std::optional<QString> InspectorPanel::patternToFlip() const {
    // A parsed pattern is used as it is. Otherwise the text can be completed only when it is
    // shorter than the full digit count and made only of hex digits; it is then upper-cased and
    // padded with zeros. With 8 digits, "3f8" becomes "3F800000" and empty text becomes
    // "00000000".
    if (!pattern_.isEmpty()) return pattern_;
    const int digits = conversion::HexDigits(format_);
    if (shownHex_.size() >= digits) return std::nullopt;
    const bool allHexDigits = std::all_of(shownHex_.begin(), shownHex_.end(), [](QChar c) {
        return c.isDigit() || (c.toUpper() >= u'A' && c.toUpper() <= u'F');
    });
    if (!allHexDigits) return std::nullopt;
    return shownHex_.toUpper().leftJustified(digits, u'0');
}

void InspectorPanel::flipBit(int bit) {
    // The panel shows nothing new itself. It only asks for the flipped pattern through
    // patternWanted, and a bit the converter rejects emits nothing.
    const std::optional<QString> base = patternToFlip();
    if (!base) return;
    const std::optional<std::string> flipped =
        conversion::FlipBitOfHex(base->toStdString(), format_, bit);
    if (flipped) emit patternWanted(QString::fromStdString(*flipped));
}

}  // namespace inspector
