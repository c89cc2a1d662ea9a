// How wide a text field must be to show a text whole, in the field's own font and style.
#pragma once

#include <QChar>
#include <QString>
#include <QStringView>

class QLineEdit;
class QWidget;

namespace widgets {

// The field width at which the whole of text shows, with the caret after its last character,
// without scrolling.
int fieldWidthShowing(const QLineEdit &field, const QString &text);

// Of the candidates, the character that takes the most room in the widget's font (the first
// of equals).
QChar widestCharacter(const QWidget &widget, QStringView candidates);

}  // namespace widgets
