#pragma once
// clsGestorValidar349: the main program's declaration validator. It holds every rule of the
// form's data (presenter, declarant, representative, declaration, operation, rectification)
// and the lookups and completions over the code lists and the counterparty table OPERADORES.
//
// It keeps no state: it holds references to three objects the main program owns and that must
// outlive it: the collection of code lists (each list taken by name at each call, so a list
// loaded after the validator was created is seen), the object manager through which rules read
// properties and property definitions, and the storage interface of the write database.
//
// Errors: a rule adds one error per fault to the list it is handed (object index 0, no
// additional field, indexes 0, the offending value or an empty text) and goes on checking. A
// record rule answers true when it added no error and did not fail; a lookup answers true
// unless it failed, and tells what it found through its outputs.
//
// Failures: every member traps its failures step by step. A failed step shows its description
// in an information box titled with the member's label (members said to be silent show
// nothing), marks the member failed and the next step still runs; errors already added stay in
// the list. Nothing is thrown to the caller.
//
// One thread: the main program's.

#include "Collection.h"
#include "Currency.h"

#include <QHash>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <map>
#include <optional>
#include <utility>
#include <vector>

class clsInterfazAlmacDAO36;
class clsListaErrores;
class clsgestorObjetos;

class clsGestorValidar349 {
public:
    clsGestorValidar349(Collection &p_colListas, clsgestorObjetos &p_objGestorObjetos,
                        clsInterfazAlmacDAO36 &p_objBDEscritura);
    clsGestorValidar349(const clsGestorValidar349 &) = delete;
    clsGestorValidar349 &operator=(const clsGestorValidar349 &) = delete;

    // --- Record rules --------------------------------------------------------------------

    // 1. The "DECLARANTE" instance of the data set and, only when it passed, its
    // "REPRESENTANTE" (both must be in the set). The revision goes to the tax-number check of
    // the declarant's own number. Box "booValidarDeclarante".
    bool booValidarDeclarante(const Collection &p_Declarante, clsListaErrores &p_objListaErrores,
                              const QString &p_strIdioma, int16_t &p_intAppRevision);
    // 2. Change-of-periodicity mark (93), then exercise and period as booValidarEjercicioPeriodo
    // with the message number registered as an error of "DECLARACION". Box with an empty title.
    bool booValidarEjercicioPeriodoImportacion(const Collection &p_colDeclaracion, clsListaErrores &p_objListaErrores,
                                               const QString &p_strIdioma);
    // 3. The rectified exercise and period against the declaration's; adds at most one error
    // (the last condition that held). Box "(Resto Rectificación) VALIDAR".
    bool booValidarEjerPerRectificacion(const Collection &p_colRectificacion, const Collection &p_colDeclaracion,
                                        clsListaErrores &p_objListaErrores);
    // 4. Whether the name suits the tax number: any name fails for an invalid number; a company
    // needs a non-blank name, a natural person three words (a foreigner's identity number only
    // a non-blank name, when asked to tell them apart). Box "Declarante: booValidarNombre".
    bool booValidarNombre(const QString &p_strNif, const QString &p_strNombre, bool p_booDiferenciarExtranjeros,
                          const QString &p_strObjeto, int16_t &p_intAppRevision);
    // 5. The "PRESENTADOR" instance and, only when it passed, its "REPRESENTANTE".
    // Box "booValidarPresentador".
    bool booValidarPresentador(const Collection &p_colPresentador, clsListaErrores &p_objListaErrores,
                               const QString &p_strIdioma);
    // 6. Country, intra-community number, accession, mandatory properties, amount caps and key
    // of an operation of a declaration of that period and exercise. Box "booValidarOperacion".
    // The first amount of the instance that is negative where its definition admits no negative
    // value (the forms print it unsigned): error 100 on that property. The entry windows ask it;
    // the caps rule above keeps looking at the magnitude alone.
    bool booValidarImportesSinSigno(const QString &p_strObjeto, const Collection &p_colObjeto,
                                    clsListaErrores &p_objListaErrores);
    // With p_leidos, the country code and the intra-community number the caller has just read
    // from the instance through this validator's object manager, without a box: not read again.
    struct LeidosOperacion {
        QString pais;  // COD_PAIS
        QString nif;   // NIF_COM
    };
    bool booValidarOperacion(const Collection &p_colOperacion, const QString &p_strCodPeriodo,
                             int32_t p_lngEjercicio, clsListaErrores &p_objListaErrores,
                             const LeidosOperacion *p_leidos = nullptr);
    // The object manager the rules read instances through.
    const clsgestorObjetos &gestorObjetos() const { return m_objGestorObjetos; }
    // 7. Both sides of a rectification, its exercise and period, keys and what it changes.
    // Box "booValidarRectificacion".
    bool booValidarRectificacion(const Collection &p_colRectificacion, clsListaErrores &p_objListaErrores);
    // 8. Mandatory properties, tax number, abbreviation, province and postcode of a
    // representative. Box "booValidarRepresentante".
    bool booValidarRepresentante(const Collection &p_colRepresentante, clsListaErrores &p_objListaErrores,
                                 const QString &p_strIdioma);
    // 9. Mandatory properties, amount caps, exercise and period of a declaration.
    // Box "booValidarDeclaracion".
    bool booValidarDeclaracion(const Collection &p_colDatos, clsListaErrores &p_objListaErrores);

