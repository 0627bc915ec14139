/*
 * Loads the instances of one object type from the database into a FlexGrid, selects the row
 * matching given values, and prints such a list. The Add methods collect columns, conditions,
 * selection fields and dependent controls; Inicializar then stores the managers, completes the
 * conditions and formats the columns, so columns and conditions are added before it. CargarGrid
 * drives the rest: booCargarDatos turns database rows into instances in m_Datos, CargarFlexGrid
 * writes them as lines, and lngBuscarFilaSeleccion looks for the row to select. ImprimirFlexGrid
 * works on the data and grid passed to it, and shares the screen interface stored under m_strItem.
 */
#include "clsControladorGrid.h"

#include "Atrapar.h"
#include "ControlProperties.h"
#include "FCC.h"
#include "FlexGrid.h"
#include "HelperSupport.h"
#include "InputBlocker.h"
#include "KVG_IMP.h"
#include "KVG_STR.h"
#include "RunError.h"
#include "SystemPrinter.h"
#include "clsDefinicionObjeto.h"
#include "clsGestorConexSQL.h"
#include "clsGestorPantallas.h"
#include "clsInterfazAlmacDAO36.h"
#include "clsInterfazPantalla.h"
#include "clsgestorObjetos.h"

#include <QApplication>
#include <QCoreApplication>
#include <functional>
#include <utility>
#include <vector>

namespace {

const QString kTituloCargarGrid = QStringLiteral("Cargar Grid");
const QString kTituloCargaLista = QStringLiteral("Carga de una lista");

const QString kColumna = QStringLiteral("COLUMNA");
const QString kAncho = QStringLiteral("ANCHO");
const QString kAlineacion = QStringLiteral("ALINEACION");
const QString kPropiedad = QStringLiteral("PROPIEDAD");
const QString kOperador = QStringLiteral("OPERADOR");
// Rows loaded between two passes of the event loop.
constexpr int kFilasEntreEventos = 256;
const QString kValor = QStringLiteral("VALOR");
const QString kCampo = QStringLiteral("CAMPO");
const QString kNombre = QStringLiteral("NOMBRE");
const QString kIndex = QStringLiteral("INDEX");

// A data set holding one instance under the item's name, as the managers take it.
Collection conjunto(const Variant &p_instancia, const QString &p_strItem)
{
    Collection valores;
    valores.add(p_instancia, p_strItem);
    return valores;
}

// Variant comparison of the selection: texts exactly, numbers by value.
bool mismoValor(const Variant &p_a, const Variant &p_b)
{
    // Texts must agree in every character, case and blanks included: "A1" does not match "a1".
    if (p_a.isString() && p_b.isString())
        return *p_a.peek<QString>() == *p_b.peek<QString>();
    // When a text, an object or Null is involved, the two are compared by their text form, and
    // Null only matches Null: an empty text and Null stay different even if both read as "".
    if (p_a.isString() || p_b.isString() || p_a.isObject() || p_b.isObject() || p_a.isNull() || p_b.isNull())
        return p_a.toString() == p_b.toString() && p_a.isNull() == p_b.isNull();
    // Two amounts are compared as Currency, since a double cannot hold every decimal amount
    // exactly.
    if (p_a.type() == VarType::Currency && p_b.type() == VarType::Currency)
        return *p_a.peek<Currency>() == *p_b.peek<Currency>();
    // Numbers of different types meet as doubles, so a whole number 5 matches an amount of 5; a
    // value that gives no number counts as 0.
    return p_a.toDouble().value_or(0) == p_b.toDouble().value_or(0);
}

// strJustificar's alignment for a grid column alignment code.
int16_t alineacionListado(int32_t p_lngAlineacion)
{
    // Each alignment spans three codes, which differ only in vertical position, and a printed line
    // needs just the horizontal one: 4 gives centre, 7 gives right, and 0 to 2 or any other code
    // gives left.
    if (p_lngAlineacion >= 3 && p_lngAlineacion <= 5)
        return KVG_STR::kAlignCentre;
    if (p_lngAlineacion >= 6 && p_lngAlineacion <= 8)
        return KVG_STR::kAlignRight;
    return KVG_STR::kAlignLeft;
}

// Puts back the application's title and the mouse pointer however printing ends.
class RestaurarAlImprimir {
public:
    RestaurarAlImprimir() : m_strTitulo(QGuiApplication::applicationDisplayName())
    {
        QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    }
    // Runs on every way out of the printing method, so each cursor override has its matching
    // restore.
    ~RestaurarAlImprimir()
    {
        QGuiApplication::restoreOverrideCursor();
        QGuiApplication::setApplicationDisplayName(m_strTitulo);
    }
    // A copy would restore the cursor a second time when destroyed, so copying is ruled out.
    RestaurarAlImprimir(const RestaurarAlImprimir &) = delete;
    RestaurarAlImprimir &operator=(const RestaurarAlImprimir &) = delete;

private:
    QString m_strTitulo;
};

}  // namespace

