#pragma once
// An error list: the numbered errors one validation finds, in registration order.
//
// booAgregarError checks the code, the object and the field against the definitions of the
// list's error manager and keeps a registered error (clsRegError); it counts grave errors,
// warnings and messages as they come, and refuses (quietly) what goes beyond the maxima. A
// registration that names a code, object or field the tables do not define is kept as a grave
// error of code clsGestorErrores::lngCodigoErrorNoDefinido naming what was asked, so that a
// validation fault can never let a presentation through; the call still answers false.
//
// The list picks its first grave error, warning or message (lowest object order, then field
// order, then error order, earlier registration first), lists texts in Castilian or Basque
// and can show the first grave error, or the first warning with the question whether to go
// on, in a message box. Callers read and take items out of colErrores directly; the list
// follows that (see FirstErrorIndex.h), so emptying it one first error at a time stays cheap.
//
// Every operation traps its failures: a box titled with the operation's label, then its
// failure value (false, 0, empty text or nothing). Language "E" is Basque, any other value
// Castilian. Positions count from 1.
//
// The list holds its error manager by shared pointer; it never holds itself or its errors
// from the manager, so there is no cycle.

#include "Collection.h"
#include "FirstErrorOrder.h"
#include "Variant.h"

#include <QString>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>

class FirstErrorIndex;
class clsCampoRegError;
class clsDefCampo;
class clsDefError;
class clsDefObjeto;
class clsGestorErrores;
class clsPropiedadesError;
class clsRegError;

class clsListaErrores : public ObjectBase {
public:
    // A list with an unloaded error manager of its own; objCrearListaErrores replaces it.
    clsListaErrores();
    // A list of that error manager, as objCrearListaErrores makes it.
    explicit clsListaErrores(std::shared_ptr<clsGestorErrores> p_objGestorErrores);
    ~clsListaErrores() override;
    clsListaErrores(const clsListaErrores &) = delete;
    clsListaErrores &operator=(const clsListaErrores &) = delete;

    // The registered errors (the list's own collection: removing from it removes from the list).
    Collection colErrores() const { return m_colErrores; }
    void colErrores(const Collection &value) { m_colErrores = value; }
    // Offered to callers; the list never reads it.
    Collection colIdentificadores() const { return m_colIdentificadores; }
    void colIdentificadores(const Collection &value) { m_colIdentificadores = value; }
    const std::shared_ptr<clsGestorErrores> &objGestorErrores() const { return m_objGestorErrores; }
    void objGestorErrores(const std::shared_ptr<clsGestorErrores> &value) { m_objGestorErrores = value; }
    // Maxima of grave errors and warnings kept; 0 or less means none.
    int32_t lngNumMax_Errores() const { return m_lngNumMax_Errores; }
    void lngNumMax_Errores(int32_t value) { m_lngNumMax_Errores = value; }
    int32_t lngNumMax_Avisos() const { return m_lngNumMax_Avisos; }
    void lngNumMax_Avisos(int32_t value) { m_lngNumMax_Avisos = value; }

    // Whether a warning / grave error was refused by its maximum; reported only while that
    // maximum is above 0.
    bool booDemasiados_Avisos() const { return m_lngNumMax_Avisos > 0 && m_booDemasiadosAvisos; }
    bool booDemasiados_ErroresGraves() const { return m_lngNumMax_Errores > 0 && m_booDemasiadosErrores; }

    // Registers one error. Names and values come back trimmed and upper-cased in the caller's
    // variables (blank optional ones empty). False when the code, object, field or additional
    // field is not defined (after the manager's box; see the class comment for what is kept
    // instead) or when the registration fails (box "Agregar Error"). A registration refused
    // by a maximum still answers true. Without additional values the error gets a new empty
    // collection; with them, the caller's collection itself.
    bool booAgregarError(int32_t p_lngCodigo, QString &p_strObjeto, int32_t p_lngObjetoNdx, QString &p_strCampo,
                         QString &p_strCampoAdicional, int32_t p_lngNdxCampo, int32_t p_lngNdxCampoAdicional,
                         QString &p_strValorCampo, QString &p_strValorCampoAdicional,
                         QString &p_strTextoComplementario, const Collection *p_colValoresAdicionales = nullptr);
    // The same for callers that keep no variables of their own.
    bool booAgregarError(int32_t p_lngCodigo, const QString &p_strObjeto, int32_t p_lngObjetoNdx,
                         const QString &p_strCampo, const QString &p_strCampoAdicional = {}, int32_t p_lngNdxCampo = 0,
                         int32_t p_lngNdxCampoAdicional = 0, const QString &p_strValorCampo = {},
                         const QString &p_strValorCampoAdicional = {}, const QString &p_strTextoComplementario = {},
                         const Collection *p_colValoresAdicionales = nullptr);

