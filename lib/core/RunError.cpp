#include "RunError.h"

RunError::RunError(int number, const QString &description)
    : std::runtime_error(description.toStdString()), m_number(number), m_description(description)
{
}

QString RunError::standardDescription(int number)
{
    switch (number) {
    case kErrInvalidProcedureCall: return QStringLiteral("Argumento o llamada a procedimiento no válida");
    case kErrOverflow: return QStringLiteral("Desbordamiento");
    case kErrOutOfMemory: return QStringLiteral("Memoria insuficiente");
    case kErrSubscriptOutOfRange: return QStringLiteral("El subíndice está fuera del intervalo");
    case kErrTypeMismatch: return QStringLiteral("No coinciden los tipos");
    case kErrFileNotFound: return QStringLiteral("No se ha encontrado el archivo");
    case kErrDiskFull: return QStringLiteral("Disco lleno");
    case kErrInputPastEnd: return QStringLiteral("La entrada se ha pasado del final del archivo");
    case kErrPermissionDenied: return QStringLiteral("Permiso denegado");
    case kErrPathFileAccess: return QStringLiteral("Error de acceso a la ruta o el archivo");
    case kErrPathNotFound: return QStringLiteral("No se ha encontrado la ruta de acceso");
    case kErrInvalidUseOfNull: return QStringLiteral("Uso no válido de Null");
    case kErrObjectRequired: return QStringLiteral("Se requiere un objeto");
    case kErrDuplicateKey: return QStringLiteral("Esta clave ya está asociada con un elemento de esta colección");
    default: return QStringLiteral("Error %1").arg(number);
    }
}

QString RunError::describe(const std::exception &error)
{
    if (const auto *run = dynamic_cast<const RunError *>(&error))
        return run->description();
    return QString::fromLocal8Bit(error.what());
}
