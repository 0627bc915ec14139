#pragma once
// The two 8-bit code pages the system's files use: the "ANSI" code page (Windows-1252), in
// which every exchanged file and settings file is stored, and the "OEM" code page (code
// page 850), in which some imported files arrive. Qt has neither, so the tables are ours.
// Characters a code page cannot hold become "?"; every byte decodes to some character
// (the five bytes Windows-1252 leaves undefined decode to the control character of the same
// number, as the Windows conversion does, so that a round trip keeps them).

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringView>

namespace platform {

QByteArray toAnsi(QStringView text);
QString fromAnsi(QByteArrayView bytes);
// Whether every character of the text has a byte in Windows-1252, so that toAnsi keeps it.
// A Windows-1252 file is written only with text that passes: nothing becomes "?" unseen.
bool fitsAnsi(QStringView text);

QByteArray toOem(QStringView text);
QString fromOem(QByteArrayView bytes);

// OEM text to ANSI text and back, byte for byte through the two tables (what OemToChar and
// CharToOem do to a buffer); unmappable characters become "?".
QByteArray oemToAnsi(QByteArrayView oemBytes);
QByteArray ansiToOem(QByteArrayView ansiBytes);

}  // namespace platform
