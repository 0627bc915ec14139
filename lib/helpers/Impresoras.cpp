/*
 * Fills a combo box with the installed printers and hands the chosen row back to SystemPrinter as
 * a device name. The row for PDF output is marked in its item data, so that its translated text is
 * not taken for a printer.
 */
#include "Impresoras.h"

#include "HelperSupport.h"
#include "SystemPrinter.h"

#include <QComboBox>

namespace helpers {

namespace {
constexpr int kRolPdf = Qt::UserRole + 1;
}

bool CargarComboImpresoras(QComboBox *list, const QString &preferida)
{
    list->clear();
    SystemPrinter &impresora = SystemPrinter::instance();
    const QStringList instaladas = impresora.installedPrinters();
    QString buscada = preferida;
    if (buscada.trimmed().isEmpty())
        buscada = impresora.printerName().isEmpty() ? SystemPrinter::defaultPrinterName(instaladas)
                                                    : impresora.printerName();
    buscada = upperTrim(buscada);
    int elegida = -1;
    for (const QString &nombre : instaladas) {
        list->addItem(nombre);
        if (upperTrim(nombre) == buscada)
            elegida = list->count() - 1;
    }
    if (list->count() == 0) {
        list->addItem(localized(QStringLiteral("Fichero PDF"), QStringLiteral("PDF fitxategia")));
        list->setItemData(0, true, kRolPdf);
    }
    // With the PDF entry, elegida is still -1 and row 0 is chosen.
    list->setCurrentIndex(elegida >= 0 ? elegida : 0);
    return list->count() > 0;
}

QString strImpresoraElegida(const QComboBox *list)
{
    const int indice = list->currentIndex();
    // A printer row has no data under this role; toBool gives false for it and its text is
    // returned.
    if (indice < 0 || list->itemData(indice, kRolPdf).toBool())
        return QString();
    return list->itemText(indice);
}

void SeleccionarImpresora(const QComboBox *list)
{
    if (list->currentIndex() < 0)
        return;
    SystemPrinter::instance().setPrinterName(strImpresoraElegida(list));
}

}  // namespace helpers
