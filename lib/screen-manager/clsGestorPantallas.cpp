/*
 * Reads three tables row by row into collections and later answers lookups against them. One loop,
 * booCargarTabla, fetches a table and hands each row to a handler passed as a member pointer. The
 * handlers for interfaces and definitions gather neighbouring rows under the last screen added, so
 * they depend on rows sorted by screen. Formats have to be loaded before interfaces, whose rows
 * are checked against them. Focusing, enabling, disabling and writing start from control(), which
 * goes from screen name to interface to control, and do nothing when it answers null.
 */
#include "clsGestorPantallas.h"

#include "Atrapar.h"
#include "ControlProperties.h"
#include "F_INICIO.h"
#include "F_LISTA.h"
#include "HelperSupport.h"
#include "RunError.h"
#include "StorageReader.h"
#include "clsDefinicionPantalla.h"
#include "clsFormato.h"
#include "clsInterfazPantalla.h"

#include <QApplication>
#include <QWidget>

const QString clsGestorPantallas::kTituloAplicacion = QStringLiteral("Tremorako Lurralde Batzarra");

namespace {

const QString kTituloCargarInterfaces = QStringLiteral("Cargar Interfaces");
const QString kTituloReferencia = QStringLiteral("Obtener Referencia de Control");
// 0xC0FFFF with blue in the high byte: a pale yellow.
constexpr int32_t kColorDeshabilitado = 12648447;

// Positions of the fields of the rows read.
enum CampoInterfaz { kIntPantalla = 1, kIntObjeto, kIntPropiedad, kIntControl, kIntIndice, kIntTipo, kIntFormato };
// Only the screen name is picked out of a definition row; the row itself is stored whole.
enum CampoDefinicion { kDefPantalla = 1 };

Collection lista(std::initializer_list<const char *> p_nombres)
{
    Collection resultado;
    for (const char *nombre : p_nombres)
        resultado.add(Variant(QString::fromLatin1(nombre)));
    return resultado;
}

}  // namespace

// The column order is a contract: CampoInterfaz and CampoDefinicion address fields by their
// 1-based place in these lists (FORMATO is seventh, hence kIntFormato = 7), and CargarFormato
// pairs the i-th value with the i-th name. A column inserted in the middle shifts the later ones.
// PANTALLA has to stay first in both screen orderings, because the row handlers compare a row only
// with the last screen added.
clsGestorPantallas::clsGestorPantallas()
    : m_Interfaces_Campos(lista({"PANTALLA", "OBJETO", "PROPIEDAD", "CONTROL", "INDICE", "TIPOCONTROL", "FORMATO",
                                 "ALINEACION"})),
      m_Interfaces_CamposOrdenacion(lista({"PANTALLA", "CONTROL", "INDICE"})),
      m_Interfaces_Tablas(lista({"INTERFACES_PAN"})),
      m_Definiciones_Campos(lista({"PANTALLA", "CONTROL", "INDICE", "DES_CAS", "DES_EUS", "TIPOCONTROL"})),
      m_Definiciones_CamposOrdenacion(lista({"PANTALLA", "CONTROL", "INDICE"})),
      m_Definiciones_Tablas(lista({"DEFINICIONES_PAN"})),
      m_Formatos_Campos(lista({"FORMATO", "FORMATO_GENERICO", "SEPARADORES_MILES", "SIGNO", "LONGITUD", "DECIMALES",
                               "CEROS_IZQUIERDA", "CEROS_DERECHA", "MAYUSCULAS", "MOSTRAR_CERO", "PUNTO_COMA",
                               "CUALQUIER_CARACTER", "ALFABETICOS", "DIGITOS", "ESPACIOS", "OTROS_CARACTERES",
                               "PROHIBIDOS"})),
      m_Formatos_CamposOrdenacion(lista({"FORMATO"})),
      m_Formatos_Tablas(lista({"INTERFACES_PAN_FORMATOS"}))
{
}

clsGestorPantallas::~clsGestorPantallas() = default;

// --- Loading ------------------------------------------------------------------------------

