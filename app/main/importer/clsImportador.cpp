/*
 * Turns imported records, handed over as keyed views, into object instances, checks them and hangs
 * corrections and errors in the importer's error tree. CargarFormato readies the processor that
 * recognises standard records, and booVALIDAR then dispatches by entity name. A declarant has to
 * come before its operations and rectifications: validating it sets m_booDeclaranteTratado, which
 * changes the keys read from later views. A rectification spans two records and waits in
 * m_colRectificacionPendiente until the next one starts, so FinalizarValidacion must follow the
 * last record. Reading plans, the declarant's data and an untouched error list are reused between
 * records.
 */
#include "clsImportador.h"

#include "Atrapar.h"
#include "F_IMPORTAR.h"
#include "HelperSupport.h"
#include "ImportadorComun.h"
#include "KVG_COL.h"
#include "KVG_FOR.h"
#include "KVG_STR.h"
#include "MessageBox.h"
#include "Lote.h"
#include "ModeloComun.h"
#include "Atrapar.h"
#include "HelperSupport.h"
#include "QORVA_MAIN.h"
#include "RunError.h"
#include "Avisos.h"
#include "StorageEngine.h"
#include "clsArbolErrores.h"
#include "clsDeclarante.h"
#include "clsFPFichero.h"
#include "clsFPFormato.h"
#include "clsGesImportacion.h"
#include "clsGestorErrores.h"
#include "clsGestorMarcas.h"
#include "clsGestorValidar349.h"
#include "clsInterfazAlmacDAO36.h"
#include "clsListaErrores.h"
#include "clsProcesadorFicheros.h"
#include "clsRegError.h"
#include "clsgestorObjetos.h"

using namespace importador;

namespace {

// Group kinds for the error tree: entries about a record use the first, the fixed operation and
// rectification branches under a declarant use the second.
const QString kInformativo = QStringLiteral("INFORMATIVO");
const QString kGrupo = QStringLiteral("GRUPO");
const QString kTituloValidar = QStringLiteral("Validar Datos Importacion");

// The two sides of a rectification's counterparty, and what else its first record brings.
const std::pair<QString, QString> kLadosRectificacion[] = {
    {QStringLiteral("COD_PAIS_D"), QStringLiteral("COD_PAIS_R")},
    {QStringLiteral("NIF_COM_D"), QStringLiteral("NIF_COM_R")},
    {QStringLiteral("NOM_D"), QStringLiteral("NOM_R")},
    {QStringLiteral("CLAVE_D"), QStringLiteral("CLAVE_R")},
};
// These keep their own name when copied, unlike the pairs above, where one declared value fills
// two properties.
const QString kCopiadasRectificacion[] = {QStringLiteral("BASE_IMP_D"), QStringLiteral("BASE_IMP_R"),
                                          QStringLiteral("EJERCICIO_D"), QStringLiteral("COD_PERIODO_D")};

// A row of the declarations list stands in for a declarant record: it holds exactly 8 values.
constexpr int kValoresFilaLista = 8;


// The result is a handle on the entity's own collection inside the view, not a detached copy:
// booActualizarMarcaError relies on this to pass the mark on through p_colDatosMac.
Collection vista(const Collection &p_colDatosMac, const QString &p_strEntidad)
{
    return helpers::coleccionDe(p_colDatosMac.item(p_strEntidad));
}

// A missing key raises an error here, so callers run inside a guarded step; code that has to
// tolerate a missing key uses find instead.
QString valorVista(const Collection &p_colVista, const QString &p_strClave)
{
    return p_colVista.item(p_strClave).toString();
}

}  // namespace

clsImportador::clsImportador()
{
    // A failure here stays silent and is not final: CargarFormato makes the processor again when
    // the pointer is still null.
    helpers::sinAviso([&] { m_objProcesador = std::make_unique<clsProcesadorFicheros>(); });
}

// A transaction still open here belongs to a run that never finished: it is rolled back.
clsImportador::~clsImportador() = default;

// The layouts come from the table MI_FORMATO_ENTRADA of the read database, and the file name
// passed in is ignored. It has to run before standard records are identified, since
// booIdentificarRegistrosEspeciales asks this processor for their format.
void clsImportador::CargarFormato(QString & /*p_strFicheroFormato*/)
{
    helpers::atrapar(QStringLiteral("CargarFormato"), [&] {
        // A pass that was cancelled left its last rectification pending; it belongs to that
        // file, not to the next one.
        m_colRectificacionPendiente = Collection();
        // The keys and the group flag describe the pending rectification, so they are reset
        // together with it; FinalizarValidacion would otherwise pair a new rectification with old
        // tree keys.
        m_strClaveUltimaRect.clear();
        m_strClavePadreUltimaRect.clear();
        m_booGrupoUltimaRect = false;
        if (!m_objProcesador)
            m_objProcesador = std::make_unique<clsProcesadorFicheros>();
        // Both the storage object and its open database are checked before the dereference below,
        // so a missing connection becomes an ordinary caught error.
        if (!QORVA_MAIN::objBDLectura || !QORVA_MAIN::objBDLectura->Dtb())
            throw RunError::fromNumber(kErrObjectRequired);
        m_objProcesador->booFormatos_Cargar(*QORVA_MAIN::objBDLectura->Dtb(), QStringLiteral("MI_FORMATO_ENTRADA"));
    });
}

