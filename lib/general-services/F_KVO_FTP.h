#pragma once
// F_KVO_FTP: the three-step update wizard. Step 1 fetches and reads the update index and compares
// its version with the running one; step 2 downloads the package into a private temporary file
// (or takes the one kept in Descargas) capped at the size its index announces (an announced size
// beyond a sane package is refused before any transfer), each download with its deadline,
// checks its size, its CONTROL digest and the publisher's
// signature, and keeps only a package that passed; step 3 ("Actualizar") checks a private copy
// again, stages its files in the program folder and asks the program to end, which puts them in
// place. ProcesoBusqueda in silent mode is the start-up search, which never shows the window.
// The status line is redrawn at most every 100 ms; a transfer or a check can be cancelled at
// any moment through cmdSalir, and the window cannot be closed while one runs.

#include "BusquedaActualizacion.h"
#include "clsGesActualiz.h"
#include "clsMD5.h"

#include <QDialog>
#include <QElapsedTimer>
#include <QStringList>
#include <memory>

namespace Ui {
class F_KVO_FTP;
}
class QTimer;
class clsActualizacion;
class clsGesMsgDll;
class clsKVO_FTP;
class clsListView;

class F_KVO_FTP : public QDialog, public ReceptorProgreso, public iAsistenteActualizacion {
    Q_OBJECT

public:
    explicit F_KVO_FTP(QWidget *parent = nullptr);
    ~F_KVO_FTP() override;

    QString strArchivoINI;
    QString strArchivoActualizaciones;
    QString strCarpetaTrabajo;
    bool booLogActivado = false;
    int32_t lngAppMajor = 0;
    int32_t lngAppMinor = 0;
    int32_t lngAppRevision = 0;
    std::shared_ptr<clsGesMsgDll> objGesMsg;
    bool booPruebas = false;
    clsGesActualiz *objGesActualiz = nullptr;

    void Ejecutar() override { exec(); }
    bool booLanzarCopiaSeguridad() const override { return m_booLanzarCopiaSeguridad; }
    bool booTerminarAplicacion() const override { return m_booTerminarAplicacion; }
    QString strCarpetaDescargas() const;
    QString strFicheroMemorizado() const;
    QString strIdioma() const;
    int intPaso() const { return m_intPaso; }
    int intEstado() const { return m_intEstado; }

    void ProcesoBusqueda(bool p_booModoSilecioso, bool &p_booHayNuevaVersion, QString &p_strMensaje);
    void ControlProceso(Collection &p_colParametros) override;

protected:
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void reject() override;

private:
    void Form_Load();
    void EstablecerEstado();
    void cmdAnterior_Click();
    void cmdSiguiente_Click();
    void cmdCopia_Click();
    void cmdSalir_Click();
    void lvDetalles_DblClick();
    void ObtenerActualizacion();
    void Actualizar();
    void MostrarEstado(const QString &p_strTexto, bool p_booRed, bool p_booFin = false);
    void Parpadear();
    void BorrarTemporales();
    QString strNuevoTemporal();
    void AgregarDetalle(long p_lngCodigo, const QString &p_strDefecto, const QString &p_strValor, bool p_booBold,
                        const QString &p_strTag);
    void Informar(const QString &p_strTexto);
    QString strTexto(long p_lngCodigo, const QString &p_strDefecto) const;
    void SincronizarBusqueda();

    std::unique_ptr<Ui::F_KVO_FTP> ui;
    BusquedaActualizacion m_busqueda;
    std::unique_ptr<clsListView> m_objListView;
    std::unique_ptr<clsKVO_FTP> m_objFTP;
    std::unique_ptr<clsMD5> m_objMD5;
    QTimer *m_timEjecucion = nullptr;
    QStringList m_colTemporales;
    QElapsedTimer m_ultimoDibujo;
    int m_intPaso = 1;
    int m_intEstado = 0;
    long m_lngContadorProgreso = 0;
    qint64 m_lngTamanoEsperado = 0;
    bool m_booLanzarCopiaSeguridad = false;
    bool m_booTerminarAplicacion = false;
    bool m_booCargada = false;
};
