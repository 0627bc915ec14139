// The backup report's reads without its window: the column definitions in their ORDEN, a
// stored query's rows, and a table that is not there.
#include "MessageBox.h"
#include "StorageEngine.h"
#include "clsDatosInforme.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

TEST(clsDatosInforme, readsTheColumnsInTheirOrderAndAQuerysRowsAndSaysWhenATableIsMissing)
{
    QTemporaryDir carpeta;
    ASSERT_TRUE(carpeta.isValid());
    platform::EngineError error;
    auto bd = platform::Database::create(carpeta.filePath(QStringLiteral("R.MDB")), error);
    ASSERT_TRUE(bd) << error.description.toStdString();
    bd->executeScript(QStringLiteral("CREATE TABLE CAMPOS (ORDEN LONG, NOMBRE TEXT(20));"
                                     "INSERT INTO CAMPOS VALUES (3, 'TERCERO'), (1, 'PRIMERO'), (2, 'SEGUNDO');"
                                     "CREATE VIEW RESUMEN AS SELECT NOMBRE FROM CAMPOS WHERE ORDEN > 1;"));
    platform::ScopedMessageBox cajas;
    auto nombres = [](const Collection &p_Filas) {
        QStringList resultado;
        for (const auto &entrada : p_Filas)
            resultado << entrada.value.toCollection()->item(QStringLiteral("NOMBRE")).toString();
        return resultado;
    };
    Collection campos;
    ASSERT_TRUE(clsDatosInforme::booLeerCampos(*bd, QStringLiteral("CAMPOS"), campos));
    EXPECT_EQ(nombres(campos), (QStringList{"PRIMERO", "SEGUNDO", "TERCERO"}));
    Collection resumen;
    ASSERT_TRUE(clsDatosInforme::booLeerConsulta(*bd, QStringLiteral("RESUMEN"), resumen));
    EXPECT_EQ(resumen.count(), 2);
    EXPECT_TRUE(cajas.box().texts().isEmpty());

    Collection ninguno;
    EXPECT_FALSE(clsDatosInforme::booLeerCampos(*bd, QStringLiteral("NO_HAY"), ninguno));
    EXPECT_EQ(ninguno.count(), 0);
    EXPECT_EQ(cajas.box().texts().size(), 1);
}