// Values pair with the fields of AddCampoSeleccion by order: the first value belongs to the first
// field. If the two counts differ, no row is searched for, so the old values are reset before new
// ones are added.
void clsControladorGrid::ValoresSeleccion_ADD(const Variant &p_varValor)
{
    helpers::sinAviso([&] { m_ValoresSeleccion.add(p_varValor); });
}

void clsControladorGrid::ValoresSeleccion_RESET() { m_ValoresSeleccion.clear(); }

// Column numbers count from 1 here. The entry is only noted; the grid changes when AplicarColumnas
// runs from Inicializar.
void clsControladorGrid::AddColumna(int32_t p_lngColumna, int32_t p_lngAncho, int32_t p_lngAlineacion)
{
    Collection columna;
    columna.add(Variant(p_lngColumna), kColumna);
    columna.add(Variant(p_lngAncho), kAncho);
    columna.add(Variant(p_lngAlineacion), kAlineacion);
    m_Columnas.add(Variant(columna));
}

void clsControladorGrid::AddCondicionConsulta(const QString &p_strCampoItem, const QString &p_strOperando,
                                              const Variant &p_varValor, const QString &p_strCampo)
{
    Collection condicion;
    condicion.add(Variant(p_strCampoItem), kPropiedad);
    condicion.add(Variant(p_strOperando), kOperador);
    condicion.add(p_varValor, kValor);
    // The field is left out when it is not given, which leaves its place free for Inicializar to
    // add the mapped name.
    if (!p_strCampo.isEmpty())
        condicion.add(Variant(p_strCampo), kCampo);
    m_CondicionesConsulta.add(Variant(condicion));
}

// Removes the first condition on this property, compared exactly as it was added. A second
// condition on the same property, such as the upper end of a range, stays; when none matches
// nothing changes.
void clsControladorGrid::RemoveCondicionConsulta(const QString &p_strCampoItem)
{
    for (int i = 1; i <= m_CondicionesConsulta.count(); ++i) {
        const std::optional<Collection> condicion = m_CondicionesConsulta.item(i).toCollection();
        if (condicion && condicion->contains(kPropiedad) && condicion->item(kPropiedad).toString() == p_strCampoItem) {
            m_CondicionesConsulta.removeAt(i);
            return;
        }
    }
}

void clsControladorGrid::AddControlDependiente(const QString &p_strNombre, int16_t p_intIndex)
{
    Collection control;
    control.add(Variant(p_strNombre), kNombre);
    control.add(Variant(p_intIndex), kIndex);
    m_ControlesDependientes.add(Variant(control));
}

void clsControladorGrid::AddCampoSeleccion(int16_t p_intNumero) { m_CamposSeleccion.add(Variant(p_intNumero)); }

// Counts the instances of the last load and not the rows of the grid, which keeps one blank row
// even when there are no data.
int32_t clsControladorGrid::lngFilas() const { return m_Datos.count(); }

