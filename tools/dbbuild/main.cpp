// dbbuild <source-folder> <output-file>: builds a database from its text form.
#include "DatabaseBuilder.h"

#include <QCoreApplication>
#include <QTextStream>

// Hands the two paths to a DatabaseBuilder and turns the outcome into an exit code: 0 when the
// database is in place, 1 after printing the build errors, 2 for a wrong number of arguments.
int main(int argc, char **argv)
{
    QCoreApplication application(argc, argv);
    const QStringList arguments = application.arguments();
    QTextStream errorStream(stderr);
    if (arguments.size() != 3) {
        errorStream << "usage: dbbuild <source-folder> <output-file>\n";
        return 2;
    }
    DatabaseBuilder builder(arguments.at(1), arguments.at(2));
    if (builder.build())
        return 0;
    for (const QString &error : builder.errors())
        errorStream << error << '\n';
    return 1;
}
