#pragma once
// frmProgreso: the progress window of a print-module run: a bar with its percentage, the step in
// progress, the overall process and a cancel button. The window never stops anything: the
// cancel button and the close box ask the cancel question (through the message-box service,
// Yes and No, the window's caption as title) and only set booCancelado; the caller polls.
// Places are the design's twips, 15 to a pixel. Owned by clsGestorProgreso.
#include <QString>
#include <QWidget>

class QLabel;
class QPushButton;

namespace gpro {

class frmProgreso : public QWidget {
    Q_OBJECT

public:
    explicit frmProgreso(QWidget *parent = nullptr);

    bool booCancelado = false;
    QString strMensajeCancelacion;
    QString strIdioma;

    // Full width of the bar, in twips, and the twips of a pixel.
    static constexpr int kAnchoBarra = 4995;
    static constexpr int kTwipsPorPixel = 15;

    // The caption of the cancel button by language and the window centred; done once.
    void Cargar();
    bool booCargada() const { return m_booCargada; }
    // Closes without the question (the manager's release).
    void Descargar();

    QLabel *lblProgreso() const { return m_lblProgreso; }
    QLabel *lblPorcentajeProgreso() const { return m_lblPorcentaje; }
    QLabel *lblProceso() const { return m_lblProceso; }
    QLabel *lblProcesoGeneral() const { return m_lblProcesoGeneral; }
    QWidget *fraEtiqueta() const { return m_fraEtiqueta; }

    void cmdCancelar_Click();

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    bool booConfirmarCancelacion();

    QWidget *m_fraEtiqueta = nullptr;
    QLabel *m_lblProgreso = nullptr;
    QLabel *m_lblPorcentaje = nullptr;
    QLabel *m_lblProceso = nullptr;
    QLabel *m_lblProcesoGeneral = nullptr;
    QPushButton *m_cmdCancelar = nullptr;
    bool m_booCargada = false;
    bool m_booDescargando = false;
};

}  // namespace gpro