    // The text of the first grave error / warning (strMsgBox with the manager and language
    // given); empty, without a box, when there is none.
    QString strMensajePrimerError(const std::shared_ptr<clsGestorErrores> &p_objGesErrores, const QString &p_strIdioma);
    QString strMensajePrimerAviso(const std::shared_ptr<clsGestorErrores> &p_objGesErrores, const QString &p_strIdioma);

    // The first warning (silent when none), grave error and message (both show "No se pudo
    // encontrar ningún registro del tipo ..." when none).
    std::shared_ptr<clsRegError> objPrimerAviso();
    std::shared_ptr<clsRegError> objPrimerError();
    std::shared_ptr<clsRegError> objPrimerMensaje();

    // The texts of the grave errors / warnings in registration order; nothing on a failure.
    std::optional<Collection> colListadoErrores(const std::shared_ptr<clsGestorErrores> &p_objGesErrores,
                                                const QString &p_strIdioma);
    std::optional<Collection> colListadoAvisos(const std::shared_ptr<clsGestorErrores> &p_objGesErrores,
                                               const QString &p_strIdioma);
    // One item per registered error: texts under "TIPO", "MENSAJE_COMPLETO" (on one line),
    // "DES_CAMPO" and "DES_ERROR". Nothing on a failure.
    std::optional<Collection> colListadoGenerico(const std::shared_ptr<clsGestorErrores> &p_objGesErrores,
                                                 const QString &p_strIdioma);

    // Whether some registered error's definition has exactly this type word.
    bool booHayRegistros(const QString &p_strTipo);
    bool booHayErroresGraves();
    bool booHayAvisos();
    bool booHayMensajes();

    // The parts of the registered error at a position; three empty texts when out of range.
    void ObtenerPartesError(const std::shared_ptr<clsGestorErrores> &p_objGestorErrores, int32_t p_lngError,
                            const QString &p_strIdioma, QString &p_strDescripcionCampo,
                            QString &p_strDescripcionError, QString &p_strTipo);

    int32_t lngNumElementosRegistrados() const { return m_colErrores.count(); }
    // Counted now over colErrores (so they follow removals) with the manager given; 0 on a failure.
    int32_t lngNumErroresGraves(const std::shared_ptr<clsGestorErrores> &p_objGesErr);
    int32_t lngNumAvisos(const std::shared_ptr<clsGestorErrores> &p_objGesErr);
    int32_t lngNumMensajes(const std::shared_ptr<clsGestorErrores> &p_objGesErr);

    // The list's manager's type words; empty without a manager.
    QString strCodigoGRAVE() const;
    QString strCodigoAVISO() const;
    QString strCodigoMENSAJE() const;

    // Shows the first grave error (warning box titled p_strTitulo; the caller cannot go on),
    // or else the first warning with "¿Desea continuar?" / "Jarraitu nahi duzu?" (Yes/No), and
    // tells the caller what happened and which object and property to focus.
    void GestionMensaje(const QString &p_strIdioma, const QString &p_strTitulo, bool &p_booHayErrorGrave,
                        bool &p_booContinuar, bool &p_booEnfocar, QString &p_strObjeto, QString &p_strPropiedad);

    int32_t lngNumErrores() const { return m_colErrores.count(); }
    // The record of all parts of the registered error at a position; nothing when out of range.
    std::shared_ptr<clsPropiedadesError> objPropiedadesRegistro(int32_t p_lngRegistro,
                                                                const std::shared_ptr<clsGestorErrores> &p_objGE,
                                                                const QString &p_strIdioma);

    // Whether the list is as it was made: nothing registered, counted or set in it, and its
    // collections held by no one else.
    bool booSinUso() const;

    // Counted at registration: they never go down.
    int32_t lng_NumErroresGraves_Rapida() const { return m_lngNumErroresGraves; }
    int32_t lng_NumAvisos_Rapida() const { return m_lngNumAvisos; }
    int32_t lng_NumMensajes_Rapida() const { return m_lngNumMensajes; }

