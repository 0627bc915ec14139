/*
 * Turns definition rows into placed fields and sends their values to the printer or to the print
 * file writer. booAsignarPropiedades has to fill the field first; the printing methods then look
 * up a value by counter with strValor, fit it with strAjustarValorImpresion, work out its position
 * and end in ImprimirValorXY, which picks the output by the processor's mode. ImprimirAnexo does
 * both halves itself, from a single annex item. Work runs inside helpers::atrapar or
 * helpers::sinAviso, so a failing value does not stop the rest of the page, and a lost or
 * oversized one marks the processor's document as incomplete.
 */
#include "clsCampoImpresion.h"

#include "Atrapar.h"
#include "B_Impresion.h"
#include "B_PRINTER.h"
#include "ClsProcesadorImpresion.h"
#include "HelperSupport.h"
#include "MessageBox.h"
#include "RunError.h"
#include "clsListaImpresion.h"

#include <cmath>

namespace {

// The text of a row's column; a missing column is a failure of the step that reads it.
QString column(const Collection &row, const char *name)
{
    return row.item(QString::fromUtf8(name)).toString();
}

int32_t numberOf(const QString &text) { return lngNumeroDefinicion(text); }

// Reduces the definition's type codes to the internal names. The comparison is exact, so the
// caller passes upper-case, trimmed text; an empty result tells it that the code is unknown.
QString typeOf(const QString &code)
{
    if (code == u"T" || code == u"TXT")
        return QStringLiteral("TXT");
    if (code == u"N" || code == u"%" || code == u"Q" || code == u"NUM")
        return QStringLiteral("NUM");
    if (code == u"I" || code == u"$" || code == u"IMP")
        return QStringLiteral("IMP");
    if (code == u"B" || code == u"BMP")
        return QStringLiteral("BMP");
    return QString();
}

}  // namespace

int32_t lngNumeroDefinicion(const QString &p_strTexto)
{
    // "2.5" gives 2, "3.5" gives 4 and "abc" gives 0.
    const double value = roundHalfEven(Val(p_strTexto));
    // Checked before the cast, which would be undefined for a double outside int32_t. The limit is
    // symmetric, so -2147483648 is refused as well.
    if (std::fabs(value) > 2147483647.0)
        throw RunError::fromNumber(kErrOverflow);
    return int32_t(value);
}

bool booEsMarcadorVariableXML(const QString &p_strValor)
{
    if (p_strValor.size() < 7 || !p_strValor.startsWith(QStringLiteral("($")) || !p_strValor.endsWith(QStringLiteral("$)")))
        return false;
    qsizetype position = 2;
    // isDigit also accepts digits of other scripts, hence the limit to ASCII. In "($12$AB$)" the
    // loop stops at position 4, on the inner "$", and the text is a marker; in "($123$)" it stops
    // on the closing "$", and it is not.
    while (position < p_strValor.size() && p_strValor.at(position).isDigit() && p_strValor.at(position).unicode() < 128)
        ++position;
    // One or more digits, then a "$" that is not the closing one.
    return position > 2 && position < p_strValor.size() - 2 && p_strValor.at(position) == u'$';
}