bool clsGestorPantallas::booCargarGestorPantallas(StorageReader &p_InterfazAlmacenamiento)
{
    // The loaders trap the failures of single rows themselves; this catches what escapes them,
    // such as a RunError raised while a table is being read.
    try {
        // Formats come first: CargarInterfaz looks each format name up in m_Formatos and, with
        // that collection still empty, would report every named format as undefined.
        if (!booCargarFormatos(p_InterfazAlmacenamiento))
            return false;
        if (!booCargarInterfaces(p_InterfazAlmacenamiento))
            return false;
        return booCargarDefiniciones(p_InterfazAlmacenamiento);
    } catch (const RunError &error) {
        helpers::reportFailure(QStringLiteral("Cargar Gestor Pantallas"), error.description());
    }
    return false;
}

// A row can fail in two ways: its handler sets the flag after reporting the problem itself, or it
// throws a RunError, which is reported here under p_strTitulo. Either one stops the loop; the rows
// loaded before it stay in p_Resultado.
bool clsGestorPantallas::booCargarTabla(Collection &p_Resultado, Collection &p_Campos, Collection &p_Tablas,
                                        Collection &p_CamposOrdenacion, StorageReader &p_InterfazAlmacenamiento,
                                        const QString &p_strTitulo, Manejador p_manejador)
{
    bool fallo = false;
    // Cleared before the read, so a failed read leaves the collection empty and not with the items
    // of an earlier load.
    p_Resultado.clear();
    Collection filas;
    if (!p_InterfazAlmacenamiento.booRecuperarDatos(p_Campos, p_Tablas, m_Condiciones, p_CamposOrdenacion, filas))
        return false;
    // Each row is removed once handled, so the next one is item 1 again and the fetched set
    // shrinks while the result grows. An empty table skips the loop and counts as success.
    while (!fallo && !filas.isEmpty()) {
        try {
            const std::optional<Collection> fila = filas.item(1).toCollection();
            if (!fila)
                throw RunError::fromNumber(kErrObjectRequired);
            (this->*p_manejador)(*fila, fallo);
        } catch (const RunError &error) {
            helpers::reportFailure(p_strTitulo, error.description());
            fallo = true;
        }
        filas.removeAt(1);
    }
    return !fallo;
}

bool clsGestorPantallas::booCargarFormatos(StorageReader &p_InterfazAlmacenamiento)
{
    return booCargarTabla(m_Formatos, m_Formatos_Campos, m_Formatos_Tablas, m_Formatos_CamposOrdenacion,
                          p_InterfazAlmacenamiento, QStringLiteral("Cargar Formatos"), &clsGestorPantallas::CargarFormato);
}

bool clsGestorPantallas::booCargarInterfaces(StorageReader &p_InterfazAlmacenamiento)
{
    return booCargarTabla(m_Interfaces, m_Interfaces_Campos, m_Interfaces_Tablas, m_Interfaces_CamposOrdenacion,
                          p_InterfazAlmacenamiento, kTituloCargarInterfaces, &clsGestorPantallas::CargarInterfaz);
}

bool clsGestorPantallas::booCargarDefiniciones(StorageReader &p_InterfazAlmacenamiento)
{
    return booCargarTabla(m_Definiciones, m_Definiciones_Campos, m_Definiciones_Tablas,
                          m_Definiciones_CamposOrdenacion, p_InterfazAlmacenamiento,
                          QStringLiteral("Cargar Definiciones"), &clsGestorPantallas::CargarDefinicion);
}

// Rebuilds the row as a collection keyed by column name, the form clsFormato::booCargar reads. A
// format name already loaded makes the last add throw, and booCargarTabla then ends the load.
void clsGestorPantallas::CargarFormato(const Collection &p_Fila, bool &)
{
    auto formato = std::make_shared<clsFormato>();
    Collection valores;
    for (int i = 1; i <= p_Fila.count(); ++i)
        valores.add(p_Fila.item(i), m_Formatos_Campos.item(i).toString());
    // The format reports its own failures and is kept all the same.
    formato->booCargar(valores);
    m_Formatos.add(Variant(std::shared_ptr<ObjectBase>(formato)), formato->strFormato);
}

