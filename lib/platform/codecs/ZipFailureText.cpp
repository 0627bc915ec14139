#include "ZipFailureText.h"

#include "Idioma.h"

namespace platform::zip {

namespace {

QString localized(const QString &p_strCastellano, const QString &p_strEuskera)
{
    return idiomaEjecucion().texto(p_strCastellano, p_strEuskera);
}

}  // namespace

QString strDescripcionFalloZip(const ZipFailure &failure)
{
    const QString &subject = failure.subject;
    switch (failure.kind) {
    case ZipFailure::None:
        return {};
    case ZipFailure::CannotOpen:
        return localized(QStringLiteral("No se puede abrir el archivo comprimido \"%1\": no existe o no es un archivo zip."),
                         QStringLiteral("Ezin da \"%1\" fitxategi konprimitua ireki: ez dago edo ez da zip fitxategia."))
            .arg(subject);
    case ZipFailure::NoFiles:
        return localized(QStringLiteral("No hay ningún fichero que comprimir: no se ha creado \"%1\"."),
                         QStringLiteral("Ez dago konprimitzeko fitxategirik: ez da \"%1\" sortu."))
            .arg(subject);
    case ZipFailure::MissingFile:
        return localized(QStringLiteral("No se puede leer el fichero \"%1\"."),
                         QStringLiteral("Ezin da \"%1\" fitxategia irakurri."))
            .arg(subject);
    case ZipFailure::DuplicateName:
        return localized(QStringLiteral("Hay dos ficheros con el nombre \"%1\": el archivo comprimido no puede guardar los dos. No se ha creado."),
                         QStringLiteral("Bi fitxategik dute \"%1\" izena: fitxategi konprimituak ezin ditu biak gorde. Ez da sortu."))
            .arg(subject);
    case ZipFailure::UnsafeEntry:
        return localized(QStringLiteral("El archivo comprimido contiene la entrada \"%1\", que quedaría fuera de la carpeta de destino. No se ha descomprimido nada."),
                         QStringLiteral("Fitxategi konprimituak \"%1\" sarrera du, helburuko karpetatik kanpo geratuko litzatekeena. Ez da ezer deskonprimitu."))
            .arg(subject);
    case ZipFailure::WrongPassword:
        return localized(QStringLiteral("La contraseña no es correcta para la entrada \"%1\". No se ha descomprimido nada."),
                         QStringLiteral("Pasahitza ez da zuzena \"%1\" sarrerarako. Ez da ezer deskonprimitu."))
            .arg(subject);
    case ZipFailure::DamagedEntry:
        return localized(QStringLiteral("La entrada \"%1\" del archivo comprimido está dañada. No se ha descomprimido nada."),
                         QStringLiteral("Fitxategi konprimituko \"%1\" sarrera hondatuta dago. Ez da ezer deskonprimitu."))
            .arg(subject);
    case ZipFailure::CannotWrite:
        return localized(QStringLiteral("No se puede escribir \"%1\"."), QStringLiteral("Ezin da \"%1\" idatzi."))
            .arg(subject);
    case ZipFailure::Unsupported:
        return localized(QStringLiteral("\"%1\" usa un método de cifrado o de compresión que no se admite."),
                         QStringLiteral("\"%1\"(e)k onartzen ez den zifratze- edo konpresio-metodo bat erabiltzen du."))
            .arg(subject);
    }
    return {};
}

}  // namespace platform::zip
