// Pictures of the import wizard's steps, its error list and its rejected records, in both
// languages.
#include "ImportsFixture.h"
#include "Pictures.h"
#include "QtTranslations.h"

#include <QApplication>
#include <QDialog>
#include <QLineEdit>
#include <QRadioButton>
#include <QTimer>

namespace {

class WizardPictures : public ImportsFixture {};

// Saves and closes the next modal window, looking for it every 50 ms for up to 10 s.
void grabModal(const QString &file, int tries = 200)
{
    // Returns at once, so the caller can go on to open the window that blocks. The lambda holds
    // copies of its values because this call has ended by the time it runs.
    QTimer::singleShot(50, [file, tries] {
        if (auto *modal = qobject_cast<QDialog *>(QApplication::activeModalWidget())) {
            modal->grab().save(file);
            modal->done(0);
        } else if (tries > 0) {
            // Each look arms the next one with one try fewer; at 0 the search ends quietly, with
            // no picture and no test failure.
            grabModal(file, tries - 1);
        }
    });
}

TEST_F(WizardPictures, eachStepInBothLanguages)
{
    const QString carpeta = pictures::folder();
    const QString uno = QStringLiteral("B48000001");
    for (const QString &idioma : {QStringLiteral("C"), QStringLiteral("E")}) {
        // A new importer for each language, so the alImportar handler set at the end of the first
        // pass doesn't carry over into the second.
        m_importador = std::make_shared<ImportadorPrueba>();
        m_importador->existe = [](const QString &, const QString &) { return true; };
        // Answers false for the entity RECTIFICACION alone, so the sample file holds both accepted
        // and refused kinds of record.
        m_importador->correcto = [](const QString &entidad, const QString &) { return entidad != u"RECTIFICACION"; };
        platform::setIdiomaEjecucion(idioma);
        auto gestor = facade(idioma);
        gestor->strNotaPaso2 = idioma == u"E" ? QStringLiteral("Oharra: ordeztean, aitortzailearen eragiketak ezabatzen dira.")
                                              : QStringLiteral("Nota: al sustituir se borran las operaciones del declarante.");
        auto w = wizard(*gestor);
        // The records cover different cases: an operation ahead of its declarant, two after it, a
        // rectification and a line of unknown type.
        const QString ruta = fichero({operacion(uno, QStringLiteral("FR0")), declarante(uno), operacion(uno, QStringLiteral("FR1")),
                                      operacion(uno, QStringLiteral("FR2")), rectificacion(uno, QStringLiteral("DE1")),
                                      QStringLiteral("7 registro desconocido")});
        w->findChild<QLineEdit *>(QStringLiteral("txt(0)"))->setText(ruta);
        auto shot = [&](const QString &name) { w->grab().save(QStringLiteral("%1/%2-%3.png").arg(carpeta, name, idioma)); };
        shot(QStringLiteral("0-fichero"));
        w->cmd_Click(1);
        // The group has to come first: the error added next refers to it by its key, K_1.
        gestor->objArbolErrores->AgregarGrupo(QStringLiteral("Declarante B48000001"), QStringLiteral("K_1"), QString(), true,
                                              QStringLiteral("INFORMATIVO"));
        gestor->objArbolErrores->booAgregarError(QStringLiteral("K_1"), QStringLiteral("Falta el teléfono"), QStringLiteral("TELEFONO"),
                                                 QString());
        shot(QStringLiteral("1-proceso"));
        // Armed before the click, since a modal window would hold cmd_Click until something closes
        // it.
        grabModal(QStringLiteral("%1/errores-%2.png").arg(carpeta, idioma));
        w->cmd_Click(4);
        grabModal(QStringLiteral("%1/rechazados-%2.png").arg(carpeta, idioma));
        w->cmd_Click(3);
        w->cmd_Click(1);
        shot(QStringLiteral("2-pregunta"));
        w->findChild<QRadioButton *>(QStringLiteral("opt(1)"))->setChecked(true);
        // Set before the click that follows, so that it is in place when the import runs. Index 2,
        // for instance, adds the message "Registro 2 guardado."
        m_importador->alImportar = [](int indice, bool &, Collection &errores) {
            errores.add(Variant(QStringLiteral("Registro %1 guardado.").arg(indice)));
        };
        w->cmd_Click(1);
        shot(QStringLiteral("3-importacion"));
    }
    // The loop ends in "E" and this setting isn't tied to the wizard's lifetime, so it is put back
    // to "C" for whatever test runs next.
    platform::setIdiomaEjecucion(QStringLiteral("C"));
}

}  // namespace
