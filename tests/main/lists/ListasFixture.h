#pragma once
// The list windows' tests: the entry screens' fixture (the program started on a copy of the
// shipped program folder, keyboard helpers), with the start-up's network manager over the lock
// database of that folder, a second program that can hold locks there, and helpers that read a
// window's list and answer the windows a command opens.

#include "entry/EntryFixture.h"

#include <QApplication>
#include <QPointer>
#include <QProcess>
#include <QStringList>
#include <functional>
#include <memory>
#include <vector>

class Mdi;
class ctrlLista;

class ListasTest : public EntryTest {
public:
    void SetUp() override;
    void TearDown() override;

    // The shown rows of a list control, each "cell|cell|...".
    static QStringList filasLista(ctrlLista &p_grd);
    // The list printed by its print command into `p_strPdf` (the question answered Yes on
    // `p_box`), then the layout check of that listing: every shown cell must stand whole in it,
    // no word overlap another or run past the sheet (headings are cut to their column's width).
    static QStringList defectosListadoImpreso(ctrlLista &p_grd, const QString &p_strPdf, platform::ScriptedMessageBox &p_box);
    // A declaration with its presentation stamp, `p_lngOperaciones` operations and
    // `p_lngRectificaciones` rectifications, all in one transaction.
    void declaracionCompleta(const QString &p_strNif, int p_lngEjercicio, const QString &p_strPeriodo,
                             int p_lngSecuencia, int p_lngOperaciones, int p_lngRectificaciones);

    // Each visible window of class `p_strClase` that opens from now on is handed once to the
    // action; the windows handed over are counted in m_atendidas.
    void alAbrir(const char *p_strClase, const std::function<void(QWidget *)> &p_accion);
    int m_atendidas = 0;

    // Opens every list and entry window as the user does, from the declarant list down (a new
    // declarant, the declarant's declarations, a declaration with its operation and
    // rectification lists and a new entry of each), handing each window to `p_comprobar` once it
    // shows; the entries are closed after. Needs a declarant with one declaration; ASSERTs inside.
    void recorrerListasYEntradas(Mdi &mdi, const std::function<void(QWidget *)> &p_comprobar);

    // The start-up's main window in the language, out of its maximised state, shown.
    Mdi &principal(const QString &p_strIdioma = QStringLiteral("C"));
    // The open (not unloaded) window of that class in the main window's area, or nullptr.
    template <class T>
    T *abierta() const;

    // Another program on the same working folder, connected shared; `orden` sends it one
    // command ("lock DECLARANTE X", "unlock DECLARANTE X") and answers its reply.
    QProcess &otroPrograma();
    static QString orden(QProcess &p_proceso, const QString &p_strOrden);
    // The rows of the lock table as "OBJETO|VALOR".
    QStringList bloqueos() const;

    QString bdRed() const;

private:
    QTimer m_vigilanteVentanas;
    std::vector<std::unique_ptr<QProcess>> m_procesos;
};

template <class T>
T *ListasTest::abierta() const
{
    for (QWidget *ventana : QApplication::allWidgets())
        if (auto *lista = qobject_cast<T *>(ventana); lista && !lista->booFinPantalla && lista->isVisible())
            return lista;
    return nullptr;
}