// Returns true for a record of type 2 and gives its layout in p_strFormato: "2" for an operation,
// "9" for a rectification, "A" when the filler does not have its defined width. With a
// personalised format just "9" can be recognised, and false means that the record is not such a
// rectification. Any error caught on the way also ends in false, because the result is set last.
bool clsImportador::booIdentificarRegistrosEspeciales(QString &p_strReg, QString &p_strFormato,
                                                      bool p_booFtoPersonalizado, QString &p_strFicheroFormato)
{
    bool resultado = false;
    helpers::atrapar(QStringLiteral("Identificar registros especiales"), [&] {
        if (p_booFtoPersonalizado) {
            // The definition is loaded from the format file again on each call with a personalised
            // format; m_objProcesador plays no part in this branch.
            clsFPFichero fichero;
            if (!fichero.booCargar(p_strFicheroFormato))
                return;
            Collection valores;
            QString formato = QStringLiteral("9");
            // The record is read as if it were format "9"; whether it really is one is decided by
            // the validation and the TIPO_REG test that follow.
            if (!fichero.booRecuperarValoresRegistro(p_strReg, valores, formato, false, true, nullptr, false))
                return;
            const auto fto = fichero.colFormatos.item(QStringLiteral("9")).objectAs<clsFPFormato>();
            if (!fto)
                throw RunError::fromNumber(kErrObjectVariableNotSet);
            Collection errores;
            // Errors found here are dropped with the local collection: failing the format's rules
            // just means that the record is something else.
            if (!fto->booValidar(valores, errores, false, false))
                return;
            if (valorVista(valores, QStringLiteral("TIPO_REG")) == u"2") {
                p_strFormato = QStringLiteral("9");
                resultado = true;
            }
            return;
        }
        if (!m_objProcesador)
            throw RunError::fromNumber(kErrObjectVariableNotSet);
        const clsProcesadorFicheros &fp = *m_objProcesador;
        // The processor's own guess comes first. Operations and rectifications both arrive as "2"
        // and are told apart below by their fields.
        if (fp.strFormato(p_strReg) != u"2")
            return;
        const QString dos = QStringLiteral("2");
        const QString nueve = QStringLiteral("9");
        // Each field is read only where the answer depends on it: most records are operations,
        // which never reach the rectification's fields.
        const auto campo = [&](const QString &p_strCampo, const QString &p_strFto) {
            return fp.strFTO_ExtraerCampo(p_strReg, p_strCampo, QString(), 0, p_strFto);
        };
        const QString filler = campo(QStringLiteral("FILLER_2"), dos);
        // The filler of layout "2" is the discriminator. If its defined width were 10 and 10
        // characters came back, the record would go on to the rectification test; with 4
        // characters it would be "A", and with none it would be "2" when BASE_IMP is all digits.
        if (filler.size() != fp.lngLongitudCampo(dos, QString(), QStringLiteral("FILLER_2"))) {
            p_strFormato = QStringLiteral("A");
            // An empty filler is accepted for an operation whose amount is numeric; "A" set just
            // above stands in the other cases.
            if (filler.isEmpty() && KVG_STR::booTodoDigitos(campo(QStringLiteral("BASE_IMP"), dos)))
                p_strFormato = dos;
        } else if (KVG_STR::booTodoDigitos(campo(QStringLiteral("EJERCICIO_RECT"), nueve)) &&
                   KVG_STR::booTodoDigitos(campo(QStringLiteral("BASE_IMP_DECL"), nueve)) &&
                   KVG_STR::booTodoDigitos(campo(QStringLiteral("BASE_IMP_RECT"), nueve))) {
            // When the filler has full width but one of the three fields is not all digits,
            // p_strFormato keeps what the caller passed in while the result is still true, so the
            // caller's initial value matters.
            p_strFormato = nueve;
        }
        resultado = true;
    });
    return resultado;
}

// Works out once per entity which view key feeds which property and how its text is converted, so
// that reading a record needs no questions to the object manager. Returns null when there is no
// manager or some property could not be examined. The pointer leads into m_lecturas and stays good
// until a later call clears that cache.
const std::vector<clsImportador::LecturaPropiedad> *clsImportador::lecturas(const QString &p_strObjeto)
{
    const QString titulo = QStringLiteral("Obtener Objeto desde MAC");
    clsgestorObjetos *gestor = nullptr;
    if (!helpers::atrapar(titulo, [&] { gestor = &objetos(); }))
        return nullptr;
    // Worked out again for another manager or when its definitions were replaced or changed.
    const Collection definiciones = gestor->Objetos();
    // Three things have to match: the manager itself, its definitions collection and that
    // collection's change counts. The counts catch edits made in place, which leave the first two
    // the same.
    if (m_lecturasDe != gestor || !m_definicionesLecturas.sameAs(definiciones) ||
        m_cambiosDefiniciones != definiciones.changeCounts()) {
        m_lecturas.clear();
        m_lecturasDe = gestor;
        m_definicionesLecturas = definiciones;
        m_cambiosDefiniciones = definiciones.changeCounts();
    }
    // The address of the cached vector is returned, so a hit costs one look-up and no copy.
    if (const auto hecha = m_lecturas.find(p_strObjeto); hecha != m_lecturas.end())
        return &hecha->second;
    Collection propiedades;
    if (!helpers::atrapar(titulo, [&] { gestor->ObtenerListaPropiedades(p_strObjeto, propiedades); }))
        return nullptr;
    using L = LecturaPropiedad;
    std::vector<L> hechas;
    bool completa = true;
    for (const Collection::Entry &e : propiedades) {
        L lectura;
        lectura.propiedad = e.value.toString();
        if (!helpers::atrapar(titulo, [&] {
                const QString tag = gestor->strTag(p_strObjeto, lectura.propiedad);
                // The tag decides the key. A tag "RD_07" gives "K_07" and counts once the
                // declarant has been handled, "RR_07" gives the same key but counts before that,
                // and any other tag falls back on the counter.
                if (tag.startsWith(QLatin1String("RD_")) || tag.startsWith(QLatin1String("RR_"))) {
                    lectura.clase = tag.startsWith(QLatin1String("RD_")) ? L::Clave::SiDeclarante
                                                                          : L::Clave::SiNoDeclarante;
                    lectura.clave = QStringLiteral("K_") + tag.right(2);
                } else {
                    // The counter is written without leading zeros: 5 gives "K_5", whereas the tag
                    // branch keeps its two characters as they are.
                    lectura.clave =
                        QStringLiteral("K_") + QString::number(gestor->lngContador(p_strObjeto, lectura.propiedad));
                }
                // A currency property tagged CENT is parsed differently from other amounts, so the
                // distinction is fixed here and not looked up per record.
                const QString memoria = gestor->strTipoMemoria(p_strObjeto, lectura.propiedad);
                if (memoria == u"CUR")
                    lectura.memoria = tag == u"CENT" ? L::Memoria::Centimos : L::Memoria::Importe;
                else if (memoria == u"STR")
                    lectura.memoria = L::Memoria::Texto;
                else if (memoria == u"LNG")
                    lectura.memoria = L::Memoria::Entero;
                else
                    return;  // read into no memory type: the property is never assigned
                hechas.push_back(lectura);
            }))
            completa = false;
    }
    // An incomplete plan is not cached. The failure has been reported, and the next call for this
    // entity tries again from the start.
    if (!completa)
        return nullptr;
    return &m_lecturas.emplace(p_strObjeto, std::move(hechas)).first->second;
}

