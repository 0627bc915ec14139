// Printing of the declaration list: one page routine (title, header of the visible columns, a
// line per row, the count) for the selection window's rows and for the list record set.
#include "clsGesPresentacion.h"

#include "Atrapar.h"
#include "HelperSupport.h"
#include "MessageBox.h"
#include "RunError.h"
#include "StorageEngine.h"
#include "SystemPrinter.h"
#include "WaitCursor.h"
#include "clsCampoConsulta.h"
#include "clsGesMSG.h"
#include "Idioma.h"

#include <QCoreApplication>
#include <QFont>

namespace {

const QString kTitulo = QStringLiteral("Imprimir Lista");
const QString kMargen = QStringLiteral("     ");

// The visible columns' texts, each formatted by its column and preceded by a blank; empty when a
// column is not a query field (its failure shown).
template <class Texto>
QString strLineaColumnas(const Collection &p_colCampos, Texto p_texto)
{
    // The text grows in a local so that a failure halfway through the columns discards it: the
    // caller gets an empty line, never a partial one.
    QString linea;
    if (!helpers::atrapar(QString(), [&] {
            for (const Collection::Entry &entrada : p_colCampos) {
                auto columna = entrada.value.objectAs<clsCampoConsulta>();
                if (!columna)
                    throw RunError::fromNumber(kErrObjectRequired);
                // p_texto runs only for visible columns, so a row may lack the field of a hidden
                // column without causing a failure.
                if (columna->booVisible)
                    linea += u' ' + columna->strValorFormateado(p_texto(*columna));
            }
        }))
        return QString();
    return linea;
}

}  // namespace

// Titles pass through the same strValorFormateado as the row values, so each column's formatting
// applies alike to its heading and its data.
QString clsGesPresentacion::strLineaCabecera()
{
    return strLineaColumnas(colCampos, [](const clsCampoConsulta &p_columna) { return p_columna.strTitulo; });
}

QString clsGesPresentacion::strLineaFila(const Collection &p_colFila)
{
    // The row is searched by strCampoTabla, which has to match the keys the row was built with;
    // colLeerRegistros stores them upper-cased and trimmed.
    return strLineaColumnas(colCampos, [&](const clsCampoConsulta &p_columna) {
        return p_colFila.item(p_columna.strCampoTabla()).toString();
    });
}

// Reads from the current record onwards and leaves the record set moved: at the end, or on the
// first record not read. A p_lngMaximo of 0 means no limit; with 2 and five records ahead, two
// rows are returned and the third record is current. A null record set gives an empty collection.
Collection clsGesPresentacion::colLeerRegistros(platform::Recordset *p_rst, int32_t p_lngMaximo)
{
    Collection filas;
    if (!p_rst)
        return filas;
    const QStringList nombres = p_rst->fieldNames();
    while (!p_rst->eof() && (p_lngMaximo == 0 || filas.count() < p_lngMaximo)) {
        Collection fila;
        for (int i = 0; i < nombres.size(); ++i)
            fila.add(Variant(p_rst->text(i)), helpers::upperTrim(nombres[i]));
        filas.add(Variant(fila));
        p_rst->moveNext();
    }
    return filas;
}

