#pragma once
// F_DECLARACION: the hub of one declaration. It shows who declares, the exercise, period and
// kind of the declaration and the counts and amounts of its operations and rectifications,
// and offers the commands cmd(0) period data (F_PERIODO), cmd(1) the operation list, cmd(2)
// the rectification list, cmd(3)/cmd(4) the presentation of this declaration alone on paper
// or as the online file (through the program's presentation object, iPresentacion::fabrica)
// and cmd(5) leave. It edits nothing itself.
//
// The declaration list opens it with the declarant under "DECLARANTE" and the declaration
// (loaded with its totals) under "DECLARACION" in Datos, shows it as a maximised child and
// waits until it unloads; Datos then holds the declaration as it stands, its key perhaps
// changed by the period form.
//
// After a list closes the declaration is loaded again with its totals; leaving a list with
// its switch command opens the other one at once, as often as the user switches. While a
// command waits for a list or the period dialog, further commands (leave included) are
// ignored, so the window is never released under a waiting command.

#include "FormularioEntrada.h"
#include "clsDeclaracion.h"

#include <memory>

class QLabel;
class VentanaListaDeclaracion;

namespace Ui {
class F_DECLARACION;
}

class F_DECLARACION : public FormularioEntrada {
    Q_OBJECT

public:
    explicit F_DECLARACION(QWidget *parent = nullptr);
    ~F_DECLARACION() override;

    QLabel *lbl(int p_intIndice) const;
    QLabel *lblDat(int p_intIndice) const;
    // Whether a command is waiting for a list or the period dialog.
    bool booEsperando() const { return m_booEsperando; }

    // Opens the operation (rectification) list of the declaration and returns once it has
    // unloaded, with whether the user left it to switch to the other list.
    void ListaOperaciones(Collection &p_colDeclaracion, Collection &p_colDeclarante, bool &p_booRectif);
    void ListaRectificaciones(Collection &p_colDeclaracion, Collection &p_colDeclarante, bool &p_booOper);
    void MostrarPeriodo();

signals:
    // What the declaration has stored may have changed while this window stays open: its
    // operations or rectifications through their lists, or its stamp through a presentation.
    void DeclaracionCambiada();

protected:
    void Cargar() override;
    void booPAN_MEM(Collection &) override {}
    void boomem_pan(const Collection &p_Datos) override;
    bool booValidar(Collection &, QString &, QString &) override { return false; }
    bool booGuardar(Collection &) override { return false; }
    void closeEvent(QCloseEvent *event) override;
    void reject() override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void cmd_Click(int p_intIndice);
    void AlinearCuentas();
    void Listas(int p_intComando);
    // Checks, saves and presents this declaration ("P" or "I"); a refused check shows each
    // message in its own box and saves nothing; a failed save presents nothing.
    void Presentar(const QString &p_strTipo);
    // Shows the list and runs events until it has unloaded.
    static void EsperarLista(VentanaListaDeclaracion &p_Lista);

    std::unique_ptr<Ui::F_DECLARACION> m_ui;
    clsDeclaracion m_Declaracion;
    bool m_booEsperando = false;
};