// Fills an instance that booCrearObjeto has already made, because the quick path depends on
// finding each property there. A value that cannot be converted is reported and makes the result
// false, but the remaining properties are still read. Keys absent from the view are no error.
bool clsImportador::booObtenerObjetoDesdeMAC(const Collection &p_colMAC, Collection &p_Objeto,
                                             const QString &p_strObjeto)
{
    const QString titulo = QStringLiteral("Obtener Objeto desde MAC");
    const std::vector<LecturaPropiedad> *plan = lecturas(p_strObjeto);
    if (!plan)
        return false;
    using L = LecturaPropiedad;
    // lecturas has just set m_lecturasDe to the manager the plan was built from, so it is not null
    // here and matches the plan.
    clsgestorObjetos &gestor = *m_lecturasDe;
    bool resultado = true;
    // The manager's assignment takes a property's item out and appends the new value. The plan
    // gives each value the property's own memory type, which the manager accepts, so the items
    // are taken out here as they are read and appended afterwards in reading order: the same
    // instance, without moving the rest of it once per property.
    std::vector<std::pair<const QString *, Variant>> leidos;
    // The plan's size is the most that can be collected. The entries point at property names
    // inside the plan, so the plan must not be rebuilt before the append loop has run.
    leidos.reserve(plan->size());
    for (const L &lectura : *plan) {
        // The same view key can serve two properties, one meant for before and one for after the
        // declarant; m_booDeclaranteTratado picks the one that applies.
        if ((lectura.clase == L::Clave::SiDeclarante && !m_booDeclaranteTratado) ||
            (lectura.clase == L::Clave::SiNoDeclarante && m_booDeclaranteTratado))
            continue;
        // A key the view does not have leaves the property with the value it was created with.
        const Variant *valor = p_colMAC.find(lectura.clave);
        if (!valor)
            continue;
        if (!helpers::atrapar(titulo, [&] {
                const QString textoVista = valor->toString();
                Variant convertido;
                switch (lectura.memoria) {
                case L::Memoria::Importe:
                    convertido = KVG_FOR::curFic_VAL(textoVista, QString());
                    break;
                case L::Memoria::Centimos:
                    convertido = KVG_FOR::curFic_VAL(textoVista, QStringLiteral("E"));
                    break;
                case L::Memoria::Texto:
                    convertido = helpers::trimBlanks(textoVista);
                    break;
                case L::Memoria::Entero:
                    convertido = KVG_FOR::lngBAS_VAL(textoVista);
                    break;
                }
                // Conversion comes before removal: if it throws, the property is still in the
                // instance with its earlier value. When there was nothing to remove, the manager
                // gets the assignment and reports the problem itself.
                if (p_Objeto.remove(lectura.propiedad))
                    leidos.emplace_back(&lectura.propiedad, std::move(convertido));
                else
                    gestor.AsignarValor(p_strObjeto, lectura.propiedad, convertido, p_Objeto);  // its box
            }))
            resultado = false;
    }
    // Each was taken out above, so none is there to clash with: appended without a look-up.
    CollectionData &datos = *p_Objeto.data();
    // This loop must stay after the reading loop and run for the values already taken out even
    // when another one failed; without it those properties would be missing from the instance.
    for (const auto &[propiedad, valor] : leidos)
        datos.append(valor, *propiedad);
    return resultado;
}

// Picks one mark for a record with several errors: the first that is not "*". For codes 2 and 7
// the first pass yields "*" and the loop goes on, so the mark for 7 is returned; for code 2 alone
// the result is "*". An empty list gives an empty mark.
QString clsImportador::strMarcaErrores(const std::vector<int32_t> &p_lngCodigos)
{
    clsGestorMarcas marcas;
    marcas.AgregarMarca(2, QStringLiteral("*"));
    QString marca;
    for (int32_t codigo : p_lngCodigos) {
        marca = marcas.strObtenerMarca(codigo);
        if (marca != u"*")
            break;
    }
    return marca;
}

