// One bit of the pattern in the inspector panel: a small cell showing 0 or 1 that the user
// flips with a click or Space. The cell holds no pattern: it shows what the panel gives it and
// asks the panel for everything else (flip, move, copy).
#pragma once

#include <QWidget>

namespace inspector {

// The field of the pattern a bit belongs to.
enum class BitGroup { Sign, Exponent, Integer, Fraction };

class BitCell : public QWidget {
    Q_OBJECT
public:
    // `bit` counts from the least significant bit of the whole pattern (0) to the sign.
    BitCell(BitGroup group, int bit, const QString &accessibleName, QWidget *parent);

    BitGroup group() const { return group_; }
    int bit() const { return bit_; }

    // What the cell shows: 0, 1, or nothing (-1) when there is no pattern. Does not repaint:
    // the panel repaints all its cells at once after a change.
    void setValue(int value);
    int value() const { return value_; }

    // What a click does, for the keyboard and for screen readers: asks the panel to flip the
    // bit (nothing when the cell shows no bit).
    void requestFlip();

    QSize sizeHint() const override;

signals:
    void flipRequested(int bit);
    // Arrow keys, Home and End: the panel moves the focus to another cell.
    void moveRequested(BitCell *from, int key);
    void copyRequested(BitCell *from);
    void focused(BitCell *cell);

protected:
    void paintEvent(QPaintEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void contextMenuEvent(QContextMenuEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;

private:
    BitGroup group_;
    int bit_;
    int value_ = -1;
    bool pressed_ = false;
};

// Makes screen readers see bit cells as check boxes named after their bit ("sign",
// "exponent bit 7"), checked for 1, with a toggle action. Call once; later calls do nothing.
void installBitCellAccessibility();

}  // namespace inspector
