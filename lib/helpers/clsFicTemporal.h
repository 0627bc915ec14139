#pragma once
// clsFicTemporal: the temporary folder and new, empty temporary files with the prefix "KVO",
// made unique by creating them, readable by the user alone. The caller deletes the files it
// asked for; the class keeps no state and never shows a message.

#include <QString>

class clsFicTemporal {
public:
    // The per-user temporary folder with its trailing "/"; empty when it cannot be had.
    QString strGetTempPath() const;
    // The path of a new, empty file in that folder named "KVO..." ".TMP"; empty on failure.
    QString strCrear() const;
};
