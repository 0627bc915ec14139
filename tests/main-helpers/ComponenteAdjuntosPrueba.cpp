// An attached-documents component for the tests: it records every call it receives, in order,
// and on Ejecutar writes them to "registro.txt" beside the read database it was handed.
#include "iDocumentoAdjunto.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QObject>
#include <QStringList>

namespace {

// The setters only add lines to m_llamadas, and nothing reaches the disk until Ejecutar.
// strRutaBDLectura has to come before it, because the log's folder is taken from that path:
// "/p/QORVAR10.MDB" gives "/p/registro.txt".
class DocumentoPrueba final : public iDocumentoAdjunto {
public:
    void strRutaBDLectura(const QString &p_strRuta) override
    {
        m_strRuta = p_strRuta;
        m_llamadas << QStringLiteral("strRutaBDLectura|") + p_strRuta;
    }
    void strNIFPersona(bool &r, QString &v) override { anotar("strNIFPersona", r, v); }
    void strNombrePersona(bool &r, QString &v) override { anotar("strNombrePersona", r, v); }
    void strDomicilioPersona(bool &r, QString &v) override { anotar("strDomicilioPersona", r, v); }
    void strNumeroPersona(bool &r, QString &v) override { anotar("strNumeroPersona", r, v); }
    void strPisoPersona(bool &r, QString &v) override { anotar("strPisoPersona", r, v); }
    void strEscaleraPersona(bool &r, QString &v) override { anotar("strEscaleraPersona", r, v); }
    void strManoPersona(bool &r, QString &v) override { anotar("strManoPersona", r, v); }
    void strCodPostalPersona(bool &r, QString &v) override { anotar("strCodPostalPersona", r, v); }
    void strMunicipioPersona(bool &r, QString &v) override { anotar("strMunicipioPersona", r, v); }
    void strProvinciaPersona(bool &r, QString &v) override { anotar("strProvinciaPersona", r, v); }
    void strTelefonoPersona(bool &r, QString &v) override { anotar("strTelefonoPersona", r, v); }
    void Ejecutar(QString &p_strIdioma, QString &p_strModelo, bool &p_booRevision) override
    {
        // Passing the three values to one arg() call replaces the markers in a single pass, so a
        // value that itself contains "%1" is logged unchanged.
        m_llamadas << QStringLiteral("Ejecutar|%1|%2|%3").arg(p_strIdioma, p_strModelo, p_booRevision ? "1" : "0");
        QFile registro(QFileInfo(m_strRuta).dir().filePath(QStringLiteral("registro.txt")));
        // Append keeps what earlier runs wrote. The list is not emptied afterwards, so a second
        // Ejecutar on the same object writes its earlier calls again.
        if (registro.open(QIODevice::Append | QIODevice::Text))
            registro.write((m_llamadas.join(u'\n') + u'\n').toUtf8());
    }

private:
    // Builds one line per call, member|flag|value: strNIFPersona with true and "X" becomes
    // "strNIFPersona|1|X".
    void anotar(const char *p_strMiembro, bool p_booRepresentante, const QString &p_strValor)
    {
        m_llamadas << QStringLiteral("%1|%2|%3").arg(QLatin1String(p_strMiembro), p_booRepresentante ? "1" : "0", p_strValor);
    }

    QString m_strRuta;
    QStringList m_llamadas;
};

}  // namespace

// The plugin's entry point, found by Qt through the interface identifier. Being a Q_OBJECT class
// defined in a .cpp, it needs the .moc include at the end.
class ComponenteAdjuntosPrueba final : public QObject, public iComponenteAdjuntos {
    Q_OBJECT
    Q_PLUGIN_METADATA(IID iComponenteAdjuntos_iid)
    Q_INTERFACES(iComponenteAdjuntos)

public:
    // Each call gives a new document with an empty log. The factory keeps no pointer to it, so its
    // release falls to the caller.
    iDocumentoAdjunto *Crear() override { return new DocumentoPrueba; }
};

#include "ComponenteAdjuntosPrueba.moc"
