#pragma once
// F_BARCODE: the hidden form that hosts the barcode painter for the payment labels. Its
// control kvoBarCode loads the form's stored settings when the form is made (EAN-128, a
// 2-pixel module, bars 35 pixels high from x 10 and y 2, no human-readable line, white
// ground); the form changes only the control's width and its barcode. Twips convert at 15 a
// pixel. Single-threaded; one form makes one picture.

#include "KvoBarCodeX.h"

#include <QWidget>

class F_BARCODE : public QWidget {
    Q_OBJECT
public:
    explicit F_BARCODE(QWidget *parent = nullptr);

    // Paints the record on a control p_lngAncho twips wide and saves the picture at the path
    // (its extension matched without case). True only when the picture was written.
    bool booObtenerCodigoBarras(const QString &p_strRegistro, const QString &p_strArchivo, int32_t p_lngAncho);
    void Cerrar();

    // The stored settings of the control instance.
    static PropertyBag storedSettings();
    KvoBarCodeX &kvoBarCode() { return *m_control; }

private:
    KvoBarCodeX *m_control;
};