bool clsCampoImpresion::booAsignarPropiedades(const Collection *p_colFila, bool p_booSilencioso)
{
    if (!p_colFila)
        return false;
    const Collection &row = *p_colFila;
    bool result = true;
    const QString title = QStringLiteral("Asignar Propiedades");
    // Each column is read in a step of its own, so a missing or overflowing one leaves its member
    // as it was and the others are still filled. A failed step turns the result false only when
    // boxes are shown.
    const auto step = [&](const std::function<void()> &work) {
        const bool done = p_booSilencioso ? helpers::sinAviso(work) : helpers::atrapar(title, work);
        if (!done && !p_booSilencioso)
            result = false;
    };
    const auto text = [&](const char *name) { return helpers::upperTrim(column(row, name)); };
    step([&] { lngPx = numberOf(column(row, "PX")); });
    step([&] { lngPy = numberOf(column(row, "PY")); });
    // The column NUM holds the field's length in characters; it is unrelated to the type "NUM".
    step([&] { lngLongitud = numberOf(column(row, "NUM")); });
    step([&] { lngContador = numberOf(column(row, "CONTADORPARTIDA")); });
    step([&] { strTag = text("TAG"); });
    step([&] { strVital = text("VITAL"); });
    step([&] { lngPartida_Numero = numberOf(column(row, "PARTIDA_NUMERO")); });
    step([&] { strPartida_Tipo = text("PARTIDA_TIPO"); });
    step([&] {
        const QString alignment = text("ALINEACION");
        // A value other than I, D or C falls back to "I" without a message.
        strAlineacion = alignment == u"I" || alignment == u"D" || alignment == u"C" ? alignment : QStringLiteral("I");
    });
    step([&] {
        const QString table = text("TABLA");
        booTabla = table == u"S" || table == u"X";
    });
    step([&] {
        const QString code = text("TIPO");
        strTipo = typeOf(code);
        // An unknown code does not throw: it is reported and the field goes on as text, so that
        // strTipo is never left empty.
        if (strTipo.isEmpty()) {
            strTipo = QStringLiteral("TXT");
            helpers::reportPlain(QString(),
                                 QStringLiteral("Error en el campo TIPO de la tabla de Definición de impresos: "
                                                "Valor incorrecto '%1'.")
                                     .arg(code));
            result = false;
        }
    });
    // These three have no column in the row; they are cleared so that a field filled again keeps
    // nothing from its earlier use.
    strObjeto.clear();
    strPropiedad.clear();
    strDescripcion.clear();
    step([&] { strLST_ID = text("LST_ID"); });
    step([&] { strLST_Tipo = text("LST_TIPO"); });
    step([&] { strLST_FtoComun = text("LST_FTO_COMUN"); });
    return result;
}

QString clsCampoImpresion::strAjustarValorImpresion(const QString &p_strValor, ClsProcesadorImpresion *p_objPi)
{
    // Starts as the unadjusted value, which is therefore what the caller gets from the early
    // returns and from a trapped failure.
    QString result = p_strValor;
    helpers::atrapar(QStringLiteral("strAjustarValorImpresion"), [&] {
        // A picture's value is a file name, which padding or cutting would break.
        if (strTipo == u"BMP")
            return;
        // A marker stands for a value to be filled in later, so its own length says nothing about
        // the fit; it is trimmed, put in upper case and never cut.
        if (booEsMarcadorVariableXML(helpers::trimBlanks(p_strValor))) {
            result = helpers::upperTrim(p_strValor);
            return;
        }
        // While the processor generates the XML file, a value longer than the field goes through
        // whole; shorter ones are still padded below.
        const bool mayCut = !(p_objPi && p_objPi->booModoGeneracionFicXML());
        if (p_strValor.size() > lngLongitud && !mayCut)
            return;
        if (lngLongitud > 32767)
            throw RunError::fromNumber(kErrOverflow);
        QString value = p_strValor;
        // A number cut to fit would print a different amount: it is never cut.
        if ((strTipo == u"NUM" || strTipo == u"IMP") && lngLongitud > 0 && value.size() > lngLongitud) {
            // Outer blanks are dropped before judging: with length 4, "  1250" becomes "1250" and
            // fits, while "12500" is reported and returned whole, without the blanks.
            value = helpers::trimBlanks(value);
            if (value.size() > lngLongitud) {
                const QString reason =
                    helpers::localized(QStringLiteral("Página '%1', contador %2: el valor '%3' no cabe en %4 caracteres; "
                                                      "se imprime completo."),
                                       QStringLiteral("'%1' orria, %2 kontagailua: '%3' balioa ez da %4 karakteretan "
                                                      "sartzen; osorik inprimatzen da."))
                        .arg(strPagina)
                        .arg(lngContador)
                        .arg(value)
                        .arg(lngLongitud);
                helpers::reportFailure(QStringLiteral("strAjustarValorImpresion"), reason);
                // The processor is optional here; without one the message is still given, but
                // there is no document to mark.
                if (p_objPi)
                    p_objPi->MarcarIncompleto(reason);
                result = value;
                return;
            }
        }
        result = B_Impresion::Alinear(strAlineacion, value, lngLongitud);
    });
    return result;
}

