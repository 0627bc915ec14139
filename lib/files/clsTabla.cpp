/*
 * Models a block of fields that repeats for a number of rows inside a fixed-width record.
 * AsignarPropiedades sets the row count, the name and the number of fields still expected;
 * AgregarCampo then consumes that number, and booAgregar_LngIni_Campos places the fields once they
 * are all there. The remaining methods mostly walk the rows and, inside each row, the fields,
 * handing the record or the data to ClsCampo and gathering what it gives. Most of them trap
 * exceptions, show them through reportFailure and answer with a failure result, so a caller has to
 * look at the result.
 */
#include "clsTabla.h"

#include "FileSupport.h"
#include "HelperSupport.h"
#include "ModFunction.h"
#include "RunError.h"

#include <cmath>
#include <limits>
#include <memory>

using files::reportFailure;
using helpers::trimBlanks;
using helpers::upperTrim;

// The normalized name is also the key under which strValorFichero looks for this table's rows in
// the data.
void clsTabla::setStrNombre(const QString &name) { m_nombre = upperTrim(name); }

// Length of one row: the sum of the real lengths of its fields, 0 for a table without fields.
int32_t clsTabla::lngLongitudFila() const
{
    int32_t length = 0;
    forEachField([&](const ClsCampo &field) { length += field.lngLongRealCampo(); });
    return length;
}

// Length of the whole block, row length times rows: a row of 20 with 3 rows gives 60.
int32_t clsTabla::lngLongRealTabla() const
{
    // The product is taken in 64 bits so that it can be compared before narrowing; 50000 by 50000
    // exceeds the 32-bit range and gives 0 instead of a wrapped number.
    const qint64 length = qint64(lngLongitudFila()) * m_filas;
    return length > std::numeric_limits<int32_t>::max() ? 0 : int32_t(length);
}

int32_t clsTabla::lngLongitudCampo(const QString &p_strCampo) const
{
    try {
        const auto field = m_campos.item(p_strCampo).objectAs<ClsCampo>();
        // An item that is not a ClsCampo becomes a type mismatch, which the catch below turns into
        // a box and length 0.
        if (!field)
            throw RunError::fromNumber(kErrTypeMismatch);
        return field->intLongCampo();
    } catch (const std::exception &error) {
        reportFailure(QStringLiteral("Longitud Campo"), error);
        return 0;
    }
}

QString clsTabla::strExtraerCampo(const QString &p_strRegistro, const QString &p_strCampo) const
{
    try {
        const auto field = m_campos.item(p_strCampo).objectAs<ClsCampo>();
        if (!field)
            throw RunError::fromNumber(kErrTypeMismatch);
        QString text;
        for (int32_t row = 1; row <= m_filas; ++row)
            text = field->strExtraerValor(p_strRegistro, int16_t(row));
        return text;
    } catch (const std::exception &error) {
        reportFailure(QStringLiteral("Extraer Campo"), error);
        return QString();
    }
}

// Each property is read in its own try block, so a failure in one is reported and the others are
// still set.
void clsTabla::AsignarPropiedades(const Collection &p_Datos)
{
    const QString title = QStringLiteral("Asignar Propiedades");
    // Cleared first: when TIPO_DATO is missing or is not a number the table has no rows, and the
    // row loops do nothing.
    m_filas = 0;
    try {
        if (const std::optional<double> rows = files::fixedNumber(p_Datos.item(QStringLiteral("TIPO_DATO")).toString())) {
            // Halves go to the even neighbour: 2.5 gives 2 rows, 3.5 gives 4.
            const double rounded = roundHalfEven(*rows);
            // The range is checked while the value is still a double, because converting an
            // out-of-range double to an integer is undefined.
            if (std::fabs(rounded) > std::numeric_limits<int32_t>::max())
                throw RunError::fromNumber(kErrOverflow);
            m_filas = int32_t(rounded);
        }
    } catch (const std::exception &error) {
        reportFailure(title, error);
    }
    try {
        setStrNombre(p_Datos.item(QStringLiteral("NOMBRE")).toString());
    } catch (const std::exception &error) {
        reportFailure(title, error);
    }
    try {
        // For a table LONGITUD holds how many fields it is to receive, not a width in characters.
        // If reading it fails, the previous count stays.
        const double expected = roundHalfEven(Val(p_Datos.item(QStringLiteral("LONGITUD")).toString()));
        if (std::fabs(expected) > std::numeric_limits<int32_t>::max())
            throw RunError::fromNumber(kErrOverflow);
        m_camposEsperados = int32_t(expected);
    } catch (const std::exception &error) {
        reportFailure(title, error);
    }
}

