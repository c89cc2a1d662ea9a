// A short note shown where the user is looking, without stopping them: a tooltip just below a
// widget that goes by itself after a few seconds. For what the program refused to do (a paste
// too long for the field), where a modal box would be too much.
#pragma once

#include <QString>

class QWidget;

namespace widgets {

// The note's objectName (one per window: a new note replaces the one shown).
inline constexpr char kNoteName[] = "note";

void showNote(QWidget *widget, const QString &text);

// Hides the window's note, if one is shown under the widget (a note under another widget
// stays).
void hideNote(QWidget *widget);

}  // namespace widgets
