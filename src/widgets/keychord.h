// Key chords a single widget answers while it has the focus, before its own key handling and
// before any shortcut of the window (Ctrl+Up in the hexadecimal field).
#pragma once

#include <QKeyCombination>
#include <functional>

class QKeyEvent;
class QWidget;

namespace widgets {

// Runs the handler each time the widget, having the focus, is given the chord (the keypad's
// arrows count as the others). The chord goes no further: the widget never sees it.
void onKeyChord(QWidget *widget, QKeyCombination chord, std::function<void()> handler);

// Shift+F10 asks for the context menu, as the context-menu key does (Windows and GTK); Qt
// turns only the latter into a context-menu event.
bool asksForContextMenu(const QKeyEvent &event);

}  // namespace widgets
