// ctrlLista: printing the whole list as a fixed-pitch listing.
#include "ctrlLista.h"

#include "HelperSupport.h"
#include "KVG_IMP.h"
#include "MessageBox.h"
#include "NumberFormat.h"
#include "StorageEngine.h"
#include "SystemPrinter.h"
#include "basLista.h"

#include <QApplication>
#include <QDateTime>
#include <QGuiApplication>

namespace {

// What the listing needs to know of one column. The definition is borrowed, so the control's
// definition collection has to keep the object alive until the job ends; width and total grow
// while the rows are read.
struct Column {
    const clsControlLista *definition = nullptr;
    int width = 0;
    bool totalled = false;
    Currency total;
    int alignment = 2;
};

// The text a value prints as: amounts and percentages under their patterns, Null blank.
QString printedText(const Variant &value, const clsControlLista &column)
{
    // Null and empty values print as blanks, so they do not reach the formatting below.
    if (value.isNull() || value.isEmpty())
        return {};
    // A value that cannot be formatted as a number falls through to its plain text, so a wrong
    // value still shows in the listing.
    if (column.booImporte()) {
        if (auto formatted = helpers::formatGrouped(value, 2))
            return *formatted;
    } else if (column.booPorcentaje()) {
        if (auto formatted = helpers::formatGrouped(value, column.intDecimalesPorcentaje()))
            return *formatted;
    }
    return value.toString();
}

}  // namespace

// Runs one print job for a control. It reads the control's members directly and keeps a reference
// to it, so it must not outlive the control.
class ctrlListaPrinter {
public:
    explicit ctrlListaPrinter(ctrlLista &control) : m_control(control) {}

    void imprimirCadena(bool bold, const QString &text) { KVG_IMP::ImprimirCadena(bold, text, m_size); }

    // Prints the title block in at most four lines: date, time with the title laid over its left
    // part, model and subtitle. The length of the rule sets the line width W, so the block is as
    // wide as the listing. A failure is reported here and the listing goes on.
    void imprimirTitulo(const QString &title, const QString &subtitle, const QString &model, const QString &rule)
    {
        try {
            const int W = int(rule.size());
            const QString date = QDate::currentDate().toString(QStringLiteral("dd/MM/yyyy"));
            const QString time = QTime::currentTime().toString(QStringLiteral("HH:mm:ss"));
            // Common width of the three values, so that they end in the same place: 10 for the
            // date, more for a longer model.
            int F = int(date.size());
            if (model.size() > F)
                F = int(helpers::trimBlanks(model).size());
            // Label padded to 6 characters, a colon and a blank, then the value: with F = 10 and a
            // label of up to 6 characters that makes 18, fitted into W.
            auto line = [&](int number, const QString &value) {
                const QString label = ctrlLista::strTexto(number + m_control.m_intIdioma).leftJustified(6, u' ');
                return basLista::strAjustar(label + QStringLiteral(": ") + value.rightJustified(F, u' '), 31, 1, W);
            };
            imprimirCadena(true, line(120, date));
            const QString timeLine = line(121, time);
            const QString T = helpers::upperTrim(title);
            // The title replaces the start of the time line character for character. A title of 20
            // characters takes 10 blanks plus 20, and the time line goes on from position 30, so
            // the line keeps its length. When the indent does not fit, the title starts at the
            // margin; past the end, mid() gives an empty text.
            if (T.size() + 10 <= W)
                imprimirCadena(true, QString(10, u' ') + T + timeLine.mid(T.size() + 10));
            else
                imprimirCadena(true, T + timeLine.mid(T.size()));
            imprimirCadena(true, line(122, model));
            if (!helpers::trimBlanks(subtitle).isEmpty()) {
                const QString S = basLista::strAjustar(helpers::upperTrim(subtitle), 31, 0, W);
                if (helpers::trimBlanks(S).size() + 10 <= W)
                    imprimirCadena(true, QString(10, u' ') + S);
                else
                    imprimirCadena(true, S);
            }
        } catch (const std::exception &error) {
            m_control.reportError(QStringLiteral("ImprimirTitulo"), RunError::describe(error));
        }
    }

