// The declaration window's refresh after a list closes (the declaration loaded again with its
// totals, the screen refreshed) on a declaration of 50,000 operations and 1,000
// rectifications, against loading that declaration once with its totals, in the same run.
// Target: within 1.5 times.
#include "F_DECLARACION.h"
#include "ListasDeclaracion.h"
#include "ProgramaEntrada.h"
#include "VentanaPrincipal.h"

#include "Currency.h"
#include "ModeloComun.h"
#include "clsDeclaracion.h"
#include "clsDeclarante.h"

#include <QAbstractButton>
#include <QApplication>
#include <QLabel>
#include <benchmark/benchmark.h>
#include <chrono>

namespace {

// The check that closes BM_RefrescoTrasLista compares against the literal "50.000", so a change
// here needs the same change there.
constexpr int kOperaciones = 50000;
constexpr int kRectificaciones = 1000;
const QString kNif = QStringLiteral("B48000011");

using Reloj = std::chrono::steady_clock;
// Start of each measured interval: Mostrar() writes it during the click and the benchmark loop
// reads it once the click returns.
Reloj::time_point g_cierre;

// An operation list that the user leaves as soon as it shows.
class ListaQueSeCierra : public VentanaListaOperaciones {
public:
    // Points to a member, so the list keeps ownership and the pointer dies with it.
    QWidget *ventana() override { return &m_ventana; }
    Collection &Datos() override { return m_Datos; }
    void setStrIdioma(const QString &) override {}
    // The callback is dropped, so the list's end can be read only from booFinPantalla().
    void setAlTerminar(std::function<void()>) override {}
    // Returns at once with the list already finished. The clock is read last, which leaves the
    // building of the list out of the measured time.
    void Mostrar() override
    {
        m_booFin = true;
        g_cierre = Reloj::now();
    }
    bool booFinPantalla() const override { return m_booFin; }
    bool booRectificaciones() const override { return false; }

private:
    QWidget m_ventana;
    Collection m_Datos;
    bool m_booFin = false;
};

// The main window as far as the declaration window asks it for its operation list; the rest is
// absent, so that windows show on their own.
class PrincipalConLista final : public VentanaPrincipal {
public:
    QMdiSubWindow *AgregarHija(QWidget *) override { return nullptr; }
    QMdiArea *mdiArea() const override { return nullptr; }
    QMenuBar *barraMenus() const override { return nullptr; }
    void ListaDeclarantes(const Collection &, const std::optional<Collection> &, bool, bool) override {}
    void ListaDeclaraciones(const Collection &, const std::optional<Collection> &, bool) override {}
    // A new list for each request, since m_booFin never goes back to false once a list has been
    // shown.
    std::unique_ptr<VentanaListaOperaciones> NuevaListaOperaciones() override { return std::make_unique<ListaQueSeCierra>(); }
    std::unique_ptr<VentanaListaRectificaciones> NuevaListaRectificaciones() override { return nullptr; }
};

// The declaration of 1T 2011 with its operations and rectifications, stored once.
ProgramaEntrada &programa()
{
    ProgramaEntrada &p = programaEntrada();
    // Runs on the first call only and its answer is kept: a false from a program that was not set
    // up stays false on later calls.
    static const bool lleno = [&p] {
        if (!p.correcto)
            return false;
        platform::Database &bd = p.bd();
        // One transaction holds all the rows, more than 51,000, instead of a commit for each
        // insert.
        platform::Transaction lote(bd);
        p.declarante(kNif, QStringLiteral("ZUBIALDE LANTEGIAK SL"));
        bd.execute(QStringLiteral("INSERT INTO DECLARACIONES (NIF, EJERCICIO, PERIODO, SECUENCIA) VALUES (?, 2011, '1T', 1)"),
                   platform::Bindings{kNif});
        // The padded index keeps each counterparty number distinct, from X000000000 to X000049999.
        // Even rows are DE and odd ones FR; raw amounts run from 5000 to 61,703,766.
        for (int i = 0; i < kOperaciones; ++i)
            bd.execute(QStringLiteral("INSERT INTO OPERACIONES (NIF_DECL, EJER_DECL, PERIODO_DECL, SECUENCIA, COD_PAIS, "
                                      "NIF_COM, CLAVE, NOMBRE, BASE_IMP) VALUES (?, 2011, '1T', 1, ?, ?, 'E', ?, ?)"),
                       platform::Bindings{kNif, i % 2 ? QStringLiteral("FR") : QStringLiteral("DE"),
                                          QStringLiteral("X%1").arg(i, 9, 10, QLatin1Char('0')),
                                          QStringLiteral("OPERADOR %1").arg(i), Currency::fromRaw(int64_t(i) * 1234 + 5000)});
        // Each row names the same counterparty on its declared and rectified sides, with the base
        // going from 100 to 80. The R prefix keeps these numbers apart from the operations' X
        // ones.
        for (int i = 0; i < kRectificaciones; ++i)
            bd.execute(QStringLiteral("INSERT INTO RECTIFICACIONES (NIF_DECL, EJER_DECL, PERIODO_DECL, SECUENCIA, COD_PAIS_D, "
                                      "NIF_COM_D, CLAVE_D, EJERCICIO, PERIODO, NOMBRE_D, BASE_DECL, COD_PAIS_R, NIF_COM_R, "
                                      "CLAVE_R, NOMBRE_R, BASE_RECT, T_RECTIFICACION) VALUES (?, 2011, '1T', 1, 'FR', ?, "
                                      "'E', 2010, '4T', ?, 100, 'FR', ?, 'E', ?, 80, 1)"),
                       platform::Bindings{kNif, QStringLiteral("R%1").arg(i, 9, 10, QLatin1Char('0')),
                                          QStringLiteral("OPERADOR R%1").arg(i),
                                          QStringLiteral("R%1").arg(i, 9, 10, QLatin1Char('0')),
                                          QStringLiteral("OPERADOR R%1").arg(i)});
        lote.commit();
        return true;
    }();
    p.correcto = p.correcto && lleno;
    return p;
}

// Reads the declarant back from the database, so programa() must have stored it first.
Collection declarante()
{
    Collection datos;
    clsDeclarante().booObtenerDeclarante(datos, kNif);
    return modelo::instancia(datos, QStringLiteral("DECLARANTE"));
}

// Times only the stretch from the list's close to the return of click(), which runs its handlers
// before returning. Mostrar() has to be reached within that click, or g_cierre would still hold an
// earlier value.
void BM_RefrescoTrasLista(benchmark::State &state)
{
    ProgramaEntrada &p = programa();
    // Declared before the window, so it is destroyed after it.
    PrincipalConLista principal;
    F_DECLARACION ventana;
    Collection declaracion;
    clsDeclaracion().booBAS_MEM(declaracion, declarante(), 2011, QStringLiteral("1T"), 1, QStringLiteral("C"));
    ventana.Datos.add(Variant(declarante()), QStringLiteral("DECLARANTE"));
    ventana.Datos.add(Variant(declaracion), QStringLiteral("DECLARACION"));
    ventana.show();
    // Handles the events pending from show() now, so that they don't fall into the first
    // measurement.
    QApplication::processEvents();
    for (auto _ : state) {
        ventana.cmd(1)->click();
        // Manual time is given in seconds: a close at 10.00 and a return at 10.12 record 0.12,
        // printed as 120 ms.
        state.SetIterationTime(std::chrono::duration<double>(Reloj::now() - g_cierre).count());
    }
    // The thousands dot goes before the conversion: "50.000" becomes 50000.
    state.counters["operaciones"] = ventana.lblDat(5)->text().remove(u'.').toInt();
    if (!p.correcto || ventana.lblDat(5)->text() != QStringLiteral("50.000") || !p.cajas.box().shown().isEmpty())
        state.SkipWithError("the window did not show the declaration's 50,000 operations without a box");
}
// The iteration count and manual timing become part of the printed name,
// "BM_RefrescoTrasLista/iterations:5/manual_time", by which BenchEntrada.cpp looks up the median.
// If the two differ, the target reads "not measured" and counts as unmet.
BENCHMARK(BM_RefrescoTrasLista)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(5);

}  // namespace
