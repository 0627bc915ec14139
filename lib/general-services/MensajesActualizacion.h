#pragma once
// The update message table (group "GESACTS"): codes 1 to 70, then the system's own from 71, in
// the language of the table.

#include "clsGesMsgDll.h"

void CargarMensajesActualizacion(clsGesMsgDll &p_Tabla);
