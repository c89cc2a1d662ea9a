// What screen readers hear of a menu item: its caption, its access key or shortcut, and a short
// description of what it does in the window's language. Qt's own menu items give no
// description; the item's status tip holds it (the window has no status bar to show it in).
#pragma once

#include <QString>

class QAction;

namespace widgets {

// Sets the item's description, read by screen readers as its accessible description.
void setItemDescription(QAction *item, const QString &description);

// Makes menu items' accessible interfaces carry their descriptions; once is enough. Menu's
// constructor and setItemDescription() call it, before any item is asked for.
void installMenuItemAccessibility();

}  // namespace widgets
