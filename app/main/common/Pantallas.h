#pragma once
// What the shell's windows share: their screen definition from the program's screen manager,
// and the settings file named after the running program.

#include <QString>

class QWidget;

namespace shell {

// Applies the screen definition `p_strPantalla` of the program's screen manager to the window
// (captions in the language, centred when asked). Throws RunError when the manager or the
// definition is missing, for the caller to trap under its own title.
void InicializarPantalla(const QString &p_strPantalla, QWidget *p_Form, const QString &p_strIdioma,
                         bool p_booCentrar);

// The settings file named after the running program (its name plus ".INI") in the program
// folder: the main settings file QORVA_2010.INI for the program itself.
QString strFicheroINIPrograma();

}  // namespace shell
