#pragma once
// F_IMPORTAR: the import wizard. Four steps, each a page of Fra: 0 the file, its format and
// character set; 1 the processing of the file; 2 the question about records that already
// exist; 3 the import run. The work is ServicioImportacion's: the wizard starts it, shows its
// progress, counters and kept records, and says how it ended.
//
// Everything comes through the facade (objGesImportacion): formats, entities, messages,
// settings, error tree and importer. Controls carry the classic names ("cmd(1)", "lblFrase(2)",
// "GrdEntidad(0)"); elements loaded at run time copy element 0. The rejected records are listed
// in Importacion.Log in the per-user folder.
//
// Routines trap their failures statement by statement: a box titled with the routine's label
// ("Form Load", "cmd Click", "Validar", "Cargar Datos Importar", "Configurar Grid"), and the
// service's for its work.

#include "Collection.h"
#include "ServicioImportacion.h"
#include "clsGesImportacion.h"

#include <QDialog>
#include <QElapsedTimer>
#include <QPointer>
#include <QString>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

class BloquesDatos;
class clsDatoImp;
class clsEntidad;
class clsFtoImportacion;
class clsProcesadorFicheros;
class FlexGrid;
class F_AVANCE;
class QFile;
class QLabel;
class QPushButton;

namespace Ui {
class F_IMPORTAR;
}

class F_IMPORTAR : public QDialog, public iVentanaImportacion {
    Q_OBJECT

public:
    explicit F_IMPORTAR(QWidget *parent = nullptr);
    ~F_IMPORTAR() override;

    QString strIdioma = QStringLiteral("C");
    clsGesImportacion *objGesImportacion = nullptr;
    bool booActivo = true;

    bool booCampoMostrable(const Collection &p_colCampo) const;
    bool booVisibleCancelar() const;
    int32_t lngMsgBox(const QString &p_strCaption, int32_t p_lngParametros, const QString &p_strTitulo);
    int32_t MensajeSiNo(const QString &p_strMensaje) override;
    bool booMostrar(std::function<void()> alDescargar) override;

    // State the tests and the facade read.
    int32_t lngPaso() const { return m_lngPaso; }
    bool booExistenRegistros() const;
    bool booHayImportables() const;
    bool booProcesando() const { return m_booProcesando; }
    QString strFicheroLog() const { return m_strFicheroLog; }
    const Collection &colDatos() const;

    // The routines of the steps (the buttons call them; public so that a caller can drive
    // the window without clicks).
    void cmd_Click(int p_intIndice);
    void ProcesarFichero();
    void RealizarImportacion();
    QString strMensajeImportacion(const QString &p_strCodigo) const;

signals:
    // The window has unloaded (booActivo became false).
    void descargada();

protected:
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    void reject() override;

private:
    void Cargar();
    void MostrarPaso();
    bool booValidarPaso();
    void CargarCombos();
    void CargarDatosImportar();
    QWidget *CargarControl(const QString &p_strNombre, int p_intIndice, int p_lngTopTwips, const QString &p_strCaption);
    void MostrarRechazados();
    void InicializarContadores();
    void CambioDePaso(bool p_booSiguiente);
    void cmdBuscar_Click();
    bool booDescargar();

    // The grids of the processing page.
    // The file processor's descriptions of the fields of a record type (13 items each), each
    // heading (item 9) in the wizard's language.
    Collection descripcionesCampos(const QString &p_strTipo) const;
    void ConfigurarGrid(FlexGrid *p_Grid, const clsEntidad &p_Entidad);
    void AgregarFilaGrid(const QString &p_strRegistro, const QString &p_strTipo, FlexGrid *p_Grid);
    void refrescarContadores();

    // The service over the facade (made anew when the facade changed).
    ServicioImportacion &servicio();
    class VistaProceso;
    class VistaImportacion;

    QWidget *control(const QString &p_strNombre, int p_intIndice = -1) const;
    QLabel *etiqueta(const QString &p_strNombre, int p_intIndice = -1) const;
    QPushButton *boton(int p_intIndice) const;
    FlexGrid *grid(int p_intIndice) const;

    std::unique_ptr<Ui::F_IMPORTAR> ui;
    bool m_booCargando = false;
    int32_t m_lngPaso = 0;
    QString m_strFicheroLog;
    int32_t m_lngAlturaGrid = 0;
    int32_t m_lngAlturaRectangulo = 0;
    bool m_booProcesando = false;
    std::unique_ptr<ServicioImportacion> m_servicio;
    // The names of the fields a grid shows for each record type, read once per processing.
    QHash<QString, QStringList> m_camposGrid;
    bool m_booPrimeraActivacion = false;
    bool m_booCargado = false;
    // The counters' labels, [count][entity], found once per processing.
    std::vector<QPointer<QLabel>> m_etiquetasContador;
};
