#pragma once

#include "MessageBox.h"

#include <QList>
#include <QString>
#include <QStringList>

namespace modelo {

// Holds back the boxes that have only an OK button, from its construction until `soltar` (or
// its end), and hands every other to the service that was installed before it; then shows
// what it held, in order. The write scope holds one, and so does a read that keeps a read
// lock while it runs.
class CajasRetenidas : public platform::MessageBoxService {
public:
    CajasRetenidas();
    ~CajasRetenidas() override;
    CajasRetenidas(const CajasRetenidas &) = delete;
    CajasRetenidas &operator=(const CajasRetenidas &) = delete;

    platform::MsgAnswer show(const QString &title, const QString &text, platform::MsgIcon icon,
                             platform::MsgButtons buttons, int defaultButton) override;
    // Puts the earlier service back and shows what was held; nothing more is held after it.
    void soltar();
    // Puts the earlier service back without showing what was held, and answers its texts.
    QStringList descartar();

private:
    struct Caja {
        QString titulo;
        QString texto;
        platform::MsgIcon icono;
    };
    platform::MessageBoxService *m_anterior;
    QList<Caja> m_retenidas;
    bool m_reteniendo = true;
};

}  // namespace modelo
