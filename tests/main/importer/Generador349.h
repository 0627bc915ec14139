#pragma once
// A seeded form-349 import file, shared by the whole-import tests and the benchmark: a number
// of declarations, each a "1" line and its "2" lines (operations, one- and two-record
// rectifications), names with accents and "Ñ", and a few records of each fault the rules
// catch. It also says what an import of it must store.

#include <QRandomGenerator>
#include <QString>
#include <QStringList>
#include <map>
#include <set>

namespace generador349 {

// A valid company tax number "B" + 7 digits + its control digit.
inline QString cif(int p_lngNumero)
{
    const QString digitos = QString::number(4800000 + p_lngNumero).rightJustified(7, u'0');
    int suma = 0;
    for (int i = 0; i < 7; ++i) {
        const int d = digitos[i].digitValue();
        if (i % 2 == 0) {
            const int doble = d * 2;
            suma += doble / 10 + doble % 10;
        } else {
            suma += d;
        }
    }
    return QStringLiteral("B") + digitos + QString::number((10 - suma % 10) % 10);
}

inline QString linea(QChar p_tipo, const QString &p_strNif, std::initializer_list<std::pair<int, QString>> p_campos)
{
    QString l(500, u' ');
    auto poner = [&](int p_pos, const QString &p_texto) { l.replace(p_pos - 1, p_texto.size(), p_texto); };
    poner(1, QString(p_tipo) + QStringLiteral("3492011"));
    poner(9, p_strNif);
    for (const auto &[pos, texto] : p_campos)
        poner(pos, texto);
    return l;
}

struct Fichero {
    QStringList lineas;
    // What the import stores: operations as "NIF|PAIS|NIF_COM|CLAVE", rectifications as
    // "NIF|PAIS|NIF_COM_D|CLAVE|EJERCICIO|PERIODO", and the marks.
    std::set<QString> operaciones;
    std::set<QString> rectificaciones;
    // The rectified side's name of each rectification whose second record brings another one
    // (its counterparty is stored under both names), by the rectification as above.
    std::map<QString, QString> nombresRectificados;
    // The counterparty's name in the file of each operation and rectification above, by it, and
    // each operation's amount in hundredths.
    std::map<QString, QString> nombres;
    std::map<QString, qint64> importes;
    QStringList marcas;
    int rechazadas = 0;   // type-2 records the validation rejects
    int erroneas = 0;     // operations kept with errors (marked "@")
    int registros2 = 0;   // "2" lines
};

// `p_lngDeclaraciones` declarations sharing `p_lngRegistros` "2" lines.
inline Fichero generar(int p_lngDeclaraciones = 100, int p_lngRegistros = 50000, quint32 p_semilla = 349)
{
    QRandomGenerator azar(p_semilla);
    Fichero f;
    const QStringList nombres = {QStringLiteral("LIEFERANT GMBH"), QStringLiteral("SOCIÉTÉ GÉNÉRALE DE LYON"),
                                 QStringLiteral("PEÑA ARGIÑANO SL"), QStringLiteral("ÅKESSON ÖRJAN AB"),
                                 QStringLiteral("MÜLLER UND SÖHNE KG")};
    const QStringList claves = {QStringLiteral("E"), QStringLiteral("A"), QStringLiteral("T"), QStringLiteral("S"),
                                QStringLiteral("I")};
    const QString nombreRectificado = QStringLiteral("NUEVO NOMBRE ÑU");
    const QStringList periodos = {QStringLiteral("1T"), QStringLiteral("2T"), QStringLiteral("3T"), QStringLiteral("4T")};
    const int porDeclaracion = p_lngRegistros / p_lngDeclaraciones;
    int numero = 0;
    for (int d = 0; d < p_lngDeclaraciones; ++d) {
        const QString nif = cif(d + 1);
        const QString periodo = periodos[d % 4];
        const QString nombre = d % 7 == 0 ? QStringLiteral("IÑAKI ETXEBERRIA ARGIÑANO SL")
                                          : QStringLiteral("ZUBIALDE LANTEGIAK %1 SL").arg(d);
        f.lineas << linea(u'1', nif,
                          {{18, nombre.leftJustified(40)}, {59, QStringLiteral("944000349")}, {68, QStringLiteral("JON ARANA ETXEBERRIA").leftJustified(40)},
                           {108, QString(13, u'0')}, {123, QString(13, u'0')}, {136, periodo},
                           {138, QString(9, u'0')}, {147, QString(15, u'0')}, {162, QString(9, u'0')},
                           {171, QString(15, u'0')}});
        f.marcas << nif + QStringLiteral("2011") + periodo;
        const int cuantos = d + 1 == p_lngDeclaraciones ? p_lngRegistros - porDeclaracion * d : porDeclaracion;
        for (int r = 0; r < cuantos;) {
            ++numero;
            const QString nifCom = QString::number(100000000 + numero);
            const QString nombreOp = nombres[azar.bounded(nombres.size())];
            const QString clave = claves[azar.bounded(claves.size())];
            const qint64 base = 100 + azar.bounded(10000000);
            if (numero % 10 == 0 && cuantos - r >= 2) {
                // A rectification: every other one in two records, the second with another name.
                const bool dos = numero % 20 == 0;
                const bool mala = numero % 1000 == 0;  // exercise 2012: erroneous, still stored
                const QString ejercicio = mala ? QStringLiteral("2012") : QStringLiteral("2010");
                const QString periodoRect = periodos[numero % 4];
                f.lineas << linea(u'2', nif,
                                  {{76, QStringLiteral("DE")}, {78, nifCom.leftJustified(15)}, {93, nombreOp.leftJustified(40)},
                                   {133, clave}, {147, ejercicio}, {151, periodoRect},
                                   {153, QString::number(dos ? 0 : base + 1).rightJustified(13, u'0')},
                                   {166, QString::number(base).rightJustified(13, u'0')}});
                ++r;
                if (dos) {
                    f.lineas << linea(u'2', nif,
                                      {{76, QStringLiteral("DE")}, {78, nifCom.leftJustified(15)},
                                       {93, nombreRectificado.leftJustified(40)}, {133, clave},
                                       {147, ejercicio}, {151, periodoRect},
                                       {153, QString::number(base + 7).rightJustified(13, u'0')},
                                       {166, QString(13, u'0')}});
                    ++r;
                }
                const QString rectificacion =
                    nif + QStringLiteral("|DE|") + nifCom + u'|' + clave + u'|' + ejercicio + u'|' + periodoRect;
                f.rectificaciones.insert(rectificacion);
                f.nombres[rectificacion] = nombreOp;
                if (dos)
                    f.nombresRectificados[rectificacion] = nombreRectificado;
                continue;
            }
            QString pais = QStringLiteral("DE");
            QString numeroCom = nifCom;
            QString nifLinea = nif;
            bool rechazada = false;
            if (numero % 307 == 0) {
                pais = QStringLiteral("ES");  // no member state: rejected
                rechazada = true;
            } else if (numero % 401 == 0) {
                numeroCom.clear();  // no counterparty number: rejected
                rechazada = true;
            } else if (numero % 503 == 0) {
                nifLinea = cif(9999);  // another declarant's: rejected
                rechazada = true;
            } else if (numero % 97 == 0) {
                numeroCom = nifCom.left(8) + u'A';  // not a German number: erroneous
                ++f.erroneas;
            }
            f.lineas << linea(u'2', nifLinea,
                              {{76, pais}, {78, numeroCom.leftJustified(15)}, {93, nombreOp.leftJustified(40)},
                               {133, clave}, {134, QString::number(base).rightJustified(13, u'0')}});
            ++r;
            if (rechazada)
                ++f.rechazadas;
            else {
                const QString operacion = nif + u'|' + pais + u'|' + numeroCom + u'|' + clave;
                f.operaciones.insert(operacion);
                f.nombres[operacion] = nombreOp;
                f.importes[operacion] = base;
            }
        }
    }
    f.registros2 = int(f.lineas.size()) - p_lngDeclaraciones;
    return f;
}

}  // namespace generador349
