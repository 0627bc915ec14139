/*
 * Keeps the latest main window built; an older one's end leaves a newer registration alone.
 */
#include "VentanaPrincipal.h"

namespace {

VentanaPrincipal *s_actual = nullptr;

}  // namespace

VentanaPrincipal::VentanaPrincipal() { s_actual = this; }

VentanaPrincipal::~VentanaPrincipal()
{
    if (s_actual == this)
        s_actual = nullptr;
}

VentanaPrincipal *VentanaPrincipal::actual() { return s_actual; }
