// ClsProcesadorImpresion: pages printed with their lists continued on copies of the page or on
// annex pages, listings, and the merging of a detail element's totals into the page data.

#include "Atrapar.h"
#include "B_Impresion.h"
#include "ClsProcesadorImpresion.h"
#include "HelperSupport.h"
#include "RunError.h"
#include "clsCampoImpresion.h"
#include "clsListaImpresion.h"
#include "clsPaginaImpresion.h"

#include <QGuiApplication>
#include <map>
#include <vector>

namespace {

// Keys within a list's data: the lines and the totals. The third is added here to detail elements
// and holds the blocks of lines that did not fit on the page.
const QString kDatos = QStringLiteral("DATOS");
const QString kTotales = QStringLiteral("TOTALES");
const QString kAnexos = QStringLiteral("ANEXOS");

bool esDetalle(const clsListaImpresion &p_lista) { return helpers::upperTrim(p_lista.strSublista_Tipo) == u"DETALLE"; }

// Keeps the order of the page's collection and passes over entries that are not lists. A page
// without a collection gives an empty vector.
std::vector<std::shared_ptr<clsListaImpresion>> listasDe(const clsPaginaImpresion &p_pagina)
{
    std::vector<std::shared_ptr<clsListaImpresion>> result;
    if (const auto &lists = p_pagina.colListasImpresion())
        for (const auto &entry : *lists)
            if (auto list = entry.value.objectAs<clsListaImpresion>())
                result.push_back(std::move(list));
    return result;
}

// Cuts items in order into portions: the first up to `p_primera`, later ones up to `p_siguientes`;
// a portion closes the moment it reaches its size. The open portion is kept when it holds items
// or when none was closed.
std::vector<Collection> porciones(const Collection &p_items, int32_t p_primera, int32_t p_siguientes)
{
    // Seven items with sizes 3 and 2 give portions of 3, 2 and 2; six give 3, 2 and 1. No items
    // give a single empty portion, so a list without lines still has one to print.
    std::vector<Collection> result;
    Collection actual;
    for (const auto &entry : p_items) {
        actual.add(entry.value);
        // An empty result means that the first portion is still open. The count is compared after
        // adding, so a size of 0 or less never matches and all the items end up in one portion.
        if (actual.count() == (result.empty() ? p_primera : p_siguientes)) {
            result.push_back(actual);
            actual = Collection();
        }
    }
    if (actual.count() > 0 || result.empty())
        result.push_back(actual);
    return result;
}

}  // namespace

bool ClsProcesadorImpresion::booImprimirPagina(const QString &p_strCodigoPagina, Collection &p_colDatosMAC,
                                               const Collection &p_colDatosImpresionListas, bool p_booImprimirSiempre,
                                               bool &p_booPaginaImpresa)
{
    bool ok = false;
    helpers::atrapar(QStringLiteral("booImprimirPagina"), [&] {
        // The code is trimmed and upper-cased before the lookup. An unknown page is answered false
        // here, whereas booImprimirPagina_y_Anexos answers true and prints nothing.
        const auto page = objPagina(helpers::upperTrim(p_strCodigoPagina));
        if (!page)
            return;
        page->ImprimirPag(this, p_colDatosMAC, p_booImprimirSiempre, p_colDatosImpresionListas, p_booPaginaImpresa);
        // Set only after ImprimirPag has returned, so an error inside it is answered false.
        ok = true;
    });
    return ok;
}

