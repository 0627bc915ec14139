/*
 * Moves values between object instances and the controls, grid lines or listings of one screen,
 * driven by the screen's rows in Controles. LeerEnlace turns a row into a link: control, object
 * property and a format completed from the object definitions. Transferencia walks the rows in
 * order and does with each link what its mode asks; the short public methods only choose the mode.
 * MEM_GRID does the grid work for many instances with links read once. A row that fails is
 * reported and the remaining rows still run, so a false result can stand for a partly done
 * transfer.
 */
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
    // The range test is negated so that a NaN, which fails both comparisons, is also rejected;
    // casting it or an outsized number to int32_t would be undefined.
    if (!(valor >= -2147483648.0 && valor <= 2147483647.0))
        throw RunError::fromNumber(kErrOverflow);
    return int32_t(valor);
}

}  // namespace

clsInterfazPantalla::clsInterfazPantalla() = default;

// Needs no window, because the grid mode looks up no controls. The manager argument is ignored:
// formats come through the GestorPantallas member. Failures are boxed but not returned.
QString clsInterfazPantalla::strMEM_GRID(const Collection &p_Valores, clsgestorObjetos &p_GestorObjetos,
                                         clsGestorPantallas *, const QString &p_strIdioma)
{
    QString texto;
    Transferencia(nullptr, p_Valores, p_GestorObjetos, Modo::MemoriaAGrid, texto, p_strIdioma, nullptr);
    return texto;
}

// Appends one text per row to the caller's collection, which is not cleared first.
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

// p_strTexto is filled only in grid mode, p_Lista only in listing mode, and p_Rechazado only when
// reading the screen. `fallo` gathers the failures of the whole transfer, while `falloFila` starts
// afresh with each row.
bool clsInterfazPantalla::Transferencia(QWidget *p_Form, const Collection &p_Valores,
                                        clsgestorObjetos &p_GestorObjetos, Modo p_modo, QString &p_strTexto,
                                        const QString &p_strIdioma, Collection *p_Lista, QObject **p_Rechazado)
{
    bool fallo = false;
    p_strTexto.clear();
    const int filas = Controles.count();
    for (int i = 1; i <= filas; ++i) {
        // Runs one step; a failure is shown and marks the row and the transfer.
        bool falloFila = false;
        auto paso = [&](const std::function<void()> &p_accion) {
            if (helpers::atrapar(kTituloTransferencia, p_accion))
                return true;
            fallo = true;
            falloFila = true;
            return false;
        };

        const Enlace enlace = LeerEnlace(i, p_GestorObjetos);
        // A link can be read and still not be correct, when only completing its format failed. The
        // screen modes then skip the row; the grid and the listing still show its value.
        if (!enlace.correcto) {
            fallo = true;
            falloFila = true;
        }
        if (!enlace.leido) {
            // A grid row and a listing keep the row's place with an empty cell.
            if (p_modo == Modo::MemoriaAGrid && i > 1)
                p_strTexto += u'\t';
            else if (p_modo == Modo::MemoriaALista && p_Lista)
                p_Lista->add(Variant(QString()));
            continue;
        }
        const clsFormato &formato = enlace.formato;

        QObject *objetoControl = nullptr;
        if (p_modo == Modo::Inicializacion || p_modo == Modo::MemoriaAPantalla || p_modo == Modo::PantallaAMemoria) {
            if (!B_Controles::booAsignarControl(p_Form, enlace.control, enlace.numero, enlace.tipoControl,
                                                objetoControl)) {
                fallo = true;
                falloFila = true;
            }
        }
        // Without a control or a sound link there is nothing to do on screen. The grid and listing
        // modes go on, because a skipped cell would move the later ones out of their columns.
        if (falloFila && p_modo != Modo::MemoriaAGrid && p_modo != Modo::MemoriaALista)
            continue;

        const QString &objeto = enlace.objeto;
        const QString &propiedad = enlace.propiedad;
        switch (p_modo) {
        case Modo::Inicializacion:
            paso([&] {
                B_Controles::InicializarControl(
                    objetoControl, enlace.tipoControl, enlace.alineacion, formato.strFormatoGenerico, formato.booSigno,
                    formato.booMayusculas, formato.lngLongitud, p_GestorObjetos.strDescripcion(objeto, propiedad, p_strIdioma),
                    formato.lngDecimales, formato.lngNumeroMaximoDigitos, formato.booCualquierCaracter,
                    formato.booAlfabeticos, formato.booDigitos, formato.booEspacios, formato.strOtrosCaracteres,
                    formato.strProhibidos);
            });
            break;
        case Modo::PantallaAMemoria:
            paso([&] {
                QString texto;
                B_Controles::RecuperarValorControl(objetoControl, enlace.tipoControl, texto);
                B_Conversiones::booConvertirCadenaPantalla(texto);
                const QString tipoMemoria = p_GestorObjetos.strTipoMemoria(objeto, propiedad);
                // Whether a sign is allowed travels as an amount: -1 when booSigno is set, 0 when
                // it is not.
                const Variant valor = B_Conversiones::varPAN_MEM(
                    texto, tipoMemoria, formato.lngLongitud, formato.lngDecimales, formato.strFormatoGenerico,
                    formato.booPuntoComa, formato.booSigno ? Currency::fromRaw(-Currency::kScale) : Currency(),
                    p_GestorObjetos.strDescripcion(objeto, propiedad, p_strIdioma));
                if (valor.isEmpty()) {
                    // The conversion refused the text and said why: the property keeps its value.
                    fallo = true;
                    // Only the first refusal is kept, so the caller gets the control of the
                    // earliest refused row.
                    if (p_Rechazado && !*p_Rechazado)
                        *p_Rechazado = objetoControl;
                    // Leaves only this step; the loop goes on with the next row.
                    return;
                }
                Collection instancia = helpers::coleccionDe(p_Valores.item(objeto));
                p_GestorObjetos.AsignarValor(objeto, propiedad, valor, instancia);
            });
            break;
        case Modo::MemoriaAPantalla:
        case Modo::MemoriaAGrid:
        case Modo::MemoriaALista: {
            // If the lookup below fails, this stays an empty Variant: the grid and the listing
            // show it as such, and a control on screen is left untouched.
            Variant valor;
            paso([&] { valor = helpers::coleccionDe(p_Valores.item(objeto)).item(propiedad); });
            const QString texto = textoMostrado(valor, formato);
            if (p_modo == Modo::MemoriaAGrid) {
                // The tab goes before each cell but the first, and an unread row has already
                // written its own above. Three rows with the second unread give "a", two tabs and
                // "c".
                if (i > 1)
                    p_strTexto += u'\t';
                p_strTexto += texto;
            } else if (p_modo == Modo::MemoriaALista) {
                if (p_Lista)
                    p_Lista->add(Variant(texto));
            } else if (!falloFila) {
                B_Controles::AsignarValorControl(objetoControl, enlace.tipoControl, texto);
            }
            break;
        }
        }
    }
    return !fallo;
}

