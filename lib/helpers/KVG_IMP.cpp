#include "KVG_IMP.h"

#include "HelperSupport.h"
#include "SystemPrinter.h"

#include <QFont>

namespace KVG_IMP {

void ImprimirCadena(bool bold, const QString &text, int32_t size)
{
    helpers::SystemPrinter &printer = helpers::SystemPrinter::instance();
    // Courier New by its metric twin, which the program installs: the same face, the same line
    // spacing on every machine, whatever other fonts answer to "Courier New" or "Courier".
    QFont font(QStringLiteral("Liberation Mono"));
    font.setStyleHint(QFont::Monospace);
    font.setFixedPitch(true);
    if (size > 0)
        font.setPointSizeF(size);
    font.setBold(bold);
    const QString resolved = helpers::upperTrim(printer.resolvedFont(font).family());
    if (!resolved.startsWith(QStringLiteral("LIBERATION MONO")) && !resolved.startsWith(QStringLiteral("COURIER NEW")))
        font.setFamily(QStringLiteral("Courier"));
    printer.printLine(text, font);
}

}  // namespace KVG_IMP
