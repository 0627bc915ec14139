/*
 * Turns a record's values and its description rows into one line of fixed columns, and decodes XML
 * references. strComponerRegistro drives the layout: row by row it reads the length and display
 * kinds through datoFila and appends a heading or a value. Both take their width from
 * lngLongitudCampo, which keeps headings above their values, so a change of width belongs there.
 * Numeric kinds pass through leerNumero, which keeps digits as text, and only amounts go through
 * Currency. The functions share no state.
 */
#include "FormatoRegistro.h"

#include "Atrapar.h"
#include "Currency.h"
#include "HelperSupport.h"
#include "KVG_FOR.h"
#include "KVG_STR.h"
#include "RunError.h"

namespace visor {

namespace {

// The number a raw text starts with: blanks skipped, an optional sign, digits and one ".".
struct Numero {
    bool negativo = false;
    QString entera;    // without leading zeros
    QString decimales; // without trailing zeros
    bool esCero() const { return entera.isEmpty() && decimales.isEmpty(); }
};

// Reading stops at the first character that does not fit, a second "." included, and the rest is
// ignored; a text without digits gives zero. " -007.50x" becomes negativo, entera "7", decimales
// "5".
Numero leerNumero(const QString &p_strTexto)
{
    Numero numero;
    qsizetype i = 0;
    const qsizetype n = p_strTexto.size();
    while (i < n && p_strTexto.at(i) == u' ')
        ++i;
    if (i < n && (p_strTexto.at(i) == u'+' || p_strTexto.at(i) == u'-'))
        numero.negativo = p_strTexto.at(i++) == u'-';
    bool punto = false;
    for (; i < n; ++i) {
        const QChar c = p_strTexto.at(i);
        if (c == u'.' && !punto) {
            punto = true;
        } else if (c >= u'0' && c <= u'9') {
            (punto ? numero.decimales : numero.entera).append(c);
        } else {
            break;
        }
    }
    qsizetype ceros = 0;
    while (ceros < numero.entera.size() && numero.entera.at(ceros) == u'0')
        ++ceros;
    numero.entera.remove(0, ceros);
    while (!numero.decimales.isEmpty() && numero.decimales.endsWith(u'0'))
        numero.decimales.chop(1);
    // Zero loses its sign, so "-0.00" is later written "0" and not "-0".
    if (numero.esCero())
        numero.negativo = false;
    return numero;
}

// A whole part is written even when there is none, so ".50" comes back as "0.5". No numeric type
// is involved, so a number of any length keeps its digits.
QString comoTexto(const Numero &p_numero)
{
    QString texto = p_numero.negativo ? QStringLiteral("-") : QString();
    texto += p_numero.entera.isEmpty() ? QStringLiteral("0") : p_numero.entera;
    if (!p_numero.decimales.isEmpty())
        texto += u'.' + p_numero.decimales;
    return texto;
}

// The raw text counts hundredths: "12345" is divided by 100 and shown as 123,45. Zero gives an
// empty text, which leaves the column blank. A number that Currency cannot take is thrown as an
// overflow, which strValorMostrado lets through to its caller.
QString importe(const Numero &p_numero)
{
    if (p_numero.esCero())
        return QString();
    const std::optional<Currency> valor = Currency::fromText(comoTexto(p_numero));
    if (!valor)
        throw RunError::fromNumber(kErrOverflow);
    return KVG_FOR::strCurrencyVAL_PAN(Currency::fromRaw(valor->raw() / 100), QStringLiteral("E"));
}

}  // namespace

QStringList CargarTiposVisor()
{
    QStringList tipos;
    helpers::atrapar(QStringLiteral("Tipos Visor"), [&] {
        tipos = {QStringLiteral("IMPORTE"),     QStringLiteral("NUMERO"), QStringLiteral("CODIGO_DER"),
                 QStringLiteral("CODIGO_IZQ"),  QStringLiteral("NUMERO_CERO"), QStringLiteral("FILLER"),
                 QStringLiteral("OCULTO")};
    });
    return tipos;
}

int32_t lngLongitudCampo(const QString &p_strTipo, int32_t p_lngLongitud)
{
    if (p_strTipo.contains(QLatin1String("IMPORTE")))
        return p_lngLongitud + p_lngLongitud / 3 + 1;
    return p_lngLongitud;
}

QStringList elementosTipoVisor(const QString &p_strTipoVisor)
{
    Collection partes;
    KVG_STR::DescomponerCadena(p_strTipoVisor, QStringLiteral(","), partes, 10, true, false);
    QStringList elementos;
    for (const auto &parte : partes)
        elementos << parte.value.toString();
    return elementos;
}

// The first kind alone chooses the notation, but the width looks at the whole kinds text:
// "NUMERO,IMPORTE" with length 9 is shown as a plain number in 9 + 3 + 1 = 13 columns.
QString strValorMostrado(const QString &p_strTipoVisor, int32_t p_lngLongitud, const QString &p_strValor)
{
    const QStringList elementos = elementosTipoVisor(p_strTipoVisor);
    const QString tipo = elementos.isEmpty() ? QString() : helpers::upperTrim(elementos.first());
    const int32_t ancho = lngLongitudCampo(p_strTipoVisor, p_lngLongitud);
    using namespace KVG_STR;
    // Hidden kinds give no text at all, not even padding; in a composed line just the separating
    // blank remains of them.
    if (tipo == u"FILLER" || tipo == u"OCULTO")
        return QString();
    if (tipo == u"IMPORTE")
        return strJustificar(importe(leerNumero(p_strValor)), kJustifyText, kAlignRight, ancho);
    if (tipo == u"CODIGO_DER")
        return strJustificar(comoTexto(leerNumero(p_strValor)), kJustifyNumeric, kAlignRight, ancho);
    if (tipo == u"CODIGO_IZQ")
        return strJustificar(comoTexto(leerNumero(p_strValor)), kJustifyNumeric, kAlignLeft, ancho);
    // Zero is left blank here but written under NUMERO_CERO: "000" gives an empty column in the
    // first and "0" in the second.
    if (tipo == u"NUMERO") {
        const Numero numero = leerNumero(p_strValor);
        return strJustificar(numero.esCero() ? QString() : comoTexto(numero), kJustifyText, kAlignRight, ancho);
    }
    if (tipo == u"NUMERO_CERO")
        return strJustificar(comoTexto(leerNumero(p_strValor)), kJustifyText, kAlignRight, ancho);
    // With no kind or an unknown one the value is not parsed as a number, so its leading zeros
    // stay.
    return strJustificar(p_strValor, kJustifyText, kAlignLeft, ancho);
}

// A missing row, a row that is not a collection and a missing item all give the same empty text.
// Callers that read a length with toInt() then get 0.
QString datoFila(const Collection &p_Filas, int p_intFila, int p_intItem)
{
    const Variant *fila = p_Filas.at(p_intFila);
    if (!fila)
        return QString();
    const std::optional<Collection> datos = fila->toCollection();
    if (!datos)
        return QString();
    const Variant *dato = datos->at(p_intItem);
    return dato ? dato->toString() : QString();
}

QString strCabeceraCampo(const Collection &p_Filas, int p_intCampo)
{
    QString cabecera;
    helpers::atrapar(QStringLiteral("Formateo Valor"), [&] {
        // datoFila would turn a missing row into empty text and hide it, so it is raised as an
        // error first.
        if (!p_Filas.at(p_intCampo))
            throw RunError::fromNumber(kErrSubscriptOutOfRange);
        const QString tipoVisor = datoFila(p_Filas, p_intCampo, 13);
        const int32_t ancho = lngLongitudCampo(tipoVisor, datoFila(p_Filas, p_intCampo, 5).toInt());
        // A hidden kind in any position empties the heading. The return leaves only the lambda,
        // with cabecera still empty.
        for (const QString &elemento : elementosTipoVisor(tipoVisor)) {
            const QString tipo = elemento.toUpper();
            if (tipo == u"FILLER" || tipo == u"OCULTO")
                return;
        }
        // Amounts are placed at the right of their column, so their headings are too; the other
        // headings start at the left.
        cabecera = KVG_STR::strJustificar(datoFila(p_Filas, p_intCampo, 9), KVG_STR::kJustifyText,
                                          tipoVisor.contains(QLatin1String("IMPORTE")) ? KVG_STR::kAlignRight
                                                                                        : KVG_STR::kAlignLeft,
                                          ancho);
    });
    return cabecera;
}

// Values and rows are matched by position, so p_Valores must follow the order of p_Filas. A
// failure ends the loop, and the pieces added before it are still returned.
QString strComponerRegistro(const Collection &p_Valores, const Collection &p_Filas)
{
    QString linea;
    helpers::atrapar(QStringLiteral("Componer Registro"), [&] {
        const bool cabecera = p_Valores.isEmpty();
        for (int i = 1; i <= p_Filas.count(); ++i) {
            if (cabecera) {
                linea += strCabeceraCampo(p_Filas, i);
            } else {
                // A missing value stays empty but is laid out all the same, so the later columns
                // keep their place; a CODIGO_DER or NUMERO_CERO field then shows "0".
                QString valor;
                if (const Variant *campo = p_Valores.at(i))
                    if (const std::optional<Collection> datos = campo->toCollection())
                        if (const Variant *texto = datos->find(QStringLiteral("VALOR")))
                            valor = texto->toString();
                linea += strValorMostrado(datoFila(p_Filas, i, 13), datoFila(p_Filas, i, 5).toInt(), valor);
            }
            linea += u' ';
        }
    });
    return linea;
}

// One pass, in which replaced text is not scanned again: "&amp;lt;" gives "&lt;" and not "<".
QString strDecodificarXML(const QString &p_strTexto)
{
    if (!p_strTexto.contains(u'&'))
        return p_strTexto;
    QString texto;
    texto.reserve(p_strTexto.size());
    qsizetype i = 0;
    const qsizetype n = p_strTexto.size();
    while (i < n) {
        const QChar c = p_strTexto.at(i);
        const qsizetype fin = c == u'&' ? p_strTexto.indexOf(u';', i + 1) : -1;
        // A ";" more than 12 characters on does not count as the end of a reference, so a stray
        // "&" in ordinary text is copied as it stands.
        if (fin < 0 || fin - i > 12) {
            texto += c;
            ++i;
            continue;
        }
        const QString nombre = p_strTexto.mid(i + 1, fin - i - 1);
        QString sustituto;
        if (nombre == u"amp")
            sustituto = QStringLiteral("&");
        else if (nombre == u"lt")
            sustituto = QStringLiteral("<");
        else if (nombre == u"gt")
            sustituto = QStringLiteral(">");
        else if (nombre == u"quot")
            sustituto = QStringLiteral("\"");
        else if (nombre == u"apos")
            sustituto = QStringLiteral("'");
        else if (nombre.startsWith(u'#') && nombre.size() > 1) {
            bool valido = false;
            const uint codigo = (nombre.at(1) == u'x' || nombre.at(1) == u'X') ? nombre.mid(2).toUInt(&valido, 16)
                                                                             : nombre.mid(1).toUInt(&valido, 10);
            // Zero, surrogate codes and values above 0x10FFFF are refused: sustituto stays empty
            // and the reference is kept as written. "&#65;" gives "A".
            if (valido && codigo > 0 && codigo <= 0x10FFFF && !(codigo >= 0xD800 && codigo <= 0xDFFF)) {
                const char32_t punto = codigo;
                sustituto = QString::fromUcs4(&punto, 1);
            }
        }
        // Only the "&" is copied and the scan resumes right after it, so a reference further on is
        // still found: "&foo&amp;" gives "&foo&".
        if (sustituto.isEmpty()) {
            texto += c;
            ++i;
            continue;
        }
        texto += sustituto;
        i = fin + 1;
    }
    return texto;
}

}  // namespace visor