// Divides every list into portions first and prints only when all of them succeeded. Lists without
// an annex page continue on further copies of the same page; the others continue on their annex
// pages.
bool ClsProcesadorImpresion::booImprimirPagina_y_Anexos(const QString &p_strCodigoPagina, Collection &p_colDatosMAC,
                                                        Collection &p_colDatosImpresionListas, bool p_booImprimirSiempre,
                                                        bool &p_booPaginaImpresa)
{
    const QString title = QStringLiteral("booImprimirPagina_ConAnexos");
    bool failed = false;
    // A failed step is reported and recorded, but it does not leave the method by itself. The
    // checks of this flag decide where the work stops.
    const auto trap = [&](const std::function<void()> &step) {
        if (!helpers::atrapar(title, step))
            failed = true;
    };
    const auto page = objPagina(helpers::upperTrim(p_strCodigoPagina));
    if (!page)
        return true;
    // The portions below are keyed by raw list pointers; this vector keeps the lists alive as long
    // as those keys are used.
    const auto lists = listasDe(*page);

    // Step 2: each list's portions.
    std::map<const clsListaImpresion *, std::vector<Collection>> portions;
    bool withAnnex = false;
    bool withoutAnnex = false;
    std::shared_ptr<clsListaImpresion> detail;
    int32_t largest = 0;
    for (const auto &list : lists) {
        const int32_t capacity = list->lngCapacidad();
        // A continuation holds as many lines as the page itself, unless the list goes on to an
        // annex page with its own line count.
        int32_t later = capacity;
        if (!list->strID_PaginaAnexo.isEmpty()) {
            later = list->lngAdi_NumLineas;
            withAnnex = true;
        } else {
            withoutAnnex = true;
        }
        // Copies and annex pages are two different ways to continue, and one page cannot follow
        // both. If the first list has an annex page and the second has none, the second stops
        // everything before any page is printed.
        if (withAnnex && withoutAnnex) {
            helpers::reportFailure(QString(), QStringLiteral("Los anexos de las listas de la página deben ser, TODOS IGUALES ó "
                                                             "TODOS DIFERENTES a la primera página."));
            failed = true;
            break;
        }
        if (esDetalle(*list)) {
            detail = list;
            std::vector<Collection> groups;
            trap([&] {
                const Collection elements = helpers::coleccionDe(p_colDatosImpresionListas.item(list->strID_Lista));
                // A page takes lngSublista_Numero + 1 elements, so a value of 2 puts three on each
                // copy.
                groups = porciones(elements, list->lngSublista_Numero + 1, list->lngSublista_Numero + 1);
                // porciones returns one empty portion for no elements. Clearing it makes the page
                // count taken from the detail zero.
                if (elements.count() == 0)
                    groups.clear();
            });
            if (!failed) {
                for (const Collection &group : groups)
                    for (const auto &entry : group)
                        trap([&] {
                            Collection element = helpers::coleccionDe(entry.value);
                            Collection annexes;
                            element.add(Variant(annexes), kAnexos);
                            Collection lines = helpers::coleccionDe(element.item(kDatos));
                            Collection block;
                            while (lines.count() > list->lngLineas) {
                                block.add(lines.item(list->lngLineas + 1));
                                lines.removeAt(list->lngLineas + 1);
                                if (block.count() == list->lngAdi_NumLineas) {
                                    annexes.add(Variant(block));
                                    block = Collection();
                                }
                            }
                            // The last block is usually not full and is added here. If
                            // lngAdi_NumLineas is 0, no block closes in the loop and all the
                            // surplus lines arrive in this one.
                            if (block.count() > 0)
                                annexes.add(Variant(block));
                        });
            }
            portions[list.get()] = groups;
        } else {
            const Variant *item = p_colDatosImpresionListas.find(list->strID_Lista);
            const Variant *lines = nullptr;
            trap([&] {
                if (item)
                    lines = helpers::coleccionDe(*item).find(kDatos);
            });
            // Covers both a list absent from the data and a list whose data has no DATOS.
            if (!lines) {
                helpers::reportFailure(QString(), QStringLiteral("No se encontró la colección de datos de la lista '%1' en la "
                                                                 "colección p_colDatosImpresionListas")
                                                      .arg(list->strID_Lista));
                failed = true;
            } else {
                trap([&] {
                    // With capacity 20, 30 lines on the annex page and 65 lines in all, the
                    // portions hold 20, 30 and 15.
                    portions[list.get()] = porciones(helpers::coleccionDe(*lines), capacity, later);
                    largest = std::max<int32_t>(largest, int32_t(portions[list.get()].size()));
                });
            }
        }
        if (failed)
            break;
    }

    // Step 3: how many copies of the page.
    int32_t pages = 0;
    if (!failed) {
        if (withoutAnnex) {
            pages = largest;
            // The printing loop takes portion i of every list, so shorter lists are filled up with
            // empty ones. If one list needs three copies and another fits on the first, the second
            // gets two empty portions.
            for (auto &[list, listPortions] : portions)
                while (int32_t(listPortions.size()) < largest)
                    listPortions.emplace_back();
        } else if (detail) {
            // Every group of elements needs a copy of the page. The lines that overflow are
            // printed on annex pages right after their copy.
            pages = int32_t(portions[detail.get()].size());
        } else {
            // One copy carries the first portion of every list, and step 5 prints the rest.
            pages = 1;
        }
    }

    // Step 4: the copies, each followed by its detail annex pages.
    for (int32_t i = 0; i < pages && !failed; ++i) {
        Collection pageLists;
        std::vector<Collection> queue;
        for (const auto &list : lists) {
            const auto &listPortions = portions[list.get()];
            if (list == detail) {
                trap([&] {
                    // Indexing a vector past its end is undefined, so a copy without a matching
                    // group becomes a trapped error.
                    if (size_t(i) >= listPortions.size())
                        throw RunError::fromNumber(kErrSubscriptOutOfRange);
                    const Collection &group = listPortions[size_t(i)];
                    pageLists.add(Variant(group), list->strID_Lista);
                    for (const auto &entry : group) {
                        const Collection element = helpers::coleccionDe(entry.value);
                        for (const auto &block : helpers::coleccionDe(element.item(kAnexos))) {
                            // Every block carries the totals of its element, because its annex
                            // page is printed with them merged into the page data.
                            Collection annexItem;
                            annexItem.add(block.value, kDatos);
                            annexItem.add(element.item(kTotales), kTotales);
                            queue.push_back(annexItem);
                        }
                    }
                });
            } else if (!failed) {
                trap([&] {
                    Collection listData;
                    // The list's totals are added to every copy of the page, not just to the last.
                    listData.add(helpers::coleccionDe(p_colDatosImpresionListas.item(list->strID_Lista)).item(kTotales), kTotales);
                    if (size_t(i) >= listPortions.size())
                        throw RunError::fromNumber(kErrSubscriptOutOfRange);
                    listData.add(Variant(listPortions[size_t(i)]), kDatos);
                    pageLists.add(Variant(listData), list->strID_Lista);
                });
            }
        }
        if (failed)
            break;
        // A copy that fails ends the work before its annex pages are printed.
        if (!booImprimirPagina(p_strCodigoPagina, p_colDatosMAC, pageLists, p_booImprimirSiempre, p_booPaginaImpresa)) {
            failed = true;
            break;
        }
        for (const Collection &annexItem : queue) {
            Collection annexLists;
            annexLists.add(Variant(annexItem), detail->strID_Lista);
            // Merge, print and undo form a unit for each annex page: without the undo, the totals
            // of one element would remain in the page data for the pages that follow.
            Collection undo;
            CombinarMaestros(*detail, helpers::coleccionDe(annexItem.item(kTotales)), p_colDatosMAC, undo);
            // A failure here does not leave the loop, so the undo below still runs and the
            // remaining annex pages of this copy are tried. The next copy is then not started.
            if (!booImprimirPagina(detail->strID_PaginaAnexo, p_colDatosMAC, annexLists, true, p_booPaginaImpresa))
                failed = true;
            DeshacerCombinacion(p_colDatosMAC, undo);
        }
    }

    // Step 5: the annex pages of lists that have one.
    if (!failed && withAnnex && !detail) {
        for (const auto &list : lists) {
            const auto annexPage = objPagina(helpers::upperTrim(list->strID_PaginaAnexo));
            if (!annexPage)
                continue;
            const auto &listPortions = portions[list.get()];
            // Starts at 1 because portion 0 was printed on the page itself. Portions of 20, 30 and
            // 15 lines therefore give two annex pages.
            for (size_t i = 1; i < listPortions.size(); ++i) {
                if (listPortions[i].count() == 0)
                    continue;
                Collection listData;
                listData.add(Variant(listPortions[i]), kDatos);
                // An annex page gets an empty set of totals, so those of the list are not repeated
                // on it.
                listData.add(Variant(Collection()), kTotales);
                Collection annexLists;
                annexLists.add(Variant(listData), list->strID_Lista);
                // A local flag keeps p_booPaginaImpresa as the main page left it.
                bool printed = false;
                if (!booImprimirPagina(annexPage->strCodigo, p_colDatosMAC, annexLists, true, printed))
                    failed = true;
            }
        }
    }
    return !failed;
}

