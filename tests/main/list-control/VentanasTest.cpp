// The control on the operation list in a window, then with its search dialog and then with its
// sort dialog open, in Castilian and in Basque: no header, caption or button text is cut.
// With QORVA_SCREENSHOT set to a folder, the windows are saved there as pictures.
#include "ListaFixture.h"

#include "../../screen-manager/Fotografia.h"
#include "TestSupport.h"
#include "frmListaBuscar.h"
#include "frmListaOrdenar.h"
#include "TextosIdioma.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QFile>
#include <QHeaderView>
#include <QLabel>
#include <QTimer>
#include <QToolButton>
#include <QTreeView>

namespace {

// Texts of the window's labels, buttons and headers that do not fit their widgets.
QStringList cortados(QWidget *window)
{
    QStringList cut;
    // The search goes through nested widgets too, so passing the whole window also reaches the
    // list control inside it. Hidden and empty labels are passed over.
    for (auto *label : window->findChildren<QLabel *>()) {
        if (!label->isVisible() || label->text().isEmpty())
            continue;
        // A wrapping label is wide enough by nature, so what counts is the height its text needs
        // at the present width. A label on one line is measured against the contents area, which
        // leaves out frame and margins.
        if (label->wordWrap() ? label->heightForWidth(label->width()) > label->height()
                              : label->fontMetrics().horizontalAdvance(label->text()) > label->contentsRect().width())
            cut << label->text();
    }
    for (auto *button : window->findChildren<QAbstractButton *>()) {
        if (!button->isVisible() || button->text().isEmpty())
            continue;
        // The ampersand marks the shortcut letter and is not drawn, so counting it would report
        // buttons whose text does fit.
        const QString text = QString(button->text()).remove(u'&');
        // The 8 pixels are room that must stay free beside the text: a text 60 wide passes in a
        // button of 68 and is reported in one of 67.
        if (button->fontMetrics().horizontalAdvance(text) + 8 > button->width())
            cut << text;
    }
    for (auto *combo : window->findChildren<QComboBox *>()) {
        // Every entry is measured, not just the current one, as a longer one may be chosen later.
        for (int i = 0; i < combo->count(); ++i)
            if (combo->fontMetrics().horizontalAdvance(combo->itemText(i)) + 24 > combo->width())
                cut << combo->itemText(i);
    }
    for (auto *view : window->findChildren<QTreeView *>()) {
        // The model is tested in the loop condition, so a view that has none yet is passed over
        // instead of being dereferenced.
        for (int c = 0; view->model() && c < view->model()->columnCount(); ++c) {
            // A hidden section has width 0 and would be reported whatever its text.
            if (view->header()->isSectionHidden(c) || !view->isVisible())
                continue;
            const QString text = view->model()->headerData(c, Qt::Horizontal).toString();
            if (view->header()->fontMetrics().horizontalAdvance(text) + 12 > view->columnWidth(c))
                cut << text;
        }
    }
    return cut;
}

}  // namespace

