// ctrlLista: the sort order (in memory and stored per list in the settings file) and the
// sort button.
#include "ctrlLista.h"

#include "CodePage.h"
#include "HelperSupport.h"
#include "MessageBox.h"
#include "ProfileFile.h"
#include "DialogosLista.h"

#include <QApplication>

#include <cmath>

namespace {

bool blank(const QString &text) { return helpers::trimBlanks(text).isEmpty(); }

}  // namespace

// Shared by the methods that need the settings file; each of them gives up after this message.
void ctrlLista::warnNoSettingsFile() const
{
    platform::messageBox().show(QStringLiteral("CtrlLista"), QStringLiteral("Debe indicar primero el Fichero INI del programa."),
                                platform::MsgIcon::Exclamation, platform::MsgButtons::Ok);
}

// The cut applies to the default as well as to a stored value.
QString ctrlLista::INI_strLeerString(const QString &p_fichero, const QString &p_seccion, const QString &p_entrada,
                                     const QString &p_defecto)
{
    // The profile functions' 255-character buffer cut values to 254 characters.
    return platform::profileString(p_fichero, p_seccion, p_entrada, p_defecto).left(254);
}

// Gives 1 when the entry was written and 0 when not.
int16_t ctrlLista::INI_intEscribirString(const QString &p_fichero, const QString &p_seccion, const QString &p_entrada,
                                         const QString &p_valor)
{
    return platform::writeProfileString(p_fichero, p_seccion, p_entrada, p_valor) ? 1 : 0;
}

// The order stored in the settings file wins over the one in memory, which is used when the file
// has no count or a count of 0. Without a settings file there is no order at all.
std::optional<Collection> ctrlLista::Orden()
{
    if (blank(m_strFicheroINI)) {
        warnNoSettingsFile();
        return std::nullopt;
    }
    const QString section = QStringLiteral("CONF_") + m_strNombreLista;
    const QString stored = INI_strLeerString(m_strFicheroINI, section, QStringLiteral("NUMEROCAMPOS"), QStringLiteral("0"));
    if (stored == QLatin1String("0"))
        return m_colOrden;
    // The count is free text in the file, so it is read as a number and rounded half to even: 2.5
    // gives 2 and 3.5 gives 4.
    const double count = roundHalfEven(Val(stored));
    // Outside the 16-bit range the conversion below would change the number, so such a count gives
    // no order.
    if (count > 32767 || count < -32768)
        return std::nullopt;
    return ObtenerColeccionINI(int16_t(count));
}

// Reads the pairs CAMPO_1 and ORDEN_1 up to n. Numbers without a field are skipped and the rest
// close up: with CAMPO_2 blank, fields 1 and 3 become entries 1 and 2. Zero or a negative n gives
// an empty order, a failure the entries read so far.
std::optional<Collection> ctrlLista::ObtenerColeccionINI(int16_t n)
{
    Collection order;
    try {
        const QString section = QStringLiteral("CONF_") + m_strNombreLista;
        for (int i = 1; i <= n; ++i) {
            const QString field = INI_strLeerString(m_strFicheroINI, section, QStringLiteral("CAMPO_") + QString::number(i), QString());
            if (blank(field))
                continue;
            QString direction = INI_strLeerString(m_strFicheroINI, section, QStringLiteral("ORDEN_") + QString::number(i), QString());
            if (blank(direction))
                direction = QStringLiteral("ASC");
            Collection entry;
            // The field goes first and the direction second, because setOrden reads them by
            // position.
            entry.add(field, QStringLiteral("CAMPO"));
            entry.add(direction, QStringLiteral("TIPO_ORDEN"));
            order.add(entry);
        }
    } catch (const std::exception &error) {
        reportError(QStringLiteral("ObtenerColeccionINI"), RunError::describe(error));
    }
    return order;
}