// Puts an element's totals into the page data and notes in p_colDeshacer what was there before. If
// the page has K_7 = "100" and the element "40", the page then holds "40" and the note keeps "100"
// for DeshacerCombinacion.
void ClsProcesadorImpresion::CombinarMaestros(const clsListaImpresion &p_objLista, const Collection &p_colTotales,
                                              Collection &p_colDatosMAC, Collection &p_colDeshacer)
{
    const QString title = QStringLiteral("CombinarMaestros");
    helpers::atrapar(title, [&] {
        const auto *fields = p_objLista.colCampos();
        if (!fields)
            return;
        for (const auto &field : *fields) {
            if (helpers::upperTrim(field->strLST_Tipo) != u"TOTAL")
                continue;
            // Page data and totals share this key: the field with counter 7 is "K_7" in both.
            const QString key = QStringLiteral("K_%1").arg(field->lngContador);
            QString remembered;
            const bool restore = p_colDatosMAC.contains(helpers::upperTrim(key));
            if (restore) {
                remembered = p_colDatosMAC.item(key).toString();
                // The old entry is taken out because the new value is added under the same key at
                // the end.
                p_colDatosMAC.remove(key);
            }
            // Recorded before the new total is read, so the undo has its entry even when that
            // reading fails.
            Collection undo;
            undo.add(key, QStringLiteral("KEY"));
            undo.add(remembered, QStringLiteral("VALOR"));
            // Distinguishes a key that was absent from one that held an empty text; VALOR is empty
            // in both cases.
            undo.add(restore, QStringLiteral("RESTAURAR"));
            p_colDeshacer.add(Variant(undo));
            // A total missing from the element is told; the page keeps what it had.
            QString value = remembered;
            helpers::atrapar(title, [&] { value = p_colTotales.item(key).toString(); });
            p_colDatosMAC.add(value, key);
        }
    });
}

