// One value of the inspector panel (a class name, the exact digits, ...): read-only text the
// user selects and copies with the mouse or the keyboard, drawn elided in the middle while it
// does not fit and the field does not have the focus, in full in its tooltip.
//
// Keeping up with typing: a line edit lays its text out on every setText(), and the panel
// changes several values per keystroke. So the value is handed to the line edit only when it is
// needed (when the field takes the focus, or screen readers are listening); until then the
// field paints the value itself, which costs nothing until the next frame is drawn.
#pragma once

#include <QLineEdit>

namespace inspector {

class ValueText : public QLineEdit {
    Q_OBJECT
public:
    explicit ValueText(QWidget *parent = nullptr);

    void setValue(const QString &value);
    const QString &value() const { return value_; }

    // The value as drawn while the field does not have the focus: whole, or elided so that
    // its first significant digits and its last digits show.
    QString shownText() const;

    // Copy (Ctrl+C and the context menu): the selection, or the whole value when nothing is
    // selected.
    void copyValue();

protected:
    bool event(QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void contextMenuEvent(QContextMenuEvent *event) override;

private:
    // Hands the value to the line edit, if it does not hold it already.
    void syncText();
    QRect valueRect() const;
    bool fits() const;

    QString value_;
};

}  // namespace inspector
