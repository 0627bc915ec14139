/*
 * Loads a list of repeated lines from its definition row and the fields table, and prints it from
 * the data handed over by the page. booCargar must succeed first: it reads the properties and then
 * calls booCargarCampos, whose queries are built from those properties. booImprimir checks the
 * shape of the data, walks sub-lists and lines, and sends each line and each set of totals to
 * booImprimirElementoLista, which picks the fields of the matching type. The field vector m_fields
 * is the state shared by loading and printing, and its order matters when values are taken by
 * position.
 */
#include "clsListaImpresion.h"

#include "Atrapar.h"
#include "HelperSupport.h"
#include "KVG_BAS.h"
#include "MessageBox.h"
#include "RunError.h"
#include "StorageEngine.h"
#include "clsCampoImpresion.h"
#include "ClsProcesadorImpresion.h"
#include "clsPaginaImpresion.h"

#include <cmath>

namespace {

const QString kCrLf = QStringLiteral("\r\n");

int32_t numberOf(const QString &text) { return lngNumeroDefinicion(text); }

void inform(const QString &text) { helpers::reportFailure(QString(), text); }

}  // namespace

// A table name cannot be bound to a ? placeholder, so it goes into the SQL text and has to be
// quoted here. For example A"B becomes "A""B", which SQL reads as one identifier.
QString nombreTablaSQL(const QString &p_strTabla)
{
    return u'"' + QString(p_strTabla).replace(u'"', QStringLiteral("\"\"")) + u'"';
}

bool clsListaImpresion::booListaConAnexoPersonalizado() const
{
    return helpers::upperTrim(strID_PaginaAnexo) != helpers::upperTrim(strID_Pagina);
}

// The pointer leads into m_fields itself, so it holds only until the next booCargar, which resets
// that member. After a load that found no fields it points to an empty vector and is not null.
const std::vector<std::shared_ptr<clsCampoImpresion>> *clsListaImpresion::colCampos() const
{
    if (!m_fields) {
        inform(QStringLiteral("No se ha cargado la colección de campos de la lista '%1' de la página '%2'.")
                   .arg(strID_Lista, strID_Pagina));
        return nullptr;
    }
    return &*m_fields;
}

// With lngIncrementoY this gives the step from one line to the next, and at most one of the two is
// non-zero. With lngSalto 40, orientation "C" gives 40 in X and 0 in Y; any other orientation
// gives 0 and 40.
int32_t clsListaImpresion::lngIncrementoX() const
{
    return helpers::upperTrim(strOrientacion) == u"C" ? lngSalto : 0;
}

int32_t clsListaImpresion::lngIncrementoY() const
{
    return helpers::upperTrim(strOrientacion) == u"C" ? 0 : lngSalto;
}

