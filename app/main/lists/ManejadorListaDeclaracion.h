#pragma once
// The handle through which the declaration form opens one of the two lists of a declaration.
// It owns the window until it is shown: a child window of the main window then belongs to the
// main window's area, which deletes it on close. The handle outlives the window: it keeps
// booFinPantalla and the switch flag, and calls the end callback once, when the window has
// unloaded (or was destroyed without unloading). Releasing the handle releases a window that
// is still open.

#include "F_OPERACION_LISTA.h"
#include "F_RECTIFICACION_LISTA.h"
#include "ListasDeclaracion.h"

#include <QMdiSubWindow>
#include <QPointer>

namespace listas {

template <class Ventana, class Interfaz, bool Ventana::*Cambio>
class ManejadorListaDeclaracion : public Interfaz {
public:
    ManejadorListaDeclaracion() : m_ventana(new Ventana)
    {
        m_ventana->Datos = m_Datos;
        Ventana *ventana = m_ventana;
        QObject::connect(ventana, &FormularioLista::Descargado, &m_contexto, [this, ventana] {
            m_booCambio = ventana->*Cambio;
            Terminar();
        });
        QObject::connect(ventana, &QObject::destroyed, &m_contexto, [this] { Terminar(); });
    }
    ~ManejadorListaDeclaracion() override
    {
        m_alTerminar = {};
        if (!m_ventana)
            return;
        // A closed child window is already on its way out with its frame.
        if (auto *hija = qobject_cast<QMdiSubWindow *>(m_ventana->parentWidget())) {
            if (!m_booFin)
                hija->close();
        } else {
            m_ventana->deleteLater();
        }
    }

    QWidget *ventana() override { return m_ventana; }
    Collection &Datos() override { return m_Datos; }
    void setStrIdioma(const QString &p_strIdioma) override
    {
        if (m_ventana)
            m_ventana->strIdioma = p_strIdioma;
    }
    void setAlTerminar(std::function<void()> p_alTerminar) override { m_alTerminar = std::move(p_alTerminar); }
    void Mostrar() override;
    bool booFinPantalla() const override { return m_booFin; }

protected:
    bool m_booCambio = false;

private:
    void Terminar()
    {
        if (m_booFin)
            return;
        m_booFin = true;
        if (const std::function<void()> alTerminar = m_alTerminar)
            alTerminar();
    }

    // Receives the window's signals while the handle lives.
    QObject m_contexto;
    Collection m_Datos;
    QPointer<Ventana> m_ventana;
    std::function<void()> m_alTerminar;
    bool m_booFin = false;
};

// Shows the window as a child of the main window without a close box (the list is left
// through its own commands), or as a top-level window when there is no main window.
void MostrarVentanaLista(QWidget *p_ventana);

template <class Ventana, class Interfaz, bool Ventana::*Cambio>
void ManejadorListaDeclaracion<Ventana, Interfaz, Cambio>::Mostrar()
{
    if (m_ventana)
        MostrarVentanaLista(m_ventana);
}

class ManejadorListaOperaciones final
    : public ManejadorListaDeclaracion<F_OPERACION_LISTA, VentanaListaOperaciones, &F_OPERACION_LISTA::booRectificaciones> {
public:
    bool booRectificaciones() const override { return m_booCambio; }
};

class ManejadorListaRectificaciones final
    : public ManejadorListaDeclaracion<F_RECTIFICACION_LISTA, VentanaListaRectificaciones,
                                       &F_RECTIFICACION_LISTA::booOperaciones> {
public:
    bool booOperaciones() const override { return m_booCambio; }
};

}  // namespace listas
