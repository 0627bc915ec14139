#pragma once
// clsConversorPartidas: converts a partida number and sequence between the territory's
// numbering of the printed forms and the common transmission format's. The table of 267 rows is
// built into the converter; a row whose sequence is negative holds for every sequence of its
// partida. A missing row is the normal case and leaves the numbers as they came.

#include <QHash>
#include <QString>
#include <cstdint>
#include <vector>

class clsConversorPartidas {
public:
    struct Conversion {
        int32_t NP_TREMORA = 0;
        int32_t NS_TREMORA = 0;
        QString TP_TREMORA;
        int32_t NP_COMUN = 0;
        int32_t NS_COMUN = 0;
        QString TP_COMUN;
        QString VEC_COMUN;
        bool GENERABLE_TREMORA = true;
    };

    clsConversorPartidas();

    // Common number, sequence, type and error value of a territory partida. The type and error
    // value keep the caller's values when no row is found.
    void ConversionTremora_Comun(int32_t p_lngNumParTremora, int32_t p_lngNumSecTremora, int32_t &p_lngNumParComun,
                                 int32_t &p_lngNumSecComun, QString &p_strTipoComun,
                                 QString &p_strValorErrorConversion) const;
    // Territory number, sequence, type and generable flag of a common partida.
    void ConversionComun_Tremora(int32_t p_lngNumParComun, int32_t p_lngNumSecComun, int32_t &p_lngNumParTremora,
                                 int32_t &p_lngNumSecTremora, QString &p_strTipoTremora, bool &p_booGenerable) const;

    // The two indexes (key to row), read-only.
    const QHash<QString, int> &colConversionesTremora() const { return m_colConversionesTremora; }
    const QHash<QString, int> &colConversionesComun() const { return m_colConversionesComun; }

    static QString strClaveConversion(int32_t p_lngNumero, int32_t p_lngSecuencia);

private:
    void CargarConversiones();
    void AgregarConversion(int32_t p_lngNpTremora, int32_t p_lngNsTremora, const QString &p_strTpTremora,
                           int32_t p_lngNpComun, int32_t p_lngNsComun, const QString &p_strTpComun,
                           const QString &p_strVecComun, bool p_booGenerable);
    const Conversion *buscar(const QHash<QString, int> &p_colIndice, int32_t p_lngNumero, int32_t p_lngSecuencia) const;

    std::vector<Conversion> m_filas;
    QHash<QString, int> m_colConversionesTremora;
    QHash<QString, int> m_colConversionesComun;
};
