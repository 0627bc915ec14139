// Heap sort of report rows.

#include "clsOrdenacion.h"

#include "Atrapar.h"
#include "RunError.h"
#include "Variant.h"

namespace {

const QString kTitulo = QStringLiteral("Método de ordenación del montículo");

QString valorEn(const Variant &p_Fila, int p_intColumna)
{
    const Collection fila = helpers::coleccionDe(p_Fila);
    const Variant *valor = fila.at(p_intColumna);
    if (!valor)
        throw RunError::fromNumber(kErrSubscriptOutOfRange);
    return valor->toString();
}

}  // namespace

void clsOrdenacion::Ordenar(Collection &p_Col, const QString &p_strTipo, int16_t p_intColumna, bool p_booDescendente)
{
    helpers::atrapar(kTitulo + QStringLiteral(":Ordenar"), [&] {
        m_booImportes = p_strTipo.left(2) == u"IM";
        m_intColumna = p_intColumna;
        m_booDescendente = p_booDescendente;
        const int n = p_Col.count();
        int l = n / 2 + 1;
        int r = n;
        while (l > 1) {
            --l;
            Criba(p_Col, l, r);
        }
        while (r > 1) {
            IntercambiarElementos(p_Col, 1, r);
            --r;
            Criba(p_Col, l, r);
        }
    });
}

bool clsOrdenacion::booComparar(const Variant &p_A, const Variant &p_B) const
{
    const QString a = valorEn(p_A, m_intColumna);
    const QString b = valorEn(p_B, m_intColumna);
    if (m_booImportes) {
        const double x = Val(QString(a).replace(QLatin1Char(','), QLatin1Char('.')));
        const double y = Val(QString(b).replace(QLatin1Char(','), QLatin1Char('.')));
        return m_booDescendente ? x > y : x < y;
    }
    const int orden = a.compare(b, Qt::CaseSensitive);
    return m_booDescendente ? orden > 0 : orden < 0;
}

void clsOrdenacion::Criba(Collection &p_Col, int p_l, int p_r)
{
    helpers::atrapar(kTitulo + QStringLiteral(":Criba"), [&] {
        int i = p_l;
        int j = 2 * i;
        const Variant x = p_Col.item(i);
        while (j <= p_r) {
            if (j < p_r && booComparar(p_Col.item(j), p_Col.item(j + 1)))
                ++j;
            if (!booComparar(x, p_Col.item(j)))
                break;
            SustituirElemento(p_Col, i, p_Col.item(j));
            i = j;
            j = 2 * i;
        }
        SustituirElemento(p_Col, i, x);
    });
}

void clsOrdenacion::IntercambiarElementos(Collection &p_Col, int p_p, int p_q)
{
    helpers::atrapar(kTitulo + QStringLiteral(":IntercambiarElementos"), [&] {
        const Variant a = p_Col.item(p_p);
        const Variant b = p_Col.item(p_q);
        SustituirElemento(p_Col, p_p, b);
        SustituirElemento(p_Col, p_q, a);
    });
}

void clsOrdenacion::SustituirElemento(Collection &p_Col, int p_intPosicion, const Variant &p_Elemento)
{
    helpers::atrapar(kTitulo + QStringLiteral(":SustituirElemento"), [&] {
        const Variant elemento = p_Elemento;  // may be the item about to be removed
        if (p_intPosicion == p_Col.count()) {
            p_Col.removeAt(p_intPosicion);
            p_Col.add(elemento);
        } else {
            p_Col.removeAt(p_intPosicion);
            p_Col.addBefore(elemento, QString(), p_intPosicion);
        }
    });
}
