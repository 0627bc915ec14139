// The shared procedures of QORVA_MAIN.

#include "Atrapar.h"
#include "ControlProperties.h"
#include "HelperSupport.h"
#include "MessageBox.h"
#include "QORVA_MAIN.h"
#include "RunError.h"
#include "clsCampoRegError.h"
#include "clsDefCampo.h"
#include "clsDefError.h"
#include "clsGestorConexSQL.h"
#include "clsGestorErrores.h"
#include "clsGestorMensajes.h"
#include "clsGestorPantallas.h"
#include "clsInterfazAlmacDAO36.h"
#include "clsListaErrores.h"
#include "clsRegError.h"
#include "clsValNIF.h"
#include "clsgestorObjetos.h"
#include "Idioma.h"

using helpers::trimBlanks;

namespace QORVA_MAIN {

namespace {

// Leaves the recognition of Basque to Idioma::booEuskera; everything it does not recognise gets
// the Castilian text.
QString porIdioma(const QString &p_strIdioma, const QString &p_cas, const QString &p_eus)
{
    return Idioma(p_strIdioma).booEuskera() ? p_eus : p_cas;
}

// A shared object the procedure needs; a missing one is a failure of the step (424).
template <class T> T &requerido(const std::shared_ptr<T> &p_objeto)
{
    // Throwing instead of dereferencing null lets the enclosing atrapar report a missing shared
    // object as an ordinary failure of that step.
    if (!p_objeto)
        throw RunError::fromNumber(kErrObjectRequired);
    return *p_objeto;
}

QString tituloError(const QString &p_strIdioma)
{
    return Idioma::porCastellano(p_strIdioma).texto(QStringLiteral("ERROR"), QStringLiteral("AKATSA"));
}

QString tituloAviso(const QString &p_strIdioma)
{
    return Idioma::porCastellano(p_strIdioma).texto(QStringLiteral("AVISO"), QStringLiteral("OHARRA"));
}

// A key that is absent gives an empty string and not a failure, so error records may leave out the
// keys they do not use.
QString textoDe(const Collection &p_registro, const QString &p_strClave)
{
    const Variant *valor = p_registro.find(p_strClave);
    return valor ? valor->toString() : QString();
}

}  // namespace

// The name is put in upper case and trimmed in every case, but its inner punctuation and blanks
// are touched only when p_strNif validates. A wrong NIF, or a failure while validating, returns
// the upper-case name as it stands.
QString strFormatearNombre(const QString &p_strNombre, const QString &p_strNif)
{
    const QString nombre = helpers::upperTrim(p_strNombre);
    if (nombre.isEmpty())
        return {};
    bool valido = false;
    bool personaFisica = false;
    if (!helpers::atrapar(QStringLiteral("Formatear Nombre"), [&] {
            clsValNIF validador;
            validador.strValor(p_strNif);
            valido = validador.booVal_Correcto();
            personaFisica = validador.booPF();
        }))
        return nombre;
    if (!valido)
        return nombre;
    QString resultado;
    resultado.reserve(nombre.size());
    for (QChar caracter : nombre) {
        // Replacing before the blank test lets both rules work together: when booPF holds, "PEREZ,
        // ANA" has its comma turned into a blank, the blank after it is then dropped as a repeat,
        // and "PEREZ ANA" remains.
        if (personaFisica && (caracter == u',' || caracter == u'.'))
            caracter = u' ';
        if (caracter == u' ' && !resultado.isEmpty() && resultado.back() == u' ')
            continue;
        resultado += caracter;
    }
    // A comma or full stop at either end has become a blank by now, so a second trim is needed.
    return trimBlanks(resultado);
}

// Builds the SELECT from p_Datos, runs the first statement only and hands the first row to
// booBAS_MEM together with the same p_Datos. False covers no statement, no row and a trapped
// failure alike.
bool booRecuperarDatosConexion(const QString &p_strConexion, Collection &p_Datos, clsGestorConexSQL &p_GestorConexSQL,
                               clsgestorObjetos &p_GestorObjetos)
{
    bool resultado = false;
    helpers::atrapar(QStringLiteral("Recuperar datos conexion"), [&] {
        Collection sentencias;
        if (!p_GestorConexSQL.booGenerarSELECT(p_strConexion, p_Datos, p_GestorObjetos, sentencias) ||
            sentencias.isEmpty())
            return;
        Collection filas;
        if (!requerido(objBDEscritura).booRecuperarDatosSQL(sentencias.item(1).asText(), filas, false))
            return;
        if (filas.isEmpty())
            return;
        p_GestorConexSQL.booBAS_MEM(p_strConexion, gpan::coleccionDe(filas.item(1)), p_Datos, p_GestorObjetos);
        // Set last, so that a throw in any earlier call, booBAS_MEM included, leaves the result
        // false.
        resultado = true;
    });
    return resultado;
}

// Returns an empty string when the message manager is missing or its lookup throws; the failure
// has been trapped by then and does not reach the caller.
QString strObtenerMensaje(const QString &p_strGrupo, int32_t p_lngNumero, const QString &p_strIdioma)
{
    QString texto;
    helpers::atrapar(QStringLiteral("Obtener Mensaje"),
         [&] { texto = requerido(objGestorMensajes).strMensaje(p_strGrupo, p_lngNumero, p_strIdioma); });
    return texto;
}

// Fits a code to five characters, padding on the side its length suggests: "1" gives "01000", "48"
// gives "48000", "480" gives "48000" and "1001" gives "01001". Blank input gives an empty string.
// The characters are not checked to be digits.
QString strFormatearCodigoPostal(const QString &p_strCodigo)
{
    QString codigo = trimBlanks(p_strCodigo);
    if (codigo.isEmpty())
        return {};
    if (codigo.size() > 5) {
        // What the original's padding raised: the code cannot be fitted to five characters.
        helpers::reportFailure(QStringLiteral("Formatear código postal"),
                               RunError::standardDescription(kErrInvalidProcedureCall));
        return {};
    }
    // Must come before the padding: "1" becomes "01" and is then filled on the right to "01000";
    // without this step it would end as "10000".
    if (codigo.size() == 1)
        codigo.prepend(u'0');
    // Four characters are taken as a code that lost its leading zero, so the fill goes on the
    // left; five pass through unchanged.
    if (codigo.size() >= 4)
        return codigo.rightJustified(5, u'0');
    return codigo.leftJustified(5, u'0');
}

// Shows the records one by one until the user answers No or a record moves the focus; the records
// after that point are not shown. p_booContinuar is only ever set to false here, so the caller
// must give it its starting value.
void MostrarMensajeError(const Collection &p_colErrores, const QString &p_strIdioma, QWidget *p_Form,
                         const QString &p_strInterfaz, bool p_booNoEnfocar, bool &p_booContinuar)
{
    const QString titulo = QStringLiteral("Mostrar mensaje de error");
    helpers::atrapar(titulo, [&] {
        for (const Collection::Entry &entrada : p_colErrores) {
            const Collection registro = gpan::coleccionDe(entrada.value);
            // A record whose first element is "MSG" is read by position, with its text in the
            // second element. It asks nothing and moves no focus, so the loop goes straight on.
            if (registro.count() >= 1 && registro.item(1).toString() == QLatin1String("MSG")) {
                platform::messageBox().show(tituloError(p_strIdioma), registro.count() >= 2 ? registro.item(2).toString() : QString(),
                                            platform::MsgIcon::Information, platform::MsgButtons::Ok);
                continue;
            }
            const QString objeto = textoDe(registro, QStringLiteral("OBJ"));
            const QString campoFoco = textoDe(registro, QStringLiteral("CMP1"));
            const QString campoDescrito = textoDe(registro, QStringLiteral("CMP2"));
            const QString adicional = textoDe(registro, QStringLiteral("CMP3"));
            QString texto;
            // A trap of its own keeps a failed lookup from ending the whole loop: texto stays
            // empty and the record is still shown with its field and additional text. Code 12 is
            // looked up under "K_12"; an unset colListas counts as an empty collection.
            helpers::atrapar(titulo, [&] {
                const Collection lista = gpan::coleccionDe(colListas.value_or(Collection()).item(QStringLiteral("ERRORES")));
                const Collection item =
                    gpan::coleccionDe(lista.item(QStringLiteral("K_") + textoDe(registro, QStringLiteral("COD"))));
                texto = item.item(porIdioma(p_strIdioma, QStringLiteral("DES_CAS"), QStringLiteral("DES_EUS"))).toString();
            });
            // The description is obtained before anything is appended, so a failure here leaves
            // texto as it was. With all parts present the message reads "text: field additional".
            if (!trimBlanks(campoDescrito).isEmpty())
                helpers::atrapar(titulo, [&] {
                    texto += QStringLiteral(": ") +
                             requerido(objGestorObjetos).strDescripcion(objeto, campoDescrito, p_strIdioma);
                });
            if (!trimBlanks(adicional).isEmpty())
                texto += u' ' + trimBlanks(adicional);
            // A grave error can only be acknowledged and does not change p_booContinuar; any other
            // type, a missing one included, is put as a Yes/No question.
            if (helpers::upperTrim(textoDe(registro, QStringLiteral("TIP"))) == QLatin1String("GRAVE")) {
                platform::messageBox().show(tituloError(p_strIdioma), texto, platform::MsgIcon::Information,
                                            platform::MsgButtons::Ok);
            } else if (platform::messageBox().show(tituloAviso(p_strIdioma), texto, platform::MsgIcon::Information,
                                                   platform::MsgButtons::YesNo) == platform::MsgAnswer::No) {
                // The return leaves the outer step, so a No also skips the focus change and all
                // the remaining records.
                p_booContinuar = false;
                return;
            }
            // Focus follows CMP1, while the text described CMP2. The loop stops here even if
            // Enfocar fails, so that a later record cannot take the focus away; with
            // p_booNoEnfocar set, all records are gone through.
            if (!campoFoco.isEmpty() && !p_booNoEnfocar) {
                helpers::atrapar(titulo, [&] { requerido(objGestorPantallas).Enfocar(objeto, campoFoco, p_Form, p_strInterfaz); });
                return;
            }
        }
    });
}

// The NIF is bound as a parameter and compared as received, so trimming or changing case is up to
// the caller. A failed query also returns false, after being trapped.
bool booExistePersona(const QString &p_strNif)
{
    bool existe = false;
    helpers::atrapar(QStringLiteral("Existe Persona"), [&] {
        Collection filas;
        existe = requerido(objBDEscritura)
                     .booRecuperarDatosSQL(QStringLiteral("SELECT NIF FROM PERSONAS WHERE NIF = ?"),
                                           platform::Bindings{Variant(p_strNif)}, filas, false) &&
                 !filas.isEmpty();
    });
    return existe;
}

namespace {

// The error a pass of booObtenerColeccion takes: the first grave error, else the first warning,
// else the first message, else the first registered error of any other kind.
std::shared_ptr<clsRegError> siguienteError(clsListaErrores &p_lista)
{
    if (p_lista.booHayErroresGraves())
        return p_lista.objPrimerError();
    if (p_lista.booHayAvisos())
        return p_lista.objPrimerAviso();
    if (p_lista.booHayMensajes())
        return p_lista.objPrimerMensaje();
    // An empty list, or an entry of another type, gives null, which booObtenerColeccion turns into
    // an error of that pass.
    const Variant *primero = p_lista.colErrores().at(1);
    return primero ? primero->objectAs<clsRegError>() : nullptr;
}

}  // namespace

// Empties p_objListaErrores as it goes: each pass takes one error by gravity, adds one line to
// p_colLineas and removes the error. A failing pass adds no line and makes the result false, but
// the remaining passes still run.
bool booObtenerColeccion(clsListaErrores &p_objListaErrores, const QString &p_strIdioma, Collection &p_colLineas)
{
    const QString titulo = QStringLiteral("booObtenerColeccion");
    bool resultado = true;
    int pasadas = 0;
    // The count is fixed before the loop because each pass shortens the list. Compared with the
    // live count, a list of four errors would stop after two passes.
    if (!helpers::atrapar(titulo, [&] { pasadas = p_objListaErrores.colErrores().count(); }))
        return false;
    for (int pasada = 0; pasada < pasadas; ++pasada) {
        const bool bien = helpers::atrapar(titulo, [&] {
            const std::shared_ptr<clsRegError> error = siguienteError(p_objListaErrores);
            if (!error)
                throw RunError::fromNumber(kErrObjectRequired);
            // Whatever happens below, the error leaves the list, so that every pass moves on.
            const int32_t posicion = p_objListaErrores.lngPosicionRegistro(error);
            // The destructor runs on normal exit and while an exception unwinds, before the next
            // pass starts. Without the removal, siguienteError would pick the same error again.
            // The shared pointer held by this pass keeps the error alive until then, and a
            // position of 0 or less removes nothing.
            struct Retirar {
                clsListaErrores &lista;
                int32_t posicion;
                ~Retirar()
                {
                    if (posicion > 0)
                        lista.colErrores().removeAt(posicion);
                }
            } retirar{p_objListaErrores, posicion};

            clsGestorErrores &gestor = requerido(objGestorErrores);
            const std::shared_ptr<clsDefError> definicion = gestor.objDefError(error->lngCodigo());
            if (!definicion)
                throw RunError::fromNumber(kErrObjectRequired);
            const QString texto = definicion->strDescripcion(p_strIdioma);
            QString descripcionCampo;
            QString valor;
            if (const auto &campo = error->objCampo()) {
                valor = campo->strValor();
                // A generic field contributes its value but no description; a field without a
                // definition is treated the same way and is no failure.
                if (!gestor.booCampoGenerico(campo->strNombre())) {
                    const auto defCampo = gestor.findDefCampo(helpers::upperTrim(error->strObjeto()),
                                                              helpers::upperTrim(campo->strNombre()));
                    if (defCampo)
                        descripcionCampo = defCampo->strDescripcion(p_strIdioma);
                }
            }
            Collection linea;
            // Empty parts are left out, so positions in a line are not fixed: the second element
            // is the field's description if there is one, otherwise the value.
            for (const QString &parte : {texto, descripcionCampo, valor})
                if (!parte.isEmpty())
                    linea.add(Variant(parte));
            p_colLineas.add(Variant(linea));
        });
        resultado = resultado && bien;
    }
    return resultado;
}

// Gives the 1-based position of the first entry that matches object, field and code exactly, case
// included, or -1 when none does or the search fails. An error without a field matches an empty
// p_strCampo.
int32_t intClaveError(clsListaErrores &p_objListaErrores, const QString &p_strObjeto, const QString &p_strCampo,
                      int32_t p_lngCodigo)
{
    int32_t posicion = -1;
    helpers::atrapar(QStringLiteral("Clave Error"), [&] {
        const Collection errores = p_objListaErrores.colErrores();
        for (int i = 1; i <= errores.count(); ++i) {
            const auto error = errores.item(i).objectAs<clsRegError>();
            // An entry that is not a clsRegError ends the search with -1, even if a match stands
            // further on.
            if (!error)
                throw RunError::fromNumber(kErrObjectRequired);
            const QString campo = error->objCampo() ? error->objCampo()->strNombre() : QString();
            if (error->strObjeto() == p_strObjeto && campo == p_strCampo && error->lngCodigo() == p_lngCodigo) {
                posicion = i;
                return;
            }
        }
    });
    return posicion;
}

// Counts two records for a rectification where at least one "_D" value differs from its "_R"
// partner, and one otherwise. Three rectifications, one of them with a changed CLAVE, give 1 + 2 +
// 1 = 4. A failure in any of them returns 0, not the partial sum.
int32_t lngCalcularRegistros2Rectificaciones(const Collection &p_colRectificaciones)
{
    int32_t total = 0;
    if (!helpers::atrapar(QStringLiteral("Cálculo del número de registros 2 de rectificaciones"), [&] {
            static const char *const pares[] = {"NIF_COM", "CLAVE", "COD_PAIS", "NOM"};
            for (const Collection::Entry &entrada : p_colRectificaciones) {
                const Collection rectificacion = gpan::coleccionDe(entrada.value);
                bool cambia = false;
                for (const char *par : pares) {
                    const QString nombre = QString::fromLatin1(par);
                    // Values are compared as text, and several differences in one rectification
                    // still count as a single change.
                    if (rectificacion.item(nombre + QStringLiteral("_D")).toString() !=
                        rectificacion.item(nombre + QStringLiteral("_R")).toString())
                        cambia = true;
                }
                total += cambia ? 2 : 1;
            }
        }))
        return 0;
    return total;
}

// Lets the user pick from a list and writes the choice into the control. Cancelling is no failure:
// the result stays true, and an empty p_strDescripcion tells the caller that nothing was written.
bool MostrarLista(const QString &p_strLista, QWidget *p_Form, const QString &p_strInterfaz, const QString &p_strObjeto,
                  const QString &p_strPropiedad, const QString &p_strTitulo, const QString &p_strIdioma,
                  QString &p_strDescripcion, bool p_booPonerCodigo)
{
    const QString titulo = QStringLiteral("Mostrar lista");
    bool resultado = true;
    // The trap stands to the left of && so that a step still runs after an earlier one has failed;
    // swapped, the first failure would skip all later steps.
    auto pasoLista = [&](const std::function<void()> &p_paso) { resultado = helpers::atrapar(titulo, p_paso) && resultado; };
    p_strDescripcion.clear();
    QString codigo;
    QString descripcion;
    bool elegido = false;
    pasoLista([&] {
        const Collection lista = gpan::coleccionDe(colListas.value_or(Collection()).item(p_strLista));
        elegido = requerido(objGestorPantallas)
                      .booDesplegarListaDescripciones(lista, p_strIdioma, codigo, descripcion, p_strTitulo, 0, 0, true,
                                                      QString(), QString());
    });
    // Past this point objGestorPantallas is known to be set, since requerido would have failed the
    // step; the direct uses below depend on this return.
    if (!resultado)
        return false;
    if (!elegido) {
        pasoLista([&] { objGestorPantallas->Enfocar(p_strObjeto, p_strPropiedad, p_Form, p_strInterfaz); });
        return resultado;
    }
    QObject *control = nullptr;
    // Without a control the choice is dropped: p_strDescripcion stays empty and the result is
    // still true.
    if (!objGestorPantallas->booObtenerReferenciaControl(p_Form, p_strInterfaz, p_strObjeto, p_strPropiedad, control) ||
        !control)
        return resultado;
    const QString enMayusculas = descripcion.toUpper();
    pasoLista([&] {
        gpan::setProperty(control, QStringLiteral("Text"), Variant(p_booPonerCodigo ? codigo : enMayusculas));
    });
    // The code is stored whatever the control displays, so it is still at hand when Text holds the
    // description.
    pasoLista([&] { gpan::setProperty(control, QStringLiteral("strCodigo"), Variant(codigo)); });
    pasoLista([&] { gpan::setFocusTo(control); });
    p_strDescripcion = enMayusculas;
    return resultado;
}

// Shows only the error that objPrimerError gives and leaves the list as it is. With no such error,
// no box appears and both output strings keep their values.
void MostrarError(clsListaErrores &p_objListaErrores, const QString &p_strIdioma, const QString &p_strTitulo,
                  QString &p_strCampo, QString &p_strObjeto)
{
    const QString titulo = QStringLiteral("Mostrar Error");
    std::shared_ptr<clsRegError> error;
    helpers::atrapar(titulo, [&] { error = p_objListaErrores.objPrimerError(); });
    if (!error)
        return;
    QString texto;
    helpers::atrapar(titulo, [&] {
        // Assigned before the text is built, so the caller still learns the object if strMsgBox
        // throws; the box then appears with an empty text.
        p_strObjeto = trimBlanks(error->strObjeto());
        texto = error->strMsgBox(requerido(objGestorErrores).shared_from_this(), p_strIdioma, p_strCampo);
    });
    platform::messageBox().show(tituloError(p_strIdioma), texto, platform::MsgIcon::Exclamation,
                                platform::MsgButtons::Ok);
}

}  // namespace QORVA_MAIN
