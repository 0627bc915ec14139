// The form control manager: proportional resizing, values remembered in a settings file
// across runs, and the enabled states kept around a long operation.

#include "MessageBox.h"
#include "ProfileFile.h"
#include "TestSupport.h"
#include "clsManejadorControles.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// A 400 by 300 pixel form (6000 by 4500 twips) with a text box, a check box, an option and a
// button array.
class Formulario : public QWidget {
public:
    Formulario()
    {
        resize(400, 300);
        texto = control<QLineEdit>(QStringLiteral("txtRuta"), 20, 10, 133, 22);
        marca = control<QCheckBox>(QStringLiteral("chkCopia"), 20, 40, 100, 22);
        opcion = control<QRadioButton>(QStringLiteral("optModo(1)"), 20, 70, 100, 22);
        boton[0] = control<QPushButton>(QStringLiteral("cmd(0)"), 200, 260, 90, 28);
        boton[1] = control<QPushButton>(QStringLiteral("cmd(1)"), 300, 260, 90, 28);
    }

    template <class T>
    T *control(const QString &p_nombre, int x, int y, int ancho, int alto)
    {
        auto *nuevo = new T(this);
        nuevo->setObjectName(p_nombre);
        nuevo->setGeometry(x, y, ancho, alto);
        return nuevo;
    }

    QLineEdit *texto;
    QCheckBox *marca;
    QRadioButton *opcion;
    QPushButton *boton[2];
};

class GpanManejador : public ::testing::Test {
protected:
    GpanManejador() { m_manejador.strFicheroConfiguracion = m_dir.filePath(QStringLiteral("PRUEBA.INI")); }

    QTemporaryDir m_dir;
    platform::ScopedMessageBox m_box;
    clsManejadorControles m_manejador;
    Formulario m_form;
};

TEST_F(GpanManejador, controlsFollowTheFormByTheirProportion)
{
    m_manejador.InicializarFormularioNormal(&m_form);
    EXPECT_EQ(m_manejador.lngAnchoInicial(), 6000);
    EXPECT_EQ(m_manejador.lngAltoInicial(), 4500);
    m_manejador.AsignarControlAdaptable(m_form.texto, true, false, true, false, 2, 1);
    m_manejador.AsignarControlAdaptable(m_form.boton[1], false, false, true, true, 1, 1);

    // 1200 twips wider and 600 higher: half of it for the text box, all of it for the button.
    m_form.resize(480, 340);
    m_manejador.Resize(&m_form);
    EXPECT_EQ(m_form.texto->geometry(), QRect(60, 10, 173, 22));
    EXPECT_EQ(m_form.boton[1]->geometry(), QRect(380, 300, 90, 28));

    // Every adaptation starts from the registered place.
    m_form.resize(400, 300);
    m_manejador.Resize(&m_form);
    EXPECT_EQ(m_form.texto->geometry(), QRect(20, 10, 133, 22));
    EXPECT_EQ(m_form.boton[1]->geometry(), QRect(300, 260, 90, 28));

    // Smaller than the reference: what would fall to 0 or below keeps its value.
    m_form.resize(100, 300);
    m_manejador.Resize(&m_form);
    EXPECT_EQ(m_form.texto->geometry(), QRect(20, 10, 133, 22));
    EXPECT_EQ(m_form.boton[1]->geometry(), QRect(300, 260, 90, 28));
    EXPECT_TRUE(m_box->shown().isEmpty());
}

TEST_F(GpanManejador, aZeroProportionIsReportedAndTheOtherDimensionsStillAdapt)
{
    m_manejador.InicializarFormularioNormal(&m_form);
    m_manejador.AsignarControlAdaptable(m_form.boton[0], true, false, true, true, 0, 1);
    m_form.resize(430, 330);
    m_manejador.Resize(&m_form);
    EXPECT_EQ(m_form.boton[0]->geometry(), QRect(200, 290, 90, 28));
    ASSERT_EQ(m_box->shown().size(), 2);
    EXPECT_EQ(m_box->shown()[0].title, QStringLiteral("Resize Control"));
}

