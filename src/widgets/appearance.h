// Fonts and colours of the window, in the terms the form is described in.
#pragma once

#include <QColor>
#include <QFont>

class QLineEdit;
class QWidget;

namespace widgets {

// The form's colours: clNavy and clWhite.
inline const QColor navy{0, 0, 128};
inline const QColor white{255, 255, 255};

enum class Pitch { Fixed, Proportional };

// A Japanese font of the given family and pixel height (the form's negative font height). The
// family comes first; Japanese Gothic fonts of the same pitch that Linux systems have follow, so
// Japanese text never shows as boxes where the family is missing.
QFont japaneseFont(const QString &family, int pixelHeight, Pitch pitch);

// Fills the widget's background with the colour.
void setBackground(QWidget *widget, const QColor &colour);

// Draws the widget's text (a label's caption) in the colour.
void setTextColour(QWidget *widget, const QColor &colour);

// The background of a read-only edit box: the colour of a button's face (clBtnFace).
void setButtonFaceBackground(QLineEdit *field);

}  // namespace widgets