// Works out who the contact is by comparing names exactly. If it is the declarant, the type is "D"
// and the contact's telephone becomes TEL as well. If it is the presenter, the type is "P",
// TEL_CONTACTO takes the presenter's telephone and TEL is left empty. If it is neither, type and
// TEL are empty and TEL_CONTACTO keeps its value.
bool clsImportador::booDarFormatoDeclarante(Collection &p_Declarante)
{
    return helpers::atrapar(QStringLiteral("Dar Formato Declarante"), [&] {
        const QString nombreContacto = texto(kDeclarante, QStringLiteral("NOM_CONTACTO"), p_Declarante);
        QString telefonoContacto = texto(kDeclarante, QStringLiteral("TEL_CONTACTO"), p_Declarante);
        const QString nombre = texto(kDeclarante, QStringLiteral("NOM"), p_Declarante);
        QString tipo;
        QString telefono;
        if (nombre == nombreContacto) {
            tipo = QStringLiteral("D");
            telefono = telefonoContacto;
        } else {
            Collection filas;
            // A query that fails has shown why; it reads as no presenter.
            modelo::consultar(QStringLiteral("SELECT NOM_CONTACTO, TEL_CONTACTO FROM PRESENTADORES"), {}, filas);
            QString presentadorNombre;
            QString presentadorTelefono;
            if (filas.count() > 0) {
                // Rows and columns are taken by position counting from 1, so fila.item(1) and
                // item(2) depend on the order of the columns in the SELECT. Rows after the first
                // are not looked at.
                const Collection fila = helpers::coleccionDe(filas.item(1));
                presentadorNombre = fila.item(1).toString();
                presentadorTelefono = fila.item(2).toString();
            }
            if (presentadorNombre == nombreContacto) {
                tipo = QStringLiteral("P");
                telefonoContacto = presentadorTelefono;
            }
        }
        // Written once the case is settled, so no branch leaves a value from an earlier case in
        // TIPO_CON or TEL.
        objetos().AsignarValor(kDeclarante, QStringLiteral("TIPO_CON"), tipo, p_Declarante);
        objetos().AsignarValor(kDeclarante, QStringLiteral("TEL"), telefono, p_Declarante);
        objetos().AsignarValor(kDeclarante, QStringLiteral("TEL_CONTACTO"), telefonoContacto, p_Declarante);
    });
}

// Puts the mark both in the instance and in the view, so that the two agree whichever of them is
// used later. For an entity other than an operation it does nothing and still returns true.
bool clsImportador::booActualizarMarcaError(const QString &p_strObjeto, Collection &p_Objeto,
                                            Collection &p_colDatosMac, const QString &p_strMarca)
{
    return helpers::atrapar(QStringLiteral("Actualizar Marca Error"), [&] {
        if (p_strObjeto != kOperacion)
            return;
        objetos().AsignarValor(kOperacion, QStringLiteral("MARCA"), p_strMarca, p_Objeto);
        // The run rebuilds the operation from its view: the mark travels there under K_49.
        Collection vistaOperacion = vista(p_colDatosMac, kOperacion);
        vistaOperacion.add(p_strMarca, QStringLiteral("K_49"));
    });
}

// Gives a declarant that cannot be imported the same three tree groups as a validated one, with
// p_strTexto as heading. Its records can then still find their parent groups. Other entities are
// ignored, and failures raise no message.
void clsImportador::AgregarNoImportable(const QString &p_strTexto, const QString &p_strEntidad,
                                        const QString &p_strClave, const QString &p_strClavePadre,
                                        clsGesImportacion &p_objGestorImportacion)
{
    helpers::sinAviso([&] {
        if (p_strEntidad != kDeclarante)
            return;
        clsArbolErrores &a = modelo::arbolErrores(p_objGestorImportacion);
        a.AgregarGrupo(p_strTexto, p_strClave, p_strClavePadre, true, kInformativo);
        // Operations and rectifications look for their parent by suffix: for a declarant with key
        // "D1" these branches are "D1_OPER" and "D1_RECT". Changing a suffix here means changing
        // it in the validation methods too.
        a.AgregarGrupo(mensaje(20, strIdioma) + u' ', p_strClave + QStringLiteral("_OPER"), p_strClave, true, kGrupo);
        a.AgregarGrupo(mensaje(22, strIdioma) + u' ', p_strClave + QStringLiteral("_RECT"), p_strClave, true, kGrupo);
    });
}

// Fills the country and period descriptions of the pending rectification from its codes. It has to
// run once both sides are in place and before the rectification is validated, because the second
// record may still replace COD_PAIS_R.
bool clsImportador::booCompletarDatosRectificacion()
{
    return helpers::atrapar(QStringLiteral("Completar datos rectificación"), [&] {
        clsGestorValidar349 &v = modelo::validador();
        const Collection paises = modelo::lista(QStringLiteral("PAISES"));
        for (const auto &[codigo, descripcion] : {std::pair{QStringLiteral("COD_PAIS_D"), QStringLiteral("PAIS_D")},
                                                  std::pair{QStringLiteral("COD_PAIS_R"), QStringLiteral("PAIS_R")}}) {
            // Declared inside the loop so that the declared country's description cannot carry
            // over to the rectified side.
            QString texto_;
            v.booRecuperarDescPais(paises, texto_, texto(kRectificacion, codigo, m_colRectificacionPendiente),
                                   strIdioma);
            objetos().AsignarValor(kRectificacion, descripcion, texto_, m_colRectificacionPendiente);
        }
        QString periodo = texto(kRectificacion, QStringLiteral("COD_PERIODO_D"), m_colRectificacionPendiente);
        QString descripcion;
        bool encontrado = false;
        v.booRecuperarCodPeriodo(modelo::lista(QStringLiteral("PERIODOS")), descripcion, encontrado, strIdioma, periodo,
                                 true);
        // The description is cleared unless the period was really found, so whatever the look-up
        // left in it is not stored.
        if (!encontrado)
            descripcion.clear();
        objetos().AsignarValor(kRectificacion, QStringLiteral("PERIODO_D"), descripcion, m_colRectificacionPendiente);
    });
}

// ---------------------------------------------------------------- validation

