#pragma once
// A small writer of presentation data files for the tests, from the positions of the form 349
// record design: each record starts blank with its numeric fields zero-filled, then the fields
// the test gives are put at their 1-based start.
#include <QByteArray>
#include <QString>

#include <initializer_list>
#include <utility>

namespace registros349 {

struct Campo {
    int inicio;
    QString valor;
};

inline QString registro(QChar tipo, std::initializer_list<Campo> campos)
{
    struct Forma {
        QChar tipo;
        int longitud;
        std::initializer_list<std::pair<int, int>> numericos;  // start, length
    };
    static const Forma formas[] = {
        {u'0', 500, {{2, 3}, {5, 4}, {59, 9}, {110, 9}, {119, 9}}},
        {u'6', 300, {{2, 3}, {5, 4}, {102, 5}, {107, 9}, {261, 2}, {278, 4}}},
        {u'1', 500, {{2, 3}, {5, 4}, {59, 9}, {108, 13}, {123, 13}, {138, 9}, {147, 15}, {162, 9}, {171, 15}}},
        {u'8', 400, {{2, 3}, {5, 4}, {144, 5}, {149, 9}, {303, 2}, {320, 4}}},
        {u'2', 500, {{2, 3}, {5, 4}, {134, 13}}},
        {u'9', 500, {{2, 3}, {5, 4}, {147, 4}, {153, 13}, {166, 13}}},
        {u'A', 205, {}},
    };
    QString linea;
    for (const Forma &forma : formas) {
        if (forma.tipo != tipo)
            continue;
        linea = QString(forma.longitud, u' ');
        for (const auto &[inicio, largo] : forma.numericos)
            linea.replace(inicio - 1, largo, QString(largo, u'0'));
    }
    linea[0] = tipo;
    for (const Campo &campo : campos)
        linea.replace(campo.inicio - 1, campo.valor.size(), campo.valor);
    return linea;
}

// One declaration of exercise 2011: its "1", its "8" with the reference, and `operaciones`
// operation records.
inline QString declaracion(const QString &nif, const QString &referencia, int operaciones = 1)
{
    QString texto = registro(u'1', {{2, QStringLiteral("349")}, {5, QStringLiteral("2011")}, {9, nif},
                                    {18, QStringLiteral("EMPRESA PRUEBA SA")}, {136, QStringLiteral("1T")},
                                    {138, QStringLiteral("%1").arg(operaciones, 9, 10, QLatin1Char('0'))}})
                    + QStringLiteral("\r\n");
    texto += registro(u'8', {{2, QStringLiteral("349")}, {5, QStringLiteral("2011")}, {9, nif},
                             {18, QStringLiteral("EMPRESA PRUEBA SA")}, {58, QStringLiteral("1T")}, {324, referencia}})
             + QStringLiteral("\r\n");
    for (int i = 0; i < operaciones; ++i)
        texto += registro(u'2', {{2, QStringLiteral("349")}, {5, QStringLiteral("2011")}, {9, nif}, {76, QStringLiteral("FR")},
                                 {78, QStringLiteral("12345678901")}, {93, QStringLiteral("SOCIETE ESSAI")},
                                 {133, QStringLiteral("E")}, {134, QStringLiteral("0000000010000")}})
                 + QStringLiteral("\r\n");
    return texto;
}

inline QString presentador(int declarantes, int relaciones)
{
    return registro(u'0', {{2, QStringLiteral("349")}, {5, QStringLiteral("2011")}, {9, QStringLiteral("A48000001")},
                           {18, QStringLiteral("ASESORIA PRUEBA SL")}, {108, QStringLiteral("1T")},
                           {110, QStringLiteral("%1").arg(declarantes, 9, 10, QLatin1Char('0'))},
                           {119, QStringLiteral("%1").arg(relaciones, 9, 10, QLatin1Char('0'))}})
           + QStringLiteral("\r\n")
           + registro(u'6', {{2, QStringLiteral("349")}, {5, QStringLiteral("2011")}, {9, QStringLiteral("A48000001")}})
           + QStringLiteral("\r\n");
}

}  // namespace registros349
