/*
 * Keeps a collection of record formats, usually loaded from a database table, and uses them to
 * split, check, correct and build text records and to write or print lines. A record's format is
 * either named and found by formatNamed, or identified by asking the formats in collection order;
 * the format object then does the field work. Two caches over the collection are refilled when its
 * change count moves. Many calls catch errors, pass them to reportFailure and answer false, zero
 * or empty text. The composing calls also leave the reason of a refusal in m_fault, which the next
 * composition resets.
 */
#include "clsProcesadorFicheros.h"

#include "CodePage.h"
#include "FileSupport.h"
#include "HelperSupport.h"
#include "KVG_BAS.h"
#include "RunError.h"
#include "StorageEngine.h"
#include "clsInformeErrores.h"
#include "ModFunction.h"
#include "SystemPrinter.h"
#include "clsTabla.h"

#include <QFile>
#include <QFont>
#include <QSaveFile>
#include <limits>
#include <memory>

using files::itemAs;
using files::reportFailure;
using helpers::trimBlanks;
using helpers::upperTrim;

namespace {

// Shared by the check that tries the formats one after another and the check against one named
// format, so both put the same text among the errors.
QString notOfAnyFormat()
{
    return helpers::localized(QStringLiteral("El registro no pertenece a ninguno de los formatos posibles."),
                              QStringLiteral("Erregistroa ez da formatu posibleetako batekoa ere."));
}

// Why a file could not be written, in the user's language.
QString sinEscribir(const QString &p_strFichero, const QFileDevice &p_file)
{
    return helpers::localized(QStringLiteral("No se puede escribir el fichero '%1': %2"),
                              QStringLiteral("Ezin da '%1' fitxategia idatzi: %2"))
        .arg(p_strFichero, helpers::fileErrorDescription(p_file));
}

// A table or column name between double quotes, inner quotes doubled: never outside SQL.
QString quotedName(const QString &name) { return u'"' + QString(name).replace(u'"', QStringLiteral("\"\"")) + u'"'; }

}  // namespace

clsProcesadorFicheros::clsProcesadorFicheros() = default;

// ---------------------------------------------------------------------------------------
// Formats

bool clsProcesadorFicheros::booAgregarFormato(const QString &p_strFormato)
{
    // An empty name is refused without a message, while a repeated one is reported below.
    if (p_strFormato.isEmpty())
        return false;
    auto format = std::make_shared<ClsFormato>();
    format->setStrNombre(p_strFormato);
    // The key is the name as the format gives it back, not the parameter, so key and name agree
    // whatever the setter does to the text.
    if (m_formatos.tryAdd(Variant(std::shared_ptr<ObjectBase>(format)), format->strNombre()))
        return true;
    reportFailure(helpers::localized(QStringLiteral("Error del Formato"), QStringLiteral("Formatuaren errorea")),
                  helpers::localized(QStringLiteral("Ya hay un formato con el mismo código"), QStringLiteral("Badago kode bera duen formatu bat")));
    return false;
}

// Loads one format per distinct TIPO_REG, with its fields in ORDEN order, in place of the formats
// held before. The old ones are dropped before the first query, so a false result leaves an empty
// or partial collection and not the earlier one. A refused row marks the load as failed but the
// loop goes on, so one call can report the problems of the other rows and formats too.
bool clsProcesadorFicheros::booFormatos_Cargar(platform::Database &p_Dtb, const QString &p_strTablaBD)
{
    const QString title = QStringLiteral("Carga Formatos");
    bool failed = false;
    m_formatos = Collection();
    m_formatosPorNombre.clear();  // a new collection may count its changes as the old one did
    try {
        // A table name cannot be a bound parameter, so it enters the SQL through quotedName; the
        // record type is a value and is bound to the "?" of the second query.
        const QString typesSql = QStringLiteral("SELECT DISTINCT [TIPO_REG] FROM ") + quotedName(p_strTablaBD)
                                 + QStringLiteral(" ORDER BY [TIPO_REG]");
        const std::optional<Collection> types = KVG_BAS::colConsultaDAO(p_Dtb, typesSql);
        if (!types) {
            reportFailure(QString(), helpers::localized(QStringLiteral("Error al recuperar los formatos de la tabla '%1'."),
                                            QStringLiteral("Errorea '%1' taulako formatuak berreskuratzean."))
                                             .arg(p_strTablaBD)
                                         + QStringLiteral("\r\n") + typesSql);
            return false;
        }
        const QString rowsSql = QStringLiteral("SELECT * FROM ") + quotedName(p_strTablaBD)
                                + QStringLiteral("  WHERE [TIPO_REG] = ? ORDER BY [ORDEN]");
        for (const auto &typeEntry : *types) {
            const std::optional<Collection> typeRow = typeEntry.value.toCollection();
            const QString type = typeRow ? typeRow->item(QStringLiteral("TIPO_REG")).toString() : QString();
            // A type that is empty or already added is passed over together with its rows, and
            // this alone does not make the load fail.
            if (!booAgregarFormato(type))
                continue;
            const std::optional<Collection> rows = KVG_BAS::colConsultaDAO(p_Dtb, rowsSql, platform::Bindings{Variant(type)});
            if (!rows) {
                reportFailure(QString(), helpers::localized(QStringLiteral("Error al recuperar los campos del formato '%1'."),
                                                QStringLiteral("Errorea '%1' formatuko eremuak berreskuratzean."))
                                                 .arg(type)
                                             + QStringLiteral("\r\n") + rowsSql);
                // The format stays in the collection without fields and the remaining types are
                // still read, but the load as a whole answers false.
                failed = true;
                continue;
            }
            // Positions count from 1, so item(count()) is the format that booAgregarFormato has
            // just appended.
            ClsFormato *format = itemAs<ClsFormato>(m_formatos.item(m_formatos.count()));
            // Name of the table whose fields are being read, empty outside a table. It lives from
            // row to row: a TAB row sets it, the rows after it go into that table, and it is
            // emptied once no field is left to come. With a TAB row for a table of two fields
            // followed by rows A, B and C, A and B go into the table and C becomes a plain field
            // of the format.
            QString pendingTable;
            for (const auto &rowEntry : *rows) {
                const Collection row = *rowEntry.value.toCollection();
                const Variant *counter = row.find(QStringLiteral("CONTADOR"));
                const QString counterText = counter ? upperTrim(counter->toString()) : QString();
                if (counterText == QStringLiteral("TAB")) {
                    auto table = std::make_shared<clsTabla>();
                    table->AsignarPropiedades(row);
                    // Whether the format took the table is read from its field count before and
                    // after the call; only a table that was taken becomes the pending one.
                    const int before = format->colCampos().count();
                    format->AgregarTabla(table);
                    pendingTable = format->colCampos().count() > before ? table->strNombre() : QString();
                } else if (!pendingTable.isEmpty()) {
                    const clsTabla *table = itemAs<clsTabla>(format->colCampos().item(pendingTable));
                    // The table's own field count, taken before the call, is what shows afterwards
                    // whether the row was accepted.
                    const int before = table ? table->lngCampos() : 0;
                    // Set to 0 anew for each row, so the table is closed after this row unless
                    // AgregarCampoTabla writes another number here.
                    int16_t remaining = 0;
                    format->AgregarCampoTabla(pendingTable, row, type, p_strTablaBD, remaining);
                    // A row the table refused (full, unreadable, a repeated name) would move
                    // every later field: the load fails.
                    if (!table || table->lngCampos() == before)
                        failed = true;
                    if (remaining == 0)
                        pendingTable.clear();
                } else if (!format->booAgregarCampo(row, type, p_strTablaBD)) {
                    failed = true;
                }
            }
            // The rows of the type ran out while the table still waited for fields, so its
            // declared size and its rows do not agree.
            if (!pendingTable.isEmpty()) {
                reportFailure(QString(), helpers::localized(QStringLiteral("No se cargó correctamente la tabla '%1' del formato '%2'."),
                                                QStringLiteral("'%2' formatuko '%1' taula ez da behar bezala kargatu."))
                                                 .arg(pendingTable, type));
                failed = true;
            }
        }
        // This second pass over the formats is skipped after any failure above, since it would
        // work on incomplete field lists. It ends at the first format that refuses.
        if (!failed) {
            for (const auto &entry : m_formatos) {
                ClsFormato *format = itemAs<ClsFormato>(entry.value);
                if (!format || !format->booAgregar_LngIni_Campos()) {
                    failed = true;
                    break;
                }
            }
        }
    } catch (const std::exception &error) {
        reportFailure(title, error);
        failed = true;
    }
    return !failed;
}

