// The import run: storing the kept records in the write database.
#include "clsImportador.h"

#include "Atrapar.h"
#include "HelperSupport.h"
#include "ImportadorComun.h"
#include "KVG_COL.h"
#include "MessageBox.h"
#include "ModeloComun.h"
#include "CajasRetenidas.h"
#include "Lote.h"
#include "QORVA_MAIN.h"
#include "RunError.h"
#include "StorageEngine.h"
#include "clsDeclaracion.h"
#include "clsDeclarante.h"
#include "clsGestorMarImpPA.h"
#include "clsGestorValidar349.h"
#include "clsInterfazAlmacDAO36.h"
#include "clsOperacion.h"
#include "clsRectificacion349.h"
#include "clsgestorObjetos.h"

#include <optional>

using namespace importador;

namespace {

const QString kTituloImportar = QStringLiteral("Importación de datos");
const QString kTituloRectificacion = QStringLiteral("Importación de datos de rectificación");

// The counterparty's properties of a rectification, declared and rectified side.
struct Lado {
    QString declarado;
    QString rectificado;
};
// Each pair serves twice in importarRectificacion. A first record copies its declared value to
// both sides, and a second record then overwrites the rectified side with its own declared value.
// The rectified names are therefore not read from the file's records here, only written in the
// pending instance.
const Lado kLados[] = {{QStringLiteral("COD_PAIS_D"), QStringLiteral("COD_PAIS_R")},
                       {QStringLiteral("NIF_COM_D"), QStringLiteral("NIF_COM_R")},
                       {QStringLiteral("NOM_D"), QStringLiteral("NOM_R")},
                       {QStringLiteral("CLAVE_D"), QStringLiteral("CLAVE_R")}};
// These come over from a first record under their own names. BASE_IMP_R is among them, so a first
// record that already brings a rectified amount keeps it until a second record replaces it.
const QString kDatosRectificacion[] = {QStringLiteral("BASE_IMP_D"), QStringLiteral("BASE_IMP_R"),
                                       QStringLiteral("EJERCICIO_D"), QStringLiteral("COD_PERIODO_D")};

// A step of the run that must succeed: false (and the record fails) when it throws or answers
// false; a throw is shown under the member's label.
template <class Paso> bool exigir(const QString &p_strTitulo, Paso &&p_paso)
{
    // Stays false when the step throws before answering, so callers can treat a throw and a false
    // answer alike: they return false and the record's savepoint is rolled back in booIMPORTAR.
    bool resultado = false;
    if (!helpers::atrapar(p_strTitulo, [&] { resultado = p_paso(); }))
        return false;
    return resultado;
}

}  // namespace

// Builds the text that indexes the sets of known operations and rectifications. All four parts
// count: the same tax number, exercise and period with sequence 1 and with sequence 2 are two
// declarations with two separate sets.
QString clsImportador::claveDeclaracion(const QString &p_strNif, int32_t p_lngEjercicio, const QString &p_strPeriodo,
                                        int32_t p_lngSecuencia)
{
    // The records of a declaration come together: the last key is kept (main thread only).
    struct Ultima {
        QString nif;
        int32_t ejercicio;
        QString periodo;
        int32_t secuencia;
        QString clave;
    };
    // One entry shared by all importer objects. It needs no reset between imports because it is
    // matched on all four arguments. The match is on the values as given, so a different spelling
    // of the same key only costs working it out again.
    static std::optional<Ultima> ultima;
    if (!ultima || ultima->nif != p_strNif || ultima->ejercicio != p_lngEjercicio || ultima->periodo != p_strPeriodo ||
        ultima->secuencia != p_lngSecuencia)
        ultima = Ultima{p_strNif, p_lngEjercicio, p_strPeriodo, p_lngSecuencia,
                        modelo::claveComparable({p_strNif, QString::number(p_lngEjercicio), p_strPeriodo,
                                                 QString::number(p_lngSecuencia)})};
    return ultima->clave;
}