bool clsImportador::booVALIDAR(Collection &p_colDatosMac, const QString &p_strObjeto,
                               clsGesImportacion &p_objGestorImportacion, const QString &p_strClave,
                               const QString &p_strClavePadre, bool &p_booRechazar, bool &p_booExiste,
                               Collection &p_colModificaciones, Collection *p_colConservado)
{
    // Besides the view and the tree keys, the entities use different outputs: p_booExiste is
    // passed on for a declarant alone, and p_colConservado for an operation alone.
    if (p_strObjeto == kDeclarante)
        return validarDeclarante(p_colDatosMac, p_objGestorImportacion, p_strClave, p_strClavePadre, p_booRechazar,
                                 p_booExiste, p_colModificaciones);
    if (p_strObjeto == kOperacion)
        return validarOperacion(p_colDatosMac, p_objGestorImportacion, p_strClave, p_strClavePadre, p_booRechazar,
                                p_colModificaciones, p_colConservado);
    if (p_strObjeto == kRectificacion)
        return validarRectificacion(p_colDatosMac, p_objGestorImportacion, p_strClave, p_strClavePadre,
                                    p_booRechazar, p_colModificaciones);
    // An unknown entity name is reported in a box and then counts as correct, with none of the
    // output parameters touched.
    platform::messageBox().show(QString(), QStringLiteral("Objeto no reconocido"), platform::MsgIcon::None,
                                platform::MsgButtons::Ok);
    return true;
}

// Returns false when a step fails or a rule is broken, while p_booRechazar says whether the
// declarant can be used at all. The two are independent: a declarant with errors is not rejected
// for them, it gets them listed under its group.
bool clsImportador::validarDeclarante(Collection &p_colDatosMac, clsGesImportacion &p_gestor,
                                      const QString &p_strClave, const QString &p_strClavePadre, bool &p_booRechazar,
                                      bool &p_booExiste, Collection &p_colModificaciones)
{
    bool correcto = true;
    // Each step is caught by itself, so a failure is remembered in correcto and the following
    // steps still run with whatever was read until then.
    auto paso = [&](const auto &p_paso) {
        if (!helpers::atrapar(kTituloValidar, p_paso))
            correcto = false;
    };
    Collection declarante;
    Collection representante;
    Collection declaracion;
    Collection datos;
    QString nombre;
    QString nif;
    QString periodo;
    int32_t ejercicio = 0;
    // All three instances come from the declarant's single view. They are built while
    // m_booDeclaranteTratado still has its earlier value, which decides the keys that apply.
    paso([&] {
        declaranteDeVista(vista(p_colDatosMac, kDeclarante), declarante, representante, declaracion);
        datos.add(declarante, kDeclarante);
        datos.add(representante, kRepresentante);
    });
    paso([&] {
        nombre = texto(kDeclarante, QStringLiteral("NOM"), declarante);
        nif = texto(kDeclarante, QStringLiteral("NIF"), declarante);
        periodo = texto(kDeclaracion, QStringLiteral("COD_PERIODO"), declaracion);
        ejercicio = entero(kDeclaracion, QStringLiteral("EJERCICIO"), declaracion);
    });
    // The groups come before the rules are checked, because corrections and errors are attached by
    // p_strClave and the declarant's records later need the two branches.
    paso([&] {
        clsArbolErrores &a = modelo::arbolErrores(p_gestor);
        a.AgregarGrupo(mensaje(19, strIdioma) + u' ' + nombre, p_strClave, p_strClavePadre, true, kInformativo);
        a.AgregarGrupo(mensaje(20, strIdioma) + u' ', p_strClave + QStringLiteral("_OPER"), p_strClave, true, kGrupo);
        a.AgregarGrupo(mensaje(22, strIdioma) + u' ', p_strClave + QStringLiteral("_RECT"), p_strClave, true, kGrupo);
        a.AgregarColeccionErrores(p_strClave, p_colModificaciones);
    });
    // The number, the period and a year from 2011 on are the minimum. A declarant for 2010 goes to
    // the rejecting branch without its rules being run, as does one whose fields could not be
    // read.
    if (!nif.isEmpty() && !periodo.isEmpty() && ejercicio >= 2011) {
        paso([&] {
            auto lista = modelo::nuevaListaErrores();
            int16_t revision = 0;
            if (!modelo::validador().booValidarDeclarante(datos, *lista, strIdioma, revision))
                correcto = false;
            // Both checks write into the same list and the second runs even if the first failed,
            // so the user sees all their errors together.
            if (!modelo::validador().booValidarEjercicioPeriodoImportacion(declaracion, *lista, strIdioma))
                correcto = false;
            Collection lineas;
            if (!QORVA_MAIN::booObtenerColeccion(*lista, strIdioma, lineas))
                correcto = false;
            else
                modelo::arbolErrores(p_gestor).AgregarColeccionErrores(p_strClave, lineas);
            // Set in this branch alone; for a rejected declarant the caller's value stays as it
            // was.
            p_booExiste = clsDeclarante().booExisteNifDecte(nif);
        });
    } else {
        // Without a usable declarant nothing later in the file can be attached to it.
        p_booRechazar = true;
        m_booRechazarTodo = true;
    }
    // Set last, and also after a rejection: from here on views are read with the keys meant for
    // records that follow a declarant. Setting it earlier would change how the declarant itself is
    // read.
    m_booDeclaranteTratado = true;
    return correcto;
}

// Builds the declarant, its representative and its declaration from one view. Each instance is
// created before it is filled, and the contact formatting comes after the declarant has been read
// because it compares NOM with NOM_CONTACTO.
void clsImportador::declaranteDeVista(const Collection &p_colVista, Collection &p_Declarante,
                                      Collection &p_Representante, Collection &p_Declaracion)
{
    objetos().booCrearObjeto(kDeclarante, p_Declarante);
    booObtenerObjetoDesdeMAC(p_colVista, p_Declarante, kDeclarante);
    booDarFormatoDeclarante(p_Declarante);
    objetos().booCrearObjeto(kRepresentante, p_Representante);
    booObtenerObjetoDesdeMAC(p_colVista, p_Representante, kRepresentante);
    objetos().booCrearObjeto(kDeclaracion, p_Declaracion);
    booObtenerObjetoDesdeMAC(p_colVista, p_Declaracion, kDeclaracion);
}

