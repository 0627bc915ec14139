/*
 * Plays the publisher's side of an update, so that a test can run the program's side against it.
 * The pieces chain: ficherosNuevos gives the files, paquete turns them into the bytes of a zip,
 * ParClaves signs those bytes, and indice announces them with their size, digest and signature.
 * programaViejo lays out the folder to be updated, with some files that the new version also
 * carries and some that it does not. hashArbol, preparados and permisos only read that folder, so
 * a test can compare it before and after. The only state kept in memory is the key pair.
 */
#pragma once
// What the update tests share: a publisher's key pair made for the test, update packages and
// indexes built the way the publisher builds them, and a hash of a folder's whole tree.

#include "TestSupport.h"
#include "ZipArchive.h"

#include <QCryptographicHash>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QStringList>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <sodium.h>
#include <sys/stat.h>

namespace paqueteprueba {

// A fresh key pair for each object, so a signature from one object does not verify with the public
// key of another. The public key and the signatures are lower-case hex text; the secret key stays
// as raw bytes.
struct ParClaves {
    QString strPublica;
    QByteArray secreta;
    ParClaves()
    {
        // sodium_init gives 0 the first time, 1 when the library is already initialised and -1 on
        // failure, so a second ParClaves in the same process still passes. EXPECT is used because
        // the ASSERT macros cannot return from a constructor.
        EXPECT_GE(sodium_init(), 0);
        unsigned char publica[crypto_sign_PUBLICKEYBYTES];
        // The key pair call writes straight into this buffer, so it must have its full size first.
        secreta.resize(crypto_sign_SECRETKEYBYTES);
        crypto_sign_keypair(publica, reinterpret_cast<unsigned char *>(secreta.data()));
        strPublica = QString::fromLatin1(QByteArray(reinterpret_cast<const char *>(publica), sizeof publica).toHex());
    }
    // The Ed25519ph signature of the bytes, as the publisher makes it.
    QString strFirmar(const QByteArray &p_Datos) const
    {
        // The multi-part calls sign a hash of the data, not the data itself. A signature made this
        // way verifies only with the matching multi-part calls, not with the one-shot detached
        // ones.
        crypto_sign_state estado;
        crypto_sign_init(&estado);
        crypto_sign_update(&estado, reinterpret_cast<const unsigned char *>(p_Datos.constData()), p_Datos.size());
        unsigned char firma[crypto_sign_BYTES];
        // The length pointer may be null because the signature has a fixed size: 64 bytes, which
        // become 128 hex characters.
        crypto_sign_final_create(&estado, firma, nullptr, reinterpret_cast<const unsigned char *>(secreta.constData()));
        return QString::fromLatin1(QByteArray(reinterpret_cast<const char *>(firma), sizeof firma).toHex());
    }
};

struct Fichero {
    QString strCarpeta;  // below the program folder, "\" between levels
    QString strNombre;
    QByteArray datos;
    bool booEjecutable = false;
};

// The parent folders are made as needed. A failed ASSERT leaves only this helper, so the caller
// goes on with the test already marked as failed.
inline void poner(const QString &p_strCarpeta, const QString &p_strRelativa, const QByteArray &p_Datos, mode_t p_Modo)
{
    const QString ruta = p_strCarpeta + u'/' + p_strRelativa;
    QDir().mkpath(QFileInfo(ruta).path());
    ASSERT_TRUE(testsupport::writeFile(ruta, p_Datos));
    // The mode is set after writing because the umask cuts the mode of a newly created file; chmod
    // gives exactly 0666 or 04755.
    ASSERT_EQ(::chmod(QFile::encodeName(ruta).constData(), p_Modo), 0);
}

// The installed program 1.2.3 with the user's files beside it.
inline void programaViejo(const QString &p_strCarpeta)
{
    // The modes differ on purpose between files, so a mode lost or copied from the wrong file
    // shows up. The first four files have a successor in ficherosNuevos; the last three do not.
    poner(p_strCarpeta, QStringLiteral("QORVA_2010"), "programa 1.2.3", 0755);
    poner(p_strCarpeta, QStringLiteral("LIB/libZH61510_GDLL.so"), "biblioteca 1.2.3", 0666);
    poner(p_strCarpeta, QStringLiteral("DATOS/LEEME.TXT"), "leeme 1.2.3", 0640);
    poner(p_strCarpeta, QStringLiteral("TRUSK"), "copias 1.2.3", 04755);
    poner(p_strCarpeta, QStringLiteral("QORVAW10.MDB"), "datos del usuario", 0600);
    poner(p_strCarpeta, QStringLiteral("QORVA_2010.INI"), "[Opciones]\r\nIdioma=E\r\n", 0644);
    poner(p_strCarpeta, QStringLiteral("Descargas/QORVA_2010.IAV"), "indice guardado", 0644);
}

// The files of version 1.2.4, and `p_intRelleno` more to make the package longer.
inline QList<struct Fichero> ficherosNuevos(int p_intRelleno = 0);

// A package: the files as A00001.DAT on, their list (or `p_Lista` in its place) and VERSION.DAT.
inline QByteArray paquete(const QList<Fichero> &p_Ficheros, const QByteArray &p_Version,
                          const std::optional<QByteArray> &p_Lista = std::nullopt)
{
    // The folder and all in it vanish when the function returns, so the archive is read back into
    // memory before that.
    QTemporaryDir trabajo;
    QStringList entradas;
    QByteArray lista;
    int numero = 0;
    for (const Fichero &fichero : p_Ficheros) {
        // Numbering starts at 1 because A00000.DAT is the list itself. Number 1 padded to five
        // digits gives A00001.DAT.
        const QString alias = QStringLiteral("A%1.DAT").arg(++numero, 5, 10, QLatin1Char('0'));
        EXPECT_TRUE(testsupport::writeFile(trabajo.filePath(alias), fichero.datos));
        entradas.append(trabajo.filePath(alias));
        // One line per file: alias, name, folder and an optional X mark. The second file of
        // ficherosNuevos gives "A00002.DAT | pagina.htm | AYUDA\NUEVA"; an empty folder leaves its
        // field empty but keeps the separator.
        lista += alias.toLatin1() + " | " + fichero.strNombre.toLatin1() + " | " + fichero.strCarpeta.toLatin1() +
                 (fichero.booEjecutable ? " | X" : "") + "\r\n";
    }
    // A given p_Lista replaces the whole list while the files are still packed, which allows a
    // list that disagrees with the contents.
    EXPECT_TRUE(testsupport::writeFile(trabajo.filePath(QStringLiteral("A00000.DAT")), p_Lista.value_or(lista)));
    EXPECT_TRUE(testsupport::writeFile(trabajo.filePath(QStringLiteral("VERSION.DAT")), p_Version));
    // Each prepend goes to the front, so the final order is A00000.DAT, VERSION.DAT, A00001.DAT
    // and onwards.
    entradas.prepend(trabajo.filePath(QStringLiteral("VERSION.DAT")));
    entradas.prepend(trabajo.filePath(QStringLiteral("A00000.DAT")));
    const QString archivo = trabajo.filePath(QStringLiteral("paquete.zip"));
    EXPECT_FALSE(platform::zip::writeArchive(archivo, entradas, QString()));
    return testsupport::readFile(archivo);
}

inline QList<Fichero> ficherosNuevos(int p_intRelleno)
{
    QList<Fichero> ficheros = {
        {QString(), QStringLiteral("QORVA_2010"), "programa 1.2.4", true},
        {QStringLiteral("AYUDA\\NUEVA"), QStringLiteral("pagina.htm"), "<p>ayuda</p>"},
        {QStringLiteral("LIB"), QStringLiteral("libZH61510_GDLL.so"), "biblioteca 1.2.4"},
        {QString(), QStringLiteral("TRUSK"), "copias 1.2.4", true},
        {QStringLiteral("DATOS"), QStringLiteral("LEEME.TXT"), "leeme 1.2.4"},
        {QStringLiteral("bin"), QStringLiteral("herramienta"), "herramienta 1.2.4", true},
    };
    // The filler is spread over seven folders with 300 equal bytes per file. For i = 30 it is
    // MODIMP/F2, IMPRESO30.DAT, filled with 'e', since 30 % 26 is 4.
    for (int i = 0; i < p_intRelleno; ++i)
        ficheros.append({QStringLiteral("MODIMP/F%1").arg(i % 7), QStringLiteral("IMPRESO%1.DAT").arg(i),
                         QByteArray(300, char('a' + i % 26))});
    return ficheros;
}

// An index announcing `p_Version` ("1.2.4") with the package's address, size, digest and signature.
inline QByteArray indice(const QString &p_Version, const QString &p_strFile, qint64 p_lngSize, const QString &p_strControl,
                         const QString &p_strFirma)
{
    // The version must have at least three parts separated by dots, as partes[2] is read without a
    // check.
    const QStringList partes = p_Version.split(u'.');
    return QStringLiteral("[CURRENT VERSION]\r\nCHECK=4834\r\nAPPMAJOR=%1\r\nAPPMINOR=%2\r\nAPPREVISION=%3\r\n"
                          "FILE=%4\r\nSIZE=%5\r\nCONTROL=%6\r\nDATE=15/03/2011\r\nFIRMA=%7\r\n"
                          "[INF/C]\r\nCorrecciones del modelo\r\n\r\nNuevas listas\r\n[INF/E]\r\nEreduaren zuzenketak\r\n")
        .arg(partes[0], partes[1], partes[2], p_strFile)
        .arg(p_lngSize)
        .arg(p_strControl, p_strFirma)
        .toLatin1();
}

// Every entry below the folder (links not followed): its path, kind, permissions and content.
inline QByteArray hashArbol(const QString &p_strCarpeta)
{
    QStringList rutas;
    QDirIterator recorrido(p_strCarpeta, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                           QDirIterator::Subdirectories);
    while (recorrido.hasNext())
        rutas.append(recorrido.next());
    // The iterator gives no fixed order, so without the sort the same tree could hash differently
    // from one run to the next.
    rutas.sort();
    QCryptographicHash hash(QCryptographicHash::Sha256);
    for (const QString &ruta : rutas) {
        // Zeroed first, so an entry that lstat cannot read counts with mode 0 and no content.
        struct stat datos {};
        ::lstat(QFile::encodeName(ruta).constData(), &datos);
        // The path is relative, so the folder's own location does not enter through the names.
        // Times and owners are left out: rewriting a file with the same bytes and mode keeps the
        // hash.
        hash.addData(QDir(p_strCarpeta).relativeFilePath(ruta).toUtf8());
        hash.addData(QByteArray::number(quint32(datos.st_mode)));
        if (S_ISREG(datos.st_mode))
            hash.addData(testsupport::readFile(ruta));
        else if (S_ISLNK(datos.st_mode))
            hash.addData(QFile::symLinkTarget(ruta).toUtf8());
    }
    return hash.result().toHex();
}

// The staging folder and any half-made one.
inline QStringList preparados(const QString &p_strPrograma)
{
    // The trailing * also matches names with something added after the base name. An empty list
    // means that nothing was left behind.
    return QDir(p_strPrograma).entryList({QStringLiteral("_ActualizacionPendiente*")},
                                         QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
}

inline mode_t permisos(const QString &p_strRuta)
{
    struct stat datos {};
    ::lstat(QFile::encodeName(p_strRuta).constData(), &datos);
    // Drops the file type and keeps the setuid, setgid and sticky bits, so TRUSK of programaViejo
    // gives 04755 and not 0755. A path that does not exist gives 0.
    return datos.st_mode & 07777;
}

}  // namespace paqueteprueba
