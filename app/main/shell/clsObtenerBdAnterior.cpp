// clsObtenerBdAnterior: the search for last year's database.

#include "clsObtenerBdAnterior.h"

#include "Arranque.h"
#include "Atrapar.h"
#include "F_BUSCAR_BD.h"
#include "HelperSupport.h"
#include "KVG_BAS_Ventanas.h"
#include "KVG_FIC.h"
#include "KVG_FINI.h"
#include "QORVA_MAIN.h"

bool clsObtenerBdAnterior::booObtenerBdEjAnterior(QString &p_strBD)
{
    QString resultado;
    helpers::atrapar(QStringLiteral("Fichero Mdb Anterior"), [&] {
        // Each code leaves colCodigos as it is tried, so a second call on the same object goes on
        // with the codes that remain. Codes without a folder are passed over, but the first one
        // that yields a path ends the search even if its file is refused: when the first code has
        // no folder and the second gives a path, a third is not tried.
        while (!colCodigos.isEmpty()) {
            const QString candidato = strRutaBaseDatosPrograma(colCodigos.takeFirst());
            if (candidato.isEmpty())
                continue;
            if (KVG_FIC::booExisteFichero(candidato) && QORVA_MAIN::booEsBDAnterior(candidato))
                resultado = candidato;
            break;
        }
        if (!helpers::trimBlanks(resultado).isEmpty())
            return;
        if (!KVG_BAS::booPreguntarRecuperarEjAnterior())
            return;
        // The path first proposed need not exist; after a refusal the refused path is proposed
        // instead, so the user corrects it rather than starting again.
        QString propuesta = KVG_FIC::strComponerRuta(strRutaInstalacionDefecto, strBaseDatosEscritura);
        for (;;) {
            F_BUSCAR_BD dialogo;
            dialogo.strAplicacion = strTituloAplicacion;
            dialogo.strBDE = propuesta;
            dialogo.exec();
            if (!dialogo.booAceptado)
                return;
            if (QORVA_MAIN::booEsBDAnterior(dialogo.strBDE)) {
                resultado = dialogo.strBDE;
                return;
            }
            KVG_BAS::AvisarBdNoEjAnterior();
            propuesta = dialogo.strBDE;
        }
    });
    // Written outside the trap, so the caller's text is also replaced when a step inside failed.
    p_strBD = resultado;
    return !resultado.isEmpty();
}

QString clsObtenerBdAnterior::strRutaBaseDatosPrograma(const QString &p_strCodigo)
{
    QString ruta;
    helpers::atrapar(QStringLiteral("Ruta Aplicacion"), [&] {
        const QString carpeta = KVG_FINI::strCarpetaRedPrograma(p_strCodigo, StrFicheroINI);
        if (!carpeta.isEmpty())
            ruta = KVG_FIC::strComponerRuta(carpeta, strBaseDatosEscritura);
    });
    return ruta;
}
