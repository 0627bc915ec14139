#pragma once
// What the shell's tests share: the program as a user installs it, a copy of the shipped
// program folder in a temporary folder with the program and per-user folders pointed there
// (ProgramaArrancado), a scripted message box, and a closer that ends every modal window the
// code under test opens (recording its name), so that no case waits on a window. A case starts
// the program with arrancar(), the program's own start-up; a case of the start-up itself first
// changes the copy (its settings file, a database, a stand-in backup tool) and runs it with
// m_programa.arrancar(), which answers whether the main window opened.

#include "MessageBox.h"
#include "ProgramaArrancado.h"

#include <QStringList>
#include <functional>
#include <gtest/gtest.h>

// A settings file of an installation past its first run.
inline const char *const kIniInstalado = "[Opciones]\r\nIdioma=C\r\n[Instalacion]\r\nPrimeraVez=N\r\n";

class ShellTest : public ::testing::Test {
public:
    void SetUp() override;
    void TearDown() override;

    // The program folder and files in it.
    QString carpeta() const { return m_programa.carpeta(); }
    QString ruta(const QString &p_strNombre) const { return m_programa.ruta(p_strNombre); }
    QString ini() const { return m_programa.ini(); }
    QString leerIni(const QString &p_strSeccion, const QString &p_strClave) const;
    void escribirIni(const QString &p_strSeccion, const QString &p_strClave, const QString &p_strValor);
    // The temporary folder that holds the program folder, for a case's own files; and the
    // per-user ("Windows") folder in it.
    QString raiz() const { return m_programa.raiz(); }
    QString usuario() const { return m_programa.carpetaWindows(); }

    // A backup tool that runs the shell script `p_strCuerpo` in place of the real one.
    void herramientaGuion(const QString &p_strCuerpo);

    // Starts the program on the copy as a user starts it; the start must open the main window.
    void arrancar();

    // Every modal window shown from now on is handed to `p_accion` (closed when it is null)
    // and its object name recorded in modales().
    void alMostrarModal(const std::function<void(QWidget *)> &p_accion = {})
    {
        m_programa.alMostrarModal(p_accion);
    }
    // The modal windows shown since the last reiniciarModales().
    QStringList modales() const { return m_programa.modales().mid(m_intModalesOlvidados); }
    void reiniciarModales() { m_intModalesOlvidados = m_programa.modales().size(); }

    platform::ScriptedMessageBox &box() { return m_programa.box(); }
    // Forgets the boxes shown; a Retry/Cancel question is still answered Cancel.
    void limpiarCajas()
    {
        box().clear();
        box().setDefaultAnswer(platform::MsgAnswer::Cancel);
    }
    // The boxes shown so far as "title|text".
    QStringList cajas() { return m_programa.cajas(); }

    ProgramaArrancado m_programa;
    // The program folder's name; a derived fixture may change it before SetUp.
    QString m_strNombreCarpeta = QStringLiteral("programa");

private:
    qsizetype m_intModalesOlvidados = 0;
};