void clsGesPresentacion::ImprimirFilas(const Collection &p_colFilas)
{
    const QString cabecera = kMargen + strLineaCabecera() + kMargen;
    // The rule takes its length from the finished header, margins included: 60 characters of
    // columns plus two margins of 5 give 70 hyphens.
    const QString regla(cabecera.size(), u'-');
    helpers::WaitCursor espera;
    helpers::SystemPrinter &impresora = helpers::SystemPrinter::instance();
    // The printer object is shared, so its orientation is remembered here and put back on the last
    // line, whether or not the printing succeeded.
    const bool apaisadaAntes = impresora.landscape();
    QFont fuente(QStringLiteral("Courier New"));
    fuente.setPointSizeF(8);
    fuente.setStyleHint(QFont::TypeWriter);
    fuente.setFixedPitch(true);
    // A line that cannot be printed stops the document: nothing further is printed or ended.
    bool imprimiendo = helpers::atrapar(kTitulo, [&] { impresora.setLandscape(true); });
    // Turns a refused line into a RunError so that it is shown under the same title as a thrown
    // failure. Once the flag drops, later calls return at once, so only the first failing line is
    // reported.
    auto linea = [&](const QString &texto) {
        if (!imprimiendo)
            return;
        imprimiendo = helpers::atrapar(kTitulo, [&] {
            if (!impresora.printLine(texto, fuente))
                throw RunError(kErrPrinter, QStringLiteral("No se pudo imprimir en la impresora."));
        });
    };
    const QString titulo = objGestorMensajes ? objGestorMensajes->strMensaje(QStringLiteral("M_IMPRESO_TITULO")) : QString();
    const QString numero = objGestorMensajes ? objGestorMensajes->strMensaje(QStringLiteral("M_IMPRESO_NUMERO")) : QString();
    linea(regla);
    linea(kMargen + titulo);
    linea(regla);
    linea(cabecera);
    linea(regla);
    linea(QString());
    for (const Collection::Entry &entrada : p_colFilas) {
        if (!imprimiendo)
            break;
        Collection fila;
        if (!helpers::atrapar(kTitulo, [&] { fila = helpers::coleccionDe(entrada.value); })) {
            imprimiendo = false;
            break;
        }
        linea(kMargen + strLineaFila(fila));
    }
    linea(QString());
    linea(regla);
    linea(kMargen + numero + QStringLiteral(": ") + QString::number(p_colFilas.count()));
    linea(regla);
    // The document is ended only if every line went through; otherwise it is dropped with killDoc.
    if (imprimiendo)
        helpers::atrapar(kTitulo, [&] { impresora.endDoc(); });
    else
        impresora.killDoc();
    impresora.setLandscape(apaisadaAntes);
}

void clsGesPresentacion::ImprimirLista()
{
    if (!m_rstLista)
        return;
    // Only the answer No stops the printing; a failure while counting or asking is shown and
    // leaves this true. Exactly 500 records print without a question, 501 ask.
    bool seguir = true;
    helpers::atrapar(kTitulo, [&] {
        if (m_rstLista->recordCount() > 500) {
            QCoreApplication::processEvents();
            const QString titulo = objGestorMensajes ? objGestorMensajes->strMensaje(QStringLiteral("M_IMPRESO_TITULO")) : QString();
            const QString texto = Idioma(strIdioma).booEuskera()
                                      ? QStringLiteral("Erregistro guztiak inprimatuko dituzu. Ziur al zaude?")
                                      : QStringLiteral("Va a imprimir todos los registros. ¿Está Vd. seguro?");
            if (platform::messageBox().show(titulo, texto, platform::MsgIcon::None, platform::MsgButtons::YesNo)
                == platform::MsgAnswer::No)
                seguir = false;
        }
    });
    if (!seguir)
        return;
    // Stays at -1 when the position cannot be read, which makes the last step leave the record set
    // alone. It must be taken before colLeerRegistros, which moves to the end.
    int posicion = -1;
    helpers::atrapar(kTitulo, [&] {
        posicion = m_rstLista->absolutePosition();
        const Collection filas = colLeerRegistros(m_rstLista, 0);
        ImprimirFilas(filas);
    });
    // Trapped apart from the printing so that the position is restored even after a failure there.
    // The record set stands past its last record by now, so it goes back to a real record before
    // the saved position is set.
    helpers::atrapar(kTitulo, [&] {
        if (posicion < 0 || m_rstLista->recordCount() == 0)
            return;
        m_rstLista->moveFirst();
        m_rstLista->setAbsolutePosition(posicion);
    });
}
