#pragma once
// ColocadorVentanas: the libraries' own windows (the selection window, the backup report, the
// viewer...) are shown without an owner, so the platform would put them at the corner of the
// screen, over the main window's title and menu. While the main window lives, a window of that
// kind that nobody placed opens centred in the main window's work area, as small as need be to
// fit in it whole; a window the user or its code has placed is left where it is. Whether placed or
// not, such a window names the main window as its owner (PropietarioVentanas), so that a click on
// the main window, greyed while it waits for the window, does not bury the window behind it.

#include <QObject>
#include <QPointer>

class QWidget;

class ColocadorVentanas : public QObject {
public:
    // Watches the windows of the application for as long as it lives; `p_areaTrabajo` is the
    // widget whose screen rectangle is the work area.
    explicit ColocadorVentanas(QWidget *p_areaTrabajo);

    // Places `p_ventana` inside the work area (only its position and, if it is too big, size).
    void Colocar(QWidget *p_ventana) const;

protected:
    bool eventFilter(QObject *p_objeto, QEvent *p_evento) override;

private:
    QPointer<QWidget> m_areaTrabajo;
};
