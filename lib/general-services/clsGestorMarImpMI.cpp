/*
 * Loads the marks file that the parameter file names, cuts it into lines and keeps each line as an
 * identifier in one collection that booMarcado then searches, both sides passing through the same
 * upperTrim so that case and outer blanks never decide a match.
 */
#include "clsGestorMarImpMI.h"

#include "Atrapar.h"
#include "CodePage.h"
#include "HelperSupport.h"
#include "KVG_FINI.h"
#include "MessageBox.h"
#include "RunError.h"

#include <QFile>

bool clsGestorMarImpMI::booCargarFicheroMarcas(const QString &p_strFicheroParametros)
{
    const QString titulo = QStringLiteral("booCargarFicheroMarcas");
    QString fichero;
    if (!helpers::atrapar(titulo, [&] {
            fichero = KVG_FINI::strLeerINI(p_strFicheroParametros, QStringLiteral("KVO"),
                                           QStringLiteral("FicheroMarcasImportacion"), QString());
        })) {
        // When the parameter file can't be read, earlier marks are dropped as well, so stale ones
        // never answer for a failed load.
        m_colMarcas = Collection();
        return false;
    }
    m_colMarcas = Collection();
    if (fichero.isEmpty())
        return true;

    QFile entrada(fichero);
    if (!entrada.open(QIODevice::ReadOnly)) {
        platform::messageBox().show(QString(), QStringLiteral("No se puede acceder al fichero '") + fichero +
                                                   QStringLiteral("'."),
                                    platform::MsgIcon::Information, platform::MsgButtons::Ok);
        return false;
    }
    return helpers::atrapar(titulo, [&] {
        const QByteArray contenido = entrada.readAll();
        if (entrada.error() != QFileDevice::NoError)
            throw RunError(kErrDeviceIO, entrada.errorString());
        // A line ends at CR, CR LF or LF; a last line without an end counts too.
        qsizetype inicio = 0;
        const qsizetype fin = contenido.size();
        while (inicio < fin) {
            qsizetype corte = inicio;
            while (corte < fin && contenido[corte] != '\r' && contenido[corte] != '\n')
                ++corte;
            AgregarIdentificador(platform::fromAnsi(QByteArrayView(contenido.constData() + inicio, corte - inicio)));
            // Steps over the line end. For "A\r\nB" corte is 1 and inicio becomes 3; for "A\nB" it
            // becomes 2. Without the two-character case the LF would count as one more, empty
            // line.
            inicio = corte + ((corte + 1 < fin && contenido[corte] == '\r' && contenido[corte + 1] == '\n') ? 2 : 1);
        }
    });
}

bool clsGestorMarImpMI::booMarcado(const QString &p_strID) const
{
    const QString id = helpers::upperTrim(p_strID);
    return !id.isEmpty() && m_colMarcas.contains(id);
}

void clsGestorMarImpMI::AgregarIdentificador(const QString &p_strID)
{
    const QString id = helpers::upperTrim(p_strID);
    // Blank lines of the marks file end here.
    if (!id.isEmpty())
        m_colMarcas.tryAdd(Variant(id), id);
}