// This is the grid's own row number, fixed rows included: with one fixed row the first data row is
// 1. Without a grid the answer is 0.
int32_t clsControladorGrid::lngFilaSeleccionada() const { return m_Grid ? m_Grid->RowSel() : 0; }

void clsControladorGrid::Inicializar(clsGestorPantallas *p_GestorPantallas, clsGestorConexSQL *p_GestorConexionesSQL,
                                     clsInterfazAlmacDAO36 *p_GestorAlmacenamiento, clsgestorObjetos *p_GestorObjetos,
                                     QWidget *p_Form, const QString &p_strConexion, const QString &p_strItem,
                                     const QString &p_strIdioma, FlexGrid *p_Grid)
{
    m_GestorPantallas = p_GestorPantallas;
    m_GestorConexionesSQL = p_GestorConexionesSQL;
    m_GestorAlmacenamiento = p_GestorAlmacenamiento;
    m_GestorObjetos = p_GestorObjetos;
    m_Form = p_Form;
    m_strConexion = p_strConexion;
    m_strItem = p_strItem;
    strIdioma = p_strIdioma;
    m_Grid = p_Grid;

    // Each condition names a property of the object, while the query needs the database field, so
    // the field is looked up here. Each condition has its own trap: one that fails does not stop
    // the others.
    for (const Collection::Entry &entrada : m_CondicionesConsulta) {
        // A condition given its field keeps it: adding the mapped one fails and is reported.
        helpers::atrapar(QStringLiteral("Inicialización del Grid ..."), [&] {
            if (!m_GestorConexionesSQL)
                throw RunError::fromNumber(kErrObjectRequired);
            Collection condicion = helpers::coleccionDe(entrada.value);
            const QString campo = m_GestorConexionesSQL->strNombreCampoBas(
                m_strConexion, helpers::upperTrim(m_strItem), helpers::upperTrim(condicion.item(kPropiedad).toString()));
            // This relies on the local collection sharing its content with the stored entry: the
            // field added here is what the query generation later finds in m_CondicionesConsulta.
            condicion.add(Variant(campo), kCampo);
        });
    }
    AplicarColumnas();
}

void clsControladorGrid::AplicarColumnas()
{
    for (const Collection::Entry &entrada : m_Columnas) {
        helpers::atrapar(QStringLiteral("Columnas del grid"), [&] {
            if (!m_Grid)
                throw RunError::fromNumber(kErrObjectRequired);
            const Collection columna = helpers::coleccionDe(entrada.value);
            // Column 1 of AddColumna is column 0 of the grid.
            const int32_t numero = columna.item(kColumna).toLong().value_or(0) - 1;
            m_Grid->setColWidth(numero, columna.item(kAncho).toLong().value_or(0));
            m_Grid->setColAlignment(numero, columna.item(kAlineacion).toLong().value_or(0));
        });
    }
}

void clsControladorGrid::CargarGrid(const Collection &p_CamposOrden, bool p_booFilaTopRow)
{
    // A click during the load could act on a half-filled list.
    platform::InputBlocker bloqueo;
    // A new collection is put in place of the old one, so the row count and the search for the
    // selection cannot use rows of the previous load if this one fails.
    m_Datos = Collection();
    bool habilitar = false;
    helpers::atrapar(kTituloCargarGrid, [&] {
        // The result is not used: after a partial failure, already reported, the grid still shows
        // the instances that could be read.
        booCargarDatos(m_Datos, p_CamposOrden);
        if (!m_GestorObjetos)
            throw RunError::fromNumber(kErrObjectRequired);
        CargarFlexGrid(m_Grid, m_Datos, *m_GestorObjetos, m_strItem, strIdioma);
        if (!m_Datos.isEmpty()) {
            // Set before the selection is looked for, so a failure there does not disable the
            // dependent controls of a list that has rows.
            habilitar = true;
            const int32_t fila = lngBuscarFilaSeleccion();
            // CargarFlexGrid has already selected the first row; it stays selected when no row
            // matches the wanted values.
            if (fila > 0) {
                SeleccionarFilaGrid(m_Grid, fila);
                if (p_booFilaTopRow)
                    helpers::sinAviso([&] {
                        if (m_Grid && !m_Grid->RowIsVisible(fila))
                            m_Grid->setTopRow(fila);
                    });
            }
        }
    });
    // Outside the trap, so the controls are also disabled when the load failed or found nothing.
    HabilitarControlesDependientes(habilitar);
}