// Each property is read in its own trapped step, so one bad column does not keep the others from
// being read, but any trapped failure makes the result false. The order counts: strID_Pagina and
// strID_PaginaDefinicion must be set before the steps that call booExterna.
bool clsListaImpresion::booCargar(const clsPaginaImpresion &p_Pagina, const Collection &p_colPropiedades,
                                  platform::Database &p_Dtb, const QString &p_strTablaCampos)
{
    // Dropped first, so a load that fails early cannot leave the fields of a former definition
    // behind.
    m_fields.reset();
    bool failed = false;
    const QString title = QStringLiteral("booCargar");
    const auto step = [&](const std::function<void()> &work) {
        if (!helpers::atrapar(title, work))
            failed = true;
    };
    const auto text = [&](const char *name) { return helpers::upperTrim(p_colPropiedades.item(QString::fromUtf8(name)).toString()); };
    const auto number = [&](const char *name) { return numberOf(p_colPropiedades.item(QString::fromUtf8(name)).toString()); };
    strID_Documento = helpers::upperTrim(p_Pagina.strDocumento);
    strID_Pagina = helpers::upperTrim(p_Pagina.strCodigo);
    // Remains in force if reading SUBL_TIPO fails before its assignment.
    strSublista_Tipo = QStringLiteral("SIMPLE");
    step([&] { strID_Lista = text("ID_LISTA"); });
    step([&] { strID_PaginaDefinicion = text("ID_PAGINA"); });
    step([&] { lngContador = number("CONTADOR"); });
    step([&] { lngLineas = number("NUM_LINEAS"); });
    step([&] { lngSalto = number("SALTO"); });
    step([&] { strOrientacion = text("ORIENTACION") == u"C" ? QStringLiteral("C") : QStringLiteral("F"); });
    step([&] {
        strID_PaginaAnexo = text("ID_PAGINA_ADICIONAL");
        // A page is not its own annex. A list defined on page P1 with annex P2 has strID_Pagina P2
        // when P2 loads it, so its annex is cleared there, while P1 keeps P2 as the annex.
        if (strID_PaginaAnexo.contains(QStringLiteral("NULL:")) || strID_PaginaAnexo == strID_Pagina)
            strID_PaginaAnexo.clear();
    });
    step([&] { lngAdi_Px = number("ADI_PX"); });
    step([&] { lngAdi_Py = number("ADI_PY"); });
    step([&] {
        lngAdi_NumLineas = number("ADI_NUM_LINEAS");
        // Has to follow the NUM_LINEAS step, which would otherwise overwrite it. With NUM_LINEAS
        // 20 and ADI_NUM_LINEAS 35, an external list works with 35 lines, and lngCapacidad follows
        // from that.
        if (booExterna())
            lngLineas = lngAdi_NumLineas;
    });
    step([&] { lngSublista_Numero = number("SUBL_NUMERO"); });
    step([&] { lngSublista_Salto = number("SUBL_SALTO"); });
    step([&] {
        strSublista_Tipo = text("SUBL_TIPO");
        if (strSublista_Tipo == u"DETALLE" || strSublista_Tipo == u"SIMPLE") {
            // On the annex page the lines run on as one sequence, whatever the defining page does
            // with its sub-lists.
            if (booExterna())
                strSublista_Tipo = QStringLiteral("SIMPLE");
        } else {
            helpers::reportPlain(QString(), QStringLiteral("Error al cargar el subtipo de lista: '%1'.").arg(strSublista_Tipo));
        }
    });
    step([&] { strCampoLibre = text("CAMPO_LIBRE"); });
    // The field queries use the list code, pages, counter and orientation read above, so they run
    // only when every step has succeeded.
    if (!failed && !booCargarCampos(p_Dtb, p_strTablaCampos))
        failed = true;
    return !failed;
}

