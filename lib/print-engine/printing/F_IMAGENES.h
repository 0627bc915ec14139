#pragma once
// F_IMAGENES: the two not-valid-copy mark pictures of a processor, in its language: a copy not
// valid for presentation, and the same for a development version. PNG pictures of the library's
// resources with a transparent background, so that the page stays readable beneath the mark.

#include <QImage>
#include <QString>

class F_IMAGENES {
public:
    // "E" or "EUS" (trimmed, any case) load the Basque pictures; any other code the Castilian.
    explicit F_IMAGENES(const QString &p_strIdioma = QStringLiteral("C"));
    void CargarIdioma(const QString &p_strIdioma);
    const QImage &picEjemplarNoValido() const { return m_noValido; }
    const QImage &picEjemplarNoValidoDesarrollo() const { return m_desarrollo; }
    void Cerrar();

private:
    QImage m_noValido;
    QImage m_desarrollo;
};
