// The inspector panel: what one bit pattern of one format is. Its class (and a NaN's payload),
// its bits as sign | exponent | (x87: integer bit) | fraction cells, its exponent biased and
// unbiased, its exact value, its shortest decimal and hex-float texts, and for a pattern read
// from a typed decimal, whether that was stored exactly.
//
// The panel knows nothing of the window's fields: the window gives it a pattern and a format,
// and it answers a flipped bit with patternWanted() and nothing else; the window decides what
// that changes.
#pragma once

#include <QString>
#include <QWidget>
#include <array>
#include <optional>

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

    // The pattern shown, upper case; empty when there is none.
    const QString &pattern() const { return pattern_; }
    conversion::Format format() const { return format_; }

    // The values as shown, for the window's tests and for copying.
    enum class Value { Class, Exponent, Exact, Shortest, HexFloat, Difference };
    QString value(Value which) const;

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
    void flipBit(int bit);

    conversion::Format format_ = conversion::Format::Binary32;
    QString pattern_;
    // The last inputs, to do nothing when they come again.
    bool upToDate_ = false;
    QString shownHex_;
    std::optional<QString> shownTyped_;
    QString shownSeparator_;

    BitCells *cells_ = nullptr;
    std::array<QLabel *, 3> cellCaptions_{};  // sign, exponent field, fraction field
    std::array<ValueText *, 6> values_{};
    std::array<QLabel *, 6> valueCaptions_{};
    int width_ = panelWidth;
    int height_ = 0;
};

}  // namespace inspector
