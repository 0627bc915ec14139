/*
 * Runs one declaration's list window from its first load to its close, leaving the record-specific
 * parts to subclasses through virtual methods. The load fills the band, restricts the list to the
 * declaration's key and only then reads the rows. Commands arrive in Comando, which hands a copy
 * of the selected row to the subclass; that in turn uses the helpers here to pick a counterparty,
 * check the row, open an entry window and reload. Most steps run in their own helpers::atrapar, so
 * a failure in one is shown and the following ones still run.
 */
#include "FormularioListaDeclaracion.h"

#include "Atrapar.h"
#include "F_OPERADOR_LISTA.h"
#include "FormularioEntrada.h"
#include "HelperSupport.h"
#include "MessageBox.h"
#include "ModeloComun.h"
#include "QORVA_MAIN.h"
#include "RunError.h"
#include "SqlTexto.h"
#include "StorageEngine.h"
#include "WaitCursor.h"
#include "clsGestorValidar349.h"
#include "clsgestorObjetos.h"
#include "ctrlLista.h"

#include <QAbstractButton>
#include <QApplication>
#include <QLabel>
#include <QMdiSubWindow>

namespace {

// The two instance names also serve as keys in DatosTrabajo, so modelo::instancia finds declarant
// and declaration in a work data set just as it does in Datos.
const QString kTituloCarga = QStringLiteral("Carga de la pantalla");
const QString kDeclarante = QStringLiteral("DECLARANTE");
const QString kDeclaracion = QStringLiteral("DECLARACION");

}  // namespace

// The definition is moved into a const member, so the references to its titles that other methods
// hold stay valid and unchanged while the window lives.
FormularioListaDeclaracion::FormularioListaDeclaracion(const QString &p_strNombre, Definicion p_Definicion,
                                                       QWidget *parent)
    : FormularioLista(p_strNombre, parent), m_Definicion(std::move(p_Definicion))
{
}

void FormularioListaDeclaracion::Form_Load()
{
    // Lives until Form_Load returns, so the wait cursor covers the row load at the end as well.
    helpers::WaitCursor reloj;
    InicializarPantalla(kTituloCarga);
    helpers::atrapar(kTituloCarga, [&] {
        const Collection declaracion = modelo::instancia(Datos, kDeclaracion);
        lblDat(0)->setText(u' ' + modelo::texto(modelo::instancia(Datos, kDeclarante), QStringLiteral("NOM")));
        lblDat(1)->setText(u' ' + QString::number(modelo::entero(declaracion, QStringLiteral("EJERCICIO"))));
        lblDat(2)->setText(u' ' + modelo::texto(declaracion, QStringLiteral("PERIODO")));
    });
    ConfigurarLista(m_Definicion.strLista, kTituloCarga);
    helpers::atrapar(kTituloCarga, [&] {
        for (int16_t indice : {1, 2})
            grd()->AddControlDependiente(QStringLiteral("Cmd"), indice);
    });
    helpers::atrapar(kTituloCarga, [&] {
        QString nif, periodo;
        int32_t ejercicio = 0, secuencia = 0;
        ClaveDeclaracionDatos(nif, ejercicio, periodo, secuencia);
        // The texts go in through strLiteral and the numbers as digits. The arg overload with
        // several arguments replaces all markers in one pass, so a "%2" inside the NIF would stay
        // as text instead of being filled with the exercise.
        grd()->setStrSQLWhere(QStringLiteral("NIF_DECL = %1 AND EJER_DECL = %2 AND PERIODO_DECL = %3 AND SECUENCIA = %4")
                                  .arg(sqltexto::strLiteral(nif), QString::number(ejercicio),
                                       sqltexto::strLiteral(periodo), QString::number(secuencia)));
    });
    helpers::atrapar(kTituloCarga, [&] {
        // The first field is passed without a previous order, which starts a new one; later fields
        // pass the order built so far. With A and B, A gets nullopt and B gets the order that A
        // left. An empty list never enters the loop, so first() is not called on it.
        for (const QString &campo : m_Definicion.colOrden)
            grd()->booEstablecerOrden(campo, campo == m_Definicion.colOrden.first() ? std::nullopt : grd()->Orden());
    });
    helpers::atrapar(kTituloCarga, [&] {
        Collection totales;
        for (const QString &campo : m_Definicion.colTotales)
            totales.add(campo, campo);
        grd()->setColTotalesImpresion(totales);
    });
    // Connected ahead of CargarDatos, so a BeforeShow emitted during the first load already
    // reaches the row decoration.
    connect(grd(), &ctrlLista::BeforeShow, this,
            [this](Collection &p_colItem, QString &p_strMarca) { grd_BeforeShow(p_colItem, p_strMarca); });
    m_Marcas.Vaciar();
    helpers::atrapar(kTituloCarga, [&] { grd()->CargarDatos(true, true); });
}

