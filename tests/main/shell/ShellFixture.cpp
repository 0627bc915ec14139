#include "ShellFixture.h"

#include "Mdi.h"
#include "ProfileFile.h"
#include "QORVA_MAIN.h"
#include "TestSupport.h"

#include <QFile>

void ShellTest::SetUp()
{
    ProgramaArrancado::Opciones opciones;
    opciones.strNombreCarpeta = m_strNombreCarpeta;
    m_programa.preparar(opciones);
    ASSERT_FALSE(HasFatalFailure());
    // The settings file of an installation past its first run, as the cases expect it.
    ASSERT_TRUE(testsupport::writeFile(ini(), kIniInstalado));
}

void ShellTest::TearDown()
{
    m_programa.terminar();
    // A case that called a start-up step of its own leaves nothing behind either.
    if (QORVA_MAIN::frmMdi)
        delete QORVA_MAIN::frmMdi.data();
    QORVA_MAIN::LiberarGestores();
    QORVA_MAIN::objGestorRed.reset();
    QORVA_MAIN::strCarpetaTrabajo.clear();
}

QString ShellTest::leerIni(const QString &p_strSeccion, const QString &p_strClave) const
{
    return m_programa.leerIni(p_strSeccion, p_strClave);
}

void ShellTest::escribirIni(const QString &p_strSeccion, const QString &p_strClave, const QString &p_strValor)
{
    m_programa.escribirIni(p_strSeccion, p_strClave, p_strValor);
}

void ShellTest::herramientaGuion(const QString &p_strCuerpo)
{
    const QString herramienta = ruta(QStringLiteral("TRUSK"));
    QFile::remove(herramienta);
    ASSERT_TRUE(testsupport::writeFile(herramienta, ("#!/bin/sh\n" + p_strCuerpo + "\n").toUtf8()));
    QFile::setPermissions(herramienta, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
}

void ShellTest::arrancar()
{
    ASSERT_TRUE(m_programa.arrancar()) << cajas().join(u'\n').toStdString();
    ASSERT_TRUE(QORVA_MAIN::frmMdi);
}
