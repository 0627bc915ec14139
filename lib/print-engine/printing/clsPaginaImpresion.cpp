/*
 * Holds one page of a print definition and prints it: the form underneath, the page's own fields
 * and its lists. booAsignarPropiedades must run first; it fills the properties from a row, then
 * the marks, then the lists. The fields are read from the database only when colCampos is first
 * asked for them, and are kept until the properties are assigned again. ImprimirPag decides
 * whether the page is due and passes on to ImprimirContenido, while the listing and annex routes
 * use up the rows they are given. Most printing steps are trapped one by one, so a failure in one
 * part lets the next go on.
 */
#include "clsPaginaImpresion.h"

#include "Atrapar.h"
#include "B_FUN_IMAGEN.h"
#include "B_Impresion.h"
#include "B_PRINTER.h"
#include "ClsProcesadorImpresion.h"
#include "HelperSupport.h"
#include "KVG_BAS.h"
#include "KVG_FIC.h"
#include "KVG_STR.h"
#include "MessageBox.h"
#include "RunError.h"
#include "StorageEngine.h"
#include "clsCampoImpresion.h"
#include "clsDocumentoImpresion.h"
#include "clsListaImpresion.h"

namespace {

const QString kCrLf = QStringLiteral("\r\n");

}  // namespace

int32_t clsPaginaImpresion::lngOrientacion() const { return helpers::upperTrim(strOrientacion) == u"H" ? 2 : 1; }

bool clsPaginaImpresion::booEsAnexo() const { return helpers::upperTrim(strAnexo) == u"A"; }

// Looks under the same "K_" plus upper-case code that booCargarListas stores. An unknown code is
// reported and gives a null pointer, which the caller has to check.
std::shared_ptr<clsListaImpresion> clsPaginaImpresion::objListaImpresion(const QString &p_strCodigo) const
{
    std::shared_ptr<clsListaImpresion> result;
    helpers::atrapar(QStringLiteral("objListaImpresion"), [&] {
        if (m_lists)
            if (const Variant *item = m_lists->find(QStringLiteral("K_") + helpers::upperTrim(p_strCodigo)))
                result = item->objectAs<clsListaImpresion>();
        if (!result)
            helpers::reportFailure(QString(), QStringLiteral("No se encuentra la lista de impresión '%1' en la página '%2'.")
                                                  .arg(p_strCodigo, strCodigo));
    });
    return result;
}

// An unset mark and a missing one both give an empty string; only the report tells them apart.
QString clsPaginaImpresion::strMarca(const QString &p_strNombre) const
{
    const QString name = helpers::upperTrim(p_strNombre);
    if (m_marks)
        if (const Variant *item = m_marks->find(name))
            return helpers::coleccionDe(*item).item(QStringLiteral("VALOR")).toString();
    helpers::reportPlain(QString(), QStringLiteral("No se encuentra la marca '%1' en la página '%2'.").arg(p_strNombre, strCodigo));
    return QString();
}

// Changes a mark that already exists and never adds one, so booAgregarMarca has to come first. The
// value is stored as given: unlike booAgregarMarca, this does not trim or upper-case it.
void clsPaginaImpresion::strMarca(const QString &p_strNombre, const QString &p_strValor)
{
    const QString name = helpers::upperTrim(p_strNombre);
    if (m_marks && !name.isEmpty())
        if (const Variant *item = m_marks->find(name)) {
            helpers::coleccionDe(*item).replace(QStringLiteral("VALOR"), p_strValor);
            return;
        }
    helpers::reportPlain(QString(), QStringLiteral("No se encuentra la marca '%1' en la página '%2'.").arg(p_strNombre, strCodigo));
}

bool clsPaginaImpresion::booAgregarMarca(const QString &p_strNombre, const QString &p_strValor)
{
    if (!m_marks)
        m_marks.emplace();
    Collection record;
    // Collection::add takes the value first and the key second, so the record reads MARCA = name,
    // VALOR = value.
    record.add(helpers::upperTrim(p_strNombre), QStringLiteral("MARCA"));
    record.add(helpers::upperTrim(p_strValor), QStringLiteral("VALOR"));
    const QString key = helpers::upperTrim(p_strNombre);
    // An empty name is refused before it reaches the collection. A name already present also gives
    // false and keeps its earlier record.
    return !key.isEmpty() && m_marks->tryAdd(Variant(record), key);
}

