#pragma once
// Validator of a Spanish vehicle registration plate written as text. It splits the text into
// a prefix of up to two capital letters or blanks, a run of up to six digits and a suffix of
// up to three capital letters or blanks, with an optional separator after the prefix (and
// then the same one after the digits), and recognises one of nine layouts by its format code
// ("2E", "2R", "2C", "2N" of the current system; "11" to "15" of the provincial system, whose
// prefix must be one of the 52 province codes). The text is analysed exactly as given: no
// trimming, no change of case.
//
// Error codes (intError): 0 none (also when the form is right but no layout or province is
// recognised), 1 a character before the digits is out of place or a separator follows an
// empty prefix, 2 no digit where the digits begin, 3 a character after the digits is neither
// a capital letter nor a blank, 4 characters left after the suffix, 100 an unexpected
// failure was trapped (shown in the validators' error box). Nothing is raised to the caller.

#include "Collection.h"
#include "clsValidacion.h"

#include <QString>
#include <cstdint>

class clsValMatricula {
public:
    clsValMatricula();

    // Prefix, separator (when the prefix is not blank), digits, separator (when the suffix is
    // not blank) and suffix; the separator met, or "-". Empty unless the form is right.
    QString strMatriculaS() const;
    // Prefix, digits and suffix joined; empty unless the form is right.
    QString strMatricula() const;
    int16_t intNum_Car_Prefijo() const { return booFmt_Correcto() ? m_intNum_Car_Prefijo : 0; }
    int16_t intNum_Digitos() const { return booFmt_Correcto() ? m_intNum_Digitos : 0; }
    int16_t intNum_Car_Sufijo() const { return booFmt_Correcto() ? m_intNum_Car_Sufijo : 0; }
    // The accepted separators ("-" at first; the empty text accepts any character that is not
    // a capital letter, a blank or a digit). A change analyses the held value again.
    void strSeparadores_Validos(const QString &value);
    const QString &strSeparadores_Validos() const { return m_strSeparadores_Validos; }
    // Layout code and province of the last analysis, shown whatever the flags say now.
    const QString &strFormato() const { return m_strFormato; }
    const QString &strProvincia() const { return m_strProvincia; }
    QString strPrefijo() const { return booFmt_Correcto() ? m_strPrefijo : QString(); }
    bool booFmt_Correcto() const { return m_estado.booFormato_Correcto(); }
    bool booVal_Correcto() const { return m_estado.booValor_Correcto(); }
    bool booHay_Separador() const { return booFmt_Correcto() && m_booHay_Separador; }
    bool booHay_Espacio_Sufijo() const { return booFmt_Correcto() && m_booHay_Espacio_Sufijo; }
    bool booHay_Espacio_Prefijo() const { return booFmt_Correcto() && m_booHay_Espacio_Prefijo; }
    QString strDigitos() const { return booFmt_Correcto() ? m_strDigitos : QString(); }
    // The separator met; "0" when none.
    QString strSeparador() const { return booFmt_Correcto() ? m_strSeparador : QString(); }
    QString strSufijo() const { return booFmt_Correcto() ? m_strSufijo : QString(); }
    // Sets and analyses a value; the value already held and analysed is kept as it is.
    void strValor(const QString &value);
    QString strValor() const { return m_estado.strValor(); }
    int16_t intError() const { return m_estado.intError(); }

private:
    bool Validar();
    bool ValidarProvincia();
    bool Analizar();
    int Analizar_Sufijo(int start);
    int Analizar_Digitos(int start);
    int Analizar_Prefijo(int start);
    void Iniciar_Propiedades();

    clsValidacion m_estado;
    Collection m_provincias;
    QString m_strSeparadores_Validos = QStringLiteral("-");
    int16_t m_intNum_Car_Prefijo = 0;
    QString m_strPrefijo;
    bool m_booHay_Espacio_Prefijo = false;
    int16_t m_intNum_Digitos = 0;
    QString m_strDigitos;
    int16_t m_intNum_Car_Sufijo = 0;
    QString m_strSufijo;
    bool m_booHay_Espacio_Sufijo = false;
    bool m_booHay_Separador = false;
    QString m_strSeparador;
    QString m_strFormato;
    QString m_strProvincia;
};
