#pragma once
// Validator of a date typed as text, day-month-year or year-month-day, with or without
// separators. It splits the text into its parts, gives a year of fewer than four digits its
// century, checks that the date exists and that its year lies in a range, and hands the date
// back in fixed layouts. The caller sets strValor, then reads the flags, intError and the
// parts; every part reads as 0, false or the empty text unless the format is correct.
//
// Century of a short year: one digit is 200x, three digits below 500 are 2xxx and the others
// 1xxx, two digits up to the pivot are 20xx and the others 19xx. The pivot is the reference
// year plus one, modulo 2000; the reference year is the current year, or 2020 when the clock
// says 2000 or earlier. The current date comes from the clock the validator was given.
//
// Error codes (intError): 0 none (also while no value is held or Formato is no known layout);
// 1 day, 2 month, 3 year (no digit, or a character out of place), 4 characters left after
// the last part, 10 day outside 1-31, 11 month outside 1-12, 12 year above the upper bound,
// 13 year below the lower bound, 14 day 31 in a shorter month, 15 day 30 of February,
// 16 29 February of a common year, 100 an unexpected failure was trapped (shown in the
// validators' error box). Nothing is raised to the caller.

#include "Variant.h"
#include "clsValidacion.h"

#include <QDate>
#include <QString>
#include <cstdint>
#include <functional>
#include <optional>

enum tipFormatoFecha : int32_t {
    tipffDDMMAAAA = 0,
    tipffaaaammdd = 1,
};

class clsValFecha {
public:
    using Clock = std::function<QDate()>;

    // `today` gives the current date; the system clock when it is empty.
    explicit clsValFecha(Clock today = {});

    int16_t intDia() const { return booFmt_Correcto() ? m_intDia : 0; }
    // Layouts with one separator between the parts: the first character of the argument, or,
    // when it is missing, empty or a blank, the separator met in the value ("/" when none).
    // A separator that cannot be read as text is a trapped failure.
    QString strFechaS_ddmmaa(const std::optional<Variant> &p_strSeparador = std::nullopt);
    QString strFechaS_ddmmaaaa(const std::optional<Variant> &p_strSeparador = std::nullopt);
    QString strFechaS_aammdd(const std::optional<Variant> &p_strSeparador = std::nullopt);
    QString strFechaS_aaaammdd(const std::optional<Variant> &p_strSeparador = std::nullopt);
    // Layouts with the parts side by side.
    QString strFecha_ddmmaa() const;
    QString strFecha_ddmmaaaa() const;
    // The layout of Formato; the empty text for any other Formato.
    QString strFecha() const;
    QString strFechaS();
    // A text, or an Empty variant (not a text) while the format is not correct.
    Variant strFecha_aammdd() const;
    QString strFecha_aaaammdd() const;
    int16_t intNum_Digitos_Dia() const { return booFmt_Correcto() ? m_intNum_Digitos_Dia : 0; }
    int16_t intNum_Digitos_Mes() const { return booFmt_Correcto() ? m_intNum_Digitos_Mes : 0; }
    int16_t intNum_Digitos_Ano() const { return booFmt_Correcto() ? m_intNum_Digitos_Ano : 0; }
    int16_t intMes() const { return booFmt_Correcto() ? m_intMes : 0; }
    // The year as typed.
    int16_t intAno() const { return booFmt_Correcto() ? m_intAno : 0; }
    int16_t intAno_con_siglo() const { return booFmt_Correcto() ? m_intAno_con_siglo : 0; }

    // Settings; a change analyses the held value again. Separators: "/-." at first, the empty
    // text accepts any character that is not a digit. Formato takes any value. A year bound
    // is taken only from 1500 to 2500, different from the held one and on its side of the
    // other bound; other values are ignored.
    void strSeparadores_Validos(const QString &value);
    void Formato(tipFormatoFecha value);
    const QString &strSeparadores_Validos() const { return m_strSeparadores_Validos; }
    tipFormatoFecha Formato() const { return m_Formato; }
    int16_t intAno_Menor_Valido() const { return m_intAno_Menor_Valido; }
    int16_t intAno_Mayor_Valido() const { return m_intAno_Mayor_Valido; }
    void intAno_Mayor_Valido(int16_t value);
    void intAno_Menor_Valido(int16_t value);

