#pragma once
// clsGesMSG: one bilingual message table of the read database held in memory. Every row's code
// keys an item of two texts, the Castilian under "C" and the Basque under "E"; both stay loaded,
// so changing strIdioma switches every later lookup without reloading. Codes match without
// regard to case. Null texts are held as empty texts.
//
// Failures: booCargar shows a query failure through the query helper ("Consulta Base Datos")
// and a repeated code in an information box with an empty title, then answers false (the rows
// before it stay loaded). strMensaje shows "No se pudo encontrar el mensaje '<code>' en el
// idioma '<language>'." for a missing code or language and answers "". CargarMensajes never
// reports anything of its own. Window thread only.
//
// One class serves both message tables of the system: the presentation manager's and the print
// engine's (MI_MENSAJES_PROIMP), whose windows load their texts in prefix mode.

#include "Collection.h"

#include <QString>

class QWidget;

namespace platform {
class Database;
}

class clsGesMSG {
public:
    QString strIdioma = QStringLiteral("C");
    Collection colMensajes;
    QString strCampoCodigo = QStringLiteral("CODIGO");
    QString strCampoCas = QStringLiteral("DES_CAS");
    QString strCampoEus = QStringLiteral("DES_EUS");
    QString strTabla = QStringLiteral("MENSAJES");

    // Replaces the loaded messages by the rows of strTabla. True when every row was taken.
    bool booCargar(platform::Database &p_Dtb);
    // The text of the code in strIdioma, "" (after the not-found box) when there is none.
    QString strMensaje(const QString &p_strCodigo) const;
    // The window's caption from `p_strCodigoCaption` (when not empty), then every control whose
    // "Tag" property is not empty gets the text of its tag as caption; a control without caption
    // keeps its content (the lookup is still made).
    void CargarMensajes(QWidget *p_Form, const QString &p_strCodigoCaption) const;
    // The engine windows' form: the caption as above (empty text when its code is missing). A
    // control's tag, trimmed and upper-cased, names its caption's code; in prefix mode only a tag
    // "MSG:<code>" does (the code trimmed and upper-cased; "MSG:" alone names none). A missing
    // code shows its box and the control shows the code itself. A tool tip "TTT:<code>" (either
    // mode) is replaced the same way; other tool tips stay.
    void CargarMensajes(QWidget *p_Form, const QString &p_strCodigoCaption,
                        bool p_booCargarMensajesConPrefijoMSG) const;
};
