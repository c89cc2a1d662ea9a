// The application object's set-up: title, version, icon.
#pragma once

#include <QString>

namespace widgets {

// Call once, right after the QApplication is made: sets the application's name and title
// (window captions and the error box use it), its version and its icon.
void initialiseApplication(const QString &title);

}  // namespace widgets
