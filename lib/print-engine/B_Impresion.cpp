#include "B_Impresion.h"

#include "Atrapar.h"
#include "B_PRINTER.h"
#include "ClsProcesadorImpresion.h"
#include "F_PROCESADOR_DOC.h"
#include "HelperSupport.h"
#include "Variant.h"

namespace B_Impresion {

QString strAlinearIzquierda(const QString &p_strValor, int16_t p_intLongitud)
{
    if (p_intLongitud < 0)
        return p_strValor;
    if (p_strValor.size() < p_intLongitud)
        return p_strValor + QString(p_intLongitud - p_strValor.size(), u' ');
    return p_strValor.left(p_intLongitud);
}

QString strAlinearDerecha(const QString &p_strValor, int16_t p_intLongitud)
{
    if (p_intLongitud < 0)
        return p_strValor;
    if (p_strValor.size() < p_intLongitud)
        return QString(p_intLongitud - p_strValor.size(), u' ') + p_strValor;
    return p_strValor.right(p_intLongitud);
}

QString strAlinearCentro(const QString &p_strValor, int16_t p_intLongitud)
{
    if (p_intLongitud < 0)
        return p_strValor;
    if (p_strValor.size() < p_intLongitud) {
        const int d = int(p_intLongitud - p_strValor.size());
        const int h = int(roundHalfEven(d / 2.0));
        return QString(d - h, u' ') + p_strValor + QString(h, u' ');
    }
    return p_strValor.left(p_intLongitud);
}

QString Alinear(const QString &p_strAlineacion, const QString &p_strValor, int32_t p_lngLongitud)
{
    QString result;
    helpers::atrapar(QStringLiteral("Alinear"), [&] {
        if (p_lngLongitud > 32767 || p_lngLongitud < -32768)
            throw RunError::fromNumber(kErrOverflow);
        const QString code = helpers::upperTrim(p_strAlineacion);
        const auto length = int16_t(p_lngLongitud);
        if (code == u"D")
            result = strAlinearDerecha(p_strValor, length);
        else if (code == u"C")
            result = strAlinearCentro(p_strValor, length);
        else
            result = strAlinearIzquierda(p_strValor, length);
    });
    return result;
}

void NuevaPaginaDocumento(ClsProcesadorImpresion *p_objPi)
{
    if (!p_objPi)
        return;
    helpers::sinAviso([&] {
        if (p_objPi->lngModo() == 1) {
            if (F_PROCESADOR_DOC *writer = p_objPi->frmProcesadorDOC())
                writer->NuevaPagina();
        } else if (p_objPi->lngModo() == 2) {
            bool failed = false;
            B_PRINTER::Impresora_NuevaPagina(failed);
        }
    });
}

void ImprimirMarcarEjemplarNoValido(ClsProcesadorImpresion *p_objPi, int32_t p_lngDestino, const QImage &p_pic)
{
    if (p_lngDestino != 1)
        return;
    const QString title = QStringLiteral("ImprimirMarcarEjemplarNoValido");
    helpers::atrapar(title, [&] { B_PRINTER::Impresora_ImprimirPictureConTransparencia(p_pic, 0, 0); });
    helpers::atrapar(title, [&] { B_PRINTER::Impresora_ImprimirPictureConTransparencia(p_pic, 4000, 2000); });
    helpers::atrapar(title, [&] { B_PRINTER::Impresora_ImprimirPictureConTransparencia(p_pic, 4000, 7000); });
    helpers::atrapar(title, [&] {
        B_PRINTER::Impresora_ImprimirValor(p_objPi, 0, 0, QStringLiteral("TXT"),
                                           QStringLiteral("Ejemplar no válido para su presentación."));
    });
}

}  // namespace B_Impresion
