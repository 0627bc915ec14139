/*
 * Adds a counterparty to OPERADORES when an operation or rectification is saved, and removes it
 * when the last use is gone. claseDe turns the kind into the instance and property names, so one
 * body serves all three kinds. Saving sets the composite property, then consults the current Lote,
 * if there is one, before falling back on a table look-up and an insert. Deleting relies on the
 * caller having removed its own row, and clears the Lote's memory before it touches the table.
 */
#include "clsOperador.h"

#include "Atrapar.h"
#include "ModeloComun.h"
#include "Escritura.h"
#include "Lote.h"

using namespace modelo;

namespace {

const QString kTituloMEM_BAS = QStringLiteral("(Operador) MEM->BAS");
const QString kTituloELIMINAR = QStringLiteral("(Operador) ELIMINAR");

// Where a kind's counterparty is in the data set.
struct Clase {
    // The instance's name in the data set; the next four fields name its properties, and conexion
    // names the mapping that generar builds the SQL from.
    QString objeto;
    QString nif;
    QString pais;
    QString nombre;
    QString compuesta;
    QString conexion;
};

Clase claseDe(const QString &p_strTipo)
{
    if (p_strTipo == QLatin1String("O"))
        return {QStringLiteral("OPERACION"), QStringLiteral("NIF_COM"), QStringLiteral("COD_PAIS"),
                QStringLiteral("NOM"), QStringLiteral("NIF_COMEXT"), QStringLiteral("OPERADOR_OPERACION")};
    if (p_strTipo == QLatin1String("RD"))
        return {QStringLiteral("RECTIFICACION"), QStringLiteral("NIF_COM_D"), QStringLiteral("COD_PAIS_D"),
                QStringLiteral("NOM_D"), QStringLiteral("NIF_COMEXT_D"), QStringLiteral("OPERADOR_RECTIFICACION_D")};
    if (p_strTipo == QLatin1String("RR"))
        return {QStringLiteral("RECTIFICACION"), QStringLiteral("NIF_COM_R"), QStringLiteral("COD_PAIS_R"),
                QStringLiteral("NOM_R"), QStringLiteral("NIF_COMEXT_R"), QStringLiteral("OPERADOR_RECTIFICACION_R")};
    // An unknown kind raises an error instead of returning empty names. The callers run this
    // inside paso, so it ends as their false answer.
    throw RunError::fromNumber(kErrInvalidProcedureCall);
}

}  // namespace

bool clsOperador::booMEM_BAS(Collection &p_Datos, const QString &p_strTipo)
{
    Escritura escritura;
    bool correcto = escritura.iniciar(kTituloMEM_BAS);
    Clase clase;
    QString nifDecl, nif, pais, nombre;
    SentenciaSQL sentencia;
    correcto = correcto && paso(kTituloMEM_BAS, [&] {
        nifDecl = texto(instancia(p_Datos, QStringLiteral("DECLARANTE")), QStringLiteral("NIF"));
        clase = claseDe(p_strTipo);
        Collection objeto = instancia(p_Datos, clase.objeto);
        nif = texto(objeto, clase.nif);
        pais = texto(objeto, clase.pais);
        nombre = texto(objeto, clase.nombre);
        // Set before any look-up, so the property is there even when the counterparty turns out to
        // be known. Country "fr" with number "ab12" gives "FR AB12"; only this joined text is put
        // in capitals, while the look-up and the insert use the values as they stand.
        asignar(clase.objeto, clase.compuesta, (pais + u' ' + nif).toUpper(), objeto);
        return true;
    });
    // Within a run, a declarant whose every counterparty the run knows has only those the run
    // stored: the table's key tells one stored already, so nothing is looked up or kept for it.
    // Of another declarant, a counterparty already stored or found is not looked up again: it
    // is recorded ahead, in the same look-up, and taken back if the save fails.
    Lote *lote = correcto ? Lote::actual() : nullptr;
    // Outside a run lote is null, so both flags are false and the save takes the plain path of
    // look-up, then insert.
    const bool completos = lote && lote->operadoresCompletos(nifDecl);
    const bool recordar = lote && !completos;
    const Lote::ClaveOperador clave = recordar ? lote->claveOperador(nifDecl, nif, pais, nombre) : Lote::ClaveOperador();
    // A false answer means the run already knows this counterparty, so the save ends as a success
    // without touching the table.
    if (recordar && !lote->recordarOperador(clave))
        return escritura.terminar(true, kTituloMEM_BAS);
    correcto = correcto && paso(kTituloMEM_BAS, [&] {
        return generar(Sentencia::Insert, clase.conexion, p_Datos, sentencia);
    });
    correcto = correcto && paso(kTituloMEM_BAS, [&] {
        // Here a duplicate key is an expected success: the second operation with the same
        // counterparty fails its insert, duplicado() answers true and the save goes on.
        if (completos)
            return ejecutar(sentencia, true, false) || duplicado();
        return booOperadorUtilizado(nifDecl, nif, pais, nombre, true) || ejecutar(sentencia, true, true);
    });
    // Without this, the next save of the same counterparty in the run would take it as stored and
    // skip its insert.
    if (!correcto && recordar)
        lote->olvidarOperador(clave);
    return escritura.terminar(correcto, kTituloMEM_BAS);
}

