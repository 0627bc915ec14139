/*
 * Carries the shared work behind the entity classes: it reaches the main program's objects, turns
 * instances into statements and rows into instances, and guards writes. A save constructs an
 * Escritura, which holds back boxes from that moment, calls iniciar, runs its statements and ends
 * with terminar, which settles the transaction before the boxes appear. Statements are built by
 * generar and run by ejecutar, and guardarFila joins the two for a new or changed row. The open
 * Lote is kept in g_lote, where iniciar looks to decide whether to take a transaction. While rows
 * are read, leerRelacion holds boxes back in the same way.
 */
#include "ModeloComun.h"
#include "CajasRetenidas.h"
#include "Descripciones.h"
#include "Escritura.h"
#include "Lote.h"
#include "Idioma.h"

#include "Atrapar.h"
#include "HelperSupport.h"
#include "QORVA_MAIN.h"
#include "StorageFunctions.h"
#include "clsGestorConexSQL.h"
#include "clsGestorErrores.h"
#include "clsGestorValidar349.h"
#include "clsInterfazAlmacDAO36.h"
#include "clsgestorObjetos.h"

#include <utility>

namespace modelo {

namespace {

// Turns an empty shared pointer into a RunError instead of a null dereference. The reference
// shares no ownership, so it is good only while QORVA_MAIN keeps the object.
template <class T> T &requerido(const std::shared_ptr<T> &p_objeto)
{
    if (!p_objeto)
        throw RunError::fromNumber(kErrObjectRequired);
    return *p_objeto;
}

}  // namespace

clsgestorObjetos &objetos() { return requerido(QORVA_MAIN::objGestorObjetos); }
clsGestorConexSQL &conexiones() { return requerido(QORVA_MAIN::objGestorConexSQL); }
clsInterfazAlmacDAO36 &escritura() { return requerido(QORVA_MAIN::objBDEscritura); }
clsGestorValidar349 &validador() { return requerido(QORVA_MAIN::objGestorValidar349); }
clsGestorErrores &errores() { return requerido(QORVA_MAIN::objGestorErrores); }

std::shared_ptr<clsListaErrores> nuevaListaErrores()
{
    auto lista = errores().objCrearListaErrores();
    if (!lista)
        throw RunError::fromNumber(kErrObjectVariableNotSet);
    return lista;
}

platform::Database &baseEscritura()
{
    platform::Database *bd = escritura().Dtb();
    if (!bd)
        throw RunError::fromNumber(kErrObjectRequired);
    return *bd;
}

Collection lista(const QString &p_strNombre)
{
    if (!QORVA_MAIN::colListas)
        throw RunError::fromNumber(kErrObjectRequired);
    return helpers::coleccionDe(QORVA_MAIN::colListas->item(p_strNombre));
}

void crear(const QString &p_strObjeto, Collection &p_Instancia)
{
    // Items count from 1, so removing the first until none is left empties the very collection the
    // caller passed.
    while (p_Instancia.count() > 0)
        p_Instancia.removeAt(1);
    objetos().booCrearObjeto(p_strObjeto, p_Instancia);
}

Collection conjunto(std::initializer_list<std::pair<QString, Collection>> p_Instancias)
{
    Collection datos;
    for (const auto &[nombre, instancia] : p_Instancias)
        datos.add(Variant(instancia), nombre);
    return datos;
}

Collection instancia(const Collection &p_Datos, const QString &p_strNombre)
{
    return helpers::coleccionDe(p_Datos.item(p_strNombre));
}

QString texto(const Collection &p_Instancia, const QString &p_strPropiedad)
{
    return p_Instancia.item(p_strPropiedad).toString();
}

int32_t entero(const Collection &p_Instancia, const QString &p_strPropiedad)
{
    return p_Instancia.item(p_strPropiedad).asLong();
}

Currency importe(const Collection &p_Instancia, const QString &p_strPropiedad)
{
    return p_Instancia.item(p_strPropiedad).asCurrency();
}

void asignar(const QString &p_strObjeto, const QString &p_strPropiedad, const Variant &p_valor,
             Collection &p_Instancia)
{
    objetos().AsignarValor(p_strObjeto, p_strPropiedad, p_valor, p_Instancia);
}

bool generar(Sentencia p_tipo, const QString &p_strConexion, const Collection &p_Datos, Collection &p_SQL)
{
    clsGestorConexSQL &gestor = conexiones();
    switch (p_tipo) {
    case Sentencia::Insert:
        return gestor.booGenerarINSERT(p_strConexion, p_Datos, objetos(), p_SQL);
    case Sentencia::Update:
        return gestor.booGenerarUPDATE(p_strConexion, p_Datos, objetos(), p_SQL);
    case Sentencia::Delete:
        return gestor.booGenerarDELETE(p_strConexion, p_Datos, objetos(), p_SQL);
    }
    // Reached only by a value outside the enumeration, since the three kinds return above.
    return false;
}

bool generar(Sentencia p_tipo, const QString &p_strConexion, const Collection &p_Datos, SentenciaSQL &p_Sentencia)
{
    int tipo = clsConexion::kInsert;
    switch (p_tipo) {
    case Sentencia::Insert: tipo = clsConexion::kInsert; break;
    case Sentencia::Update: tipo = clsConexion::kUpdate; break;
    case Sentencia::Delete: tipo = clsConexion::kDelete; break;
    }
    std::vector<SentenciaSQL> sentencias;
    // Exactly one statement must come back: with none or two the answer is false and p_Sentencia
    // stays untouched.
    if (!conexiones().booGenerarSentencias(p_strConexion, p_Datos, objetos(), sentencias, tipo) ||
        sentencias.size() != 1)
        return false;
    p_Sentencia = std::move(sentencias.front());
    return true;
}

bool cargar(const QString &p_strConexion, Collection &p_Datos)
{
    return QORVA_MAIN::booRecuperarDatosConexion(p_strConexion, p_Datos, conexiones(), objetos());
}

bool ejecutar(const QString &p_strSQL, bool p_booMensajeError, bool p_booMensajeSiDuplicado,
              const platform::Bindings &p_Parametros)
{
    return escritura().booEjecutarSQL(p_strSQL, p_Parametros, p_booMensajeError, p_booMensajeSiDuplicado);
}

bool ejecutar(const SentenciaSQL &p_Sentencia, bool p_booMensajeError, bool p_booMensajeSiDuplicado)
{
    // The literal form is passed as a function, so the text with its values written in is built
    // only if the storage interface asks for it.
    return escritura().booEjecutarSQL(
        p_Sentencia.strTexto(), p_Sentencia.valores(), [&] { return p_Sentencia.strLiteral(); }, p_booMensajeError,
        p_booMensajeSiDuplicado);
}

bool duplicado() { return escritura().booClaveDuplicada(); }

bool consultar(const QString &p_strSQL, const platform::Bindings &p_Parametros, Collection &p_Filas)
{
    return escritura().booRecuperarDatosSQL(p_strSQL, p_Parametros, p_Filas, false);
}

// The order of the four values matters: leerRelacion binds them by position to NIF_DECL,
// EJER_DECL, PERIODO_DECL and SECUENCIA.
platform::Bindings claveDeclaracion(const Collection &p_Datos)
{
    const Collection declarante = instancia(p_Datos, QStringLiteral("DECLARANTE"));
    const Collection declaracion = instancia(p_Datos, QStringLiteral("DECLARACION"));
    return platform::Bindings{texto(declarante, QStringLiteral("NIF")), entero(declaracion, QStringLiteral("EJERCICIO")),
                              texto(declaracion, QStringLiteral("COD_PERIODO")),
                              entero(declaracion, QStringLiteral("SECUENCIA"))};
}

bool leerRelacion(const QString &p_strConexion, const QString &p_strObjeto, const QString &p_strVista,
                  const QString &p_strOrden, const Collection &p_Datos,
                  const std::function<bool(Collection &p_Instancia)> &p_completar, Collection &p_Relacion,
                  bool &p_booLeida)
{
    // Cleared first, so that a caller who traps an error thrown below does not take the relation
    // as read.
    p_booLeida = false;
    const QStringList campos = conexiones().CamposBas(p_strConexion);
    if (campos.isEmpty())
        throw RunError(kErrInvalidProcedureCall, QStringLiteral("La conexión '") + p_strConexion +
                                                     QStringLiteral("' no tiene una sola tabla."));
    // Fields A and B give "SELECT [A], [B] FROM ": the join supplies the inner brackets and the
    // two literals the outer ones. View and order cannot be bound, so they go in as text; the key
    // values are bound.
    const QString sql = QStringLiteral("SELECT [") + campos.join(QStringLiteral("], [")) + QStringLiteral("] FROM ") +
                        p_strVista +
                        QStringLiteral(" WHERE NIF_DECL = ? AND EJER_DECL = ? AND PERIODO_DECL = ? AND SECUENCIA = ?"
                                       " ORDER BY ") +
                        p_strOrden;
    const Collection declaracion = instancia(p_Datos, QStringLiteral("DECLARACION"));
    const Collection declarante = instancia(p_Datos, QStringLiteral("DECLARANTE"));
    const platform::Bindings clave = claveDeclaracion(p_Datos);
    clsGestorConexSQL &gestor = conexiones();
    clsgestorObjetos &gestorObjetos = objetos();
    // One working set for every row: only the instance in it changes.
    Collection trabajo = conjunto({{p_strObjeto, Collection()},
                                   {QStringLiteral("DECLARACION"), declaracion},
                                   {QStringLiteral("DECLARANTE"), declarante}});
    // Separates a stop caused by a row from a query that could not be run. Either makes the result
    // false, but only the query's own answer goes into p_booLeida.
    bool detenida = false;
    // The rows are read as they are filled, so the read lock is held meanwhile: a failure's box
    // waits until the statement is released.
    CajasRetenidas cajas;
    const bool leida = escritura().booRecorrerDatosSQL(sql, clave, [&](const Collection &p_Fila) {
        // Each row needs a collection of its own, because p_Relacion keeps it. The working set
        // holds this same instance and not a copy, so what booBAS_MEM loads through trabajo is
        // already in nueva when p_completar gets it.
        Collection nueva;
        crear(p_strObjeto, nueva);
        trabajo.replace(p_strObjeto, Variant(nueva));
        if (!gestor.booBAS_MEM(p_strConexion, p_Fila, trabajo, gestorObjetos) || !p_completar(nueva)) {
            // The failed row is not appended: if the third row fails, p_Relacion has gained two.
            detenida = true;
            return false;
        }
        p_Relacion.add(Variant(nueva));
        return true;
    });
    // If an exception leaves the function before this point, the destructor of cajas shows the
    // held boxes instead.
    cajas.soltar();
    p_booLeida = leida;
    return leida && !detenida;
}

QString descripcionPais(const QString &p_strCodigo, const QString &p_strIdioma)
{
    QString descripcion;
    // The search's answer is dropped. The text starts empty, so a code that fills nothing in
    // yields an empty description.
    validador().booRecuperarDescPais(lista(QStringLiteral("PAISES")), descripcion, p_strCodigo, p_strIdioma);
    return descripcion.toUpper();
}

namespace {

using BusquedaCodigo = bool (clsGestorValidar349::*)(const Collection &, QString &, bool &, const QString &, QString &,
                                                     bool);

// The description of a code in one of the read lists, upper-cased; empty when the list lacks it.
QString descripcionEncontrada(BusquedaCodigo p_buscar, const QString &p_strLista, const QString &p_strCodigo,
                              const QString &p_strIdioma)
{
    QString descripcion;
    // The search takes the code by non-const reference, so it is given a copy and the caller's
    // code stays as it was.
    QString codigo = p_strCodigo;
    bool encontrado = false;
    (validador().*p_buscar)(lista(p_strLista), descripcion, encontrado, p_strIdioma, codigo, true);
    // The flag decides, not the text: a code not found gives an empty string even if the search
    // left something in descripcion.
    return encontrado ? descripcion.toUpper() : QString();
}

}  // namespace

QString descripcionClave(const QString &p_strCodigo, const QString &p_strIdioma)
{
    return descripcionEncontrada(&clsGestorValidar349::booRecuperarCodClaveOperacion, QStringLiteral("CLAVES"), p_strCodigo,
                                 p_strIdioma);
}

QString descripcionPeriodo(const QString &p_strCodigo, const QString &p_strIdioma)
{
    return descripcionEncontrada(&clsGestorValidar349::booRecuperarCodPeriodo, QStringLiteral("PERIODOS"), p_strCodigo,
                                 p_strIdioma);
}

namespace {

// An empty description is stored like any other, so a code missing from the lists is also searched
// only once. If p_buscar throws, nothing is stored and the next call searches again.
QString memorizada(QHash<QString, QString> &p_Memoria, const QString &p_strCodigo,
                   const std::function<QString()> &p_buscar)
{
    auto encontrada = p_Memoria.constFind(p_strCodigo);
    if (encontrada == p_Memoria.constEnd())
        encontrada = p_Memoria.insert(p_strCodigo, p_buscar());
    return *encontrada;
}

}  // namespace

QString Descripciones::pais(const QString &p_strCodigo)
{
    return memorizada(m_paises, p_strCodigo, [&] { return descripcionPais(p_strCodigo, m_strIdioma); });
}

QString Descripciones::clave(const QString &p_strCodigo)
{
    return memorizada(m_claves, p_strCodigo, [&] { return descripcionClave(p_strCodigo, m_strIdioma); });
}

QString Descripciones::periodo(const QString &p_strCodigo)
{
    return memorizada(m_periodos, p_strCodigo, [&] { return descripcionPeriodo(p_strCodigo, m_strIdioma); });
}

QString strTituloAviso(const QString &p_strIdioma)
{
    return Idioma::porCastellano(p_strIdioma).texto(QStringLiteral("AVISO"), QStringLiteral("OHARRA"));
}

void mostrarMensaje(const QString &p_strTitulo, const QString &p_strGrupo, int32_t p_lngNumero,
                    const QString &p_strIdioma)
{
    // The box goes to whichever service is installed at this moment. Inside an Escritura that is
    // its holder, so the message appears only after the transaction has ended.
    platform::messageBox().show(p_strTitulo, QORVA_MAIN::strObtenerMensaje(p_strGrupo, p_lngNumero, p_strIdioma),
                                platform::MsgIcon::Information, platform::MsgButtons::Ok);
}

// Undoes nothing by itself: if the new INSERT fails after p_eliminar has removed the old row, the
// answer is false and the caller has to roll back, as Escritura::terminar does when given that
// false. For a new row, p_DatosAnterior and p_eliminar are not used.
bool guardarFila(const QString &p_strConexion, Collection &p_DatosAnterior, Collection &p_DatosNuevo,
                 bool p_booNuevo, const std::function<bool(Collection &)> &p_eliminar, int32_t p_lngMensajeDuplicado,
                 const QString &p_strIdioma)
{
    SentenciaSQL nueva;
    if (!p_booNuevo) {
        SentenciaSQL anterior;
        if (!generar(Sentencia::Insert, p_strConexion, p_DatosAnterior, anterior))
            return false;
        if (!p_eliminar(p_DatosAnterior))
            return false;
    }
    if (!generar(Sentencia::Insert, p_strConexion, p_DatosNuevo, nueva))
        return false;
    // The last flag keeps the storage interface from showing its own box for a duplicate, because
    // the message below covers that case. Since duplicado speaks of the last failed statement, it
    // is asked before any other statement runs.
    if (ejecutar(nueva, true, false))
        return true;
    if (duplicado())
        mostrarMensaje(QORVA_MAIN::strObtenerMensaje(QStringLiteral("VAL"), 12, p_strIdioma), QStringLiteral("CLS"),
                       p_lngMensajeDuplicado, p_strIdioma);
    return false;
}

void mostrarRegistroAusente(const QString &p_strIdioma)
{
    mostrarMensaje(strTituloAviso(p_strIdioma), QStringLiteral("CLS"), 150, p_strIdioma);
}

// ---- Run of saves -----------------------------------------------------------------------

namespace {

// The run opened last; earlier ones still open hang from it through m_anterior.
Lote *g_lote = nullptr;

}  // namespace

namespace {

// Each value's JET key after its length in two characters: keys of lists of the same length
// are equal exactly when every value's key is.
void anadirClave(QString &p_strClave, QStringView p_valor)
{
    // Two placeholder characters are appended first, because the length of the key is known only
    // once it has been written after them. Without the length, the keys "AB" and "C" would join
    // into the same text as "A" and "BC".
    const qsizetype inicio = p_strClave.size();
    p_strClave.append(QChar()).append(QChar());
    platform::appendJetKey(p_strClave, p_valor);
    // The length is split into its high and low 16 bits: a key of 5 characters stores 0 and 5, one
    // of 70000 stores 1 and 4464.
    const auto largo = quint32(p_strClave.size() - inicio - 2);
    p_strClave[inicio] = QChar(char16_t(largo >> 16));
    p_strClave[inicio + 1] = QChar(char16_t(largo & 0xFFFFu));
}

// An estimate for reserving memory only, two characters per letter plus the two of the length: 11
// letters reserve 24. A longer key still fits, at the cost of one more allocation.
qsizetype largoClave(QStringView p_valor) { return 2 * p_valor.size() + 2; }

}  // namespace

QString claveComparable(std::initializer_list<QStringView> p_Valores)
{
    QString clave;
    qsizetype largo = 0;
    for (QStringView valor : p_Valores)
        largo += largoClave(valor);
    clave.reserve(largo);
    for (QStringView valor : p_Valores)
        anadirClave(clave, valor);
    return clave;
}

const QString &Lote::parteDeclarante(const QString &p_strNifDecl) const
{
    // The id is compared as exact text. The same id in another letter case is worked out again and
    // gives an equal part. The reference returned lasts until a call with a different id replaces
    // the pair.
    if (!m_declarante || m_declarante->first != p_strNifDecl)
        m_declarante.emplace(p_strNifDecl, claveComparable({p_strNifDecl}));
    return m_declarante->second;
}

Lote::ClaveOperador Lote::claveOperador(const QString &p_strNifDecl, const QString &p_strNif,
                                        const QString &p_strCodPais, const QString &p_strNombre) const
{
    const QString &declarante = parteDeclarante(p_strNifDecl);
    ClaveOperador clave;
    clave.texto.reserve(declarante.size() + largoClave(p_strNif) + largoClave(p_strCodPais) + largoClave(p_strNombre));
    // Each value carries its own length, so appending the other three to the declarant's part
    // gives the same text as claveComparable of all four.
    clave.texto.append(declarante);
    anadirClave(clave.texto, p_strNif);
    anadirClave(clave.texto, p_strCodPais);
    anadirClave(clave.texto, p_strNombre);
    // The hash covers texto alone, just as operator== does, so equal keys have equal hashes. The
    // set's own seed is mixed in later by the key's qHash.
    clave.hash = qHash(clave.texto, QHashSeed::globalSeed());
    return clave;
}

// Puts this run in front of the one open before, which becomes current again when this one closes.
Lote::Lote() : m_anterior(g_lote) { g_lote = this; }

Lote::~Lote()
{
    // Walks the links themselves and not the runs, so a run closed out of order is also taken out.
    // With A opened before B, closing A first sets B's m_anterior to A's, and B stays current.
    for (Lote **enlace = &g_lote; *enlace; enlace = &(*enlace)->m_anterior) {
        if (*enlace == this) {
            *enlace = m_anterior;
            break;
        }
    }
}

Lote *Lote::actual() { return g_lote; }


// ---- Write scope ------------------------------------------------------------------------

CajasRetenidas::CajasRetenidas() : m_anterior(&platform::messageBox()) { platform::setMessageBoxService(this); }

// Does nothing after an earlier soltar or descartar, so the boxes are not shown twice.
CajasRetenidas::~CajasRetenidas() { soltar(); }

platform::MsgAnswer CajasRetenidas::show(const QString &title, const QString &text, platform::MsgIcon icon,
                                         platform::MsgButtons buttons, int defaultButton)
{
    // A question needs its answer now, so it passes straight through, even ahead of boxes already
    // held.
    if (buttons != platform::MsgButtons::Ok)
        return m_anterior->show(title, text, icon, buttons, defaultButton);
    // The default button is not kept: there is only one button, and soltar passes 1 for it. The
    // caller gets Ok before anyone has seen the box.
    m_retenidas.append({title, text, icon});
    return platform::MsgAnswer::Ok;
}

// Nested holders have to be released innermost first, since each puts back the service it found.
// The boxes of an inner holder then go to the outer one, which holds them in turn.
void CajasRetenidas::soltar()
{
    if (!m_reteniendo)
        return;
    m_reteniendo = false;
    platform::setMessageBoxService(m_anterior);
    // The list is emptied before the first box is shown, so the loop runs over a local copy that
    // nothing done while a box is open can change.
    const auto retenidas = std::exchange(m_retenidas, {});
    for (const Caja &caja : retenidas)
        m_anterior->show(caja.titulo, caja.texto, caja.icono, platform::MsgButtons::Ok, 1);
}

QStringList CajasRetenidas::descartar()
{
    QStringList textos;
    if (!m_reteniendo)
        return textos;
    // Marks the holder as finished, so the destructor neither shows the discarded boxes nor sets
    // the service again.
    m_reteniendo = false;
    platform::setMessageBoxService(m_anterior);
    for (const Caja &caja : std::exchange(m_retenidas, {}))
        textos << caja.texto;
    return textos;
}

// Holding starts here and not in iniciar, so that a failure to take the transaction is held back
// too.
Escritura::Escritura() { m_retenedor.emplace(); }

Escritura::~Escritura()
{
    // A transaction still present means that terminar was not reached, for example because of an
    // exception, so the work is rolled back. This comes before soltar, so that no box waits on the
    // user while the write lock is held.
    if (m_transaccion)
        helpers::sinAviso([&] { m_transaccion->rollback(); });
    m_transaccion.reset();
    soltar();
}

bool Escritura::iniciar(const QString &p_strTitulo)
{
    return helpers::atrapar(p_strTitulo, [&] {
        // Asked for even inside a Lote, so a missing write database makes iniciar answer false
        // there as well.
        platform::Database &bd = baseEscritura();
        if (!Lote::actual())
            m_transaccion.emplace(bd);
    });
}

bool Escritura::terminar(bool p_booCorrecto, const QString &p_strTitulo)
{
    // Empty inside a Lote or when iniciar failed. Nothing is then committed or rolled back here,
    // and the outcome passes through for the run's owner to act on.
    if (m_transaccion) {
        // A commit that throws turns the outcome false, and its box joins those held, to be shown
        // last.
        if (p_booCorrecto)
            p_booCorrecto = helpers::atrapar(p_strTitulo, [&] { m_transaccion->commit(); });
        else
            helpers::sinAviso([&] { m_transaccion->rollback(); });
        // Ended before the boxes are shown, and left empty so that the destructor does not roll
        // back after a commit.
        m_transaccion.reset();
    }
    soltar();
    return p_booCorrecto;
}

void Escritura::soltar()
{
    // Empty once released, so the destructor's call after terminar has no effect.
    if (m_retenedor) {
        m_retenedor->soltar();
        m_retenedor.reset();
    }
}

}  // namespace modelo