TEST_F(GpanManejador, registeringBeforeTheReferenceSizeRegistersNothing)
{
    m_manejador.AsignarControlAdaptable(m_form.texto, true, true, true, true, 1, 1);
    m_manejador.AsignarControlConMemoria(m_form.texto, QStringLiteral("S"), QStringLiteral("K"), QString());
    ASSERT_EQ(m_box->shown().size(), 2);
    EXPECT_EQ(m_box->shown()[0].title, QStringLiteral("Desarrollo"));
    EXPECT_EQ(m_box->shown()[0].text, QStringLiteral("No ha inicializado todavía el control"));
    m_manejador.InicializarFormularioNormal(&m_form);
    m_form.resize(600, 500);
    m_manejador.Resize(&m_form);
    EXPECT_EQ(m_form.texto->geometry(), QRect(20, 10, 133, 22));
    m_manejador.GuardarControlesConMemoria(&m_form);
    EXPECT_FALSE(QFile::exists(m_manejador.strFicheroConfiguracion));
}

TEST_F(GpanManejador, mdiChildAndNormalFormsEachHaveTheirOwnInitialisation)
{
    QMdiArea area;
    auto *hijo = new QWidget;
    QMdiSubWindow *sub = area.addSubWindow(hijo);
    ASSERT_TRUE(sub);
    m_manejador.InicializarFormularioNormal(hijo);
    m_manejador.InicializarFormularioMdiChild(&m_form, 100, 100);
    EXPECT_EQ(m_manejador.lngAnchoInicial(), -1);
    EXPECT_EQ(m_box->texts(),
              (QStringList{QStringLiteral("Lo formularios MDIChild deben inicilizarse con la función "
                                          "InicializarFormularioMDIChild"),
                           QStringLiteral("Lo formularios Normales (no MDIchild) deben inicilizarse con la función "
                                          "InicializarFormularioNormal")}));
    m_manejador.InicializarFormularioMdiChild(hijo, 7000, 5000);
    EXPECT_EQ(m_manejador.lngAnchoInicial(), 7000);
    EXPECT_EQ(m_manejador.lngAltoInicial(), 5000);
}

TEST_F(GpanManejador, aControlGoneFromTheFormIsReportedAndTheOthersAdapt)
{
    m_manejador.InicializarFormularioNormal(&m_form);
    m_manejador.AsignarControlAdaptable(m_form.boton[0], false, false, true, false, 1, 1);
    m_manejador.AsignarControlAdaptable(m_form.boton[1], false, false, true, false, 1, 1);
    delete m_form.boton[0];
    m_form.resize(430, 300);
    m_manejador.Resize(&m_form);
    EXPECT_EQ(m_form.boton[1]->x(), 330);
    ASSERT_EQ(m_box->shown().size(), 2);
    EXPECT_EQ(m_box->shown()[0].title, QStringLiteral("Resize Control"));
    EXPECT_EQ(m_box->shown()[1].text, QStringLiteral("No se pudo recuperar el control 'cmd' de índice '0'."));
}

