#pragma once
// The list windows' tests: the data model's fixture (built read database, a copy of the write
// template, the shared objects) plus the screen manager, and helpers that read a window's list.

#include "model/ModelFixture.h"

#include <QStringList>

class ctrlLista;

class ListasTest : public ModelTest {
public:
    void SetUp() override;

    // The shown rows of a list control, each "cell|cell|...".
    static QStringList filasLista(ctrlLista &p_grd);
    // A declaration with its presentation stamp, `p_lngOperaciones` operations and
    // `p_lngRectificaciones` rectifications, all in one transaction.
    void declaracionCompleta(const QString &p_strNif, int p_lngEjercicio, const QString &p_strPeriodo,
                             int p_lngSecuencia, int p_lngOperaciones, int p_lngRectificaciones);
};
