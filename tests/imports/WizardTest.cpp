// The wizard's steps, its checks, its settings and its closing.
#include "FlexGrid.h"
#include "ImportsFixture.h"
#include "KVG_FINI.h"
#include "StorageEngine.h"
#include "clsEntidad.h"
#include "TextosIdioma.h"

#include <QApplication>
#include <QHeaderView>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>

namespace {

// Each TEST_F below runs on a fresh fixture object; the unqualified helpers (facade, wizard,
// procesar, fichero, cmd, msg, texto) and m_box come from ImportsFixture.
class Wizard : public ImportsFixture {};

TEST_F(Wizard, stepZeroChecksTheFileThenTheFormat)
{
    // One facade serves all the cases, so a setting stored by one case is still there for the
    // next; only the wizard is built anew.
    auto gestor = facade();
    const QString vacio = ficheroBytes(QByteArray(), QStringLiteral("vacio.txt"));
    struct Case {
        QString fichero;
        bool conFormato;
        QString mensaje;
        int paso;
    };
    // The rows follow the order of the checks: a name of blanks counts as missing, then the file
    // must exist, then a format must be chosen. The third row uses a file that does exist, so only
    // the format can stop it.
    const std::vector<Case> cases = {
        {QStringLiteral("   "), true, msg(QStringLiteral("M_ERROR_FALTA_FICHERO")), 0},
        {path(QStringLiteral("no-existe.txt")), true, msg(QStringLiteral("M_ERROR_FICHERO_NO_ENCONTRADO")), 0},
        {vacio, false, msg(QStringLiteral("M_SELECCIONAR_FORMATO")), 0},
        {vacio, true, QString(), 1},
    };
    for (const Case &c : cases) {
        // The box keeps the texts of earlier cases, and the comparison below is with its whole
        // list.
        m_box->clear();
        auto w = wizard(*gestor);
        // Index -1 leaves a combo box with nothing selected, which is how the missing format is
        // produced.
        if (!c.conFormato)
            w->findChild<QComboBox *>(QStringLiteral("cboFormato"))->setCurrentIndex(-1);
        procesar(*w, c.fichero);
        EXPECT_EQ(w->lngPaso(), c.paso) << c.fichero.toStdString();
        // An empty mensaje means that no box at all may appear. Comparing whole lists also fails
        // on a second, unexpected box.
        EXPECT_EQ(m_box->texts(), c.mensaje.isEmpty() ? QStringList() : QStringList{c.mensaje}) << c.fichero.toStdString();
        if (c.paso == 1) {  // an empty file: nothing read, nothing to import, no log
            EXPECT_EQ(texto(*w, QStringLiteral("lblTama")), QStringLiteral("0 ") + msg(QStringLiteral("M_BYTES")));
            EXPECT_FALSE(cmd(*w, 1)->isEnabled());
            EXPECT_FALSE(cmd(*w, 3)->isEnabled());
            EXPECT_FALSE(cmd(*w, 4)->isEnabled());
        }
    }
    // A file that passed the file check is remembered even when the format check refused it.
    EXPECT_EQ(gestor->strParametroIni(QStringLiteral("Fichero")), vacio);
}

TEST_F(Wizard, settingsChooseTheListsAtLoad)
{
    struct Case {
        const char *juego;
        QString esperado;
    };
    // Only "1" selects ASCII. "0", the unknown number "7" and the non-numeric "x" all end at ANSI,
    // so a damaged setting still leaves a valid choice.
    for (const Case &c : {Case{"1", QStringLiteral("ASCII")}, Case{"0", QStringLiteral("ANSI")}, Case{"7", QStringLiteral("ANSI")},
                          Case{"x", QStringLiteral("ANSI")}}) {
        auto gestor = facade(QStringLiteral("E"));
        // The settings must be stored before the wizard is built, because it is at load that it
        // reads them.
        gestor->setStrParametroIni(QStringLiteral("Juego Caracteres"), QString::fromLatin1(c.juego));
        gestor->setStrParametroIni(QStringLiteral("Fichero"), QStringLiteral("/tmp/349.txt"));
        auto w = wizard(*gestor);
        EXPECT_EQ(w->findChild<QComboBox *>(QStringLiteral("cboJuego"))->currentText(), c.esperado) << c.juego;
        EXPECT_EQ(w->findChild<QComboBox *>(QStringLiteral("cboFormato"))->currentIndex(), 0);
        EXPECT_EQ(w->findChild<QLineEdit *>(QStringLiteral("txt(0)"))->text(), QStringLiteral("/tmp/349.txt"));
        // Loading wrote nothing back.
        EXPECT_EQ(gestor->strParametroIni(QStringLiteral("Juego Caracteres")), QString::fromLatin1(c.juego));
        // The caption takes the facade's language, here "E", so a wizard that ignored it would
        // show the other title.
        EXPECT_EQ(w->windowTitle(), msg(QStringLiteral("M_CAPTION"), QStringLiteral("E")));
        EXPECT_EQ(texto(*w, QStringLiteral("lblFrase"), 0), gestor->entidad(QStringLiteral("DECLARANTE"))->colFrases.item(1).toString());
    }
}

// The processing step in both languages: the buttons hold their captions without overlapping,
// and each shown grid column is at least as wide as its heading.
TEST_F(Wizard, theProcessingStepShowsCaptionsAndHeadingsWhole)
{
    const QString uno = QStringLiteral("B48000001");
    QMap<QString, QString> castellano;
    // The order matters: the "C" pass fills castellano, and the "E" pass compares its own visible
    // texts against it.
    for (const QString &idioma : {QStringLiteral("C"), QStringLiteral("E")}) {
        SCOPED_TRACE(idioma.toStdString());
        auto gestor = facade(idioma);
        auto w = wizard(*gestor);
        // A declarant and one operation under the same NIF are enough to reach step 1, where the
        // grids and buttons are measured.
        procesar(*w, fichero({declarante(uno), operacion(uno, QStringLiteral("FR1"))}));
        ASSERT_EQ(w->lngPaso(), 1);
        // And none is left in Castilian.
        if (idioma == u"C")
            castellano = testsupport::textosVisibles(w.get());
        else
            EXPECT_EQ(testsupport::textosSinTraducir(castellano, testsupport::textosVisibles(w.get())), QStringList());
        QPushButton *rechazados = cmd(*w, 3);
        QPushButton *errores = cmd(*w, 4);
        EXPECT_GE(rechazados->width(), rechazados->sizeHint().width()) << rechazados->text().toStdString();
        // QRect::right() is x + width - 1, so the strict comparison allows buttons that touch but
        // not ones that overlap: a button at 10 with width 50 ends at 59, and a neighbour at 60
        // passes.
        EXPECT_LT(rechazados->geometry().right(), errores->x());
        EXPECT_LT(errores->geometry().right(), cmd(*w, 0)->x());
        for (int banda = 0; banda < 3; ++banda) {
            auto *grid = w->findChild<FlexGrid *>(QStringLiteral("GrdEntidad(%1)").arg(banda));
            ASSERT_TRUE(grid);
            // The heading is measured with the header's own font, which may differ from that of
            // the cells.
            const QFontMetrics letra = grid->horizontalHeader()->fontMetrics();
            for (int c = 0; c < grid->Cols(); ++c) {
                // A width of 0 marks a hidden column, whose heading need not fit.
                if (grid->ColWidth(c) > 0) {
                    // horizontalAdvance gives pixels and ColWidth is fifteen times finer, hence
                    // the division: a column of 1500 has room for a heading of 100 pixels.
                    EXPECT_GE(grid->ColWidth(c) / 15, letra.horizontalAdvance(grid->TextMatrix(0, c)))
                        << grid->TextMatrix(0, c).toStdString();
                }
            }
        }
    }
}

// The fields of a record type of the read database's format table, in record order: its
// Castilian and Basque descriptions.
std::vector<std::pair<QString, QString>> camposDelFormato(const QString &tipo)
{
    platform::EngineError error;
    auto db = platform::Database::open(testsupport::distFile(QStringLiteral("QORVAR10.MDB")), false, true, error);
    std::vector<std::pair<QString, QString>> campos;
    // A database that does not open gives an empty list instead of a failure here. The caller
    // still notices, because its count of compared headings stays at 0 and misses its minimum.
    if (!db)
        return campos;
    // ORDER BY ORDEN makes row n of the result correspond to grid column n, which the caller
    // relies on when it indexes both with the same number.
    platform::RowReader r = db->read(
        QStringLiteral("SELECT DESCRIPCION, DES_EUS FROM MI_FORMATO_ENTRADA WHERE TIPO_REG='%1' ORDER BY ORDEN").arg(tipo));
    while (r.next())
        campos.emplace_back(r.text(0), r.text(1));
    return campos;
}

// Each band's headings are its fields' descriptions in the user's language, both from the
// format table: DESCRIPCION in Castilian, DES_EUS in Basque.
TEST_F(Wizard, gridHeadingsSpeakTheUsersLanguage)
{
    const QString uno = QStringLiteral("B48000001");
    // The position in this list is the band number: GrdEntidad(0) shows record type 1,
    // GrdEntidad(1) type 2 and GrdEntidad(2) type 9.
    const QStringList tipos = {QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("9")};
    for (const QString &idioma : {QStringLiteral("C"), QStringLiteral("E")}) {
        SCOPED_TRACE(idioma.toStdString());
        auto gestor = facade(idioma);
        auto w = wizard(*gestor);
        // The file holds one record for each of the three bands.
        procesar(*w, fichero({declarante(uno), operacion(uno, QStringLiteral("FR1")), rectificacion(uno, QStringLiteral("DE1"))}));
        ASSERT_EQ(w->lngPaso(), 1);
        EXPECT_TRUE(m_box->texts().isEmpty()) << m_box->texts().join(u'|').toStdString();
        int mostradas = 0;
        for (int banda = 0; banda < tipos.size(); ++banda) {
            auto *grid = w->findChild<FlexGrid *>(QStringLiteral("GrdEntidad(%1)").arg(banda));
            ASSERT_TRUE(grid);
            const auto campos = camposDelFormato(tipos[banda]);
            // A grid may have more columns than the table has fields; those extra ones are not
            // compared. Fewer would make the loop read past the grid's last column, so the test
            // stops here.
            ASSERT_GE(grid->Cols(), int(campos.size()));
            for (int c = 0; c < int(campos.size()); ++c) {
                if (grid->ColWidth(c) == 0)
                    continue;
                ++mostradas;
                const auto &[castellano, euskera] = campos[size_t(c)];
                const QString esperado = idioma == u"E" ? euskera : castellano;
                // Without this, an empty description and an empty heading would count as a match.
                EXPECT_FALSE(esperado.isEmpty());
                EXPECT_EQ(grid->TextMatrix(0, c), esperado) << tipos[banda].toStdString() << " " << c;
            }
        }
        // Guards against a loop that passes because it skipped everything: the count adds up the
        // visible columns of the three bands for one language.
        EXPECT_GT(mostradas, 20);
        auto *rectificaciones = w->findChild<FlexGrid *>(QStringLiteral("GrdEntidad(2)"));
        ASSERT_TRUE(rectificaciones);
        // These two texts are written out here rather than read from the format table, so a table
        // with its two languages exchanged would fail even though grid and table agree.
        EXPECT_EQ(rectificaciones->TextMatrix(0, 11),
                  idioma == u"E" ? QStringLiteral("Zuzendutako aldia") : QStringLiteral("Periodo rectificado"));
    }
}

TEST_F(Wizard, closingAsksAtTheMiddleStepsAndTheFacadeWaitsForIt)
{
    // The facade is declared outside the inner block so that it outlives the wizard and can open a
    // second one afterwards.
    auto gestor = facade();
    {
        auto w = wizard(*gestor);
        procesar(*w, fichero({declarante(QStringLiteral("B48000001"))}));
        ASSERT_EQ(w->lngPaso(), 1);
        // The answer has to be queued before the click, since the question is asked and answered
        // inside cmd_Click. No must leave the wizard active, and Yes must close it.
        m_box->queueAnswer(platform::MsgAnswer::No);
        w->cmd_Click(2);
        EXPECT_TRUE(w->booActivo);
        EXPECT_EQ(m_box->texts().last(), msg(QStringLiteral("M_CONFIRMAR")));
        m_box->queueAnswer(platform::MsgAnswer::Yes);
        w->cmd_Click(2);
        EXPECT_FALSE(w->booActivo);
    }
    // MostrarVentana returns when the wizard unloads (closed at step 0: no question).
    bool cerrada = false;
    // MostrarVentana does not return while the wizard is open, so the click that closes it is
    // scheduled first; a zero timer fires once an event loop runs. The flag proves that the wizard
    // was really there and that the call did not simply return at once.
    QTimer::singleShot(0, [&] {
        if (auto *w = dynamic_cast<F_IMPORTAR *>(gestor->ventana())) {
            cerrada = true;
            w->cmd_Click(2);
        }
    });
    // Drops the two confirmations asked above, so that the last check sees only boxes from this
    // second wizard.
    m_box->clear();
    gestor->MostrarVentana();
    EXPECT_TRUE(cerrada);
    EXPECT_EQ(gestor->ventana(), nullptr);
    EXPECT_TRUE(m_box->shown().isEmpty());
}

}  // namespace
