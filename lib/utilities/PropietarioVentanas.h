#pragma once
// PropietarioVentanas: keeps the windows a program shows in front of the window that waits for
// them. Under X11 a window is kept above another only when it names that one as its owner
// (WM_TRANSIENT_FOR); Qt writes the owner only for dialogs, so a window of its own that a library
// shows (the selection window, the viewer) or a window of another process (the print module's
// boxes and progress) would otherwise fall behind the waiting window at the first click on it.
//
// While an object lives, every top-level window of the kinds it watches that is shown without
// an owner of its own names the owner window: at once for the toolkit, and on the X server once
// the window is mapped (Qt drops the property of a plain window as it maps it). Outside X11
// (offscreen, Wayland) it does nothing. Nothing here fails or shows a message.
//
// The owner is a window of this program (the main window: its own plain windows only, dialogs
// stay owned by the whole program as Qt makes them) or, in a program that another one waits
// for, that program's waiting window named by the environment (lngVentanaQueEspera): then every
// window and dialog without an owner names it.

#include <QObject>
#include <QPointer>

class QWidget;

class PropietarioVentanas : public QObject {
public:
    // The windows of their own that this program shows without an owner are owned by
    // `p_Propietaria` while it is shown (itself excepted); the object goes with it.
    explicit PropietarioVentanas(QWidget *p_Propietaria);
    // Every window and dialog without an owner is owned by the X window `p_lngVentana` (none
    // when 0) while the object lives.
    explicit PropietarioVentanas(quintptr p_lngVentana, QObject *parent = nullptr);
    ~PropietarioVentanas() override;

    // The window of the program that waits for this one, from the environment
    // (platform::kVariableVentanaQueEspera); 0 when none was named.
    static quintptr lngVentanaQueEspera();

protected:
    bool eventFilter(QObject *p_objeto, QEvent *p_evento) override;

private:
    void Marcar(QWidget *p_ventana, quintptr p_lngPropietaria) const;

    QPointer<QWidget> m_Propietaria;
    quintptr m_lngVentana = 0;
    bool m_booActivo = false;
};