// Works in two guarded steps, the row's fields and then its format. A failure in the first leaves
// `leido` false; one in the second leaves the link readable but not `correcto`.
clsInterfazPantalla::Enlace clsInterfazPantalla::LeerEnlace(int p_intFila, clsgestorObjetos &p_GestorObjetos) const
{
    Enlace enlace;
    auto paso = [&](const std::function<void()> &p_accion) {
        if (!helpers::atrapar(kTituloTransferencia, p_accion))
            enlace.correcto = false;
    };
    paso([&] {
        const Collection fila = helpers::coleccionDe(Controles.item(p_intFila));
        enlace.control = campo(fila, kControl);
        enlace.numero = indice(campo(fila, kIndice));
        enlace.objeto = campo(fila, kObjeto);
        enlace.propiedad = campo(fila, kPropiedad);
        enlace.tipoControl = campo(fila, kTipoControl);
        enlace.nombreFormato = campo(fila, kFormato);
        enlace.alineacion = campo(fila, kAlineacion);
        // Set last, so it is true only when every field was read, including an index that fits its
        // type.
        enlace.leido = true;
    });
    if (!enlace.leido)
        return enlace;

    const QString &objeto = enlace.objeto;
    const QString &propiedad = enlace.propiedad;
    clsFormato &formato = enlace.formato;
    paso([&] {
        if (!enlace.nombreFormato.isEmpty()) {
            if (!GestorPantallas)
                throw RunError::fromNumber(kErrObjectRequired);
            GestorPantallas->CopiarFormato(enlace.nombreFormato, formato);
            // Zero means that the format does not say, so the property's own decimals apply. This
            // has to be settled before the length, which depends on it.
            if (formato.lngDecimales == 0)
                formato.lngDecimales = p_GestorObjetos.intDecimales(objeto, propiedad);
            if (formato.lngLongitud == 0) {
                formato.lngLongitud = p_GestorObjetos.lngNumero(objeto, propiedad);
                // A "NUMERO" with decimals gets one place more than its digits: 8 digits with 2
                // decimals give length 9, while the maximum of digits below stays 8. A length set
                // by the format itself is not widened.
                if (formato.strFormatoGenerico == u"NUMERO" && formato.lngDecimales > 0)
                    ++formato.lngLongitud;
            }
            const bool numerico = formato.strFormatoGenerico == u"NUMERO" || formato.strFormatoGenerico == u"IMPORTE";
            // Taken from the property even when the format brings its own length: a format of
            // length 12 on a property of 8 digits still allows 8. Other kinds get 0.
            formato.lngNumeroMaximoDigitos = numerico ? p_GestorObjetos.lngNumero(objeto, propiedad) : 0;
        } else {
            formato.lngLongitud = p_GestorObjetos.lngNumero(objeto, propiedad);
            formato.lngDecimales = p_GestorObjetos.intDecimales(objeto, propiedad);
        }
    });
    return enlace;
}