// Finds the period and year a record belongs to and checks that it has the same declarant. Returns
// false on a different number, leaving both outputs untouched. For a declarant taken from the
// declarations list it also sets m_lngSecuenciaDeclaracion, and no number is compared.
bool clsImportador::declaracionDelRegistro(const Collection &p_colDatosMac, const QString &p_strObjeto,
                                           QString &p_strPeriodo, int32_t &p_lngEjercicio)
{
    const Collection declarante = vista(p_colDatosMac, kDeclarante);
    // The records of a declarant share its view: what they need of it is read once for them all.
    if (!m_declaracionDeVista || !m_declaracionDeVista->vista.sameAs(declarante) ||
        m_declaracionDeVista->cambios != declarante.changeCounts()) {
        // The old data goes first, so an error while reading leaves no half-matching cache and the
        // next record reads the view again.
        m_declaracionDeVista.reset();
        DeclaracionDeVista leida;
        leida.vista = declarante;
        leida.cambios = declarante.changeCounts();
        // The number of values tells the two kinds of view apart: with exactly 8 it is a list row
        // identified by SECUENCIA, with any other count it is a declarant record identified by
        // K_28.
        leida.fila = declarante.count() == kValoresFilaLista;
        // A missing key is stored as an absent value and raises nothing yet; the error comes when
        // the value is needed, and so again for each record that needs it.
        const auto numero = [&](const QString &p_strClave) -> std::optional<int32_t> {
            if (const Variant *valor = declarante.find(p_strClave))
                return KVG_FOR::lngBAS_VAL(valor->toString());
            return std::nullopt;
        };
        const auto textoDe = [&](const QString &p_strClave) -> std::optional<QString> {
            if (const Variant *valor = declarante.find(p_strClave))
                return valor->toString();
            return std::nullopt;
        };
        if (leida.fila) {
            leida.secuencia = numero(QStringLiteral("SECUENCIA"));
        } else if (const std::optional<QString> nif = textoDe(QStringLiteral("K_28"))) {
            leida.nif = helpers::upperTrim(*nif);
        }
        leida.periodo = textoDe(QStringLiteral("K_26"));
        leida.ejercicio = numero(QStringLiteral("K_25"));
        m_declaracionDeVista = std::move(leida);
    }
    DeclaracionDeVista &leida = *m_declaracionDeVista;
    const auto valor = [](const auto &p_valor) {
        if (!p_valor)
            throw RunError::fromNumber(kErrInvalidProcedureCall);  // as the view's missing key
        return *p_valor;
    };
    if (leida.fila) {
        m_lngSecuenciaDeclaracion = valor(leida.secuencia);
    } else {
        const QString &nif = valor(leida.nif);
        // A declarant's records carry its number written the same way: compared once per writing.
        const QString nifRegistro = valorVista(vista(p_colDatosMac, p_strObjeto), QStringLiteral("K_44"));
        // For a run of records with the same K_44 text the comparison is done for the first and
        // its result reused. A different spelling triggers a new comparison, in which both numbers
        // have gone through upperTrim.
        if (leida.nifRegistro != nifRegistro) {
            leida.mismoNif = nif == helpers::upperTrim(nifRegistro);
            leida.nifRegistro = nifRegistro;
        }
        if (!leida.mismoNif)
            return false;
    }
    // Read after the number check, so a record of another declarant is turned away even when the
    // view has no period or year.
    p_strPeriodo = valor(leida.periodo);
    p_lngEjercicio = valor(leida.ejercicio);
    return true;
}

