#pragma once
// The tests of the operation and rectification lists: the entry screens' fixture (built read
// database, a copy of the write template, the shared objects, the scripted box, the modal
// watcher) with one declarant and one declaration, the two windows opened as the declaration
// form opens them, and a watcher that answers the entry windows they open.

#include "entry/EntryFixture.h"

#include "Collection.h"

#include <QPointer>
#include <QStringList>
#include <QTimer>
#include <functional>

class FormularioEntrada;
class FormularioLista;
class ctrlLista;

class ListaDeclaracionTest : public EntryTest {
public:
    static const QString kNif;
    static const QString kPeriodo;
    static constexpr int kEjercicio = 2012;

    void SetUp() override;
    void TearDown() override;

    // The list window of the declaration, with Datos as the declaration form fills it, shown.
    template <class Ventana>
    Ventana *abrir(const QString &p_strIdioma = QStringLiteral("C"))
    {
        auto *ventana = new Ventana;
        prepararVentana(ventana, p_strIdioma);
        return ventana;
    }

    // Every entry window a command opens (non-modal: F_OPERACION, F_RECTIFICACION) is handed to
    // the action once it shows; its name goes to m_entradas. Without action it is cancelled.
    void alAbrirEntrada(const std::function<void(FormularioEntrada *)> &p_accion = {});
    QStringList m_entradas;

    // The shown rows: "cell|cell|...".
    static QStringList filasVisibles(ctrlLista &p_grd);
    // Whether the shown row carries a mark icon.
    static bool booMarcada(ctrlLista &p_grd, int p_intFila);
    // A value of the selected row.
    static QString seleccionado(ctrlLista &p_grd, const QString &p_strCampo);

    // An operation or a rectification of the fixture's declaration (or of another period).
    void operacionDe(const QString &p_strPais, const QString &p_strNifCom, const QString &p_strClave,
                     const QString &p_strNombre, const QString &p_strBase, const Variant &p_marca,
                     const QString &p_strPeriodo = kPeriodo);
    void rectificacionDe(const QString &p_strPaisD, const QString &p_strNifComD, const QString &p_strClaveD,
                         const QString &p_strNombreD, const QString &p_strBaseD, const QString &p_strPaisR,
                         const QString &p_strBaseR, const Variant &p_marca);

    // Text of a PDF file.
    static QString textoPdf(const QString &p_strPdf);
    // The layout check of the list's printed listing (ListasTest::defectosListadoImpreso).
    QStringList defectosListadoImpreso(ctrlLista &p_grd, const QString &p_strPdf);

    QList<QPointer<QWidget>> m_ventanas;

private:
    void prepararVentana(FormularioLista *p_ventana, const QString &p_strIdioma);

    QTimer m_vigilanteEntradas;
    std::function<void(FormularioEntrada *)> m_accionEntrada;
    QList<QPointer<QWidget>> m_vistas;
};