QString clsCampoImpresion::strValor(const Collection &p_Datos, ClsProcesadorImpresion *p_objPi)
{
    // Counter 12 is looked up as "K_12".
    const QString key = QStringLiteral("K_") + QString::number(lngContador);
    const Variant *item = p_Datos.find(key);
    if (!item) {
        const QString text = RunError::standardDescription(kErrInvalidProcedureCall) + QStringLiteral(" Contador '%1'").arg(lngContador);
        helpers::reportFailure(QStringLiteral("Valor Campo"), text);
        if (p_objPi)
            p_objPi->MarcarIncompleto(QStringLiteral("Falta el valor del contador %1 en la página '%2'.").arg(lngContador).arg(strPagina));
        // ImprimirValorXY skips the empty text, so the page goes on with a gap where the value
        // was.
        return QString();
    }
    return strAjustarValorImpresion(item->toString(), p_objPi);
}

void clsCampoImpresion::ImprimirValorXY(ClsProcesadorImpresion *p_objPi, const QString &p_strValor, int32_t p_lngX,
                                        int32_t p_lngY, int32_t p_lngFila)
{
    // A blank value is not an error: nothing is sent and the document is not marked.
    if (!p_objPi || helpers::trimBlanks(p_strValor).isEmpty())
        return;
    helpers::sinAviso([&] {
        // Mode 2 goes straight to the printer and mode 1 to the print file writer; in another mode
        // nothing is output.
        if (p_objPi->lngModo() == 2) {
            if (!B_PRINTER::Impresora_ImprimirValor(p_objPi, p_lngX, p_lngY, strTipo, p_strValor))
                p_objPi->MarcarIncompleto(QStringLiteral("No se pudo imprimir el valor del contador %1 en la página '%2'.")
                                              .arg(lngContador)
                                              .arg(strPagina));
        } else if (p_objPi->lngModo() == 1) {
            // The writer also receives the counter, the partida and the list data, which the
            // printer call does not take. A null writer skips the value.
            if (iProcesadorDOC *writer = p_objPi->frmProcesadorDOC())
                writer->booImprimirValor(p_lngX, p_lngY, p_strValor, strTipo, QString::number(lngContador), p_lngFila,
                                         false, lngPartida_Numero, strPartida_Tipo,
                                         booTabla ? QStringLiteral("S") : QString(), strLST_ID, strLST_Tipo,
                                         strLST_FtoComun, true);
        }
    });
}

void clsCampoImpresion::ImprimirCampo(ClsProcesadorImpresion *p_objPi, const Collection &p_Datos)
{
    helpers::atrapar(QStringLiteral("Imprimir Campo"), [&] {
        // Row 0 marks a value that belongs to no row or list element.
        ImprimirValorXY(p_objPi, strValor(p_Datos, p_objPi), lngPx, lngPy, 0);
    });
}

void clsCampoImpresion::ImprimirCampoListado(ClsProcesadorImpresion *p_objPi, const Collection &p_Datos,
                                             int32_t p_lngFila, int32_t &p_lngSalto)
{
    helpers::atrapar(QStringLiteral("Imprimir Campo"), [&] {
        lngSalto = p_lngSalto;
        const QString value = strValor(p_Datos, p_objPi);
        // Rows count from 1, so the first one stays at lngPy: with lngPy 1000 and a step of 200,
        // row 3 lands at 1400.
        ImprimirValorXY(p_objPi, value, lngPx, int32_t(lngPy + qint64(p_lngFila - 1) * lngSalto), p_lngFila);
    });
}

void clsCampoImpresion::ImprimirCampoListaImpresion(ClsProcesadorImpresion *p_objPi, const clsListaImpresion &p_objLista,
                                                    int32_t p_lngNumSubLista, int32_t p_lngNumElemento,
                                                    const QString &p_strValor, bool p_booRecuperarValorColeccion,
                                                    const Collection *p_colDatos)
{
    helpers::atrapar(QStringLiteral("ImprimirCampoListaImpresion"), [&] {
        QString value;
        if (p_booRecuperarValorColeccion) {
            // A value asked from the collection needs one; the error is trapped here, and this
            // field alone goes unprinted.
            if (!p_colDatos)
                throw RunError::fromNumber(kErrObjectRequired);
            value = strValor(*p_colDatos, p_objPi);
        } else {
            value = strAjustarValorImpresion(p_strValor, p_objPi);
        }
        qint64 x = lngPx;
        // Sub-lists count from 0 and elements from 1. With lngPy 1000, a sub-list step of 3000 and
        // a vertical increment of 200, element 3 of sub-list 1 lands at 4400; a "TOTAL" field
        // ignores the element and stays at 4000.
        qint64 y = lngPy + qint64(p_lngNumSubLista) * p_objLista.lngSublista_Salto;
        if (strLST_Tipo != u"TOTAL") {
            x += qint64(p_lngNumElemento - 1) * p_objLista.lngIncrementoX();
            y += qint64(p_lngNumElemento - 1) * p_objLista.lngIncrementoY();
        }
        // The sums are made in 64 bits so that this test sees the true position before it is
        // narrowed to int32_t.
        if (std::llabs(x) > 2147483647 || std::llabs(y) > 2147483647)
            throw RunError::fromNumber(kErrOverflow);
        ImprimirValorXY(p_objPi, value, int32_t(x), int32_t(y), p_lngNumElemento);
    });
}