// Reads the instances' items directly through modelo, while the nif and periodo members of
// DeclaranteLeido go through the object manager. If a key built one way did not match one noted
// the other way, the look-up would find no set and the record would go to the existence query.
QString clsImportador::claveDeclaracion(const Collection &p_colDeclarante, const Collection &p_colDeclaracion)
{
    return claveDeclaracion(modelo::texto(p_colDeclarante, QStringLiteral("NIF")),
                            modelo::entero(p_colDeclaracion, QStringLiteral("EJERCICIO")),
                            modelo::texto(p_colDeclaracion, QStringLiteral("COD_PERIODO")),
                            modelo::entero(p_colDeclaracion, QStringLiteral("SECUENCIA")));
}

void clsImportador::AntesDeImportar(QWidget * /*p_frm*/)
{
    m_booVisibleCancelar = false;
    helpers::atrapar(QStringLiteral("AntesDeImportar"), [&] {
        m_colRectificacionPendiente = Collection();
        m_booFallo = false;
        // The batch goes before the transaction it lives in. The next line then ends a transaction
        // left from an earlier run before a new one is opened on the same database.
        m_lote.reset();
        m_transaccion.reset();
        // What was known to be stored belonged to the previous transaction, which may have been
        // rolled back. Kept over, it would make records of this run look already stored.
        m_operacionesConocidas.clear();
        m_rectificacionesConocidas.clear();
        // One transaction for the run; each record is stored under a savepoint of its own
        // (booIMPORTAR), so a record that cannot be stored is undone alone.
        m_transaccion = std::make_unique<platform::Transaction>(modelo::baseEscritura());
        // If opening the transaction throws, m_transaccion stays null and booIMPORTAR answers
        // false for importable records. If only this line throws, the run goes on without a batch,
        // which is why the uses of m_lote test it first.
        m_lote = std::make_unique<modelo::Lote>();
    });
}

bool clsImportador::booDespuesDeImportar(bool p_booCompleta)
{
    bool guardado = false;
    // Must come before the commit or rollback below, since the batch has to end while its
    // transaction is still open.
    m_lote.reset();
    helpers::atrapar(kTituloImportar, [&] {
        if (!m_transaccion)
            return;
        // Ownership moves to a local, so the member is already empty if commit or rollback throws,
        // and the local is released on leaving the step either way.
        std::unique_ptr<platform::Transaction> transaccion = std::move(m_transaccion);
        if (p_booCompleta && !m_booFallo) {
            transaccion->commit();
            // Reached only once commit has returned. A commit that throws leaves the answer false,
            // as does a call with no transaction open.
            guardado = true;
        } else if (m_booFallo) {
            // The run's failure was shown when it happened.
            helpers::sinAviso([&] { transaccion->rollback(); });
        } else {
            transaccion->rollback();
        }
    });
    m_transaccion.reset();
    return guardado;
}

