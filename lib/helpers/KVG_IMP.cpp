#include "KVG_IMP.h"

#include "HelperSupport.h"
#include "SystemPrinter.h"

#include <QFont>

namespace KVG_IMP {

void ImprimirCadena(bool bold, const QString &text, int32_t size)
{
    helpers::SystemPrinter &printer = helpers::SystemPrinter::instance();
    QFont font(QStringLiteral("Courier new"));
    font.setStyleHint(QFont::Monospace);
    font.setFixedPitch(true);
    if (size > 0)
        font.setPointSizeF(size);
    font.setBold(bold);
    const QFont resolved = printer.resolvedFont(font);
    if (!helpers::upperTrim(resolved.family()).startsWith(QStringLiteral("COURIER NEW")))
        font.setFamily(QStringLiteral("Courier"));
    printer.printLine(text, font);
}

}  // namespace KVG_IMP
