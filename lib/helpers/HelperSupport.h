#pragma once
// What every helper module shares: the blank trimming of the original string functions and
// the one way a trapping helper reports a failure (an information box through the platform's
// message-box service, titled with the helper's label).

#include <QString>

class QFileDevice;

namespace helpers {

// Removes leading and trailing blanks (U+0020) only; tabs and line ends stay, as the
// original Trim did.
QString trimBlanks(const QString &text);
// Empty once leading and trailing blanks are removed.
inline bool isBlank(const QString &text) { return trimBlanks(text).isEmpty(); }
// The same, as a view into the text: nothing is copied.
QStringView trimBlanks(QStringView text);
QString trimLeftBlanks(const QString &text);
// trimBlanks and upper-case: how names and keys are normalised.
QString upperTrim(const QString &text);

// The text in the user's language (the message-box service's: "C" Castilian, "E" Basque).
QString localized(const QString &castilian, const QString &basque);

// The description the user sees for a failed system call (an errno value).
QString systemErrorDescription(int errorNumber);
// The same for a file whose open, read or write failed: the usual causes in our words, any other
// in the system's.
QString fileErrorDescription(const QFileDevice &file);

// What the user is told when a settings key could not be written: a value with characters that
// the Windows-1252 file cannot hold is named as the reason.
QString settingsWriteFailure(const QString &key, const QString &section, const QString &file, const QString &value);

// An information box with an OK button; an empty title shows the application's own title.
void reportFailure(const QString &title, const QString &description);
// An OK-only box without icon.
void reportPlain(const QString &title, const QString &text);
// An OK-only box with the error icon.
void reportError(const QString &title, const QString &text);

}  // namespace helpers
