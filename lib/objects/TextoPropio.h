#pragma once
// Names remembered by the object layer's look-ups.

#include <QString>

// The text itself when it holds its own letters; a copy when it borrows them (fromRawData or a
// literal), since borrowed letters may change, or their memory go, after the call.
inline QString textoPropio(const QString &p_texto)
{
    return p_texto.data_ptr().isMutable() ? p_texto : QString(p_texto.constData(), p_texto.size());
}
