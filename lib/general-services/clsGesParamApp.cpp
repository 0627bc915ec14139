// The application parameters: the window's message table and the modal run of the window.

#include "clsGesParamApp.h"

#include "Atrapar.h"
#include "F_APP_PARAM.h"
#include "clsGesMsgDll.h"

#include <memory>

void CargarMensajesParametros(clsGesMsgDll &p_Tabla)
{
    static const struct {
        const char *cas;
        const char *eus;
    } textos[] = {
        {"Configuración de la aplicación", "Aplikazioaren konfigurazioa"},
        {"Actualizaciones automáticas", "Egunerapen automatikoak"},
        {"Tipo de instalación de la aplicación", "Aplikazioaren instalazio-mota"},
        {"Copia de seguridad automática", "Segurtasun kopia automatikoa"},
        {"Archivo de configuración", "Konfiguraziorako fitxategia"},
        {"Instalación local", "Instalazio lokala"},
        {"Instalación en red", "Sareko instalazioa"},
        {"&Aceptar", "&Onartu"},
        {"&Cancelar", "&Utzi"},
        {"Comprobar siempre", "Egiaztatu beti"},
        {"Comprobar cada cierto número de días", "Noizbehinka egiaztatu"},
        {"No comprobar nunca", "Inoiz ez egiaztatu"},
        {"Activar copia de seguridad automática", "Segurtasun kopia automatikoa aktibatu"},
        {"Eliminar el archivo donde se almacenan las copias de seguridad automáticas",
         "Segurtasun kopia automatikoak gordetzen diren fitxategia ezabatu"},
        {"Permite configurar el programa para que busque actualizaciones de manera automática siempre que inicie la "
         "aplicación o cada cierto número de días",
         "Aplikazioa hasieratzen den guztietan edo egun jakin batzuetan programa konfiguratzen uzten du, egunerapenak "
         "automatikoki bilatzeko."},
        {"Permite modificar el tipo de instalación del programa", "Programaren instalazio-mota aldatzen uzten du"},
        {"Permite configurar la copia de seguridad que el programa hace de forma automática",
         "Programak automatikoki egiten duen segurtasun kopia konfiguratzen uzten du"},
        {"Archivo de configuración de la aplicación", "Aplikazioaren konfiguraziorako fitxategia"},
        {"Debe indicar la carpeta de Red de Instalación de la aplicación",
         "Aplikazioaren Instalazio-Sarearen karpeta adierazi behar duzu"},
        {"No se encuentra la carpeta de Red", "Sare-karpeta ez da aurkitu"},
        {"La carpeta de Red seleccionada no contiene una instalación en Red", "Aukeratutako Sare-karpetak ez du Sareko instalaziorik "},
        {"No se han encontrado los archivos necesarios", "Beharrezko fitxategiak ez dira aurkitu "},
        {"-", "-"},
        {"-", "-"},
        {"Para que tengan efecto los cambios, debe reiniciar la aplicación",
         "Aldaketek eragina izan dezaten, aplikazioa berrabiarazi behar duzu "},
        {"No se puede instalar un archivo existente", "Dagoeneko existitzen den fitxategirik ezin daiteke instalatu "},
        {"El archivo ya está eliminado", "Fitxategia ezabatu da "},
        {"¿Desea eliminar el archivo de copia de seguridad automática?",
         "Segurtasun kopia automatikoaren fitxategia ezabatu nahi duzu?"},
        {"No se pudo eliminar el archivo", "Ezin izan da fitxategia ezabatu"},
        {"¿Desea abrir el archivo de configuración de la aplicación?",
         "Aplikazioaren konfiguraziorako fitxategia ireki nahi duzu? "},
        {"Debe introducir un número de días superior a Cero", "Egunen zenbakia sartu behar duzu, zerotik gorakoa"},
    };
    int intCodigo = 0;
    for (const auto &texto : textos) {
        ++intCodigo;
        helpers::atrapar(QStringLiteral("CargarMensajes"), [&] {
            B_MAIN::CargarMensaje(p_Tabla, QStringLiteral("PARSAPP"), QString::number(intCodigo), QString::fromUtf8(texto.cas),
                                  QString::fromUtf8(texto.eus));
        });
    }
}

void clsGesParamApp::Gestionar(const QString &p_strIdioma, const QString &p_strINI, const QString &p_strBdW,
                               const QString &p_strBdN, const QString &p_strEXE, long p_lngAppMajor, long p_lngAppMinor,
                               long p_lngAppRevision, bool &p_booHabiliarTRUSK)
{
    auto objGesMsg = std::make_shared<clsGesMsgDll>();
    objGesMsg->strIdioma = p_strIdioma;
    CargarMensajesParametros(*objGesMsg);
    std::unique_ptr<F_APP_PARAM> ventana;
    helpers::atrapar(QStringLiteral("Gestionar"), [&] {
        ventana = std::make_unique<F_APP_PARAM>();
        ventana->objGesMsg = objGesMsg;
        ventana->booHabilitarTRUSK = p_booHabiliarTRUSK;
        ventana->strBaseDatosEscritura = p_strBdW;
        ventana->strBaseDatosRed = p_strBdN;
        ventana->strIni = p_strINI;
        ventana->strArchivoExe = p_strEXE;
        ventana->lngAppMajor = p_lngAppMajor;
        ventana->lngAppMinor = p_lngAppMinor;
        ventana->lngAppRevision = p_lngAppRevision;
    });
    if (ventana)
        helpers::atrapar(QStringLiteral("Gestionar"), [&] { ventana->exec(); });
    ventana.reset();
    objGesMsg.reset();
}
