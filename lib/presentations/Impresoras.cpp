/*
 * Fills a combo box with the installed printers and later passes the chosen one to the shared
 * SystemPrinter. The two functions are linked through the combo itself: a mark stored under
 * kRolPdf tells the substitute PDF entry from a real printer, whatever its translated text says.
 */
#include "Impresoras.h"

#include "HelperSupport.h"
#include "SystemPrinter.h"

#include <QComboBox>
#include <QPrinterInfo>

namespace gpre {

namespace {
constexpr int kRolPdf = Qt::UserRole + 1;
}

bool CargarComboImpresoras(QComboBox *list)
{
    list->clear();
    const QString actual = helpers::upperTrim(QPrinterInfo::defaultPrinterName());
    for (const QString &nombre : QPrinterInfo::availablePrinterNames()) {
        list->addItem(nombre);
        // Names are compared trimmed and in upper case, so differences in case or outer blanks
        // don't matter.
        if (helpers::upperTrim(nombre) == actual)
            list->setCurrentIndex(list->count() - 1);
    }
    if (list->count() == 0) {
        list->addItem(helpers::localized(QStringLiteral("Fichero PDF"), QStringLiteral("PDF fitxategia")));
        list->setItemData(0, true, kRolPdf);
        list->setCurrentIndex(0);
    }
    return list->count() > 0;
}

void SeleccionarImpresora(const QComboBox *list)
{
    const int indice = list->currentIndex();
    if (indice < 0)
        return;
    helpers::SystemPrinter &impresora = helpers::SystemPrinter::instance();
    if (list->itemData(indice, kRolPdf).toBool()) {
        // An empty printer name stands for the PDF output.
        impresora.setPrinterName(QString());
        return;
    }
    // The last installed printer whose name matches wins, as in the classic list.
    const QString elegido = helpers::upperTrim(list->itemText(indice));
    for (const QString &nombre : QPrinterInfo::availablePrinterNames()) {
        if (helpers::upperTrim(nombre) == elegido)
            impresora.setPrinterName(nombre);
    }
}

}  // namespace gpre