    QString strDia() const { return booFmt_Correcto() ? m_strDia : QString(); }
    bool booFmt_Correcto() const { return m_estado.booFormato_Correcto(); }
    bool booVal_Correcto() const { return m_estado.booValor_Correcto(); }
    bool booHay_Separador() const { return booFmt_Correcto() && m_booHay_Separador; }
    QString strMes() const { return booFmt_Correcto() ? m_strMes : QString(); }
    // The separator met; "0" when none.
    QString strSeparador() const { return booFmt_Correcto() ? m_strSeparador : QString(); }
    QString strAno() const { return booFmt_Correcto() ? m_strAno : QString(); }
    QString strMes_mm() const;
    QString strDia_dd() const;
    QString strAno_aaaa() const { return strAno_con_Siglo(); }
    QString strAno_aa() const { return strAno_con_Siglo().right(2); }
    QString strAno_con_Siglo() const { return booFmt_Correcto() ? m_strAno_con_Siglo : QString(); }

    // The presentation manager's century of a two-digit year: the pivot is the reference year
    // modulo 2000, without the year added. Set it before the value.
    void setPivoteSinAnoSiguiente(bool value) { m_booPivoteSinAnoSiguiente = value; }

    // Sets the value and analyses it; the value already held and analysed is kept as it is.
    void strValor(const QString &value);
    QString strValor() const { return m_estado.strValor(); }
    int16_t intError() const { return m_estado.intError(); }

private:
    enum class Order { DayFirst, YearFirst };
    // What a non-digit does in a part: nothing accepted, an accepted separator ends the part,
    // an accepted separator is passed over and the part goes on, or only the separator met
    // before ends the part.
    enum class SeparatorRule { None, EndsPart, Continues, SameAsMet };

    static bool booBisiesto(int16_t year);
    void Asignar_Siglo_Ano();
    bool Validar_Fecha();
    void Iniciar_Propiedades();
    bool Analizar();
    int Analizar_Ano(int start, bool separatorsAllowed);
    int Analizar_Mes(int start);
    int Analizar_Dia(int start, bool separatorsAllowed);
    // Scans one part from `start` (1-based), taking up to maxDigits digits into `digits`;
    // answers the first position not taken, or 0 after writing errorCode.
    int scanPart(int start, int maxDigits, SeparatorRule rule, int16_t errorCode, QString &digits);
    bool isAcceptedSeparator(QChar c) const;
    void analyseHeldValueAgain();
    QString layoutWithSeparators(Order order, bool fullYear, const std::optional<Variant> &separator,
                                 const char *source);

    clsValidacion m_estado;
    Clock m_today;
    QString m_strSeparadores_Validos = QStringLiteral("/-.");
    int16_t m_intAno_Menor_Valido = 1500;
    int16_t m_intAno_Mayor_Valido = 2500;
    tipFormatoFecha m_Formato = tipffDDMMAAAA;
    bool m_booPivoteSinAnoSiguiente = false;

    int16_t m_intNum_Digitos_Dia = 0;
    int16_t m_intDia = 0;
    QString m_strDia;
    int16_t m_intNum_Digitos_Mes = 0;
    int16_t m_intMes = 0;
    QString m_strMes;
    int16_t m_intNum_Digitos_Ano = 0;
    int16_t m_intAno = 0;
    QString m_strAno;
    bool m_booHay_Separador = false;
    QString m_strSeparador;
    int16_t m_intAno_con_siglo = 0;
    QString m_strAno_con_Siglo;
};
