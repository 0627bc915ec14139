/*
 * Loads a fixed table once, in the constructor, and then only answers lookups from it. Rows are
 * stored in m_filas and entered by position in two hash indexes, one keyed by the territory's
 * number and sequence, the other by the common ones, so both directions share the same rows. A
 * lookup tries the exact key, then the key that stands for every sequence, and otherwise hands
 * back the numbers it was given.
 */
#include "clsConversorPartidas.h"

#include "Atrapar.h"
#include "RunError.h"

clsConversorPartidas::clsConversorPartidas()
{
    helpers::sinAviso([&] { CargarConversiones(); });
}

// Every negative sequence gives the same ending: (1710, 2) becomes "K_1710_2", and (6605, -1)
// becomes "K_6605_K", a key that no sequence from 0 up can produce.
QString clsConversorPartidas::strClaveConversion(int32_t p_lngNumero, int32_t p_lngSecuencia)
{
    return QStringLiteral("K_") + QString::number(p_lngNumero) +
           (p_lngSecuencia >= 0 ? QStringLiteral("_") + QString::number(p_lngSecuencia) : QStringLiteral("_K"));
}

void clsConversorPartidas::CargarConversiones()
{
    m_filas.reserve(267);
    const QString vacio;
    for (int32_t n = 1700; n <= 1707; ++n)
        AgregarConversion(n, 0, vacio, n, 1, vacio, vacio, true);
    for (int32_t n = 1800; n <= 1813; ++n)
        AgregarConversion(n, 1, vacio, n, 0, vacio, vacio, true);
    // Every third number from 1814 on is the year text of a reinvestment row, which is not generable.
    for (int32_t n = 1814; n <= 1975; ++n)
        AgregarConversion(n, 1, vacio, n, 0, vacio, vacio, (n - 1814) % 3 != 0);
    for (int32_t n = 2000; n <= 2011; ++n)
        AgregarConversion(n, 1, vacio, n, 0, vacio, vacio, true);
    // Ten lines of five boxes each: the common format numbers the box and takes the line as sequence.
    for (int32_t s = 1; s <= 10; ++s)
        for (int32_t j = 0; j <= 4; ++j)
            AgregarConversion(2320 + 5 * (s - 1) + j, 0, vacio, 2320 + j, s, vacio, vacio, true);
    // The -1 on both sides makes this row a fallback for all sequences of -5249 and 6605; the
    // three rows after it map one number each to sequences 1 to 3 of 1710.
    AgregarConversion(-5249, -1, vacio, 6605, -1, vacio, vacio, true);
    AgregarConversion(-2308, 0, vacio, 1710, 1, vacio, vacio, true);
    AgregarConversion(-2309, 0, vacio, 1710, 2, vacio, vacio, true);
    AgregarConversion(-2310, 0, vacio, 1710, 3, vacio, vacio, true);
    const QString tx = QStringLiteral("TX");
    const QString ent = QStringLiteral("ENT");
    for (int32_t n : {6000, 6100, 6200, 6300, 6400, 6470, 6474, 6475, 6530, 6533, 6534, 4035, 4004, 4014, 4023})
        AgregarConversion(n, -1, tx, n, -1, ent, QStringLiteral("0000"), true);
    for (int32_t n : {3576, 3573})
        AgregarConversion(n, -1, tx, n, -1, ent, QStringLiteral("99"), true);
}