// The name of the format at a position, or an empty Variant when there is no item there or the
// item is not a format. The Variant lets a caller tell "no format" from a name.
Variant clsProcesadorFicheros::strNombreFormato(int16_t p_intFormato) const
{
    const Variant *item = m_formatos.at(p_intFormato);
    const ClsFormato *format = item ? itemAs<ClsFormato>(*item) : nullptr;
    return format ? Variant(format->strNombre()) : Variant();
}

// Gives the formats in collection order, which is the order in which they are asked to identify a
// record. The list is a cache of raw pointers while the collection keeps the ownership, so the
// reference must not be held across a change of the formats, nor may a loop over it add or remove
// one. Being const does not make the call read-only: it may refill the cache, so two threads must
// not use the same object at once without a lock.
const std::vector<ClsFormato *> &clsProcesadorFicheros::formatosEnOrden() const
{
    // Every record is identified: the formats are told from the other items once.
    const quint64 changes = m_formatos.data()->changeCounts().changes;
    if (m_enOrdenTomados != changes) {
        m_enOrden.clear();
        for (const auto &entry : m_formatos) {
            if (ClsFormato *format = itemAs<ClsFormato>(entry.value))
                m_enOrden.push_back(format);
        }
        m_enOrdenTomados = changes;
    }
    return m_enOrden;
}

// The first format that recognises the record wins, so where two formats would accept the same
// record their place in the collection decides. Null means either that none recognised it or that
// the search failed and was reported; callers handle both the same way. The pointer is not owned
// by the caller and should not be kept after the formats change.
ClsFormato *clsProcesadorFicheros::objFormato(const QString &p_strRegistro) const
{
    try {
        for (ClsFormato *format : formatosEnOrden()) {
            if (format->booIdentificarRegistro(p_strRegistro))
                return format;
        }
    } catch (const std::exception &error) {
        reportFailure(QStringLiteral("objFormato"), error);
    }
    return nullptr;
}

// Finds a format by its key and returns a reference, so a failure can only leave as an exception:
// the callers run it inside a try block and turn the error into their own message and result. An
// entry that is not a ClsFormato raises a type mismatch. Only successful lookups are remembered,
// so a failed name is searched again on the next call.
ClsFormato &clsProcesadorFicheros::formatNamed(const QString &name) const
{
    // Every record of a file names its format, often several times: each name is looked up
    // once until the formats change.
    const quint64 changes = m_formatos.changeCounts().changes;
    // The remembered pointers belong to one state of the collection. Any change of its count drops
    // them all, because a format behind them may have been removed or stored under another name.
    if (m_formatosTomados != changes) {
        m_formatosPorNombre.clear();
        m_formatosTomados = changes;
    }
    // A plain walk over the remembered pairs, comparing the names exactly. Two spellings of one
    // name would therefore be looked up, and remembered, separately.
    for (const auto &[nombre, format] : m_formatosPorNombre)
        if (nombre == name)
            return *format;
    ClsFormato *format = itemAs<ClsFormato>(m_formatos.item(name));
    if (!format)
        throw RunError::fromNumber(kErrTypeMismatch);
    m_formatosPorNombre.emplace_back(name, format);
    return *format;
}

// Gives the name of the first format that recognises the record, or an empty text when none does.
// Unlike objFormato it catches nothing, so an error while identifying reaches the caller.
QString clsProcesadorFicheros::strFormato(const QString &p_strReg) const
{
    for (const ClsFormato *format : formatosEnOrden()) {
        if (format->booIdentificarRegistro(p_strReg))
            return format->strNombre();
    }
    return QString();
}

// ---------------------------------------------------------------------------------------
// Converters

QString clsProcesadorFicheros::strCUR_FIC(Currency p_curValor, int16_t p_intDecimal,
                                          const QString &p_strSeparadorDecimales, bool p_booConsigno) const
{
    Q_UNUSED(p_booConsigno);
    try {
        // The sign is taken off first and put back at the end, so digits and separator are worked
        // out on an amount that is not negative.
        const bool negative = p_curValor < Currency();
        const Currency amount = negative ? p_curValor.negated() : p_curValor;
        // A negative number of decimals counts as 0. toFixed is asked for 4 decimals at most and
        // further ones are added as zeros: 1.25 with 6 decimals gives "1.2500" and then
        // "1.250000".
        const int decimals = qMax<int>(0, p_intDecimal);
        QString text = amount.toFixed(qMin(decimals, 4));
        // Without decimals a final point is still written, so 12 becomes "12."; the step below
        // then has a character to replace in this case too.
        if (decimals == 0)
            text += u'.';
        else if (decimals > 4)
            text += QString(decimals - 4, u'0');
        // The point stands just before the decimals: "1234.50" has 7 characters, 7 - 2 - 1 = 4,
        // and index 4 is the point. Only the first character of the separator is used; an empty
        // separator leaves the point in place.
        if (!p_strSeparadorDecimales.isEmpty())
            text[text.size() - decimals - 1] = p_strSeparadorDecimales[0];
        return negative ? u'-' + text : text;
    } catch (const std::exception &error) {
        reportFailure(QStringLiteral("strCUR_FIC"), error);
        return QString();
    }
}

