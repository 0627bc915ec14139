#pragma once
// frmAviso: the warning shown at start-up when the previous automatic update search never ended.
// The user chooses to search again (intOpcion 0, also when nothing is chosen or the window is
// closed) or to switch the automatic search off (intOpcion 1). Texts from the update messages.

#include <QDialog>
#include <memory>

namespace Ui {
class frmAviso;
}
class clsGesMsgDll;

class frmAviso : public QDialog {
    Q_OBJECT

public:
    explicit frmAviso(QWidget *parent = nullptr);
    ~frmAviso() override;

    std::shared_ptr<clsGesMsgDll> objGesMsg;
    int16_t intOpcion() const { return m_intOpcion; }

protected:
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    void Form_Load();
    void cmdAceptar_Click();

    std::unique_ptr<Ui::frmAviso> ui;
    int16_t m_intOpcion = 0;
    bool m_booCargada = false;
};
