#include "clsInterfazPantalla.h"

#include "Atrapar.h"
#include "B_Controles.h"
#include "B_Conversiones.h"
#include "HelperSupport.h"
#include "RunError.h"
#include "clsFormato.h"
#include "clsGestorPantallas.h"
#include "clsgestorObjetos.h"

#include <QWidget>
#include <functional>

namespace {

const QString kTituloTransferencia = QStringLiteral("Transferencia");

// Positions of the fields of an INTERFACES_PAN row.
enum Campo { kPantalla = 1, kObjeto, kPropiedad, kControl, kIndice, kTipoControl, kFormato, kAlineacion };

QString campo(const Collection &p_Fila, Campo p_campo) { return p_Fila.item(int(p_campo)).toString(); }

// The number at the front of an index text: "" and non-numbers give 0, "-1" gives -1.
int32_t indice(const QString &p_strIndice)
{
    const double valor = roundHalfEven(Val(p_strIndice));
    if (!(valor >= -2147483648.0 && valor <= 2147483647.0))
        throw RunError::fromNumber(kErrOverflow);
    return int32_t(valor);
}

}  // namespace

clsInterfazPantalla::clsInterfazPantalla() = default;

QString clsInterfazPantalla::strMEM_GRID(const Collection &p_Valores, clsgestorObjetos &p_GestorObjetos,
                                         clsGestorPantallas *, const QString &p_strIdioma)
{
    QString texto;
    Transferencia(nullptr, p_Valores, p_GestorObjetos, Modo::MemoriaAGrid, texto, p_strIdioma, nullptr);
    return texto;
}

void clsInterfazPantalla::MEM_LIST(const Collection &p_Valores, clsgestorObjetos &p_GestorObjetos,
                                   clsGestorPantallas *, const QString &p_strIdioma,
                                   Collection &p_colValoresListado)
{
    QString texto;
    Transferencia(nullptr, p_Valores, p_GestorObjetos, Modo::MemoriaALista, texto, p_strIdioma,
                  &p_colValoresListado);
}

bool clsInterfazPantalla::booPAN_INI(QWidget *p_Form, clsgestorObjetos &p_GestorObjetos, const QString &p_strIdioma)
{
    QString texto;
    return Transferencia(p_Form, Collection(), p_GestorObjetos, Modo::Inicializacion, texto, p_strIdioma, nullptr);
}

bool clsInterfazPantalla::booMEM_PAN(QWidget *p_Form, const Collection &p_Valores, clsgestorObjetos &p_GestorObjetos,
                                     const QString &p_strIdioma)
{
    QString texto;
    return Transferencia(p_Form, p_Valores, p_GestorObjetos, Modo::MemoriaAPantalla, texto, p_strIdioma, nullptr);
}

bool clsInterfazPantalla::booPAN_MEM(QWidget *p_Form, Collection &p_Valores, clsgestorObjetos &p_GestorObjetos,
                                     const QString &p_strIdioma, QObject **p_Rechazado)
{
    QString texto;
    if (p_Rechazado)
        *p_Rechazado = nullptr;
    return Transferencia(p_Form, p_Valores, p_GestorObjetos, Modo::PantallaAMemoria, texto, p_strIdioma, nullptr,
                         p_Rechazado);
}

