// The standard error box: the way an error that escapes a handler reaches the user.
#pragma once

#include <QString>
#include <functional>

class QWidget;

namespace widgets {

// One modal box with a stop icon and an OK button, captioned with the application's title,
// showing the message followed by a full stop.
void showErrorBox(QWidget *parent, const QString &message);

// Runs a handler; an exception escaping it is shown in the error box and the program goes on.
void runGuarded(const std::function<void()> &handler);

}  // namespace widgets
