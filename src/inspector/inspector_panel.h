// The inspector panel: what one bit pattern of one format is. Its class (and a NaN's payload),
// its bits as sign | exponent | (x87: integer bit) | fraction cells, its exponent biased and
// unbiased, its exact value, its shortest decimal and hex-float texts, for a pattern read
// from a typed decimal, whether that was stored exactly, and the pattern as integers: unsigned,
// signed, and its 16-bit words in both word orders. Below them, a line per byte order with the
// pattern's bytes in that order, the window's chosen order marked.
//
// The panel knows nothing of the window's fields: the window gives it a pattern and a format,
// and it answers a flipped bit with patternWanted() and nothing else; the window decides what
// that changes.
#pragma once

#include <QString>
#include <QWidget>
#include <array>
#include <optional>

#include "conversion/byte_order.h"
#include "conversion/format.h"
#include "conversion/inspect.h"

class QLabel;

namespace inspector {

class BitCells;
class ValueText;

class InspectorPanel : public QWidget {
    Q_OBJECT
public:
    // The panel is as wide as the window's client area (this wide unless the window widens for
    // a wide format); its height follows the format.
    static constexpr int panelWidth = 294;

    explicit InspectorPanel(QWidget *parent = nullptr);

    // The values widen with the panel, keeping the window's right margin.
    void setPanelWidth(int width);

    // Shows the pattern `hex` (HexDigits(format) hex digits) of the format. A text that is not
    // such a pattern (empty, partly typed) leaves every cell and value blank. `typedDecimal` is
    // the decimal text the pattern was read from, when it was: the panel then says "誤差なし"
    // ("exact" in English) or
    // how far the stored value lies from it (stored - typed). Showing what is shown already
    // costs a comparison.
    void showPattern(const QString &hex, conversion::Format format,
                     const std::optional<QString> &typedDecimal = std::nullopt,
                     const QString &decimalSeparator = QStringLiteral("."));

    // The order the window lays the bytes out in: its line is marked. With two bytes BADC is
    // shown on DCBA's line and CDAB on ABCD's, with one byte there is one line.
    void setByteOrder(conversion::ByteOrder order);
    conversion::ByteOrder byteOrder() const { return order_; }

    // The pattern shown, upper case; empty when there is none.
    const QString &pattern() const { return pattern_; }
    conversion::Format format() const { return format_; }

    // The values as shown, for the window's tests and for copying.
    // Words and SwappedWords are the 16-bit words, most significant first and last (one line,
    // Words, for a 2-byte format, none for a 1-byte one).
    enum class Value {
        Class,
        Exponent,
        Exact,
        Shortest,
        HexFloat,
        Difference,
        Unsigned,
        Signed,
        Words,
        SwappedWords
    };
    QString value(Value which) const;
    bool isShown(Value which) const;

    // The line of an order: its field (the bytes) and its caption. Orders that lay the format's
    // bytes out as an earlier one does have no line of their own: nullptr.
    ValueText *orderField(conversion::ByteOrder order) const;
    QLabel *orderCaption(conversion::ByteOrder order) const;
    // The order whose line carries the mark.
    conversion::ByteOrder markedOrder() const;

    // The bit cells of the format shown.
    BitCells *bitCells() const { return cells_; }

    QSize sizeHint() const override;

protected:
    void changeEvent(QEvent *event) override;

signals:
    // The user flipped a bit: the pattern (upper-case hex digits) they want instead.
    void patternWanted(const QString &hex);

private:
    void retranslateUi();
    void buildValueRows();
    void buildCells(conversion::Format format);
    void placeRows();
    void showValues(const std::optional<conversion::BitFields> &fields,
                    const std::optional<QString> &typedDecimal, const QString &decimalSeparator);
    void showOrders();
    void markChosenOrder();
    void flipBit(int bit);
    std::optional<QString> patternToFlip() const;

    conversion::Format format_ = conversion::Format::Binary32;
    conversion::ByteOrder order_ = conversion::ByteOrder::DCBA;
    QString pattern_;
    // The last inputs, to do nothing when they come again.
    bool upToDate_ = false;
    QString shownHex_;
    std::optional<QString> shownTyped_;
    QString shownSeparator_;

    BitCells *cells_ = nullptr;
    std::array<QLabel *, 3> cellCaptions_{};  // sign, exponent field, fraction field
    std::array<ValueText *, 10> values_{};
    std::array<QLabel *, 10> valueCaptions_{};
    std::array<ValueText *, 4> orderValues_{};  // in kByteOrders' order
    std::array<QLabel *, 4> orderCaptions_{};
    int width_ = panelWidth;
    int height_ = 0;
};

}  // namespace inspector
