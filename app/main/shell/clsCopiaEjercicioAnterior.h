#pragma once
// clsCopiaEjercicioAnterior: carries last year's persons, presenter, declarants and operators
// into this year's write database, each table after those it refers to, by column name (the
// columns both designs have; presenters and declarants only their contact columns). Every row
// is read before one transaction opens on this year's database: a row whose key is already
// there stays as it is and is counted; any other failure throws and leaves this year's
// database untouched. No window: the window asks and shows.

#include <QString>
#include <QStringList>
#include <functional>

namespace platform {
class Database;
}

class clsCopiaEjercicioAnterior {
public:
    // Asked while another program holds last year's database (the engine's description); true
    // to try again.
    using Reintentar = std::function<bool(const QString &p_strDescripcion)>;

    // Whether `p_strRuta` is last year's write database: the four tables with the columns
    // taken, every row of them readable (a damaged file is refused before anything is offered
    // or written). Traps silently.
    static bool booEsAnterior(const QString &p_strRuta);

    // Copies from `p_strAnterior` (opened read-only) into `p_Destino`. False when the user gave
    // up on a database in use (nothing copied); throws on any other failure (nothing copied).
    // `p_Conservadas` receives "TABLE: n" for each table where n rows of this year stayed.
    static bool booCopiar(const QString &p_strAnterior, platform::Database &p_Destino, const Reintentar &p_reintentar,
                          QStringList &p_Conservadas);
};
