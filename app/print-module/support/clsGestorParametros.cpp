/*
 * Turns rows of a definition table into named run parameters and answers them as text or whole
 * numbers. booCargarConfiguracion must run first: it keys the definitions by name, and
 * booCargar_FicParametros then stores one value per definition under the same key, which lets
 * booValidarParametros and strParametroCont go from a definition to its value. The file name kept
 * by the load is also what BooKvo reads, so KVO is looked up in the file at each question while
 * the other names are answered from memory. lngParametro builds on strParametro, which passes KVO
 * on to BooKvo.
 */
#include "clsGestorParametros.h"

#include "Atrapar.h"
#include "HelperSupport.h"
#include "KVG_BAS.h"
#include "MessageBox.h"
#include "NombreSql.h"
#include "ProfileFile.h"
#include "RunError.h"
#include "SystemPrinter.h"

#include <QFileInfo>
#include <optional>

#include <cmath>

namespace gmi {

namespace {

// The factory is a static inside a function, so it exists from the first use, even when another
// static initializer registers the window. It is shared by all managers.
clsGestorParametros::FabricaVentana &fabricaVentana()
{
    static clsGestorParametros::FabricaVentana fabrica;
    return fabrica;
}

const QString kReservado = QStringLiteral("KVO");
const QString kSeccionParametros = QStringLiteral("Parametros");
constexpr int kLongitudMaxima = 254;

// A column that is missing from the row reads as empty text, so callers cannot tell it from an
// empty column.
QString campo(const Collection &fila, const QString &nombre)
{
    const Variant *valor = fila.find(nombre);
    return valor ? valor->toString() : QString();
}

void plain(const QString &text) { platform::messageBox().show(QString(), text, platform::MsgIcon::None, platform::MsgButtons::Ok); }

// A settings file is read only when it is a regular file: a device or a pipe would hang or
// feed the run anything.
bool legible(const QString &path)
{
    // A missing file passes: the load then falls back on the defaults instead of failing.
    const QFileInfo info(path);
    return !info.exists() || info.isFile();
}

}  // namespace

void clsGestorParametros::setVentanaParametros(FabricaVentana p_fabrica) { fabricaVentana() = std::move(p_fabrica); }

// Collects a sign, digits and one point, and stops at the first other character. Blanks are
// removed beforehand, so "1 200.50 EUR" gives 1200.5, while a comma ends the number and "12,5"
// gives 12.
double valorInicial(const QString &p_strTexto)
{
    QString digits;
    bool point = false;
    bool any = false;
    int i = 0;
    QString text = p_strTexto;
    text.remove(u' ');
    if (i < text.size() && (text[i] == u'-' || text[i] == u'+'))
        digits += text[i++];
    for (; i < text.size(); ++i) {
        const QChar c = text[i];
        if (c.isDigit() && c.unicode() < 128) {
            digits += c;
            any = true;
        } else if (c == u'.' && !point) {
            digits += c;
            point = true;
        } else {
            break;
        }
    }
    // A sign or a point alone has no digit and counts as 0.
    return any ? digits.toDouble() : 0.0;
}

// Unlike valorInicial it judges the whole text: "12,5" and "-3." pass, "1.200,5" fails on its
// second separator and "," fails for want of a digit. Inner blanks are refused too.
bool esNumero(const QString &p_strTexto)
{
    const QString text = p_strTexto.trimmed();
    int i = 0;
    if (i < text.size() && (text[i] == u'-' || text[i] == u'+'))
        ++i;
    bool digit = false;
    bool separator = false;
    for (; i < text.size(); ++i) {
        const QChar c = text[i];
        if (c.isDigit() && c.unicode() < 128)
            digit = true;
        else if ((c == u',' || c == u'.') && !separator)
            separator = true;
        else
            return false;
    }
    return digit;
}

// Empties the definitions first, so a failed query leaves none behind. Bad rows are reported and
// skipped while the loop goes on; the answer is true only if no row was refused and nothing was
// thrown.
bool clsGestorParametros::booCargarConfiguracion(platform::Database &p_Dtb, const QString &p_strTabla)
{
    bool ok = true;
    m_colDefiniciones = Collection();
    const bool ran = helpers::atrapar(helpers::localized(QStringLiteral("Cargar Configuración"), QStringLiteral("Konfigurazioa kargatu")), [&] {
        const std::optional<Collection> filas = KVG_BAS::colConsultaDAO(
            p_Dtb, QStringLiteral("SELECT * FROM ") + nombreSql(p_strTabla) + QStringLiteral(" ORDER BY [SECUENCIA]"));
        if (!filas) {
            plain(QStringLiteral("Error al cargar la lista de parámetros."));
            ok = false;
            return;
        }
        for (const auto &entry : *filas) {
            const Collection fila = helpers::coleccionDe(entry.value);
            const QString nombre = campo(fila, QStringLiteral("NOMBRE"));
            if (helpers::upperTrim(nombre) == kReservado) {
                plain(QStringLiteral("No se puede utilizar KVO como parametro"));
                ok = false;
                continue;
            }
            // Each row has a trap of its own: a duplicate name throws, is reported, and the
            // following rows are still loaded. With only the outer trap the first duplicate would
            // end the load.
            if (!helpers::atrapar(helpers::localized(QStringLiteral("Cargar Configuración"), QStringLiteral("Konfigurazioa kargatu")), [&] {
                    if (!m_colDefiniciones.tryAdd(fila, nombre))
                        throw RunError(kErrDuplicateKey, helpers::localized(QStringLiteral("El parámetro '%1' está definido más de una vez."),
                                                           QStringLiteral("'%1' parametroa behin baino gehiagotan dago definituta."))
                                                    .arg(nombre));
                }))
                ok = false;
        }
    });
    return ran && ok;
}

// Fills the values from the given file, or from the file the parameter window names when none is
// given. The return value and p_booAceptado are separate answers: a window that was not accepted
// but names a file still has its values loaded, so a caller has to look at both.
bool clsGestorParametros::booCargar_FicParametros(const QString &p_strFichero, bool &p_booAceptado,
                                                  const bool &p_booValDef)
{
    bool ok = true;
    const bool ran = helpers::atrapar(helpers::localized(QStringLiteral("Cargar Parámetros"), QStringLiteral("Parametroak kargatu")), [&] {
        p_booAceptado = true;
        m_colParametros = Collection();
        QString fichero = p_strFichero;
        if (fichero.isEmpty()) {
            std::unique_ptr<iVentanaParametros> ventana = fabricaVentana() ? fabricaVentana()() : nullptr;
            // The controls are built from the definitions, hence these must be loaded before the
            // window is asked for.
            if (!ventana || !ventana->booCrearControles(m_colDefiniciones, p_booValDef)) {
                ok = false;
                return;
            }
            ventana->MostrarModal();
            p_booAceptado = ventana->booAceptar();
            fichero = ventana->strFicheroINI();
        }
        if (fichero.isEmpty()) {
            ok = false;
            return;
        }
        if (!legible(fichero))
            throw RunError(kErrPathFileAccess, helpers::localized(QStringLiteral("El fichero de parámetros no es un fichero normal: "),
                                                QStringLiteral("Parametro-fitxategia ez da fitxategi arrunta: "))
                                     + fichero);
        // Written only once the file has passed the check; after a refused file the earlier name
        // stays, although the values were already emptied above.
        strFicheroParametros = fichero;
        // The print system is asked once, and only when a definition takes the default printer.
        std::optional<QString> impresoraPredeterminada;
        for (const auto &entry : m_colDefiniciones) {
            const Collection definicion = helpers::coleccionDe(entry.value);
            QString defecto = campo(definicion, QStringLiteral("VALOR_DEFECTO"));
            // The marker is compared trimmed and upper-cased, so " $(printer) " also takes the
            // default printer.
            if (helpers::upperTrim(defecto) == QLatin1String("$(PRINTER)")) {
                if (!impresoraPredeterminada)
                    impresoraPredeterminada = helpers::SystemPrinter::instance().defaultPrinterName();
                defecto = *impresoraPredeterminada;
            }
            QString valor = platform::profileString(fichero, campo(definicion, QStringLiteral("SECCION_INI")),
                                                    campo(definicion, QStringLiteral("ENTRADA_INI")), defecto)
                                .left(kLongitudMaxima);
            // A key that is present but empty in the file takes the default as well.
            if (valor.isEmpty())
                valor = defecto;
            // The definition's key is used again here; booValidarParametros and strParametroCont
            // find the value through it.
            m_colParametros.add(valor, entry.key);
        }
    });
    return ran && ok;
}

// Stops at the first definition whose value does not fit and describes it in p_strError, which
// stays empty on success. Types other than NUM and TXT are not checked.
bool clsGestorParametros::booValidarParametros(QString &p_strError) const
{
    p_strError.clear();
    for (const auto &entry : m_colDefiniciones) {
        // A return inside the lambda would leave only the lambda, so the flag carries the failure
        // out to the loop.
        bool failed = false;
        helpers::sinAviso([&] {
            const Collection definicion = helpers::coleccionDe(entry.value);
            const bool obligatorio = campo(definicion, QStringLiteral("OBLIGATORIO")) == QLatin1String("S");
            const QString tipo = helpers::upperTrim(campo(definicion, QStringLiteral("TIPO_DATO")));
            const QString valor = m_colParametros.item(entry.key).toString();
            const QString donde = QStringLiteral(" en la entrada '") + campo(definicion, QStringLiteral("ENTRADA_INI"))
                                  + QStringLiteral("' de la sección '")
                                  + campo(definicion, QStringLiteral("SECCION_INI")) + u'\'';
            // An empty value is no format error but fails when the parameter is mandatory, since
            // valorInicial makes it 0. Mandatory "0" and "-3" fail too, while an optional "-3"
            // passes.
            if (tipo == QLatin1String("NUM")) {
                if (!valor.isEmpty() && !esNumero(valor)) {
                    p_strError = QStringLiteral("Error en Fichero de Parámetros. No hay un dato numérico") + donde;
                    failed = true;
                } else if (obligatorio && !(valorInicial(valor) > 0)) {
                    p_strError = QStringLiteral("Error en Fichero de Parámetros. Se espera un valor numérico mayor que 0")
                                 + donde;
                    failed = true;
                }
            } else if (tipo == QLatin1String("TXT")) {
                if (obligatorio && valor.isEmpty()) {
                    p_strError = QStringLiteral("Error en Fichero de Parámetros. Se espera un valor") + donde;
                    failed = true;
                }
            }
        });
        if (failed)
            return false;
    }
    return true;
}

// Gives the text held for the name, or the empty text when the lookup fails. KVO is answered
// before the collection is consulted, because the load never admits a definition of that name.
QString clsGestorParametros::strParametro(const QString &p_strNombre) const
{
    if (helpers::upperTrim(p_strNombre) == kReservado)
        return BooKvo() ? QStringLiteral("S") : QStringLiteral("N");
    QString valor;
    helpers::atrapar(QStringLiteral("strParametro"), [&] { valor = m_colParametros.item(p_strNombre).toString(); });
    return valor;
}

// The value is replaced by removing the entry and adding it again. The add stands outside the
// trap: an unknown name is reported first and then added all the same.
void clsGestorParametros::setStrParametro(const QString &p_strNombre, const QString &p_strValor)
{
    helpers::atrapar(helpers::localized(QStringLiteral("Establecer valor Parámetro"), QStringLiteral("Parametroaren balioa ezarri")), [&] {
        if (!m_colParametros.remove(p_strNombre))
            throw RunError::fromNumber(kErrInvalidProcedureCall);
    });
    m_colParametros.add(p_strValor, p_strNombre);
}

// Reads the text with a comma or a point as decimal mark and rounds it to a whole number, halves
// to even in the default rounding mode: "2,5" gives 2 and "3,5" gives 4. Text that is no number,
// or one out of range, is reported and gives 0.
int32_t clsGestorParametros::lngParametro(const QString &p_strNombre) const
{
    int32_t valor = 0;
    const QString texto = strParametro(p_strNombre);
    helpers::atrapar(QStringLiteral("lngParametro"), [&] {
        if (!esNumero(texto))
            throw RunError::fromNumber(kErrTypeMismatch);
        const double numero = QString(texto.trimmed()).replace(u',', u'.').toDouble();
        // The test comes before the cast because converting a double outside the int32_t range is
        // undefined. 2147483647.4 still rounds down into range; -2147483648 is refused, as the
        // bound is symmetric.
        if (!(std::fabs(numero) < 2147483647.5))
            throw RunError::fromNumber(kErrOverflow);
        valor = static_cast<int32_t>(std::nearbyint(numero));
    });
    return valor;
}

// Finds the value by the SECUENCIA of its definition instead of by name. The first match wins; a
// number that matches no definition gives the empty text without a box.
QString clsGestorParametros::strParametroCont(int32_t p_intContador) const
{
    QString valor;
    helpers::atrapar(QStringLiteral("strParametro"), [&] {
        for (const auto &entry : m_colDefiniciones) {
            const Collection definicion = helpers::coleccionDe(entry.value);
            if (valorInicial(campo(definicion, QStringLiteral("SECUENCIA"))) == p_intContador) {
                valor = m_colParametros.item(entry.key).toString();
                return;
            }
        }
    });
    return valor;
}

// Reads the file again at each call, so a change in the file shows at once. Without a loaded file
// name it shows a message and answers false; a missing key counts as "N".
bool clsGestorParametros::BooKvo() const
{
    if (strFicheroParametros.trimmed().isEmpty()) {
        plain(QStringLiteral("No se puede recupera Kvo antes de cargar el fichero de parámetros"));
        return false;
    }
    if (!legible(strFicheroParametros))
        return false;
    return helpers::upperTrim(platform::profileString(strFicheroParametros, kSeccionParametros, kReservado,
                                                      QStringLiteral("N")))
           == QLatin1String("S");
}

void clsGestorParametros::FicheroDatosDefecto(const QString &p_strValor, const QString &p_strNomClave)
{
    helpers::atrapar(helpers::localized(QStringLiteral("Establecer valor Parámetro"), QStringLiteral("Parametroaren balioa ezarri")), [&] {
        Collection definicion = helpers::coleccionDe(m_colDefiniciones.item(p_strNomClave));
        if (!definicion.replace(QStringLiteral("VALOR_DEFECTO"), p_strValor))
            throw RunError::fromNumber(kErrInvalidProcedureCall);
    });
}

// The definition is picked by p_strNomClave alone, as in FicheroDatosDefecto, so the two members
// are interchangeable.
void clsGestorParametros::FicheroLOGDefecto(const QString &p_strValor, const QString &p_strNomClave)
{
    FicheroDatosDefecto(p_strValor, p_strNomClave);
}

}  // namespace gmi