    // --- Lookups and completions (silent unless said) ---------------------------------------

    // 10, 11. True when the list has an item under "K_" + code (no trimming; keys ignore case).
    bool booValidarSiglas(const Collection &p_colLista, const QString &p_strCodigo);
    bool BooValidarPeriodo(const Collection &p_colLista, const QString &p_strCodigo);
    // 12. The province of a postcode (its first two characters read leniently), walking the
    // provinces "K_1" to "K_" + their count. True when found with a code other than 0. A list
    // without one of those keys is a failure: box "Validar Codigo Postal".
    bool booValidarCodigoPostal(const Collection &p_colLista, const QString &p_strCodigoPostal, bool &p_booEncontrado,
                                int32_t &p_lngCodProvincia);
    // 13. The province whose description in the language is exactly the text.
    bool booValidarProvincia(const Collection &p_colLista, const QString &p_strDescripcion, bool &p_booEncontrado,
                             const QString &p_strIdioma, int32_t &p_lngCodProvincia);
    // 14. Only province 48's municipalities are looked up; any other province is found with 0.
    bool booValidarMunicipio(const Collection &p_colLista, const QString &p_strDescripcion,
                             int32_t p_lngCodProvincia, bool &p_booEncontrado, const QString &p_strIdioma,
                             int32_t &p_lngCodMunicipio);
    // 15-17. Code to description (p_booDireccion true) or back, ignoring case.
    bool booRecuperarCodPeriodo(const Collection &p_colLista, QString &p_strDescripcion, bool &p_booEncontrado,
                                const QString &p_strIdioma, QString &p_strCodigo, bool p_booDireccion);
    bool booRecuperarCodClaveOperacion(const Collection &p_colLista, QString &p_strDescripcion,
                                       bool &p_booEncontrado, const QString &p_strIdioma, QString &p_strCodigo,
                                       bool p_booDireccion);
    bool booRecuperarCodPais(const Collection &p_colLista, QString &p_strDescripcion, bool &p_booEncontrado,
                             const QString &p_strIdioma, QString &p_strCodigo, bool p_booDireccion);
    // 18. The description of a listed code; an unlisted code leaves the description as it was.
    bool booRecuperarDescTDeclaracion(const Collection &p_colLista, QString &p_strDescripcion,
                                      const QString &p_strCodigo, const QString &p_strIdioma);
    // 19. The description of a code of any list; empty when the code is not listed.
    bool booRecuperarDescPais(const Collection &p_colLista, QString &p_strDescripcion, const QString &p_strCodigo,
                              const QString &p_strIdioma);
    // 20. The first province whose description begins with the typed text (case counts), or "".
    bool booRecuperarRestoProvincia(const Collection &p_colLista, QString &p_strTexto, const QString &p_strIdioma);
    // 21. Whether OPERADORES holds a counterparty of the declarant. False, with the flag false,
    // when the query cannot be run (the storage interface shows why). Box
    // "(Rorade349) Recuperar operación" for any other failure.
    bool booListaOperRect(const QString &p_strNifDeclarante, const QString &p_strIdioma, bool &p_booHayOperadores);
    // 22. The name of the counterparty of that country and number, or "" (also when the query
    // cannot be run). Box "Obtener operador".
    bool booRecuperarOperador(const QString &p_strCodPais, const QString &p_strNif, QString &p_strNombre);
    // 23. The first country code that begins with the typed text, ignoring case, or "".
    bool booRecuperarRestoCodPais(const Collection &p_colLista, QString &p_strTexto, const QString &p_strIdioma);
    // 24. The typed key in upper case when it is listed, else "".
    bool booRecuperarClave(const Collection &p_colLista, QString &p_strTexto, const QString &p_strIdioma);
    // 25. "0" and "A" become "0A", "1" to "4" "01" to "04"; then the first period code that
    // begins with the text, ignoring case, or "".
    bool booRecuperarRestoCodPerido(const Collection &p_colLista, QString &p_strTexto, const QString &p_strIdioma);
    // 26, 27. True when an item's CODIGO is exactly the code; false also when the list cannot
    // be read.
    bool booValidarCodPais(const Collection &p_colLista, const QString &p_strCodigo);
    bool booValidarCodPeriodo(const Collection &p_colLista, const QString &p_strCodigo);
    // 28. Exercise 2011, a period of PERIODOS and, with the mark "X", a monthly period among
    // "02", "05", "08", "11". On refusal p_intMensaje gets the message number (95, 89, 94, 96 of
    // group "CLS") and p_strPropiedad the property at fault; on success both keep their
    // values. Silent.
    bool booValidarEjercicioPeriodo(int32_t p_lngEjercicio, const QString &p_strCodPeriodo,
                                    const QString &p_strMarcaMensual, int16_t &p_intMensaje,
                                    QString &p_strPropiedad);
    // 29. The same check for a presentation, printed ("P") or online ("I") alike. Silent.
    bool booValidarEjercPeriodoTipoImpresion(int32_t p_lngEjercicio, const QString &p_strCodPeriodo,
                                             const QString &p_strMarcaMensual, const QString &p_strTipo,
                                             int16_t &p_intMensaje);
    // 30. True when an item's CODIGO is exactly the key.
    bool booValidarClaveOp(const Collection &p_colLista, const QString &p_strCodigo);
    // 31. One of the 26 member states and a number of its form; at most one error (38, or the
    // state's). The country code comes back trimmed. Box "booValidarNifComunitario".
    bool booValidarNifComunitario(const QString &p_strNif, QString &p_strCodPais, const QString &p_strObjeto,
                                  const QString &p_strCampoNif, const QString &p_strCampoPais,
                                  clsListaErrores &p_objListaErrores);
    // 32. Whether the state was already a member in that exercise and period (error 74).
    // Box "booValidarEjercPeriodoCodPais".
    bool booValidarEjercPeriodoCodPais(const QString &p_strCodPais, const QString &p_strCodPeriodo,
                                       int32_t p_lngEjercicio, const QString &p_strObjeto,
                                       const QString &p_strCampoPais, clsListaErrores &p_objListaErrores);

private:
    // 33-40: routines the rules share.
    QString strFormatearNombre(const QString &p_strNif, const QString &p_strNombre, int16_t *p_intPalabras,
                               const QString &p_strObjeto, int16_t p_intAppRevision);
    bool booValidarDatosPresentador(const Collection &p_colPresentador, clsListaErrores &p_objListaErrores,
                                    const QString &p_strIdioma);
    bool booValidarDatosDeclarante(const Collection &p_colDeclarante, clsListaErrores &p_objListaErrores,
                                   const QString &p_strIdioma, int16_t &p_intAppRevision);
    bool booValidarDatosRepresentante(const Collection &p_colRepresentante, clsListaErrores &p_objListaErrores,
                                      const QString &p_strIdioma, bool &p_booResultado);
    bool booValidarTopesImportes(const QString &p_strObjeto, const Collection &p_colObjeto,
                                 clsListaErrores &p_objListaErrores);
    int32_t lngMesFin(QString &p_strDescripcion, bool &p_booEncontrado, const QString &p_strIdioma,
                      const QString &p_strPeriodo, bool &p_booCodigo);
    bool booValidarCamposObligatorios(const QString &p_strObjeto, const Collection &p_colObjeto,
                                      clsListaErrores &p_objListaErrores);
    bool booSegundoSemestre(const QString &p_strCodPeriodo);

