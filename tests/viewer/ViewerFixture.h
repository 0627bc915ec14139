#pragma once
// What the viewer's tests share: a viewer set up as the main program sets it up, over the
// built read database, in the test's own folders (settings, temporary files, scripted boxes);
// presentation records composed by field name; diskette, support and online files of two
// declarations.

#include "MessageBox.h"
#include "TestSupport.h"
#include "UserFolders.h"
#include "clsVisor.h"

#include <QMap>
#include <QStringList>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <memory>

class QTreeWidget;
class QTreeWidgetItem;

namespace visortest {

// A record of format `tipo` with the named fields set (numbers right-aligned with zeros,
// texts left-aligned with blanks), every other field its default, zeros or blanks.
QString registro(const clsVisor &visor, const QString &tipo, const QMap<QString, QString> &campos);

// The records of two declarations as the presentation run writes them: "0", "6", then for
// each declaration "1", "8", its operations "2" and a rectification "9".
QStringList ficheroDatos(const clsVisor &visor);
// The same declarations as the print module's support file: "0", "1", "2" (a rectification
// goes out as a "2").
QStringList ficheroSoporte(const clsVisor &visor);
// The online entry carrying the records, one SUBREG line each (XML references encoded).
QByteArray entradaInternet(const QStringList &registros);

bool escribirDisquete(const QString &ruta, const QStringList &lineas);
// A zip archive with the given entries (name, bytes; a name ending in "/" is a folder), AES
// encryption with `clave` when one is given.
bool escribirZip(const QString &ruta, const QList<std::pair<QString, QByteArray>> &entradas, const QString &clave);

// The tree as "text" lines indented two blanks per level, keys in brackets.
QStringList arbol(QTreeWidget *tree, bool conClaves = false);

class ViewerTest : public ::testing::Test {
protected:
    ViewerTest();
    // A viewer configured as the main program configures it; initialised unless told not to.
    std::unique_ptr<clsVisor> nuevoVisor(const QString &idioma = QStringLiteral("C"), bool inicializar = true);
    QString ruta(const QString &nombre) const { return m_carpeta.filePath(nombre); }
    // The temporary folders the viewer made (none left once it is done).
    QStringList carpetasTemporales() const;

    QTemporaryDir m_carpeta;
    std::unique_ptr<testsupport::UserFolders> m_usuario;
    platform::ScopedMessageBox m_caja;
};

}  // namespace visortest