// Finds the fields in one of two ways. With lngContador 0 they are linked to the list by LST_ID;
// otherwise the counter leads to one guide field, and the table fields on the same PY make up the
// line.
bool clsListaImpresion::booCargarCampos(platform::Database &p_Dtb, const QString &p_strTablaCampos)
{
    bool failed = false;
    // A return in here leaves only the lambda, so each early exit sets failed first. When the work
    // itself is trapped, atrapar yields false and the expression after it sets failed.
    helpers::atrapar(QStringLiteral("booCargarCampos"), [&] {
        m_fields.emplace();
        const QString fields = nombreTablaSQL(p_strTablaCampos);
        const QString partidas = QStringLiteral("\"PARTIDAS MAESTRO\"");
        const auto keep = [&](const Collection &row) {
            auto field = std::make_shared<clsCampoImpresion>();
            // A row whose properties cannot be assigned is left out without failing the load; the
            // check for an empty vector further down decides. The field gets the page that shows
            // the list, which for an external list is not the page that defines it.
            if (field->booAsignarPropiedades(&row, false)) {
                field->strPagina = strID_Pagina;
                m_fields->push_back(field);
            }
        };
        if (booNuevaVersion()) {
            // Fields are looked up under the defining page, since an external list has its rows
            // there. Sorting runs across the direction of repetition: by PY for orientation "C",
            // by PX otherwise. The first row is also the anchor for moving an external list.
            const QString sql = QStringLiteral("SELECT F.*, P.PARTIDA AS PARTIDA_NUMERO, P.TIPO AS PARTIDA_TIPO FROM %1 F, %2 P "
                                               "WHERE F.LST_ID = ? AND F.ID_DOCUMENTO = ? AND F.ID_PAGINA = ? "
                                               "AND F.CONTADORPARTIDA = P.CONTADOR ORDER BY %3")
                                    .arg(fields, partidas, strOrientacion == u"C" ? QStringLiteral("F.PY") : QStringLiteral("F.PX"));
            const std::optional<Collection> rows =
                KVG_BAS::colConsultaDAO(p_Dtb, sql, platform::Bindings{strID_Lista, strID_Documento, strID_PaginaDefinicion});
            if (!rows) {
                inform(QStringLiteral("La tabla '%1' de la página '%2' no tiene campos asociados.").arg(strID_Lista, strID_PaginaDefinicion));
                failed = true;
                return;
            }
            for (const Collection::Entry &entry : *rows) {
                const Collection row = helpers::coleccionDe(entry.value);
                if (booExterna() && helpers::upperTrim(row.item(QStringLiteral("LST_TIPO")).toString()) != u"DETALLE")
                    continue;
                keep(row);
            }
            if (booExterna() && !m_fields->empty()) {
                // Both offsets are taken before the loop, because the loop moves the front field
                // too. With the first field at (100, 300), another at (250, 300) and the target
                // (50, 80), the offsets are -50 and -220, and the fields land on (50, 80) and
                // (200, 80), keeping their spacing.
                const int32_t dx = lngAdi_Px - m_fields->front()->lngPx;
                const int32_t dy = lngAdi_Py - m_fields->front()->lngPy;
                for (const auto &field : *m_fields) {
                    field->lngPx += dx;
                    field->lngPy += dy;
                }
            }
        } else {
            const std::optional<Collection> guide = KVG_BAS::colConsultaDAO(
                p_Dtb,
                QStringLiteral("SELECT PY FROM %1 WHERE CONTADORPARTIDA = ? AND ID_DOCUMENTO = ? AND ID_PAGINA = ? AND TABLA = 'S'").arg(fields),
                platform::Bindings{lngContador, strID_Documento, strID_Pagina});
            if (!guide) {
                inform(QStringLiteral("La tabla '%1' de la página '%2': No se pudo recuperar el campo guía.").arg(strID_Lista, strID_PaginaDefinicion));
                failed = true;
                return;
            }
            // The guide must be unique: without one there is no PY to search by, and with several
            // it would be unclear which PY defines the line.
            if (guide->count() != 1) {
                inform(guide->isEmpty()
                           ? QStringLiteral("La tabla '%1' de la página '%2': No se encuentra el campo guía con el contador %3.")
                                 .arg(strID_Lista, strID_PaginaDefinicion)
                                 .arg(lngContador)
                           : QStringLiteral("La tabla '%1' de la página '%2': Hay varios campos tipo tabla con el mismo contador: %3")
                                 .arg(strID_Lista, strID_PaginaDefinicion)
                                 .arg(lngContador));
                failed = true;
                return;
            }
            const QString py = helpers::coleccionDe(*guide->at(1)).item(QStringLiteral("PY")).toString();
            // Every table field on the guide's PY belongs to the list. If the guide for counter 12
            // lies at PY 400, all fields of the page with TABLA 'S' and PY 400 are taken, from
            // left to right by PX.
            const std::optional<Collection> rows = KVG_BAS::colConsultaDAO(
                p_Dtb,
                QStringLiteral("SELECT F.*, P.PARTIDA AS PARTIDA_NUMERO, P.TIPO AS PARTIDA_TIPO FROM %1 F, %2 P "
                               "WHERE F.ID_DOCUMENTO = ? AND F.ID_PAGINA = ? AND F.PY = ? AND F.TABLA = 'S' "
                               "AND F.CONTADORPARTIDA = P.CONTADOR ORDER BY F.PX")
                    .arg(fields, partidas),
                platform::Bindings{strID_Documento, strID_Pagina, Variant(Val(py))});
            if (!rows) {
                inform(QStringLiteral("No se pudo recuperar los campos de la tabla '%1' de la página '%2'.").arg(strID_Lista, strID_PaginaDefinicion));
                failed = true;
                return;
            }
            for (const Collection::Entry &entry : *rows)
                keep(helpers::coleccionDe(entry.value));
        }
        if (m_fields->empty()) {
            inform(QStringLiteral("La tabla '%1' de la página '%2' no tiene campos asociados.").arg(strID_Lista, strID_PaginaDefinicion));
            failed = true;
        }
    }) || (failed = true);
    return !failed;
}

