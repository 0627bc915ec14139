#pragma once
// MotivosDeFallo: the reasons that an output road shows in its boxes, kept for the error file.
// While it lives it stands in front of the message-box service: every box still goes to the
// service it replaced (a window, or standard error in a run without windows), and the text of
// every box that reports a failure (information, exclamation or critical icon; neither a
// question nor a plain notice) is kept once, in the order shown. The run writes them into the
// error file when its outputs fail, where the main program's error window shows them.
// Releasing it puts the replaced service back; objects of this kind nest.
#include "MessageBox.h"

#include <QStringList>

namespace zhm {

class MotivosDeFallo : public platform::MessageBoxService {
public:
    MotivosDeFallo();
    ~MotivosDeFallo() override;
    MotivosDeFallo(const MotivosDeFallo &) = delete;
    MotivosDeFallo &operator=(const MotivosDeFallo &) = delete;

    platform::MsgAnswer show(const QString &title, const QString &text, platform::MsgIcon icon,
                             platform::MsgButtons buttons, int defaultButton = 1) override;

    // The texts kept, each on one line.
    const QStringList &motivos() const { return m_motivos; }

private:
    platform::MessageBoxService *m_anterior;
    QStringList m_motivos;
};

}  // namespace zhm
