#pragma once
// F_RED: first-run question, local or network installation (Castilian only). The caller shows
// it modally and reads booRed; booCancelado tells that the window was closed (close box or
// Escape) without "Continuar", which cancels the first-run questions.

#include <QDialog>

class QWidget;

class F_RED : public QDialog {
    Q_OBJECT

public:
    explicit F_RED(QWidget *parent = nullptr);

    bool booRed = false;
    bool booCancelado = true;

private:
    void Cmd_Click();
};

// The dark blue band with the bold white title that the installation windows share.
QWidget *crearBandaInstalacion(QWidget *p_Padre, const QString &p_strTitulo);
// The installation windows' title, in the language of the program's settings file.
QString strTituloInstalacionRed();