// Rejection and errors are reported apart: a rejected operation can return true, so p_booRechazar
// has to be looked at as well. Errors and corrections go to the tree, and an instance built
// without a failed step is handed over through p_colConservado, even when the rules found errors.
bool clsImportador::validarOperacion(Collection &p_colDatosMac, clsGesImportacion &p_gestor,
                                     const QString &p_strClave, const QString &p_strClavePadre, bool &p_booRechazar,
                                     Collection &p_colModificaciones, Collection *p_colConservado)
{
    bool correcto = true;
    // Whether every step ran through: only then is the instance the one storing would build.
    bool entera = true;
    auto paso = [&](const auto &p_paso) {
        if (!helpers::atrapar(kTituloValidar, p_paso))
            correcto = entera = false;
    };
    Collection operacion;
    QString nifCom;
    QString pais;
    QString descripcionPais;
    bool leidosSinAviso = false;
    paso([&] {
        const bool creada = objetos().booCrearObjeto(kOperacion, operacion);
        const bool leida = booObtenerObjetoDesdeMAC(vista(p_colDatosMac, kOperacion), operacion, kOperacion);
        // The helpers report their failures as a result instead of throwing, so these must be
        // combined here; otherwise a partly read instance could be kept for storing.
        entera = creada && leida;
        // The property reads may show a box and return a default value without throwing. An
        // unchanged count of notices afterwards shows that both values were truly read.
        const quint64 avisos = gobj::numeroAvisos();
        nifCom = texto(kOperacion, QStringLiteral("NIF_COM"), operacion);
        pais = texto(kOperacion, QStringLiteral("COD_PAIS"), operacion);
        leidosSinAviso = gobj::numeroAvisos() == avisos;
    });
    paso([&] { modelo::validador().booRecuperarDescPais(modelo::lista(QStringLiteral("PAISES")), descripcionPais, pais, strIdioma); });
    // A country code without a description, or an empty number, rejects the record before anything
    // is added to the tree.
    if (descripcionPais.isEmpty() || nifCom.isEmpty()) {
        p_booRechazar = true;
        return correcto;
    }
    QString periodo;
    int32_t ejercicio = 0;
    bool mismoDeclarante = true;
    paso([&] { mismoDeclarante = declaracionDelRegistro(p_colDatosMac, kOperacion, periodo, ejercicio); });
    // An operation of another declarant is rejected without an error entry, and the result is true
    // even if an earlier step failed.
    if (!mismoDeclarante) {
        p_booRechazar = true;
        return true;
    }
    // Part of what storing needs, so it is set before the instance is kept; a failure here also
    // stops it from being kept.
    paso([&] { objetos().AsignarValor(kOperacion, QStringLiteral("PAIS"), descripcionPais, operacion); });

    // Only a record with corrections or errors gets its group.
    const auto textoGrupo = [&] { return mensaje(21, strIdioma) + u' ' + texto(kOperacion, QStringLiteral("NOM"), operacion); };
    bool grupo = false;
    if (p_colModificaciones.count() > 0) {
        paso([&] {
            clsArbolErrores &a = modelo::arbolErrores(p_gestor);
            a.AgregarGrupo(textoGrupo(), p_strClave, p_strClavePadre + QStringLiteral("_OPER"), true, kInformativo);
            // Set right after the group exists, so if adding the corrections fails, the error step
            // below does not add the same key a second time.
            grupo = true;
            a.AgregarColeccionErrores(p_strClave, p_colModificaciones);
        });
        // Corrected values count as not correct even if the operation passes all the rules
        // afterwards.
        correcto = false;
    }
    paso([&] {
        auto lista = listaErrores();
        clsGestorValidar349 &validador = modelo::validador();
        // Read above without a box, through the same manager: the rules need not read them again.
        const clsGestorValidar349::LeidosOperacion leidos{pais, nifCom};
        // The values already read are passed on when the validator uses the same object manager
        // and no notice appeared; otherwise it gets a null pointer and reads them itself.
        const bool mismosLeidos = leidosSinAviso && &validador.gestorObjetos() == QORVA_MAIN::objGestorObjetos.get();
        if (validador.booValidarOperacion(operacion, periodo, ejercicio, *lista, mismosLeidos ? &leidos : nullptr)) {
            // The list goes back for the next record on the path without errors; one that holds
            // errors is not offered for reuse.
            dejarLista(std::move(lista));
            return;
        }
        correcto = false;
        std::vector<int32_t> codigos;
        for (const Collection::Entry &e : lista->colErrores()) {
            const auto error = e.value.objectAs<clsRegError>();
            // An entry that holds no error object counts as code 0, so the number of codes still
            // equals the number of entries.
            codigos.push_back(error ? error->lngCodigo() : 0);
        }
        // The mark has to reach both instance and view. If that fails they may differ, so the
        // instance is not kept and storing has to rebuild it.
        if (!codigos.empty() &&
            !booActualizarMarcaError(kOperacion, operacion, p_colDatosMac, strMarcaErrores(codigos)))
            entera = false;
        Collection lineas;
        if (QORVA_MAIN::booObtenerColeccion(*lista, strIdioma, lineas)) {
            clsArbolErrores &a = modelo::arbolErrores(p_gestor);
            if (!grupo)
                a.AgregarGrupo(textoGrupo(), p_strClave, p_strClavePadre + QStringLiteral("_OPER"), true, kInformativo);
            a.AgregarColeccionErrores(p_strClave, lineas);
        }
    });
    // Storing builds it from the view again (its mark under K_49) with the same countries and
    // language: it is kept for storing instead.
    if (p_colConservado && entera)
        *p_colConservado = operacion;
    return correcto;
}

// Joins the two records of a rectification. With BASE_IMP_D 100 the first becomes pending, both
// sides filled from it; a next record with BASE_IMP_D 0 and BASE_IMP_R 80 replaces the rectified
// side and sets its amount to 80. The pair is validated when another record with a declared amount
// arrives, or in FinalizarValidacion.
bool clsImportador::validarRectificacion(Collection &p_colDatosMac, clsGesImportacion &p_gestor,
                                         const QString &p_strClave, const QString &p_strClavePadre,
                                         bool &p_booRechazar, Collection &p_colModificaciones)
{
    bool correcto = true;
    auto paso = [&](const auto &p_paso) {
        if (!helpers::atrapar(kTituloValidar, p_paso))
            correcto = false;
    };
    Collection &registro = m_registroRectificacion;
    registro.clear();  // as a new one, also when no instance can be made
    Currency baseDeclarada;
    paso([&] {
        objetos().booCrearObjeto(kRectificacion, registro);
        booObtenerObjetoDesdeMAC(vista(p_colDatosMac, kRectificacion), registro, kRectificacion);
        baseDeclarada = importe(kRectificacion, QStringLiteral("BASE_IMP_D"), registro);
    });
    QString periodo;
    int32_t ejercicio = 0;
    bool mismoDeclarante = true;
    paso([&] { mismoDeclarante = declaracionDelRegistro(p_colDatosMac, kRectificacion, periodo, ejercicio); });
    // Leaves before the pending rectification or its keys are touched, so a record of another
    // declarant does not disturb a pair that is still being built.
    if (!mismoDeclarante) {
        p_booRechazar = true;
        return true;
    }
    const QString r = kRectificacion;
    // A declared amount other than zero marks the first record of a pair. Zero, also the value
    // left when the amount could not be read, means the second.
    if (baseDeclarada != Currency()) {
        bool grupoActual = false;
        if (m_colRectificacionPendiente.count() > 0) {
            // The earlier pair cannot change any more at this point, so its descriptions are
            // filled in before its rules run.
            paso([&] { booCompletarDatosRectificacion(); });
            if (p_colModificaciones.count() > 0) {
                paso([&] {
                    clsArbolErrores &a = modelo::arbolErrores(p_gestor);
                    a.AgregarGrupo(mensaje(23, strIdioma) + u' ' +
                                       texto(r, QStringLiteral("NOM_D"), m_colRectificacionPendiente),
                                   p_strClave, p_strClavePadre + QStringLiteral("_RECT"), true, kInformativo);
                    grupoActual = true;
                    a.AgregarColeccionErrores(p_strClave, p_colModificaciones);
                });
            }
            // Its outcome is that of the rectification before, not of this record.
            validarRectificacionPendiente(p_gestor, p_strClave, p_strClavePadre, p_colModificaciones.count() > 0);
            m_colRectificacionPendiente = Collection();
        }
        paso([&] {
            // Built aside and made pending at the end: if a copy throws, the pending collection
            // stays empty and no half-filled rectification is validated later.
            Collection nueva;
            objetos().booCrearObjeto(r, nueva);
            // Both sides start as the declared one: its value is looked up once for the two.
            for (const auto &[declarado, rectificado] : kLadosRectificacion) {
                const Variant &valor = registro.item(declarado);
                objetos().AsignarValor(r, declarado, valor, nueva);
                objetos().AsignarValor(r, rectificado, valor, nueva);
            }
            for (const QString &propiedad : kCopiadasRectificacion)
                objetos().AsignarValor(r, propiedad, registro.item(propiedad), nueva);
            m_colRectificacionPendiente = nueva;
        });
        // Tells FinalizarValidacion whether a group already exists under the key saved below, so
        // that it does not add one twice.
        m_booGrupoUltimaRect = grupoActual;
    } else {
        // The second record: the rectified side. With none pending every assignment is refused.
        for (const auto &[declarado, rectificado] : kLadosRectificacion) {
            // Each assignment is caught on its own, so one refusal does not keep the other
            // properties from being set, and none of them changes the result.
            helpers::atrapar(kTituloValidar, [&] {
                objetos().AsignarValor(r, rectificado, registro.item(declarado), m_colRectificacionPendiente);
            });
        }
        helpers::atrapar(kTituloValidar, [&] {
            objetos().AsignarValor(r, QStringLiteral("BASE_IMP_R"), registro.item(QStringLiteral("BASE_IMP_R")),
                                   m_colRectificacionPendiente);
        });
        // No group is made for a second record, and its key is the one saved below, so a later
        // error must first create its group.
        m_booGrupoUltimaRect = false;
    }
    // The keys follow the latest record of the pair; FinalizarValidacion has no record of its own
    // and places its errors with them.
    m_strClaveUltimaRect = p_strClave;
    m_strClavePadreUltimaRect = p_strClavePadre;
    return correcto;
}