bool clsImportador::booIMPORTAR(Collection &p_colDatosMac, const QString &p_strObjeto,
                                Collection & /*p_colDatosSiguiente*/, const QString &p_strObjetoSiguiente,
                                bool &x_booSiguienteTratado, bool p_booReemplazar, bool p_booImportable,
                                Collection &p_colErrores, const Collection *p_colConservado)
{
    // A record not marked importable counts as dealt with: it answers true even after the run has
    // failed, and touches neither the database nor the pending rectification.
    if (!p_booImportable)
        return true;
    // Outside the run's transaction, or after the run failed, nothing is stored.
    if (m_booFallo || !m_transaccion)
        return false;
    platform::Database &bd = modelo::baseEscritura();
    // The record's boxes are held: a record that fails is listed, not shown box by box.
    modelo::CajasRetenidas cajas;
    // Optional because opening the savepoint can itself fail. Then registro stays empty, propio is
    // false, guardarRegistro is not called and there is nothing to roll back, so the code below
    // goes straight to failing the whole run.
    std::optional<platform::Transaction> registro;
    bool propio = helpers::atrapar(kTituloImportar, [&] { registro.emplace(bd); });
    if (propio && guardarRegistro(p_colDatosMac, p_strObjeto, p_strObjetoSiguiente, x_booSiguienteTratado,
                                  p_booReemplazar, p_booImportable, p_colErrores, p_colConservado)) {
        if (helpers::atrapar(kTituloImportar, [&] { registro->commit(); })) {
            cajas.soltar();
            return true;
        }
        // The savepoint could not be closed although the record's steps succeeded. That fails the
        // run whatever the error number is, even one falloDeLaBase does not list.
        propio = false;
    }
    // Undone alone, unless what failed is the database itself: then nothing of the run stays.
    const int32_t numero = modelo::escritura().lngErrorEjecucion();
    // The number was taken before the rollback below, so that it tells of the record's failure and
    // not of its undoing. From here propio means that only this record is lost and the run may go
    // on.
    if (bd.transactionEnded() || falloDeLaBase(numero))
        propio = false;
    // A savepoint that cannot be undone might leave part of the record in the transaction, and a
    // later commit would store it. The run therefore fails as well.
    if (registro && !helpers::atrapar(kTituloImportar, [&] { registro->rollback(); }))
        propio = false;
    registro.reset();
    const QStringList textos = cajas.descartar();
    if (!propio) {
        // Set before the throw, so that later importable records are turned away at the top and
        // booDespuesDeImportar rolls back even if it is called with p_booCompleta true.
        m_booFallo = true;
        // With no engine number (0) the reserved error number is used. The text is the first box
        // held for this record, or the engine's own description when no box was raised.
        throw RunError(numero ? numero : int32_t(platform::kEngineReservedError),
                       textos.value(0, modelo::escritura().strErrorEjecucion()));
    }
    // What the run knew of the stored rows may name some that were just undone.
    olvidarConocidos();
    // Reached only when the record alone failed. Its texts join the caller's error list, and the
    // false answer leaves m_booFallo unset, so the next record is still stored.
    for (const QString &texto : textos)
        p_colErrores.add(Variant(texto));
    return false;
}

// Any number not listed, 0 included, costs only the record. Adding a number here makes a single
// record with that failure end the run and undo all that was stored before it.
bool clsImportador::falloDeLaBase(int32_t p_lngNumero)
{
    switch (p_lngNumero) {
    case platform::kEngineOutOfMemory:
    case platform::kEngineTransactionEnded:
    case platform::kEngineDiskFull:
    case platform::kEngineCannotUpdateReadOnly:
    case platform::kEngineDiskOrNetworkError:
    case platform::kEngineCorruptDatabase:
    case platform::kEngineCannotOpenFile:
    case platform::kEngineRecordLocked:
    case platform::kEngineTableLocked:
    case platform::kEngineDatabaseInUse:
        return true;
    default:
        return false;
    }
}

// Forgetting is always allowed, because a declaration without a set means "ask the database", not
// "nothing stored". It is needed because a rectification record can write the pending one, note
// its key, and then fail in a later step: the row is undone but the key would remain.
void clsImportador::olvidarConocidos()
{
    m_operacionesConocidas.clear();
    m_rectificacionesConocidas.clear();
    if (m_lote)
        m_lote->olvidarOperadores();
}

// Runs inside the savepoint opened by booIMPORTAR and leaves undoing to it, so a step that answers
// false may have written rows already.
bool clsImportador::guardarRegistro(Collection &p_colDatosMac, const QString &p_strObjeto,
                                    const QString &p_strObjetoSiguiente, bool &x_booSiguienteTratado,
                                    bool p_booReemplazar, bool p_booImportable, Collection &p_colErrores,
                                    const Collection *p_colConservado)
{
    bool correcto = true;
    if (p_strObjeto == kDeclarante) {
        correcto = importarDeclarante(p_colDatosMac, p_booReemplazar, p_colErrores);
        x_booSiguienteTratado = false;
        // Cleared whether or not the declarant was stored. A rectification must not be completed
        // by a second record that comes after another declarant or an operation.
        m_colRectificacionPendiente = Collection();
    } else if (p_strObjeto == kOperacion) {
        correcto = importarOperacion(p_colDatosMac, p_colErrores, p_colConservado);
        x_booSiguienteTratado = false;
        m_colRectificacionPendiente = Collection();
    } else if (p_strObjeto == kRectificacion) {
        correcto = importarRectificacion(p_colDatosMac, p_strObjetoSiguiente, p_booReemplazar, p_booImportable,
                                         p_colErrores);
    } else {
        // An unknown kind of record is only listed with message 27. The answer stays true, so its
        // savepoint is committed with nothing in it and the run goes on.
        p_colErrores.add(mensaje(27, strIdioma));
    }
    return correcto;
}

