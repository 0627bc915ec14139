// The print module with an output road of the tests' own: it writes what the presentation holds
// (declarations, mark H, seal) to the file named by key Salida of section Prueba of the
// parameter file, and succeeds, cancels the unit choice or fails as key Camino says
// ("cancelar", "fallar"; anything else succeeds). With key CopiaTrabajo it also copies each
// declaration's two work files into that folder (KVD1, KVP1, KVD2 ...) before the run deletes them.
// Every PDF417 line made straight from its record is also made by the object manager and
// compared (CompararLineas=N leaves the run as shipped).
#include "Principal.h"
#include "ProfileFile.h"
#include "clsGestorParametros.h"
#include "clsPresentacion.h"
#include "clsRegistros.h"
#include "clsgestorObjetos.h"
#include "iCaminoSalida.h"

#include <QFile>

namespace {

class CaminoPrueba : public zhm::iCaminoSalida {
public:
    bool booSeleccionarUnidad(zhm::clsPresentacion &p, bool &p_booCancelado, QString &p_strNFSoporte) override
    {
        if (ajuste(p, QStringLiteral("Camino")) == QLatin1String("cancelar")) {
            p_booCancelado = true;
            return true;
        }
        p_strNFSoporte = QStringLiteral("SOPORTE.349");
        return ajuste(p, QStringLiteral("Camino")) != QLatin1String("fallar");
    }
    bool booObtenerSalidas(zhm::clsPresentacion &p) override { return escribir(p, QStringLiteral("PAPEL")); }
    bool booObtenerInternet(zhm::clsPresentacion &p, bool) override { return escribir(p, QStringLiteral("INTERNET")); }

private:
    static QString ajuste(zhm::clsPresentacion &p, const QString &clave)
    {
        return platform::profileString(p.objGestorParametros->strFicheroParametros, QStringLiteral("Prueba"), clave, QString());
    }
    static bool escribir(zhm::clsPresentacion &p, const QString &camino)
    {
        QFile file(ajuste(p, QStringLiteral("Salida")));
        if (!file.open(QIODevice::WriteOnly))
            return false;
        QStringList lineas{QStringLiteral("CAMINO=") + camino,
                           QStringLiteral("DECLARACIONES=") + QString::number(p.colDeclaraciones.size()),
                           QStringLiteral("SOPORTEH=") + (p.booSoporteH ? u'S' : u'N'),
                           QStringLiteral("SELLO=") + p.strSelloElectronico,
                           QStringLiteral("REGISTROS=") + QString::number(p.lngNumRegDeclaracion())};
        for (const auto &declaracion : p.colDeclaraciones) {
            lineas << QStringLiteral("REFERENCIA=") + declaracion->strReferencia;
            QString nombre;
            p.objGestorObjetos->RecuperarValor(QStringLiteral("DECLARANTE"), QStringLiteral("NOMBRE_DECLARANTE"), nombre,
                                               *declaracion->objDeclarante->colValoresDeclarante().item(QStringLiteral("DECLARANTE")).toCollection());
            lineas << QStringLiteral("NOMBRE=") + nombre;
        }
        file.write(lineas.join(u'\n').toUtf8() + '\n');
        if (const QString copia = ajuste(p, QStringLiteral("CopiaTrabajo")); !copia.isEmpty())
            for (const auto &declaracion : p.colDeclaraciones) {
                const QString numero = QString::number(declaracion->intNumeroDeclaracion);
                if (!QFile::copy(declaracion->strFicheroDisco, copia + QStringLiteral("/KVD") + numero)
                    || !QFile::copy(declaracion->strFicheroPDF, copia + QStringLiteral("/KVP") + numero))
                    return false;
            }
        return ajuste(p, QStringLiteral("Camino")) != QLatin1String("fallar");
    }
};

}  // namespace

int main(int argc, char **argv)
{
    zhm::iCaminoSalida::Registrar(std::make_unique<CaminoPrueba>());
    // Every PDF417 line made straight from its record is checked against the object manager's,
    // unless the parameter file's key CompararLineas of section Prueba says "N" (a benchmark
    // times the run as shipped).
    const QString parametros = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QString();
    zhm::clsDeclaracion::compararLineasDirectas() =
        platform::profileString(parametros, QStringLiteral("Prueba"), QStringLiteral("CompararLineas"), QString())
            .trimmed()
            .toUpper()
        != QLatin1String("N");
    return zhm::Principal::Main(argc, argv);
}
