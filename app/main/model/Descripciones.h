#pragma once
// The descriptions of the code lists (ModeloComun.h), each code looked up once.

#include <QHash>
#include <QString>

namespace modelo {

// The same descriptions, each code looked up once: the code lists do not change while a
// relation of thousands of rows is described.
class Descripciones {
public:
    explicit Descripciones(const QString &p_strIdioma) : m_strIdioma(p_strIdioma) {}
    QString pais(const QString &p_strCodigo);
    QString clave(const QString &p_strCodigo);
    QString periodo(const QString &p_strCodigo);

private:
    QString m_strIdioma;
    QHash<QString, QString> m_paises;
    QHash<QString, QString> m_claves;
    QHash<QString, QString> m_periodos;
};

}  // namespace modelo