bool clsInterfazPantalla::Transferencia(QWidget *p_Form, const Collection &p_Valores,
                                        clsgestorObjetos &p_GestorObjetos, Modo p_modo, QString &p_strTexto,
                                        const QString &p_strIdioma, Collection *p_Lista, QObject **p_Rechazado)
{
    bool fallo = false;
    p_strTexto.clear();
    const int filas = Controles.count();
    for (int i = 1; i <= filas; ++i) {
        bool falloFila = false;
        // Runs one step; a failure is shown and marks the row and the transfer.
        auto paso = [&](const std::function<void()> &p_accion) {
            if (helpers::atrapar(kTituloTransferencia, p_accion))
                return true;
            fallo = true;
            falloFila = true;
            return false;
        };

        QString control, objeto, propiedad, tipoControl, nombreFormato, alineacion;
        int32_t numero = 0;
        const bool leida = paso([&] {
            const Collection fila = helpers::coleccionDe(Controles.item(i));
            control = campo(fila, kControl);
            numero = indice(campo(fila, kIndice));
            objeto = campo(fila, kObjeto);
            propiedad = campo(fila, kPropiedad);
            tipoControl = campo(fila, kTipoControl);
            nombreFormato = campo(fila, kFormato);
            alineacion = campo(fila, kAlineacion);
        });
        if (!leida) {
            // A grid row and a listing keep the row's place with an empty cell.
            if (p_modo == Modo::MemoriaAGrid && i > 1)
                p_strTexto += u'\t';
            else if (p_modo == Modo::MemoriaALista && p_Lista)
                p_Lista->add(Variant(QString()));
            continue;
        }

        clsFormato formato;
        paso([&] {
            if (!nombreFormato.isEmpty()) {
                if (!GestorPantallas)
                    throw RunError::fromNumber(kErrObjectRequired);
                GestorPantallas->CopiarFormato(nombreFormato, formato);
                if (formato.lngDecimales == 0)
                    formato.lngDecimales = p_GestorObjetos.intDecimales(objeto, propiedad);
                if (formato.lngLongitud == 0) {
                    formato.lngLongitud = p_GestorObjetos.lngNumero(objeto, propiedad);
                    if (formato.strFormatoGenerico == u"NUMERO" && formato.lngDecimales > 0)
                        ++formato.lngLongitud;
                }
                const bool numerico = formato.strFormatoGenerico == u"NUMERO" || formato.strFormatoGenerico == u"IMPORTE";
                formato.lngNumeroMaximoDigitos = numerico ? p_GestorObjetos.lngNumero(objeto, propiedad) : 0;
            } else {
                formato.lngLongitud = p_GestorObjetos.lngNumero(objeto, propiedad);
                formato.lngDecimales = p_GestorObjetos.intDecimales(objeto, propiedad);
            }
        });

        QObject *objetoControl = nullptr;
        if (p_modo == Modo::Inicializacion || p_modo == Modo::MemoriaAPantalla || p_modo == Modo::PantallaAMemoria) {
            if (!B_Controles::booAsignarControl(p_Form, control, numero, tipoControl, objetoControl)) {
                fallo = true;
                falloFila = true;
            }
        }
        if (falloFila && p_modo != Modo::MemoriaAGrid && p_modo != Modo::MemoriaALista)
            continue;

        switch (p_modo) {
        case Modo::Inicializacion:
            paso([&] {
                B_Controles::InicializarControl(
                    objetoControl, tipoControl, alineacion, formato.strFormatoGenerico, formato.booSigno,
                    formato.booMayusculas, formato.lngLongitud, p_GestorObjetos.strDescripcion(objeto, propiedad, p_strIdioma),
                    formato.lngDecimales, formato.lngNumeroMaximoDigitos, formato.booCualquierCaracter,
                    formato.booAlfabeticos, formato.booDigitos, formato.booEspacios, formato.strOtrosCaracteres,
                    formato.strProhibidos);
            });
            break;
        case Modo::PantallaAMemoria:
            paso([&] {
                QString texto;
                B_Controles::RecuperarValorControl(objetoControl, tipoControl, texto);
                B_Conversiones::booConvertirCadenaPantalla(texto);
                const QString tipoMemoria = p_GestorObjetos.strTipoMemoria(objeto, propiedad);
                const Variant valor = B_Conversiones::varPAN_MEM(
                    texto, tipoMemoria, formato.lngLongitud, formato.lngDecimales, formato.strFormatoGenerico,
                    formato.booPuntoComa, formato.booSigno ? Currency::fromRaw(-Currency::kScale) : Currency());
                if (valor.isEmpty()) {
                    // The conversion refused the text and said why: the property keeps its value.
                    fallo = true;
                    if (p_Rechazado && !*p_Rechazado)
                        *p_Rechazado = objetoControl;
                    return;
                }
                Collection instancia = helpers::coleccionDe(p_Valores.item(objeto));
                p_GestorObjetos.AsignarValor(objeto, propiedad, valor, instancia);
            });
            break;
        case Modo::MemoriaAPantalla:
        case Modo::MemoriaAGrid:
        case Modo::MemoriaALista: {
            Variant valor;
            paso([&] { valor = helpers::coleccionDe(p_Valores.item(objeto)).item(propiedad); });
            const QString texto = B_Conversiones::strMEM_PAN(
                valor, formato.lngLongitud, formato.lngDecimales, formato.booMostrarCero,
                formato.strFormatoGenerico == u"CODIGO", formato.booSeparadoresMiles, formato.strFormatoGenerico,
                formato.booCerosIZQ, formato.booCerosDER);
            if (p_modo == Modo::MemoriaAGrid) {
                if (i > 1)
                    p_strTexto += u'\t';
                p_strTexto += texto;
            } else if (p_modo == Modo::MemoriaALista) {
                if (p_Lista)
                    p_Lista->add(Variant(texto));
            } else if (!falloFila) {
                B_Controles::AsignarValorControl(objetoControl, tipoControl, texto);
            }
            break;
        }
        }
    }
    return !fallo;
}

bool clsInterfazPantalla::booObtenerControl(QWidget *p_Form, const QString &p_strObjeto, const QString &p_strPropiedad,
                                            QObject *&p_Control)
{
    p_Control = nullptr;
    QString control;
    QString tipoControl;
    int32_t numero = 0;
    try {
        if (!GestorPantallas)
            throw RunError::fromNumber(kErrObjectRequired);
        const Collection fila =
            helpers::coleccionDe(Controles.item(GestorPantallas->strClaveCampoInterfaz(p_strObjeto, p_strPropiedad)));
        control = campo(fila, kControl);
        numero = indice(campo(fila, kIndice));
        tipoControl = campo(fila, kTipoControl);
    } catch (const RunError &error) {
        helpers::reportFailure(QStringLiteral("Obtener Control"), error.description());
        return false;
    }
    return B_Controles::booAsignarControl(p_Form, control, numero, tipoControl, p_Control);
}
