#pragma once
// clsGenDatRein: the reinvestment partidas a partida XML file gains. A page holding a source
// partida of the reinvestment table gets, right after that partida, the row's year text and its
// coefficient as two more partidas, each at most once per page. The table of 26 rows is built in.

#include <QHash>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <vector>

class clsGenDatRein {
public:
    struct Generable {
        int32_t PARTIDA_ORIGEN = 0;
        int32_t PARTIDA_A_GENERAR = 0;
        QString VALOR;
        QString TIPO;
    };

    clsGenDatRein();

    // Forgets which partidas were generated on the current page.
    void ClearRegistroPagina();
    // `p_colPartida`: the trimmed lines inside one partida element. The lines of the partidas it
    // generates are appended to `p_colRegistrosExtras`.
    void ControlDatosReinvesion(const QStringList &p_colPartida, QStringList &p_colRegistrosExtras);

    // Tag (upper case) and value of one XML line; both empty unless found.
    static void DescomponerLineaXML(const QString &p_strLinea, QString &p_strEtiqueta, QString &p_strValor);

    // The generation table: source key ("K_" and the source code) to its two entries.
    const QHash<QString, std::vector<Generable>> &colInfoGenerable() const { return m_colInfoGenerable; }

private:
    void ConfigurarInfoGenerable();
    void AgregarCON(const QString &p_strTexto, int32_t p_lngPartidaTexto, const QString &p_strTipoTexto,
                    const QString &p_strCoeficiente, int32_t p_lngPartidaCoeficiente, const QString &p_strTipoCoeficiente,
                    const QString &p_strOrigenes);
    void AgregarCONV(int32_t p_lngOrigen, int32_t p_lngDestino, const QString &p_strValor, const QString &p_strTipo,
                     bool p_booNuevoGrupo);
    static QString ExtraerCodigo(const QStringList &p_colPartida);
    bool booPartidaGenerada(int32_t p_lngDestino) const;
    void GenerarPartida(const Generable &p_objGenerable, QStringList &p_colRegistrosExtras);

    QHash<QString, std::vector<Generable>> m_colInfoGenerable;
    QHash<QString, bool> m_colRegistroPagina;
};
