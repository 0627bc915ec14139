#pragma once
// frmMsgInformativo: a resizable window that shows a quarterly (1) or annual (2) information
// document of the program folder's "_HTML" folder in the language, with a print button, a
// check box by which the user asks not to see that document again, and an accept button.
//
// Use: set strIdioma, call Inicializar, set strFichINI, call Mostrar. Mostrar returns at once
// when the check box is offered and key "InfoTrimestral" / "InfoAnual" of section "Ventanas
// Informativas" of strFichINI holds exactly "N"; otherwise it shows the window modally.
// Accepting with the box ticked writes "N" there. Every step ignores its failures: a missing
// document leaves the text empty, a missing settings file lets the window show.

#include "clsManejadorControles.h"

#include <QDialog>
#include <QString>
#include <cstdint>

class frmMsgInformativo : public QDialog {
    Q_OBJECT

public:
    explicit frmMsgInformativo(QWidget *parent = nullptr);

    QString strIdioma = QStringLiteral("C");
    QString strFichINI;

    void Inicializar(bool p_booMostrarChek, int16_t p_intMsg);
    void Mostrar();

    // The document and the key chosen by Inicializar.
    const QString &strRutaDocumento() const { return m_strRuta; }
    const QString &strClaveMensaje() const { return m_strClave; }

    // Prints the selected text, or the whole document, on the default printer, or into a PDF
    // file where there is none (see helpers::SystemPrinter for where it goes).
    void cmdImprimir_Click();

protected:
    void showEvent(QShowEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void Form_Load();
    void cmd_Click();

    QString m_strCaption;
    QString m_strRuta;
    QString m_strClave;
    bool m_booMostrarCheck = true;
    bool m_cargada = false;
    clsManejadorControles m_objManejador;
};