QString clsProcesadorFicheros::strLNG_FIC(int32_t p_lngValor) const { return QString::number(p_lngValor); }

// Written as S or N; booFTO_ExtraerCampo reads the S back as true and the N as false.
QString clsProcesadorFicheros::strBOO_FIC_SN(bool p_booValor) const
{
    return p_booValor ? QStringLiteral("S") : QStringLiteral("N");
}

// Written as X or one blank, so the result has one character either way. booFTO_ExtraerCampo reads
// the X back as true and the blank as false.
QString clsProcesadorFicheros::strBOO_FIC_X(bool p_booValor) const
{
    return p_booValor ? QStringLiteral("X") : QStringLiteral(" ");
}

void clsProcesadorFicheros::ListaTiposDeCampo(Collection &p_Datos) const { ClsCampo::ObtenerListaTipos(p_Datos); }

// ---------------------------------------------------------------------------------------
// Decomposition and field access

int32_t clsProcesadorFicheros::lngLongitudCampo(const QString &p_strFormato, const QString &p_strTabla,
                                                const QString &p_strCampo) const
{
    // Zero is also the answer after a reported failure, so a caller cannot tell from the number
    // alone that the format was not found.
    try {
        return formatNamed(p_strFormato).lngLongitudCampo(p_strTabla, p_strCampo);
    } catch (const std::exception &error) {
        reportFailure(QStringLiteral("Longitud Campo"), error);
        return 0;
    }
}

int32_t clsProcesadorFicheros::lngContadorCampo(const QString &p_strFormato, const QString &p_strCampo) const
{
    try {
        return formatNamed(p_strFormato).lngContadorCampo(p_strCampo);
    } catch (const std::exception &error) {
        reportFailure(QStringLiteral("Contador Campo"), error);
        return 0;
    }
}

// Splits a record into the caller's collection with the format that recognises it. The collection
// is emptied first, so old values do not survive when no format recognises the record or the split
// fails.
bool clsProcesadorFicheros::booFTO_COL(const QString &p_strRegistro, Collection &p_Datos) const
{
    try {
        p_Datos.clear();
        const ClsFormato *format = objFormato(p_strRegistro);
        return format && format->booObtenerValorCampoTabla(p_strRegistro, p_Datos);
    } catch (const std::exception &error) {
        reportFailure(QStringLiteral("FTO_COL"), error);
        return false;
    }
}

bool clsProcesadorFicheros::booFTO_CamposValoresCOL(const QString &p_strRegistro, Collection &p_Datos,
                                                    const QString &p_strFormato) const
{
    try {
        // A given name is taken at its word and the record is not identified. Without a name the
        // record itself must be recognised, and a null format ends in false without a message from
        // here.
        const ClsFormato *format = p_strFormato.isEmpty() ? objFormato(p_strRegistro) : &formatNamed(p_strFormato);
        return format && format->booFTO_CamposValoresCOL(p_strRegistro, p_Datos);
    } catch (const std::exception &error) {
        reportFailure(QStringLiteral("FTO_Campos ValoresCOL"), error);
        return false;
    }
}

// p_strFormato goes in and out. Given a name, that format is used and the text is left alone;
// given none, the format is identified from the record and its name is handed back.
bool clsProcesadorFicheros::booFTO_MAO(const QString &p_strRegistro, Collection &p_Datos, QString &p_strFormato) const
{
    try {
        p_Datos.clear();
        // A name made only of blanks counts as none, so the record is identified instead of
        // looking up a blank key.
        const bool named = !trimBlanks(p_strFormato).isEmpty();
        const ClsFormato *format = named ? &formatNamed(p_strFormato) : objFormato(p_strRegistro);
        if (!format)
            return false;
        const bool loaded = format->booCargar_Maestro(p_strRegistro, p_Datos, ClsCampo::Vista::MAO);
        // Set even when the load has failed, so the caller can still say which format the record
        // belongs to.
        if (!named)
            p_strFormato = format->strNombre();
        return loaded;
    } catch (const std::exception &error) {
        reportFailure(QStringLiteral("FTO_MAO"), error);
        return false;
    }
}

// Works as booFTO_MAO does, with the format's name handed back when none was given, but loads the
// values in the MAC view.
bool clsProcesadorFicheros::booFTO_MAC(const QString &p_strRegistro, Collection &p_Datos, QString &p_strFormato) const
{
    try {
        p_Datos.clear();
        const bool named = !p_strFormato.isEmpty();
        const ClsFormato *format = named ? &formatNamed(p_strFormato) : objFormato(p_strRegistro);
        if (!format)
            return false;
        const bool loaded = format->booCargar_Maestro(p_strRegistro, p_Datos, ClsCampo::Vista::MAC);
        if (!named)
            p_strFormato = format->strNombre();
        return loaded;
    } catch (const std::exception &error) {
        reportFailure(QStringLiteral("FTO_MAC"), error);
        return false;
    }
}

// The MAP view has no format argument: the record has to be recognised by one of the formats, and
// which one it was is not told.
bool clsProcesadorFicheros::booFTO_MAP(const QString &p_strRegistro, Collection &p_Datos) const
{
    try {
        p_Datos.clear();
        const ClsFormato *format = objFormato(p_strRegistro);
        return format && format->booCargar_Maestro(p_strRegistro, p_Datos, ClsCampo::Vista::MAP);
    } catch (const std::exception &error) {
        reportFailure(QStringLiteral("FTO_MAO"), error);
        return false;
    }
}

QString clsProcesadorFicheros::strFTO_ExtraerCampo(const QString &p_strRegistro, const QString &p_strNombre,
                                                   const QString &p_strTabla, int16_t p_intNumFila,
                                                   const QString &p_strFormato) const
{
    // An empty text may be an empty field, a record that no format recognises or a reported
    // failure; a caller that must tell them apart has to check the format first.
    try {
        const ClsFormato *format = p_strFormato.isEmpty() ? objFormato(p_strRegistro) : &formatNamed(p_strFormato);
        return format ? format->strExtraerCampo(p_strRegistro, p_strNombre, p_strTabla, p_intNumFila) : QString();
    } catch (const std::exception &error) {
        reportFailure(QStringLiteral("FTO_ExtraerCampo"), error);
        return QString();
    }
}

