#pragma once
// The message manager: the system's user texts, found by group, number and language in one
// table of a database file (by default MENSAJES with the columns OBJETO, CODIGO, TXT_CAS and
// TXT_EUS; the names are settable and taken as they stand at each query).
//
// booInicializar opens the file shared and read-only and keeps it open, loads two groups into
// memory (the global and the local one) and empties the cache. A text of any other group is
// read by a direct query the first time it is asked for in a language and then kept in a cache
// of at most 500 texts, the oldest dropped first; a text that is not found is asked for again
// each time. Texts come back without surrounding blanks. Group names and languages ignore
// surrounding blanks and case; "E" is Basque, anything else Castilian.
//
// Failures never reach the caller: each shows an information box titled with the operation's
// label and gives false or the empty text. Values enter the queries bound, never pasted.

#include "Collection.h"
#include "clsTablaMensajes.h"

#include <QString>
#include <cstdint>
#include <memory>

namespace platform {
class Database;
}

class clsGestorMensajes {
public:
    // The bound of the direct-query cache.
    static constexpr int kMaximoInmediatos = 500;

    clsGestorMensajes();
    ~clsGestorMensajes();
    clsGestorMensajes(const clsGestorMensajes &) = delete;
    clsGestorMensajes &operator=(const clsGestorMensajes &) = delete;

    const QString &strCampoCas() const { return m_strCampoCas; }
    void strCampoCas(const QString &value) { m_strCampoCas = value; }
    const QString &strCampoEus() const { return m_strCampoEus; }
    void strCampoEus(const QString &value) { m_strCampoEus = value; }
    const QString &strCampoObjeto() const { return m_strCampoObjeto; }
    void strCampoObjeto(const QString &value) { m_strCampoObjeto = value; }
    const QString &strCampoCodigo() const { return m_strCampoCodigo; }
    void strCampoCodigo(const QString &value) { m_strCampoCodigo = value; }
    const QString &strTabla() const { return m_strTabla; }
    void strTabla(const QString &value) { m_strTabla = value; }

    // Opens p_strBaseDatos (the path as given), loads both groups and empties the cache,
    // stopping at the first step that fails; true when all succeeded. A file that cannot be
    // opened leaves the groups and the cache as they were and no database open.
    bool booInicializar(const QString &p_strBaseDatos, const QString &p_strTablaGlobal, const QString &p_strTablaLocal);
    // Loads another group into the local group; true at once when it is the local group's
    // name already; false for an empty name.
    bool booCargarTablaMensajes(const QString &p_strNombre);
    // The text of a message from the global group, the local group or the direct query.
    QString strMensaje(const QString &p_strObjeto, int32_t p_lngCodigo, const QString &p_strIdioma);
    // The text of a message read from the table, through the cache; the empty text (without
    // a box) when the table has no such message.
    QString strMensajeInmediato(const QString &p_strObjeto, int32_t p_lngCodigo, const QString &p_strIdioma);

    // The two groups (for callers that look at what is loaded).
    const clsTablaMensajes &objTablaGlobal() const { return *m_objTablaGlobal; }
    const clsTablaMensajes &objTablaLocal() const { return *m_objTablaLocal; }

private:
    void CerrarServidorMensajes();
    bool booConectarServidorMensajes(const QString &p_strRuta);
    bool booCargarGrupoMensajes(const QString &p_strNombre, clsTablaMensajes &p_objTabla);
    static QString strClaveInmediato(const QString &p_strObjeto, int32_t p_lngCodigo, const QString &p_strIdioma);
    QString strBuscarInmediato(const QString &p_strObjeto, int32_t p_lngCodigo, const QString &p_strIdioma) const;
    void GuardarInmediato(const QString &p_strObjeto, int32_t p_lngCodigo, const QString &p_strIdioma,
                          const QString &p_strTexto);

    QString m_strCampoCas = QStringLiteral("TXT_CAS");
    QString m_strCampoEus = QStringLiteral("TXT_EUS");
    QString m_strCampoObjeto = QStringLiteral("OBJETO");
    QString m_strCampoCodigo = QStringLiteral("CODIGO");
    QString m_strTabla = QStringLiteral("MENSAJES");
    std::unique_ptr<platform::Database> m_dtbMensajes;
    std::shared_ptr<clsTablaMensajes> m_objTablaGlobal;
    std::shared_ptr<clsTablaMensajes> m_objTablaLocal;
    Collection m_colInmediatos;
};