// Works in two passes: every mark the document registers is added empty, then the pairs in the row
// set their values. With A and B registered and the row "b=x", A ends up empty and B holds "X".
bool clsPaginaImpresion::booAsignarMarcas(const QString &p_strMarcas, const clsDocumentoImpresion &p_objDocumento)
{
    bool ok = true;
    helpers::atrapar(QStringLiteral("booAsignarMarcas"), [&] {
        const QString context = QStringLiteral("Documento: '%1'.").arg(p_objDocumento.strCodigo) + kCrLf +
                                QStringLiteral("Página: '%1'.").arg(strCodigo) + kCrLf;
        // Must come before the pairs are read, because strMarca only finds names already in
        // m_marks. It also drops the marks of an earlier assignment.
        m_marks.emplace();
        if (const auto &registered = p_objDocumento.colMarcasRegistradas())
            for (const Collection::Entry &entry : *registered)
                booAgregarMarca(entry.value.toString(), QString());
        const QString text = helpers::upperTrim(p_strMarcas);
        if (text.isEmpty())
            return;
        Collection items;
        KVG_STR::DescomponerCadena(text, QStringLiteral(","), items, 0, true, false);
        for (const Collection::Entry &entry : items) {
            const QString item = entry.value.toString();
            Collection parts;
            KVG_STR::DescomponerCadena(item, QStringLiteral("="), parts, 2, true, false);
            // Each item must split into exactly a name and a value. The first one that does not
            // ends the work with false, and pairs set before it keep their values.
            if (parts.count() != 2) {
                helpers::reportPlain(QString(), context + QStringLiteral("Error de sintaxis en la marca: '%1'.").arg(item));
                ok = false;
                return;
            }
            const QString name = helpers::upperTrim(parts.item(1).toString());
            const QString value = helpers::upperTrim(parts.item(2).toString());
            // Tested against the document and not against m_marks, so the message can name the
            // document and page along with the item.
            if (!p_objDocumento.booMarcaRegistrada(name)) {
                helpers::reportPlain(QString(), context + QStringLiteral("Marca no registrada: %1'.").arg(item));
                ok = false;
                return;
            }
            strMarca(name, value);
        }
    }) || (ok = false);
    return ok;
}

// Properties come first, then marks, then lists, and each stage runs only if the one before
// succeeded. The lists need strDocumento and strCodigo already set, since
// clsListaImpresion::booCargar copies both from this page.
bool clsPaginaImpresion::booAsignarPropiedades(platform::Database &p_Dtb, const clsDocumentoImpresion &p_objDocumento,
                                               const Collection &p_colFila, const QString &p_strTablaListas,
                                               const QString &p_strTablaCampos)
{
    bool failed = false;
    const QString title = QStringLiteral("Asignar Propiedades");
    const auto step = [&](const std::function<void()> &work) {
        if (!helpers::atrapar(title, work))
            failed = true;
    };
    const auto text = [&](const char *name) { return helpers::upperTrim(p_colFila.item(QString::fromUtf8(name)).toString()); };
    // Cleared at the start, so after a failed step the page does not keep the marks or lists of
    // its previous row.
    m_marks.reset();
    m_lists.reset();
    strDocumento = p_objDocumento.strCodigo;
    step([&] { strCodigo = text("ID_PAGINA"); });
    step([&] { strDescripcion = helpers::trimBlanks(p_colFila.item(QStringLiteral("DESCRIPCION")).toString()); });
    step([&] { strFichero = text("FICHERO"); });
    step([&] { strTag = text("TAG"); });
    step([&] { strNumHoja = text("NUM_HOJA"); });
    step([&] { strAnexo = text("ANEXO"); });
    step([&] { strEspecial = text("ESPECIAL"); });
    step([&] { strIdPagFtoComun = text("ID_PAG_FTO_COMUN"); });
    // Has to follow the steps for both values. With NUM_HOJA "3" and an empty ID_PAG_FTO_COMUN,
    // the page uses "3" for both.
    if (strIdPagFtoComun.isEmpty())
        strIdPagFtoComun = strNumHoja;
    step([&] {
        const QString vital = text("VITAL");
        booVital = vital == u"S" || vital == u"X";
    });
    step([&] { strOrientacion = text("ORIENTACION") == u"H" ? QStringLiteral("H") : QStringLiteral("V"); });
    if (!failed) {
        QString marks;
        step([&] { marks = p_colFila.item(QStringLiteral("MARCAS")).toString(); });
        if (!failed && !booAsignarMarcas(marks, p_objDocumento))
            failed = true;
    }
    if (!failed && !booCargarListas(p_Dtb, p_objDocumento, p_strTablaListas, p_strTablaCampos))
        failed = true;
    // The cached fields belong to the former page code, so they go even when this assignment
    // failed; the next colCampos reads them anew.
    m_fields.reset();
    return !failed;
}