bool clsProcesadorFicheros::booFTO_AsignarValor(QString &p_strRegistro, const QString &p_strValor,
                                                const QString &p_strNombreCampo, const QString &p_strTabla,
                                                int16_t p_intNumFila, const QString &p_strFormato,
                                                bool p_booMostrarMensajeError, QString &p_strMensajeError) const
{
    // Emptied before anything else, so a message from an earlier call is not taken for one of this
    // call.
    p_strMensajeError.clear();
    try {
        // Without a name the format is identified from the record as it stands before the change.
        // A caller that sets several fields in turn can pass the name, which spares the search and
        // does not depend on the record being recognisable at each step.
        const ClsFormato *format = p_strFormato.isEmpty() ? objFormato(p_strRegistro) : &formatNamed(p_strFormato);
        return format && format->BooAsignarValor(p_strRegistro, p_strValor, p_strNombreCampo, p_strTabla, p_intNumFila,
                                                 p_booMostrarMensajeError, p_strMensajeError);
    } catch (const std::exception &error) {
        reportFailure(QStringLiteral("FTO_AsignarValor"), error);
        return false;
    }
}

// An empty format name gets a message of its own instead of being sent to the lookup. Zero is
// returned in that case and after any other failure.
int32_t clsProcesadorFicheros::lngNumFilasTabla(const QString &p_strFormato, const QString &p_strTabla) const
{
    if (p_strFormato.isEmpty()) {
        reportFailure(helpers::localized(QStringLiteral("Número Filas Tabla"), QStringLiteral("Taularen errenkada kopurua")),
                      helpers::localized(QStringLiteral("Nombre de Formato vácio"), QStringLiteral("Formatuaren izena hutsik dago")));
        return 0;
    }
    try {
        return formatNamed(p_strFormato).lngNumFilasTabla(p_strTabla);
    } catch (const std::exception &error) {
        reportFailure(QStringLiteral("Número Filas Tabla "), error);
        return 0;
    }
}

// Common first step of the typed readers below. It passes no format name, so the record is
// identified anew on each call, and a failed extraction arrives as an empty text, just like a
// blank field.
QString clsProcesadorFicheros::trimmedField(const QString &p_strRegistro, const QString &p_strNombre,
                                            const QString &p_strTabla, int16_t p_intNumFila) const
{
    return trimBlanks(strFTO_ExtraerCampo(p_strRegistro, p_strNombre, p_strTabla, p_intNumFila, QString()));
}

// Reads the field as a whole number. A blank field reads as 0, and a text that cannot be converted
// is reported and also gives 0.
int32_t clsProcesadorFicheros::lngFTO_ExtraerCampo(const QString &p_strRegistro, const QString &p_strNombre,
                                                   const QString &p_strTabla, int16_t p_intNumFila) const
{
    try {
        QString text = trimmedField(p_strRegistro, p_strNombre, p_strTabla, p_intNumFila);
        if (text.isEmpty())
            text = QStringLiteral("0");
        return files::wholeNumber(text);
    } catch (const std::exception &error) {
        reportFailure(QStringLiteral("FTO_ExtraerCampo"), error);
        return 0;
    }
}

// True for X or S in upper or lower case, after trimming. Anything else is false, including a
// blank field, "N", "1" and a field that could not be extracted.
bool clsProcesadorFicheros::booFTO_ExtraerCampo(const QString &p_strRegistro, const QString &p_strNombre,
                                                const QString &p_strTabla, int16_t p_intNumFila) const
{
    const QString text = trimmedField(p_strRegistro, p_strNombre, p_strTabla, p_intNumFila).toUpper();
    return text == QStringLiteral("X") || text == QStringLiteral("S");
}

// Reads the field as an amount with a point as decimal mark, a blank field counting as 0.
// p_booImporte is a switch despite its type: when it is not zero, the field holds hundredths and
// the result is divided by 100, so "12345" gives 123.45. Text that is not an amount is reported
// and gives 0.
Currency clsProcesadorFicheros::curFTO_ExtraerCampo(const QString &p_strRegistro, const QString &p_strNombre,
                                                    const QString &p_strTabla, int16_t p_intNumFila,
                                                    Currency p_booImporte) const
{
    try {
        QString text = trimmedField(p_strRegistro, p_strNombre, p_strTabla, p_intNumFila);
        if (text.isEmpty())
            text = QStringLiteral("0");
        const std::optional<Currency> amount = Currency::fromText(text, u'.');
        if (!amount)
            throw RunError::fromNumber(kErrTypeMismatch);
        // With the switch off, or for a zero amount, there is nothing to divide and the value is
        // returned as read.
        if (p_booImporte == Currency() || *amount == Currency())
            return *amount;
        // Hundredths: divided exactly, the last ten-thousandth rounded half to even.
        const int64_t raw = amount->raw();
        // raw() counts ten-thousandths, so dividing it by 100 in integers avoids floating point.
        // C++ truncates towards zero and gives the remainder the sign of the amount, which is why
        // both signs are tested below.
        int64_t quotient = raw / 100;
        const int64_t remainder = raw % 100;
        // An exact half moves only an odd quotient: raw 150 gives 1 and remainder 50, so 2, while
        // raw 250 gives 2 and remainder 50 and stays 2. Raw -150 gives -1 and remainder -50 and
        // becomes -2, moving away from zero because of the sign test on raw.
        if (remainder > 50 || remainder < -50 || ((remainder == 50 || remainder == -50) && (quotient % 2 != 0)))
            quotient += raw < 0 ? -1 : 1;
        return Currency::fromRaw(quotient);
    } catch (const std::exception &error) {
        reportFailure(QStringLiteral("FTO_ExtraerCampo"), error);
        return Currency();
    }
}

// Reads a field whose decimals are written out with a point, and does not divide. A blank field
// gives 0, as does a text that is not an amount, this one after a message.
Currency clsProcesadorFicheros::curFTO_ExtraerCampoDecimal(const QString &p_strRegistro, const QString &p_strNombre,
                                                           const QString &p_strTabla, int16_t p_intNumFila) const
{
    try {
        QString text = trimmedField(p_strRegistro, p_strNombre, p_strTabla, p_intNumFila);
        if (text.isEmpty()) {
            text = QStringLiteral("+0.000");
        } else {
            // Fills up short texts with zeros: "12" has no point and becomes "12.000", "1.5" has
            // it at position 2 and gets 4 - 2 = 2 zeros, "1.500". Zeros after the decimals do not
            // change the amount.
            const int point = text.lastIndexOf(u'.') + 1;  // 1-based, 0 when none
            if (point == 0)
                text += QStringLiteral(".000");
            else if (point <= 3)
                text += QString(4 - point, u'0');
        }
        const std::optional<Currency> amount = Currency::fromText(text, u'.');
        if (!amount)
            throw RunError::fromNumber(kErrTypeMismatch);
        return *amount;
    } catch (const std::exception &error) {
        reportFailure(QStringLiteral("FTO_ExtraerCampo"), error);
        return Currency();
    }
}

// ---------------------------------------------------------------------------------------
// Verification and correction