// Checks the pending rectification as it stands: descriptions are not completed and it stays
// pending. Corrections in p_colModificaciones mean that the group under p_strClave already exists.
bool clsImportador::booValidarRectificacionImportada(clsGesImportacion &p_objGestorImportacion,
                                                     const QString &p_strClave, const QString &p_strClavePadre,
                                                     Collection &p_colModificaciones)
{
    return validarRectificacionPendiente(p_objGestorImportacion, p_strClave, p_strClavePadre,
                                         p_colModificaciones.count() > 0);
}

// Runs the rules on the pending rectification and lists its errors under p_strClave.
// p_booGrupoAgregado must be true exactly when that group is already in the tree, since otherwise
// it is added here. The result is false on broken rules and on a caught failure alike.
bool clsImportador::validarRectificacionPendiente(clsGesImportacion &p_gestor, const QString &p_strClave,
                                                  const QString &p_strClavePadre, bool p_booGrupoAgregado)
{
    bool resultado = true;
    if (!helpers::atrapar(QStringLiteral("Validar rectificación"), [&] {
            auto lista = listaErrores();
            if (modelo::validador().booValidarRectificacion(m_colRectificacionPendiente, *lista)) {
                dejarLista(std::move(lista));
                return;
            }
            resultado = false;
            Collection lineas;
            // Without lines no group is added, which avoids an empty entry in the tree; the result
            // is already false.
            if (!QORVA_MAIN::booObtenerColeccion(*lista, strIdioma, lineas))
                return;
            clsArbolErrores &a = modelo::arbolErrores(p_gestor);
            if (!p_booGrupoAgregado)
                a.AgregarGrupo(mensaje(23, strIdioma) + u' ' +
                                   texto(kRectificacion, QStringLiteral("NOM_D"), m_colRectificacionPendiente),
                               p_strClave, p_strClavePadre + QStringLiteral("_RECT"), true, kInformativo);
            a.AgregarColeccionErrores(p_strClave, lineas);
        }))
        resultado = false;
    return resultado;
}

// Moving the spare list out leaves the member null, so the same list is never handed to two users.
// It is reused just while it belongs to the current error manager; after a change of manager a new
// one is made.
std::shared_ptr<clsListaErrores> clsImportador::listaErrores()
{
    // Most records have no errors: the list one of them leaves untouched serves the next.
    if (m_listaSinUso && m_listaSinUso->booSinUso() && m_listaSinUso->objGestorErrores().get() == &modelo::errores())
        return std::move(m_listaSinUso);
    return modelo::nuevaListaErrores();
}

void clsImportador::dejarLista(std::shared_ptr<clsListaErrores> p_lista)
{
    // Sole ownership is required because a list still held elsewhere could be changed while the
    // next record uses it. Otherwise the list is simply released.
    if (p_lista && p_lista.use_count() == 1 && p_lista->booSinUso())
        m_listaSinUso = std::move(p_lista);
}

// Closes the last rectification, which no later record will trigger. With none pending it returns
// true, so a second call does no harm.
bool clsImportador::FinalizarValidacion(clsGesImportacion &p_objGestorImportacion)
{
    if (m_colRectificacionPendiente.count() == 0)
        return true;
    booCompletarDatosRectificacion();
    const bool resultado = validarRectificacionPendiente(p_objGestorImportacion, m_strClaveUltimaRect,
                                                         m_strClavePadreUltimaRect, m_booGrupoUltimaRect);
    // Emptied whatever the outcome, so its errors are not listed again by another call.
    m_colRectificacionPendiente = Collection();
    return resultado;
}