// For "DETALLE" the check stops at the first incomplete element, after telling each part that
// element lacks. An empty "DETALLE" collection passes, and booImprimir then prints nothing and
// still returns true.
bool clsListaImpresion::booComprobarParametros(const Collection &p_colDatos)
{
    bool ok = true;
    helpers::sinAviso([&] {
        if (strSublista_Tipo == u"DETALLE") {
            int number = 0;
            for (const Collection::Entry &entry : p_colDatos) {
                ++number;
                const Collection element = helpers::coleccionDe(entry.value);
                for (const char *part : {"DATOS", "TOTALES"}) {
                    if (!element.contains(QString::fromUtf8(part))) {
                        inform(QStringLiteral("No se pasó la colección '%1' en la sublista '%2'para imprimir la Lista '%3' de la página '%4'.")
                                   .arg(QString::fromUtf8(part))
                                   .arg(number)
                                   .arg(strID_Lista, strID_Pagina));
                        ok = false;
                    }
                }
                if (!ok)
                    return;
            }
        } else {
            for (const char *part : {"DATOS", "TOTALES"}) {
                if (!p_colDatos.contains(QString::fromUtf8(part))) {
                    inform(QStringLiteral("No se pasó la colección '%1' para imprimir la Lista '%2' de la página '%3'.")
                               .arg(QString::fromUtf8(part), strID_Lista, strID_Pagina));
                    ok = false;
                }
            }
        }
    }) || (ok = false);
    return ok;
}

bool clsListaImpresion::booImprimir(ClsProcesadorImpresion *p_objPi, const Collection &p_colDatos,
                                    bool p_booRecuperarDatosPorContador)
{
    bool failed = false;
    helpers::atrapar(QStringLiteral("booImprimir"), [&] {
        // The code below asks for DATOS and TOTALES by key, so their presence is settled before
        // anything is printed.
        if (!booComprobarParametros(p_colDatos)) {
            failed = true;
            return;
        }
        const bool detail = strSublista_Tipo == u"DETALLE";
        if (strSublista_Tipo == u"SIMPLE") {
            const int lines = helpers::coleccionDe(p_colDatos.item(QStringLiteral("DATOS"))).count();
            // With lngSublista_Numero 2 and lngLineas 10 the capacity is 30, so 34 lines bring the
            // warning and the last 4 are not printed. This marks the document incomplete but does
            // not make booImprimir return false.
            if (lines > lngCapacidad()) {
                const QString text = QStringList{QStringLiteral("Página: ") + strID_Pagina, QStringLiteral("Lista: ") + strID_Lista,
                                                 QStringLiteral("Tamaño (núm.elementos): ") + QString::number(lngCapacidad()),
                                                 QStringLiteral("Elementos solicitados para imprimir: ") + QString::number(lines),
                                                 QStringLiteral("Aviso: Solo se imprimirán los %1 primeros elementos.").arg(lngCapacidad())}
                                         .join(kCrLf);
                inform(text);
                // Lines left out of the form: the copy is not complete.
                if (p_objPi)
                    p_objPi->MarcarIncompleto(QStringLiteral("La lista '%1' de la página '%2' tiene %3 líneas y solo caben %4.")
                                                  .arg(strID_Lista, strID_Pagina)
                                                  .arg(lines)
                                                  .arg(lngCapacidad()));
            }
        }
        // The bound is inclusive: lngSublista_Numero counts the sub-lists after the first, so 0
        // still gives one pass.
        for (int32_t s = 0; s <= lngSublista_Numero; ++s) {
            Collection lines;
            Collection totals;
            if (detail) {
                if (p_colDatos.count() < s + 1)
                    break;
                const Collection element = helpers::coleccionDe(*p_colDatos.at(s + 1));
                lines = helpers::coleccionDe(element.item(QStringLiteral("DATOS")));
                totals = helpers::coleccionDe(element.item(QStringLiteral("TOTALES")));
            } else {
                lines = helpers::coleccionDe(p_colDatos.item(QStringLiteral("DATOS")));
                totals = helpers::coleccionDe(p_colDatos.item(QStringLiteral("TOTALES")));
            }
            bool printed = false;
            for (int32_t n = 1; n <= lngLineas; ++n) {
                const int32_t k = detail ? n : s * lngLineas + n;
                if (lines.count() < k)
                    break;
                const std::optional<Collection> line = lines.at(k)->toCollection();
                // An item that is not a collection arrives as a null pointer, which the callee
                // reports as a failure. A failed line does not stop the lines after it.
                if (!booImprimirElementoLista(p_objPi, line ? &*line : nullptr, s, n, p_booRecuperarDatosPorContador,
                                              QStringLiteral("DETALLE")))
                    failed = true;
                printed = true;
            }
            // Totals go out as element 0, and only below a sub-list in which a line was attempted.
            // In a simple list of 12 lines with 10 per sub-list, sub-lists 0 and 1 both get the
            // same TOTALES and a third gets none.
            if (printed && !booImprimirElementoLista(p_objPi, &totals, s, 0, p_booRecuperarDatosPorContador, QStringLiteral("TOTAL")))
                failed = true;
        }
    }) || (failed = true);
    return !failed;
}