const clsImportador::DeclaranteLeido &clsImportador::declaranteYDeclaracion(const Collection &p_colDatosMac)
{
    const Collection v = helpers::coleccionDe(p_colDatosMac.item(kDeclarante));
    // The records of a declarant share its view: its instances are built and read once for them all.
    if (const auto &leido = m_declaranteLeido;
        leido && leido->vista.sameAs(v) && leido->cambiosVista == v.changeCounts() &&
        leido->tratado == m_booDeclaranteTratado && leido->secuencia == m_lngSecuenciaDeclaracion &&
        leido->cambiosDeclarante == leido->declarante.changeCounts() &&
        leido->cambiosDeclaracion == leido->declaracion.changeCounts())
        return *leido;
    // Dropped before rebuilding, so that a throw in the steps below leaves no entry at all and not
    // an outdated or half-filled one. The next record then starts afresh.
    m_declaranteLeido.reset();
    DeclaranteLeido leido;
    leido.vista = v;
    leido.cambiosVista = v.changeCounts();
    // Part of the match because booObtenerObjetoDesdeMAC chooses between the RD and RR keys by
    // this flag: the same view can give other values once it changes.
    leido.tratado = m_booDeclaranteTratado;
    leido.secuencia = m_lngSecuenciaDeclaracion;
    objetos().booCrearObjeto(kDeclarante, leido.declarante);
    booObtenerObjetoDesdeMAC(v, leido.declarante, kDeclarante);
    objetos().booCrearObjeto(kDeclaracion, leido.declaracion);
    booObtenerObjetoDesdeMAC(v, leido.declaracion, kDeclaracion);
    // The sequence comes from the stored declaration, not from the record's view. It has to be set
    // before the key is built, as the key includes it.
    objetos().AsignarValor(kDeclaracion, QStringLiteral("SECUENCIA"), m_lngSecuenciaDeclaracion, leido.declaracion);
    leido.nif = texto(kDeclarante, QStringLiteral("NIF"), leido.declarante);
    leido.ejercicio = entero(kDeclaracion, QStringLiteral("EJERCICIO"), leido.declaracion);
    leido.periodo = texto(kDeclaracion, QStringLiteral("COD_PERIODO"), leido.declaracion);
    leido.clave = claveDeclaracion(leido.declarante, leido.declaracion);
    // Taken last, after this function's own assignments. Taken earlier, the counts would differ at
    // the next call and the instances would be rebuilt for each record. Later changes to the
    // instances, by whoever receives them, are noticed the same way.
    leido.cambiosDeclarante = leido.declarante.changeCounts();
    leido.cambiosDeclaracion = leido.declaracion.changeCounts();
    // The reference points into m_declaranteLeido and holds only until a later call rebuilds the
    // entry. Callers copy the key they need afterwards.
    return m_declaranteLeido.emplace(std::move(leido));
}

bool clsImportador::cambiarDeclaracion(const DeclaranteLeido &p_Leido)
{
    // The sequence takes no part in the comparison. Going from exercise 2023, period 1T to 2023,
    // 2T answers true, and both callers then reset m_booRectificacionesBorradas, so that replace
    // mode also clears the rectifications of the new declaration.
    if (p_Leido.nif == m_strNifDeclaracion && p_Leido.ejercicio == m_lngEjercicioDeclaracion &&
        p_Leido.periodo == m_strPeriodoDeclaracion)
        return false;
    m_strNifDeclaracion = p_Leido.nif;
    m_lngEjercicioDeclaracion = p_Leido.ejercicio;
    m_strPeriodoDeclaracion = p_Leido.periodo;
    return true;
}

