#pragma once
// What the list control tests share: a scripted message box, a write database in a temporary
// folder with the table PRUEBA (ID key, NOMBRE, IMPORTE, PORC, FECHA) and a definition table
// DEFPRUEBA describing the list "LPRUEBA" over it, a settings file beside them, and a control
// on a shown window, configured and ready to load.

#include "Collection.h"
#include "MessageBox.h"
#include "StorageEngine.h"
#include "ctrlLista.h"

#include <QString>
#include <QTemporaryDir>
#include <QWidget>
#include <gtest/gtest.h>
#include <memory>

class ListaTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // One column row of a definition table.
    struct Columna {
        QString origen;
        QString tipo = QStringLiteral("STR");
        int ancho = 1000;
        QString alineacion = QStringLiteral("I");
        QString clave;
        QString cas;
        QString eus;
        int maxLong = 0;
        QString tabla = QStringLiteral("PRUEBA");
    };
    void definir(const QString &lista, const QList<Columna> &columnas, const QString &tabla = QStringLiteral("DEFPRUEBA"));
    // Rows 1..n of PRUEBA: NOMBRE "Nombre 0001"..., IMPORTE id thousand and a half (1000.5, 2000.5 ...), PORC id / 8.
    void poblar(int n);
    void ejecutar(const QString &sql);

    // A new control on the shown window, its databases, language and settings file set.
    ctrlLista &nuevoControl(const QString &idioma = QStringLiteral("C"), int filasPagina = 18);
    // The default list of LPRUEBA: ID key (NE 800), NOMBRE (STR 2000), IMPORTE (IMP 1200 D), PORC (PR2 800 D).
    void definirPorDefecto();
    // The shown texts of the rows of the list view, each row's columns joined by "|".
    QStringList filas() const;
    QStringList textos() { return m_box.box().texts(); }

    QTemporaryDir m_dir;
    platform::ScopedMessageBox m_box;
    std::unique_ptr<platform::Database> m_db;
    QString m_ini;
    std::unique_ptr<QWidget> m_ventana;
    ctrlLista *m_lista = nullptr;
};
