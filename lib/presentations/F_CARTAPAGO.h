#pragma once
// The payment-letter warning of the presentation manager. Texts are fixed in both languages:
// exactly "C" is Castilian, anything else Basque.

#include "Collection.h"
#include "DialogoSinCierre.h"

#include <QString>
#include <cstdint>
#include <vector>

class QLabel;
class QPushButton;
class QWidget;

// The warning that a declaration without bank data will produce a payment letter; intBoton
// answers 0 yes, 1 no, 2 yes to all.
class F_CARTAPAGO : public DialogoSinCierre {
    Q_OBJECT
public:
    explicit F_CARTAPAGO(QWidget *parent = nullptr);
    QString strIdioma;
    bool booSiUnica = false;
    // One row per item: a collection of the description (1) and the identifier (2).
    Collection colMensajes;
    int16_t intBoton() const { return m_intBoton; }
    int exec() override;
    // The labels of the rows, for the callers that place things under them.
    const std::vector<QLabel *> &descripciones() const { return m_descripciones; }
    const std::vector<QLabel *> &identificativos() const { return m_identificativos; }

private:
    QWidget *m_fra[2] = {};
    QLabel *m_lbl[3] = {};
    QPushButton *m_cmd[3] = {};
    std::vector<QLabel *> m_descripciones;
    std::vector<QLabel *> m_identificativos;
    int16_t m_intBoton = 0;
};
