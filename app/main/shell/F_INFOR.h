#pragma once
// F_INFOR: the screen that lists the declarations this version can produce. Its title and
// captions come from the screen definition "F_INFOR" in the language (a failure there is shown
// titled "Carga del formulario" and the load goes on). The check box chk(0), shown unless
// booMostrarCheck is false, writes key "Mostrar" of section "Instalacion" of the program's
// settings file at each click: "N" ticked, "S" cleared (failures ignored). cmd(0) closes it.

#include <QDialog>
#include <QString>

class F_INFOR : public QDialog {
    Q_OBJECT

public:
    explicit F_INFOR(QWidget *parent = nullptr);

    QString strIdioma = QStringLiteral("C");
    bool booMostrarCheck = true;

protected:
    void showEvent(QShowEvent *event) override;

private:
    void Form_Load();
    void chk_Click();
    bool m_cargada = false;
};
