/*
 * Picks one of two UTF-8 texts by the message box language, asked at each call.
 */
#include "StorageTexts.h"

#include "MessageBox.h"

namespace storage {

QString textoIdioma(const char *p_castellano, const char *p_euskera)
{
    return QString::fromUtf8(platform::messageBoxLanguage() == QLatin1String("E") ? p_euskera : p_castellano);
}

}  // namespace storage
