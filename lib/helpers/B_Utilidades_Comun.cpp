/*
 * Builds paths from a folder and a file name, reads and writes single settings keys through them,
 * and offers small helpers for windows and for starting programs. Reads and writes given as folder
 * and file name both pass through strRutaCompleta, so they reach the same file for the same pair.
 * Writes go down to booEscribirINIRuta, which only answers whether it worked; EscribirINIRuta adds
 * the box.
 */
#include "B_Utilidades_Comun.h"

#include "B_API.h"
#include "Folders.h"
#include "HelperSupport.h"
#include "ProfileFile.h"

#include <QApplication>
#include <QDir>
#include <QWidget>

using helpers::trimBlanks;

namespace B_Utilidades_Comun {

QString strRutaCompleta(const QString &folder, const QString &fileName)
{
    QString base = folder;
    if (helpers::upperTrim(base) == QStringLiteral("($WINDIR)"))
        base = strCarpetaWindows();
    // Tested after the "($WINDIR)" replacement, so an empty Windows folder would fall back to the
    // current folder as well.
    if (base.isEmpty())
        base = QDir::currentPath();
    // The separator is added only when missing: "/srv/data" and "/srv/data/" with " app.ini " both
    // give "/srv/data/app.ini".
    if (!base.isEmpty() && !base.endsWith(u'/'))
        base += u'/';
    return trimBlanks(trimBlanks(base) + trimBlanks(fileName));
}

QString strCarpetaWindows() { return platform::windowsFolder(); }

QString strCortarBuffer(const QString &text, int32_t count)
{
    return count <= 0 ? QString() : text.left(count);
}

QString strLeerINI(const QString &folder, const QString &fileName, const QString &section,
                   const QString &key, const QString &defaultValue)
{
    return platform::profileString(strRutaCompleta(folder, fileName), section, key, defaultValue);
}

void EscribirINI(const QString &folder, const QString &fileName, const QString &section,
                 const QString &key, const QString &value)
{
    EscribirINIRuta(strRutaCompleta(folder, fileName), section, key, value);
}

bool booEscribirINIRuta(const QString &path, const QString &section, const QString &key, const QString &value)
{
    return platform::writeProfileString(path, section, key, value);
}

QString EscribirINIRuta(const QString &path, const QString &section, const QString &key, const QString &value)
{
    if (!booEscribirINIRuta(path, section, key, value))
        helpers::reportFailure(QStringLiteral("Leer INI"), helpers::settingsWriteFailure(key, section, path, value));
    return {};
}

void EnviarTecla_Tab(int16_t &keyCode)
{
    QWidget *ventana = QApplication::activeWindow();
    QWidget *foco = QApplication::focusWidget();
    if (ventana && foco && ventana->isAncestorOf(foco)) {
        // The next control in the window's tab order that can take the focus.
        QWidget *siguiente = foco->nextInFocusChain();
        // The focus chain is a ring through the whole window, so coming back to foco means that no
        // other control qualifies; without that test the loop would not end. Hidden, disabled and
        // click-only controls are passed over.
        while (siguiente && siguiente != foco &&
               (!ventana->isAncestorOf(siguiente) || !siguiente->isEnabled() || !siguiente->isVisible() ||
                !(siguiente->focusPolicy() & Qt::TabFocus)))
            siguiente = siguiente->nextInFocusChain();
        if (siguiente && siguiente != foco)
            siguiente->setFocus(Qt::TabFocusReason);
    }
    // Outside the conditions, so the key is dropped even when no focus could be moved.
    keyCode = 0;
}

int32_t lngVersionMayor() { return QORVA_VERSION_MAJOR; }
int32_t lngVersionMenor() { return QORVA_VERSION_MINOR; }
int32_t lngVersionRevision() { return QORVA_VERSION_REVISION; }

void MostrarVersionEnTitulo(QWidget *form)
{
    if (!form)
        return;
    // Version 3.2.0 gives "(v3.2)" and 3.2.5 gives "(Test v3.2.5)". The text is appended to the
    // current title, so a second call on the same window would add it twice.
    const QString version = lngVersionRevision() == 0
                                ? QStringLiteral("(v%1.%2)").arg(lngVersionMayor()).arg(lngVersionMenor())
                                : QStringLiteral("(Test v%1.%2.%3)")
                                      .arg(lngVersionMayor())
                                      .arg(lngVersionMenor())
                                      .arg(lngVersionRevision());
    form->setWindowTitle(form->windowTitle() + u' ' + version);
}

bool booLanzarProceso(const QString &commandLine, bool wait, int32_t windowStyle)
{
    QString error;
    // The wait flag and the style change places here; bool and int32_t convert into each other
    // silently, so a mix-up would still compile. The error text is dropped because the called
    // function has already shown it.
    return B_API::booLanzarProceso(commandLine, windowStyle, wait, error);
}

}  // namespace B_Utilidades_Comun
