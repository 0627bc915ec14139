/*
 * Builds a throwaway installation of the program inside the test process, runs its start-up there
 * and undoes the effects afterwards. preparar() copies the folder and redirects the environment,
 * arrancar() runs the start-up, terminar() ends that run, and a further arrancar() reuses the same
 * copied folder. One timer watches for modal windows throughout, since a modal window blocks its
 * caller while its own event loop still delivers timer ticks. The commands object handed to the
 * start-up decides at each call between a test's function and the program's own command.
 */
#include "ProgramaArrancado.h"

#include "ListasDeclaracion.h"
#include "Mdi.h"
#include "clsGestorCopiaSeguridad.h"
#include "iImportador.h"
#include "iPresentacion.h"
#include "ProfileFile.h"
#include "Programa.h"
#include "QORVA_MAIN.h"
#include "TestSupport.h"
#include "clsInterfazAlmacDAO36.h"

#include <QApplication>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QTest>
#include <QWidget>
#include <gtest/gtest.h>

// The member initialiser reads iPresentacion::fabrica when the object is constructed, so the
// object has to be made before programa::Arrancar runs for restaurar() to bring back the earlier
// value.
struct ProgramaArrancado::Registros {
    decltype(iPresentacion::fabrica) presentacion = iPresentacion::fabrica;
    void restaurar() const { iPresentacion::fabrica = presentacion; }
};

// The function member is looked at when the command runs, not when the window is built, so a test
// can set or empty it while the program is running. The overrides below work the same way.
void ComandosDePrueba::AbrirPresentador(QWidget *p_Padre, const QString &p_strIdioma)
{
    if (abrirPresentador)
        abrirPresentador(p_Padre, p_strIdioma);
    else
        m_reales->AbrirPresentador(p_Padre, p_strIdioma);
}

// A test's factory is enough for a yes; it is not called here, and the real commands are asked
// only when there is none.
bool ComandosDePrueba::booHayImportador() const { return nuevoImportador || m_reales->booHayImportador(); }

std::shared_ptr<iImportador> ComandosDePrueba::NuevoImportador(const QString &p_strIdioma)
{
    // Only an empty function falls back to the real importer. A null pointer returned by the
    // test's function goes to the caller as it is.
    return nuevoImportador ? nuevoImportador(p_strIdioma) : m_reales->NuevoImportador(p_strIdioma);
}

std::shared_ptr<VentanasCopiaSeguridad> ComandosDePrueba::VentanasCopia()
{
    return ventanasCopia ? ventanasCopia() : m_reales->VentanasCopia();
}

void ComandosDePrueba::GestionarActualizaciones(const QString &p_strIdioma, bool &p_booTerminar, bool &p_booCopia)
{
    if (gestionarActualizaciones)
        gestionarActualizaciones(p_strIdioma, p_booTerminar, p_booCopia);
    else
        m_reales->GestionarActualizaciones(p_strIdioma, p_booTerminar, p_booCopia);
}

std::unique_ptr<VentanaListaOperaciones> ComandosDePrueba::NuevaListaOperaciones()
{
    return listaOperaciones ? listaOperaciones() : m_reales->NuevaListaOperaciones();
}

std::unique_ptr<VentanaListaRectificaciones> ComandosDePrueba::NuevaListaRectificaciones()
{
    return listaRectificaciones ? listaRectificaciones() : m_reales->NuevaListaRectificaciones();
}

ProgramaArrancado::ProgramaArrancado()
{
    m_cerrador.setInterval(20);
    QObject::connect(&m_cerrador, &QTimer::timeout, [this] {
        QWidget *modal = QApplication::activeModalWidget();
        // A modal widget that is not yet visible is left for a later tick, so the action receives
        // a window that is on screen.
        if (!modal || !modal->isVisible())
            return;
        m_modales << modal->objectName();
        if (m_accion)
            m_accion(modal);
        // The action may have closed the window or even destroyed it, so the pointer is only
        // compared with the current modal and used again only if it still is that one.
        if (QApplication::activeModalWidget() == modal)
            modal->close();
    });
}

ProgramaArrancado::~ProgramaArrancado()
{
    // The run ends before the variables are restored, so whatever the program does while closing
    // still sees the temporary folders.
    terminar();
    if (m_registros)
        m_registros->restaurar();
    // Undone newest first: if a variable went from A to B and then to C, the saved values are A
    // and B, and the reverse walk puts back B and finally A.
    for (auto it = m_entorno.rbegin(); it != m_entorno.rend(); ++it) {
        // A variable that was set but empty differs from one that was not set, which the saved
        // bytes alone cannot tell.
        if (it->puesta)
            qputenv(it->nombre, it->valor);
        else
            qunsetenv(it->nombre);
    }
    // The name is saved in preparar(); without this test, an object that was never prepared would
    // blank the application's name.
    if (m_booPreparado)
        QCoreApplication::setApplicationName(m_strNombreAplicacion);
}

