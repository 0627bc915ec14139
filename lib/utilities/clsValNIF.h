#pragma once
// Validator of a Spanish tax identification number of nine characters: a natural person's
// (eight digits and a control letter; K, L, M, T, X, Y or Z, seven digits and a control
// letter) or an entity's (a kind letter, seven digits and a control digit or letter).
// The caller sets the value and reads the outcome: format and value correct, person or
// entity, the kind of person or entity that the first letter denotes (28 reads), the control
// characters the number calls for. On request a short number is padded with zeros.
//
// Error codes (intError): 0 none, 1 more than 9 characters, 2 fewer than 9, 3 an entity's
// number begins with a digit, 4 the first character is no kind letter, 5 a character of the
// number is not a digit; any other code is the number of a trapped failure. A wrong control
// character sets no code: the format reads correct and the value not.
//
// Nothing is raised to the caller: a failure inside the analysis is shown in the validators'
// error box titled "[ValNif]" and the routine, and leaves its number in intError.

#include "clsValidacion.h"

#include <QString>
#include <cstdint>

class clsValNIF {
public:
    clsValNIF();

    // Kinds of natural person (the first character: a digit, K, L, X, Y, Z, M, T).
    bool booPFNormal() const;
    bool booPFMenorDeEdad() const;
    bool booPFResidenteEnExtranjero() const;
    bool booPFExtranjeroConNie() const;
    bool booPFExtranjeroConNie_X() const;
    bool booPFExtranjeroConNie_Y() const;
    bool booPFExtranjeroConNie_Z() const;
    bool booPFExtranjeroConNieNoResidente() const;
    bool booPFExtranjeroSinNie() const;
    // Kinds of entity (the first letter).
    bool booPJSociedadAnonima() const;
    bool booPJSociedadLimitada() const;
    bool booPJSociedadColectiva() const;
    bool booPJSociedadComanditaria() const;
    bool booPJComunidadDeBienes() const;
    bool booPJSociedadCooperativa() const;
    bool booPJAsociacion() const;
    bool booPJSociedadCivil() const;
    bool booPJComunidadDePropietarios() const;
    bool booPJEntidadRegimenAtribucionRentas() const;
    bool booPJEntidadNoResidente() const;
    bool booPJCorporacionLocal() const;
    bool booPJOrganismoAutonomo() const;
    bool booPJOrganoDeLaAdministracion() const;
    bool booPJOrganismoEstatalLocal() const;
    bool booPJUnionTemporalEmpresas() const;
    bool booPJOtrasAsociaciones() const;
    bool booPJEstablecimientoNOResidente() const;
    bool booPJInstitucionReligiosa() const;

    // Accept-all mode: every non-empty value counts as correct. Changing it analyses the
    // held value again.
    bool booDesconocido() const { return m_booDesconocido; }
    void booDesconocido(bool value);

    int16_t intError() const { return m_estado.intError(); }
    // The held value (trimmed, upper case, padded), or the empty text.
    QString strValor() const { return m_estado.strValor(); }
    bool booVal_Correcto() const { return m_estado.booValor_Correcto(); }
    // Pad a short value with zeros when it is assigned; takes effect at the next assignment.
    bool booAutoFormato() const { return m_booAutoFormato; }
    void booAutoFormato(bool value) { m_booAutoFormato = value; }
    bool booFmt_Correcto() const { return m_estado.booFormato_Correcto(); }
    bool booPJ() const { return booFmt_Correcto() && m_booPJ; }
    QString strLetra_Control() const { return booFmt_Correcto() ? m_strLetra_Control : QString(); }
    QString strDigito_Control() const { return booFmt_Correcto() ? m_strDigito_Control : QString(); }
    bool booPF() const { return booFmt_Correcto() && m_booPF; }
    // The calling program's revision; above 0 it accepts the test prefix "GAMU". Takes effect
    // at the next assignment of a different value.
    void intAppRevision(int16_t value) { m_intAppRevision = value; }

    // Assigns a value checked as either kind, as a person's only, or as an entity's only.
    void strValor(const QString &value) { Asignar_Valor(value, KindEither); }
    void strValorNIF(const QString &value) { Asignar_Valor(value, KindPerson); }
    void strValorCIF(const QString &value) { Asignar_Valor(value, KindEntity); }

private:
    enum Kind : int16_t { KindEither = 0, KindPerson = 1, KindEntity = 2 };
    enum class Family { Person, Entity };

    static QString kindLetters(Family family);
    static int letterPosition(Family family, const QString &letter);
    bool booEsTipo(Family family, const QString &letter) const;
    int intMarcarTipo(Family family, const QString &letter);
    bool beginsWithTestPrefix(const QString &value) const;

    void Iniciar_Propiedades();
    bool Asignar_Valor(const QString &value, int16_t kind);
    bool Analizar(int16_t kind);
    bool Validar(int16_t kind);
    bool AnalizarComoNif();
    bool AnalizarComoCif();
    // Runs an analysis routine under the validators' trap, titled "[ValNif] " and the routine.
    template <class Body>
    bool trapped(const char *routine, Body &&body);
    // Ends an analysis step with a failing code.
    bool fail(int16_t code);

    int16_t m_intAppRevision = 0;
    clsValidacion m_estado;
    bool m_booAutoFormato = false;
    bool m_booDesconocido = false;
    bool m_booPJ = false;
    bool m_booPF = false;
    QString m_strLetra_Control;
    QString m_strDigito_Control;
    QString m_strMarcaTipo;
};