bool clsPaginaImpresion::booCargarListas(platform::Database &p_Dtb, const clsDocumentoImpresion &p_objDocumento,
                                         const QString &p_strTablaListas, const QString &p_strTablaCampos)
{
    bool failed = false;
    helpers::atrapar(QStringLiteral("booCargarListas"), [&] {
        m_lists.emplace();
        const QString table = nombreTablaSQL(p_strTablaListas);
        // The first half takes lists defined on this page, the second those of other pages that
        // name it as their annex, limited to lists without a counter. UNION returns a row matched
        // by both halves once; a second copy would fail below as a duplicate key.
        const QString sql = QStringLiteral("SELECT * FROM %1 WHERE ID_DOCUMENTO = ? AND ID_PAGINA = ? UNION "
                                           "SELECT * FROM %1 WHERE ID_DOCUMENTO = ? AND ID_PAGINA_ADICIONAL = ? "
                                           "AND (CONTADOR IS NULL OR CONTADOR = 0)")
                                .arg(table);
        const std::optional<Collection> rows = KVG_BAS::colConsultaDAO(
            p_Dtb, sql, platform::Bindings{p_objDocumento.strCodigo, strCodigo, p_objDocumento.strCodigo, strCodigo});
        if (!rows) {
            helpers::reportFailure(QString(), QStringLiteral("Error al cargar la información de impresión de listas de la tabla '%1'.")
                                                  .arg(p_strTablaListas));
            failed = true;
            return;
        }
        for (const Collection::Entry &entry : *rows) {
            auto list = std::make_shared<clsListaImpresion>();
            // The first list that cannot be loaded ends the loop; lists added before it stay in
            // m_lists although the result is false.
            if (!list->booCargar(*this, helpers::coleccionDe(entry.value), p_Dtb, p_strTablaCampos)) {
                failed = true;
                return;
            }
            // The key holds only the list code, so a list of this page and one taken over from
            // another page may not share a code: the second makes the load fail.
            if (!m_lists->tryAdd(Variant(std::static_pointer_cast<ObjectBase>(list)), QStringLiteral("K_") + list->strID_Lista)) {
                helpers::reportFailure(QStringLiteral("booCargarListas"), RunError::standardDescription(kErrDuplicateKey));
                failed = true;
                return;
            }
        }
    }) || (failed = true);
    return !failed;
}

// Loads on first use and then answers from m_fields, without looking at p_objPi again. The pointer
// leads into that cache and is valid until booAsignarPropiedades resets it; null means the load
// failed.
const ColCampos *clsPaginaImpresion::colCampos(ClsProcesadorImpresion *p_objPi)
{
    if (m_fields)
        return &*m_fields;
    bool failed = false;
    // Collected locally and moved to m_fields only after a complete load, so a failure never
    // leaves a partial cache and the next call tries again.
    ColCampos fields;
    helpers::atrapar(QStringLiteral("colCampos"), [&] {
        // Thrown inside the trapped work, so a missing processor or database ends as a null result
        // and not as an exception for the caller.
        if (!p_objPi || !p_objPi->dtbDefinicion())
            throw RunError::fromNumber(kErrObjectRequired);
        const QString table = nombreTablaSQL(p_objPi->strTablaCampos());
        // Columns carry their table name because the query joins two tables that both have a TIPO;
        // the one from the master table gets an alias of its own.
        QStringList columns;
        for (const char *name : {"PX", "PY", "CONTADORPARTIDA", "NUM", "TIPO", "ALINEACION", "VITAL", "TABLA", "TAG", "LST_ID",
                                 "LST_VITAL", "LST_TIPO", "LST_FTO_COMUN"})
            columns << table + u'.' + QString::fromUtf8(name);
        const QString sql = QStringLiteral("SELECT %1, \"PARTIDAS MAESTRO\".PARTIDA AS PARTIDA_NUMERO, "
                                           "\"PARTIDAS MAESTRO\".TIPO AS PARTIDA_TIPO FROM %2, \"PARTIDAS MAESTRO\" "
                                           "WHERE %2.ID_PAGINA = ? AND %2.CONTADORPARTIDA = \"PARTIDAS MAESTRO\".CONTADOR "
                                           "ORDER BY %2.PY, %2.PX")
                                .arg(columns.join(QStringLiteral(", ")), table);
        const std::optional<Collection> rows = KVG_BAS::colConsultaDAO(*p_objPi->dtbDefinicion(), sql, platform::Bindings{strCodigo});
        if (!rows) {
            failed = true;
            return;
        }
        for (const Collection::Entry &entry : *rows) {
            const Collection row = helpers::coleccionDe(entry.value);
            auto field = std::make_shared<clsCampoImpresion>();
            // Stricter than the loading of list fields: one bad row here makes the whole page's
            // fields fail.
            if (!field->booAsignarPropiedades(&row, false)) {
                failed = true;
                return;
            }
            field->strPagina = strCodigo;
            // Fields for which booListaNueva holds are kept out, so the page does not print them
            // among its own.
            if (!field->booListaNueva())
                fields.push_back(std::move(field));
        }
    }) || (failed = true);
    if (failed)
        return nullptr;
    m_fields = std::move(fields);
    return &*m_fields;
}

