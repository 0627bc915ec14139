// The rectification window driven with the keyboard against a copy of the empty write
// database: the mirrored rectified side, the first completion, the kinds, the period rules and
// the lists; the refusals, Cancel and widest values are in VentanasOperacionTest.

#include "F_LISTA.h"
#include "F_RECTIFICACION.h"
#include "Mdi.h"
#include "QORVA_MAIN.h"
#include "ctlTextBox.h"
#include "entry/EntryFixture.h"
#include "entry/ValoresAnchos.h"

#include "TestSupport.h"

#include "Currency.h"
#include "ModeloComun.h"
#include "clsDeclaracion.h"
#include "clsDeclarante.h"
#include "clsRectificacion349.h"

#include <QAbstractButton>
#include <QMdiSubWindow>
#include <QLabel>
#include <QRadioButton>

#include <functional>

namespace {

const QString kNif = QStringLiteral("01234567L");
const QString kNifCom = QStringLiteral("12345678901");

class F_RECTIFICACIONTest : public VentanaTest<F_RECTIFICACION> {
protected:
    void SetUp() override
    {
        EntryTest::SetUp();
        declarante(kNif, QStringLiteral("ZUBIRI ARANA MIREN"));
        declaracion(kNif, 2011, QStringLiteral("01"), 1);
    }
    // A stored rectification of the declaration (declared exercise 2010, period 04).
    void rectificacion(const QString &p_strPaisR, const QString &p_strNombreR, const QString &p_strBaseR)
    {
        sql(QStringLiteral("INSERT INTO RECTIFICACIONES (NIF_DECL, EJER_DECL, PERIODO_DECL, SECUENCIA, COD_PAIS_D, "
                           "NIF_COM_D, CLAVE_D, EJERCICIO, PERIODO, NOMBRE_D, BASE_DECL, COD_PAIS_R, NIF_COM_R, "
                           "CLAVE_R, NOMBRE_R, BASE_RECT, T_RECTIFICACION) VALUES (?, 2011, '01', 1, 'FR', ?, 'E', "
                           "2010, '04', 'ARGIA SL', 100, ?, ?, 'E', ?, ?, 1)"),
            {kNif, kNifCom, p_strPaisR, kNifCom, p_strNombreR, *Currency::fromText(p_strBaseR)});
    }
    // A window for a new rectification, or for the stored one, as the rectification list opens it.
    F_RECTIFICACION *abrir(bool p_booAlta = true, const QString &p_strIdioma = QStringLiteral("C"))
    {
        preparar(p_booAlta, p_strIdioma);
        mostrar(form);
        return form;
    }
    // The same window, not shown yet.
    void preparar(bool p_booAlta, const QString &p_strIdioma)
    {
        nueva(p_strIdioma);
        Collection datos;
        EXPECT_TRUE(clsDeclarante().booObtenerDeclarante(datos, kNif));
        EXPECT_TRUE(clsDeclaracion().booObtenerDeclaracion(datos, 2011, QStringLiteral("01"), 1, p_strIdioma));
        if (p_booAlta) {
            Collection nueva;
            clsRectificacion349().booNUEVA(nueva);
            datos.add(Variant(nueva), QStringLiteral("RECTIFICACION"));
        } else {
            EXPECT_TRUE(clsRectificacion349().booObtenerRectificacion(datos, QStringLiteral("FR"), kNifCom,
                                                                      QStringLiteral("E"), 2010, QStringLiteral("04"),
                                                                      p_strIdioma));
        }
        form->booAlta = p_booAlta;
        form->Datos = datos;
    }
    // The seven declared values, key by key with Tab.
    void declarado(const char *p_strPais = "fr", const char *p_strBase = "100")
    {
        poner(0, QLatin1String(p_strPais));
        poner(1, kNifCom);
        poner(2, QStringLiteral("argia sl"));
        poner(3, QStringLiteral("e"));
        poner(4, QStringLiteral("2010"));
        poner(5, QStringLiteral("4"));
        poner(6, QLatin1String(p_strBase));
    }
    QString etiqueta(int p_intIndice) { return form->lblDat(p_intIndice)->text(); }
    // The main window shown on a screen of the narrowest width the windows must fit.
    void enPrincipal()
    {
        Mdi *principal = m_programa.ventana();
        ASSERT_NE(principal, nullptr);
        principal->showNormal();
        principal->resize(kAnchoPantalla, 1024);
        mostrar(principal);
    }
    // A new rectification's window as a child window of the main window.
    void abrirComoHija(const QString &p_strIdioma)
    {
        alAbrirModal();
        preparar(true, p_strIdioma);
        form->MostrarComoHija(true);
        eventos();
    }
    // In the main window, a new rectification's window as a child window in each language in
    // turn, handed to `p_comprobar`.
    void enCadaIdioma(const std::function<void(const QString &)> &p_comprobar)
    {
        enPrincipal();
        if (HasFatalFailure())
            return;
        for (const QString &idioma : {QStringLiteral("C"), QStringLiteral("E")}) {
            SCOPED_TRACE(idioma.toStdString());
            abrirComoHija(idioma);
            p_comprobar(idioma);
        }
    }
    // Whether the rectified country, tax number, name and key can be typed.
    bool rectificadoAbierto()
    {
        const bool abierto = form->txt(7)->isEnabled();
        for (int i : {8, 9, 10})
            EXPECT_EQ(form->txt(i)->isEnabled(), abierto) << i;
        for (int i : {2, 3})
            EXPECT_EQ(form->cmdL(i)->isEnabled(), abierto) << i;
        return abierto;
    }
    QStringList rectificaciones()
    {
        return filas(QStringLiteral("SELECT COD_PAIS_D, NIF_COM_D, NOMBRE_D, CLAVE_D, EJERCICIO, PERIODO, BASE_DECL, "
                                    "COD_PAIS_R, NIF_COM_R, NOMBRE_R, CLAVE_R, BASE_RECT, T_RECTIFICACION "
                                    "FROM RECTIFICACIONES"));
    }
};

}  // namespace