bool clsOperador::booCompuesta(Collection &p_Datos, const QString &p_strTipo)
{
    return paso(kTituloMEM_BAS, [&] {
        const Clase clase = claseDe(p_strTipo);
        Collection objeto = instancia(p_Datos, clase.objeto);
        // The same text as booMEM_BAS builds; change both together, or a failed save leaves a
        // differently written property than a good one.
        asignar(clase.objeto, clase.compuesta, (texto(objeto, clase.pais) + u' ' + texto(objeto, clase.nif)).toUpper(),
                objeto);
        return true;
    });
}

bool clsOperador::booELIMINAR(Collection &p_Datos, const QString &p_strTipo)
{
    Escritura escritura;
    bool correcto = escritura.iniciar(kTituloELIMINAR);
    Clase clase;
    QString nifDecl, nif, pais, nombre;
    Collection trabajo;
    correcto = correcto && paso(kTituloELIMINAR, [&] {
        trabajo = conjunto({{QStringLiteral("DECLARACION"), instancia(p_Datos, QStringLiteral("DECLARACION"))},
                            {QStringLiteral("DECLARANTE"), instancia(p_Datos, QStringLiteral("DECLARANTE"))}});
        nifDecl = texto(instancia(trabajo, QStringLiteral("DECLARANTE")), QStringLiteral("NIF"));
        clase = claseDe(p_strTipo);
        const Collection objeto = instancia(p_Datos, clase.objeto);
        trabajo.add(Variant(objeto), clase.objeto);
        nif = texto(objeto, clase.nif);
        pais = texto(objeto, clase.pais);
        nombre = texto(objeto, clase.nombre);
        return true;
    });
    // The query's answer is kept apart from correcto: finding a use is no failure, it only means
    // that the row stays and the deletion ends well.
    bool utilizado = false;
    correcto = correcto && paso(kTituloELIMINAR, [&] {
        utilizado = booOperadorUtilizado(nifDecl, nif, pais, nombre, false);
        return true;
    });
    if (correcto && !utilizado) {
        // Forgotten before the row goes: a run that still remembered this counterparty would skip
        // the insert when a later save needs it again.
        if (Lote *lote = Lote::actual())
            lote->olvidarOperadores();
        correcto = paso(kTituloELIMINAR, [&] {
            SentenciaSQL sentencia;
            return generar(Sentencia::Delete, clase.conexion, trabajo, sentencia) && ejecutar(sentencia, true, false);
        });
    }
    return escritura.terminar(correcto, kTituloELIMINAR);
}

bool clsOperador::booOperadorUtilizado(const QString &p_strNifDecl, const QString &p_strNif,
                                       const QString &p_strCodPais, const QString &p_strNombre, bool p_booTabla)
{
    // All four queries take their marks in the same order (declarant, number, country, name), so
    // one set of bindings serves them.
    static const QStringList kTabla{
        QStringLiteral("SELECT NIF_DECL FROM OPERADORES WHERE NIF_DECL = ? AND NIF = ? AND COD_PAIS = ? AND NOMBRE = ?")};
    // The three uses are searched whatever kind is being deleted, since a counterparty dropped by
    // an operation may still stand on either side of a rectification.
    static const QStringList kUsos{
        QStringLiteral("SELECT NIF_DECL FROM OPERACIONES "
                       "WHERE NIF_DECL = ? AND NIF_COM = ? AND COD_PAIS = ? AND NOMBRE = ? LIMIT 1"),
        QStringLiteral("SELECT NIF_DECL FROM RECTIFICACIONES "
                       "WHERE NIF_DECL = ? AND NIF_COM_D = ? AND COD_PAIS_D = ? AND NOMBRE_D = ? LIMIT 1"),
        QStringLiteral("SELECT NIF_DECL FROM RECTIFICACIONES "
                       "WHERE NIF_DECL = ? AND NIF_COM_R = ? AND COD_PAIS_R = ? AND NOMBRE_R = ? LIMIT 1")};
    bool encontrado = false;
    for (const QString &consulta : p_booTabla ? kTabla : kUsos) {
        // Trapped per query, so an error in one does not keep the next from being tried.
        helpers::atrapar(QStringLiteral("booOperadorUtilizado"), [&] {
            Collection filas;
            if (consultar(consulta, platform::Bindings{p_strNifDecl, p_strNif, p_strCodPais, p_strNombre}, filas))
                encontrado = filas.count() > 0;
        });
        if (encontrado)
            break;
    }
    return encontrado;
}
