#pragma once
// The attached-documents components: three optional plug-ins that prepare the documents that
// go with a declarant's dealings with the administration (a rectification letter, the answer
// to a requirement, attached documents). The program ships none; one is installed by putting
// its file into the program folder.
//
// A component's plug-in object implements iComponenteAdjuntos; each use creates one
// iDocumentoAdjunto, hands it the declarant's and its representative's identity and address
// (the flag says whose: false the declarant, true the representative) and the read database,
// and last calls Ejecutar. What the component does then is its own.

#include <QString>
#include <QtPlugin>

class iDocumentoAdjunto {
public:
    virtual ~iDocumentoAdjunto() = default;

    virtual void strRutaBDLectura(const QString &p_strRuta) = 0;
    virtual void strNIFPersona(bool &p_booRepresentante, QString &p_strValor) = 0;
    virtual void strNombrePersona(bool &p_booRepresentante, QString &p_strValor) = 0;
    virtual void strDomicilioPersona(bool &p_booRepresentante, QString &p_strValor) = 0;
    virtual void strNumeroPersona(bool &p_booRepresentante, QString &p_strValor) = 0;
    virtual void strPisoPersona(bool &p_booRepresentante, QString &p_strValor) = 0;
    virtual void strEscaleraPersona(bool &p_booRepresentante, QString &p_strValor) = 0;
    virtual void strManoPersona(bool &p_booRepresentante, QString &p_strValor) = 0;
    virtual void strCodPostalPersona(bool &p_booRepresentante, QString &p_strValor) = 0;
    virtual void strMunicipioPersona(bool &p_booRepresentante, QString &p_strValor) = 0;
    virtual void strProvinciaPersona(bool &p_booRepresentante, QString &p_strValor) = 0;
    virtual void strTelefonoPersona(bool &p_booRepresentante, QString &p_strValor) = 0;
    // Starts the component's work: the language, the form number and whether the program is a
    // revision (test) build.
    virtual void Ejecutar(QString &p_strIdioma, QString &p_strModelo, bool &p_booRevision) = 0;
};

class iComponenteAdjuntos {
public:
    virtual ~iComponenteAdjuntos() = default;
    // A new document object, owned by the caller.
    virtual iDocumentoAdjunto *Crear() = 0;
};

#define iComponenteAdjuntos_iid "QORVA.iComponenteAdjuntos/1.0"
Q_DECLARE_INTERFACE(iComponenteAdjuntos, iComponenteAdjuntos_iid)