TEST_F(F_RECTIFICACIONTest, aNewOneMirrorsTheDeclaredSideAndItsFirstCompletionAloneCopiesTheBase)
{
    abrir();
    EXPECT_TRUE(form->Opt(0)->isChecked());
    EXPECT_FALSE(rectificadoAbierto());
    EXPECT_TRUE(form->txt(11)->isEnabled());
    // "Otros Datos" springs back while the declared side was never complete.
    form->Opt(1)->click();
    EXPECT_TRUE(form->Opt(0)->isChecked());
    EXPECT_FALSE(rectificadoAbierto());

    declarado();
    EXPECT_EQ(caja(0), QStringLiteral("FR"));
    EXPECT_EQ(etiqueta(4), QStringLiteral("FRANCIA"));
    EXPECT_EQ(caja(5), QStringLiteral("04"));
    EXPECT_EQ(etiqueta(8), QStringLiteral("ABRIL"));
    // The first completion copies everything, the base too.
    EXPECT_EQ(caja(7), QStringLiteral("FR"));
    EXPECT_EQ(caja(8), kNifCom);
    EXPECT_EQ(caja(9), QStringLiteral("ARGIA SL"));
    EXPECT_EQ(caja(10), QStringLiteral("E"));
    EXPECT_EQ(etiqueta(6), QStringLiteral("FRANCIA"));
    EXPECT_EQ(caja(11), QStringLiteral("100,00"));

    // Later ones mirror all but the base.
    poner(6, QStringLiteral("200"));
    poner(2, QStringLiteral("beste sl"));
    EXPECT_EQ(caja(9), QStringLiteral("BESTE SL"));
    EXPECT_EQ(caja(11), QStringLiteral("100,00"));
    poner(11, QStringLiteral("80"));

    // Now the kind can change; the stored kind is the computed one (only the base differs).
    form->Opt(1)->click();
    EXPECT_TRUE(form->Opt(1)->isChecked());
    EXPECT_TRUE(rectificadoAbierto());
    EXPECT_TRUE(cajas().isEmpty());
    form->cmd(0)->click();
    EXPECT_TRUE(cajas().isEmpty());
    ASSERT_TRUE(form->booDescargado());
    ASSERT_TRUE(form->DatosGrabados.has_value());
    EXPECT_EQ(rectificaciones(), QStringList{QStringLiteral(
                                     "FR|12345678901|BESTE SL|E|2010|04|200|FR|12345678901|BESTE SL|E|80|1")});
}

TEST_F(F_RECTIFICACIONTest, aStoredOneOpensOnTheKindItsTwoSidesGive)
{
    struct Caso {
        const char *nombre;
        const char *paisR;
        const char *nombreR;
        const char *baseR;
        bool otrosDatos;
    };
    const Caso casos[] = {
        {"only the base differs", "FR", "ARGIA SL", "80", false},
        {"the country differs", "DE", "ARGIA SL", "80", true},
        {"the name differs", "FR", "BESTE SL", "80", true},
        {"nothing differs", "FR", "ARGIA SL", "100", true},
    };
    for (const Caso &caso : casos) {
        SCOPED_TRACE(caso.nombre);
        sql(QStringLiteral("DELETE FROM RECTIFICACIONES"));
        rectificacion(QLatin1String(caso.paisR), QLatin1String(caso.nombreR), QLatin1String(caso.baseR));
        abrir(false);
        EXPECT_EQ(form->Opt(1)->isChecked(), caso.otrosDatos);
        EXPECT_EQ(rectificadoAbierto(), caso.otrosDatos);
        EXPECT_EQ(caja(7), QLatin1String(caso.paisR));
        EXPECT_EQ(caja(9), QLatin1String(caso.nombreR));
        EXPECT_EQ(caja(5), QStringLiteral("04"));
        EXPECT_TRUE(cajas().isEmpty());
    }
}

