#pragma once
// clsGeneradorFtoComun: wraps a partida data file into the common transmission format: the XML
// declaration, the envelope ENVIO with its header E_CABECERA and the empty E_PRIVADO, and one
// declaration DECLAR with its header D_CABECERA, the empty D_PRIVADO and D_DATOS holding every
// line of the data file. The two headers follow a fixed format definition whose fields take
// their values from the caller's object/property collection ("OBJETO:PROPIEDAD"), a constant
// or the clock. The generator also owns the partida numbering converter and forwards its two
// conversions.
//
// Header values are XML-escaped and the file is ISO-8859-1 (a character outside it becomes a
// character reference). The data file is replaced only by a complete new file renamed into
// place; a failed generation leaves it as it was. Failures are shown in information boxes.

#include "Collection.h"
#include "clsConversorPartidas.h"

#include <QString>
#include <QStringList>
#include <cstdint>
#include <memory>
#include <optional>

class QIODevice;

class clsGeneradorFtoComun {
public:
    // Value types of a field.
    enum : int32_t { kObjetoPropiedad = 1, kConstante = 2, kValorCodificado = 3 };

    clsGeneradorFtoComun();
    virtual ~clsGeneradorFtoComun();

    // Stored and handed back only; nothing reaches the file.
    QString strEjercicio() const { return m_strEjercicio; }
    void setStrEjercicio(const QString &p_str) { m_strEjercicio = p_str; }
    QString strPeriodo() const { return m_strPeriodo; }
    void setStrPeriodo(const QString &p_str) { m_strPeriodo = p_str; }
    QString strIdioma() const { return m_strIdioma; }
    void setStrIdioma(const QString &p_str) { m_strIdioma = p_str; }
    QString strHash() const { return m_strHash; }
    void setStrHash(const QString &p_str) { m_strHash = p_str; }

    // The caller's collection, shared (never changed or copied); none until set.
    const std::optional<Collection> &colValoresObjetoPropiedad() const { return m_colValoresObjetoPropiedad; }
    void setColValoresObjetoPropiedad(const Collection &p_col) { m_colValoresObjetoPropiedad = p_col; }

    virtual void ConversionTremora_Comun(int32_t p_lngNumParTremora, int32_t p_lngNumSecTremora,
                                         int32_t &p_lngNumParComun, int32_t &p_lngNumSecComun, QString &p_strTipoComun,
                                         QString &p_strValorErrorConversion);
    virtual void ConversionComun_Tremora(int32_t p_lngNumParComun, int32_t p_lngNumSecComun,
                                         int32_t &p_lngNumParTremora, int32_t &p_lngNumSecTremora,
                                         QString &p_strTipoTremora);

    // Adds an empty section (never written). False, after a box, when the name exists.
    bool booAgregarSeccion(const QString &p_strNombre, const QString &p_strDescripcion);
    // Replaces the data file by the complete envelope around its lines.
    bool booGenerarFichero(const QString &p_strFicheroDatos);

    // The section table: entries keyed by section name (SEC_NOMBRE, SEC_DESCRIPCION, SEC_CAMPOS).
    const Collection &colSecciones() const { return m_colSecciones; }

protected:
    // Adds a field to a section; false, after a box, when the section is missing or the field exists.
    bool booAgregarCampo(const QString &p_strSeccion, const QString &p_strCampo, const QString &p_strDescripcion,
                         int32_t p_lngTipoValor, const QString &p_strDefValor);

private:
    bool booDefinirFormato();
    std::optional<Collection> colObtenerSeccion(const QString &p_strSeccion) const;
    static QString strSangria(int32_t p_lngNivel);
    bool booGenerarSeccion(const QString &p_strSeccion, QStringList &p_colLineas, int32_t p_lngNivel) const;
    bool booGenerarSeccionVacia(const QString &p_strSeccion, QStringList &p_colLineas, int32_t p_lngNivel) const;
    bool booGenerarCampo(const Collection &p_colCampo, QStringList &p_colLineas, int32_t p_lngNivel) const;
    static bool booObtenerValorCodificado(const QString &p_strNombre, QString &p_strValor);
    static bool booSepararObjetoPropiedad(const QString &p_strReferencia, QString &p_strObjeto, QString &p_strPropiedad);
    bool booObtenerValorObjetoPropiedad(const QString &p_strReferencia, QString &p_strValor) const;
    static bool booEscribirLinea(QIODevice &p_fic, const QString &p_strLinea, const QString &p_strFichero);
    static bool booEscribirLineas(QIODevice &p_fic, const QStringList &p_colLineas, const QString &p_strFichero);
    static bool booIncorporarFichero(QIODevice &p_fic, const QString &p_strFichero, const QString &p_strFicheroDatos,
                                     int32_t p_lngNivel);

    QString m_strEjercicio;
    QString m_strPeriodo;
    QString m_strIdioma;
    QString m_strHash;
    std::optional<Collection> m_colValoresObjetoPropiedad;
    Collection m_colSecciones;
    std::unique_ptr<clsConversorPartidas> m_objConversor;
};
