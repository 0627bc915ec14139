#pragma once
// ServicioImportacion: the import's work, with no window. Procesar reads a file in a format of
// the facade and a character set: every record identified, corrected, verified, tied to its
// parent, validated by the importer, kept or logged as rejected, and counted per entity.
// Importar hands every kept record to the importer in reading order. Whoever shows the work
// hears of it through iAvisosImportacion (progress, kept records, the run's texts) and may ask
// it to stop; the wizard F_IMPORTAR is one such, a test another.
//
// The file is read as bytes; a line ends at CR LF, CR or LF; a Ctrl-Z ending the file is no
// line. "ANSI" lines are Windows-1252; "ASCII" lines come from the OEM code page. A rejected
// record goes to the log (readable by its user only), at most 500 entries, then one line with
// how many were not listed. A rejected record whose type names an entity is counted under that
// entity, so that the entities' rejected records and the others make up the total.
//
// Failures: each step traps its own, in a box titled "Procesar Fichero", "Almacenar Dato",
// "Realizar Importación" or "Obtener Datos Importación"; a processing that failed or was
// stopped is not complete and leaves nothing to import. Main thread only: the importer's and
// the message box's.

#include "Collection.h"
#include "clsInformeErrores.h"

#include <QElapsedTimer>
#include <QHash>
#include <QString>
#include <QStringList>
#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

class BloquesDatos;
class clsDatoImp;
class clsEntidad;
class clsFtoImportacion;
class clsGesImportacion;
class clsProcesadorFicheros;
class iImportador;
class QFile;

// What the import tells whoever shows it. Every member has a default that shows nothing.
class iAvisosImportacion {
public:
    virtual ~iAvisosImportacion() = default;
    // The file is open: a processing of p_lngTamano bytes starts.
    virtual void InicioProceso(int64_t /*p_lngTamano*/) {}
    // Bytes read so far, at most every 50 ms and once at the end. True asks the processing to stop.
    virtual bool booAvanceProceso(int64_t /*p_lngLeidos*/, int64_t /*p_lngTamano*/) { return false; }
    // Asked before every line (keep it cheap): true stops the processing.
    virtual bool booDetener() { return false; }
    // A kept record of the entity at 0-based p_intEntidad: its text and record type.
    virtual void RegistroConservado(int /*p_intEntidad*/, const QString & /*p_strRegistro*/, const QString & /*p_strTipo*/) {}
    // A run of p_lngTotal records starts; whether the importer offers to cancel it.
    virtual void InicioImportacion(int /*p_lngTotal*/, bool /*p_booCancelable*/) {}
    // p_lngHechos of p_lngTotal records handed to the importer, at most every 50 ms and at the last.
    virtual void AvanceImportacion(int /*p_lngHechos*/, int /*p_lngTotal*/) {}
    // A text for the run's list (at most 500, then one saying how many more there were).
    virtual void TextoImportacion(const QString & /*p_strTexto*/) {}
};

class ServicioImportacion {
public:
    // The counts of an entity's band.
    enum class Cuenta { Procesados, Correctos, Erroneos, Rechazados };

    // p_gestor outlives the service; p_strFicheroLog is where the rejected records are listed.
    ServicioImportacion(clsGesImportacion &p_gestor, QString p_strFicheroLog);
    ~ServicioImportacion();
    ServicioImportacion(const ServicioImportacion &) = delete;
    ServicioImportacion &operator=(const ServicioImportacion &) = delete;

    // Processes the file in the format at 1-based p_intFormato of the facade; an earlier
    // processing's records go. True when the processing completed (booProcesoCompleto).
    bool Procesar(const QString &p_strFichero, int p_intFormato, bool p_booAscii, iAvisosImportacion &p_avisos);

    // The outcome of an import run.
    struct Resultado {
        bool booGuardado = false;      // the importer stored the run (and nothing failed)
        int64_t lngNoGuardados = 0;    // records the importer could not store (each listed)
    };
    // Hands every kept record to the importer. p_booReemplazar answers the question about
    // records that exist (asked only when booExistenRegistros).
    Resultado Importar(bool p_booReemplazar, iAvisosImportacion &p_avisos);

    // A text of the facade's message table; a count of 1 takes the code's singular, code + "_1",
    // when the table has it.
    QString strMensaje(const QString &p_strCodigo) const;
    QString strMensajeCuenta(const QString &p_strCodigo, int64_t p_lngCuenta) const;