bool clsImportador::importarDeclarante(Collection &p_colDatosMac, bool p_booReemplazar, Collection &p_colErrores)
{
    const QString &t = kTituloImportar;
    Collection declarante;
    Collection declaracion;
    Collection representante;
    Collection datos;
    if (!exigir(t, [&] {
            declaranteDeVista(helpers::coleccionDe(p_colDatosMac.item(kDeclarante)), declarante, representante,
                              declaracion);
            datos.add(declarante, kDeclarante);
            datos.add(representante, kRepresentante);
            datos.add(declaracion, kDeclaracion);
            return true;
        }))
        return false;
    // Read once here and used for the existence checks, the mark, the known sets and the deletion,
    // so that all of them speak of the same declaration.
    const QString nif = texto(kDeclarante, QStringLiteral("NIF"), declarante);
    const int32_t ejercicio = entero(kDeclaracion, QStringLiteral("EJERCICIO"), declaracion);
    const QString periodo = texto(kDeclaracion, QStringLiteral("COD_PERIODO"), declaracion);

    // The declarant: a new one is saved; one already stored keeps its data.
    if (!exigir(t, [&] {
            if (clsDeclarante().booExisteNifDecte(nif)) {
                // Already stored is not a failure: the message is listed and the record goes on to
                // the mark and the declaration, which may still be new for this declarant.
                p_colErrores.add(mensaje(18, strIdioma) + u' ' + texto(kDeclarante, QStringLiteral("NOM"), declarante));
                return true;
            }
            bool existePersona = QORVA_MAIN::booExistePersona(nif);
            if (!clsDeclarante().booMEM_BAS(datos, true, strIdioma, existePersona))
                return false;
            // Told only after the save answered true, and only for a declarant this record
            // created. A declarant found stored returns earlier and is not announced.
            if (m_lote)
                m_lote->declaranteNuevo(nif);
            return true;
        }))
        return false;
    // The declaration's import mark.
    if (!exigir(t, [&] {
            // The mark's key is the three values joined without separators: tax number N1,
            // exercise 2023 and period 1T give "N120231T". The sequence is not part of it.
            return clsGestorMarImpPA().booMarcar(nif + QString::number(ejercicio) + periodo, modelo::baseEscritura());
        }))
        return false;
    // The declaration: a new one gets sequence 1; an existing one takes its highest.
    m_lngSecuenciaDeclaracion = 1;
    if (!exigir(t, [&] {
            clsDeclaracion entidad;
            if (!entidad.booExisteDeclaracion(nif, ejercicio, periodo)) {
                objetos().AsignarValor(kDeclaracion, QStringLiteral("SECUENCIA"), int32_t(1), declaracion);
                if (!entidad.booMEM_BAS(datos, nif, ejercicio, periodo, 1, true, strIdioma))
                    return false;
                // No declaration of that key was stored, so none of its records can be.
                m_operacionesConocidas[claveDeclaracion(nif, ejercicio, periodo, 1)].clear();
                m_rectificacionesConocidas[claveDeclaracion(nif, ejercicio, periodo, 1)].clear();
                return true;
            }
            // No set is created on this path, so the records of a declaration that was already
            // stored are checked with the existence query, unless replace mode empties its
            // operations below. A sequence of 0 or less fails the record.
            m_lngSecuenciaDeclaracion = entidad.lngSecuencia(datos);
            return m_lngSecuenciaDeclaracion > 0;
        }))
        return false;
    // Replace mode: that declaration's operations go before the file's are stored.
    if (p_booReemplazar &&
        !exigir(t, [&] {
            if (!modelo::ejecutar(QStringLiteral("DELETE FROM OPERACIONES WHERE NIF_DECL = ? AND EJER_DECL = ? AND "
                                                 "PERIODO_DECL = ? AND SECUENCIA = ?"),
                                  false, false,
                                  platform::Bindings{nif, ejercicio, periodo, m_lngSecuenciaDeclaracion}))
                return false;
            // Only after the deletion succeeded can the set start empty and complete.
            // Rectifications are not touched here: booImportarRectificacion deletes them when the
            // first one is written.
            m_operacionesConocidas[claveDeclaracion(nif, ejercicio, periodo, m_lngSecuenciaDeclaracion)].clear();
            return true;
        }))
        return false;
    return true;
}