bool clsProcesadorFicheros::booFTO_Validar_Extendida(const QString &p_strRegistro, Collection &p_Errores,
                                                     QString &p_strFormato, bool p_booValidarNum) const
{
    // Emptied first, so an empty name on return means that no format was found for the record.
    p_strFormato.clear();
    try {
        const ClsFormato *format = nullptr;
        // Walks the formats itself and not through objFormato, which would turn an error into "not
        // found". Here such an error is reported under this call's title and the text about
        // unknown formats is not added.
        for (const ClsFormato *candidate : formatosEnOrden()) {
            if (candidate->booIdentificarRegistro(p_strRegistro)) {
                format = candidate;
                break;
            }
        }
        if (!format) {
            // Errors are appended and the collection is not emptied here, so a caller can gather
            // those of several records in one collection.
            p_Errores.add(Variant(notOfAnyFormat()));
            return false;
        }
        // Set before the fields are checked, so the caller gets the name for a record with errors
        // too.
        p_strFormato = format->strNombre();
        return format->booVerificarRegistro(p_strRegistro, p_Errores, nullptr, p_booValidarNum);
    } catch (const std::exception &error) {
        reportFailure(QStringLiteral("FTO_Validar"), error);
        return false;
    }
}

bool clsProcesadorFicheros::booFTO_Validar(const QString &p_strRegistro, Collection &p_Errores,
                                           bool p_booValidarNum) const
{
    QString format;
    return booFTO_Validar_Extendida(p_strRegistro, p_Errores, format, p_booValidarNum);
}

bool clsProcesadorFicheros::booVerificarRegistro(const QString &p_strRegistro, Collection &p_Errores,
                                                 bool p_booValidarNum) const
{
    return booFTO_Validar(p_strRegistro, p_Errores, p_booValidarNum);
}

// With a name, the record is checked against that format without testing that the record
// identifies as it. Without one, the format is searched and its name returned in p_strFormato.
bool clsProcesadorFicheros::booVerificarRegistro_Extendida(const QString &p_strRegistro, Collection &p_Errores,
                                                           QString &p_strFormato) const
{
    if (p_strFormato.isEmpty())
        return booFTO_Validar_Extendida(p_strRegistro, p_Errores, p_strFormato, true);
    try {
        return formatNamed(p_strFormato).booVerificarRegistro(p_strRegistro, p_Errores, nullptr, true);
    } catch (const std::exception &error) {
        reportFailure(QStringLiteral("booVerificarRegistro_Extendida: '") + p_strFormato + QStringLiteral("'"), error);
        return false;
    }
}

// Checks against one named format. Whenever the check does not pass, whether through field errors
// or because the name was not found, the general text about formats is appended after the errors
// already gathered.
bool clsProcesadorFicheros::booFTO_VerificarRegistro(const QString &p_strRegistro, Collection &p_Errores,
                                                     const QString &p_strFormato) const
{
    bool passed = false;
    try {
        passed = formatNamed(p_strFormato).booVerificarRegistro(p_strRegistro, p_Errores, nullptr, true);
    } catch (const std::exception &error) {
        reportFailure(QStringLiteral("FTO_VerificarRegistro"), error);
        passed = false;
    }
    if (!passed)
        p_Errores.add(Variant(notOfAnyFormat()));
    return passed;
}

// Returns the corrected record, the same record when nothing was corrected, or an empty text after
// a reported failure. The warnings about replaced contents are appended to p_colModificaciones.
QString clsProcesadorFicheros::strCorregirErroresFormato(const QString &p_strRegistro, const QString &p_strFormato,
                                                         Collection &p_colModificaciones) const
{
    bool limpio = false;
    return corregir(p_strRegistro, p_strFormato, p_colModificaciones, limpio);
}

// Corrects first and checks afterwards, so p_Errores describes the record as corrected. A
// non-numeric content replaced by its default shows up as a warning in p_colModificaciones, while
// a missing mandatory value, which is not corrected, is still found by the second check.
bool clsProcesadorFicheros::booCorregirYVerificar(QString &p_strRegistro, QString &p_strFormato,
                                                  Collection &p_colModificaciones, Collection &p_Errores,
                                                  const TextoCorreccion &p_Texto) const
{
    bool limpio = false;
    const QString corregido = corregir(p_strRegistro, p_strFormato, p_colModificaciones, limpio, p_Texto);
    // An empty text means that the correction failed; the caller's record is then kept and checked
    // as it was.
    if (!corregido.isEmpty())
        p_strRegistro = corregido;
    // The first check already found nothing on this same record, so a second one would only repeat
    // the work.
    if (limpio)
        return true;
    return booVerificarRegistro_Extendida(p_strRegistro, p_Errores, p_strFormato);
}

// Runs the check of the named format with a report attached. The format adds a note to the report
// for the errors it finds, and the report builds the corrected record as the notes arrive.
// p_limpio tells booCorregirYVerificar whether the check may be left out afterwards; it starts as
// false and stays so on failure, which forces the second check.
QString clsProcesadorFicheros::corregir(const QString &p_strRegistro, const QString &p_strFormato,
                                        Collection &p_colModificaciones, bool &p_limpio,
                                        const TextoCorreccion &p_Texto) const
{
    p_limpio = false;
    try {
        const ClsFormato &format = formatNamed(p_strFormato);
        clsInformeErrores report(format.strNombre(), p_strRegistro);
        // These errors belong to the record before correction, so they serve only to decide
        // p_limpio and are not handed to the caller.
        Collection errors;
        const bool passed = format.booVerificarRegistro(p_strRegistro, errors, &report, true);
        // All the conditions are needed: the check passed, it left neither errors nor notes, and
        // the format confirms booVerificacionSilenciosa. The last one is asked only when the
        // others hold.
        p_limpio = passed && errors.count() == 0 && report.colNotas.count() == 0 && format.booVerificacionSilenciosa();
        // Notes of number 1 are not corrected. With only such notes the record goes back unchanged
        // and no warnings are written.
        if (report.lngCorregidos() >= 1) {
            report.InformeModificaciones(p_colModificaciones, p_Texto);
            return report.strRegistroCorregido;
        }
        return p_strRegistro;
    } catch (const std::exception &error) {
        reportFailure(QStringLiteral("strCorregirErroresFormato"), error);
        return QString();
    }
}

// ---------------------------------------------------------------------------------------
// Composition

