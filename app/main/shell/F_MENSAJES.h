#pragma once
// F_MENSAJES: a small borderless progress window: one centred line of text above a progress
// bar that advances one step at a time, in a raised frame, centred on its owner. The bar is
// empty when the window is created; an increment beyond the maximum changes nothing.

#include <QDialog>
#include <QString>
#include <cstdint>

class F_MENSAJES : public QDialog {
    Q_OBJECT

public:
    explicit F_MENSAJES(QWidget *parent = nullptr);

    void setStrMensaje(const QString &p_strMensaje);
    void setLngMaximo(int32_t p_lngMaximo);
    void Incrementar();

protected:
    void showEvent(QShowEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
};
