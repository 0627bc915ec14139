#pragma once
// FormularioListaDeclaracion: what the two lists of one declaration share, its operations
// (F_OPERACION_LISTA) and its rectifications (F_RECTIFICACION_LISTA). The declaration form
// opens them and waits until they unload.
//
// Datos holds "DECLARANTE" and "DECLARACION". The band above the list names the declarant, the
// exercise and the period; the list holds the rows of that declaration only. Commands:
// cmd(0) new, cmd(1) change (also a double click), cmd(2) delete, cmd(3) leave for the other
// list (the switch flag), cmd(4) leave (also Esc). Change, delete and the switch need a
// selected row; on an empty list they do nothing.
//
// A command that opens the counterparty list or an entry window keeps the window to itself
// until that window has closed (FormularioLista::Ocupado): a second editor on the same record,
// a delete under a running change, or leaving under a running command cannot happen.
//
// Each row shows its mark as the icon of "@" when the stored mark is not blank, and the mark
// column itself empty. The commands take no record locks.

#include "ClsAlmacenarMarcas.h"
#include "FormularioLista.h"

#include <QStringList>
#include <optional>

class FormularioEntrada;

namespace platform {
class Bindings;
}

class FormularioListaDeclaracion : public FormularioLista {
    Q_OBJECT

protected:
    struct Definicion {
        QString strLista;          // list definition
        QString strTitulo;         // box title of the commands
        QString strTituloFila;     // box title of the row decoration
        QStringList colOrden;      // default order
        QStringList colTotales;    // columns totalled on paper
        int16_t intFuente = 9;     // print font size
    };
    FormularioListaDeclaracion(const QString &p_strNombre, Definicion p_Definicion, QWidget *parent);

    void Form_Load() override;
    void Comando(int p_intIndice) override;
    void DatosImpresion(int32_t &p_lngTipo, QString &p_strSubtitulo, bool &p_booSubtitulo,
                        int16_t &p_intFuente) const override;

    // The list's own commands: new (no row) or change (the selected row), delete, and the
    // country names of one row.
    virtual void NuevoModificar(const std::optional<Collection> &p_colElemento) = 0;
    virtual void Borrar(const Collection &p_colElemento) = 0;
    virtual void DecorarPaises(Collection &p_colItem) = 0;
    // Sets the flag that makes the declaration form open the other list next.
    virtual void MarcarCambioLista() = 0;

    // Replaces the value under the key, keeping its place among the row's values.
    void SustituirElemento(Collection &p_colItem, const Variant &p_valor, const QString &p_strClave) const;
    // The name of a country code in the window's language; empty when the code is not listed.
    QString strNombrePais(const QString &p_strCodigo) const;
    // A value of a row (an empty text when the row lacks it).
    static QString strCampo(const Collection &p_colFila, const QString &p_strCampo);
    // The key of the declaration in Datos.
    void ClaveDeclaracionDatos(QString &p_strNif, int32_t &p_lngEjercicio, QString &p_strPeriodo,
                               int32_t &p_lngSecuencia) const;

    // New record: when the declarant has stored counterparties, the counterparty list is shown
    // modal; a chosen one goes into `p_strObjeto` of the work data set under the four
    // properties (country name, country code, number, name). False when a look-up failed.
    bool booElegirOperador(Collection &p_Trabajo, const QString &p_strNif, const QString &p_strObjeto,
                           const QStringList &p_colPropiedades);
    // Before a change: whether the row of that key is still stored. A row that another user
    // deleted gives the box that says so and the list is reloaded without it.
    bool booSigueGuardado(const QString &p_strTabla, const QStringList &p_colCampos, const platform::Bindings &p_Clave);
    // A work data set with the same declarant and declaration instances as Datos.
    Collection DatosTrabajo() const;
    // A new entry window for the record of the work data set, shown non-modal and waited for
    // until it has unloaded; what it saved, or nothing. The window is released afterwards.
    template <class Entrada>
    std::optional<Collection> AbrirEntrada(bool p_booAlta, const Collection &p_Trabajo)
    {
        auto *entrada = new Entrada;
        entrada->strIdioma = strIdioma;
        entrada->booAlta = p_booAlta;
        entrada->Datos = p_Trabajo;
        return EsperarEntrada(entrada);
    }
    std::optional<Collection> EsperarEntrada(FormularioEntrada *p_Form);
    // The delete question (texts of "PAN" messages); true on Yes.
    bool booConfirmarBorrado(int p_lngTexto, int p_lngTitulo);
    // Empties the mark store, reloads the list and selects the row the collection names (the
    // selected row after the reload when none is given).
    void RecargarPosicionar(const std::optional<Collection> &p_colSeleccion);

    const Definicion m_Definicion;

private:
    void grd_BeforeShow(Collection &p_colItem, QString &p_strMarca);
    std::optional<Collection> elementoSeleccionado() const;
    void Descargar();

    ClsAlmacenarMarcas m_Marcas;
};
