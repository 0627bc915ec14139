// The presentation object: the selection check, the duplicate check, the record count, the
// stamps and the error marks.
#include "ClsPresentacion.h"

#include "Atrapar.h"
#include "HelperSupport.h"
#include "KVG_FOR.h"
#include "MessageBox.h"
#include "ModeloComun.h"
#include "QORVA_MAIN.h"
#include "RunError.h"
#include "StorageEngine.h"
#include "clsGesPresentacion.h"
#include "clsGestorValidar349.h"
#include "clsInterfazAlmacDAO36.h"
#include "Idioma.h"

#include <QDateTime>
#include <algorithm>
#include <functional>
#include <QSet>

namespace {

QString campo(const Collection &p_Fila, const char *p_strCampo)
{
    return p_Fila.item(QString::fromLatin1(p_strCampo)).toString();
}

Collection instancia(const Collection &p_Datos, const char *p_strObjeto)
{
    return helpers::coleccionDe(p_Datos.item(QString::fromLatin1(p_strObjeto)));
}

// The identity of a declaration, from a selected row or a data set.
struct Identidad {
    QString nif;
    int32_t ejercicio = 0;
    QString periodo;
    int32_t secuencia = 0;
};

Identidad identidadDe(const Collection &p_Datos, bool p_booFila)
{
    Identidad id;
    if (p_booFila) {
        id.nif = campo(p_Datos, "NIF");
        id.ejercicio = KVG_FOR::lngBAS_VAL(campo(p_Datos, "EJERCICIO"));
        id.periodo = campo(p_Datos, "PER_COD");
        id.secuencia = KVG_FOR::lngBAS_VAL(campo(p_Datos, "SECUENCIA"));
    } else {
        const Collection declaracion = instancia(p_Datos, "DECLARACION");
        id.nif = campo(instancia(p_Datos, "DECLARANTE"), "NIF");
        id.ejercicio = KVG_FOR::lngBAS_VAL(campo(declaracion, "EJERCICIO"));
        id.periodo = campo(declaracion, "COD_PERIODO");
        id.secuencia = KVG_FOR::lngBAS_VAL(campo(declaracion, "SECUENCIA"));
    }
    return id;
}

}  // namespace

bool ClsPresentacion::booValidarSeleccion(Collection &p_colDatos, const QString &p_strTipo, Collection &p_colErrores,
                                          bool p_booPantalla)
{
    const QString titulo = QStringLiteral("Validar Seleccion");
    bool correcto = true;
    auto agregar = [&](const QString &p_strGrupo, int32_t p_lngNumero, const QString &p_strExtra = QString()) {
        p_colErrores.add(QORVA_MAIN::strObtenerMensaje(p_strGrupo, p_lngNumero, strIdioma) + p_strExtra);
        correcto = false;
    };
    auto paso = [&](const std::function<void()> &p_paso) {
        if (!helpers::atrapar(titulo, p_paso))
            correcto = false;
    };
    auto reglaEjercicioPeriodo = [&](int32_t p_lngEjercicio, const QString &p_strPeriodo, const QString &p_strMarca) {
        if (!QORVA_MAIN::objGestorValidar349)
            throw RunError::fromNumber(kErrObjectRequired);
        int16_t mensaje = 0;
        if (!QORVA_MAIN::objGestorValidar349->booValidarEjercPeriodoTipoImpresion(p_lngEjercicio, p_strPeriodo,
                                                                                 p_strMarca, p_strTipo, mensaje))
            agregar(QStringLiteral("CLS"), mensaje);
    };
    // A declaration with neither operations nor rectifications.
    auto contenido = [&](int32_t p_lngOper, int32_t p_lngRect) {
        if (p_lngOper == 0 && p_lngRect == 0)
            agregar(QStringLiteral("CLS"), 29);
    };

    if (p_booPantalla) {
        Collection declaracion;
        paso([&] { declaracion = instancia(p_colDatos, "DECLARACION"); });
        if (!correcto)
            return false;
        paso([&] {
            reglaEjercicioPeriodo(KVG_FOR::lngBAS_VAL(campo(declaracion, "EJERCICIO")),
                                  campo(declaracion, "COD_PERIODO"), campo(declaracion, "CAMBIO_PERIODO"));
        });
        paso([&] {
            contenido(KVG_FOR::lngBAS_VAL(campo(declaracion, "NUM_OPER")),
                      KVG_FOR::lngBAS_VAL(campo(declaracion, "NUM_RECT")));
        });
        if (correcto && p_strTipo == u"I") {
            const int32_t registros = lngNumTotalReg(p_colDatos, true);
            if (registros < 0 || registros > kMaxRegistrosInternet)
                agregar(QStringLiteral("VAL"), 17);
        }
        return correcto;
    }

    if (p_strTipo == u"I" || p_strTipo == u"P") {
        paso([&] {
            clsGesPresentacion comparador;
            if (!comparador.booComprobarCampoComun(QStringLiteral("EJERCICIO"), p_colDatos))
                agregar(QStringLiteral("VAL"), 9);
            if (!comparador.booComprobarCampoComun(QStringLiteral("PER_COD"), p_colDatos))
                agregar(QStringLiteral("VAL"), 9);
            QString repetido;
            if (!booComprobarDuplicados(p_colDatos, repetido))
                agregar(QStringLiteral("VAL"), 13, QStringLiteral("\r\n(") + repetido + u')');
        });
    }
    for (const Collection::Entry &entrada : p_colDatos) {
        paso([&] {
            const Collection fila = helpers::coleccionDe(entrada.value);
            reglaEjercicioPeriodo(KVG_FOR::lngBAS_VAL(campo(fila, "EJERCICIO")), campo(fila, "PER_COD"),
                                  campo(fila, "CAMBIO_PERIODO"));
            contenido(KVG_FOR::lngBAS_VAL(campo(fila, "NUM_OPER")), KVG_FOR::lngBAS_VAL(campo(fila, "NUM_RECT")));
        });
    }
    if (p_colDatos.count() == 0)
        agregar(QStringLiteral("VAL"), 10);
    if (correcto && p_strTipo == u"I") {
        const int32_t filas = p_colDatos.count();
        if (filas > kMaxDeclaracionesInternet)
            agregar(QStringLiteral("VAL"), 11);
        const int32_t contados = lngNumTotalReg(p_colDatos, false);
        // A count that failed cannot show the file to be within the limit.
        if (contados < 0 || int64_t(contados) + (filas > 1 ? 1 : 0) > kMaxRegistrosInternet)
            agregar(QStringLiteral("VAL"), filas > 1 ? 16 : 17);
    }
    return correcto;
}

