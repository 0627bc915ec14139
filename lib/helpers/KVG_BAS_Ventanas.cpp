/*
 * Records which controls of a window are enabled, switches them off around a long operation and
 * puts them back, and shows two message boxes about the previous exercise. The state list ties
 * both halves together: GuardarEstadoControles has to fill it before RecuperarEstadoControles can
 * use it. Records hold a name and an index rather than a pointer, and EstablecerEstadoControles
 * looks each control up again.
 */
#include "KVG_BAS_Ventanas.h"

#include "Atrapar.h"
#include "FormControls.h"
#include "HelperSupport.h"
#include "MessageBox.h"

namespace KVG_BAS {

void GuardarEstadoControles(QWidget *window, Collection &states, bool disable)
{
    states.clear();
    for (QObject *control : helpers::formControls(window)) {
        const QString name = helpers::controlName(control);
        const std::optional<bool> enabled = helpers::controlEnabled(control);
        // A control without a name could not be looked up again when the state is applied.
        if (name.isEmpty() || !enabled)
            continue;
        Collection record;
        record.add(Variant(name), QStringLiteral("NAME"));
        record.add(Variant(int32_t(helpers::controlIndex(control))), QStringLiteral("INDEX"));
        record.add(Variant(*enabled), QStringLiteral("ENABLED"));
        states.add(Variant(record));
    }
    // Runs after the recording loop, so ENABLED holds the state from before; a control that was
    // already off is recorded as false and stays off after the restore.
    if (disable)
        EstablecerEstadoControles(window, states, kDisableAll);
}

void RecuperarEstadoControles(QWidget *window, const Collection &states)
{
    EstablecerEstadoControles(window, states, kRestoreRecorded);
}

void EstablecerEstadoControles(QWidget *window, const Collection &states, int32_t mode)
{
    for (const Collection::Entry &entry : states) {
        // The try sits inside the loop, so one unreadable record does not keep the rest from being
        // applied.
        try {
            const std::optional<Collection> record = entry.value.toCollection();
            if (!record)
                continue;
            const QString name = record->item(QStringLiteral("NAME")).asText();
            const bool recorded = record->item(QStringLiteral("ENABLED")).asBool();
            const int32_t index = record->item(QStringLiteral("INDEX")).asLong();
            // Any negative index is passed on as -1, the mark for a control outside an array.
            QObject *control = helpers::tryFindControl(window, name, index < 0 ? -1 : index);
            if (!control)
                continue;
            if (mode == kEnableAll)
                helpers::setControlEnabled(control, true);
            else if (mode == kDisableAll)
                helpers::setControlEnabled(control, false);
            else if (mode == kRestoreRecorded)
                helpers::setControlEnabled(control, recorded);
        } catch (const std::exception &) {
            // A record that cannot be read changes nothing.
        }
    }
}

bool booPreguntarRecuperarEjAnterior()
{
    // Starts as No: just an explicit Yes turns it true.
    bool si = false;
    helpers::sinAviso([&] {
        si = platform::messageBox().show(QStringLiteral("Tremorako Lurralde Batzarra"),
                                         QStringLiteral("No se ha encontrado la instalación del programa del ejercicio "
                                                        "anterior.\r\n¿Desea intentar recuperar datos del Ejercicio "
                                                        "anterior de todas formas?"),
                                         platform::MsgIcon::Question, platform::MsgButtons::YesNo) == platform::MsgAnswer::Yes;
    });
    return si;
}

void AvisarBdNoEjAnterior()
{
    // Said also of a damaged file, which the user may have chosen in either language.
    platform::messageBox().show(
        QStringLiteral("Tremorako Lurralde Batzarra"),
        helpers::localized(QStringLiteral("La base de datos escogida no corresponde al programa del ejercicio anterior"),
                           QStringLiteral("Aukeratutako datu-basea ez dagokio aurreko ekitaldiko programari")),
        platform::MsgIcon::Information, platform::MsgButtons::Ok);
}

}  // namespace KVG_BAS