QString clsPaginaImpresion::strPropiedadesGrid() const
{
    return QStringList{strCodigo, strDescripcion, strFichero, booVital ? QStringLiteral("S") : QStringLiteral("N"), strTag}.join(u'\t');
}

// The number is one-based, in the PY, PX order of colCampos, so 1 gives the first field. A number
// out of range, or fields that cannot be loaded, gives an empty string.
QString clsPaginaImpresion::strPropiedadesCampos(ClsProcesadorImpresion *p_objPi, int32_t p_lngNum)
{
    const ColCampos *fields = colCampos(p_objPi);
    if (!fields || p_lngNum < 1 || p_lngNum > int32_t(fields->size()))
        return QString();
    return fields->at(size_t(p_lngNum - 1))->strPropiedadesGrid();
}

// Keeps the lists whose lngContador is 0. Those with a counter are passed over, so neither the
// data check nor the list printing deals with them.
std::vector<std::shared_ptr<clsListaImpresion>> clsPaginaImpresion::listsOfOwnFields() const
{
    std::vector<std::shared_ptr<clsListaImpresion>> result;
    if (m_lists)
        for (const Collection::Entry &entry : *m_lists)
            if (auto list = entry.value.objectAs<clsListaImpresion>(); list && list->booNuevaVersion())
                result.push_back(list);
    return result;
}

// Stops at the first vital field whose value is not blank. It may trigger the first load of the
// fields, and when that load fails the answer is false.
bool clsPaginaImpresion::hasVitalValue(ClsProcesadorImpresion *p_objPi, const Collection &p_Datos)
{
    if (const ColCampos *fields = colCampos(p_objPi))
        for (const auto &field : *fields)
            if (field->booVital() && !helpers::trimBlanks(field->strValor(p_Datos, p_objPi)).isEmpty())
                return true;
    return false;
}

// Runs in two stages: the data of all lists is checked before anything is printed, so a missing
// list does not leave a half-printed page. Then the page is printed if it is forced, vital, has
// list lines or holds a vital value.
void clsPaginaImpresion::ImprimirPag(ClsProcesadorImpresion *p_objPi, const Collection &p_Datos, bool p_booImprimirSiempre,
                                     const std::optional<Collection> &p_colDatosListas, bool &p_booPaginaImpresa)
{
    // Set at once, so each early exit reports the page as not printed.
    p_booPaginaImpresa = false;
    bool failed = false;
    bool listData = false;
    helpers::atrapar(QStringLiteral("Imprimir Pagina"), [&] {
        for (const auto &list : listsOfOwnFields()) {
            // Without any list collection every list counts as missing, and even a forced or vital
            // page is then not printed.
            const Variant *item = p_colDatosListas ? p_colDatosListas->find(list->strID_Lista) : nullptr;
            if (!item) {
                helpers::reportFailure(QString(), QStringLiteral("Página: ") + strCodigo + kCrLf + QStringLiteral("Lista: ") +
                                                      list->strID_Lista + kCrLf +
                                                      QStringLiteral("Error: No se encuentran los datos de impresión."));
                if (p_objPi)
                    p_objPi->MarcarIncompleto(QStringLiteral("Faltan los datos de la lista '%1' de la página '%2'.")
                                                  .arg(list->strID_Lista, strCodigo));
                failed = true;
                return;
            }
            const Collection data = helpers::coleccionDe(*item);
            if (list->strSublista_Tipo == u"SIMPLE") {
                if (const Variant *lines = data.find(QStringLiteral("DATOS")); lines && helpers::coleccionDe(*lines).count() > 0)
                    listData = true;
            } else if (list->strSublista_Tipo == u"DETALLE" && data.count() > 0) {
                // For "DETALLE" only the first element is looked at to decide whether the list
                // brings lines.
                const Collection first = helpers::coleccionDe(*data.at(1));
                if (const Variant *lines = first.find(QStringLiteral("DATOS")); lines && helpers::coleccionDe(*lines).count() > 0)
                    listData = true;
            }
        }
    }) || (failed = true);
    if (failed)
        return;
    helpers::atrapar(QStringLiteral("Imprimir Pagina"), [&] {
        // hasVitalValue stands last because it may have to query the database; the cheaper
        // conditions spare that call.
        if (p_booImprimirSiempre || booVital || listData || hasVitalValue(p_objPi, p_Datos)) {
            // Set before the content goes out, so a page whose printing fails partway still counts
            // as printed.
            p_booPaginaImpresa = true;
            ImprimirContenido(p_objPi, p_Datos, p_colDatosListas);
        }
    });
}

