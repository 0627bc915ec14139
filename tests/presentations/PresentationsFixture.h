#pragma once
// What the presentation tests share: a message table filled in memory, a scripted message box,
// and a way to close the modal window a call opens.
#include "MessageBox.h"
#include "clsGesMSG.h"

#include <QApplication>
#include <QDialog>
#include <QTimer>
#include <functional>
#include <memory>
#include <gtest/gtest.h>

inline void addMessage(clsGesMSG &table, const QString &code, const QString &cas, const QString &eus)
{
    Collection texts;
    texts.add(Variant(cas), QStringLiteral("C"));
    texts.add(Variant(eus), QStringLiteral("E"));
    table.colMensajes.add(Variant(texts), code);
}

inline void fillTreeMessages(clsGesMSG &table)
{
    addMessage(table, QStringLiteral("M_LISTA_ERRORES"), QStringLiteral("Lista de errores"), QStringLiteral("Errore zerrenda"));
    addMessage(table, QStringLiteral("M_SALIR"), QStringLiteral("&Salir"), QStringLiteral("&Irten"));
    addMessage(table, QStringLiteral("M_CARGA_ERRORES"), QStringLiteral("Cargando errores"), QStringLiteral("Erroreak kargatzen"));
    addMessage(table, QStringLiteral("M_CANCELAR"), QStringLiteral("Cancelar"), QStringLiteral("Utzi"));
    addMessage(table, QStringLiteral("M_ESPERE"), QStringLiteral("Espere..."), QStringLiteral("Itxaron..."));
    addMessage(table, QStringLiteral("M_GENERANDO_INFORME"), QStringLiteral("Generando informe"), QStringLiteral("Txostena sortzen"));
}

// Runs `inspect` on the modal window that `open` shows, then closes it. Expects that a modal
// window appeared; polling stops when `open` returns.
inline void withModal(const std::function<void()> &open, const std::function<void(QDialog *)> &inspect)
{
    struct State {
        bool seen = false;
        bool active = true;
        std::function<void(QDialog *)> inspect;
    };
    auto state = std::make_shared<State>();
    state->inspect = inspect;
    auto poll = std::make_shared<std::function<void()>>();
    *poll = [state, weak = std::weak_ptr<std::function<void()>>(poll)] {
        if (!state->active)
            return;
        if (auto *dialog = qobject_cast<QDialog *>(QApplication::activeModalWidget())) {
            state->seen = true;
            state->inspect(dialog);
            dialog->done(0);
        } else if (auto again = weak.lock()) {
            QTimer::singleShot(20, [again] { (*again)(); });
        }
    };
    QTimer::singleShot(0, [poll] { (*poll)(); });
    open();
    state->active = false;
    EXPECT_TRUE(state->seen);
}
