// What the user is told of a failed system call: the usual causes in our own words, in the
// user's language; any other keeps the system's text as its detail.

#include "HelperSupport.h"
#include "MessageBox.h"
#include "QtTranslations.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>

namespace {

// Restores the language the test found.
struct ConIdioma {
    explicit ConIdioma(const char *p_idioma) : anterior(idiomaEjecucion().strCodigo())
    {
        platform::setIdiomaEjecucion(QString::fromLatin1(p_idioma));
    }
    ~ConIdioma() { platform::setIdiomaEjecucion(anterior); }
    QString anterior;
};

QString sistema(int p_numero) { return QString::fromLocal8Bit(std::strerror(p_numero)); }

}  // namespace

TEST(SystemErrorText, theUsualCausesAreToldInOurOwnWordsInEachLanguage)
{
    struct Caso {
        int numero;
        const char *castellano;
        const char *euskera;
    };
    const Caso casos[] = {
        {ENOSPC, "Disco lleno", "Diskoa beteta dago"},
        {EACCES, "Permiso denegado", "Baimena ukatu da"},
        {ENOENT, "No se ha encontrado el archivo", "Ez da fitxategia aurkitu"},
        {EROFS, "El sistema de archivos es de solo lectura", "Fitxategi-sistema irakurtzeko soilik da"},
        {EFBIG, "El archivo es demasiado grande", "Fitxategia handiegia da"},
    };
    for (const Caso &caso : casos) {
        SCOPED_TRACE(caso.numero);
        {
            ConIdioma idioma("C");
            EXPECT_EQ(helpers::systemErrorDescription(caso.numero), QString::fromUtf8(caso.castellano));
        }
        ConIdioma idioma("E");
        EXPECT_EQ(helpers::systemErrorDescription(caso.numero), QString::fromUtf8(caso.euskera));
    }
    // A cause without words of our own: the system's text is kept as the detail.
    for (const char *lengua : {"C", "E"}) {
        ConIdioma idioma(lengua);
        const QString texto = helpers::systemErrorDescription(ENOLCK);
        EXPECT_TRUE(texto.contains(sistema(ENOLCK))) << texto.toStdString();
        EXPECT_NE(texto, sistema(ENOLCK));
    }
}

TEST(SystemErrorText, aFileThatCannotBeOpenedIsToldWhyInOurWords)
{
    QTemporaryDir carpeta;
    ASSERT_TRUE(carpeta.isValid());
    const std::pair<const char *, QString> casos[] = {{"C", QStringLiteral("No se ha encontrado el archivo")},
                                                      {"E", QStringLiteral("Ez da fitxategia aurkitu")}};
    for (const auto &[lengua, esperado] : casos) {
        // The language is set before the failure, as a run sets it at its start.
        ConIdioma idioma(lengua);
        QFile fichero(carpeta.filePath(QStringLiteral("no-hay/datos.txt")));
        ASSERT_FALSE(fichero.open(QIODevice::WriteOnly));
        EXPECT_EQ(helpers::fileErrorDescription(fichero), esperado) << fichero.errorString().toStdString();
    }
    // A failure the system gives no error number for keeps its own words.
    QFile cerrado(carpeta.filePath(QStringLiteral("cerrado.txt")));
    EXPECT_EQ(cerrado.write("x"), -1);
    EXPECT_EQ(helpers::fileErrorDescription(cerrado), cerrado.errorString());
}
