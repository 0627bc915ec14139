/*
 * Puts a trapped failure in front of the user as a box with an OK button and counts it. An error
 * number is first turned into text in Castilian or Basque and then takes the same path as a free
 * text, so one process-wide counter covers both.
 */
#include "Avisos.h"

#include "HelperSupport.h"

namespace gobj {

namespace {
quint64 g_numeroAvisos = 0;

// The description of a failure this library traps, in the language of the boxes.
QString descripcionError(int p_lngError)
{
    const QString castellano = RunError::standardDescription(p_lngError);
    switch (p_lngError) {
    case kErrInvalidProcedureCall:
        return helpers::localized(castellano, QStringLiteral("Prozedura-dei edo argumentu baliogabea"));
    case kErrOverflow: return helpers::localized(castellano, QStringLiteral("Gainezkatzea"));
    case kErrSubscriptOutOfRange:
        return helpers::localized(castellano, QStringLiteral("Azpiindizea tartetik kanpo dago"));
    case kErrTypeMismatch: return helpers::localized(castellano, QStringLiteral("Motak ez datoz bat"));
    case kErrObjectRequired: return helpers::localized(castellano, QStringLiteral("Objektu bat behar da"));
    case kErrDuplicateKey:
        return helpers::localized(castellano,
                                  QStringLiteral("Gako hori bilduma honetako elementu bati lotuta dago jada"));
    // A number without a Basque text here keeps its standard description, whichever language is in
    // use.
    default: return castellano;
    }
}
}  // namespace

QString nombreBiblioteca() { return QStringLiteral("ZH61510_GOBJ"); }

void avisar(const QString &p_strTitulo, const QString &p_strTexto, platform::MsgIcon p_icono)
{
    // Raised before the box opens, so code that runs while it is showing already sees the new
    // count.
    ++g_numeroAvisos;
    platform::messageBox().show(p_strTitulo.isEmpty() ? nombreBiblioteca() : p_strTitulo, p_strTexto, p_icono,
                                platform::MsgButtons::Ok);
}

void avisarError(const QString &p_strTitulo, int p_lngError)
{
    avisar(p_strTitulo, descripcionError(p_lngError));
}

quint64 numeroAvisos() { return g_numeroAvisos; }

}  // namespace gobj