    // The code list of that name; throws when there is none.
    Collection lista(const QString &p_strNombre) const;
    QString texto(const QString &p_strObjeto, const QString &p_strPropiedad, const Collection &p_colObjeto);
    int32_t entero(const QString &p_strObjeto, const QString &p_strPropiedad, const Collection &p_colObjeto);
    Currency importe(const QString &p_strObjeto, const QString &p_strPropiedad, const Collection &p_colObjeto);
    static void agregarError(clsListaErrores &p_objListaErrores, int32_t p_lngCodigo, const QString &p_strObjeto,
                             const QString &p_strCampo, const QString &p_strValor);

    // What the rules read of an object's definition on every record, read once while the object
    // manager's definitions stay as they were: its property names in order, and its amounts
    // with their widths.
    struct Definicion {
        QStringList propiedades;
        std::vector<std::pair<QString, int32_t>> importes;
        // The amounts whose definition admits no negative value (the forms print them unsigned).
        QStringList sinNegativos;
    };
    const Definicion &definicion(const QString &p_strObjeto);

    // A code list's descriptions in one column by CODIGO, the first item of each code as the
    // walk finds it; built once while the list is the same and unchanged (code lists are loaded
    // once and only read). Null when some item cannot be read: the walk decides then.
    const QHash<QString, QString> *descripcionesPorCodigo(const Collection &p_colLista, const QString &p_strColumna);
    struct IndiceLista {
        Collection lista;
        Collection::ChangeCounts cambios;
        QString columna;
        std::optional<QHash<QString, QString>> porCodigo;
    };
    std::vector<IndiceLista> m_indicesListas;