// The row goes in first and the indexes keep its position, not its address, which growth of the
// vector would make stale. Each index is filled in its own guarded step, so a key refused in one
// does not keep the row out of the other; on a duplicate the earlier row stays.
void clsConversorPartidas::AgregarConversion(int32_t p_lngNpTremora, int32_t p_lngNsTremora,
                                             const QString &p_strTpTremora, int32_t p_lngNpComun,
                                             int32_t p_lngNsComun, const QString &p_strTpComun,
                                             const QString &p_strVecComun, bool p_booGenerable)
{
    const int fila = int(m_filas.size());
    m_filas.push_back({p_lngNpTremora, p_lngNsTremora, p_strTpTremora, p_lngNpComun, p_lngNsComun, p_strTpComun,
                       p_strVecComun, p_booGenerable});
    const auto agregar = [fila](QHash<QString, int> &indice, const QString &clave) {
        if (indice.contains(clave))
            throw RunError::fromNumber(kErrDuplicateKey);
        indice.insert(clave, fila);
    };
    helpers::atrapar(QStringLiteral("AgregarConversion"), [&] {
        agregar(m_colConversionesTremora, strClaveConversion(p_lngNpTremora, p_lngNsTremora));
    });
    helpers::atrapar(QStringLiteral("AgregarConversion"), [&] {
        agregar(m_colConversionesComun, strClaveConversion(p_lngNpComun, p_lngNsComun));
    });
}

// Null means that the key has no row. The pointer leads into m_filas, which does not change after
// the constructor.
const clsConversorPartidas::Conversion *clsConversorPartidas::buscar(const QHash<QString, int> &p_colIndice,
                                                                     int32_t p_lngNumero, int32_t p_lngSecuencia) const
{
    const auto it = p_colIndice.constFind(strClaveConversion(p_lngNumero, p_lngSecuencia));
    return it == p_colIndice.cend() ? nullptr : &m_filas[size_t(*it)];
}

// Territory 2327 with sequence 0 is found exactly and gives 2322 with sequence 2. Partida 6000
// with sequence 3 has no exact row, so its fallback sets type "ENT" and "0000" while the sequence
// stays 3; copying the row's -1 there would lose it.
void clsConversorPartidas::ConversionTremora_Comun(int32_t p_lngNumParTremora, int32_t p_lngNumSecTremora,
                                                   int32_t &p_lngNumParComun, int32_t &p_lngNumSecComun,
                                                   QString &p_strTipoComun, QString &p_strValorErrorConversion) const
{
    p_lngNumParComun = p_lngNumParTremora;
    p_lngNumSecComun = p_lngNumSecTremora;
    if (const Conversion *c = buscar(m_colConversionesTremora, p_lngNumParTremora, p_lngNumSecTremora)) {
        p_lngNumParComun = c->NP_COMUN;
        p_lngNumSecComun = c->NS_COMUN;
        p_strTipoComun = c->TP_COMUN;
        p_strValorErrorConversion = c->VEC_COMUN;
    } else if (const Conversion *t = buscar(m_colConversionesTremora, p_lngNumParTremora, -1)) {
        p_lngNumParComun = t->NP_COMUN;
        p_strTipoComun = t->TP_COMUN;
        p_strValorErrorConversion = t->VEC_COMUN;
    }
}

void clsConversorPartidas::ConversionComun_Tremora(int32_t p_lngNumParComun, int32_t p_lngNumSecComun,
                                                   int32_t &p_lngNumParTremora, int32_t &p_lngNumSecTremora,
                                                   QString &p_strTipoTremora, bool &p_booGenerable) const
{
    // A partida without a row counts as generable. Number 1817 with sequence 0 has a row whose
    // flag is false, since 3 % 3 is 0; 1815 gives 1 and stays generable.
    p_booGenerable = true;
    p_lngNumParTremora = p_lngNumParComun;
    p_lngNumSecTremora = p_lngNumSecComun;
    if (const Conversion *c = buscar(m_colConversionesComun, p_lngNumParComun, p_lngNumSecComun)) {
        p_lngNumParTremora = c->NP_TREMORA;
        p_lngNumSecTremora = c->NS_TREMORA;
        p_booGenerable = c->GENERABLE_TREMORA;
        p_strTipoTremora = c->TP_TREMORA;
    } else if (const Conversion *t = buscar(m_colConversionesComun, p_lngNumParComun, -1)) {
        p_lngNumParTremora = t->NP_TREMORA;
        p_booGenerable = t->GENERABLE_TREMORA;
        p_strTipoTremora = t->TP_TREMORA;
    }
}