bool clsImportador::importarOperacion(Collection &p_colDatosMac, Collection &p_colErrores,
                                      const Collection *p_colValidada)
{
    const QString &t = kTituloImportar;
    Collection operacion;
    Collection datos;
    QString claveDeLaDeclaracion;
    if (!exigir(t, [&] {
            const DeclaranteLeido &leido = declaranteYDeclaracion(p_colDatosMac);
            if (cambiarDeclaracion(leido))
                m_booRectificacionesBorradas = false;
            // Copied, because the step that stores the operation runs after the reference to the
            // cached entry has gone out of scope.
            claveDeLaDeclaracion = leido.clave;
            if (p_colValidada && p_colValidada->count() > 0) {
                // Its validation built the instance that the lines below would build.
                operacion = *p_colValidada;
            } else {
                objetos().booCrearObjeto(kOperacion, operacion);
                booObtenerObjetoDesdeMAC(helpers::coleccionDe(p_colDatosMac.item(kOperacion)), operacion, kOperacion);
                QString pais;
                // Without the validator or the lists the description stays empty and is assigned
                // so; the operation is stored all the same.
                if (QORVA_MAIN::objGestorValidar349 && QORVA_MAIN::colListas)
                    QORVA_MAIN::objGestorValidar349->booRecuperarDescPais(
                        helpers::coleccionDe(QORVA_MAIN::colListas->item(QStringLiteral("PAISES"))), pais,
                        texto(kOperacion, QStringLiteral("COD_PAIS"), operacion), strIdioma);
                objetos().AsignarValor(kOperacion, QStringLiteral("PAIS"), pais, operacion);
            }
            datos.add(leido.declarante, kDeclarante);
            datos.add(leido.declaracion, kDeclaracion);
            datos.add(operacion, kOperacion);
            return true;
        }))
        return false;
    return exigir(t, [&] {
        clsOperacion entidad;
        // Read as the existence query binds them.
        const QString clave = modelo::claveComparable({modelo::texto(operacion, QStringLiteral("COD_PAIS")),
                                                       modelo::texto(operacion, QStringLiteral("NIF_COM")),
                                                       modelo::texto(operacion, QStringLiteral("CLAVE"))});
        const auto conocidas = m_operacionesConocidas.find(claveDeLaDeclaracion);
        // A set, even an empty one, is a complete list of what is stored; no set means unknown.
        // With {A} known, a second A is listed with message 24, while B is added and saved without
        // a query. When no set exists none is started here, since it would lack the rows stored
        // earlier.
        const bool conocida = conocidas != m_operacionesConocidas.end();
        // A known one is recorded ahead, in the same look-up, and taken back if its save fails.
        if (conocida ? !modelo::anadirNuevo(*conocidas, clave) : entidad.booExisteOperacion(datos)) {
            p_colErrores.add(mensaje(24, strIdioma) + u' ' + texto(kOperacion, QStringLiteral("COD_PAIS"), operacion) +
                             texto(kOperacion, QStringLiteral("NIF_COM"), operacion) + u' ' +
                             texto(kOperacion, QStringLiteral("NOM"), operacion) + u' ' +
                             texto(kOperacion, QStringLiteral("CLAVE"), operacion));
            return true;
        }
        // Not stored: a new row, with no old one to delete first.
        if (entidad.booMEM_BAS(datos, datos, true, strIdioma))
            return true;
        // The look-up above is still valid: only the inner set has changed since, not the outer
        // table.
        if (conocida)
            conocidas->remove(clave);
        return false;
    });
}

