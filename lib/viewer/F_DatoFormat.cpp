#include "F_DatoFormat.h"
#include "ui_F_DatoFormat.h"

#include "Atrapar.h"
#include "Collection.h"
#include "FormatoRegistro.h"
#include "HelperSupport.h"
#include "MessageBox.h"
#include "NumberFormat.h"
#include "clsProcesadorFicheros.h"
#include "clsVisor.h"
#include "TextosCompletos.h"
#include "Idioma.h"

#include <QHeaderView>
#include <QTableWidgetItem>

namespace {

// Twips of the grid's design widths to pixels.
int pixeles(int p_intTwips)
{
    return p_intTwips / 15;
}

}  // namespace

F_DatoFormat::F_DatoFormat(clsVisor *p_objVisor, QWidget *parent)
    : QDialog(parent), ui(std::make_unique<Ui::F_DatoFormat>()), m_objVisor(p_objVisor)
{
    // A list cell or a box too narrow for its text shows it whole as a tooltip, in whatever program.
    helpers::MostrarTextosCompletos();
    ui->setupUi(this);
    ui->GridValorCampo->horizontalHeader()->setStretchLastSection(true);
}

F_DatoFormat::~F_DatoFormat() = default;

void F_DatoFormat::Cargar()
{
    Collection filas;
    Collection valores;
    bool tomados = false;
    auto paso = [](const std::function<void()> &p_paso) {
        if (!helpers::sinAviso(p_paso))
            platform::messageBox().show(QStringLiteral("Frm Grid Datos"), QStringLiteral("Error en la carga de Col "),
                                        platform::MsgIcon::Information, platform::MsgButtons::Ok);
    };
    paso([&] {
        m_objVisor->objGesMsg().CargarMensajes(this, QStringLiteral("M_FRM_DATOF"));
        setWindowTitle(windowTitle() + u' ' + strNombre);
    });
    QString tipo;
    paso([&] { tipo = m_objVisor->strObtenerFormato(strRegistro); });
    paso([&] { m_objVisor->ObtenerDatosFormato(tipo, filas); });
    paso([&] { tomados = !tipo.isEmpty() && m_objVisor->GesFicheros().booFTO_CamposValoresCOL(strRegistro, valores, tipo); });
    VaciarGrid();
    const bool vasco = Idioma(m_objVisor->strIdioma).booEuskera();
    EstablecerColumna(0, 1600, Qt::AlignLeft | Qt::AlignVCenter, vasco ? QStringLiteral("Eremua") : QStringLiteral("Campo"));
    EstablecerColumna(1, 1600, Qt::AlignHCenter | Qt::AlignTop, vasco ? QStringLiteral("Luzera") : QStringLiteral("Longitud"));
    EstablecerColumna(2, 20100, Qt::AlignLeft | Qt::AlignVCenter, vasco ? QStringLiteral("Balioa") : QStringLiteral("Valor"));
    if (tomados)
        CargarGridValorCampo(valores, filas);
}

void F_DatoFormat::VaciarGrid()
{
    ui->GridValorCampo->clearContents();
    ui->GridValorCampo->setRowCount(0);
}

void F_DatoFormat::EstablecerColumna(int p_intColumna, int p_intAncho, Qt::Alignment p_alineacion,
                                     const QString &p_strCabecera)
{
    auto *cabecera = new QTableWidgetItem(p_strCabecera);
    cabecera->setTextAlignment(p_alineacion);
    ui->GridValorCampo->setHorizontalHeaderItem(p_intColumna, cabecera);
    ui->GridValorCampo->setColumnWidth(p_intColumna, pixeles(p_intAncho));
}

void F_DatoFormat::CargarGridValorCampo(const Collection &p_Valores, const Collection &p_Filas)
{
    helpers::atrapar(QStringLiteral("Cargar Grid Valor Campo"), [&] {
        qint64 total = 0;
        QTableWidget *grid = ui->GridValorCampo;
        for (int i = 1; i <= p_Valores.count(); ++i) {
            QString valor;
            if (const std::optional<Collection> campo = p_Valores.at(i)->toCollection())
                if (const Variant *texto = campo->find(QStringLiteral("VALOR")))
                    valor = texto->toString();
            QString descripcion = visor::datoFila(p_Filas, i, 9);
            const qsizetype longitud = valor.size();
            for (const QString &elemento : visor::elementosTipoVisor(visor::datoFila(p_Filas, i, 13)))
                if (helpers::upperTrim(elemento) == u"OCULTO") {
                    descripcion.clear();
                    valor.clear();
                }
            const int fila = grid->rowCount();
            grid->insertRow(fila);
            const QString celdas[] = {descripcion, QString::number(longitud), valor};
            const Qt::Alignment alineaciones[] = {Qt::AlignLeft | Qt::AlignVCenter, Qt::AlignHCenter | Qt::AlignTop,
                                                  Qt::AlignLeft | Qt::AlignVCenter};
            for (int columna = 0; columna < 3; ++columna) {
                auto *celda = new QTableWidgetItem(celdas[columna]);
                celda->setTextAlignment(alineaciones[columna]);
                grid->setItem(fila, columna, celda);
            }
            total += visor::datoFila(p_Filas, i, 5).toLongLong();
        }
        const QString palabra = Idioma(m_objVisor->strIdioma).booEuskera() ? QStringLiteral(" Karaktere.") : QStringLiteral(" Caracteres.");
        ui->lblLongitud->setText(ui->lblLongitud->text() + u' ' +
                                 helpers::formatGrouped(Currency::fromRaw(total * Currency::kScale), 0) + palabra);
        if (grid->rowCount() > 0) {
            grid->selectRow(0);
            grid->scrollToTop();
        }
    });
}