void FormularioListaDeclaracion::DatosImpresion(int32_t &p_lngTipo, QString &p_strSubtitulo, bool &p_booSubtitulo,
                                                int16_t &p_intFuente) const
{
    // Name, four blanks, then exercise and period as the band shows them.
    p_lngTipo = 0;
    // The labels keep the leading blank given in Form_Load: " ABC", " 2024" and " 1T" print as "
    // ABC", five blanks, then "2024 1T".
    p_strSubtitulo = lblDat(0)->text() + QStringLiteral("    ") + lblDat(1)->text() + lblDat(2)->text();
    p_booSubtitulo = true;
    p_intFuente = m_Definicion.intFuente;
}

std::optional<Collection> FormularioListaDeclaracion::elementoSeleccionado() const
{
    if (grd()->lngNumRegistros() <= 0)
        return std::nullopt;
    const std::optional<Collection> &elemento = grd()->colElementoSeleccionado();
    if (!elemento || elemento->isEmpty())
        return std::nullopt;
    // A clone, so that a command can work on its row without touching the list control's own
    // selected element.
    return elemento->clone();
}

void FormularioListaDeclaracion::Comando(int p_intIndice)
{
    // Leave and new are settled before the selection is looked up, which is why they also work on
    // an empty list.
    if (p_intIndice == 4) {
        Descargar();
        return;
    }
    if (p_intIndice == 0) {
        NuevoModificar(std::nullopt);
        return;
    }
    const std::optional<Collection> elemento = elementoSeleccionado();
    if (!elemento)
        return;
    switch (p_intIndice) {
    case 1: NuevoModificar(elemento); break;
    case 2: Borrar(*elemento); break;
    case 3:
        // The flag must be set before the window closes: the declaration form waits for the unload
        // and goes on from there.
        MarcarCambioLista();
        Descargar();
        break;
    default: break;
    }
}

void FormularioListaDeclaracion::Descargar()
{
    // A child window leaves the main window's area with its frame.
    if (auto *hija = qobject_cast<QMdiSubWindow *>(parentWidget()))
        hija->close();
    else
        close();
}

// Turns the stored mark into an icon, then blanks its column. The order matters, since the test
// needs the stored value: "X" gives "@", while null, an empty text or blanks give no icon. The
// country names have their own trap, so they are filled in even when reading the mark failed.
void FormularioListaDeclaracion::grd_BeforeShow(Collection &p_colItem, QString &p_strMarca)
{
    const QString &titulo = m_Definicion.strTituloFila;
    p_strMarca.clear();
    helpers::atrapar(titulo, [&] {
        const Variant &marca = p_colItem.item(QStringLiteral("MARCA"));
        const QString texto = marca.isNull() || marca.toString().isEmpty() ? QStringLiteral(" ") : marca.toString();
        if (!helpers::trimBlanks(texto).isEmpty())
            p_strMarca = QStringLiteral("@");
    });
    SustituirElemento(p_colItem, QString(), QStringLiteral("MARCA"));
    helpers::atrapar(titulo, [&] { DecorarPaises(p_colItem); });
}

void FormularioListaDeclaracion::SustituirElemento(Collection &p_colItem, const Variant &p_valor,
                                                   const QString &p_strClave) const
{
    // A key that the row lacks is reported here and not thrown, so the caller carries on with the
    // next column.
    if (!p_colItem.replace(p_strClave, p_valor))
        helpers::reportFailure(QStringLiteral("SustituirElemento"), RunError::standardDescription(kErrInvalidProcedureCall));
}

QString FormularioListaDeclaracion::strNombrePais(const QString &p_strCodigo) const
{
    QString nombre;
    modelo::validador().booRecuperarDescPais(modelo::lista(QStringLiteral("PAISES")), nombre, p_strCodigo, strIdioma);
    return nombre;
}

QString FormularioListaDeclaracion::strCampo(const Collection &p_colFila, const QString &p_strCampo)
{
    const Variant *valor = p_colFila.find(p_strCampo);
    return valor ? valor->toString() : QString();
}

// The key takes COD_PERIODO, whereas the band shows PERIODO; the two must not be swapped, as the
// list's WHERE text is built from this one.
void FormularioListaDeclaracion::ClaveDeclaracionDatos(QString &p_strNif, int32_t &p_lngEjercicio, QString &p_strPeriodo,
                                                       int32_t &p_lngSecuencia) const
{
    const Collection declaracion = modelo::instancia(Datos, kDeclaracion);
    p_strNif = modelo::texto(modelo::instancia(Datos, kDeclarante), QStringLiteral("NIF"));
    p_lngEjercicio = modelo::entero(declaracion, QStringLiteral("EJERCICIO"));
    p_strPeriodo = modelo::texto(declaracion, QStringLiteral("COD_PERIODO"));
    p_lngSecuencia = modelo::entero(declaracion, QStringLiteral("SECUENCIA"));
}

