#pragma once
// frmProgreso: the progress window of a presentation run. It only displays: a title, a message
// above a bar, the text of the current process and a cancel button that merely raises
// booCancelarPulsado. The owner shows it without blocking (show()); the run sets lngTotal and
// lngIncremento, steps it (Avanzar, Incrementar) and closes it (Descargar).
//
// The bar's width is kept in twips of the design: (track width - 100) / total * count, 0 for a
// total of 0 or less, and never more than the track's width - 50. Steps while the window is not
// loaded, and negative steps, leave count and bar as they were. It stays above other windows and
// has no close box; a close asked by the window system is ignored. Nothing reports a failure.

#include <QDialog>
#include <QElapsedTimer>
#include <QString>
#include <cstdint>

class QLabel;
class QPushButton;
class QWidget;

class frmProgreso : public QDialog {
    Q_OBJECT

public:
    explicit frmProgreso(QWidget *parent = nullptr);
    ~frmProgreso() override;

    // The message text that leaves the message as it is.
    static inline const QString kSinCambio = QStringLiteral("@@##~%");
    // The track of the bar, in twips.
    static constexpr int kAnchoMarco = 4995;

    bool booHabilitarCancelar = false;
    int32_t lngIncremento = 0;
    bool booCancelarPulsado = false;

    int32_t lngTotal() const { return m_lngTotal; }
    void setLngTotal(int32_t p_lngTotal);
    void setStrTitulo(const QString &p_strValor);
    void setStrProceso(const QString &p_strValor);
    void setStrCancelar(const QString &p_strValor);
    void setStrMensaje(const QString &p_strValor);

    void Incrementar(int32_t p_lngValor, const QString &p_strMensaje);
    void Avanzar(const QString &p_strMensaje);
    void Descargar();
    void Clear();

    bool booCargado() const { return m_booCargado; }
    double dblAnchoBarra() const { return m_dblAncho; }
    int32_t lngContador() const { return m_lngContador; }
    QString strMensajeMostrado() const;
    QString strProcesoMostrado() const;

protected:
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    void reject() override;

private:
    void aplicarAncho();
    static void procesarEventos();
    static constexpr qint64 kMsEntreRepintados = 100;

    QWidget *m_fraEtiqueta = nullptr;
    QLabel *m_lblProgreso = nullptr;
    QLabel *m_lblProceso = nullptr;
    QLabel *m_lblProcesoGeneral = nullptr;
    QPushButton *m_cmdCancelar = nullptr;
    int32_t m_lngTotal = 0;
    int32_t m_lngContador = 0;
    double m_dblAncho = 0;
    bool m_booCargado = false;
    bool m_booDescargando = false;
    QString m_strTitulo;
    QString m_strCancelar;
    QString m_strMensaje;
    QElapsedTimer m_ultimoRepintado;
};
