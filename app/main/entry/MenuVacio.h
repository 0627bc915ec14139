#pragma once
// MenuVacio: while its window is the active child of the main window, the main window's menu
// bar shows no menu; the menus come back when another child, or none, becomes active, and
// when the window goes. Without a main window it does nothing.

#include <QList>
#include <QObject>
#include <QPointer>

class QAction;
class QMdiSubWindow;
class QWidget;

class MenuVacio : public QObject {
    Q_OBJECT

public:
    explicit MenuVacio(QWidget *p_ventana);
    ~MenuVacio() override;

    // Whether the menus are hidden now.
    bool booVacio() const { return m_booVacio; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void Activada(QMdiSubWindow *p_hija);
    void Vaciar();
    void Restaurar();

    QPointer<QWidget> m_ventana;
    // The menus that were shown when they were hidden: only those come back.
    QList<QPointer<QAction>> m_ocultos;
    bool m_booVacio = false;
};
