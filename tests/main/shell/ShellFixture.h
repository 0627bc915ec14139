#pragma once
// What the shell's tests share: a program folder of their own in a temporary folder (the
// built read database, a write database holding every table and field the SQL connections
// use, the settings file, the backup tool), the program and per-user folders pointed there,
// a scripted message box, and a closer that ends every modal window the code under test opens
// (recording its name), so that no case waits on a window.

#include "MessageBox.h"

#include <QSet>
#include <QStringList>
#include <QTemporaryDir>
#include <QTimer>
#include <functional>
#include <gtest/gtest.h>

// A settings file of an installation past its first run.
inline const char *const kIniInstalado = "[Opciones]\r\nIdioma=C\r\n[Instalacion]\r\nPrimeraVez=N\r\n";

class ShellTest : public ::testing::Test {
public:
    void SetUp() override;
    void TearDown() override;

    // The program folder and files in it.
    QString carpeta() const { return m_dir.path() + u'/' + m_strNombreCarpeta; }
    QString ruta(const QString &p_strNombre) const { return carpeta() + u'/' + p_strNombre; }
    QString ini() const { return ruta(QStringLiteral("QORVA_2010.INI")); }
    QString leerIni(const QString &p_strSeccion, const QString &p_strClave) const;
    void escribirIni(const QString &p_strSeccion, const QString &p_strClave, const QString &p_strValor);

    // Writes a write database holding the tables and fields the connections use, less the
    // table `p_strSinTabla` when given.
    void crearBDEscritura(const QString &p_strSinTabla = {});
    // A backup tool that runs the shell script `p_strCuerpo` in place of the real one.
    void herramientaGuion(const QString &p_strCuerpo);

    // Loads the shared objects the procedures use from the program folder's databases, as the
    // start-up does, without the windows.
    void cargarGestores();

    // Every modal window shown from now on is handed to `p_accion` (closed when it is null)
    // and its object name recorded in modales().
    void alMostrarModal(const std::function<void(QWidget *)> &p_accion = {});
    const QStringList &modales() const { return m_modales; }
    void reiniciarModales() { m_modales.clear(); }

    platform::ScriptedMessageBox &box() { return m_box.box(); }
    // Forgets the boxes shown; a Retry/Cancel question is still answered Cancel.
    void limpiarCajas()
    {
        box().clear();
        box().setDefaultAnswer(platform::MsgAnswer::Cancel);
    }
    // The boxes shown so far as "title|text".
    QStringList cajas();

    QTemporaryDir m_dir;
    platform::ScopedMessageBox m_box;
    // The program folder's name; a derived fixture may change it before SetUp.
    QString m_strNombreCarpeta = QStringLiteral("programa");

private:
    QTimer m_cerrador;
    QStringList m_modales;
    std::function<void(QWidget *)> m_accion;
    QByteArray m_programaAnterior;
    QByteArray m_windowsAnterior;
    QString m_nombreAnterior;
};
