#pragma once
// How this library reports a trapped failure: one information box through the platform's
// message-box service. A box without a title of its own carries the library's name.

#include "MessageBox.h"
#include "RunError.h"

#include <QString>

namespace gobj {

QString nombreBiblioteca();  // "ZH61510_GOBJ"

// Information box with an OK button titled p_strTitulo (the library's name when empty).
void avisar(const QString &p_strTitulo, const QString &p_strTexto,
            platform::MsgIcon p_icono = platform::MsgIcon::Information);
// The description of a run-time error number in the language of the boxes, titled p_strTitulo.
void avisarError(const QString &p_strTitulo, int p_lngError);

// How many boxes this library has shown so far: a computation that showed none met no failure,
// which is what lets the definitions keep the answers of their getters.
quint64 numeroAvisos();

}  // namespace gobj
