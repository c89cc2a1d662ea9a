// The window's words for why a pasted text gave no pattern: the core's reason (a code and its
// numbers) in the application's language. In English they read as the command line's.
#pragma once

#include <QString>

#include "conversion/conversion.h"
#include "conversion/reason.h"

namespace widgets {

QString reasonWords(const conversion::Reason &reason);

// Why the decimal field's text gives no pattern, for the note under it; empty for a text that
// more typing can still make a number and for one outside the grammar (the fields go blank, as
// they always have).
//   TooLarge, Binary16 -> "too large for 16-bit (largest 65504)" in English
QString decimalFailureWords(conversion::DecimalFailure failure, conversion::Format format);

}  // namespace widgets