QString clsProcesadorFicheros::compose(const QString &p_strTipo, const Collection &p_Datos, const QString &mode,
                                       const QString &title)
{
    // Each composition starts with a fresh fault, so m_fault speaks of the latest call only. The
    // type is filled in even when all goes well; it is the "present" flag that tells a failure.
    m_fault = RecordFault();
    const QString type = trimBlanks(p_strTipo.toUpper());
    m_fault.format = type;
    // Only the VAC mode may come without data, since strMAVAC_FTO passes an empty collection on
    // purpose. In the other modes an empty collection is refused before the format is even looked
    // up.
    if (mode != QStringLiteral("VAC") && p_Datos.count() == 0) {
        m_fault.present = true;
        m_fault.message = helpers::localized(QStringLiteral("Intenta generar un registro del tipo '%1' sin datos."),
                                     QStringLiteral("'%1' motako erregistro bat daturik gabe sortu nahi da."))
                              .arg(type);
        reportFailure(helpers::localized(QStringLiteral("Generar Registro"), QStringLiteral("Erregistroa sortu")), m_fault.message);
        return QString();
    }
    const ClsFormato *format = nullptr;
    try {
        format = &formatNamed(type);
    } catch (const std::exception &error) {
        // Two messages on purpose: the error of the lookup itself, then a readable one with the
        // type. Only the second is kept in m_fault.
        reportFailure(title, error);
        m_fault.present = true;
        m_fault.message = helpers::localized(QStringLiteral("No se encuentra el formato '%1'."), QStringLiteral("Ez da '%1' formatua aurkitzen."))
                              .arg(type);
        reportFailure(helpers::localized(QStringLiteral("Generar registro"), QStringLiteral("Erregistroa sortu")), m_fault.message);
        return QString();
    }
    FieldFault fault;
    // Runs outside the try block above, so an exception thrown while building goes to the caller;
    // a refused value is expected to come back in the fault instead.
    const QString record = format->strConstruirRegistro(p_Datos, mode, &fault);
    if (fault.present) {
        // A refused or missing value would leave a filler in a tax file: no record.
        m_fault.present = true;
        m_fault.field = fault.field;
        m_fault.value = fault.value;
        m_fault.message = fault.message;
        return QString();
    }
    // The position of a field depends on the length of those before it, so a record that is too
    // long or too short is rejected. For example, 249 characters against a format of 250 give an
    // empty text and a fault with both numbers.
    if (record.size() != format->lnglongitud()) {
        m_fault.present = true;
        m_fault.message = helpers::localized(QStringLiteral("El registro del tipo '%1' tiene %2 caracteres y su formato %3."),
                                     QStringLiteral("'%1' motako erregistroak %2 karaktere ditu, eta haren formatuak %3."))
                              .arg(type, QString::number(record.size()), QString::number(format->lnglongitud()));
        reportFailure(helpers::localized(QStringLiteral("Generar Registro"), QStringLiteral("Erregistroa sortu")), m_fault.message);
        return QString();
    }
    return record;
}

// Composes the record from no data at all, which only the VAC mode allows.
QString clsProcesadorFicheros::strMAVAC_FTO(const QString &p_strTipo)
{
    return compose(p_strTipo, Collection(), QStringLiteral("VAC"), QStringLiteral("MAC_FTO"));
}

QString clsProcesadorFicheros::strMAO_FTO(const QString &p_strTipo, const Collection &p_Datos)
{
    return compose(p_strTipo, p_Datos, QStringLiteral("MAO"), QStringLiteral("MAC_FTO"));
}

QString clsProcesadorFicheros::strMAC_FTO(const QString &p_strTipo, const Collection &p_Datos)
{
    return compose(p_strTipo, p_Datos, QStringLiteral("MAC"), QStringLiteral("MAC_FTO"));
}

QString clsProcesadorFicheros::strCOL_FTO(const QString &p_strTipo, const Collection &p_Datos)
{
    return compose(p_strTipo, p_Datos, QStringLiteral("COL"), QStringLiteral("strCOL_FTO"));
}

// The first parameter is the type of the record to build, not a record: it is passed on as the
// type of strMAC_FTO.
QString clsProcesadorFicheros::strGenerarRegistro(const QString &p_strRegistro, const Collection &p_Datos)
{
    return strMAC_FTO(p_strRegistro, p_Datos);
}

QString clsProcesadorFicheros::strGenerarRegistroValDefecto(const QString &p_strTipo) { return strMAVAC_FTO(p_strTipo); }

// ---------------------------------------------------------------------------------------
// Text files

bool clsProcesadorFicheros::booCOL_FTX(const QString &p_strFichero, const Collection &p_Datos, bool p_booSinSaltoL) const
{
    const QString title = QStringLiteral("COL_FXT");
    // QSaveFile writes to a temporary file and puts it in place on commit, so until then an
    // earlier file of the same name stays whole. Every failure below ends without a successful
    // commit.
    QSaveFile file(p_strFichero);
    if (!file.open(QIODevice::WriteOnly)) {
        reportFailure(title, sinEscribir(p_strFichero, file));
        return false;
    }
    bool failed = false;
    const int count = p_Datos.count();
    int line = 0;
    for (const auto &entry : p_Datos) {
        ++line;
        QString text;
        try {
            // An object has no text to write. The entry is reported and the loop goes on, so other
            // bad entries are told in the same call, although the file will not be kept.
            if (entry.value.isObject())
                throw RunError::fromNumber(kErrTypeMismatch);
            text = entry.value.asText();
        } catch (const std::exception &error) {
            reportFailure(title, error);
            failed = true;
            continue;
        }
        // A character the code page lacks would come out as "?" and change a name in the file.
        if (!platform::fitsAnsi(text)) {
            // Looks for the first character that does not fit, only to name it in the message
            // together with the line number, which counts from 1.
            int at = 0;
            while (at < text.size() && platform::fitsAnsi(QStringView(text).mid(at, 1)))
                ++at;
            reportFailure(title, helpers::localized(QStringLiteral("La línea %1 contiene el carácter '%2', que no se puede escribir en el fichero '%3'."),
                                                QStringLiteral("%1. lerroak '%2' karakterea du, eta ezin da '%3' fitxategian idatzi."))
                                     .arg(QString::number(line), text.mid(at, 1), p_strFichero));
            failed = true;
            break;
        }
        QByteArray bytes = platform::toAnsi(text);
        // Each line ends with CR LF, and p_booSinSaltoL leaves it off the last one only: three
        // lines give two line breaks instead of three.
        if (!(line == count && p_booSinSaltoL))
            bytes.append("\r\n", 2);
        // Compared with the number of bytes after conversion and not with the characters of the
        // text; a write that fails returns -1 and falls in here too.
        if (file.write(bytes) != bytes.size()) {
            reportFailure(title, sinEscribir(p_strFichero, file));
            failed = true;
            break;
        }
    }
    if (failed) {
        // cancelWriting gives up the temporary file, so lines already written do not reach the
        // destination.
        file.cancelWriting();
        return false;
    }
    // The data may only reach the disk at this point, so a full disk or a destination that cannot
    // be replaced can show up here after all writes went well.
    if (!file.commit()) {
        reportFailure(title, sinEscribir(p_strFichero, file));
        return false;
    }
    return true;
}

bool clsProcesadorFicheros::booGenerarFichero(const QString &p_strFichero, const Collection &p_Datos) const
{
    return booCOL_FTX(p_strFichero, p_Datos, false);
}

// ---------------------------------------------------------------------------------------
// Printed lines

