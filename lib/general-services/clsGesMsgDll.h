#pragma once
// The general services library's message table: texts by whole-number code, kept under "M" and
// the code, in one language only (Basque when strIdioma is exactly "E" at load time). A missing
// code answers "$" and the caller's default, with no box. CargarMensaje (the module function)
// picks the text of the table's language. A repeated code is shown in a box titled
// "CargarMensaje" and the first text stays.

#include "Collection.h"

#include <QString>

class QWidget;

class clsGesMsgDll {
public:
    QString strIdioma = QStringLiteral("C");

    void CargarMensaje(const QString &p_strTexto, const QString &p_strCodigo);
    QString strMensaje(long p_lngCodigo, const QString &p_strDefecto) const;
    // Every control tagged "M<code>" with a caption gets that code's text, its old caption as default.
    void CargarMensajesFormulario(QWidget *p_Form) const;
    bool booVacia() const { return m_colMensajes.isEmpty(); }

private:
    Collection m_colMensajes;
};

namespace B_MAIN {
// Stores `p_strEus` when the table's language is exactly "E", else `p_strCas`; the group is not used.
void CargarMensaje(clsGesMsgDll &p_Tabla, const QString &p_strGrupo, const QString &p_strCodigo,
                   const QString &p_strCas, const QString &p_strEus);
}  // namespace B_MAIN
