// The print module with an output road of the tests' own: it writes what the presentation holds
// (declarations, mark H, seal) to the file named by key Salida of section Prueba of the
// parameter file, and succeeds, cancels the unit choice or fails as key Camino says
// ("cancelar", "fallar"; anything else succeeds). With key CopiaTrabajo it also copies each
// declaration's two work files into that folder (KVD1, KVP1, KVD2 ...) before the run deletes them.
// With key PuertaLectura naming a file, the reading holds before its first record until that
// file appears (a minute at most).
#include "Principal.h"
#include "ProfileFile.h"
#include "clsGestorParametros.h"
#include "clsPresentacion.h"
#include "clsDeclaracion.h"
#include "clsgestorObjetos.h"
#include "iCaminoSalida.h"
#include "iPuertaLectura.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QThread>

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

class PuertaPrueba : public zhm::iPuertaLectura {
public:
    void Esperar(const QString &p_strFicheroParametros) override
    {
        const QString puerta =
            platform::profileString(p_strFicheroParametros, QStringLiteral("Prueba"), QStringLiteral("PuertaLectura"), QString());
        if (puerta.isEmpty())
            return;
        QElapsedTimer espera;
        espera.start();
        while (!QFileInfo::exists(puerta) && espera.elapsed() < 60000)
            QThread::msleep(5);
        // A signal sent before the gate opened has reached its handler by now: its event is
        // taken before the first record, as a busy reading takes it between two records.
        QCoreApplication::processEvents();
    }
};

}  // namespace

int main(int argc, char **argv)
{
    zhm::iCaminoSalida::Registrar(std::make_unique<CaminoPrueba>());
    zhm::iPuertaLectura::Registrar(std::make_unique<PuertaPrueba>());
    return zhm::Principal::Main(argc, argv);
}