// Memory takes the new order in every case; the file follows only when it is known and
// m_booOrdenModificado is set.
void ctrlLista::setOrden(const std::optional<Collection> &p_colOrden)
{
    m_colOrden = p_colOrden;
    if (blank(m_strFicheroINI)) {
        warnNoSettingsFile();
        return;
    }
    if (!m_booOrdenModificado)
        return;
    const QString section = QStringLiteral("CONF_") + m_strNombreLista;
    if (!p_colOrden || p_colOrden->isEmpty()) {
        // Writing the count is enough to drop the stored order: Orden stops at 0 and does not look
        // at the field entries left in the file.
        INI_intEscribirString(m_strFicheroINI, section, QStringLiteral("NUMEROCAMPOS"), QStringLiteral("0"));
        return;
    }
    // The count also limits what is read back, so entries from a longer, earlier order are
    // ignored.
    INI_intEscribirString(m_strFicheroINI, section, QStringLiteral("NUMEROCAMPOS"), QString::number(p_colOrden->count()));
    for (int i = 1; i <= p_colOrden->count(); ++i) {
        const auto entry = p_colOrden->item(i).toCollection();
        if (!entry || entry->count() < 2)
            continue;
        INI_intEscribirString(m_strFicheroINI, section, QStringLiteral("CAMPO_") + QString::number(i), entry->item(1).toString());
        INI_intEscribirString(m_strFicheroINI, section, QStringLiteral("ORDEN_") + QString::number(i), entry->item(2).toString());
    }
}

// Works on a copy of the given order and hands it to setOrden only after clsControlLista has
// accepted the field. False means that nothing was stored.
bool ctrlLista::booEstablecerOrden(const QString &p_strCampo, std::optional<Collection> p_colOrden,
                                   const QString &p_strTipoOrden)
{
    try {
        if (blank(m_strFicheroINI)) {
            warnNoSettingsFile();
            return false;
        }
        // Any text under the list's name in this section turns off order changes made through this
        // method.
        const QString switchedOff = INI_strLeerString(m_strFicheroINI, QStringLiteral("CONFIGURACIONLISTAS"), m_strNombreLista, QString());
        if (!blank(switchedOff))
            return false;
        Collection target = p_colOrden ? *p_colOrden : Collection();
        clsControlLista column;
        if (!column.booEstablecerOrden(p_strCampo, target, p_strTipoOrden))
            return false;
        setOrden(target);
        return true;
    } catch (const std::exception &error) {
        reportError(QStringLiteral("booEstablecerOrden"), RunError::describe(error));
        return false;
    }
}

void ctrlLista::cmdOrden_Click()
{
    try {
        const std::unique_ptr<iOrdenadorLista> dialog = m_Dialogos.ordenador(window());
        // The dialog shares the sortable fields, filled after it has them.
        Collection sortable;
        // Without this flag setOrden would keep the chosen order in memory and not write it to the
        // file.
        m_booOrdenModificado = true;
        std::optional<Collection> current = Orden();
        // An empty order counts as none, so the dialog starts with all its fields on the unsorted
        // side.
        if (current && current->isEmpty())
            current.reset();
        dialog->Preparar(m_intIdioma, m_colDefinicion ? *m_colDefinicion : Collection(), sortable, current);
        // Must come before Mostrar, which compares each column with these fields when it fills its
        // lists.
        booObtenerCamposVisibles(sortable);
        dialog->Mostrar();
        QApplication::processEvents();
        if (dialog->booAceptado()) {
            setOrden(dialog->OrdenElegido());
            // The reload may replace the selected element, so a separate copy is kept, put back
            // afterwards and used to find the same row in its new place.
            const std::optional<Collection> kept = m_colElementoSeleccionado ? std::optional<Collection>(m_colElementoSeleccionado->clone())
                                                                             : std::nullopt;
            CargarDatos(true, false);
            m_colElementoSeleccionado = kept;
            Posicionar(kept);
        }
    } catch (const std::exception &) {
        // The sort button passes over its failures.
    }
}