bool clsControladorGrid::booCargarDatos(Collection &p_Datos, const Collection &p_CamposOrden)
{
    bool correcto = true;
    // A failing step is reported and remembered in the result, but the load goes on with the next
    // step or row.
    auto paso = [&](const std::function<void()> &p_accion) {
        if (!helpers::atrapar(kTituloCargaLista, p_accion))
            correcto = false;
    };
    p_Datos.clear();
    if (!m_GestorObjetos || !m_GestorConexionesSQL || !m_GestorAlmacenamiento) {
        helpers::reportFailure(kTituloCargaLista, RunError::standardDescription(kErrObjectRequired));
        return false;
    }
    clsgestorObjetos &objetos = *m_GestorObjetos;

    Collection consulta;
    paso([&] {
        // The query is described by an instance of the object that carries the condition values,
        // together with the conditions themselves for operators and fields. Two conditions on one
        // property assign the same property twice, and the conditions collection still holds both
        // values.
        objetos.booCrearObjeto(m_strItem, consulta);
        for (const Collection::Entry &entrada : m_CondicionesConsulta) {
            const Collection condicion = helpers::coleccionDe(entrada.value);
            objetos.AsignarValor(m_strItem, condicion.item(kPropiedad).toString(), condicion.item(kValor), consulta);
        }
    });
    QString sql;
    if (!m_GestorConexionesSQL->booGenerarCONSULTA(m_strConexion, conjunto(Variant(consulta), m_strItem), p_CamposOrden,
                                                   m_CondicionesConsulta, objetos, sql))
        return false;
    // The rows' texts are read first, in one flat list, so no box of a row's conversion nor a
    // pass of the event loop comes while the statement holds its read lock.
    std::vector<QString> textos;
    int columnas = 0;
    if (!m_GestorAlmacenamiento->booRecorrerDatosSQL(sql, platform::Bindings(), [&](const Collection &p_Fila) {
            columnas = p_Fila.count();
            for (const Collection::Entry &entrada : p_Fila)
                textos.push_back(entrada.value.toString());
            return true;
        }))
        return false;
    // The texts lie row after row in one list: 12 texts in 4 columns are 3 rows, and row 2, column
    // 1, both from 0, is at 2 * 4 + 1 = 9. When no row came the column count is still 0, so it is
    // tested before the division.
    const size_t numeroFilas = columnas > 0 ? textos.size() / size_t(columnas) : 0;

    // One row and one data set, refilled for every instance; each text is given up once
    // converted, so rows and instances are not both held in full.
    Collection fila;
    fila.reserve(columnas);
    // The row gets all its positions once, as replaceAt in the loop below needs an existing
    // position to write to.
    for (int c = 0; c < columnas; ++c)
        fila.add(Variant(QString()));
    Collection valores = conjunto(Variant(Collection()), m_strItem);
    p_Datos.reserve(int(numeroFilas));
    for (size_t r = 0; r < numeroFilas; ++r) {
        paso([&] {
            for (int c = 0; c < columnas; ++c)
                fila.replaceAt(c + 1, Variant(std::exchange(textos[r * size_t(columnas) + size_t(c)], QString())));
            // The row and the data set are reused, but the instance must be new for each row,
            // since it is kept in p_Datos; a shared one would show the last row everywhere.
            Collection instancia;
            objetos.booCrearObjeto(m_strItem, instancia);
            valores.replaceAt(1, Variant(instancia));
            // booBAS_MEM fills the instance through the data set. If it answers false the result
            // becomes false, yet the instance is still added, so the row appears with what was
            // converted.
            if (!m_GestorConexionesSQL->booBAS_MEM(m_strConexion, fila, valores, objetos))
                correcto = false;
            p_Datos.add(Variant(instancia));
        });
        // Windows repaint now and then; a pass of the event loop for every row would cost more
        // than the row.
        if ((r + 1) % kFilasEntreEventos == 0)
            QCoreApplication::processEvents();
    }
    // Input that came meanwhile is held back now, while the load still blocks it.
    QCoreApplication::processEvents();
    return correcto;
}