TEST_F(GpanManejador, rememberedValuesSurviveARestart)
{
    m_manejador.InicializarFormularioNormal(&m_form);
    m_manejador.AsignarControlConMemoria(m_form.texto, QStringLiteral(" Rutas "), QStringLiteral(" Copia "),
                                         QStringLiteral("  /tmp  "));
    m_manejador.AsignarControlConMemoria(m_form.marca, QStringLiteral("Opciones"), QStringLiteral("Copia"),
                                         QStringLiteral("0"));
    m_manejador.AsignarControlConMemoria(m_form.opcion, QStringLiteral("Opciones"), QStringLiteral("Modo"),
                                         QStringLiteral("False"));
    m_manejador.CargarControlesConMemoria(&m_form);
    EXPECT_EQ(m_form.texto->text(), QStringLiteral("/tmp"));
    EXPECT_FALSE(m_form.marca->isChecked());

    m_form.texto->setText(QStringLiteral("/home/ana/copias"));
    m_form.marca->setChecked(true);
    m_form.opcion->setChecked(true);
    m_manejador.GuardarControlesConMemoria(&m_form);
    const QString fichero = m_manejador.strFicheroConfiguracion;
    EXPECT_EQ(platform::profileString(fichero, QStringLiteral("Rutas"), QStringLiteral("Copia"), {}),
              QStringLiteral("/home/ana/copias"));

    // Another run: a new manager and a new form read what the first one left.
    Formulario otra;
    clsManejadorControles segundo;
    segundo.strFicheroConfiguracion = fichero;
    segundo.InicializarFormularioNormal(&otra);
    segundo.AsignarControlConMemoria(otra.texto, QStringLiteral("Rutas"), QStringLiteral("Copia"), QString());
    segundo.AsignarControlConMemoria(otra.marca, QStringLiteral("Opciones"), QStringLiteral("Copia"), QString());
    segundo.AsignarControlConMemoria(otra.opcion, QStringLiteral("Opciones"), QStringLiteral("Modo"), QString());
    segundo.CargarControlesConMemoria(&otra);
    EXPECT_EQ(otra.texto->text(), QStringLiteral("/home/ana/copias"));
    EXPECT_TRUE(otra.marca->isChecked());
    EXPECT_TRUE(otra.opcion->isChecked());
    EXPECT_TRUE(m_box->shown().isEmpty());
}

TEST_F(GpanManejador, storedValuesAreTrimmedAndCut)
{
    const QString fichero = m_manejador.strFicheroConfiguracion;
    ASSERT_TRUE(platform::writeProfileString(fichero, QStringLiteral("S"), QStringLiteral("Largo"), QString(300, u'x')));
    m_manejador.InicializarFormularioNormal(&m_form);
    m_manejador.AsignarControlConMemoria(m_form.texto, QStringLiteral("S"), QStringLiteral("Largo"), QString());
    m_manejador.CargarControlesConMemoria(&m_form);
    EXPECT_EQ(m_form.texto->text(), QString(255, u'x'));
}

TEST_F(GpanManejador, aFailingControlDoesNotStopTheOthers)
{
    m_manejador.InicializarFormularioNormal(&m_form);
    m_manejador.AsignarControlConMemoria(m_form.marca, QStringLiteral("S"), QStringLiteral("Marca"),
                                         QStringLiteral("no es un número"));
    m_manejador.AsignarControlConMemoria(m_form.texto, QStringLiteral("S"), QStringLiteral("Texto"),
                                         QStringLiteral("defecto"));
    m_manejador.CargarControlesConMemoria(&m_form);
    EXPECT_EQ(m_form.texto->text(), QStringLiteral("defecto"));
    ASSERT_EQ(m_box->shown().size(), 1);
    EXPECT_EQ(m_box->shown()[0].title, QStringLiteral("Cargar Controles con Memoria"));
}

TEST_F(GpanManejador, enabledStatesAreKeptAroundALongOperation)
{
    m_form.boton[1]->setEnabled(false);
    m_manejador.GuardarEstadoControles(&m_form);
    m_manejador.GuardarEstadoControles(&m_form);
    m_manejador.DeshabilitarControles(&m_form);
    EXPECT_FALSE(m_form.texto->isEnabled());
    EXPECT_FALSE(m_form.boton[0]->isEnabled());
    for (int vez = 0; vez < 2; ++vez) {
        m_manejador.RecuperarEstadoControles(&m_form);
        EXPECT_TRUE(m_form.texto->isEnabled());
        EXPECT_TRUE(m_form.boton[0]->isEnabled());
        EXPECT_FALSE(m_form.boton[1]->isEnabled());
        m_manejador.DeshabilitarControles(&m_form);
    }
    EXPECT_TRUE(m_box->shown().isEmpty());
}

