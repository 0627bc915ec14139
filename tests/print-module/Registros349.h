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

// Tax numbers with their real check characters: legal persons for the presenter and the
// declarants, a resident and a foreign natural person.
inline const QString kNifPresentador = QStringLiteral("A48000038");
inline const QString kNifDeclarante1 = QStringLiteral("B48000004");
inline const QString kNifDeclarante2 = QStringLiteral("B48000012");
inline const QString kNifDeclarante3 = QStringLiteral("B48000020");
inline const QString kNifPersona = QStringLiteral("12345678Z");
inline const QString kNifExtranjero = QStringLiteral("X1234567L");

// A legal person's tax number of province 48 with its check digit, one for each number.
inline QString cif(int numero)
{
    const QString digitos = QStringLiteral("48%1").arg(numero, 5, 10, QLatin1Char('0'));
    int suma = 0;
    for (int i = 0; i < digitos.size(); ++i) {
        const int d = digitos[i].digitValue();
        suma += i % 2 == 0 ? (2 * d) / 10 + (2 * d) % 10 : d;
    }
    return u'B' + digitos + QString::number((10 - suma % 10) % 10);
}

inline QString numero(qint64 valor, int ancho) { return QStringLiteral("%1").arg(valor, ancho, 10, QLatin1Char('0')); }

// The "1" and "8" records of a declaration of exercise 2011, first quarter, whose declared
// totals are given (amounts in cents); `extra1` and `extra8` overwrite further fields.
inline QString declarante(const QString &nif, const QString &referencia, int operaciones, qint64 centimos,
                          int rectificaciones = 0, qint64 centimosRect = 0, std::initializer_list<Campo> extra1 = {},
                          std::initializer_list<Campo> extra8 = {})
{
    QString uno = registro(u'1', {{2, QStringLiteral("349")}, {5, QStringLiteral("2011")}, {9, nif},
                                  {18, QStringLiteral("EMPRESA PRUEBA SA")}, {136, QStringLiteral("1T")},
                                  {138, numero(operaciones, 9)}, {147, numero(centimos, 15)},
                                  {162, numero(rectificaciones, 9)}, {171, numero(centimosRect, 15)}});
    for (const Campo &campo : extra1)
        uno.replace(campo.inicio - 1, campo.valor.size(), campo.valor);
    QString ocho = registro(u'8', {{2, QStringLiteral("349")}, {5, QStringLiteral("2011")}, {9, nif},
                                   {18, QStringLiteral("EMPRESA PRUEBA SA")}, {58, QStringLiteral("1T")},
                                   {233, QStringLiteral("ADMINISTRADOR")}, {324, referencia}});
    for (const Campo &campo : extra8)
        ocho.replace(campo.inicio - 1, campo.valor.size(), campo.valor);
    return uno + QStringLiteral("\r\n") + ocho + QStringLiteral("\r\n");
}

// An operation record of the declarant of exercise 2011 with a French counterparty.
inline QString operacion(const QString &nif, qint64 centimos, std::initializer_list<Campo> extra = {})
{
    QString linea = registro(u'2', {{2, QStringLiteral("349")}, {5, QStringLiteral("2011")}, {9, nif},
                                    {76, QStringLiteral("FR")}, {78, QStringLiteral("12345678901")},
                                    {93, QStringLiteral("SOCIETE ESSAI")}, {133, QStringLiteral("E")},
                                    {134, numero(centimos, 13)}});
    for (const Campo &campo : extra)
        linea.replace(campo.inicio - 1, campo.valor.size(), campo.valor);
    return linea;
}

// A rectification record (one-line form unless the amounts say otherwise).
inline QString rectificacion(const QString &nif, const QString &ejercicio, const QString &periodo, qint64 centimos,
                             qint64 declarados, std::initializer_list<Campo> extra = {})
{
    QString linea = registro(u'9', {{2, QStringLiteral("349")}, {5, QStringLiteral("2011")}, {9, nif},
                                    {76, QStringLiteral("FR")}, {78, QStringLiteral("12345678901")},
                                    {93, QStringLiteral("SOCIETE ESSAI")}, {133, QStringLiteral("E")},
                                    {147, ejercicio}, {151, periodo}, {153, numero(centimos, 13)},
                                    {166, numero(declarados, 13)}});
    for (const Campo &campo : extra)
        linea.replace(campo.inicio - 1, campo.valor.size(), campo.valor);
    // The main program writes a rectification as a "2" line.
    linea[0] = u'2';
    return linea;
}

// One valid declaration: its "1", its "8" with the reference, and `operaciones` operations of
// 100.00 each, with totals that tie.
inline QString declaracion(const QString &nif, const QString &referencia, int operaciones = 1)
{
    QString texto = declarante(nif, referencia, operaciones, qint64(operaciones) * 10000);
    for (int i = 0; i < operaciones; ++i)
        texto += operacion(nif, 10000) + QStringLiteral("\r\n");
    return texto;
}

inline QString presentador(int declarantes, int relaciones)
{
    return registro(u'0', {{2, QStringLiteral("349")}, {5, QStringLiteral("2011")}, {9, kNifPresentador},
                           {18, QStringLiteral("ASESORIA PRUEBA SL")}, {108, QStringLiteral("1T")},
                           {110, numero(declarantes, 9)}, {119, numero(relaciones, 9)},
                           {129, QStringLiteral("PRES000000001")}})
           + QStringLiteral("\r\n")
           + registro(u'6', {{2, QStringLiteral("349")}, {5, QStringLiteral("2011")}, {9, kNifPresentador},
                             {191, QStringLiteral("GESTOR")}})
           + QStringLiteral("\r\n");
}

}  // namespace registros349