void ProgramaArrancado::mover(const char *p_strNombre, const QString &p_strValor)
{
    // The old value is recorded before it is overwritten. Only the name's pointer is kept, so it
    // must outlive this object, as the string literals passed by preparar() do.
    m_entorno.push_back({p_strNombre, qgetenv(p_strNombre), qEnvironmentVariableIsSet(p_strNombre)});
    qputenv(p_strNombre, p_strValor.toUtf8());
}

void ProgramaArrancado::preparar(const Opciones &p_Opciones)
{
    // A failed ASSERT leaves only this function, hence the caller's own check. A second call on
    // the same object fails here, before it can save already changed values as the originals.
    ASSERT_FALSE(m_booPreparado);
    ASSERT_TRUE(m_dir.isValid());
    m_booPreparado = true;
    m_strNombreAplicacion = QCoreApplication::applicationName();
    m_strNombreCarpeta = p_Opciones.strNombreCarpeta;
    m_box.emplace();
    box().setDefaultAnswer(platform::MsgAnswer::Cancel);

    // The shipped folder, all but the program file: the test process runs in its place.
    const QDir origen(testsupport::distDir());
    ASSERT_TRUE(QFileInfo::exists(origen.filePath(QStringLiteral("QORVAR10.MDB")))) << origen.path().toStdString();
    QDirIterator todo(origen.path(), QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
    ASSERT_TRUE(QDir().mkpath(carpeta()));
    while (todo.hasNext()) {
        const QString fuente = todo.next();
        const QString relativa = origen.relativeFilePath(fuente);
        const QString destino = ruta(relativa);
        if (todo.fileInfo().isDir()) {
            ASSERT_TRUE(QDir().mkpath(destino)) << destino.toStdString();
        } else if (relativa != QLatin1String("QORVA_2010") &&
                   !(p_Opciones.booModuloFalso && relativa == QLatin1String("MODIMP/ZHM61510"))) {
            // Makes the parent folder too, so a file can be copied whatever order the iterator
            // returns entries in.
            ASSERT_TRUE(QDir().mkpath(QFileInfo(destino).path()));
            // An installation's write database starts as the empty template: build/dist keeps
            // its own copy once made, which may hold an older design or a developer's rows.
            const QString copiada = relativa == QLatin1String("QORVAW10.MDB") ? origen.filePath(QStringLiteral("QORVAW10VB.MDB"))
                                                                                : fuente;
            ASSERT_TRUE(QFile::copy(copiada, destino)) << destino.toStdString();
            // An installed copy is the user's: writable by them, whatever the build left.
            QFile::setPermissions(destino, QFile::permissions(destino) | QFile::WriteOwner | QFile::ReadOwner);
        }
    }
    // "windows/system" creates both levels, which serve as the windows folder and the system
    // folder set below.
    for (const QString &sub : {QStringLiteral("windows/system"), QStringLiteral("temp"), QStringLiteral("casa")})
        ASSERT_TRUE(QDir().mkpath(m_dir.filePath(sub)));
    mover("QORVA_PROGRAM_DIR", carpeta());
    mover("QORVA_WINDOWS_DIR", carpetaWindows());
    mover("QORVA_TEMP_DIR", carpetaTemporal());
    mover("QORVA_SYSTEM_DIR", carpetaWindows() + QStringLiteral("/system"));
    // What the program or its print module writes to the user's home stays here.
    mover("HOME", carpetaCasa());
    mover("XDG_CONFIG_HOME", carpetaCasa() + QStringLiteral("/.config"));
    mover("XDG_CACHE_HOME", carpetaCasa() + QStringLiteral("/.cache"));
    mover("XDG_DATA_HOME", carpetaCasa() + QStringLiteral("/.local/share"));

    if (p_Opciones.booModuloFalso)
        usarModuloFalso();
    escribirIni(QStringLiteral("Opciones"), QStringLiteral("Idioma"), p_Opciones.strIdioma);
    if (p_Opciones.booInstalado) {
        escribirIni(QStringLiteral("Instalacion"), QStringLiteral("PrimeraVez"), QStringLiteral("N"));
        escribirIni(QStringLiteral("Instalacion"), QStringLiteral("TipoInstalacion"), QStringLiteral("LOCAL"));
        escribirIni(QStringLiteral("Instalacion"), QStringLiteral("Mostrar"), QStringLiteral("N"));
    }
}

void ProgramaArrancado::usarModuloFalso()
{
    const QString modulo = ruta(QStringLiteral("MODIMP/ZHM61510"));
    // QFile::copy does not overwrite an existing file, so the module already in place goes first.
    // When preparar() skipped copying it, there is nothing to remove and the result is ignored.
    QFile::remove(modulo);
    ASSERT_TRUE(QFile::copy(QStringLiteral(FAKE_PRINT_MODULE), modulo));
    QFile::setPermissions(modulo, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
}

bool ProgramaArrancado::arrancar()
{
    if (!m_booPreparado || m_booIniciado) {
        ADD_FAILURE() << "arrancar() needs preparar() first, and a run that has ended";
        return false;
    }
    // Set before the start-up runs, so terminar() also cleans up after a start that failed. Until
    // terminar() clears it, another arrancar() is refused.
    m_booIniciado = true;
    // Taken once per object: on a second start the factory may already be the one registered by
    // the first.
    if (!m_registros)
        m_registros = std::make_unique<Registros>();
    // If the test already has its closer running, its action is kept and the timer is left on
    // afterwards. Otherwise a plain closer, with no action, serves just for this start.
    const bool cerrando = m_cerrador.isActive();
    if (!cerrando)
        alMostrarModal();
    // Names from earlier runs stay in the list. If the first run left one entry, the search on the
    // second start begins at index 1 and cannot take the old F_ESCUDO for the new one.
    const qsizetype vistas = m_modales.size();
    m_booArrancado = programa::Arrancar(m_comandos);
    if (m_booArrancado) {
        // The first activation always shows the introduction; it has run once that screen has
        // been seen and closed.
        Mdi *principal = ventana();
        if (principal)
            principal->activateWindow();
        const bool activada = QTest::qWaitFor(
            [&] {
                // The name is recorded before the window closes, so the wait also requires that no
                // modal window remains.
                return m_modales.indexOf(QStringLiteral("F_ESCUDO"), vistas) >= 0 && !QApplication::activeModalWidget();
            },
            60000);
        if (!activada) {
            ADD_FAILURE() << "the main window's first activation did not run";
            // The run counts as failed from here on, and terminar() passes that result to
            // programa::Terminar.
            m_booArrancado = false;
        }
    }
    if (!cerrando)
        m_cerrador.stop();
    return m_booArrancado;
}

// Does nothing without a run in progress, so the destructor can call it after a test already has.
// The main window goes first, then the shared managers, then the program's own ending.
void ProgramaArrancado::terminar()
{
    if (!m_booIniciado)
        return;
    m_booIniciado = false;
    // This also stops a closer the test had started; the test calls alMostrarModal() again to have
    // its action during another start.
    m_cerrador.stop();
    if (QORVA_MAIN::frmMdi)
        delete QORVA_MAIN::frmMdi.data();
    QORVA_MAIN::LiberarGestores();
    programa::Terminar(m_booArrancado);
    m_booArrancado = false;
    // Both paths are process-wide, so they are emptied for the next start rather than left
    // pointing at this run's folder.
    QORVA_MAIN::strCarpetaTrabajo.clear();
    QORVA_MAIN::strRutaAplicacion.clear();
}

QString ProgramaArrancado::leerIni(const QString &p_strSeccion, const QString &p_strClave) const
{
    return platform::profileString(ini(), p_strSeccion, p_strClave, QStringLiteral("<sin valor>"));
}

void ProgramaArrancado::escribirIni(const QString &p_strSeccion, const QString &p_strClave, const QString &p_strValor)
{
    ASSERT_TRUE(platform::writeProfileString(ini(), p_strSeccion, p_strClave, p_strValor));
}

Mdi *ProgramaArrancado::ventana() const { return QORVA_MAIN::frmMdi.data(); }

// Dereferences the shared object directly, so it is for use only while a successful start is in
// progress.
platform::Database &ProgramaArrancado::bdEscritura() const { return *QORVA_MAIN::objBDEscritura->Dtb(); }

// Before preparar() there is no scripted box, and the list is empty. Forgetting the boxes also
// drops the Cancel default set in preparar().
QStringList ProgramaArrancado::cajas(bool p_booOlvidar)
{
    QStringList resultado;
    if (!m_box)
        return resultado;
    for (const auto &caja : box().shown())
        resultado << caja.title + u'|' + caja.text;
    if (p_booOlvidar)
        box().clear();
    return resultado;
}

// Replaces the previous action; calling it without one returns to plain closing.
void ProgramaArrancado::alMostrarModal(const std::function<void(QWidget *)> &p_accion)
{
    m_accion = p_accion;
    m_cerrador.start();
}
