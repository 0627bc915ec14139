// The language of the boxes reaches the toolkit's own dialogs (Qt's Castilian translation, our
// Basque one) and the standard failure texts, and goes back with it.

#include "B_API.h"
#include "DialogoFicheros.h"
#include "MessageBox.h"
#include "RunError.h"
#include "TextosIdioma.h"
#include "QtTranslations.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QAbstractProxyModel>
#include <QFileSystemModel>
#include <QInputDialog>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <QTranslator>
#include <gtest/gtest.h>

// One language setting must reach the toolkit's translations, the standard error descriptions and
// the program's own titles. Basque runs first, so the Castilian pass also shows that a language
// already set is fully replaced, and the test ends with Castilian in force.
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
        platform::setIdiomaEjecucion(QString::fromLatin1(caso.idioma));
        // The context and English text together form the lookup key. Without a matching
        // translation Qt returns the English text itself, which makes the comparison fail.
        EXPECT_EQ(QCoreApplication::translate("QFileDialog", "Look in:"), QString::fromUtf8(caso.buscarEn));
        EXPECT_EQ(QCoreApplication::translate("QPlatformTheme", "Cancel"), QString::fromUtf8(caso.cancelar));
        EXPECT_EQ(RunError::fromNumber(kErrObjectRequired).description(), QString::fromUtf8(caso.objeto));
        EXPECT_EQ(B_API::strTituloAbrirConPrograma(), QString::fromUtf8(caso.titulo));
    }
}

namespace {

// The toolkit's own words: every text a translator is asked for comes back as written.
class SinTraducir : public QTranslator {
public:
    // Qt asks the most recently installed translator first and stops at the first non-null answer.
    // Returning the source text therefore hides every translation installed earlier.
    QString translate(const char *, const char *p_Texto, const char *, int) const override
    {
        return QString::fromUtf8(p_Texto);
    }
    // A translator with no loaded file reports itself empty, and Qt does not count installing an
    // empty one as a success; this one has no file but does have answers.
    bool isEmpty() const override { return false; }
};

// The toolkit dialogs the program shows, as they stand once laid out.
QMap<QString, QMap<QString, QString>> dialogosDelToolkit()
{
    QMap<QString, QMap<QString, QString>> vistos;
    // The dialog is shown and its pending events are processed before its texts are read, so that
    // they are the ones laid out. The name is the key by which the same dialog is found again in
    // another language's run.
    auto mirar = [&](const QString &p_strNombre, QWidget &p_Dialogo) {
        p_Dialogo.show();
        QCoreApplication::processEvents();
        vistos.insert(p_strNombre, testsupport::textosVisibles(&p_Dialogo));
        p_Dialogo.close();
    };
    {
        // As the program opens it: the toolkit's own dialog, not the desktop's.
        QFileDialog dialogo(nullptr, QStringLiteral("349"), QDir::tempPath());
        dialogo.setOption(QFileDialog::DontUseNativeDialog);
        dialogo.setFileMode(QFileDialog::ExistingFile);
        mirar(QStringLiteral("QFileDialog"), dialogo);
    }
    {
        QFileDialog dialogo(nullptr, QStringLiteral("349"), QDir::tempPath());
        dialogo.setOption(QFileDialog::DontUseNativeDialog);
        // Saving is looked at under its own name, apart from the dialog for opening.
        dialogo.setAcceptMode(QFileDialog::AcceptSave);
        mirar(QStringLiteral("QFileDialog (save)"), dialogo);
    }
    {
        QInputDialog dialogo;
        dialogo.setInputMode(QInputDialog::TextInput);
        mirar(QStringLiteral("QInputDialog"), dialogo);
    }
    {
        // With its options open: the settings the user meets there are the dialog's too.
        QPrinter impresora;
        QPrintDialog dialogo(&impresora);
        dialogo.show();
        // Finds the options button by the ">>" that ends its text, so a translation must keep that
        // marker; otherwise the options would stay closed in that language and the two runs would
        // show different texts.
        for (QPushButton *boton : dialogo.findChildren<QPushButton *>())
            if (boton->text().endsWith(QLatin1String(">>")))
                boton->click();
        mirar(QStringLiteral("QPrintDialog"), dialogo);
    }
    return vistos;
}

}  // namespace

