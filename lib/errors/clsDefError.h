#pragma once
// The definition of one numbered error: a row of the error table (CODIGO, TXT_CAS, TXT_EUS,
// TIPO, ORDEN). The error manager loads one per code; lists and registered errors read its
// texts, its kind and its display order.
//
// The kind is kept in strTipo as a type word. The manager's loader stores the canonical word
// ("GRAVE", "AVISO", "MENSAJE") whatever spelling the table used, so that the exact
// comparisons of the error lists and the tolerant tests below always agree.

#include "DescribedDefinition.h"
#include "Variant.h"

#include <QString>
#include <cstdint>
#include <memory>

class clsGestorErrores;

class clsDefError : public DescribedDefinition {
public:
    int32_t lngCodigo() const { return m_lngCodigo; }
    void lngCodigo(int32_t value) { m_lngCodigo = value; }
    const QString &strTipo() const { return m_strTipo; }
    void strTipo(const QString &value) { m_strTipo = value; }

    // Replaces the argument by its upper-cased, trimmed text and answers whether that is
    // "GRAVE", "AVISO" or "MENSAJE". A value with no text (Null) shows its failure in a box
    // titled "Validar Tipo Error" and answers false.
    bool booValidarTipoError(Variant &p_strTipo) const;

    // Whether strTipo, upper-cased and trimmed, is the manager's word for the kind or its
    // short code ("AVI", "GRV", "MEN"). No box; false without a manager.
    bool booEsAviso(const std::shared_ptr<clsGestorErrores> &p_objGesErrores) const;
    bool booEsGrave(const std::shared_ptr<clsGestorErrores> &p_objGesErrores) const;
    bool booEsMensaje(const std::shared_ptr<clsGestorErrores> &p_objGesErrores) const;

    // The canonical type word of a stored kind: the word itself or its short code, in any
    // case and with blanks around, gives "GRAVE", "AVISO" or "MENSAJE"; anything else "".
    static QString canonicalType(const QString &stored);

private:
    bool isKind(const QString &word, const QString &shortCode) const;

    int32_t m_lngCodigo = 0;
    QString m_strTipo;
};