bool ClsPresentacion::booComprobarDuplicados(const Collection &p_colDatos, QString &p_strTexto)
{
    QSet<QString> vistas;
    for (const Collection::Entry &entrada : p_colDatos) {
        QString clave;
        QString descripcion;
        try {
            const Collection fila = helpers::coleccionDe(entrada.value);
            clave = helpers::upperTrim(campo(fila, "NIF")) + u' ' + helpers::upperTrim(campo(fila, "EJERCICIO")) +
                    u' ' + helpers::upperTrim(campo(fila, "PER_COD"));
            descripcion = helpers::upperTrim(campo(fila, Idioma(strIdioma).booEuskera() ? "DES_EUS" : "DES_CAS"));
            if (!vistas.contains(clave)) {
                vistas.insert(clave);
                continue;
            }
        } catch (const std::exception &) {
        }
        p_strTexto = clave.left(std::max<qsizetype>(0, clave.size() - 2)) + descripcion;
        return false;
    }
    return true;
}

int32_t ClsPresentacion::lngNumTotalReg(const Collection &p_colDatos, bool p_booDatos)
{
    int32_t total = -1;
    helpers::atrapar(QStringLiteral("lngNumTotalReg"), [&] {
        std::vector<Identidad> ids;
        if (p_booDatos) {
            Identidad id = identidadDe(p_colDatos, false);
            id.nif = helpers::trimBlanks(id.nif);
            id.periodo = helpers::trimBlanks(id.periodo);
            ids.push_back(id);
        } else {
            for (const Collection::Entry &entrada : p_colDatos)
                ids.push_back(identidadDe(helpers::coleccionDe(entrada.value), true));
        }
        QStringList condiciones;
        platform::Bindings valores;
        for (const Identidad &id : ids) {
            if (id.secuencia == 0 || id.ejercicio == 0 || helpers::trimBlanks(id.nif).isEmpty() ||
                helpers::trimBlanks(id.periodo).isEmpty())
                continue;
            condiciones << QStringLiteral("(NIF = ? AND SECUENCIA = ? AND EJERCICIO = ? AND PERIODO = ?)");
            valores.add(id.nif);
            valores.add(id.secuencia);
            valores.add(id.ejercicio);
            valores.add(id.periodo);
        }
        if (condiciones.isEmpty()) {
            total = 0;
            return;
        }
        Collection filas;
        if (!QORVA_MAIN::objBDEscritura ||
            !QORVA_MAIN::objBDEscritura->booRecuperarDatosSQL(
                QStringLiteral("SELECT SUM(NUM_TOTAL_REG) FROM CS_LISTA_OPER_RECT WHERE ") +
                    condiciones.join(QStringLiteral(" OR ")),
                valores, filas, false))
            return;
        total = 0;
        if (filas.count() > 0) {
            const Collection primera = helpers::coleccionDe(filas.item(1));
            if (primera.count() > 0)
                total = KVG_FOR::lngBAS_VAL(primera.item(1).toString());
        }
    });
    return total;
}