// Collects the dialogs' texts once in the toolkit's own English, then once per language, and lets
// textosSinTraducir compare the two sets dialog by dialog. No list of expected translations is
// needed.
TEST(IdiomaPrograma, theToolkitDialogsTheProgramShowsLeaveNoEnglishInEitherLanguage)
{
    SinTraducir ingles;
    QCoreApplication::installTranslator(&ingles);
    const auto original = dialogosDelToolkit();
    // The English translator has to go before a language is set, or its answers could hide the
    // translations under test.
    QCoreApplication::removeTranslator(&ingles);
    for (const char *idioma : {"C", "E"}) {
        SCOPED_TRACE(idioma);
        platform::setIdiomaEjecucion(QString::fromLatin1(idioma));
        const auto traducidos = dialogosDelToolkit();
        for (auto it = original.cbegin(); it != original.cend(); ++it) {
            SCOPED_TRACE(it.key().toStdString());
            // With no texts collected, the comparison below would pass without having compared
            // anything.
            EXPECT_FALSE(it.value().isEmpty());
            EXPECT_EQ(testsupport::textosSinTraducir(it.value(), traducidos.value(it.key())), QStringList());
        }
    }
    // The language outlives the test and the loop ends in Basque, so it is set back to Castilian
    // for whatever runs next.
    platform::setIdiomaEjecucion(QStringLiteral("C"));
}

TEST(IdiomaPrograma, theFileDialogsTellKindsAndDatesInTheRunsLanguage)
{
    QTemporaryDir carpeta;
    ASSERT_TRUE(carpeta.isValid());
    ASSERT_TRUE(QDir(carpeta.path()).mkdir(QStringLiteral("copias")));
    // A known archive, a text file and a name without an extension, which must fall back to the
    // general word for a file. Opening them for writing is enough to create them, empty.
    for (const char *nombre : {"datos.zip", "notas.txt", "LEEME"}) {
        QFile fichero(carpeta.filePath(QString::fromLatin1(nombre)));
        ASSERT_TRUE(fichero.open(QIODevice::WriteOnly));
    }
    struct Caso {
        const char *idioma;
        const char *carpeta, *zip, *texto, *otro;
    };
    for (const Caso &caso : {Caso{"C", "Carpeta", "Archivo ZIP", "Documento de texto", "Archivo"},
                             Caso{"E", "Karpeta", "ZIP fitxategia", "Testu-dokumentua", "Fitxategia"}}) {
        SCOPED_TRACE(caso.idioma);
        platform::setIdiomaEjecucion(QString::fromLatin1(caso.idioma));
        QFileDialog dialogo(nullptr, QStringLiteral("349"), carpeta.path());
        platform::prepararDialogoFicheros(dialogo);
        // A file dialog has no proxy model until one is set, so this also checks that
        // prepararDialogoFicheros installed it.
        auto *vista = dialogo.proxyModel();
        ASSERT_TRUE(vista);
        auto *ficheros = qobject_cast<QFileSystemModel *>(vista->sourceModel());
        ASSERT_TRUE(ficheros);
        // Finds the cell in the file system model, then maps it to the proxy, because the text
        // under test is what the proxy gives. Column 2 is the kind and column 3 the date.
        auto celda = [&](const char *p_nombre, int p_intColumna) {
            return vista->mapFromSource(ficheros->index(carpeta.filePath(QString::fromLatin1(p_nombre)), p_intColumna)).data().toString();
        };
        // The file system model gathers its details in the background, so the test runs the event
        // loop for up to 10 s until a date appears.
        ASSERT_TRUE(QTest::qWaitFor([&] { return !celda("notas.txt", 3).isEmpty(); }, 10000));
        EXPECT_EQ(celda("copias", 2), QString::fromUtf8(caso.carpeta));
        EXPECT_EQ(celda("datos.zip", 2), QString::fromUtf8(caso.zip));
        EXPECT_EQ(celda("notas.txt", 2), QString::fromUtf8(caso.texto));
        EXPECT_EQ(celda("LEEME", 2), QString::fromUtf8(caso.otro));
        // Figures only: the system's month names never show.
        EXPECT_FALSE(celda("notas.txt", 3).contains(QRegularExpression(QStringLiteral("[A-Za-z]")))) << celda("notas.txt", 3).toStdString();
    }
    platform::setIdiomaEjecucion(QStringLiteral("C"));
}