TEST_F(F_RECTIFICACIONTest, aPeriodIsCompletedAndItsListFollowsTheDeclaredExercise)
{
    abrir();
    const std::pair<const char *, const char *> completados[] = {{"1", "01"}, {"a", "0A"}, {"0", "0A"}, {"3t", "3T"}};
    for (const auto &[tecleado, completo] : completados) {
        poner(5, QLatin1String(tecleado));
        EXPECT_EQ(caja(5), QLatin1String(completo)) << tecleado;
    }
    EXPECT_EQ(etiqueta(8), QStringLiteral("TERCER TRIMESTRE"));

    QStringList listas;
    alAbrirModal([&listas](QWidget *p_modal) {
        auto *lista = qobject_cast<F_LISTA *>(p_modal);
        ASSERT_NE(lista, nullptr);
        listas << lista->strTitulo + u':' + QString::number(lista->Lista.count());
        lista->close();
    });
    const QString titulo = mensaje(QStringLiteral("CLS"), 38, QStringLiteral("C"));
    const std::pair<const char *, int> ejercicios[] = {{"2009", 5}, {"2010", 17}, {"", 5}};
    for (const auto &[ejercicio, periodos] : ejercicios) {
        poner(4, QLatin1String(ejercicio));
        form->cmdL(4)->click();
        eventos();
        EXPECT_EQ(listas.value(listas.size() - 1), titulo + u':' + QString::number(periodos)) << ejercicio;
    }
    EXPECT_EQ(listas.size(), 3);
    // A period that begins no code is wiped and its list opens.
    poner(4, QStringLiteral("2010"));
    poner(5, QStringLiteral("9x"));
    EXPECT_EQ(caja(5), QString());
    EXPECT_EQ(listas.size(), 4);
}

TEST_F(F_RECTIFICACIONTest, aKeyShowsItsDescriptionOrOpensItsListWhileTyping)
{
    alAbrirModal();
    abrir();
    escribir(form->txt(3), QStringLiteral("s"));
    EXPECT_EQ(etiqueta(5), QStringLiteral("PRESTACIONES INTRACOMUNITARIAS DE SERVICIOS"));
    EXPECT_TRUE(m_modales.isEmpty());
    escribir(form->txt(3), QStringLiteral("z"));
    EXPECT_EQ(m_modales, QStringList{QStringLiteral("F_LISTA")});
    EXPECT_EQ(caja(3), QStringLiteral("Z"));
}

// Whatever description a key or a period shows, the form keeps its place and size, so that the
// user's next click lands on the field it aimed at; the longest descriptions show whole.
TEST_F(F_RECTIFICACIONTest, aLongDescriptionMovesNoField)
{
    enCadaIdioma([this](const QString &) {
        const auto lugares = [this] {
            QList<QRect> rectangulos{QRect(form->mapToGlobal(QPoint(0, 0)), form->size())};
            for (int i = 0; i <= 11; ++i)
                rectangulos << QRect(form->txt(i)->mapToGlobal(QPoint(0, 0)), form->txt(i)->size());
            return rectangulos;
        };
        const QList<QRect> antes = lugares();
        // "H" has the longest key description of both languages, "3T" the longest period name.
        for (const char *clave : {"h", "s", "h"}) {
            escribir(form->txt(3), QLatin1String(clave));
            escribir(form->txt(10), QLatin1String(clave));
            eventos();
            EXPECT_EQ(lugares(), antes) << clave;
        }
        poner(4, QStringLiteral("2010"));
        poner(5, QStringLiteral("3t"));
        eventos();
        EXPECT_EQ(lugares(), antes);
        EXPECT_FALSE(etiqueta(8).isEmpty());
        EXPECT_EQ(defectosDisposicion(form, QStringLiteral("F_RECTIFICACION")), QStringList());
        // The child window goes with its frame in the main window.
        delete form->parentWidget();
        eventos();
    });
}

TEST_F(F_RECTIFICACIONTest, inTheMainWindowOfA1280PixelScreenNothingOverlapsAndEveryValueShows)
{
    enCadaIdioma([this](const QString &idioma) {
        // Empty, the rectified period's description has the room of the widest period name, and
        // a key's description that of its longest word, where it wraps.
        const QLabel *periodo = form->lblDat(8);
        EXPECT_GE(periodo->contentsRect().width(), periodo->fontMetrics().horizontalAdvance(QStringLiteral("HIRUGARREN HIRUHILEKOA")));
        for (int indice : {5, 7}) {
            const QLabel *clave = form->lblDat(indice);
            EXPECT_GE(clave->contentsRect().width(), clave->fontMetrics().horizontalAdvance(QStringLiteral("INTRACOMUNITARIAS")))
                << indice;
        }
        valoresanchos::llenarRectificacion(form, idioma);
        ASSERT_NE(qobject_cast<QMdiSubWindow *>(form->parentWidget()), nullptr);
        EXPECT_LE(form->width(), kAnchoPantalla);
        EXPECT_EQ(defectosDisposicion(form, QStringLiteral("F_RECTIFICACION")), QStringList());
        EXPECT_TRUE(cajas().isEmpty()) << cajas().join(u'\n').toStdString();
    });
    delete form.data();
}
