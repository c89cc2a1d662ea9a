/*
 * Turns a Reason value into the English sentence the command line prints. ReasonText switches on
 * the code and joins the reason's count, kept, position, item and other fields with the format's
 * name and its byte or hex-digit width. Small helpers build the shared pieces: a count with its
 * singular or plural noun, an item with its position, and the format's name followed by " takes "
 * and a number. MakeReason leaves every number zero and every item empty until the caller fills
 * them.
 */
#include "conversion/reason.h"

#include "conversion/dump.h"

namespace conversion {

namespace {

// The singular noun is chosen only for exactly 1, so a count of 0 reads "0 hex digits".
std::string Counted(std::size_t count, const char *one, const char *many) {
    return std::to_string(count) + (count == 1 ? one : many);
}

std::string At(const Reason &reason) {
    return reason.item + " at position " + std::to_string(reason.position);
}

std::string Takes(const Reason &reason, int wanted) {
    return std::string(ReasonName(reason.format)) + " takes " + std::to_string(wanted);
}

}  // namespace

Reason MakeReason(ReasonCode code, Format format) {
    Reason reason;
    reason.code = code;
    reason.format = format;
    return reason;
}

std::string ReasonText(const Reason &reason) {
    switch (reason.code) {
        case ReasonCode::None:
            return {};
        case ReasonCode::ByteCount:
        case ReasonCode::ByteCountPerValue: {
            const std::string found =
                reason.count == 0 ? "no bytes" : Counted(reason.count, " byte", " bytes");
            // ByteCountPerValue differs only by the trailing " per value". A count of 0 reads "no
            // bytes" rather than "0 bytes".
            return found + "; " + Takes(reason, ByteCount(reason.format)) +
                   (reason.code == ReasonCode::ByteCountPerValue ? " per value" : "");
        }
        case ReasonCode::DigitCount:
            return Counted(reason.count, " hex digit; ", " hex digits; ") +
                   Takes(reason, HexDigits(reason.format));
        // With count 6 and kept 4 for a format of 8 digits, this gives "6 hex digits; " and the
        // takes text, then " and the field has 4".
        case ReasonCode::DigitCountBesideKept:
            return Counted(reason.count, " hex digit; ", " hex digits; ") +
                   Takes(reason, HexDigits(reason.format)) + " and the field has " +
                   std::to_string(reason.kept);
        case ReasonCode::LiteralNotClosed:
            return "the bytes literal has no closing quote";
        case ReasonCode::QuoteEndsLiteral:
            // No item is shown here, so the position is written bare rather than through At.
            return "the quote at position " + std::to_string(reason.position) +
                   " ends the bytes literal early";
        case ReasonCode::NotAscii:
            return At(reason) + " is not an ASCII character";
        case ReasonCode::NotAllowedInLiteral:
            return At(reason) + " is not allowed in a bytes literal";
        case ReasonCode::NeedsTwoHexDigits:
            return At(reason) + " needs two hex digits";
        case ReasonCode::MoreThan255:
            return At(reason) + " is more than 255";
        case ReasonCode::NoClosingBracket:
            return At(reason) + " has no closing '" + reason.other + "'";
        case ReasonCode::FollowsTheList:
            return At(reason) + " follows the list";
        case ReasonCode::NoDigits:
            return At(reason) + " has no digits";
        case ReasonCode::NotHexDigit:
            return At(reason) + " is not a hex digit";
        case ReasonCode::MoreThanOneByte:
            return At(reason) + " is more than one byte";
        case ReasonCode::OddDigitCount:
            return At(reason) + " has an odd number of hex digits";
        case ReasonCode::DifferentWidths:
            return "numbers of different widths (" + reason.item + ", " + reason.other +
                   "): byte order unclear";
        case ReasonCode::NumberAmongBytes:
            return At(reason) + " is a number among bytes: byte order unclear";
        case ReasonCode::CodeAboveLargest:
            return "byte " + reason.item + " is above " + reason.other + ", the largest " +
                   std::string(ReasonName(reason.format)) + " code";
        case ReasonCode::TypedNotHexDigit:
            return reason.item + " is not a hex digit";
    }
    // Every listed code returns inside the switch, so only a value outside the enumerators gets
    // here, and it gets the same empty text as None.
    return {};
}

}  // namespace conversion