bool clsListaImpresion::booImprimirElementoLista(ClsProcesadorImpresion *p_objPi, const Collection *p_colDatos,
                                                 int32_t p_lngSubLista, int32_t p_lngNumElemento,
                                                 bool p_booRecuperarDatosPorContador, const QString &p_strTipoElemento)
{
    bool failed = false;
    helpers::atrapar(QStringLiteral("booImprimirElementoLista"), [&] {
        const QString context = QStringList{QStringLiteral("Documento: ") + strID_Documento, QStringLiteral("Página: ") + strID_Pagina,
                                            QStringLiteral("Lista: ") + strID_Lista,
                                            QStringLiteral("Fila/Columna: ") + QString::number(p_lngNumElemento)}
                                    .join(kCrLf);
        const auto stop = [&](const QString &message) {
            inform(message + kCrLf + context);
            failed = true;
        };
        if (!p_colDatos)
            return stop(QStringLiteral("La colección de datos de impresión es nula."));
        if (!m_fields)
            return stop(QStringLiteral("La colección de campos de la lista es nula."));
        if (m_fields->empty())
            return stop(QStringLiteral("La colección de campos de la lista está vacía."));
        int position = 0;
        for (const auto &field : *m_fields) {
            // Counts every field, including those skipped for their type, so values taken by
            // position must line up with the whole field vector. With types DETALLE, TOTAL,
            // DETALLE, a detail line uses items 1 and 3.
            ++position;
            if (field->strLST_Tipo != p_strTipoElemento)
                continue;
            QString value;
            if (p_booRecuperarDatosPorContador) {
                const Variant *item = p_colDatos->find(QStringLiteral("K_") + QString::number(field->lngContador));
                // Keys are built from the counter, so counter 57 looks for "K_57". A missing key
                // ends this element: fields before it are already printed, those after it are not,
                // and the document is marked incomplete.
                if (!item) {
                    helpers::reportFailure(QStringLiteral("booImprimirElementoLista"), RunError::standardDescription(kErrInvalidProcedureCall));
                    inform(QStringLiteral("No se encontró el valor impresión de ...") + kCrLf + context + kCrLf +
                           QStringLiteral("Contador: ") + QString::number(field->lngContador));
                    if (p_objPi)
                        p_objPi->MarcarIncompleto(QStringLiteral("Falta el valor del contador %1 de la lista '%2' de la página '%3'.")
                                                      .arg(field->lngContador)
                                                      .arg(strID_Lista, strID_Pagina));
                    failed = true;
                    return;
                }
                value = item->toString();
            } else if (const Variant *item = p_colDatos->at(position)) {
                // A position beyond the data is no failure here: the value stays empty and the
                // field is still sent to print.
                value = item->toString();
            }
            field->ImprimirCampoListaImpresion(p_objPi, *this, p_lngSubLista, p_lngNumElemento, value, false, nullptr);
        }
    }) || (failed = true);
    return !failed;
}
