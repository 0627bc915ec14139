// An error list of 50,000 registered errors, registered and then emptied one first error at a
// time as the main program does (first grave error, its position, remove it; then warnings and
// messages). Baseline: the same registrations emptied from the front, without any search.
// Targets: within 10 times the baseline; ten times the errors within 20 times the time.
#include "Targets.h"
#include "MessageBox.h"
#include "StorageEngine.h"
#include "clsGestorErrores.h"
#include "clsListaErrores.h"
#include "clsRegError.h"

#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <memory>
#include <random>

namespace {

// Creates a small read database, starts an error manager on it and measures how long a long error
// list takes to fill and empty. loadedManager() builds the manager and keeps it for later
// benchmarks, registered() makes a new list from it with a repeatable random sequence, and the two
// benchmarks differ in how they pick the next error to remove. Registration is inside the timed
// loop in both. main runs them and checks the time of the largest search case and the peak memory.
constexpr int kObjects = 6;
constexpr int kFields = 10;
constexpr int kCodes = 40;

// A read database with kObjects objects of kFields fields and kCodes error codes of the three kinds.
std::shared_ptr<clsGestorErrores> loadedManager()
{
    // Both are static so that the manager, and the folder holding its database, last for the whole
    // run.
    static QTemporaryDir folder;
    static std::shared_ptr<clsGestorErrores> manager;
    if (manager)
        return manager;
    const QString path = folder.filePath(QStringLiteral("lectura.mdb"));
    QString script = QStringLiteral(
        "CREATE TABLE LISTA_ERRORES (CODIGO LONG, TXT_CAS TEXT(255), TXT_EUS TEXT(255), TIPO TEXT(10), ORDEN LONG);"
        "CREATE TABLE MAESTRO_OBJETOS (OBJETO TEXT(50), DES_CAS TEXT(100), DES_EUS TEXT(100), ORDEN LONG);"
        "CREATE TABLE OBJETOS (OBJETO TEXT(50), CAMPO TEXT(50), ORDEN LONG, DES_CAS TEXT(255), DES_EUS TEXT(255));");
    // Indexed by code % 4: remainders 0 and 1 are GRAVE, 2 is AVISO and 3 is MENSAJE, so the 40
    // codes split into 20, 10 and 10.
    const char *kinds[] = {"GRAVE", "GRAVE", "AVISO", "MENSAJE"};
    // ORDEN is a shuffle of 0 to 39, because 7 and 40 share no factor: code 1 gets 7, code 6 gets
    // 42 % 40 = 2. Sorting by ORDEN therefore differs from sorting by code.
    for (int code = 1; code <= kCodes; ++code)
        script += QStringLiteral("INSERT INTO LISTA_ERRORES VALUES (%1, 'Error %1', 'Akatsa %1', '%2', %3);")
                      .arg(code)
                      .arg(QString::fromLatin1(kinds[code % 4]))
                      .arg((code * 7) % kCodes);
    // Objects are ordered backwards, OBJ1 with 5 down to OBJ6 with 0, and the fields inside them
    // are shuffled by (field * 3) % 10, which is also free of repeats.
    for (int object = 1; object <= kObjects; ++object) {
        script += QStringLiteral("INSERT INTO MAESTRO_OBJETOS VALUES ('OBJ%1', 'Objeto', 'Objektua', %2);")
                      .arg(object)
                      .arg(kObjects - object);
        for (int field = 1; field <= kFields; ++field)
            script += QStringLiteral("INSERT INTO OBJETOS VALUES ('OBJ%1', 'CAMPO%2', %3, 'Campo', 'Eremua');")
                          .arg(object)
                          .arg(field)
                          .arg((field * 3) % kFields);
    }
    platform::EngineError error;
    platform::Database::create(path, error)->executeScript(script);
    manager = std::make_shared<clsGestorErrores>();
    // The table names and the database path have to be in place before booInicializar runs.
    manager->strTablaErrores(QStringLiteral("LISTA_ERRORES"));
    manager->strTablaMaestroObjetos(QStringLiteral("MAESTRO_OBJETOS"));
    manager->strTablaObjetos(QStringLiteral("OBJETOS"));
    manager->strBDL(path);
    // On failure the pointer is emptied, so the caller receives null and a later call runs the
    // build again.
    if (!manager->booInicializar())
        manager.reset();
    return manager;
}

std::shared_ptr<clsListaErrores> registered(const std::shared_ptr<clsGestorErrores> &manager, int count)
{
    static QStringList objects;
    static QStringList fields{QStringLiteral("$GENERAL")};
    // Both loops start from the current size, so they fill the static lists on the first call and
    // add nothing afterwards.
    for (int object = objects.size() + 1; object <= kObjects; ++object)
        objects << QStringLiteral("OBJ%1").arg(object);
    for (int field = fields.size(); field <= kFields; ++field)
        fields << QStringLiteral("CAMPO%1").arg(field);
    // The fixed seed gives both benchmarks the same errors in the same order.
    std::mt19937 random(349);
    const auto list = manager->objCrearListaErrores();
    for (int i = 0; i < count; ++i) {
        const QString &object = objects[int(random() % kObjects)];
        // The extra one makes room for $GENERAL at index 0. There are 6 * 11 * 40 = 2,640
        // combinations of object, field and code, so 50,000 registrations are bound to contain
        // repeats.
        const QString &field = fields[int(random() % (kFields + 1))];
        list->booAgregarError(1 + int(random() % kCodes), object, 0, field);
    }
    return list;
}

void BM_BaselineRegisterAndDrainFromFront(benchmark::State &state)
{
    platform::ScopedMessageBox boxes;
    const auto manager = loadedManager();
    for (auto _ : state) {
        const auto list = registered(manager, int(state.range(0)));
        // Positions in the collection start at 1, so removeAt(1) takes the front element.
        Collection errors = list->colErrores();
        while (errors.count() > 0)
            errors.removeAt(1);
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_BaselineRegisterAndDrainFromFront)->Arg(50000)->Unit(benchmark::kMillisecond);

void BM_RegisterAndDrainFirstErrors(benchmark::State &state)
{
    platform::ScopedMessageBox boxes;
    const auto manager = loadedManager();
    for (auto _ : state) {
        const auto list = registered(manager, int(state.range(0)));
        Collection errors = list->colErrores();
        // Drains one kind completely before the next. The inner loop ends when the search returns
        // null, which relies on removals from errors being seen by the list's own searches.
        for (auto next : {&clsListaErrores::objPrimerError, &clsListaErrores::objPrimerAviso,
                          &clsListaErrores::objPrimerMensaje}) {
            while (const auto first = ((*list).*next)())
                errors.removeAt(list->lngPosicionRegistro(first));
        }
        // Besides an empty list, at least one message containing "No se pudo" is expected;
        // clearing the box afterwards makes the next iteration prove its own.
        if (errors.count() != 0 || !boxes->texts().filter(QStringLiteral("No se pudo")).size())
            state.SkipWithError("the list was not emptied");
        boxes->clear();
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_RegisterAndDrainFirstErrors)->Arg(5000)->Arg(50000)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char **argv)
{
    // The run name carries the Arg value, so changing the sizes registered above means changing it
    // here too. The &= still evaluates the memory check when the time target is missed.
    return benchtargets::run(argc, argv, [](const benchtargets::Recorder &runs) {
        // The error list of a check of 50,000 operations, registered and shown first error first.
        bool met = benchtargets::under("50,000 errors registered and drained first error first",
                                       runs.milliseconds("BM_RegisterAndDrainFirstErrors/50000"), 1000.0);
        met &= benchtargets::peakMemoryUnder(300.0);
        return met;
    });
}