// Transferencia and MEM_GRID both show values through here, which keeps a cell the same whichever
// of them writes it.
QString clsInterfazPantalla::textoMostrado(const Variant &p_varValor, const clsFormato &p_Formato)
{
    return B_Conversiones::strMEM_PAN(p_varValor, p_Formato.lngLongitud, p_Formato.lngDecimales,
                                      p_Formato.booMostrarCero, p_Formato.strFormatoGenerico == u"CODIGO",
                                      p_Formato.booSeparadoresMiles, p_Formato.strFormatoGenerico,
                                      p_Formato.booCerosIZQ, p_Formato.booCerosDER);
}

// Calls p_Linea once per instance, in order, with the cells joined by tabs. With no instances it
// is never called, though the links are still read and their failures shown.
void clsInterfazPantalla::MEM_GRID(const Collection &p_Instancias, const QString &p_strObjeto,
                                   clsgestorObjetos &p_GestorObjetos,
                                   const std::function<void(const QString &)> &p_Linea)
{
    // The screen's rows and their formats are the same for every line: read once, so a row
    // that cannot be read is reported once, not once per line.
    std::vector<Enlace> enlaces;
    const int filas = Controles.count();
    enlaces.reserve(size_t(filas));
    for (int i = 1; i <= filas; ++i)
        enlaces.push_back(LeerEnlace(i, p_GestorObjetos));

    // One data set for every line, as strMEM_GRID would get it.
    Collection valores;
    // The empty collection only holds the place and the key; each instance replaces it in turn.
    valores.add(Variant(Collection()), p_strObjeto);
    std::vector<bool> delObjeto(enlaces.size(), false);
    // The key search is done once per link and not once per cell. Position 1 is the only entry, so
    // the test tells whether the link belongs to p_strObjeto.
    for (size_t j = 0; j < enlaces.size(); ++j)
        delObjeto[j] = enlaces[j].leido && valores.indexOf(enlaces[j].objeto) == 1;

    qsizetype longitud = 0;
    for (const Collection::Entry &entrada : p_Instancias) {
        valores.replaceAt(1, entrada.value);
        const std::optional<Collection> instancia = entrada.value.toCollection();
        // Lines of a list are much alike: room for the last one's length is seldom outgrown.
        QString linea;
        linea.reserve(longitud + 16);
        for (size_t j = 0; j < enlaces.size(); ++j) {
            if (j > 0)
                linea += u'\t';
            const Enlace &enlace = enlaces[j];
            if (!enlace.leido)
                continue;
            // The quick way: find() gives a pointer to the value, or null when the property is
            // missing. Null also stands for a link to another object or an instance that is not a
            // collection, and these take the slower lookup below.
            const Variant *propia = delObjeto[j] && instancia ? instancia->find(enlace.propiedad) : nullptr;
            if (propia) {
                linea += textoMostrado(*propia, enlace.formato);
                continue;
            }
            // Whatever the value lacks is shown as strMEM_GRID shows it.
            Variant valor;
            // A failed lookup is boxed for each line it happens on, and the cell is then written
            // from an empty value, so the columns stay aligned.
            helpers::atrapar(kTituloTransferencia,
                             [&] { valor = helpers::coleccionDe(valores.item(enlace.objeto)).item(enlace.propiedad); });
            linea += textoMostrado(valor, enlace.formato);
        }
        longitud = linea.size();
        p_Linea(linea);
    }
}

// Finds the row by its key and not by position, and needs no format, so LeerEnlace is not
// involved. A missing row, an index out of range or an interface without a manager ends in the
// "Obtener Control" box with p_Control null.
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