// True with the work data set untouched also covers no stored counterparties and a list closed
// without a choice; the caller then goes on with a blank record. `p_colPropiedades` must hold at
// least four names, in the order of `valores`, because they are paired by position.
bool FormularioListaDeclaracion::booElegirOperador(Collection &p_Trabajo, const QString &p_strNif,
                                                   const QString &p_strObjeto, const QStringList &p_colPropiedades)
{
    const QString &titulo = m_Definicion.strTitulo;
    bool hayOperadores = false;
    bool correcto = true;
    helpers::atrapar(titulo, [&] {
        correcto = modelo::validador().booListaOperRect(p_strNif, strIdioma, hayOperadores);
    });
    if (!correcto || !hayOperadores)
        return correcto;

    std::optional<Collection> grabados;
    helpers::atrapar(titulo, [&] {
        F_OPERADOR_LISTA operadores(this);
        operadores.strIdioma = strIdioma;
        operadores.Datos = p_Trabajo;
        // Released at the end of this block, also when exec throws, so the window cannot stay
        // locked.
        Ocupado ocupado(*this);
        operadores.exec();
        grabados = operadores.DatosGrabados;
    });
    if (!grabados)
        return true;
    helpers::atrapar(titulo, [&] {
        const Collection operador = modelo::instancia(*grabados, QStringLiteral("OPERADOR"));
        QString pais = modelo::texto(operador, QStringLiteral("COD_PAIS"));
        const QString nif = modelo::texto(operador, QStringLiteral("NIF"));
        const QString nombre = modelo::texto(operador, QStringLiteral("NOMBRE"));
        QString nombrePais;
        bool encontrado = false;
        const Collection paises = modelo::lista(QStringLiteral("PAISES"));
        modelo::validador().booRecuperarCodPais(paises, nombrePais, encontrado, strIdioma, pais, true);
        Collection registro = modelo::instancia(p_Trabajo, p_strObjeto);
        const QString valores[] = {nombrePais.toUpper(), pais, nif, nombre};
        for (int i = 0; i < 4; ++i)
            modelo::asignar(p_strObjeto, p_colPropiedades.at(i), Variant(valores[i]), registro);
    });
    return true;
}

std::optional<Collection> FormularioListaDeclaracion::EsperarEntrada(FormularioEntrada *p_Form)
{
    // The wait runs events, and the entry window may be destroyed meanwhile. The QPointer then
    // turns null and the result is nothing, instead of a read from a deleted object.
    QPointer<FormularioEntrada> form(p_Form);
    {
        Ocupado ocupado(*this);
        form->MostrarComoHija(false);
        FormularioEntrada::Esperar(form);
    }
    std::optional<Collection> grabados;
    if (form) {
        grabados = form->DatosGrabados;
        // Deferred to the event loop, so that events still being handled for the window do not
        // meet a deleted object.
        form->deleteLater();
    }
    return grabados;
}

// Only an answered query without rows counts as deleted; a failed one leaves the result true.
// Joining the fields A and B gives "WHERE A = ? AND B = ?", so `p_Clave` must bind its values in
// the order of `p_colCampos`.
bool FormularioListaDeclaracion::booSigueGuardado(const QString &p_strTabla, const QStringList &p_colCampos,
                                                  const platform::Bindings &p_Clave)
{
    bool guardado = true;
    helpers::atrapar(m_Definicion.strTitulo, [&] {
        Collection filas;
        if (modelo::consultar(QStringLiteral("SELECT 1 FROM %1 WHERE %2 = ?").arg(p_strTabla, p_colCampos.join(QStringLiteral(" = ? AND "))),
                              p_Clave, filas))
            guardado = !filas.isEmpty();
    });
    if (!guardado) {
        modelo::mostrarRegistroAusente(strIdioma);
        RecargarPosicionar(std::nullopt);
    }
    return guardado;
}

// The outer collection is new, so a record added to it stays out of Datos, while the two instances
// inside are shared.
Collection FormularioListaDeclaracion::DatosTrabajo() const
{
    Collection trabajo;
    trabajo.add(Datos.item(kDeclarante), kDeclarante);
    trabajo.add(Datos.item(kDeclaracion), kDeclaracion);
    return trabajo;
}

bool FormularioListaDeclaracion::booConfirmarBorrado(int p_lngTexto, int p_lngTitulo)
{
    return platform::messageBox().show(mensaje(QStringLiteral("PAN"), p_lngTitulo), mensaje(QStringLiteral("PAN"), p_lngTexto),
                                       platform::MsgIcon::Question, platform::MsgButtons::YesNo, 1) ==
           platform::MsgAnswer::Yes;
}

// Positioning has its own trap and comes after the load, because it looks for the row among the
// reloaded ones.
void FormularioListaDeclaracion::RecargarPosicionar(const std::optional<Collection> &p_colSeleccion)
{
    const QString &titulo = m_Definicion.strTitulo;
    m_Marcas.Vaciar();
    helpers::atrapar(titulo, [&] { grd()->CargarDatos(true, true); });
    helpers::atrapar(titulo, [&] {
        if (p_colSeleccion)
            grd()->Posicionar(p_colSeleccion);
        else
            grd()->Posicionar(grd()->colElementoSeleccionado());
    });
}