// The orientation is set before anything is drawn, the form goes before the values, and the new
// page is requested last. Each part is trapped on its own, so that final request is still reached
// after a failure in the fields or a list.
void clsPaginaImpresion::ImprimirContenido(ClsProcesadorImpresion *p_objPi, const Collection &p_Datos,
                                           const std::optional<Collection> &p_colDatosListas)
{
    const QString title = QStringLiteral("Imprimir Página");
    helpers::atrapar(title, [&] {
        if (p_objPi)
            p_objPi->EstablecerOrientacion(lngOrientacion());
    });
    helpers::atrapar(title, [&] { ImprimirPreImpreso(p_objPi); });
    // One trap covers the whole loop, so a field that fails ends the remaining fields, while the
    // lists below are still printed.
    helpers::atrapar(title, [&] {
        if (const ColCampos *fields = colCampos(p_objPi))
            for (const auto &field : *fields)
                field->ImprimirCampo(p_objPi, p_Datos);
    });
    for (const auto &list : listsOfOwnFields()) {
        helpers::atrapar(title, [&] {
            const Variant *item = p_colDatosListas ? p_colDatosListas->find(list->strID_Lista) : nullptr;
            // ImprimirPag already turns back when a list has no data, but the pointer is
            // dereferenced below, so it is tested again here. The trap is per list, and the return
            // skips only this one.
            if (!item) {
                helpers::reportFailure(QString(), QStringLiteral("No se encuentran los datos de impresión de la lista '%1' de la página '%2'.")
                                                      .arg(list->strID_Lista, strCodigo));
                if (p_objPi)
                    p_objPi->MarcarIncompleto(QStringLiteral("Faltan los datos de la lista '%1' de la página '%2'.")
                                                  .arg(list->strID_Lista, strCodigo));
                return;
            }
            // The last argument makes the list find its values by "K_" plus the field's counter
            // and not by position.
            list->booImprimir(p_objPi, helpers::coleccionDe(*item), true);
        });
    }
    helpers::atrapar(title, [&] { B_Impresion::NuevaPaginaDocumento(p_objPi); });
}

// When the page is neither vital nor holds a vital value, nothing is printed and p_DatosList keeps
// all its rows. A caller that repeats until the list is empty has to allow for that.
void clsPaginaImpresion::ImprimirListado(ClsProcesadorImpresion *p_objPi, const Collection &p_Datos, Collection &p_DatosList,
                                         int32_t p_lngMax, int32_t &p_lngSalto)
{
    helpers::atrapar(QStringLiteral("Imprimir listado"), [&] {
        if (booVital || hasVitalValue(p_objPi, p_Datos))
            ImprimirContenidoListado(p_objPi, p_Datos, p_DatosList, p_lngMax, p_lngSalto);
    });
}