void clsCampoImpresion::ImprimirAnexo(ClsProcesadorImpresion *p_objPi, const Collection &p_Datos)
{
    helpers::atrapar(QStringLiteral("Imprimir Anexo"), [&] {
        // Builds a definition row out of the annex item, so that type codes and alignment are read
        // by the same rules as for any other field.
        Collection row;
        row.add(p_Datos.item(QStringLiteral("K_PX")), QStringLiteral("PX"));
        row.add(p_Datos.item(QStringLiteral("K_PY")), QStringLiteral("PY"));
        row.add(p_Datos.item(QStringLiteral("K_ALIN")), QStringLiteral("ALINEACION"));
        row.add(p_Datos.item(QStringLiteral("K_LON")), QStringLiteral("NUM"));
        row.add(p_Datos.item(QStringLiteral("K_TIP")), QStringLiteral("TIPO"));
        // The annex has no data for the columns from here on, yet booAsignarPropiedades reads them
        // all: leaving one out would fail its step, and the annex would not be printed.
        row.add(QStringLiteral("S"), QStringLiteral("VITAL"));
        row.add(QStringLiteral("N"), QStringLiteral("TABLA"));
        row.add(QStringLiteral("0"), QStringLiteral("CONTADORPARTIDA"));
        row.add(QString(), QStringLiteral("TAG"));
        row.add(QStringLiteral("0"), QStringLiteral("PARTIDA_NUMERO"));
        row.add(QString(), QStringLiteral("PARTIDA_TIPO"));
        row.add(QString(), QStringLiteral("LST_ID"));
        row.add(QString(), QStringLiteral("LST_TIPO"));
        row.add(QString(), QStringLiteral("LST_FTO_COMUN"));
        // An unknown type code also returns false, so such an annex is not printed as text, unlike
        // an ordinary field.
        if (!booAsignarPropiedades(&row, false))
            return;
        QString value = p_Datos.item(QStringLiteral("K_VALOR")).toString();
        if (strTipo != u"BMP")
            value = B_Impresion::Alinear(strAlineacion, value, lngLongitud);
        ImprimirValorXY(p_objPi, value, lngPx, lngPy, 0);
    });
}

// Makes a text exactly as long as the field, showing the counter when it fits: counter 12 gives
// "12XXX" in length 5, "12" in length 2 and "X" in length 1. A zero or negative length gives an
// empty text, which is not printed.
QString clsCampoImpresion::StrDatoPrueba()
{
    QString result;
    helpers::atrapar(QStringLiteral("Valor Prueba"), [&] {
        const QString counter = QString::number(lngContador);
        if (counter.size() == lngLongitud)
            result = counter;
        else if (counter.size() > lngLongitud)
            result = QString(std::max(lngLongitud, 0), u'X');
        else
            result = counter + QString(lngLongitud - counter.size(), u'X');
    });
    return result;
}

void clsCampoImpresion::ImprimirCampoPrueba(ClsProcesadorImpresion *p_objPi)
{
    helpers::sinAviso([&] { ImprimirValorXY(p_objPi, StrDatoPrueba(), lngPx, lngPy, 0); });
}

QString clsCampoImpresion::strPropiedadesGrid() const
{
    // The order of the tab-separated values is the order of the grid's columns. Vital shows "S"
    // for anything but "N", an empty strVital included.
    return QStringList{strDescripcion, QString::number(lngPx), QString::number(lngPy), QString::number(lngContador),
                       booVital() ? QStringLiteral("S") : QStringLiteral("N")}
        .join(u'\t');
}
