#pragma once
// What the presentation manager's tests share: copies of the built read database and of the
// empty write database in a folder of the test's own, declarations written into the copy, a
// scripted message box, and a manager configured as the main program configures it.
#include "MessageBox.h"
#include "StorageEngine.h"
#include "TestSupport.h"
#include "UserFolders.h"
#include "clsGesPresentacion.h"

#include <QString>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <memory>

class clsCampoConsulta;
class clsComboConsulta;

class ManagerTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Writes a declarant (person and declarant rows) and a declaration with `operations`
    // operations into the write database copy.
    void declarante(const QString &p_strNif, const QString &p_strNombre);
    void declaracion(const QString &p_strNif, int p_intEjercicio, const QString &p_strPeriodo, int p_intSecuencia,
                     int p_intOperaciones = 1);
    // Runs a statement on the write database copy (asserting that it ran).
    void ejecutar(const QString &p_strSql);
    // A manager set up as the main program sets it up (not loaded).
    std::unique_ptr<clsGesPresentacion> nuevoGestor(const QString &p_strIdioma = QStringLiteral("C"));
    // A manager set up and loaded (asserts that the load succeeded).
    std::unique_ptr<clsGesPresentacion> gestorCargado(const QString &p_strIdioma = QStringLiteral("C"));
    static std::shared_ptr<clsCampoConsulta> columna(clsGesPresentacion &p_gestor, const QString &p_strNombre);
    static std::shared_ptr<clsComboConsulta> filtro(clsGesPresentacion &p_gestor, const QString &p_strNombre);
    // The names of the columns of a collection (colCampos, colOrden) in order.
    static QStringList nombres(const Collection &p_colColumnas);
    // Field `p_strCampo` of every row of colDeclaraciones.
    static QStringList valores(const clsGesPresentacion &p_gestor, const QString &p_strCampo);

    QTemporaryDir m_dir;
    std::unique_ptr<testsupport::UserFolders> m_carpetas;
    platform::ScopedMessageBox m_box;
    QString m_strBDL;
    QString m_strBDW;
    QString m_strINI;
    std::unique_ptr<platform::Database> m_dbw;
};
