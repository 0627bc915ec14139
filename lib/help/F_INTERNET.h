#pragma once
// F_INTERNET: the help browser. Shows local help pages in a text browser with a toolbar (back
// and forward with drop-down histories of at most 9 pages each, print, back to the start page,
// exit) and a status bar that shows the hovered link. Captions are Basque when strIdioma begins
// with "E", Castilian otherwise; the caption is the page's title, "Ayuda" when it has none.
//
// Only pages inside the start page's folder are followed; https and mailto links go to the
// desktop (platform::openWithDesktop) without being recorded; any other link (a file elsewhere,
// http, another scheme) is refused with a message. A followed
// link is recorded with its text as title. An address's anchor is brought into view; the
// scroll position is reset only for an address without one. There are no frames and no
// downloads. Window thread only.

#include "Collection.h"

#include <QDialog>
#include <QString>
#include <QUrl>
#include <memory>

class QMenu;
class QToolButton;
class QTextBrowser;

namespace Ui {
class F_INTERNET;
}

class F_INTERNET : public QDialog {
    Q_OBJECT

public:
    explicit F_INTERNET(QWidget *parent = nullptr);
    ~F_INTERNET() override;

    QString strURL;     // the first address: a local path, possibly with "#" and an anchor
    QString strIdioma;  // "E..." Basque captions, anything else Castilian

    // The toolbar's commands by key ("ATRAS", "ADELANTE", "IMPRIMIR", "ACTUALIZAR", "SALIR").
    void ButtonClick(const QString &p_strClave);
    // Item p_intIndice (from 1) of the back (button 1) or forward (button 2) menu.
    void ButtonMenuClick(int p_intBoton, int p_intIndice);

    // The window's state, for the toolbar and its tests.
    QString strURLActual() const { return m_strURLActual; }
    QString strTituloActual() const { return m_strTituloActual; }
    const Collection &colAtras() const { return m_colAtras; }
    const Collection &colAdelante() const { return m_colAdelante; }
    // The address without one trailing "#".
    static QString strFormatearURL(const QString &p_strDireccion);
    // The absolute local path of an address (a path or a "file:" address, "#" anchor dropped).
    static QString strRutaLocal(const QString &p_strDireccion);

protected:
    void showEvent(QShowEvent *event) override;

private:
    void Form_Load();
    void ActualizarTitulo();
    void Navegar(const QString &p_strDireccion, const QString &p_strFrame);
    void AgregarAtras(const QString &p_strDireccion, const QString &p_strTitulo, const QString &p_strFrame);
    void AgregarAdelante(const QString &p_strDireccion, const QString &p_strTitulo, const QString &p_strFrame);
    void Agregar(Collection &p_lista, int p_intBoton, const QString &p_strDireccion, const QString &p_strTitulo,
                 const QString &p_strFrame);
    void InicializarBotonera();
    void ReconstruirMenu(int p_intBoton);
    void QuitarPrimero(int p_intBoton);
    // A link of the page was clicked.
    void BeforeNavigate2(const QUrl &p_enlace);
    QString textoEnlace(const QUrl &p_enlace) const;
    // A page (.htm, .html) inside the help folder, links of the file system resolved.
    bool booDentroDeAyuda(const QString &p_strRuta) const;
    QToolButton *boton(int p_intBoton) const;
    Collection &lista(int p_intBoton) { return p_intBoton == 1 ? m_colAtras : m_colAdelante; }

    std::unique_ptr<Ui::F_INTERNET> ui;
    bool m_booCargado = false;
    bool m_booPrimeraActivacion = false;
    bool m_booNavegando = false;
    Collection m_colAtras;
    Collection m_colAdelante;
    QString m_strURLActual, m_strTituloActual, m_strFrameActual, m_strNombreActual;
    QString m_strURLInicio, m_strTituloInicio, m_strFrameInicio, m_strNombreInicio;
    // The start page's folder: links stay inside it.
    QString m_strCarpetaAyuda;
    // The address shown now, as navigated to.
    QString m_strDireccion;
};