void clsControladorGrid::CargarFlexGrid(FlexGrid *p_Grid, const Collection &p_Datos, clsgestorObjetos &p_GestorObjetos,
                                        const QString &p_strObjeto, const QString &p_strIdioma)
{
    if (!p_Grid) {
        helpers::reportFailure(kTituloCargarGrid, RunError::standardDescription(kErrObjectRequired));
        return;
    }
    auto paso = [&](const std::function<void()> &p_accion) { helpers::atrapar(kTituloCargarGrid, p_accion); };
    // Filling lets the windows repaint after every row; a click then could act on a half-filled grid.
    platform::InputBlocker bloqueo;
    // Row numbers below start after the fixed rows, so the same code serves grids with a different
    // number of them.
    const int32_t fijas = p_Grid->FixedRows();
    // One non-fixed row always stays; it is dropped once the data rows are in.
    paso([&] { p_Grid->setRows(fijas + 1); });
    Collection propiedades;
    paso([&] { p_GestorObjetos.ObtenerListaPropiedades(p_strObjeto, propiedades); });
    std::shared_ptr<clsInterfazPantalla> interfaz;
    paso([&] {
        if (!m_GestorPantallas)
            throw RunError::fromNumber(kErrObjectRequired);
        // The interface is looked up under m_strItem, whereas the properties and captions come
        // from p_strObjeto, so the item must have a screen interface registered under its name.
        interfaz = m_GestorPantallas->Interfaces().item(m_strItem).objectAs<clsInterfazPantalla>();
        if (!interfaz)
            throw RunError::fromNumber(kErrObjectRequired);
    });

    p_Grid->setRedraw(false);
    // Lines go in by blocks: one insertion each, and the windows repaint between two.
    QStringList lineas;
    // Insertion starts right after the fixed rows, so the leftover row is pushed to the end. With
    // one fixed row and three data rows the lines go to rows 1 to 3 and the leftover ends in row
    // 4.
    int32_t siguiente = fijas;
    auto volcar = [&] {
        paso([&] {
            p_Grid->AddItems(lineas, siguiente);
            // The position moves on only after a successful insertion, so a failed block leaves no
            // gap; its lines are dropped below and not tried again.
            siguiente += int32_t(lineas.size());
        });
        lineas.clear();
        QCoreApplication::processEvents();
    };
    paso([&] {
        if (!interfaz)
            throw RunError::fromNumber(kErrObjectRequired);
        interfaz->MEM_GRID(p_Datos, m_strItem, p_GestorObjetos, [&](const QString &p_strLinea) {
            lineas.append(p_strLinea);
            // A full block is written from inside the callback: 300 lines go in as one block of
            // 256 and a second of 44, written after the loop.
            if (lineas.size() == kFilasEntreEventos)
                volcar();
        });
    });
    // This also runs when the conversion stopped halfway, so the lines delivered before the
    // failure still reach the grid.
    if (!lineas.isEmpty())
        volcar();

    paso([&] {
        const std::shared_ptr<clsDefinicionObjeto> definicion =
            p_GestorObjetos.Objetos().item(p_strObjeto).objectAs<clsDefinicionObjeto>();
        if (!definicion)
            throw RunError::fromNumber(kErrObjectRequired);
        for (int j = 1; j <= propiedades.count(); ++j) {
            const QString propiedad = propiedades.item(j).toString();
            // Captions go to row 0 in the object's property order: property j heads column j - 1,
            // which is the order the columns must keep.
            p_Grid->setTextMatrix(0, j - 1, definicion->strDescripcion(propiedad, p_strIdioma));
        }
    });
    paso([&] {
        // More than one row after the fixed ones means data came in, and the last row is then the
        // leftover. Otherwise it must stay as the one non-fixed row.
        if (p_Grid->Rows() > fijas + 1)
            p_Grid->RemoveItem(p_Grid->Rows() - 1);
    });
    paso([&] {
        // The row that stays may still hold texts of an earlier load, so an empty result blanks
        // it.
        if (p_Datos.isEmpty()) {
            for (int c = 0; c < p_Grid->Cols(); ++c)
                p_Grid->setTextMatrix(fijas, c, QString());
        }
    });
    p_Grid->setRedraw(true);
    SeleccionarFilaGrid(p_Grid, 1);
}

