// A name on the disk is bytes, not text: older systems wrote names in Latin-1 (`Notizen f\xfcr
// 2009.TXT`), and a name may hold a line break, a tab or any byte but '/' and NUL. The program
// works with names as QString, so every name the door takes from the disk becomes a QString and
// back again without losing a byte: valid UTF-8 is decoded as text, and each byte that is not
// part of valid UTF-8 becomes a code unit of its own, a lone low surrogate U+DC80 + (byte - 0x80)
// (no valid UTF-8 decodes to one, so the way back is never in doubt). Shown to the user, such a
// name has "\xFC" written for a byte that is no text, and the same for a control character.
#pragma once

#include <QByteArray>
#include <QRegularExpression>
#include <QString>
#include <QStringView>

namespace base {

// The bytes of a name (or a path) on the disk, as NameText took them.
QByteArray NameBytes(QStringView name);
// A name (or a path) as the disk holds it, every byte kept.
QString NameText(const char *bytes, qsizetype size);
QString NameText(const QByteArray &bytes);
// A name (or a path) for words shown to the user: each byte that is no text (a byte of a name
// that is not UTF-8, a control character) written as "\x" and two hexadecimal digits.
QString ShownName(const QString &name);
// Whether name matches pattern (a mask such as "*.txt" made a regular expression): a byte that
// is no text matches as a character of its own ('?' takes it, '*' runs over it). A lone
// surrogate is no text to QRegularExpression, which would match no name that holds one.
bool NameMatches(const QRegularExpression &pattern, const QString &name);

}  // namespace base
