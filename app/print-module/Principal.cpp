#include "Principal.h"

#include "CodePage.h"
#include "HelperSupport.h"
#include "KVG_FIC.h"
#include "MessageBox.h"
#include "ProfileFile.h"
#include "RunLeftovers.h"
#include "StorageEngine.h"
#include "clsGestorMarImpMI.h"
#include "clsFicherosSalida.h"
#include "clsGestorProgreso.h"
#include "frmCargarParametros.h"
#include "clsMain.h"
#include "PropietarioVentanas.h"

#include <QApplication>
#include <QFile>
#include <QFileInfo>

#include <cstdio>
#include <memory>

namespace zhm::Principal {

namespace {

void informar(const QString &title, const QString &text)
{
    platform::messageBox().show(title, text, platform::MsgIcon::Information, platform::MsgButtons::Ok);
}

// Boxes of a run without windows: the text on standard error, the default answer given and
// named by its button's caption.
class CajaSinVentanas : public platform::MessageBoxService {
public:
    platform::MsgAnswer show(const QString &title, const QString &text, platform::MsgIcon, platform::MsgButtons buttons,
                             int defaultButton) override
    {
        const platform::MsgAnswer answer = platform::defaultAnswerOf(buttons, defaultButton);
        const QString line = (title.isEmpty() ? QStringLiteral("ZHM61510") : title) + QStringLiteral(": ")
                             + QString(text).replace(QStringLiteral("\r\n"), QStringLiteral(" ")) + QStringLiteral(" [")
                             + platform::buttonText(answer) + QStringLiteral("]\n");
        std::fputs(line.toLocal8Bit().constData(), stderr);
        std::fflush(stderr);
        return answer;
    }
};

}  // namespace

bool booSinVentanas(const QString &p_strFicheroParametros)
{
    const QString platformName = QGuiApplication::platformName();
    if (platformName == QLatin1String("offscreen") || platformName == QLatin1String("minimal"))
        return true;
    const QFileInfo info(p_strFicheroParametros);
    if (p_strFicheroParametros.isEmpty() || !info.isFile())
        return false;
    return platform::profileString(p_strFicheroParametros, QStringLiteral("Parametros"), QStringLiteral("SinVentanas"),
                                   QString())
               .trimmed()
               .toUpper()
           == QLatin1String("S");
}

int Main(int argc, char **argv)
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("ZHM61510"));
    // The main program waits for this run: the boxes and windows of the run stay in front of
    // its waiting window.
    PropietarioVentanas propietario(PropietarioVentanas::lngVentanaQueEspera());
    QStringList arguments = QApplication::arguments();
    arguments.removeFirst();
    const QString lineaComandos = arguments.join(u' ').trimmed();

    CajaSinVentanas cajaSinVentanas;
    const bool sinVentanas = booSinVentanas(lineaComandos);
    if (sinVentanas)
        platform::setMessageBoxService(&cajaSinVentanas);
    // Work files of runs that were killed (declarations, downloads half done) go first; records
    // others could have written are not obeyed, and the user is told of them.
    QStringList rechazados;
    platform::leftovers::removeThoseOfDeadRuns(&rechazados);
    if (!rechazados.isEmpty())
        platform::messageBox().show(QStringLiteral("ZHM61510"),
                                    helpers::localized(QStringLiteral("No se han usado estos elementos de la carpeta temporal, porque otros usuarios pudieron ponerlos o cambiarlos; revíselos:\r\n%1"), QStringLiteral("Aldi baterako karpetako elementu hauek ez dira erabili, beste erabiltzaile batzuek jarri edo aldatu ahal izan dituztelako; berrikusi itzazu:\r\n%1"))
                                        .arg(rechazados.join(QStringLiteral("\r\n"))),
                                    platform::MsgIcon::Exclamation, platform::MsgButtons::Ok);
    // This run's own temporary files (declarations' work files, print jobs, symbols) all go in a
    // folder of its own, so that a kill leaves one folder for the next start to remove.
    platform::leftovers::useRunFolder(QStringLiteral("ZHM61510"));
    gpro::clsGestorProgreso::InstalarSenales();
    // An empty command line asks for the parameters in their window, where windows are shown.
    gsal::clsFicherosSalida::setSinVentanas(sinVentanas);
    if (!sinVentanas)
        gmi::clsGestorParametros::setVentanaParametros([] { return std::make_unique<gmi::frmCargarParametros>(); });

    auto objMain = std::make_unique<clsMain>();
    auto objGestorProgreso = std::make_unique<gpro::clsGestorProgreso>(!sinVentanas);
    auto objGestorMarcas = std::make_unique<clsGestorMarImpMI>();
    objGestorMarcas->booCargarFicheroMarcas(lineaComandos);

    // The module's own folder is its executable's: a started module inherits the main
    // program's QORVA_PROGRAM_DIR, which names another folder.
    const QString carpetaModulo = QApplication::applicationDirPath();
    const QString rutaBase = KVG_FIC::strComponerRuta(KVG_FIC::strCarpetaPadre(carpetaModulo), QStringLiteral("QORVAR10.MDB"));
    platform::EngineError error;
    std::unique_ptr<platform::Database> dtbLectura = platform::Database::open(rutaBase, false, true, error);
    int salida = kSalidaSinArranque;
    if (!dtbLectura) {
        std::fputs((rutaBase + QStringLiteral(": ") + error.description + u'\n').toLocal8Bit().constData(), stderr);
    } else {
        objMain->setEntorno(dtbLectura.get(), objGestorMarcas.get(), carpetaModulo, lineaComandos);
        objMain->booRealizarDeclaraciones(*objGestorProgreso);
        salida = objMain->intCodigoSalida();
    }
    dtbLectura.reset();
    objGestorMarcas.reset();
    objGestorProgreso.reset();
    objMain.reset();
    platform::setMessageBoxService(nullptr);
    platform::leftovers::removeRunFolder();
    return salida;
}