void clsControladorGrid::SeleccionarFilaGrid(FlexGrid *p_Grid, int32_t p_lngNum)
{
    helpers::sinAviso([&] {
        if (!p_Grid)
            return;
        // The number counts data rows from 1: number 3 is grid row 3 with one fixed row and row 2
        // with none.
        const int32_t fila = p_lngNum + p_Grid->FixedRows() - 1;
        p_Grid->setCol(0);
        p_Grid->setRow(fila);
        // The start cell is set first and the opposite corner after it, so the selection covers
        // the whole row from column 0.
        p_Grid->setColSel(p_Grid->Cols() - 1);
        p_Grid->setRowSel(fila);
    });
}

// Gives the number, from 1, of the first instance whose selection fields all equal the wanted
// values, or -1. With the values "A" and 3, a row holding "A" and 4 does not match. No fields, or
// a number of values different from the number of fields, also gives -1.
int32_t clsControladorGrid::lngBuscarFilaSeleccion() const
{
    if (m_CamposSeleccion.isEmpty() || m_CamposSeleccion.count() != m_ValoresSeleccion.count() || !m_GestorObjetos)
        return -1;
    // A position counts in the object's property order; an instance keeps its values by name
    // (a value written later moves to its end).
    Collection propiedades;
    m_GestorObjetos->ObtenerListaPropiedades(m_strItem, propiedades);
    QStringList nombres;
    for (const Collection::Entry &entrada : m_CamposSeleccion) {
        const Variant *nombre = propiedades.at(entrada.value.toLong().value_or(0));
        // A position with no property becomes an empty name, which below makes every row fail to
        // match instead of comparing the wrong field.
        nombres.append(nombre ? nombre->toString() : QString());
    }
    for (int i = 1; i <= m_Datos.count(); ++i) {
        const std::optional<Collection> instancia = m_Datos.item(i).toCollection();
        if (!instancia)
            continue;
        bool coincide = true;
        for (int j = 1; j <= m_CamposSeleccion.count() && coincide; ++j) {
            const Variant *valor = nombres[j - 1].isEmpty() ? nullptr : instancia->find(nombres[j - 1]);
            // The collection counts from 1 and the name list from 0, hence the two indexes. A
            // property that the instance does not have counts as different.
            coincide = valor && mismoValor(m_ValoresSeleccion.item(j), *valor);
        }
        if (coincide)
            return i;
    }
    return -1;
}

void clsControladorGrid::HabilitarControlesDependientes(bool p_booHabilitar)
{
    // Each control is handled in a trap of its own, so one that is missing from the form does not
    // keep the rest from being switched.
    for (const Collection::Entry &entrada : m_ControlesDependientes) {
        helpers::sinAviso([&] {
            const Collection control = helpers::coleccionDe(entrada.value);
            QObject *objeto = gpan::findControl(m_Form, control.item(kNombre).toString(),
                                                control.item(kIndex).toLong().value_or(-1));
            gpan::setProperty(objeto, QStringLiteral("Enabled"), Variant(p_booHabilitar));
        });
    }
}

