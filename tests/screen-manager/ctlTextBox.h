#pragma once
// A stand-in for the formatted text box of the entry screens: a line edit that takes the
// format properties by name, as the screen manager sets them, and keeps what it was given.

#include <QLineEdit>

class ctlTextBox : public QLineEdit {
    Q_OBJECT
    Q_PROPERTY(QString Text READ text WRITE setText USER true)
    Q_PROPERTY(int lngMaxLength MEMBER lngMaxLength)
    Q_PROPERTY(QString strFormato MEMBER strFormato)
    Q_PROPERTY(bool booSigno MEMBER booSigno)
    Q_PROPERTY(bool booMayusculas MEMBER booMayusculas)
    Q_PROPERTY(int lngDecimales MEMBER lngDecimales)
    Q_PROPERTY(int lngNumeroMaximoDigitos MEMBER lngNumeroMaximoDigitos)
    Q_PROPERTY(QString strToolTipText MEMBER strToolTipText)
    Q_PROPERTY(short intAlineacion READ alineacion WRITE setAlineacion)
    Q_PROPERTY(bool booCualquierCaracter MEMBER booCualquierCaracter)
    Q_PROPERTY(bool booAlfabeticos MEMBER booAlfabeticos)
    Q_PROPERTY(bool booDigitos MEMBER booDigitos)
    Q_PROPERTY(bool booEspacios MEMBER booEspacios)
    Q_PROPERTY(QString strOtrosCaracteres MEMBER strOtrosCaracteres)
    Q_PROPERTY(QString strProhibidos MEMBER strProhibidos)
    Q_PROPERTY(int lngBackColor MEMBER lngBackColor)
    Q_PROPERTY(QString strIdioma MEMBER strIdioma)

public:
    using QLineEdit::QLineEdit;

    short alineacion() const { return intAlineacion; }
    // 0 left, 1 right, 2 centre, as the formatted text box shows them.
    void setAlineacion(short p_alineacion)
    {
        intAlineacion = p_alineacion;
        static const Qt::Alignment horizontal[] = {Qt::AlignLeft, Qt::AlignRight, Qt::AlignHCenter};
        if (p_alineacion >= 0 && p_alineacion <= 2)
            setAlignment(horizontal[p_alineacion] | Qt::AlignVCenter);
    }

    int lngMaxLength = -1;
    QString strFormato;
    bool booSigno = false;
    bool booMayusculas = false;
    int lngDecimales = -1;
    int lngNumeroMaximoDigitos = -1;
    QString strToolTipText;
    short intAlineacion = -1;
    bool booCualquierCaracter = false;
    bool booAlfabeticos = false;
    bool booDigitos = false;
    bool booEspacios = false;
    QString strOtrosCaracteres;
    QString strProhibidos;
    int lngBackColor = 0;
    QString strIdioma;
};