bool booAgregarRegistro(const QString &p_strFichero, const QString &p_strTexto)
{
    QFile file(p_strFichero);
    if (!file.open(QIODevice::Append, QFileDevice::ReadOwner | QFileDevice::WriteOwner)) {
        informar(helpers::localized(QStringLiteral("Agregar Registro"), QStringLiteral("Erregistroa gehitu")), helpers::fileErrorDescription(file));
        return false;
    }
    const QByteArray bytes = platform::toAnsi(p_strTexto) + "\r\n";
    if (file.write(bytes) != bytes.size() || !file.flush()) {
        informar(helpers::localized(QStringLiteral("Agregar Registro"), QStringLiteral("Erregistroa gehitu")), helpers::fileErrorDescription(file));
        return false;
    }
    return true;
}

bool booAgregarFichero(const QString &p_strOrigen, const QString &p_strDestino)
{
    QFile origin(p_strOrigen);
    if (!origin.open(QIODevice::ReadOnly)) {
        informar(helpers::localized(QStringLiteral("Agregar Fichero"), QStringLiteral("Fitxategia gehitu")), helpers::fileErrorDescription(origin));
        return false;
    }
    const qint64 size = origin.size();
    if (size < 2) {
        informar(helpers::localized(QStringLiteral("Agregar Fichero"), QStringLiteral("Fitxategia gehitu")), helpers::localized(QStringLiteral("Entrada más allá del final del fichero: "),
                                    QStringLiteral("Sarrera fitxategiaren amaieratik haratago: "))
                     + p_strOrigen);
        return false;
    }
    QFile file(p_strDestino);
    if (!file.open(QIODevice::Append, QFileDevice::ReadOwner | QFileDevice::WriteOwner)) {
        informar(helpers::localized(QStringLiteral("Agregar Fichero"), QStringLiteral("Fitxategia gehitu")), helpers::fileErrorDescription(file));
        return false;
    }
    // A declaration's lines may be many: they go a block at a time, the bytes as they are (the
    // work file is Windows-1252 already), its last two characters as a line end.
    constexpr qint64 kBloque = 1024 * 1024;
    QByteArray bloque;
    for (qint64 pendiente = size - 2; pendiente > 0; pendiente -= bloque.size()) {
        bloque = origin.read(std::min(pendiente, kBloque));
        if (bloque.isEmpty() || file.write(bloque) != bloque.size()) {
            informar(helpers::localized(QStringLiteral("Agregar Fichero"), QStringLiteral("Fitxategia gehitu")), bloque.isEmpty() ? helpers::fileErrorDescription(origin) : helpers::fileErrorDescription(file));
            return false;
        }
    }
    if (file.write("\r\n", 2) != 2 || !file.flush()) {
        informar(helpers::localized(QStringLiteral("Agregar Fichero"), QStringLiteral("Fitxategia gehitu")), helpers::fileErrorDescription(file));
        return false;
    }
    return true;
}

QString strAjustarCadenaIzq(const QString &p_strCadena, int16_t p_intLongitud)
{
    if (p_intLongitud < 0) {
        informar(helpers::localized(QStringLiteral("Ajustar Cadena Izq"), QStringLiteral("Katea ezkerrean doitu")), RunError::standardDescription(5));
        return QString();
    }
    return p_strCadena.size() < p_intLongitud ? p_strCadena.leftJustified(p_intLongitud) : p_strCadena.left(p_intLongitud);
}

bool booRealizarCopia(const QString &p_strOrigen, const QString &p_strDestino)
{
    if (p_strOrigen == p_strDestino)
        return true;
    // A link in the destination's place is removed, not followed: the copy holds taxpayers'
    // data and goes where its name says, readable by its owner alone.
    const QFileInfo destino(p_strDestino);
    if (destino.isSymLink() || destino.exists())
        QFile::remove(p_strDestino);
    if (KVG_FIC::booCopiarFichero(p_strOrigen, p_strDestino))
        QFile::setPermissions(p_strDestino, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    return true;
}

}  // namespace zhm::Principal
