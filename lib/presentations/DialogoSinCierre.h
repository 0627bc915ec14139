#pragma once
// The base of the payment-form dialogs: none of them has a close box; a close asked by the
// window system is ignored, and only their buttons end them.

#include <QDialog>

class QCloseEvent;
class QWidget;

// A dialog that only its buttons close.
class DialogoSinCierre : public QDialog {
    Q_OBJECT
public:
    explicit DialogoSinCierre(QWidget *parent = nullptr);

protected:
    void closeEvent(QCloseEvent *event) override;
    void reject() override {}
    void cerrar();

private:
    bool m_booCerrando = false;
};