void ClsProcesadorImpresion::DeshacerCombinacion(Collection &p_colDatosMAC, const Collection &p_colDeshacer)
{
    helpers::atrapar(QStringLiteral("DeshacerCombinacion"), [&] {
        for (const auto &entry : p_colDeshacer) {
            const Collection undo = helpers::coleccionDe(entry.value);
            const QString key = undo.item(QStringLiteral("KEY")).toString();
            // CombinarMaestros leaves a value under each recorded key, so it is removed first. An
            // earlier value comes back only if there was one.
            p_colDatosMAC.remove(key);
            if (undo.item(QStringLiteral("RESTAURAR")).toBool().value_or(false))
                p_colDatosMAC.add(undo.item(QStringLiteral("VALOR")), key);
        }
    });
}

void ClsProcesadorImpresion::MAC_ImprimirListado(Collection &p_Datos, Collection &p_DatosLista, const QString &p_strPagina,
                                                 int32_t p_lngMax, const QString &p_strTitulo)
{
    // The other overload takes this argument by reference, so a local supplies the starting value
    // of 200, and whatever is written to it is dropped on return.
    int32_t salto = 200;
    MAC_ImprimirListado(p_Datos, p_DatosLista, p_strPagina, p_lngMax, p_strTitulo, salto);
}

void ClsProcesadorImpresion::MAC_ImprimirListado(Collection &p_Datos, Collection &p_DatosLista, const QString &p_strPagina,
                                                 int32_t p_lngMax, const QString &p_strTitulo, int32_t &p_lngSalto)
{
    const QString title = QStringLiteral("Imprimir Documento");
    // The display name belongs to the whole application and Qt can show it in window titles. It is
    // lent to this listing and restored after the trap, so an error inside does not leave the
    // listing's title behind.
    const QString previous = QGuiApplication::applicationDisplayName();
    QGuiApplication::setApplicationDisplayName(p_strTitulo);
    helpers::atrapar(title, [&] {
        // Also keeps the divisions below from dividing by zero.
        if (p_lngMax < 1)
            throw RunError(kErrInvalidProcedureCall, QStringLiteral("El número de filas por página debe ser 1 o más."));
        const Variant *item = m_paginas.find(p_strPagina);
        const auto page = item ? item->objectAs<clsPaginaImpresion>() : nullptr;
        if (!page) {
            helpers::reportFailure(title, RunError::standardDescription(kErrInvalidProcedureCall));
            helpers::reportFailure(QString(), QStringLiteral("No se encuentra la página cuyo código es '%1'").arg(p_strPagina));
            return;
        }
        const int32_t rows = p_DatosLista.count();
        // Rounds up: 25 rows at 10 a page give 3 pages, 20 give 2, and an empty list gives none,
        // so nothing is printed.
        const auto pages = int16_t(rows / p_lngMax + (rows % p_lngMax ? 1 : 0));
        for (int16_t n = 0; n < pages; ++n) {
            // Trapped page by page, so an error on one does not stop the rest. The call gets no
            // page number; p_lngSalto goes by reference from one call to the next.
            helpers::atrapar(title, [&] { page->ImprimirListado(this, p_Datos, p_DatosLista, p_lngMax, p_lngSalto); });
            // Runs after every page, the last one included, and also after a page that failed.
            B_Impresion::NuevaPaginaDocumento(this);
        }
    });
    QGuiApplication::setApplicationDisplayName(previous);
}
