// The Windows private-profile (INI) text format, read and written the way the Windows
// private-profile interface (GetPrivateProfileString / WritePrivateProfileString) and the
// INI-file class on top of it do it. Pure functions over the file's bytes: no I/O.
//
// Lines end in "\n", "\r\n" or "\r" alone (as old Macintosh editors wrote them). A line whose
// first non-blank byte is "[" and that holds a "]" starts a section named by the bytes between
// the "[" and the last "]". Any other line with an "=" is a key line: the key is the text
// before the first "=", the value the text after it, both without the blanks around them.
// Section and key names match without regard to ASCII case; only the first section of a name
// and its first key of a name count. Other lines (comments, blank lines) are kept but carry
// nothing. A UTF-8 byte-order mark at the start of the file is skipped.
#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QtGlobal>
#include <optional>
#include <span>
#include <vector>

namespace settings {

// A read gives at most this many bytes of a value: the INI-file class reads through a
// 2048-byte buffer that keeps a terminating zero.
inline constexpr qsizetype kMaxProfileValueLength = 2047;

// The value of key in section, without the blanks around it and without one pair of
// matching quotes ("..." or '...') around it, cut to kMaxProfileValueLength bytes.
//   "[option]\r\n  opt_01 = 0 \r\n", "OPTION", "OPT_01" -> "0"
// nullopt when the section or the key is missing.
std::optional<QByteArray> ReadProfileString(QByteArrayView text, QByteArrayView section,
                                            QByteArrayView key);

// One key of one section.
struct ProfileKey {
    QByteArrayView section;
    QByteArrayView key;
};

// One key of one section and the value to write into it.
struct ProfileEntry {
    QByteArrayView section;
    QByteArrayView key;
    QByteArrayView value;
};

// The values of several keys, found in one pass over text: element i is what
// ReadProfileString gives for keys[i]. Needs no memory beyond the values.
std::vector<std::optional<QByteArray>> ReadProfileStrings(QByteArrayView text,
                                                          std::span<const ProfileKey> keys);

// A 32-bit integer as the run-time's text-to-integer conversion reads it: leading spaces,
// an optional sign, then decimal digits, or hexadecimal digits after "$", "x" or "X".
//   "-1" -> -1   "$1F" -> 31   "$FFFFFFFF" -> -1   "-0" -> 0
// nullopt for anything else, including a value outside the 32-bit range ("2147483648",
// "$100000000"), a bare prefix ("$", "x"), trailing text ("1 ", "1.0") or "0x1F".
std::optional<qint32> ParseInteger(QByteArrayView text);

// An INI value read as an integer: a value of more than two bytes that starts with "0x" or
// "0X" is hexadecimal; the rest as ParseInteger.
//   "0x0" -> 0   "0X1F" -> 31   "0x" -> nullopt   "yes" -> nullopt
std::optional<qint32> ParseProfileInteger(QByteArrayView value);

// A value read (nullopt: the key is missing) as a boolean: any non-zero integer is true; a
// missing key or a value that is not an integer gives defaultValue.
bool ProfileBool(const std::optional<QByteArray> &value, bool defaultValue);

// key in section as a boolean, as ProfileBool.
bool ReadProfileBool(QByteArrayView text, QByteArrayView section, QByteArrayView key,
                     bool defaultValue);

// text with key in section set to value. Replaces the value of the section's first such key
// in place (the key's spelling and the blanks before the value stay), or adds "key=value"
// after the section's last non-blank line, or adds the section with the key at the end of
// the file. New lines end like the file's first line ("\n" for a file without one); every
// other byte of text is kept. section must not hold "]" or a line break, key not "=".
//   "", "QORV", "Version", "1.3" -> "[QORV]\nVersion=1.3\n"
QByteArray WriteProfileString(QByteArrayView text, QByteArrayView section, QByteArrayView key,
                              QByteArrayView value);

// The text that writing several entries into a text gives, found in one pass: the same bytes as
// writing the entries one after another with WriteProfileString. It is kept as the pieces it is
// made of, runs of the old text and the new bytes between them, so that nothing of the old text
// is copied before the pieces are written out; the old text must outlive it. No key may appear
// twice among the entries.
class ProfileRewrite {
public:
    ProfileRewrite(QByteArrayView text, std::span<const ProfileEntry> entries);

    // False when the text holds every entry already: the new text is the old one.
    bool changesText() const { return changesText_; }

    // The new text's pieces, in order.
    std::vector<QByteArrayView> pieces() const;

    // The new text, whole.
    QByteArray text() const;

private:
    struct Piece {
        bool isNew = false;  // from the new bytes, else from the old text
        qsizetype begin = 0;
        qsizetype size = 0;
    };

    void keep(qsizetype begin, qsizetype end);
    void add(QByteArrayView bytes);
    QByteArrayView bytesOf(const Piece &piece) const;
    bool endsUnbroken() const;

    QByteArrayView old_;
    QByteArray added_;
    std::vector<Piece> pieces_;
    bool changesText_ = false;
};

// The new text of a ProfileRewrite, whole.
QByteArray WriteProfileStrings(QByteArrayView text, std::span<const ProfileEntry> entries);

}  // namespace settings
