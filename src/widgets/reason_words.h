// The window's words for why a pasted text gave no pattern: the core's reason (a code and its
// numbers) in the application's language. In English they read as the command line's.
#pragma once

#include <QString>

#include "conversion/reason.h"

namespace widgets {

QString reasonWords(const conversion::Reason &reason);

}  // namespace widgets
