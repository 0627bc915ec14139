#pragma once
// F_INICIO: the start screen the main program shows while it starts: the administration's
// name, the application's title lines, the exercise and one line of progress text. The screen
// manager creates it (clsGestorPantallas::ObtenerPantallaInicio); the caller sets the title
// lines and the exercise, shows it, sets a progress text before each start-up step and closes
// it with Descargar. Nothing it does shows a message.

#include <QString>
#include <QWidget>
#include <memory>

namespace Ui {
class F_INICIO;
}

class F_INICIO : public QWidget {
    Q_OBJECT

public:
    explicit F_INICIO(QWidget *parent = nullptr);
    ~F_INICIO() override;

    // The title lines (separated by line breaks) and the exercise; a window already shown
    // shows them at once.
    void setStrAplicacion(const QString &p_strAplicacion);
    void setStrEjercicio(const QString &p_strEjercicio);
    // Shows the progress text followed by " ..." and repaints at once, so that it is seen
    // while the caller's step runs.
    void setStrMensaje(const QString &p_strMensaje);
    void Show() { show(); }
    void Descargar();

    static const QString kCaption;  // "Tremorako Lurralde Batzarra"

protected:
    void showEvent(QShowEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    void Form_Load();

    std::unique_ptr<Ui::F_INICIO> m_ui;
    QString m_strCaption;
    QString m_strAplicacion;
    QString m_strEjercicio;
    bool m_cargada = false;
};
