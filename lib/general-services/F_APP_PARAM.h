#pragma once
// F_APP_PARAM: the application parameters in four pages chosen from an option bar (automatic
// update search, installation type, automatic backup tool, the settings file). It reads and
// writes keys of the settings file strIni and nothing else; changes take effect at the next
// start. The caller sets the public members, then shows the window modally; it closes itself on
// accept (after saving) or cancel. Texts come from objGesMsg ("M" tags and codes).
//
// The delete button removes the backup tool's copy file only when it is a regular file, never
// a link or what a link points to.

#include <QDialog>
#include <QList>
#include <memory>

namespace Ui {
class F_APP_PARAM;
}
class clsGesMsgDll;
class QLabel;
class QFrame;

class F_APP_PARAM : public QDialog {
    Q_OBJECT

public:
    explicit F_APP_PARAM(QWidget *parent = nullptr);
    ~F_APP_PARAM() override;

    std::shared_ptr<clsGesMsgDll> objGesMsg;
    bool booHabilitarTRUSK = true;
    QString strBaseDatosEscritura;
    QString strBaseDatosRed;
    QString strIni;
    QString strArchivoExe;
    long lngAppMajor = 0;
    long lngAppMinor = 0;
    long lngAppRevision = 0;

    // The page shown (0 to 3).
    int intApartado() const { return m_intApartado; }

protected:
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void Form_Load();
    void SeleccionarApartado(int p_intApartado);
    void ResaltarOpcion(int p_intOpcion);
    void CargarParametros();
    void GuardarParametros();
    void AplicarSeleccion();
    void txtIntervalo_LostFocus();
    void cmdCarpetaRed_Click();
    void cmdTRUSK_Click();
    void cmdArchivoConfiguracion_Click();
    void cmd_Click(int p_intIndice);
    QString strTextoMensaje(long p_lngCodigo, const QString &p_strDefecto) const;
    void informar(const QString &p_strTexto, int p_intIcono) const;

    std::unique_ptr<Ui::F_APP_PARAM> ui;
    QList<QLabel *> m_imgOpc;
    QList<QLabel *> m_lblOpcion;
    QList<QFrame *> m_fraOpciones;
    QStringList m_colDescripciones;
    int m_intApartado = 0;
    bool m_booCargada = false;
};
