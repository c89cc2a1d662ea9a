// The bits of the pattern in the inspector panel: one cell per bit, sign | exponent |
// (x87: integer bit) | fraction, each showing 0 or 1, flipped with a click or Space. One widget
// draws them all (a keystroke may change every cell, and one paint is far cheaper than a
// widget each); it is one Tab stop, the arrow keys move between its cells, and screen readers
// see each cell as a check box of its own ("符号", "指数部 ビット 7", ...: "sign",
// "exponent bit 7" in English).
//
// The cells hold no pattern: they show the bits the panel gives them and ask the panel to flip.
#pragma once

#include <QStaticText>
#include <QWidget>
#include <string>
#include <vector>

#include "conversion/format.h"

namespace inspector {

// The field of the pattern a bit belongs to.
enum class BitGroup { Sign, Exponent, Integer, Fraction };

class BitCells : public QWidget {
    Q_OBJECT
public:
    // The layout the panel lines its captions up with: rows `rowPitch` apart, the sign (and
    // x87's integer bit) in row 0, the exponent in row 1, the fraction from row 2, sixteen
    // cells to a row.
    static constexpr int rowPitch = 18;
    static constexpr int cellsPerRow = 16;

    struct Cell {
        BitGroup group;
        int bit;       // from the least significant bit of the pattern (0) to the sign
        QString name;  // "符号", "指数部 ビット 7" ("sign", "exponent bit 7" in English)
        QRect rect;
    };

    explicit BitCells(conversion::Format format, QWidget *parent = nullptr);

    conversion::Format format() const { return format_; }
    // Sign first, then the exponent, the integer bit and the fraction, most significant first.
    const std::vector<Cell> &cells() const { return cells_; }
    int rows() const { return rows_; }

    // Shows the bits, one '0' or '1' per cell in the order of cells(); empty text leaves every
    // cell blank. Repaints once if anything changed.
    void setBits(const std::string &bits);
    // A cell's digit: 0, 1, or -1 when blank.
    int value(int cell) const;

    // The cell that has the keyboard (Space flips it), and is the one Tab comes back to.
    int current() const { return current_; }
    void setCurrent(int cell);

    // What a click does, for the keyboard and for screen readers: asks for the cell's bit to be
    // flipped, unless the cell is blank.
    void requestFlip(int cell);
    // Copies the bits of the cell's field, most significant first ("01111111").
    void copyGroup(int cell) const;

    int cellAt(const QPoint &point) const;  // -1: none
    QSize sizeHint() const override;

signals:
    void flipRequested(int bit);
    void currentChanged(int cell);

protected:
    void paintEvent(QPaintEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void contextMenuEvent(QContextMenuEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    void layOut();
    void nameCells();
    int cellFrom(int cell, int key) const;
    void paintCell(QPainter &painter, const Cell &cell, int value) const;

    conversion::Format format_;
    std::vector<Cell> cells_;
    std::string bits_;  // empty: blank
    int rows_ = 0;
    int current_ = 0;
    int pressed_ = -1;
    QRect integerCaption_;  // x87: where "整数" is drawn beside its cell
    QStaticText zero_;
    QStaticText one_;
};

// Makes screen readers see the cells: call once; later calls do nothing.
void installBitCellsAccessibility();

}  // namespace inspector
