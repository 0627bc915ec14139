#pragma once
// F_ATTCON: the enquiry-service screen: opening hours, telephones, e-mail and web addresses of
// the administration's service and of the program's support. Title and texts come from the
// screen definition "F_ATTCON" in the language (a failure is shown titled "Form load"). The
// four link labels open their address through the desktop: LblDat(3) and LblDat(7) as
// "mailto:" + the address (cut at the first blank after "@"), LblDat(10) and LblDat(12) as a
// web page ("http://" + the text, unless it names http or https itself). Only http, https
// and mailto addresses are handed on; failures are shown titled "Etiqueta_Click".

#include <QDialog>
#include <QString>

class QLabel;

class F_ATTCON : public QDialog {
    Q_OBJECT

public:
    explicit F_ATTCON(QWidget *parent = nullptr);

    QString strIdioma = QStringLiteral("C");

    // The address a click on the value label `p_intIndice` opens, or empty when it opens
    // nothing (a label that is no link, a blank e-mail label).
    QString strDireccionEnlace(int p_intIndice) const;

protected:
    void showEvent(QShowEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void Form_Load();
    void LblDat_Click(int p_intIndice);

    const QString m_strPantalla = QStringLiteral("F_ATTCON");
    bool m_cargada = false;
};