// Adds the row to its screen, opening a new clsInterfazPantalla when the screen changes. For rows
// of screens A, A, B the first creates A, the second finds it as the last item and the third
// creates B. A further row of A would try to add A again and fail on the repeated key.
void clsGestorPantallas::CargarInterfaz(const Collection &p_Fila, bool &p_booFallo)
{
    const QString pantalla = p_Fila.item(int(kIntPantalla)).toString();
    std::shared_ptr<clsInterfazPantalla> ultima =
        m_Interfaces.isEmpty() ? nullptr : m_Interfaces.item(m_Interfaces.count()).objectAs<clsInterfazPantalla>();
    if (!ultima || ultima->strPantalla != pantalla) {
        auto nueva = std::make_shared<clsInterfazPantalla>();
        // The interface goes through this pointer for formats and field keys; it does not keep the
        // manager alive.
        nueva->GestorPantallas = this;
        nueva->strPantalla = pantalla;
        if (!booAgregarElemento(m_Interfaces, Variant(std::shared_ptr<ObjectBase>(nueva)), nueva->strKey())) {
            // The row belongs to a screen that could not be added: it goes nowhere.
            p_booFallo = true;
            return;
        }
        ultima = nueva;
    }
    const QString formato = p_Fila.item(int(kIntFormato)).toString();
    // An undefined format is only announced: p_booFallo stays untouched and the row is still added
    // below, so the load goes on.
    if (!booExisteFormato(formato)) {
        helpers::reportFailure(kTituloCargarInterfaces,
                               QStringLiteral("Error en el control '") + p_Fila.item(int(kIntControl)).toString()
                                   + u'(' + p_Fila.item(int(kIntIndice)).toString()
                                   + QStringLiteral(") de la pantalla '") + pantalla
                                   + QStringLiteral(": Su formato '") + formato
                                   + QStringLiteral("' no está definido en la tabla INTERFACES_PAN_FORMATOS."));
    }
    // booObtenerControl later searches by this key. The same object property twice on one screen
    // makes the add throw, which ends the load.
    ultima->Controles.add(Variant(p_Fila),
                          strClaveCampoInterfaz(p_Fila.item(int(kIntObjeto)).toString(),
                                                p_Fila.item(int(kIntPropiedad)).toString()));
}

void clsGestorPantallas::CargarDefinicion(const Collection &p_Fila, bool &p_booFallo)
{
    const QString pantalla = p_Fila.item(int(kDefPantalla)).toString();
    std::shared_ptr<clsDefinicionPantalla> ultima =
        m_Definiciones.isEmpty() ? nullptr
                                 : m_Definiciones.item(m_Definiciones.count()).objectAs<clsDefinicionPantalla>();
    if (!ultima || ultima->strPantalla != pantalla) {
        auto nueva = std::make_shared<clsDefinicionPantalla>();
        nueva->strPantalla = pantalla;
        if (!booAgregarElemento(m_Definiciones, Variant(std::shared_ptr<ObjectBase>(nueva)), nueva->strKey())) {
            p_booFallo = true;
            return;
        }
        ultima = nueva;
    }
    // Added without a key, so repeated controls of a screen are kept, in the order read.
    ultima->Controles.add(Variant(p_Fila));
}

// Traps the failure itself, so a repeated screen name is shown under "Agregar elemento" and not
// under the table's title. No exception reaches booCargarTabla then, so the caller has to pass the
// false on through its own flag.
bool clsGestorPantallas::booAgregarElemento(Collection &p_Coleccion, const Variant &p_Elemento,
                                            const QString &p_strKey)
{
    try {
        p_Coleccion.add(p_Elemento, p_strKey);
        return true;
    } catch (const RunError &error) {
        helpers::reportFailure(QStringLiteral("Agregar elemento"), error.description());
    }
    return false;
}

// --- Windows --------------------------------------------------------------------------------

void clsGestorPantallas::ObtenerPantallaInicio(std::unique_ptr<F_INICIO> &p_Form)
{
    // A window the pointer already held is destroyed here, after the new one has been built.
    p_Form = std::make_unique<F_INICIO>();
}

bool clsGestorPantallas::booDesplegarListaDescripciones(const Collection &p_Lista, const QString &p_strIdioma,
                                                        QString &p_strCodigo, QString &p_strDescripcion,
                                                        const QString &p_strTitulo, int32_t p_lngAncho,
                                                        int32_t p_lngAlto, bool p_booOrdenable,
                                                        const QString &p_strCaptionOption1,
                                                        const QString &p_strCaptionOption2)
{
    bool resultado = false;
    try {
        // The dialog lives on the stack and exec() blocks until it closes, so the code and
        // description are copied out before this block ends. With no active window its parent is
        // null.
        F_LISTA ventana(QApplication::activeWindow());
        ventana.strIdioma = p_strIdioma;
        ventana.strTitulo = p_strTitulo.isEmpty() ? kTituloAplicacion : p_strTitulo;
        ventana.lngAlto = p_lngAlto;
        ventana.lngAncho = p_lngAncho;
        ventana.strDescripcionOption1 = p_strCaptionOption1;
        ventana.strDescripcionOption2 = p_strCaptionOption2;
        ventana.booOrdenable = p_booOrdenable;
        ventana.Lista = p_Lista;
        ventana.exec();
        if (ventana.booAceptar) {
            p_strDescripcion = ventana.strDescripcion;
            p_strCodigo = ventana.strCodigo;
            resultado = true;
        } else {
            p_strDescripcion.clear();
            p_strCodigo.clear();
        }
    } catch (const RunError &error) {
        helpers::reportFailure(QStringLiteral("Desplegar Lista Descripciones"), error.description());
    }
    return resultado;
}