void clsControladorGrid::ImprimirFlexGrid(const QString &p_strTitulo, const QString &p_strTitulo2, FlexGrid *p_Grid,
                                          const Collection &p_Datos, clsgestorObjetos &p_GestorObjetos,
                                          const QString &p_strObjeto, const QString &p_strIdioma,
                                          const Collection &p_colTotales, bool p_booHorizontal, int32_t p_lngTama)
{
    // Declared before anything else, so it is destroyed last and the title and cursor return only
    // after the document has been closed.
    RestaurarAlImprimir restaurar;
    helpers::SystemPrinter &impresora = helpers::SystemPrinter::instance();
    // The printer is the program's: the next document of another caller keeps its orientation.
    const bool apaisadaAntes = impresora.landscape();
    helpers::atrapar(kTituloCargarGrid, [&] {
        // The application's display name carries the listing's title while printing, with the
        // second title as fallback when the first is blank.
        if (!helpers::trimBlanks(p_strTitulo).isEmpty())
            QGuiApplication::setApplicationDisplayName(p_strTitulo);
        else if (!helpers::trimBlanks(p_strTitulo2).isEmpty())
            QGuiApplication::setApplicationDisplayName(p_strTitulo2);
        if (!p_Grid || !m_GestorPantallas || !m_GestorObjetos)
            throw RunError::fromNumber(kErrObjectRequired);
        impresora.setLandscape(p_booHorizontal);

        Collection propiedades;
        p_GestorObjetos.ObtenerListaPropiedades(p_strObjeto, propiedades);
        const int numero = propiedades.count();
        // Index 0 of these three lists is left unused, so that they can be read with the property
        // number j, which counts from 1.
        std::vector<int32_t> anchos(size_t(numero) + 1, 0);
        std::vector<Currency> totales(size_t(numero) + 1);
        std::vector<bool> totalizar(size_t(numero) + 1, false);
        QStringList cabecera;
        const std::shared_ptr<clsDefinicionObjeto> definicion =
            p_GestorObjetos.Objetos().item(p_strObjeto).objectAs<clsDefinicionObjeto>();
        for (int j = 1; j <= numero; ++j) {
            const QString propiedad = propiedades.item(j).toString();
            // The width starts at the number defined for the property and grows below to the
            // longest text; the caption does not widen it.
            anchos[size_t(j)] = p_GestorObjetos.lngNumero(p_strObjeto, propiedad);
            cabecera.append(definicion ? definicion->strDescripcion(propiedad, p_strIdioma) : QString());
            for (const Collection::Entry &total : p_colTotales)
                totalizar[size_t(j)] = totalizar[size_t(j)]
                                       || helpers::upperTrim(total.value.toString()) == helpers::upperTrim(propiedad);
        }

        const std::shared_ptr<clsInterfazPantalla> interfaz =
            m_GestorPantallas->Interfaces().item(m_strItem).objectAs<clsInterfazPantalla>();
        if (!interfaz)
            throw RunError::fromNumber(kErrObjectRequired);
        // All rows are converted before the first line is printed, because the column widths, and
        // with them the header and separators, depend on the longest text.
        std::vector<QStringList> filas;
        filas.reserve(size_t(p_Datos.count()));
        for (const Collection::Entry &entrada : p_Datos) {
            Collection textos;
            interfaz->MEM_LIST(conjunto(entrada.value, m_strItem), *m_GestorObjetos, m_GestorPantallas, p_strIdioma,
                               textos);
            QStringList fila;
            for (int j = 1; j <= numero; ++j) {
                const QString texto = j <= textos.count() ? textos.item(j).toString() : QString();
                anchos[size_t(j)] = std::max(anchos[size_t(j)], int32_t(texto.size()));
                if (totalizar[size_t(j)]) {
                    // Totals are added up from the printed texts, read back with two decimals, so
                    // they agree with the figures on paper. When plus gives no result, the total
                    // keeps its previous value.
                    const Currency suma = curCurrencyPAN_MEM(texto, 2);
                    totales[size_t(j)] = totales[size_t(j)].plus(suma).value_or(totales[size_t(j)]);
                }
                fila.append(texto);
            }
            filas.push_back(fila);
        }

        // A line of the listing: the visible columns, each after one blank, at its width.
        auto linea = [&](const QStringList &p_textos, bool p_booTotales) {
            QString resultado;
            for (int j = 1; j <= numero; ++j) {
                // A column hidden in the grid, with width 0, is left out of the header, the rows
                // and the totals alike, which keeps them aligned.
                if (p_Grid->ColWidth(j - 1) <= 0)
                    continue;
                const int16_t alineacion =
                    p_booTotales ? KVG_STR::kAlignRight : alineacionListado(p_Grid->ColAlignment(j - 1));
                resultado += u' '
                             + KVG_STR::strJustificar(p_textos.value(j - 1), KVG_STR::kJustifyText, alineacion,
                                                      anchos[size_t(j)]);
            }
            return resultado;
        };
        auto imprimir = [&](bool p_booNegrita, const QString &p_strLinea) {
            KVG_IMP::ImprimirCadena(p_booNegrita, p_strLinea, p_lngTama);
        };

        const QString lineaCabecera = linea(cabecera, false);
        // A header line of 60 characters gives a separator of 70, which covers the five blanks
        // before the header and leaves five more; the titles are centred on this length.
        const QString separador(lineaCabecera.size() + 10, u'-');
        imprimir(true, separador);
        if (!p_strTitulo.isEmpty()) {
            imprimir(true, QString());
            imprimir(true, KVG_STR::strJustificar(helpers::upperTrim(p_strTitulo), KVG_STR::kJustifyText,
                                                  KVG_STR::kAlignCentre, int32_t(separador.size())));
            // The second title is printed only under a first one.
            if (!p_strTitulo2.isEmpty()) {
                imprimir(true, QString());
                imprimir(true, KVG_STR::strJustificar(p_strTitulo2, KVG_STR::kJustifyText, KVG_STR::kAlignCentre,
                                                      int32_t(separador.size())));
            }
            imprimir(true, QString());
        }
        // The five blanks take the place of the row number, four characters and a point, so the
        // captions stand over their columns.
        imprimir(true, QStringLiteral("     ") + lineaCabecera);
        imprimir(true, separador);
        imprimir(true, QString());

        int32_t numeroFila = 0;
        for (const QStringList &fila : filas) {
            ++numeroFila;
            imprimir(false, KVG_STR::strJustificar(QString::number(numeroFila), KVG_STR::kJustifyText,
                                                   KVG_STR::kAlignRight, 4)
                                + u'.' + linea(fila, false));
        }

        // Totals need both rows and at least one requested column; an empty listing ends after its
        // header.
        if (!filas.empty() && !p_colTotales.isEmpty()) {
            QStringList textosTotales;
            for (int j = 1; j <= numero; ++j) {
                const Currency total = totales[size_t(j)];
                // A total of 0 prints as blank, the same as a column that was not asked to be
                // totalled.
                textosTotales.append(total == Currency() ? QString() : strCurrencyMEM_PAN(total, true, 2, false));
            }
            imprimir(true, QString());
            imprimir(true, separador);
            imprimir(true, QStringLiteral("     ") + linea(textosTotales, true));
            imprimir(true, separador);
        }
    });
    // Outside the trap, so the document is ended even when printing failed halfway. The
    // orientation goes back only after that, when this document no longer needs it.
    impresora.endDoc();
    impresora.setLandscape(apaisadaAntes);
}
