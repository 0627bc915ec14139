/*
 * Runs a step and turns any std::exception into a false result, one variant reporting it and the
 * other staying quiet; other thrown types still reach the caller.
 */
#include "Pasos.h"

#include "HelperSupport.h"
#include "RunError.h"

#include <exception>

namespace shell {

bool paso(const QString &p_strTitulo, const std::function<void()> &p_paso)
{
    try {
        p_paso();
        return true;
    } catch (const std::exception &error) {
        helpers::reportFailure(p_strTitulo, RunError::describe(error));
    }
    return false;
}

bool pasoSilencioso(const std::function<void()> &p_paso)
{
    try {
        p_paso();
        return true;
    } catch (const std::exception &) {
    }
    return false;
}

}  // namespace shell
