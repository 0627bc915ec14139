#pragma once
// F_NIF: the dialog "Modificar Nif" in which the user types the new tax id of a record whose
// key is a tax id (in this system, a declarant). It checks the value, opens its own connection
// to the write database and carries the change out through clsModNifPublica, configured and
// checked by its owner clsModNifPrivada. The outcome is read from booModificado and strNif
// after it closed.

#include "FormularioEntrada.h"
#include "Variant.h"
#include "clsModNifPrivada.h"
#include "clsModNifPublica.h"

#include <QMap>
#include <QStringList>
#include <memory>

namespace Ui {
class F_NIF;
}

class F_NIF : public FormularioEntrada, public iVentanaNif {
    Q_OBJECT

public:
    explicit F_NIF(QWidget *parent = nullptr);
    ~F_NIF() override;

    // In: the current tax id; out: the new one after a change, empty otherwise.
    QString strNif;
    bool booModificado = false;
    bool booNifNuevoExistente = false;
    QString strTabla;
    QString strCampo;
    QString strcampoOpcional;
    Variant varValorOpcional;
    QString strCampoMarcaError;
    Variant varValorErrorNif;
    QString strMensajeDup;
    QString strMensajeProhibido;
    QStringList colNifProhibido;
    QMap<QString, QString> colMensajeProhibido;
    QString strMSG_NoSeModificoNif;
    QString strMSG_NifIncorrecto;
    QString strBaseDatos;
    int16_t intAppRevision = 0;
    bool booAdmitirNifIncorrecto = false;
    bool booFormatearNifIncorrecto = true;
    clsModNifPrivada *objModNifPrivada = nullptr;
    std::unique_ptr<clsModNifPublica> objModNifPublica;

    // Registers a value that may not become the new tax id, with its own message when given.
    bool booAgregarNif(const QString &p_strCampoNif, const QString &p_strMensajeProhibido);

    clsModNifPublica &objCambio() override { return *objModNifPublica; }
    void Configurar(const QString &p_strBaseDatos, int16_t p_intAppRevision, clsModNifPrivada *p_objGestor) override;
    void PonerMensajes(const QString &p_strNoSeModificoNif, const QString &p_strNifIncorrecto) override;
    QString strIdiomaDialogo() const override { return strIdioma; }
    void Mostrar() override { exec(); }

protected:
    void Cargar() override;
    void cmd_Click(int p_intIndice) override;
    void txt_LostFocus(int p_intIndice) override;

private:
    bool booValidarNifNuevo(const QString &p_strValor, QString &p_strMensaje);

    std::unique_ptr<Ui::F_NIF> m_ui;
    QString strNifAnterior;
};