bool clsProcesadorFicheros::booCOL_IMP(const Collection &p_Datos, bool p_booFinalizarImpreso) const
{
    const QString title = QStringLiteral("COL_IMP");
    // One shared printer object holds the open document. Lines printed with p_booFinalizarImpreso
    // false stay in it, and a later call continues the same document until one of them ends it.
    helpers::SystemPrinter &printer = helpers::SystemPrinter::instance();
    const QFont font(QStringLiteral("Courier New"), 8);
    bool failed = false;
    for (const auto &entry : p_Datos) {
        try {
            if (entry.value.isObject())
                throw RunError::fromNumber(kErrTypeMismatch);
            if (!printer.printLine(entry.value.asText(), font))
                throw RunError(kErrInvalidProcedureCall, helpers::localized(QStringLiteral("No se puede imprimir en la impresora."),
                                                                       QStringLiteral("Ezin da inprimagailuan inprimatu.")));
        } catch (const std::exception &error) {
            // A line that fails does not stop the rest: the others are still printed and the call
            // answers false at the end.
            reportFailure(title, error);
            failed = true;
        }
    }
    // A document that does not end whole is told by the printer itself.
    if (p_booFinalizarImpreso && printer.hasDocument() && !printer.endDoc())
        failed = true;
    return !failed;
}

bool clsProcesadorFicheros::booGenerarImpreso(const Collection &p_Datos, bool p_booFinalizarImpreso) const
{
    return booCOL_IMP(p_Datos, p_booFinalizarImpreso);
}

// Gathers the report lines of one format, or of all when the name is empty or blank. Names are
// compared trimmed and in upper case. A name that no format has leaves the collection empty and
// still answers true.
bool clsProcesadorFicheros::booObtenerInforme(const QString &p_strFormato, Collection &p_Datos) const
{
    try {
        const QString key = upperTrim(p_strFormato);
        p_Datos.clear();
        for (const auto &entry : m_formatos) {
            const ClsFormato *format = itemAs<ClsFormato>(entry.value);
            if (format && (key.isEmpty() || key == upperTrim(format->strNombre())))
                format->ObtenerInforme(p_Datos);
        }
        return true;
    } catch (const std::exception &error) {
        reportFailure(QStringLiteral("Obtener informe"), error);
        return false;
    }
}

// With a name, prints that format's report and ends the document. With an empty one it calls
// itself for each format by name, so each gets a document of its own, and a failure in one does
// not keep the others from being printed.
bool clsProcesadorFicheros::booFormato_A_Impresora(const QString &p_strFormato) const
{
    try {
        if (!p_strFormato.isEmpty()) {
            Collection lines;
            return booObtenerInforme(p_strFormato, lines) && booGenerarImpreso(lines, true);
        }
        bool passed = true;
        for (const auto &entry : m_formatos) {
            const ClsFormato *format = itemAs<ClsFormato>(entry.value);
            if (!format || !booFormato_A_Impresora(format->strNombre()))
                passed = false;
        }
        return passed;
    } catch (const std::exception &error) {
        reportFailure(QStringLiteral("Impresión de Formatos"), error);
        return false;
    }
}

// Unlike the printing call, an empty name needs no loop here: booObtenerInforme joins the lines of
// all formats and they go into one file.
bool clsProcesadorFicheros::booFormato_A_Fichero(const QString &p_strFormato, const QString &p_strFichero) const
{
    try {
        Collection lines;
        return booObtenerInforme(p_strFormato, lines) && booGenerarFichero(p_strFichero, lines);
    } catch (const std::exception &error) {
        reportFailure(QStringLiteral("Fichero de Formatos"), error);
        return false;
    }
}

// ---------------------------------------------------------------------------------------
// Separated records and data files

bool clsProcesadorFicheros::booFSP_COL(const QString &p_strRegistro, Collection &p_Datos,
                                       const QString &p_strSeparador, int16_t p_intCampos) const
{
    // Splits a line at the separator, trimming each piece. With ";" and 5 fields, "a; b;;c" gives
    // "a", "b", "", "c" and one more empty value as filling.
    try {
        p_Datos.clear();
        QString current;
        for (const QChar character : p_strRegistro) {
            // Tabs and line breaks are turned into an empty piece before the comparison, so they
            // vanish from the values, and a tab given as separator would not split anything.
            const bool dropped = character == u'\t' || character == u'\n' || character == u'\r';
            const QString piece = dropped ? QString() : QString(character);
            // Compared one character at a time, so a separator of two or more characters never
            // matches and the line stays in one piece.
            if (piece == p_strSeparador) {
                p_Datos.add(Variant(trimBlanks(current)));
                current.clear();
            } else {
                current += piece;
            }
        }
        // What follows the last separator is added only if it is not empty: "a;b;" gives two
        // values, and a third one only through the filling below.
        if (!current.isEmpty())
            p_Datos.add(Variant(trimBlanks(current)));
        // Fills up to p_intCampos and never cuts: with more values than asked for the number is
        // negative and the loop does not run.
        const int missing = p_intCampos - p_Datos.count();
        for (int index = 0; index < missing; ++index)
            p_Datos.add(Variant(QString()));
        return true;
    } catch (const std::exception &error) {
        reportFailure(QStringLiteral("FSP_COL"), error);
        return false;
    }
}

bool clsProcesadorFicheros::booDescomponerRegistro(const QString &p_strRegistro, Collection &p_Datos,
                                                   const QString &p_strSeparador, int16_t p_intCampos) const
{
    return booFSP_COL(p_strRegistro, p_Datos, p_strSeparador, p_intCampos);
}

bool clsProcesadorFicheros::booDescomponerRegistroDatos(const QString &p_strRegistro, Collection &p_Datos) const
{
    return booFTO_COL(p_strRegistro, p_Datos);
}

