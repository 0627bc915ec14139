/*
 * Turns a column kind and an alignment number into the codes KVG_STR::strJustificar expects and
 * leaves the fitting to it; a failure is shown in a box and the text comes back as it was given.
 */
#include "basLista.h"

#include "KVG_STR.h"
#include "MessageBox.h"
#include "RunError.h"

namespace basLista {

QString strAjustar(const QString &text, int kind, int alignment, int32_t width)
{
    try {
        int16_t code = 0;  // no padding
        switch (alignment) {
        case 0:
            code = KVG_STR::kAlignLeft;
            break;
        case 1:
            code = KVG_STR::kAlignRight;
            break;
        case 2:
            code = KVG_STR::kAlignCentre;
            break;
        default:
            break;
        }
        // A negative width ends in the catch below: strAjustar("AB", 0, 0, -1) shows the box and
        // returns "AB".
        if (width < 0)
            throw RunError(kErrInvalidProcedureCall, RunError::standardDescription(kErrInvalidProcedureCall));
        return KVG_STR::strJustificar(text, kind == 33 ? KVG_STR::kJustifyNumeric : KVG_STR::kJustifyText, code, width);
    } catch (const std::exception &error) {
        platform::messageBox().show(QStringLiteral("Error"),
                                    RunError::describe(error) + QStringLiteral("\nen basLista.strAjustar.\n"),
                                    platform::MsgIcon::Information, platform::MsgButtons::Ok);
        return text;
    }
}

}  // namespace basLista