TEST_F(GpanManejador, aControlGoneFromTheFormIsToldTwiceAndTheOthersAreStillRestored)
{
    m_form.boton[1]->setEnabled(false);
    m_manejador.GuardarEstadoControles(&m_form);
    EXPECT_TRUE(m_box->shown().isEmpty());
    delete m_form.boton[0];
    m_form.boton[0] = nullptr;
    delete m_form.texto;
    m_form.texto = nullptr;
    m_manejador.DeshabilitarControles(&m_form);
    m_manejador.RecuperarEstadoControles(&m_form);
    // The lookup and the assignment of each of the two.
    QStringList titulos;
    for (const auto &caja : m_box->shown())
        titulos << caja.title;
    EXPECT_EQ(titulos, QStringList(4, QStringLiteral("Restaurar Control")));
    EXPECT_TRUE(m_form.marca->isEnabled());
    EXPECT_TRUE(m_form.opcion->isEnabled());
    EXPECT_FALSE(m_form.boton[1]->isEnabled());
}

TEST_F(GpanManejador, aControlInADisabledFrameKeepsItsOwnState)
{
    auto *marco = m_form.control<QGroupBox>(QStringLiteral("fraOpciones"), 200, 10, 180, 80);
    auto *dentro = new QLineEdit(marco);
    dentro->setObjectName(QStringLiteral("txtDentro"));
    marco->setEnabled(false);
    m_manejador.GuardarEstadoControles(&m_form);
    m_manejador.DeshabilitarControles(&m_form);
    m_manejador.RecuperarEstadoControles(&m_form);
    EXPECT_FALSE(marco->isEnabled());
    // The text box was enabled itself: it follows the frame when the frame is enabled again.
    marco->setEnabled(true);
    EXPECT_TRUE(dentro->isEnabled());
    EXPECT_TRUE(m_box->shown().isEmpty());
}

TEST_F(GpanManejador, theSettingsFileIsNamedAfterTheProgram)
{
    clsManejadorControles nuevo;
    EXPECT_TRUE(nuevo.strFicheroConfiguracion.endsWith(QStringLiteral("/tests_screen_manager.INI")))
        << nuevo.strFicheroConfiguracion.toStdString();
    EXPECT_EQ(nuevo.lngAnchoInicial(), -1);
}

}  // namespace

TEST_F(GpanManejador, withTheSettingsFileGivenNothingMoreIsAssignedOrWrittenAfterTheFirstFailure)
{
    const QString fichero = m_dir.filePath(QStringLiteral("OTRO.INI"));
    m_manejador.InicializarFormularioNormal(&m_form);
    auto *perdido = m_form.control<QLineEdit>(QStringLiteral("txtPerdido"), 20, 100, 100, 22);
    m_manejador.AsignarControlConMemoria(m_form.marca, QStringLiteral("S"), QStringLiteral("Marca"),
                                         QStringLiteral("no es un número"));
    m_manejador.AsignarControlConMemoria(m_form.texto, QStringLiteral("S"), QStringLiteral("Texto"),
                                         QStringLiteral("defecto"));
    m_form.texto->setText(QStringLiteral("actual"));
    m_manejador.CargarControlesConMemoria(&m_form, fichero);
    EXPECT_EQ(m_form.texto->text(), QStringLiteral("actual"));
    ASSERT_EQ(m_box->shown().size(), 1);
    EXPECT_EQ(m_box->shown()[0].title, QStringLiteral("Cargar Controles con Memoria"));

    // Saving: the first control is gone, so the second is not written.
    clsManejadorControles guardar;
    guardar.InicializarFormularioNormal(&m_form);
    guardar.AsignarControlConMemoria(perdido, QStringLiteral("S"), QStringLiteral("Perdido"), QString());
    guardar.AsignarControlConMemoria(m_form.texto, QStringLiteral("S"), QStringLiteral("Texto"), QString());
    delete perdido;
    m_box->clear();
    guardar.GuardarControlesConMemoria(&m_form, fichero);
    ASSERT_EQ(m_box->shown().size(), 1);
    EXPECT_EQ(m_box->shown()[0].title, QStringLiteral("Guardar Controles con Memoria"));
    EXPECT_EQ(platform::profileString(fichero, QStringLiteral("S"), QStringLiteral("Texto"), QStringLiteral("nada")),
              QStringLiteral("nada"));
    // The form without the file goes on after a failure, as before.
    m_box->clear();
    guardar.strFicheroConfiguracion = fichero;
    guardar.GuardarControlesConMemoria(&m_form);
    EXPECT_EQ(platform::profileString(fichero, QStringLiteral("S"), QStringLiteral("Texto"), QStringLiteral("nada")),
              QStringLiteral("actual"));
}

