#include "iImportador.h"
#include "ControlProperties.h"

#include "RunError.h"

namespace {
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
bool iImportador::FinalizarValidacion(clsGesImportacion &) { return true; }
void iImportador::AntesDeImportar(QWidget *) { absent(); }
bool iImportador::booVisibleCancelar() { return false; }
bool iImportador::booImportar(Collection &, const QString &, Collection &, QString &, bool &, bool &, bool, Collection &)
{
    absent();
}
bool iImportador::booDespuesDeImportar(bool p_booCompleta) { return p_booCompleta; }
