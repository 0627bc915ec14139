#pragma once
// What the two page viewers (the print file preview and the printed-form document viewer)
// share: their pagination buttons and the mover's arrows with their pictures, the page picture
// moved by the arrows (1500 twips a step, "CE" to the top, centred) or dragged with the left
// button, Page Up / Page Down as the previous and next buttons, and the page box (Enter takes
// the number it starts with, leaving it rewrites it). Each window keeps its own page loading;
// the shared part calls back for it.

#include <QObject>
#include <QPoint>
#include <QString>
#include <cstdint>
#include <functional>

class PictureBox;
class QEvent;
class QLabel;
class QLineEdit;
class QToolButton;
class QWidget;

class VisorPaginas : public QObject {
    Q_OBJECT
public:
    struct Controles {
        QWidget *ventana = nullptr;
        QWidget *fondo = nullptr;  // picFondo
        PictureBox *pagina = nullptr;
        QLineEdit *txtPagina = nullptr;
        QToolButton *paginacion[7] = {};  // by index; 5 unused
        QLabel *mover[5] = {};
        QLabel *azul[5] = {};
        Qt::CursorShape cursorArrastre = Qt::ClosedHandCursor;  // while the picture is dragged
    };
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

    // True when the event was taken.
    bool filtrar(QObject *p_objeto, QEvent *p_event);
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
