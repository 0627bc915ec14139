#pragma once
// clsCompresorPkware: compresses one file into another, and expands one into another, in the
// PKWARE Data Compression Library's format (ASCII literals, 4096-byte dictionary: the
// settings every build shares, because the bytes leave the program in barcodes and backups).
// The destination holds exactly the compressed or expanded bytes, and is put in place only
// when the operation succeeds: a failure leaves no partial file and keeps one already there.
// No message is shown; the result says it all. Single-threaded.

#include <QString>

class clsCompresorPkware {
public:
    // Expands the compressed file sSource into sDestiny; True on success.
    bool bPKWExtract(const QString &sSource, const QString &sDestiny);
    // Compresses the file sSource into sDestiny; True on success.
    bool bPKWCompress(const QString &sSource, const QString &sDestiny);
};
