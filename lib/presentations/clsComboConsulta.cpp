/*
 * Feeds a drop-down with the distinct codes of one column and writes the chosen code back as that
 * column's filter value. booCargar ties the filter to two columns of its manager, CargarValores
 * queries their fields into colValores, CargarComboBox turns those rows into entries, and
 * setLngValorSeleccionado maps an entry's position back to its row. The columns are shared with
 * the manager, so a value set here is what the manager's WHERE clause reads next. Call them in
 * that order, since each relies on what an earlier one left.
 */
#include "clsComboConsulta.h"
#include "Idioma.h"

#include "Atrapar.h"
#include "HelperSupport.h"
#include "KVG_BAS.h"
#include "RunError.h"
#include "StorageEngine.h"
#include "clsCampoConsulta.h"
#include "clsGesMSG.h"
#include "clsGesPresentacion.h"

#include <QComboBox>
#include <QSignalBlocker>
#include <cmath>
#include <limits>

namespace {

// Turns a null manager into a run error, so that the surrounding atrapar reports the step that
// needed it instead of a null being dereferenced.
clsGesPresentacion &gestorDe(clsGesPresentacion *gestor)
{
    if (!gestor)
        throw RunError::fromNumber(kErrObjectVariableNotSet);
    return *gestor;
}

std::shared_ptr<clsCampoConsulta> columnaDe(clsGesPresentacion &gestor, const QString &nombre)
{
    auto columna = gestor.colCampos.item(nombre).objectAs<clsCampoConsulta>();
    if (!columna)
        throw RunError::fromNumber(kErrObjectRequired);
    return columna;
}

clsCampoConsulta &requerida(const std::shared_ptr<clsCampoConsulta> &columna)
{
    if (!columna)
        throw RunError::fromNumber(kErrObjectVariableNotSet);
    return *columna;
}

}  // namespace

bool clsComboConsulta::booCargar(const Collection &p_Valores)
{
    const QString titulo = QStringLiteral("Cargar Valores de Combo");
    bool correcto = true;
    auto paso = [&](const std::function<void()> &accion) {
        if (!helpers::atrapar(titulo, accion))
            correcto = false;
    };
    auto texto = [&](const char *columna) { return p_Valores.item(QString::fromLatin1(columna)).toString(); };

    paso([&] { strNombre = helpers::upperTrim(texto("NOMBRE")); });
    paso([&] {
        strDescripcion = texto(Idioma::porCastellano(gestorDe(objGesPresentacion).strIdioma).texto("DES_CAS", "DES_EUS"));
    });
    // This is the manager's own column object, not a copy; through it the chosen value reaches the
    // declaration query.
    paso([&] { objCampoCodigo = columnaDe(gestorDe(objGesPresentacion), texto("CAMPO_CODIGO")); });
    paso([&] { objCampoDescripcion = columnaDe(gestorDe(objGesPresentacion), texto("CAMPO_DESCRIPCION")); });
    paso([&] { booOpcionTodos = helpers::upperTrim(texto("OPCION_TODOS")) == QLatin1String("S"); });
    paso([&] {
        const double valor = roundHalfEven(Val(texto("ANCHURA")));
        if (valor < double(std::numeric_limits<int32_t>::min()) || valor > double(std::numeric_limits<int32_t>::max()))
            throw RunError::fromNumber(kErrOverflow);
        lngAnchura = int32_t(valor);
    });
    return correcto;
}

void clsComboConsulta::CargarValores()
{
    const QString titulo = QStringLiteral("Cargar");
    // Stays empty when building it fails, and the step below then runs no query.
    QString sql;
    helpers::atrapar(titulo, [&] {
        clsGesPresentacion &gestor = gestorDe(objGesPresentacion);
        const QString codigo = requerida(objCampoCodigo).strCampoTabla();
        const QString texto = requerida(objCampoDescripcion).strCampoTabla();
        // A filter that shows its own codes selects the field once: a row cannot hold one
        // field name twice.
        const QString campos = codigo.compare(texto, Qt::CaseInsensitive) == 0 ? codigo : codigo + u',' + texto;
        sql = QStringLiteral("SELECT DISTINCT ") + campos + QStringLiteral(" FROM ") + gestor.strConsulta
              + QStringLiteral(" ORDER BY ") + codigo;
    });
    colValores.clear();
    helpers::atrapar(titulo, [&] {
        clsGesPresentacion &gestor = gestorDe(objGesPresentacion);
        if (!gestor.dtbW)
            throw RunError::fromNumber(kErrObjectVariableNotSet);
        if (!sql.isEmpty())
            KVG_BAS::booConsultaDAO(*gestor.dtbW, colValores, sql);
    });
    // The empty row must come first, so that drop-down position 0 maps to item 1. Three codes give
    // four rows, with the first code at item 2. An empty list takes a plain add, as it has no item
    // 1 to insert before.
    if (booOpcionTodos) {
        if (colValores.count() > 0)
            colValores.addBefore(Variant(Collection()), QString(), 1);
        else
            colValores.add(Variant(Collection()));
    }
}

void clsComboConsulta::CargarComboBox(QComboBox *p_Cbo)
{
    const QString titulo = QStringLiteral("Cargar Combo Box");
    if (!p_Cbo) {
        helpers::reportFailure(titulo, RunError::standardDescription(91));
        return;
    }
    helpers::atrapar(titulo, [&] { p_Cbo->setToolTip(requerida(objCampoDescripcion).strDescripcion); });
    p_Cbo->clear();
    // -1 leaves nothing selected, as happens when the filter value is not among the codes read.
    int seleccion = -1;
    for (const Collection::Entry &entrada : colValores) {
        helpers::atrapar(titulo, [&] {
            const Collection fila = helpers::coleccionDe(entrada.value);
            bool buscada = false;
            if (fila.count() == 0) {
                p_Cbo->addItem(gestorDe(objGesPresentacion).objGestorMensajes->strMensaje(QStringLiteral("(TODOS)")));
                // The all-values entry counts as the match when no filter value is set.
                buscada = requerida(objCampoCodigo).strValorSeleccion.isEmpty();
            } else {
                p_Cbo->addItem(fila.item(requerida(objCampoDescripcion).strCampoTabla()).toString());
                // Both sides are trimmed and upper-cased, so a stored "a1 " is found by "A1".
                const QString codigo = helpers::upperTrim(fila.item(requerida(objCampoCodigo).strCampoTabla()).toString());
                buscada = codigo == helpers::upperTrim(requerida(objCampoCodigo).strValorSeleccion);
            }
            if (buscada)
                seleccion = p_Cbo->count() - 1;
        });
    }
    p_Cbo->setCurrentIndex(seleccion);
}

void clsComboConsulta::setLngValorSeleccionado(int32_t p_lngPosicion)
{
    const QString titulo = QStringLiteral("Property let Valor Seleccionado");
    // An empty code means no filter. It stays empty for position -1, for the all-values row and
    // when the row cannot be read, and the column then drops out of the WHERE clause. Position 2
    // reads item 3.
    QString codigo;
    if (p_lngPosicion >= 0) {
        helpers::atrapar(titulo, [&] {
            const Collection fila = helpers::coleccionDe(colValores.item(int(p_lngPosicion) + 1));
            if (fila.count() > 0)
                codigo = fila.item(requerida(objCampoCodigo).strCampoTabla()).toString();
        });
    }
    helpers::atrapar(titulo, [&] { requerida(objCampoCodigo).strValorSeleccion = codigo; });
}