// Prints the fixed fields once and the table fields once per row. Unlike ImprimirContenido it
// neither sets the orientation nor asks for a new page, so both stay with the caller.
void clsPaginaImpresion::ImprimirContenidoListado(ClsProcesadorImpresion *p_objPi, const Collection &p_Datos,
                                                  Collection &p_DatosList, int32_t p_lngMax, int32_t &p_lngSalto)
{
    const QString title = QStringLiteral("Imprimir Página Listado");
    helpers::atrapar(title, [&] { ImprimirPreImpreso(p_objPi); });
    const ColCampos *fields = nullptr;
    helpers::atrapar(title, [&] {
        fields = colCampos(p_objPi);
        if (fields)
            for (const auto &field : *fields)
                if (!field->booTabla)
                    field->ImprimirCampo(p_objPi, p_Datos);
    });
    helpers::atrapar(title, [&] {
        // Fixed before the loop because the count falls with each row removed. With p_lngMax 25
        // and 60 rows, 25 are printed and 35 are left for the next call.
        const int32_t rows = std::min<int32_t>(p_lngMax, p_DatosList.count());
        for (int32_t i = 1; i <= rows && p_DatosList.count() > 0; ++i) {
            // The row is always taken from the front, while i only tells the field which line of
            // the page it is on.
            const Collection row = helpers::coleccionDe(*p_DatosList.at(1));
            if (fields)
                for (const auto &field : *fields)
                    if (field->booTabla)
                        field->ImprimirCampoListado(p_objPi, row, i, p_lngSalto);
            // Removed even when the fields could not be loaded, so the list still gets shorter. If
            // printing the row throws, the trap ends the loop before this and the row stays in the
            // list.
            p_DatosList.removeAt(1);
        }
    });
}

// Empties p_Datos as it goes. Each item gets a fresh field that carries only the page code; an
// item that is not a collection is removed without being printed.
void clsPaginaImpresion::ImprimirAnexo(ClsProcesadorImpresion *p_objPi, Collection &p_Datos)
{
    const QString title = QStringLiteral("Imprimir Anexo");
    helpers::atrapar(title, [&] { ImprimirPreImpreso(p_objPi); });
    helpers::atrapar(title, [&] {
        while (p_Datos.count() > 0) {
            clsCampoImpresion field;
            field.strPagina = strCodigo;
            if (const std::optional<Collection> item = p_Datos.at(1)->toCollection())
                field.ImprimirAnexo(p_objPi, *item);
            p_Datos.removeAt(1);
        }
    });
}

// Needs no print data: the form is followed by each field's own test output, which receives
// nothing but the processor.
void clsPaginaImpresion::ImprimirPaginaPrueba(ClsProcesadorImpresion *p_objPi)
{
    helpers::sinAviso([&] { ImprimirPreImpreso(p_objPi); });
    helpers::sinAviso([&] {
        if (const ColCampos *fields = colCampos(p_objPi))
            for (const auto &field : *fields)
                field->ImprimirCampoPrueba(p_objPi);
    });
}

QString clsPaginaImpresion::strRutaPreimpreso(ClsProcesadorImpresion *p_objPi) const
{
    return KVG_FIC::strComponerRuta(p_objPi ? p_objPi->strCarpetaWMF() : QString(), strFichero);
}

// Mode 1 hands the form to the document writer, mode 2 sends it to the printer, and any other mode
// prints no form. Without a processor, or in mode 1 without a writer, it returns silently.
void clsPaginaImpresion::ImprimirPreImpreso(ClsProcesadorImpresion *p_objPi)
{
    helpers::atrapar(QStringLiteral("Imprimir Preimpreso"), [&] {
        if (!p_objPi)
            return;
        if (p_objPi->lngModo() == 1) {
            if (iProcesadorDOC *writer = p_objPi->frmProcesadorDOC())
                writer->booCargarPreimpreso(strRutaPreimpreso(p_objPi), strNumHoja, strDescripcion, strOrientacion, strEspecial,
                                            strCodigo, strIdPagFtoComun);
        } else if (p_objPi->lngModo() == 2) {
            // Only there because the call needs it: the return value decides whether the copy is
            // marked incomplete.
            bool failed = false;
            // Values on blank paper would pass for a form: the copy is not complete.
            if (!B_PRINTER::Impresora_ImprimirPreimpreso(strRutaPreimpreso(p_objPi), failed))
                p_objPi->MarcarIncompleto(QStringLiteral("No se pudo imprimir el impreso '%1' de la página '%2'.")
                                              .arg(strRutaPreimpreso(p_objPi), strCodigo));
            // Comes after the form so that the mark is laid over it, and runs in development even
            // when the form could not be printed.
            if (p_objPi->booDesarrollo())
                B_Impresion::ImprimirMarcarEjemplarNoValido(p_objPi, 1, p_objPi->picEjemplarNoValidoDesarrollo());
        }
    });
}
