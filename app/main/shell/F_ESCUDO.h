#pragma once
// F_ESCUDO: the bilingual introduction screen, with the administration's emblem above a Basque
// panel (left) and a Castilian panel (right), each a bold title and three paragraphs, the
// third in blue. The caller may replace any of the eight texts before showing it modally; the
// labels take them when the window loads. "Onartu/Aceptar" closes it. Nothing it does shows a
// message.

#include <QDialog>
#include <QString>

class F_ESCUDO : public QDialog {
    Q_OBJECT

public:
    explicit F_ESCUDO(QWidget *parent = nullptr);

    QString strTituloCas;
    QString strMsgCas1;
    QString strMsgCas2;
    QString strMsgCas3;
    QString strTituloEus;
    QString strMsgEus1;
    QString strMsgEus2;
    QString strMsgEus3;

protected:
    void showEvent(QShowEvent *event) override;

private:
    void Form_Load();
    bool m_cargada = false;
};