bool clsGestorPantallas::booObtenerReferenciaControl(QWidget *p_Form, const QString &p_strInterfaz,
                                                     const QString &p_strObjeto, const QString &p_strPropiedad,
                                                     QObject *&p_Control)
{
    // Nulled first, so the caller is not left with an old pointer when the interface is not found;
    // in that case the && below also skips booObtenerControl.
    p_Control = nullptr;
    const std::shared_ptr<clsInterfazPantalla> encontrada = interfaz(p_strInterfaz, kTituloReferencia);
    return encontrada && encontrada->booObtenerControl(p_Form, p_strObjeto, p_strPropiedad, p_Control);
}

std::shared_ptr<clsInterfazPantalla> clsGestorPantallas::interfaz(const QString &p_strInterfaz,
                                                                  const QString &p_strTitulo) const
{
    std::shared_ptr<clsInterfazPantalla> encontrada;
    helpers::atrapar(p_strTitulo, [&] {
        // An unknown name makes item() throw; an item that is not a clsInterfazPantalla gives
        // null, which the check below turns into a failure boxed in the same way.
        encontrada = m_Interfaces.item(p_strInterfaz).objectAs<clsInterfazPantalla>();
        if (!encontrada)
            throw RunError::fromNumber(kErrObjectRequired);
    });
    return encontrada;
}

QObject *clsGestorPantallas::control(QWidget *p_Form, const QString &p_strInterfaz, const QString &p_strObjeto,
                                     const QString &p_strPropiedad)
{
    QObject *encontrado = nullptr;
    booObtenerReferenciaControl(p_Form, p_strInterfaz, p_strObjeto, p_strPropiedad, encontrado);
    return encontrado;
}

void clsGestorPantallas::Enfocar(const QString &p_strObjeto, const QString &p_strPropiedad, QWidget *p_Form,
                                 const QString &p_strInterfaz)
{
    // The local variable hides the member function of the same name, hence the explicit this.
    QObject *control = this->control(p_Form, p_strInterfaz, p_strObjeto, p_strPropiedad);
    if (!control)
        return;
    helpers::sinAviso([&] { gpan::setFocusTo(control); });
}

void clsGestorPantallas::Habilitar(const QString &p_strObjeto, const QString &p_strPropiedad, QWidget *p_Form,
                                   const QString &p_strInterfaz)
{
    QObject *control = this->control(p_Form, p_strInterfaz, p_strObjeto, p_strPropiedad);
    if (!control)
        return;
    helpers::sinAviso([&] { gpan::setProperty(control, QStringLiteral("Enabled"), Variant(true)); });
    helpers::sinAviso([&] { gpan::setProperty(control, QStringLiteral("TabStop"), Variant(true)); });
}

void clsGestorPantallas::DesHabilitar(const QString &p_strObjeto, const QString &p_strPropiedad, QWidget *p_Form,
                                      const QString &p_strInterfaz)
{
    QObject *control = this->control(p_Form, p_strInterfaz, p_strObjeto, p_strPropiedad);
    if (!control)
        return;
    // Each property has its own guard, so a control without lngBackColor is still disabled and
    // still leaves the tab order.
    helpers::sinAviso([&] { gpan::setProperty(control, QStringLiteral("Enabled"), Variant(false)); });
    helpers::sinAviso([&] { gpan::setProperty(control, QStringLiteral("lngBackColor"), Variant(kColorDeshabilitado)); });
    helpers::sinAviso([&] { gpan::setProperty(control, QStringLiteral("TabStop"), Variant(false)); });
}

void clsGestorPantallas::Vaciar(const QString &p_strObjeto, const QString &p_strPropiedad, QWidget *p_Form,
                                const QString &p_strInterfaz)
{
    EnviarValor(p_strObjeto, p_strPropiedad, Variant(QString()), p_Form, p_strInterfaz);
}

