#pragma once
// The rules of the form that the print module applies to the records of the data file.
// Every finding becomes a line of the error file through ColeccionarError; a check answers
// false for a grave finding and leaves warnings and messages out of its answer. Run-time
// failures are trapped by the member itself: an information box titled with its label, then
// the member goes on with its next step and answers false.
#include "Collection.h"
#include "Currency.h"
#include "ImporteLinea.h"

#include <QString>

#include <cstdint>
#include <map>
#include <optional>
#include <vector>

namespace zhm {

class clsPresentacion;

// The rules of the form that the print module applies again to the records of the data file.
// The callers set intNumeroDeclaracionProceso and strReferencia first: every line written
// carries them.
class clsValidaciones349 {
public:
    clsPresentacion *objPresentacion = nullptr;
    int32_t intNumeroDeclaracionProceso = 0;
    QString strReferencia;

    // Data of one record.
    bool booValidarDatosObligatorios(const Collection &p_colObjeto, const QString &p_strObjeto);
    bool booValidarModeloEjercicio(const Collection &p_colDatos, const QString &p_strObjeto);
    bool booValidarNif(const QString &p_strNif, const QString &p_strTipoNif);
    // Writes the line's amount as the amount its cents make. With p_sinEscribir, an amount read
    // without a box (so that writing it could show none either) is handed there instead, for
    // callers that drop the line after their checks.
    bool booFormatearImportes(Collection &p_colDeclaracion, std::optional<ImporteLinea> *p_sinEscribir = nullptr);
    bool booValidarClave(const Collection &p_Valores);
    bool booValidarTopesImportes(const QString &p_strObjeto, const Collection &p_colMAO, const QString &p_TipoRegistro);
    bool booValidarCodPaisEjercPeriodo(int32_t p_lngEjercicio, const QString &p_strCodPeriodo, const Collection &p_colValores);
    bool booValidarNifIntracomunitario(const Collection &p_colValores);
    bool booValidarCodPeriodoNoMensual(const QString &p_strCodPeriodo);
    bool booValidarCodPeriodo(const QString &p_strCodPeriodo);
    int16_t intMesFinPeriodo(const QString &p_strCodPeriodo);
    static int32_t intNumeroPalabras(const QString &p_strTexto);

    // A whole person once both of its records are in.
    bool booValidarPresentador(const Collection &p_colValores);
    bool booValidarDeclarante(const Collection &p_colValores);
    bool booValidarCompararModelosEjercicios(const QString &p_strObjeto, const Collection &p_colValores);
    bool booValidarCompararNifyNombre(const QString &p_strObjeto, const Collection &p_colValores);
    bool booValidarPeriodo(const QString &p_strObjeto, const Collection &p_colValores);
    bool booValidarMarcas(const Collection &p_colValores);
    bool booValidarTelefono(const QString &p_strObjeto, const Collection &p_colValores);
    bool booValidarCargos(const QString &p_strObjeto, const Collection &p_colValores);

    // The limit of an amount field of n digits, 10^(n-2) - 0.01; none outside 3..16 digits.
    static std::optional<Currency> curTope(int32_t p_lngDigitos);

private:
    struct TopeImporte {
        QString strPropiedad;
        QString strDescripcion;
        std::optional<Currency> curTope;
    };
    // The amount properties checked by booValidarTopesImportes, by object, kind and language key.
    struct TopesDe {
        QString strObjeto;
        QString strTipo;
        QString strIdioma;
        std::vector<TopeImporte> topes;
    };
    std::vector<TopesDe> m_topes;
    // The properties of each object checked by booValidarDatosObligatorios, in order; those
    // known not to be mandatory are passed over.
    struct PropiedadObligatoria {
        QString strPropiedad;
        std::optional<bool> booObligatoria;  // the mark, once known without a box
    };
    std::map<QString, std::vector<PropiedadObligatoria>> m_propiedades;
    // The last tax number booValidarNif accepted, and as what.
    QString m_strNifAceptado;
    QString m_strTipoNifAceptado;
    bool booValidarPaisIntracomunitario(const QString &p_strPais);
    void Error(const QString &p_strCodigo, const QString &p_strTexto = QString(), bool p_booAviso = false);
    // The IDIOMA parameter as written: the key under which the object definitions and the
    // message table hold a text in each language (the texts of this code speak the run's language).
    QString strClaveIdioma() const;
    // The language as last read, while the parameters it was read from are unchanged (held, so
    // that no other set can take their place in memory).
    struct IdiomaLeido {
        Collection colParametros;
        Collection::ChangeCounts cambios;
        QString strIdioma;
    };
    mutable std::optional<IdiomaLeido> m_idioma;
};

}  // namespace zhm
