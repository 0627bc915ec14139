#pragma once
// The error manager: the definitions behind every numbered error of the system, read once
// from three tables of the read database (the error table, the object master table and the
// field table), and the factory of the error lists that validations fill.
//
// It owns two keyed collections: colErrores (clsDefError under the code's decimal text,
// "50", "-3") and colObjetos (clsDefObjeto under OBJETO as stored, each with its fields).
// Lookups trim and upper-case the asked name, hand the normalised name back in the caller's
// variable, and show a box naming what is missing ("Propiedad Obtener ..."); they never throw.
//
// booInicializar opens the database file read-only, loads the three tables and closes it
// again; nothing is raised to the caller: every failure is shown in an information box titled
// with the failing step's label and reported by a false result. The database path is used
// exactly as given (file names are case-sensitive here).
//
// Create managers with std::make_shared: the lists they make hold them by shared pointer.

#include "Collection.h"
#include "Variant.h"

#include <QString>
#include <cstdint>
#include <memory>
#include <optional>

namespace platform {
class Database;
}

class clsDefCampo;
class clsDefError;
class clsDefObjeto;
class clsListaErrores;
class clsRegError;

class clsGestorErrores : public ObjectBase, public std::enable_shared_from_this<clsGestorErrores> {
public:
    // The definition every list registers in place of an error that names a code, object or
    // field the tables do not define, so that the fault is seen as a grave error. Its row is
    // part of the read database's error table.
    static constexpr int32_t lngCodigoErrorNoDefinido = 9999;

    clsGestorErrores();
    ~clsGestorErrores() override;

    const QString &strTablaErrores() const { return m_strTablaErrores; }
    void strTablaErrores(const QString &value) { m_strTablaErrores = value; }
    const QString &strTablaMaestroObjetos() const { return m_strTablaMaestroObjetos; }
    void strTablaMaestroObjetos(const QString &value) { m_strTablaMaestroObjetos = value; }
    const QString &strTablaObjetos() const { return m_strTablaObjetos; }
    void strTablaObjetos(const QString &value) { m_strTablaObjetos = value; }
    const QString &strBDL() const { return m_strBDL; }
    void strBDL(const QString &value) { m_strBDL = value; }

    // The definitions; replacing a collection counts as a new load for the lists that use it.
    const Collection &colErrores() const { return m_colErrores; }
    void colErrores(const Collection &value);
    const Collection &colObjetos() const { return m_colObjetos; }
    void colObjetos(const Collection &value);

    // The definition of a code; nullptr after the box "No existe el error con código ...".
    std::shared_ptr<clsDefError> objDefError(int32_t p_lngCodigoError) const;
    // Normalises the name in place; nullptr after the box "No existe el objeto ...".
    std::shared_ptr<clsDefObjeto> objDefObjeto(QString &p_strNombreObjeto) const;
    // Normalises both names in place; nullptr after the object's or the field's box.
    std::shared_ptr<clsDefCampo> objDefCampo(QString &p_strNombreObjeto, QString &p_strNombreCampo) const;

    // Opens strBDL read-only, loads the error, object and field tables, closes it. True only
    // when the open and both loads succeeded; what loaded before a failure stays loaded, and a
    // second call adds to what is there (so its codes come back as duplicates).
    bool booInicializar();

    // A new, empty list bound to this manager; nullptr after a box titled
    // "Crear Lista Errores" when the manager is not held by a shared pointer.
    std::shared_ptr<clsListaErrores> objCrearListaErrores();

    // "$AVISO" or "$GENERAL", in any case and with blanks around.
    bool booCampoGenerico(const QString &p_strCampo) const;
    static QString strCodigoGRAVE() { return QStringLiteral("GRAVE"); }
    static QString strCodigoAVISO() { return QStringLiteral("AVISO"); }
    static QString strCodigoMENSAJE() { return QStringLiteral("MENSAJE"); }
    static QString strCampoGenerico_Aviso() { return QStringLiteral("$AVISO"); }
    static QString strCampoGenerico_Error() { return QStringLiteral("$GENERAL"); }

    // For the classes of the library: whether a registered error's definition has exactly the
    // type word given (no trimming, same case); a missing definition shows objDefError's box.
    bool booEsTipoRegistro(const clsRegError &p_objRegError, const QString &p_strTipo) const;
    bool booEsGraveRegistro(const clsRegError &p_objRegError) const;
    bool booEsAvisoRegistro(const clsRegError &p_objRegError) const;
    bool booEsMensajeRegistro(const clsRegError &p_objRegError) const;

    // Lookups without any box, for names already trimmed and upper-cased; nullptr when absent.
    std::shared_ptr<clsDefError> findDefError(int32_t code) const;
    std::shared_ptr<clsDefObjeto> findDefObjeto(const QString &normalisedName) const;
    std::shared_ptr<clsDefCampo> findDefCampo(const QString &normalisedObject,
                                              const QString &normalisedField) const;
    // Changes whenever definitions are loaded or replaced: lists keep what they derived from
    // the definitions only while it stays the same.
    quint64 generation() const { return m_generation; }

private:
    bool booAbrirBaseDatos(std::unique_ptr<platform::Database> &p_dtb, const QString &p_strRuta,
                           bool p_booExclusivo, bool p_booSoloLectura);
    void CerrarBD(std::unique_ptr<platform::Database> &p_dtb);
    bool booCargarErrores(platform::Database &p_dtb);
    bool booCargarObjetos(platform::Database &p_dtb);
    std::optional<Collection> colCargarCampos(platform::Database &p_dtb, QString &p_strObjeto);
    // The rows of a statement on `table` through the general query helper, or nothing after a
    // box titled `title`: `missing` + the table's name when there is no such table, "No se ha
    // podido ejecutar la consulta ..." when the statement fails.
    std::optional<Collection> rowsOf(platform::Database &p_dtb, const QString &table, const QString &missing,
                                     const QString &sql, const QString &title);

    QString m_strTablaErrores;
    QString m_strTablaMaestroObjetos;
    QString m_strTablaObjetos;
    QString m_strBDL;
    Collection m_colErrores;
    Collection m_colObjetos;
    quint64 m_generation = 0;
};
