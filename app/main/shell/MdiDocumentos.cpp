// The main window's documents commands: the answer to a requirement and the (hidden)
// rectification letter, each an outside component the program does not ship.
#include "Atrapar.h"
#include "B_Utilidades_Comun.h"
#include "ComponentesAdjuntos.h"
#include "HelperSupport.h"
#include "KVG_FIC.h"
#include "Mdi.h"
#include "QORVA_MAIN.h"

#include <QDir>

void Mdi::mnuContestacion_Click()
{
    EjecutarComponenteDocumentos(2, QStringLiteral("mnuContestacion"));
}

void Mdi::mnuEscrito_Click()
{
    EjecutarComponenteDocumentos(1, QStringLiteral("mnuEscrito"));
}

void Mdi::EjecutarComponenteDocumentos(int p_intComponente, const QString &p_strTitulo)
{
    const QString carpeta = QORVA_MAIN::strRutaAplicacion;
    QString error;
    std::unique_ptr<iDocumentoAdjunto> componente;
    helpers::atrapar(p_strTitulo, [&] {
        componente = adjuntos::CrearComponente(carpeta, adjuntos::strFicheroComponente(p_intComponente), error);
    });
    if (!componente) {
        // Every later step would fail the same way: one box says it.
        helpers::reportFailure(p_strTitulo, QORVA_MAIN::strObtenerMensaje(QStringLiteral("PAN"), 36, m_strIdioma) +
                                                QStringLiteral("\r\n") + QDir::toNativeSeparators(error));
        return;
    }
    helpers::atrapar(p_strTitulo, [&] {
        componente->strRutaBDLectura(KVG_FIC::strComponerRuta(carpeta, QStringLiteral("QORVAR10.MDB")));
    });
    helpers::atrapar(p_strTitulo, [&] {
        QString idioma = m_strIdioma;
        QString modelo = QStringLiteral("349");
        bool revision = B_Utilidades_Comun::lngVersionRevision() > 0;
        componente->Ejecutar(idioma, modelo, revision);
    });
    helpers::atrapar(p_strTitulo, [&] { componente.reset(); });
}