// Reads a whole data file and collects the values of the records at which the section changes,
// each after a heading of three lines. The container is emptied first, so it is empty when the
// file cannot be opened; after a later error it keeps what was gathered so far.
void clsProcesadorFicheros::TratarFicheroDatos(const QString &p_strFichero, Collection &p_Contenedor) const
{
    const QString title = QStringLiteral("Tratamiento Datos");
    p_Contenedor.clear();
    QFile file(p_strFichero);
    if (!file.open(QIODevice::ReadOnly)) {
        reportFailure(title, QStringLiteral("No se puede abrir el fichero '") + p_strFichero + QStringLiteral("': ")
                                 + file.errorString());
        return;
    }
    try {
        const QString text = platform::fromAnsi(file.readAll());
        // Section last seen, handed to booCambioSeccion with each record. It lives outside the
        // loop because the change is judged against the records before.
        QString state = QStringLiteral(" ");
        bool stopped = false;
        const QString rule(100, u'-');
        // Lines end with CR LF, CR or LF.
        qsizetype start = 0;
        while (start < text.size()) {
            qsizetype end = start;
            while (end < text.size() && text[end] != u'\r' && text[end] != u'\n')
                ++end;
            const QString line = text.mid(start, end - start);
            // Skips two characters for CR LF and one for a lone CR or LF. The bound is tested
            // before the characters are read, so a line that ends with the text is not read past;
            // start then goes beyond the size and the loop ends.
            start = end + (end + 1 < text.size() && text[end] == u'\r' && text[end + 1] == u'\n' ? 2 : 1);
            if (stopped || trimBlanks(line).isEmpty())
                continue;
            Collection values;
            // The first line that cannot be split stops the treatment: the remaining lines are
            // walked over but no longer looked at.
            if (!booDescomponerRegistroDatos(line, values)) {
                stopped = true;
                continue;
            }
            if (values.count() == 0)
                continue;
            // Positions count from 1; the first value of the record is what marks its section and
            // goes into the heading.
            const QString first = values.item(1).toString();
            if (ModFunction::booCambioSeccion(first, state)) {
                p_Contenedor.add(Variant(rule));
                p_Contenedor.add(Variant(QStringLiteral("    Formato: ") + first));
                p_Contenedor.add(Variant(rule));
                p_Contenedor.add(Variant(values));
            }
        }
    } catch (const std::exception &error) {
        reportFailure(title, error);
    }
}

// ---------------------------------------------------------------------------------------
// Editing in memory

bool clsProcesadorFicheros::booBorrarFormato(const QString &p_strFormato)
{
    // Removing the entry changes the collection's count, and with it the cached pointers to the
    // format are renewed on the next lookup.
    if (m_formatos.remove(p_strFormato))
        return true;
    reportFailure(QStringLiteral("Error del Formato"),
                  QStringLiteral("No existe ") + p_strFormato + QStringLiteral("' en la Colección de Formatos"));
    return false;
}

bool clsProcesadorFicheros::booModificarFormato(const QString &p_strViejo, const QString &p_strNuevo)
{
    const QString title = QStringLiteral("Modificar Formato");
    bool failed = false;
    try {
        // A copy of the entry, not a reference into the collection, so the format is still held
        // here while the collection is being changed.
        const Variant item = m_formatos.item(p_strViejo);
        ClsFormato *format = itemAs<ClsFormato>(item);
        if (!format)
            throw RunError::fromNumber(kErrTypeMismatch);
        // The name is set before the entry is added because the new key is read back from the
        // format.
        format->setStrNombre(p_strNuevo);
        // Added again under the new name just before the old entry, so it keeps its place.
        m_formatos.addBefore(item, format->strNombre(), p_strViejo);
    } catch (const std::exception &error) {
        reportFailure(title, error);
        failed = true;
    }
    if (failed) {
        reportFailure(QStringLiteral("Error del Formato"),
                      QStringLiteral("El Formato ") + p_strNuevo + QStringLiteral(" definido existe"));
        return false;
    }
    // The old entry goes only after the new one is in: it marks the place for addBefore, and
    // removing it first would lose the position that decides which format identifies a record
    // first.
    m_formatos.remove(p_strViejo);
    return true;
}

// Hands out the names as texts, in collection order, and not the format objects, so the list gives
// no way to change a format.
void clsProcesadorFicheros::ColeccionFormato(Collection &p_Datos) const
{
    try {
        p_Datos.clear();
        for (const auto &entry : m_formatos) {
            if (const ClsFormato *format = itemAs<ClsFormato>(entry.value))
                p_Datos.add(Variant(format->strNombre()));
        }
    } catch (const std::exception &error) {
        reportFailure(QStringLiteral("Formatos"), error);
    }
}

void clsProcesadorFicheros::InsertarCampoVacio(const QString &p_strFormato, const QString &p_strCampo)
{
    ClsFormato *format = nullptr;
    try {
        format = &formatNamed(p_strFormato);
    } catch (const std::exception &error) {
        reportFailure(QStringLiteral("Insertar Campo Vacio"), error);
        files::reportPlain(QStringLiteral("No se encuentra el formato '") + p_strFormato + QStringLiteral("'"));
        return;
    }
    // Reached only with a format found. It runs outside the try block, so an error while adding
    // the field goes to the caller.
    format->AgregarCampoVacio(p_strCampo);
}

// ---------------------------------------------------------------------------------------
// Descriptions

const ClsFormato *clsProcesadorFicheros::describedFormat(const QString &name, const QString &title) const
{
    // Lookup for the descriptive calls below, which expect null instead of an exception. Two
    // messages are given: the cause, and the standard text for a missing object.
    try {
        return &formatNamed(name);
    } catch (const std::exception &error) {
        reportFailure(title, error);
        reportFailure(title, RunError::standardDescription(kErrObjectRequired));
        return nullptr;
    }
}

bool clsProcesadorFicheros::booGridCampos_Formato(const QString &p_strFormato, Collection &p_Lista) const
{
    const ClsFormato *format = describedFormat(p_strFormato, QStringLiteral("Grid Campos"));
    return format && format->booGridCampos(p_Lista);
}

void clsProcesadorFicheros::ResumenFormatos(Collection &p_Lista) const
{
    // Emptied once, before the loop passes the same list to each format in turn.
    p_Lista.clear();
    for (const auto &entry : m_formatos) {
        if (const ClsFormato *format = itemAs<ClsFormato>(entry.value))
            booGridCampos_Formato(format->strNombre(), p_Lista);
    }
}

bool clsProcesadorFicheros::booLstbox_Maestro_For(const QString &p_strFor, Collection &p_Maestro,
                                                  Collection &p_colList) const
{
    const ClsFormato *format = describedFormat(p_strFor, QStringLiteral("Listbox_MAO"));
    return format && format->booLstbox_Maestro_For(p_Maestro, p_colList);
}

// The description goes into p_Datos. The returned Variant is empty in every case, so the result
// says nothing about whether the format was found.
Variant clsProcesadorFicheros::ObtenerDatosFormato(const QString &p_strFormato, Collection &p_Datos,
                                                   const Idioma &p_Idioma) const
{
    if (const ClsFormato *format = describedFormat(p_strFormato, QStringLiteral("Obtener Datos Formato")))
        format->ObtenerDatosFormato(p_Datos, p_Idioma);
    return Variant();
}

bool clsProcesadorFicheros::booFormat_Con_Sin_Tabla(Collection &p_Datos) const
{
    try {
        p_Datos.clear();
        bool passed = true;
        for (const auto &entry : m_formatos) {
            const ClsFormato *format = itemAs<ClsFormato>(entry.value);
            // A format that answers false makes the result false but does not end the loop, so the
            // remaining formats still add theirs to p_Datos.
            if (!format || !format->booExiste_Si_No_Tabla(p_Datos))
                passed = false;
        }
        return passed;
    } catch (const std::exception &error) {
        reportFailure(QStringLiteral("Formatos"), error);
        return false;
    }
}