bool ClsPresentacion::booActualizarTabla(const Collection &p_colDeclaraciones, const QString &p_strDestino,
                                         bool p_booFilas)
{
    const QString titulo = QStringLiteral("Actualizar Tabla");
    std::vector<Identidad> ids;
    if (!helpers::atrapar(titulo, [&] {
            if (p_booFilas) {
                for (const Collection::Entry &entrada : p_colDeclaraciones)
                    ids.push_back(identidadDe(helpers::coleccionDe(entrada.value), true));
            } else {
                ids.push_back(identidadDe(p_colDeclaraciones, false));
            }
        }))
        return false;
    const QDateTime ahora = QDateTime::currentDateTime();
    const QString fecha = ahora.date().toString(QStringLiteral("dd/MM/yyyy"));
    const QString hora = ahora.time().toString(QStringLiteral("HH:mm:ss"));
    return helpers::atrapar(titulo, [&] {
        platform::Database &bd = modelo::baseEscritura();
        platform::Transaction transaccion(bd);
        for (const Identidad &id : ids) {
            const int cambiadas = bd.execute(QStringLiteral("UPDATE DECLARACIONES SET FECHA = ?, HORA = ?, DESTINO = ? "
                                                            "WHERE NIF = ? AND EJERCICIO = ? AND PERIODO = ? AND "
                                                            "SECUENCIA = ?"),
                                             {fecha, hora, p_strDestino, id.nif, id.ejercicio, id.periodo, id.secuencia});
            if (cambiadas != 1)
                throw RunError(kErrInvalidProcedureCall, QStringLiteral("%1 %2 %3 (%4): %5")
                                   .arg(id.nif)
                                   .arg(id.ejercicio)
                                   .arg(id.periodo)
                                   .arg(id.secuencia)
                                   .arg(Idioma(strIdioma).booEuskera()
                                            ? QStringLiteral("aitorpena ezin izan da aurkeztutzat markatu; ez da "
                                                             "bat ere markatu.")
                                            : QStringLiteral("la declaración no se ha podido marcar como "
                                                             "presentada; no se ha marcado ninguna.")));
        }
        transaccion.commit();
    });
}

bool ClsPresentacion::booActualizarMarcaError(const QString &p_strObjeto, const Collection &p_Instancia,
                                              const QString &p_strMarca, const QString &p_strNif,
                                              int32_t p_lngEjercicio, const QString &p_strCodPeriodo,
                                              int32_t p_lngSecuencia)
{
    return helpers::atrapar(QStringLiteral("Actualizar Marca Error"), [&] {
        Marca marca;
        marca.marca = p_strMarca;
        marca.nifDecl = p_strNif;
        marca.ejercicio = p_lngEjercicio;
        marca.periodo = p_strCodPeriodo;
        marca.secuencia = p_lngSecuencia;
        if (p_strObjeto == u"RECTIFICACION") {
            marca.rectificacion = true;
            marca.nifCom = p_Instancia.item(QStringLiteral("NIF_COM_D")).asText();
            marca.clave = p_Instancia.item(QStringLiteral("CLAVE_D")).asText();
            marca.pais = p_Instancia.item(QStringLiteral("COD_PAIS_D")).asText();
            marca.ejercicioRect = KVG_FOR::lngBAS_VAL(p_Instancia.item(QStringLiteral("EJERCICIO_D")).toString());
            marca.periodoRect = p_Instancia.item(QStringLiteral("COD_PERIODO_D")).asText();
        } else {
            marca.nifCom = p_Instancia.item(QStringLiteral("NIF_COM")).asText();
            marca.clave = p_Instancia.item(QStringLiteral("CLAVE")).asText();
            marca.pais = p_Instancia.item(QStringLiteral("COD_PAIS")).asText();
        }
        m_Marcas.push_back(std::move(marca));
    });
}

bool ClsPresentacion::booGrabarMarcas()
{
    if (m_Marcas.empty())
        return true;
    const bool correcto = helpers::atrapar(QStringLiteral("Actualizar Marca Error"), [&] {
        platform::Database &bd = modelo::baseEscritura();
        platform::Transaction transaccion(bd);
        for (const Marca &m : m_Marcas) {
            if (m.rectificacion)
                bd.execute(QStringLiteral("UPDATE RECTIFICACIONES SET MARCA = ? WHERE NIF_COM_D = ? AND COD_PAIS_D = ? "
                                          "AND CLAVE_D = ? AND EJERCICIO = ? AND PERIODO = ? AND SECUENCIA = ? AND "
                                          "EJER_DECL = ? AND PERIODO_DECL = ? AND NIF_DECL = ?"),
                           {m.marca, m.nifCom, m.pais, m.clave, m.ejercicioRect, m.periodoRect, m.secuencia,
                            m.ejercicio, m.periodo, m.nifDecl});
            else
                bd.execute(QStringLiteral("UPDATE OPERACIONES SET MARCA = ? WHERE NIF_COM = ? AND COD_PAIS = ? AND "
                                          "CLAVE = ? AND SECUENCIA = ? AND EJER_DECL = ? AND PERIODO_DECL = ? AND "
                                          "NIF_DECL = ?"),
                           {m.marca, m.nifCom, m.pais, m.clave, m.secuencia, m.ejercicio, m.periodo, m.nifDecl});
        }
        transaccion.commit();
    });
    m_Marcas.clear();
    return correcto;
}
