#pragma once
// What the tests of the data model share: the program started as a user starts it on a copy of
// the shipped program folder (ProgramaArrancado), so that the shared objects are the start-up's
// own, a scripted message box, and small helpers to put rows in, read them back and take a dump
// of every user table.

#include "Collection.h"
#include "FilasEscritura.h"
#include "MessageBox.h"
#include "ProgramaArrancado.h"
#include "StorageEngine.h"

#include <QString>
#include <QStringList>
#include <gtest/gtest.h>

class ModelTest : public ::testing::Test, public FilasEscritura {
public:
    void SetUp() override;
    void TearDown() override;

    // Runs on the copy of the program folder before the start-up: a suite's changes to it.
    virtual void antesDeArrancar() {}

    // The program folder, which is the working folder of this local installation, and a file
    // in it.
    QString carpeta() const { return m_programa.carpeta(); }
    QString ruta(const QString &p_strNombre) const { return m_programa.ruta(p_strNombre); }

    platform::ScriptedMessageBox &box() { return m_programa.box(); }

    platform::Database &bd() override;
    // Every row of every user table, to compare before and after a failed member.
    QStringList volcado();

    // Boxes shown, as "title|text"; forgets them.
    QStringList cajas();

    // Instances and data sets built through the entity classes.
    // A data set holding the stored declarant and declaration of that key.
    Collection datosDeclaracion(const QString &p_strNif, int p_lngEjercicio, const QString &p_strPeriodo,
                                int p_lngSecuencia);
    void asignar(Collection &p_Instancia, const QString &p_strObjeto, const QString &p_strPropiedad,
                 const Variant &p_valor);

    ProgramaArrancado m_programa;
};
