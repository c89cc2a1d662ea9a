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
// Every slot and event handler of the window that can throw runs through this.
void runGuarded(const std::function<void()> &handler);

// Shows the exception being handled in the error box. Call only inside a catch block; never
// throws itself (when even the box cannot be shown, the error is dropped).
void reportCurrentException() noexcept;

}  // namespace widgets
