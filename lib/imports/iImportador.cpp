/*
 * Supplies the default behaviour of an importer, so that a concrete one overrides only what it
 * offers. Defaults either throw through absent(), give a neutral answer, or forward to the simpler
 * member that an importer may have overridden instead.
 */
#include "iImportador.h"
#include "ControlProperties.h"

#include "RunError.h"

namespace {
// The noreturn mark matters: the bool members below consist of this call alone and have no return
// statement.
[[noreturn]] void absent() { throw RunError(gpan::kErrPropertyNotSupported, QStringLiteral("El objeto no admite esta propiedad o método")); }
}  // namespace

void iImportador::CargarFormato(QString &) { absent(); }
bool iImportador::booRechazarTodo() { absent(); }
void iImportador::setBooRechazarTodo(bool) { absent(); }
bool iImportador::booIdentificarRegistrosEspeciales(QString &, QString &, bool, QString &) { absent(); }
bool iImportador::booValidar(Collection &, const QString &, clsGesImportacion &, QString &, QString &, bool &, bool &,
                             Collection &)
{
    absent();
}
bool iImportador::booValidarConservando(Collection &p_colDatosMac, const QString &p_strObjeto,
                                        clsGesImportacion &p_objGestorImportacion, QString &p_strClave,
                                        QString &p_strClavePadre, bool &p_booRechazar, bool &p_booExiste,
                                        Collection &p_colModificaciones, Collection & /*p_colConservado*/)
{
    // A virtual call, so it reaches the importer's own booValidar, or throws when that is absent
    // too. p_colConservado is not touched, so nothing is kept with the record.
    return booValidar(p_colDatosMac, p_strObjeto, p_objGestorImportacion, p_strClave, p_strClavePadre, p_booRechazar,
                      p_booExiste, p_colModificaciones);
}
bool iImportador::FinalizarValidacion(clsGesImportacion &) { return true; }
void iImportador::AntesDeImportar(QWidget *) { absent(); }
bool iImportador::booVisibleCancelar() { return false; }
bool iImportador::booImportar(Collection &, const QString &, Collection &, QString &, bool &, bool &, bool, Collection &)
{
    absent();
}
bool iImportador::booImportarConservado(Collection &p_colDatosMac, const QString &p_strObjeto,
                                        Collection &p_colDatosSiguiente, QString &p_strObjetoSiguiente,
                                        bool &x_booSiguienteTratado, bool &p_booReemplazar, bool p_booImportable,
                                        Collection &p_colErrores, const Collection & /*p_colConservado*/)
{
    // Forwards like booValidarConservando; the kept collection is dropped because booImportar has
    // no parameter for it.
    return booImportar(p_colDatosMac, p_strObjeto, p_colDatosSiguiente, p_strObjetoSiguiente, x_booSiguienteTratado,
                       p_booReemplazar, p_booImportable, p_colErrores);
}
bool iImportador::booDespuesDeImportar(bool p_booCompleta) { return p_booCompleta; }
