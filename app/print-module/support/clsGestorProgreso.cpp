#include "clsGestorProgreso.h"

#include <QCoreApplication>

#include <csignal>

namespace gpro {

namespace {

volatile std::sig_atomic_t cancelRequested = 0;

extern "C" void onCancelSignal(int) { cancelRequested = 1; }

constexpr qint64 kEventInterval = 50;

}  // namespace

clsGestorProgreso::clsGestorProgreso() { m_eventos.start(); }

bool clsGestorProgreso::booCancelado() const { return cancelRequested != 0; }

void clsGestorProgreso::ProcesarEventos()
{
    if (m_eventos.elapsed() < kEventInterval)
        return;
    m_eventos.restart();
    if (QCoreApplication::instance())
        QCoreApplication::processEvents();
}

void clsGestorProgreso::InstalarSenales()
{
    struct sigaction action {};
    action.sa_handler = onCancelSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    sigaction(SIGTERM, &action, nullptr);
    sigaction(SIGINT, &action, nullptr);
}

}  // namespace gpro