void clsGestorPantallas::EnviarValor(const QString &p_strObjeto, const QString &p_strPropiedad,
                                     const Variant &p_strValor, QWidget *p_Form, const QString &p_strInterfaz)
{
    QObject *control = this->control(p_Form, p_strInterfaz, p_strObjeto, p_strPropiedad);
    if (!control)
        return;
    helpers::sinAviso([&] {
        // A label shows its text through Caption, other classes through Text. The class name is
        // put in capitals first, so the test does not depend on its case.
        const QString clase = gpan::controlClassName(control).toUpper();
        const QString propiedad = clase == u"LABEL" ? QStringLiteral("Caption") : QStringLiteral("Text");
        gpan::setProperty(control, propiedad, p_strValor);
    });
}

void clsGestorPantallas::AsignarIdiomaControles(QWidget *p_Form, const QString &p_strIdioma)
{
    for (QObject *control : gpan::formControls(p_Form))
        helpers::sinAviso([&] { gpan::setProperty(control, QStringLiteral("strIdioma"), Variant(p_strIdioma)); });
}

void clsGestorPantallas::InicializarInterfaz(QWidget *p_Form, clsgestorObjetos &p_GestorObjetos,
                                             const QString &p_strInterfaz, const QString &p_strIdioma)
{
    // The language is set even when the interface turns out to be unknown; only the input rules
    // depend on finding it.
    AsignarIdiomaControles(p_Form, p_strIdioma);
    if (const auto encontrada = interfaz(p_strInterfaz, QStringLiteral("Inicializar Interfaz")))
        encontrada->booPAN_INI(p_Form, p_GestorObjetos, p_strIdioma);
}

// --- Keys and formats -------------------------------------------------------------------------

QString clsGestorPantallas::strClaveCampoInterfaz(const QString &p_strObjeto, const QString &p_strPropiedad) const
{
    // CargarInterfaz stores rows under this key and booObtenerControl looks them up by it, so both
    // must keep using this method. " Cliente " and "nombre" give "CLIENTE_NOMBRE".
    return helpers::upperTrim(p_strObjeto) + u'_' + helpers::upperTrim(p_strPropiedad);
}

bool clsGestorPantallas::booExisteFormato(const QString &p_strFormato) const
{
    const QString nombre = helpers::trimBlanks(p_strFormato);
    return nombre.isEmpty() || m_Formatos.contains(nombre);
}

// Fills the caller's own object field by field, so LeerEnlace can complete length and decimals for
// one property without changing the format other rows share. The maximum of digits is left out
// because it is worked out for each property. A field added to clsFormato has to be added here
// too, or copies keep its default.
void clsGestorPantallas::CopiarFormato(const QString &p_strFto, clsFormato &p_Fto)
{
    std::shared_ptr<clsFormato> origen;
    // An unknown name ends in a box and leaves p_Fto as it came in; the caller gets no other sign
    // of it.
    try {
        origen = m_Formatos.item(p_strFto).objectAs<clsFormato>();
        if (!origen)
            throw RunError::fromNumber(kErrObjectRequired);
    } catch (const RunError &error) {
        helpers::reportFailure(QString(), error.description());
        return;
    }
    p_Fto.strFormato = origen->strFormato;
    p_Fto.strFormatoGenerico = origen->strFormatoGenerico;
    p_Fto.booSigno = origen->booSigno;
    p_Fto.booSeparadoresMiles = origen->booSeparadoresMiles;
    p_Fto.lngLongitud = origen->lngLongitud;
    p_Fto.booPuntoComa = origen->booPuntoComa;
    p_Fto.booCerosIZQ = origen->booCerosIZQ;
    p_Fto.booCerosDER = origen->booCerosDER;
    p_Fto.booMostrarCero = origen->booMostrarCero;
    p_Fto.lngDecimales = origen->lngDecimales;
    p_Fto.booMayusculas = origen->booMayusculas;
    p_Fto.booCualquierCaracter = origen->booCualquierCaracter;
    p_Fto.booAlfabeticos = origen->booAlfabeticos;
    p_Fto.booDigitos = origen->booDigitos;
    p_Fto.booEspacios = origen->booEspacios;
    p_Fto.strOtrosCaracteres = origen->strOtrosCaracteres;
    p_Fto.strProhibidos = origen->strProhibidos;
}
