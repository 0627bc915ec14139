/*
 * Gives the helpers their blank trimming, their two-language texts for system and file errors, and
 * their message boxes. localized picks the Castilian or Basque text by the running language, and
 * the error descriptions are built on it. fileErrorDescription works backwards from a device's
 * text to an error number and then uses the wording of systemErrorDescription. The description
 * functions only return text; showing it is left to the three report functions, which go through
 * platform::messageBox().
 */
#include "HelperSupport.h"

#include "CodePage.h"
#include "MessageBox.h"
#include "Idioma.h"

#include <QCoreApplication>
#include <QFileDevice>

#include <cerrno>
#include <cstring>

namespace helpers {

// Only the space character is removed, unlike QString::trimmed(), so tabs and line ends stay: "  a
// b " becomes "a b". The result points into the caller's characters and must not outlive them.
QStringView trimBlanks(QStringView text)
{
    while (!text.isEmpty() && text.front() == u' ')
        text = text.mid(1);
    while (!text.isEmpty() && text.back() == u' ')
        text.chop(1);
    return text;
}

QString trimBlanks(const QString &text)
{
    const QStringView trimmed = trimBlanks(QStringView(text));
    // Trimming can only shorten, so an equal size means nothing was removed and the original
    // string can be returned without building a new one.
    return trimmed.size() == text.size() ? text : trimmed.toString();
}

QString trimLeftBlanks(const QString &text)
{
    qsizetype first = 0;
    while (first < text.size() && text.at(first) == u' ')
        ++first;
    // For a text of nothing but blanks, first reaches the size and mid() gives an empty string.
    return text.mid(first);
}

// Upper-casing follows Unicode and may lengthen the text ("ß" becomes "SS"), so the result's size
// is not bounded by the input's.
QString upperTrim(const QString &text) { return trimBlanks(text).toUpper(); }

QString localized(const QString &castilian, const QString &basque)
{
    return idiomaEjecucion().texto(castilian, basque);
}

// Takes an errno value. The caller has to save errno straight after the failed call, since later
// library calls may overwrite it.
QString systemErrorDescription(int errorNumber)
{
    switch (errorNumber) {
    case ENOENT:
        return localized(QStringLiteral("No se ha encontrado el archivo"), QStringLiteral("Ez da fitxategia aurkitu"));
    case ENOTDIR:
        return localized(QStringLiteral("No se ha encontrado la ruta de acceso"),
                         QStringLiteral("Ez da bide-izena aurkitu"));
    case EACCES:
    case EPERM:
        return localized(QStringLiteral("Permiso denegado"), QStringLiteral("Baimena ukatu da"));
    case EROFS:
        return localized(QStringLiteral("El sistema de archivos es de solo lectura"),
                         QStringLiteral("Fitxategi-sistema irakurtzeko soilik da"));
    case EFBIG:
        return localized(QStringLiteral("El archivo es demasiado grande"), QStringLiteral("Fitxategia handiegia da"));
    case EEXIST:
        return localized(QStringLiteral("El archivo ya existe"), QStringLiteral("Fitxategia badago lehendik"));
    case ENOTEMPTY:
        return localized(QStringLiteral("Error de acceso a la ruta o el archivo: la carpeta no está vacía"),
                         QStringLiteral("Errorea bide-izena edo fitxategia atzitzean: karpeta ez dago hutsik"));
    case EISDIR:
        return localized(QStringLiteral("Error de acceso a la ruta o el archivo: es una carpeta"),
                         QStringLiteral("Errorea bide-izena edo fitxategia atzitzean: karpeta bat da"));
    // A used-up quota is told as a full disk, although the volume itself may still have room.
    case ENOSPC:
    case EDQUOT:
        return localized(QStringLiteral("Disco lleno"), QStringLiteral("Diskoa beteta dago"));
    // A busy file and a program file that is being run share one text, so the cause cannot be told
    // from it.
    case EBUSY:
    case ETXTBSY:
        return localized(QStringLiteral("El archivo ya está abierto"), QStringLiteral("Fitxategia irekita dago"));
    case ENAMETOOLONG:
        return localized(QStringLiteral("Nombre de archivo incorrecto: demasiado largo"),
                         QStringLiteral("Fitxategi-izen okerra: luzeegia da"));
    case EINVAL:
        return localized(QStringLiteral("Nombre de archivo incorrecto"), QStringLiteral("Fitxategi-izen okerra"));
    case ELOOP:
        return localized(QStringLiteral("Error de acceso a la ruta o el archivo: demasiados enlaces simbólicos"),
                         QStringLiteral("Errorea bide-izena edo fitxategia atzitzean: esteka sinboliko gehiegi"));
    case EIO:
        return localized(QStringLiteral("Error de E/S en el dispositivo"), QStringLiteral("S/I errorea gailuan"));
    default:
        // A cause we have no words of our own for keeps the system's text as its detail.
        return localized(QStringLiteral("Error del sistema"), QStringLiteral("Sistemaren errorea")) + QStringLiteral(" (")
               + QString::fromLocal8Bit(std::strerror(errorNumber)) + u')';
    }
}

QString fileErrorDescription(const QFileDevice &file)
{
    // The device gives no error number, only the system's text of it; the toolkit gives its own
    // translation of a few.
    const QString text = file.errorString();
    // Each row ties an error number to the English text the toolkit uses for it, which is also the
    // key of its translation. A null means that only the system's own text is compared.
    static const struct {
        int number;
        const char *toolkit;
    } kCausas[] = {{ENOSPC, "No space left on device"}, {EACCES, "Permission denied"}, {ENOENT, "No such file or directory"},
                   {EDQUOT, nullptr}, {EPERM, nullptr}, {ENOTDIR, nullptr}, {EROFS, nullptr}, {EFBIG, nullptr},
                   {EISDIR, nullptr}, {ENAMETOOLONG, nullptr}, {EIO, nullptr}};
    // strerror is asked at run time because its wording depends on the locale. With "No space left
    // on device" the first row matches by one of its texts and the answer is "Disco lleno" or its
    // Basque form. The null check must come before the toolkit comparisons, which need a real
    // string.
    for (const auto &causa : kCausas)
        if (text == QString::fromLocal8Bit(std::strerror(causa.number))
            || (causa.toolkit && (text == QLatin1String(causa.toolkit)
                                  || text == QCoreApplication::translate("QIODevice", causa.toolkit))))
            return systemErrorDescription(causa.number);
    // A text that fits no row is passed on as the device gave it, in whatever language that is.
    return text;
}

// Writes nothing itself: it is meant for after a failed write and only works out the likely cause.
// Only the value is examined; it is not quoted in the message, so the user sees the key, the
// section and the file.
QString settingsWriteFailure(const QString &key, const QString &section, const QString &file, const QString &value)
{
    if (!platform::fitsAnsi(value))
        return localized(QStringLiteral("No se ha escrito la clave '%1' de la sección '%2' en el fichero de configuración "
                                        "'%3': su valor tiene caracteres que ese fichero no puede guardar."),
                         QStringLiteral("Ez da '%2' ataleko '%1' gakoa idatzi '%3' konfigurazio-fitxategian: haren "
                                        "balioak fitxategi horrek gorde ezin dituen karaktereak ditu."))
            .arg(key, section, file);
    // The three arguments are replaced in a single pass. That lets the Basque text name %2 before
    // %1, and a key that itself contains "%2" is not expanded again, as it would be with chained
    // arg() calls.
    return localized(QStringLiteral("No se pudo escribir la clave '%1' de la sección '%2' en el fichero de "
                                    "configuración '%3'."),
                     QStringLiteral("Ezin izan da '%2' ataleko '%1' gakoa idatzi '%3' konfigurazio-fitxategian."))
        .arg(key, section, file);
}

// This and the two functions below differ only in the icon. OK is the one button, so the answer
// carries nothing and is dropped.
void reportFailure(const QString &title, const QString &description)
{
    platform::messageBox().show(title, description, platform::MsgIcon::Information,
                                platform::MsgButtons::Ok);
}

void reportPlain(const QString &title, const QString &text)
{
    platform::messageBox().show(title, text, platform::MsgIcon::None, platform::MsgButtons::Ok);
}

// The critical icon sets this apart from reportFailure, which shows its text as information.
void reportError(const QString &title, const QString &text)
{
    platform::messageBox().show(title, text, platform::MsgIcon::Critical, platform::MsgButtons::Ok);
}

}  // namespace helpers
