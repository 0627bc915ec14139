#pragma once
// F_IMPORTAR: the import wizard. Four steps, each a page of Fra: 0 the file, its format and
// character set; 1 the processing of the file (ProcesarFichero: every record identified,
// corrected, verified, tied to its parent, validated by the importer, kept or logged as
// rejected, counted and shown per entity); 2 the question about records that already exist;
// 3 the import run (RealizarImportacion: every kept record handed to the importer).
//
// Everything comes through the facade (objGesImportacion): formats, entities, messages,
// settings, error tree and importer. Controls carry the classic names ("cmd(1)", "lblFrase(2)",
// "GrdEntidad(0)"); elements loaded at run time copy element 0.
//
// The file is read as bytes; a line ends at CR LF, CR or LF; a Ctrl-Z ending the file is no
// line. "ANSI" lines are Windows-1252; "ASCII" lines come from the OEM code page. A rejected
// record goes to the log Importacion.Log in the per-user folder (readable by its user only),
// at most 500 entries, then one line with how many were not listed.
//
// Routines trap their failures statement by statement: a box titled with the routine's label
// ("Form Load", "cmd Click", "Validar", "Cargar Datos Importar", "Procesar Fichero",
// "Configurar Grid", "Almacenar Dato", "Realizar Importación", "Obtener Datos Importación").

#include "Collection.h"

#include <QDialog>
#include <QElapsedTimer>
#include <QPointer>
#include <QString>
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

class clsGesImportacion;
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

class F_IMPORTAR : public QDialog {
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
    int32_t MensajeSiNo(const QString &p_strMensaje);

    // State the tests and the facade read.
    int32_t lngPaso() const { return m_lngPaso; }
    bool booExistenRegistros() const { return m_booExistenRegistros; }
    bool booHayImportables() const { return m_booHayImportables; }
    bool booProcesando() const { return m_booProcesando; }
    QString strFicheroLog() const { return m_strFicheroLog; }
    const Collection &colDatos() const { return m_colDatos; }

    // The routines of the steps (the buttons call them; public so that a caller can drive
    // the window without clicks).
    void cmd_Click(int p_intIndice);
    void ProcesarFichero();
    void RealizarImportacion();
    void ObtenerDatosImportacion(Collection &p_colValores, const clsDatoImp &p_objDato);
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

    // Record processing.
    // The file processor's descriptions of the fields of a record type (13 items each).
    Collection descripcionesCampos(const QString &p_strTipo) const;
    // A grid column's heading: the field's description, or for a Basque user the Basque text of
    // code "M_CAMPO_" + record type + "_" + field name when the wizard's message table has it.
    QString strCabeceraCampo(const QString &p_strTipo, const Collection &p_colCampo) const;
    void ConfigurarGrid(FlexGrid *p_Grid, const clsEntidad &p_Entidad);
    void AgregarFilaGrid(const QString &p_strRegistro, const QString &p_strTipo, FlexGrid *p_Grid);
    // With p_lstClavesMac (the entity's MAC keys, filled by its first record) the values are
    // kept packed: only for a view that nothing else holds and no record hangs from.
    void AlmacenarDato(const Collection &p_colMac, const QString &p_strEntidad, const QString &p_strClave,
                       const QString &p_strClavePadre, QStringList *p_lstClavesMac = nullptr, int64_t p_lngLinea = 0);
    bool booAsociarAscendientes(Collection &p_colValores, const clsEntidad &p_Entidad, const Collection &p_colMac,
                                const Collection &p_colUltimasClaves);
    std::shared_ptr<clsDatoImp> booObtenerDato(const QString &p_strClave) const;
    // p_lngLargo: the line's whole length when p_strRegistro holds only its start.
    void RegistrarRechazo(int64_t p_lngRechazado, const QString &p_strRegistro, Collection &p_colNotas,
                          int64_t p_lngLargo = -1);
    void CerrarRegistro(int64_t p_lngRechazados);
    void incrementar(const QString &p_strArray, int p_intIndice);
    void refrescarContadores(bool p_booForzar);

    QWidget *control(const QString &p_strNombre, int p_intIndice = -1) const;
    QLabel *etiqueta(const QString &p_strNombre, int p_intIndice = -1) const;
    QPushButton *boton(int p_intIndice) const;
    FlexGrid *grid(int p_intIndice) const;

    std::unique_ptr<Ui::F_IMPORTAR> ui;
    bool m_booCargando = false;
    int32_t m_lngPaso = 0;
    QString m_strFicheroLog;
    std::unique_ptr<QFile> m_log;  // the log while a processing writes it
    int32_t m_lngAlturaGrid = 0;
    int32_t m_lngAlturaRectangulo = 0;
    bool m_booExistenRegistros = false;
    bool m_booProcesando = false;
    Collection m_colDatos;
    std::shared_ptr<BloquesDatos> m_bloques;  // where the processing's packed records live
    // The names of the fields a grid shows for each record type, read once per processing.
    QHash<QString, QStringList> m_camposGrid;
    bool m_booHayImportables = false;
    bool m_booPrimeraActivacion = false;
    bool m_booCargado = false;
    bool m_booProcesoCompleto = false;

    // The processing's counters, kept as numbers and shown at most every 50 ms.
    std::vector<std::vector<int64_t>> m_contadores;  // [array][index]
    std::vector<std::vector<std::optional<QPointer<QLabel>>>> m_etiquetasContador;  // their labels, found once
    QElapsedTimer m_ultimoRefresco;
    std::shared_ptr<clsFtoImportacion> m_formato;
};
