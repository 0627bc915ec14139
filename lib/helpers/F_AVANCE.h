#pragma once
// F_AVANCE: the general progress window. A bold title, a message line, a bar with a settable
// range, a cancel button whose click only raises booCancelarPulsado for the caller to poll, and
// an optional timer that advances the bar by itself. The caller sets the members, shows the
// window without blocking (show()), steps it (Incrementar, Avanzar) and closes it (Descargar).
//
// The range, the cancel button's state and the timer are applied when the window is loaded
// (shown); texts apply at once when it is loaded and are kept otherwise. Steps before the load
// change nothing. The bar refuses limits as the classic bar did: a lower limit not below the
// upper one, or an upper limit not above the lower one, leaves the former limit (so the range
// starts from 0 to 100 at every load). Nothing reports a failure. Window thread only.

#include <QDialog>
#include <QString>
#include <QTimer>
#include <cstdint>
#include <memory>

namespace Ui {
class F_AVANCE;
}

class F_AVANCE : public QDialog {
    Q_OBJECT

public:
    explicit F_AVANCE(QWidget *parent = nullptr);
    ~F_AVANCE() override;

    // The message text that leaves the message line as it is.
    static inline const QString kSinCambio = QStringLiteral("@@##~%");

    int32_t lngMinimo = 1;
    int32_t lngMaximo = 100;
    int32_t lngIncremento = 1;
    bool booHabilitarCancelar = false;
    bool booVisibleCancelar = true;
    bool booAutoReverse = false;
    bool booAutoIncremento = false;
    double dblSegundos = 0.3;
    bool booCancelarPulsado = false;

    void setStrTitulo(const QString &p_strValor);
    void setStrCancelar(const QString &p_strValor);
    void setStrMensaje(const QString &p_strValor);

    // One step: the message (unless kSinCambio), a full bar sent back to its lower limit when
    // booAutoReverse, then the bar advanced by the value, never beyond its upper limit; pending
    // events run. Nothing happens while the window is not loaded.
    void Incrementar(int32_t p_lngValor, const QString &p_strMensaje);
    void Avanzar(const QString &p_strMensaje);
    // Closes the window; with p_booAvanceRapido the bar first runs to its upper limit (cancel
    // disabled, automatic advance and restart off), stopping when a step leaves it unchanged.
    void Descargar(bool p_booAvanceRapido);
    // Back to the creation state (loaded flag included).
    void Clear();

    bool booCargado() const { return m_cargado; }
    int32_t valorBarra() const;
    int32_t minimoBarra() const;
    int32_t maximoBarra() const;

protected:
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    void reject() override;

private:
    void Cargar();
    void aplicarLimites();
    void procesarEventos();

    std::unique_ptr<Ui::F_AVANCE> ui;
    QTimer m_timer;
    bool m_cargado = false;
    bool m_descargando = false;
    QString m_titulo;
    QString m_cancelar;
    QString m_mensaje;
};
