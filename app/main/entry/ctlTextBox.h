#pragma once
// ctlTextBox: the formatted text box of the entry screens. It knows no object or database: the
// screen manager gives it its field format by property name (lngMaxLength, strFormato ...
// strProhibidos) and moves its Text; the forms read Text, strCodigo and lngCodigo in their
// field rules.
//
// What the box does itself:
// - filters every character that reaches it (typed, pasted, dropped or composed) against the
//   format: the nine characters that break stored texts, line breaks and accented letters are
//   never taken, ñ/Ñ are;
// - shows the focused box white on blue with its whole text selected;
// - on leaving a NUMERO or IMPORTE box cuts surplus decimals; integer digits are never dropped:
//   a number longer than the field allows stays as typed, for the form's checks to refuse.
//
// lngMaxLength limits what the user types (0 means no limit); text set by code is kept whole.
// Change is emitted on every change of the text, by the user or by code. LostFocus is emitted
// only when the focus went to another control: a window losing activation (a pick list or a
// message box opening) neither ends nor restarts the box's focus.

#include <QLineEdit>
#include <QString>
#include <cstdint>

class ctlTextBox : public QLineEdit {
    Q_OBJECT
    Q_PROPERTY(QString Text READ Text WRITE setText_ USER true)
    Q_PROPERTY(bool booTabStop READ booTabStop WRITE setBooTabStop)
    Q_PROPERTY(QString strCaracteresAceptados READ strCaracteresAceptados)
    Q_PROPERTY(QString strCodigo READ strCodigo WRITE setStrCodigo)
    Q_PROPERTY(int lngCodigo READ lngCodigo)
    Q_PROPERTY(int lngMaxLength READ lngMaxLength WRITE setLngMaxLength)
    Q_PROPERTY(QString strToolTipText READ toolTip WRITE setToolTip)
    Q_PROPERTY(short intAlineacion READ intAlineacion WRITE setIntAlineacion)
    Q_PROPERTY(bool Enabled READ Enabled WRITE setEnabled_)
    Q_PROPERTY(int lngBackColor READ lngBackColor WRITE setLngBackColor)
    Q_PROPERTY(bool booSigno MEMBER booSigno)
    Q_PROPERTY(QString strFormato READ strFormato WRITE setStrFormato)
    Q_PROPERTY(bool booMayusculas MEMBER booMayusculas)
    Q_PROPERTY(int lngNumeroMaximoDigitos MEMBER lngNumeroMaximoDigitos)
    Q_PROPERTY(int lngDecimales MEMBER lngDecimales)
    Q_PROPERTY(bool booCualquierCaracter MEMBER booCualquierCaracter)
    Q_PROPERTY(bool booAlfabeticos MEMBER booAlfabeticos)
    Q_PROPERTY(bool booDigitos MEMBER booDigitos)
    Q_PROPERTY(bool booEspacios MEMBER booEspacios)
    Q_PROPERTY(QString strOtrosCaracteres MEMBER strOtrosCaracteres)
    Q_PROPERTY(QString strProhibidos MEMBER strProhibidos)
    Q_PROPERTY(QString strValorGotFocus MEMBER strValorGotFocus)

public:
    explicit ctlTextBox(QWidget *parent = nullptr);

    // VB colour values (red in the low byte).
    static constexpr int kBlanco = 0xFFFFFF;
    static constexpr int kAmarilloClaro = 0xC0FFFF;  // RGB 255, 255, 192: a disabled field
    static constexpr int kAzul = 0xFF0000;           // RGB 0, 0, 255: the focused field

    bool booTabStop() const;
    void setBooTabStop(bool p_booTabStop);
    // The characters the format accepts; empty means every character.
    QString strCaracteresAceptados() const;
    // Focuses the box and shows it focused at once.
    void Enfocar();
    QString strCodigo() const { return m_strCodigo; }
    void setStrCodigo(const QString &p_strCodigo);
    // The leading number of strCodigo, rounded; 0 when it has none.
    int lngCodigo() const;
    // The text without leading and trailing blanks; setting it trims the value.
    QString Text() const;
    void setText_(const QString &p_strTexto);
    int lngMaxLength() const { return m_lngMaxLength; }
    void setLngMaxLength(int p_lngMaxLength) { m_lngMaxLength = p_lngMaxLength < 0 ? 0 : p_lngMaxLength; }
    short intAlineacion() const { return m_intAlineacion; }
    void setIntAlineacion(short p_intAlineacion);
    bool Enabled() const { return isEnabled(); }
    // Enables or disables the box and, either way, gives it the white background.
    void setEnabled_(bool p_booHabilitado);
    int lngBackColor() const { return m_lngBackColor; }
    void setLngBackColor(int p_lngColor);
    QString strFormato() const { return m_strFormato; }
    // Upper-cased and trimmed; anything but the six formats makes "TEXTO".
    void setStrFormato(const QString &p_strFormato);

    bool booSigno = false;
    bool booMayusculas = false;
    int lngNumeroMaximoDigitos = 0;
    int lngDecimales = 0;
    bool booCualquierCaracter = true;
    bool booAlfabeticos = false;
    bool booDigitos = false;
    bool booEspacios = false;
    QString strOtrosCaracteres;
    QString strProhibidos;
    QString strValorGotFocus;

    // The character the box takes for `p_caracter` typed into it (upper-cased where the format
    // asks), or a null character when the box refuses it. `p_booCajaLlena` applies the
    // full-box rule.
    QChar caracterAdmitido(QChar p_caracter, bool p_booCajaLlena) const;
    // The text the number cut makes of `p_strTexto` (the text itself when nothing is cut).
    QString strRecortarNumero(const QString &p_strTexto) const;

signals:
    void Change();
    void GotFocus();
    void LostFocus();

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;

private:
    void MostrarEnfocado();
    void MostrarSinFoco();
    void AplicarColores(int p_lngFondo, const QColor &p_texto);
    // Filters what the user put in by other roads than a typed key (paste, drop, input method).
    void FiltrarEdicion(const QString &p_strNuevo);

    QString m_strCodigo;
    QString m_strFormato = QStringLiteral("TEXTO");
    QString m_strAnterior;
    QString m_strActual;
    int m_lngMaxLength = 0;
    short m_intAlineacion = 0;
    int m_lngBackColor = kBlanco;
    bool m_booFocoSuspendido = false;
    bool m_booFiltrando = false;
};
