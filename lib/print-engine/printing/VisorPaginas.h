#pragma once
// What the two page viewers (the print file preview and the printed-form document viewer)
// share: their pagination buttons and the mover's arrows with their pictures, the page picture
// moved by the arrows (1500 twips a step, "CE" to the top, centred) or dragged with the left
// button, Page Up / Page Down as the previous and next buttons, and the page box (Enter takes
// the number it starts with, leaving it rewrites it); around each window's own page loading, the
// controls disabled meanwhile and the pagination that follows the page shown; the page list and
// the print options asked over the window's pages, and the chosen pages printed for every copy.

#include "Collection.h"

#include <QObject>
#include <QPoint>
#include <QString>
#include <algorithm>
#include <cstdint>
#include <functional>
#include <optional>

class F_OPCIMP;
class PictureBox;
class QEvent;
class QLabel;
class QLineEdit;
class QPushButton;
class QToolButton;
class QWidget;
class clsGesMSG;

class VisorPaginas : public QObject {
    Q_OBJECT
public:
    struct Controles {
        QWidget *ventana = nullptr;
        QWidget *fondo = nullptr;  // picFondo
        PictureBox *pagina = nullptr;
        QLineEdit *txtPagina = nullptr;
        QPushButton *cmd[2] = {};
        QToolButton *paginacion[7] = {};  // by index; 5 unused
        QLabel *mover[5] = {};
        QLabel *azul[5] = {};
        Qt::CursorShape cursorArrastre = Qt::ClosedHandCursor;  // while the picture is dragged
    };
    // The controls of a viewer form, by the names both forms give them.
    template <class Formulario>
    static Controles controlesDe(QWidget *p_ventana, Formulario &p_ui)
    {
        Controles c;
        c.ventana = p_ventana;
        c.fondo = p_ui.picFondo;
        c.pagina = p_ui.picPagina;
        c.txtPagina = p_ui.txtPagina;
        c.cmd[0] = p_ui.cmd_0;
        c.cmd[1] = p_ui.cmd_1;
        QToolButton *const paginacion[] = {p_ui.cmdPaginacion_0, p_ui.cmdPaginacion_1, p_ui.cmdPaginacion_2, p_ui.cmdPaginacion_3,
                                           p_ui.cmdPaginacion_4, nullptr, p_ui.cmdPaginacion_6};
        QLabel *const mover[] = {p_ui.imgMover_0, p_ui.imgMover_1, p_ui.imgMover_2, p_ui.imgMover_3, p_ui.imgMover_4};
        QLabel *const azul[] = {p_ui.imgAzul_0, p_ui.imgAzul_1, p_ui.imgAzul_2, p_ui.imgAzul_3, p_ui.imgAzul_4};
        std::copy(std::begin(paginacion), std::end(paginacion), c.paginacion);
        std::copy(std::begin(mover), std::end(mover), c.mover);
        std::copy(std::begin(azul), std::end(azul), c.azul);
        return c;
    }
    struct Llamadas {
        std::function<void(int)> paginacion;   // a pagination button's action
        std::function<void(int32_t)> irA;      // a page number typed in the page box
        std::function<int32_t()> numPaginas;
        std::function<void()> textoPagina;     // rewrites the page box
        std::function<void(int)> mover;        // an arrow clicked
    };

    // Names the controls, gives them their pictures and filters the window's events (the
    // window's eventFilter hands them to filtrar).
    VisorPaginas(const Controles &p_controles, Llamadas p_llamadas);
    ~VisorPaginas() override;

    // The controls by the windows' indexes: a pagination button other than 0 to 4 is the page
    // list's (6); an arrow index is kept within 0 to 4.
    QToolButton *cmdPaginacion(int p_intIndice) const { return m_c.paginacion[p_intIndice >= 0 && p_intIndice <= 4 ? p_intIndice : 6]; }
    QLabel *imgMover(int p_intIndice) const { return m_c.mover[std::clamp(p_intIndice, 0, 4)]; }
    QLabel *imgAzul(int p_intIndice) const { return m_c.azul[std::clamp(p_intIndice, 0, 4)]; }

    // True when the event was taken.
    bool filtrar(QObject *p_objeto, QEvent *p_event);

    // While a page loads only the page list stays enabled (buttons, page box and the two
    // commands off); the window loads it, then sets the pagination for the page shown and
    // ends the load (the picture centred at the top when asked, shown, the commands back on;
    // the page box is the window's).
    void IniciarCarga();
    void HabilitarPaginacion(int32_t p_lngPagina, int32_t p_lngPaginas);
    void TerminarCarga(bool p_booCentrar);
    // The page a pagination button (0 first, 1 previous, 2 next, 3 last; no other) leads to,
    // within the pages.
    static int32_t lngPaginaDestino(int p_intBoton, int32_t p_lngActual, int32_t p_lngPaginas);

    // The page list over the pages' properties, the current page selected → the page chosen;
    // nothing when cancelled.
    std::optional<int32_t> lngElegirPagina(const clsGesMSG *p_objGesMensajes, int32_t p_lngActual, const Collection &p_colPaginas,
                            const QString &p_strTitulo = QString()) const;
    // The print options (pages 1 to p_lngPaginas) set up and asked; false when not accepted.
    static bool booOpcionesImpresion(F_OPCIMP &p_opciones, const clsGesMSG *p_objGesMensajes, int32_t p_lngPaginas,
                                     int32_t p_lngActual, const QString &p_strImpresora, const Collection &p_colPaginas);
    // Runs p_imprimir for every chosen page (its number) of every copy, until it returns false.
    static void RecorrerCopias(const F_OPCIMP &p_opciones, const std::function<bool(int32_t)> &p_imprimir);
    int32_t lngIzquierdaCentrada() const;
    void MoverImagen(const QString &p_strTag);
    bool booArrastrando() const { return m_arrastrando; }
    void FinalizarArrastre();

private:
    Controles m_c;
    Llamadas m_llamadas;
    bool m_arrastrando = false;
    bool m_moviendo = false;
    QPoint m_agarre;
};