    // Whether a code is in a list, and a code's translation, remembered per question while the
    // list is the same and unchanged, as above: countries, keys and periods are asked for every
    // record.
    bool codigoListado(const Collection &p_colLista, const QString &p_strCodigo);
    bool traducirCodigo(const Collection &p_colLista, QString &p_strDescripcion, bool &p_booEncontrado,
                        const QString &p_strIdioma, QString &p_strCodigo, bool p_booDireccion);
    struct Traduccion {
        bool correcto = false;
        bool encontrado = false;
        QString texto;  // what the translated side becomes when correcto
    };
    struct RespuestasLista {
        Collection lista;
        Collection::ChangeCounts cambios;
        QHash<QString, bool> listados;
        QHash<QString, Traduccion> traducciones;  // by language, direction and text sought
    };
    RespuestasLista &respuestas(const Collection &p_colLista);
    std::vector<RespuestasLista> m_respuestasListas;

    // The lists lista found, by the name's own letters, while m_colListas is the collection
    // they came from, unchanged: the rules ask a few lists by name for every record.
    mutable std::vector<std::pair<QString, Collection>> m_listasLeidas;
    mutable Collection m_listasDe;
    mutable Collection::ChangeCounts m_cambiosListas;

    Collection &m_colListas;
    clsgestorObjetos &m_objGestorObjetos;
    clsInterfazAlmacDAO36 &m_objBDEscritura;
    std::map<QString, Definicion> m_definiciones;
    Collection m_definicionesLeidas;
    Collection::ChangeCounts m_cambiosDefiniciones;
};