bool clsImportador::importarRectificacion(Collection &p_colDatosMac, const QString &p_strObjetoSiguiente,
                                          bool p_booReemplazar, bool p_booImportable, Collection &p_colErrores)
{
    const QString &t = kTituloImportar;
    const QString &r = kRectificacion;
    Collection &registro = m_registroRectificacion;
    registro.clear();  // as a new one, also when no instance can be made
    Currency baseDeclarada;
    if (!exigir(t, [&] {
            objetos().booCrearObjeto(r, registro);
            booObtenerObjetoDesdeMAC(helpers::coleccionDe(p_colDatosMac.item(r)), registro, r);
            baseDeclarada = importe(r, QStringLiteral("BASE_IMP_D"), registro);
            return true;
        }))
        return false;
    if (baseDeclarada != Currency()) {
        // A new rectification: the one pending ends here.
        if (m_colRectificacionPendiente.count() > 0) {
            // The answer is not used: it only adds descriptions, and the rectification is written
            // without them if it fails. The write happens inside the new record's savepoint, so a
            // failure further down undoes both.
            booCompletarDatosRectificacion();
            const bool escrita = booImportarRectificacion(p_colDatosMac, p_booReemplazar, p_booImportable, p_colErrores);
            // Cleared before the answer is looked at, so that a rectification that could not be
            // written is not tried again with the next record.
            m_colRectificacionPendiente = Collection();
            if (!escrita)
                return false;
        }
        if (!exigir(t, [&] {
                Collection nueva;
                objetos().booCrearObjeto(r, nueva);
                // Type 1 stands for a rectification made of one record so far; a second record
                // turns it into 2. For example, a record with BASE_IMP_D 1500 starts a
                // rectification, and one with BASE_IMP_D 0 and BASE_IMP_R 1200 completes it as
                // type 2 with both amounts.
                objetos().AsignarValor(r, QStringLiteral("T_RECTIFICACION"), int32_t(1), nueva);
                for (const Lado &lado : kLados) {
                    const Variant valor = registro.item(lado.declarado);
                    objetos().AsignarValor(r, lado.declarado, valor, nueva);
                    objetos().AsignarValor(r, lado.rectificado, valor, nueva);
                }
                for (const QString &propiedad : kDatosRectificacion)
                    objetos().AsignarValor(r, propiedad, registro.item(propiedad), nueva);
                // Assigned only when all values are in place: a throw above leaves nothing
                // pending, not a rectification with gaps.
                m_colRectificacionPendiente = nueva;
                return true;
            }))
            return false;
    } else if (m_colRectificacionPendiente.count() == 0) {
        // A second record with no rectification before it completes nothing.
        return true;
    } else {
        // The second record carries the rectified side.
        if (!exigir(t, [&] {
                Collection &pendiente = m_colRectificacionPendiente;
                // Listed, not refused: when a rectified amount is already there, or the exercise
                // or period differs (2023 1T against 2023 2T), message 25 is added and the record
                // is still merged below. The test must precede the assignments, which overwrite
                // the amount it looks at.
                if (importe(r, QStringLiteral("BASE_IMP_R"), pendiente) != Currency() ||
                    entero(r, QStringLiteral("EJERCICIO_D"), pendiente) !=
                        entero(r, QStringLiteral("EJERCICIO_D"), registro) ||
                    texto(r, QStringLiteral("COD_PERIODO_D"), pendiente) !=
                        texto(r, QStringLiteral("COD_PERIODO_D"), registro))
                    p_colErrores.add(mensaje(25, strIdioma) + u' ' + texto(r, QStringLiteral("NOM_D"), registro));
                objetos().AsignarValor(r, QStringLiteral("T_RECTIFICACION"), int32_t(2), pendiente);
                for (const Lado &lado : kLados)
                    objetos().AsignarValor(r, lado.rectificado, registro.item(lado.declarado), pendiente);
                objetos().AsignarValor(r, QStringLiteral("BASE_IMP_R"), registro.item(QStringLiteral("BASE_IMP_R")),
                                       pendiente);
                return true;
            }))
            return false;
    }
    // The run of its records ends unless the next kept record goes on with it.
    if (p_strObjetoSiguiente != r) {
        // With two rectification records followed by an operation, the first call keeps the
        // rectification pending and the second completes and writes it here. The caller must
        // therefore name the next kept record correctly: naming a rectification that does not come
        // leaves the pending one unwritten.
        booCompletarDatosRectificacion();
        const bool escrita = booImportarRectificacion(p_colDatosMac, p_booReemplazar, p_booImportable, p_colErrores);
        m_colRectificacionPendiente = Collection();
        return escrita;
    }
    return true;
}

