// The language of the boxes reaches the toolkit's own dialogs (Qt's Castilian translation, our
// Basque one) and the standard failure texts, and goes back with it.

#include "B_API.h"
#include "MessageBox.h"
#include "RunError.h"

#include <QCoreApplication>
#include <gtest/gtest.h>

TEST(IdiomaPrograma, toolkitDialogsAndStandardFailuresSpeakTheBoxesLanguage)
{
    struct Caso {
        const char *idioma;
        const char *buscarEn;
        const char *cancelar;
        const char *objeto;
        const char *titulo;
    };
    for (const Caso &caso : {Caso{"E", "Begiratu hemen:", "Utzi", "Objektu bat behar da", "Ireki lotutako programarekin"},
                             Caso{"C", "Ver en:", "Cancelar", "Se requiere un objeto", "Abrir con programa asociado"}}) {
        SCOPED_TRACE(caso.idioma);
        platform::setMessageBoxLanguage(QString::fromLatin1(caso.idioma));
        EXPECT_EQ(QCoreApplication::translate("QFileDialog", "Look in:"), QString::fromUtf8(caso.buscarEn));
        EXPECT_EQ(QCoreApplication::translate("QPlatformTheme", "Cancel"), QString::fromUtf8(caso.cancelar));
        EXPECT_EQ(RunError::fromNumber(kErrObjectRequired).description(), QString::fromUtf8(caso.objeto));
        EXPECT_EQ(B_API::strTituloAbrirConPrograma(), QString::fromUtf8(caso.titulo));
    }
}