TEST_F(ListaTest, theOperationListAndItsDialogsShowTheirTextsWholeInBothLanguages)
{
    // The list reads from a copy in the test's own folder, so the distributed database is not the
    // one opened.
    const QString copia = m_dir.filePath(QStringLiteral("QORVAR10.MDB"));
    ASSERT_TRUE(QFile::copy(testsupport::distFile(QStringLiteral("QORVAR10.MDB")), copia));
    platform::EngineError error;
    auto lectura = platform::Database::open(copia, false, true, error);
    ASSERT_TRUE(lectura);
    // A table shaped as the operation list's view, in the test's own database.
    ejecutar(QStringLiteral("CREATE TABLE LST02 (NIF_DECL TEXT(9) COLLATE JET, EJER_DECL LONG, PERIODO_DECL TEXT(2) COLLATE JET,"
                            " SECUENCIA LONG, COD_PAIS TEXT(2) COLLATE JET, PAIS_C TEXT(40) COLLATE JET, NIF_COM TEXT(15) COLLATE JET,"
                            " NIF_COMEXT TEXT(18) COLLATE JET, NOMBRE TEXT(40) COLLATE JET, CLAVE TEXT(1) COLLATE JET, BASE_IMP CURRENCY,"
                            " MARCA TEXT(1) COLLATE JET)"));
    // Odd rows are German and even ones French. Every fifth row carries an X in MARCA, which makes
    // 8 marked rows, and the amounts run from 12345.50 to 493800.50.
    for (int i = 1; i <= 40; ++i)
        m_db->execute(QStringLiteral("INSERT INTO LST02 VALUES ('12345678Z', 2011, '1T', 1, ?, ?, ?, ?, ?, ?, ?, ?)"),
                      platform::Bindings{i % 2 ? QStringLiteral("DE") : QStringLiteral("FR"),
                                         i % 2 ? QStringLiteral("Alemania") : QStringLiteral("Francia"),
                                         QStringLiteral("N%1").arg(i, 9, 10, QLatin1Char('0')), QString(),
                                         QStringLiteral("Operador de Tremora %1").arg(i), QStringLiteral("E"),
                                         Variant(*Currency::fromText(QStringLiteral("%1.50").arg(i * 12345)))
                                         , i % 5 ? QString() : QStringLiteral("X")});
    // No caption of the list or its dialogs left in Castilian.
    QMap<QString, QMap<QString, QString>> castellano;
    // The first pass stores the Castilian texts under the window's name, and the pass in Basque
    // compares its own texts with those. A new window needs a name of its own, or it would
    // overwrite another's texts.
    auto sinCastellano = [&](const char *p_Idioma, const QString &p_strVentana, QWidget *p_ventana) {
        if (*p_Idioma == 'C')
            castellano[p_strVentana] = testsupport::textosVisibles(p_ventana);
        else
            EXPECT_EQ(testsupport::textosSinTraducir(castellano[p_strVentana], testsupport::textosVisibles(p_ventana)), QStringList())
                << p_strVentana.toStdString();
    };
    // "C" has to come first: the Basque pass would otherwise compare with an empty map and find
    // nothing untranslated.
    for (const char *idioma : {"C", "E"}) {
        SCOPED_TRACE(idioma);
        // Sizes are twips at 15 to the pixel. The list is 491 by 340 pixels and the window 531 by
        // 415, which leaves 20 pixels on either side of the list.
        m_ventana->resize(7365 / 15 + 40, 4425 / 15 + 120);
        ctrlLista &lista = nuevoControl(QString::fromLatin1(idioma));
        lista.setBDRead(lectura.get());
        lista.move(20, 20);
        lista.resize(7365 / 15, 5100 / 15);
        lista.ConfigurarLista(QStringLiteral("LST02_ITEM"));
        // Connected before the load, because the signal comes while the rows are being filled. The
        // mark is assigned on every row, also as empty, since it otherwise carries over from the
        // row before. The X moves from its cell to the mark, and the cell is blanked.
        QObject::connect(&lista, &ctrlLista::BeforeShow, &lista, [](Collection &fila, QString &marca) {
            marca = fila.item(QStringLiteral("MARCA")).toString().trimmed().isEmpty() ? QString() : QStringLiteral("@");
            fila.replace(QStringLiteral("MARCA"), QString());
        });
        lista.CargarDatos(true, true);
        ASSERT_EQ(lista.lngNumRegistros(), 40);
        EXPECT_TRUE(cortados(m_ventana.get()).isEmpty()) << cortados(m_ventana.get()).join(u'|').toStdString();
        fotografiar(*m_ventana, QStringLiteral("lista-%1.png").arg(QString::fromLatin1(idioma)));
        sinCastellano(idioma, QStringLiteral("lista"), m_ventana.get());

        QStringList cortadosBuscar;
        // Queued before the click, because the click returns when the dialog has closed. The timer
        // fires in the dialog's own event loop and leaves its result in a variable read after the
        // click.
        QTimer::singleShot(0, &lista, [&] {
            auto *d = dynamic_cast<frmListaBuscar *>(lista.frmBuscar());
            ASSERT_TRUE(d);
            // Pending layout events run first, so that the widths measured are those of the dialog
            // as shown.
            QCoreApplication::processEvents();
            cortadosBuscar = cortados(d);
            sinCastellano(idioma, QStringLiteral("buscar"), d);
            fotografiar(*d, QStringLiteral("buscar-%1.png").arg(QString::fromLatin1(idioma)));
            d->setEstado(6);
        });
        lista.findChild<QToolButton *>(QStringLiteral("cmdBuscar"))->click();
        EXPECT_TRUE(cortadosBuscar.isEmpty()) << cortadosBuscar.join(u'|').toStdString();

        QStringList cortadosOrdenar;
        QTimer::singleShot(0, &lista, [&] {
            auto *d = m_ventana->findChild<frmListaOrdenar *>();
            ASSERT_TRUE(d);
            QCoreApplication::processEvents();
            cortadosOrdenar = cortados(d);
            sinCastellano(idioma, QStringLiteral("ordenar"), d);
            fotografiar(*d, QStringLiteral("ordenar-%1.png").arg(QString::fromLatin1(idioma)));
            // Closing the dialog comes last, as the texts and the picture need it open; it also
            // lets the click below return.
            d->reject();
        });
        lista.findChild<QToolButton *>(QStringLiteral("cmdOrden"))->click();
        EXPECT_TRUE(cortadosOrdenar.isEmpty()) << cortadosOrdenar.join(u'|').toStdString();
        // The control is removed before the next pass puts another in the same window; its
        // Castilian texts would otherwise be collected with the Basque ones.
        delete &lista;
    }
}