// Builds a field from its definition row and stores it under its own name. Once the expected count
// has reached 0, further fields are refused with a box.
void clsTabla::AgregarCampo(const Collection &p_Datos, const QString &p_strFormato, const QString &p_strTablaBD,
                            bool p_booConClave)
{
    Q_UNUSED(p_booConClave);
    if (m_camposEsperados <= 0) {
        reportFailure(QStringLiteral("Gestor Ficheros"),
                      QStringLiteral("La tabla '") + m_nombre + QStringLiteral("' ya tiene los campos que necesita."));
        return;
    }
    try {
        auto field = std::make_shared<ClsCampo>();
        if (field->booAsignarPropiedades(p_Datos, p_strFormato, p_strTablaBD))
            m_campos.add(Variant(std::shared_ptr<ObjectBase>(field)), field->strNombreCampo());
    } catch (const std::exception &error) {
        reportFailure(QStringLiteral("Agregar Campo"), error);
    }
    // The count goes down for every definition handled, including one the field refused or that
    // threw: with 3 expected, the fourth call is refused whatever became of the first three.
    --m_camposEsperados;
}

// Gives every field its start position and moves p_lngInicial to the first position after the
// table. Call it after all fields are added, since the row length depends on all of them.
bool clsTabla::booAgregar_LngIni_Campos(int32_t &p_lngInicial)
{
    const QString title = QStringLiteral("Longitud Inicial Campo");
    if (m_campos.count() == 0) {
        // Two failures of the walk over a table without fields: no row length, no first field.
        reportFailure(title, RunError::standardDescription(kErrSubscriptOutOfRange));
        reportFailure(title, RunError::standardDescription(kErrSubscriptOutOfRange));
        return true;
    }
    try {
        const int32_t rowLength = lngLongitudFila();
        // The walk advances a copy, so p_lngInicial keeps its value when a field refuses or
        // something throws.
        int32_t running = p_lngInicial;
        bool accepted = true;
        for (const auto &entry : m_campos) {
            const auto field = entry.value.objectAs<ClsCampo>();
            if (!field || !field->booAgregar_LngIni_Campos(true, running, rowLength)) {
                accepted = false;
                break;
            }
        }
        if (!accepted)
            return false;
        const auto first = m_campos.item(1).objectAs<ClsCampo>();
        // The next start is counted from the first field's place in row 1: start 11, row length 20
        // and 3 rows give 71.
        p_lngInicial = first->lngPosicionInicial(1) + rowLength * m_filas;
        return true;
    } catch (const std::exception &error) {
        reportFailure(title, error);
        return false;
    }
}

// Adds one collection of values per row to p_Datos. A refusing field makes the result false but
// does not stop the walk, so the values of the others are still delivered.
bool clsTabla::booObtenerValorCampo(const QString &p_strRegistro, Collection &p_Datos) const
{
    bool passed = true;
    try {
        for (int32_t row = 1; row <= m_filas; ++row) {
            Collection values;
            forEachField([&](const ClsCampo &field) {
                if (!field.booLlenarColeccion(p_strRegistro, row, values))
                    passed = false;
            });
            // A row without values adds no entry, so an entry's place in p_Datos need not equal
            // its row number.
            if (values.count() > 0)
                p_Datos.add(Variant(values));
        }
    } catch (const std::exception &error) {
        reportFailure(QStringLiteral("Valor Campo"), error);
        passed = false;
    }
    return passed;
}

// Unlike booObtenerValorCampo, all rows write into the same collection, with no grouping by row.
bool clsTabla::booFTO_CamposValoresCOL(const QString &p_strRegistro, Collection &p_Datos) const
{
    bool passed = true;
    try {
        for (int32_t row = 1; row <= m_filas; ++row) {
            forEachField([&](const ClsCampo &field) {
                if (!field.booFTO_CamposValoresCOL(p_strRegistro, row, p_Datos))
                    passed = false;
            });
        }
    } catch (const std::exception &error) {
        reportFailure(QStringLiteral("FTO CampoValoresCOL"), error);
        passed = false;
    }
    return passed;
}

bool clsTabla::booCargar_Maestro(const QString &p_strRegistro, Collection &p_Maestro, const QString &p_strMaestro) const
{
    bool passed = true;
    try {
        // The view is resolved from its name once, before the loops, and not again for each field.
        const ClsCampo::Vista vista = ClsCampo::vistaDe(p_strMaestro);
        for (int32_t row = 1; row <= m_filas; ++row) {
            Collection entries;
            for (const auto &entry : m_campos) {
                const auto field = entry.value.objectAs<ClsCampo>();
                if (!field || !field->booCargar_Maestro(p_strRegistro, row, entries, vista)) {
                    passed = false;
                    // Ends this row only: the entries already gathered are still added below, and
                    // the following rows are still read.
                    break;
                }
            }
            if (entries.count() > 0)
                p_Maestro.add(Variant(entries));
        }
    } catch (const std::exception &error) {
        reportFailure(QStringLiteral("Carga Maestro"), error);
        passed = false;
    }
    return passed;
}

