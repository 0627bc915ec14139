#pragma once
// How the routines of the main program trap a failure: a step that throws shows the failure's
// description in an information box titled with the routine's label, and the routine goes on
// with its next step.

#include <QString>
#include <functional>

namespace shell {

// Runs the step; a failure is shown under `p_strTitulo`. True when the step ran through.
bool paso(const QString &p_strTitulo, const std::function<void()> &p_paso);
// Runs the step; a failure is passed over. True when the step ran through.
bool pasoSilencioso(const std::function<void()> &p_paso);

// The text chosen by language: Basque for "E", Castilian otherwise.
inline QString porIdioma(const QString &p_strIdioma, const QString &p_cas, const QString &p_eus)
{
    return p_strIdioma == QLatin1String("E") ? p_eus : p_cas;
}

}  // namespace shell
