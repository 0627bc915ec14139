#pragma once
// ClsConversionBD: carries the rows of the user's tables from one database (the source) into
// another of the same or a newer design (the destination), and reads a database's design
// version (the largest NUMERO of T_VERSION).
//
// The caller registers, table by table in the order the rows must go in (a table after the
// tables it refers to), which tables make up the design and which hold user data. A transfer
// checks the destination against that list, holds the destination exclusively, builds the
// result in a new file beside it (a copy of the destination whose data tables are emptied
// and filled from the source, in one transaction, by the columns both tables have, matched by
// name), and puts it in place by an atomic rename. A failure at any step leaves the
// destination byte for byte as it was and removes the new file. The source is only ever read:
// opened or attached read-only, with an authorizer that allows reading alone, for a limited time.
//
// Failures: every operation traps its own, shows the failure in an information box titled
// with its label ("booAgregarTabla", "Nueva Versión", "Transpasar Datos", "booComprobarTablas",
// "Copia Registro de Tablas") and answers false (0 for lngVersionBD). Paths are bound, never
// pasted into SQL. One thread; nothing stays open between calls.

#include <QString>
#include <QStringList>
#include <functional>
#include <memory>
#include <vector>

class ClsConversionBD;

// A custom conversion step a caller may plug in (none of the system's own classes does).
// It may do the whole transfer (answer true, leave `p_strNuevoOrigen` empty) or prepare a new
// source for the generic transfer (answer true with its path, which is deleted afterwards).
// It may set `p_booError`.
class ConversorPersonalizado {
public:
    virtual ~ConversorPersonalizado() = default;
    virtual bool booTraspasarDatos(ClsConversionBD &p_Conversor, QString &p_strOrigen, QString &p_strDestino,
                                   QString &p_strNuevoOrigen, bool &p_booError) = 0;
};

class ClsConversionBD {
public:
    std::shared_ptr<ConversorPersonalizado> objConversorPersonalizado;
    // True skips the check of the destination's table set; every booAgregarTabla clears it.
    bool booTransferirTodas = false;
    // Called while the destination is held exclusively, just before the new file is renamed
    // over it (the restore keeps the database as it was from here); false, with the reason
    // set, fails the transfer and leaves the destination as it was.
    std::function<bool(const QString &p_strDestino, QString &p_strError)> antesDeSustituir;
    // True when the source is a private file that nothing reads afterwards: with equal versions
    // and on the destination's file system it is renamed into place instead of copied.
    bool booMoverOrigen = false;

    // Registers a table (name trimmed and upper-cased); `p_booTraspasarDatos` true: its rows are
    // user data and are carried over. A name registered before is refused ("Nombre de Tabla
    // repetido ...") and the first registration stays.
    bool booAgregarTabla(const QString &p_strTabla, bool p_booTraspasarDatos);
    // The largest NUMERO of T_VERSION; 0 after a box when the file is missing, unreadable or
    // has no version (T_VERSION missing, or no plain table).
    int32_t lngVersionBD(const QString &p_strBD);
    // Makes the destination hold the source's data (see above). Equal versions: the
    // destination becomes a copy of the source.
    bool booTranspasarDatos(const QString &p_strBD_Origen, const QString &p_strBD_Destino);

    int lngTablasRegistradas() const { return int(m_colTablasRegistradas.size()); }
    // The registered tables whose rows are user data, in registration order.
    QStringList colTablasDatos() const;

    // Whether the database at `p_strBD` (of an older version, from outside) has a design whose
    // rows a transfer may read: no name with the engine's reserved prefix that the engine does
    // not make, no trigger, no table but registered ones, and every registered data table a
    // plain table. False with `p_strError` set otherwise.
    bool booDisenoAnterior(const QString &p_strBD, QString &p_strError) const;

private:
    struct Tabla {
        QString strTabla;
        bool booDatos = false;
    };
    bool booComprobarTablas(const QString &p_strBD, bool &p_booError);
    bool booCopiarRegistros(const QString &p_strOrigen, const QString &p_strDestino);
    bool booTransferenciaGenerica(const QString &p_strOrigen, const QString &p_strDestino);
    bool booCopiarEntero(const QString &p_strOrigen, const QString &p_strDestino);

    std::vector<Tabla> m_colTablasRegistradas;
};
