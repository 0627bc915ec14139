#pragma once
// F_BUSCAR_BD: asks where last year's write database is (Castilian only). The caller sets
// strAplicacion (caption prefix) and strBDE (the proposed full path), shows it modally and
// reads booAceptado and strBDE: a file that exists and carries the proposal's file name (any
// case), in any folder. Failures are shown under "Buscar Base de Datos" ("Form Load" on load).

#include <QDialog>
#include <QString>

class F_BUSCAR_BD : public QDialog {
    Q_OBJECT

public:
    explicit F_BUSCAR_BD(QWidget *parent = nullptr);

    QString strAplicacion;
    QString strBDE;
    bool booAceptado = false;

protected:
    void showEvent(QShowEvent *event) override;

private:
    void Form_Load();
    void Cmd_Click(int p_intIndice);
    bool m_booCargada = false;
};
