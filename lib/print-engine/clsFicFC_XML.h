#pragma once
// clsFicFC_XML: the partida XML writer that a file-mode run feeds when it is given an XML file
// name. The writer itself belongs to the printed-form documents; the engine only knows this
// interface and asks the factory for one. Until a factory is installed there is no writer, and
// a run that names an XML file fails to start with a clear message.

#include "Collection.h"
#include "clsInfoListasXML.h"

#include <QString>
#include <cstdint>
#include <functional>
#include <memory>

class ClsProcesadorImpresion;

// The common-format generator's conversion of a form partida to the common transmission
// format's numbering. The common number and sequence start as the form's; a conversion row of
// the partida and sequence (or of the partida for any sequence) gives the common number, type
// and error value (and, for the exact sequence, the common sequence); without a row the type and
// error value stay empty.
class clsGeneradorFtoComun {
public:
    virtual ~clsGeneradorFtoComun() = default;
    virtual void ConversionTremora_Comun(int32_t p_lngPartida, int32_t p_lngSecuencia, int32_t &p_lngPartidaComun,
                                         int32_t &p_lngSecuenciaComun, QString &p_strTipoComun,
                                         QString &p_strValorError) = 0;
};

class clsFicFC_XML {
public:
    virtual ~clsFicFC_XML() = default;
    // Name of the database whose conversion tables the writer uses.
    virtual void setStrBD(const QString &p_strBD) = 0;
    // Starts the XML file (a temporary one when the name is empty). False when still open.
    virtual bool booCrear(const QString &p_strFichero, const Collection &p_colValoresObjetoPropiedad) = 0;
    virtual bool booEscribirColeccion(const Collection &p_colRegistros) = 0;
    // Closes the file, puts the lists' blocks in place and builds the common format.
    virtual bool booCerrar() = 0;
    virtual clsGeneradorFtoComun *objGeneradorFtoComun() = 0;
    virtual clsInfoListasXML *objInfoListasXML() = 0;
};

namespace clsFicFC_XML_Fabrica {
using Fabrica = std::function<std::unique_ptr<clsFicFC_XML>()>;
// Installs the factory of writers (an empty one removes it).
void instalar(Fabrica p_fabrica);
// A new writer; nullptr when none is installed.
std::unique_ptr<clsFicFC_XML> crear();
}  // namespace clsFicFC_XML_Fabrica
