#include "widgets/note.h"

#include <QToolTip>
#include <QWidget>

namespace widgets {

namespace {

constexpr int noteMilliseconds = 4000;

}  // namespace

void showNote(QWidget *widget, const QString &text) {
    // Hidden first: a note that is already up would otherwise keep its first timeout.
    QToolTip::hideText();
    QToolTip::showText(widget->mapToGlobal(QPoint(0, widget->height())), text, widget, QRect(),
                       noteMilliseconds);
}

}  // namespace widgets
