#pragma once
// The shared objects of the main program, as the entry windows need them (databases, objects,
// messages, screens, code lists, validator), over a copy of the empty write database in a
// folder of its own. One per benchmark run; each benchmark adds the rows it needs.

#include "MessageBox.h"
#include "ProgramaBench.h"

struct ProgramaEntrada {
    platform::ScopedMessageBox cajas;
    benchprograma::Programa base{benchprograma::Listas | benchprograma::Pantallas};
    bool correcto = base.correcto;

    platform::Database &bd() { return base.bd(); }
    // A declarant (person and declarant rows).
    void declarante(const QString &p_strNif, const QString &p_strNombre)
    {
        bd().execute(QStringLiteral("INSERT INTO PERSONAS (NIF, NOMBRE) VALUES (?, ?)"),
                     platform::Bindings{p_strNif, p_strNombre});
        bd().execute(QStringLiteral("INSERT INTO DECLARANTES (NIF) VALUES (?)"), platform::Bindings{p_strNif});
    }
};

// The one program of the run.
inline ProgramaEntrada &programaEntrada()
{
    static ProgramaEntrada unico;
    return unico;
}
