/*
 * Writes a list of values as one line of brace records and reads such a line back with a small
 * state machine, trimming each value on both ways.
 */
#include "B_FICHEROS_ESPECIALES.h"

#include "FileSupport.h"
#include "HelperSupport.h"
#include "RunError.h"

namespace B_FICHEROS_ESPECIALES {

QString strComponerRegistroLlaves(const Collection &p_colDatos)
{
    QString record;
    try {
        for (const auto &entry : p_colDatos) {
            // An object has no text to write, so it ends the whole record instead of leaving a gap
            // that would shift the values after it.
            if (entry.value.isObject())
                throw RunError::fromNumber(kErrTypeMismatch);
            // Each item adds at least "{}", so the record is empty only before the first one; an
            // empty first value still gets its comma after it.
            if (!record.isEmpty())
                record += u',';
            record += u'{' + helpers::trimBlanks(entry.value.toString()) + u'}';
        }
    } catch (const std::exception &error) {
        files::reportFailure(QStringLiteral("Componer Registro"), error);
        return QString();
    }
    return record;
}

bool booDescomponerRegistroLlaves(const QString &p_strRegistro, Collection &p_colDatos)
{
    try {
        p_colDatos.clear();
        // For "{A}x,{B" the value A is added, x is skipped up to the comma, and B is dropped
        // because the text ends while still Inside.
        enum class State { Before, Inside, After } state = State::Before;
        QString value;
        for (const QChar character : p_strRegistro) {
            switch (state) {
            case State::Before:
                if (character == u'{')
                    state = State::Inside;
                break;
            case State::Inside:
                if (character == u'}') {
                    p_colDatos.add(Variant(helpers::trimBlanks(value)));
                    // Emptied here so the next value starts from nothing.
                    value.clear();
                    state = State::After;
                } else {
                    value += character;
                }
                break;
            case State::After:
                if (character == u',')
                    state = State::Before;
                break;
            }
        }
        return true;
    } catch (const std::exception &error) {
        files::reportFailure(QStringLiteral("Descomponer Registro"), error);
        return false;
    }
}

}  // namespace B_FICHEROS_ESPECIALES
