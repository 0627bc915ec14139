#pragma once
// iImportador: the contract between the import manager and the calling program's importer
// object. The import manager calls these members, in this order: in one processing of a file
// CargarFormato, booRechazarTodo set to false, then per record the reading of booRechazarTodo,
// booIdentificarRegistrosEspeciales (unless every record is being rejected) and
// booValidarConservando (for a record that reached an entity whose ancestors were found), and
// FinalizarValidacion once after a processing that was neither cancelled nor failed; in one
// import run AntesDeImportar, booVisibleCancelar, booImportarConservado per kept record in
// reading order, and booDespuesDeImportar once at the end. Unless the importer offers them,
// those two are booValidar and booImportar.
//
// Arguments by reference may be changed by the importer and are read back: a changed record
// text goes on through the record's later steps, a changed format table name serves the
// processing's later calls, a changed key or parent key is the one kept with the record.
//
// A member the importer does not offer counts as a failure of the calling step: the defaults
// below throw RunError 438 ("El objeto no admite esta propiedad o método"), except
// booVisibleCancelar (false), FinalizarValidacion (true) and booDespuesDeImportar (the run's
// own answer), whose absence is allowed.

#include "Collection.h"

#include <QString>

class QWidget;
class clsGesImportacion;

class iImportador : public ObjectBase {
public:
    virtual void CargarFormato(QString &p_strFicheroFormato);
    virtual bool booRechazarTodo();
    virtual void setBooRechazarTodo(bool p_booValor);
    virtual bool booIdentificarRegistrosEspeciales(QString &p_strReg, QString &p_strFormato, bool p_booFtoPersonalizado,
                                                   QString &p_strFicheroFormato);
    // p_colDatosMac holds the record's MAC values under its entity's name, then its parent's,
    // up to a root. p_booRechazar true rejects the record; otherwise it is kept, counted as
    // correct (true) or erroneous (false); p_booExiste marks that its data already exist.
    virtual bool booValidar(Collection &p_colDatosMac, const QString &p_strObjeto,
                            clsGesImportacion &p_objGestorImportacion, QString &p_strClave, QString &p_strClavePadre,
                            bool &p_booRechazar, bool &p_booExiste, Collection &p_colModificaciones);
    // booValidar that may also hand back what the importer built of the record: an instance put
    // in p_colConservado (left empty, it keeps nothing) is kept with the record and handed back
    // to booImportarConservado. Where no record hangs from the record's entity, it is kept in
    // place of the record's values: the run then hands over its parents' values alone.
    virtual bool booValidarConservando(Collection &p_colDatosMac, const QString &p_strObjeto,
                                       clsGesImportacion &p_objGestorImportacion, QString &p_strClave,
                                       QString &p_strClavePadre, bool &p_booRechazar, bool &p_booExiste,
                                       Collection &p_colModificaciones, Collection &p_colConservado);
    // False marks that errors exist (a record still pending is validated here).
    virtual bool FinalizarValidacion(clsGesImportacion &p_objGestorImportacion);
    virtual void AntesDeImportar(QWidget *p_frm);
    virtual bool booVisibleCancelar();
    // The record's values (as for booValidar), the next kept record's values and entity (empty
    // for the last), the skip flag (set it when the next record was dealt with here), the
    // replace flag, true, and a collection for the error texts to list. False: this record could
    // not be stored and was undone alone (the run lists its file line and goes on). A failure
    // that is not the record's own is thrown: it fails the run.
    virtual bool booImportar(Collection &p_colDatosMac, const QString &p_strObjeto, Collection &p_colDatosSiguiente,
                             QString &p_strObjetoSiguiente, bool &x_booSiguienteTratado, bool &p_booReemplazar,
                             bool p_booImportable, Collection &p_colErrores);
    // booImportar of a record with what booValidarConservando kept of it (empty when nothing).
    virtual bool booImportarConservado(Collection &p_colDatosMac, const QString &p_strObjeto,
                                       Collection &p_colDatosSiguiente, QString &p_strObjetoSiguiente,
                                       bool &x_booSiguienteTratado, bool &p_booReemplazar, bool p_booImportable,
                                       Collection &p_colErrores, const Collection &p_colConservado);
    // Called once after the run's last record; p_booCompleta is true when nothing failed (a
    // record answered false is no failure of the run). The answer says whether the records are
    // stored (the importer commits or undoes its transaction here).
    virtual bool booDespuesDeImportar(bool p_booCompleta);
};
