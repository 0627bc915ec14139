#pragma once
// clsGestorAyuda: shows a help page. The page's file is the folder and the base name joined
// (KVG_FIC::strComponerRuta), "_", the language code, "." and the extension, all as given.
// A page with the extension exactly "HTML" or "HTM" opens in the library's own help browser
// (F_INTERNET), shown modally with the address page + "#" + anchor; any other document opens
// with the program the desktop associates with it: the desktop's web browser gets the page as a
// "file://" address with "#" and the anchor when the anchor is not blank, otherwise the page
// itself goes to the desktop; any other program gets "file://" and the page.
//
// It keeps only a default folder, writes no file and hands nothing back: every failure is shown
// in a box (a step's failure titled "Gestor Ayuda"; a failed association lookup with its text
// from the association table, OK only, no icon). No program of the system creates it.
// Window thread only.

#include "Variant.h"

#include <QString>
#include <QStringList>
#include <functional>

class clsGestorAyuda {
public:
    // The association lookup: a number above 32 and the program's path, or the failure's number
    // (2 the file is missing, 31 no program is associated). Replaceable for tests.
    using BuscarPrograma = std::function<int(const QString &p_strFichero, QString &p_strPrograma)>;

    clsGestorAyuda();

    QString strRuta;  // default folder of MostrarAyuda
    BuscarPrograma buscarPrograma;
    // The desktop's web browser (empty: none); replaceable for tests.
    std::function<QString()> programaNavegador;
    // Starts a program with its arguments; replaceable for tests.
    std::function<bool(const QString &p_strPrograma, const QStringList &p_argumentos)> lanzarPrograma;

    // Shows the page; the result is always Empty. Returns when the page was handed on, the
    // failure shown, or (own window) the window closed.
    Variant Ayuda(const QString &p_strRuta, const QString &p_strNombre, const QString &p_strIdioma,
                  const QString &p_strMarcador = QString(), const QString &p_strExtenFichero = QStringLiteral("HTML"));
    // Ayuda with strRuta as folder.
    void MostrarAyuda(const QString &p_strNombre, const QString &p_strIdioma, const QString &p_strMarcador = QString(),
                      const QString &p_strExtenFichero = QStringLiteral("HTML"));

    // The page's file name as composed above.
    static QString strFicheroPagina(const QString &p_strRuta, const QString &p_strNombre, const QString &p_strIdioma,
                                    const QString &p_strExtenFichero);
    // The association table's text of a lookup failure (32 or below).
    static QString strErrorAsociacion(int p_intNumero);
};
