// The publisher's update settings.

#include "AjustesActualizacion.h"

#include "Folders.h"
#include "KVG_FIC.h"
#include "KVG_FINI.h"
#include "Variant.h"

namespace {

// Val takes the text's leading number, so a setting without one counts as 0 and gives the default.
// Both limits are inclusive and a fraction is dropped: with a maximum of 600, "45.9" gives 45 and
// "600" stays, while "601" gives the default, not 600.
long segundos(const QString &p_strFichero, const char *p_Clave, long p_lngDefecto, long p_lngMaximo = 600)
{
    const double valor = Val(KVG_FINI::strLeerINI(p_strFichero, QStringLiteral("GesAct"), QString::fromLatin1(p_Clave),
                                                  QString::number(p_lngDefecto)));
    // Bounded: a wait of zero would mean "for ever" to the transfer layer.
    return valor >= 1 && valor <= p_lngMaximo ? long(valor) : p_lngDefecto;
}

}  // namespace

QString AjustesActualizacion::strFichero()
{
    return KVG_FIC::strComponerRuta(platform::programFolder(), QStringLiteral("ACTUALIZACIONES.INI"));
}

AjustesActualizacion AjustesActualizacion::leer()
{
    const QString fichero = strFichero();
    const QString seccion = QStringLiteral("GesAct");
    // The header's initialisers serve as the defaults passed below, so an absent key leaves each
    // wait as declared there.
    AjustesActualizacion ajustes;
    ajustes.strClavePublica = KVG_FINI::strLeerINI(fichero, seccion, QStringLiteral("ClavePublica"), QString());
    ajustes.strPrefijoProduccion = KVG_FINI::strLeerINI(fichero, seccion, QStringLiteral("PrefijoProduccion"), QString());
    ajustes.strPrefijoPruebas = KVG_FINI::strLeerINI(fichero, seccion, QStringLiteral("PrefijoPruebas"), QString());
    ajustes.lngSegundosConexion = segundos(fichero, "SegundosConexion", ajustes.lngSegundosConexion);
    ajustes.lngSegundosSinDatos = segundos(fichero, "SegundosSinDatos", ajustes.lngSegundosSinDatos);
    // The lower maximum keeps the wait at start-up short: a setting of 90 is replaced by 5.
    ajustes.lngSegundosBusqueda = segundos(fichero, "SegundosBusqueda", ajustes.lngSegundosBusqueda, 60);
    ajustes.lngSegundosIndice = segundos(fichero, "SegundosIndice", ajustes.lngSegundosIndice);
    // One day is the limit here; under the usual 600, a setting of two hours would be dropped.
    ajustes.lngSegundosPaquete = segundos(fichero, "SegundosPaquete", ajustes.lngSegundosPaquete, 86400);
    const QString autoridad = KVG_FINI::strLeerINI(fichero, seccion, QStringLiteral("FicheroAutoridad"), QString());
    if (!autoridad.isEmpty())
        ajustes.strFicheroAutoridad = KVG_FIC::strComponerRuta(platform::programFolder(), autoridad);
    return ajustes;
}