    // The 1-based position of a registered error in colErrores, 0 when it is not there; what a
    // caller emptying the list one first error at a time removes next.
    int32_t lngPosicionRegistro(const std::shared_ptr<clsRegError> &p_objRegError);

private:
    // The existence tests hand back the definition they found, for the steps that follow.
    bool booExisteError(int32_t p_lngCodigo, std::shared_ptr<clsDefError> &p_objDefinicion);
    bool booExisteObjeto(QString &p_strObjeto, std::shared_ptr<clsDefObjeto> &p_objDefinicion);
    bool booExisteCampo(QString &p_strObjeto, QString &p_strCampo, std::shared_ptr<clsDefCampo> &p_objDefinicion);
    bool booEsCampoGenerico(const QString &p_strCampo);
    std::shared_ptr<clsRegError> objCrearRegError(int32_t p_lngCodigo, QString &p_strObjeto, int32_t p_lngObjetoNdx,
                                                  QString &p_strCampo, QString &p_strCampoAdicional,
                                                  int32_t p_lngNdxCampo, int32_t p_lngNdxCampoAdicional,
                                                  QString &p_strValorCampo, QString &p_strValorCampoAdicional,
                                                  QString &p_strTextoComplementario,
                                                  const Collection *p_colValoresAdicionales);
    std::shared_ptr<clsCampoRegError> objCrearCampoRegError(const QString &p_strNombre, int32_t p_lngNdx,
                                                            const QString &p_strValor);
    // Counts and keeps a registered error (the steps after its creation), given its code's
    // definition and its orders for the first-error rule.
    bool booGuardarRegistro(const std::shared_ptr<clsRegError> &registro, const std::shared_ptr<clsDefError> &definition,
                            const FirstErrorOrder::Keys &keys);
    // What is kept in place of a registration that names something undefined.
    void AgregarErrorNoDefinido(int32_t p_lngCodigo, const QString &p_strObjeto, const QString &p_strCampo,
                                const QString &p_strCampoAdicional, int32_t p_lngObjetoNdx, int32_t p_lngNdxCampo,
                                int32_t p_lngNdxCampoAdicional, const QString &p_strValorCampo,
                                const QString &p_strValorCampoAdicional, const Collection *p_colValoresAdicionales);

    // Of the registered errors whose definition has exactly the type word and that `accept`
    // takes, the one with the lowest order (the earliest on equal orders). A missing definition
    // or order is shown under the title and makes the walk fail (nullptr, p_booFallo set).
    using Seleccion = std::function<bool(const clsRegError &)>;
    using Orden = std::function<std::optional<int64_t>(const clsRegError &, const clsDefError &)>;
    std::shared_ptr<clsRegError> objMenorOrden(const QString &p_strTitulo, const QString &p_strTipo,
                                               const Seleccion &p_accept, const Orden &p_orderOf, bool &p_booFallo);
    QString strPrimerObjetoErroneo(const QString &p_strTipo, bool &p_booFallo);
    QString strPrimerCampoErroneo(const QString &p_strObjeto, const QString &p_strTipo, bool &p_booFallo);
    std::shared_ptr<clsRegError> objPrimerObjeto(const QString &p_strTipo, bool p_booMostrarMensaje);
    std::optional<Collection> colErroresEnTexto(const std::shared_ptr<clsGestorErrores> &p_objGesErrores,
                                                const QString &p_strIdioma, const QString &p_strTipo);
    int32_t lngContarRegistros(const std::shared_ptr<clsGestorErrores> &p_objGesErr, const QString &p_strTipo);
    // The registered error at a position, nullptr when out of range or not a registered error.
    std::shared_ptr<clsRegError> registroEn(int32_t position) const;
    // The index, brought up to date; nullptr when the list must walk.
    FirstErrorIndex *indice();

    Collection m_colErrores;
    Collection m_colIdentificadores;
    std::shared_ptr<clsGestorErrores> m_objGestorErrores;
    int32_t m_lngNumMax_Errores = 0;
    int32_t m_lngNumMax_Avisos = 0;
    int32_t m_lngNumErroresGraves = 0;
    int32_t m_lngNumAvisos = 0;
    int32_t m_lngNumMensajes = 0;
    bool m_booDemasiadosErrores = false;
    bool m_booDemasiadosAvisos = false;
    std::unique_ptr<FirstErrorIndex> m_indice;
};
