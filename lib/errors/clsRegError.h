#pragma once
// One occurrence of a numbered error found by a validation: its code, the object and the
// index of its instance, a field and an additional field (each a clsCampoRegError), a
// complementary text and the validation's additional values. The error list creates and
// fills it; afterwards nothing in the library changes it.
//
// Its texts are never stored: strMsgBox, ObtenerPartesError and objPropiedades build them
// each time from the error manager they are given, in Castilian or, for language "E", in
// Basque. They trap their failures (see each member) and never throw.

#include "Collection.h"
#include "Variant.h"

#include <QString>
#include <cstdint>
#include <memory>

class clsCampoRegError;
class clsGestorErrores;
class clsPropiedadesError;

class clsRegError : public ObjectBase {
public:
    clsRegError();
    ~clsRegError() override;

    int32_t lngCodigo() const { return m_lngCodigo; }
    void lngCodigo(int32_t value) { m_lngCodigo = value; }
    const QString &strObjeto() const { return m_strObjeto; }
    void strObjeto(const QString &value) { m_strObjeto = value; }
    int32_t lngObjetoNdx() const { return m_lngObjetoNdx; }
    void lngObjetoNdx(int32_t value) { m_lngObjetoNdx = value; }
    const QString &strTextoComplementario() const { return m_strTextoComplementario; }
    void strTextoComplementario(const QString &value) { m_strTextoComplementario = value; }
    // Both field records exist from creation (empty name, index 0, empty value).
    const std::shared_ptr<clsCampoRegError> &objCampo() const { return m_objCampo; }
    void objCampo(const std::shared_ptr<clsCampoRegError> &value) { m_objCampo = value; }
    const std::shared_ptr<clsCampoRegError> &objCampoAdicional() const { return m_objCampoAdicional; }
    void objCampoAdicional(const std::shared_ptr<clsCampoRegError> &value) { m_objCampoAdicional = value; }
    const Collection &colValoresAdicionales() const { return m_colValoresAdicionales; }
    void colValoresAdicionales(const Collection &value) { m_colValoresAdicionales = value; }

    // The text the user reads: "Campo: <field description>" CR "<error text>" for a field of
    // the object; "Aviso: <text>" on "$AVISO"; "Error: <text>" on "$GENERAL" (Basque
    // "Eremua:", "Oharra:", "Akatsa:"); ". <complementary text>" ends the error's text when
    // there is one. p_strCampo receives the normalised field name when the text names a
    // field, else it keeps its value. Any failure shows a box titled "strMsgBox" (after the
    // manager's own lookup box) and gives the empty text.
    QString strMsgBox(const std::shared_ptr<clsGestorErrores> &p_objGestorErrores, const QString &p_strIdioma,
                      QString &p_strCampo) const;

    // The field's description, the error's text (with its complementary text) and the stored
    // type word, without prefixes. The outputs start empty; a failing step shows a box titled
    // "ObtenerPartesError" and the others still run.
    void ObtenerPartesError(const std::shared_ptr<clsGestorErrores> &p_objGestorErrores, const QString &p_strIdioma,
                            QString &p_strDescripcionCampo, QString &p_strDescripcionError,
                            QString &p_strTipo) const;

    // A new record of all the parts; a part whose lookup fails keeps its initial value.
    std::shared_ptr<clsPropiedadesError> objPropiedades(const std::shared_ptr<clsGestorErrores> &p_GE,
                                                        const QString &p_strIdioma) const;

private:
    QString strDescripcionObjeto(const QString &p_strObjeto, const std::shared_ptr<clsGestorErrores> &p_GE,
                                 const QString &p_strIdioma) const;
    QString strDescripcionCampo(const QString &p_strObjeto, const QString &p_strCampo,
                                const std::shared_ptr<clsGestorErrores> &p_GE, const QString &p_strIdioma) const;

    int32_t m_lngCodigo = 0;
    QString m_strObjeto;
    int32_t m_lngObjetoNdx = 0;
    QString m_strTextoComplementario;
    std::shared_ptr<clsCampoRegError> m_objCampo;
    std::shared_ptr<clsCampoRegError> m_objCampoAdicional;
    Collection m_colValoresAdicionales;
};
