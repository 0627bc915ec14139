/*
 * Adds the year text and the coefficient of a reinvestment row as soon as the first of its four
 * other boxes turns up in a page. The constructor builds m_colInfoGenerable, which maps a source
 * partida to the two it brings about. ControlDatosReinvesion reads the code out of a partida's
 * lines, looks it up and appends the XML of what the page has not had yet; m_colRegistroPagina
 * remembers that, so the caller must call ClearRegistroPagina between pages.
 */
#include "clsGenDatRein.h"

#include "Atrapar.h"
#include "Collection.h"
#include "KVG_STR.h"
#include "RunError.h"
#include "Variant.h"

#include <cmath>

namespace {

QString clave(int32_t p_lngCodigo) { return QStringLiteral("K_") + QString::number(p_lngCodigo); }

}  // namespace

clsGenDatRein::clsGenDatRein()
{
    helpers::atrapar(QStringLiteral("ConfigurarInfoGenerable"), [&] { ConfigurarInfoGenerable(); });
}

void clsGenDatRein::ConfigurarInfoGenerable()
{
    struct Fila {
        const char *texto;
        const char *coeficiente;
    };
    // The position of a row decides its partida numbers, so a row put in the middle would shift
    // all the ones after it.
    static const Fila filas[] = {
        {"Hasta 31-12-1983", "2.231"}, {"1984", "2.027"}, {"1985", "1.871"}, {"1986", "1.761"}, {"1987", "1.678"},
        {"1988", "1.603"},             {"1989", "1.526"}, {"1990", "1.466"}, {"1991", "1.417"}, {"1992", "1.375"},
        {"1993", "1.363"},             {"1994", "1.336"}, {"1995", "1.275"}, {"1996", "1.239"}, {"1997", "1.218"},
        {"1998", "1.199"},             {"1999", "1.176"}, {"2000", "1.158"}, {"2001", "1.145"}, {"2002", "1.131"},
        {"2003", "1.105"},             {"2004", "1.092"}, {"2005", "1.076"}, {"2006", "1.055"}, {"2007", "1.032"},
        {"2008", "1.000"},
    };
    int32_t n = 0;
    for (const Fila &fila : filas) {
        // The text "1985" is in the third row, so n is 2 and base 1826: text 1826, coefficient
        // 1829, sources 1827, 1828, 1830 and 1831.
        const int32_t base = 1814 + 6 * n++;
        // The year text and the coefficient sit at base and base + 3; the four boxes around them are the sources.
        const QString origenes = QStringLiteral("%1,%2,%3,%4").arg(base + 1).arg(base + 2).arg(base + 4).arg(base + 5);
        AgregarCON(QString::fromUtf8(fila.texto), base, QStringLiteral("TXT"), QString::fromUtf8(fila.coeficiente),
                   base + 3, QStringLiteral("PCT"), origenes);
    }
}

void clsGenDatRein::AgregarCON(const QString &p_strTexto, int32_t p_lngPartidaTexto, const QString &p_strTipoTexto,
                               const QString &p_strCoeficiente, int32_t p_lngPartidaCoeficiente,
                               const QString &p_strTipoCoeficiente, const QString &p_strOrigenes)
{
    helpers::atrapar(QStringLiteral("AgregarCON"), [&] {
        Collection origenes;
        KVG_STR::DescomponerCadena(p_strOrigenes, QStringLiteral(","), origenes, 0, true, false);
        for (const auto &item : origenes) {
            const auto origen = int32_t(std::nearbyint(Val(item.value.toString().trimmed())));
            // The text goes first because its true opens the source's group; the coefficient,
            // passed with false, is refused when there is none.
            AgregarCONV(origen, p_lngPartidaTexto, p_strTexto, p_strTipoTexto, true);
            AgregarCONV(origen, p_lngPartidaCoeficiente, p_strCoeficiente, p_strTipoCoeficiente, false);
        }
    });
}

void clsGenDatRein::AgregarCONV(int32_t p_lngOrigen, int32_t p_lngDestino, const QString &p_strValor,
                                const QString &p_strTipo, bool p_booNuevoGrupo)
{
    helpers::atrapar(QStringLiteral("AgregarCONV"), [&] {
        const QString k = clave(p_lngOrigen);
        if (p_booNuevoGrupo) {
            if (m_colInfoGenerable.contains(k))
                throw RunError::fromNumber(kErrDuplicateKey);
            m_colInfoGenerable.insert(k, {});
        }
        const auto it = m_colInfoGenerable.find(k);
        if (it == m_colInfoGenerable.end())
            throw RunError::fromNumber(kErrInvalidProcedureCall);
        it->push_back({p_lngOrigen, p_lngDestino, p_strValor, p_strTipo});
    });
}