// Composes the table's part of a record from the collection of rows stored under the table's name.
// Without such a collection it shows two boxes and returns the empty text. Refusals by single
// fields are passed on through fault.
QString clsTabla::strValorFichero(const Collection &p_Datos, const QString &p_strMa, FieldFault *fault) const
{
    Q_UNUSED(p_strMa);
    std::optional<Collection> rows;
    try {
        rows = p_Datos.item(trimBlanks(m_nombre)).toCollection();
        if (!rows)
            throw RunError::fromNumber(kErrTypeMismatch);
    } catch (const std::exception &error) {
        reportFailure(QStringLiteral("Fichero Datos"), error);
        reportFailure(QStringLiteral("Valor Fichero"), QStringLiteral("No se encuentra la Tabla '") + m_nombre
                                                            + QStringLiteral("' en el objeto '") + m_nombre
                                                            + QStringLiteral("'."));
        return QString();
    }
    QString text;
    for (int32_t row = 1; row <= m_filas; ++row) {
        // A row that is not supplied, or is not a collection, leaves this empty, and its fields
        // are still asked for their text. With 3 rows defined and 2 given, row 3 is composed from
        // no values; given rows beyond m_filas are ignored.
        Collection values;
        if (row <= rows->count()) {
            if (std::optional<Collection> given = rows->item(row).toCollection())
                values = *given;
        }
        forEachField([&](const ClsCampo &field) { text += field.strValorFichero_PorNombre(values, fault); });
    }
    return text;
}

// Checks every field of every row without stopping at the first error, so p_Errores collects them
// all in one pass.
bool clsTabla::booVerificarRegistro(const QString &p_strRegistro, int16_t p_intFila, Collection &p_Errores,
                                    clsInformeErrores *p_objInforme) const
{
    Q_UNUSED(p_intFila);
    bool passed = true;
    try {
        for (int32_t row = 1; row <= m_filas; ++row) {
            forEachField([&](const ClsCampo &field) {
                if (!field.booVerificarRegistro(p_strRegistro, row, p_Errores, p_objInforme, true))
                    passed = false;
            });
        }
    } catch (const std::exception &error) {
        reportFailure(QStringLiteral("Verificar Registro"), error);
        passed = false;
    }
    return passed;
}

// One line of the formats summary, in columns of fixed width; leading fills the first, and the
// last two hold the rows and the fields per row.
QString clsTabla::strResumenTabla(const QString &leading, const QString &separator) const
{
    using ModFunction::strAjustarNumero;
    using ModFunction::strAjustarTexto;
    return QStringLiteral(" ") + strAjustarTexto(5, leading, false) + separator + QStringLiteral(" ")
           + strAjustarTexto(4, QStringLiteral("TAB"), false) + separator + QStringLiteral(" ")
           + strAjustarTexto(32, m_nombre, false) + separator + QStringLiteral(" ") + strAjustarNumero(m_filas, 3)
           + QStringLiteral(" ") + separator + QStringLiteral(" ") + strAjustarNumero(intCampos(), 2);
}

void clsTabla::ObtenerInforme(Collection &p_Datos, int16_t &p_intNumCampo) const
{
    try {
        for (int32_t row = 1; row <= m_filas; ++row) {
            forEachField([&](const ClsCampo &field) {
                // The number runs on across rows and returns to the caller: from 0, two rows of
                // three fields are numbered 1 to 6.
                ++p_intNumCampo;
                field.ObtenerInforme(int16_t(row), p_Datos, p_intNumCampo);
            });
        }
    } catch (const std::exception &error) {
        reportFailure(QStringLiteral("Obtener Informe"), error);
    }
}

void clsTabla::ObtenerDatosTabla(Collection &p_Datos, int16_t &p_intNumCampo, const QString &p_strFormato,
                                 const Idioma &p_Idioma) const
{
    try {
        for (int32_t row = 1; row <= m_filas; ++row) {
            forEachField([&](const ClsCampo &field) {
                ++p_intNumCampo;
                Collection description;
                // The format name goes in first, so it is the first value of each description row,
                // ahead of what the field adds.
                description.add(Variant(p_strFormato));
                field.ObtenerDatosCampo(p_intNumCampo, int16_t(row), description, p_Idioma);
                p_Datos.add(Variant(description));
            });
        }
    } catch (const std::exception &error) {
        reportFailure(QStringLiteral("Obtener Informe"), error);
    }
}

bool clsTabla::booLstbox_Maestro(Collection &p_Datos, Collection &p_colLst, QString &p_strObjeto) const
{
    bool passed = true;
    try {
        for (int32_t row = 1; row <= m_filas; ++row) {
            for (const auto &entry : m_campos) {
                const ClsCampo *field = files::itemAs<ClsCampo>(entry.value);
                if (!field || !field->booLstbox_Maestro(p_Datos, p_colLst, p_strObjeto)) {
                    passed = false;
                    // As in booCargar_Maestro, a refusal skips the rest of this row only; later
                    // rows are still listed, and the result is false.
                    break;
                }
            }
        }
    } catch (const std::exception &error) {
        reportFailure(QStringLiteral("Listbox_Maestro"), error);
        passed = false;
    }
    return passed;
}
