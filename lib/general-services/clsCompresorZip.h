#pragma once
// clsCompresorZip: builds a zip archive from a list of files and extracts every entry of an
// archive into a folder, with an optional password, then gives the extracted files' paths.
//
// colFiles changes meaning with use: the caller fills it with AddFile before booComprimir,
// which empties it; booDescomprimir refills it with the entry names in archive order, and
// strArchivo reads those with the folder of the last successful extraction.
//
// Entries are stored under the file's own name, without folders (install packages rely on
// it); two listed files of one name are refused. Extraction refuses, before writing anything,
// an archive with an entry that could land outside the folder. No operation throws: failures
// give False, after an information box with the failure in the user's language, titled with
// the step ("Comprimir", "Obtener número de Archivos", "Información Archivo", "Descomprimir",
// "Descomprimir Archivo"). The password is never shown. Single-threaded; the hourglass shows
// while an archive is written or read.

#include "Collection.h"

#include <QString>
#include <cstdint>

class clsCompresorZip {
public:
    // Password for both directions; empty means none. Archives written with a password use
    // AES-256; extraction also reads the traditional encryption of the counterparts' files.
    QString strPassword;
    // Kept for the caller; the class neither sets nor reads it.
    int32_t lngFiles = 0;
    // Before compression the files to archive; after extraction the entry names.
    Collection colFiles;

    // Appends p_strFile unchanged to colFiles; always gives the empty text.
    QString AddFile(const QString &p_strFile);
    // Writes the archive p_strFile from colFiles (blank items skipped), emptying colFiles.
    // An archive already at the path is replaced, and only by a complete new one.
    bool booComprimir(const QString &p_strFile);
    // Extracts every entry of p_strFileZip into the existing folder p_strCarpetaDestino;
    // colFiles receives the entry names. An archive without entries gives True.
    bool booDescomprimir(const QString &p_strFileZip, const QString &p_strCarpetaDestino);
    // The full path of extracted entry p_lngNumArchivo (from 1); empty when out of range or
    // when the last extraction failed.
    QString strArchivo(int32_t p_lngNumArchivo) const;

private:
    QString m_destinationFolder;
};