    // What the last processing found.
    bool booProcesoCompleto() const { return m_booProcesoCompleto; }
    bool booHayImportables() const { return m_booHayImportables; }
    bool booExistenRegistros() const { return m_booExistenRegistros; }
    bool booErrores() const { return m_booErrores; }
    int64_t lngRechazados() const { return m_lngRechazados; }
    int64_t lngCuenta(Cuenta p_cuenta, int p_intEntidad) const;
    const Collection &colDatos() const { return m_colDatos; }
    const QString &strFicheroLog() const { return m_strFicheroLog; }
    // The format of the last processing (null before one).
    const std::shared_ptr<clsFtoImportacion> &formato() const { return m_formato; }
    clsGesImportacion &gestor() const { return m_gestor; }
    // Lets the kept records go.
    void Liberar();

    // The record's values (unless it keeps none), then its parent's, up to a root, keyed by
    // entity name; false when they could not all be found (shown).
    bool ObtenerDatosImportacion(Collection &p_colValores, const clsDatoImp &p_objDato) const;

private:
    using TablaBytes = std::array<char16_t, 256>;
    // What one line carries through its steps.
    struct Linea;

    bool preparar(int p_intFormato, bool p_booAscii);
    void decodificar(QByteArrayView p_linea);
    void tratarLinea(Linea &p_linea);
    bool verificar(Linea &p_linea);
    void tratarRegistro(Linea &p_linea, int p_intEntidad);
    void registroNoTratado(Linea &p_linea);
    int entidadDelTipo(const QString &p_strTipo) const;
    void AlmacenarDato(const Collection &p_colMac, const QString &p_strEntidad, const QString &p_strClave,
                       const QString &p_strClavePadre, QStringList *p_lstClavesMac, int64_t p_lngLinea,
                       const Collection &p_colConservado, bool p_booSinValores);
    bool booAsociarAscendientes(Collection &p_colValores, const clsEntidad &p_Entidad, const Collection &p_colMac,
                                const Collection &p_colUltimasClaves) const;
    std::shared_ptr<clsDatoImp> booObtenerDato(const QString &p_strClave) const;
    void RegistrarRechazo(const QString &p_strRegistro, Collection &p_colNotas, int64_t p_lngLargo);
    void CerrarRegistro();
    void contar(Cuenta p_cuenta, int p_intEntidad);
    // The next record's values as the call built them, to be its own at the next call.
    struct Siguientes {
        Collection valores;
        Collection::ChangeCounts cambios;
    };
    bool importarUno(int p_intIndice, bool p_booReemplazar, bool &x_booSaltar, bool p_booFallo,
                     std::optional<Siguientes> &x_siguientes, iAvisosImportacion &p_avisos);
    void listar(const QString &p_strTexto, iAvisosImportacion &p_avisos);

    clsGesImportacion &m_gestor;
    QString m_strFicheroLog;
    std::unique_ptr<QFile> m_log;  // the log while a processing writes it

    // The last processing.
    Collection m_colDatos;
    std::shared_ptr<BloquesDatos> m_bloques;  // where its packed records live
    std::shared_ptr<clsFtoImportacion> m_formato;
    std::array<std::vector<int64_t>, 4> m_cuentas;  // [Cuenta][entity]
    bool m_booProcesoCompleto = false;
    bool m_booHayImportables = false;
    bool m_booExistenRegistros = false;
    bool m_booErrores = false;
    int64_t m_lngRechazados = 0;

    // The processing's state from line to line.
    iImportador *m_importador = nullptr;
    iAvisosImportacion *m_avisos = nullptr;  // of the processing under way
    clsProcesadorFicheros *m_procesador = nullptr;
    QString m_strFicheroFormato;
    bool m_booAscii = false;
    std::optional<TablaBytes> m_tabla;
    QString m_registro;  // one buffer for every line
    QString m_strTipoEspecial;
    Collection m_colUltimasClaves;
    int64_t m_lngContadorRegistros = 0;
    std::vector<bool> m_hojas;              // entities no other entity hangs from
    std::vector<QStringList> m_clavesMac;   // the MAC keys of each (read from its first record)
    QHash<QString, int> m_tamanosMac;       // the size of each record type's MAC view
    QHash<QString, int32_t> m_largos;       // each record type's length
    TextoCorreccion m_textoCorreccion;      // a correction's warning, in the run's language

    // The run's list.
    int64_t m_lngTextos = 0;
};
