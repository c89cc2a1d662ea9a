/*
 * Shows a tooltip-styled label just under a widget and hides it again after a timer. showNote
 * first looks for the window's direct child named kNoteName and creates one only when there is
 * none, so a second note in the same window moves and rewords the first instead of adding another.
 * showBelow records the widget it is placed under and restarts the timer. hideNote uses that
 * record to leave alone a note shown under another widget.
 */
#include "widgets/note.h"

#include <QLabel>
#include <QStyleOptionFrame>
#include <QStylePainter>
#include <QTimer>
#include <QToolTip>

namespace widgets {

namespace {

// showBelow restarts the count on each call, so a replaced note gets the whole four seconds again.
constexpr int noteMilliseconds = 4000;

// Looks like a tooltip, but is not QToolTip's: that one hides on any focus change or click
// anywhere, and closing the menu that ran the command is one.
class Note : public QLabel {
public:
    explicit Note(QWidget *window) : QLabel(window, Qt::ToolTip), hideTimer_(this) {
        setObjectName(QString::fromLatin1(kNoteName));
        setPalette(QToolTip::palette());
        setFont(QToolTip::font());
        setForegroundRole(QPalette::ToolTipText);
        setBackgroundRole(QPalette::ToolTipBase);
        // The margin is the style's tooltip frame width plus one pixel, so the text clears the
        // panel that paintEvent draws first.
        setMargin(1 + style()->pixelMetric(QStyle::PM_ToolTipLabelFrameWidth, nullptr, this));
        hideTimer_.setSingleShot(true);
        connect(&hideTimer_, &QTimer::timeout, this, &QWidget::hide);
    }

    void showBelow(QWidget *widget, const QString &text) {
        below_ = widget;
        setText(text);
        adjustSize();
        move(widget->mapToGlobal(QPoint(0, widget->height())));
        show();
        hideTimer_.start(noteMilliseconds);
    }

    bool isBelow(const QWidget *widget) const { return isVisible() && below_ == widget; }

protected:
    void paintEvent(QPaintEvent *event) override {
        QStylePainter painter(this);
        QStyleOptionFrame frame;
        frame.initFrom(this);
        painter.drawPrimitive(QStyle::PE_PanelTipLabel, frame);
        painter.end();
        QLabel::paintEvent(event);
    }

private:
    QTimer hideTimer_;
    const QWidget *below_ = nullptr;
};

}  // namespace

void hideNote(QWidget *widget) {
    auto *note = widget->window()->findChild<Note *>(QString::fromLatin1(kNoteName),
                                                     Qt::FindDirectChildrenOnly);
    if (note != nullptr && note->isBelow(widget)) note->hide();
}

void showNote(QWidget *widget, const QString &text) {
    QWidget *window = widget->window();
    auto *note = window->findChild<Note *>(QString::fromLatin1(kNoteName),
                                           Qt::FindDirectChildrenOnly);
    if (note == nullptr) note = new Note(window);
    note->showBelow(widget, text);
}

}  // namespace widgets
