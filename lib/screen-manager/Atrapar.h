#pragma once
// How the screen manager traps a failure at the edge of a step: a RunError thrown inside the
// step is shown in an information box titled with the operation's label (or passed over where
// the operation is silent), and the caller goes on with its next step.

#include "Collection.h"
#include "Variant.h"

#include <QString>
#include <functional>

namespace gpan {

// Runs the step; a RunError is shown with its description under `p_strTitulo`. True when
// the step ran through.
bool atrapar(const QString &p_strTitulo, const std::function<void()> &p_paso);
// Runs the step; a RunError is passed over. True when the step ran through.
bool sinAviso(const std::function<void()> &p_paso);
// The collection a value refers to; throws RunError 424 when it refers to none.
Collection coleccionDe(const Variant &p_valor);

}  // namespace gpan