namespace {

// Values by tag: text boxes by their text, labels by their caption; a duplicate tag is told
// once per extra control and the first keeps it; an unknown tag is told and reads empty.
TEST_F(GpanManejador, controlsAreReadAndWrittenByTheirTag)
{
    auto *etiqueta = m_form.control<QLabel>(QStringLiteral("lblTitulo"), 20, 100, 100, 22);
    auto *otro = m_form.control<QLineEdit>(QStringLiteral("txtOtro"), 20, 130, 100, 22);
    auto *tercero = m_form.control<QLineEdit>(QStringLiteral("txtTercero"), 20, 160, 100, 22);
    m_form.texto->setProperty("Tag", QStringLiteral(" ruta "));
    otro->setProperty("Tag", QStringLiteral("RUTA"));
    tercero->setProperty("Tag", QStringLiteral("Ruta"));
    etiqueta->setProperty("Tag", QStringLiteral("titulo"));
    m_form.texto->setText(QStringLiteral("  /datos  "));
    otro->setText(QStringLiteral("segundo"));
    etiqueta->setText(QStringLiteral(" Cabecera "));

    m_manejador.RecuperarTagControles(&m_form);
    EXPECT_EQ(m_box.box().texts(), (QStringList{QStringLiteral("Hay valor de Tag duplicado: 'RUTA'."),
                                                QStringLiteral("Hay valor de Tag duplicado: 'RUTA'.")}));
    m_box.box().clear();
    EXPECT_EQ(m_manejador.strValorControl(QStringLiteral("Ruta ")), QStringLiteral("/datos"));
    EXPECT_EQ(m_manejador.strValorControl(QStringLiteral("TITULO")), QStringLiteral("Cabecera"));
    m_manejador.strValorControl(QStringLiteral("titulo"), QStringLiteral("Nuevo"));
    m_manejador.strValorControl(QStringLiteral("ruta"), QStringLiteral("/otra"));
    EXPECT_EQ(etiqueta->text(), QStringLiteral("Nuevo"));
    EXPECT_EQ(m_form.texto->text(), QStringLiteral("/otra"));
    EXPECT_EQ(otro->text(), QStringLiteral("segundo"));
    EXPECT_TRUE(m_box.box().texts().isEmpty());

    EXPECT_EQ(m_manejador.strValorControl(QStringLiteral("nada")), QString());
    m_manejador.strValorControl(QStringLiteral("nada"), QStringLiteral("x"));
    m_manejador.strValorControl(QStringLiteral("  "), QStringLiteral("x"));
    EXPECT_EQ(m_box.box().texts(), (QStringList{QStringLiteral("No se pudo encontrar ningún control con el TAG: 'NADA'"),
                                                QStringLiteral("No se pudo encontrar ningún control con el TAG: 'NADA'")}));
}

}  // namespace