    // Works in two passes: the first reads all rows into memory, the second prints them. Column
    // widths and the row number width depend on every row, so nothing can be printed before the
    // reading is done.
    void imprimirLista()
    {
        helpers::SystemPrinter &printer = helpers::SystemPrinter::instance();
        // Has to be set before the first imprimirCadena, which prints in this size.
        m_size = m_control.m_intTamanoFuente;
        std::vector<Column> columns;
        std::vector<QStringList> rows;  // mark, then one printed text per column
        QStringList heading;
        try {
            QApplication::setOverrideCursor(Qt::WaitCursor);
            printer.setLandscape(m_control.m_TipoImpresion == 0);
            const std::optional<Collection> &definition = m_control.m_colDefinicion;
            // Names are trimmed and put in upper case on both sides, so case and outer blanks do
            // not matter when a column is matched.
            QStringList totals;
            if (m_control.m_colTotalesImpresion)
                for (const auto &entry : *m_control.m_colTotalesImpresion)
                    totals << helpers::upperTrim(entry.value.toString());
            if (definition) {
                for (const auto &entry : *definition) {
                    Column column;
                    column.definition = entry.value.objectAs<clsControlLista>().get();
                    // The column's values widen it from its maximum length; a longer heading is cut.
                    column.width = column.definition->intMaxLong;
                    column.totalled = totals.contains(helpers::upperTrim(column.definition->strOrigenDato));
                    column.alignment = ctrlLista::lngAlinearColumna(column.definition->strAlineacion);
                    columns.push_back(column);
                    // Hidden columns get a heading too, which keeps heading, columns and row texts
                    // on the same index.
                    heading << column.definition->strEtiqueta;
                }
            }
            // First pass: every row once, decorated by the owner; widths measured on the values as
            // they are, before amounts and percentages are formatted (a longer formatted text is cut).
            platform::RowReader reader = m_control.m_modelo->lector(0);
            // Lives outside the loop: nothing here clears it between rows.
            QString mark;
            int number = 0;
            while (reader.next()) {
                Collection row;
                // Added in field order, because the columns below take their values by position
                // and not by name.
                for (int i = 0; i < reader.fieldCount(); ++i)
                    row.tryAdd(reader.value(i), reader.fieldName(i));
                // The 1-based row number goes in after the fields so that it does not shift their
                // positions.
                row.tryAdd(int32_t(++number), QStringLiteral("K_CLAVE"));
                emit m_control.BeforeShow(row, mark);
                QStringList printed{mark};
                for (size_t k = 0; k < columns.size(); ++k) {
                    Column &column = columns[k];
                    // Column k reads item k + 1, as the collection counts from 1. A row with fewer
                    // items gives Null, which prints blank.
                    const Variant value = int(k) + 1 <= row.count() ? row.item(int(k) + 1) : Variant::null();
                    const QString text = printedText(value, *column.definition);
                    column.width = std::max<int>(column.width, int(value.toString().size()));
                    if (column.totalled && !helpers::trimBlanks(value.toString()).isEmpty()) {
                        // The value is converted directly if possible, otherwise read as a number
                        // written with group separators. Text that is neither adds nothing to the
                        // total.
                        std::optional<Currency> amount = value.toCurrency();
                        if (!amount)
                            if (auto number2 = helpers::groupedTextToNumber(value.toString()))
                                amount = Currency::fromDouble(*number2);
                        if (amount) {
                            // Each value counts as printed, to two decimals.
                            const auto cents = Currency::fromText(amount->toFixed(2));
                            // Rounding comes before adding, so the total agrees with the figures
                            // above it: three values of 0.004 print as 0.00 and add up to 0.00,
                            // not 0.01.
                            if (auto sum = column.total.plus(cents.value_or(*amount)))
                                column.total = *sum;
                        }
                    }
                    printed << text;
                }
                rows.push_back(printed);
            }
            const bool withTotals = !rows.empty() && !totals.isEmpty();
            // Row numbers keep all their digits.
            const int numberWidth = std::max(4, int(QString::number(rows.size()).size()));
            // As many blanks as a row number and its full stop take up.
            const QString prefix(numberWidth + 1, u' ');

            // Joins the cells of one line. A data row has its mark at index 0, so column k is
            // found at k + 1; a heading has no mark and uses k.
            auto body = [&](const QStringList &values, bool dataRow) {
                QString B = dataRow ? basLista::strAjustar(values.value(0), 31, 0, 1) : QString();
                for (size_t k = 0; k < columns.size(); ++k) {
                    if (columns[k].definition->lngAncho <= 0)
                        continue;
                    B += u' ' + basLista::strAjustar(values.value(int(k) + (dataRow ? 1 : 0)), 31, columns[k].alignment,
                                                     columns[k].width);
                }
                return B;
            };
            const QString headingBody = body(heading, false);
            // Heading plus number width plus 6: a heading of 60 characters with 4-digit numbers
            // gives a rule of 70.
            const QString rule(headingBody.size() + numberWidth + 6, u'-');
            imprimirCadena(true, rule);
            // The whole block depends on the title: a subtitle without a title is not printed.
            if (!m_control.m_strTituloImpresion.isEmpty()) {
                imprimirTitulo(m_control.m_strTituloImpresion, m_control.m_strSubTituloImpresion,
                               m_control.m_strTituloModelo, rule);
                imprimirCadena(true, QString());
                imprimirCadena(true, rule);
            }
            imprimirCadena(true, prefix + headingBody);
            imprimirCadena(true, rule);
            imprimirCadena(true, QString());
            int line = 0;
            for (const QStringList &values : rows)
                imprimirCadena(false, basLista::strAjustar(QString::number(++line), 31, 1, numberWidth) + u'.' + body(values, true));
            if (withTotals) {
                QString T;
                for (const Column &column : columns) {
                    if (column.definition->lngAncho <= 0)
                        continue;
                    // A zero total prints blank, which also covers the columns that are not
                    // totalled. The blank cell still takes its width, so later totals stay in
                    // place.
                    T += u' ' + basLista::strAjustar(column.total != Currency() ? formatGrouped(column.total) : QString(), 31, 1,
                                                     column.width);
                }
                imprimirCadena(true, QString());
                imprimirCadena(true, rule);
                imprimirCadena(true, prefix + T);
                imprimirCadena(true, rule);
            }
        } catch (const std::exception &error) {
            platform::messageBox().show(QStringLiteral("Imprimir ListView"), RunError::describe(error),
                                        platform::MsgIcon::Information, platform::MsgButtons::Ok);
        }
        // Reached after a failure as well, so the print job is closed and the wait cursor taken
        // off on both paths.
        printer.endDoc();
        QApplication::restoreOverrideCursor();
    }

private:
    static QString formatGrouped(Currency value) { return helpers::formatGrouped(value, 2); }