bool clsImportador::booImportarRectificacion(Collection &p_colDatosMac, bool p_booReemplazar,
                                             bool /*p_booImportable*/, Collection &p_colErrores)
{
    const QString &t = kTituloRectificacion;
    Collection datos;
    QString claveDeLaDeclaracion;
    if (m_colRectificacionPendiente.count() == 0)
        return true;
    if (!exigir(t, [&] {
            const DeclaranteLeido &leido = declaranteYDeclaracion(p_colDatosMac);
            datos.add(leido.declarante, kDeclarante);
            datos.add(leido.declaracion, kDeclaracion);
            datos.add(m_colRectificacionPendiente, kRectificacion);
            // Has to run before the deletion below, which takes its tax number, exercise and
            // period from the members updated here.
            if (cambiarDeclaracion(leido))
                m_booRectificacionesBorradas = false;
            claveDeLaDeclaracion = leido.clave;
            return true;
        }))
        return false;
    // Replace mode: the declaration's own rectifications go, once, before the first of the
    // file's; other sequences of the same tax number, exercise and period stay.
    if (!m_booRectificacionesBorradas && p_booReemplazar) {
        if (!exigir(t, [&] {
                return modelo::ejecutar(QStringLiteral("DELETE FROM RECTIFICACIONES WHERE NIF_DECL = ? AND "
                                                       "EJER_DECL = ? AND PERIODO_DECL = ? AND SECUENCIA = ?"),
                                        false, false,
                                        platform::Bindings{m_strNifDeclaracion, m_lngEjercicioDeclaracion,
                                                           m_strPeriodoDeclaracion, m_lngSecuenciaDeclaracion});
            }))
            return false;
        // Set only once the deletion has succeeded. Without it, each further rectification of the
        // declaration would delete the ones just stored.
        m_booRectificacionesBorradas = true;
        // Creates the set if there was none, so it must come before the look-up below: that
        // look-up has to find it, and adding to the table could invalidate an iterator taken
        // earlier.
        m_rectificacionesConocidas[claveDeclaracion(m_strNifDeclaracion, m_lngEjercicioDeclaracion,
                                                    m_strPeriodoDeclaracion, m_lngSecuenciaDeclaracion)]
            .clear();
    }
    const bool correcto = exigir(t, [&] {
        clsRectificacion349 entidad;
        // Read as the existence query binds them.
        const Collection &r = m_colRectificacionPendiente;
        // Five declared-side values identify a rectification within its declaration. The same
        // counterparty and CLAVE_D for 2023 1T and 2023 2T are two rectifications, but a second
        // one that differs only in its amounts counts as already stored.
        const QString clave = modelo::claveComparable(
            {modelo::texto(r, QStringLiteral("COD_PAIS_D")), modelo::texto(r, QStringLiteral("NIF_COM_D")),
             modelo::texto(r, QStringLiteral("CLAVE_D")), QString::number(modelo::entero(r, QStringLiteral("EJERCICIO_D"))),
             modelo::texto(r, QStringLiteral("COD_PERIODO_D"))});
        const auto conocidas = m_rectificacionesConocidas.find(claveDeLaDeclaracion);
        const bool conocida = conocidas != m_rectificacionesConocidas.end();
        // A known one is recorded ahead, in the same look-up, and taken back if its save fails.
        if (conocida ? !modelo::anadirNuevo(*conocidas, clave) : entidad.booExisteRectificacion(datos)) {
            p_colErrores.add(mensaje(26, strIdioma) + u' ' +
                             texto(kRectificacion, QStringLiteral("NOM_D"), m_colRectificacionPendiente));
            return true;
        }
        if (entidad.booMEM_BAS(datos, datos, true, strIdioma))
            return true;
        if (conocida)
            conocidas->remove(clave);
        return false;
    });
    // Set after the attempt, whether stored, already there or failed, though not on the early
    // returns above. If it was false until now, the cached declarant no longer matches and the
    // next record reads the view again with the other set of keys.
    m_booDeclaranteTratado = true;
    return correcto;
}
