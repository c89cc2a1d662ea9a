// The settings menu's submenu of the small formats of machine learning, built from its table.
#pragma once

#include <QAction>
#include <QMenu>
#include <functional>
#include <utility>
#include <vector>

#include "conversion/format.h"

namespace widgets {

// A radio item of the submenu and the format it chooses.
using FormatChoice = std::pair<QAction *, conversion::Format>;

// Appends the submenu 「8ビット以下の形式(&L)」 to `menu`, one radio item per small format in the
// radio group `group` (the group of the other format items, which reaches into the submenu),
// none checked. A click on an item calls `choose` with its format. Gives the items in menu
// order.
std::vector<FormatChoice> addSmallFormatsMenu(QMenu *menu, int group,
                                              std::function<void(conversion::Format)> choose);

// The submenu's caption in the application's language (the items' names are the same in every
// language).
void retranslateSmallFormatsMenu(QMenu *menu);

}  // namespace widgets
