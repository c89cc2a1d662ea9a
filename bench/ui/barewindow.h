// The baseline the main window is measured against: the widget work Qt itself needs for a
// window of the same shape. A main window with a menu bar (the form's two menu titles, no items)
// and three plain line edits at the form's geometry and fonts; typing into the decimal field
// writes two fixed texts into the other two, as the form writes the pattern and the bytes.
// Depends on Qt only, so the bare start-up probe links nothing of ours.
#pragma once

#include <QMainWindow>

class QLineEdit;

namespace bench {

class BareWindow : public QMainWindow {
    Q_OBJECT
public:
    explicit BareWindow(QWidget *parent = nullptr);

    QLineEdit *decimal;
    QLineEdit *hex;
    QLineEdit *bytes;  // read-only, like the form's binary field

private:
    void showFixedDerivedTexts(const QString &decimalText);
};

// What the bare window writes for a non-empty decimal text: the pattern and bytes of 1.
inline constexpr const char *bareHexText = "3F800000";
inline constexpr const char *bareBytesText = "0000803F";

}  // namespace bench