    ctrlLista &m_control;
    int m_size = 0;
};

// Asks for confirmation and prints. BeforePrint comes first, so titles that its handler sets are
// already used in the question and in the listing.
void ctrlLista::cmdImprimirLista_Click()
{
    try {
        emit BeforePrint();
        if (!m_modelo->booAbierto() || !m_dbEscritura)
            return;
        QApplication::processEvents();
        const platform::MsgAnswer answer = platform::messageBox().show(
            m_strTituloImpresion, strTexto(119 + m_intIdioma), platform::MsgIcon::None, platform::MsgButtons::YesNo);
        if (answer != platform::MsgAnswer::Yes)
            return;
        // The print job takes the list's title as the application's title while it prints.
        const QString savedTitle = QGuiApplication::applicationDisplayName();
        if (!helpers::trimBlanks(m_strTituloImpresion).isEmpty())
            QGuiApplication::setApplicationDisplayName(m_strTituloImpresion);
        else if (!helpers::trimBlanks(m_strSubTituloImpresion).isEmpty())
            QGuiApplication::setApplicationDisplayName(m_strSubTituloImpresion);
        // imprimirLista handles its own standard exceptions, so the saved title is put back even
        // when printing fails.
        ctrlListaPrinter(*this).imprimirLista();
        QGuiApplication::setApplicationDisplayName(savedTitle);
    } catch (const std::exception &error) {
        reportError(QStringLiteral("cmdImprimirLista_Click"), RunError::describe(error));
    }
}