void clsGenDatRein::ClearRegistroPagina() { m_colRegistroPagina.clear(); }

// Handles one element on one line: "<Codigo>1815</Codigo>" gives "CODIGO" and "1815". Attributes
// stay in the tag, entities stay undecoded, and a value with no "<" after it comes back empty.
void clsGenDatRein::DescomponerLineaXML(const QString &p_strLinea, QString &p_strEtiqueta, QString &p_strValor)
{
    p_strEtiqueta.clear();
    p_strValor.clear();
    QString linea = p_strLinea.trimmed();
    if (!linea.startsWith(u'<'))
        return;
    linea = linea.mid(1).trimmed();
    const qsizetype cierre = linea.indexOf(u'>');
    // Covers a missing ">" (-1) and an empty "<>" (0); both leave tag and value empty.
    if (cierre < 1)
        return;
    p_strEtiqueta = linea.left(cierre).trimmed().toUpper();
    linea = linea.mid(cierre + 1).trimmed();
    const qsizetype fin = linea.indexOf(u'<');
    if (fin >= 1)
        p_strValor = linea.left(fin);
}

QString clsGenDatRein::ExtraerCodigo(const QStringList &p_colPartida)
{
    QString codigo;
    for (const QString &linea : p_colPartida) {
        QString etiqueta, valor;
        DescomponerLineaXML(linea, etiqueta, valor);
        // With several CODIGO lines the last one counts; with none the code is empty.
        if (etiqueta == u"CODIGO")
            codigo = valor;
    }
    return codigo;
}

void clsGenDatRein::ControlDatosReinvesion(const QStringList &p_colPartida, QStringList &p_colRegistrosExtras)
{
    helpers::sinAviso([&] {
        const double numero = Val(ExtraerCodigo(p_colPartida));
        // Checked before the cast, because converting a NaN, or a double outside the range of
        // int32_t, is undefined in C++.
        if (!std::isfinite(numero) || std::abs(numero) > 2147483647.0)
            return;
        const auto it = m_colInfoGenerable.constFind(clave(int32_t(std::nearbyint(numero))));
        if (it == m_colInfoGenerable.cend())
            return;
        // Code 1815 brings partida 1814 with "Hasta 31-12-1983" and type TXT, then 1817 with
        // "2.231" and type PCT.
        for (const Generable &g : *it)
            GenerarPartida(g, p_colRegistrosExtras);
    });
}

bool clsGenDatRein::booPartidaGenerada(int32_t p_lngDestino) const
{
    return m_colRegistroPagina.contains(clave(p_lngDestino));
}

void clsGenDatRein::GenerarPartida(const Generable &p_objGenerable, QStringList &p_colRegistrosExtras)
{
    helpers::atrapar(QStringLiteral("GenerarPartida"), [&] {
        if (booPartidaGenerada(p_objGenerable.PARTIDA_A_GENERAR))
            return;
        // Entered per target, not per source: once 1815 has produced 1814 and 1817, box 1816 of
        // the same page adds nothing.
        m_colRegistroPagina.insert(clave(p_objGenerable.PARTIDA_A_GENERAR), true);
        // VALOR goes in unescaped, which holds as long as the table's texts have no "&" or "<".
        p_colRegistrosExtras << QStringLiteral("   <PARTIDA>")
                             << QStringLiteral("      <CODIGO>") + QString::number(p_objGenerable.PARTIDA_A_GENERAR) +
                                    QStringLiteral("</CODIGO>")
                             << QStringLiteral("      <SECUENCIA>0</SECUENCIA>")
                             << QStringLiteral("      <VALOR>") + p_objGenerable.VALOR + QStringLiteral("</VALOR>")
                             << QStringLiteral("      <TIPO>") + p_objGenerable.TIPO + QStringLiteral("</TIPO>")
                             << QStringLiteral("      <PX>0</PX>") << QStringLiteral("      <PY>0</PY>")
                             << QStringLiteral("   </PARTIDA>");
    });
}
