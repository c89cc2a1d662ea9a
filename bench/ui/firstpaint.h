// Ends a start-up probe at the first frame: on the first Paint event a widget of the watched
// window receives, prints the process's peak resident memory and leaves at once.
#pragma once

#include <QObject>

class QWidget;

namespace bench {

class ExitOnFirstPaint : public QObject {
    Q_OBJECT
public:
    // Watches every event of the application (an application event filter), so no widget of
    // the window can paint unseen.
    explicit ExitOnFirstPaint(const QWidget *window);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    const QWidget *window_;
};

}  // namespace bench
