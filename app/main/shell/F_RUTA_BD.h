#pragma once
// F_RUTA_BD: asks for the network folder where the shared data will live (Castilian only).
// "Examinar" opens the folder picker F_SELECDIRECT; "&Aceptar" takes the text box's folder,
// creating every missing level (the shared folder gets group access, nothing for others), and
// closes with booAceptado true and strRuta set; "&Cancelar" (or closing) leaves booAceptado
// false. A blank text or a folder that cannot be created keeps the window open after a box.

#include <QDialog>
#include <QString>

class F_RUTA_BD : public QDialog {
    Q_OBJECT

public:
    explicit F_RUTA_BD(QWidget *parent = nullptr);

    bool booAceptado = false;
    QString strRuta;
    QString strIdioma = QStringLiteral("C");

private:
    void Cmd_Click(int p_intIndice);
};
